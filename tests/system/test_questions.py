"""Editing through the screen: every kind of question, on the probe driver's forms and on the board's."""

import re
import struct

from PIL import Image, ImageChops

from harness import with_drivers
from harness.setup import box_width, enter_setup, go_to, on_advanced_tab, open_driver_page

FOCUS_BAR = (0xC8, 0x03, 0x05)
LIST_BAR = (0xFF, 0x00, 0x00)
SCROLL_THUMB = (0x82, 0x85, 0x8E)
PROMPTS = (24, 120, 474, 710)
PASSWORD_CHECK = 4349  # of Setup


def colours(machine, area):
    picture = machine.screenshot().crop(area)
    return {colour for _, colour in picture.getcolors(picture.width * picture.height)}


def has_scroll_bar(machine):
    """Whether the open list has a scroll bar, which stands to the right of its highlighted row."""
    picture = machine.screenshot()
    red = ImageChops.difference(picture, Image.new("RGB", picture.size, LIST_BAR)).convert("L")
    _, top, right, _ = red.point(lambda value: 255 if value == 0 else 0).getbbox()
    beside = picture.crop((right, top, right + 24, top + 440))
    return SCROLL_THUMB in {colour for _, colour in beside.getcolors(beside.width * beside.height)}


def follow(machine, help_text):
    go_to(machine, help_text)
    machine.press("enter")


def enter(machine, text):
    machine.type(text)
    machine.press("enter")


def open_probe_form(power_on):
    machine = power_on(firmware=with_drivers("probe_form_driver"), **on_advanced_tab())
    enter_setup(machine)
    open_driver_page(machine, "Probe Form")
    return machine


def save(machine):
    machine.press("f10", "enter")
    machine.wait_for_reset()


def test_numbers_lists_and_texts_reach_their_varstores_at_a_save(power_on):
    machine = open_probe_form(power_on)
    enter(machine, "1234")
    machine.press("f7")
    machine.wait_for_text("Discard Changes?")
    machine.press("enter")
    assert "1234" not in machine.texts()
    enter(machine, "1234")
    machine.press("down", "+", "down", "-", "down")
    machine.type("Ok")
    machine.press("down")  # stores the text and moves on
    machine.wait_for_text("The driver adds a question")

    follow(machine, "Opens Numbers.")
    machine.wait_for_text("c0ffee")
    assert {"5", "12.34", "Auto"} <= set(machine.texts())
    machine.press("-")
    assert "4" in machine.texts()
    enter(machine, "20")
    machine.wait_for_text("Invalid input, auto adjusted!")
    assert "10" in machine.texts()
    machine.press("down")
    enter(machine, "1.5")
    assert "1.50" in machine.texts()
    machine.press("esc")

    follow(machine, "Opens Lists and Texts.")
    machine.press("enter")
    assert "Option 15" in machine.texts() and "Option 16" not in machine.texts()
    assert LIST_BAR in colours(machine, (400, 150, 600, 620)) and has_scroll_bar(machine)
    machine.press("pgdn", "pgdn", "down", "enter", "down", "enter")
    assert "Option 15" in machine.texts() and not has_scroll_bar(machine), "fifteen options fit without one"
    machine.press("esc", "down", "enter", "-", "enter")
    assert not [line for line in machine.trace.lines if "RouteConfig" in str(line)]

    machine.press("f10", "enter")
    machine.wait_for("RouteConfig &OFFSET=0&WIDTH=2&VALUE=1234")
    machine.wait_for_reset()
    data = machine.variable("ProbeData")
    assert (data[0], data[2:4], data[16], data[20:24]) == (10, struct.pack("<H", 150), 15, bytes([2, 1, 3, 4]))
    assert machine.variable("ProbeDirect")[:2] == struct.pack("<H", 8)
    assert int(machine.variable("Count").rstrip(b"\0"), 16) == 41
    assert machine.variable("Title").startswith(b"004F006B")


def test_conditions_callbacks_and_colours(power_on):
    machine = open_probe_form(power_on)
    follow(machine, "Opens Conditions.")
    machine.wait_for_text("Hidden Row")
    machine.press("+")
    machine.wait_for_text("Enabled", "Grayed Row")
    machine.press("down")
    assert "Hidden Row" not in machine.texts()
    machine.wait_for_text("At most Upper.")
    machine.press("end", "+", "esc")

    follow(machine, "Opens Callbacks.")
    enter(machine, "8")
    enter(machine, "7")
    machine.press("down")
    assert "8" in machine.texts()
    machine.press("esc")

    follow(machine, "Opens Looks.")
    assert any(re.fullmatch(r"A prompt that is far too long.*\.\.\.", text) for text in machine.texts())
    assert [text[:7] for text in machine.texts() if "GUID" in text.upper()][:1] == ["ffsguid"]
    assert colours(machine, PROMPTS) >= {FOCUS_BAR, (0xF5, 0xF5, 0xF5), (0x64, 0x64, 0x64), (0xFF, 0xFF, 0x10)}

    machine.press("f10", "enter")
    machine.wait_for_text("Submit error", "Saving is blocked.")
    assert machine.variable("ProbeData")[96] == 0


def test_a_password_is_stored_encoded_and_outlives_the_defaults(power_on):
    machine = power_on(resolution=(1920, 1080), **on_advanced_tab())
    enter_setup(machine)
    machine.press("right", "right", "right", "enter")
    machine.wait_for_text("Create New Password")
    enter(machine, "abc")
    machine.wait_for_text("Confirm New Password")
    enter(machine, "ABC")
    machine.press("down", "down", "+")
    machine.wait_for_text("Always")
    machine.press("f9")
    machine.wait_for_text("Load UEFI Defaults?")
    machine.press("enter")
    machine.wait_for_text("On Entering Setup")
    machine.press("up", "up", "enter")
    machine.wait_for_text("Enter Current Password")
    enter(machine, "abd")
    machine.wait_for_text("Invalid Password")
    machine.press("enter", "f10")
    machine.wait_for_text("Save Changes and Exit")
    assert box_width(machine.screenshot()) >= 552
    machine.press("enter")
    machine.wait_for_reset()
    stored = machine.variable("SetupPasswords")
    assert any(stored[32:64]) and "ABC".encode("utf-16-le") not in stored.upper()
    assert machine.variable("Setup")[PASSWORD_CHECK] == 1, "the defaults came back but for the password"
