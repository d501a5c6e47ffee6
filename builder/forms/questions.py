"""The IFR of each kind of question: its own fields, its options and its defaults."""

import struct
from dataclasses import dataclass, field
from enum import IntEnum
from functools import singledispatch

from builder.errors import BuildError
from builder.forms import language
from builder.forms.catalog import StringPool
from builder.forms.opcodes import Op, opcode

STANDARD_DEFAULT = 0
MANUFACTURING_DEFAULT = 1

_TYPE_BOOLEAN = 4
_TYPE_BUFFER = 11
_DISPLAY_SIGNED = 0x00
_DISPLAY_UNSIGNED = 0x10
_DISPLAY_HEXADECIMAL = 0x20


class ControlType(IntEnum):
    REF = 1
    TEXT = 3
    ONE_OF = 6
    SUBTITLE = 8
    INCONSISTENT = 9
    CHECKBOX = 10
    NUMERIC = 11
    PASSWORD = 13
    ORDERED_LIST = 15
    STRING = 19
    NO_SUBMIT = 22
    ACTION = 27
    RESET_BUTTON = 28


@dataclass
class Encoded:
    op: Op
    control_type: ControlType
    tail: bytes  # what follows the question header
    options: bytes = b""
    value_type: int = 0
    defaults: dict[int, bytes] = field(default_factory=dict)  # by default store

    def default_opcodes(self) -> bytes:
        return b"".join(
            opcode(Op.DEFAULT, f"HB{len(value)}s", store, self.value_type, value)
            for store, value in self.defaults.items()
        )


def _number_type(setting: language.Setting) -> int:
    """The IFR type of a number, which is also the size code in a question's flags."""
    return (1, 2, 4, 8).index(setting.field.width)


def _number(setting: language.Setting, value: int) -> bytes:
    try:
        return value.to_bytes(setting.field.width, "little", signed=value < 0)
    except OverflowError:
        raise BuildError(f"{setting.prompt!r}: {value} does not fit {setting.field}") from None


def _range(setting: language.Setting, display: int, *limits: int) -> bytes:
    return bytes([_number_type(setting) | display]) + b"".join(_number(setting, limit) for limit in limits)


def _defaults(setting: language.Setting, allowed) -> dict[int, bytes]:
    if setting.default is None:
        return {}
    manufacturing = setting.default if setting.manufacturing_default is None else setting.manufacturing_default
    if setting.default not in allowed or manufacturing not in allowed:
        raise BuildError(f"{setting.prompt!r} cannot take its own default")
    return {STANDARD_DEFAULT: _number(setting, setting.default), MANUFACTURING_DEFAULT: _number(setting, manufacturing)}


def _option(text_id: int, value_type: int, value: bytes) -> bytes:
    return opcode(Op.ONE_OF_OPTION, f"HBB{len(value)}s", text_id, value_type, value_type, value)


@singledispatch
def encode(question: language.Question, strings: StringPool, form: language.Form) -> Encoded:
    raise TypeError(f"{type(question).__name__} is not a kind of question")


@encode.register
def _(action: language.Action, strings, form):
    return Encoded(Op.ACTION, ControlType.ACTION, struct.pack("<H", 0))


@encode.register
def _(link: language.Link, strings, form):
    return Encoded(Op.REF, ControlType.REF, struct.pack("<H", (link.target or form).id))


@encode.register
def _(choice: language.Choice, strings, form):
    values, kind = choice.values(), _number_type(choice)
    options = b"".join(_option(strings.id_of(text), kind, _number(choice, value)) for value, text in values.items())
    tail = _range(choice, _DISPLAY_UNSIGNED, min(values), max(values), 0)
    return Encoded(Op.ONE_OF, ControlType.ONE_OF, tail, options, kind, _defaults(choice, values))


@encode.register
def _(order: language.Order, strings, form):
    listed = bytes(range(1, len(order.options) + 1))
    options = b"".join(_option(strings.id_of(text), 0, bytes([value])) for value, text in zip(listed, order.options))
    defaults = {STANDARD_DEFAULT: listed, MANUFACTURING_DEFAULT: listed}
    return Encoded(Op.ORDERED_LIST, ControlType.ORDERED_LIST, bytes([len(listed), 0]), options, _TYPE_BUFFER, defaults)


@encode.register
def _(switch: language.Switch, strings, form):
    defaults = _defaults(switch, (0, 1))
    flags = sum(value[0] << store for store, value in defaults.items())
    return Encoded(Op.CHECKBOX, ControlType.CHECKBOX, bytes([flags]), b"", _TYPE_BOOLEAN, defaults)


@encode.register
def _(number: language.Number, strings, form):
    display = _DISPLAY_HEXADECIMAL if number.hexadecimal else _DISPLAY_UNSIGNED
    tail = _range(
        number, _DISPLAY_SIGNED if number.minimum < 0 else display, number.minimum, number.maximum, number.step
    )
    defaults = _defaults(number, range(number.minimum, number.maximum + 1))
    return Encoded(Op.NUMERIC, ControlType.NUMERIC, tail, b"", _number_type(number), defaults)


@encode.register
def _(entry: language.TextEntry, strings, form):
    return Encoded(Op.STRING, ControlType.STRING, bytes([0, entry.field.width // 2, 0]))


@encode.register
def _(password: language.Password, strings, form):
    limits = struct.pack("<HH", password.minimum_length, password.field.width // 2)
    return Encoded(Op.PASSWORD, ControlType.PASSWORD, limits)
