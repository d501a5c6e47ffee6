"""Disk images: FAT volumes, GUID partition tables and El Torito CDs.

Contents are a mapping from paths ("EFI/BOOT/BOOTX64.EFI") to bytes or to a file to copy. None makes a folder.
"""

import os
import struct
import subprocess
import tempfile
import uuid
import zlib
from dataclasses import dataclass, field
from pathlib import Path

from builder.errors import BuildError

SECTOR = 512
MEBIBYTE = 1 << 20
DEFAULT_LOADER = "EFI/BOOT/BOOTX64.EFI"
SYSTEM_PARTITION = uuid.UUID("C12A7328-F81F-11D2-BA4B-00A0C93EC93B")

_GPT_ENTRIES, _GPT_ENTRY_SIZE = 128, 128
_GPT_TABLE_SECTORS = _GPT_ENTRIES * _GPT_ENTRY_SIZE // SECTOR


def _tool(*command):
    environment = {**os.environ, "MTOOLS_SKIP_CHECK": "1", "LC_ALL": "C.UTF-8"}
    done = subprocess.run([str(word) for word in command], capture_output=True, env=environment, check=False)
    if done.returncode != 0:
        raise BuildError(f"{command[0]}: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout


@dataclass(frozen=True)
class FatVolume:
    """A FAT file system inside an image file. `first_sector` is 0 for one that fills the disk."""

    image: Path
    first_sector: int = 0
    sectors: int = 0
    guid: uuid.UUID = None  # the partition's own

    def _mtools(self, command, *arguments):
        return _tool(command, "-i", f"{self.image}@@{self.first_sector * SECTOR}", *arguments)

    def format(self, label):
        self._mtools("mformat", "-T", self.sectors, "-h", 64, "-s", 32, "-H", self.first_sector, "-v", label, "::")

    def write(self, contents):
        with tempfile.TemporaryDirectory() as folder:
            for name, source in contents.items():
                target = Path(folder, name)
                (target if source is None else target.parent).mkdir(parents=True, exist_ok=True)
                if source is not None:
                    target.write_bytes(source.read_bytes() if isinstance(source, Path) else source)
            if contents:
                self._mtools("mcopy", "-s", "-o", "-Q", *sorted(Path(folder).iterdir()), "::")

    def read(self, name):
        return self._mtools("mcopy", "-n", f"::{name}", "-")

    def hide(self, name):
        self._mtools("mattrib", "+h", f"::{name}")

    def list(self):
        """Every path on the volume. Those of folders end with a slash."""
        lines = self._mtools("mdir", "-/", "-a", "-b", "-f", "::").decode().splitlines()
        return sorted(line.removeprefix("::/") for line in lines)

    def free_bytes(self):
        last = self._mtools("mdir", "::").decode().strip().splitlines()[-1]
        return int("".join(filter(str.isdigit, last)))


@dataclass(frozen=True)
class Partition:
    contents: dict = field(default_factory=dict)
    mebibytes: int = 32
    label: str = "SYSTEM"
    guid: uuid.UUID = field(default_factory=uuid.uuid4)


def _create_sparse(image, size):
    with open(image, "wb") as file:
        file.truncate(size)


def make_fat_disk(image, contents, mebibytes=32, label="DATA"):
    """A disk without a partition table, as many USB sticks are."""
    _create_sparse(image, mebibytes * MEBIBYTE)
    volume = FatVolume(Path(image), 0, mebibytes * MEBIBYTE // SECTOR)
    volume.format(label)
    volume.write(contents)
    return volume


def make_gpt_disk(image, partitions):
    """Returns the volumes in the order of the table."""
    volumes, sector = [], MEBIBYTE // SECTOR
    for partition in partitions:
        volumes.append(FatVolume(Path(image), sector, partition.mebibytes * MEBIBYTE // SECTOR, partition.guid))
        sector += volumes[-1].sectors
    sectors = sector + MEBIBYTE // SECTOR
    _create_sparse(image, sectors * SECTOR)
    _write_partition_tables(image, sectors, volumes)
    for volume, partition in zip(volumes, partitions):
        volume.format(partition.label)
        volume.write(partition.contents)
    return volumes


def _write_partition_tables(image, sectors, volumes):
    entries = b"".join(
        struct.pack("<16s16sQQ80x", SYSTEM_PARTITION.bytes_le, v.guid.bytes_le, first, first + v.sectors - 1)
        for v in volumes
        for first in [v.first_sector]
    ).ljust(_GPT_TABLE_SECTORS * SECTOR, b"\0")
    disk_guid, last = uuid.uuid4().bytes_le, sectors - 1
    usable = (2 + _GPT_TABLE_SECTORS, last - _GPT_TABLE_SECTORS - 1)

    def header(own, other, table):
        rest = struct.pack("<4xQQQQ16sQII", own, other, *usable, disk_guid, table, _GPT_ENTRIES, _GPT_ENTRY_SIZE)
        rest += struct.pack("<I", zlib.crc32(entries))
        start = struct.pack("<8sII", b"EFI PART", 0x10000, 92)
        return start + struct.pack("<I", zlib.crc32(start + bytes(4) + rest)) + rest

    protective_mbr = struct.pack("<446x4sB3sII48xH", b"\0\0\2\0", 0xEE, b"\xff\xff\xff", 1, last, 0xAA55)
    backup_table = last - _GPT_TABLE_SECTORS
    pieces = {
        0: protective_mbr,
        1: header(1, last, 2),
        2: entries,
        backup_table: entries,
        last: header(last, 1, backup_table),
    }
    with open(image, "r+b") as file:
        for sector, data in pieces.items():
            file.seek(sector * SECTOR)
            file.write(data)


def make_cd(image, contents, mebibytes=4, label="SUPPORT"):
    """The contents go in the El Torito boot image, which is all that the firmware can read of a CD."""
    with tempfile.TemporaryDirectory() as folder:
        make_fat_disk(Path(folder, "efi.img"), contents, mebibytes, label)
        _tool("xorriso", "-as", "mkisofs", "-V", label, "-e", "efi.img", "-no-emul-boot", "-o", image, folder)
