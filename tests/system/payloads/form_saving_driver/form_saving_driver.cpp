// Changes, discards and saves a value of every kind of varstore, and reports after each step what the cache and the
// storage hold. It needs the probe form's driver.

#include "forms/browser_callback.h"
#include "forms/form_database.h"
#include "forms/ifr_accessors.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "forms/user_defaults.h"
#include "forms/variable_storage.h"
#include "protocols/browser_variables.h"
#include "tests/system/payloads/form_engine.h"
#include "uefi/byte_reader.h"

namespace {

constexpr struct {
    StringView Prompt;
    UINT64 NewValue;
} QUESTIONS[] = {
    {u"RTC Alarm Power On", 1}, {u"Word", 0x1234},         {u"Direct", 77},
    {u"Named Number", 500},     {u"Named Text", 0x6B004F}, // "Ok"
};

ControlRecord QuestionNamed(StringView prompt) {
    for (const PageRecord& page : Forms().Pages) {
        for (const ControlRecord& control : page.Controls) {
            if (control.Opcode && HiiText(control.HiiHandle, control.PromptId) == prompt) {
                return control;
            }
        }
    }
    return {};
}

// Of each question the first eight bytes, as a number.
template <typename ValueOfVariable>
void ReportValues(StringView step, StringView place, ValueOfVariable valueOf) {
    String line;
    for (const auto& question : QUESTIONS) {
        const ControlRecord control = QuestionNamed(question.Prompt);
        const Buffer<> value = valueOf(control.VariableIndex).value_or(Buffer<>{});
        ByteReader reader{value};
        Ignore(reader.Seek(GetQuestionOffset(control)));
        const auto number = reader.Unsigned(std::min<UINTN>(GetQuestionWidth(control.Opcode), sizeof(UINT64)));
        line += number ? Format(u" %lX", *number) : u" none";
    }
    Report(u"saving: %s %s:%s", step, place, line);
}

void ReportStep(StringView step) {
    ReportValues(step, u"cache", CopyCachedVariable);
    ReportValues(step, u"storage", GetVariableByIndex);
}

void ChangeValues() {
    for (const auto& question : QUESTIONS) {
        const ControlRecord control = QuestionNamed(question.Prompt);
        Ignore(SetQuestionNumber(control.VariableIndex, GetQuestionOffset(control), GetQuestionWidth(control.Opcode),
                                 question.NewValue));
    }
}

EFI_STATUS Walk() {
    // The drivers are to reach this image's cache, and not the setup driver's.
    TRY(LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>())->BrowserCallback = BrowserCallback;
    TRY(StartFormEngine());
    ReportStep(u"entered");
    ChangeValues();
    ReportStep(u"changed");
    DiscardChanges(nullptr, false);
    ReportStep(u"discarded");

    ChangeValues();
    TRY(RunQuestionCallback(nullptr, QuestionNamed(u"Set Word"), EFI_BROWSER_ACTION_CHANGED));
    if (!SaveChanges(nullptr, nullptr)) {
        return EFI_ABORTED;
    }
    ReportStep(u"saved");
    TRY(SaveUserDefaults());
    LoadDefaults(nullptr, gStdDefaultValues, nullptr);
    ReportStep(u"defaults");
    gCurrentValues.Replace(VAR_INDEX_USER_DEFAULTS, TRY(GetVariableByIndex(VAR_INDEX_USER_DEFAULTS)));
    RestoreUserDefaults();
    ReportValues(u"restored", u"cache", CopyCachedVariable);
    return EFI_SUCCESS;
}

void EFIAPI RunWalk(EFI_EVENT /*event*/, void* /*context*/) {
    const EFI_STATUS status = Walk();
    FreeFormDatabase();
    Report(u"saving done: %r", status);
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    return RunWhenConnected(RunWalk);
}
