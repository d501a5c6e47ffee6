// The form engine must scale: ten times the questions may cost little more than ten times the time.
#include "forms/form_database.h"

#include "benchmarks/figure.h"
#include "benchmarks/forms_machine.h"
#include "forms/conditions.h"
#include "forms/form_builder.h"
#include "forms/variable_cache.h"
#include "tests/host/forms/publish_forms.h"

namespace {

using namespace ifr;

constexpr int QUESTIONS_PER_FORM = 50;

// Each question depends on one far away, and all of them stand inside one further condition. The odd ones are set.
Code LargeFormSet(int questions) {
    Code forms;
    for (int first = 1; first <= questions; first += QUESTIONS_PER_FORM) {
        // A form has the number of its first question, so form 1 refers to form 51 and that one to
        // form 101. The count of questions should be a multiple of 50, as forms are always filled.
        Code statements = Ref({}, first + QUESTIONS_PER_FORM);
        for (UINT16 id = first; id < first + QUESTIONS_PER_FORM; ++id) {
            const Code question =
                OneOf({.Id = id, .Store = 1, .Offset = id}, Option(1, 0, IFR_OPTION_DEFAULT), Option(1, 1));
            // The two numbers add up to questions + 1: of 1,000 questions, number 2 depends on 999
            // and number 999 on 2. With an even count, each even question depends on an odd one,
            // which is set, and so exactly half are suppressed.
            Append(statements, SuppressIf(EqIdVal(questions + 1 - id, 1), question));
        }
        Append(forms, Form(first, statements));
    }
    // Question 1 holds 1, so the outer condition is never true. It adds a level to evaluate
    // without changing the count.
    return FormSet(FORM_SET, EfiVarStore(1, STORE, "Values", questions + 1), GrayOutIf(EqIdVal(1, 2), forms));
}

int BuildAndCountSuppressed() {
    if (IsError(BuildFormDatabase()) || IsError(LoadVariableCache())) {
        // Zero never equals half the questions, so a failed build is reported by the caller as a
        // wrong result.
        return 0;
    }
    int suppressed = 0;
    for (const PageRecord& page : Forms().Pages) {
        suppressed += std::ranges::count(page.Controls, COND_SUPPRESSED, GetControlCondition);
    }
    // Freed on every turn, so that the next one builds the database from nothing.
    FreeFormDatabase();
    return suppressed;
}

Work Questions(int questions) {
    return [questions](benchmark::State& state) {
        FormsMachine machine;
        // One byte for each question at the offset of its number; byte 0 belongs to none.
        Code values(questions + 1);
        for (int id = 1; id <= questions; id += 2) {
            values[id] = 1;
        }
        machine.Variables.Set(u"Values", STORE, values);
        SetSetupData(MinimalSetupData());
        PublishForms(LargeFormSet(questions), {u"Text"});
        for ([[maybe_unused]] auto turn : state) {
            if (BuildAndCountSuppressed() != questions / 2) {
                state.SkipWithError("the conditions give wrong results");
            }
        }
    };
}

// Ten times the questions may take 12 times as long, which leaves a fifth for costs that grow a
// little faster. Quadratic work would come near 100.
const Figure gFormDatabase{"Form database, 10,000 questions", Questions(10000), 12, "1,000 questions", Questions(1000)};

} // namespace
