"""The artwork: SVG templates in assets/art/, rendered for each class of screen."""
