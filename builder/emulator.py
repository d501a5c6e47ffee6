"""The emulated machine as a QEMU command line. `./run` and the system tests power on the same one."""

import functools
import os
import subprocess
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

from builder.errors import BuildError

ROOT = Path(__file__).resolve().parent.parent
FIRMWARE_BUILD = ROOT / "build" / "firmware"
FIRMWARE_IMAGE = FIRMWARE_BUILD / "firmware.fd"

SATA_PORTS = 6
USB_PORTS = 8
ROM_SIZE = 0x1000000
MEMORY_MIB = 512
# These three are the other ends of platform/emulator/.
DEBUG_CONSOLE_PORT = 0xE9
SERVICE_PORT = 0x3E8
SETTINGS_FILE = "opt/tavrik/settings"
ACCELERATOR_VARIABLE = "TAVRIK_ACCELERATOR"
# The verdict of the KVM trial, for the boot of the host that BOOT_ID names.
KVM_VERDICT = ROOT / "build" / "kvm_trial"
BOOT_ID = Path("/proc/sys/kernel/random/boot_id")
KVM_TRIAL_SECONDS = 5


def _quoted(value):
    return str(value).replace(",", ",,")


def setting_lines(settings):
    """Board settings as the reference platform reads them. A value is a number, a text or bytes."""

    def text(value):
        return value.hex() if isinstance(value, bytes) else value if isinstance(value, str) else str(int(value))

    return "".join(f"{name}={text(value)}\n" for name, value in settings.items())


@dataclass(frozen=True)
class Drive:
    image: Path
    bus: str = "sata"  # or "cdrom", "usb", "nvme", "m2" (NVMe behind a bridge; one at most)
    read_only: bool = False
    serial: str = None
    model: str = None  # only a SATA drive reports one


# A first instruction for a probe: FINIT, the letter K to the debug console, then out through the exit port.
_PROBE_CODE = bytes.fromhex("9bdbe3" "b04b" "e6e9" "e6f4" "f4ebfd")


def accelerator():
    """KVM where it really runs a machine, else QEMU's own translator.

    The answer is kept in the environment, so that the processes started after the first probe need none of their own.
    """
    if ACCELERATOR_VARIABLE not in os.environ:
        os.environ[ACCELERATOR_VARIABLE] = "tcg" if kvm_problem() else "kvm"
    return os.environ[ACCELERATOR_VARIABLE]


@functools.cache
def kvm_problem():
    """Why KVM cannot run the machine here, as the end of a sentence, or None where it can."""
    if not os.path.exists("/dev/kvm"):
        return "there is no /dev/kvm (where there should be, turn virtualisation on in the firmware settings)"
    if not os.access("/dev/kvm", os.R_OK | os.W_OK):
        return "this user may not open /dev/kvm (join its group: sudo adduser $USER kvm, then log in again)"
    if not _kvm_runs_code():
        return "/dev/kvm fails to run a machine, as on some nested virtual machines (check the host's settings)"
    return None


def _kvm_runs_code():
    """Some nested hosts offer /dev/kvm and then fail at the first x87 instruction, or never start it.

    Where it hangs, the trial waits out its whole time limit, so its verdict is kept until the host restarts.
    """
    try:
        boot = BOOT_ID.read_text().strip()
    except OSError:  # no /proc, as in some containers: nothing tells one boot from the next
        return _try_kvm()
    try:
        kept_boot, verdict = KVM_VERDICT.read_text().split()
        if kept_boot == boot:
            return verdict == "runs"
    except (OSError, ValueError):
        pass
    runs = _try_kvm()
    KVM_VERDICT.parent.mkdir(parents=True, exist_ok=True)
    written = KVM_VERDICT.with_name(f"{KVM_VERDICT.name}.{os.getpid()}")
    written.write_text(f"{boot} {'runs' if runs else 'fails'}\n")
    written.replace(KVM_VERDICT)
    return runs


def _try_kvm():
    with tempfile.TemporaryDirectory(prefix="tavrik-kvm-") as folder:
        rom, output = Path(folder) / "probe.rom", Path(folder) / "probe.out"
        # The reset vector lies 16 bytes below the end of the BIOS.
        rom.write_bytes(bytes([0xF4]) * 0xFFF0 + _PROBE_CODE.ljust(16, bytes([0xF4])))
        command = ["qemu-system-x86_64", "-accel", "kvm", "-machine", "q35", "-nodefaults", "-display", "none"]
        command += ["-m", "16", "-bios", str(rom), "-debugcon", f"file:{output}"]
        command += ["-device", "isa-debug-exit,iobase=0xf4,iosize=1"]
        try:
            subprocess.run(
                command, stdin=subprocess.DEVNULL, capture_output=True, timeout=KVM_TRIAL_SECONDS, check=False
            )
        except subprocess.TimeoutExpired:
            return False
        return output.exists() and output.read_bytes() == b"K"


@dataclass
class Emulator:
    firmware: Path
    variables: Path
    drives: list = field(default_factory=list)
    resolution: tuple = (1024, 768)  # the monitor's own; None for a machine without a display adapter
    settings: dict = field(default_factory=dict)
    pointer: bool = True
    network: bool = False
    flash_part: Path = None  # keeps what a firmware update writes; QEMU makes the file when it is missing
    clock: str = None  # the real-time clock at power-on, as 2025-03-05T14:07:00
    memory_file: Path = None  # holds the RAM, for a test that reads and writes it while the processor is stopped

    def command(self):
        command = ["qemu-system-x86_64", "-name", "Tavrik Setup", "-nodefaults", "-m", str(MEMORY_MIB)]
        machine = "q35,smm=off,vmport=off"
        if self.memory_file:
            memory = f"memory-backend-file,id=ram,size={MEMORY_MIB}M,share=on,mem-path={_quoted(self.memory_file)}"
            command += ["-object", memory]
            machine += ",memory-backend=ram"
        command += ["-machine", machine, "-accel", accelerator(), "-global", "ICH9-LPC.disable_s3=1"]
        command += ["-rtc", f"base={self.clock or 'localtime'}"]
        for flash in (self.firmware, self.variables):
            command += ["-drive", f"if=pflash,format=raw,file={_quoted(flash)}"]
        if self.settings:
            command += ["-fw_cfg", f"name={SETTINGS_FILE},string={_quoted(setting_lines(self.settings))}"]
        if self.resolution:
            command += ["-device", "VGA,romfile=,xres={},yres={}".format(*self.resolution)]
        command += ["-device", f"qemu-xhci,p2={USB_PORTS},p3={USB_PORTS}", "-device", "usb-kbd"]
        if self.pointer:
            command += ["-device", "usb-tablet"]
        if self.network:
            command += ["-netdev", "user,id=net,restrict=on", "-device", "virtio-net-pci,netdev=net,romfile="]
        if self.flash_part:
            command += [
                "-object",
                f"memory-backend-file,id=part,share=on,size={ROM_SIZE},mem-path={_quoted(self.flash_part)}",
            ]
            command += ["-device", "ivshmem-plain,memdev=part,addr=0x10"]
        return command + self._drive_options()

    def _drive_options(self):
        options, sata_ports = [], iter(range(SATA_PORTS))
        for number, drive in enumerate(self.drives):
            if drive.bus in ("sata", "cdrom"):
                port = next(sata_ports, None)
                if port is None:
                    raise BuildError(f"the machine has only {SATA_PORTS} SATA ports")
                device = f"{'ide-cd' if drive.bus == 'cdrom' else 'ide-hd'},bus=ide.{port}"
                device += f",model={_quoted(drive.model)}" if drive.model else ""
            elif drive.bus == "m2":
                options += ["-device", "pcie-root-port,id=m2,chassis=1"]
                device = "nvme,bus=m2"
            else:
                device = {"usb": "usb-storage,removable=on", "nvme": "nvme"}[drive.bus]
            access = "on" if drive.read_only or drive.bus == "cdrom" else "off"
            serial = _quoted(drive.serial or f"TVK{number + 1:09}")
            options += ["-drive", f"if=none,id=drive{number},format=raw,readonly={access},file={_quoted(drive.image)}"]
            options += ["-device", f"{device},drive=drive{number},serial={serial}"]
        return options
