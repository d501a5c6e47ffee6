// What a question's opcode and scope say of its storage, its flags, its refreshing and its default values.
#pragma once

#include "forms/form_records.h"
#include "forms/varstore_map.h"

#include <vector>

// Completes a record that has its HiiHandle and Opcode.
void ParseQuestionDefaults(ControlRecord& control, const VarStoreMap& varStores);

// A text as a string question of this width stores it.
std::vector<UINT8> EncodeQuestionText(StringView text, UINTN width);
// Cut, or filled up with zeros.
std::vector<UINT8> FitToWidth(Bytes value, UINTN width);
