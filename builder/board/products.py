"""Compiles the board's description into everything that is made from it."""

from dataclasses import dataclass
from functools import cache

from builder import cpp
from builder.board import formsets, variables
from builder.errors import BuildError
from builder.forms import defaults, header, setup_data
from builder.forms.catalog import Catalog, StringPool
from builder.forms.compiler import CompiledFormSet, compile_formset
from builder.forms.language import Setting
from builder.forms.questions import MANUFACTURING_DEFAULT, STANDARD_DEFAULT
from builder.forms.storage import Field
from builder.languages import Text
from builder.strings import STRINGS_FOLDER

_SOURCE = "builder/board"


@dataclass
class Published:
    formset: CompiledFormSet
    strings: StringPool


def _settings(formset: CompiledFormSet, favorites: bool):
    pages = [page for page in formset.pages if (page.form is formsets.FAVORITES) == favorites]
    return [control for page in pages for control in page.controls if isinstance(control.item, Setting)]


def _refuse_overlaps(formset: CompiledFormSet):
    """No two settings share a byte, and none covers a part of a field that the driver knows."""
    stored = [control.item.field for control in _settings(formset, favorites=False)]
    stored = [field for field in stored if field.variable.has_defaults]
    known = [*vars(variables.setup).values(), *vars(variables.cpu_setup).values()]
    owners: dict[tuple, Field] = {}
    for field in stored + [field for field in known if field not in stored]:
        for offset in range(field.offset, field.offset + field.width):
            if (field.variable, offset) in owners:
                raise BuildError(f"{field} overlaps {owners[field.variable, offset]}")
            owners[field.variable, offset] = field


@cache
def compile_board() -> list[Published]:
    """The setup formset, then the notices."""
    catalog = Catalog(sorted((STRINGS_FOLDER / "forms").glob("*.toml")))
    published = []
    for formset in (formsets.SETUP_FORMSET, *formsets.NOTICES):
        strings = StringPool(catalog.translate)
        published.append(Published(compile_formset(formset, strings), strings))
    catalog.require_all_used()
    _refuse_overlaps(published[0].formset)
    return published


def texts() -> list[Text]:
    return [text for each in compile_board() for text in each.strings.texts.values()]


def _favorite_table(formset: CompiledFormSet) -> list[str]:
    rows = [
        f"    {{{control.prompt_id}, {index}}}," for index, control in enumerate(_settings(formset, favorites=True))
    ]
    return ["inline constexpr FavoriteKey BOARD_FAVORITES[] = {", *rows, "};"]


def _data_header(board: Published, notices: list[Published]) -> bytes:
    names = [f"NOTICE_PACKAGE_LIST_{index}" for index in range(len(notices))]
    lines = [
        header.package_list("BOARD_PACKAGE_LIST", board.formset, board.strings),
        *(header.package_list(name, each.formset, each.strings) for name, each in zip(names, notices)),
        f"inline constexpr Bytes NOTICE_PACKAGE_LISTS[] = {{{', '.join(names)}}};",
        *header.variable_table("BOARD_VARIABLES", board.formset),
        cpp.byte_array("STANDARD_DEFAULTS_STORE", defaults.store_image(board.formset, STANDARD_DEFAULT)),
        cpp.byte_array("MANUFACTURING_DEFAULTS_STORE", defaults.store_image(board.formset, MANUFACTURING_DEFAULT)),
        *_favorite_table(board.formset),
    ]
    return cpp.header(_SOURCE, lines, (*header.INCLUDES, "protocols/favorite_key_table.h"))


def generate() -> dict[str, bytes]:
    """The content of every generated file, by its path below the folder of generated files."""
    board, *notices = published = compile_board()
    return {
        "setup_data.bin": setup_data.encode([each.formset for each in published]),
        "include/board_forms/ids.h": cpp.header(_SOURCE, header.ids(board.formset, board.strings)),
        "include/board_forms/data.h": _data_header(board, notices),
    }
