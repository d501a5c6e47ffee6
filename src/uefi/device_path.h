// A device path as a value. It is checked once, when it is made, so that walking it cannot run past its end.
#pragma once

#include "uefi/byte_reader.h"
#include "uefi/standard_protocols/device_path.h"

#include <optional>
#include <vector>

// A view into a DevicePath.
struct DevicePathNode {
    UINT8 Type = 0;
    UINT8 SubType = 0;
    Bytes Data; // what follows the header

    bool Is(UINT8 type, UINT8 subType) const { return Type == type && SubType == subType; }

    // Nothing when the node is of another kind or too short.
    template <PlainData Node>
    std::optional<Node> As() const {
        const auto node = ByteReader{Data}.Read<Node>();
        return Is(Node::Type, Node::SubType) && node ? std::optional{*node} : std::nullopt;
    }

    // The text of a file-path node; nothing for another kind.
    std::optional<String> FilePath() const;

    friend bool operator==(const DevicePathNode& first, const DevicePathNode& second);
};

class DevicePath {
public:
    // Visits every node before the end of the entire path.
    class Iterator {
    public:
        using value_type = DevicePathNode;
        using difference_type = INTN;

        Iterator() = default;
        explicit Iterator(Bytes rest) : Rest{rest} {}
        DevicePathNode operator*() const;
        Iterator& operator++();
        Iterator operator++(int) { return std::exchange(*this, ++Iterator{*this}); }
        bool operator==(const Iterator& other) const { return Rest.size() == other.Rest.size(); }

    private:
        Bytes Rest;
    };

    // The path at the start of `bytes`; what follows its end node is ignored. EFI_INVALID_PARAMETER when a node is
    // shorter than its header or the end node is missing.
    static Result<DevicePath> Parse(Bytes bytes);
    // A path that a protocol or service points to, whose size only its nodes tell.
    static Result<DevicePath> FromRaw(const EFI_DEVICE_PATH_PROTOCOL* path);
    // EFI_UNSUPPORTED when the handle has none.
    static Result<DevicePath> OfHandle(EFI_HANDLE handle);

    // These two include the end node, and are good until the path changes.
    Bytes AsBytes() const;
    const EFI_DEVICE_PATH_PROTOCOL* Raw() const;

    Iterator begin() const { return Iterator{NodeBytes()}; }
    Iterator end() const { return {}; }
    bool IsEmpty() const { return Storage.empty(); }
    UINTN NodeCount() const;
    // Of an empty path these give the end node.
    DevicePathNode First() const;
    DevicePathNode Last() const;

    // The first node of a kind.
    template <PlainData Node>
    std::optional<Node> Find() const {
        for (const DevicePathNode node : *this) {
            if (const auto found = node.As<Node>()) {
                return found;
            }
        }
        return std::nullopt;
    }
    bool Contains(UINT8 type, UINT8 subType) const;

    // The first `count` nodes, and the nodes after them.
    DevicePath Prefix(UINTN count) const;
    DevicePath Suffix(UINTN count) const;
    // Without the last node.
    DevicePath Parent() const;

    DevicePath& Append(const DevicePath& tail);
    // Data beyond what a node's 16-bit length can count is dropped.
    DevicePath& Append(const DevicePathNode& node);
    DevicePath& AppendFile(StringView name);
    template <PlainData Node>
        requires requires { UINT8{Node::SubType}; } && (!std::is_same_v<Node, DevicePathNode>)
    DevicePath& Append(const Node& node) {
        return Append(DevicePathNode{Node::Type, Node::SubType, BytesOf(node)});
    }

    friend bool operator==(const DevicePath&, const DevicePath&) = default;

private:
    Bytes NodeBytes() const;

    std::vector<UINT8> Storage; // the nodes and the end node, or nothing when there are no nodes
};

struct LocatedDevice {
    EFI_HANDLE Handle;
    DevicePath Remaining; // the part of the path below that handle
};

// The handle with the protocol whose own path is the longest start of `path`.
Result<LocatedDevice> LocateDevicePath(const EFI_GUID& protocol, const DevicePath& path);

// The path of a file on `device`; of the file alone when `device` is nullptr or has no path.
DevicePath BuildFileDevicePath(EFI_HANDLE device, StringView fileName);
DevicePath AppendDevicePath(DevicePath first, const DevicePath& second);
