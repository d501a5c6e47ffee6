#include "easymode/board_texts.h"

#include "core/escapes.h"
#include "core/languages.h"
#include "protocols/easy_mode_strings.h"
#include "strings/easy.h"
#include "uefi/protocol.h"

#include <map>

namespace {

struct Template {
    std::string Language;
    String Text;
};

// Filling a string overwrites its format, so that is kept from the first time.
const std::vector<Template>& TemplatesOf(EFI_STRING_ID id) {
    static std::map<EFI_STRING_ID, std::vector<Template>> kept;
    std::vector<Template>& templates = kept[id];
    if (templates.empty()) {
        for (const Language& language : LanguageList()) {
            if (auto text = GetHiiString(OWN_STRINGS, id, language.AsciiCode)) {
                templates.push_back({language.AsciiCode, std::move(*text)});
            }
        }
    }
    return templates;
}

void CopyStringAllLanguages(EFI_STRING_ID id, EFI_HII_HANDLE package, EFI_STRING_ID source) {
    for (const Template& format : TemplatesOf(id)) {
        if (const auto text = GetHiiString(package, source, format.Language); text && source != 0) {
            SetHiiString(OWN_STRINGS, id, format.Language, Format(format.Text, StripEscapes(*text)));
        }
    }
}

// The board leaves the alternatives that do not apply as they are in its package.
EFI_STRING_ID ChooseMemoryText(const EasyModeStringsProtocol& board) {
    const auto isFilled = [&](EFI_STRING_ID id, EFI_STRING_ID unfilled) {
        const auto text = GetHiiString(board.Strings, id, DEFAULT_LANGUAGE);
        return text && id != 0 && text != GetHiiString(OWN_STRINGS, unfilled, DEFAULT_LANGUAGE);
    };
    if (isFilled(board.MemoryTexts[2], STR_UNFILLED_MEMORY_2)) {
        return board.MemoryTexts[2];
    }
    return board.MemoryTexts[isFilled(board.MemoryTexts[1], STR_UNFILLED_MEMORY_1) ? 1 : 0];
}

} // namespace

void SetHiiStringAllLanguages(EFI_STRING_ID id, FormatArguments arguments) {
    for (const Template& format : TemplatesOf(id)) {
        SetHiiString(OWN_STRINGS, id, format.Language, FormatList(format.Text, arguments));
    }
}

void ImportEasyModeStrings() {
    const auto* board = FindOnce<EasyModeStringsProtocol>();
    if (board == nullptr) {
        return;
    }
    if (board->ProcessorTextCount != 0) {
        CopyStringAllLanguages(STR_BOARD_PROCESSOR, board->Strings, board->ProcessorText);
    }
    for (UINTN slot = 0; slot < std::min<UINTN>(board->SlotTextCount, board->SlotTexts.size()); ++slot) {
        CopyStringAllLanguages(STR_BOARD_SLOT_0 + slot, board->Strings, board->SlotTexts[slot]);
    }
    CopyStringAllLanguages(STR_BOARD_MEMORY, board->Strings, ChooseMemoryText(*board));
    CopyStringAllLanguages(STR_BOARD_PROFILE_1, board->Strings, board->ProfileTexts[0]);
    CopyStringAllLanguages(STR_BOARD_PROFILE_2, board->Strings, board->ProfileTexts[1]);
}
