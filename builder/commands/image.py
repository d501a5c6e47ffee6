"""Builds the firmware image, unless nothing in it has changed, and prints how much of the flash it uses."""

import argparse
import hashlib
from pathlib import Path

import builder.image
import builder.volume
from builder.image import (
    LAST_RESORT_FILE,
    SETUP_DATA_SECTION,
    STOCK_BOOT_PHASE,
    STOCK_IMAGE,
    STOCK_SCREENS,
    STOCK_TPM_PROBE,
    FirmwareImage,
    data_files,
    executable_file,
)
from builder.volume import FileType, subtype_section


def _our_files(options):
    files = [executable_file(driver) for driver in options.drivers]
    setup_data = options.generated / "setup_data.bin"
    sections = [subtype_section(SETUP_DATA_SECTION, setup_data.read_bytes())] if setup_data.exists() else []
    if options.setup_driver:
        files.append(executable_file(options.setup_driver, extra_sections=sections))
    if options.last_resort:
        files.append(executable_file(options.last_resort, FileType.APPLICATION, guid=LAST_RESORT_FILE))
    return files + list(data_files(options.generated / "volume"))


def _fingerprint(stock, files):
    sources = (stock, __file__, builder.image.__file__, builder.volume.__file__)
    contents = [Path(source).read_bytes() for source in sources] + [file.pack() for file in files]
    return hashlib.sha256(b"".join(contents)).hexdigest()


def main(arguments):
    parser = argparse.ArgumentParser(prog="builder image", description=__doc__)
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--stock", type=Path, default=STOCK_IMAGE)
    parser.add_argument("--drivers", type=Path, nargs="*", default=[], help="the platform's, in starting order")
    parser.add_argument("--setup-driver", type=Path)
    parser.add_argument("--last-resort", type=Path, help="the application for when nothing boots")
    parser.add_argument("--generated", type=Path, required=True, help="holds setup_data.bin and volume/")
    options = parser.parse_args(arguments)

    files = _our_files(options)
    stamp, fingerprint = options.output.with_suffix(".inputs"), _fingerprint(options.stock, files)
    if options.output.exists() and stamp.exists() and stamp.read_text() == fingerprint:
        return

    image = FirmwareImage.load(options.stock)
    image.remove(*STOCK_SCREENS, *STOCK_BOOT_PHASE)
    image.disable_early_module(STOCK_TPM_PROBE)
    for file in files:
        image.add(file)
    options.output.write_bytes(image.pack())
    stamp.write_text(fingerprint)
    used, size = image.space
    print(f"{options.output.name}: {used:,} of {size:,} bytes used ({used / size:.0%}), {size - used:,} free")
