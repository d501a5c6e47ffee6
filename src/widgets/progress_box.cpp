#include "widgets/progress_box.h"

#include "graphics/compositor.h"

namespace {

MessageBoxContent AsProgress(MessageBoxContent content) {
    content.Type = MSGBOX_TYPE_PROGRESS;
    return content;
}

} // namespace

ProgressBox::ProgressBox(DialogLook look, MessageBoxContent content) : MessageBox{look, AsProgress(content)} {
    SetStyle(UNCLOSABLE_PANEL_STYLE);
}

EFI_STATUS ProgressBox::Show(UINTN percent) {
    Shown = static_cast<UINT32>(std::min<UINTN>(percent, FULL_PERCENT));
    SetProgress(FULL_PERCENT, Shown);
    TRY(Draw());
    ComposeAndFlush();
    return EFI_SUCCESS;
}
