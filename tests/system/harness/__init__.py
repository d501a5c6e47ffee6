"""Drives the emulated machine. docs/testing.md shows how."""

from builder.disks import DEFAULT_LOADER, Partition
from builder.variables import EMPTY_STORE, GLOBAL_VARIABLE, Variable
from harness.images import image_variant, payload, with_drivers
from harness.machine import WAIT_FOR_KEY, Machine, MachineError
from harness.media import Disk

__all__ = [
    "DEFAULT_LOADER",
    "EMPTY_STORE",
    "GLOBAL_VARIABLE",
    "WAIT_FOR_KEY",
    "Disk",
    "Machine",
    "MachineError",
    "Partition",
    "Variable",
    "image_variant",
    "payload",
    "with_drivers",
]
