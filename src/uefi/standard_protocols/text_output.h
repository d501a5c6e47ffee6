// The text console and its colour attributes.
#pragma once

#include "uefi/status.h"

constexpr UINT8 EFI_BLACK = 0x00;
constexpr UINT8 EFI_BLUE = 0x01;
constexpr UINT8 EFI_GREEN = 0x02;
constexpr UINT8 EFI_CYAN = 0x03;
constexpr UINT8 EFI_RED = 0x04;
constexpr UINT8 EFI_MAGENTA = 0x05;
constexpr UINT8 EFI_BROWN = 0x06;
constexpr UINT8 EFI_LIGHTGRAY = 0x07;
constexpr UINT8 EFI_BRIGHT = 0x08;
constexpr UINT8 EFI_DARKGRAY = 0x08;
constexpr UINT8 EFI_LIGHTBLUE = 0x09;
constexpr UINT8 EFI_LIGHTGREEN = 0x0A;
constexpr UINT8 EFI_LIGHTCYAN = 0x0B;
constexpr UINT8 EFI_LIGHTRED = 0x0C;
constexpr UINT8 EFI_LIGHTMAGENTA = 0x0D;
constexpr UINT8 EFI_YELLOW = 0x0E;
constexpr UINT8 EFI_WHITE = 0x0F;

constexpr UINT8 TextAttribute(UINT8 foreground, UINT8 background) {
    return static_cast<UINT8>(foreground | (background << 4));
}

struct EFI_SIMPLE_TEXT_OUTPUT_MODE {
    INT32 MaxMode;
    INT32 Mode;
    INT32 Attribute;
    INT32 CursorColumn;
    INT32 CursorRow;
    BOOLEAN CursorVisible;
};

struct EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL {
    static constexpr EFI_GUID Guid = "387477C2-69C7-11D2-8E39-00A0C969723B"_guid;

    EFI_STATUS(EFIAPI* Reset)(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* self, BOOLEAN extendedVerification);
    EFI_STATUS(EFIAPI* OutputString)(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* self, const CHAR16* text);
    EFI_STATUS(EFIAPI* TestString)(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* self, const CHAR16* text);
    EFI_STATUS(EFIAPI* QueryMode)(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* self, UINTN mode, UINTN* columns, UINTN* rows);
    EFI_STATUS(EFIAPI* SetMode)(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* self, UINTN mode);
    EFI_STATUS(EFIAPI* SetAttribute)(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* self, UINTN attribute);
    EFI_STATUS(EFIAPI* ClearScreen)(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* self);
    EFI_STATUS(EFIAPI* SetCursorPosition)(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* self, UINTN column, UINTN row);
    EFI_STATUS(EFIAPI* EnableCursor)(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* self, BOOLEAN visible);
    EFI_SIMPLE_TEXT_OUTPUT_MODE* Mode;
};
