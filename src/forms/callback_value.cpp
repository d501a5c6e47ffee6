#include "forms/callback_value.h"

#include "core/encode_password.h"
#include "core/hii_strings.h"
#include "core/hooks.h"
#include "forms/ifr_accessors.h"
#include "forms/question_helpers.h"
#include "forms/question_value.h"
#include "uefi/copy_bytes.h"

namespace {

// A driver may write any member of the union of IFR values, of which a reference is the largest.
constexpr UINTN IFR_VALUE_SIZE = IFR_REF_VALUE_SIZE;

} // namespace

std::optional<UINT8> CallbackType(IfrOpcode opcode, UINT8 numericType) {
    switch (opcode.Op()) {
    case IfrOp::OneOf:
        return opcode.Get(IFR_KIND_FLAGS) & IFR_NUMERIC_SIZE_MASK;
    case IfrOp::Numeric:
        return numericType;
    case IfrOp::Checkbox:
        return std::to_underlying(IfrType::Boolean);
    case IfrOp::Password:
    case IfrOp::String:
        return std::to_underlying(IfrType::String);
    case IfrOp::Action:
        return std::to_underlying(IfrType::Other);
    case IfrOp::Ref:
        return std::to_underlying(IfrType::Ref);
    case IfrOp::Date:
        return std::to_underlying(IfrType::Date);
    case IfrOp::Time:
        return std::to_underlying(IfrType::Time);
    case IfrOp::OrderedList:
        return std::to_underlying(IfrType::Buffer);
    default:
        return {};
    }
}

CallbackValue::CallbackValue(const ControlRecord& control)
    : Control{control}, Offset{GetQuestionOffset(control)}, Width{GetStorageWidth(control)} {}

EFI_STATUS CallbackValue::Load(std::optional<Bytes> typedPassword) {
    const UINTN size = std::max(Width + sizeof(CHAR16), IFR_VALUE_SIZE);
    Loaded = SecretBytes{TRY(Buffer<>::Allocate(size))};
    Passed = SecretBytes{TRY(Buffer<>::Allocate(size))};

    Typed = typedPassword && Control.Opcode.Op() == IfrOp::Password;
    if (Typed) {
        CopyWhatFits(*typedPassword, Loaded.Span().first(Width));
    } else {
        // A question without a value is reported as zeros.
        Ignore(GetQuestionValue(Control.VariableIndex, Offset, Loaded.Span().first(Width)));
    }

    if (IsText()) {
        Text.emplace(Control.HiiHandle, Loaded.Characters().data());
        CopyWhatFits(BytesOf(Text->Id()), Passed.Span());
    } else if (Control.Opcode.Op() == IfrOp::Action) {
        CopyWhatFits(BytesOf(Control.Opcode.Get(IFR_ACTION_CONFIG)), Passed.Span());
    } else {
        CopyWhatFits(Loaded.Span(), Passed.Span());
    }
    return EFI_SUCCESS;
}

void CallbackValue::StoreReturned() {
    if (!IsText()) {
        Store(Passed.Span());
        return;
    }
    // The driver may have changed the string, or have answered with another one.
    auto returned = GetHiiString(Control.HiiHandle, Passed.Characters().front());
    if (!returned) {
        StoreLoaded();
        return;
    }
    if (*returned == Loaded.Characters().data()) {
        StoreLoaded();
    } else {
        StoreText(*returned);
    }
    Wipe(*returned);
}

void CallbackValue::StoreLoaded() {
    if (Typed) {
        StoreText(Loaded.Characters().data());
    } else {
        // A password from the cache is already encoded, if it is one that has to be.
        Store(Loaded.Span());
    }
}

bool CallbackValue::IsText() const {
    return Control.Opcode.Op() == IfrOp::String || Control.Opcode.Op() == IfrOp::Password;
}

void CallbackValue::StoreText(StringView text) {
    auto buffer = Buffer<>::Allocate(Width);
    if (!buffer) {
        return;
    }
    SecretBytes value{std::move(*buffer)};
    CopyWhatFits(ElementBytes(text), value.Span());
    if (Control.Opcode.Op() == IfrOp::Password && IsPasswordEncoded(Control) && !text.empty()) {
        CallHooks(HOOK_ENCODE_PASSWORD, EncodePassword, value.Characters());
    }
    Store(value.Span());
}

void CallbackValue::Store(Bytes value) {
    // Fails only for a question without storage.
    Ignore(SetQuestionValue(Control.VariableIndex, Offset, value.first(Width)));
}
