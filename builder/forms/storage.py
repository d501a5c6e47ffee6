"""Variables, the fields in them, and conditions on those fields."""

from dataclasses import dataclass, field
from enum import Enum, auto
from uuid import UUID

from builder.forms.opcodes import Op

NON_VOLATILE = 0x1
BOOT_SERVICE_ACCESS = 0x2
RUNTIME_ACCESS = 0x4


class Store(Enum):
    BUFFER = auto()  # served by the formset's driver, unless the browser has a fixed place for it
    EFI = auto()  # a UEFI variable that the browser reads and writes itself
    NAME_VALUE = auto()


@dataclass(frozen=True)
class Special:
    """What the browser does with an item whose condition tests a variable of this GUID."""

    kind: int = 0
    boots_volume_file: bool = False  # the firmware file that is named by the variable's GUID
    boots_paths: tuple[str, ...] = ()


@dataclass(eq=False)
class Variable:
    name: str
    guid: UUID
    size: int
    attributes: int = NON_VOLATILE | BOOT_SERVICE_ACCESS | RUNTIME_ACCESS
    store: Store = Store.BUFFER
    read_only: bool = False  # someone else's state: shown or tested, never written back
    has_defaults: bool = False  # it has a place in the default stores
    seeded: bool = False  # the formset's driver creates it from the defaults when it is missing
    varstore_id: int | None = None
    special: Special | None = None

    def u8(self, offset: int = 0) -> "Field":
        return Field(self, offset, 1)

    def u16(self, offset: int = 0) -> "Field":
        return Field(self, offset, 2)

    def u32(self, offset: int = 0) -> "Field":
        return Field(self, offset, 4)

    def array(self, offset: int, size: int) -> "Field":
        return Field(self, offset, size)

    def named(self, name: str, width: int) -> "Field":
        """A value of a name/value store."""
        return Field(self, 0, width, name)


@dataclass(frozen=True)
class Field:
    variable: Variable = field(repr=False)
    offset: int
    width: int
    name: str = ""

    def __str__(self):
        return f"{self.variable.name}[{self.name or self.offset}]"

    def equals(self, value: int) -> "Condition":
        return Condition((Term(Op.EQ_ID_VAL, self, value),))

    def differs(self, value: int) -> "Condition":
        return ~self.equals(value)

    def below(self, value: int) -> "Condition":
        return Condition((Term(Op.QUESTION_REF1, self), Term(Op.UINT16, value=value), Term(Op.LESS_THAN)))

    def exceeds(self, other: "Field") -> "Condition":
        return Condition((Term(Op.QUESTION_REF1, self), Term(Op.QUESTION_REF1, other), Term(Op.GREATER_THAN)))


@dataclass(frozen=True)
class Term:
    op: Op
    field: Field | None = None  # stands for the first question that is stored there
    value: int | None = None


@dataclass(frozen=True)
class Condition:
    """An expression in postfix order; combine with ~, & and |."""

    terms: tuple[Term, ...]

    def __invert__(self):
        return Condition((*self.terms, Term(Op.NOT)))

    def __and__(self, other):
        return Condition((*self.terms, *other.terms, Term(Op.AND)))

    def __or__(self, other):
        return Condition((*self.terms, *other.terms, Term(Op.OR)))


ALWAYS = Condition((Term(Op.TRUE),))
