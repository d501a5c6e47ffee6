// Makes a button for an owner that has a varying number of them.
#pragma once

#include "widgets/button.h"

// It has no size until it is given faces.
inline Result<std::unique_ptr<Button>> CreateChildButton(Point position, std::function<void(ActionRecord&)> callback,
                                                         StringView text = {}) {
    auto button = TRY(TryMake<Button>());
    button->SetCallback(std::move(callback));
    button->SetPosition(position);
    button->SetText(text);
    return button;
}
