"""The root forms that have no tab. They hold the questions that conditions test, and defaults that nobody edits."""

from builder.board import variables
from builder.board.advanced_tab import LANGUAGE_HELP
from builder.board.variables import cpu_setup, setup
from builder.forms.language import Choice, Form, hidden


def _form(form_id, items):
    return Form(form_id, "", items, opens_first=False)


# The browser takes this question out of its page, by its English prompt, for the language button. Only the pages that
# are built after it get that button, so it comes first.
LANGUAGE_FORM = _form(0x2710, [Choice("System Language", LANGUAGE_HELP, variables.LANGUAGE.u16(), ["EN"])])

_LIST_LENGTHS = (
    variables.LANGUAGE_CODES,
    variables.BOOT_OPTION_COUNT,
    variables.BOOT_NOW_COUNT,
    variables.DRIVER_OPTION_COUNT,
    variables.LEGACY_GROUP_COUNT,
    variables.LEGACY_DEVICE_COUNT,
    variables.FORMSET_COUNT,
    variables.HEALTH_DRIVER_COUNT,
    variables.HEALTH_CONTROLLER_COUNT,
)
LIST_LENGTHS_FORM = _form(0x2712, [hidden(variable.u16()) for variable in _LIST_LENGTHS])

STATE_FORM = _form(
    0x2715,
    [
        hidden(variables.SYSTEM_ACCESS.u8()),
        hidden(variables.RESET_REQUEST.u16()),
        hidden(variables.EXIT_COMMANDS.u16()),
        hidden(variables.BUILT_IN_SHELL.u16()),
        hidden(variables.SHELL_ON_DISK.u16()),
        hidden(variables.MEMORY_DATA.u8()),
    ],
)

# Loading the defaults resets only what has a question.
DEFAULTS_FORM = _form(
    0x2716,
    [
        hidden(setup.DRAM_TERMINATION_NOMINAL, default=1),
        hidden(setup.DRAM_TERMINATION_WRITE, default=2),
        hidden(setup.DRAM_TERMINATION_PARK, default=2),
        hidden(setup.CPU_OC_PRESET_APPLIED, default=0),
        hidden(setup.RAID_SETTINGS_IMPORTED, default=0),
        hidden(cpu_setup.TURBO_FLEX_RATIO, default=20),
    ],
)
