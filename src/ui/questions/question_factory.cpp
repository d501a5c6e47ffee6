#include "ui/questions/question_factory.h"

#include "ui/questions/action_control.h"
#include "ui/questions/numeric_control.h"
#include "ui/questions/option_selector.h"
#include "ui/questions/ordered_list_control.h"
#include "ui/questions/password_control.h"
#include "ui/questions/question_change.h"
#include "ui/questions/reset_button_control.h"
#include "ui/questions/selectable_item.h"
#include "ui/questions/text_control.h"
#include "widgets/string_control.h"
#include "widgets/text_area.h"

namespace {

using ControlPtr = std::unique_ptr<Control>;

template <typename Class>
Result<ControlPtr> Create(PageHost& /*host*/) {
    return TRY(TryMake<Class>());
}

Result<ControlPtr> CreateLink(PageHost& host) {
    return TRY(TryMake<SelectableItem>(host));
}

Result<ControlPtr> CreateStringControl(PageHost& /*host*/) {
    auto control = TRY(TryMake<StringControl>());
    control->SetCallback([&question = control->ControlInfo](StringView text) { ChangeQuestionText(question, text); });
    return control;
}

struct ControlTypeRow {
    ControlKind Kind;
    Result<ControlPtr> (*Create)(PageHost& host);
};

constexpr ControlTypeRow ControlTypeTable[] = {
    {CONTROL_REF, CreateLink},
    {CONTROL_TEXT, Create<TextControl>},
    {CONTROL_STRING, CreateStringControl},
    {CONTROL_ONE_OF, Create<OptionSelector>},
    {CONTROL_CHECKBOX, Create<OptionSelector>},
    {CONTROL_SUBTITLE, Create<TextArea>},
    {CONTROL_NUMERIC, Create<NumericControl>},
    {CONTROL_ORDERED_LIST, Create<OrderedListControl>},
    {CONTROL_PASSWORD, Create<PasswordControl>},
    {CONTROL_ACTION, Create<ActionControl>},
    {CONTROL_RESET_BUTTON, Create<ResetButtonControl>},
};

} // namespace

Result<std::unique_ptr<Control>> CreateQuestionControl(const ControlRecord& record, PageHost& host) {
    const auto* row = std::ranges::find(ControlTypeTable, record.ControlType, &ControlTypeRow::Kind);
    if (row == std::end(ControlTypeTable)) {
        return EFI_UNSUPPORTED;
    }
    auto control = TRY(row->Create(host));
    TRY(control->Initialize(record));
    return control;
}
