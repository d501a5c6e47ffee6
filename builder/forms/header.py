"""The C++ header through which a driver gets its formset. platform/forms/formset_driver.h says what is in it."""

from collections.abc import Sequence

from builder import cpp, hii
from builder.forms import defaults
from builder.forms.catalog import StringPool
from builder.forms.compiler import CompiledFormSet
from builder.forms.questions import STANDARD_DEFAULT
from builder.forms.storage import Store

INCLUDES = ("platform/forms/form_variable.h",)


def package_list(name: str, formset: CompiledFormSet, strings: StringPool | None) -> str:
    """Without strings it is a list for UpdatePackageList, which then leaves the strings alone."""
    packages = [formset.package, *(hii.string_packages(strings.texts) if strings else ())]
    return cpp.byte_array(name, hii.package_list(formset.source.guid, packages))


def ids(formset: CompiledFormSet, strings: StringPool) -> list[str]:
    lines = [cpp.constant(f"QUESTION_{name}", number) for name, number in formset.callback_ids.items()]
    return lines + [cpp.constant(f"TEXT_{name}", number) for name, number in strings.named.items()]


def variable_table(name: str, formset: CompiledFormSet) -> Sequence[str]:
    arrays, rows = [], []
    for index, variable in enumerate(formset.source.variables):
        if variable.store is Store.NAME_VALUE:
            continue
        initial = "{}"
        if variable.has_defaults:
            initial = f"{name}_DEFAULT_{index}"
            arrays.append(cpp.byte_array(initial, defaults.default_value(formset, variable, STANDARD_DEFAULT)))
        flags = f"{variable.read_only}, {variable.seeded}".lower()
        identity = f'u"{variable.name}", "{variable.guid}"_guid'
        rows.append(f"    {{{identity}, {variable.size}, {variable.attributes}, {flags}, {initial}}},")
    return [*arrays, f"inline constexpr FormVariable {name}[] = {{", *rows, "};"]
