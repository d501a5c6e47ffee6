"""The deepest use of the boot-services stack, which the firmware's core, every driver and the timer share.

From a reset on, through setup's deepest journeys and a save, a quarter of the stack stays free. A reset leaves the RAM
as it is, so the measure spans several boots. Each of the two journeys that walk folders comes first in a boot of its own,
while no glyph has been drawn yet: the first drawing of a glyph goes deepest.
"""

import time

import pytest

from builder.disks import Partition
from harness import Disk
from harness.setup import START_PAGE, enter_setup, open_row
from test_dram_editor import DRAM_PAGE_ROW, QUESTION
from test_easy_tiles import SLOTS_0_AND_2, change_profile_drives_and_fan
from test_firmware_update import choose_and_confirm, rom
from test_profiles import (
    DRIVER_COPY_ROW,
    PROFILES_ROW,
    TOOL_TAB,
    save_to_a_file,
    support_cd,
)
from test_rgb_lighting import HINT
from test_setup_pages import TABS

PATTERN = bytes.fromhex("5a3ca5c33c5ac3a5")
RESET_POLLS = 1000  # of 10 ms
RGB_ROW, FIRMWARE_UPDATE_ROW = 0, 3  # of the Tool tab
# The update's search for images and the driver copy walk folders this deep, and no deeper.
DEEPEST_FOLDER = "/".join(["D"] * 32)


def paint_from_a_reset(machine):
    """Resets the machine and fills its whole stack with the pattern before the first instruction runs again.

    Returns the stack's start and size, which stay the same from one boot to the next.
    """
    with machine.paused() as memory:
        stack = memory.boot_stack()
        machine.mark()
        machine.qmp.execute("system_reset")
        for _ in range(RESET_POLLS):
            if machine.qmp.execute("query-status")["status"] == "prelaunch":
                break
            time.sleep(0.01)
        else:
            pytest.fail("the machine did not take the reset")
        memory.write(stack[0], PATTERN * (stack[1] // len(PATTERN)))
    machine.wait_for_reset()
    return stack


def deepest_use(machine, stack):
    """The bytes from the top of the stack down to the lowest word that is no longer the pattern."""
    start, size = stack
    with machine.paused() as memory:
        assert memory.boot_stack() == stack, "the stack moved"
        in_use = start + size - machine.registers()["RSP"]
        words = memory.read(start, size)
    offsets = range(0, size, len(PATTERN))
    untouched = next((offset for offset in offsets if words[offset : offset + len(PATTERN)] != PATTERN), size)
    assert 0 < in_use <= size - untouched, "the pattern is not where the processor's stack is"
    return size - untouched


def copy_the_deepest_driver_tree(machine):
    open_row(machine, DRIVER_COPY_ROW)
    machine.wait_for_text("Select Disk")
    machine.press("enter")
    assert machine.wait_for("driver copy:") == "driver copy: EFI_SUCCESS"


def walk_the_tool_tab(machine):
    """An update found in the deepest folder and refused, the RGB screen and a profile saved to a file."""
    open_row(machine, FIRMWARE_UPDATE_ROW)
    machine.wait_for_text("Rescan Device")
    choose_and_confirm(machine)
    machine.wait_for_text("Secure Flash check fail!")
    machine.press("enter")

    open_row(machine, RGB_ROW)
    machine.wait_for_text(HINT)
    machine.press("esc")
    machine.wait_for_text("Description")
    open_row(machine, PROFILES_ROW)
    save_to_a_file(machine)
    machine.press("esc")


def walk_the_other_tabs(machine):
    """From the Tool tab: every tab, the help and the save box, and the DRAM editor of the Overclock tab."""
    machine.press(*["right"] * len(TABS))
    machine.wait_for_text("Copy RAID Driver")
    for key, text in (("f1", "General Help"), ("f10", "Save configuration changes and exit setup?")):
        machine.press(key)
        machine.wait_for_text(text)
        machine.press("esc")
    machine.press(*["left"] * (TABS.index("Tool") - TABS.index("Overclock")))
    open_row(machine, DRAM_PAGE_ROW)
    open_row(machine, 0)
    machine.press("tab", "enter", "tab", "tab", "enter")
    machine.wait_for_text(QUESTION)
    machine.press("left", "enter")
    machine.wait_for_text("DRAM Frequency")
    machine.press("esc")


def switch_to_easy_mode(machine):
    """The dashboard opens with the first tile in focus."""
    machine.press("f6")
    machine.wait_for_text("DRAM Information")


def tune_the_fans_from_the_tools_grid(machine):
    machine.press("down", "down", "right", "tab", "enter")
    machine.wait_for_text("Zentry Flash", "Ventaro Tuning")
    machine.press("right", "enter")
    machine.wait_for_text("All Fans Setting")
    machine.press(*["right"] * 4, "enter", "down", "right", "enter", "enter", "esc")
    machine.wait_for_text("CPU Fan 1 Setting", "Full Speed")
    machine.press("f1")
    machine.wait_for_text("Easy Mode Help")
    machine.press("enter")


def save_from_the_dashboard(machine):
    machine.press("f10")
    machine.wait_for_text("Save Changes and Exit")
    machine.press("enter")
    machine.wait_for_reset()
    machine.settle()


@pytest.mark.parametrize("resolution", [(1024, 768), (1920, 1080)])
def test_the_deepest_journeys_leave_a_quarter_of_the_stack_free(power_on, resolution):
    tampered = rom()[:100] + b"x" + rom()[101:]
    stick = Disk(partitions=[Partition({f"{DEEPEST_FOLDER}/M41QVA.ROM": tampered}, mebibytes=48)])
    drivers = support_cd({f"{DEEPEST_FOLDER}/A.SYS": b"a driver"})
    on_tool_tab = {"Setup": {START_PAGE: TOOL_TAB}}
    machine = power_on(stick, drivers, resolution=resolution, patches=on_tool_tab, settings=SLOTS_0_AND_2, memory=True)
    stack = paint_from_a_reset(machine)

    enter_setup(machine)
    copy_the_deepest_driver_tree(machine)
    machine.reset()
    enter_setup(machine)
    walk_the_tool_tab(machine)
    walk_the_other_tabs(machine)
    switch_to_easy_mode(machine)
    machine.press("down", "down", "down")
    change_profile_drives_and_fan(machine)
    machine.press("f6")  # and back, which gives the first tile the focus again
    switch_to_easy_mode(machine)
    tune_the_fans_from_the_tools_grid(machine)
    save_from_the_dashboard(machine)

    used = deepest_use(machine, stack)
    size = stack[1]
    print(f"deepest stack use at {resolution[0]}x{resolution[1]}: {used} of {size} bytes, {size - used} free")
    assert used <= size * 3 // 4, f"{used} of the stack's {size} bytes used"
