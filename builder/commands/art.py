"""Writes the header that names an area's pictures, or renders them as firmware-volume files."""

import argparse
import hashlib
from pathlib import Path

from builder.art.manifest import read_pictures
from builder.output import write_if_changed


def write_header(pictures, area, generated):
    lines = [f"// Generated from assets/art/{area}/art.toml.", "#pragma once", "", '#include "graphics/artwork.h"', ""]
    for picture in pictures:
        files = ", ".join(f'"{str(rendition.guid).upper()}"_guid' for rendition in picture.renditions)
        lines.append(f"inline constexpr Artwork {picture.name}{{{files}}};")
    write_if_changed(generated / "include" / "art" / f"{area}.h", "\n".join(lines) + "\n")


def write_pictures(pictures, area, generated):
    # Imported here because headers are written far more often, and need none of the imaging libraries.
    from builder.art import render
    from builder.art.render import Templates, png

    templates = Templates()
    # A new way of rendering makes every picture anew.
    renderer = Path(render.__file__).read_bytes()
    previews, volume = generated / "art" / area, generated / "volume" / f"art_{area}"
    renditions = {each.file_name: each for picture in pictures for each in picture.renditions}
    for name, rendition in renditions.items():
        svg = templates.svg(rendition)
        preview, digest = previews / f"{rendition.label}.png", previews / f"{rendition.label}.digest"
        fingerprint = hashlib.sha256(svg.encode() + renderer).hexdigest()
        if not digest.exists() or digest.read_text() != fingerprint:
            write_if_changed(preview, png(svg, rendition.label))
            write_if_changed(digest, fingerprint)
        write_if_changed(volume / name, preview.read_bytes())
    for stale in volume.glob("*"):
        if stale.name not in renditions:
            stale.unlink()


def main(arguments):
    products = {"header": write_header, "pictures": write_pictures}
    parser = argparse.ArgumentParser(prog="builder art", description=__doc__)
    parser.add_argument("product", choices=products)
    parser.add_argument("manifest", type=Path)
    parser.add_argument("generated", type=Path)
    options = parser.parse_args(arguments)
    products[options.product](read_pictures(options.manifest), options.manifest.parent.name, options.generated)
