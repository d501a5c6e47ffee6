#include "forms/ifr_writer.h"

void IfrWriter::Add(IfrOp op, UINT8 length) {
    Last = Opcodes.size();
    Opcodes.resize(Last + length);
    Opcodes[Last] = std::to_underlying(op);
    Opcodes[Last + 1] = length;
}

void IfrWriter::Copy(IfrOpcode opcode) {
    Last = Opcodes.size();
    Opcodes.append_range(opcode.Data());
}

void IfrWriter::OpenScope() {
    Opcodes[Last + 1] |= IFR_SCOPE_BIT;
}

void IfrWriter::SetBytes(UINTN offset, Bytes value) {
    if (Last + offset + value.size() <= Opcodes.size()) {
        std::ranges::copy(value, &Opcodes[Last + offset]);
    }
}
