"""The clock and the language in the bottom bar, and the row of the wake-up alarm."""

ALARM = slice(84, 89)  # of Setup: on, day, hour, minute, second


def test_the_clock(power_on):
    machine = power_on(clock="2025-03-05T14:07:00", resolution=(1024, 768))
    machine.press("del")
    machine.wait_for_text("Wed 03/05/2025, 14:07:")
    machine.screenshot("/tmp/pk/c0.png")
    machine.press("tab", "enter")
    machine.screenshot("/tmp/pk/c1.png")
    machine.press("down", "down", "down", "enter")
    machine.screenshot("/tmp/pk/c2.png")
    machine.press("tab", "enter")
    machine.screenshot("/tmp/pk/c3.png")
