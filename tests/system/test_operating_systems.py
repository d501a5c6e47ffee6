"""Real loaders and a real operating system on the firmware, and what they ask of the next boot."""

import struct

from harness import GLOBAL_VARIABLE, Disk, Partition, Variable, guests, payload
from harness.load_options import file_node, option, partition_node
from harness.setup import START_PAGE, enter_setup

OWN = "3f8a61c4-7d2e-4b95-a0c7-5e19d84b62f3"
LINUX, GRUB = 0x30, 0x31
KERNEL_OPTIONS = "console=ttyS0 quiet panic=-1"
EXIT_TAB = {"Setup": {START_PAGE: 7}}

# A variable's file holds its attributes and then its value, and takes them in one write.
LINUX_SCRIPT = f"""
put() {{ (printf '\\7\\0\\0\\0'; cat) >/value; dd if=/value of="$1" bs=4k; }}
if [ ! -e FirstStart-{OWN} ]; then
    tail -c 2 BootCurrent-{GLOBAL_VARIABLE} | put FirstStart-{OWN}
    put Bgrt-{OWN} </sys/firmware/acpi/tables/BGRT
    head -c 2 /sys/firmware/acpi/bgrt/image | put BgrtImage-{OWN}
    printf '\\{GRUB:o}\\0' | put BootNext-{GLOBAL_VARIABLE}
else
    tail -c 2 BootCurrent-{GLOBAL_VARIABLE} | put SecondStart-{OWN}
    printf '\\1\\0\\0\\0\\0\\0\\0\\0' | put OsIndications-{GLOBAL_VARIABLE}
fi
"""
GRUB_SCRIPT = f"""
linux /vmlinuz {KERNEL_OPTIONS}
initrd /initrd
boot
"""


def test_linux_sees_the_logo_and_its_requests_steer_the_next_boots(power_on):
    files = {
        "vmlinuz": guests.linux_kernel(),
        "initrd": guests.initramfs(LINUX_SCRIPT),
        "EFI/debian/grubx64.efi": guests.grub(),
        "EFI/debian/grub.cfg": GRUB_SCRIPT.encode(),
    }
    system = Partition(files, 64)
    volume = partition_node(system.guid.bytes_le)
    variables = [
        option(LINUX, volume + file_node("\\vmlinuz"), "Linux", f"initrd=\\initrd {KERNEL_OPTIONS}"),
        option(GRUB, volume + file_node("\\EFI\\debian\\grubx64.efi"), "GRUB"),
        Variable("BootOrder", struct.pack("<2H", LINUX, GRUB)),
    ]
    machine = power_on(Disk(bus="sata", partitions=[system]), timeout=0, variables=variables)

    machine.wait_for_reset()
    assert machine.variable("FirstStart") == struct.pack("<H", LINUX)
    table = machine.variable("Bgrt")
    assert (table[:4], len(table), sum(table) % 256, table[38]) == (b"BGRT", 56, 0, 1)
    assert machine.variable("BgrtImage") == b"BM"

    machine.wait_for_reset()
    assert machine.variable("SecondStart") == struct.pack("<H", GRUB)
    assert machine.variable("BootNext") is None

    machine.wait_for("00000001 03050007", "status")  # setup is entered
    assert not any(machine.variable("OsIndications") or b"")


def test_an_option_added_in_the_shell_is_in_the_boot_menu(power_on):
    script = b'bcfg boot add 0 fs0:\\MINE.EFI "Added in the shell"\r\nreset\r\n'
    machine = power_on(Disk({"MINE.EFI": payload("boot_report"), "startup.nsh": script}), patches=EXIT_TAB)
    enter_setup(machine)
    machine.press("end", "up", "enter")  # Launch Built-in Shell
    machine.wait_for_text("startup.nsh")
    assert not machine.wait_for("(Tavrik, 0x", "console").endswith("0x00000000)")  # the shell's banner
    machine.press_for_application("enter")

    machine.wait_for_reset()
    machine.press("f11")
    machine.wait_for_text("Added in the shell")
    machine.press("down", "enter")
    machine.wait_for("booted as")
