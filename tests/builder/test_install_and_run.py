"""What a new user sees of the install, of `./run` before the machine powers on, and of `./test` and `./bench` before
they build, with apt, dpkg, CMake and the rest stood in for."""

import os
import re
import shutil
import subprocess
import textwrap

import pytest

from builder import emulator
from builder.commands import run
from builder.emulator import ROOT
from harness import guests

# Each line of --print-uris names a file and its size.
FAKE_APT = """#!/bin/sh
echo "apt-get $*"
echo "Get:1 http://archive/debian bookworm InRelease" && echo "debconf: delaying package configuration" >&2
case "$*" in
*--print-uris*) echo "'http://archive/a.deb' a.deb 1500000 SHA256:00" && echo "'http://archive/b.deb' b.deb 500000 SHA256:00" ;;
*--download-only*) ;;
*" install "*) [ -z "${APT_FAILS-}" ] || { echo "E: Sub-process /usr/bin/dpkg returned an error code (1)"; exit 100; } ;;
esac
"""


def fake_tools(folder, tools):
    folder.mkdir()
    for name, script in tools.items():
        (folder / name).write_text(script)
        (folder / name).chmod(0o755)
    return {**os.environ, "PATH": f"{folder}:{os.environ['PATH']}"}


@pytest.fixture
def checkout(tmp_path):
    """A copy of the scripts beside the real builder, with packages.txt naming two packages that are missing."""
    root = tmp_path / "checkout"
    (root / "scripts").mkdir(parents=True)
    for script in ("run", "test", "bench"):
        shutil.copy(ROOT / script, root)
    for script in ("install_packages", "run_tests.py", "configure"):
        shutil.copy(ROOT / "scripts" / script, root / "scripts")
    (root / "builder").symlink_to(ROOT / "builder")
    (root / "packages.txt").write_text("# Two of them\nalpha\nbeta\n")
    return root


@pytest.mark.parametrize("fails", [False, True])
def test_installing_shows_a_line_for_each_step_and_apts_output_only_on_a_failure(checkout, tmp_path, fails):
    tools = {"apt-get": FAKE_APT, "dpkg-query": "#!/bin/sh\nexit 1\n", "id": "#!/bin/sh\necho 0\n"}
    environment = fake_tools(tmp_path / "bin", tools) | ({"APT_FAILS": "1"} if fails else {})
    done = subprocess.run([checkout / "scripts" / "install_packages"], env=environment, capture_output=True, text=True)

    steps = """\
        Installing alpha beta and what they need (the log is build/install.log)
          updating the package lists
          downloading 2 packages, 2 MB
          unpacking and setting up
        """
    assert done.stdout == textwrap.dedent(steps)
    log = (checkout / "build" / "install.log").read_text()
    assert "debconf: delaying" in log
    if fails:
        assert done.returncode != 0
        assert done.stderr.startswith("The install failed") and done.stderr.endswith(log)
    else:
        assert (done.returncode, done.stderr) == (0, "")


def test_an_install_keeps_the_log_of_the_one_before_and_reports_only_its_own(checkout, tmp_path):
    tools = {"apt-get": FAKE_APT, "dpkg-query": "#!/bin/sh\nexit 1\n", "id": "#!/bin/sh\necho 0\n"}
    environment = fake_tools(tmp_path / "bin", tools)
    install = checkout / "scripts" / "install_packages"
    subprocess.run([install, "--only", "python3"], env=environment, capture_output=True, check=True)
    done = subprocess.run([install], env=environment | {"APT_FAILS": "1"}, capture_output=True, text=True)

    assert "downloading 2 packages, 2 MB" in done.stdout
    log = (checkout / "build" / "install.log").read_text()
    assert "python3" in log and "alpha beta" in log
    assert done.returncode != 0 and "alpha beta" in done.stderr and "python3" not in done.stderr


def test_sudo_that_cannot_ask_for_the_password_is_named_as_what_refused(checkout, tmp_path):
    sudo = "#!/bin/sh\necho 'sudo: a terminal is required to read the password' >&2\nexit 1\n"
    tools = {"apt-get": FAKE_APT, "dpkg-query": "#!/bin/sh\nexit 1\n", "id": "#!/bin/sh\necho 1000\n", "sudo": sudo}
    environment = fake_tools(tmp_path / "bin", tools)
    done = subprocess.run([checkout / "scripts" / "install_packages"], env=environment, capture_output=True, text=True)
    assert done.returncode != 0
    assert done.stderr.startswith("The install failed; sudo said:")
    assert "a terminal is required" in done.stderr and "apt" not in done.stderr


@pytest.mark.parametrize(
    "command, arguments, status, answers",
    [
        ("run", ["--help"], 0, ["usage: ./run"]),
        ("run", ["--bogus"], 1, ["unrecognized arguments: --bogus", "usage: ./run"]),
        ("run", ["--disk", "none"], 1, ["no file", "usage: ./run"]),
        ("test", ["--help"], 0, ["usage: ./test", "--jobs N"]),
        ("test", ["--only", "every"], 2, ["invalid choice: 'every'", "usage: ./test"]),
        ("test", ["--jobs", "0"], 2, ["0 is not a number from 1 up"]),
        ("bench", ["--help"], 0, ["usage: ./bench [PATTERN]"]),
        ("bench", ["--fast"], 2, ["no option --fast", "usage: ./bench"]),
    ],
)
def test_each_command_answers_its_options_before_installing_anything(checkout, command, arguments, status, answers):
    (checkout / "scripts" / "install_packages").write_text("#!/bin/sh\necho installing\nexit 1\n")
    done = subprocess.run([checkout / command, *arguments], capture_output=True, text=True, cwd=checkout)
    assert done.returncode == status
    assert "installing" not in done.stdout
    for answer in answers:
        assert answer in done.stdout + done.stderr


def recorder(calls):
    return f'#!/bin/sh\necho "$(basename "$0") $*" >>{calls}\n'


def test_jobs_sets_how_many_build_and_test_at_once(checkout, tmp_path):
    calls = tmp_path / "calls"
    environment = fake_tools(tmp_path / "bin", {"cmake": recorder(calls), "ctest": recorder(calls)})
    (tmp_path / "modules").mkdir()
    (tmp_path / "modules" / "pytest.py").write_text(
        f"import sys\nopen({str(calls)!r}, 'a').write('pytest ' + ' '.join(sys.argv[1:]) + '\\n')\n"
    )
    environment["PYTHONPATH"] = str(tmp_path / "modules")
    (checkout / "scripts" / "install_packages").write_text("#!/bin/sh\n")
    command = [checkout / "test", "--jobs", "3", "--only", "host", "--only", "system"]
    subprocess.run(command, env=environment, capture_output=True, check=False)

    called = calls.read_text().splitlines()
    assert [line for line in called if line.startswith("cmake --build")] == [
        "cmake --build --preset firmware --parallel 3",
        "cmake --build --preset host --parallel 3",
    ]
    assert any(re.match(r"ctest .*--parallel 3 ", line) for line in called)
    assert any(re.match(r"pytest .*--numprocesses 3 ", line) for line in called)


CMAKE_CONFIGURING = """#!/bin/sh
[ "$1" = --preset ] || exit 0
printf 'Preset CMake variables:\\n\\n  CMAKE_EXPORT_COMPILE_COMMANDS="ON"\\n  TAVRIK_HOST_FLAVOUR="test"\\n\\n'
echo "CMake Warning: something to see"
[ -z "${CONFIGURE_FAILS-}" ] || { echo "CMake Error: something wrong" >&2; exit 1; }
echo "-- Configuring done"
"""


@pytest.mark.parametrize("fails", [False, True])
def test_a_build_shows_what_cmake_says_but_not_the_presets_variables(checkout, tmp_path, fails):
    environment = fake_tools(tmp_path / "bin", {"cmake": CMAKE_CONFIGURING, "ctest": "#!/bin/sh\n"})
    (checkout / "scripts" / "install_packages").write_text("#!/bin/sh\n")
    environment |= {"CONFIGURE_FAILS": "1"} if fails else {}
    done = subprocess.run([checkout / "test", "--only", "host"], env=environment, capture_output=True, text=True)

    assert "Preset CMake variables" not in done.stdout and "CMAKE_EXPORT_COMPILE_COMMANDS" not in done.stdout
    assert "CMake Warning: something to see" in done.stdout
    assert ("CMake Error: something wrong" in done.stderr) == fails
    assert ("-- Configuring done" in done.stdout) != fails
    assert done.stdout.splitlines()[-1] == "0 passed, 1 failed"


def test_bench_says_when_no_figure_matches(checkout, tmp_path):
    environment = fake_tools(tmp_path / "bin", {"cmake": "#!/bin/sh\n"})
    (checkout / "scripts" / "install_packages").write_text("#!/bin/sh\n")
    (checkout / "build" / "bench" / "benchmarks").mkdir(parents=True)
    (checkout / "build" / "bench" / "benchmarks" / "benchmarks").write_text("#!/bin/sh\necho 'Figure  Time'\n")
    (checkout / "build" / "bench" / "benchmarks" / "benchmarks").chmod(0o755)
    (checkout / "benchmarks").mkdir()
    (checkout / "benchmarks" / "emulated_machine.py").write_text("")
    done = subprocess.run([checkout / "bench", "nosuch"], env=environment, capture_output=True, text=True)
    assert done.returncode == 1
    assert done.stderr.strip() == "no figure matches nosuch"


def test_run_prints_the_vnc_address_in_the_form_that_a_viewer_takes(capsys):
    # A viewer reads 127.0.0.1:5900 as display 5900, and refuses a vnc:// address.
    options = run._vnc_options()
    printed = capsys.readouterr().out
    port = int(re.search(r"(?<![:/])\b127\.0\.0\.1::(\d+)\b", printed)[1])
    assert "vnc://" not in printed
    assert options[options.index("-vnc") + 1] == f"127.0.0.1:{port - 5900}"


def make_package(folder, name, files):
    tree = folder / name
    (tree / "DEBIAN").mkdir(parents=True)
    (tree / "DEBIAN" / "control").write_text(
        f"Package: {name}\nVersion: 1\nArchitecture: amd64\nMaintainer: A <a@example.org>\nDescription: a\n"
    )
    for path, text in files.items():
        (tree / path).parent.mkdir(parents=True, exist_ok=True)
        (tree / path).write_text(text)
    subprocess.run(["dpkg-deb", "--build", tree, folder / f"{name}.deb"], capture_output=True, check=True)


def test_only_the_files_that_the_tests_use_are_unpacked_from_the_kernel(tmp_path, monkeypatch):
    kernel = "linux-image-6.1.0-9-amd64"
    used = {"boot/vmlinuz-6.1.0-9-amd64": "kernel", "lib/modules/6.1.0-9/kernel/fs/efivarfs/efivarfs.ko": "module"}
    unused = {"lib/modules/6.1.0-9/kernel/drivers/gpu/big.ko": "big", "usr/share/doc/linux/changelog": "doc"}
    debs = tmp_path / "debs"
    make_package(debs, kernel, used | unused)
    make_package(debs, "busybox-static", {"bin/busybox": "busybox"})
    apt_get = f'#!/bin/sh\nfor last; do :; done\ncase "$*" in *" download "*) cp {debs}/"$last".deb . ;; esac\n'
    apt_cache = f"#!/bin/sh\necho linux-image-amd64\necho '  Depends: {kernel}'\n"
    environment = fake_tools(tmp_path / "bin", {"apt-get": apt_get, "apt-cache": apt_cache})
    monkeypatch.setenv("PATH", environment["PATH"])
    monkeypatch.setattr(guests, "_PACKAGES", tmp_path / "packages")

    assert guests.linux_kernel().read_text() == "kernel"
    assert b"module" in guests.initramfs("true")
    folder = tmp_path / "packages" / "linux-image-amd64"
    assert {str(path.relative_to(folder)) for path in folder.rglob("*") if path.is_file()} == set(used)


def test_a_kvm_trial_that_hangs_is_made_once_for_each_boot_of_the_host(tmp_path, monkeypatch):
    calls = tmp_path / "calls"
    hangs = f"#!/bin/sh\necho trial >>{calls}\nexec sleep 30\n"
    monkeypatch.setenv("PATH", fake_tools(tmp_path / "bin", {"qemu-system-x86_64": hangs})["PATH"])
    boot = tmp_path / "boot_id"
    boot.write_text("first\n")
    monkeypatch.setattr(emulator, "BOOT_ID", boot, raising=False)
    monkeypatch.setattr(emulator, "KVM_VERDICT", tmp_path / "build" / "kvm_trial", raising=False)
    monkeypatch.setattr(emulator, "KVM_TRIAL_SECONDS", 0.5, raising=False)

    assert [emulator._kvm_runs_code() for _ in range(3)] == [False] * 3
    assert calls.read_text().count("trial") == 1
    boot.write_text("second\n")
    assert not emulator._kvm_runs_code()
    assert calls.read_text().count("trial") == 2
