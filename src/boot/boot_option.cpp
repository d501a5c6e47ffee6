#include "boot/boot_option.h"

#include "protocols/browser_variables.h"
#include "uefi/format.h"

#include <algorithm>

namespace {

// Old firmware uses the top bit of a node's type as a flag.
constexpr UINT8 NODE_TYPE_MASK = 0x7F;

std::vector<UINT8> Copy(Bytes bytes) {
    return {bytes.begin(), bytes.end()};
}

} // namespace

bool BootOption::IsBbsGroup() const {
    return IsBbsPath(FilePath);
}

std::optional<UINT16> BootOption::BbsDeviceType() const {
    return IsBbsGroup() ? std::optional{ByteReader{FilePath.First().Data}.U16().value_or(0)} : std::nullopt;
}

Result<BootOption> ParseLoadOption(Bytes value) {
    ByteReader reader{value};
    BootOption option;
    option.Attributes = TRY(reader.U32());
    const UINT16 pathsSize = TRY(reader.U16());
    option.Description = TRY(reader.Ucs2String());
    const Bytes paths = TRY(reader.Take(pathsSize));
    option.FilePath = TRY(DevicePath::Parse(paths));
    option.FurtherPaths = Copy(paths.subspan(option.FilePath.AsBytes().size()));
    option.OptionalData = Copy(reader.Rest());
    return option;
}

bool IsBbsPath(const DevicePath& path) {
    const DevicePathNode first = path.First();
    return (first.Type & NODE_TYPE_MASK) == BBS_DEVICE_PATH && first.SubType == BBS_BBS_DP;
}

bool NamesBuiltInShell(const DevicePath& path) {
    return std::ranges::any_of(path, [](const DevicePathNode& node) {
        if ((node.Type & NODE_TYPE_MASK) != MEDIA_DEVICE_PATH || node.SubType != MEDIA_PIWG_FW_FILE_DP) {
            return false;
        }
        const auto file = node.As<FirmwareFileNode>();
        // A node too short for its name cannot be told apart from the shell's.
        return !file || file->Guid == BuiltInShellFileGuid;
    });
}

String BootVariableName(UINT16 number) {
    return Format(u"Boot%04X", number);
}
