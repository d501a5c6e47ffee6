"""The Exit tab: the browser's exit commands, and booting at once."""

from builder.board.common import Icon, command, for_each, not_for_user
from builder.board.variables import BOOT_NOW_COUNT, BUILT_IN_SHELL, EXIT_COMMANDS, SHELL_ON_DISK
from builder.forms.language import Form, Link, heading, separator

_SAVE_AND_EXIT = 1
_DISCARD_AND_EXIT = 2
_SAVE = 3
_DISCARD = 4
_LOAD_DEFAULTS = 5
_SAVE_USER_DEFAULTS = 6
_RESTORE_USER_DEFAULTS = 7
_SAVE_AND_RESET = 9
_DISCARD_AND_RESET = 10


def _exit(code, prompt, help_text):
    return command(EXIT_COMMANDS, code, Link(prompt, help_text))


def _administrator_exit(code, prompt, help_text):
    return command(EXIT_COMMANDS, code, not_for_user(Link(prompt, help_text)))


def _shell(marker, prompt, help_text):
    # Any code will do that the variable, which is always 0, does not hold.
    return command(marker, 1, not_for_user(Link(prompt, help_text, icon=Icon.SHELL)))


FORM = Form(
    0x29F6,
    "Exit",
    [
        _exit(
            _SAVE_AND_RESET, "Save Changes and Exit", "Saves the changes and restarts the computer. F10 does the same."
        ),
        _exit(_DISCARD_AND_EXIT, "Discard Changes and Exit", "Leaves setup without saving. Esc does the same."),
        _exit(
            _SAVE_AND_EXIT,
            "Save Changes and Continue",
            "Saves the changes and boots, restarting only if a change needs it.",
        ),
        _exit(_DISCARD_AND_RESET, "Restart without Saving", "Restarts the computer at once."),
        _exit(_SAVE, "Save Changes", "Saves the changes and stays in setup."),
        _exit(_DISCARD, "Discard Changes", "Returns to the saved settings. F7 does the same."),
        separator(),
        _administrator_exit(_LOAD_DEFAULTS, "Load UEFI Defaults", "Returns to the factory settings. F9 does the same."),
        _administrator_exit(_SAVE_USER_DEFAULTS, "Save as User Defaults", "Stores the current settings in the board."),
        _administrator_exit(
            _RESTORE_USER_DEFAULTS, "Restore User Defaults", "Brings back the settings that were stored here."
        ),
        separator(),
        heading("Boot Override"),
        for_each(BOOT_NOW_COUNT, Link("", "Starts this entry now. The boot order stays as it is.", icon=Icon.BOOT)),
        _shell(BUILT_IN_SHELL, "Launch Built-in Shell", "Starts the UEFI command line."),
        _shell(SHELL_ON_DISK, "Launch Shell from a Drive", "Starts Shell.efi from the root folder of a drive."),
    ],
)
