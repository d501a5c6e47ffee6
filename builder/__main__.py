"""`python3 -m builder <command> ...` runs `main(arguments)` of the module builder/commands/<command>.py."""

import importlib
import pkgutil
import sys

from builder import commands
from builder.errors import BuildError


def main():
    names = sorted(module.name for module in pkgutil.iter_modules(commands.__path__))
    if len(sys.argv) < 2 or sys.argv[1] not in names:
        return f"usage: python3 -m builder {{{','.join(names)}}} ..."
    try:
        return importlib.import_module(f"builder.commands.{sys.argv[1]}").main(sys.argv[2:])
    except (BuildError, OSError) as error:
        return f"{sys.argv[1]}: {error}"


if __name__ == "__main__":
    sys.exit(main())
