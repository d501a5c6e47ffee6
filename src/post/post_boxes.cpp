#include "post/post_boxes.h"

#include "core/screen_buffer.h"
#include "graphics/graphic_screen_context.h"
#include "uefi/tables.h"
#include "ui/screen_mode.h"
#include "widgets/box_screen.h"
#include "widgets/graphic_screen.h"
#include "widgets/input_source.h"
#include "widgets/key_binding.h"
#include "widgets/message_box.h"
#include "widgets/progress_box.h"

namespace {

void ReportKey(const KeyRecord& key, MessageBoxHotKey* keyPressed) {
    if (keyPressed != nullptr) {
        *keyPressed = {key.ScanCode, key.UnicodeChar, key.KeyShiftState};
    }
}

// A key that ends it is no answer, even if it is also a key of the box.
class HotKeyMessageBox : public MessageBox {
public:
    HotKeyMessageBox(DialogLook look, const MessageBoxContent& content, std::span<const MessageBoxHotKey> hotKeys,
                     MessageBoxHotKey* keyPressed)
        : MessageBox{look, content}, HotKeys{hotKeys}, KeyPressed{keyPressed} {}

    EFI_STATUS HandleAction(ActionRecord& action) override {
        if (action.IsKey() && IsHotKey(action.Key)) {
            ReportKey(action.Key, KeyPressed);
            return CLOSE_LOOP;
        }
        const bool anyKeyEnds = HotKeys.empty() && Type == MSGBOX_TYPE_NONE;
        return action.IsKey() && anyKeyEnds ? CLOSE_LOOP : MessageBox::HandleAction(action);
    }

private:
    bool IsHotKey(const KeyRecord& key) const {
        return std::ranges::any_of(HotKeys, [&key](const MessageBoxHotKey& hotKey) {
            return KeyCombination{hotKey.ScanCode, hotKey.UnicodeChar, hotKey.ShiftState}.Matches(key);
        });
    }

    std::span<const MessageBoxHotKey> HotKeys;
    MessageBoxHotKey* KeyPressed;
};

void ClearScreenUnderBox() {
    ClearScreenWithAttribute(DEFAULT_TEXT_ATTRIBUTE);
    if (gGraphicScreenContext != nullptr) {
        gGraphicScreenContext->ScreenUnknown = true;
    }
}

// The boxes end with their screen, so a caller's handle is looked up and never followed.
struct OpenProgressBoxes : ScreenPart {
    std::vector<std::unique_ptr<ProgressBox>> Boxes;
};

Result<ProgressBox*> FindProgressBox(void* const* handle) {
    if (const auto open = PartOfScreen<OpenProgressBoxes>(); open && handle != nullptr) {
        for (const auto& box : (*open)->Boxes) {
            if (box.get() == *handle) {
                return box.get();
            }
        }
    }
    return EFI_UNSUPPORTED;
}

EFI_STATUS OpenProgressBox(const MessageBoxContent& content, void** handle) {
    if (handle == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    const BoxScreen screen;
    TRY(screen.Status());
    OpenProgressBoxes* open = TRY(PartOfScreen<OpenProgressBoxes>());
    auto box = TryMake<ProgressBox>(CurrentDialogLook(), content).value_or(nullptr);
    if (!box) {
        return EFI_UNSUPPORTED;
    }
    if (const EFI_STATUS status = box->Show(0); IsError(status)) {
        box->Close();
        return status;
    }
    *handle = open->Boxes.emplace_back(std::move(box)).get();
    return EFI_SUCCESS;
}

EFI_STATUS UpdateProgressBox(ProgressBox& box, const CHAR16* message, UINTN percent, MessageBoxHotKey* keyPressed) {
    if (message != nullptr) {
        box.SetText(message);
    }
    TRY(box.Show(percent));
    if (const auto key = TakeWaitingKey()) {
        ReportKey(*key, keyPressed);
    }
    return EFI_SUCCESS;
}

EFI_STATUS CloseProgressBox(void* const* handle) {
    if (const Result<MessageBox*> box = FindProgressBox(handle)) {
        const BoxScreen screen;
        (*box)->Close();
        std::erase_if(TRY(PartOfScreen<OpenProgressBoxes>())->Boxes, [&](auto& open) { return open.get() == *box; });
    }
    return EFI_SUCCESS;
}

} // namespace

EFI_STATUS RunMessageBoxEx(const CHAR16* title, const CHAR16* message, const CHAR16* helpLine, UINT32 style, UINT8 type,
                           const UINT16* legend, UINT16 legendCount, const MessageBoxHotKey* hotKeys,
                           UINT16 hotKeyCount, UINT8* result, MessageBoxHotKey* keyPressed) {
    if (gST->ConIn == nullptr) {
        return EFI_NOT_READY;
    }
    const bool custom = type == MSGBOX_TYPE_CUSTOM;
    if (title == nullptr || message == nullptr || (legend == nullptr && (custom || legendCount != 0)) ||
        (hotKeys == nullptr && hotKeyCount != 0)) {
        return EFI_INVALID_PARAMETER;
    }
    if (custom && legendCount > ButtonRow::MAX_BUTTONS) {
        return EFI_UNSUPPORTED;
    }
    if ((style & MSGBOX_STYLE_CLEAR_SCREEN) != 0) {
        ClearScreenUnderBox();
    }
    const BoxScreen screen;
    TRY(screen.Status());
    const MessageBoxContent content{title, message, type, TextOrEmpty(helpLine), {legend, legendCount}};
    const auto box =
        TRY(TryMake<HotKeyMessageBox>(CurrentDialogLook(), content, std::span{hotKeys, hotKeyCount}, keyPressed));
    if (const UINT8 button = TRY(box->RunMessageBoxLoop()); button != MESSAGE_NO_BUTTON && result != nullptr) {
        *result = button;
    }
    return EFI_SUCCESS;
}

EFI_STATUS RunProgressBox(UINT8 operation, const CHAR16* title, const CHAR16* message, const CHAR16* helpLine,
                          UINTN percent, void** handle, MessageBoxHotKey* keyPressed) {
    switch (operation) {
    case PROGRESS_BOX_OPEN:
        return OpenProgressBox({TextOrEmpty(title), TextOrEmpty(message), MSGBOX_TYPE_PROGRESS, TextOrEmpty(helpLine)},
                               handle);
    case PROGRESS_BOX_UPDATE:
        return UpdateProgressBox(*TRY(FindProgressBox(handle)), message, percent, keyPressed);
    case PROGRESS_BOX_CLOSE:
        return CloseProgressBox(handle);
    default:
        return EFI_SUCCESS;
    }
}
