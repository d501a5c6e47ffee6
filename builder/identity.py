"""The files in which the reference board names itself: its identity and version, and its sign-on lines."""

import re
import struct
from uuid import UUID

from builder.errors import BuildError

IDENTITY_FILE = UUID("9E2F6A14-3B7C-4D58-A1E0-C5874D0B96F3")
SIGN_ON_FILE = UUID("A59A0056-3341-44B5-9C9C-6D76F7673817")
SIGN_ON_SECTION = UUID("2EBE0275-6458-4AF9-91ED-D3F4EDB100AA")

SIGNATURE = b"$TVKFID$"
MODEL = "Tavrik Reference Board"
SIGN_ON_LINES = ("Tavrik Setup %x.%02x.%04x. Copyright (C) %04x Tavrik", "Reference platform for QEMU")

# FirmwareIdentity of protocols/board_info.h.
_IDENTITY = struct.Struct("<8s2x32scBBcHBB5xBB7x")


def identity_block(version: str, model: str = MODEL, oldest: tuple[int, int] = (0, 0)) -> bytes:
    """`version` is like "P1.20" or "P1.20A". `oldest` is the first version from which this one may be flashed."""
    match = re.fullmatch(r"([A-Z])(\d{1,2})\.(\d\d)([A-Z]?)", version)
    if not match:
        raise BuildError(f"the board's version must be like P1.20 or P1.20A, not '{version}'")
    prefix, major, minor, suffix = match[1].encode(), int(match[2]), int(match[3]), (match[4] or "0").encode()
    return _IDENTITY.pack(SIGNATURE, model.encode()[:31], prefix, major, minor, suffix, major, minor, 0, *oldest)


def identity_section(version: str, **more) -> bytes:
    """What the platform reads from IDENTITY_FILE. Replacing it gives a finished image another version."""
    return identity_block(version, **more) + version.encode() + b"\0"


def sign_on_section(lines=SIGN_ON_LINES, version: int = 2) -> bytes:
    return b"$SGN$" + bytes([version, 0, 0]) + b"".join(line.encode() + b"\0" for line in lines)
