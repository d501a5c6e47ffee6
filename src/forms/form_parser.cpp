#include "forms/form_parser.h"

#include "forms/ifr_accessors.h"
#include "forms/question_defaults.h"
#include "forms/refresh_events.h"

namespace {

// Nothing for an opcode that gets no record.
std::optional<ControlKind> ControlTypeOf(IfrOpcode opcode) {
    switch (opcode.Op()) {
    case IfrOp::Subtitle:
        return CONTROL_SUBTITLE;
    case IfrOp::Text:
        return CONTROL_TEXT;
    case IfrOp::OneOf:
        return CONTROL_ONE_OF;
    case IfrOp::Checkbox:
        return GetCheckboxControlType(opcode);
    case IfrOp::Numeric:
        return CONTROL_NUMERIC;
    case IfrOp::Password:
        return CONTROL_PASSWORD;
    case IfrOp::Action:
        return CONTROL_ACTION;
    case IfrOp::ResetButton:
        return CONTROL_RESET_BUTTON;
    case IfrOp::Ref:
        return CONTROL_REF;
    case IfrOp::NoSubmitIf:
        return CONTROL_NO_SUBMIT;
    case IfrOp::InconsistentIf:
        return CONTROL_INCONSISTENT;
    case IfrOp::Rule:
        return CONTROL_RULE;
    case IfrOp::Date:
        return CONTROL_DATE;
    case IfrOp::Time:
        return CONTROL_TIME;
    case IfrOp::String:
        return CONTROL_STRING;
    case IfrOp::OrderedList:
        return CONTROL_ORDERED_LIST;
    case IfrOp::Locked:
    case IfrOp::ModalTag:
        return CONTROL_NONE;
    default:
        return std::nullopt;
    }
}

// Among the opcode and the scopes around it. The conditions around a question do not govern the checks inside it.
IfrOpcode FindOutermostCondition(IfrOpcode opcode) {
    IfrOpcode outermost = IsCheck(opcode.Op()) ? opcode : IfrOpcode{};
    for (IfrOpcode scope = opcode.Parent(); scope && !IsQuestion(scope.Op()); scope = scope.Parent()) {
        if (IsCondition(scope.Op())) {
            outermost = scope;
        }
    }
    return outermost;
}

bool HasMappingExpression(IfrOpcode question) {
    return question.Find(IfrOp::Map) || question.Find(IfrOp::Read) || question.Find(IfrOp::Write);
}

class FormParser {
public:
    FormParser(const FormSetContext& formSet, PageRecord& page) : FormSet{formSet}, Page{page} {}

    EFI_STATUS Parse(IfrOpcode form) {
        const IfrOpcode end = form.NextAfterScope();
        for (IfrOpcode opcode = form.Next(); opcode != end;) {
            const auto type = ControlTypeOf(opcode);
            if (type) {
                TRY(AddStatement(opcode, *type));
            } else if (IsVarStore(opcode)) {
                FormSet.VarStores.ParseVarStore(opcode);
            }
            // Only a subtitle's scope holds further statements.
            opcode = type && type != CONTROL_SUBTITLE ? opcode.NextAfterScope() : opcode.Next();
        }
        return EFI_SUCCESS;
    }

private:
    EFI_STATUS AddStatement(IfrOpcode opcode, ControlKind type) {
        if (IsQuestion(opcode.Op()) && FormSet.VarStores.IsLeftOut(opcode)) {
            return EFI_SUCCESS;
        }
        Locked = Locked || opcode.Op() == IfrOp::Locked;
        if (opcode.Op() == IfrOp::ModalTag) {
            Page.Flags |= PAGE_FLAG_MODAL;
        }
        ControlRecord control = MakeRecord(opcode, type);
        if (control.Has(CONTROL_FLAG_REFRESH_ID)) {
            TRY(RegisterRefreshEvent(control));
        }
        Page.Controls.push_back(std::move(control));
        if (IsQuestion(opcode.Op())) {
            AddChecks(opcode);
        }
        return EFI_SUCCESS;
    }

    void AddChecks(IfrOpcode question) {
        for (const IfrOpcode opcode : question.Descendants()) {
            if (IsCheck(opcode.Op())) {
                Page.Controls.push_back(MakeRecord(opcode, *ControlTypeOf(opcode)));
            }
        }
    }

    ControlRecord MakeRecord(IfrOpcode opcode, ControlKind type) const {
        ControlRecord control{
            .HiiHandle = Page.HiiHandle,
            .ControlType = type,
            .PageNumber = Page.PageNumber,
            .Flags = CONTROL_FLAG_USABLE | (Locked ? CONTROL_FLAG_READ_ONLY : 0),
            .HelpId = GetHelpStringId(opcode),
            .Package = FormSet.Package,
            .Opcode = IsCheck(opcode.Op()) ? IfrOpcode{} : opcode,
            .Condition = FindOutermostCondition(opcode),
        };
        if (IsQuestion(opcode.Op())) {
            ReadQuestion(control);
        } else if (type == CONTROL_RESET_BUTTON) {
            control.PromptId = opcode.Get(IFR_PROMPT);
            control.QuestionId = opcode.Get(IFR_RESET_BUTTON_DEFAULT_ID);
        } else if (type == CONTROL_SUBTITLE || type == CONTROL_TEXT) {
            control.PromptId = opcode.Get(IFR_PROMPT);
        } else if (type == CONTROL_RULE) {
            control.QuestionId = opcode.Get(IFR_RULE_ID);
        }
        if (control.Opcode && type != CONTROL_SUBTITLE) {
            ParseQuestionDefaults(control, FormSet.VarStores);
        }
        return control;
    }

    void ReadQuestion(ControlRecord& control) const {
        const IfrOpcode question = control.Opcode;
        control.PromptId = question.Get(IFR_PROMPT);
        control.QuestionId = question.Get(IFR_QUESTION_ID);
        control.DevicePathStringId = question.Find(IfrOp::VarStoreDevice).Get(IFR_STORE_DEVICE_PATH);
        if (Page.Has(PAGE_FLAG_FORM_MAP) && HasMappingExpression(question)) {
            control.Flags |= CONTROL_FLAG_READ_WRITE;
        }
        if (control.ControlType == CONTROL_REF) {
            const auto target = FormSet.Map.Find(question.Get(IFR_REF_FORM_ID));
            control.RefTargetPage = target ? FormSet.PageNumbers[*target] : 0;
        }
    }

    const FormSetContext& FormSet;
    PageRecord& Page;
    bool Locked = false; // holds to the end of the form
};

} // namespace

void ParseForm(const FormSetContext& formSet, IfrOpcode form, PageRecord& page) {
    // A form that cannot be finished keeps the controls that it has so far.
    Ignore(FormParser{formSet, page}.Parse(form));
}
