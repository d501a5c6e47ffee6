"""A small language for setup forms (language.py), and the encoders of what is made from a description in it."""
