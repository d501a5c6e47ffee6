#include "ui/questions/question_change.h"

#include "core/hii_strings.h"
#include "forms/ifr_accessors.h"
#include "forms/question_helpers.h"
#include "strings/common.h"
#include "strings/questions.h"
#include "uefi/copy_bytes.h"
#include "uefi/format.h"
#include "uefi/secret.h"
#include "ui/application.h"
#include "ui/question_events.h"
#include "ui/screen_mode.h"
#include "widgets/graphic_screen.h"
#include "widgets/message_box.h"

FormScreen* SetupScreen() {
    return gApplication;
}

void RepaintAfterDriver(const ControlRecord& question) {
    if (question.Has(CONTROL_FLAG_INTERACTIVE)) {
        RepaintFromBackground();
    }
}

namespace {

// Whether `text` is what the question holds now; not when that cannot be read.
bool IsStoredText(const ControlRecord& question, StringView text) {
    EFI_STATUS read = EFI_SUCCESS;
    auto value = ReadQuestionText(question, &read);
    return value && !IsError(read) && StringView{value->Characters().data()} == text;
}

} // namespace

void ChangeQuestionText(const ControlRecord& question, StringView text) {
    // The driver would take a shorter text, and could then not use it. A short text that stands as it was, because an
    // arrow key began an edit and nothing was typed, is no mistake of the user's.
    if (const UINT64 minimum = GetQuestionMinimum(question.Opcode); text.size() < minimum) {
        if (IsStoredText(question, text)) {
            return;
        }
        const String message =
            minimum == 1 ? OwnText(STR_TEXT_TOO_SHORT_ONE) : Format(OwnText(STR_TEXT_TOO_SHORT), minimum);
        Ignore(ShowMessageByText(CurrentDialogLook(), OwnText(STR_ERROR), message, MSGBOX_TYPE_OK));
        return;
    }
    if (auto zeros = Buffer<>::Allocate(GetQuestionWidth(question.Opcode))) {
        SecretBytes value{std::move(*zeros)};
        CopyWhatFits(ElementBytes(text), value.Span());
        Ignore(ChangeQuestion(question, [&] { OnQuestionValueChanged(question, value.Span()); }));
    }
}
