"""Writes the setup data, and the headers that hold the board's forms, defaults and ids."""

import argparse
from pathlib import Path

from builder.board import products
from builder.output import write_if_changed


def main(arguments):
    parser = argparse.ArgumentParser(prog="builder board_forms", description=__doc__)
    parser.add_argument("folder", type=Path, help="the folder of generated files")
    folder = parser.parse_args(arguments).folder
    for name, content in products.generate().items():
        write_if_changed(folder / name, content)
