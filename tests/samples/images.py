"""Writes image files of every variant that the decoders take or refuse, and what each must decode to.

`<format>/<name>` is the file. `expected/<format>/<name>` holds a tolerance for each channel, the width, the height and
the pixels, all as 32-bit numbers; a file without one must be refused.
"""

import shutil
import struct
import sys
from pathlib import Path

from image_files import bmp, gif, jpeg, pcx, png


def write(folder, name, content):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(content)


def expectation(sample, has_alpha):
    picture = sample.picture.convert("RGBA")
    if not has_alpha:
        picture.putalpha(0)
    return struct.pack("<3I", sample.tolerance, *picture.size) + picture.tobytes("raw", "BGRA")


def main(root):
    for name, module in {"bmp": bmp, "gif": gif, "jpeg": jpeg, "pcx": pcx, "png": png}.items():
        files, expected = root / name, root / "expected" / name
        for folder in (files, expected):
            shutil.rmtree(folder, ignore_errors=True)
        for sample in module.accepted():
            write(files, sample.name, sample.file)
            write(expected, sample.name, expectation(sample, has_alpha=module is png))
        for sample_name, file in module.refused().items():
            write(files, "refused_" + sample_name, file)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
