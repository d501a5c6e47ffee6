#include "platform/board/disk_tools.h"

#include "platform/board/forms/board_forms.h"
#include "platform/board/trace.h"
#include "protocols/driver_copy.h"
#include "protocols/post_manager.h"
#include "protocols/user_profile.h"
#include "strings/platform/profile_slots.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr EFI_QUESTION_ID SAVE_ROWS[] = {QUESTION_SAVE_PROFILE_0, QUESTION_SAVE_PROFILE_1, QUESTION_SAVE_PROFILE_2};
constexpr EFI_QUESTION_ID LOAD_ROWS[] = {QUESTION_LOAD_PROFILE_0, QUESTION_LOAD_PROFILE_1, QUESTION_LOAD_PROFILE_2};

FormSetDriver& Notices() {
    static FormSetDriver notices;
    return notices;
}

Result<String> NoticeText(EFI_STRING_ID id) {
    const auto translations = TRY(Notices().Translations(id));
    const std::string language = ReadAsciiVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE).value_or("");
    const auto found = std::ranges::find(translations, language, &FormSetDriver::Translation::Language);
    return (found != translations.end() ? *found : translations.front()).Text;
}

// The driver leaves it to its caller to say that a slot has failed.
EFI_STATUS ShowNotice(EFI_STRING_ID id) {
    const auto* manager = TRY(LocateProtocol<PostManagerProtocol>());
    const String title = TRY(NoticeText(STR_SLOT_NOTICE_TITLE));
    return manager->ShowMessageBox(title.c_str(), TRY(NoticeText(id)).c_str(), MSGBOX_TYPE_OK, nullptr);
}

EFI_STATUS RunProfileTool(const UserProfileProtocol& profiles, EFI_QUESTION_ID question) {
    if (const auto* row = std::ranges::find(SAVE_ROWS, question); row != std::end(SAVE_ROWS)) {
        const EFI_STATUS status = profiles.SaveProfileSlot(row - SAVE_ROWS);
        if (IsError(status) && status != EFI_UNSUPPORTED) {
            Ignore(ShowNotice(STR_SLOT_NOT_SAVED));
        }
        return status;
    }
    if (const auto* row = std::ranges::find(LOAD_ROWS, question); row != std::end(LOAD_ROWS)) {
        const EFI_STATUS status = profiles.LoadProfileSlot(row - LOAD_ROWS);
        if (IsError(status)) {
            Ignore(ShowNotice(STR_SLOT_NOT_LOADED));
        }
        return status;
    }
    return question == QUESTION_SAVE_PROFILE_TO_DISK ? profiles.SaveProfileToDisk() : profiles.LoadProfileFromDisk();
}

EFI_STATUS OnProfileRow(EFI_QUESTION_ID question, const void* /*value*/) {
    const auto* profiles = FindProtocol<UserProfileProtocol>();
    const EFI_STATUS status = profiles != nullptr ? RunProfileTool(*profiles, question) : EFI_NOT_FOUND;
    LogBoard(u"profile: %r", status);
    return status;
}

EFI_STATUS OnDriverCopyRow(EFI_QUESTION_ID /*question*/, const void* /*value*/) {
    auto* tool = FindProtocol<DriverCopyProtocol>();
    const EFI_STATUS status = tool != nullptr ? tool->RunDriverCopy(tool) : EFI_NOT_FOUND;
    LogBoard(u"driver copy: %r", status);
    return status;
}

} // namespace

EFI_STATUS InstallProfileRows() {
    for (UINTN slot = 0; slot < std::size(SAVE_ROWS); ++slot) {
        AttachToQuestion(SAVE_ROWS[slot], OnProfileRow);
        AttachToQuestion(LOAD_ROWS[slot], OnProfileRow);
    }
    AttachToQuestion(QUESTION_SAVE_PROFILE_TO_DISK, OnProfileRow);
    AttachToQuestion(QUESTION_LOAD_PROFILE_FROM_DISK, OnProfileRow);
    return Notices().Publish(PROFILE_SLOTS_PACKAGE_LIST);
}

EFI_STATUS InstallDriverCopyRow() {
    AttachToQuestion(QUESTION_DRIVER_COPY, OnDriverCopyRow);
    return EFI_SUCCESS;
}
