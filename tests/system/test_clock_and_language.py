"""The clock and the language in the bottom bar, and the row of the wake-up alarm."""

from harness.setup import enter_setup, focus_row, on_advanced_tab, open_row

ALARM = slice(84, 89)  # of Setup: on, day, hour, minute, second
ACPI_PAGE_ROW = 4
ALARM_ROW = 3
CLOCK = (860, 748)


def start(power_on):
    machine = power_on(clock="2025-03-05T14:07:00", resolution=(1024, 768), **on_advanced_tab())
    enter_setup(machine)
    return machine


def test_setting_the_clock(power_on):
    machine = start(power_on)
    first = machine.wait_for("Wed 03/05/2025, 14:0", "drawn")
    machine.mark()
    machine.wait_for_text("Wed 03/05/2025, 14:0")
    machine.mark()
    assert machine.wait_for("Wed 03/05/2025, 14:0", "drawn") > first

    def type_year(closing_key):
        machine.wait_for_text("System date/time setting")
        machine.press("tab", "tab")
        machine.type("2032")
        machine.press(*["tab"] * 4, closing_key)

    machine.press("tab", "tab", "enter")
    type_year("esc")
    machine.mark()
    machine.wait_for_text("Wed 03/05/2025")
    machine.click(*CLOCK)
    type_year("enter")
    machine.wait_for_text("Fri 03/05/2032")

    # The 31st, and then February: the clock would refuse that. Once shown, the date is kept over a reset.
    machine.click(*CLOCK)
    machine.press("down", "down", "down", *["right"] * 5, "tab", "0", "2", *["tab"] * 5, "enter")
    machine.wait_for_text("Sun 02/29/2032")
    machine.reset()
    enter_setup(machine)
    machine.wait_for_text("Sun 02/29/2032")


def test_german_at_once_and_an_alarm_in_german(power_on):
    machine = start(power_on)
    assert "EN" in machine.texts()
    machine.press("tab", "enter")
    machine.wait_for_text("Language", "Deutsch")
    machine.press("down", "down", "enter")
    assert {"DE", "Erweitert"} <= set(machine.texts())
    assert machine.variable("PlatformLang") == b"de-DE\0"

    open_row(machine, ACPI_PAGE_ROW)
    focus_row(machine, ALARM_ROW)
    machine.press("enter", "down", "enter")
    machine.wait_for_text("Täglich", "Abbrechen")
    machine.press("esc")
    assert not any("Täglich" in text or "th, " in text for text in machine.texts())

    machine.press("enter", "down", "enter", *["left"] * 5)
    for digits in ("07", "05", "00"):
        machine.press("tab", *digits)
    machine.press("tab", "enter")
    machine.wait_for_text("Täglich, 07:05:00")
    machine.press("f10", "enter")
    machine.wait_for_reset()
    assert list(machine.variable("Setup")[ALARM]) == [1, 0, 7, 5, 0]
