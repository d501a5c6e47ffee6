"""The words in which forms are described. Texts are written in English; catalog.py finds their translations."""

from collections.abc import Iterator, Mapping, Sequence
from dataclasses import KW_ONLY, dataclass, field
from enum import IntEnum
from uuid import UUID

from builder.forms.opcodes import Op
from builder.forms.storage import ALWAYS, Condition, Field, Variable


class Access(IntEnum):
    """What the user access level may do. A rule exists only in the setup data, and overrides every condition."""

    NO_RULE = 0
    VISIBLE = 1
    GRAYED_FOR_USER = 2
    HIDDEN_FROM_USER = 3


class Item:
    """Anything that stands in a form."""


@dataclass
class Subtitle(Item):
    text: str = ""
    style: str = ""  # escapes put before the text


@dataclass
class Info(Item):
    """A label and a value that cannot be changed. With a name, the driver can replace the value: TEXT_<name>."""

    prompt: str
    value: str
    name: str = ""


@dataclass
class ResetButton(Item):
    """Gives the questions of its form their standard defaults."""

    prompt: str
    help: str


@dataclass
class Check:
    """Refuses a value while the condition holds: when the page is left, or only when the settings are saved."""

    condition: Condition
    message: str
    only_at_save: bool = False


@dataclass
class Question(Item):
    prompt: str
    help: str
    _: KW_ONLY
    callback: str = ""  # makes the question interactive; the driver knows its id as QUESTION_<callback>
    name: str = ""  # lets the driver replace the prompt: TEXT_<name>
    read_only: bool = False
    reset_required: bool = False
    refresh_seconds: int = 0
    access: Access = Access.NO_RULE
    checks: Sequence[Check] = ()

    def prompt_escapes(self) -> str:
        return ""


@dataclass
class Action(Question):
    pass


@dataclass
class Link(Question):
    """Leads to a form; without a target it stays on its own, and its callback or special condition does the work."""

    target: "Form | None" = None
    icon: UUID | None = None


@dataclass
class Setting(Question):
    field: Field
    _: KW_ONLY
    default: int | None = None
    manufacturing_default: int | None = None  # when it differs from the standard one


@dataclass
class Choice(Setting):
    """The options are texts by value, or just texts for the values 0, 1, 2..."""

    options: Mapping[int, str] | Sequence[str]

    def values(self) -> Mapping[int, str]:
        return self.options if isinstance(self.options, Mapping) else dict(enumerate(self.options))


@dataclass
class Order(Setting):
    """Puts the options in an order: one byte each, numbered from 1, by default as listed."""

    options: Sequence[str]


@dataclass
class Switch(Setting):
    pass


@dataclass
class Number(Setting):
    minimum: int
    maximum: int
    _: KW_ONLY
    step: int = 1
    hexadecimal: bool = False
    auto: bool = False  # the default reads "Auto"
    decimals: int = 0
    warn_from: int | None = None

    def prompt_escapes(self):
        options = {"a": int(self.auto), "f": self.decimals, "w": self.warn_from}
        return "".join(f"\x1b{{{code}{value}#" for code, value in options.items() if value)


@dataclass
class TextEntry(Setting):
    masked: bool = False

    def prompt_escapes(self):
        return "\x1b{s1#" if self.masked else ""


@dataclass
class Password(Setting):
    minimum_length: int = 3


@dataclass
class Conditional(Item):
    op: Op
    condition: Condition
    items: Sequence[Item]


@dataclass(eq=False)
class Form:
    id: int
    title: str
    items: Sequence[Item] = field(repr=False)
    opens_first: bool = True  # may setup open it, when it has no parent?


@dataclass
class FormSet:
    guid: UUID
    title: str
    help: str
    variables: Sequence[Variable]
    forms: Sequence[Form]
    formset_class: int = 0


def hide_if(condition: Condition, *items: Item) -> Conditional:
    return Conditional(Op.SUPPRESS_IF, condition, items)


def show_if(condition: Condition, *items: Item) -> Conditional:
    return hide_if(~condition, *items)


def gray_if(condition: Condition, *items: Item) -> Conditional:
    return Conditional(Op.GRAY_OUT_IF, condition, items)


def hidden(stored: Field, default: int | None = None) -> Conditional:
    """A question that is never shown: it lets conditions test the field, or gives the field a default."""
    return hide_if(ALWAYS, Number("", "", stored, 0, (1 << 8 * stored.width) - 1, default=default))


def heading(text: str) -> Subtitle:
    """Gray, so that it is not taken for one of the actions below it."""
    return Subtitle(text, "\x1b[0;37;40m")


def separator() -> Subtitle:
    return Subtitle("STR_LINE")


def leaves(items: Sequence[Item], outer: tuple[Conditional, ...] = ()) -> Iterator[tuple[Item, tuple]]:
    """Every item that is not a condition, with the conditions around it from the outermost in."""
    for item in items:
        if isinstance(item, Conditional):
            yield from leaves(item.items, (*outer, item))
        else:
            yield item, outer


def with_subforms(*forms: Form) -> list[Form]:
    """The forms, then those that their links lead to, level by level."""
    found = list(forms)
    for form in found:
        for item, _ in leaves(form.items):
            if isinstance(item, Link) and item.target and item.target not in found:
                found.append(item.target)
    return found
