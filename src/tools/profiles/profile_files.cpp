#include "tools/profiles/profile_files.h"

#include "core/hii_strings.h"
#include "strings/profiles.h"
#include "tools/profiles/profile_format.h"
#include "tools/profiles/profile_values.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/text.h"
#include "ui/screen_mode.h"
#include "widgets/message_box.h"
#include "widgets/text_entry_popup.h"

namespace {

// Enough of a header to tell whose it is.
constexpr UINTN IDENTIFYING_SIZE = offsetof(ProfileFileHeader, NameField);

Result<ProfileFileHeader> ReadHeader(const File& directory, const FileInfo& entry) {
    if (entry.IsDirectory()) {
        return EFI_UNSUPPORTED;
    }
    ProfileFileHeader header{};
    File file = TRY(directory.Open(entry.Name));
    if (TRY(file.Read(MutableBytesOf(header))) < IDENTIFYING_SIZE) {
        return EFI_END_OF_FILE;
    }
    return header;
}

Result<const BoardInfoProtocol*> LocateBoard() {
    return TRY(LocateProtocol<BoardInfoProtocol>());
}

EFI_STATUS WriteNamedProfile(File& file, StringView name) {
    const BoardInfoProtocol* board = TRY(LocateBoard());
    const Buffer<> blob = TRY(SerializeProfileBlob());
    return file.Write(TRY(BuildProfileFile(*board, Narrow(name), blob)));
}

// The messages of a load are untitled, as the file browser's own are: the dialog's frame names the tool.
constexpr EFI_STRING_ID LOAD_MESSAGE_TITLE = 0;

void ShowLoadResult(EFI_STRING_ID message) {
    ShowMessageByIds(CurrentDialogLook(), LOAD_MESSAGE_TITLE, message, MSGBOX_TYPE_OK);
}

} // namespace

void FilterProfileFiles(const File& directory, std::vector<FileInfo>& entries) {
    const auto board = LocateBoard();
    std::erase_if(entries, [&](const FileInfo& entry) {
        const auto header = ReadHeader(directory, entry);
        return !entry.IsDirectory() && !(board && header && header->IsFor(**board));
    });
}

std::vector<String> ShowProfileDescription(const File& directory, const FileInfo& entry) {
    const auto header = ReadHeader(directory, entry);
    if (!header) {
        return {String{}};
    }
    const auto line = [](EFI_STRING_ID label, std::string_view text) {
        return Format(u"%s : %a", OwnText(label), text);
    };
    return {line(STR_PROFILE_NAME, header->Name()), line(STR_PROFILE_MODEL, header->Model()),
            line(STR_PROFILE_VERSION, header->Version())};
}

EFI_STATUS WriteProfileFile(File& file) {
    String name = u"User Default";
    TRY(RunTextInputBox(CurrentDialogLook(), STR_PROFILE_ENTER_NAME, MAX_PROFILE_NAME_LENGTH, false, name));
    const EFI_STATUS status = WriteNamedProfile(file, name);
    if (IsError(status)) {
        ShowProfileNotSaved();
    }
    return status;
}

EFI_STATUS ReadProfileFile(File& file) {
    const BoardInfoProtocol* board = TRY(LocateBoard());
    const auto contents = file.ReadAll(PROFILE_FILE_MAX_SIZE);
    // A disk that cannot be read says nothing of the file on it, which is not called corrupted for that. A file too
    // long or too short to be read whole is.
    if (!contents && contents.Status() != EFI_BAD_BUFFER_SIZE && contents.Status() != EFI_END_OF_FILE) {
        return contents.Status() == EFI_OUT_OF_RESOURCES ? EFI_OUT_OF_RESOURCES : EFI_INVALID_PARAMETER;
    }
    const Result<Bytes> blob = contents ? ParseProfileFile(*contents, *board) : contents.error();
    if (!blob) {
        ShowLoadResult(STR_PROFILE_CORRUPTED);
        return EFI_INVALID_PARAMETER;
    }
    if (ShowMessageByIds(CurrentDialogLook(), LOAD_MESSAGE_TITLE, STR_PROFILE_CONFIRM_RESTORE,
                         MSGBOX_TYPE_YES_NO_DEFAULT_NO) != MESSAGE_FIRST_BUTTON) {
        return EFI_ABORTED;
    }
    const EFI_STATUS status = RestoreProfileBlob(*blob);
    ShowLoadResult(IsError(status) ? STR_PROFILE_CORRUPTED : STR_PROFILE_FILE_RESTORED);
    return status;
}

void ShowProfileSaved() {
    ShowMessageByIds(CurrentDialogLook(), STR_PROFILE_SAVE_TITLE, STR_PROFILE_SAVED, MSGBOX_TYPE_OK);
}

void ShowProfileNotSaved() {
    ShowMessageByIds(CurrentDialogLook(), STR_PROFILE_SAVE_TITLE, STR_PROFILE_NOT_SAVED, MSGBOX_TYPE_OK);
}
