// What the setup driver offers the platform: the hand-shake that runs POST and boots, and the means for other drivers
// to show messages and boxes.
#pragma once

#include "uefi/status.h"

// A box acts on the low four bits only.
enum MessageBoxType : UINT8 {
    MSGBOX_TYPE_NONE, // no buttons; any key closes it
    MSGBOX_TYPE_OK,
    MSGBOX_TYPE_OK_CANCEL,
    MSGBOX_TYPE_YES_NO,
    MSGBOX_TYPE_CUSTOM, // the caller's buttons
    MSGBOX_TYPE_PROGRESS,
    MSGBOX_TYPE_PLAIN, // no buttons and no help line
    MSGBOX_TYPE_YES_NO_DEFAULT_NO,
};

// In the style of ShowMessageBoxEx, whose other bits choose text colours that a graphic box has no use for.
constexpr UINT32 MSGBOX_STYLE_CLEAR_SCREEN = 0x1000;

struct MessageBoxHotKey {
    UINT16 ScanCode;
    CHAR16 UnicodeChar;
    UINT32 ShiftState;
};
static_assert(sizeof(MessageBoxHotKey) == 8);

enum ProgressBoxOperation : UINT8 { PROGRESS_BOX_OPEN = 1, PROGRESS_BOX_UPDATE, PROGRESS_BOX_CLOSE };

constexpr UINT8 POPUP_ITEM_NOT_LISTED = 2;

struct PopupMenuItem {
    EFI_STRING_ID CaptionId;
    UINT8 Reserved1[30];
    UINT8 Kind;
    UINT8 Reserved2[7];
};
static_assert(sizeof(PopupMenuItem) == 40 && offsetof(PopupMenuItem, Kind) == 32);

struct PostManagerProtocol {
    static constexpr EFI_GUID Guid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

    EFI_STATUS(EFIAPI* HandShake)();
    EFI_STATUS(EFIAPI* ShowPostMessage)(const CHAR16* text);
    EFI_STATUS(EFIAPI* ShowPostMessageEx)(const CHAR16* text, UINTN attribute);
    EFI_STATUS(EFIAPI* ShowTextImage)(const CHAR16* text, UINTN x, UINTN y, UINT32 placement, UINT32 foreground,
                                      UINT32 background);
    // `result` may be null.
    EFI_STATUS(EFIAPI* ShowMessageBox)(const CHAR16* title, const CHAR16* message, UINT8 type, UINT8* result);
    EFI_STATUS(EFIAPI* SwitchToPostScreen)();
    EFI_STATUS(EFIAPI* SetPostCursor)(UINTN column, UINTN row);
    EFI_STATUS(EFIAPI* GetPostCursor)(UINTN* column, UINTN* row);
    EFI_STATUS(EFIAPI* InitProgressBar)(UINTN x, UINTN y, UINTN width, UINTN height, UINTN steps);
    EFI_STATUS(EFIAPI* AdvanceProgressBar)();
    UINT64(EFIAPI* GetPostStatus)();
    // Returns at once. `timer` receives the event that closes the box.
    EFI_STATUS(EFIAPI* ShowInfoBox)(const CHAR16* title, const CHAR16* message, UINTN seconds, EFI_EVENT* timer);
    EFI_STATUS(EFIAPI* SetPostAttribute)(UINT8 attribute);
    EFI_STATUS(EFIAPI* ShowPopupMenu)(EFI_HII_HANDLE strings, EFI_STRING_ID title, UINTN unused,
                                      const PopupMenuItem* items, UINT16 count, UINT16* selection);
    EFI_STATUS(EFIAPI* ShowMessageBoxEx)(const CHAR16* title, const CHAR16* message, const CHAR16* helpLine,
                                         UINT32 style, UINT8 type, const UINT16* legend, UINT16 legendCount,
                                         const MessageBoxHotKey* hotKeys, UINT16 hotKeyCount, UINT8* result,
                                         MessageBoxHotKey* keyPressed);
    EFI_STATUS(EFIAPI* ShowProgressBox)(UINT8 operation, const CHAR16* title, const CHAR16* message,
                                        const CHAR16* helpLine, UINTN percent, void** handle,
                                        MessageBoxHotKey* keyPressed);
    EFI_STATUS(EFIAPI* GetPostAttribute)(UINT8* attribute);
    EFI_STATUS(EFIAPI* ReservedService)();
};
static_assert(sizeof(PostManagerProtocol) == 18 * sizeof(void*));
