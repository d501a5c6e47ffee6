"""Pulling the plug while setup saves: every variable keeps its old value or takes its new one, and the machine boots.

TAVRIK_POWER_CUTS sets the number of cuts (a few by default); each comes at a random moment of the save or the reset after it.
"""

import os
import random
import time

import pytest

from harness import Disk, Machine
from test_easy_tiles import SLOTS_0_AND_2, change_profile_drives_and_fan, enter_dashboard

CUTS = int(os.environ.get("TAVRIK_POWER_CUTS", 3))


def values(machine):
    return {(variable.name, variable.guid): variable.data for variable in machine.nvram}


def change_and_save(machine):
    """On the dashboard: a memory profile and a fan mode in Setup, the drives' mode in TavrikPlatformConfig."""
    enter_dashboard(machine)
    machine.press("down", "down", "down")
    change_profile_drives_and_fan(machine)
    machine.press("f10")
    machine.wait_for_text("Save Changes and Exit")
    machine.press("enter")


@pytest.fixture(scope="module")
def reference(tmp_path_factory):
    """The variables before a save and after one that was allowed to end."""
    with Machine(
        Disk.booting("boot_report"), easy_mode=True, settings=SLOTS_0_AND_2, folder=tmp_path_factory.mktemp("reference")
    ) as machine:
        before = values(machine)
        change_and_save(machine)
        machine.wait_for_reset()
        machine.power_off()
        after = values(machine)
    changed = {name for name in before.keys() | after.keys() if before.get(name) != after.get(name)}
    assert {"Setup", "TavrikPlatformConfig"} <= {name for name, _ in changed}
    return before, after, changed


@pytest.mark.parametrize("seed", range(CUTS))
def test_a_save_cut_short_leaves_each_variable_old_or_new_and_the_machine_boots(power_on, reference, seed):
    before, after, changed = reference
    machine = power_on(Disk.booting("boot_report"), easy_mode=True, settings=SLOTS_0_AND_2)
    change_and_save(machine)
    time.sleep(random.Random(seed).uniform(0, 3.0))
    machine.power_off()

    now = values(machine)
    for name in changed:
        assert now.get(name) in (before.get(name), after.get(name)), name

    machine.power_on()
    machine.press("f11")
    machine.wait_for_text("Please select boot device:")
    machine.press("enter")
    machine.wait_for_text("booted as")
