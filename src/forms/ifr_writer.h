// Puts together the few opcodes that the browser makes itself.
#pragma once

#include "forms/form_package.h"

#include <vector>

class IfrWriter {
public:
    // An opcode whose fields are all zero.
    void Add(IfrOp op, UINT8 length = IFR_HEADER_SIZE);
    // The opcode alone. If it opens a scope, the caller fills and ends that.
    void Copy(IfrOpcode opcode);

    // These concern the opcode written last. A field that it is too short for is left out.
    void OpenScope();
    template <typename T>
    void Set(IfrField<T> field, const std::type_identity_t<T>& value) {
        SetBytes(field.Offset, BytesOf(value));
    }
    // As IfrOpcode::Offset will give it.
    UINT32 LastOffset() const { return FormPackage::HEADER_SIZE + Last; }

    Result<SharedFormPackage> Finish() const { return FormPackage::FromOpcodes(Opcodes); }

private:
    void SetBytes(UINTN offset, Bytes value);

    std::vector<UINT8> Opcodes;
    UINT32 Last = 0;
};
