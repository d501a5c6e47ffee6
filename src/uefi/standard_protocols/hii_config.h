// Configuration strings: the router between a browser and the drivers, and each driver's end of it.
#pragma once

#include "uefi/standard_protocols/device_path.h"
#include "uefi/standard_protocols/hii_package.h"
#include "uefi/status.h"

using EFI_BROWSER_ACTION = UINTN;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGING = 0;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGED = 1;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_RETRIEVE = 2;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_OPEN = 3;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_CLOSE = 4;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_SUBMITTED = 5;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_STANDARD = 0x1000;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING = 0x1001;

using EFI_BROWSER_ACTION_REQUEST = UINTN;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_NONE = 0;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_RESET = 1;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_SUBMIT = 2;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_EXIT = 3;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT = 4;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT = 5;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_APPLY = 6;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD = 7;

struct EFI_HII_CONFIG_ROUTING_PROTOCOL {
    static constexpr EFI_GUID Guid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;

    EFI_STATUS(EFIAPI* ExtractConfig)(EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const CHAR16* request, CHAR16** progress,
                                      CHAR16** results);
    EFI_STATUS(EFIAPI* ExportConfig)(EFI_HII_CONFIG_ROUTING_PROTOCOL* self, CHAR16** results);
    EFI_STATUS(EFIAPI* RouteConfig)(EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const CHAR16* configuration,
                                    CHAR16** progress);
    EFI_STATUS(EFIAPI* BlockToConfig)(EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const CHAR16* request, const UINT8* block,
                                      UINTN blockSize, CHAR16** configuration, CHAR16** progress);
    EFI_STATUS(EFIAPI* ConfigToBlock)(EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const CHAR16* response, UINT8* block,
                                      UINTN* blockSize, CHAR16** progress);
    EFI_STATUS(EFIAPI* GetAltConfig)(EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const CHAR16* response,
                                     const EFI_GUID* guid, const CHAR16* name, const EFI_DEVICE_PATH_PROTOCOL* path,
                                     const UINT16* altId, CHAR16** altResponse);
};

struct EFI_HII_CONFIG_ACCESS_PROTOCOL {
    static constexpr EFI_GUID Guid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;

    EFI_STATUS(EFIAPI* ExtractConfig)(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const CHAR16* request, CHAR16** progress,
                                      CHAR16** results);
    EFI_STATUS(EFIAPI* RouteConfig)(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const CHAR16* configuration,
                                    CHAR16** progress);
    // `value` points to an IFR value of the given type.
    EFI_STATUS(EFIAPI* Callback)(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, EFI_BROWSER_ACTION action,
                                 EFI_QUESTION_ID question, UINT8 type, void* value,
                                 EFI_BROWSER_ACTION_REQUEST* request);
};
