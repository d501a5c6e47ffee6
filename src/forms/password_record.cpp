#include "forms/password_record.h"

#include "forms/password_slices.h"
#include "forms/variable_cache.h"
#include "forms/variable_storage.h"
#include "protocols/browser_variables.h"
#include "uefi/byte_reader.h"

namespace {

Result<PasswordRecord> ParsePasswordRecord(Bytes value) {
    if (value.size() != QUIET_BOOT_OFFSET + 1) {
        return EFI_NOT_FOUND;
    }
    ByteReader reader{value};
    return PasswordRecord{TRY(reader.Read<StoredPassword>()), TRY(reader.Read<StoredPassword>()),
                          TRY(reader.U8()) != 0};
}

} // namespace

Result<PasswordRecord> ReadPasswordRecord() {
    const auto cached = ParsePasswordRecord(gCurrentValues.Value(VAR_INDEX_PASSWORDS));
    return cached ? cached : ParsePasswordRecord(TRY(GetVariableByIndex(VAR_INDEX_PASSWORDS)));
}

InstalledPasswords GetInstalledPasswords() {
    const PasswordRecord record = ReadPasswordRecord().value_or(PasswordRecord{});
    return {.User = record.User != StoredPassword{}, .Administrator = record.Administrator != StoredPassword{}};
}
