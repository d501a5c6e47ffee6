"""The disks of a machine that was given none, so that booting and the tools that use a disk can be tried at once."""

from builder.disks import DEFAULT_LOADER, Partition, make_cd, make_fat_disk, make_gpt_disk
from builder.emulator import FIRMWARE_BUILD, Drive
from builder.rom import rom_image

_README = b"Screen captures and setup profiles are saved on this disk. The ROM file is a firmware update.\r\n"
_SUPPORT_FILES = {
    "SATADRV/DRIVER.TXT": b"The driver copy tool brings this folder to a USB disk.\r\n",
    "SATADRV/X64/STORAGE.INF": b"; A stand-in for a storage driver.\r\n",
}


def demonstration_drives(folder):
    """Makes the images that `folder` lacks. What the user saved on the others stays."""
    system, stick, support = folder / "disk.img", folder / "usb.img", folder / "support.iso"
    if not system.exists():
        make_gpt_disk(system, [Partition({DEFAULT_LOADER: FIRMWARE_BUILD / "images" / "demo_system.efi"})])
    if not stick.exists():
        make_fat_disk(stick, {"README.TXT": _README, "M41QV110.ROM": rom_image("P1.10")}, mebibytes=128, label="TAVRIK")
    if not support.exists():
        make_cd(support, _SUPPORT_FILES)
    return [Drive(system, model="Tavrik Demo SSD"), Drive(support, "cdrom", model="Tavrik DVD"), Drive(stick, "usb")]
