#include "tools/profiles/profile_slots.h"

#include "core/hii_strings.h"
#include "protocols/browser_variables.h"
#include "strings/profiles.h"
#include "tools/profiles/profile_format.h"
#include "tools/profiles/profile_values.h"
#include "uefi/format.h"
#include "uefi/variable.h"
#include "ui/application.h"
#include "ui/screen_mode.h"
#include "widgets/message_box.h"
#include "widgets/text_entry_popup.h"

#include <array>

namespace {

using StoredName = std::array<CHAR16, MAX_PROFILE_NAME_LENGTH + 1>;

String NameVariable(UINTN slot) {
    return Format(u"TVK_USER_DEF_NAME%02d", slot);
}

String BlobVariable(UINTN slot) {
    return Format(u"TVK_USER_DEF%02d", slot);
}

// An operating system can write the variable, so its terminator is not relied on.
Result<String> ReadSlotName(UINTN slot) {
    StoredName name{};
    UINTN size = sizeof(name);
    TRY(gRT->GetVariable(NameVariable(slot).c_str(), &BoardVariableGuid, nullptr, &size, name.data()));
    name.back() = u'\0';
    return String{name.data()};
}

EFI_STATUS WriteSlotName(UINTN slot, StringView text) {
    StoredName name{};
    CopyTerminated(name, text);
    return WriteVariable(NameVariable(slot), BoardVariableGuid, VARIABLE_NV_BS_RT, BytesOf(name));
}

} // namespace

EFI_STATUS EFIAPI SaveProfileSlot(UINTN slot) {
    if (gApplication == nullptr) {
        return EFI_NOT_READY;
    }
    String name = ReadSlotName(slot).value_or(Format(u"User Default %d", slot + 1));
    TRY(RunTextInputBox(CurrentDialogLook(), STR_PROFILE_ENTER_NAME, MAX_PROFILE_NAME_LENGTH, false, name));
    // The name comes last, so that it never promises a profile that is not there.
    TRY(WriteVariable(BlobVariable(slot), BoardVariableGuid, VARIABLE_NV_BS_RT, TRY(SerializeProfileBlob())));
    return WriteSlotName(slot, name);
}

EFI_STATUS EFIAPI LoadProfileSlot(UINTN slot) {
    if (gApplication == nullptr) {
        return EFI_NOT_READY;
    }
    const String name = TRY(ReadSlotName(slot));
    TRY(RestoreProfileBlob(TRY(GetVariableAlloc(BlobVariable(slot), BoardVariableGuid))));
    Ignore(ShowMessageByText(CurrentDialogLook(), OwnText(STR_PROFILE_SLOT_RESTORED_TITLE),
                             Format(OwnText(STR_PROFILE_SLOT_RESTORED), name), MSGBOX_TYPE_OK));
    return EFI_SUCCESS;
}
