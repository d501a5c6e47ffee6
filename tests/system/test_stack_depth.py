"""The deepest use of the boot-services stack, which the firmware's core, every driver and the timer share.

From a reset on, through setup's deepest journeys and a save, a quarter of the stack stays free.
"""

import time

import pytest

from builder.disks import Partition
from harness import Disk
from harness.setup import open_row
from test_dram_editor import DRAM_PAGE_ROW, QUESTION
from test_easy_tiles import SLOTS_0_AND_2, change_profile_drives_and_fan, enter_dashboard
from test_firmware_update import choose_and_confirm, rom
from test_profiles import PROFILES_ROW, SAVE_FILE_ROW, answer, choose_disk, type_name
from test_rgb_lighting import HINT
from test_setup_pages import TABS

PATTERN = bytes.fromhex("5a3ca5c33c5ac3a5")
RESET_POLLS = 1000  # of 10 ms
RGB_ROW, FIRMWARE_UPDATE_ROW = 0, 3  # of the Tool tab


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
    untouched = next((offset for offset in range(0, size, len(PATTERN)) if words[offset : offset + 8] != PATTERN), 0)
    assert 0 < in_use <= size - untouched, "the pattern is not where the processor's stack is"
    return size - untouched


def tune_the_fans_from_the_tools_grid(machine):
    machine.press("del")
    machine.wait_for_text("Silent")
    machine.press("down", "down", "right", "tab", "enter")
    machine.wait_for_text("Zentry Flash", "Ventaro Tuning")
    machine.press("right", "enter")
    machine.wait_for_text("All Fans Setting")
    machine.press(*["right"] * 4, "enter", "down", "right", "enter", "enter", "esc")
    machine.wait_for_text("CPU Fan 1 Setting", "Full Speed")
    machine.press("f1")
    machine.wait_for_text("Easy Mode Help")
    machine.press("enter", "f6")
    machine.wait_for_text("Easy Mode(F6)")


def walk_the_advanced_pages(machine):
    """From the Main tab: every tab, the boxes, the DRAM editor, the RGB screen, a profile file and a bad update."""
    machine.press(*["right"] * len(TABS))
    machine.wait_for_text("UEFI Version")
    for key, text in (("f1", "General Help"), ("f10", "Save configuration changes and exit setup?")):
        machine.press(key)
        machine.wait_for_text(text)
        machine.press("esc")

    machine.press("right")
    open_row(machine, DRAM_PAGE_ROW)
    open_row(machine, 0)
    machine.press("tab", "enter", "tab", "tab", "enter")
    machine.wait_for_text(QUESTION)
    machine.press("left", "enter")
    machine.wait_for_text("DRAM Frequency")

    machine.press("esc", "right", "right")
    open_row(machine, RGB_ROW)
    machine.wait_for_text(HINT)
    machine.press("esc")
    machine.wait_for_text("Description")
    open_row(machine, PROFILES_ROW)
    open_row(machine, SAVE_FILE_ROW)
    machine.press("tab", "p", "enter")
    answer(machine, "Please select a disk.", "enter", "esc", "enter")
    choose_disk(machine)
    type_name(machine, "PROFILE1")
    answer(machine, "User Default", "enter")
    answer(machine, "Profile saved.", "enter", "esc")

    open_row(machine, FIRMWARE_UPDATE_ROW)
    machine.wait_for_text("Rescan Device")
    choose_and_confirm(machine)
    machine.wait_for_text("Secure Flash check fail!")


def save_from_the_dashboard(machine):
    enter_dashboard(machine)
    machine.press("down", "down", "down")
    change_profile_drives_and_fan(machine)
    machine.press("f10")
    machine.wait_for_text("Save Changes and Exit")
    machine.press("enter")
    machine.wait_for_reset()
    machine.settle()


@pytest.mark.parametrize("resolution", [(1024, 768), (1920, 1080)])
def test_the_deepest_journeys_leave_a_quarter_of_the_stack_free(power_on, resolution):
    tampered = rom()[:100] + b"x" + rom()[101:]
    stick = Disk(partitions=[Partition({"M41QVA.ROM": tampered}, mebibytes=48)])
    machine = power_on(stick, easy_mode=True, resolution=resolution, settings=SLOTS_0_AND_2, memory=True)
    stack = paint_from_a_reset(machine)

    tune_the_fans_from_the_tools_grid(machine)
    walk_the_advanced_pages(machine)
    machine.reset()
    save_from_the_dashboard(machine)

    used = deepest_use(machine, stack)
    size = stack[1]
    print(f"deepest stack use at {resolution[0]}x{resolution[1]}: {used} of {size} bytes, {size - used} free")
    assert used <= size * 3 // 4, f"{used} of the stack's {size} bytes used"
