"""The RGB LED screen, from the Tool tab to the board's LED controller."""

from harness.setup import enter_setup, on_advanced_tab, open_row

EFFECT_BUTTON = (850, 498)
STATIC_ROW = (850, 555)
BREATHING_ROW = (850, 581)
CHIPSET_LED = (395, 505)
HINT = "Please move the mouse over the motherboard and adjust the color."


def open_screen(machine):
    enter_setup(machine)
    machine.press("right")
    open_row(machine, 0)
    machine.wait_for_text(HINT, "Chipset Heatsink")


def sent(machine):
    machine.settle()
    return [line.removeprefix("led: ") for line in machine.lines("board") if line.startswith("led: ")]


def test_lighting_the_board(power_on):
    machine = power_on(resolution=(1024, 768), **on_advanced_tab())
    open_screen(machine)
    machine.click(*EFFECT_BUTTON)
    machine.click(*BREATHING_ROW)
    assert sent(machine) == ["zone 1 effect 12 color 0,160,255 speed 80 music 32750 all 0"]
    machine.drag((851, 595), (900, 595), (1015, 595))
    assert "speed 200" in sent(machine)[-1]
    machine.drag((947, 214), (947, 100))
    machine.drag((987, 119), (987, 400))
    assert "color 0,255,0" in sent(machine)[-1]

    machine.click(625, 675)
    machine.click(*EFFECT_BUTTON)
    machine.click(*STATIC_ROW)
    assert sent(machine) == ["zone 1 effect 11 color 255,24,48 speed 100 music 32750 all 1"]
    assert machine.screenshot().getpixel((800, 595)) == (0x0E, 0x0F, 0x0F)
    machine.drag((834, 240), (640, 320))
    color = tuple(int(channel) for channel in sent(machine)[-1].split()[5].split(","))
    assert color[2] > color[1] > color[0]

    machine.click(420, 550)
    machine.press("esc")
    assert "Description" not in machine.texts()
    machine.press("esc")
    machine.wait_for_text("Description")

    machine.reset()
    open_screen(machine)
    assert machine.screenshot().getpixel(CHIPSET_LED) == color
