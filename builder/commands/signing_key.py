"""Generates the ROM signing key if it is absent, and puts its public half into the firmware volume."""

import argparse
from pathlib import Path

from builder.output import write_if_changed
from builder.signing import PUBLIC_KEY_FILE, generate_key, public_modulus


def main(arguments):
    parser = argparse.ArgumentParser(prog="builder signing_key", description=__doc__)
    parser.add_argument("key", type=Path)
    parser.add_argument("generated", type=Path)
    options = parser.parse_args(arguments)
    if not options.key.exists():
        generate_key(options.key)
    write_if_changed(options.generated / "volume" / "signing" / f"{PUBLIC_KEY_FILE}.0.raw", public_modulus(options.key))
    write_if_changed(options.generated / "signing_key.path", str(options.key.resolve()))
