"""Writes the reference board's PCI topology table, of whose records the setup driver reads only the id."""

import argparse
from pathlib import Path

from builder.output import write_if_changed

_RECORD_SIZE = 345
_ID_OFFSET = 40
# The root bus, and the bridge above the M.2 socket.
_IDS = (0x00, 0x21)


def main(arguments):
    parser = argparse.ArgumentParser(prog="builder pci_data", description=__doc__)
    parser.add_argument("section", type=Path)
    options = parser.parse_args(arguments)

    table = bytearray(b"$PCIDATA".ljust(_RECORD_SIZE * len(_IDS), b"\0"))
    table[_ID_OFFSET::_RECORD_SIZE] = _IDS
    write_if_changed(options.section, bytes(table))
