// A forms package as a tree of opcodes. The package is checked once, when it is parsed; after that no walk over it
// can leave an opcode, a scope or the package.
#pragma once

#include "uefi/ifr.h"
#include "uefi/memory.h"
#include "uefi/result.h"

#include <memory>
#include <ranges>
#include <type_traits>
#include <vector>

class FormPackage;
class IfrRange;

// One opcode of a package, or none. A view: whoever holds it keeps the package alive, as a ControlRecord does.
// No opcode has the code IfrOp::None, no bytes and no relatives.
class IfrOpcode {
public:
    constexpr IfrOpcode() = default;

    explicit operator bool() const { return Owner != nullptr; }
    bool operator==(const IfrOpcode&) const = default;

    IfrOp Op() const;
    bool OpensScope() const;
    // The opcode's own bytes, header included.
    Bytes Data() const;
    // What follows `offset` in them.
    Bytes DataFrom(UINTN offset) const;
    // From the start of the package header.
    UINT32 Offset() const;

    template <typename T>
    bool Has(IfrField<T> field) const {
        return field.Offset + sizeof(T) <= Data().size();
    }

    // A field that the opcode is too short for reads as zero.
    template <typename T>
    T Get(IfrField<T> field) const {
        if constexpr (std::is_same_v<T, EFI_GUID>) {
            return GuidAt(field.Offset);
        } else {
            return static_cast<T>(NumberAt(field.Offset, sizeof(T)));
        }
    }
    UINT64 NumberAt(UINTN offset, UINTN width) const;
    EFI_GUID GuidAt(UINTN offset) const;

    // The opcode whose scope holds this one.
    IfrOpcode Parent() const;
    // The opcode that follows in the package, be it an END or the first of this one's scope.
    IfrOpcode Next() const;
    // The opcode that follows this one's whole scope.
    IfrOpcode NextAfterScope() const;
    // The opcodes directly in this one's scope, without its END.
    IfrRange Children() const;
    // All opcodes in this one's scope, at any depth and in order; the ENDs of inner scopes are among them.
    IfrRange Descendants() const;
    // The first of the descendants with this code.
    IfrOpcode Find(IfrOp op) const;

private:
    friend class FormPackage;
    friend class IfrRange;

    IfrOpcode(const FormPackage* package, UINT32 index);

    const FormPackage* Owner = nullptr;
    UINT32 Index = 0;
};

// A run of opcodes, for a range-based loop or a range algorithm.
class IfrRange {
public:
    class Iterator {
    public:
        using value_type = IfrOpcode;
        using difference_type = INTN;

        Iterator() = default;
        Iterator(const FormPackage* package, UINT32 index, bool skipScopes)
            : Owner{package}, Index{index}, SkipScopes{skipScopes} {}

        IfrOpcode operator*() const { return {Owner, Index}; }
        bool operator==(const Iterator&) const = default;
        Iterator& operator++();
        Iterator operator++(int);

    private:
        const FormPackage* Owner = nullptr;
        UINT32 Index = 0;
        bool SkipScopes = false;
    };

    IfrRange() = default;
    IfrRange(const FormPackage* package, UINT32 first, UINT32 last, bool skipScopes)
        : Begin{package, first, skipScopes}, End{package, last, skipScopes} {}

    Iterator begin() const { return Begin; }
    Iterator end() const { return End; }

private:
    Iterator Begin;
    Iterator End;
};

template <>
inline constexpr bool std::ranges::enable_borrowed_range<IfrRange> = true;

// Shared, because a driver may remove its forms from inside a callback while its callers still read their opcodes.
using SharedFormPackage = std::shared_ptr<const FormPackage>;

class FormPackage {
public:
    static constexpr UINT8 HEADER_SIZE = 4;

    // Copies a package, header included. EFI_UNSUPPORTED for another kind of package; EFI_INVALID_PARAMETER when an
    // opcode is too short for its fields or leaves the package, or when the scopes do not pair up.
    static Result<SharedFormPackage> Parse(Bytes package);
    // The same for opcodes that the browser made itself.
    static Result<SharedFormPackage> FromOpcodes(Bytes opcodes);

    UINTN Size() const { return Content.size(); }
    IfrOpcode First() const { return {this, 0}; }
    IfrRange TopLevel() const;
    // The opcode that begins at this offset from the package header, if one does.
    IfrOpcode At(UINT64 offset) const;

private:
    friend class IfrOpcode;
    friend class IfrRange;

    struct Node {
        UINT32 Offset;
        UINT32 Parent;
        UINT32 AfterScope;
    };

    EFI_STATUS IndexOpcodes();

    Buffer<UINT8> Content;
    Buffer<Node> Nodes;
};
