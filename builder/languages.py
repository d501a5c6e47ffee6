"""The languages of the user interface, and a text in all of them."""

import re
from dataclasses import dataclass


@dataclass(frozen=True)
class Language:
    key: str  # as written in the string tables
    code: str  # as written in PlatformLang
    name: str  # its own name, which every string package holds as string 1


LANGUAGES = (
    Language("en", "en-US", "English"),
    Language("es", "es-ES", "Español"),
    Language("de", "de-DE", "Deutsch"),
    Language("ru", "ru-RU", "Русский"),
    Language("ko", "ko-KR", "한국어"),
    Language("ja", "ja-JP", "日本語"),
    Language("chs", "zh-chs", "简体中文"),
    Language("cht", "zh-cht", "繁體中文"),
)

_PRINT_FIELD = re.compile(r"%[-0-9]*l?[a-zA-Z%]")


@dataclass(frozen=True)
class Text:
    """One text in every language, in the order of LANGUAGES."""

    translations: tuple[str, ...]

    def __post_init__(self):
        if len(self.translations) != len(LANGUAGES):
            raise ValueError(f"{len(self.translations)} translations of {self.english!r}")
        for language, text in zip(LANGUAGES, self.translations):
            if _PRINT_FIELD.findall(text) != _PRINT_FIELD.findall(self.english):
                raise ValueError(f"the print fields of '{language.key}' differ from those of {self.english!r}")
            if any(not 0 < ord(character) <= 0xFFFF for character in text):
                raise ValueError(f"{text!r} has a character outside UCS-2")

    @classmethod
    def neutral(cls, text: str) -> "Text":
        """A text that reads the same in every language."""
        return cls((text,) * len(LANGUAGES))

    @property
    def english(self) -> str:
        return self.translations[0]
