"""Every text that the firmware can show, for cutting the fonts to the characters in use."""

from builder import strings
from builder.board import products
from builder.languages import LANGUAGES


def texts_by_language() -> dict[str, list[str]]:
    """The texts by language code. Each list includes the names of all languages, which the language list shows."""
    texts = strings.table_texts() + products.texts()
    names = [language.name for language in LANGUAGES]
    return {
        language.code: names + [text.translations[index] for text in texts] for index, language in enumerate(LANGUAGES)
    }
