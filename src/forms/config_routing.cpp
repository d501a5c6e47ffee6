#include "forms/config_routing.h"

#include "core/hex_strings.h"
#include "core/hii_strings.h"
#include "forms/callback_context.h"
#include "forms/config_string.h"
#include "forms/form_database.h"
#include "uefi/copy_bytes.h"
#include "uefi/device_path.h"
#include "uefi/event.h"
#include "uefi/protocol.h"

namespace {

Result<EFI_HANDLE> DriverOf(EFI_HII_HANDLE handle) {
    // Saves asking the firmware about every variable that no formset has declared yet.
    if (handle == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(LocateHiiProtocols());
    EFI_HANDLE driver = nullptr;
    TRY(gHiiDatabase->GetPackageListHandle(gHiiDatabase, handle, &driver));
    return driver;
}

// A copy, since the driver that is about to be called may change the original.
Result<VariableRecord> RoutedRecord(UINT32 index) {
    const VariableRecord* record = GetVariableRecord(index);
    if (record == nullptr || record->Orphaned || IsUnstoredVariable(index)) {
        return EFI_NOT_FOUND;
    }
    return *record;
}

bool IsNameValue(const VariableRecord& record) {
    return (record.Flags & VARIABLE_FLAG_NAME_VALUE) != 0;
}

// Works on the router and on a driver's own configuration access alike.
template <typename Protocol>
Result<PoolPtr<CHAR16>> Extract(Protocol* protocol, const CHAR16* request) {
    CHAR16* progress = nullptr;
    CHAR16* results = nullptr;
    {
        // Some drivers return at a raised priority level, as they may from their callbacks.
        const TplGuard callersLevel{TPL_APPLICATION};
        TRY(protocol->ExtractConfig(protocol, request, &progress, &results));
    }
    if (results == nullptr) {
        return EFI_NOT_FOUND;
    }
    return PoolPtr<CHAR16>{results};
}

EFI_STATUS Route(EFI_HII_HANDLE handle, UINT32 variableIndex, const String& configuration) {
    TRY(LocateHiiProtocols());
    const CallbackContext context{handle, variableIndex};
    const TplGuard callersLevel{TPL_APPLICATION};
    CHAR16* progress = nullptr;
    return gHiiConfigRouting->RouteConfig(gHiiConfigRouting, configuration.c_str(), &progress);
}

Result<Buffer<>> ReadBlock(const VariableRecord& record, UINTN offset, UINTN width) {
    String request = TRY(GetVariableConfigHeader(record));
    AppendOffsetWidth(request, offset, width);
    return DecodeBufferResult(TRY(Extract(gHiiConfigRouting, request.c_str())).get(), offset, width);
}

// The name under which a driver answers for a varstore when it is asked for all that it has. Only a driver's one
// varstore with that GUID can be told without its name.
Result<String> AskForStoreName(const VariableRecord& record) {
    const auto isAlike = [&](const VariableRecord& other) {
        return other.HiiHandle == record.HiiHandle && other.VendorGuid == record.VendorGuid && !other.Orphaned;
    };
    if (std::ranges::count_if(Forms().Variables, isAlike) != 1) {
        return EFI_NOT_FOUND;
    }
    const auto everything = TRY(Extract(TRY(FindConfigAccess(record.HiiHandle)), nullptr));
    return ParseConfigName(everything.get(), record.VendorGuid);
}

// For a driver that does not know the name that its own formset declares. Later requests use the one that works.
Result<Buffer<>> ReadUnderOtherName(UINT32 index, VariableRecord record, UINTN offset, UINTN width) {
    record.RoutedName = AskForStoreName(record).value_or(String{});
    if (record.RoutedName.empty() || record.RoutedName == record.Name) {
        return EFI_NOT_FOUND;
    }
    auto value = TRY(ReadBlock(record, offset, width));
    Forms().Variables[index].RoutedName = record.RoutedName;
    return value;
}

} // namespace

Result<EFI_HII_CONFIG_ACCESS_PROTOCOL*> FindConfigAccess(EFI_HII_HANDLE handle) {
    return HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(TRY(DriverOf(handle)));
}

Result<String> GetVariableConfigHeader(const VariableRecord& record) {
    const auto path = TRY(DevicePath::OfHandle(TRY(DriverOf(record.HiiHandle))));
    return BuildConfigHeader(record.VendorGuid, record.RoutedName.empty() ? record.Name : record.RoutedName,
                             path.AsBytes());
}

Result<Buffer<>> ReadVariableViaConfig(UINT32 index, UINTN offset, UINTN width) {
    const auto record = TRY(RoutedRecord(index));
    if (width == 0) {
        return EFI_NOT_FOUND;
    }
    const CallbackContext context{record.HiiHandle, index};
    if (IsNameValue(record)) {
        const String request = TRY(GetVariableConfigHeader(record)) + u'&' + record.Name;
        const auto result = TRY(Extract(TRY(FindConfigAccess(record.HiiHandle)), request.c_str()));
        return DecodeNameValueResult(result.get(), record.Name, width);
    }
    auto value = ReadBlock(record, offset, width);
    return value.Status() == EFI_NOT_FOUND ? ReadUnderOtherName(index, record, offset, width) : std::move(value);
}

EFI_STATUS WriteVariableViaConfig(UINT32 index, Bytes value) {
    const auto record = TRY(RoutedRecord(index));
    String configuration = TRY(GetVariableConfigHeader(record));
    if (IsNameValue(record)) {
        // The declared width tells a text from a number, however little of it the cache holds.
        auto whole = TRY(Buffer<>::Allocate(std::max<UINTN>(value.size(), record.Size)));
        CopyWhatFits(value, whole);
        configuration += u'&' + record.Name + u'=' + ValueToConfigString(whole) + u'&';
    } else {
        AppendOffsetWidth(configuration, 0, value.size());
        configuration += u"&VALUE=" + BufferToHexString(value);
    }
    return Route(record.HiiHandle, index, configuration);
}

EFI_STATUS RouteActionConfig(const ControlRecord& control) {
    if (!control.Opcode) {
        return EFI_UNSUPPORTED;
    }
    const EFI_STRING_ID id = control.Opcode.Op() == IfrOp::Action ? control.Opcode.Get(IFR_ACTION_CONFIG) : 0;
    const String configuration = id != 0 ? HiiText(control.HiiHandle, id) : String{};
    return configuration.empty() ? EFI_SUCCESS : Route(control.HiiHandle, control.VariableIndex, configuration);
}
