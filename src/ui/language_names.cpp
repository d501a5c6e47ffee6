#include "ui/language_names.h"

#include "core/hii_strings.h"
#include "forms/ifr_accessors.h"
#include "forms/question_value.h"
#include "strings/language_names.h"

namespace {

struct LanguageName {
    EFI_STRING_ID Full;
    EFI_STRING_ID Short;
};

constexpr LanguageName LanguageNameTable[] = {
    {STR_NAME_ENGLISH, STR_SHORT_ENGLISH},
    {STR_NAME_FRENCH, STR_SHORT_FRENCH},
    {STR_NAME_SPANISH, STR_SHORT_SPANISH},
    {STR_NAME_GERMAN, STR_SHORT_GERMAN},
    {STR_NAME_RUSSIAN, STR_SHORT_RUSSIAN},
    {STR_NAME_KOREAN, STR_SHORT_KOREAN},
    {STR_NAME_ITALIAN, STR_SHORT_ITALIAN},
    {STR_NAME_DANISH, STR_SHORT_DANISH},
    {STR_NAME_FINNISH, STR_SHORT_FINNISH},
    {STR_NAME_DUTCH, STR_SHORT_DUTCH},
    {STR_NAME_NORWEGIAN, STR_SHORT_NORWEGIAN},
    {STR_NAME_PORTUGUESE, STR_SHORT_PORTUGUESE},
    {STR_NAME_SWEDISH, STR_SHORT_SWEDISH},
    {STR_NAME_JAPANESE, STR_SHORT_JAPANESE},
    {STR_NAME_SIMPLIFIED_CHINESE, STR_SHORT_SIMPLIFIED_CHINESE},
    {STR_NAME_TRADITIONAL_CHINESE, STR_SHORT_TRADITIONAL_CHINESE},
};

} // namespace

String LanguageShortName(StringView fullName) {
    for (const LanguageName& name : LanguageNameTable) {
        if (GetHiiString(OWN_STRINGS, name.Full) == fullName) {
            return OwnText(name.Short);
        }
    }
    return {};
}

UINTN GetSelectedLanguageIndex(const ControlRecord& question, std::span<const QuestionOption> options) {
    const UINTN offset = GetQuestionOffset(question);
    const UINTN width = GetQuestionWidth(question.Opcode);
    const Result<UINT64> current = GetQuestionNumber(question.VariableIndex, offset, width);
    if (!current || options.empty()) {
        return 0;
    }
    auto option = std::ranges::find(options, *current, &QuestionOption::Value);
    if (option == options.end()) {
        // The default is known by its low 16 bits. The whole value of the option found is stored: a part of it would
        // leave the question with a value that no option has.
        const Result<UINT64> standard =
            GetQuestionNumber(question.VariableIndex, offset, question.DefaultWidth(), ValueSource::StandardDefaults);
        option = standard ? std::ranges::find(options, *standard & UINT16_MAX, &QuestionOption::Value) : options.end();
        option = option != options.end() ? option : options.begin();
        Ignore(SetQuestionNumber(question.VariableIndex, offset, width, option->Value));
    }
    return option - options.begin();
}
