"""Wraps an HII package list as a resource file. Linked into an image, the loader publishes it on the image's handle."""

import argparse
import struct
from pathlib import Path

from builder.output import write_if_changed


def _ordinal(number):
    return struct.pack("<HH", 0xFFFF, number)


def _resource(kind, name, data):
    """One entry of a 32-bit resource file; its version, flags and language are all zero."""
    rest = kind + name + bytes(16)
    return struct.pack("<II", len(data), 8 + len(rest)) + rest + data + bytes(-len(data) % 4)


def main(arguments):
    parser = argparse.ArgumentParser(prog="builder hii_resource", description=__doc__)
    parser.add_argument("package_list", type=Path)
    parser.add_argument("output", type=Path)
    options = parser.parse_args(arguments)

    signature = _resource(_ordinal(0), _ordinal(0), b"")
    packages = _resource("HII\0".encode("utf-16-le"), _ordinal(1), options.package_list.read_bytes())
    write_if_changed(options.output, signature + packages)
