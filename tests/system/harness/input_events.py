"""Keys and pointer movements as QEMU's input events, for a keyboard with the US layout."""

_PLAIN = dict(
    zip(
        "`-=[]\\;',./ \n\t",
        "grave_accent minus equal bracket_left bracket_right backslash semicolon apostrophe comma dot slash spc ret tab".split(),
    )
)
_SHIFTED = dict(zip('~!@#$%^&*()_+{}|:"<>?', "`1234567890-=[]\\;',./"))
_NAMES = {"enter": "ret", "del": "delete", "space": "spc", "pageup": "pgup", "pagedown": "pgdn", **_PLAIN}
_AXIS_RANGE = 0x8000


def _codes(key):
    if len(key) > 1 and "+" in key[:-1]:
        modifier, rest = key.split("+", 1)
        return [modifier, *_codes(rest)]
    if key in _SHIFTED or (len(key) == 1 and key.isupper()):
        return ["shift", *_codes(_SHIFTED.get(key, key.lower()))]
    return [_NAMES.get(key, key)]


def keystroke(key):
    """`key` is a character, a name ("enter", "esc", "f10", "pagedown") or a chord ("ctrl+alt+f1").

    The releases are queued with the presses, so that no delay of the host can make the key repeat.
    """
    codes = _codes(key)
    changes = [(code, True) for code in codes] + [(code, False) for code in reversed(codes)]
    return [{"type": "key", "data": {"down": down, "key": {"type": "qcode", "data": code}}} for code, down in changes]


def position(point, screen):
    """Aims at the middle of the pixel, so that it is hit however the firmware rounds."""
    return [
        {"type": "abs", "data": {"axis": axis, "value": int((value + 0.5) * _AXIS_RANGE / size)}}
        for axis, value, size in zip("xy", point, screen)
    ]


def button(name, down):
    return [{"type": "btn", "data": {"button": name, "down": down}}]
