#include "forms/setup_data.h"

#include "forms/form_database.h"
#include "uefi/byte_reader.h"
#include "uefi/device_path.h"
#include "uefi/firmware_file.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/loaded_image.h"

namespace {

struct StoredHeader {
    UINT8 Unused0[20];
    EFI_GUID RootFormSetGuid;
    UINT32 Unused1[2];
    UINT32 PageList;
    UINT32 ControlArea;
    UINT32 VariableList;
    UINT32 PackageLengths; // ends where the special questions begin
    UINT32 SpecialQuestionList;
    UINT32 PageIdList;
};
static_assert(sizeof(StoredHeader) == 68 && offsetof(StoredHeader, PageList) == 44);

struct StoredVariable {
    EFI_GUID VendorGuid;
    CHAR16 Name[MAX_VARIABLE_NAME_LENGTH + 1];
    UINT32 Attributes;
    UINT32 VarStoreId;
    UINT32 Flags;
    UINT16 NameStringId;
    UINT64 HiiHandle;
    UINT16 Size;
};
static_assert(sizeof(StoredVariable) == 128 && offsetof(StoredVariable, Size) == 120);
static_assert(sizeof(PageIdRecord) == 20);

// Followed by a list of the controls' offsets in the control area.
struct StoredPage {
    UINT32 HiiHandle[2];
    UINT16 PageIdIndex;
    UINT16 FormId;
    UINT16 Reserved0;
    UINT16 TitleId;
    UINT16 PageNumber;
    UINT16 ParentPage;
    UINT32 Flags;
    UINT32 Reserved1;
};
static_assert(sizeof(StoredPage) == 28);

// Followed by the manufacturing default, the standard default and the extra defaults.
struct StoredControl {
    UINT64 HiiHandle;
    UINT32 VariableIndex;
    UINT16 QuestionId;
    UINT16 DevicePathStringId;
    UINT8 ExtraDefaultCount;
    UINT16 RefQuestionId;
    UINT16 ControlType;
    UINT16 PageNumber;
    UINT16 RefTargetPage;
    UINT32 Flags;
    UINT16 HelpId;
    UINT64 Opcode;
    UINT64 Condition; // counted from the opcode, and negative when it comes first
    UINT16 DefaultWidth[2];
    UINT16 PromptId;
};
static_assert(sizeof(StoredControl) == 64 && offsetof(StoredControl, Flags) == 28 &&
              offsetof(StoredControl, Opcode) == 40 && offsetof(StoredControl, PromptId) == 60);

struct StoredPackageLength {
    UINT32 Length;
    UINT32 Unused;
};

constexpr UINT16 CONTROL_TYPE_MASK = 0x0FFF;

SetupData& Instance() {
    static SetupData data;
    return data;
}

Result<ByteReader> ReaderAt(ByteReader blob, UINT64 offset) {
    TRY(blob.Seek(offset));
    return blob;
}

// A list is a count and then the offset of each record from `base`.
template <typename T, typename ReadRecord>
Result<std::vector<T>> ReadList(ByteReader list, UINT64 base, ReadRecord readRecord) {
    std::vector<T> records;
    for (UINT32 left = TRY(list.U32()); left > 0; --left) {
        records.push_back(TRY(readRecord(TRY(ReaderAt(list, base + TRY(list.U32()))))));
    }
    return records;
}

Result<std::vector<UINT8>> ReadDefault(ByteReader& reader, UINTN width) {
    const Bytes value = TRY(reader.Take(width));
    return std::vector<UINT8>{value.begin(), value.end()};
}

Result<StaticControl> ReadControl(ByteReader reader) {
    const auto stored = TRY(reader.Read<StoredControl>());
    ControlRecord record{
        .VariableIndex = stored.VariableIndex,
        .QuestionId = stored.QuestionId,
        .DevicePathStringId = stored.DevicePathStringId,
        .RefQuestionId = stored.RefQuestionId,
        .ControlType = static_cast<ControlKind>(stored.ControlType & CONTROL_TYPE_MASK),
        .RefTargetPage = stored.RefTargetPage,
        .Flags = stored.Flags,
        .PromptId = stored.PromptId,
        .HelpId = stored.HelpId,
    };
    const UINTN width = stored.DefaultWidth[1];
    record.ManufacturingDefault = TRY(ReadDefault(reader, width));
    record.StandardDefault = TRY(ReadDefault(reader, width));
    for (int index = 0; index < stored.ExtraDefaultCount; ++index) {
        const UINT16 id = TRY(reader.U16());
        record.ExtraDefaults.push_back({id, TRY(ReadDefault(reader, width))});
    }
    return StaticControl{std::move(record), stored.Opcode,
                         stored.Condition != 0 ? stored.Opcode + stored.Condition : 0};
}

Result<StaticPage> ReadPage(ByteReader reader, UINT32 controlArea) {
    const auto stored = TRY(reader.Read<StoredPage>());
    StaticPage page{.Header = {
                        .PageIdIndex = stored.PageIdIndex,
                        .FormId = stored.FormId,
                        .TitleId = stored.TitleId,
                        .ParentPage = stored.ParentPage,
                        .Flags = stored.Flags,
                    }};
    page.Controls = TRY(ReadList<StaticControl>(reader, controlArea, ReadControl));
    return page;
}

Result<VariableRecord> ReadVariable(ByteReader reader) {
    auto stored = TRY(reader.Read<StoredVariable>());
    stored.Name[MAX_VARIABLE_NAME_LENGTH] = 0;
    return VariableRecord{
        .VendorGuid = stored.VendorGuid,
        .Name = stored.Name,
        .Attributes = stored.Attributes != 0 ? stored.Attributes : DEFAULT_VARIABLE_ATTRIBUTES,
        .VarStoreId = stored.VarStoreId,
        .Flags = stored.Flags,
        .NameStringId = stored.NameStringId,
        .Size = stored.Size,
    };
}

Result<PageIdRecord> ReadPageId(ByteReader reader) {
    return reader.Read<PageIdRecord>();
}

Result<SpecialQuestionRecord> ReadSpecialQuestion(ByteReader reader) {
    auto record = TRY(reader.Read<SpecialQuestionRecord>());
    std::span{record.Names}.back() = 0;
    return record;
}

// For the lists whose offsets count from their own first byte.
template <typename T>
Result<std::vector<T>> ReadOwnList(ByteReader blob, UINT32 offset, Result<T> (*readRecord)(ByteReader)) {
    return ReadList<T>(TRY(ReaderAt(blob, offset)), offset, readRecord);
}

Result<std::vector<UINT32>> ReadPackageLengths(ByteReader reader, UINT32 end) {
    std::vector<UINT32> lengths;
    while (reader.Position() + sizeof(StoredPackageLength) <= end) {
        lengths.push_back(TRY(reader.Read<StoredPackageLength>()).Length);
    }
    return lengths;
}

} // namespace

Result<Buffer<>> LocateSetupData(EFI_HANDLE imageHandle) {
    const auto* image = TRY(HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(imageHandle));
    auto* volume = TRY(HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(image->DeviceHandle));
    const auto file = TRY(DevicePath::FromRaw(image->FilePath)).Find<FirmwareFileNode>();
    if (!file) {
        return EFI_NOT_FOUND;
    }
    return ReadSubtypeSection(*volume, auto{file->Guid}, SetupDataSectionGuid);
}

Result<SetupData> ParseSetupData(Bytes blob) {
    const ByteReader reader{blob, EFI_VOLUME_CORRUPTED};
    const auto header = TRY(reader.Peek<StoredHeader>());
    SetupData data{.RootFormSetGuid = header.RootFormSetGuid};
    data.Pages = TRY(ReadList<StaticPage>(TRY(ReaderAt(reader, header.PageList)), 0,
                                          [&](ByteReader page) { return ReadPage(page, header.ControlArea); }));
    data.Variables = TRY(ReadOwnList(reader, header.VariableList, ReadVariable));
    data.PageIds = TRY(ReadOwnList(reader, header.PageIdList, ReadPageId));
    data.SpecialQuestions = TRY(ReadOwnList(reader, header.SpecialQuestionList, ReadSpecialQuestion));
    data.PackageLengths =
        TRY(ReadPackageLengths(TRY(ReaderAt(reader, header.PackageLengths)), header.SpecialQuestionList));

    const auto namesPageId = [&](const StaticPage& page) { return page.Header.PageIdIndex < data.PageIds.size(); };
    if (data.Pages.empty() || data.Pages.size() >= NO_PAGE || !std::ranges::all_of(data.Pages, namesPageId)) {
        return EFI_VOLUME_CORRUPTED;
    }
    return data;
}

void SetSetupData(SetupData data) {
    Instance() = std::move(data);
    ResetFormDatabaseToSetupData();
}

const SetupData& GetSetupData() {
    return Instance();
}

void ResetFormDatabaseToSetupData() {
    FormDatabase& forms = Forms();
    forms.Variables.assign(Instance().Variables.begin(), Instance().Variables.end());
    forms.PageIds = Instance().PageIds;
    forms.Pages.clear();
    forms.FormSets.clear();
    forms.DynamicFormSetParentPage = 0;
    forms.IndexQuestions();
}
