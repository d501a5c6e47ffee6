#include "forms/form_package.h"

#include "uefi/byte_reader.h"
#include "uefi/standard_protocols/hii_package.h"

#include <algorithm>

namespace {

constexpr UINT32 NO_NODE = 0xFFFFFFFF;
// Far beyond any real form. It bounds every walk from an opcode to the top.
constexpr UINTN MAX_SCOPE_DEPTH = 128;

// The bytes that an opcode needs for the fields that are not optional.
UINTN MinimumLength(IfrOp op) {
    using enum IfrOp;
    switch (op) {
    case Rule:
    case RuleRef:
    case Refresh:
    case Uint8:
    case ToString:
    case Find:
    case Span:
        return 3;
    case NoSubmitIf:
    case InconsistentIf:
    case VarStoreDevice:
    case QuestionRef1:
    case StringRef1:
    case Uint16:
        return 4;
    case Default:
        return IFR_DEFAULT_VALUE;
    case Form:
    case Subtitle:
    case OneOfOption:
    case EqIdVal:
    case EqIdId:
    case EqIdValList:
    case Uint32:
        return 6;
    case Get:
    case Set:
        return 7;
    case Text:
    case ResetButton:
        return 8;
    case Uint64:
        return 10;
    case Action:
    case Ref:
        return IFR_QUESTION_HEADER_SIZE;
    case OneOf:
    case Checkbox:
    case Numeric:
    case Date:
    case Time:
    case OrderedList:
        return IFR_QUESTION_HEADER_SIZE + 1;
    case String:
        return 15;
    case Password:
        return 17;
    case Guid:
    case RefreshId:
        return 18;
    case VarStoreNameValue:
        return 20;
    case FormSet:
    case FormMap:
    case VarStore:
        return 22;
    case VarStoreEfi:
        return 24;
    default:
        return IFR_HEADER_SIZE;
    }
}

Result<Bytes> TakeOpcode(ByteReader& reader) {
    const Bytes header = TRY(reader.BytesAt(reader.Position(), IFR_HEADER_SIZE));
    const UINTN length = header[IFR_LENGTH_BYTE] & IFR_LENGTH_MASK;
    if (length < MinimumLength(IfrOp{header[IFR_OPCODE_BYTE]})) {
        return EFI_INVALID_PARAMETER;
    }
    return reader.Take(length);
}

Result<UINT32> CountOpcodes(Bytes opcodes) {
    UINT32 count = 0;
    for (ByteReader reader{opcodes}; !reader.AtEnd(); ++count) {
        TRY(TakeOpcode(reader));
    }
    return count;
}

} // namespace

Result<SharedFormPackage> FormPackage::Parse(Bytes package) {
    ByteReader reader{package};
    const auto header = TRY(reader.Read<EFI_HII_PACKAGE_HEADER>());
    if (header.Type() != EFI_HII_PACKAGE_FORMS) {
        return EFI_UNSUPPORTED;
    }
    const UINT32 length = header.Length();
    if (length < HEADER_SIZE) {
        return EFI_INVALID_PARAMETER;
    }
    return FromOpcodes(TRY(reader.Take(length - HEADER_SIZE)));
}

Result<SharedFormPackage> FormPackage::FromOpcodes(Bytes opcodes) {
    auto package = std::make_shared<FormPackage>();
    package->Nodes = TRY(Buffer<Node>::AllocateUninitialized(TRY(CountOpcodes(opcodes))));
    package->Content = TRY(Buffer<>::Allocate(HEADER_SIZE + opcodes.size()));
    std::ranges::copy(opcodes, package->Content.begin() + HEADER_SIZE);
    TRY(package->IndexOpcodes());
    return SharedFormPackage{std::move(package)};
}

EFI_STATUS FormPackage::IndexOpcodes() {
    ByteReader reader{Content.Span()};
    TRY(reader.Skip(HEADER_SIZE));
    UINT32 scope = NO_NODE;
    UINTN depth = 0;
    for (UINT32 index = 0; index < Nodes.size(); ++index) {
        Nodes[index] = {.Offset = static_cast<UINT32>(reader.Position()), .Parent = scope, .AfterScope = index + 1};
        const Bytes opcode = TRY(TakeOpcode(reader));
        const bool opensScope = (opcode[IFR_LENGTH_BYTE] & IFR_SCOPE_BIT) != 0;
        if (IfrOp{opcode[IFR_OPCODE_BYTE]} == IfrOp::End) {
            if (depth == 0 || opensScope) {
                return EFI_INVALID_PARAMETER;
            }
            Nodes[scope].AfterScope = index + 1;
            scope = Nodes[scope].Parent;
            --depth;
        } else if (opensScope) {
            if (++depth > MAX_SCOPE_DEPTH) {
                return EFI_INVALID_PARAMETER;
            }
            scope = index;
        }
    }
    return depth == 0 ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

IfrRange FormPackage::TopLevel() const {
    return {this, 0, static_cast<UINT32>(Nodes.size()), true};
}

IfrOpcode FormPackage::At(UINT64 offset) const {
    const Node* node = std::ranges::lower_bound(Nodes, offset, {}, &Node::Offset);
    if (node == Nodes.end() || node->Offset != offset) {
        return {};
    }
    return {this, static_cast<UINT32>(node - Nodes.begin())};
}

IfrOpcode::IfrOpcode(const FormPackage* package, UINT32 index) {
    if (package != nullptr && index < package->Nodes.size()) {
        Owner = package;
        Index = index;
    }
}

UINT32 IfrOpcode::Offset() const {
    return Owner != nullptr ? Owner->Nodes[Index].Offset : 0;
}

Bytes IfrOpcode::Data() const {
    if (Owner == nullptr) {
        return {};
    }
    const Bytes rest = Owner->Content.Span().subspan(Offset());
    return rest.first(rest[IFR_LENGTH_BYTE] & IFR_LENGTH_MASK);
}

Bytes IfrOpcode::DataFrom(UINTN offset) const {
    const Bytes data = Data();
    return data.subspan(std::min(offset, data.size()));
}

IfrOp IfrOpcode::Op() const {
    return Owner != nullptr ? IfrOp{Owner->Content[Offset()]} : IfrOp::None;
}

bool IfrOpcode::OpensScope() const {
    return Owner != nullptr && Owner->Nodes[Index].AfterScope != Index + 1;
}

UINT64 IfrOpcode::NumberAt(UINTN offset, UINTN width) const {
    return ByteReader{DataFrom(offset)}.Unsigned(width).value_or(0);
}

EFI_GUID IfrOpcode::GuidAt(UINTN offset) const {
    return ByteReader{DataFrom(offset)}.Guid().value_or(EFI_GUID{});
}

IfrOpcode IfrOpcode::Parent() const {
    return {Owner, Owner != nullptr ? Owner->Nodes[Index].Parent : NO_NODE};
}

IfrOpcode IfrOpcode::Next() const {
    return {Owner, Index + 1};
}

IfrOpcode IfrOpcode::NextAfterScope() const {
    return {Owner, Owner != nullptr ? Owner->Nodes[Index].AfterScope : NO_NODE};
}

IfrRange IfrOpcode::Children() const {
    return OpensScope() ? IfrRange{Owner, Index + 1, Owner->Nodes[Index].AfterScope - 1, true} : IfrRange{};
}

IfrRange IfrOpcode::Descendants() const {
    return OpensScope() ? IfrRange{Owner, Index + 1, Owner->Nodes[Index].AfterScope - 1, false} : IfrRange{};
}

IfrOpcode IfrOpcode::Find(IfrOp op) const {
    for (const IfrOpcode opcode : Descendants()) {
        if (opcode.Op() == op) {
            return opcode;
        }
    }
    return {};
}

IfrRange::Iterator& IfrRange::Iterator::operator++() {
    Index = SkipScopes ? Owner->Nodes[Index].AfterScope : Index + 1;
    return *this;
}

IfrRange::Iterator IfrRange::Iterator::operator++(int) {
    const Iterator before = *this;
    ++*this;
    return before;
}
