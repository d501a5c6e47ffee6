"""Turns the project's sources and assets into the data that the firmware image carries, and into the image itself."""
