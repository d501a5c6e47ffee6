// The boot, driver and legacy device orders in the form in which setup edits them: the enabled entries first, then the
// list's disabled marker once for each disabled one, and hidden options last.
#pragma once

#include "forms/boot_lists.h"

using Order = std::vector<UINT16>;

Order ParseOrder(Bytes value);

bool IsOrderVariable(UINT32 index);

// Turns the current value of an order variable, as storage gave it, into the edit form. Leaves any other alone.
void MarkDisabledPositions(UINT32 index);

// Puts `value` at a position of the entries that may move, which hidden options are not among:
// - an option at an enabled position changes places with the one that stood there;
// - an option at a disabled position becomes the last enabled one;
// - the marker takes the position's option out and closes the gap.
void EditOrder(std::span<UINT16> order, UINTN position, UINT16 value, UINT16 marker);

// EditOrder on the current value of an order variable, for the position at a byte offset. In the legacy device order
// that is a position of the group being edited; EFI_NOT_FOUND when there is no such group.
EFI_STATUS EditCachedOrder(UINT32 index, UINTN offset, UINT16 value);

// The value that moves the entry at a byte offset one place up or down when it is stored there. That is the entry's own
// value at either end of the enabled entries, and for a disabled position.
Result<UINT16> GetAdjacentOrderEntry(UINT32 index, UINTN offset, bool up);
