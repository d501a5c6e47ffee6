"""Installs what is missing, builds both presets, runs every check and test, and ends with one line that counts them all.
`./test` calls it."""

import argparse
import os
import subprocess
import sys
import time
from collections import Counter
from pathlib import Path
from xml.etree import ElementTree

ROOT = Path(__file__).resolve().parent.parent
REPORTS = ROOT / "build" / "reports"


def succeeds(*command, **environment):
    return subprocess.run(command, cwd=ROOT, env={**os.environ, **environment}, check=False).returncode == 0


def one_check(passed):
    return Counter(passed=1) if passed else Counter(failed=1)


def verdicts(report):
    """The test cases of a JUnit report by name. One that was skipped has not passed."""
    cases = ElementTree.parse(report).iter("testcase") if report.exists() else ()
    return [(case.get("name"), not {"failure", "error", "skipped"} & {part.tag for part in case}) for case in cases]


def tally(report, succeeded):
    """A run that failed, or ran nothing, counts as a failure even where its report shows none."""
    count = Counter("passed" if passed else "failed" for _, passed in verdicts(report))
    return count if count["failed"] or (succeeded and count) else count + Counter(failed=1)


def build(jobs):
    return all(
        succeeds("scripts/configure", preset)
        and succeeds("cmake", "--build", "--preset", preset, "--parallel", str(jobs))
        for preset in ("firmware", "host")
    )


def host_tests(jobs):
    """The test programs and the fuzz corpora. A program that writes a report of its own counts case by case."""
    summary, programs = REPORTS / "ctest.xml", REPORTS / "host"
    options = ("--test-dir", "build/host", "--parallel", str(jobs), "--output-on-failure", "--output-junit", summary)
    succeeded = succeeds("ctest", *options, GTEST_OUTPUT=f"xml:{programs}/")
    count = Counter()
    for name, passed in verdicts(summary):
        report = programs / f"{name}_tests.xml"
        count += tally(report, passed) if report.exists() else one_check(passed)
    return count if count["failed"] or (succeeded and count) else count + Counter(failed=1)


def system_tests(jobs):
    report = REPORTS / "pytest.xml"
    options = ("--quiet", "--numprocesses", str(jobs), "--durations=5", f"--junitxml={report}")
    return tally(report, succeeds(sys.executable, "-m", "pytest", *options))


STAGES = {
    "format": lambda _: one_check(succeeds("scripts/lint", "--only", "format")),
    "lint": lambda jobs: one_check(succeeds("scripts/lint", "--only", "lint", "--jobs", str(jobs))),
    "host": host_tests,
    "system": system_tests,
}


def run_stages(names, jobs):
    for report in REPORTS.rglob("*.xml"):
        report.unlink()
    REPORTS.mkdir(parents=True, exist_ok=True)
    total, lines = Counter(), []
    for name in names:
        print(f"== {name}", flush=True)
        start = time.monotonic()
        count = STAGES[name](jobs)
        total += count
        verdict = f"FAILED {count['failed']} of" if count["failed"] else "ok, all"
        lines.append(f"{name:8}{verdict} {count.total()} in {time.monotonic() - start:.0f} s")
    print("\n".join(["== summary", *lines]))
    return total


def positive(text):
    if not text.isdigit() or int(text) < 1:
        raise argparse.ArgumentTypeError(f"{text} is not a number from 1 up")
    return int(text)


def main():
    parser = argparse.ArgumentParser(
        prog="./test", description="Installs what is missing, builds, then runs every check and test."
    )
    parser.add_argument("--only", choices=STAGES, action="append", help="run just this stage (may be repeated)")
    processors = len(os.sched_getaffinity(0))
    parser.add_argument(
        "--jobs",
        type=positive,
        default=processors,
        metavar="N",
        help=f"build and test N at a time, each system test in a QEMU of its own (default: {processors}, one for each CPU)",
    )
    options = parser.parse_args()
    # The options are answered first, as installing can take minutes.
    if not succeeds("scripts/install_packages"):
        return 1
    total = run_stages(options.only or STAGES, options.jobs) if build(options.jobs) else one_check(False)
    print(f"{total['passed']} passed, {total['failed']} failed")
    return 1 if total["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
