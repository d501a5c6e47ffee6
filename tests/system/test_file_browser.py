"""The file browser on real FAT and USB drivers, run by a test application."""

from builder.disks import DEFAULT_LOADER, Partition
from harness import Disk
from harness.images import payload

OLD_PROFILE = bytes(range(256)) * 8
# A save that a power cut stopped between its two renames: the old file waits under its spare name.
CUT_SHORT = {"Cut Short.BIN.0.OLD": b"old"}
# One whose cut tore the old file's rename across two directory sectors: only the complete new file is left.
TORN = {"Torn.BIN.0.NEW": b"new"}
# One that it stopped after the new file had taken the name, when only the old one was left to delete.
BESIDE_SPARE = {"X.BIN": b"the complete new file", "X.BIN.0.OLD": b"old"}
STICK = "QEMU QEMU HARDDISK (Partition 0)"


class WholeDisk(Disk):
    """Without the partition entry that mformat puts even into the boot sector of such a disk."""

    def create(self, image):
        drive = super().create(image)
        with open(image, "r+b") as file:
            file.seek(446)
            file.write(bytes(64))
        return drive


def open_browser(machine, command, disk):
    """Returns the names of the disks that it offers."""
    machine.press(command, "enter")
    names = list(dict.fromkeys(text for text in machine.texts() if "(Partition" in text))
    machine.press(*["down"] * names.index(disk), "enter")
    return set(names)


def test_opening_a_folder_deletes_no_file(power_on):
    stick = WholeDisk(BESIDE_SPARE, mebibytes=1)
    machine = power_on(Disk.booting("file_dialog", bus="sata", model="Test Drive"), stick, timeout=0)
    machine.wait_for("browser: ready")
    open_browser(machine, "l", STICK)
    machine.wait_for_text("X.BIN")
    machine.press("enter")
    assert machine.wait_for("loaded:") == f"loaded: {len(BESIDE_SPARE['X.BIN'])} bytes"
    assert stick.list() == sorted(BESIDE_SPARE)
    assert all(stick.read(name) == contents for name, contents in BESIDE_SPARE.items())


def test_browsing_and_saving(power_on):
    many = {f"MANY/P{number}.BIN": b"7 bytes" for number in range(2000)}
    partitions = [Partition({DEFAULT_LOADER: payload("file_dialog")}), Partition(many)]
    stick = WholeDisk({"Old Profile.bin": OLD_PROFILE, **CUT_SHORT, **TORN}, mebibytes=1)
    disks = Disk(bus="sata", model="Test Drive", partitions=partitions), stick, Disk({"A.BIN": b"a"}, bus="cdrom")
    machine = power_on(*disks, timeout=0)
    machine.wait_for("browser: ready")

    writable = {STICK, "Test Drive (Partition 1)", "Test Drive (Partition 2)"}
    offered = open_browser(machine, "l", "Test Drive (Partition 2)")
    assert offered > writable and "DVD" in (offered - writable).pop()
    # Into the folder and out again, four times.
    machine.press(*["enter"] * 2 * 4, "enter", "pgdn")
    machine.wait_for_text("..", ".BIN", "Size : 7")
    machine.press("enter")
    assert machine.wait_for("loaded:") == "loaded: 7 bytes"

    # A save that is given up, and one that fills the disk.
    for command, status in (("f", "EFI_ABORTED"), ("b", "EFI_VOLUME_FULL")):
        assert open_browser(machine, command, STICK) == writable
        machine.press("enter")
        machine.wait_for_text("File already exists, overwrite?")
        machine.press("left", "enter")
        assert machine.wait_for("transfer:") == f"transfer: {status}"
        machine.press("esc")
        assert machine.wait_for("browser:") == "browser: EFI_ABORTED"
        assert stick.list() == ["Cut Short.BIN", "Old Profile.bin", "Torn.BIN"]
        assert stick.read("Old Profile.bin") == OLD_PROFILE
        assert stick.read("Cut Short.BIN") == b"old"
        assert stick.read("Torn.BIN") == b"new"

    open_browser(machine, "s", STICK)
    machine.press("enter", "left", "enter")
    assert machine.wait_for("browser:") == "browser: EFI_SUCCESS"
    open_browser(machine, "s", STICK)
    machine.press("tab")
    machine.type("new")
    machine.press("enter")
    assert machine.wait_for("browser:") == "browser: EFI_SUCCESS"
    assert stick.list() == ["Cut Short.BIN", "Old Profile.bin", "Torn.BIN", "new.BIN"]
    assert stick.read("Old Profile.bin") == stick.read("new.BIN") == b"new contents"
