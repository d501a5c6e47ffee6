"""Seeds for the profile fuzz target, of its board and its three variables. They lack the padding, which nothing reads."""

import struct
import sys
from pathlib import Path


def profile_file(name, values, model=b"Board", version=b"P1.00"):
    blob = b"".join(struct.pack("<I", len(value)) + value for value in values)
    file = bytearray(struct.pack("<32s8s16sBxH4x21s", model, version, b"1.0.0", 2, len(blob), name) + blob)
    file[0x39] = -sum(file) % 256
    return file


def main(root):
    folder = root / "profile"
    folder.mkdir(parents=True, exist_ok=True)
    values = [bytes(range(16)), b"", b"abc"]
    (folder / "whole").write_bytes(profile_file(b"Quiet", values))
    (folder / "fewer_values").write_bytes(profile_file(b"Quiet", values[:2]))
    (folder / "unterminated").write_bytes(profile_file(b"N" * 21, values, b"M" * 32, b"V" * 8))


if __name__ == "__main__":
    main(Path(sys.argv[1]))
