"""The variable store of the emulated machine's flash: reading it, and writing one with given variables."""

import struct
from dataclasses import dataclass
from pathlib import Path
from uuid import UUID

from builder.errors import BuildError

EMPTY_STORE = Path("/usr/share/OVMF/OVMF_VARS_4M.fd")
GLOBAL_VARIABLE = UUID("8BE4DF61-93CA-11D2-AA0D-00E098032B8C")

NON_VOLATILE, BOOT_SERVICE_ACCESS, RUNTIME_ACCESS = 1, 2, 4

_VOLUME_HEADER_SIZE = 72
_STORE_HEADER = struct.Struct("<16xI8x")
_RECORD = struct.Struct("<HBxI28sII16s")
_RECORD_START = 0x55AA
_ADDED = 0x3F
_BEING_REPLACED = 0x3E


@dataclass(frozen=True)
class Variable:
    name: str
    data: bytes
    guid: UUID = GLOBAL_VARIABLE
    attributes: int = NON_VOLATILE | BOOT_SERVICE_ACCESS | RUNTIME_ACCESS
    authentication: bytes = bytes(28)  # monotonic count, time stamp and key index of a signed variable

    def pack(self):
        name = (self.name + "\0").encode("utf-16-le")
        fields = (self.attributes, self.authentication, len(name), len(self.data), self.guid.bytes_le)
        record = _RECORD.pack(_RECORD_START, _ADDED, *fields) + name + self.data
        return record + b"\xff" * (-len(record) % 4)


class VariableStore:
    """The live variables of a store image. `pack` gives an image that holds exactly those."""

    def __init__(self, image):
        self._image = image
        (size,) = _STORE_HEADER.unpack_from(image, _VOLUME_HEADER_SIZE)
        self._start, self._end = _VOLUME_HEADER_SIZE + _STORE_HEADER.size, _VOLUME_HEADER_SIZE + size
        self._variables = {}
        for state, variable in self._records():
            # A record that a power cut caught being replaced counts until its successor is complete.
            if state == _ADDED or (state == _BEING_REPLACED and (variable.name, variable.guid) not in self._variables):
                self.set(variable)

    @classmethod
    def load(cls, path=EMPTY_STORE):
        return cls(Path(path).read_bytes())

    def _records(self):
        offset = self._start
        while offset + _RECORD.size <= self._end:
            start, state, attributes, authentication, name_size, size, guid = _RECORD.unpack_from(self._image, offset)
            if start != _RECORD_START:
                return
            if state == 0xFF:  # a header that was never completed has no name and no data
                name_size = size = 0
            name_at = offset + _RECORD.size
            data_at = name_at + name_size
            name = self._image[name_at:data_at].decode("utf-16-le", "replace").rstrip("\0")
            data = self._image[data_at : data_at + size]
            yield state, Variable(name, data, UUID(bytes_le=guid), attributes, authentication)
            offset = (data_at + size + 3) & ~3

    def __iter__(self):
        return iter(self._variables.values())

    def find(self, name, guid=None):
        """The variable, or None. The GUID may be left out where the name alone is clear."""
        found = [variable for variable in self if variable.name == name and guid in (None, variable.guid)]
        if len(found) > 1:
            raise BuildError(f"several variables are called {name}")
        return found[0] if found else None

    def set(self, variable):
        """As in UEFI, empty data deletes."""
        key = (variable.name, variable.guid)
        if variable.data:
            self._variables[key] = variable
        else:
            self._variables.pop(key, None)

    def pack(self):
        records = b"".join(variable.pack() for variable in self)
        room = self._end - self._start
        if len(records) > room:
            raise BuildError("the variable store is full")
        return self._image[: self._start] + records.ljust(room, b"\xff") + self._image[self._end :]
