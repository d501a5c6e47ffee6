// A host firmware for one measurement of the form engine, which must keep nothing of it for the next.
#pragma once

#include "core/hii_strings.h"
#include "forms/form_builder.h"
#include "forms/variable_cache.h"
#include "tests/host/firmware/firmware.h"

struct FormsMachine : host::Firmware {
    ~FormsMachine() {
        FreeFormDatabase();
        gCurrentValues.Free();
        gStdDefaultValues.Free();
        gMfgDefaultValues.Free();
        gHiiFont = nullptr;
        gHiiDatabase = nullptr;
        gHiiString = nullptr;
        gHiiConfigRouting = nullptr;
    }
};
