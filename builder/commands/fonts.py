"""Writes the font container, cut to a list of characters, as a firmware-volume file."""

import argparse
from pathlib import Path

from builder.fonts import font_container


def main(arguments):
    parser = argparse.ArgumentParser(prog="builder fonts", description=__doc__)
    parser.add_argument("characters", type=Path)
    parser.add_argument("output", type=Path)
    options = parser.parse_args(arguments)
    container = font_container(options.characters.read_text())
    options.output.parent.mkdir(parents=True, exist_ok=True)
    options.output.write_bytes(container)
