"""Encoders of HII packages and package lists."""

import struct
from collections.abc import Iterable, Mapping
from uuid import UUID

from builder.languages import LANGUAGES, Text

PACKAGE_FORMS = 0x02
PACKAGE_STRINGS = 0x04
PACKAGE_END = 0xDF
PACKAGE_HEADER_SIZE = 4

LANGUAGE_NAME_ID = 1

_BLOCK_END = 0x00
_BLOCK_UCS2 = 0x14
_BLOCK_SKIP2 = 0x21
_LANGUAGE_WINDOW_SIZE = 32


def ucs2(text: str) -> bytes:
    """The text with its terminator."""
    return text.encode("utf-16-le") + b"\0\0"


def package(kind: int, body: bytes) -> bytes:
    return struct.pack("<I", (PACKAGE_HEADER_SIZE + len(body)) | kind << 24) + body


def _string_blocks(strings: Mapping[int, str]) -> bytes:
    blocks = bytearray()
    next_id = 1
    for string_id, text in sorted(strings.items()):
        if string_id > next_id:
            blocks += struct.pack("<BH", _BLOCK_SKIP2, string_id - next_id)
        blocks += bytes([_BLOCK_UCS2]) + ucs2(text)
        next_id = string_id + 1
    return bytes(blocks) + bytes([_BLOCK_END])


def string_packages(texts: Mapping[int, Text]) -> list[bytes]:
    """One string package for each language, holding the texts under their ids."""
    packages = []
    for index, language in enumerate(LANGUAGES):
        tail = bytes(_LANGUAGE_WINDOW_SIZE) + struct.pack("<H", LANGUAGE_NAME_ID) + language.code.encode() + b"\0"
        header_size = PACKAGE_HEADER_SIZE + 8 + len(tail)
        strings = {string_id: text.translations[index] for string_id, text in texts.items()}
        strings[LANGUAGE_NAME_ID] = language.name
        body = struct.pack("<II", header_size, header_size) + tail + _string_blocks(strings)
        packages.append(package(PACKAGE_STRINGS, body))
    return packages


def package_list(guid: UUID, packages: Iterable[bytes]) -> bytes:
    body = b"".join(packages) + package(PACKAGE_END, b"")
    return guid.bytes_le + struct.pack("<I", 20 + len(body)) + body
