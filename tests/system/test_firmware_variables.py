"""Variables that only the firmware writes: nobody else may make them, and a copy that someone made anyway takes no
function away."""

import struct

import pytest
from uuid import UUID

from builder.variables import BOOT_SERVICE_ACCESS, NON_VOLATILE, RUNTIME_ACCESS
from harness import Disk, Variable

BOOT_FLOW = UUID("EF152FB4-7B2F-427D-BDB4-7E0A05826E64")
SETUP = UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")
# Only the holder of the key can change or delete such a copy, the firmware included.
SIGNED_BY_THE_OS = NON_VOLATILE | BOOT_SERVICE_ACCESS | RUNTIME_ACCESS | 0x20
FIRMWARE_ONLY = ("BootFlow", "TPMBootFlow", "SystemAccess", "TVK_USBKEY_NAME")


def test_a_booted_program_can_make_no_firmware_variable_of_its_own(power_on):
    machine = power_on(Disk.booting("variable_squatter"), timeout=0)
    machine.wait_for_text("squatting done")
    reports = dict(line.split(": ", 1) for line in machine.lines("console") if ": " in line)
    for name in FIRMWARE_ONLY:
        assert reports[f"{name} with runtime access"] == "EFI_INVALID_PARAMETER"
        assert reports[f"{name} signed"] == "EFI_INVALID_PARAMETER"
    assert reports["Setup signed"] == "EFI_INVALID_PARAMETER"
    assert reports["Setup put back"] == "EFI_SUCCESS"
    # The platform locks the policy before it boots, so the rules must come from the driver's start.
    assert reports["A rule registered now"] == "EFI_WRITE_PROTECTED"
    assert any("BootFlow is guarded by the variable policy" in line for line in machine.lines("debug"))


@pytest.mark.parametrize("key, shown", [("f11", "Please select boot device:"), ("f6", "Zentry Flash")])
def test_a_boot_flow_that_only_its_signer_can_change_leaves_the_hot_keys_working(power_on, key, shown):
    squat = Variable("BootFlow", struct.pack("<I", 0), BOOT_FLOW, SIGNED_BY_THE_OS)
    machine = power_on(Disk.booting("logo_report"), variables=[squat])
    machine.press(key)
    machine.wait_for_text(shown)
    assert any("BootFlow cannot be written" in line for line in machine.lines("debug"))
