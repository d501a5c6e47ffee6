#include "forms/question_defaults.h"

#include "core/hii_strings.h"
#include "forms/expression.h"
#include "forms/ifr_accessors.h"
#include "uefi/byte_reader.h"

namespace {

constexpr int TICKS_PER_REFRESH_INTERVAL = 5;
constexpr UINT16 ALTERNATIVE_MANUFACTURING_ID = 0x20;
// No string question is wider. A password could be, and each of its defaults would then take that much memory.
constexpr UINT32 MAX_TEXT_DEFAULT_WIDTH = 255 * sizeof(CHAR16);

UINT8 BuiltInRefreshTicks(IfrOpcode question) {
    if (question.Op() == IfrOp::Date || question.Op() == IfrOp::Time) {
        const bool inClock = (question.Get(IFR_KIND_FLAGS) & IFR_CLOCK_STORAGE_MASK) == IFR_CLOCK_STORAGE_RTC;
        return inClock ? TICKS_PER_REFRESH_INTERVAL : 0;
    }
    return question.Op() == IfrOp::Action && IsLiveAction(question) ? 1 : 0;
}

UINT32 ControlFlagsOf(UINT8 questionFlags) {
    return ((questionFlags & IFR_QUESTION_READ_ONLY) != 0 ? CONTROL_FLAG_READ_ONLY : 0) |
           ((questionFlags & IFR_QUESTION_CALLBACK) != 0 ? CONTROL_FLAG_INTERACTIVE : 0) |
           ((questionFlags & IFR_QUESTION_RESET_REQUIRED) != 0 ? CONTROL_FLAG_RESET_REQUIRED : 0);
}

// In bytes, for an ordered list too.
UINT32 DeclaredWidth(IfrOpcode question) {
    if (question.Op() != IfrOp::OrderedList) {
        return GetQuestionWidth(question);
    }
    const IfrType type = question.Find(IfrOp::OneOfOption).Get(IFR_OPTION_TYPE);
    return question.Get(IFR_ORDERED_LIST_MAX_CONTAINERS) * (type <= IfrType::Uint64 ? GetTypeWidth(type) : 1);
}

// The bytes of the number that is all there is to a default's expression; none when there is more to it.
Bytes FindLoneConstant(IfrOpcode defaultOpcode) {
    const IfrOpcode constant = defaultOpcode.Find(IfrOp::Value).Next();
    const bool isConstant = constant.Op() >= IfrOp::Uint8 && constant.Op() <= IfrOp::Uint64;
    return isConstant && constant.Next().Op() == IfrOp::End ? constant.DataFrom(IFR_CONSTANT_VALUE) : Bytes{};
}

// Collects the defaults of one question, and then gives them all one width.
class DefaultCollector {
public:
    explicit DefaultCollector(ControlRecord& control)
        : Control{control}, QuestionWidth{DeclaredWidth(control.Opcode)} {}

    void AddCheckbox() {
        const UINT8 flags = Control.Opcode.Get(IFR_KIND_FLAGS);
        Control.StandardDefault = {(flags & IFR_CHECKBOX_DEFAULT) != 0};
        Control.ManufacturingDefault = {(flags & IFR_CHECKBOX_DEFAULT_MFG) != 0};
        Width = QuestionWidth;
    }

    void AddOption(IfrOpcode option) {
        const UINT8 flags = option.Get(IFR_OPTION_FLAGS);
        if ((flags & (IFR_OPTION_DEFAULT | IFR_OPTION_DEFAULT_MFG)) == 0) {
            return;
        }
        const auto value = ConvertIfrDefaultValue(option.Get(IFR_OPTION_TYPE), option.DataFrom(IFR_OPTION_VALUE));
        if ((flags & IFR_OPTION_DEFAULT) != 0) {
            Control.StandardDefault = value;
        }
        if ((flags & IFR_OPTION_DEFAULT_MFG) != 0) {
            Control.ManufacturingDefault = value;
        }
        // An ordered list's option is one element of it.
        Width = Control.Opcode.Op() == IfrOp::OneOf ? QuestionWidth : std::max<UINTN>(Width, value.size());
    }

    void AddDefault(IfrOpcode opcode) {
        const IfrType type = opcode.Get(IFR_DEFAULT_TYPE);
        if (opcode.OpensScope() && type > IfrType::Buffer) {
            Control.Flags |= CONTROL_FLAG_EXPRESSION_DEFAULT;
            return;
        }
        const auto value = ConvertIfrDefaultValue(type, type == IfrType::Other ? FindLoneConstant(opcode)
                                                                               : opcode.DataFrom(IFR_DEFAULT_VALUE));
        Width = HoldsText() || QuestionWidth == 0 ? std::max<UINTN>(Width, value.size()) : QuestionWidth;
        if (type == IfrType::Other && value.empty()) {
            Control.Flags |= CONTROL_FLAG_EXPRESSION_DEFAULT;
            return;
        }
        const UINT16 id = opcode.Get(IFR_DEFAULT_ID);
        if (id == IFR_DEFAULT_ID_STANDARD) {
            Control.StandardDefault = value;
        } else if (id == IFR_DEFAULT_ID_MANUFACTURING || id == ALTERNATIVE_MANUFACTURING_ID) {
            Control.ManufacturingDefault = value;
        }
        if (type != IfrType::Ref) {
            Control.ExtraDefaults.push_back({id, value});
        }
    }

    void Finish() {
        // A default never reaches into the question that is stored next to this one.
        const UINTN width = QuestionWidth != 0 ? std::min(Width, QuestionWidth) : Width;
        Control.StandardDefault.resize(width);
        Control.ManufacturingDefault.resize(width);
        for (ExtraDefault& extra : Control.ExtraDefaults) {
            extra.Value.resize(width);
        }
    }

private:
    bool HoldsText() const { return Control.Opcode.Op() == IfrOp::String || Control.Opcode.Op() == IfrOp::Password; }

    std::vector<UINT8> ConvertIfrDefaultValue(IfrType type, Bytes value) const {
        if (type == IfrType::String && HoldsText()) {
            const EFI_STRING_ID id = ByteReader{value}.U16().value_or(0);
            return EncodeQuestionText(HiiText(Control.HiiHandle, id),
                                      std::min<UINTN>(QuestionWidth, MAX_TEXT_DEFAULT_WIDTH));
        }
        if (type == IfrType::Buffer || type == IfrType::Other) {
            return FitToWidth(value, value.size());
        }
        return FitToWidth(value, type == IfrType::Ref ? IFR_REF_VALUE_SIZE : GetTypeWidth(type));
    }

    ControlRecord& Control;
    UINTN QuestionWidth;
    UINTN Width = 0;
};

void ParseQuestionHeader(ControlRecord& control, const VarStoreMap& varStores) {
    const IfrOpcode question = control.Opcode;
    control.Flags |= ControlFlagsOf(question.Get(IFR_QUESTION_FLAGS));
    control.SetRefreshTicks(BuiltInRefreshTicks(question));
    if (question.Op() != IfrOp::Ref) {
        control.VariableIndex = varStores.FindVariableIndex(question, DeclaredWidth(question));
    }
}

} // namespace

void ParseQuestionDefaults(ControlRecord& control, const VarStoreMap& varStores) {
    if (IsQuestion(control.Opcode.Op())) {
        ParseQuestionHeader(control, varStores);
    }
    DefaultCollector defaults{control};
    if (control.Opcode.Op() == IfrOp::Checkbox) {
        defaults.AddCheckbox();
    }
    for (const IfrOpcode opcode : control.Opcode.Descendants()) {
        switch (opcode.Op()) {
        case IfrOp::Locked:
            control.Flags |= CONTROL_FLAG_READ_ONLY;
            break;
        case IfrOp::OneOfOption:
            defaults.AddOption(opcode);
            break;
        case IfrOp::Default:
            defaults.AddDefault(opcode);
            break;
        case IfrOp::Refresh:
            control.SetRefreshTicks(
                std::min<UINT32>(opcode.Get(IFR_REFRESH_INTERVAL) * TICKS_PER_REFRESH_INTERVAL, UINT8_MAX));
            break;
        case IfrOp::RefreshId:
            control.Flags |= CONTROL_FLAG_REFRESH_ID;
            break;
        default:
            break;
        }
    }
    defaults.Finish();
}

std::vector<UINT8> EncodeQuestionText(StringView text, UINTN width) {
    return FitToWidth(ElementBytes(text), width);
}

std::vector<UINT8> FitToWidth(Bytes value, UINTN width) {
    std::vector<UINT8> fitted(width);
    std::copy_n(value.begin(), std::min(value.size(), width), fitted.begin());
    return fitted;
}
