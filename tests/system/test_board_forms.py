"""The reference board's forms and the probe form, behind the firmware's own HII database and configuration routing."""

from harness import EMPTY_STORE, with_drivers
from test_stock_forms import GRAYED_OUT, SUPPRESSED, VISIBLE, take_census

CPU_FAN_MODE, SILENT = 4150, 1
NO_PASSWORDS_AND_QUIET_BOOT = bytes(64) + b"\x01"


def test_the_first_boot_seeds_the_variables_that_the_forms_then_show(power_on):
    machine = power_on(firmware=with_drivers("probe_form_driver", "form_census_driver"), store=EMPTY_STORE)
    formsets = take_census(machine)

    assert len(machine.variable("Setup")) == 4360
    assert machine.variable("Setup")[CPU_FAN_MODE] == SILENT
    assert machine.variable("SetupPasswords") == NO_PASSWORDS_AND_QUIET_BOOT

    board, probe = formsets["UEFI Configuration"], formsets["Probe Form"]
    assert board["routed"].keys() >= {"Setup", "CpuSetup", "TavrikPlatformConfig", "NBPlatformData", "SecureVarPresent"}
    assert probe["routed"].keys() >= {"ProbeWord", "ProbeData", "Count", "Title"}
    assert {*board["routed"].values(), *probe["routed"].values()} == {("EFI_SUCCESS",)}

    assert board["question"]["USB Drive Timeout"] == (VISIBLE, "20")
    assert board["question"]["Enclave Memory Size"] == (SUPPRESSED, str(128 << 20))
    assert probe["question"]["Named Text"] == (VISIBLE, "Probe")
    assert probe["question"]["Grayed Question"] == (GRAYED_OUT, "1")
