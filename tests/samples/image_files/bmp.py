from PIL import Image

from . import SIZE, Sample, indexed, netpbm, noise, patched, picture, pillow

PIXEL_OFFSET, INFO_SIZE, WIDTH, HEIGHT, DEPTH, COMPRESSION, COLOR_TABLE = 10, 14, 18, 22, 28, 30, 54


def with_long_header(file):
    """A version 5 header, which moves the colour table."""
    more = 124 - 40
    offset = int.from_bytes(file[PIXEL_OFFSET:INFO_SIZE], "little")
    return patched(file[:COLOR_TABLE] + bytes(more) + file[COLOR_TABLE:], PIXEL_OFFSET, "<2I", offset + more, 124)


def pixels_inside_table(file):
    """The pixels begin inside the colour table, so that their indices reach beyond the entries before them: each takes
    the bytes at its place, and black where that lies beyond the file."""
    offset, (width, height) = COLOR_TABLE + 4, SIZE
    changed, image = patched(file, PIXEL_OFFSET, "<I", offset), Image.new("RGB", SIZE)
    for row in range(height):
        for x in range(width):
            entry = COLOR_TABLE + 4 * changed[offset + row * ((width + 3) // 4 * 4) + x]
            blue, green, red = changed[entry : entry + 3] if entry + 4 <= len(changed) else (0, 0, 0)
            image.putpixel((x, height - 1 - row), (red, green, blue))
    return Sample("index_beyond_table", changed, image)


def accepted():
    for name, image in {"1": noise("1"), "8": indexed(200), "24": picture("RGB"), "32": picture("RGBA")}.items():
        yield Sample(f"depth_{name}", pillow(image, "BMP"), image)
    yield Sample("depth_4", netpbm(indexed(16), "ppmtobmp", "-bpp=4"), indexed(16))
    yield Sample("long_header", with_long_header(pillow(indexed(200), "BMP")), indexed(200))
    yield pixels_inside_table(pillow(indexed(200), "BMP"))


def refused():
    file = pillow(indexed(200), "BMP")
    return {
        "depth_2": patched(file, DEPTH, "<H", 2),
        "depth_16": patched(file, DEPTH, "<H", 16),
        "run_length": patched(file, COMPRESSION, "<I", 1),
        "top_down": patched(file, HEIGHT, "<i", -21),
        "os2_header": netpbm(indexed(16), "ppmtobmp", "-os2"),
        "size_limit": patched(file, WIDTH, "<2I", 16384, 65536),
        "size_wraps": patched(file, WIDTH, "<2I", 65536, 65536),
        "size_lies": patched(file, WIDTH, "<2I", 30000, 30000),
        "pixels_outside_file": patched(file, PIXEL_OFFSET, "<I", 0xFFFFFFF0),
    }
