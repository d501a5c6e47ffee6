// Formatted text by the UEFI print conventions. Formats come from string packages, so each argument carries its type:
// a conversion whose argument is missing or of another kind prints nothing.
//
//   %s UCS-2 text     %a %S ASCII text    %c character    %g GUID    %r status name    %p pointer
//   %d %i signed decimal    %x %X hexadecimal    %% a per-cent sign
//
// Numbers are 32 bits wide unless 'l' stands before the conversion. A width, decimal or '*', pads on the left: with
// zeros after a '0' flag, else with blanks. Either kind of text suits any of %s, %a and %S.
#pragma once

#include "uefi/status.h"

#include <initializer_list>
#include <variant>

class FormatArgument {
public:
    template <typename T>
        requires std::is_integral_v<T> || std::is_enum_v<T>
    FormatArgument(T number) : Value{static_cast<UINT64>(number)} {}
    FormatArgument(const void* pointer) : Value{UINT64{reinterpret_cast<UINTN>(pointer)}} {}
    FormatArgument(const EFI_GUID& guid) : Value{guid} {}
    FormatArgument(StringView text) : Value{text} {}
    FormatArgument(const String& text) : Value{StringView{text}} {}
    FormatArgument(const CHAR16* text) : Value{StringView{text != nullptr ? text : u""}} {}
    FormatArgument(std::string_view text) : Value{text} {}
    FormatArgument(const std::string& text) : Value{std::string_view{text}} {}
    FormatArgument(const CHAR8* text) : Value{std::string_view{text != nullptr ? text : ""}} {}

    template <typename T>
    const T* As() const {
        return std::get_if<T>(&Value);
    }

private:
    std::variant<UINT64, EFI_GUID, StringView, std::string_view> Value;
};

using FormatArguments = std::initializer_list<FormatArgument>;

String FormatList(StringView format, FormatArguments arguments);

template <typename... Arguments>
String Format(StringView format, const Arguments&... arguments) {
    return FormatList(format, {FormatArgument{arguments}...});
}

// Copies what fits, always with a NUL, and returns the number of characters before that.
UINTN CopyTerminated(std::span<CHAR16> buffer, StringView text);

// Format for a field of fixed size.
template <typename... Arguments>
UINTN UnicodeSPrint(std::span<CHAR16> buffer, StringView format, const Arguments&... arguments) {
    return CopyTerminated(buffer, Format(format, arguments...));
}

// 7 gives "07".
String FormatTwoDigits(INT32 value);
