#include "forms/password_check.h"

#include "core/encode_password.h"
#include "core/hooks.h"
#include "forms/ifr_accessors.h"
#include "forms/question_value.h"
#include "uefi/text.h"

Result<SecretBytes> ReadStoredPassword(const ControlRecord& question) {
    SecretBytes field{TRY(Buffer<>::Allocate(GetQuestionWidth(question.Opcode)))};
    const EFI_STATUS status = GetQuestionValue(question.VariableIndex, GetQuestionOffset(question), field.Span());
    // For want of memory a password must not pass as not set.
    if (status == EFI_OUT_OF_RESOURCES) {
        return status;
    }
    return field;
}

bool CheckPassword(std::span<const CHAR16> stored, StringView typed, bool encoded) {
    auto zeros = Buffer<>::Allocate(stored.size_bytes());
    if (!zeros || typed.size() > stored.size()) {
        return false;
    }
    SecretBytes field{std::move(*zeros)};
    std::ranges::transform(typed, field.Characters().begin(),
                           [encoded](CHAR16 character) { return encoded ? ToUpper(character) : character; });
    if (std::ranges::equal(field.Characters(), stored)) {
        return true;
    }
    if (encoded) {
        CallHooks(HOOK_ENCODE_PASSWORD, EncodePassword, field.Characters());
    }
    return std::ranges::equal(field.Characters(), stored);
}
