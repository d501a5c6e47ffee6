"""The board's formsets: setup itself, and the three notices that a boot-flow request can open."""

from uuid import UUID

from builder.board import advanced_tab, boot_tab, contract, exit_tab, hidden_forms, main_tab, monitor_tab
from builder.board import overclocking_tab, security_tab, tool_tab
from builder.board.variables import VARIABLES
from builder.forms.language import Form, FormSet, Subtitle, separator, with_subforms

_TABS = [tab.FORM for tab in (overclocking_tab, advanced_tab, tool_tab, monitor_tab, security_tab, boot_tab, exit_tab)]

FAVORITES = main_tab.favorites_form([form for tab in _TABS for form in with_subforms(tab)])

# The browser takes page 3 for the favourites and page 5 for the first tab; page 0 is its own.
_FIRST_PAGES = [
    hidden_forms.LANGUAGE_FORM,
    hidden_forms.LIST_LENGTHS_FORM,
    FAVORITES,
    hidden_forms.STATE_FORM,
    main_tab.main_form(FAVORITES),
]

SETUP_FORMSET = FormSet(
    contract.guid("SetupFormSetGuid"),
    "UEFI Configuration",
    "",
    VARIABLES,
    with_subforms(*_FIRST_PAGES, *_TABS, hidden_forms.DEFAULTS_FORM),
    formset_class=1,
)


def _notice(guid, formset_class, text):
    items = [Subtitle(text), separator(), Subtitle("Choose a tab to check the settings, or press Esc to leave.")]
    return FormSet(UUID(guid), "Notice", "", [], [Form(1, "Notice", items)], formset_class)


NOTICES = [
    _notice("2B8F6D14-90E3-47AC-B582-D7403C1E9A66", 0xF00C, "The hardware has changed since the last start."),
    _notice("E09C35B7-4A21-4F68-8C7D-61B5F2A8D043", 0x40, "This is the first start with the factory settings."),
    _notice(
        "5A74E1C2-D86B-4B09-A3F5-98C20E7D6B11",
        0x79,
        "The operating system has asked for a change to the security device.",
    ),
]
