// Makes the control records of one form.
#pragma once

#include "forms/form_map.h"
#include "forms/form_records.h"
#include "forms/varstore_map.h"

#include <span>

struct FormSetContext {
    SharedFormPackage Package;
    const FormMap& Map;
    std::span<const UINT16> PageNumbers; // of the map's forms
    VarStoreMap& VarStores;
};

// Fills a page that has its header.
void ParseForm(const FormSetContext& formSet, IfrOpcode form, PageRecord& page);
