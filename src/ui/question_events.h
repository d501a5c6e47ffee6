// What the control of a question reports to the screen around it. None of these destroys a control: pages are rebuilt
// only after the action that is being handled has come back to the setup loop.
#pragma once

#include "uefi/types.h"

class PageHost;
struct ControlRecord;

// Stores the value at the question's offset in the current values, and notes a reset that the question requires.
void OnQuestionValueChanged(const ControlRecord& question, Bytes value);
// The same for a number, at the question's width.
void OnQuestionValueChanged(const ControlRecord& question, UINT64 value);
// Stores the password, padded with zeros to the question's width, and encoded if the question asks for that.
void OnPasswordChanged(const ControlRecord& question, StringView password);

// Shows the page, if there is one of that index, and on it the question that the link names.
void OnGotoPageRequested(PageHost& host, const ControlRecord& link, UINT32 pageIndex);
// Ends a running Form Browser 2 call if the link leads out of that call's forms.
void LeaveSendFormIfLinkLeadsOut(PageHost& host, const ControlRecord& link);
