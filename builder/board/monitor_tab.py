"""The Monitor tab: sensor readings and fans."""

from builder.board import contract
from builder.board.common import Icon, administrator_only
from builder.board.variables import SETUP, setup
from builder.forms.language import Action, Check, Choice, Form, Info, Link, Number, separator, show_if

# With the number of temperature sources that platform/board/fans.cpp gives each.
_FANS = (("CPU Fan 1", 1), ("Chassis Fan 1", 2), ("Chassis Fan 2", 2), ("Chassis Fan 3", 0))
_MODES = {1: "Silent", 2: "Standard", 3: "Performance", 4: "Full Speed", 0: "Customize"}
_CUSTOMIZE, _SILENT, _STANDARD, _FULL_SPEED = 0, 1, 2, 4
_TEMPERATURES = (30, 40, 50, 60, 70)
_DUTIES = (20, 30, 40, 50)


def _rising(fields, index):
    if index == 0:
        return []
    return [Check(fields[index - 1].exceeds(fields[index]), "The points of a fan curve must not fall.")]


def _curve(block):
    temperatures = [SETUP.u8(block + 2 + index) for index in range(len(_TEMPERATURES))]
    duties = [SETUP.u8(block + 7 + index) for index in range(len(_DUTIES))]

    def point(prompt, help_text, fields, index, defaults):
        return Number(prompt, help_text, fields[index], 0, 100, default=defaults[index], checks=_rising(fields, index))

    for index in range(len(duties)):
        yield point(
            f"  P{index + 1} (°C)", "The temperature of this point of the curve.", temperatures, index, _TEMPERATURES
        )
        yield point(f"  P{index + 1} (%)", "The fan speed at this point of the curve.", duties, index, _DUTIES)
    yield point(
        "  P5 (°C)", "Above this temperature the fan runs at full speed.", temperatures, len(duties), _TEMPERATURES
    )


def _source(block, count):
    if count > 0:
        sources = ("Monitor CPU", "Monitor M/B")[:count]
        yield Choice("Temperature Source", "The sensor that this fan follows.", SETUP.u8(block + 1), sources, default=0)


def _fan(index, name, source_count):
    block = setup.CPU_FAN_MODE.offset + index * contract.number("SETUP_FAN_BLOCK_SIZE")
    mode, is_cpu_fan = SETUP.u8(block), index == 0
    items = administrator_only(
        Choice(
            "Fan Mode",
            "Chooses between a quiet and a cool computer.",
            mode,
            _MODES,
            default=_SILENT if is_cpu_fan else _STANDARD,
            manufacturing_default=_FULL_SPEED,
        ),
        *_source(block, source_count),
        show_if(mode.equals(_CUSTOMIZE), *_curve(block)),
    )
    return Link(name, "The mode and the curve of this fan.", Form(0x2A00 + index, name, items), Icon.FAN)


FORM = Form(
    0x29EF,
    "Monitor",
    administrator_only(
        Info("CPU Temperature", "N/A", "CPU_TEMPERATURE"),
        Info("M/B Temperature", "N/A", "BOARD_TEMPERATURE"),
        Info("CPU Fan Speed", "N/A", "CPU_FAN_SPEED"),
        Info("CPU Voltage", "N/A", "CPU_VOLTAGE"),
        separator(),
        Action("Ventaro Tuning", "Shapes the curves of all fans in a graph.", callback="FAN_TUNING"),
        *(_fan(index, *fan) for index, fan in enumerate(_FANS)),
        separator(),
        Number(
            "CPU Temperature Limit",
            "The temperature in °C at which the board protects the CPU.",
            setup.CPU_TEMPERATURE_LIMIT,
            0,
            100,
            default=0,
            auto=True,
        ),
    ),
)
