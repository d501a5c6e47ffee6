"""Files of other encoders, held to a tolerance, and files made from known coefficients, held to a model of the
decoder's fixed-point arithmetic exactly."""

import io
import itertools
import random
import struct

from PIL import Image

from . import SIZE, Sample, netpbm, patched, picture, pillow, smooth

# On noise the truncating transform loses up to 8 levels of each component, and blue takes 1.77 times the loss of its
# chroma on top of the luma's. Soft pictures lose less, but at 4:2:0 the other decoder smooths the chroma.
TOLERANCE_NOISE, TOLERANCE_444, TOLERANCE_420 = 23, 11, 16

ZIG_ZAG = sorted(itertools.product(range(8), repeat=2), key=lambda at: (sum(at), at[0] if sum(at) % 2 else at[1]))
QUANTIZERS = [bytes(1 + (index * step) % 7 for index in range(64)) for step in (1, 3)]
DC_SYMBOLS = bytes(range(12))
AC_SYMBOLS = bytes([0x00, 0xF0, *(run << 4 | size for run in range(16) for size in range(1, 11))])
# Every code of a table is equally long. Those of the chroma are too long for the decoder's look-up table.
DC_BITS, AC_BITS = (4, 11), (8, 16)


def scale(value, factor):
    return value * factor >> 14


def idct(x):
    e0, e4, e26 = scale(x[0], 11585), scale(x[4], 11585), scale(x[2] + x[6], 11585)
    e35, s13, e1357 = scale(x[3] + x[5], 11585), x[1] + x[3], scale(sum(x[1::2]), 11585)
    p, q, t2, t6 = e0 + e4, e0 - e4, scale(x[2] + e26, 8867), scale(x[2] - e26, 21407)
    u1, u3, w1, w3 = x[1] + e35, x[1] - e35, scale(s13 + e1357, 8867), scale(s13 - e1357, 21407)
    even = p + t2, q + t6, q - t6, p - t2
    odd = scale(u1 + w1, 8352), scale(u3 + w3, 9852), scale(u3 - w3, 14745), scale(u1 - w1, 41990)
    return [(a + b) >> 1 for a, b in zip(even, odd)] + [(a - b) >> 1 for a, b in zip(even, odd)][::-1]


def block_samples(coefficients, table):
    """Indexed by column, then row."""
    rows = [[0] * 8 for _ in range(8)]
    for (row, column), value, quantizer in zip(ZIG_ZAG, coefficients, QUANTIZERS[table]):
        rows[row][column] = value * quantizer
    return [idct(column) for column in zip(*map(idct, rows))]


def rgb(y, cb, cr):
    offsets = 23400 * cr, -5638 * cb - 11700 * cr, (5638 * cb >> 3) + 28190 * cb
    return tuple(min(max((16384 * y + offset) >> 14, 0), 255) for offset in offsets)


def code(symbols, length, symbol):
    return format(symbols.index(symbol), f"0{length}b")


def coded_value(symbols, length, run, value):
    size = abs(value).bit_length()
    return code(symbols, length, run << 4 | size) + (
        format(value % 2**size - (value < 0), f"0{size}b") if size else ""
    )


def coded_block(coefficients, predictor, table):
    bits, run = coded_value(DC_SYMBOLS, DC_BITS[table], 0, coefficients[0] - predictor), 0
    for value in coefficients[1:]:
        if value:
            bits += code(AC_SYMBOLS, AC_BITS[table], 0xF0) * (run // 16)
            bits += coded_value(AC_SYMBOLS, AC_BITS[table], run % 16, value)
        run = 0 if value else run + 1
    return bits + (code(AC_SYMBOLS, AC_BITS[table], 0) if run else "")


def packed(bits):
    bits += "1" * (-len(bits) % 8)
    return int(bits, 2).to_bytes(len(bits) // 8, "big").replace(b"\xff", b"\xff\0")


def segment(marker, content):
    return struct.pack(">2BH", 0xFF, marker, len(content) + 2) + content


def huffman_tables():
    return [
        bytes([kind | table, *(len(symbols) * (length == lengths[table]) for length in range(1, 17))]) + symbols
        for table in (0, 1)
        for kind, symbols, lengths in ((0x00, DC_SYMBOLS, DC_BITS), (0x10, AC_SYMBOLS, AC_BITS))
    ]


def jpeg(scan, size=(8, 8), sampling=1, restart=0, huffman=None, numbers=(0, 1)):
    """Unlike the encoders, it puts the tables of a kind into one segment."""
    components = bytes([1, sampling * 0x11, 0, 2, 0x11, 1, 3, 0x11, 1])
    segments = [
        segment(0xFE, b"a comment"),
        segment(0xDB, b"".join(bytes([number]) + table for number, table in zip(numbers, QUANTIZERS))),
        segment(0xC0, struct.pack(">B2HB", 8, size[1], size[0], 3) + components),
        segment(0xC4, b"".join(huffman or huffman_tables())),
        segment(0xDD, struct.pack(">H", restart)),
        segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0])),
    ]
    return b"\xff\xd8" + b"".join(segments) + scan + b"\xff\xd9"


def random_block(chance):
    density = chance.choice((0.02, 0.2, 1))
    return [chance.randint(-900, 900)] + [chance.randint(-20, 20) * (chance.random() < density) for _ in range(63)]


def modelled(name, sampling, restart, size=SIZE):
    """The same name gives the same coefficients, and so the same picture, whatever the restart interval."""
    chance, side = random.Random(name), 8 * sampling
    components = [0] * sampling**2 + [1, 2]
    image, scan, bits, predictors = Image.new("RGB", size), b"", "", [0, 0, 0]
    for unit, (top, left) in enumerate(itertools.product(range(0, size[1], side), range(0, size[0], side))):
        if restart and unit and unit % restart == 0:
            scan += packed(bits) + bytes([0xFF, 0xD0 + (unit // restart - 1) % 8])
            bits, predictors = "", [0, 0, 0]
        blocks = []
        for component in components:
            coefficients = random_block(chance)
            bits += coded_block(coefficients, predictors[component], min(component, 1))
            predictors[component] = coefficients[0]
            blocks.append(block_samples(coefficients, min(component, 1)))
        for y, x in itertools.product(range(min(side, size[1] - top)), range(min(side, size[0] - left))):
            luma = blocks[y // 8 * sampling + x // 8][x % 8][y % 8] + 128
            chroma = (block[x // sampling][y // sampling] for block in blocks[-2:])
            image.putpixel((left + x, top + y), rgb(luma, *chroma))
    return Sample(name, jpeg(scan + packed(bits), size, sampling, restart), image)


def damaged():
    """Each file has one unit of 4:4:4 whose blocks decode, after the damage, to the coefficients given with it."""
    chance, zeros = random.Random("damaged"), [0] * 64
    luma, blue, red = (random_block(chance) for _ in range(3))
    whole = coded_block(luma, 0, 0) + coded_block(blue, 0, 1)
    flat_chroma = 2 * coded_block(zeros, 0, 1)
    long_run = code(DC_SYMBOLS, DC_BITS[0], 0) + 4 * code(AC_SYMBOLS, AC_BITS[0], 0xF0)

    def sample(name, file, blocks):
        image, samples = Image.new("RGB", (8, 8)), [block_samples(b, min(i, 1)) for i, b in enumerate(blocks)]
        for y, x in itertools.product(range(8), repeat=2):
            image.putpixel((x, y), rgb(samples[0][x][y] + 128, samples[1][x][y], samples[2][x][y]))
        return Sample(name, file, image)

    # The fourth run of zeros passes the last coefficient and ends the block.
    yield sample(
        "damaged_run_beyond_block",
        jpeg(packed(long_run + coded_block(blue, 0, 1) + coded_block(zeros, 0, 1))),
        [zeros, blue, zeros],
    )
    # No code begins with 1111 in the red's table: the block ends, and the zeros after the data end the next.
    yield sample("damaged_unknown_code", jpeg(packed(whole + "1111")), [luma, blue, zeros])
    yield sample("damaged_scan_ends_early", jpeg(packed(whole)) + bytes(16), [luma, blue, zeros])
    # The chroma's AC table is missing, so each of its 16-bit codes ends its block.
    tables = huffman_tables()
    yield sample(
        "damaged_huffman_table_twice",
        jpeg(packed(coded_block(luma, 0, 0) + flat_chroma), huffman=tables[:3] + tables[:1]),
        [luma, zeros, zeros],
    )
    # A table of another number is passed over, and the chroma's stays empty.
    yield sample(
        "damaged_quantisation_table_2",
        jpeg(packed(whole + coded_block(red, 0, 1)), numbers=(0, 2)),
        [luma, zeros, zeros],
    )


def accepted():
    yield from damaged()
    yield modelled("exact_444", 1, 0)
    yield modelled("exact_420", 2, 0)
    yield modelled("exact_444_restarts", 1, 1)
    yield modelled("exact_420_restarts", 2, 4)
    soft = smooth("RGB", (100, 60))
    files = {
        "noise_444": (pillow(picture("RGB"), "JPEG", quality=95, subsampling="4:4:4"), TOLERANCE_NOISE),
        "optimised_444": (pillow(soft, "JPEG", optimize=True, subsampling="4:4:4"), TOLERANCE_444),
        "soft_420": (pillow(soft, "JPEG", quality=90, subsampling="4:2:0"), TOLERANCE_420),
        "restarts_420": (netpbm(soft, "pnmtojpeg", "-restart=1"), TOLERANCE_420),
    }
    for name, (file, tolerance) in files.items():
        yield Sample(name, file, Image.open(io.BytesIO(file)), tolerance)


def refused():
    image = picture("RGB")
    file = pillow(image, "JPEG")
    frame = file.index(b"\xff\xc0")
    luma, chroma = (coded_block([0] * 64, 0, table) for table in (0, 1))
    flat = packed(luma + 2 * chroma)
    tables = huffman_tables()
    return {
        "progressive": pillow(image, "JPEG", progressive=True),
        "sampling_422": pillow(image, "JPEG", subsampling="4:2:2"),
        "grey": pillow(image.convert("L"), "JPEG"),
        "cmyk": pillow(image.convert("CMYK"), "JPEG"),
        "extended": patched(file, frame + 1, "B", 0xC1),
        "precision_12": patched(file, frame + 4, "B", 12),
        "no_frame": patched(file, frame + 1, "B", 0xE5),
        "fill_byte": file[:frame] + b"\xff" + file[frame:],
        "segment_length_1": patched(file, frame + 2, ">H", 1),
        "size_lies": patched(file, frame + 5, ">2H", 30000, 30000),
        "three_huffman_tables": jpeg(flat, huffman=tables[:3]),
        "too_many_codes": jpeg(flat, huffman=[bytes([0, 12] + [0] * 15) + DC_SYMBOLS] + tables[1:]),
    }
