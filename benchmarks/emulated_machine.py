"""The speed figures that need the whole machine, measured in QEMU and printed in the columns of the others."""

import re
import sys
import time

from builder.image import STOCK_SCREENS, STOCK_TPM_PROBE, FirmwareImage
from harness import EMPTY_STORE, Disk, Machine
from harness.images import cached

REPETITIONS = 5
BOOT_FIGURE, BOOT_AT_MOST = "power-on to the loader", 1.25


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


def main(pattern=""):
    if not re.search(pattern, BOOT_FIGURE, re.IGNORECASE):
        return 0
    ours, stock = measure_boot()
    met = ours / stock <= BOOT_AT_MOST
    figures = (
        f"{ours:9.3f} ms   {'the stock boot phase':20} {stock:9.3f} ms   {ours / stock:6.2f}   {BOOT_AT_MOST:7.2f}"
    )
    print(f"{BOOT_FIGURE:36} {figures}   {'ok' if met else 'MISSED'}")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
