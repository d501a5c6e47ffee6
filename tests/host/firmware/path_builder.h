// Device paths for fakes and tests, built without the driver's own code for them.
#pragma once

#include "tests/host/firmware/interface.h"
#include "uefi/standard_protocols/device_path.h"

namespace host {

// Path{}.Add(PciNode{0, 2}).File(u"\\EFI\\X.EFI") converts to the bytes of the whole path, end node included.
class Path {
public:
    Path Add(UINT8 type, UINT8 subtype, Bytes body) const {
        Path longer = *this;
        ByteVector node{type, subtype};
        Append(node, BytesOf(static_cast<UINT16>(sizeof(EFI_DEVICE_PATH_PROTOCOL) + body.size())));
        Append(node, body);
        longer.Data.insert(longer.Data.end() - sizeof(EFI_DEVICE_PATH_PROTOCOL), node.begin(), node.end());
        return longer;
    }

    template <typename Node>
    Path Add(const Node& node, Bytes tail = {}) const {
        ByteVector body = ToVector(BytesOf(node));
        Append(body, tail);
        return Add(Node::Type, Node::SubType, body);
    }

    Path File(const String& name) const { return Add(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP, BytesWithTerminator(name)); }

    // A function of the PCI root bridge.
    static Path Pci(UINT8 device, UINT8 function = 0) {
        return Path{}.Add(AcpiNode{.Hid = 0x0A0341D0}).Add(PciNode{function, device});
    }
    static Path Usb(UINT8 port) { return Pci(0x14).Add(UsbNode{port, 0}); }
    static Path Sata(UINT16 port) { return Pci(0x1F, 2).Add(SataNode{port, 0xFFFF, 0}); }

    operator Bytes() const { return Data; }
    const EFI_DEVICE_PATH_PROTOCOL* Raw() const {
        return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Data.data());
    }

private:
    ByteVector Data{END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE, sizeof(EFI_DEVICE_PATH_PROTOCOL), 0};
};

} // namespace host
