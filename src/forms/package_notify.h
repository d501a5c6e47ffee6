// Keeps the form database in step with the drivers that add, replace and remove their forms while setup runs.
#pragma once

#include "uefi/result.h"

class FormScreen;

// Changes wait for ProcessPackageNotifications, which the page runs between two actions.
extern bool gFormsChanged;

EFI_STATUS RegisterPackageNotifications();
// Also forgets the changes that wait.
void UnregisterPackageNotifications();

// The screen that rebuilds the pages of a changed formset, for one stay in setup; nullptr when the stay ends.
void ServePackageNotifications(FormScreen* screen);

// EFI_NOT_FOUND when nothing waits.
EFI_STATUS ProcessPackageNotifications();
// Completes the changes that a driver made from inside a callback. To be called when the callback has returned.
void FinishFormSetChange();
