"""Boot options and their device paths, as an operating system writes them."""

import struct

from builder.variables import Variable

END = b"\x7f\xff\x04\x00"


def _terminated(text):
    return (text + "\0").encode("utf-16-le")


def node(kind, subtype, data):
    return struct.pack("<BBH", kind, subtype, 4 + len(data)) + data


def partition_node(signature):
    return node(4, 1, struct.pack("<I16x16sBB", 1, signature, 2, 2))


def file_node(path):
    return node(4, 4, _terminated(path))


def option(number, path, description="Own", command_line=None):
    value = struct.pack("<IH", 1, len(path + END)) + _terminated(description) + path + END
    return Variable(f"Boot{number:04X}", value + (_terminated(command_line) if command_line else b""))
