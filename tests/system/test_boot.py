"""The options that an operating system writes, against the firmware's real disk and USB drivers."""

import struct

from harness import Disk, Variable
from harness.load_options import file_node, node, option, partition_node


def test_boot_next_is_used_once_and_short_forms_boot_past_broken_options(power_on):
    nvme = Disk.booting("boot_report", "nvme")
    machine = power_on(nvme, Disk.booting("boot_report", "usb"), timeout=0)
    machine.wait_for("start 1")
    machine.power_off()

    loader = file_node("\\EFI\\BOOT\\BOOTX64.EFI")
    any_usb_disk = node(3, 15, struct.pack("<HH3B", 0xFFFF, 0xFFFF, 8, 6, 0x50))
    machine.write_variables(
        Variable("Boot0020", b"\xff" * 11),
        option(0x21, partition_node(b"no such disk") + loader),
        option(0x22, partition_node(nvme.volumes[0].guid.bytes_le) + loader),
        option(0x23, any_usb_disk),
        Variable("BootOrder", struct.pack("<4H", 0x20, 0x21, 0x22, 0x23)),
        Variable("BootNext", struct.pack("<H", 0x23)),
    )
    machine.power_on()
    assert machine.wait_for("booted") == "booted as Boot0023, start 2"
    machine.reset()
    assert machine.wait_for("booted") == "booted as Boot0022, start 3"
    assert "80000002 03051002" in machine.lines("status")
