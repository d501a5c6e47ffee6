"""Pieces of generated C++ headers."""

from collections.abc import Iterable


def header(source: str, lines: Iterable[str], includes: Iterable[str] = ("uefi/types.h",)) -> bytes:
    head = [f"// Generated from {source}; do not edit.", "#pragma once", ""]
    head += [f'#include "{include}"' for include in includes]
    return "\n".join([*head, "", *lines, ""]).encode()


def constant(name: str, value: int, kind: str = "UINT16") -> str:
    return f"inline constexpr {kind} {name} = {value};"


def byte_array(name: str, data: bytes) -> str:
    rows = (",".join(map(str, data[start : start + 32])) + "," for start in range(0, len(data), 32))
    return "\n".join([f"alignas(8) inline constexpr UINT8 {name}[] = {{", *rows, "};"])
