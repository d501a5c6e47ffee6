#include "uefi/device_path.h"

#include "uefi/protocol.h"

#include <algorithm>

namespace {

constexpr UINTN HEADER_SIZE = sizeof(EFI_DEVICE_PATH_PROTOCOL);
constexpr UINTN MAX_NODE_SIZE = 0xFFFF;
// No real path comes near it; it ends the walk over memory that holds no end node.
constexpr UINTN MAX_PATH_SIZE = 0x20000;
constexpr UINT8 END_NODE[HEADER_SIZE] = {END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE, HEADER_SIZE, 0};

UINTN NodeSize(const EFI_DEVICE_PATH_PROTOCOL& header) {
    return header.Length[0] | (header.Length[1] << 8);
}

bool IsEnd(const DevicePathNode& node) {
    return node.Is(END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE);
}

Result<DevicePathNode> ReadNode(ByteReader& reader) {
    const auto header = TRY(reader.Read<EFI_DEVICE_PATH_PROTOCOL>());
    if (NodeSize(header) < HEADER_SIZE) {
        return EFI_INVALID_PARAMETER;
    }
    return DevicePathNode{header.Type, header.SubType, TRY(reader.Take(NodeSize(header) - HEADER_SIZE))};
}

DevicePathNode FirstNode(Bytes checked) {
    ByteReader reader{checked};
    return *ReadNode(reader);
}

} // namespace

std::optional<String> DevicePathNode::FilePath() const {
    if (!Is(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP)) {
        return std::nullopt;
    }
    return *ByteReader{Data}.Ucs2Field(Data.size() / sizeof(CHAR16));
}

bool operator==(const DevicePathNode& first, const DevicePathNode& second) {
    return first.Is(second.Type, second.SubType) && std::ranges::equal(first.Data, second.Data);
}

DevicePathNode DevicePath::Iterator::operator*() const {
    return FirstNode(Rest);
}

DevicePath::Iterator& DevicePath::Iterator::operator++() {
    Rest = Rest.subspan(HEADER_SIZE + FirstNode(Rest).Data.size());
    return *this;
}

Result<DevicePath> DevicePath::Parse(Bytes bytes) {
    ByteReader reader{bytes.first(std::min(bytes.size(), MAX_PATH_SIZE))};
    DevicePath path;
    for (;;) {
        const DevicePathNode node = TRY(ReadNode(reader));
        if (IsEnd(node)) {
            return path;
        }
        path.Append(node);
    }
}

Result<DevicePath> DevicePath::FromRaw(const EFI_DEVICE_PATH_PROTOCOL* path) {
    if (path == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    // Parse reads no byte after the end node, or after the first node that is malformed.
    return Parse({reinterpret_cast<const UINT8*>(path), MAX_PATH_SIZE});
}

Result<DevicePath> DevicePath::OfHandle(EFI_HANDLE handle) {
    return FromRaw(TRY(HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle)));
}

Bytes DevicePath::AsBytes() const {
    return IsEmpty() ? Bytes{END_NODE} : Bytes{Storage};
}

Bytes DevicePath::NodeBytes() const {
    return AsBytes().first(AsBytes().size() - HEADER_SIZE);
}

const EFI_DEVICE_PATH_PROTOCOL* DevicePath::Raw() const {
    return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(AsBytes().data());
}

UINTN DevicePath::NodeCount() const {
    return std::ranges::distance(begin(), end());
}

DevicePathNode DevicePath::First() const {
    return FirstNode(AsBytes());
}

DevicePathNode DevicePath::Last() const {
    DevicePathNode last = First();
    for (const DevicePathNode node : *this) {
        last = node;
    }
    return last;
}

bool DevicePath::Contains(UINT8 type, UINT8 subType) const {
    return std::ranges::any_of(*this, [=](const DevicePathNode& node) { return node.Is(type, subType); });
}

DevicePath DevicePath::Prefix(UINTN count) const {
    DevicePath prefix;
    std::for_each(begin(), std::ranges::next(begin(), std::min(count, NodeCount())),
                  [&](const DevicePathNode& node) { prefix.Append(node); });
    return prefix;
}

DevicePath DevicePath::Suffix(UINTN count) const {
    DevicePath suffix;
    std::for_each(std::ranges::next(begin(), std::min(count, NodeCount())), end(),
                  [&](const DevicePathNode& node) { suffix.Append(node); });
    return suffix;
}

DevicePath DevicePath::Parent() const {
    return IsEmpty() ? DevicePath{} : Prefix(NodeCount() - 1);
}

DevicePath& DevicePath::Append(const DevicePath& tail) {
    if (!tail.IsEmpty()) {
        std::vector<UINT8> joined{NodeBytes().begin(), NodeBytes().end()};
        joined.append_range(tail.Storage);
        Storage = std::move(joined);
    }
    return *this;
}

DevicePath& DevicePath::Append(const DevicePathNode& node) {
    if (IsEnd(node)) {
        return *this;
    }
    const UINTN size = std::min(HEADER_SIZE + node.Data.size(), MAX_NODE_SIZE);
    // Put together apart, because `node` may be a view into this path.
    std::vector<UINT8> tail{node.Type, node.SubType, static_cast<UINT8>(size), static_cast<UINT8>(size >> 8)};
    tail.append_range(node.Data.first(size - HEADER_SIZE));
    tail.append_range(END_NODE);
    Storage.resize(NodeBytes().size());
    Storage.append_range(tail);
    return *this;
}

DevicePath& DevicePath::AppendFile(StringView name) {
    const String terminated = String{name} + u'\0';
    return Append(DevicePathNode{MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP, ElementBytes(terminated)});
}

Result<LocatedDevice> LocateDevicePath(const EFI_GUID& protocol, const DevicePath& path) {
    const EFI_DEVICE_PATH_PROTOCOL* remaining = path.Raw();
    EFI_HANDLE handle = nullptr;
    TRY(gBS->LocateDevicePath(&protocol, &remaining, &handle));
    return LocatedDevice{handle, TRY(DevicePath::FromRaw(remaining))};
}

DevicePath BuildFileDevicePath(EFI_HANDLE device, StringView fileName) {
    DevicePath path = device != nullptr ? DevicePath::OfHandle(device).value_or(DevicePath{}) : DevicePath{};
    path.AppendFile(fileName);
    return path;
}

DevicePath AppendDevicePath(DevicePath first, const DevicePath& second) {
    first.Append(second);
    return first;
}
