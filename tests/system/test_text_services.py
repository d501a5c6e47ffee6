"""POST messages and text measurement, on the firmware's own console and font."""

import re

from harness import with_drivers

CELL_WIDTH, CELL_HEIGHT = 8, 19
BLACK, WHITE, BLUE = (0, 0, 0), (255, 255, 255), (0, 0, 0x98)
LOGO_ROW, LAST_ROW = 3, 23
# The console's 100 x 31 cells stand in the middle of the screen.
LEFT, TOP = (1024 - 100 * CELL_WIDTH) // 2, (768 - 31 * CELL_HEIGHT) // 2
LOGO_RED = (0xFF, 0x2A, 0x2A)


def test_messages_wrap_take_colours_and_scroll_below_the_logo(power_on):
    machine = power_on(firmware=with_drivers("text_services_driver"), patches={"SetupPasswords": {64: 0}})
    report = machine.wait_for("bitmap", "console")
    red, blue = map(int, re.match(r"width 95, bitmap 40x19, red (\d+), blue (\d+)", report).groups())
    assert 0 < red < blue and red + blue == 40 * 19
    assert {"A" * 80, "B" * 20} <= {line.strip() for line in machine.lines("console")}

    screen = machine.screenshot()

    def cells(row, first, count):
        x, y = LEFT + first * CELL_WIDTH, TOP + row * CELL_HEIGHT
        return screen.crop((x, y, x + count * CELL_WIDTH, y + CELL_HEIGHT))

    def colours(*place):
        return set(cells(*place).getdata())

    assert LOGO_RED in colours(0, 0, 6)
    assert colours(LAST_ROW - 2, 0, 80) == colours(LAST_ROW - 1, 0, 20) == {WHITE, BLUE}
    assert colours(LAST_ROW - 1, 20, 60) == colours(LAST_ROW + 1, 0, 80) == {BLACK}
    # Of the 30 lines before them, "line 14" to "line 30" are left: the first shares its units with "line 24".
    assert cells(LOGO_ROW + 1, 6, 1) == cells(LOGO_ROW + 11, 6, 1) != cells(LOGO_ROW + 2, 6, 1)
    assert cells(LOGO_ROW + 6, 5, 1) == cells(LOGO_ROW + 1, 5, 1) != cells(LOGO_ROW + 7, 5, 1)
