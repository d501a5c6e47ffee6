"""The "Probe Form": what a browser must cope with in another driver's forms, and a real board would not have."""

from uuid import UUID

from builder.forms.language import (
    Action,
    Check,
    Choice,
    Form,
    FormSet,
    Info,
    Link,
    Number,
    Order,
    Password,
    ResetButton,
)
from builder.forms.language import Subtitle, Switch, TextEntry, gray_if, hide_if, separator, with_subforms
from builder.forms.storage import ALWAYS, Store, Variable

GUID = UUID("B7D2540C-1E98-4A3F-8C65-0F4A9D7E31B2")
NAME_VALUE_GUID = UUID("4C80E6F1-B5A3-4927-9D1E-72C3F08A5B64")
LINK_ICON_FILE = "85D2220D-BE1B-428C-8189-02549689EC42"


def _variable(name, size, **more):
    return Variable(name, GUID, size, has_defaults=True, seeded=True, **more)


WORD = _variable("ProbeWord", 2)
DATA = _variable("ProbeData", 128)
DIRECT = _variable("ProbeDirect", 4, store=Store.EFI)
NAMED = Variable("", NAME_VALUE_GUID, 0, store=Store.NAME_VALUE)

NUMBERS = Form(
    2,
    "Numbers",
    [
        Number("Signed", "From -10 to 10.", DATA.u8(0), -10, 10, default=5),
        Number("Two Decimals", "Stored in hundredths.", DATA.u16(2), 0, 9999, default=1234, decimals=2),
        Number("Automatic", "The default reads Auto.", DATA.u8(4), 0, 100, default=0, auto=True),
        Number("Warning", "Changes its colour from 50 on.", DATA.u8(5), 0, 100, default=49, warn_from=50),
        Number("Hexadecimal", "Four bytes wide.", DATA.u32(8), 0, 0xFFFFFFFF, default=0xC0FFEE, hexadecimal=True),
        Number("Refreshed", "Read again every second.", DIRECT.u16(2), 0, 0xFFFF, read_only=True, refresh_seconds=1),
        ResetButton("Reset Numbers", "Gives this page its defaults."),
    ],
)

LISTS = Form(
    3,
    "Lists and Texts",
    [
        Choice(
            "Sixteen Options",
            "One more than a list shows.",
            DATA.u8(16),
            [f"Option {n}" for n in range(1, 17)],
            default=0,
        ),
        Choice(
            "Fifteen Options", "As many as a list shows.", DATA.u8(17), [f"Option {n}" for n in range(1, 16)], default=0
        ),
        Order("Ordered List", "Four items.", DATA.array(20, 4), ("First", "Second", "Third", "Fourth")),
        TextEntry("Plain Text", "Ten characters with the terminator.", DATA.array(32, 20), callback="PLAIN_TEXT"),
        TextEntry("Masked Text", "Shown as stars.", DATA.array(52, 20), masked=True),
        Password("Probe Password", "Reaches the driver as it was typed.", DATA.array(72, 16)),
    ],
)

_SWITCH, _LOWER, _UPPER = DATA.u8(96), DATA.u8(99), DATA.u8(100)
CONDITIONS = Form(
    4,
    "Conditions",
    [
        Switch("Hide and Gray", "Hides the next row and grays the one after it.", _SWITCH, default=0),
        hide_if(_SWITCH.equals(1), Number("Hidden Row", "Gone while the switch is on.", DATA.u8(97), 0, 9, default=1)),
        gray_if(_SWITCH.equals(1), Number("Grayed Row", "Gray while the switch is on.", DATA.u8(98), 0, 9, default=2)),
        Number(
            "Lower",
            "At most Upper.",
            _LOWER,
            0,
            9,
            default=4,
            checks=[Check(_LOWER.exceeds(_UPPER), "Lower exceeds Upper.")],
        ),
        Number("Upper", "At least Lower.", _UPPER, 0, 9, default=4),
        Switch(
            "Block Saving",
            "Nothing can be saved while this is on.",
            DATA.u8(101),
            default=0,
            checks=[Check(DATA.u8(101).equals(1), "Saving is blocked.", only_at_save=True)],
        ),
    ],
)

_REQUESTS = ("Reset", "Submit", "Exit", "Form Submit Exit", "Form Discard Exit", "Form Apply", "Form Discard")
CALLBACKS = Form(
    5,
    "Callbacks",
    [
        Number("Even Only", "The driver refuses an odd value.", DATA.u8(104), 0, 99, default=0, callback="EVEN_ONLY"),
        *(
            Action(f"Request {name}", f"The driver answers with request {code}.", callback=f"REQUEST_{code}")
            for code, name in enumerate(_REQUESTS, start=1)
        ),
        Action("Set Word", "The driver sets Word to 0xBEEF in the browser's copy.", callback="SET_WORD"),
        Action("Send Form", "The driver calls SendForm from its callback.", callback="SEND_FORM"),
    ],
)

_LONG_HELP = " ".join(f"This is sentence {n} of a help text that does not fit its pane." for n in range(1, 25))
LOOKS = Form(
    6,
    "Looks",
    [
        Action("Long Help", _LONG_HELP),
        Action(
            "A prompt that is far too long for its column, so that it has to be cut short somewhere", "It ends in dots."
        ),
        Subtitle("Bright Red", style="\x1b[1;31;40m"),
        Subtitle("Moved Right", style="\x1b{p300#"),
        Subtitle(f"FFSGUID:{LINK_ICON_FILE}"),
        Subtitle(f"ffsguid:{LINK_ICON_FILE}"),
        separator(),
        Info("Label", "Value"),
        gray_if(
            ALWAYS,
            Switch("Grayed Question", "Never usable.", DATA.u8(112), default=1),
            Link("Grayed Link", "Never usable."),
        ),
    ],
)

_DEEPEST = Form(9, "Deepest", [Action("Bottom", "The end of the path.")])
_LONG_LINK = "A link whose name is long enough to overflow the title of the pages below it"
DEEP = Form(
    8,
    "Deep",
    [Link(_LONG_LINK, "One level down.", Form(10, "Deeper", [Link("Last Level", "One level down.", _DEEPEST)]))],
)
TALL = Form(7, "Tall Page", [Action(f"Row {n}", f"Help of row {n}.") for n in range(1, 41)])


def _formset(*added):
    root = Form(
        1,
        "Probe Form",
        [
            Number(
                "Word", "All of a buffer varstore of two bytes.", WORD.u16(), 0, 0xFFFF, default=0, hexadecimal=True
            ),
            Number("Direct", "In an EFI varstore.", DIRECT.u16(), 0, 9999, default=7),
            Number("Named Number", "In a name/value varstore.", NAMED.named("Count", 2), 0, 9999, default=42),
            TextEntry("Named Text", "In a name/value varstore.", NAMED.named("Title", 20)),
            Action(
                "Update Forms", "The driver adds a question and a form, or takes them away again.", callback="UPDATE"
            ),
            *(
                Link(form.title, f"Opens {form.title}.", form)
                for form in (NUMBERS, LISTS, CONDITIONS, CALLBACKS, LOOKS, TALL, DEEP)
            ),
            *added,
        ],
    )
    return FormSet(GUID, "Probe Form", "The forms of a test driver.", [WORD, DATA, DIRECT, NAMED], with_subforms(root))


FORMSET = _formset()
UPDATED_FORMSET = _formset(
    Number("Added Question", "It came with the update.", DATA.u8(120), 0, 9, default=0),
    Link(
        "Added Form",
        "It came with the update.",
        Form(11, "Added Form", [Action("Added Row", "It came with the update.")]),
    ),
)
