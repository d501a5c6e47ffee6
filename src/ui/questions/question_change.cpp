#include "ui/questions/question_change.h"

#include "forms/ifr_accessors.h"
#include "uefi/copy_bytes.h"
#include "uefi/secret.h"
#include "ui/question_events.h"
#include "widgets/graphic_screen.h"

EFI_STATUS ReportToDriver(const ControlRecord& question, NumericChange how) {
    if (!question.Has(CONTROL_FLAG_INTERACTIVE)) {
        return EFI_SUCCESS;
    }
    const EFI_STATUS status = RunQuestionCallback(question, EFI_BROWSER_ACTION_CHANGED, std::to_underlying(how));
    // Drivers print their complaints on the console, over the page, and leave them there.
    RepaintFromBackground();
    return status;
}

void ChangeQuestionText(const ControlRecord& question, StringView text) {
    if (auto zeros = Buffer<>::Allocate(GetQuestionWidth(question.Opcode))) {
        SecretBytes value{std::move(*zeros)};
        CopyWhatFits(ElementBytes(text), value.Span());
        ChangeQuestion(question, [&] { OnQuestionValueChanged(question, value.Span()); });
    }
}
