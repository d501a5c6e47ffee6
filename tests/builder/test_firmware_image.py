"""Volumes and variable stores, held against those that Debian ships; the system tests boot what the builder writes."""

import os
from uuid import UUID

import pytest

from builder.errors import BuildError
from builder.image import QUICK_COMPRESSION, STOCK_IMAGE, FirmwareImage, data_files, raw_file
from builder.variables import EMPTY_STORE, Variable, VariableStore
from builder.volume import SectionType, Volume, VolumeFull

FILE = UUID("11111111-2222-3333-4444-555555555555")
SUBTYPE = UUID("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE")


def test_a_stock_volume_is_written_back_byte_for_byte():
    stock = STOCK_IMAGE.read_bytes()
    volume = Volume.parse(stock)
    assert volume.pack() == stock[: volume.length]


def test_an_image_that_outgrows_the_flash_is_refused():
    image = FirmwareImage.load()
    image.add(raw_file(FILE, [os.urandom(2_000_000)]))
    with pytest.raises(VolumeFull):
        image.pack(QUICK_COMPRESSION)


def write_files(folder, names):
    for name in names:
        (folder / name).parent.mkdir(exist_ok=True)
        (folder / name).write_text(name.split(".")[1])


def test_data_files_keep_their_instances_in_numeric_order(tmp_path):
    write_files(tmp_path, [f"{'ab'[n % 2]}/{FILE}.{n}.raw" for n in range(11)] + [f"a/{FILE}.0.{SUBTYPE}.sub"])
    (file,) = data_files(tmp_path)
    assert [(section.type, section.data) for section in file.sections] == [
        (SectionType.FREEFORM_SUBTYPE, SUBTYPE.bytes_le + b"0"),
        *((SectionType.RAW, str(n).encode()) for n in range(11)),
    ]


@pytest.mark.parametrize(
    "names, complaint",
    [([f"a/{FILE}.1.raw"], "gap"), ([f"a/{FILE}.0.raw", f"b/{FILE}.0.raw"], "twice"), (["a/logo.0.raw"], "not named")],
)
def test_data_files_that_would_land_in_the_wrong_place_are_refused(tmp_path, names, complaint):
    write_files(tmp_path, names)
    with pytest.raises(BuildError, match=complaint):
        list(data_files(tmp_path))


def test_changing_a_store_keeps_its_signed_variables():
    store = VariableStore.load(EMPTY_STORE.with_name("OVMF_VARS_4M.ms.fd"))
    key = store.find("PK")
    assert key.attributes == 0x27 and any(key.authentication)

    store.set(Variable("Timeout", b"\x05\x00"))
    store.set(Variable("KEK", b""))
    again = VariableStore(store.pack())
    assert (again.find("PK"), again.find("KEK"), again.find("Timeout").data) == (key, None, b"\x05\x00")
