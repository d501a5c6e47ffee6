"""The post manager's boxes, called by an application while no graphic screen is up."""

import pytest
from PIL import ImageChops

from harness import Disk

# Resolution; the No button of a one-line question; the fourth row of the menu.
LAYOUTS = [((1024, 768), (605, 421), (480, 279)), ((1920, 1080), (1098, 595), (900, 387))]


@pytest.mark.parametrize("resolution, no_button, fourth_row", LAYOUTS)
def test_every_box_by_keys_and_clicks(power_on, resolution, no_button, fourth_row):
    machine = power_on(Disk.booting("post_boxes"), timeout=0, resolution=resolution)
    machine.wait_for_text("Type a letter")
    before = machine.screenshot()

    def is_as_before():
        return ImageChops.difference(before, machine.screenshot()).getbbox() is None

    machine.press("q")
    machine.wait_for_text("Question", "Go on?", "Yes", "No")
    machine.wait_for("idled")
    machine.press("enter")
    assert machine.wait_for("question:") == "question: EFI_SUCCESS 0"
    assert int(machine.wait_for("median turn:").split()[2]) < 10_000
    machine.press("q")
    machine.click(*no_button)
    assert machine.wait_for("question:") == "question: EFI_SUCCESS 1"
    assert is_as_before()

    machine.press("h", "f4")
    assert machine.wait_for("hot key:") == "hot key: EFI_SUCCESS 9 e"
    machine.press("h", "right", "enter")
    assert machine.wait_for("hot key:") == "hot key: EFI_SUCCESS 1 0"

    machine.press("m")
    assert [text for text in machine.texts() if text.startswith("Device")] == [
        f"Device {item}." for item in range(16) if item != 1
    ]
    machine.press("down", "enter")
    assert machine.wait_for("menu:") == "menu: EFI_SUCCESS 2"
    machine.press("m", "down", "esc")
    assert machine.wait_for("menu:") == "menu: EFI_ABORTED 0"
    machine.press("m")
    machine.click(*fourth_row)
    assert machine.wait_for("menu:") == "menu: EFI_SUCCESS 4"
    machine.press("e")
    machine.wait_for_text("Information", "No boot device detected.")
    machine.press("esc")
    assert machine.wait_for("menu:") == "menu: EFI_ABORTED 0"

    machine.press("p")
    machine.wait_for_text("Starting", "Copying", "40%")
    machine.press("esc")
    assert machine.wait_for("progress:") == "progress: EFI_SUCCESS EFI_SUCCESS"

    # The second notice takes the place of the first, which has no time limit, and then goes by itself.
    machine.press("n")
    assert machine.wait_for("notice:") == "notice: EFI_SUCCESS"
    assert not is_as_before()
    machine.press("t")
    machine.wait_for("notice:")
    assert is_as_before()
