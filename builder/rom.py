"""Signed ROM files for the firmware update.

    0x000000  the Management Engine's region, a stand-in
    0x200000  the signature of all other bytes
    0x250000  the main volume, with the image's own updater
    0xC83000  the identity: board and version
    0xC84000  the firmware image, up to the end
"""

import struct
from pathlib import Path
from uuid import UUID

from builder.emulator import FIRMWARE_BUILD, FIRMWARE_IMAGE, ROM_SIZE
from builder.errors import BuildError
from builder.identity import IDENTITY_FILE, identity_block, identity_section
from builder.image import FirmwareImage, executable_file, raw_file
from builder.signing import SIGNATURE_SIZE, sign
from builder.volume import ERASED, File, FileType, Section, SectionType, Volume

SIGNATURE_OFFSET = 0x200000
MAIN_VOLUME_OFFSET = 0x250000
IDENTITY_OFFSET = 0xC83000
FIRMWARE_OFFSET = 0xC84000

UPDATER_FILE = UUID("4E304BC0-3B03-4A97-BB55-91375189A31D")
CAPSULE = UUID("4A3CA68B-7723-48FB-803D-578CC1FEC44D")
_NESTED_VOLUME_FILE = UUID("2C8B7E50-D1A4-4F63-97B2-6E05A3C9F4D8")
_UPDATER_VOLUME_SIZE = 0x20000
_CAPSULE_HEADER_SIZE = 0x800

# The build leaves the path of its key here.
SIGNING_KEY_NOTE = FIRMWARE_BUILD / "generated" / "signing_key.path"


def _volume(length, file):
    volume = Volume.empty(length)
    volume.files.append(file)
    return volume.pack()


def _main_volume(nested):
    updater = executable_file(FIRMWARE_BUILD / "images" / "rom_updater.efi", FileType.APPLICATION, guid=UPDATER_FILE)
    volume = _volume(_UPDATER_VOLUME_SIZE, updater)
    if not nested:
        return volume
    holder = File.of_sections(_NESTED_VOLUME_FILE, FileType.VOLUME_IMAGE, [Section(SectionType.VOLUME_IMAGE, volume)])
    return _volume(2 * _UPDATER_VOLUME_SIZE, holder)


def _firmware(version, **identity):
    image = FirmwareImage.load(FIRMWARE_IMAGE)
    image.replace(raw_file(IDENTITY_FILE, [identity_section(version, **identity)]))
    firmware = image.pack()
    if len(firmware) != ROM_SIZE - FIRMWARE_OFFSET:
        raise BuildError(f"{FIRMWARE_IMAGE} does not have the size of the ROM's firmware region")
    return firmware


def rom_image(version, nested=False, **identity) -> bytes:
    """The firmware that was last built, as that version. `identity` takes the options of identity_block."""
    rom = bytearray(ERASED * ROM_SIZE)
    pieces = {
        0: f"Management Engine firmware for {version}".encode(),
        MAIN_VOLUME_OFFSET: _main_volume(nested),
        IDENTITY_OFFSET: identity_block(version, **identity),
        FIRMWARE_OFFSET: _firmware(version, **identity),
    }
    for offset, piece in pieces.items():
        rom[offset : offset + len(piece)] = piece
    signed = rom[:SIGNATURE_OFFSET] + rom[SIGNATURE_OFFSET + SIGNATURE_SIZE :]
    rom[SIGNATURE_OFFSET : SIGNATURE_OFFSET + SIGNATURE_SIZE] = sign(Path(SIGNING_KEY_NOTE.read_text()), signed)
    return bytes(rom)


def capsule(image: bytes) -> bytes:
    header = struct.pack(
        "<16s3IH", CAPSULE.bytes_le, _CAPSULE_HEADER_SIZE, 0, _CAPSULE_HEADER_SIZE + len(image), _CAPSULE_HEADER_SIZE
    )
    return header.ljust(_CAPSULE_HEADER_SIZE, b"\0") + image


def packed(image: bytes, before=b"Flash this file with Zentry Flash.\r\n", after=b"") -> bytes:
    trailer = struct.pack("<8sxcI17x", b"#TvkZF12", b" ", len(before))
    return before + image + after + trailer + bytes([sum(trailer) % 256])
