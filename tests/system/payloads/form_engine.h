// For the test drivers that link the form engine and run it without any screen.
#pragma once

#include "core/hii_strings.h"
#include "forms/default_values.h"
#include "forms/form_builder.h"
#include "forms/question_callback.h"
#include "forms/setup_data.h"
#include "forms/variable_cache.h"
#include "protocols/console_control.h"
#include "tests/system/payloads/payload.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/loaded_image.h"

// Runs `test` once every device is connected, and so every driver has published its forms.
inline EFI_STATUS RunWhenConnected(EFI_EVENT_NOTIFY test) {
    TRY(Event::OnProtocol(EFI_CONSOLE_CONTROL_PROTOCOL::Guid, test)).Release();
    return EFI_SUCCESS;
}

// Builds the database and the caches from the setup driver's own setup data, as entering setup does.
inline EFI_STATUS StartFormEngine() {
    for (EFI_HANDLE image : HandlesWith<EFI_LOADED_IMAGE_PROTOCOL>()) {
        if (const auto blob = LocateSetupData(image)) {
            SetSetupData(TRY(ParseSetupData(*blob)));
        }
    }
    TRY(BuildFormDatabase());
    RetrieveAllQuestions(nullptr, EFI_BROWSER_ACTION_FORM_OPEN);
    TRY(LoadDefaultCaches());
    TRY(LoadVariableCache(&gStdDefaultValues));
    RetrieveAllQuestions(nullptr, EFI_BROWSER_ACTION_RETRIEVE);
    return EFI_SUCCESS;
}
