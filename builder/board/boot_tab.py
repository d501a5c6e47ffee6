"""The Boot tab: the orders of boot options, legacy devices and drivers, and the boot-device slots."""

from builder.board.common import Icon, administrator_only, for_each, not_for_user
from builder.board.variables import BOOT_OPTION_COUNT, BOOT_ORDER, DRIVER_OPTION_COUNT, DRIVER_ORDER
from builder.board.variables import (
    LEGACY_DEVICE_COUNT,
    LEGACY_GROUP_COUNT,
    LEGACY_ORDER,
    PASSWORDS,
    SETUP,
    TIMEOUT,
    setup,
)
from builder.forms.language import Action, Choice, Form, Link, Number, Switch, heading, separator, show_if

BOOT_SLOTS = 8
_ORDER_HELP = "The entries are tried from the top. Press + or - to move this one."


def _order(count, prompt, order):
    """The browser numbers the prompt and replaces the one option by the entries of the list."""
    return for_each(count, not_for_user(Choice(prompt, _ORDER_HELP, order.u16(), ["Disabled"])))


_LEGACY_GROUP = Form(0x29F1, "Legacy Device Order", [_order(LEGACY_DEVICE_COUNT, "Boot Option #%d", LEGACY_ORDER)])

_SLOTS = administrator_only(
    Switch(
        "Offer at Power-On", "Shows the named devices as a menu at every start.", setup.BOOT_SLOTS_OFFERED, default=0
    ),
    show_if(
        setup.BOOT_SLOTS_OFFERED.equals(1),
        Switch("  Countdown", "Starts the default device when the time is up.", setup.BOOT_SLOT_COUNTDOWN, default=1),
    ),
    show_if(
        setup.BOOT_SLOTS_OFFERED.equals(1) & setup.BOOT_SLOT_COUNTDOWN.equals(1),
        Number(
            "  Countdown Seconds",
            "Starts the default device when the time is up.",
            setup.BOOT_SLOT_SECONDS,
            1,
            99,
            default=10,
        ),
    ),
    separator(),
    *(
        Action(
            "Add a Device",
            "Names a boot device, or changes or removes this entry.",
            callback=f"BOOT_SLOT_{slot}",
            name=f"BOOT_SLOT_{slot}",
        )
        for slot in range(BOOT_SLOTS)
    ),
)

FORM = Form(
    0x29F0,
    "Boot",
    [
        heading("Boot Option Priorities"),
        _order(BOOT_OPTION_COUNT, "Boot Option #%d", BOOT_ORDER),
        _order(DRIVER_OPTION_COUNT, "Driver Option #%d", DRIVER_ORDER),
        for_each(
            LEGACY_GROUP_COUNT, Link("", "The order of the legacy devices of this kind.", _LEGACY_GROUP, Icon.STORAGE)
        ),
        separator(),
        *administrator_only(
            Link(
                "Boot Manager",
                "Gives your boot devices names and offers them at power-on.",
                Form(0x29F4, "Boot Manager", _SLOTS),
                Icon.BOOT,
            ),
            Number(
                "Setup Prompt Timeout",
                "Seconds to wait for a key at power-on. 65535 waits forever.",
                TIMEOUT.u16(),
                0,
                0xFFFF,
                default=10,
                manufacturing_default=1,
            ),
            Switch("Bootup Num-Lock", "Turns Num Lock on at power-on.", SETUP.u8(160), default=1),
            Switch(
                "Full Screen Logo",
                "Shows the logo in place of the power-on messages.",
                PASSWORDS.u8(64),
                default=1,
                manufacturing_default=0,
            ),
            Switch(
                "XMP Logo", "Shows a special logo when the memory has profiles.", setup.MEMORY_PROFILE_LOGO, default=0
            ),
            Switch(
                "Hide ACPI from Legacy Boot",
                "Removes the copy of the ACPI pointer before a legacy system starts.",
                setup.ERASE_LEGACY_RSDP,
                default=0,
            ),
        ),
    ],
)
