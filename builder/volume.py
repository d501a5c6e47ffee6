"""Firmware volumes, their files and the files' sections (PI, volume 3): reading and writing."""

import enum
import lzma
import struct
from dataclasses import dataclass, replace
from uuid import UUID

from builder.errors import BuildError

FILE_SYSTEM_2 = UUID("8C8CE578-8A3D-4F1C-9935-896185C32DD3")
LZMA_SECTION = UUID("EE4E5898-3914-4259-9D6E-DC7BD79403CF")

ERASED = b"\xff"
SECTION_HEADER_SIZE = 4
FILE_HEADER_SIZE = 24
MAX_SIZE = 0xFFFFFF
BLOCK_SIZE = 0x1000

_FILE_STATE_VALID = 0xF8
_NO_DATA_CHECKSUM = 0xAA
_PROCESSING_REQUIRED = 1
_GUIDED_HEADER = struct.Struct("<16sHH")
_VOLUME_HEADER = struct.Struct("<16x16sQ4sIHHHxBII8x")
_VOLUME_LENGTH_OFFSET = 32
_VOLUME_HEADER_LENGTH_OFFSET = 48
_VOLUME_CHECKSUM_OFFSET = 50
_VOLUME_ATTRIBUTES = 0x0004FEFF  # readable, writable, erased to ones, aligned to 16 bytes
_LZMA_PROPERTIES_SIZE = 5
_LZMA_HEADER_SIZE = 13


class VolumeFull(BuildError):
    pass


class SectionType(enum.IntEnum):
    GUID_DEFINED = 0x02
    PE32 = 0x10
    DXE_DEPEX = 0x13
    USER_INTERFACE = 0x15
    VOLUME_IMAGE = 0x17
    FREEFORM_SUBTYPE = 0x18
    RAW = 0x19


class FileType(enum.IntEnum):
    RAW = 0x01
    FREEFORM = 0x02
    DRIVER = 0x07
    APPLICATION = 0x09
    VOLUME_IMAGE = 0x0B
    PAD = 0xF0


def _align(offset, alignment):
    return -(-offset // alignment) * alignment


def _size_field(size):
    if size >= MAX_SIZE:
        raise BuildError(f"{size} bytes are too many for one firmware file")
    return size.to_bytes(3, "little")


@dataclass(frozen=True)
class Section:
    type: int
    data: bytes

    def pack(self):
        return _size_field(SECTION_HEADER_SIZE + len(self.data)) + bytes([self.type]) + self.data


def pack_sections(sections):
    packed = bytearray()
    for section in sections:
        packed += bytes(-len(packed) % 4) + section.pack()
    return bytes(packed)


def parse_sections(data):
    sections, offset = [], 0
    while offset + SECTION_HEADER_SIZE <= len(data):
        size = int.from_bytes(data[offset : offset + 3], "little")
        if not SECTION_HEADER_SIZE <= size <= len(data) - offset:
            raise BuildError("a firmware file holds a malformed section")
        sections.append(Section(data[offset + 3], data[offset + SECTION_HEADER_SIZE : offset + size]))
        offset = _align(offset + size, 4)
    return sections


def name_section(name):
    return Section(SectionType.USER_INTERFACE, (name + "\0").encode("utf-16-le"))


def subtype_section(subtype, data):
    return Section(SectionType.FREEFORM_SUBTYPE, subtype.bytes_le + data)


def depex_section(protocols):
    """A dependency expression: the driver is started once all these protocols are installed."""
    push, conjunction, true, end = b"\x02", b"\x03", b"\x06", b"\x08"
    terms = b"".join(push + protocol.bytes_le + conjunction for protocol in protocols)
    return Section(SectionType.DXE_DEPEX, true + terms + end)


def compress_sections(sections, preset):
    plain = pack_sections(sections)
    settings = {"id": lzma.FILTER_LZMA1, "preset": preset, "dict_size": 1 << 24}
    stream = lzma.compress(plain, lzma.FORMAT_ALONE, filters=[settings])
    # The firmware sizes its buffer from the header, in which Python leaves the length unknown.
    stream = stream[:_LZMA_PROPERTIES_SIZE] + struct.pack("<Q", len(plain)) + stream[_LZMA_HEADER_SIZE:]
    data_offset = SECTION_HEADER_SIZE + _GUIDED_HEADER.size
    header = _GUIDED_HEADER.pack(LZMA_SECTION.bytes_le, data_offset, _PROCESSING_REQUIRED)
    return Section(SectionType.GUID_DEFINED, header + stream)


def decompress_sections(section):
    guid, data_offset, _ = _GUIDED_HEADER.unpack_from(section.data)
    if section.type != SectionType.GUID_DEFINED or guid != LZMA_SECTION.bytes_le:
        raise BuildError("expected an LZMA section")
    stream = section.data[data_offset - SECTION_HEADER_SIZE :]
    return parse_sections(lzma.LZMADecompressor(lzma.FORMAT_ALONE).decompress(stream))


@dataclass(frozen=True)
class File:
    guid: UUID
    type: int
    body: bytes
    attributes: int = 0

    @classmethod
    def of_sections(cls, guid, file_type, sections):
        return cls(guid, file_type, pack_sections(sections))

    @property
    def sections(self):
        return [] if self.type in (FileType.RAW, FileType.PAD) else parse_sections(self.body)

    @property
    def name(self):
        names = [section.data for section in self.sections if section.type == SectionType.USER_INTERFACE]
        return names[0].decode("utf-16-le").rstrip("\0") if names else None

    def as_padding(self):
        return File(UUID(bytes=ERASED * 16), FileType.PAD, ERASED * len(self.body))

    def with_sections(self, sections):
        return replace(self, body=pack_sections(sections))

    def pack(self):
        fields = bytes([self.type, self.attributes]) + _size_field(FILE_HEADER_SIZE + len(self.body))
        checksum = -sum(self.guid.bytes_le + fields) & 0xFF
        return self.guid.bytes_le + bytes([checksum, _NO_DATA_CHECKSUM, *fields, _FILE_STATE_VALID]) + self.body


@dataclass
class Volume:
    """A volume of fixed length. An extended header lives in the first (pad) file and moves with it."""

    header: bytes
    files: list

    @classmethod
    def empty(cls, length):
        fields = (FILE_SYSTEM_2.bytes_le, length, b"_FVH", _VOLUME_ATTRIBUTES, _VOLUME_HEADER.size, 0, 0, 2)
        header = bytearray(_VOLUME_HEADER.pack(*fields, length // BLOCK_SIZE, BLOCK_SIZE))
        total = sum(word for (word,) in struct.iter_unpack("<H", header))
        struct.pack_into("<H", header, _VOLUME_CHECKSUM_OFFSET, -total & 0xFFFF)
        return cls(bytes(header), [])

    @classmethod
    def parse(cls, data):
        (offset,) = struct.unpack_from("<H", data, _VOLUME_HEADER_LENGTH_OFFSET)
        volume = cls(data[:offset], [])
        while offset + FILE_HEADER_SIZE <= volume.length:
            header = data[offset : offset + FILE_HEADER_SIZE]
            if header == ERASED * FILE_HEADER_SIZE:
                break
            guid, file_type, attributes, size = struct.unpack("<16s2xBB3sx", header)
            end = offset + int.from_bytes(size, "little")
            if not offset + FILE_HEADER_SIZE <= end <= volume.length:
                raise BuildError("a firmware volume holds a malformed file")
            volume.files.append(File(UUID(bytes_le=guid), file_type, data[offset + FILE_HEADER_SIZE : end], attributes))
            offset = _align(end, 8)
        return volume

    @property
    def length(self):
        return struct.unpack_from("<Q", self.header, _VOLUME_LENGTH_OFFSET)[0]

    @property
    def used(self):
        return len(self.header) + sum(_align(FILE_HEADER_SIZE + len(file.body), 8) for file in self.files)

    def pack(self):
        if self.used > self.length:
            raise VolumeFull(f"the firmware volume is full: {self.used:,} bytes do not fit in {self.length:,}")
        packed = bytearray(self.header)
        for file in self.files:
            packed += ERASED * (-len(packed) % 8) + file.pack()
        return bytes(packed.ljust(self.length, ERASED))
