from . import Sample, indexed, netpbm, noise, patched, picture, pillow

VERSION, RIGHT, BYTES_PER_LINE = 1, 8, 66


def accepted():
    for name, image in {"depth_8": indexed(200), "wide": indexed(200, (1921, 6))}.items():
        yield Sample(name, pillow(image, "PCX"), image)
    yield Sample("depth_4", netpbm(indexed(16), "ppmtopcx", "-packed"), indexed(16))
    yield Sample("offset", netpbm(indexed(200), "ppmtopcx", "-xpos=5", "-ypos=9"), indexed(200))
    # Seven columns become padding, into which the runs of the flat band reach.
    narrowed = patched(pillow(indexed(200), "PCX"), RIGHT, "<H", 29)
    yield Sample("long_padding", narrowed, indexed(200).crop((0, 0, 30, 21)))


def refused():
    file = pillow(indexed(200), "PCX")
    return {
        "version_3": patched(file, VERSION, "B", 3),
        "depth_1": patched(pillow(noise("1"), "PCX"), VERSION, "B", 5),
        "three_planes": pillow(picture("RGB"), "PCX"),
        "four_planes": netpbm(indexed(16), "ppmtopcx"),
        "no_width": patched(file, RIGHT, "<H", 0xFFFF),
        "short_lines": patched(file, BYTES_PER_LINE, "<H", 36),
        "size_lies": patched(patched(file, RIGHT, "<2H", 29999, 29999), BYTES_PER_LINE, "<H", 30000),
    }
