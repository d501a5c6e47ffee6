#include "uefi/format.h"

#include "uefi/text.h"

#include <algorithm>

namespace {

// A format from outside must not be able to ask for a text of any length.
constexpr UINTN MAX_WIDTH = 1024;

constexpr std::string_view WARNING_NAMES[] = {
    "SUCCESS", "WARN_UNKNOWN_GLYPH", "WARN_DELETE_FAILURE", "WARN_WRITE_FAILURE", "WARN_BUFFER_TOO_SMALL",
};

// By code; the empty ones are not assigned.
constexpr std::string_view ERROR_NAMES[] = {"",
                                            "LOAD_ERROR",
                                            "INVALID_PARAMETER",
                                            "UNSUPPORTED",
                                            "BAD_BUFFER_SIZE",
                                            "BUFFER_TOO_SMALL",
                                            "NOT_READY",
                                            "DEVICE_ERROR",
                                            "WRITE_PROTECTED",
                                            "OUT_OF_RESOURCES",
                                            "VOLUME_CORRUPTED",
                                            "VOLUME_FULL",
                                            "NO_MEDIA",
                                            "MEDIA_CHANGED",
                                            "NOT_FOUND",
                                            "ACCESS_DENIED",
                                            "NO_RESPONSE",
                                            "NO_MAPPING",
                                            "TIMEOUT",
                                            "NOT_STARTED",
                                            "ALREADY_STARTED",
                                            "ABORTED",
                                            "ICMP_ERROR",
                                            "TFTP_ERROR",
                                            "PROTOCOL_ERROR",
                                            "INCOMPATIBLE_VERSION",
                                            "SECURITY_VIOLATION",
                                            "CRC_ERROR",
                                            "END_OF_MEDIA",
                                            "",
                                            "",
                                            "END_OF_FILE",
                                            "INVALID_LANGUAGE",
                                            "COMPROMISED_DATA"};

struct Conversion {
    CHAR16 Kind = 0;
    CHAR16 Pad = u' ';
    UINTN Width = 0;
    bool Long = false;
};

String Digits(UINT64 value, unsigned base, bool upperCase = false) {
    const StringView digits = upperCase ? u"0123456789ABCDEF" : u"0123456789abcdef";
    String text;
    do {
        text.insert(text.begin(), digits[value % base]);
        value /= base;
    } while (value != 0);
    return text;
}

String StatusText(UINT64 status) {
    const bool error = (status & EFI_ERROR_BIT) != 0;
    const auto names = error ? std::span<const std::string_view>{ERROR_NAMES} : WARNING_NAMES;
    const UINT64 code = status & ~EFI_ERROR_BIT;
    if (code < names.size() && !names[code].empty()) {
        return u"EFI_" + Widen(names[code]);
    }
    return Format(u"%S(%lX)", error ? "EFI_ERROR" : "EFI_WARNING", status);
}

String GuidText(const EFI_GUID& guid) {
    const auto& tail = guid.Data4;
    return Format(u"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", guid.Data1, guid.Data2, guid.Data3, tail[0],
                  tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
}

String NumberText(const Conversion& conversion, UINT64 number) {
    switch (conversion.Kind) {
    case u'c':
        return number != 0 ? String(1, static_cast<CHAR16>(number)) : String{};
    case u'r':
        return StatusText(number);
    case u'p':
        return Digits(number, 16, true);
    case u'x':
    case u'X':
        return Digits(conversion.Long ? number : static_cast<UINT32>(number), 16, conversion.Kind == u'X');
    case u'd':
    case u'i': {
        const INT64 value = conversion.Long ? static_cast<INT64>(number) : static_cast<INT32>(number);
        return value < 0 ? u"-" + Digits(-static_cast<UINT64>(value), 10) : Digits(value, 10);
    }
    default:
        return {};
    }
}

String ArgumentText(const Conversion& conversion, const FormatArgument& argument) {
    if (const auto* number = argument.As<UINT64>()) {
        return NumberText(conversion, *number);
    }
    if (const auto* guid = argument.As<EFI_GUID>()) {
        return conversion.Kind == u'g' ? GuidText(*guid) : String{};
    }
    if (!StringView{u"saS"}.contains(conversion.Kind)) {
        return {};
    }
    const auto* text = argument.As<StringView>();
    return text != nullptr ? String{*text} : Widen(*argument.As<std::string_view>());
}

class Formatter {
public:
    Formatter(StringView format, FormatArguments arguments) : Rest{format}, Arguments{arguments} {}

    String Run() {
        while (!Rest.empty()) {
            const StringView start = Rest;
            if (!Accept(u'%') || Rest.starts_with(u'%')) {
                Output += Take();
                continue;
            }
            const Conversion conversion = ReadConversion();
            if (!StringView{u"saScgrpdixX"}.contains(conversion.Kind)) {
                Output += start.substr(0, start.size() - Rest.size());
            } else if (const FormatArgument* argument = NextArgument()) {
                Emit(conversion, ArgumentText(conversion, *argument));
            }
        }
        return std::move(Output);
    }

private:
    CHAR16 Take() {
        if (Rest.empty()) {
            return 0;
        }
        return std::exchange(Rest, Rest.substr(1)).front();
    }

    bool Accept(CHAR16 character) { return Rest.starts_with(character) && Take() != 0; }

    const FormatArgument* NextArgument() {
        return Arguments.empty() ? nullptr : &std::exchange(Arguments, Arguments.subspan(1)).front();
    }

    Conversion ReadConversion() {
        Conversion conversion;
        if (Accept(u'0')) {
            conversion.Pad = u'0';
        }
        if (Accept(u'*')) {
            const FormatArgument* argument = NextArgument();
            const UINT64* width = argument != nullptr ? argument->As<UINT64>() : nullptr;
            conversion.Width = width != nullptr ? std::clamp<INT64>(*width, 0, MAX_WIDTH) : 0;
        }
        while (!Rest.empty() && IsDigit(Rest.front())) {
            conversion.Width = std::min(conversion.Width * 10 + (Take() - u'0'), MAX_WIDTH);
        }
        conversion.Long = Accept(u'l');
        conversion.Kind = Take();
        return conversion;
    }

    void Emit(const Conversion& conversion, String text) {
        if (text.size() < conversion.Width) {
            const bool afterSign = conversion.Pad == u'0' && text.starts_with(u'-');
            text.insert(afterSign ? 1 : 0, conversion.Width - text.size(), conversion.Pad);
        }
        Output += text;
    }

    StringView Rest;
    std::span<const FormatArgument> Arguments;
    String Output;
};

} // namespace

String FormatList(StringView format, FormatArguments arguments) {
    return Formatter{format, arguments}.Run();
}

UINTN CopyTerminated(std::span<CHAR16> buffer, StringView text) {
    if (buffer.empty()) {
        return 0;
    }
    const UINTN count = text.copy(buffer.data(), buffer.size() - 1);
    buffer[count] = 0;
    return count;
}

String FormatTwoDigits(INT32 value) {
    return Format(value >= 10 ? u"%d" : u"0%d", value);
}
