#include "forms/question_value.h"

#include "core/hooks.h"
#include "core/languages.h"
#include "forms/order_edit.h"
#include "forms/variable_cache.h"
#include "forms/variable_storage.h"
#include "protocols/browser_variables.h"
#include "uefi/byte_reader.h"
#include "uefi/copy_bytes.h"

bool gValuesChanged = false;

namespace {

// These hold the browser's own bookkeeping, so a change of one is not a change of the settings.
constexpr UINT32 BOOKKEEPING_VARIABLES[] = {
    VAR_INDEX_FORMSET_LIST,   VAR_INDEX_ADD_BOOT_OPTION, VAR_INDEX_DELETE_BOOT_OPTION, VAR_INDEX_BOOT_MANAGER,
    VAR_INDEX_BOOT_NOW_COUNT, VAR_INDEX_LANGUAGE_CODES,  VAR_INDEX_BBS_GROUP_COUNT,    VAR_INDEX_BBS_GROUP,
    VAR_INDEX_PAGE_COUNT,     VAR_INDEX_DRIVER_MANAGER,  VAR_INDEX_ADD_DRIVER_OPTION,  VAR_INDEX_DELETE_DRIVER_OPTION};

bool IsTracked(UINT32 index) {
    return !std::ranges::contains(BOOKKEEPING_VARIABLES, index) && !std::ranges::contains(VAR_INDEX_BOARD_STATE, index);
}

std::optional<UINT16> StoredLanguagePosition() {
    const auto stored = GetVariableByIndex(VAR_INDEX_LANGUAGE);
    if (!stored) {
        return {};
    }
    const auto code = ByteReader{*stored}.AsciiField(stored->size()).value_or("");
    const auto& languages = LanguageList();
    const auto found = std::ranges::find(languages, code, &Language::AsciiCode);
    return found != languages.end() ? std::optional<UINT16>{found - languages.begin()} : std::nullopt;
}

// A question may be a single byte wide.
UINT16 FirstWord(Bytes value) {
    return ByteReader{value}.Unsigned(std::min(value.size(), sizeof(UINT16))).value_or(0);
}

EFI_STATUS SetLanguage(Bytes value) {
    const UINT16 position = FirstWord(value);
    if (position >= LanguageList().size()) {
        return StoreLanguage(value);
    }
    return StoreLanguage(ElementBytes(LanguageList()[position].AsciiCode + '\0'));
}

EFI_STATUS StoreInCache(UINT32 index, UINTN offset, Bytes value) {
    if (IsOrderVariable(index) && value.size() == sizeof(UINT16)) {
        if (const EFI_STATUS status = EditCachedOrder(index, offset, FirstWord(value)); status != EFI_NOT_FOUND) {
            return status;
        }
    }
    return gCurrentValues.Write(index, offset, value);
}

} // namespace

EFI_STATUS GetQuestionValue(UINT32 index, UINTN offset, MutableBytes out, ValueSource source) {
    const bool current = source == ValueSource::Current && gCurrentValues.IsLoaded();
    TRY((current ? gCurrentValues : gStdDefaultValues).Read(index, offset, out));
    if (index != VAR_INDEX_LANGUAGE) {
        return EFI_SUCCESS;
    }
    if (const auto position = StoredLanguagePosition()) {
        std::ranges::fill(out, 0);
        CopyWhatFits(BytesOf(*position), out);
    }
    return EFI_SUCCESS;
}

EFI_STATUS SetQuestionValue(UINT32 index, UINTN offset, Bytes value) {
    if (value.empty()) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(index == VAR_INDEX_LANGUAGE ? SetLanguage(value) : StoreInCache(index, offset, value));
    if (IsTracked(index)) {
        CallHooks(HOOK_QUESTION_CHANGED);
        gValuesChanged = true;
    }
    return EFI_SUCCESS;
}

Result<UINT64> GetQuestionNumber(UINT32 index, UINTN offset, UINTN width, ValueSource source) {
    UINT64 value = 0;
    TRY(GetQuestionValue(index, offset, MutableBytesOf(value).first(std::min(width, sizeof(value))), source));
    return value;
}

EFI_STATUS SetQuestionNumber(UINT32 index, UINTN offset, UINTN width, UINT64 value) {
    return SetQuestionValue(index, offset, BytesOf(value).first(std::min(width, sizeof(value))));
}

EFI_STATUS StoreLanguage(Bytes code) {
    TRY(SetVariableByIndex(VAR_INDEX_LANGUAGE, code));
    SetCurrentLanguage({});
    return EFI_SUCCESS;
}
