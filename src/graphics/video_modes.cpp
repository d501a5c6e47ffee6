#include "graphics/video_modes.h"

#include "graphics/graphics_output.h"
#include "uefi/byte_reader.h"
#include "uefi/memory.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/device_path.h"

namespace {

constexpr Size FALLBACK_RESOLUTION{1024, 768};

// The start of an EDID, up to the size in its first detailed timing.
struct Edid {
    UINT8 Identification[24];
    UINT8 Features;
    UINT8 Reserved[31];
    struct Axis {
        UINT8 ActiveLow;
        UINT8 BlankingLow;
        UINT8 HighNibbles;

        int Pixels() const { return (HighNibbles & 0xF0) << 4 | ActiveLow; }
    } Horizontal, Vertical;

    bool PrefersFirstTiming() const { return (Features & 0x02) != 0; }
};
static_assert(offsetof(Edid, Horizontal) == 56 && sizeof(Edid) == 62);

Result<Edid> ReadEdid() {
    const auto* active = TRY(LocateProtocol<EFI_EDID_ACTIVE_PROTOCOL>());
    if (active->Edid == nullptr) {
        return EFI_NOT_FOUND;
    }
    return ByteReader{{active->Edid, active->SizeOfEdid}}.Read<Edid>();
}

UINT64 Difference(INT64 first, INT64 second) {
    return first > second ? first - second : second - first;
}

Result<UINT64> DistanceOfMode(UINT32 mode, Size wanted) {
    UINTN size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* returned = nullptr;
    TRY(gGraphicsOutput->QueryMode(gGraphicsOutput, mode, &size, &returned));
    const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> information{returned};
    return Difference(wanted.Width, information->HorizontalResolution) +
           Difference(wanted.Height, information->VerticalResolution);
}

EFI_STATUS SetGraphicsModeByResolution(Size wanted) {
    if (TRY(GetGraphicsResolution()) == wanted) {
        return EFI_SUCCESS;
    }
    for (UINT32 mode = 0; mode < gGraphicsOutput->Mode->MaxMode; ++mode) {
        if (DistanceOfMode(mode, wanted).value_or(1) == 0 &&
            !IsError(gGraphicsOutput->SetMode(gGraphicsOutput, mode))) {
            return EFI_SUCCESS;
        }
    }
    return EFI_NOT_FOUND;
}

} // namespace

void LocateGraphicsOutput() {
    const bool hasDisplay = std::ranges::any_of(HandlesWith<EFI_GRAPHICS_OUTPUT_PROTOCOL>(), [](EFI_HANDLE handle) {
        return HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle).has_value();
    });
    gGraphicsOutput = hasDisplay ? FindProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>() : nullptr;
}

EFI_STATUS SetNearestGraphicsMode(Size wanted) {
    if (gGraphicsOutput == nullptr) {
        return EFI_UNSUPPORTED;
    }
    UINT32 nearest = 0;
    UINT64 least = UINT64_MAX;
    for (UINT32 mode = 0; mode < gGraphicsOutput->Mode->MaxMode; ++mode) {
        if (const auto distance = DistanceOfMode(mode, wanted); distance && *distance <= least) {
            nearest = mode;
            least = *distance;
        }
    }
    return gGraphicsOutput->SetMode(gGraphicsOutput, nearest);
}

EFI_STATUS SetPreferredGraphicsMode() {
    if (const auto edid = ReadEdid()) {
        if (!edid->PrefersFirstTiming()) {
            return EFI_UNSUPPORTED;
        }
        if (!IsError(SetGraphicsModeByResolution({edid->Horizontal.Pixels(), edid->Vertical.Pixels()}))) {
            return EFI_SUCCESS;
        }
    }
    return SetGraphicsModeByResolution(FALLBACK_RESOLUTION);
}

void ClearGraphicsScreen() {
    if (const auto size = GetGraphicsResolution()) {
        EFI_GRAPHICS_OUTPUT_BLT_PIXEL black{};
        Ignore(
            gGraphicsOutput->Blt(gGraphicsOutput, &black, EfiBltVideoFill, 0, 0, 0, 0, size->Width, size->Height, 0));
    }
}
