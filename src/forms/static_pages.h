// The pages that the setup data describes in advance, bound to the formsets that their drivers have published.
#pragma once

#include "uefi/result.h"

#include <optional>

// Makes them the first pages of the database, at their own indices, and marks their formsets as parsed. A formset that
// is not the one they were generated from stays unparsed, and its pages stay empty for the parser to fill.
EFI_STATUS AddStaticPages();

struct PageRecord;

// A form of the board's setup formset that the board lists among its root forms (forms/board_forms.h).
bool IsBoardRootForm(const PageRecord& page);

// Whether the setup data has pages of this formset.
bool IsStaticFormSet(const EFI_GUID& formSetGuid);

// The static page that setup opens first; 0 when none was chosen.
extern UINT32 gStartPage;
// Makes the static page of this class, subclass and form id the start page, if there is one; false when there is none.
[[nodiscard]] bool SelectStartPage(UINT16 formSetClass, UINT16 subClass, UINT16 formId);
