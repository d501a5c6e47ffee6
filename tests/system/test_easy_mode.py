"""The dashboard: the switch between setup's two faces, the clock and the sensors."""

import pytest

SWITCH_BUTTON = {(1024, 768): (850, 84), (1920, 1080): (1750, 125)}
LANGUAGE_BUTTON = (650, 748)
BOTH_PASSWORDS = {"Setup": {4349: 1}, "SetupPasswords": {0: "ME".encode("utf-16-le"), 32: "BOSS".encode("utf-16-le")}}
DASHBOARD = ("Tavrik Reference Board P1.00", "Test Processor 100%", "Advanced Mode(F6)")


@pytest.mark.parametrize("resolution", SWITCH_BUTTON)
def test_easy_mode_comes_first_and_the_advanced_pages_lead_back_to_it(power_on, resolution):
    machine = power_on(easy_mode=True, resolution=resolution, settings={"cpu_brand": DASHBOARD[1]})
    machine.press("del")
    machine.wait_for_text(*DASHBOARD)
    assert machine.screenshot().size == resolution
    machine.press("f1")
    machine.wait_for_text("Easy Mode Help", "Change Boot Priority")
    machine.press("enter", "f6")
    machine.wait_for_text("Description", "Easy Mode(F6)")
    machine.click(*SWITCH_BUTTON[resolution])
    machine.wait_for_text(*DASHBOARD)


def test_a_user_stays_on_the_advanced_pages(power_on):
    machine = power_on(easy_mode=True, resolution=(1024, 768), patches=BOTH_PASSWORDS)
    machine.press("del")
    machine.wait_for_text("Enter Password")
    machine.press("m", "e", "enter")
    machine.wait_for_text("Description", "Easy Mode(F6)")
    machine.press("f6")
    assert "Advanced Mode(F6)" not in machine.texts()
    machine.click(*SWITCH_BUTTON[1024, 768])
    assert "Advanced Mode(F6)" not in machine.texts()
    machine.click(*LANGUAGE_BUTTON)
    assert "Deutsch" not in machine.texts()
    machine.press("f1")
    machine.wait_for_text("Switch Easy Mode")


def test_the_clock_and_the_sensors_are_live_and_a_picked_date_survives_a_discard(power_on):
    sensors = {"cpu_temperature": 455, "board_temperature": 30, "cpu_voltage": 1152}
    machine = power_on(easy_mode=True, resolution=(1024, 768), clock="2026-03-01T09:05:00", settings=sensors)
    machine.press("del")
    machine.wait_for_text("09:05", "Sun 03/01/2026", "45.5 °C", "30.0 °C", "1.152 V")
    machine.set_board({"cpu_temperature": 710})
    machine.wait_for_text("71.0 °C")

    machine.press("right", "enter")
    machine.wait_for_text("System date/time setting")
    machine.press("right", *["tab"] * 6, "enter")
    machine.wait_for_text("Mon 03/02/2026")
    machine.press("f7", "enter")
    machine.wait_for_text("Mon 03/02/2026")


def test_the_buttons_of_the_top_bar_and_the_clock_answer_keys_and_the_pointer(power_on):
    machine = power_on(easy_mode=True, resolution=(1024, 768))
    machine.press("del")
    machine.wait_for_text(*DASHBOARD[::2])
    machine.click(620, 110)
    machine.wait_for_text("System date/time setting")
    machine.press("esc")

    machine.press("down", "right", "tab", "tab", "tab", "enter")
    machine.wait_for_text("Easy Mode Help")
    machine.press("enter")
    machine.click(542, 22)
    machine.wait_for_text("Easy Mode Help")
    machine.press("enter")

    machine.press(*["tab"] * 5, "enter")
    machine.wait_for_text("Easy Mode(F6)")
    machine.press("f6")
    machine.wait_for_text("Advanced Mode(F6)", "Silent")
    machine.click(620, 729)
    machine.wait_for_text("Standard")
    machine.press("f9", "enter")
    machine.wait_for_text("Silent")
    machine.click(620, 729)
    machine.press(*["tab"] * 6, "enter")
    machine.wait_for_text("Save configuration changes and exit setup?")
    machine.press("enter")
    machine.wait_for_reset()
    assert machine.variable("Setup")[4150] == 2

    machine.press("del")
    machine.wait_for_text("Advanced Mode(F6)")
    machine.press("right", "down", "right", *["tab"] * 7, "enter")
    machine.wait_for_text("Language Select")
    machine.press("down", "enter")
    machine.wait_for_text("Modo avanzado(F6)")
    assert machine.variable("PlatformLang") == b"es-ES\0"
