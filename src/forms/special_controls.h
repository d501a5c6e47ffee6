// Makes the controls of the special questions: a list question becomes one control for each item, and an item gets its
// name. What they show changes while setup runs, so the screen asks for them anew whenever it rebuilds a page.
#pragma once

#include "forms/form_records.h"

#include <optional>
#include <vector>

// The rows of the driver health pages. Nothing for an index that has no row.
class DriverHealthTexts {
public:
    virtual ~DriverHealthTexts() = default;

    virtual std::optional<String> DriverText(UINT16 index) const = 0;
    virtual std::optional<String> ControllerText(UINT16 index) const = 0;
};

void SetDriverHealthTexts(const DriverHealthTexts& texts);

// A page without any needs no rebuilding.
bool HasSpecialControls(UINT32 pageIndex);

// The records to make the page's controls from, in order. Listing the other drivers' formsets also makes this page
// their ParentPage.
std::vector<ControlRecord> ListPageControls(UINT32 pageIndex);
