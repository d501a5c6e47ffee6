// An invisible rectangle that turns any reading of the pointer inside it into a call, except on a modal page.
#pragma once

#include "widgets/object.h"

#include <functional>

class ClickArea : public Object {
public:
    explicit ClickArea(Rect area = {}, std::function<void()> callback = {})
        : Area{area}, Callback{std::move(callback)} {}

    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    Rect Area;
    std::function<void()> Callback;
};
