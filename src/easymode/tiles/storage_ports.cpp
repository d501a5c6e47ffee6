#include "easymode/tiles/storage_ports.h"

#include "core/hii_strings.h"
#include "core/languages.h"
#include "protocols/sata_port_map.h"
#include "uefi/protocol.h"
#include "uefi/text.h"

namespace {

constexpr StringView SEPARATOR = u" : ";

// What follows the port's name in the board's text. Nothing for an empty port.
std::optional<String> DriveOn(const SataPortMapProtocol& map, const SataPortLabel& port) {
    const auto text = GetHiiString(map.HiiHandle, port.DeviceText, DEFAULT_LANGUAGE);
    if (!text || text->contains(u"Not Detected")) {
        return std::nullopt;
    }
    const UINTN separator = text->find(SEPARATOR);
    return separator != String::npos ? text->substr(separator + SEPARATOR.size()) : *text;
}

} // namespace

std::vector<StoragePort> ListStoragePorts(UINTN maxLength) {
    const auto* map = FindProtocol<SataPortMapProtocol>();
    if (map == nullptr) {
        return {};
    }
    std::vector<StoragePort> ports;
    for (const SataPortLabel& port : std::span{map->Labels, std::min<UINTN>(map->RecordCount / 2, MAX_STORAGE_PORTS)}) {
        const auto drive = DriveOn(*map, port);
        String text = Widen({port.Label, std::ranges::find(port.Label, '\0')});
        text.append(SEPARATOR).append(drive.value_or(u"N/A"));
        ports.push_back({text.substr(0, maxLength), drive.has_value()});
    }
    return ports;
}
