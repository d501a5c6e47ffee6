"""Writes a signed ROM file of the firmware that was last built. The update finds names that start with M41QV or R5093."""

import argparse
from pathlib import Path

from builder.rom import capsule, packed, rom_image

FORMS = {"plain": bytes, "capsule": capsule, "packed": packed}


def main(arguments):
    parser = argparse.ArgumentParser(prog="builder rom", description=__doc__)
    parser.add_argument("version", help="like P1.20")
    parser.add_argument("output", type=Path)
    parser.add_argument("--form", choices=FORMS, default="plain")
    parser.add_argument("--nested", action="store_true", help="put the updater in a volume inside the main one")
    options = parser.parse_args(arguments)
    options.output.write_bytes(FORMS[options.form](rom_image(options.version, options.nested)))
