"""The emulated machine's RAM, and the firmware's records in it that lead to the boot-services stack.

The firmware maps memory one to one, so an address that it keeps is also an offset into the RAM.
"""

import mmap
import struct
from uuid import UUID

# The firmware's core puts a record that points to the system table on a 4 MiB boundary.
_SYSTEM_TABLE_POINTER = b"IBI SYST"
_SYSTEM_TABLE_ALIGNMENT = 0x400000
_CONFIGURATION_TABLE = 0x68  # in the system table: the number of entries, then their address
_CONFIGURATION_ENTRY = struct.Struct("<16sQ")
_HOB_LIST = UUID("7739F24C-93D7-11D4-9A3A-0090273FC14D").bytes_le
_HOB_HEADER = struct.Struct("<HH4x")
_MEMORY_ALLOCATION_HOB, _END_OF_HOBS = 0x0002, 0xFFFF
_MEMORY_ALLOCATION = struct.Struct("<16sQQ")  # the name, the address and the length
_STACK = UUID("4ED4BF27-4092-42E9-807D-527B1D00C9BD").bytes_le


class GuestMemory:
    """Read and written only while the processor is stopped (`Machine.paused`)."""

    def __init__(self, file):
        self._map = mmap.mmap(file, 0)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self._map.close()

    def read(self, address, size):
        return self._map[address : address + size]

    def write(self, address, data):
        self._map[address : address + len(data)] = data

    def _unpack(self, layout, address):
        return layout.unpack_from(self._map, address)

    def system_table(self):
        for address in range(_SYSTEM_TABLE_ALIGNMENT, len(self._map), _SYSTEM_TABLE_ALIGNMENT):
            if self.read(address, len(_SYSTEM_TABLE_POINTER)) == _SYSTEM_TABLE_POINTER:
                return self._unpack(struct.Struct("<Q"), address + len(_SYSTEM_TABLE_POINTER))[0]
        raise LookupError("the firmware has no system table yet")

    def configuration_table(self, wanted):
        count, entries = self._unpack(struct.Struct("<QQ"), self.system_table() + _CONFIGURATION_TABLE)
        for number in range(count):
            name, table = self._unpack(_CONFIGURATION_ENTRY, entries + number * _CONFIGURATION_ENTRY.size)
            if name == wanted:
                return table
        raise LookupError(f"no configuration table {UUID(bytes_le=wanted)}")

    def boot_stack(self):
        """The start and the size of the stack that the firmware's core and every boot-service driver run on."""
        hob = self.configuration_table(_HOB_LIST)
        while True:
            kind, length = self._unpack(_HOB_HEADER, hob)
            if kind == _END_OF_HOBS or length < _HOB_HEADER.size:
                raise LookupError("the firmware's hand-off list names no stack")
            if kind == _MEMORY_ALLOCATION_HOB:
                name, address, size = self._unpack(_MEMORY_ALLOCATION, hob + _HOB_HEADER.size)
                if name == _STACK:
                    return address, size
            hob += length
