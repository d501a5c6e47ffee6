#include "core/encode_password.h"

#include "uefi/text.h"

namespace {

// Set by the build. Stored passwords can be read only by a build with the same value.
constexpr UINT16 MULTIPLIER = TAVRIK_PASSWORD_MULTIPLIER;
static_assert(MULTIPLIER > 0xFF, "a first character that encodes to 0 would make the password look empty");

} // namespace

void EncodePassword(std::span<CHAR16> password) {
    UINT16 mask = 0;
    for (CHAR16& character : password) {
        mask += MULTIPLIER;
        character = ToUpper(character) ^ mask;
    }
}
