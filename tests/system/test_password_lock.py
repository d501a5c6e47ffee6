"""The built-in shell starts only from setup."""

import struct
from uuid import UUID

import pytest

from builder.emulator import FIRMWARE_IMAGE
from builder.image import FirmwareImage
from harness import DEFAULT_LOADER, Disk, Variable, payload
from harness.load_options import node, option
from harness.setup import START_PAGE

SHELL_FILE = UUID("7C04A583-9E3E-4F1C-AD65-E05268D0B4D1")
PASSWORD_POLICY = 4349
EXIT_TAB = 7
FOR_SETUP, ALWAYS = 1, 2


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
