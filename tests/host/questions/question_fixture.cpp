/*
 * Publishes a one-form package, loads it through the form database and caches, and makes the row
 * for its first item. Show may be called repeatedly in one test, each call replacing the form,
 * stored bytes and row; the other helpers need the Row it leaves.
 */
#include "tests/host/questions/question_fixture.h"

#include "forms/default_values.h"
#include "forms/form_builder.h"
#include "forms/form_database.h"
#include "forms/question_value.h"
#include "forms/variable_cache.h"
#include "tests/host/forms/publish_forms.h"
#include "ui/questions/question_factory.h"

void QuestionFixture::Show(const ifr::Code& items, ifr::Code stored, std::vector<String> texts) {
    // The old row goes before the database it was made from is freed.
    Row.reset();
    if (Handle == nullptr) {
        StartScreen();
    } else {
        FreeFormDatabase();
        ASSERT_EQ(Machine.Hii.RemovePackageList(Handle), EFI_SUCCESS);
    }
    static UINT8 drivers = 0;
    // These two take ids 1 and 2, which is why the caller's texts start at 3.
    texts.insert(texts.begin(), {u"Title", u"Help"});
    Handle = PublishForms(ifr::FormSet(FORM_SET, ifr::VarStore(1, STORE, "Store", STORE_SIZE), ifr::Form(1, items)),
                          texts, Machine.Handles.InstallPath(host::Path::Pci(drivers++)));
    stored.resize(STORE_SIZE);
    Driver.Block = std::move(stored);
    Driver.Serve(Handle);
    ASSERT_EQ(BuildFormDatabase(), EFI_SUCCESS);
    ASSERT_EQ(LoadDefaultCaches(), EFI_SUCCESS);
    ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
    // Drops the calls made while loading, so tests count just their own.
    Driver.Actions.clear();

    Row = CreateQuestionControl(Forms().FindPageByFormId(FORM_SET, 1)->Controls.at(0), Host).value();
    Row->SetArea({24, 200, 642, 28});
    Row->SetFocus(true);
}

EFI_STATUS QuestionFixture::Press(const std::vector<host::Key>& keys) {
    EFI_STATUS status = EFI_SUCCESS;
    for (const host::Key& key : keys) {
        // Drawn before each key, so the last key's effect is not yet drawn on return.
        Ignore(host::DrawAndFlush(*Row));
        status = host::SendKey(*Row, key);
    }
    return status;
}

std::vector<std::string> QuestionFixture::DrawnTexts() {
    // Also discards earlier traces: check Log.Drew before calling this or ShownValue.
    Machine.Log.Clear();
    Ignore(host::DrawAndFlush(*Row));
    return Machine.Log.DrawnTexts();
}

ifr::Code QuestionFixture::Cached(UINTN size) const {
    ifr::Code value(size);
    EXPECT_EQ(GetQuestionValue(Row->ControlInfo.VariableIndex, 0, value), EFI_SUCCESS);
    return value;
}

UINT64 QuestionFixture::CachedNumber(UINTN size) const {
    return GetQuestionNumber(Row->ControlInfo.VariableIndex, 0, size).value();
}
