#include "ui/header_items.h"

#include "core/hii_strings.h"
#include "core/languages.h"
#include "forms/form_database.h"
#include "forms/list_choices.h"
#include "graphics/graphic_screen_context.h"
#include "ui/clock_control.h"
#include "ui/language_selector.h"

bool CaptureLanguageQuestion(const ControlRecord& record) {
    if (record.ControlType != CONTROL_ONE_OF ||
        GetHiiString(record.HiiHandle, record.PromptId, DEFAULT_LANGUAGE) != u"System Language") {
        return false;
    }
    if (ControlRecord question = record; !gLanguageQuestion && !IsError(FillLanguageChoices(question))) {
        gLanguageQuestion = std::move(question);
    }
    return true;
}

void FindLanguageQuestion() {
    gLanguageQuestion.reset();
    for (const PageRecord& page : Forms().Pages) {
        if (std::ranges::any_of(page.Controls, CaptureLanguageQuestion)) {
            return;
        }
    }
}

std::unique_ptr<HeaderItem> CreateHeaderClock() {
    auto clock = TryMake<ClockControl>().value_or(nullptr);
    if (clock) {
        clock->HoldingFrame = FrameType::HeaderClock;
        clock->SetArea(CurrentLayout().Frame(FrameType::HeaderClock).Area);
    }
    return clock;
}

std::unique_ptr<HeaderItem> CreateHeaderLanguageSelector() {
    auto selector = gLanguageQuestion ? TryMake<LanguageSelector>().value_or(nullptr) : nullptr;
    if (!selector || IsError(selector->Initialize(*gLanguageQuestion))) {
        return nullptr;
    }
    selector->HoldingFrame = FrameType::LanguageSelector;
    selector->SetPosition(CurrentLayout().LanguageSelector.Position);
    return selector;
}
