// The forms of one formset and how they lead to each other.
#pragma once

#include "forms/form_package.h"

#include <optional>
#include <vector>

// The opcodes of a formset that stand outside its forms, the FORM and FORM_MAP opcodes among them.
std::vector<IfrOpcode> ListFormSetOpcodes(IfrOpcode formSet);
bool IsForm(IfrOpcode opcode);

// Forms are named by their position in the formset.
class FormMap {
public:
    explicit FormMap(IfrOpcode formSet);

    const std::vector<IfrOpcode>& Forms() const { return FormOpcodes; }
    std::optional<UINTN> Find(UINT16 formId) const;
    // The form that holds the last REF to this one, else the first form. Following parents always ends at the first
    // form, which is its own parent.
    UINTN Parent(UINTN form) const { return Parents[form]; }

private:
    void FollowRefs();
    void BreakLoops();

    std::vector<IfrOpcode> FormOpcodes;
    std::vector<std::pair<UINT16, UINTN>> ById; // sorted
    std::vector<UINTN> Parents;
};
