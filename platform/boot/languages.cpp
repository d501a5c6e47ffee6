#include "platform/boot/languages.h"

#include "uefi/variable.h"

namespace {

constexpr CHAR8 LANGUAGE_CODES[] = "en-US;es-ES;de-DE;ru-RU;ko-KR;ja-JP;zh-chs;zh-cht";
constexpr CHAR8 DEFAULT_LANGUAGE[] = "en-US";

} // namespace

EFI_STATUS PublishLanguages() {
    TRY(WriteVariable(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, VARIABLE_BS_RT, ElementBytes(LANGUAGE_CODES)));
    if (VariableExists(u"PlatformLang", EFI_GLOBAL_VARIABLE)) {
        return EFI_SUCCESS;
    }
    return WriteVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, ElementBytes(DEFAULT_LANGUAGE));
}
