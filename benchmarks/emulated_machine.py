"""The speed figures that need the whole machine, measured in QEMU and printed in the columns of the others."""

import os
import re
import statistics
import sys
import time

from builder.emulator import ACCELERATOR_VARIABLE, FIRMWARE_BUILD, FIRMWARE_IMAGE
from builder.image import STOCK_SCREENS, STOCK_TPM_PROBE, FirmwareImage
from harness import EMPTY_STORE, Disk, Machine
from harness.images import cached

REPETITIONS = 5
BOOT_FIGURE, BOOT_AT_MOST = "power-on to the loader", 1.25
SETUP_FIGURE = "setup in the emulator"
KEY_SAMPLES = 40


class PlainMachine(Machine):
    """Powers on without waiting for the reference platform, which the stock image does not have."""

    def wait_for_reset(self):
        pass


def stock_image():
    image = FirmwareImage.load()
    image.remove(*STOCK_SCREENS)
    image.disable_early_module(STOCK_TPM_PROBE)  # ours is built without it too
    return image.pack()


def milliseconds_to_loader(machine):
    start = time.monotonic()
    machine.power_on()
    machine.wait_for("started", "loader")
    elapsed = time.monotonic() - start
    machine.power_off()
    return elapsed * 1000


def measure_boot():
    """The least of several boots of each, in turns. The first boots fill NVRAM and are the slowest."""
    options = {"timeout": 0, "settings": {"trace": 0}, "store": EMPTY_STORE}
    ours = PlainMachine(Disk.booting("first_instruction", "sata"), **options)
    stock = PlainMachine(Disk.booting("first_instruction", "sata"), firmware=cached("stock.fd", stock_image), **options)
    times = [(milliseconds_to_loader(ours), milliseconds_to_loader(stock)) for _ in range(1 + REPETITIONS)]
    return map(min, zip(*times))


class TimedMachine(Machine):
    """Remembers when it last sent input, which is where a latency starts."""

    sent_at = 0.0

    def _send(self, events):
        self.sent_at = time.monotonic()
        super()._send(events)


def milliseconds_until_the_screen_changes(machine, before):
    while machine.screenshot(settle=False) == before:
        pass
    return (time.monotonic() - machine.sent_at) * 1000


def measure_setup():
    """From DEL to the first frame of setup, and from a key that moves the focus to the pixels that it changes."""
    with TimedMachine(resolution=(1920, 1080)) as machine:
        machine.wait_for_text("Press F2 or DEL to run Setup.")
        logo = machine.screenshot()
        machine.press("del")
        machine.wait_for_text("Main")
        first_frame = milliseconds_until_the_screen_changes(machine, logo)
        machine.press("right", "right")  # the Advanced page, a list of links
        machine.wait_for_text("CPU Configuration")
        keys = []
        for number in range(KEY_SAMPLES):
            before = machine.screenshot()
            machine.press("down" if number % 8 < 4 else "up")
            keys.append(milliseconds_until_the_screen_changes(machine, before))
    return first_frame, statistics.median(keys), statistics.quantiles(keys, n=20)[-1]


def report(name, value, unit):
    print(f"{name:36} {value:9.1f} {unit}")


def report_setup():
    first_frame, median, slow = measure_setup()
    report("DEL to the first setup frame", first_frame, "ms")
    report("key to pixels, median", median, "ms")
    report("key to pixels, 95th percentile", slow, "ms")
    image = FirmwareImage.load(FIRMWARE_IMAGE)
    image.pack()
    used, size = image.space
    report("size of the driver", (FIRMWARE_BUILD / "images" / "tavrik_setup.efi").stat().st_size / 1024, "KiB")
    report("flash used by the image", used / 1024, f"KiB of {size / 1024:,.0f}")


def report_boot():
    ours, stock = measure_boot()
    met = ours / stock <= BOOT_AT_MOST
    figures = (
        f"{ours:9.3f} ms   {'the stock boot phase':20} {stock:9.3f} ms   {ours / stock:6.2f}   {BOOT_AT_MOST:7.2f}"
    )
    print(f"{BOOT_FIGURE:36} {figures}   {'ok' if met else 'MISSED'}")
    return met


def main(pattern=""):
    met = True
    if re.search(pattern, BOOT_FIGURE, re.IGNORECASE):
        met = report_boot()
    if re.search(pattern, SETUP_FIGURE, re.IGNORECASE):
        # These are reported as a machine without KVM shows them, whatever this host has.
        os.environ[ACCELERATOR_VARIABLE] = "tcg"
        report_setup()
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
