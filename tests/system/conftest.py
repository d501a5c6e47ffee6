"""The `power_on` fixture. A failed test leaves its screenshots and logs in build/failures/."""

import re
import shutil

import pytest

from builder.emulator import ROOT, accelerator
from harness import Machine

FAILURES = ROOT / "build" / "failures"
_failed = pytest.StashKey()


def pytest_configure(config):
    """Probes the accelerator once, before the workers start: they inherit the answer."""
    if not hasattr(config, "workerinput"):
        accelerator()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item):
    report = (yield).get_result()
    if report.failed:
        item.stash[_failed] = True
        report.sections.append(("screenshots and logs", str(_evidence_folder(item))))


def _evidence_folder(item):
    return FAILURES / re.sub(r"[^\w.-]+", "_", item.name)


def _keep_evidence(machine, folder):
    folder.mkdir(parents=True)
    for log in machine.folder.glob("*.log"):
        shutil.copy(log, folder)
    if machine.running and machine.emulator.resolution:
        machine.screenshot(folder / "screen.png", settle=False)


@pytest.fixture
def power_on(request, tmp_path):
    """Takes the arguments of `Machine` and returns one that is switched on."""
    machines = []

    def start(*disks, **options):
        machines.append(Machine(*disks, folder=tmp_path / f"machine{len(machines)}", **options))
        machines[-1].power_on()
        return machines[-1]

    evidence = _evidence_folder(request.node)
    shutil.rmtree(evidence, ignore_errors=True)
    yield start
    for machine in machines:
        try:
            if request.node.stash.get(_failed, False):
                _keep_evidence(machine, evidence / machine.folder.name)
        finally:
            machine.power_off()
            shutil.rmtree(machine.folder)
