import struct

from PIL import Image

from . import Sample, indexed, netpbm, noise, patched, pillow

COLORS = [(0x10, 0x20, 0x30), (0xFF, 0, 0), (0, 0xFF, 0), (0, 0, 0xFF)]
CLEAR, END = 4, 5


def gif(size, *blocks):
    table = b"".join(map(bytes, COLORS))
    return b"GIF89a" + struct.pack("<2H3B", *size, 0x81, 0, 0) + table + b"".join(blocks) + b";"


def control(centiseconds, transparent=None):
    return b"!\xf9\x04" + struct.pack("<BHBB", transparent is not None, centiseconds, transparent or 0, 0)


def coded_frame(area, codes, root_bits=2):
    """Packs the codes as wide as the dictionary of a decoder then is."""
    clear = 1 << root_bits
    value, bits, since_clear = 0, 0, 0
    for code in codes:
        value |= code << bits
        bits += min((clear + 1 + max(since_clear, 1)).bit_length(), 12)
        since_clear = 0 if code == clear else since_clear + 1
    data = value.to_bytes((bits + 7) // 8, "little")
    pieces = [data[start:][:255] for start in range(0, len(data), 255)]
    blocks = b"".join(bytes([len(piece)]) + piece for piece in pieces)
    return b"," + struct.pack("<4H2B", *area, 0, root_bits) + blocks + b"\0"


def frame(area, indices):
    return coded_frame(area, [CLEAR, *indices, END])


def drawn(size, indices):
    """None stands for a pixel that no frame paints."""
    image = Image.new("RGB", size)
    image.putdata([(0, 0, 0) if index is None else COLORS[index] for index in indices])
    return image


def accepted():
    for colors in (2, 16, 256):
        yield Sample(f"colors_{colors}", netpbm(indexed(colors), "pamtogif"), indexed(colors))
    for height in (1, 2, 3, 5, 21):
        image = noise("L", (7, height))
        yield Sample(f"interlaced_{height}", netpbm(image, "pamtogif", "-interlace"), image)
    large = indexed(256, (200, 150))
    yield Sample("dictionary_cleared", pillow(large, "GIF", comment="skipped"), large)
    yield Sample("dictionary_kept_full", netpbm(large, "pamtogif", "-noclear"), large)
    yield Sample("code_size_9", gif((2, 1), coded_frame((0, 0, 2, 1), [512, 1, 2, 513], 9)), drawn((2, 1), [1, 2]))

    # A local table, here the global one reversed, holds for its own image only.
    local = frame((0, 0, 1, 1), [0])
    local = local[:9] + b"\x81" + b"".join(map(bytes, reversed(COLORS))) + local[10:]
    yield Sample("local_table", gif((2, 1), local, frame((1, 0, 1, 1), [0])), drawn((2, 1), [3, 0]))
    # The transparent index holds for the second image only.
    layers = frame((0, 0, 3, 1), [1, 1, 1]), control(0, 2), frame((0, 0, 2, 1), [2, 3]), frame((2, 0, 1, 1), [2])
    yield Sample("composed", gif((4, 1), *layers), drawn((4, 1), [1, 3, 2, None]))
    beyond = frame((1, 1, 2, 2), [1, 2, 2, 2, 3, 3, 3]), frame((60000, 60000, 1, 1), [2])
    yield Sample("beyond_screen_and_frame", gif((2, 2), *beyond), drawn((2, 2), [None, None, None, 1]))
    yield Sample("frame_ends_early", gif((2, 1), frame((0, 0, 2, 1), [1])), drawn((2, 1), [1, None]))

    first, second = control(5) + frame((0, 0, 3, 1), [1, 1, 1]), control(25) + frame((1, 0, 1, 1), [2])
    third = frame((0, 0, 1, 1), [3]) + control(1) + frame((2, 0, 1, 1), [3])
    broken = control(20) + coded_frame((0, 0, 1, 1), [CLEAR, 7, END])
    yield Sample("animated", gif((3, 1), first, second, third), drawn((3, 1), [1, 2, 1]))
    yield Sample("animated_broken", gif((3, 1), first, second, broken), drawn((3, 1), [1, 2, 1]))
    yield Sample("animated_single", gif((3, 1), first), drawn((3, 1), [1, 1, 1]))


def refused():
    area = (0, 0, 2, 1)
    return {
        "version_88": patched(gif((2, 1), frame(area, [1, 2])), 4, "c", b"8"),
        "size_limit": gif((32768, 32768)),
        "unknown_block": gif((2, 1), b"?"),
        "code_size_1": gif((2, 1), coded_frame(area, [2, 1, 1, 3], 1)),
        "code_size_10": gif((2, 1), coded_frame(area, [1024, 1, 1, 1025], 10)),
        "undefined_first_code": gif((2, 1), coded_frame(area, [CLEAR, 6, 1, END])),
        "undefined_code": gif((2, 1), coded_frame(area, [CLEAR, 1, 7, END])),
        "no_end_code": gif((2, 1), coded_frame(area, [CLEAR, 1])),
    }
