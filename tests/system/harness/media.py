"""The disks of a test's machine."""

from builder.disks import DEFAULT_LOADER, Partition, make_cd, make_fat_disk, make_gpt_disk
from builder.emulator import Drive
from harness.images import payload


class Disk:
    """A disk whose image is made when its machine is.

    `contents` is what builder.disks takes. A USB disk is one FAT volume and a SATA or NVMe disk has one partition,
    unless `partitions` says otherwise. The remaining arguments are those of `Drive`.
    """

    def __init__(self, contents=None, bus="usb", mebibytes=32, partitions=None, **drive):
        self._contents, self._mebibytes, self._partitions = contents or {}, mebibytes, partitions
        self._drive = {"bus": bus, **drive}
        self.volumes = []

    @classmethod
    def booting(cls, name, bus="usb", **options):
        """A disk whose default loader is that test application."""
        return cls({DEFAULT_LOADER: payload(name)}, bus, **options)

    def create(self, image):
        if self._drive["bus"] == "cdrom":
            make_cd(image, self._contents)
        elif self._drive["bus"] == "usb" and self._partitions is None:
            self.volumes = [make_fat_disk(image, self._contents, self._mebibytes)]
        else:
            self.volumes = make_gpt_disk(image, self._partitions or [Partition(self._contents, self._mebibytes)])
        return Drive(image, **self._drive)

    def read(self, name):
        return self.volumes[0].read(name)

    def list(self):
        return self.volumes[0].list()
