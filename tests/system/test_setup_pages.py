"""Entering setup, finding a page, and saving or discarding, on the board's forms and on another driver's."""

import re

from PIL import ImageChops, ImageFilter

from harness import Disk, with_drivers
from harness.setup import START_PAGE, box_width, enter_setup, focus_row, on_advanced_tab, open_driver_page, open_row

FOCUS_RED = (0xC8, 0x03, 0x05)
BACK_BUTTON = (16, 95)
SMART_CHECK = 66
LONG_LINK = "A link whose name is long enough to overflow the title of the pages below it"

# The rows of the probe driver's first form.
WORD, UPDATE, CONDITIONS, CALLBACKS, LOOKS, DEEP = 0, 4, 7, 8, 9, 11


DRIVER_CONFIGURATION_ROW = 6
TABS = ["Main", "Overclock", "Advanced", "Tool", "Monitor", "Security", "Boot", "Exit"]


def colors(machine, box):
    return {color for _, color in machine.screenshot().convert("RGB").crop(box).getcolors(1 << 24)}


def bright(picture):
    return sum(1 for pixel in picture.getdata() if min(pixel) >= 0xE0)


def routed(machine):
    return [line for line in machine.lines("debug") if "RouteConfig" in line]


def test_a_change_made_with_the_mouse_is_written_only_when_f10_is_confirmed(power_on):
    machine = power_on(**on_advanced_tab())
    enter_setup(machine)
    assert machine.lines("status")[-2:] == ["00000001 03050007", "00000001 03050006"]
    assert machine.screenshot().convert("RGB").getpixel((400, 145)) == FOCUS_RED

    machine.click(200, 213)
    machine.wait_for_text("Advanced\\Storage Configuration")
    machine.click(200, 247)
    machine.press("up", "enter")
    machine.click(*BACK_BUTTON)
    machine.wait_for_text("CPU Configuration")

    for key, text in (("f1", "General Help"), ("f7", "Discard Changes?"), ("f10", "Save Changes and Exit")):
        machine.press(key)
        machine.wait_for_text(text)
        machine.press("esc")
    assert machine.variable("Setup")[SMART_CHECK] == 1

    machine.press("f10")
    machine.wait_for_text("Save configuration changes and exit setup?")
    machine.press("enter")
    machine.wait_for_reset()
    assert machine.variable("Setup")[SMART_CHECK] == 0


def test_an_unknown_start_page_opens_the_first_and_a_box_blurs_what_is_behind_it(power_on):
    machine = power_on(patches={"Setup": {START_PAGE: 9}})
    enter_setup(machine)
    machine.wait_for_text("Processor Type")  # the Main tab
    above_the_clock, beside_the_box, caption = (0, 0, 1024, 727), (2, 2, 1022, 200), (722, 236, 982, 258)
    before = machine.screenshot()

    machine.press("f10")
    machine.wait_for_text("Save configuration changes and exit setup?")
    boxed = machine.screenshot()
    assert box_width(boxed) >= 372
    blurred = before.filter(ImageFilter.BoxBlur(2))  # 5x5
    difference = ImageChops.difference(blurred.crop(beside_the_box), boxed.crop(beside_the_box)).convert("L")
    assert max(difference.getdata()) <= 2, f"the page behind the box is not a blur of it: {difference.getbbox()}"
    sharp, soft = bright(boxed.crop(caption)), bright(blurred.crop(caption))
    assert sharp >= 0.8 * bright(before.crop(caption)) > 2 * soft, "the help's caption is sharp"

    machine.press("esc")
    assert machine.screenshot().crop(above_the_clock).tobytes() == before.crop(above_the_clock).tobytes()


def test_other_drivers_are_told_of_setup_and_their_forms_are_counted_and_listed(power_on):
    machine = power_on(firmware=with_drivers("probe_form_driver"), **on_advanced_tab())
    enter_setup(machine)
    probe = [line for line in machine.lines("debug") if line.startswith("probe: ")]
    assert probe[0] == "probe: entering setup"
    count = int(next(re.fullmatch(r"probe: DynamicPageCount (\d+)", line) for line in probe if "Count" in line)[1])

    open_row(machine, DRIVER_CONFIGURATION_ROW)
    texts = machine.texts()
    listed = texts[texts.index("Settings of expansion cards and other drivers") + 1 : texts.index("Main")]
    assert "Probe Form" in listed and len(listed) == count
    assert texts[texts.index("Main") :][: len(TABS)] == TABS, "the list has no tab of its own"
    open_row(machine, listed.index("Probe Form"))
    machine.wait_for_text("Advanced\\Driver Configuration\\Probe Form")
    machine.press("esc")
    machine.wait_for_text("Advanced\\Driver Configuration")
    assert "Probe Form" in machine.texts()


def test_another_drivers_value_is_routed_at_a_save_and_only_if_no_page_objects(power_on):
    machine = power_on(firmware=with_drivers("probe_form_driver"), **on_advanced_tab())
    enter_setup(machine)
    open_driver_page(machine, "Probe Form")

    def set_word():
        focus_row(machine, WORD)
        machine.type("1234")
        machine.press("enter")
        assert "1234" in machine.texts() and not routed(machine)

    set_word()
    machine.press("f7", "enter")
    assert "1234" not in machine.texts()
    set_word()

    open_row(machine, CONDITIONS)
    machine.wait_for_text("Hidden Row")
    machine.press("+")
    assert "Grayed Row" in machine.texts() and "Hidden Row" not in machine.texts()
    machine.press("end", "+", "esc", "f10", "enter")
    machine.wait_for_text("Submit error", "Saving is blocked.")
    machine.press("enter")
    assert machine.variable("ProbeWord") == b"\0\0"

    open_row(machine, CONDITIONS)
    machine.press("end", "-", "f10", "enter")
    machine.wait_for("RouteConfig &OFFSET=0&WIDTH=2&VALUE=1234")
    machine.wait_for_reset()
    assert machine.variable("ProbeWord") == b"\x34\x12"


def test_paths_looks_and_changing_forms_of_another_driver(power_on):
    machine = power_on(firmware=with_drivers("probe_form_driver"), **on_advanced_tab())
    enter_setup(machine)
    open_driver_page(machine, "Probe Form")

    open_row(machine, DEEP)
    machine.press("enter", "enter")
    path = next(text for text in machine.texts() if text.startswith("Advanced\\"))
    assert path.startswith("Advanced\\Driver Configuration\\Probe Form\\Deep") and path.endswith("...\\Last Level")
    machine.click(*BACK_BUTTON)
    machine.wait_for_text(LONG_LINK)
    machine.press("esc", "esc")

    open_row(machine, LOOKS)
    texts = machine.texts()
    assert any(text.startswith("A prompt that is far") and text.endswith("...") for text in texts)
    assert [text[:8] for text in texts if text.lower().startswith("ffsguid:")][-1:] == ["ffsguid:"]
    assert not any(text.startswith("FFSGUID:") for text in texts)
    assert {FOCUS_RED, (0xF5, 0xF5, 0xF5), (0xFF, 0xFF, 0x10), (0x64, 0x64, 0x64)} <= colors(
        machine, (8, 120, 698, 710)
    )
    machine.press("esc")

    open_row(machine, UPDATE)
    machine.wait_for_text("Added Question")
    machine.press("end", "enter")
    machine.wait_for_text("Added Row")
    machine.press("esc")

    open_row(machine, CALLBACKS)
    machine.press("end", "enter")
    machine.wait_for_text("SendForm Unsupported")
    machine.press("enter", "esc", "esc")
    machine.wait_for_text("Settings of expansion cards and other drivers")


def test_an_application_shows_a_drivers_forms_through_send_form(power_on):
    firmware = with_drivers("probe_form_driver")
    machine = power_on(Disk.booting("send_form"), timeout=0, firmware=firmware)
    machine.wait_for_text("Probe Form", "Word")
    assert "Overclock" not in machine.texts()
    machine.press("+", "esc")
    machine.wait_for_text("Changes Happened!!! Save/Discard the changes and exit !!!")
    machine.press("enter", "f7", "enter", "esc")
    machine.wait_for_text("SendForm: EFI_SUCCESS")


def test_a_save_inside_send_form_writes_the_drivers_value(power_on):
    # The session has no formset of setup's own, yet setup's own variables are among those of a save.
    machine = power_on(Disk.booting("send_form"), timeout=0, firmware=with_drivers("probe_form_driver"))
    machine.wait_for_text("Probe Form", "Word")
    machine.press("+", "f10", "enter")
    machine.wait_for_reset()
    assert machine.variable("ProbeWord") == b"\x01\x00"
