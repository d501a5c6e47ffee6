"""The reference platform's trace: one `kind: text` line for each thing that a test can wait for."""

import re
from typing import NamedTuple

_POWER_ON = b"platform: power-on"


class Line(NamedTuple):
    kind: str
    text: str

    def matches(self, wanted, kinds):
        """`wanted` is a part of the text or a compiled pattern."""
        if kinds and self.kind not in kinds:
            return False
        return bool(wanted.search(self.text)) if isinstance(wanted, re.Pattern) else wanted in self.text


class Trace:
    """The lines of a file that QEMU is still writing."""

    def __init__(self, path):
        self.path = path
        self._lines = []
        self._size = 0
        path.touch()

    @property
    def lines(self):
        with self.path.open("rb") as file:
            file.seek(self._size)
            *complete, _ = file.read().split(b"\n")
        for line in complete:
            self._size += len(line) + 1
            if line.endswith(_POWER_ON):  # the power may have gone in the middle of a line
                line = _POWER_ON
            kind, _, text = line.decode(errors="replace").partition(": ")
            self._lines.append(Line(kind, text))
        return self._lines

    def tail(self, count=30):
        shown = [line for line in self.lines if line.kind != "input"][-count:]
        return "\n".join(f"  {kind}: {text}" for kind, text in shown)
