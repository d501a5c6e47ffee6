class BuildError(Exception):
    """A fault in the builder's input; its text is the one line that the user sees."""
