"""The reference platform, from power-on to a loader."""

import struct

import pytest

from harness import EMPTY_STORE, Disk, Variable
from harness.setup import START_PAGE

EXIT_TAB = 7


def boot_order(machine):
    """The descriptions of the options of BootOrder, with their numbers."""
    numbers = [number for (number,) in struct.iter_unpack("<H", machine.variable("BootOrder"))]
    values = [machine.variable(f"Boot{number:04X}") for number in numbers]
    return {value[6:].decode("utf-16-le", "ignore").partition("\0")[0]: n for n, value in zip(numbers, values)}


def test_a_first_boot_waits_starts_the_usb_disk_and_keeps_its_variable(power_on):
    machine = power_on(Disk.booting("boot_report"), store=EMPTY_STORE, timeout=1)
    report = machine.wait_for("booted")
    assert report == f"booted as Boot{boot_order(machine)['UEFI: USB Disk']:04X}, start 1"
    assert "00000001 03051001" in machine.lines("status")

    machine.power_cycle()
    machine.wait_for("start 2")
    machine.reset()
    machine.wait_for("start 3")
    assert machine.variable("BootReportCount") == struct.pack("<I", 3)


def test_boot_options_follow_the_disks_and_keep_the_users_order(power_on):
    disks = [Disk.booting("boot_report", bus) for bus in ("usb", "cdrom", "sata", "nvme")]
    machine = power_on(*disks, Disk({"DATA.TXT": b"no loader here"}))
    machine.wait_for("hand-shake")
    found = boot_order(machine)
    nvme, sata, usb, cd = found
    assert list(found) == [f"UEFI: {n}" for n in ("NVMe Disk", "SATA Disk", "USB Disk", "CD/DVD Drive")]

    # An operating system adds an option of its own and reorders the rest; then the CD is taken out.
    machine.power_off()
    path = b"\x04\x04\x08\x00A\x00\x00\x00\x7f\xff\x04\x00"
    own = struct.pack("<IH", 1, len(path)) + "Own\0".encode("utf-16-le") + path
    order = struct.pack("<5H", found[usb], 0x20, found[cd], found[sata], found[nvme])
    machine.write_variables(Variable("Boot0020", own), Variable("BootOrder", order))
    drive = machine.emulator.drives.pop(1)
    machine.power_on()
    machine.wait_for("hand-shake")
    after = boot_order(machine)
    assert list(after)[:2] == [usb, "Own"] and cd not in after and len(after) == 4

    machine.emulator.drives.insert(1, drive)
    machine.power_cycle()
    machine.wait_for("hand-shake")
    assert list(boot_order(machine))[:2] == [usb, "Own"] and list(boot_order(machine))[-1] == cd


def test_only_the_administrator_starts_the_shell(power_on):
    # Passwords are asked for on entering setup only, so anything in the boot order starts without one.
    passwords = {
        "Setup": {4349: 1, START_PAGE: EXIT_TAB},
        "SetupPasswords": {0: "ME".encode("utf-16-le"), 32: "BOSS".encode("utf-16-le")},
    }
    stick = Disk({"README.TXT": b"no loader here"})
    machine = power_on(stick, timeout=0, resolution=(1920, 1080), patches=passwords)
    machine.wait_for_text("Enter Password")  # nothing to boot: setup
    assert not machine.variable("BootOrder") and "startup.nsh" not in machine.texts()
    machine.press(*"boss", "enter")
    machine.wait_for_text("Launch Built-in Shell")
    machine.press("end", "up", "enter")
    machine.wait_for_text("startup.nsh")
    machine.press_for_application(*"echo written >a fs0:\\OUT.TXT\n")
    assert machine.screenshot().size == (1920, 1080)
    machine.press_for_application(*"reset -s\n")
    machine.wait_for_shutdown()
    assert stick.read("OUT.TXT") == b"written\r\n"


def test_every_key_arrives_once_with_its_modifiers(power_on):
    # scan code, character, shift state, key code, PS/2 code
    records = {
        "a": "0 61 0 0 0",
        "+": "0 2B 0 0 0",
        "shift+space": "0 20 0 0 0",
        "shift+tab": "0 9 2 0 0",
        "ctrl+alt+f1": "B 0 28 0 0",
        "del": "8 0 0 0 53",
        "caps_lock": "0 0 0 31 0",
        "num_lock": "0 0 0 85 0",
        "scroll_lock": "0 0 0 103 0",
    }
    machine = power_on(Disk.booting("key_echo"), timeout=0)
    machine.wait_for_text("echoing keys")
    machine.set_board({f"reading.{number}": bytes(40) for number in range(5)})  # far more than the port's FIFO holds
    machine.press(*["a"] * 20, *records)
    assert machine.texts() == [f"key {record}" for record in [records["a"]] * 20 + list(records.values())]


@pytest.mark.parametrize(
    "machine_lacks",
    [
        {"pointer": False},
        {"resolution": None},
        {"store": EMPTY_STORE},
        {"settings": {"without": "all"}},
        {"pointer": False, "resolution": None, "store": EMPTY_STORE, "settings": {"without": "all"}},
    ],
    ids=["no mouse", "no display", "empty store", "no board protocols", "none of them"],
)
def test_a_machine_that_lacks_a_part_still_boots_its_system(power_on, machine_lacks):
    machine = power_on(Disk.booting("boot_report"), timeout=0, **machine_lacks)
    assert machine.wait_for("booted").endswith("start 1")
