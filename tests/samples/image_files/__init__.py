"""Source pictures, and the two independent encoders that turn them into files: Pillow and netpbm."""

import io
import random
import struct
import subprocess
from typing import NamedTuple

from PIL import Image

# Odd and no multiple of a block, so that rows need padding and blocks are cut.
SIZE = (37, 21)


class Sample(NamedTuple):
    name: str
    file: bytes
    picture: Image.Image
    tolerance: int = 0


def noise(mode, size=SIZE, seed=1):
    return Image.frombytes(mode, size, random.Random(seed).randbytes(4 * size[0] * size[1]))


def smooth(mode, size=SIZE):
    return noise(mode, (3, 2)).resize(size, Image.Resampling.BICUBIC)


def picture(mode, size=SIZE):
    """Noise above a flat band above soft shades: something for every kind of compression."""
    image = smooth(mode, size)
    image.paste(noise(mode, (size[0], size[1] // 3)))
    image.paste(image.getpixel((0, 0)), (0, size[1] // 3, size[0], size[1] // 2))
    return image


def indexed(colors, size=SIZE):
    return picture("RGB", size).quantize(colors)


def pillow(image, file_format, **options):
    file = io.BytesIO()
    image.save(file, file_format, **options)
    return file.getvalue()


def netpbm(source, *command):
    if isinstance(source, Image.Image):
        source = pillow(source.convert("RGB") if source.mode == "P" else source, "PPM")
    return subprocess.run(command, input=source, capture_output=True, check=True).stdout


def patched(file, offset, layout, *values):
    changed = bytearray(file)
    struct.pack_into(layout, changed, offset, *values)
    return bytes(changed)
