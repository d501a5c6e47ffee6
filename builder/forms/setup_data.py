"""The setup data: the pages, controls and variables of the board's formsets, ready parsed for the browser."""

import itertools
import struct
from collections.abc import Sequence
from uuid import UUID

from builder.forms.compiler import CompiledFormSet, Control, Page, varstore_id
from builder.forms.language import Form, Link, Question, Setting
from builder.forms.questions import MANUFACTURING_DEFAULT, STANDARD_DEFAULT
from builder.forms.storage import Store, Variable

STATIC_FORMSET_GUID = UUID("7E2B40C9-51A6-4D83-9F17-C4E0B86A3D52")

_HEADER = struct.Struct("<20s16s4x7I")
_SIGNATURE = b"Tavrik setup data"
_WORD_10_RECORD = struct.pack("<8x3H2x", 5, 6, 24)
_PAGE = struct.Struct("<8xHH2xHHHI4xI")
_CONTROL = struct.Struct("<8xIH2xB3xHHH2xIH6xQqHHH2x")
_VARIABLE = struct.Struct("<16s80sIII12xH6x")
_PAGE_ID = struct.Struct("<16sHH")
_SPECIAL = struct.Struct("<16s80sII")

_NO_PAGE = 0xFFFF
_PAGE_NOT_START = 0x01
_CONTROL_USABLE = 0x01
_CONTROL_RESET_REQUIRED = 0x08
_CONTROL_READ_ONLY = 0x10
_CONTROL_INTERACTIVE = 0x20
_TICKS_PER_REFRESH_SECOND = 5
_VARIABLE_READ_ONLY = 0x0002
_VARIABLE_STORE_FLAGS = {Store.BUFFER: 0, Store.EFI: 0x1000, Store.NAME_VALUE: 0x2000}
_SPECIAL_BY_KIND = 0x1
_SPECIAL_BOOTS_VOLUME_FILE = 0x2
_SPECIAL_BOOTS_PATHS = 0x4


def _aligned(data: bytes) -> bytes:
    return data + bytes(-len(data) % 8)


def _list(records: Sequence[bytes], origin: int = 0) -> bytes:
    """A count, an offset for each record, then the records. The offsets count the list's first byte as `origin`."""
    head_size = len(_aligned(bytes(4 + 4 * len(records))))
    offsets = list(itertools.accumulate(map(len, records), initial=origin + head_size))[:-1]
    return _aligned(_aligned(struct.pack(f"<{1 + len(records)}I", len(records), *offsets)) + b"".join(records))


def _name(text: str) -> bytes:
    if len(text) >= 40:
        raise ValueError(f"{text!r} does not fit a name field")
    return text.encode("utf-16-le")


def _variable_record(formset: CompiledFormSet, variable: Variable) -> bytes:
    flags = _VARIABLE_STORE_FLAGS[variable.store] | _VARIABLE_READ_ONLY * variable.read_only
    number = varstore_id(formset.source, variable)
    return _VARIABLE.pack(
        variable.guid.bytes_le, _name(variable.name), variable.attributes, number, flags, variable.size
    )


def _special_record(variable: Variable) -> bytes:
    special = variable.special
    flags = (
        _SPECIAL_BY_KIND * bool(special.kind)
        | _SPECIAL_BOOTS_VOLUME_FILE * special.boots_volume_file
        | _SPECIAL_BOOTS_PATHS * bool(special.boots_paths)
    )
    return _SPECIAL.pack(variable.guid.bytes_le, _name("|".join(special.boots_paths)), flags, special.kind)


def _control_flags(control: Control) -> int:
    question = control.item
    if not isinstance(question, Question):
        return _CONTROL_USABLE
    return (
        _CONTROL_USABLE
        | question.access << 1
        | _CONTROL_RESET_REQUIRED * question.reset_required
        | _CONTROL_READ_ONLY * question.read_only
        | _CONTROL_INTERACTIVE * bool(question.callback)
        | min(question.refresh_seconds * _TICKS_PER_REFRESH_SECOND, 255) << 8
    )


class _Tables:
    def __init__(self, formsets: Sequence[CompiledFormSet]):
        self.variables = [variable for formset in formsets for variable in formset.source.variables]
        pages = [(index, page) for index, formset in enumerate(formsets, start=1) for page in formset.pages]
        self.numbers: dict[Form, int] = {page.form: number for number, (_, page) in enumerate(pages, start=1)}
        self.parents = {
            control.item.target: self.numbers[page.form]
            for _, page in pages
            for control in page.controls
            if isinstance(control.item, Link) and control.item.target
        }
        self.control_area = bytearray()
        root_page = _PAGE.pack(0, 0, 0, 0, 0, 0, 0)
        self.page_records = [root_page] + [self._page_record(page_id, page) for page_id, page in pages]

    def _page_record(self, page_id: int, page: Page) -> bytes:
        form, offsets = page.form, []
        for control in page.controls:
            offsets.append(len(self.control_area))
            self.control_area += self._control_record(form, control)
        place = (self.numbers[form], self.parents.get(form, 0))
        flags = 0 if form.opens_first else _PAGE_NOT_START
        header = _PAGE.pack(page_id, form.id, page.title_id, *place, flags, len(offsets))
        return _aligned(header + struct.pack(f"<{len(offsets)}I", *offsets))

    def _control_record(self, form: Form, control: Control) -> bytes:
        item, defaults = control.item, control.defaults
        standard = defaults.get(STANDARD_DEFAULT, b"")
        extras = [struct.pack("<H", store) + value for store, value in defaults.items() if len(value) <= 8]
        header = _CONTROL.pack(
            self.variables.index(item.field.variable) if isinstance(item, Setting) else 0,
            control.question_id,
            len(extras),
            control.type,
            self.numbers[form],
            self.numbers[item.target or form] if isinstance(item, Link) else _NO_PAGE,
            _control_flags(control),
            control.help_id,
            control.opcode,
            control.condition - control.opcode if control.condition else 0,
            len(standard),
            len(standard),
            control.prompt_id,
        )
        return _aligned(header + defaults.get(MANUFACTURING_DEFAULT, b"") + standard + b"".join(extras))


def encode(formsets: Sequence[CompiledFormSet]) -> bytes:
    """Page 0 is the empty root page; the forms follow in the order in which the formsets list them."""
    tables = _Tables(formsets)
    page_ids = [_PAGE_ID.pack(STATIC_FORMSET_GUID.bytes_le, 0, 0)]
    page_ids += [_PAGE_ID.pack(each.source.guid.bytes_le, each.source.formset_class, 0) for each in formsets]
    header_size = len(_aligned(bytes(_HEADER.size)))
    sections = [
        _WORD_10_RECORD,
        _list(tables.page_records, origin=header_size + len(_WORD_10_RECORD)),
        bytes(tables.control_area),
        _list([_variable_record(each, variable) for each in formsets for variable in each.source.variables]),
        b"".join(struct.pack("<I4x", len(each.package)) for each in formsets),
        _list([_special_record(variable) for variable in tables.variables if variable.special]),
        _list(page_ids),
    ]
    offsets = list(itertools.accumulate(map(len, sections), initial=header_size))[:-1]
    return _aligned(_HEADER.pack(_SIGNATURE, STATIC_FORMSET_GUID.bytes_le, *offsets)) + b"".join(sections)
