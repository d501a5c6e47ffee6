"""The Overclocking tab: processor, memory and voltages."""

from builder.board.common import ON_OFF, Icon, administrator_only
from builder.board.variables import SETUP, cpu_setup, setup
from builder.forms.language import Action, Check, Choice, Form, Link, Number, ResetButton, Switch, heading
from builder.forms.language import separator, show_if

_TIMING_HELP = "A memory timing in clock cycles. Lower is faster, but may be unstable."
_RATIO_MODE = SETUP.u8(16)
_BCLK_TOO_LOW = Check(
    setup.BASE_CLOCK.differs(0) & setup.BASE_CLOCK.below(900), "The base clock must be at least 90.0 MHz."
)


def _timing(prompt, field, maximum):
    return Number(prompt, _TIMING_HELP, field, 0, maximum, default=0, auto=True)


def _voltage(prompt, help_text, field, maximum, warn_from):
    """In millivolts; 0 leaves the voltage to the board."""
    return Number(prompt, help_text, field, 0, maximum, step=5, default=0, auto=True, decimals=3, warn_from=warn_from)


_CPU = administrator_only(
    Choice(
        "CPU Ratio", "The CPU speed is the base clock times this ratio.", _RATIO_MODE, ("Auto", "Manual"), default=0
    ),
    show_if(
        _RATIO_MODE.equals(1),
        Number(
            "  All-Core Ratio",
            "The highest ratio while all cores are busy.",
            SETUP.u8(17),
            8,
            83,
            default=40,
            warn_from=48,
        ),
    ),
    Number(
        "Cache Ratio",
        "The ratio of the cache. Keep it at or below the CPU ratio.",
        SETUP.u8(18),
        0,
        83,
        default=0,
        auto=True,
    ),
    Number(
        "BCLK Frequency",
        "The base clock in MHz. It also changes the memory speed.",
        setup.BASE_CLOCK,
        0,
        2500,
        default=0,
        auto=True,
        decimals=1,
        warn_from=1100,
        reset_required=True,
        checks=[_BCLK_TOO_LOW],
    ),
    Choice(
        "Spread Spectrum",
        "Reduces radio interference. Disable it when overclocking.",
        setup.SPREAD_SPECTRUM,
        {2: "Auto", 0: "Disabled", 1: "0.13 %", 3: "0.17 %", 4: "0.23 %", 5: "0.50 %"},
        default=2,
    ),
    Choice(
        "FCLK Frequency",
        "The clock of the link between the CPU and the graphics card.",
        cpu_setup.FABRIC_CLOCK,
        ("800 MHz", "1 GHz", "400 MHz"),
        default=0,
        reset_required=True,
    ),
    Choice(
        "Boot Ratio",
        "The CPU ratio that is used until the operating system starts.",
        cpu_setup.FLEX_RATIO_MODE,
        {0: "Auto", 1: "Manual"},
        default=0,
    ),
    show_if(
        cpu_setup.FLEX_RATIO_MODE.equals(1),
        Number(
            "  Boot Ratio Value",
            "The CPU ratio that is used until the operating system starts.",
            cpu_setup.FLEX_RATIO,
            8,
            83,
            default=20,
        ),
    ),
    separator(),
    Switch(
        "Turbo Mode", "Lets the CPU exceed its rated speed while power and cooling allow it.", SETUP.u8(19), default=1
    ),
    Number(
        "Power Limit",
        "The power in watts that the CPU may draw for a long time.",
        SETUP.u16(20),
        0,
        4095,
        default=0,
        auto=True,
    ),
)

_TIMINGS = administrator_only(
    heading("Primary Timings"),
    _timing("CAS# Latency (tCL)", setup.DRAM_TCL, 31),
    _timing("RAS# to CAS# Delay (tRCD/tRP)", setup.DRAM_TRCD_TRP, 63),
    _timing("RAS# Active Time (tRAS)", setup.DRAM_TRAS, 64),
    _timing("Command Rate (CR)", setup.DRAM_COMMAND_RATE, 2),
    heading("Secondary Timings"),
    _timing("Write Recovery Time (tWR)", setup.DRAM_TWR, 16),
    _timing("Refresh Cycle Time (tRFC)", setup.DRAM_TRFC, 1023),
    _timing("RAS# to RAS# Delay (tRRD)", setup.DRAM_TRRD, 15),
    _timing("tRRD_L", setup.DRAM_TRRD_L, 15),
    _timing("tRRD_S", setup.DRAM_TRRD_S, 15),
    _timing("Four Activate Window (tFAW)", setup.DRAM_TFAW, 63),
)

_DRAM = administrator_only(
    Action(
        "DRAM Tunora",
        "Compares the timings that each module offers and lets you pick from them.",
        callback="DRAM_TIMING_EDITOR",
    ),
    separator(),
    Choice(
        "Load XMP Setting",
        "Runs the memory at the speed of a profile that is stored in the modules.",
        setup.MEMORY_PROFILE,
        ("Auto", "Profile 1", "Profile 2"),
        default=0,
        reset_required=True,
    ),
    Choice(
        "DRAM Reference Clock",
        "The memory speed is a multiple of this clock.",
        setup.DRAM_REFERENCE_CLOCK,
        ("133 MHz", "100 MHz"),
        default=0,
    ),
    Number(
        "DRAM Frequency",
        "The data rate of the memory in MT/s.",
        setup.DRAM_DATA_RATE,
        0,
        4500,
        step=100,
        default=0,
        auto=True,
        warn_from=3600,
        reset_required=True,
    ),
    Switch("DRAM Power Saving", "Slows the memory down while it is idle.", setup.DRAM_POWER_SAVING, default=1),
    Link("DRAM Timings", "Sets each memory timing by hand.", Form(0x29E1, "DRAM Timings", _TIMINGS), Icon.TIMER),
)

_CORE_VOLTAGE_HELP = "A higher voltage helps overclocking, but too much can damage the CPU."
_VOLTAGES = administrator_only(
    Choice("CPU Core Voltage", _CORE_VOLTAGE_HELP, setup.CORE_VOLTAGE_MODE, ("Auto", "Offset", "Fixed"), default=0),
    show_if(
        setup.CORE_VOLTAGE_MODE.equals(1),
        Number(
            "  Offset (mV)", _CORE_VOLTAGE_HELP, setup.CORE_VOLTAGE_OFFSET, 0, 300, step=5, default=0, warn_from=150
        ),
    ),
    show_if(
        setup.CORE_VOLTAGE_MODE.equals(2),
        _voltage("  Fixed Voltage", _CORE_VOLTAGE_HELP, setup.CORE_VOLTAGE_FIXED, 1520, 1400),
    ),
    Choice(
        "Load-Line Calibration",
        "Counters the drop of the core voltage under load.",
        setup.LOAD_LINE_CALIBRATION,
        ("Auto", "Low", "Medium", "High"),
        default=0,
    ),
    separator(),
    _voltage("DRAM Voltage", "The supply voltage of the memory modules.", setup.DRAM_VOLTAGE, 1800, 1400),
    _voltage(
        "System Agent Voltage", "The supply voltage of the memory controller.", setup.SYSTEM_AGENT_VOLTAGE, 1400, 1250
    ),
    _voltage("Chipset Voltage", "The supply voltage of the chipset.", SETUP.u16(22), 1300, 1150),
    separator(),
    ResetButton("Reset Voltages", "Returns every voltage on this page to its default."),
)

FORM = Form(
    0x29DB,
    "Overclock",
    administrator_only(
        Choice(
            "Load Optimized CPU OC Setting",
            "Applies an overclocking preset for your CPU. Overclocking is at your own risk.",
            setup.CPU_QUICK_OC,
            ON_OFF,
            default=0,
            callback="LOAD_OPTIMIZED_CPU_OC",
            reset_required=True,
        ),
        separator(),
        Link(
            "CPU Clocks", "Ratios, base clock and power limit of the CPU.", Form(0x29DC, "CPU Clocks", _CPU), Icon.CPU
        ),
        Link(
            "DRAM Configuration",
            "Speed and timings of the memory.",
            Form(0x29E0, "DRAM Configuration", _DRAM),
            Icon.MEMORY,
        ),
        Link(
            "Voltage Configuration",
            "Voltages of the CPU, the memory and the chipset.",
            Form(0x29E4, "Voltage Configuration", _VOLTAGES),
            Icon.VOLTAGE,
        ),
    ),
)
