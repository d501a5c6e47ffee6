"""Getting about in setup's advanced pages with the keyboard."""

START_PAGE = 4350
ADVANCED_TAB = 2
_DRIVER_CONFIGURATION_ROW = 6


def on_advanced_tab():
    """The arguments of `Machine` with which setup opens on the Advanced tab."""
    return {"patches": {"Setup": {START_PAGE: ADVANCED_TAB}}}


def enter_setup(machine):
    machine.press("del")
    machine.wait_for_text("Description")


def focus_row(machine, row):
    """Rows count from 0, and only those that can have the focus."""
    machine.press("home", *["down"] * row)


def open_row(machine, row):
    focus_row(machine, row)
    machine.press("enter")


def go_to(machine, help_text):
    """Moves the focus down to the row that has this help text."""
    for _ in range(20):
        machine.press("down")
        if any(help_text in text for text in machine.texts()):
            return
    raise AssertionError(f"no row has the help text {help_text!r}")


def open_driver_page(machine, title):
    """From the Advanced tab, the first form of another driver."""
    open_row(machine, _DRIVER_CONFIGURATION_ROW)
    texts = machine.texts()
    first = texts.index("Settings of expansion cards and other drivers") + 1
    open_row(machine, texts.index(title, first) - first)
    machine.wait_for_text(f"Advanced\\Driver Configuration\\{title}")


def box_width(picture):
    """The width of the frame of the box in the middle of the screen, which a dark line surrounds."""
    width, height = picture.size
    x, y = width // 2, height // 2

    def dark(point):
        return max(picture.getpixel(point)) <= 8

    while not dark((x, y - 1)):
        y -= 1
    left = right = x
    while not dark((left - 1, y + 3)):
        left -= 1
    while not dark((right + 1, y + 3)):
        right += 1
    return right - left + 1
