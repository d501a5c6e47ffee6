#include "widgets/safe_save.h"

#include "uefi/format.h"

namespace {

constexpr UINT64 READ_WRITE = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;
constexpr int MAX_TEMPORARY_FILES = 100;

// What makes of the name one that no file has.
Result<String> UnusedSuffix(const File& directory, StringView name) {
    for (int number = 0; number < MAX_TEMPORARY_FILES; ++number) {
        String suffix = Format(u".%d.TMP", number);
        if (const auto taken = directory.Open(String{name} + suffix); !taken) {
            return taken.error() == EFI_NOT_FOUND ? Result<String>{std::move(suffix)} : taken.error();
        }
    }
    return EFI_ACCESS_DENIED;
}

// The old file steps aside first, so that it can come back if the new one cannot take its place.
EFI_STATUS TakePlace(const File& directory, StringView name, File& newFile) {
    File oldFile = TRY(directory.Open(name, READ_WRITE));
    const String ownName = TRY(oldFile.Info()).Name;
    TRY(oldFile.Rename(ownName + TRY(UnusedSuffix(directory, name))));
    const EFI_STATUS status = newFile.Rename(ownName);
    if (IsError(status)) {
        Ignore(oldFile.Rename(ownName));
        return status;
    }
    Ignore(std::move(oldFile).Delete());
    return EFI_SUCCESS;
}

} // namespace

Result<bool> IsExistingFile(const File& directory, StringView name) {
    const Result<File> file = directory.Open(name, READ_WRITE);
    if (!file) {
        return file.error() == EFI_NOT_FOUND ? Result<bool>{false} : file.error();
    }
    return TRY(file->Info()).IsDirectory() ? EFI_ACCESS_DENIED : Result<bool>{true};
}

EFI_STATUS SaveNewFile(const File& directory, StringView name, const FileWriter& write) {
    File file = TRY(directory.Create(name));
    EFI_STATUS status = write(file);
    if (!IsError(status)) {
        status = file.Flush();
    }
    if (IsError(status)) {
        Ignore(std::move(file).Delete());
    }
    return status;
}

EFI_STATUS ReplaceFile(const File& directory, StringView name, const FileWriter& write) {
    const String temporaryName = String{name} + TRY(UnusedSuffix(directory, name));
    TRY(SaveNewFile(directory, temporaryName, write));
    File newFile = TRY(directory.Open(temporaryName, READ_WRITE));
    const EFI_STATUS status = TakePlace(directory, name, newFile);
    if (IsError(status)) {
        Ignore(std::move(newFile).Delete());
        return status;
    }
    return newFile.Flush();
}
