"""Seeds for the ROM file fuzzer: a file's size, its first and last 32 bytes, and an identity block."""

import struct
import sys
from pathlib import Path

from builder.emulator import ROM_SIZE
from builder.rom import capsule, packed

folder = Path(sys.argv[1], "rom_file")
folder.mkdir(parents=True, exist_ok=True)
for form in (bytes, capsule, packed):
    file = form(bytes(ROM_SIZE))
    identity = (b"$BOARD$$" + bytes(34) + b"P\x01\x14A").ljust(80, b"\0")
    (folder / form.__name__).write_bytes(struct.pack("<I", len(file)) + file[:32] + file[-32:] + identity)
