#include "forms/password_slices.h"

#include "forms/form_database.h"
#include "forms/ifr_accessors.h"

PasswordSlices::PasswordSlices()
    : Slices{{VAR_INDEX_PASSWORDS, 0, PASSWORDS_SIZE}, {VAR_INDEX_PASSWORDS2, 0, UINT16_MAX}} {
    for (const PageRecord& page : Forms().Pages) {
        for (const ControlRecord& control : page.Controls) {
            if (control.ControlType == CONTROL_PASSWORD) {
                Slices.push_back({control.VariableIndex, GetQuestionOffset(control), GetQuestionWidth(control.Opcode)});
            }
        }
    }
}

void PasswordSlices::CopyInto(UINT32 index, MutableBytes target, Bytes source) const {
    for (const Slice& slice : Slices) {
        if (slice.VariableIndex != index) {
            continue;
        }
        for (UINTN offset = slice.Offset; offset < std::min(slice.Offset + slice.Width, target.size()); ++offset) {
            target[offset] = offset < source.size() ? source[offset] : 0;
        }
    }
}
