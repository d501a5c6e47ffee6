"""The string tables of assets/strings: their C++ headers and HII package lists.

The tables directly in that folder make up the driver's own package list. Each table in its subfolder platform/ is a
package list of its own, for a driver of the reference platform. assets/strings/README.md describes the format.
"""

import itertools
import re
import tomllib
from dataclasses import dataclass
from pathlib import Path
from uuid import UUID

from builder import cpp, hii
from builder.errors import BuildError
from builder.languages import LANGUAGES, Text

STRINGS_FOLDER = Path(__file__).resolve().parent.parent / "assets" / "strings"
DRIVER_PACKAGE_LIST_GUID = UUID("5c1d7a0e-3b64-4f0a-9d52-7e8a41c6b2f3")

FIRST_AUTOMATIC_ID = 1000
IDS_PER_TABLE = 100

_NAME = re.compile(r"STR_[A-Z0-9_]+")
_LANGUAGE_KEYS = [language.key for language in LANGUAGES]


@dataclass(frozen=True)
class Entry:
    name: str
    id: int
    text: Text


@dataclass(frozen=True)
class Table:
    path: Path
    first_id: int | None
    guid: UUID | None
    entries: list[Entry]


def _read_text(fields: dict) -> Text:
    keys = set(fields) - {"id"}
    if keys == {"all"}:
        return Text.neutral(fields["all"])
    if unknown := keys - set(_LANGUAGE_KEYS):
        raise ValueError(f"unexpected key {', '.join(sorted(unknown))}")
    if missing := [key for key in _LANGUAGE_KEYS if key not in keys]:
        raise ValueError(f"no text in {', '.join(missing)}")
    return Text(tuple(fields[key] for key in _LANGUAGE_KEYS))


def _read_id(fields: dict, automatic_ids) -> int:
    if "id" in fields:
        if not hii.LANGUAGE_NAME_ID < fields["id"] < FIRST_AUTOMATIC_ID:
            raise ValueError(f"a fixed id lies between 2 and {FIRST_AUTOMATIC_ID - 1}")
        return fields["id"]
    if (string_id := next(automatic_ids, None)) is None:
        raise ValueError(f"no automatic id is left: a table with a first_id has {IDS_PER_TABLE} of them")
    return string_id


def read_table(path: Path) -> Table:
    try:
        content = tomllib.loads(path.read_text(encoding="utf-8"))
    except tomllib.TOMLDecodeError as error:
        raise BuildError(f"{path}: {error}") from None
    guid = content.pop("guid", None)
    first_id = content.pop("first_id", FIRST_AUTOMATIC_ID if guid else None)
    if first_id is not None and (first_id < FIRST_AUTOMATIC_ID or first_id % IDS_PER_TABLE):
        raise BuildError(f"{path}: first_id is a multiple of {IDS_PER_TABLE} from {FIRST_AUTOMATIC_ID} on")
    automatic_ids = iter(range(first_id, first_id + IDS_PER_TABLE) if first_id else ())
    entries = []
    for name, fields in content.items():
        try:
            if not _NAME.fullmatch(name) or not isinstance(fields, dict):
                raise ValueError("an entry is a table named STR_SOMETHING")
            entries.append(Entry(name, _read_id(fields, automatic_ids), _read_text(fields)))
        except ValueError as error:
            raise BuildError(f"{path}: {name}: {error}") from None
    return Table(path, first_id, UUID(guid) if guid else None, entries)


def merge(tables: list[Table]) -> dict[int, Text]:
    """The texts of one package list by id. No two tables may share a range, no two entries a name or an id."""
    owners: dict[str, str] = {}

    def claim(what: str, owner: str, hint: str = ""):
        if what in owners:
            raise BuildError(f"{owner}: {what} is taken by {owners[what]}{hint}")
        owners[what] = owner

    taken = {table.first_id for table in tables}
    free = next(first for first in itertools.count(FIRST_AUTOMATIC_ID, IDS_PER_TABLE) if first not in taken)
    for table in tables:
        if table.first_id:
            claim(f"first_id {table.first_id}", table.path.name, f"; {free} is free")
        for entry in table.entries:
            claim(f"the name {entry.name}", table.path.name)
            claim(f"id {entry.id}", f"{entry.name} in {table.path.name}")
    return {entry.id: entry.text for table in tables for entry in table.entries}


def _read_tables(folder: Path) -> list[Table]:
    return [read_table(path) for path in sorted(folder.glob("*.toml"))]


def _header(table: Table, folder: Path, more: tuple[str, ...] = ()) -> tuple[str, bytes]:
    relative = table.path.relative_to(folder)
    lines = [cpp.constant(entry.name, entry.id) for entry in table.entries]
    return f"include/strings/{relative.with_suffix('.h')}", cpp.header(f"assets/strings/{relative}", [*lines, *more])


def generate(folder: Path = STRINGS_FOLDER) -> dict[str, bytes]:
    """The content of every generated file, by its path below the folder of generated files."""
    tables = _read_tables(folder)
    files = dict(_header(table, folder) for table in tables)
    files["driver_strings.hii"] = hii.package_list(DRIVER_PACKAGE_LIST_GUID, hii.string_packages(merge(tables)))
    for table in _read_tables(folder / "platform"):
        if table.guid is None:
            raise BuildError(f"{table.path}: a package list of its own needs a guid")
        packages = hii.package_list(table.guid, hii.string_packages(merge([table])))
        array = cpp.byte_array(f"{table.path.stem.upper()}_PACKAGE_LIST", packages)
        files.update([_header(table, folder, ("", array))])
    return files


def table_texts(folder: Path = STRINGS_FOLDER) -> list[Text]:
    tables = _read_tables(folder) + _read_tables(folder / "platform")
    return [entry.text for table in tables for entry in table.entries]
