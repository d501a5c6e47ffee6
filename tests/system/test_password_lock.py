"""What the setup password stands on holds against code that is not the firmware's, and against the OS's writes."""

import struct
from uuid import UUID

import pytest

from builder.emulator import FIRMWARE_IMAGE
from builder.image import FirmwareImage
from harness import DEFAULT_LOADER, Disk, Variable, payload
from harness.load_options import node, option
from harness.setup import START_PAGE, enter_setup, go_to, on_advanced_tab

SHELL_FILE = UUID("7C04A583-9E3E-4F1C-AD65-E05268D0B4D1")
PASSWORD_LOCK = UUID("E1B7C0A4-5D26-4F83-9A1E-73C84B2D69F0")
PASSWORD_POLICY = 4349
EXIT_TAB = 7
FOR_SETUP, ALWAYS = 1, 2
THIEF_ATTEMPTS = ("delete passwords", "clear passwords", "raise access", "lower policy", "delete policy", "unlock")


def with_passwords(policy, user=None):
    record = {32: "ABC".encode("utf-16-le")}
    if user:
        record[0] = user.encode("utf-16-le")
    return {"Setup": {PASSWORD_POLICY: policy, START_PAGE: EXIT_TAB}, "SetupPasswords": record}


def dxe_volume_name():
    """The name in the extended header of the volume that holds the drivers and the shell."""
    return UUID(bytes_le=FirmwareImage.load(FIRMWARE_IMAGE).volume.files[0].body[:16])


def planted_shell(road):
    """Boot0099 for the firmware's own shell, as root writes it through efivarfs, and the road that leads to it."""
    path = node(4, 7, dxe_volume_name().bytes_le) + node(4, 6, SHELL_FILE.bytes_le)
    lead = Variable("BootNext", struct.pack("<H", 0x99)) if road == "boot next" else Variable("BootOrder", b"\x99\0")
    return [option(0x99, path, "Shell"), lead]


def boot_at_once(machine, setup_bytes=None):
    """Starts the machine again with no wait at power-on, and `Setup` changed as the operating system may."""
    machine.power_off()
    if setup_bytes:
        machine.patch_variable("Setup", setup_bytes)
    machine.write_variables(Variable("Timeout", b"\0\0"))
    machine.power_on()


def boot_order(machine):
    value = machine.variable("BootOrder") or b""
    return struct.unpack(f"<{len(value) // 2}H", value)


@pytest.mark.parametrize("policy", [FOR_SETUP, ALWAYS])
@pytest.mark.parametrize("road", ["boot next", "boot order"])
def test_a_planted_shell_option_is_passed_over_and_left_out_of_the_boot_order(power_on, road, policy):
    # Were the shell to start, its script would turn the machine off.
    disk = Disk({DEFAULT_LOADER: payload("boot_report"), "startup.nsh": b"reset -s\r\n"})
    machine = power_on(disk, timeout=0, patches=with_passwords(policy), variables=planted_shell(road))
    if policy == ALWAYS:
        machine.wait_for_text("Enter Password")
        machine.press(*"abc", "enter")
    machine.wait_for_text("booted as")
    whole = machine.trace.lines
    assert not any("startup.nsh" in line.text for line in whole)
    assert any(line.kind == "debug" and "names the built-in shell" in line.text for line in whole)
    assert boot_order(machine) and 0x99 not in boot_order(machine)


def test_a_loader_from_boot_override_cannot_take_the_passwords_away(power_on):
    machine = power_on(Disk.booting("password_thief"), patches=with_passwords(ALWAYS, user="ME"))
    stored = machine.variable("SetupPasswords")
    machine.press("del")
    machine.wait_for_text("Enter Password")
    machine.press("m", "e", "enter")
    machine.wait_for_text("Load UEFI Defaults")
    go_to(machine, "Starts this entry now.")
    machine.press("enter")
    machine.wait_for("thief: done", "console")
    got = {line[len("thief: ") :].rsplit(" ", 1)[0]: line for line in machine.lines("console") if "thief: " in line}
    for attempt in THIEF_ATTEMPTS:
        assert not got[attempt].endswith("SUCCESS"), got[attempt]
    assert machine.variable("SetupPasswords") == stored
    assert machine.variable("SetupPasswordPolicy", PASSWORD_LOCK) == bytes([ALWAYS])

    assert machine.variable("Setup")[PASSWORD_POLICY] == 0

    boot_at_once(machine)
    machine.wait_for_text("Enter Password")  # the policy of every start holds, though Setup's byte was lowered


def test_a_policy_chosen_in_setup_holds_against_a_lower_byte_from_the_operating_system(power_on):
    machine = power_on(Disk.booting("boot_report"), **on_advanced_tab())
    enter_setup(machine)
    machine.press("right", "right", "right", "enter")
    machine.wait_for_text("Create New Password")
    machine.type("abc")
    machine.press("enter")
    machine.wait_for_text("Confirm New Password")
    machine.type("abc")
    machine.press("enter", "down", "down", "+")
    machine.wait_for_text("Always")
    machine.press("f10")
    machine.wait_for_text("Save Changes and Exit")
    machine.press("enter")
    machine.wait_for_reset()
    assert any(machine.variable("SetupPasswords")[32:64])
    assert machine.variable("SetupPasswordPolicy", PASSWORD_LOCK) == bytes([ALWAYS])

    boot_at_once(machine, {PASSWORD_POLICY: FOR_SETUP})  # as root writes it from the operating system
    machine.wait_for_text("Enter Password")
    assert not any("booted as" in line for line in machine.lines("console"))
    machine.press(*"abc", "enter")
    machine.wait_for_text("booted as")
