// The driver's side of a formset that the builder made: it publishes the forms and strings, and serves their buffer
// varstores from the UEFI variables of the same names. It must outlive its forms.
#pragma once

#include "platform/forms/form_variable.h"
#include "uefi/device_path.h"
#include "uefi/memory.h"
#include "uefi/standard_protocols/hii_config.h"

class FormSetDriver {
public:
    struct Request {
        EFI_BROWSER_ACTION Action;
        EFI_QUESTION_ID Question;
        void* Value; // of the question's own type; none when a form opens
    };

    struct Translation {
        std::string Language;
        String Text;
    };

    FormSetDriver() = default;
    explicit FormSetDriver(std::span<const FormVariable> variables) : Variables{variables} {}
    FormSetDriver(const FormSetDriver&) = delete;
    FormSetDriver& operator=(const FormSetDriver&) = delete;
    virtual ~FormSetDriver() = default;

    // Creates the seeded variables that are missing, and brings those of another size to theirs.
    EFI_STATUS SeedVariables();
    // Installs a device path and configuration access on a new handle, and the package list for that handle.
    EFI_STATUS Publish(Bytes packageList);
    EFI_STATUS UpdateForms(Bytes packageList);

    // Replaces a TEXT_ string in every language.
    EFI_STATUS SetText(EFI_STRING_ID id, StringView text);
    // For putting a text back later.
    Result<std::vector<Translation>> Translations(EFI_STRING_ID id) const;
    EFI_STATUS SetText(EFI_STRING_ID id, std::span<const Translation> translations);
    // From inside a callback: changes the browser's copy of a variable, which the user may then save or discard.
    EFI_STATUS SetUnsaved(StringView variableName, UINTN offset, Bytes value);

    Result<UINT8> UnsavedByte(StringView variableName, UINTN offset);
    // The same place as the defaults have it.
    EFI_STATUS ResetUnsaved(StringView variableName, UINTN offset, UINTN size);

    EFI_HII_HANDLE HiiHandle() const { return Hii; }

protected:
    // Always Size bytes: the default stands in for what is not stored.
    virtual Result<Buffer<>> Read(const FormVariable& variable);
    // These give EFI_NOT_FOUND for a varstore that is not the driver's.
    virtual Result<Buffer<CHAR16>> Extract(StringView request);
    virtual EFI_STATUS Route(StringView configuration);
    virtual Result<EFI_BROWSER_ACTION_REQUEST> Callback(const Request& request);

    // Whether a configuration string is about this varstore; a name/value varstore has no name.
    static bool IsAbout(StringView configuration, const EFI_GUID& guid, StringView name);

private:
    struct ConfigAccess : EFI_HII_CONFIG_ACCESS_PROTOCOL {
        FormSetDriver* Owner;
    };

    static EFI_STATUS EFIAPI OnExtractConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const CHAR16* request,
                                             CHAR16** progress, CHAR16** results);
    static EFI_STATUS EFIAPI OnRouteConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const CHAR16* configuration,
                                           CHAR16** progress);
    static EFI_STATUS EFIAPI OnCallback(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, EFI_BROWSER_ACTION action,
                                        EFI_QUESTION_ID question, UINT8 type, void* value,
                                        EFI_BROWSER_ACTION_REQUEST* request);

    Result<const FormVariable*> VariableNamed(StringView name) const;
    Result<const FormVariable*> FindVariable(StringView configuration) const;

    std::span<const FormVariable> Variables;
    ConfigAccess Access{{OnExtractConfig, OnRouteConfig, OnCallback}, this};
    DevicePath Path;
    EFI_HII_HANDLE Hii = nullptr;
};
