import struct
import tempfile
import zlib

from PIL import Image

from . import SIZE, Sample, indexed, netpbm, noise, patched, picture, pillow

GREY, RGB, INDEXED, GREY_ALPHA, RGB_ALPHA = 0, 2, 3, 4, 6


def png(size, depth, color_type, *chunks, interlace=0):
    """Every CRC is wrong, which the decoder must not mind."""
    header = (b"IHDR", struct.pack(">2I5B", *size, depth, color_type, 0, 0, interlace))
    return b"\x89PNG\r\n\x1a\n" + b"".join(
        struct.pack(">I", len(content)) + kind + content + bytes(4)
        for kind, content in (header, *chunks, (b"IEND", b""))
    )


def data(rows, **options):
    compressor = zlib.compressobj(**options)
    return b"IDAT", compressor.compress(rows) + compressor.flush()


def zlib_stream(bits):
    """A block's bits in the order of the stream, packed into bytes behind a zlib header. The check value is wrong."""
    bits += "0" * (-len(bits) % 8)
    packed = bytes(int(bits[start : start + 8][::-1], 2) for start in range(0, len(bits), 8))
    return b"IDAT", b"\x78\x01" + packed + bytes(4)


def number(value, width):
    """A number of a block header, least significant bit first."""
    return format(value, f"0{width}b")[::-1]


def fixed_codes(rows, extra_symbol):
    """One block of the fixed codes: the rows as literals, then the symbol, then the end."""
    bits = "1" + number(1, 2)
    for symbol in (*rows, extra_symbol, 256):
        if symbol < 144:
            bits += format(0x30 + symbol, "08b")
        elif symbol < 256:
            bits += format(0x190 + symbol - 144, "09b")
        elif symbol < 280:
            bits += format(symbol - 256, "07b")
        else:
            bits += format(0xC0 + symbol - 280, "08b")
    return zlib_stream(bits)


def dynamic_codes(rows, literal_count, distance_count):
    """A dynamic block of complete codes: literals of 8 bits but for 255 and the end, which have 9, and one distance
    code of 1 bit, which goes unused. The codes past these have no length."""
    order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15]
    bits = "1" + number(2, 2) + number(literal_count - 257, 5) + number(distance_count - 1, 5) + number(18 - 4, 4)
    # The code lengths 0, 1, 8 and 9 have the codes 00, 01, 10 and 11.
    length_codes = {0: "00", 1: "01", 8: "10", 9: "11"}
    bits += "".join(number(2 if symbol in length_codes else 0, 3) for symbol in order[:18])
    literal_lengths = [8] * 255 + [9, 9] + [0] * (literal_count - 257)
    bits += "".join(length_codes[length] for length in (*literal_lengths, 1, *[0] * (distance_count - 1)))
    codes = {symbol: format(symbol, "08b") for symbol in range(255)} | {255: "111111110", 256: "111111111"}
    return zlib_stream(bits + "".join(codes[symbol] for symbol in (*rows, 256)))


def plain_rows(image, filter_type=0):
    rows = (image.crop((0, y, image.width, y + 1)).tobytes() for y in range(image.height))
    return b"".join(bytes([filter_type]) + row for row in rows)


def deep(image):
    """16 bits for each sample, of which the low byte must not count."""
    return b"P6 %d %d 65535\n" % image.size + bytes(byte for sample in image.tobytes() for byte in (sample, 0xC3))


def pnmtopng(image, *options):
    if image.mode not in ("LA", "RGBA"):
        return netpbm(image, "pnmtopng", *options, *([] if image.mode == "P" else ["-force"]))
    with tempfile.NamedTemporaryFile() as alpha:
        image.getchannel("A").save(alpha.name, "PPM")
        return pnmtopng(image.convert(image.mode[:-1]), f"-alpha={alpha.name}", *options)


def every_format():
    images = {"grey_1": noise("1"), "indexed_4": indexed(16), "indexed_8": indexed(200)}
    images |= {mode.lower(): picture(mode) for mode in ("L", "LA", "RGB", "RGBA")}
    for option in ("nofilter", "sub", "up", "avg", "paeth", "interlace"):
        for name, image in images.items():
            yield Sample(f"{name}_{option}", pnmtopng(image, f"-{option}"), image)
        yield Sample(f"rgb_16_{option}", netpbm(deep(images["rgb"]), "pnmtopng", f"-{option}"), images["rgb"])
    for size in ((1, 1), (1, 9), (9, 1), (4, 4)):
        yield Sample("empty_passes_%dx%d" % size, pnmtopng(noise("RGB", size), "-interlace"), noise("RGB", size))


def every_kind_of_stream():
    # Several windows long, with copies that reach far back.
    large = picture("RGBA", (320, 240))
    large.paste(large.crop((0, 0, 320, 24)), (0, 24))
    yield Sample("large", pillow(large, "PNG"), large)
    yield Sample("large_stored", pillow(large, "PNG", compress_level=0), large)

    image = picture("L")
    rows = plain_rows(image)
    yield Sample("fixed_codes", png(SIZE, 8, GREY, data(rows, strategy=zlib.Z_FIXED)), image)
    yield Sample("stored_padding", png(SIZE, 8, GREY, data(rows + b"more", level=0)), image)
    yield Sample("unknown_filter", png(SIZE, 8, GREY, data(plain_rows(image, 9))), image)
    stored = bytearray(data(rows, level=0)[1])
    stored[5] ^= 1
    yield Sample("stored_length_not_complemented", png(SIZE, 8, GREY, (b"IDAT", bytes(stored))), image)
    for symbol in (286, 287):
        yield Sample(f"length_code_{symbol}_passed_over", png(SIZE, 8, GREY, fixed_codes(rows, symbol)), image)
    compressor = zlib.compressobj()
    first = compressor.compress(rows[:400]) + compressor.flush(zlib.Z_SYNC_FLUSH)
    rest = (compressor.compress(rows[400:]) + compressor.flush())[:-4] + b"\0bad"
    chunks = (b"IDAT", first[:1]), (b"IDAT", b""), (b"IDAT", first[1:]), (b"tEXt", b""), (b"IDAT", rest)
    yield Sample("split_and_unchecked", png(SIZE, 8, GREY, *chunks), image)


def transparency():
    def pair(name, color_type, chunks, row, *pixels):
        file = png((2, 1), 8, color_type, *chunks, data(bytes([0, *row])))
        return Sample(name, file, Image.frombytes("RGBA", (2, 1), bytes(sum(pixels, ()))))

    yield pair("grey_key", GREY, [(b"tRNS", b"\0\x80")], [128, 0], (128, 128, 128, 0), (0, 0, 0, 255))
    yield pair("rgb_key_ignored", RGB, [(b"tRNS", bytes(6))], bytes(6), (0, 0, 0, 255), (0, 0, 0, 255))
    chunks = (b"PLTE", b"\1\2\3"), (b"tRNS", b"\0")
    yield pair("index_outside_palette", INDEXED, chunks, [0, 1], (1, 2, 3, 255), (0, 0, 0, 0))


def accepted():
    return [*every_format(), *every_kind_of_stream(), *transparency()]


def refused():
    rows = plain_rows(picture("L"))
    stream = data(rows)[1]

    def with_stream(content):
        return png(SIZE, 8, GREY, (b"IDAT", content))

    depths = [(GREY, 2), (GREY, 4), (GREY, 16), (INDEXED, 1), (INDEXED, 2), (GREY_ALPHA, 16), (RGB_ALPHA, 16)]
    samples = {GREY: 1, INDEXED: 1, GREY_ALPHA: 2, RGB_ALPHA: 4}
    # Padding in a stored block that is not the last, behind which the stream ends.
    padded = bytearray(data(rows + b"more", level=0)[1][:-4])
    padded[2] = 0
    return {
        **{
            f"type_{kind}_depth_{depth}": png(
                (8, 1), depth, kind, (b"PLTE", bytes(3)), data(bytes(1 + depth * samples[kind]))
            )
            for kind, depth in depths
        },
        "no_header": patched(with_stream(stream), 12, "4s", b"gAMA"),
        "compression_method_1": patched(with_stream(stream), 26, "B", 1),
        "filter_method_1": patched(with_stream(stream), 27, "B", 1),
        "no_palette": png(SIZE, 8, INDEXED, data(rows)),
        "ragged_palette": png(SIZE, 8, INDEXED, (b"PLTE", bytes(4)), data(rows)),
        "key_with_alpha": png((1, 1), 8, GREY_ALPHA, (b"tRNS", bytes(2)), data(bytes(3))),
        "interlace_2": png(SIZE, 8, GREY, data(rows), interlace=2),
        "chunk_outside_file": patched(with_stream(stream), 33, ">I", 0xFFFFFFF4),
        "size_limit": png((65536, 65536), 8, GREY, data(rows)),
        "size_lies": png((30000, 30000), 8, GREY, data(rows)),
        "method_15": with_stream(b"\x7f" + stream[1:]),
        "preset_dictionary": with_stream(b"\x78\xbb" + stream[2:]),
        "block_type_3": with_stream(b"\x78\x9c\x07" + stream[3:]),
        "length_codes_287": png(SIZE, 8, GREY, dynamic_codes(rows, 287, 1)),
        "distance_codes_31": png(SIZE, 8, GREY, dynamic_codes(rows, 257, 31)),
        "stream_cut_off": with_stream(stream[:-6]),
        "padding_then_cut_off": with_stream(bytes(padded)),
        "copy_before_start": with_stream(stream[:2] + data(rows, wbits=-15, zdict=rows)[1]),
        "last_row_missing": png(SIZE, 8, GREY, data(rows[:-1])),
        "surplus_data": png(SIZE, 8, GREY, data(rows + b"\0")),
    }
