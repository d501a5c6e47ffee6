"""The Main tab, and the page of favourites behind it."""

from collections import Counter
from dataclasses import replace

from builder.board.common import Icon
from builder.forms.language import Form, Info, Item, Link, Password, Setting, Subtitle, leaves, separator

FAVORITES_FORM_ID = 0x29B5
_MEMORY_SLOTS = ("A1", "A2", "B1", "B2")


def main_form(favorites: Form) -> Form:
    items = [
        Info("UEFI Version", "N/A", "UEFI_VERSION"),
        Info("Processor Type", "N/A", "PROCESSOR_TYPE"),
        Info("Processor Speed", "N/A", "PROCESSOR_SPEED"),
        separator(),
        Info("Total Memory", "N/A", "TOTAL_MEMORY"),
        *(Info(f"DIMM_{slot}", "Not Installed", f"DIMM_{index}") for index, slot in enumerate(_MEMORY_SLOTS)),
        separator(),
        Link("My Favorite", "Shows the settings that you have marked with F5.", favorites, Icon.STAR),
    ]
    return Form(0x29DA, "Main", items)


def _can_be_favorite(item: Item) -> bool:
    """A plain setting: a copy would have another id than its callback expects, and the alarm is one row of five."""
    return (
        isinstance(item, Setting)
        and item.default is not None
        and not isinstance(item, Password)
        and not item.callback
        and "RTC Alarm" not in item.prompt
    )


def favorites_form(forms: list[Form]) -> Form:
    """Repeats each setting under its own conditions. The browser hides those that are not marked, by their prompts."""
    found = [(item, around) for form in forms for item, around in leaves(form.items) if isinstance(item, Setting)]
    prompts = Counter(item.prompt for item, _ in found)
    items: list[Item] = [Subtitle("Press F5 on a setting to add it here or to remove it."), separator()]
    for setting, around in found:
        if _can_be_favorite(setting) and prompts[setting.prompt] == 1:
            copy = replace(setting)
            for conditional in reversed(around):
                copy = replace(conditional, items=[copy])
            items.append(copy)
    return Form(FAVORITES_FORM_ID, "My Favorite", items)
