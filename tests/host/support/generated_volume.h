// The data files that the build has generated for the firmware image: fonts, artwork and the like.
#pragma once

#include "graphics/image_files.h"
#include "tests/host/firmware/firmware_volume.h"
#include "tests/host/support/host_file.h"
#include "uefi/text.h"

#include <set>

namespace host {

// Their sections, from the files <GUID>.<n>.raw and <GUID>.<n>.<subtype GUID>.sub.
inline void AddGeneratedFiles(FirmwareVolume& volume) {
    const std::filesystem::recursive_directory_iterator entries{VOLUME_DIR};
    for (const auto& path : std::set<std::filesystem::path>{begin(entries), end(entries)}) {
        if (path.extension() == ".raw") {
            volume.AddRawSection(*ParseGuidText(Widen(path.filename().string())), ReadHostFile(path));
        } else if (path.extension() == ".sub") {
            const String subtype = Widen(path.stem().extension().string().substr(1));
            volume.AddSubtypeSection(*ParseGuidText(Widen(path.filename().string())), *ParseGuidText(subtype),
                                     ReadHostFile(path));
        }
    }
}

} // namespace host
