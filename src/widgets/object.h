// The root of everything on a screen that draws itself or takes input. Owners and callbacks keep an object's address,
// so it is neither copied nor moved. A callback must not destroy the object that calls it: it sets a flag, and the
// owner acts when HandleAction has returned.
#pragma once

#include "uefi/result.h"
#include "widgets/action.h"

// The answers of HandleAction besides EFI_SUCCESS. They are statuses like any other, and pass through TRY as such; a
// handler that passes on the status of some other call should know that EFI_UNSUPPORTED and EFI_ABORTED read as these.
constexpr EFI_STATUS NOT_HANDLED = EFI_UNSUPPORTED;
constexpr EFI_STATUS CLOSE_LOOP = EFI_ABORTED;

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Puts the object's layers up for the next flush.
    virtual EFI_STATUS Draw() { return EFI_SUCCESS; }

    // EFI_SUCCESS: handled, and the screen is to be drawn again. NOT_HANDLED: offer it to the next object; nothing is
    // drawn for it, so an object that has nothing new to show, or has drawn itself already, answers it too.
    // CLOSE_LOOP: a modal object asks its loop to end. Any other error counts as not handled.
    virtual EFI_STATUS HandleAction(ActionRecord& /*action*/) { return NOT_HANDLED; }
};

// For `if (Handled(child.HandleAction(action)))`.
constexpr bool Handled(EFI_STATUS status) {
    return !IsError(status);
}
