// The languages' short names, and the choice among the options of the language question.
#pragma once

#include "forms/question_helpers.h"

// "DE" for "Deutsch". Empty for a name that is not exactly one of the sixteen known ones.
String LanguageShortName(StringView fullName);

// The option that has the question's value. If none has, the standard default's option, or else the first, is stored.
UINTN GetSelectedLanguageIndex(const ControlRecord& question, std::span<const QuestionOption> options);
