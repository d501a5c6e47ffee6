#include "forms/question_callback.h"

#include "core/driver_console.h"
#include "core/hii_strings.h"
#include "forms/callback_context.h"
#include "forms/callback_value.h"
#include "forms/config_routing.h"
#include "forms/exit_commands.h"
#include "forms/form_database.h"
#include "forms/ifr_accessors.h"
#include "forms/order_edit.h"
#include "forms/package_notify.h"
#include "forms/question_helpers.h"
#include "forms/question_value.h"
#include "forms/variable_cache.h"
#include "uefi/event.h"

#include <array>

namespace {

constexpr EFI_BROWSER_ACTION QUESTION_ACTIONS[] = {
    EFI_BROWSER_ACTION_CHANGED,    EFI_BROWSER_ACTION_RETRIEVE,         EFI_BROWSER_ACTION_FORM_OPEN,
    EFI_BROWSER_ACTION_FORM_CLOSE, EFI_BROWSER_ACTION_DEFAULT_STANDARD, EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING};

struct Answer {
    EFI_STATUS Status = EFI_SUCCESS;
    // The driver had the form's values discarded, and its own value is not to be stored over them.
    bool Discarded = false;
};

struct Addressee {
    EFI_HII_HANDLE HiiHandle;
    UINT32 VariableIndex;
    UINT16 QuestionId;
};

Result<EFI_BROWSER_ACTION_REQUEST> CallDriver(Addressee question, EFI_BROWSER_ACTION action, UINT8 type, void* value) {
    auto* access = TRY(FindConfigAccess(question.HiiHandle));
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    const EFI_STATUS status = [&] {
        // Some drivers return at a raised priority level, at which neither timers nor a keyboard would ever run again.
        const TplGuard callersLevel{TPL_APPLICATION};
        const CallbackContext context{question.HiiHandle, question.VariableIndex};
        const DriverConsoleColours boxColours;
        return access->Callback(access, action, question.QuestionId, type, value, &request);
    }();
    // A driver may have changed its forms even if it then fails.
    FinishFormSetChange();
    TRY(status);
    return request;
}

// What the driver asks for in return is carried out on `screen`, if there is one.
Answer Ask(FormScreen* screen, const ControlRecord& control, EFI_BROWSER_ACTION action, UINT8 type, void* value) {
    const auto request =
        CallDriver({control.HiiHandle, control.VariableIndex, control.QuestionId}, action, type, value);
    return {request.Status(), request && ProcessActionRequest(screen, *request)};
}

// CHANGING, with the old value in the cache; then, unless the driver refuses, CHANGED with the new one.
EFI_STATUS ReportChange(FormScreen* screen, const ControlRecord& control, UINT8 type, CallbackValue& value,
                        const std::optional<QuestionSnapshot>& before) {
    const auto edited = QuestionSnapshot::Of(control);
    if (before) {
        before->Restore();
    }
    const Answer answer = Ask(screen, control, EFI_BROWSER_ACTION_CHANGING, type, value.Argument());
    // EFI_UNSUPPORTED is how a driver says that it has no opinion.
    if (control.Opcode.Op() == IfrOp::Ref || (IsError(answer.Status) && answer.Status != EFI_UNSUPPORTED)) {
        return answer.Status;
    }
    if (!answer.Discarded) {
        if (edited && IsOrderVariable(control.VariableIndex)) {
            edited->Restore();
        }
        if (answer.Status == EFI_UNSUPPORTED) {
            value.StoreLoaded();
        } else {
            value.StoreReturned();
        }
    }
    Ask(screen, control, EFI_BROWSER_ACTION_CHANGED, type, value.Argument());
    return EFI_SUCCESS;
}

EFI_STATUS FetchValue(FormScreen* screen, const ControlRecord& control, EFI_BROWSER_ACTION action, UINT8 type,
                      CallbackValue& value) {
    const Answer answer = Ask(screen, control, action, type, value.Argument());
    if (!IsError(answer.Status) && !answer.Discarded) {
        value.StoreReturned();
    }
    return answer.Status;
}

// The driver is told of the question's value, as it would be of any other action, but what it makes of it is not
// stored: at this moment the form only opens.
EFI_STATUS OpenForm(FormScreen* screen, const ControlRecord& control, UINT8 type, void* value) {
    std::array<UINT64, (IFR_REF_VALUE_SIZE + 7) / 8> nothing{};
    return Ask(screen, control, EFI_BROWSER_ACTION_FORM_OPEN, type, value != nullptr ? value : nothing.data()).Status;
}

// `before` and `typedPassword` belong to a change that has just been made.
EFI_STATUS RunCallback(FormScreen* screen, const ControlRecord& original, UINTN action, UINT8 numericType,
                       const std::optional<QuestionSnapshot>& before, std::optional<Bytes> typedPassword) {
    const ControlRecord control = original; // NOLINT(performance-unnecessary-copy-initialization): a driver may free it

    if (control.HiiHandle == OWN_STRINGS) {
        return EFI_SUCCESS;
    }
    if (!std::ranges::contains(QUESTION_ACTIONS, action)) {
        return EFI_UNSUPPORTED;
    }
    const auto type = CallbackType(control.Opcode, numericType);
    if (!type) {
        // Drivers refuse a callback without a value before they look at the question.
        return action == EFI_BROWSER_ACTION_FORM_OPEN
                   ? OpenForm(screen, control, std::to_underlying(IfrType::Undefined), nullptr)
                   : EFI_SUCCESS;
    }
    TRY(FindConfigAccess(control.HiiHandle));
    CallbackValue value{control};
    TRY(value.Load(typedPassword));
    switch (action) {
    case EFI_BROWSER_ACTION_FORM_OPEN:
        return OpenForm(screen, control, *type, value.Argument());
    case EFI_BROWSER_ACTION_CHANGED:
        return ReportChange(screen, control, *type, value, before);
    default:
        return FetchValue(screen, control, action, *type, value);
    }
}

} // namespace

Result<QuestionSnapshot> QuestionSnapshot::Of(const ControlRecord& control) {
    const UINT32 index = control.VariableIndex;
    if (IsOrderVariable(index)) {
        return QuestionSnapshot{index, 0, SecretBytes{TRY(CopyCachedVariable(index))}};
    }
    QuestionSnapshot snapshot{index, GetQuestionOffset(control),
                              SecretBytes{TRY(Buffer<>::Allocate(GetStorageWidth(control)))}};
    TRY(GetQuestionValue(index, snapshot.Offset, snapshot.Value.Span()));
    return snapshot;
}

void QuestionSnapshot::Restore() const {
    Ignore(IsOrderVariable(VariableIndex) ? gCurrentValues.Assign(VariableIndex, Value.Span())
                                          : SetQuestionValue(VariableIndex, Offset, Value.Span()));
}

EFI_STATUS CallConfigAccessCallback(FormScreen* screen, const ControlRecord& control, UINTN action, UINT8 type,
                                    void* value) {
    return Ask(screen, control, action, type, value).Status;
}

EFI_STATUS RunQuestionCallback(FormScreen* screen, const ControlRecord& control, UINTN action, UINT8 numericType) {
    return RunCallback(screen, control, action, numericType, std::nullopt, std::nullopt);
}

EFI_STATUS ReportQuestionEdit(FormScreen* screen, const ControlRecord& control,
                              const std::optional<QuestionSnapshot>& before, const QuestionEdit& edit) {
    std::optional<Bytes> typed;
    if (edit.TypedPassword) {
        typed = ElementBytes(*edit.TypedPassword);
    }
    return RunCallback(screen, control, EFI_BROWSER_ACTION_CHANGED, edit.NumericType, before, typed);
}

void RetrieveAllQuestions(FormScreen* screen, UINTN action) {
    const BrowserDataAccess access;
    for (UINT32 page = 0; page < Forms().PageCount(); ++page) {
        for (UINT32 index = 0; const ControlRecord* control = GetPageControl(page, index); ++index) {
            if (control->Has(CONTROL_FLAG_INTERACTIVE)) {
                Ignore(RunQuestionCallback(screen, *control, action));
            }
        }
    }
}

void SendChangedCallback(EFI_HII_HANDLE handle, UINT16 questionId, const SpecialQuestionRecord& record) {
    std::array<UINT64, (IFR_REF_VALUE_SIZE + 7) / 8> value{reinterpret_cast<UINTN>(&record)};
    Ignore(CallDriver({handle, NO_VARIABLE, questionId}, EFI_BROWSER_ACTION_CHANGED,
                      std::to_underlying(IfrType::Uint64), value.data()));
}
