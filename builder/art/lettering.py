"""Icons and lettering as SVG outlines, so that a picture does not depend on the fonts that a renderer would choose."""

import functools
import re
from pathlib import Path

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.ttLib import TTFont

from builder.errors import BuildError

ICON_FONT = Path("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf")
ICON_NAMES = Path("/usr/share/fonts-material-design-icons-iconfont/css/material-design-icons.css")
ROBOTO = Path("/usr/share/fonts/truetype/roboto/unhinted")
CHINESE_FONT = Path("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf")
ANCHORS = {"start": 0, "middle": 0.5, "end": 1}


@functools.cache
def _font(path: Path) -> TTFont:
    return TTFont(path)


@functools.cache
def _icon_codes() -> dict[str, int]:
    rules = re.findall(r'\.material-icons\._?(\w+):before \{\s*content: "\\(\w+)"', ICON_NAMES.read_text())
    return {name: int(code, 16) for name, code in rules}


def _outline(font: TTFont, code: int) -> tuple[str, int]:
    glyphs = font.getGlyphSet()
    glyph = glyphs[font.getBestCmap()[code]]
    pen = SVGPathPen(glyphs)
    glyph.draw(pen)
    return pen.getCommands(), glyph.width


def icon(name: str, cx: float, cy: float, size: float, fill: str) -> str:
    """A Material icon, `size` pixels square, centred on (cx, cy)."""
    if name not in _icon_codes():
        raise BuildError(f"there is no icon '{name}' in {ICON_NAMES}")
    font = _font(ICON_FONT)
    scale = size / font["head"].unitsPerEm
    path, _ = _outline(font, _icon_codes()[name])
    placement = f"translate({cx - size / 2} {cy + size / 2}) scale({scale} {-scale})"
    return f'<path transform="{placement}" fill="{fill}" d="{path}"/>'


def lettering(text, x, baseline, size, fill, face="Roboto-Medium", anchor="start", spacing=0) -> str:
    """A line of text in a face of the Roboto family, or in Chinese characters."""
    latin = _font(next(ROBOTO.rglob(f"{face}.ttf")))
    paths, pen = [], 0
    for character in text:
        font = latin if ord(character) in latin.getBestCmap() else _font(CHINESE_FONT)
        scale = size / font["head"].unitsPerEm
        path, advance = _outline(font, ord(character))
        paths.append(f'<path transform="translate({pen} 0) scale({scale} {-scale})" d="{path}"/>')
        pen += advance * scale + spacing
    left = x - (pen - spacing) * ANCHORS[anchor]
    return f'<g transform="translate({left} {baseline})" fill="{fill}">{"".join(paths)}</g>'
