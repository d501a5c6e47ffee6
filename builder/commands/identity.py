"""Writes the reference board's identity and sign-on as firmware-volume files."""

import argparse
from pathlib import Path

from builder.identity import IDENTITY_FILE, SIGN_ON_FILE, SIGN_ON_SECTION, identity_section, sign_on_section
from builder.output import write_if_changed


def main(arguments):
    parser = argparse.ArgumentParser(prog="builder identity", description=__doc__)
    parser.add_argument("version")
    parser.add_argument("folder", type=Path)
    options = parser.parse_args(arguments)
    write_if_changed(options.folder / f"{IDENTITY_FILE}.0.raw", identity_section(options.version))
    write_if_changed(options.folder / f"{SIGN_ON_FILE}.0.{SIGN_ON_SECTION}.sub", sign_on_section())
