"""Seeds for the Key#### fuzz target: each number of keys, in both layouts."""

import struct
import sys
import zlib
from pathlib import Path


def main(root):
    folder = root / "key_option"
    folder.mkdir(parents=True, exist_ok=True)
    for count in range(4):
        for gap in (0, 2):
            fixed = struct.pack("<IIH", count << 30 | 0x100 << count, zlib.crc32(b"123456789"), 1)
            (folder / f"keys_{count}_gap_{gap}").write_bytes(fixed + bytes(gap) + struct.pack("<2H", 0x0F, 0) * count)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
