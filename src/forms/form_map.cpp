#include "forms/form_map.h"

bool IsForm(IfrOpcode opcode) {
    return opcode.Op() == IfrOp::Form || opcode.Op() == IfrOp::FormMap;
}

std::vector<IfrOpcode> ListFormSetOpcodes(IfrOpcode formSet) {
    std::vector<IfrOpcode> opcodes;
    const IfrOpcode end = formSet.NextAfterScope();
    for (IfrOpcode opcode = formSet.Next(); opcode != end;
         opcode = IsForm(opcode) ? opcode.NextAfterScope() : opcode.Next()) {
        opcodes.push_back(opcode);
    }
    return opcodes;
}

FormMap::FormMap(IfrOpcode formSet) {
    for (const IfrOpcode opcode : ListFormSetOpcodes(formSet)) {
        if (IsForm(opcode)) {
            ById.emplace_back(opcode.Get(IFR_FORM_ID), FormOpcodes.size());
            FormOpcodes.push_back(opcode);
        }
    }
    std::ranges::sort(ById);
    Parents.resize(FormOpcodes.size());
    FollowRefs();
    BreakLoops();
}

std::optional<UINTN> FormMap::Find(UINT16 formId) const {
    const auto entry = std::ranges::lower_bound(ById, std::pair<UINT16, UINTN>{formId, 0});
    if (entry == ById.end() || entry->first != formId) {
        return std::nullopt;
    }
    return entry->second;
}

void FormMap::FollowRefs() {
    for (UINTN form = 0; form < FormOpcodes.size(); ++form) {
        for (const IfrOpcode opcode : FormOpcodes[form].Descendants()) {
            const UINTN target = opcode.Op() == IfrOp::Ref ? Find(opcode.Get(IFR_REF_FORM_ID)).value_or(0) : 0;
            if (target != 0 && target != form) {
                Parents[target] = form;
            }
        }
    }
}

void FormMap::BreakLoops() {
    for (UINTN form = 1; form < Parents.size(); ++form) {
        // The forms before this one are known to lead to the first.
        UINTN ancestor = Parents[form];
        for (UINTN steps = 0; ancestor >= form && steps < Parents.size(); ++steps) {
            ancestor = Parents[ancestor];
        }
        if (ancestor >= form) {
            Parents[form] = 0;
        }
    }
}
