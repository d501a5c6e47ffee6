"""Writes the 1920x1080 pictures of the decoder benchmarks into the given folder."""

import random
import sys
from pathlib import Path

from PIL import Image, ImageDraw

SIZE = (1920, 1080)


def photograph():
    """Noise of every scale, from broad shades down to grain."""
    chance = random.Random(1)
    image = Image.new("RGB", SIZE)
    for scale, weight in ((120, 1), (30, 0.3), (8, 0.15), (2, 0.06)):
        size = (SIZE[0] // scale, SIZE[1] // scale)
        noise = Image.frombytes("RGB", size, chance.randbytes(3 * size[0] * size[1]))
        image = Image.blend(image, noise.resize(SIZE, Image.Resampling.BICUBIC), weight)
    return image


def artwork():
    """Gradients and flat, partly transparent panels, as the theme has them."""
    chance = random.Random(2)
    bands = Image.radial_gradient("L"), Image.linear_gradient("L"), Image.linear_gradient("L").rotate(90)
    image = Image.merge("RGB", bands).resize(SIZE, Image.Resampling.BICUBIC).convert("RGBA")
    for _ in range(40):
        x, y = chance.randrange(SIZE[0]), chance.randrange(SIZE[1])
        ImageDraw.Draw(image).rounded_rectangle((x, y, x + 300, y + 120), 12, tuple(chance.randbytes(4)), "white")
    return image


def main(folder):
    folder.mkdir(exist_ok=True)
    photo, art = photograph(), artwork()
    photo.save(folder / "photograph.png")
    art.save(folder / "artwork.png")
    photo.quantize(256).save(folder / "photograph.gif", interlace=False)
    art.convert("RGB").quantize(256).save(folder / "artwork.gif", interlace=False)
    photo.save(folder / "420.jpg", quality=85, subsampling="4:2:0")
    photo.save(folder / "444.jpg", quality=95, subsampling="4:4:4")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
