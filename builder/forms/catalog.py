"""The translations of the forms' texts, and the string ids that the texts get."""

import re
import tomllib
from collections.abc import Callable, Iterable
from pathlib import Path

from builder import hii
from builder.errors import BuildError
from builder.languages import LANGUAGES, Text

# A text without a word in lower case ("AHCI", "DDR4-2133", "100 MHz", "STR_LINE") is the same in every language.
_WORD = re.compile(r"[a-z]{2}")


class Catalog:
    """Translations by English text, from TOML files whose tables are named by that text."""

    def __init__(self, paths: Iterable[Path]):
        self._texts: dict[str, Text] = {}
        self._used: set[str] = set()
        for path in paths:
            try:
                self._read(tomllib.loads(path.read_text(encoding="utf-8")))
            except ValueError as error:
                raise BuildError(f"{path}: {error}") from None

    def _read(self, entries: dict):
        keys = [language.key for language in LANGUAGES[1:]]
        for english, fields in entries.items():
            if english in self._texts:
                raise ValueError(f"{english!r} is already translated in another file")
            if set(fields) != set(keys):
                raise ValueError(f"{english!r} needs exactly the keys {', '.join(keys)}")
            self._texts[english] = Text((english, *(fields[key] for key in keys)))

    def translate(self, english: str) -> Text:
        """Blanks that indent a text are not part of its entry; they are put back in every language."""
        if indent := english.removesuffix(english.lstrip()):
            return Text(tuple(indent + text for text in self.translate(english.lstrip()).translations))
        if english in self._texts:
            self._used.add(english)
            return self._texts[english]
        if _WORD.search(english):
            raise BuildError(f"no translation of {english!r}")
        return Text.neutral(english)

    def require_all_used(self):
        if unused := sorted(self._texts.keys() - self._used):
            raise BuildError(f"no form uses the translated text {unused[0]!r}")


class StringPool:
    """The strings of one package list. Equal texts share an id, unless the driver is going to replace one."""

    def __init__(self, translate: Callable[[str], Text]):
        self._translate = translate
        self._ids: dict[tuple[str, str, str], int] = {}
        self.texts: dict[int, Text] = {}
        self.named: dict[str, int] = {}

    def id_of(self, english: str, prefix: str = "", name: str = "") -> int:
        key = (english, prefix, name)
        if key not in self._ids:
            string_id = self._ids[key] = hii.LANGUAGE_NAME_ID + 1 + len(self._ids)
            self.texts[string_id] = Text(tuple(prefix + text for text in self._translate(english).translations))
            if name:
                self.named[name] = string_id
        return self._ids[key]
