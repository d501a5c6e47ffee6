// A form database over formsets that the test publishes.
#pragma once

#include "forms/form_database.h"
#include "tests/host/forms/publish_forms.h"
#include "tests/host/support/firmware_test.h"

class DatabaseFixture : public host::FirmwareTest {
protected:
    DatabaseFixture();

    // Each formset gets a driver of its own, with a device path.
    EFI_HII_HANDLE Publish(const ifr::Code& formSet, const std::vector<String>& texts = {u"Title", u"Help"});
    void Update(EFI_HII_HANDLE handle, const ifr::Code& formSet);
    void Remove(EFI_HII_HANDLE handle);
    // That of the driver whose formset was published as the nth, from 0.
    static String DriverPathText(UINT8 nth);

    // A UEFI variable with the GUID STORE.
    void Store(StringView name, const ifr::Code& value) { Machine.Variables.Set(name, STORE, value); }
    // The database, from Data and what is published, and the current values.
    void Build();

    static PageRecord& Page(UINT32 index) { return Forms().Pages.at(index); }
    // These three take a question of the formset that has page 1.
    static const ControlRecord& QuestionRecord(UINT16 id);
    static void Set(UINT16 id, UINT64 value);
    // The whole variable that stores the question.
    static ifr::Code CachedValue(UINT16 id);
    UINT64 DynamicPageCount() const;

    SetupData Data = MinimalSetupData();
    // Each box shown through the post manager, as "title: text".
    static inline std::vector<String> Boxes;

private:
    UINT8 Drivers = 0;
};
