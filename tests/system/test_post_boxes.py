"""The post manager's boxes, called by an application while no graphic screen is up."""

import pytest
from PIL import ImageChops

from harness import Disk

# Resolution; the No button of a one-line question; the Ok, Cancel and close buttons of a box with a help line; the
# fourth row of the menu and the column of its scroll bar; a point on the progress box.
LAYOUTS = [
    ((1024, 768), (605, 421), ((416, 432), (602, 432), (677, 316)), (480, 279), 664, (511, 421)),
    ((1920, 1080), (1098, 595), ((818, 608), (1094, 608), (1202, 434)), (900, 387), 1112, (960, 598)),
]
THUMB, TRACK = (130, 133, 142), (8, 9, 11)


def idle_turn(machine, box):
    """The median time in microseconds of a turn of the box's loop while nothing happened."""
    return int(machine.wait_for(f"{box} median turn:").split()[-2])


@pytest.mark.parametrize("resolution, no_button, buttons, fourth_row, scroll_bar, progress", LAYOUTS)
def test_every_box_by_keys_and_clicks(power_on, resolution, no_button, buttons, fourth_row, scroll_bar, progress):
    machine = power_on(Disk.booting("post_boxes"), timeout=0, resolution=resolution)
    machine.wait_for_text("Type a letter")
    before = machine.screenshot()

    def is_as_before():
        return ImageChops.difference(before, machine.screenshot()).getbbox() is None

    # A turn of a loop without KVM stays well below the 50 ms of a tick, or keys would wait behind the ticks.
    machine.press("q")
    machine.wait_for_text("Question", "Go on?", "Yes", "No")
    machine.wait_for("idled")
    machine.press("enter")
    assert machine.wait_for("question:") == "question: EFI_SUCCESS 0"
    assert idle_turn(machine, "question") < 10_000
    machine.press("q")
    machine.click(*no_button)
    assert machine.wait_for("question:") == "question: EFI_SUCCESS 1"
    assert is_as_before()

    machine.press("h")
    machine.wait_for("idled")
    machine.press("f4")
    assert machine.wait_for("hot key:") == "hot key: EFI_SUCCESS 9 e"
    assert idle_turn(machine, "hot key") < 10_000
    machine.press("h", "right", "enter")
    assert machine.wait_for("hot key:") == "hot key: EFI_SUCCESS 1 0"
    for button, answer in zip(buttons, (0, 1, 1)):
        machine.press("h")
        machine.wait_for_text("Or use the buttons.")
        machine.click(*button)
        assert machine.wait_for("hot key:") == f"hot key: EFI_SUCCESS {answer} 0"
    assert is_as_before()

    machine.press("m")
    machine.wait_for("idled")
    assert [text for text in machine.texts() if text.startswith("Device")] == [
        f"Device {item}." for item in range(16) if item != 1
    ]
    # Fifteen rows of sixteen: the thumb takes most of the track.
    column = [machine.screenshot().convert("RGB").getpixel((scroll_bar, y)) for y in range(resolution[1])]
    assert 0.85 < column.count(THUMB) / (column.count(THUMB) + column.count(TRACK)) < 0.97
    machine.press("down", "enter")
    assert machine.wait_for("menu:") == "menu: EFI_SUCCESS 2"
    assert idle_turn(machine, "menu") < 10_000
    machine.press("m", "down", "esc")
    assert machine.wait_for("menu:") == "menu: EFI_ABORTED 0"
    machine.press("m")
    machine.click(*fourth_row)
    assert machine.wait_for("menu:") == "menu: EFI_SUCCESS 4"
    machine.press("e")
    machine.wait_for_text("Information", "No boot device detected.")
    machine.press("esc")
    assert machine.wait_for("menu:") == "menu: EFI_ABORTED 0"

    # A click is no key: the box stays and reports the next one.
    machine.press("p")
    machine.wait_for_text("Starting", "Copying", "40%")
    machine.click(*progress)
    machine.press("x")
    assert machine.wait_for("progress key:") == "progress key: 0 x"
    machine.press("esc")
    assert machine.wait_for("progress:") == "progress: EFI_SUCCESS EFI_SUCCESS"

    # The second notice takes the place of the first, which has no time limit and ignores the pointer, and then goes by
    # itself.
    machine.press("n")
    assert machine.wait_for("notice:") == "notice: EFI_SUCCESS"
    machine.click(resolution[0] // 2, resolution[1] // 2)
    assert not is_as_before()
    machine.press("t")
    machine.wait_for("notice:")
    assert is_as_before()
