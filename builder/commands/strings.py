"""Writes the headers of the string tables and the driver's HII package list."""

import argparse
from pathlib import Path

from builder import strings
from builder.output import write_if_changed


def main(arguments):
    parser = argparse.ArgumentParser(prog="builder strings", description=__doc__)
    parser.add_argument("folder", type=Path, help="the folder of generated files")
    folder = parser.parse_args(arguments).folder
    for name, content in strings.generate().items():
        write_if_changed(folder / name, content)
