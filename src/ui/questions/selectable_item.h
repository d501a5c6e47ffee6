// The row of a link to another page.
#pragma once

#include "widgets/question_row.h"

class PageHost;

class SelectableItem : public QuestionRow {
public:
    explicit SelectableItem(PageHost& host) : Host{host} {}

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    // A link is as wide as a prompt, whatever is asked.
    void SetDimensions(Size size) override;

private:
    EFI_STATUS DrawFormLinkItem(bool greyed) const;
    void Follow() const;

    PageHost& Host;
};
