"""The Tool tab. Its launchers have no storage: restoring a profile calls back every interactive question that has."""

from builder.board.common import Icon, administrator_only
from builder.forms.language import Access, Action, Form, Link, heading, separator

PROFILE_SLOTS = 3


def _profile_slot(slot):
    return [
        heading(f"Profile {slot + 1}"),
        Action("  Save Profile", "Stores the current settings in the board.", callback=f"SAVE_PROFILE_{slot}"),
        Action("  Load Profile", "Brings back the settings that were stored here.", callback=f"LOAD_PROFILE_{slot}"),
    ]


_PROFILES = administrator_only(
    *(item for slot in range(PROFILE_SLOTS) for item in _profile_slot(slot)),
    separator(),
    Action("Save Profile to Disk", "Stores the current settings in a file.", callback="SAVE_PROFILE_TO_DISK"),
    Action(
        "Load Profile from Disk",
        "Brings back the settings that were stored in a file.",
        callback="LOAD_PROFILE_FROM_DISK",
    ),
)

FORM = Form(
    0x281A,
    "Tool",
    administrator_only(
        Action("RGB LED", "Sets the colors and effects of the board's lighting.", callback="RGB_LED"),
        Action(
            "Copy RAID Driver", "Copies the RAID driver from the support CD to a USB drive.", callback="DRIVER_COPY"
        ),
        Link(
            "User Profiles",
            "Keeps several sets of settings and switches between them.",
            Form(0x281B, "User Profiles", _PROFILES),
            Icon.PROFILE,
        ),
        separator(),
        heading("Firmware Update"),
        Action(
            "Zentry Flash",
            "Updates the UEFI from a file on a drive. Do not turn the power off meanwhile.",
            callback="FLASH_UTILITY",
        ),
        Action(
            "Update with Management Engine",
            "Updates the UEFI and the Management Engine from a file on a drive.",
            callback="FLASH_UTILITY_WITH_ME",
            access=Access.HIDDEN_FROM_USER,
        ),
    ),
)
