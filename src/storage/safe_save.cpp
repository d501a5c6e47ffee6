#include "storage/safe_save.h"

#include "uefi/format.h"
#include "uefi/text.h"

#include <optional>

namespace {

constexpr UINT64 READ_WRITE = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;
constexpr int MAX_DRAFT_NAMES = 100;
// Before a file steps aside, the one that waited there has come back, so one spare name is enough.
constexpr StringView ASIDE = u".0.OLD";
// A draft takes this name only once all of it is on the disk, so a file of this name is a complete one, and one of a
// draft's own name may be torn. A power cut that splits the next rename, of the old file to its spare name, across
// two directory sectors can leave neither the old name nor the spare; the complete new file then takes the name.
constexpr StringView COMPLETE = u".0.NEW";

// The file of that name, or nothing where there is none.
Result<std::optional<File>> OpenIfThere(const File& directory, StringView name, UINT64 mode) {
    Result<File> file = directory.Open(name, mode);
    if (!file) {
        return file.error() == EFI_NOT_FOUND ? Result<std::optional<File>>{std::nullopt} : file.error();
    }
    return std::optional<File>{std::move(*file)};
}

// A name beside this one that no file has. Such a file may be left by a power cut, and is never read.
Result<String> UnusedDraftName(const File& directory, StringView name) {
    for (int number = 0; number < MAX_DRAFT_NAMES; ++number) {
        String spare = String{name} + Format(u".%d.TMP", number);
        if (!TRY(OpenIfThere(directory, spare, EFI_FILE_MODE_READ))) {
            return spare;
        }
    }
    return EFI_ACCESS_DENIED;
}

struct OldFile {
    File Handle;
    // As the disk spells it, which the new file keeps.
    String Name;
};

Result<OldFile> OpenOldFile(const File& directory, StringView name) {
    File handle = TRY(directory.Open(name, READ_WRITE));
    String ownName = TRY(handle.Info()).Name;
    return OldFile{std::move(handle), std::move(ownName)};
}

// The spare of `name` with `suffix`, or nothing where there is none.
Result<std::optional<File>> OpenSpare(const File& directory, StringView name, StringView suffix) {
    return OpenIfThere(directory, String{name} + String{suffix}, READ_WRITE);
}

// Each rename is flushed at once, so that the disk never holds two files of one name.
EFI_STATUS RenameNow(File& file, StringView name) {
    TRY(file.Rename(name));
    return file.Flush();
}

EFI_STATUS Exchange(OldFile& oldFile, File& newFile) {
    TRY(RenameNow(newFile, oldFile.Name + String{COMPLETE}));
    TRY(RenameNow(oldFile.Handle, oldFile.Name + String{ASIDE}));
    return RenameNow(newFile, oldFile.Name);
}

// True if a file came back where none has the name. The old file waits aside alone only where a save stopped between
// the renames of the two files, and comes back first. Where the cut tore the rename that took it aside, the complete
// new file is all that is left of the save, and takes the name. Beside a file of the name, either is the leftover of a
// save that stopped when only the old file was left to delete: that file is complete, it stays, and the next save of
// the name removes them.
Result<bool> PutBackAside(const File& directory, StringView name) {
    for (const StringView suffix : {ASIDE, COMPLETE}) {
        std::optional<File> waiting = TRY(OpenSpare(directory, name, suffix));
        if (!waiting) {
            continue;
        }
        if (TRY(OpenIfThere(directory, name, EFI_FILE_MODE_READ))) {
            return false;
        }
        const std::optional<String> ownName = SavedFileAside(TRY(waiting->Info()).Name);
        TRY(RenameNow(*waiting, ownName.value_or(String{name})));
        return true;
    }
    return false;
}

// Both names must be free before the new file is marked complete and the old one steps aside.
EFI_STATUS DeleteStaleSpares(const File& directory, StringView name) {
    for (const StringView suffix : {ASIDE, COMPLETE}) {
        if (std::optional<File> spare = TRY(OpenSpare(directory, name, suffix))) {
            TRY(std::move(*spare).Delete());
        }
    }
    return EFI_SUCCESS;
}

} // namespace

Result<bool> IsExistingFile(const File& directory, StringView name) {
    const std::optional<File> file = TRY(OpenIfThere(directory, name, READ_WRITE));
    if (!file) {
        return false;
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
    TRY(FinishInterruptedSave(directory, name));
    TRY(DeleteStaleSpares(directory, name));
    const String draftName = TRY(UnusedDraftName(directory, name));
    TRY(SaveNewFile(directory, draftName, write));
    File newFile = TRY(directory.Open(draftName, READ_WRITE));
    Result<OldFile> oldFile = OpenOldFile(directory, name);
    EFI_STATUS status = oldFile ? Exchange(*oldFile, newFile) : oldFile.error();
    if (!IsError(status)) {
        // Where the old file cannot go, the save is undone: the new file goes, and the old one takes its name back.
        status = std::move(oldFile->Handle).Delete();
        if (!IsError(status)) {
            return EFI_SUCCESS;
        }
        Ignore(std::move(newFile).Delete());
        Ignore(FinishInterruptedSave(directory, oldFile->Name));
        return status;
    }
    Ignore(std::move(newFile).Delete());
    if (oldFile) {
        // Renaming to the name that it has changes nothing, if the first rename was refused.
        Ignore(RenameNow(oldFile->Handle, oldFile->Name));
    }
    return status;
}

std::optional<String> SavedFileAside(StringView name) {
    for (const StringView suffix : {ASIDE, COMPLETE}) {
        if (name.size() > suffix.size() && EqualsIgnoringCase(name.substr(name.size() - suffix.size()), suffix)) {
            return String{name.substr(0, name.size() - suffix.size())};
        }
    }
    return std::nullopt;
}

EFI_STATUS FinishInterruptedSave(const File& directory, StringView name) {
    return PutBackAside(directory, name).error_or(EFI_SUCCESS);
}

bool FinishInterruptedSaves(const File& directory, const std::vector<String>& asideNames) {
    bool finished = false;
    for (const String& asideName : asideNames) {
        if (const std::optional<String> name = SavedFileAside(asideName)) {
            finished |= PutBackAside(directory, *name).value_or(false);
        }
    }
    return finished;
}
