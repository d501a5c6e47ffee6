#include "tools/driver_copy/copy_progress.h"

#include "core/hii_strings.h"
#include "graphics/compositor.h"
#include "strings/driver_copy.h"
#include "ui/screen_mode.h"
#include "widgets/modal_loop.h"

CopyProgress::CopyProgress()
    : Box{CurrentDialogLook(), {OwnText(STR_DRIVER_COPY_TITLE), OwnText(STR_DRIVER_COPY_PROGRESS), MSGBOX_TYPE_NONE}},
      SecondTimer{CreateTimer(TimerPeriodic, Seconds(1)).value_or(Event{})} {
    Show();
}

void CopyProgress::OnFileStarted(StringView name) {
    Box.SetText(name);
    Show();
}

void CopyProgress::OnBlockCopied() {
    if (SecondTimer && SecondTimer.Check()) {
        Show();
    }
}

void CopyProgress::Show() {
    Ignore(Box.Draw());
    RefreshHeaderClock();
    ComposeAndFlush();
}
