"""Compiles a formset into its forms package, and notes where each control stands for the setup data."""

from dataclasses import dataclass, field
from uuid import UUID

from builder import hii
from builder.errors import BuildError
from builder.forms import questions
from builder.forms.catalog import StringPool
from builder.forms.language import Check, Conditional, Form, FormSet, Info, Item, Link, Question, ResetButton
from builder.forms.language import Setting, Subtitle, leaves
from builder.forms.opcodes import END, Op, opcode
from builder.forms.questions import ControlType
from builder.forms.storage import Condition, Field, Store, Term, Variable

_PLATFORM_SETUP_CLASS = UUID("93039971-8545-4B04-B45E-32EB8326040E")
_EXTENSION_GUID = UUID("0F0B1735-87A0-4193-B266-538C38AF48CE")
_EXTENSION_CLASS = 3
_EXTENSION_SUBCLASS = 4

_QUESTION_READ_ONLY = 0x01
_QUESTION_CALLBACK = 0x04
_QUESTION_RESET_REQUIRED = 0x10

# Ids from here on belong to the questions with a callback, so that they stay put while other questions come and go.
_FIRST_CALLBACK_ID = 0x1000


@dataclass
class Control:
    item: Item | Check
    type: ControlType
    opcode: int  # offsets in the package; 0 for none
    condition: int
    prompt_id: int = 0
    help_id: int = 0
    question_id: int = 0
    defaults: dict[int, bytes] = field(default_factory=dict)


@dataclass
class Page:
    form: Form
    title_id: int
    controls: list[Control] = field(default_factory=list)


@dataclass
class CompiledFormSet:
    source: FormSet
    package: bytes
    pages: list[Page]
    callback_ids: dict[str, int]

    def controls(self) -> list[Control]:
        return [control for page in self.pages for control in page.controls]


def varstore_id(formset: FormSet, variable: Variable) -> int:
    return variable.varstore_id or formset.variables.index(variable) + 1


def compile_formset(formset: FormSet, strings: StringPool) -> CompiledFormSet:
    return _Compiler(formset, strings).run()


class _Compiler:
    def __init__(self, formset: FormSet, strings: StringPool):
        self.formset = formset
        self.strings = strings
        self.ifr = bytearray()
        self.pages: list[Page] = []
        self.question_ids: dict[int, int] = {}  # by the identity of the question
        self.field_ids: dict[Field, int] = {}
        self.callback_ids: dict[str, int] = {}

    def run(self) -> CompiledFormSet:
        self.number_questions()
        self.formset_header()
        for variable in self.formset.variables:
            self.varstore(variable)
        for form in self.formset.forms:
            self.form(form)
        self.ifr += END
        return CompiledFormSet(self.formset, hii.package(hii.PACKAGE_FORMS, self.ifr), self.pages, self.callback_ids)

    @property
    def position(self) -> int:
        return hii.PACKAGE_HEADER_SIZE + len(self.ifr)

    def number_questions(self):
        forms = self.formset.forms
        if len({form.id for form in forms}) != len(forms):
            raise BuildError(f"two forms of {self.formset.title!r} have the same id")
        items = [item for form in forms for item, _ in leaves(form.items) if isinstance(item, Question)]
        for number, question in enumerate(items, start=1):
            if id(question) in self.question_ids or question.callback in self.callback_ids:
                raise BuildError(f"the question {question.prompt!r} or its callback name is used twice")
            if question.callback:
                number = self.callback_ids[question.callback] = _FIRST_CALLBACK_ID + len(self.callback_ids)
            self.question_ids[id(question)] = number
            if isinstance(question, Setting):
                self.field_ids.setdefault(question.field, number)

    def formset_header(self):
        formset, text = self.formset, self.strings.id_of
        head = (formset.guid.bytes_le, text(formset.title), text(formset.help), 1, _PLATFORM_SETUP_CLASS.bytes_le)
        self.ifr += opcode(Op.FORM_SET, "16sHHB16s", *head, scope=True)
        self.ifr += opcode(Op.GUID, "16sBH", _EXTENSION_GUID.bytes_le, _EXTENSION_CLASS, formset.formset_class)
        self.ifr += opcode(Op.GUID, "16sBH", _EXTENSION_GUID.bytes_le, _EXTENSION_SUBCLASS, 0)
        for store in (questions.STANDARD_DEFAULT, questions.MANUFACTURING_DEFAULT):
            self.ifr += opcode(Op.DEFAULTSTORE, "HH", 0, store)

    def varstore(self, variable: Variable):
        number, guid = varstore_id(self.formset, variable), variable.guid.bytes_le
        name = variable.name.encode() + b"\0"
        if variable.store is Store.BUFFER:
            self.ifr += opcode(Op.VARSTORE, f"16sHH{len(name)}s", guid, number, variable.size, name)
        elif variable.store is Store.EFI:
            layout = f"H16sIH{len(name)}s"
            self.ifr += opcode(Op.VARSTORE_EFI, layout, number, guid, variable.attributes, variable.size, name)
        else:
            self.ifr += opcode(Op.VARSTORE_NAME_VALUE, "H16s", number, guid)

    def form(self, form: Form):
        page = Page(form, self.strings.id_of(form.title))
        self.pages.append(page)
        self.ifr += opcode(Op.FORM, "HH", form.id, page.title_id, scope=True)
        for item in form.items:
            self.item(item, condition=0)
        self.ifr += END

    def item(self, item: Item, condition: int):
        """`condition` is where the outermost condition around the item starts."""
        text = self.strings.id_of
        match item:
            case Conditional():
                outermost = condition or self.position
                self.ifr += opcode(item.op, scope=True) + self.expression(item.condition)
                for inner in item.items:
                    self.item(inner, outermost)
                self.ifr += END
            case Subtitle():
                control = self.control(item, ControlType.SUBTITLE, condition, text(item.text, item.style))
                self.ifr += opcode(Op.SUBTITLE, "HHB", control.prompt_id, 0, 0)
            case Info():
                control = self.control(item, ControlType.TEXT, condition, text(item.prompt), text(""))
                self.ifr += opcode(Op.TEXT, "HHH", control.prompt_id, control.help_id, text(item.value, name=item.name))
            case ResetButton():
                control = self.control(item, ControlType.RESET_BUTTON, condition, text(item.prompt), text(item.help))
                fields = (control.prompt_id, control.help_id, questions.STANDARD_DEFAULT)
                self.ifr += opcode(Op.RESET_BUTTON, "HHH", *fields, scope=True) + END
            case _:
                self.question(item, condition)

    def control(self, item: Item, kind: ControlType, condition: int, prompt_id: int, help_id: int = 0) -> Control:
        control = Control(item, kind, self.position, condition, prompt_id, help_id)
        self.pages[-1].controls.append(control)
        return control

    def question(self, question: Question, condition: int):
        if question.access and condition:
            raise BuildError(f"the access rule of {question.prompt!r} would override its condition")
        icon = f"TVKGUID:{str(question.icon).upper()} " if isinstance(question, Link) and question.icon else ""
        prompt_id = self.strings.id_of(question.prompt, question.prompt_escapes(), question.name)
        help_id = self.strings.id_of(question.help, icon)
        encoded = questions.encode(question, self.strings, self.pages[-1].form)
        control = self.control(question, encoded.control_type, condition, prompt_id, help_id)
        control.question_id = self.question_ids[id(question)]
        control.defaults = encoded.defaults
        flags = (
            _QUESTION_READ_ONLY * question.read_only
            | _QUESTION_CALLBACK * bool(question.callback)
            | _QUESTION_RESET_REQUIRED * question.reset_required
        )
        header = (prompt_id, help_id, control.question_id, *self.storage(question), flags)
        self.ifr += opcode(encoded.op, f"HHHHHB{len(encoded.tail)}s", *header, encoded.tail, scope=True)
        self.ifr += encoded.options + encoded.default_opcodes()
        if question.refresh_seconds:
            self.ifr += opcode(Op.REFRESH, "B", question.refresh_seconds)
        for check in question.checks:
            self.check(check)
        self.ifr += END

    def storage(self, question: Question) -> tuple[int, int]:
        """The varstore id, and the offset or the name within it."""
        if not isinstance(question, Setting):
            return 0, 0xFFFF
        stored = question.field
        if stored.variable not in self.formset.variables:
            raise BuildError(f"{question.prompt!r}: the formset does not list the variable of {stored}")
        if not stored.name and stored.offset + stored.width > stored.variable.size:
            raise BuildError(f"{question.prompt!r}: {stored} lies outside its variable")
        place = self.strings.id_of(stored.name) if stored.name else stored.offset
        return varstore_id(self.formset, stored.variable), place

    def check(self, check: Check):
        op, kind = Op.INCONSISTENT_IF, ControlType.INCONSISTENT
        if check.only_at_save:
            op, kind = Op.NO_SUBMIT_IF, ControlType.NO_SUBMIT
        self.pages[-1].controls.append(Control(check, kind, opcode=0, condition=self.position))
        self.ifr += opcode(op, "H", self.strings.id_of(check.message), scope=True)
        self.ifr += self.expression(check.condition) + END

    def expression(self, condition: Condition) -> bytes:
        """An expression of several opcodes is a scope that its first opcode opens."""
        first, *rest = condition.terms
        if not rest:
            return self.term(first)
        return self.term(first, scope=True) + b"".join(map(self.term, rest)) + END

    def term(self, term: Term, scope: bool = False) -> bytes:
        operands = []
        if term.field:
            if term.field not in self.field_ids:
                raise BuildError(f"a condition tests {term.field}, but no question is stored there")
            operands.append(self.field_ids[term.field])
        if term.value is not None:
            operands.append(term.value)
        return opcode(term.op, "H" * len(operands), *operands, scope=scope)
