#include "ui/questions/question_change.h"

#include "forms/ifr_accessors.h"
#include "uefi/copy_bytes.h"
#include "uefi/secret.h"
#include "ui/question_events.h"

void ChangeQuestionText(const ControlRecord& question, StringView text) {
    if (auto zeros = Buffer<>::Allocate(GetQuestionWidth(question.Opcode))) {
        SecretBytes value{std::move(*zeros)};
        CopyWhatFits(ElementBytes(text), value.Span());
        ChangeQuestion(question, [&] { OnQuestionValueChanged(question, value.Span()); });
    }
}
