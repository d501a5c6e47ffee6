"""Gives an unhinted TrueType font the bytecode that fits its letters to the pixel grid, through libttfautohint."""

import ctypes

from builder.errors import BuildError


def autohint(font: bytes) -> bytes:
    library = ctypes.CDLL("libttfautohint.so.1")
    hinted, size, message = ctypes.c_void_p(), ctypes.c_size_t(), ctypes.c_char_p()
    options = {
        "in-buffer": font,
        "in-buffer-len": ctypes.c_size_t(len(font)),
        "out-buffer": ctypes.byref(hinted),
        "out-buffer-len": ctypes.byref(size),
        "error-string": ctypes.byref(message),
        "hinting-range-min": 10,
        "hinting-range-max": 32,
        # A fixed date, so that the same fonts give the same image.
        "epoch": ctypes.c_ulonglong(0),
    }
    if library.TTF_autohint(",".join(options).encode(), *options.values()) != 0:
        raise BuildError(f"hinting failed: {message.value.decode()}")
    data = ctypes.string_at(hinted, size.value)
    ctypes.CDLL(None).free(hinted)
    return data
