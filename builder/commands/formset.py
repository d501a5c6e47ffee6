"""Writes the header of a formset that is described outside the board, in English only, as a test driver's is.

The description is a Python file that defines FORMSET, and may define UPDATED_FORMSET for the driver to switch to.
"""

import argparse
import runpy
from pathlib import Path

from builder import cpp
from builder.forms import header
from builder.forms.catalog import StringPool
from builder.forms.compiler import compile_formset
from builder.languages import Text
from builder.output import write_if_changed


def main(arguments):
    parser = argparse.ArgumentParser(prog="builder formset", description=__doc__)
    parser.add_argument("description", type=Path)
    parser.add_argument("header", type=Path)
    options = parser.parse_args(arguments)

    description = runpy.run_path(str(options.description))
    strings = StringPool(Text.neutral)
    formset = compile_formset(description["FORMSET"], strings)
    lines = [*header.variable_table("FORM_VARIABLES", formset), header.package_list("ORIGINAL_FORMS", formset, None)]
    if "UPDATED_FORMSET" in description:
        lines.append(
            header.package_list("UPDATED_FORMS", compile_formset(description["UPDATED_FORMSET"], strings), None)
        )
    lines += [header.package_list("FORM_PACKAGE_LIST", formset, strings), *header.ids(formset, strings)]
    write_if_changed(options.header, cpp.header(options.description.name, lines, header.INCLUDES))
