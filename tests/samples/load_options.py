"""Seeds for the load option fuzz target: one option for each form of path."""

import struct
import sys
from pathlib import Path


def text(value):
    return (value + "\0").encode("utf-16-le")


def node(kind, subtype, data=b""):
    return struct.pack("<BBH", kind, subtype, 4 + len(data)) + data


END = node(0x7F, 0xFF)
PARTITION = node(4, 1, struct.pack("<I33xB", 1, 2))
PATHS = {
    "short_form": PARTITION + node(4, 4, text("\\EFI\\BOOT\\BOOTX64.EFI")),
    "partition": PARTITION,
    "usb_class": node(3, 15, b"\xff" * 7),
    "usb_wwid": node(3, 16, struct.pack("<3H", 0, 1, 2) + text("S1")),
    "legacy_group": node(5, 1, struct.pack("<HH2s", 2, 0, b"A")) + END + PARTITION,
}


def main(root):
    folder = root / "load_option"
    folder.mkdir(parents=True, exist_ok=True)
    for name, path in PATHS.items():
        (folder / name).write_bytes(struct.pack("<IH", 1, len(path + END)) + text(name) + path + END + b"options")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
