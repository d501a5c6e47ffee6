// Saves or discards the questions of one page and of the pages that its links lead to, and nothing else.
#pragma once

#include "uefi/status.h"

// A variable that cannot be written does not stop the others; the first failure is returned.
EFI_STATUS SubmitFormPages(UINT32 pageIndex);
void DiscardFormPages(UINT32 pageIndex);
