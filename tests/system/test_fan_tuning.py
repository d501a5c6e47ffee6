"""The fan tuning screen, from the Monitor tab and from the dashboard."""

from harness.setup import START_PAGE, enter_setup

CPU_FAN, CHASSIS_FAN_1 = 4150, 4164  # their blocks in Setup
MONITOR_TAB = 4
CUSTOMIZE, FULL_SPEED = 0, 4


def save(machine):
    machine.press("f10")
    machine.wait_for_text("Save configuration changes and exit setup?")
    machine.press("enter")
    machine.wait_for_reset()
    return list(machine.variable("Setup"))


def test_points_moved_with_the_keys_reach_nvram_when_applied_and_saved(power_on):
    machine = power_on(patches={"Setup": {START_PAGE: MONITOR_TAB, CPU_FAN: CUSTOMIZE}})
    enter_setup(machine)
    machine.press("home", "enter")
    machine.wait_for_text("All Fans Setting", "CPU Fan 1", "Chassis Fan 3")
    screen = machine.screenshot().convert("RGB")
    colours = [screen.getpixel(place) for place in ((500, 46), (0, 110), (200, 110), (1023, 110))]
    assert colours == [(0xFF, 0x98, 0x98), (0xCC, 6, 6), (0xCC, 6, 6), (0x3E, 6, 6)]

    machine.press("down", "enter", "right", "down", "down", "enter", *["left"] * 11, "enter", "esc")
    machine.wait_for_text("Discard change and exit ?")
    machine.press("right", "enter")
    # P1 stops at 20 °C, since the board excludes all below.
    machine.press("left", "left", "enter", *["left"] * 12, "enter")
    machine.wait_for_text("Temp 20°C")
    machine.press("down", "right", "enter", "enter")
    assert machine.variable("Setup")[CPU_FAN + 2] == 30
    assert save(machine)[CPU_FAN : CPU_FAN + 11] == [0, 0, 20, 39, 39, 60, 70, 20, 30, 40, 50]


def test_a_point_follows_the_mouse_and_the_close_button_asks_before_dropping_it(power_on):
    machine = power_on(patches={"Setup": {START_PAGE: MONITOR_TAB, CHASSIS_FAN_1: CUSTOMIZE}})
    enter_setup(machine)
    machine.press("home", "enter")
    machine.click(100, 389)
    machine.drag((509, 441), (520, 400), (536, 350))
    machine.wait_for_text("Temp 55°C", "Pwm  70％")
    machine.click(847, 700)
    machine.click(380, 157)
    machine.click(1001, 48)
    machine.wait_for_text("Discard change and exit ?")
    machine.press("enter")
    assert save(machine)[CHASSIS_FAN_1 : CHASSIS_FAN_1 + 11] == [0, 0, 30, 40, 55, 60, 70, 20, 30, 70, 70]


def test_the_dashboard_starts_the_tool_and_its_fan_tile_shows_the_applied_mode(power_on):
    machine = power_on(easy_mode=True, resolution=(1920, 1080))
    machine.press("del")
    machine.wait_for_text("Silent")
    machine.press("down", "down", "right", "tab", "enter")
    machine.wait_for_text("Zentry Flash", "Ventaro Tuning")
    machine.press("right", "enter")
    machine.wait_for_text("All Fans Setting")
    machine.press(*["right"] * 4, "enter", "down", "right", "enter", "enter")
    machine.press("esc")
    machine.wait_for_text("CPU Fan 1 Setting", "Full Speed")
    assert save(machine)[CPU_FAN : CPU_FAN + 4 * 14 : 14] == [FULL_SPEED] * 4
