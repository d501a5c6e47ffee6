"""Test programs, and variants of the firmware image."""

import fcntl
import hashlib
import shutil

from builder.emulator import FIRMWARE_BUILD, FIRMWARE_IMAGE
from builder.image import BEST_COMPRESSION, QUICK_COMPRESSION, SETUP_DRIVER, FirmwareImage, executable_file
from builder.volume import VolumeFull

_CACHE = FIRMWARE_BUILD / "test_cache"


def payload(name):
    """The image built from tests/system/payloads/<name>/."""
    return FIRMWARE_BUILD / "images" / f"{name}.efi"


def _compress(image):
    try:
        return image.pack(QUICK_COMPRESSION)
    except VolumeFull:
        return image.pack(BEST_COMPRESSION)


def cached(name, make):
    """The path of a file that holds what `make()` returns. It is made once for each firmware image that is built."""
    folder = _CACHE / str(FIRMWARE_IMAGE.stat().st_mtime_ns)
    folder.mkdir(parents=True, exist_ok=True)
    for stale in set(_CACHE.iterdir()) - {folder}:
        shutil.rmtree(stale, ignore_errors=True)
    path = folder / name
    with path.open("ab") as file:
        fcntl.flock(file, fcntl.LOCK_EX)  # parallel tests wait for the first that needs it
        if path.stat().st_size == 0:
            file.write(make())
    return path


def image_variant(edit):
    """The path of the firmware image as `edit(FirmwareImage)` leaves it. Equal variants are compressed only once."""
    image = FirmwareImage.load(FIRMWARE_IMAGE)
    edit(image)
    return cached(f"{hashlib.sha256(image.volume.pack()).hexdigest()[:16]}.fd", lambda: _compress(image))


def with_drivers(*names):
    """The firmware image with test drivers, which start after the platform's drivers and before the setup driver."""

    def add_drivers(image):
        for name in names:
            image.add(executable_file(payload(name)), before=SETUP_DRIVER)

    return image_variant(add_drivers)
