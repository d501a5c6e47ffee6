"""The default values of a formset's variables, and the store images (StdDefaults, MfgDefaults) that hold them."""

import struct

from builder.forms.compiler import CompiledFormSet
from builder.forms.storage import Variable

_NO_NEXT_RECORD = b"\xff\xff\xff"
_VALID = 0x80
_GUID_INLINE = 0x04
_ASCII_NAME = 0x02


def default_value(formset: CompiledFormSet, variable: Variable, store: int) -> bytes:
    """The defaults of the variable's questions; the bytes between them are zero."""
    value = bytearray(variable.size)
    for control in formset.controls():
        if control.defaults and (stored := control.item.field).variable is variable:
            value[stored.offset : stored.offset + stored.width] = control.defaults[store]
    return bytes(value)


def _record(variable: Variable, value: bytes) -> bytes:
    body = variable.guid.bytes_le + variable.name.encode() + b"\0" + value
    return struct.pack("<4sH3sB", b"NVAR", 10 + len(body), _NO_NEXT_RECORD, _VALID | _GUID_INLINE | _ASCII_NAME) + body


def store_image(formset: CompiledFormSet, store: int) -> bytes:
    variables = [variable for variable in formset.source.variables if variable.has_defaults]
    return b"".join(_record(variable, default_value(formset, variable, store)) for variable in variables)
