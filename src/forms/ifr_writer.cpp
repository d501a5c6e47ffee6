#include "forms/ifr_writer.h"

void IfrWriter::Add(IfrOp op, UINT8 length) {
    Last = Opcodes.size();
    Opcodes.resize(Last + length);
    Opcodes[Last + IFR_OPCODE_BYTE] = std::to_underlying(op);
    Opcodes[Last + IFR_LENGTH_BYTE] = length;
}

void IfrWriter::Copy(IfrOpcode opcode) {
    Last = Opcodes.size();
    Opcodes.append_range(opcode.Data());
}

void IfrWriter::OpenScope() {
    Opcodes[Last + IFR_LENGTH_BYTE] |= IFR_SCOPE_BIT;
}

void IfrWriter::SetBytes(UINTN offset, Bytes value) {
    if (Last + offset + value.size() <= Opcodes.size()) {
        std::ranges::copy(value, &Opcodes[Last + offset]);
    }
}
