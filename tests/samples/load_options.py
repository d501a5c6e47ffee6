"""Seeds for the fuzz targets of the boot variables: load options, device paths and the legacy device order."""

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
MESSAGING = {f"messaging_{subtype}": node(3, subtype, bytes(56)) for subtype in (1, 2, 3, 9, 11, 13, 14, 18, 19)}


def group(device_type, *indices):
    return struct.pack(f"<IH{len(indices)}H", device_type, 2 + 2 * len(indices), *indices)


def load_option(name, path):
    return struct.pack("<IH", 1, len(path + END)) + text(name) + path + END + b"options"


SEEDS = {
    "load_option": {name: load_option(name, path) for name, path in PATHS.items()},
    "device_path": {name: path + END for name, path in (PATHS | MESSAGING).items()},
    "legacy_order": {
        "groups": group(2, 0xFF00, 1, 2) + group(3, 4) + group(2, 5, 200) + group(6, 0xFF07),
        "disabled_paths": group(2, 0xFF03, 1, 2, 4, 5) + node(3, 18, bytes(8)) + END,
    },
}


def main(root):
    for target, seeds in SEEDS.items():
        (root / target).mkdir(parents=True, exist_ok=True)
        for name, seed in seeds.items():
            (root / target / name).write_bytes(seed)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
