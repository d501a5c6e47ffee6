#include "post/sign_on.h"

#include "core/board_info.h"
#include "core/hii_strings.h"
#include "core/languages.h"
#include "post/post_manager.h"
#include "protocols/board_info.h"
#include "protocols/cmos_token.h"
#include "protocols/post_screen.h"
#include "strings/post.h"
#include "uefi/firmware_file.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/text.h"

namespace {

// Printed as hexadecimal numbers.
constexpr UINT32 VERSION_MAJOR = 0x1;
constexpr UINT32 VERSION_MINOR = 0x00;
constexpr UINT32 VERSION_BUILD = 0x0001;
constexpr UINT32 VERSION_YEAR = 0x2026;

constexpr std::string_view SIGN_ON_SIGNATURE = "$SGN$";
constexpr UINT8 OLDEST_SIGN_ON_VERSION = 2;
constexpr UINTN SIGN_ON_TEXT_OFFSET = 8;
constexpr UINTN BANNER_CAPACITY = 64;

bool gBannerShown = false;

// A conversion that is not one of these four numbers prints nothing.
String WithVersion(StringView format) {
    return Format(format, VERSION_MAJOR, VERSION_MINOR, VERSION_BUILD, VERSION_YEAR);
}

void ShowLine(const String& line) {
    Ignore(ShowPostMessage(line.c_str()));
}

Result<Buffer<>> FindSignOnSection() {
    for (EFI_HANDLE handle : HandlesWith<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
        auto* volume = FindProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
        if (volume == nullptr) {
            continue;
        }
        if (auto section = ReadSubtypeSection(*volume, SignOnFileGuid, SignOnSectionGuid)) {
            return section;
        }
    }
    return EFI_NOT_FOUND;
}

EFI_STATUS ShowSignOnSection(Bytes section) {
    ByteReader reader{section};
    if (TRY(reader.AsciiField(SIGN_ON_SIGNATURE.size())) != SIGN_ON_SIGNATURE ||
        TRY(reader.U8()) < OLDEST_SIGN_ON_VERSION) {
        return EFI_UNSUPPORTED;
    }
    TRY(reader.Seek(SIGN_ON_TEXT_OFFSET));
    ShowLine(WithVersion(Widen(TRY(reader.AsciiString()))));
    ShowLine(Widen(TRY(reader.AsciiString())));
    return EFI_SUCCESS;
}

} // namespace

void ShowSignOn() {
    if (const auto section = FindSignOnSection()) {
        Ignore(ShowSignOnSection(*section));
    } else {
        ShowLine(WithVersion(OwnText(STR_VERSION_LINE)));
    }
}

void ShowPostBanner() {
    const auto* board = FindProtocol<BoardInfoProtocol>();
    if (std::exchange(gBannerShown, true) || board == nullptr) {
        return;
    }
    ShowLine(Format(u"%a UEFI %a", board->ModelName, board->VersionText).substr(0, BANNER_CAPACITY - 1));
    // Otherwise a notice about the CMOS follows, with keys of its own.
    if (ReadCmosToken(CMOS_TOKEN_CLOCK_STATE) == 0 && ReadCmosToken(CMOS_TOKEN_DEFAULTS_STATE) == 0) {
        ShowLine(OwnText(STR_POST_KEY_PROMPT));
    }
}

void FormatVersionStrings() {
    for (const Language& language : LanguageList()) {
        const auto version = GetHiiString(OWN_STRINGS, STR_VERSION_LINE, language.AsciiCode);
        const auto title = GetHiiString(OWN_STRINGS, STR_TITLE_LINE, language.AsciiCode);
        if (!version || !title) {
            return;
        }
        SetHiiString(OWN_STRINGS, STR_VERSION_LINE, language.AsciiCode, WithVersion(*version));
        SetHiiString(OWN_STRINGS, STR_TITLE_LINE, language.AsciiCode, Format(*title, VERSION_YEAR));
    }
}
