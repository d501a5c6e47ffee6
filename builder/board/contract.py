"""What the driver and the board must agree on, read from the headers in protocols/ so that it is written once."""

import re
from functools import cache
from pathlib import Path
from uuid import UUID

from builder.errors import BuildError

PROTOCOLS_FOLDER = Path(__file__).resolve().parents[2] / "protocols"
HEADERS = ("browser_variables.h", "setup_variable.h")


@cache
def _source() -> str:
    return "".join((PROTOCOLS_FOLDER / name).read_text(encoding="utf-8") for name in HEADERS)


def _value(name: str) -> str:
    if not (found := re.search(rf"\b{name} = ([^;]+);", _source())):
        raise BuildError(f"{name} is not declared in {' or '.join(HEADERS)}")
    return found[1]


def number(name: str) -> int:
    return int(_value(name), 0)


def guid(name: str) -> UUID:
    value = _value(name)
    return UUID(value.split('"')[1]) if value.startswith('"') else guid(value)


def fields(prefix: str) -> dict[str, tuple[int, int]]:
    """The offset and width of each SetupField whose name starts with the prefix, by the rest of its name."""
    declarations = re.findall(rf"SetupField<UINT(\d+)> {prefix}(\w+)\{{(\w+)\}}", _source())
    return {name: (int(offset, 0), int(bits) // 8) for bits, name, offset in declarations}
