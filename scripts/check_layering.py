"""Fails when a folder of src/ includes from one above it, or from the reference platform or the tests.

The arguments are the folders, lowest first.
"""

import re
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/', re.MULTILINE)


def violations(folders):
    for rank, folder in enumerate(folders):
        forbidden = {*folders[rank + 1 :], "platform", "tests", ".."}
        for path in sorted((SOURCE / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for included in sorted(forbidden.intersection(INCLUDE.findall(path.read_text()))):
                    yield f"{path}: error: {folder}/ must not include from {included}/"


if __name__ == "__main__":
    sys.exit("\n".join(violations(sys.argv[1:])) or None)
