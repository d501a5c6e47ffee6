// The values of questions: slices of the cached variables, as the controls, the expressions and the tools see them.
#pragma once

#include "uefi/result.h"

// A value changed and has been neither saved nor discarded.
extern bool gValuesChanged;

enum class ValueSource { Current, StandardDefaults };

// The standard defaults also answer while the current values are not loaded. The language variable reads as the
// language's position in the language list.
EFI_STATUS GetQuestionValue(UINT32 index, UINTN offset, MutableBytes out, ValueSource source = ValueSource::Current);

// Stores into the current values. Two kinds of variable are special:
// - the language takes a position in the language list, and reaches storage at once;
// - in a boot, driver or legacy device order, a two-byte value moves that option to the position, or disables the
//   position when it is the list's disabled marker. A longer value is stored as it stands.
EFI_STATUS SetQuestionValue(UINT32 index, UINTN offset, Bytes value);

// The same two for a little-endian number; of a wider question only the first eight bytes count.
Result<UINT64> GetQuestionNumber(UINT32 index, UINTN offset, UINTN width, ValueSource source = ValueSource::Current);
EFI_STATUS SetQuestionNumber(UINT32 index, UINTN offset, UINTN width, UINT64 value);

// Writes the language variable; the texts follow it from then on. The setup screen sees the new language itself.
EFI_STATUS StoreLanguage(Bytes code);
