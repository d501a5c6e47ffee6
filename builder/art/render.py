"""From an SVG template to a PNG file of the kind that the driver's decoder takes."""

import io
import math
import struct
import subprocess
import tomllib
import zlib
from pathlib import Path

import jinja2
from PIL import Image

from builder.art.lettering import icon, lettering
from builder.art.manifest import Rendition
from builder.errors import BuildError

ART_FOLDER = Path(__file__).resolve().parents[2] / "assets" / "art"


class Templates:
    def __init__(self):
        self._environment = jinja2.Environment(
            loader=jinja2.FileSystemLoader(ART_FOLDER), undefined=jinja2.StrictUndefined
        )
        palette = tomllib.loads((ART_FOLDER / "palette.toml").read_text())
        self._environment.globals.update(palette, icon=icon, lettering=lettering, math=math)

    def svg(self, rendition: Rendition) -> str:
        values = rendition.values
        palette = self._environment.globals
        # A value may name a colour of the palette.
        values = {key: palette.get(v, v) if isinstance(v, str) and v.isupper() else v for key, v in values.items()}
        try:
            body = self._environment.get_template(rendition.template).render(values)
        except jinja2.TemplateError as error:
            raise BuildError(f"{rendition.template} for {rendition.label}: {error!r}") from error
        return f'<svg xmlns="http://www.w3.org/2000/svg" width="{values["w"]}" height="{values["h"]}">{body}</svg>'


def png(svg: str, label: str) -> bytes:
    rendered = subprocess.run(["rsvg-convert"], input=svg.encode(), capture_output=True)
    if rendered.returncode != 0:
        raise BuildError(f"{label}: {rendered.stderr.decode().strip()}")
    output = io.BytesIO()
    # Always eight bits of RGBA: the decoder ignores the transparency of a palette.
    image = Image.open(io.BytesIO(rendered.stdout)).convert("RGBA")
    image.save(output, "PNG", compress_level=9)
    return min(output.getvalue(), _unfiltered_png(image), key=len)


def _chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def _unfiltered_png(image: Image.Image) -> bytes:
    """Flat artwork with sharp edges often packs smaller without the row filters that Pillow picks."""
    width, height = image.size
    pixels = image.tobytes()
    stride = 4 * width
    rows = b"".join(b"\0" + pixels[y * stride : (y + 1) * stride] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    chunks = _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(rows, 9)) + _chunk(b"IEND", b"")
    return b"\x89PNG\r\n\x1a\n" + chunks
