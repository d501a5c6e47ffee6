// The post manager's message box with hot keys and its progress box, as other drivers call them.
#pragma once

#include "protocols/post_manager.h"

EFI_STATUS RunMessageBoxEx(const CHAR16* title, const CHAR16* message, const CHAR16* helpLine, UINT32 style, UINT8 type,
                           const UINT16* legend, UINT16 legendCount, const MessageBoxHotKey* hotKeys,
                           UINT16 hotKeyCount, UINT8* result, MessageBoxHotKey* keyPressed);

EFI_STATUS RunProgressBox(UINT8 operation, const CHAR16* title, const CHAR16* message, const CHAR16* helpLine,
                          UINTN percent, void** handle, MessageBoxHotKey* keyPressed);

inline StringView TextOrEmpty(const CHAR16* text) {
    return text != nullptr ? text : u"";
}
