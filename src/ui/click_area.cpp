#include "ui/click_area.h"

#include "forms/form_database.h"
#include "forms/form_screen.h"

EFI_STATUS ClickArea::HandleAction(ActionRecord& action) {
    if (!action.IsPointerIn(Area) || gFormScreen == nullptr || IsModalPage(gFormScreen->CurrentPage())) {
        return NOT_HANDLED;
    }
    if (Callback) {
        Callback();
    }
    action.ClearAction();
    return EFI_SUCCESS;
}
