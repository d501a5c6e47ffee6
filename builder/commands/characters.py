"""Lists the characters that the fonts must hold. The list changes far less often than the texts do."""

import argparse
import re
from pathlib import Path

from builder.output import write_if_changed
from builder.texts import texts_by_language

ROOT = Path(__file__).resolve().parents[2]
WIDE_LITERAL = re.compile(r"""\bu(?:"(?:[^"\\\n]|\\.)*"|'[^'\n]+')""")
UNICODE_ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})")
# The text screen draws its boxes with the console's own font.
BOX_DRAWING = re.compile("[\u2500-\u259f]")


def literals_in_code():
    """The few texts that are the same in every language, such as units, stand in the code."""
    for folder in ("src", "platform"):
        for path in (ROOT / folder).rglob("*"):
            if path.suffix in (".cpp", ".h"):
                for literal in WIDE_LITERAL.findall(path.read_text()):
                    yield BOX_DRAWING.sub("", UNICODE_ESCAPE.sub(lambda match: chr(int(match[1], 16)), literal))


def main(arguments):
    parser = argparse.ArgumentParser(prog="builder characters", description=__doc__)
    parser.add_argument("output", type=Path)
    output = parser.parse_args(arguments).output
    texts = [text for language in texts_by_language().values() for text in language]
    characters = {character for text in [*texts, *literals_in_code()] for character in text if character >= " "}
    write_if_changed(output, "".join(sorted(characters)))
