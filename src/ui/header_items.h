// The clock and the language selector, which stand in the bottom bar of every page and are reached with Tab.
#pragma once

#include "widgets/control.h"

#include <memory>
#include <optional>

// It has the focus while Tab rests on it, and gets every pointer and timer action that the page's questions leave.
// While it sets PopupOpen it gets all actions, and only it and the clock are drawn.
class HeaderItem : public Control {
public:
    // What a click does; also Up, Down and Enter while it has the focus.
    virtual void OpenPopup() = 0;
    // What its drawing covers, and the whole columns of that in which it hides what lies under it.
    virtual Rect DrawnArea() const { return Bounds(); }
    virtual Rect SolidColumns() const { return {}; }
};

// The "System Language" question with the languages as its options. No page shows it as a row.
inline std::optional<ControlRecord> gLanguageQuestion;

// True for that question. The first one becomes gLanguageQuestion.
bool CaptureLanguageQuestion(const ControlRecord& record);
// Looks for it on all the pages, at the start of a stay in setup.
void FindLanguageQuestion();

// Each is placed already, and null when it cannot be made.
std::unique_ptr<HeaderItem> CreateHeaderClock();
std::unique_ptr<HeaderItem> CreateHeaderLanguageSelector();
