"""The file browser on real FAT and USB drivers, run by a test application."""

from builder.disks import DEFAULT_LOADER, Partition
from harness import Disk
from harness.images import payload

OLD = bytes(range(256)) * 8


def choose_disk(machine, name):
    machine.press("enter")
    machine.wait_for_text("(Partition")
    names = list(dict.fromkeys(text for text in machine.texts() if "(Partition" in text))
    machine.press(*["down"] * names.index(name), "enter")
    return names


def test_browsing_and_saving(power_on):
    many = {f"MANY/P{number}.BIN": b"x" * 7 for number in range(2000)}
    sata = Disk(bus="sata", model="Test Drive", partitions=[Partition({DEFAULT_LOADER: payload("file_dialog")}), Partition(many)])
    stick = Disk({"Old Profile.bin": OLD}, mebibytes=1)
    machine = power_on(sata, stick, Disk({"A.BIN": b"a"}, bus="cdrom"), timeout=0, resolution=(1024, 768))
    machine.wait_for("browser: ready")
    machine.press("l")
    machine.screenshot("/tmp/pk/f0.png")
    machine.press("enter")
    machine.screenshot("/tmp/pk/f1.png")
    print(machine.texts())
    assert 0
