"""Boot options, their names and the boot menus, against the firmware's real disk and USB drivers."""

import struct
from uuid import UUID

from harness import DEFAULT_LOADER, Disk, Partition, Variable, payload
from harness.load_options import file_node, node, option, partition_node
from harness.setup import START_PAGE, enter_setup, on_advanced_tab, open_row

LOADER = file_node("\\EFI\\BOOT\\BOOTX64.EFI")
LEGACY_DEVICE_ORDER = UUID("A56074DB-65FE-45F7-BD21-2D2BDD8E9652")


def test_boot_next_is_used_once_and_short_forms_boot_past_broken_options(power_on):
    nvme = Disk.booting("boot_report", "nvme")
    machine = power_on(nvme, Disk.booting("boot_report", "usb"), timeout=0)
    machine.wait_for("start 1")
    machine.power_off()

    any_usb_disk = node(3, 15, struct.pack("<HH3B", 0xFFFF, 0xFFFF, 8, 6, 0x50))
    machine.write_variables(
        Variable("Boot0020", b"\xff" * 11),
        option(0x21, partition_node(b"no such disk") + LOADER),
        option(0x22, partition_node(nvme.volumes[0].guid.bytes_le) + LOADER),
        option(0x23, any_usb_disk),
        Variable("BootOrder", struct.pack("<4H", 0x20, 0x21, 0x22, 0x23)),
        Variable("BootNext", struct.pack("<H", 0x23)),
        # Garbage in the other variables that an operating system may write.
        Variable("Key0001", b"\xff" * 9),
        Variable("Key0002", struct.pack("<IIH2H", 3 << 30, 0, 0x22, 0x0D, 0)),
        Variable("LegacyDevOrder", struct.pack("<IH", 1, 0xFFFF) + b"\xff" * 5, LEGACY_DEVICE_ORDER),
        Variable("Driver0000", b"\x01\x00\x00\x00\xff\xff"),
    )
    machine.power_on()
    assert machine.wait_for("booted") == "booted as Boot0023, start 2"
    machine.reset()
    assert machine.wait_for("booted") == "booted as Boot0022, start 3"
    assert "80000002 03051002" in machine.lines("status")


def installed_system(number, name, bus, contents=None, **drive):
    """A disk, and the option that an installer would write for it."""
    volume = Partition(contents or {DEFAULT_LOADER: payload("boot_report")})
    return Disk(bus=bus, partitions=[volume], **drive), option(
        number, partition_node(volume.guid.bytes_le) + LOADER, name
    )


def test_the_boot_menu_names_drives_by_their_ports_and_comes_back_after_a_failed_boot(power_on):
    empty, broken = installed_system(0x20, "Broken", "sata", {"README.TXT": b"No loader"}, model="Old Disk")
    sata, loader = installed_system(0x21, "OS Loader", "sata", model="SSD 860")
    nvme, fast = installed_system(0x22, "Fast", "m2")
    machine = power_on(empty, sata, nvme, variables=[broken, loader, fast], settings={"boot_options": 0})
    machine.press("f11")
    machine.wait_for_text("Please select boot device:", "OS Loader (SATA3_1: SSD 860)", "Fast (M2_1: ")
    machine.press("enter")
    machine.wait_for("80000002 03051002", "status")
    machine.wait_for_text("Please select boot device:")
    machine.press("down", "enter")
    assert machine.wait_for("booted") == "booted as Boot0021, start 1, from the menu"


def test_legacy_devices_are_named_and_ranked_for_the_bios(power_on):
    disks = Disk(bus="sata", model="First"), Disk(bus="sata", model="Second"), Disk(bus="cdrom", model="DVD"), Disk()
    machine = power_on(*disks, settings={"legacy_bios": 1, "boot_options": 0})
    machine.press("f11")
    machine.wait_for_text("SATA3_0: First", "SATA3_1: Second", "SATA3_2: DVD", "USB: Flash Disk")
    usual = machine.variable("LegacyDevOrder")
    first, second, third, optical = struct.unpack("<6x3H6xH", usual)
    machine.press("down", "enter")
    assert machine.wait_for("legacy boot", "board") == f"legacy boot: {second} {first} {third} {optical}"
    machine.wait_for_text("Please select boot device:")
    machine.press("esc")
    assert machine.wait_for("legacy boot", "board") == f"legacy boot: {first} {second} {third} {optical}"


def test_the_platform_boots_the_first_option_itself_when_it_asks_for_that(power_on):
    machine = power_on(Disk.booting("boot_report"), settings={"fast_boot": 1})
    machine.wait_for("fast boot", "platform")
    machine.wait_for("booted as Boot0000")

    machine = power_on(settings={"fast_boot": 1, "boot_options": 0})
    machine.wait_for("No operating system was found.")


def test_a_slot_made_in_setup_is_offered_at_the_next_start(power_on):
    disk, system = installed_system(0x21, "OS Loader", "sata", model="SSD")
    boot_tab_and_slots = {"Setup": {START_PAGE: 5, 4268: 1, 4270: 2}}
    machine = power_on(disk, variables=[system], patches=boot_tab_and_slots, settings={"boot_options": 0})
    enter_setup(machine)
    open_row(machine, 1)
    machine.wait_for_text("Add a Device")
    machine.press("end", "enter")
    machine.wait_for_text("Select a Boot device", "OS Loader (SATA3_0: SSD)")
    machine.press("enter", "enter")
    machine.wait_for_text("Boot Device 8: OS Loader")
    machine.power_off()
    machine.write_variables(Variable("Timeout", bytes(2)))
    machine.power_on()
    machine.wait_for_text("Please select the boot drive.", "Boot Device 8", "UEFI will continue to boot now.")
    machine.wait_for("booted as Boot0021")


def test_a_volume_is_repaired_and_then_configured_in_its_drivers_form(power_on):
    machine = power_on(**on_advanced_tab(), settings={"health": 1, "health_after_repair": 2})
    enter_setup(machine)
    open_row(machine, 7)
    machine.wait_for_text("Simulated RAID Driver     Failed")
    machine.press("end", "enter")
    machine.wait_for_text("RAID Volume     Repair Required")
    machine.press("end", "enter")
    machine.wait_for_text("The volume is not available.")
    machine.press("enter")
    machine.wait_for_text("Import the Volume")
    machine.press("enter", "esc")
    machine.wait_for_text("RAID Volume     Healthy")


def test_the_boot_menu_scrolls_through_sixteen_options_and_offers_setup_and_the_default(power_on):
    volume = Partition({DEFAULT_LOADER: payload("boot_report")})
    path = partition_node(volume.guid.bytes_le) + LOADER
    systems = [option(0x40 + number, path, f"System {number + 1}") for number in range(16)]
    order = Variable("BootOrder", struct.pack("<16H", *(0x40 + (number + 5) % 16 for number in range(16))))
    machine = power_on(Disk(partitions=[volume]), variables=[*systems, order], settings={"boot_options": 0})
    machine.press("f11")
    machine.wait_for_text("Please select boot device:", "System 15")
    assert machine.texts().count("Entering Boot Menu...") == 1
    assert not any(text.startswith("System 16") for text in machine.texts())  # drawn with its disk's name
    top = machine.screenshot()
    machine.press(*["down"] * 15)
    machine.wait_for_text("System 16")
    end = machine.screenshot()
    # The thumb of the scroll bar, right of the rows, runs from the first row to the last but one, then one row lower.
    thumb_top, thumb_bottom = (663, 180), (663, 550)
    assert top.getpixel(thumb_top) == end.getpixel(thumb_bottom) != top.getpixel(thumb_bottom)
    machine.press("enter")
    assert machine.wait_for("booted") == "booted as Boot004F, start 1, from the menu"

    machine.reset()
    machine.press("f11")
    machine.wait_for_text("Boot Default")
    machine.press("tab", "tab", "enter")
    assert machine.wait_for("booted") == "booted as Boot0045, start 2"

    machine.reset()
    machine.press("f11")
    machine.wait_for_text("Enter Setup")
    machine.press("tab", "enter")
    machine.wait_for_text("Main", "Exit", "Description")


def test_without_devices_the_boot_menu_offers_a_reboot(power_on):
    machine = power_on(settings={"boot_options": 0})
    machine.press("f11")
    machine.wait_for_text("Information", "No boot device detected.", "Reboot")
    machine.press("tab", "tab", "enter")
    machine.wait_for_reset()


def test_without_a_display_there_is_no_boot_menu_and_the_boot_goes_on(power_on):
    machine = power_on(Disk.booting("boot_report"), resolution=None)
    machine.press("f11")
    assert machine.wait_for("booted") == "booted as Boot0000, start 1"
    assert not any("BBS MENU" in line for line in machine.lines("console"))
