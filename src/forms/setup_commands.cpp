#include "forms/setup_commands.h"

#include "core/board_info.h"
#include "core/debug.h"
#include "core/hooks.h"
#include "core/password_lock.h"
#include "forms/boot_lists.h"
#include "forms/callback_context.h"
#include "forms/conditions.h"
#include "forms/form_database.h"
#include "forms/ifr_accessors.h"
#include "forms/order_edit.h"
#include "forms/package_notify.h"
#include "forms/password_slices.h"
#include "forms/question_callback.h"
#include "forms/question_value.h"
#include "forms/save_values.h"
#include "forms/variable_cache.h"
#include "forms/variable_storage.h"
#include "protocols/setup_signals.h"
#include "protocols/setup_variable.h"
#include "uefi/byte_reader.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/hii_config.h"

bool gValuesSaved = false;
bool gResetOnExit = false;
bool gDefaultsConfirmed = false;

namespace {

constexpr UINT32 VARIABLES_WITHOUT_DEFAULTS[] = {
    VAR_INDEX_LANGUAGE,   VAR_INDEX_USER_DEFAULTS,     VAR_INDEX_PASSWORDS,           VAR_INDEX_PASSWORDS2,
    VAR_INDEX_BBS_GROUP,  VAR_INDEX_ADD_BOOT_OPTION,   VAR_INDEX_DELETE_BOOT_OPTION,  VAR_INDEX_LANGUAGE_CODES,
    VAR_INDEX_PAGE_COUNT, VAR_INDEX_ADD_DRIVER_OPTION, VAR_INDEX_DELETE_DRIVER_OPTION};

Buffer<> gSavedLanguageValue;

bool PassesChecks(const FormScreen* screen) {
    if (CheckNoSubmitIf()) {
        return false;
    }
    const PageRecord* page = screen != nullptr ? GetPageRecord(screen->CurrentPage()) : nullptr;
    return page == nullptr || !CheckInconsistentIf(*page);
}

Result<UINT8> CachedPasswordPolicy() {
    return ByteReader{gCurrentValues.Value(VAR_INDEX_SETUP)}.ReadAt<UINT8>(SETUP_PASSWORD_POLICY.Offset);
}

// The operating system can write `Setup`, so the policy is kept beside the passwords as well. Only a choice made in
// setup moves that copy: a lower byte that the operating system left in `Setup` is saved back as it stands, and the
// copy goes on asking for the password as often as before.
EFI_STATUS KeepChosenPasswordPolicy(const Result<UINT8>& before) {
    const auto chosen = CachedPasswordPolicy();
    return chosen && (!before || *chosen != *before) ? KeepPasswordPolicy(*chosen) : EFI_SUCCESS;
}

EFI_STATUS SaveAllValues() {
    const auto storedPolicy = ReadSetupField(SETUP_PASSWORD_POLICY);
    EFI_STATUS status = EFI_SUCCESS;
    for (UINT32 index = 0; index < Forms().VariableCount(); ++index) {
        // A driver that takes new settings may restart its device, and other drivers' forms go with that.
        FinishFormSetChange();
        if (const EFI_STATUS saved = SaveEditedValue(index); IsError(saved)) {
            DebugPrint(DEBUG_ERROR, "Setup variable %d (%s) was not saved: %r\n", index, Forms().Variables[index].Name,
                       saved);
            status = saved;
        }
    }
    if (const EFI_STATUS kept = KeepChosenPasswordPolicy(storedPolicy); IsError(kept)) {
        status = kept;
    }
    return status;
}

void ShowReplacedValues(FormScreen* screen) {
    if (screen != nullptr) {
        screen->RequestRedraw();
        screen->ClosePopup();
    }
}

void CopyQuietBootDefault(Bytes defaults) {
    if (defaults.size() > QUIET_BOOT_OFFSET) {
        Ignore(gCurrentValues.Write(VAR_INDEX_PASSWORDS, QUIET_BOOT_OFFSET, defaults.subspan(QUIET_BOOT_OFFSET, 1)));
    }
}

// A question without a default of its own goes back to its stored value. When it has that already its driver is not to
// hear of a change: one that checks a text that was never entered complains of it in a box of its own.
bool KeepsItsValue(const ControlRecord& control, UINTN offset, Bytes defaultValue) {
    const auto current = ByteReader{gCurrentValues.Value(control.VariableIndex)}.BytesAt(offset, defaultValue.size());
    return control.DefaultWidth() == 0 && current && std::ranges::equal(*current, defaultValue);
}

// False when the question takes no default.
bool CopyDefault(const ControlRecord& control, const VariableCache& defaults) {
    const UINT32 index = control.VariableIndex;
    const Bytes whole = defaults.Value(index);
    const UINTN offset = GetQuestionOffset(control);
    const UINTN width =
        control.ControlType == CONTROL_ORDERED_LIST ? control.DefaultWidth() : GetQuestionWidth(control.Opcode);
    // A question without storage is often a command, such as deleting a key, that a change would set off.
    if (width == 0 || offset + width > whole.size() || IsUnstoredVariable(index)) {
        return false;
    }
    if (index == VAR_INDEX_PASSWORDS) {
        CopyQuietBootDefault(whole);
    }
    if (std::ranges::contains(VARIABLES_WITHOUT_DEFAULTS, index)) {
        return false;
    }
    if (index == VAR_INDEX_LEGACY_DEV_ORDER) {
        GetBootLists().ApplyDefaultLegacyDevOrder(whole);
        return true;
    }
    if (IsOrderVariable(index)) {
        return !IsError(gCurrentValues.Assign(index, whole));
    }
    // A copy, because writing to an empty entry asks its driver, which may make the defaults move.
    const auto value = Buffer<>::CopyOf(whole.subspan(offset, width));
    return value && !KeepsItsValue(control, offset, *value) && !IsError(gCurrentValues.Write(index, offset, *value));
}

void ApplyExpressionDefault(const ControlRecord& control) {
    const auto value = EvaluateDefaultExpression(control);
    const UINTN offset = GetQuestionOffset(control);
    Ignore(SetQuestionValue(control.VariableIndex, offset, value));
    Ignore(gStdDefaultValues.Write(control.VariableIndex, offset, value));
}

void LoadQuestionDefault(FormScreen* screen, const ControlRecord& control, const VariableCache& defaults) {
    const bool interactive = control.Has(CONTROL_FLAG_INTERACTIVE);
    const bool setByDriver =
        interactive && RunQuestionCallback(screen, control, EFI_BROWSER_ACTION_DEFAULT_STANDARD) != EFI_UNSUPPORTED;
    if (control.Has(CONTROL_FLAG_EXPRESSION_DEFAULT)) {
        ApplyExpressionDefault(control);
    } else if (!setByDriver && CopyDefault(control, defaults) && interactive) {
        Ignore(RunQuestionCallback(screen, control, EFI_BROWSER_ACTION_CHANGED));
    }
}

void LoadEveryDefault(FormScreen* screen, const VariableCache& defaults) {
    const BrowserDataAccess access;
    for (UINT32 page = 0; page < Forms().PageCount(); ++page) {
        for (UINT32 index = 0; const ControlRecord* control = GetPageControl(page, index); ++index) {
            if (control->Opcode) {
                LoadQuestionDefault(screen, ControlRecord{*control}, defaults);
            }
        }
    }
}

} // namespace

void SetPlatformResetRequest(bool requested) {
    const auto& variables = Forms().Variables;
    const auto found = std::ranges::find(variables, RESET_REQUEST_VARSTORE_ID, &VariableRecord::VarStoreId);
    if (found != variables.end()) {
        Ignore(SetQuestionNumber(found - variables.begin(), 0, sizeof(UINT16), requested ? 1 : 0));
    }
}

bool SaveChanges(FormScreen* screen, const MessageRecord* confirm) {
    if (!Confirmed(screen, confirm) || !PassesChecks(screen)) {
        return false;
    }
    if (gResetOnExit) {
        SetPlatformResetRequest(true);
    }
    if (IsError(SaveAllValues())) {
        if (screen != nullptr) {
            screen->Notify(MsgSaveFailed);
        }
        return false;
    }
    RememberLanguage();
    CallHooks(HOOK_CHANGES_SAVED);
    SignalGuidNotify(SetupSavedEventGuid);
    gValuesChanged = false;
    return true;
}

bool SaveChangesAndReset(FormScreen* screen) {
    if (!SaveChanges(screen, &MsgSaveChangesAndExit)) {
        return false;
    }
    gValuesSaved = true;
    gResetOnExit = true;
    return true;
}

void DiscardChanges(FormScreen* screen, bool confirm) {
    if (confirm && !Confirmed(screen, &MsgDiscardChanges)) {
        return;
    }
    // A variable that has never been saved goes back to its defaults, with which setup was entered.
    Ignore(LoadVariableCache(&gStdDefaultValues));
    Ignore(StoreLanguage(gSavedLanguageValue));
    CallHooks(HOOK_CHANGES_DISCARDED);
    PublishLegacyGroupSize();
    if (!gValuesSaved) {
        gResetOnExit = false;
    }
    RetrieveAllQuestions(screen, EFI_BROWSER_ACTION_RETRIEVE);
    ShowReplacedValues(screen);
    gValuesChanged = false;
}

bool DiscardChangesAndExit(FormScreen* screen) {
    if (!Confirmed(screen, &MsgDiscardAndExit)) {
        return false;
    }
    DiscardChanges(screen, false);
    gValuesSaved = false;
    gResetOnExit = true;
    return true;
}

void LoadDefaults(FormScreen* screen, const VariableCache& defaults, const MessageRecord* confirm) {
    gDefaultsConfirmed = Confirmed(screen, confirm);
    if (!gDefaultsConfirmed) {
        return;
    }
    LoadEveryDefault(screen, defaults);
    PublishLegacyGroupSize();
    gResetOnExit = true;
    CallHooks(HOOK_DEFAULTS_LOADED);
    ShowReplacedValues(screen);
}

void LoadStandardDefaults(FormScreen* screen) {
    LoadDefaults(screen, gStdDefaultValues, &MsgLoadDefaults);
    CallHooks(HOOK_LOAD_DEFAULTS, &EmptyHook<VariableCache&, const MessageRecord*>, gStdDefaultValues,
              &MsgLoadDefaults);
}

void RememberLanguage() {
    gSavedLanguageValue = GetVariableByIndex(VAR_INDEX_LANGUAGE).value_or(Buffer<>{});
}
