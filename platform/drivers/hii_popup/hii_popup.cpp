// Lets drivers' callbacks ask the user through the HII popup protocol, which some of them cannot do without. The box is
// the post manager's, so it looks like every other box of setup.

#include "uefi/standard_protocols/hii_popup.h"

#include "protocols/post_manager.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/hii_string.h"
#include "uefi/variable.h"

namespace {

constexpr const CHAR16* STYLE_TITLES[] = {u"Information", u"Warning", u"Error"};

struct Choice {
    UINT8 BoxType;
    // By the box's answer: its first and its second button.
    EFI_HII_POPUP_SELECTION First;
    EFI_HII_POPUP_SELECTION Second;
};

// The box has no third button, and Esc counts as its second: a question with a cancel gets that for No.
constexpr Choice CHOICES[] = {
    {MSGBOX_TYPE_OK, EfiHiiPopupSelectionOk, EfiHiiPopupSelectionOk},
    {MSGBOX_TYPE_OK_CANCEL, EfiHiiPopupSelectionOk, EfiHiiPopupSelectionCancel},
    {MSGBOX_TYPE_YES_NO, EfiHiiPopupSelectionYes, EfiHiiPopupSelectionNo},
    {MSGBOX_TYPE_YES_NO, EfiHiiPopupSelectionYes, EfiHiiPopupSelectionCancel},
};

Result<String> ReadString(EFI_HII_HANDLE strings, EFI_STRING_ID id, const CHAR8* language) {
    auto* hii = TRY(LocateProtocol<EFI_HII_STRING_PROTOCOL>());
    UINTN size = 0;
    CHAR16 probe = 0;
    const EFI_STATUS sized = hii->GetString(hii, language, strings, id, &probe, &size, nullptr);
    if (sized != EFI_BUFFER_TOO_SMALL) {
        return IsError(sized) ? sized : EFI_NOT_FOUND;
    }
    String text(size / sizeof(CHAR16), u'\0');
    TRY(hii->GetString(hii, language, strings, id, text.data(), &size, nullptr));
    text.resize(std::ranges::find(text, u'\0') - text.begin());
    return text;
}

// In the language of the screen, else in English.
Result<String> MessageText(EFI_HII_HANDLE strings, EFI_STRING_ID id) {
    const auto language = ReadAsciiVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE);
    if (language) {
        if (auto text = ReadString(strings, id, language->c_str())) {
            return text;
        }
    }
    return ReadString(strings, id, "en-US");
}

EFI_STATUS EFIAPI CreatePopup(EFI_HII_POPUP_PROTOCOL* /*self*/, EFI_HII_POPUP_STYLE style, EFI_HII_POPUP_TYPE type,
                              EFI_HII_HANDLE strings, EFI_STRING_ID message, EFI_HII_POPUP_SELECTION* selection) {
    if (style >= std::size(STYLE_TITLES) || type >= std::size(CHOICES) || strings == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    const auto text = MessageText(strings, message);
    if (!text) {
        return EFI_INVALID_PARAMETER;
    }
    auto* boxes = FindProtocol<PostManagerProtocol>();
    if (boxes == nullptr) {
        return EFI_NOT_READY;
    }
    const Choice& choice = CHOICES[type];
    UINT8 answer = 0;
    TRY(boxes->ShowMessageBox(STYLE_TITLES[style], text->c_str(), choice.BoxType, &answer));
    if (selection != nullptr) {
        *selection = answer == 0 ? choice.First : choice.Second;
    }
    return EFI_SUCCESS;
}

EFI_HII_POPUP_PROTOCOL gPopup{EFI_HII_POPUP_PROTOCOL::REVISION, CreatePopup};

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    EFI_HANDLE handle = nullptr;
    return InstallProtocol(handle, gPopup);
}
