"""The firmware image: Debian's OVMF without its boot phase and setup screens, with our files in its DXE volume."""

import re
from collections import defaultdict
from pathlib import Path
from uuid import UUID, uuid5

from builder.errors import BuildError
from builder.volume import (
    File,
    FileType,
    Section,
    SectionType,
    Volume,
    compress_sections,
    decompress_sections,
    depex_section,
    name_section,
    subtype_section,
)

STOCK_IMAGE = Path("/usr/share/OVMF/OVMF_CODE_4M.fd")
STOCK_SCREENS = ("UiApp", "SetupBrowser", "DisplayEngine")
STOCK_BOOT_PHASE = ("BdsDxe", "LogoDxe")
# It waits 1.5 s at every start for a TPM, which the machine does not have.
STOCK_TPM_PROBE = "Tcg2ConfigPei"

SETUP_DRIVER = "tavrik_setup"
LAST_RESORT_FILE = UUID("C57AD6B7-0515-40A8-9D21-551652854E37")
SETUP_DATA_SECTION = UUID("FE612B72-203C-47B1-8560-A66D946EB371")

# A driver without a dependency expression waits for every architectural protocol. The reference platform installs the
# last of those, so it names what it needs itself, and every other driver of ours starts after it.
PLATFORM_DRIVER = "reference_platform"
PLATFORM_NEEDS = (
    UUID("1E5668E2-8481-11D4-BCF1-0080C73C8881"),  # variables
    UUID("6441F818-6362-4E44-B570-7DBA31DD2453"),  # writing variables
    UUID("27CFAC87-46CC-11D4-9A38-0090273FC14D"),  # real-time clock
    UUID("26BACCB3-6F42-11D4-BCE7-0080C73C8881"),  # timer
    UUID("EF9FC172-A1B2-4693-B327-6D32FC416042"),  # HII database
)

BEST_COMPRESSION, QUICK_COMPRESSION = 6, 1

_IMAGE_NAMESPACE = UUID("5D0B7C1E-6A43-4F0D-9B57-2E81C4A9F360")
_GUID = r"[0-9A-Fa-f-]{36}"
_DATA_FILE = re.compile(rf"({_GUID})\.(\d+)\.(?:raw|({_GUID})\.sub)")


def executable_file(path, file_type=FileType.DRIVER, extra_sections=(), guid=None):
    """The firmware file of a PE image. Unless given, its GUID follows from the image's name."""
    name = Path(path).stem
    sections = [depex_section(PLATFORM_NEEDS)] if name == PLATFORM_DRIVER else []
    sections += [Section(SectionType.PE32, Path(path).read_bytes()), name_section(name), *extra_sections]
    return File.of_sections(guid or uuid5(_IMAGE_NAMESPACE, name), file_type, sections)


def raw_file(guid, instances):
    """A data file whose raw sections are `instances`, in that order."""
    return File.of_sections(guid, FileType.FREEFORM, [Section(SectionType.RAW, data) for data in instances])


def data_files(folder):
    """The firmware files for all `<GUID>.<n>.raw` and `<GUID>.<n>.<subtype GUID>.sub` below `folder`."""
    sections = defaultdict(dict)
    for path in sorted(path for path in Path(folder).rglob("*") if path.suffix in (".raw", ".sub")):
        match = _DATA_FILE.fullmatch(path.name)
        if not match:
            raise BuildError(f"{path} is not named after a GUID and a section instance")
        data, subtype = path.read_bytes(), match[3]
        section = subtype_section(UUID(subtype), data) if subtype else Section(SectionType.RAW, data)
        if sections[UUID(match[1])].setdefault((section.type, int(match[2])), section) is not section:
            raise BuildError(f"{path.name} is generated twice")
    for guid, found in sorted(sections.items()):
        if any(instance and (kind, instance - 1) not in found for kind, instance in found):
            raise BuildError(f"the section instances of {guid} have a gap")
        yield File.of_sections(guid, FileType.FREEFORM, [found[key] for key in sorted(found)])


class FirmwareImage:
    """An image opened for changes to the files of its DXE volume."""

    def __init__(self, data):
        self._outer = Volume.parse(data)
        self._security_phase = data[self._outer.length :]
        self._packed_at = [file.type for file in self._outer.files].index(FileType.VOLUME_IMAGE)
        self._sections = decompress_sections(self._outer.files[self._packed_at].sections[0])
        self._early_at, self._dxe_at = (
            at for at, section in enumerate(self._sections) if section.type == SectionType.VOLUME_IMAGE
        )
        self.volume = Volume.parse(self._sections[self._dxe_at].data)

    @classmethod
    def load(cls, path=STOCK_IMAGE):
        return cls(Path(path).read_bytes())

    def _index(self, key):
        for index, file in enumerate(self.volume.files):
            if key in (file.guid, file.name):
                return index
        raise BuildError(f"the firmware image holds no file {key}")

    def find(self, key):
        """`key` is a file's name or its GUID, here and below."""
        return self.volume.files[self._index(key)]

    def remove(self, *keys):
        for key in keys:
            del self.volume.files[self._index(key)]

    def add(self, file, before=None):
        """Drivers that are ready at the same time start in the order of their files."""
        if any(other.guid == file.guid for other in self.volume.files):
            raise BuildError(f"the firmware image already holds a file {file.guid}")
        self.volume.files.insert(len(self.volume.files) if before is None else self._index(before), file)

    def replace(self, file):
        self.volume.files[self._index(file.guid)] = file

    def disable_early_module(self, name):
        """The modules before DXE run where they lie, so this one's file becomes padding and the others stay put."""
        volume = Volume.parse(self._sections[self._early_at].data)
        volume.files = [file.as_padding() if file.name == name else file for file in volume.files]
        self._sections[self._early_at] = Section(SectionType.VOLUME_IMAGE, volume.pack())

    @property
    def space(self):
        """The bytes of flash that the last `pack` used, and those that there are."""
        return self._outer.used, self._outer.length

    def pack(self, compression=BEST_COMPRESSION):
        self._sections[self._dxe_at] = Section(SectionType.VOLUME_IMAGE, self.volume.pack())
        packed = self._outer.files[self._packed_at].with_sections([compress_sections(self._sections, compression)])
        self._outer.files[self._packed_at] = packed
        return self._outer.pack() + self._security_phase
