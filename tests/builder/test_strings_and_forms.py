"""The faults in string tables and form descriptions that must stop a build."""

from uuid import UUID

import pytest

from builder import strings
from builder.errors import BuildError
from builder.forms.catalog import Catalog, StringPool
from builder.forms.compiler import compile_formset
from builder.forms.language import Access, Choice, Form, FormSet, Switch, hide_if
from builder.forms.storage import ALWAYS, Variable
from builder.languages import LANGUAGES, Text


def _entry(name, head="", **texts):
    fields = {language.key: "text" for language in LANGUAGES} | texts
    return f"[{name}]\n{head}\n" + "".join(f'{key} = "{text}"\n' for key, text in fields.items() if text)


@pytest.mark.parametrize(
    "first, second, complaint",
    [
        (_entry("STR_A", "id = 5"), _entry("STR_A", "id = 6"), "name STR_A is taken"),
        (_entry("STR_A", "id = 5"), _entry("STR_B", "id = 5"), "id 5 is taken"),
        ("first_id = 1000", "first_id = 1000", "1100 is free"),
        ("", _entry("STR_A"), "no automatic id"),
        ("", _entry("STR_A", "id = 5", ko=""), "no text in ko"),
        ("", _entry("STR_A", "id = 5", de="%s"), "print fields of 'de'"),
    ],
)
def test_a_faulty_string_table_is_refused(tmp_path, first, second, complaint):
    (tmp_path / "first.toml").write_text(first)
    (tmp_path / "second.toml").write_text(second)
    with pytest.raises(BuildError, match=complaint):
        strings.generate(tmp_path)


def test_strings_get_their_ids_across_gaps(tmp_path):
    (tmp_path / "area.toml").write_text('first_id = 1200\n[STR_LATE]\nall = "z"\n[STR_EARLY]\nid = 4\nall = "a"\n')
    files = strings.generate(tmp_path)
    assert b"STR_LATE = 1200;" in files["include/strings/area.h"]
    skip_2, skip_1195 = b"\x21\x02\x00", b"\x21\xab\x04"
    blocks = "English\0".encode("utf-16-le") + skip_2 + b"\x14a\0\0\0" + skip_1195 + b"\x14z\0\0\0" + b"\0"
    assert b"en-US\0\x14" + blocks in files["driver_strings.hii"]


_DATA = Variable("Data", UUID(int=1), 2)


@pytest.mark.parametrize(
    "item, complaint",
    [
        (Switch("A", "", _DATA.u8(2)), "outside its variable"),
        (Choice("A", "", _DATA.u8(), ["B", "C"], default=2), "its own default"),
        (Choice("A", "", _DATA.u8(), {256: "B"}), "does not fit"),
        (hide_if(_DATA.u8(1).equals(0), Switch("A", "", _DATA.u8())), "no question is stored there"),
        (hide_if(ALWAYS, Switch("A", "", _DATA.u8(), access=Access.GRAYED_FOR_USER)), "override its condition"),
    ],
)
def test_a_faulty_question_is_refused(item, complaint):
    with pytest.raises(BuildError, match=complaint):
        compile_formset(FormSet(UUID(int=2), "", "", [_DATA], [Form(1, "", [item])]), StringPool(Text.neutral))


def test_every_word_of_a_form_has_a_translation_and_every_translation_a_use(tmp_path):
    path = tmp_path / "forms.toml"
    path.write_text(_entry('"Fan"', en="", de="Lüfter"), encoding="utf-8")
    catalog = Catalog([path])
    with pytest.raises(BuildError, match="no form uses"):
        catalog.require_all_used()
    assert catalog.translate("  Fan").translations[2] == "  Lüfter"
    assert catalog.translate("100 MHz") == Text.neutral("100 MHz")
    with pytest.raises(BuildError, match="no translation"):
        catalog.translate("Pump")
