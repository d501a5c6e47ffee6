"""Seeds for the IFR fuzz target: the board's own formsets, and small ones for the statements and each expression opcode."""

import struct
import sys
from pathlib import Path
from uuid import UUID

from builder.board.products import compile_board

SETUP_CLASS = UUID("93039971-8545-4B04-B45E-32EB8326040E").bytes_le
STANDARD_FORM = UUID("3BD2F4EC-E524-46E4-A9D8-510117425562").bytes_le
STORE = UUID("BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF").bytes_le
PACKAGE_HEADER_SIZE = 4
EXPRESSION_OPCODES = [*range(0x12, 0x18), 0x20, 0x21, 0x28, *range(0x2A, 0x2D), *range(0x2F, 0x5A), 0x5E]


def op(code, layout="", *values, scope=None):
    fields = struct.pack("<" + layout, *values)
    if scope is None:
        return bytes([code, 2 + len(fields)]) + fields
    return bytes([code, 0x80 | 2 + len(fields)]) + fields + b"".join(scope) + op(0x29)


def question(code, number, store, info, layout="", *values, scope=None):
    return op(code, "5HB" + layout, 1, 2, number, store, info, 0, *values, scope=scope)


def formset(*content):
    stores = [op(0x26, "H16sIH7s", 1, STORE, 7, 8, b"Values"), op(0x25, "H16s", 2, STORE)]
    return op(0x0E, "16sHHB16s", STORE, 1, 2, 1, SETUP_CLASS, scope=[*stores, *content])


def expression_seed(code, operands):
    """The opcode has room for any of their fields."""
    condition = op(0x0A, scope=[*operands, op(code, "HHH16x", 1, 1, 1), question(0x06, 2, 1, 1, "B", 1)])
    return formset(op(0x01, "HH", 1, 1, scope=[question(0x07, 1, 1, 0, "4B", 0, 0, 9, 1), condition]))


def statement_seed():
    one, this = op(0x53), op(0x58)
    mapping = op(0x22, scope=[one, op(0x52)])
    default = op(0x5B, "HB", 0, 8, scope=[op(0x5A, scope=[op(0x3F, "B", 1)])])
    option = op(0x09, "HBBH", 1, 0x30, 1, 5)
    first = [
        op(0x18, "B", 1, scope=[one]),
        question(0x07, 1, 1, 0, "4B", 0, 0, 9, 1, scope=[op(0x2D), this, mapping, default, op(0x62, "16s", STORE)]),
        question(0x1C, 2, 2, 3, "3B", 0, 4, 0, scope=[op(0x5B, "HBH", 0, 7, 2), op(0x11, "H", 1, scope=[this])]),
        question(0x23, 3, 0, 0, "2B", 2, 0, scope=[option, op(0x5B, "HB4x", 0, 11)]),
        question(0x0F, 4, 0, 0, "HH16xH", 2, 1, 0),
    ]
    rows = [question(0x0F, 5, 0, 0, "H", 1), question(0x05, 6, 1, 0, "B6x", 1, scope=[option])]
    second = [op(0x0A, scope=[op(0x12, "HH", 1, 0xFFFF), *rows])]
    return formset(op(0x5D, "HH16s", 1, 1, STANDARD_FORM, scope=first), op(0x01, "HH", 2, 1, scope=second))


def main(root):
    text, number = op(0x4E, "H", 3), op(0x53)
    seeds = {"statements": statement_seed()}
    for code in EXPRESSION_OPCODES:
        seeds[f"numbers_{code:02x}"] = expression_seed(code, [number, number])
        seeds[f"texts_{code:02x}"] = expression_seed(code, [text, text, number])
    for index, published in enumerate(compile_board()):
        seeds[f"board_{index}"] = published.formset.package[PACKAGE_HEADER_SIZE:]
    (root / "ifr").mkdir(parents=True, exist_ok=True)
    for name, content in seeds.items():
        (root / "ifr" / name).write_bytes(content)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
