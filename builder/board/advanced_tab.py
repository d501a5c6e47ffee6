"""The Advanced tab: the board's devices, other drivers' forms and the look of setup itself."""

from builder.board.common import ON_OFF, Icon, administrator_only, for_each, not_for_user
from builder.board.variables import EASY_SETUP, FORMSET_COUNT, HEALTH_CONTROLLER_COUNT, HEALTH_DRIVER_COUNT, LANGUAGE
from builder.board.variables import LANGUAGE_CODES, PLATFORM_CONFIG, SERIAL_PORT, SETUP, USB_SUPPORT, cpu_setup, setup
from builder.forms.language import Access, Choice, Form, Link, Number, Order, Subtitle, Switch, TextEntry, heading
from builder.forms.language import gray_if, separator, show_if

_CPU = administrator_only(
    Switch(
        "Multithreading",
        "Lets each core run two threads at once.",
        cpu_setup.MULTITHREADING,
        default=1,
        reset_required=True,
    ),
    Choice(
        "Active Processor Cores",
        "The number of cores that the operating system may use.",
        cpu_setup.ACTIVE_CORES,
        ("All", "1", "2", "3"),
        default=0,
        reset_required=True,
    ),
    Switch("CPU C States", "Lets idle cores sleep to save power.", setup.CPU_C_STATES, default=1),
    Switch("Virtualization", "Lets virtual machines run at full speed.", SETUP.u8(32), default=1, reset_required=True),
    Switch(
        "Protected Enclaves",
        "Reserves encrypted memory for applications that ask for it.",
        setup.EP_ENABLED,
        default=0,
        reset_required=True,
    ),
    show_if(
        setup.EP_ENABLED.equals(1),
        Choice(
            "  Enclave Memory Size",
            "Reserves encrypted memory for applications that ask for it.",
            setup.EP_SIZE,
            {32 << 20: "32 MB", 64 << 20: "64 MB", 128 << 20: "128 MB"},
            default=128 << 20,
        ),
    ),
)

_CHIPSET = administrator_only(
    Order(
        "Graphics Adapter Order",
        "The first adapter that is found shows the power-on screen.",
        SETUP.array(48, 3),
        ("PCIE1", "PCIE2", "Onboard"),
    ),
    Switch("Above 4G Decoding", "Lets expansion cards use addresses above 4 GB.", SETUP.u8(52), default=0),
    Choice(
        "PCIE1 Link Speed",
        "Lower the speed if a card does not work reliably.",
        SETUP.u8(53),
        ("Auto", "2.5 GT/s", "5 GT/s", "8 GT/s"),
        default=0,
    ),
    Choice(
        "Shared Memory",
        "The memory that is reserved for the onboard graphics.",
        SETUP.u8(54),
        ("Auto", "64 MB", "128 MB", "256 MB", "512 MB"),
        default=0,
    ),
    separator(),
    Switch("Onboard LAN", "Turns this device on or off.", SETUP.u8(55), default=1),
    Switch("Onboard Audio", "Turns this device on or off.", SETUP.u8(56), default=1),
    Choice(
        "Restore on Power Loss",
        "What the computer does when the power comes back.",
        SETUP.u8(57),
        ("Power Off", "Power On", "Last State"),
        default=0,
        manufacturing_default=1,
    ),
)

_SATA_ENABLED = SETUP.u8(64)
_RAID_MODE = PLATFORM_CONFIG.u8(0)
_STORAGE = administrator_only(
    Switch("SATA Controller", "Turns this device on or off.", _SATA_ENABLED, default=1),
    gray_if(
        _SATA_ENABLED.equals(0),
        Choice(
            "SATA Mode",
            "An installed system may no longer start if you change the mode.",
            _RAID_MODE,
            ("AHCI", "RAID"),
            default=0,
            reset_required=True,
        ),
        Switch("Link Power Management", "Lets idle drives slow their link to save power.", SETUP.u8(65), default=0),
        Switch("S.M.A.R.T. Check", "Warns at power-on when a drive is about to fail.", SETUP.u8(66), default=1),
    ),
    show_if(
        _RAID_MODE.equals(1),
        Switch(
            "UEFI RAID Driver",
            "Lets the computer start from a RAID volume in UEFI mode.",
            setup.RAID_UEFI_DRIVER,
            default=0,
        ),
        *(
            Switch(f"M2_{slot} RAID", "Lets the drive in this slot join a RAID volume.", field, default=0)
            for slot, field in enumerate((setup.RAID_REMAP_1, setup.RAID_REMAP_2, setup.RAID_REMAP_3), start=1)
        ),
    ),
)

_SERIAL_PORT_ENABLED = SERIAL_PORT.u8(0)

_SERIAL_PORT = administrator_only(
    Switch("Serial Port", "Turns this device on or off.", _SERIAL_PORT_ENABLED, default=1),
    show_if(
        _SERIAL_PORT_ENABLED.equals(1),
        Choice(
            "  Serial Port Address",
            "The I/O address and the interrupt of the port.",
            SERIAL_PORT.u8(1),
            ("3F8h / IRQ4", "2F8h / IRQ3", "3E8h / IRQ4", "2E8h / IRQ3"),
            default=0,
        ),
    ),
)

# The browser finds the five alarm questions by their English prompts and shows them as one row.
_ALARM_HELP = "Turns the computer on at a set day and time."
_ACPI = administrator_only(
    Switch("Suspend to RAM", "Lets the computer sleep with only its memory powered.", SETUP.u8(80), default=1),
    separator(),
    Switch("Keyboard Power On", "Lets this device wake the computer.", SETUP.u8(81), default=0),
    Switch("PCIe Device Power On", "Lets this device wake the computer.", SETUP.u8(82), default=0),
    Choice("RTC Alarm Power On", _ALARM_HELP, SETUP.u8(84), ON_OFF, default=0),
    Number("  RTC Alarm Date", _ALARM_HELP, SETUP.u8(85), 0, 31, default=0),
    Number("  RTC Alarm Hour", _ALARM_HELP, SETUP.u8(86), 0, 23, default=0),
    Number("  RTC Alarm Minute", _ALARM_HELP, SETUP.u8(87), 0, 59, default=0),
    Number("  RTC Alarm Second", _ALARM_HELP, SETUP.u8(88), 0, 59, default=0),
)

_USB = administrator_only(
    Switch(
        "Legacy USB Support", "Lets older systems use USB keyboards, mice and drives.", USB_SUPPORT.u8(0), default=1
    ),
    Switch(
        "xHCI Hand-off", "Enable it for systems that cannot take over the USB controller.", USB_SUPPORT.u8(1), default=0
    ),
    Choice(
        "USB Drive Timeout",
        "How long to wait for a USB drive to become ready.",
        USB_SUPPORT.u8(2),
        {10: "10 s", 20: "20 s", 30: "30 s", 40: "40 s"},
        default=20,
    ),
)

_OTHER_DRIVERS = [
    Subtitle("Settings of expansion cards and other drivers"),
    separator(),
    for_each(FORMSET_COUNT, Link("", "")),
]

_HEALTH_CONTROLLERS = Form(
    0x2819,
    "Driver Health",
    [
        for_each(
            HEALTH_CONTROLLER_COUNT,
            Link("", "Shows the messages of this device, and repairs it if it needs that.", icon=Icon.HEALTH),
        ),
    ],
)
_HEALTH_DRIVERS = [
    Subtitle("Drivers that report their health"),
    separator(),
    for_each(HEALTH_DRIVER_COUNT, Link("", "Lists the devices of this driver.", _HEALTH_CONTROLLERS, Icon.DRIVER)),
]

_START_PAGES = {
    0: "Main",
    1: "Overclock",
    2: "Advanced",
    3: "Tool",
    4: "Monitor",
    6: "Security",
    5: "Boot",
    7: "Exit",
    8: "My Favorite",
}
LANGUAGE_HELP = "The language of these screens."


def _page(form_id, title, help_text, items, icon, **more):
    return Link(title, help_text, Form(form_id, title, items), icon, **more)


FORM = Form(
    0x2817,
    "Advanced",
    [
        _page(0x2820, "CPU Configuration", "Cores, sleep states and features of the CPU.", _CPU, Icon.CPU),
        _page(
            0x2821, "Chipset Configuration", "Graphics, expansion slots and onboard devices.", _CHIPSET, Icon.CHIPSET
        ),
        _page(0x2822, "Storage Configuration", "The SATA controller and RAID.", _STORAGE, Icon.STORAGE),
        _page(0x2823, "Super I/O Configuration", "The serial port.", _SERIAL_PORT, Icon.PORT),
        _page(0x2824, "ACPI Configuration", "Sleep, and the events that turn the computer on.", _ACPI, Icon.POWER),
        _page(0x2825, "USB Configuration", "USB support before the operating system starts.", _USB, Icon.USB),
        _page(
            0x2826,
            "Driver Configuration",
            "Settings of expansion cards and other drivers",
            _OTHER_DRIVERS,
            Icon.DRIVER,
            access=Access.GRAYED_FOR_USER,
        ),
        _page(
            0x2818,
            "Driver Health",
            "Drivers that report their health",
            _HEALTH_DRIVERS,
            Icon.HEALTH,
            access=Access.GRAYED_FOR_USER,
        ),
        separator(),
        heading("UEFI Configuration"),
        for_each(LANGUAGE_CODES, not_for_user(Choice("Display Language", LANGUAGE_HELP, LANGUAGE.u16(), ["EN"]))),
        *administrator_only(
            Choice(
                "UEFI Setup Style",
                "The view that setup shows first.",
                EASY_SETUP.u8(),
                ("Advanced Mode", "Easy Mode"),
                default=1,
            ),
            Choice(
                "Active Page on Entry",
                "The page that the advanced mode shows first.",
                setup.START_PAGE,
                _START_PAGES,
                default=0,
            ),
            Switch(
                "Full HD UEFI",
                "Uses 1920 x 1080 pixels if the monitor supports it.",
                setup.FULL_HD,
                default=0,
                reset_required=True,
            ),
            TextEntry("Asset Tag", "A name or number that identifies this computer.", SETUP.array(96, 42)),
        ),
    ],
)
