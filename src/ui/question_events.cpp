#include "ui/question_events.h"

#include "core/encode_password.h"
#include "core/hooks.h"
#include "forms/form_database.h"
#include "forms/ifr_accessors.h"
#include "forms/question_helpers.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "ui/form_browser.h"
#include "ui/page.h"
#include "ui/page_host.h"
#include "ui/page_tree.h"

void OnQuestionValueChanged(const ControlRecord& question, Bytes value) {
    if (question.VariableIndex < Forms().VariableCount()) {
        Ignore(SetQuestionValue(question.VariableIndex, GetQuestionOffset(question), value));
        gResetOnExit = gResetOnExit || question.Has(CONTROL_FLAG_RESET_REQUIRED);
    }
}

void OnQuestionValueChanged(const ControlRecord& question, UINT64 value) {
    OnQuestionValueChanged(question,
                           BytesOf(value).first(std::min<UINTN>(GetQuestionWidth(question.Opcode), sizeof(value))));
}

void OnPasswordChanged(const ControlRecord& question, StringView password) {
    String field(GetQuestionWidth(question.Opcode) / sizeof(CHAR16), 0);
    password.copy(field.data(), field.size());
    // No password is all zeros, encoded or not.
    if (!password.empty() && IsPasswordEncoded(question)) {
        CallHooks(HOOK_ENCODE_PASSWORD, EncodePassword, std::span{field});
    }
    OnQuestionValueChanged(question, ElementBytes(field));
    Wipe(field);
}

void OnGotoPageRequested(PageHost& host, const ControlRecord& link, UINT32 pageIndex) {
    if (!HasPage(pageIndex)) {
        return;
    }
    host.GoToPage(pageIndex);
    if (Page* page = link.RefQuestionId != 0 ? host.PageAt(pageIndex) : nullptr) {
        page->MainFrame.FocusQuestion(link.RefQuestionId);
    }
}

void LeaveSendFormIfLinkLeadsOut(PageHost& host, const ControlRecord& link) {
    if (Forms().SendForm && !HasPage(link.RefTargetPage)) {
        gSendFormRefExit = true;
        host.SetExitRequested(true);
    }
}
