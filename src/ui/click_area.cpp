#include "ui/click_area.h"

#include "forms/form_database.h"
#include "ui/application.h"

EFI_STATUS ClickArea::HandleAction(ActionRecord& action) {
    if (!action.IsPointerIn(Area) || gApplication == nullptr || IsModalPage(gApplication->CurrentPage())) {
        return NOT_HANDLED;
    }
    if (Callback) {
        Callback();
    }
    action.ClearAction();
    return EFI_SUCCESS;
}
