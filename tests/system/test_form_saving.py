"""Changing, discarding and saving values, through the firmware's own variable store and configuration routing."""

import re

from harness import with_drivers

# A board question in Setup, and the probe driver's buffer varstore, EFI varstore, named number and named text.
FIRST = "0 0 7 2A 62006F00720050"
CHANGED = "1 1234 4D 1F4 6B004F"
# The driver has set its word through the browser's callback.
SAVED = "1 BEEF 4D 1F4 6B004F"
RTC_ALARM_POWER_ON = 84


def _steps(machine):
    assert machine.wait_for("saving done", "console").strip() == "saving done: EFI_SUCCESS"
    reports = (re.search(r"saving: (\w+ \w+): (.*\S)", line) for line in machine.lines("console"))
    return dict(report.groups() for report in reports if report)


def test_values_reach_storage_only_at_a_save_and_survive_a_power_cycle(power_on):
    # With a network card the stock drivers' varstores are saved too, and none of them may fail the save.
    machine = power_on(firmware=with_drivers("probe_form_driver", "form_saving_driver"), network=True)
    steps = _steps(machine)
    assert steps.pop("defaults cache").split()[:4] == FIRST.split()[:4]
    assert steps == {
        "entered cache": FIRST,
        "entered storage": FIRST,
        "changed cache": CHANGED,
        "changed storage": FIRST,
        "discarded cache": FIRST,
        "discarded storage": FIRST,
        "saved cache": SAVED,
        "saved storage": SAVED,
        "defaults storage": SAVED,
        "restored cache": SAVED,  # from the user's defaults
    }
    assert machine.variable("Setup")[RTC_ALARM_POWER_ON] == 1

    machine.power_cycle()
    assert _steps(machine)["entered cache"] == SAVED
