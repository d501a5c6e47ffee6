#include "post/post_manager.h"

#include "core/hii_strings.h"
#include "core/post_messages.h"
#include "core/post_state.h"
#include "core/text_width.h"
#include "graphics/boot_graphics_table.h"
#include "graphics/graphics_output.h"
#include "graphics/logo_screen.h"
#include "graphics/saved_screen.h"
#include "graphics/video_modes.h"
#include "post/hand_shake.h"
#include "post/post_boxes.h"
#include "post/post_progress_bar.h"
#include "post/text_post_screen.h"
#include "protocols/boot_flow.h"
#include "uefi/protocol.h"
#include "ui/screen_mode.h"
#include "widgets/message_box.h"
#include "widgets/popup_choice_menu.h"
#include "widgets/timed_message.h"

namespace {

EFI_STATUS RequireConsole() {
    return gST->ConOut != nullptr ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS RequirePostScreen() {
    return gPostScreenActive ? RequireConsole() : EFI_UNSUPPORTED;
}

EFI_STATUS RequireLogoScreen() {
    LocateGraphicsOutput();
    return gLogoScreenShown && GetGraphicsResolution() ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS WriteMessage(const CHAR16* text, bool lineMode) {
    if (text == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    WritePostMessage(text, lineMode);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ShowPostMessageEx(const CHAR16* text, UINTN attribute) {
    TRY(RequirePostScreen());
    return attribute == MESSAGE_AT_CURSOR ? WriteMessage(text, false) : EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI ShowTextImage(const CHAR16* text, UINTN x, UINTN y, UINT32 placement, UINT32 foreground,
                                UINT32 background) {
    TRY(RequireConsole());
    TRY(RequireLogoScreen());
    if (IsError(LocateHiiProtocols())) {
        return EFI_UNSUPPORTED;
    }
    if (!TextOrEmpty(text).empty()) {
        const RenderedString line = TRY(RenderStringToBitmap(text, foreground, background));
        const ConstSurface picture{{reinterpret_cast<const Pixel*>(line.Pixels.data()), line.Pixels.size()},
                                   {static_cast<int>(line.Width), static_cast<int>(line.Height)}};
        BltImageToScreen(picture, {ImagePlacement{placement}, {static_cast<int>(x), static_cast<int>(y)}});
    }
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ShowMessageBox(const CHAR16* title, const CHAR16* message, UINT8 type, UINT8* result) {
    TRY(RequireConsole());
    SavedScreen behind = gPostStatus == POST_STATUS_TEXT_SCREEN ? SaveWholeScreen() : SavedScreen{};
    const auto button = ShowMessageByText(CurrentDialogLook(), TextOrEmpty(title), TextOrEmpty(message), type);
    RestoreWholeScreen(std::move(behind));
    if (result != nullptr) {
        *result = button.value_or(MESSAGE_NO_BUTTON);
    }
    return button.Status();
}

EFI_STATUS EFIAPI SwitchToPostScreen() {
    if (!gPostScreenActive) {
        return EFI_UNSUPPORTED;
    }
    SignalGuidNotify(PostScreenSwitchEventGuid);
    TRY(RequireLogoScreen());
    LeaveQuietBoot();
    ClearLogoScreen();
    MarkScreenDirty();
    RedrawPostScreen();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPostCursor(UINTN column, UINTN row) {
    if (column >= gScreenColumns || row >= gScreenRows) {
        return EFI_UNSUPPORTED;
    }
    gPostCursorColumn = column;
    gPostCursorRow = row;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPostCursor(UINTN* column, UINTN* row) {
    if (column == nullptr || row == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    *column = std::min(gPostCursorColumn, gScreenColumns - 1);
    *row = std::min(gPostCursorRow, gScreenRows - 1);
    return EFI_SUCCESS;
}

// The two members of the progress bar answer EFI_UNSUPPORTED when they have done their work. Platforms know that.
EFI_STATUS EFIAPI InitProgressBar(UINTN x, UINTN y, UINTN width, UINTN height, UINTN steps) {
    TRY(gPostProgressBar.Initialize(x, y, width, height, steps));
    return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI AdvanceProgressBar() {
    gPostProgressBar.Advance();
    return EFI_UNSUPPORTED;
}

UINT64 EFIAPI GetPostStatus() {
    return gPostStatus;
}

EFI_STATUS EFIAPI ShowInfoBox(const CHAR16* title, const CHAR16* message, UINTN seconds, EFI_EVENT* timer) {
    TRY(RequireConsole());
    return ShowTimedMessage(CurrentDialogLook(), TextOrEmpty(title), TextOrEmpty(message), seconds, timer);
}

EFI_STATUS EFIAPI SetPostAttribute(UINT8 attribute) {
    gPostMessageAttribute = attribute;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ShowPopupMenu(EFI_HII_HANDLE strings, EFI_STRING_ID title, UINTN /*unused*/,
                                const PopupMenuItem* items, UINT16 count, UINT16* selection) {
    TRY(gPostStatus >= POST_STATUS_BOOT_FLOW ? RequireConsole() : EFI_NOT_READY);
    if (selection == nullptr || (items == nullptr && count != 0)) {
        return EFI_INVALID_PARAMETER;
    }
    return RunPopupChoiceMenu(CurrentDialogLook(), strings, title, {items, count}, *selection);
}

// A member that passes its arguments on once there is a console.
template <auto Function, typename... Arguments>
EFI_STATUS EFIAPI WithConsole(Arguments... arguments) {
    TRY(RequireConsole());
    return Function(arguments...);
}

EFI_STATUS EFIAPI GetPostAttribute(UINT8* attribute) {
    if (attribute == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    *attribute = gPostMessageAttribute;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReservedService() {
    TRY(RequireConsole());
    return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI InvalidateBgrtService() {
    Ignore(InvalidateBgrt());
    return EFI_SUCCESS;
}

} // namespace

EFI_STATUS EFIAPI ShowPostMessage(const CHAR16* text) {
    TRY(RequirePostScreen());
    return WriteMessage(text, true);
}

PostManagerProtocol gPostManager{
    .HandShake = HandShake,
    .ShowPostMessage = ShowPostMessage,
    .ShowPostMessageEx = ShowPostMessageEx,
    .ShowTextImage = ShowTextImage,
    .ShowMessageBox = ShowMessageBox,
    .SwitchToPostScreen = SwitchToPostScreen,
    .SetPostCursor = SetPostCursor,
    .GetPostCursor = GetPostCursor,
    .InitProgressBar = InitProgressBar,
    .AdvanceProgressBar = AdvanceProgressBar,
    .GetPostStatus = GetPostStatus,
    .ShowInfoBox = ShowInfoBox,
    .SetPostAttribute = SetPostAttribute,
    .ShowPopupMenu = ShowPopupMenu,
    .ShowMessageBoxEx = WithConsole<RunMessageBoxEx>,
    .ShowProgressBox = WithConsole<RunProgressBox>,
    .GetPostAttribute = GetPostAttribute,
    .ReservedService = ReservedService,
};

BgrtInvalidateProtocol gBgrtInvalidate{InvalidateBgrtService};
