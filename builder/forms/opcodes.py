"""IFR opcodes and how they are framed."""

import struct
from enum import IntEnum

SCOPE_BIT = 0x80


class Op(IntEnum):
    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    ONE_OF_OPTION = 0x09
    SUPPRESS_IF = 0x0A
    ACTION = 0x0C
    RESET_BUTTON = 0x0D
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    INCONSISTENT_IF = 0x11
    EQ_ID_VAL = 0x12
    AND = 0x15
    OR = 0x16
    NOT = 0x17
    GRAY_OUT_IF = 0x19
    STRING = 0x1C
    REFRESH = 0x1D
    ORDERED_LIST = 0x23
    VARSTORE = 0x24
    VARSTORE_NAME_VALUE = 0x25
    VARSTORE_EFI = 0x26
    END = 0x29
    GREATER_THAN = 0x31
    LESS_THAN = 0x33
    QUESTION_REF1 = 0x40
    UINT16 = 0x43
    TRUE = 0x46
    DEFAULT = 0x5B
    DEFAULTSTORE = 0x5C
    GUID = 0x5F


def opcode(op: Op, layout: str = "", *values, scope: bool = False) -> bytes:
    body = struct.pack("<" + layout, *values)
    return bytes([op, (2 + len(body)) | (SCOPE_BIT if scope else 0)]) + body


END = opcode(Op.END)
