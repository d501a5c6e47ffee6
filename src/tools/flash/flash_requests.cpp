#include "tools/flash/flash_requests.h"

#include "core/boot_flow_state.h"
#include "strings/flash.h"
#include "tools/flash/flash_hardware.h"
#include "tools/flash/flash_screen.h"
#include "tools/flash/verified_image.h"
#include "uefi/byte_reader.h"
#include "uefi/hob.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"
#include "widgets/graphic_screen.h"

namespace {

constexpr StringView ME_REFLASH = u"MeReFlash";
constexpr StringView SELECTED_ROM = u"SelRomFile";
constexpr StringView FLASH_REQUEST = u"TvkZFUtility";
constexpr StringView ENTIRE_ROM_PREPARED = u"FlashEntireROM";
// Forgotten with the others of the update, whose GUID it shares.
constexpr StringView CONFIRMED_ME_IMAGE = CONFIRMED_ME_IMAGE_VARIABLE.Name;

enum MeReflashStep : UINT8 { FLASH_WHOLE_FILE = 1, WRITE_ME_REGION = 4 };

struct FlashRequest {
    UINT16 Flags = 0;
    String Path;

    bool Has(FlashFlags flag) const { return (Flags & flag) != 0; }
};

EFI_STATUS Note(StringView name, Bytes value) {
    return WriteVariable(name, FlashUtilityVariableGuid, VARIABLE_NV_BS_RT, value);
}

// A request that cannot be removed is not carried out: it would be, at every boot.
EFI_STATUS Forget(std::initializer_list<StringView> names) {
    for (const StringView name : names) {
        if (VariableExists(name, FlashUtilityVariableGuid)) {
            TRY(DeleteVariable(name, FlashUtilityVariableGuid));
        }
    }
    return EFI_SUCCESS;
}

Result<String> ReadPathToEnd(ByteReader reader) {
    return reader.Ucs2Field(reader.Remaining() / sizeof(CHAR16));
}

bool IsMeReflashAt(MeReflashStep step) {
    return ReadVariable<UINT8>(ME_REFLASH, FlashUtilityVariableGuid).value_or(0) == step;
}

struct SelectedRom {
    RomLocation Location;
    // EFI_SECURITY_VIOLATION for a copy that the operating system could have made.
    Result<Sha256Digest> Confirmed;
};

Result<SelectedRom> TakeSelectedRom() {
    const Buffer<> value = TRY(GetVariableAlloc(SELECTED_ROM, FlashUtilityVariableGuid));
    const FirmwareOnlyVariable& noted = CONFIRMED_ME_IMAGE_VARIABLE;
    Result<Sha256Digest> confirmed = ReadFirmwareVariable<Sha256Digest>(noted.Name, noted.Guid, noted.Attributes);
    TRY(Forget({ME_REFLASH, SELECTED_ROM, CONFIRMED_ME_IMAGE}));
    return SelectedRom{{TRY(ReadPathToEnd(ByteReader{value}))}, confirmed};
}

// Without runtime access, which also keeps the operating system from changing it. A copy that it made would stand in
// the way, and goes first.
EFI_STATUS NoteConfirmedImage(const Sha256Digest& image) {
    TRY(Forget({CONFIRMED_ME_IMAGE}));
    const FirmwareOnlyVariable& noted = CONFIRMED_ME_IMAGE_VARIABLE;
    return WriteVariable(noted.Name, noted.Guid, noted.Attributes.Attributes, BytesOf(image));
}

Result<FlashRequest> ReadFlashRequest() {
    const Buffer<> value = TRY(GetVariableAlloc(FLASH_REQUEST, FlashUtilityVariableGuid));
    ByteReader reader{value};
    const auto header = TRY(reader.Read<FlashRequestHeader>());
    return FlashRequest{header.Flags, TRY(ReadPathToEnd(reader))};
}

Result<FlashWriteProtocol*> LocateWriter() {
    return LocateProtocol<FlashWriteProtocol>();
}

EFI_STATUS ResumeMeReflashPhase1() {
    if (IsMeReflashAt(FLASH_WHOLE_FILE)) {
        const RomLocation location = TRY(TakeSelectedRom()).Location;
        const FlashScreen screen;
        FlashSelectedRom(location, false);
    }
    return EFI_SUCCESS;
}

EFI_STATUS ResumeMeReflashPhase2() {
    FlashWriteProtocol& writer = *TRY(LocateWriter());
    if (!IsMeReflashAt(WRITE_ME_REGION) || !IsMeReadyForFlash()) {
        return EFI_SUCCESS;
    }
    // The path alone crosses the reset as the operating system can write it; what is written is the image that was
    // confirmed before the reset, on whichever volume it is, or nothing.
    const SelectedRom selected = TRY(TakeSelectedRom());
    LoadedRom file = TRY(LoadRomFile(selected.Location, BoardMatch::Required, TRY(selected.Confirmed)));
    const FlashScreen screen;
    const VerifiedImage image = TRY(VerifiedImage::VerifySecureFlash(std::move(file)));
    Ignore(image.WriteRegion(writer, 0, ME_REGION_SIZE, STR_FLASH_ME_UPDATE, FLASH_PROGRESS_ME));
    GlobalReset();
}

// The first of its two boots only unlocks the flash, and keeps the request. The second needs the writer; without it,
// the request goes on with its other parts.
EFI_STATUS FlashEntireRom(const VerifiedImage& image, FlashWriteProtocol* writer) {
    if (!VariableExists(ENTIRE_ROM_PREPARED, FlashUtilityVariableGuid)) {
        TRY(Note(ENTIRE_ROM_PREPARED, BytesOf(UINT8{1})));
        PrepareFlashPad();
        GlobalReset();
    }
    if (writer == nullptr) {
        return EFI_SUCCESS;
    }
    TRY(Forget({FLASH_REQUEST, ENTIRE_ROM_PREPARED}));
    Ignore(image.WriteRegion(*writer, 0, ROM_IMAGE_SIZE, STR_FLASH_TITLE, FLASH_PROGRESS_FIRMWARE));
    GlobalReset();
}

// Without the writer, the whole image goes to the engine instead.
void FlashBiosRegion(const VerifiedImage& image, FlashWriteProtocol* writer) {
    if (writer == nullptr) {
        return;
    }
    Ignore(image.WriteRegion(*writer, ME_REGION_SIZE, ROM_IMAGE_SIZE - ME_REGION_SIZE, STR_FLASH_TITLE,
                             FLASH_PROGRESS_FIRMWARE));
    ColdReset();
}

EFI_STATUS CarryOutFlashRequest() {
    const FlashRequest request = TRY(ReadFlashRequest());
    const BoardMatch match = request.Has(FLASH_BIOS_REGION) ? BoardMatch::NotRequired : BoardMatch::Required;
    LoadedRom file = TRY(LoadRomFile({request.Path}, match));
    const Sha256Digest digest = file.Digest;
    const FlashScreen screen;
    VerifiedImage image = TRY(VerifiedImage::VerifySecureFlash(std::move(file)));
    auto* writer = FindProtocol<FlashWriteProtocol>();
    if (request.Has(FLASH_ENTIRE_ROM)) {
        TRY(FlashEntireRom(image, writer));
    }
    TRY(Forget({FLASH_REQUEST}));
    if (request.Has(FLASH_ME_REGION)) {
        RequestMeReflash(request.Path, digest);
        return EFI_ABORTED;
    }
    if (request.Has(FLASH_BIOS_REGION)) {
        FlashBiosRegion(image, writer);
    }
    TRY(image.FlashRomImage(request.Path, request.Flags));
    if (!request.Has(FLASH_NO_FINAL_MESSAGE)) {
        ShowFlashNotice(STR_FLASH_SUCCESS);
    }
    ColdReset();
}

EFI_STATUS ResumeFlashRequest() {
    if (!VariableExists(FLASH_REQUEST, FlashUtilityVariableGuid)) {
        return EFI_SUCCESS;
    }
    Ignore(CarryOutFlashRequest());
    return Forget({FLASH_REQUEST, ENTIRE_ROM_PREPARED});
}

EFI_STATUS BootFlowFlash() {
    ReloadHobList();
    const auto* handOff = static_cast<const EFI_HOB_HANDOFF_INFO_TABLE*>(gHobList);
    if (handOff == nullptr ||
        (handOff->BootMode != BOOT_ON_FLASH_UPDATE && handOff->BootMode != BOOT_IN_RECOVERY_MODE)) {
        return EFI_SUCCESS;
    }
    const UINT64 address = TRY(ByteReader{TRY(FindGuidHob(FlashImageHobGuid))}.U64());
    const FlashScreen screen;
    VerifiedImage image = TRY(VerifiedImage::VerifySecureFlash(reinterpret_cast<UINT8*>(address)));
    const bool byBootFlow = ReadStoredBootFlow() == BOOT_FLOW_FLASH_UPDATE;
    Ignore(byBootFlow ? image.FlashRomImage({}, FLASH_FROM_BOOT_FLOW) : image.FlashByEngine());
    ColdReset();
}

// The file is read this once: the bytes that pass the checks are those written. Those of a file that is no longer the
// image that the user confirmed, byte for byte, are not: another build of the same version is another image.
EFI_STATUS FlashFile(const RomLocation& location, bool meUpdate, const std::optional<Sha256Digest>& confirmed) {
    auto file = LoadRomFile(location, BoardMatch::Required, confirmed);
    if (confirmed && !file) {
        ShowFlashNotice(STR_FLASH_FILE_CHANGED);
        return EFI_ABORTED;
    }
    LoadedRom loaded = TRY(std::move(file));
    const Sha256Digest digest = loaded.Digest;
    VerifiedImage image = TRY(VerifiedImage::VerifySecureFlash(std::move(loaded)));
    if (meUpdate) {
        RequestMeReflash(location.Path, digest);
        return EFI_ABORTED;
    }
    const EFI_STATUS status = image.FlashRomImage(location.Path, 0);
    StartScreenPointer();
    if (!IsError(status)) {
        ShowFlashNotice(STR_FLASH_SUCCESS);
    }
    ColdReset();
}

} // namespace

void RunFlashBootEntries() {
    for (const auto entry : {ResumeMeReflashPhase1, ResumeMeReflashPhase2, ResumeFlashRequest, BootFlowFlash}) {
        Ignore(entry());
    }
}

void RequestMeReflash(StringView path, const Sha256Digest& image) {
    if (IsError(NoteConfirmedImage(image)) || IsError(Note(SELECTED_ROM, ElementBytes(path))) ||
        IsError(Note(ME_REFLASH, BytesOf(WRITE_ME_REGION)))) {
        Ignore(Forget({SELECTED_ROM, CONFIRMED_ME_IMAGE}));
        ShowFlashNotice(STR_FLASH_NOT_STARTED);
        return;
    }
    PrepareFlashPad();
    GlobalReset();
}

void FlashSelectedRom(const RomLocation& location, bool meUpdate, const std::optional<Sha256Digest>& confirmed) {
    Ignore(FlashFile(location, meUpdate, confirmed));
}
