"""User profiles and the driver copy, from the Tool tab, on real NVRAM, FAT and USB drivers."""

import random

import pytest

from builder.disks import Partition
from harness import Disk
from harness.setup import START_PAGE, enter_setup, open_row

TOOL_TAB = 3
DRIVER_COPY_ROW, PROFILES_ROW = 1, 2
SAVE_SLOT_ROW, LOAD_SLOT_ROW, SAVE_FILE_ROW, LOAD_FILE_ROW = 0, 1, 6, 7
CPU_FAN_MODE = 4150
BLOB_OFFSET = 0x55
STICK = "QEMU QEMU HARDDISK"


def on_tool_tab():
    return {"patches": {"Setup": {START_PAGE: TOOL_TAB, CPU_FAN_MODE: 2}}}


def open_profiles(machine):
    enter_setup(machine)
    open_row(machine, PROFILES_ROW)
    machine.wait_for_text("Save Profile to Disk")


def start_with_another_fan_mode(machine):
    machine.patch_variable("Setup", {CPU_FAN_MODE: 3})
    machine.power_on()
    open_profiles(machine)


def answer(machine, question, *keys):
    machine.wait_for_text(question)
    machine.press(*keys)


def saved_fan_mode(machine):
    machine.press("f10", "enter")
    machine.wait_for_reset()
    return machine.variable("Setup")[CPU_FAN_MODE]


def test_a_slot_brings_settings_back_after_a_restart(power_on):
    machine = power_on(**on_tool_tab())
    open_profiles(machine)
    open_row(machine, SAVE_SLOT_ROW)
    answer(machine, "User Default 1", "enter")
    machine.wait_for("profile: EFI_SUCCESS")
    assert machine.variable("TVK_USER_DEF_NAME00") == "User Default 1".ljust(21, "\0").encode("utf-16-le")
    assert machine.variable("TVK_USER_DEF00")[:4] == bytes.fromhex("08110000")

    machine.power_off()
    start_with_another_fan_mode(machine)
    open_row(machine, LOAD_SLOT_ROW)
    answer(machine, "[ User Default 1 ] has been restored.", "enter")
    assert machine.variable("Setup")[CPU_FAN_MODE] == 3
    # "Save Changes and Continue", which by itself would go on to boot.
    machine.press("esc", *["right"] * 4)
    open_row(machine, 2)
    answer(machine, "Save configuration and exit?", "enter")
    machine.wait_for_reset()
    assert machine.variable("Setup")[CPU_FAN_MODE] == 2


def choose_disk(machine):
    """The only writable one. The name box then has the keyboard."""
    machine.press("enter")
    disks = {text for text in machine.texts() if "(Partition" in text}
    assert disks == {f"{STICK} (Partition 1)"}
    machine.press("enter", "tab")


def type_name(machine, name):
    machine.press("end", *["backspace"] * len("PROFILE1.BIN"))
    machine.type(name)
    machine.press("enter")


def save_to_a_file(machine):
    """From the profiles page: the settings as they stand, as PROFILE1.BIN on the only writable disk."""
    open_row(machine, SAVE_FILE_ROW)
    machine.press("tab", "p", "enter")
    answer(machine, "Please select a disk.", "enter", "esc", "enter")
    choose_disk(machine)
    type_name(machine, "PROFILE1")
    answer(machine, "User Default", "enter")
    answer(machine, "Profile saved.", "enter")


def test_a_file_brings_settings_back_and_bad_ones_do_not(power_on):
    stick = Disk(partitions=[Partition({"KEPT/NOTE.TXT": b"x"})])
    machine = power_on(stick, Disk({"A.BIN": b"a"}, bus="cdrom"), **on_tool_tab())
    open_profiles(machine)
    save_to_a_file(machine)
    good = stick.read("PROFILE1.BIN")
    assert (len(good), sum(good) % 256, good[0x38]) == (61525, 0, 2)
    assert good[BLOB_OFFSET + 4 + CPU_FAN_MODE] == 2

    # Enter alone keeps the old file, and so does giving up at the name.
    machine.press("enter")
    choose_disk(machine)
    type_name(machine, "PROFILE1")
    answer(machine, "File already exists, overwrite?", "enter")
    assert "Enter Profile Name" not in machine.texts()
    machine.press("enter")
    answer(machine, "File already exists, overwrite?", "left", "enter")
    answer(machine, "Enter Profile Name", "esc", "esc")
    machine.wait_for("profile: EFI_SUCCESS")
    assert stick.list() == ["KEPT/", "KEPT/NOTE.TXT", "PROFILE1.BIN"]
    assert stick.read("PROFILE1.BIN") == good

    flipped, foreign = bytearray(good), bytearray(good)
    flipped[BLOB_OFFSET + 4 + CPU_FAN_MODE] ^= 4
    foreign[0:2] = good[1], good[0]
    machine.power_off()
    volume = stick.volumes[0]
    volume.write({"FLIPPED.BIN": flipped, "EMPTY.BIN": b"", "FOREIGN.BIN": foreign, "HIDDEN.BIN": good})
    volume.hide("HIDDEN.BIN")
    start_with_another_fan_mode(machine)
    open_row(machine, LOAD_FILE_ROW)
    machine.press("enter")
    disks = list(dict.fromkeys(text for text in machine.texts() if "(Partition" in text))
    machine.press(*["down"] * disks.index(f"{STICK} (Partition 1)"), "enter")
    listed = {text for text in machine.texts() if text.endswith(".BIN") or text in ("KEPT", "..")}
    assert listed == {"KEPT", "PROFILE1.BIN", "FLIPPED.BIN"}
    machine.press("enter")
    machine.wait_for_text("..")
    machine.press("enter", "down")
    machine.wait_for_text("Profile Name : User Default", "Model Name : Tavrik Reference Board", "BIOS Ver : P")

    machine.press("tab")
    for name in ("FLIPPED", "EMPTY", "FOREIGN"):
        type_name(machine, name)
        answer(machine, "File Corrupted", "enter")
    type_name(machine, "PROFILE1")
    answer(machine, "Restore the profile and update the current BIOS setting.", "enter", "esc")
    assert saved_fan_mode(machine) == 3

    open_profiles(machine)
    open_row(machine, LOAD_FILE_ROW)
    machine.press("enter", *["down"] * disks.index(f"{STICK} (Partition 1)"), "enter", "tab")
    type_name(machine, "PROFILE1")
    answer(machine, "Restore the profile and update the current BIOS setting.", "left", "enter")
    answer(machine, "Profile successfuly restored.", "enter")
    assert saved_fan_mode(machine) == 2


def start_driver_copy(power_on, *disks):
    machine = power_on(*disks, **on_tool_tab())
    enter_setup(machine)
    open_row(machine, DRIVER_COPY_ROW)
    return machine


def support_cd(files):
    return Disk({f"SATADRV/{name}": data for name, data in files.items()}, bus="cdrom")


@pytest.mark.parametrize("has_cd, message", [(False, "Please Insert Support CD"), (True, "Please Connect USB Disk")])
def test_driver_copy_asks_for_what_is_missing(power_on, has_cd, message):
    machine = start_driver_copy(power_on, support_cd({"A.SYS": b"a"}) if has_cd else Disk())
    machine.wait_for_text("Copy Driver", message)


def test_driver_copy_brings_a_tree_to_the_stick_until_that_is_full(power_on):
    files = {"README.TXT": b"new", "EMPTY.CAT": b"", "X64/Deep/A long name.sys": random.Random(1).randbytes(10_000)}
    stick = Disk({"README.TXT": b"an older and longer text"}, mebibytes=1)
    machine = start_driver_copy(power_on, support_cd(files), stick)
    machine.wait_for_text("Select Disk", STICK)
    machine.press("enter")
    machine.wait_for_text("Copy Files...", "A long name.sys")
    machine.wait_for("driver copy: EFI_SUCCESS")
    assert stick.list() == sorted([*files, "X64/", "X64/Deep/"])
    assert {name: stick.read(name) for name in files} == files

    machine.power_off()
    volume = stick.volumes[0]
    volume.write({"X64/Deep/A long name.sys": b""})
    volume.write({"FILLER": bytes(volume.free_bytes() - 4096)})
    machine.power_on()
    enter_setup(machine)
    open_row(machine, DRIVER_COPY_ROW)
    answer(machine, "Select Disk", "enter")
    answer(machine, "Error Occur When Copy Files. Please Check Disk and Try Again.", "enter")
    machine.wait_for("driver copy: EFI_VOLUME_FULL")
