"""Builds the firmware and powers the emulated machine on."""

import argparse
import os
import re
import shutil
import socket
import subprocess
import sys
from pathlib import Path

from builder.demo_disks import demonstration_drives
from builder.emulator import ACCELERATOR_VARIABLE, FIRMWARE_IMAGE, ROOT, Drive, Emulator, accelerator, kvm_problem
from builder.errors import BuildError
from builder.variables import EMPTY_STORE

VNC_PORTS = range(5900, 6000)
STATE_FILES = ("variables.fd", "flash.fd", "built.fd", "part.bin", "disk.img", "usb.img", "support.iso")


class Parser(argparse.ArgumentParser):
    def error(self, message):
        self.print_usage(sys.stderr)
        raise BuildError(message)


def _resolution(text):
    match = re.fullmatch(r"(\d+)x(\d+)", text)
    if not match or not (640 <= int(match[1]) <= 2560 and 480 <= int(match[2]) <= 1600):
        raise argparse.ArgumentTypeError(f"{text} is not a size from 640x480 to 2560x1600")
    return int(match[1]), int(match[2])


def _image(text):
    if not Path(text).is_file():
        raise argparse.ArgumentTypeError(f"there is no file {text}")
    return Path(text)


def _parse(arguments):
    parser = Parser(prog="./run", description=__doc__, epilog="Arguments after -- go to QEMU.", allow_abbrev=False)
    parser.add_argument("--fresh", action="store_true", help="forget the settings and the demonstration disks")
    parser.add_argument("--headless", action="store_true", help="serve VNC even where there is a display")
    parser.add_argument("--state", type=Path, default=ROOT / "state", metavar="DIR", help="where the settings persist")
    parser.add_argument("--resolution", type=_resolution, default="1024x768", metavar="WxH", help="of the monitor")
    for name, what in (("disk", "a SATA disk"), ("usb", "a USB disk"), ("cdrom", "a CD")):
        parser.add_argument(f"--{name}", type=_image, action="append", default=[], metavar="IMAGE", help=what)
    own = arguments.index("--") if "--" in arguments else len(arguments)
    return parser.parse_args(arguments[:own]), arguments[own + 1 :]


def _build(windowed):
    steps = (
        [ROOT / "scripts" / "install_packages", *(["qemu-system-gui"] if windowed else [])],
        [ROOT / "scripts" / "configure", "firmware"],
        ["cmake", "--build", "--preset", "firmware", "--target", "firmware_image", "demo_system", "rom_updater"],
    )
    if any(subprocess.run(step, cwd=ROOT, check=False).returncode for step in steps):
        raise BuildError("the build failed")


def _prepare_state(state, fresh):
    state.mkdir(parents=True, exist_ok=True)
    for name in STATE_FILES if fresh else ():
        (state / name).unlink(missing_ok=True)
    if not (state / "variables.fd").exists():
        shutil.copyfile(EMPTY_STORE, state / "variables.fd")
    # The machine can rewrite its flash. That lasts until the build gives another image than the one last flashed.
    built = state / "built.fd"
    if not built.exists() or built.read_bytes() != FIRMWARE_IMAGE.read_bytes():
        shutil.copyfile(FIRMWARE_IMAGE, state / "flash.fd")
        shutil.copyfile(FIRMWARE_IMAGE, built)


def _drives(options):
    given = [Drive(image) for image in options.disk]
    given += [Drive(image, "usb", read_only=not os.access(image, os.W_OK)) for image in options.usb]
    drives = given or demonstration_drives(options.state)
    if options.cdrom:
        drives = [drive for drive in drives if drive.bus != "cdrom"] + [Drive(cd, "cdrom") for cd in options.cdrom]
    return drives


def _vnc_options():
    for port in VNC_PORTS:
        with socket.socket() as probe:
            if probe.connect_ex(("127.0.0.1", port)) != 0:
                # A viewer reads HOST:N as the Nth display, that is port 5900 + N, and HOST::PORT as the port itself.
                print(f"The screen is at 127.0.0.1::{port} for a VNC viewer. Ctrl+C powers the machine off.")
                return ["-display", "none", "-vnc", f"127.0.0.1:{port - VNC_PORTS.start}"]
    raise BuildError("no port is free for VNC")


def main(arguments):
    options, qemu_arguments = _parse(arguments)
    windowed = not options.headless and bool(os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"))
    _build(windowed)
    _prepare_state(options.state, options.fresh)
    machine = Emulator(
        options.state / "flash.fd",
        options.state / "variables.fd",
        _drives(options),
        options.resolution,
        flash_part=options.state / "part.bin",
    )
    if accelerator() != "kvm":
        reason = kvm_problem() or f"{ACCELERATOR_VARIABLE} asks for {accelerator()}"
        print(f"QEMU runs without KVM, so the machine is slow: {reason}.")
    command = machine.command() + (["-display", "gtk"] if windowed else _vnc_options()) + qemu_arguments
    print("Press Del or F2 while the logo shows to enter setup.")
    sys.stdout.flush()
    os.execvp(command[0], command)
