// Setup as it stands once entered: a driver's forms, the browser's own variables, and a screen that says yes.
#pragma once

#include "forms/boot_lists.h"
#include "forms/default_values.h"
#include "forms/form_screen.h"
#include "forms/variable_cache.h"
#include "tests/host/forms/database_fixture.h"
#include "tests/host/forms/fake_form_driver.h"
#include "tests/host/support/fake_form_screen.h"
#include "uefi/variable.h"
#include "ui/form_browser.h"

class StoreFixture : public DatabaseFixture {
protected:
    // The varstores that Enter declares.
    static constexpr UINT16 BLOCK = 1;
    static constexpr UINT16 PLAIN = 2;
    static constexpr UINT16 NAMED = 3;
    static constexpr UINT16 PASSWORDS = 4;
    static constexpr UINT16 BOOT_ORDER = 5;
    // The names of the named values.
    static constexpr UINT16 SPEED = 3;
    static constexpr UINT16 LABEL = 4;

    StoreFixture() {
        Declare(VAR_INDEX_LANGUAGE, u"PlatformLang", EFI_GLOBAL_VARIABLE);
        Declare(VAR_INDEX_USER_DEFAULTS, u"UserDefaults", STORE);
        Declare(VAR_INDEX_PASSWORDS, u"Passwords", STORE);
        Declare(VAR_INDEX_BOOT_ORDER, u"BootOrder", EFI_GLOBAL_VARIABLE);
        Declare(VAR_INDEX_LEGACY_DEV_ORDER, u"LegacyDevOrder", LegacyDevOrderGuid);
        Declare(VAR_INDEX_BBS_GROUP, u"LegacyGroup", LegacyDevOrderGuid);
        // Past the variables whose changes are not the user's.
        Data.Variables.resize(31, {.Name = u"Absent"});
        Machine.Variables.Set(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, ifr::Ascii("en-US;zh-Hans;de"));
        Store(u"Plain", {10, 11, 12, 13});
        Driver.Block = {1, 2, 3, 4, 5, 6, 7, 8};
        EFI_HANDLE browser = nullptr;
        EXPECT_EQ(InstallFormBrowser(browser), EFI_SUCCESS);
    }

    template <typename... Forms>
    ifr::Code FormSetOf(const Forms&... forms) {
        using namespace ifr;
        return FormSet(FORM_SET, VarStore(BLOCK, STORE, "Block", Driver.Block.size()),
                       EfiVarStore(PLAIN, STORE, "Plain", 4), NameValueStore(NAMED, OTHER_FORM_SET),
                       EfiVarStore(PASSWORDS, STORE, "Passwords", 65),
                       EfiVarStore(BOOT_ORDER, EFI_GLOBAL_VARIABLE, "BootOrder", 8), forms...);
    }

    template <typename... Forms>
    void Enter(const Forms&... forms) {
        Handle = Publish(FormSetOf(forms...), {u"Title", u"Help", u"Speed", u"Label"});
        Driver.Serve(Handle);
        Build();
        ASSERT_EQ(LoadDefaultCaches(), EFI_SUCCESS);
        ASSERT_EQ(LoadVariableCache(&gStdDefaultValues), EFI_SUCCESS);
        Machine.Variables.Written.clear();
    }

    static ifr::Code Password(const ifr::Question& question, UINT16 length) {
        return ifr::Ask(IfrOp::Password, question, UINT16{0}, length);
    }
    static ifr::Code Cached(UINT32 index) { return host::ToVector(gCurrentValues.Value(index)); }
    ifr::Code Stored(StringView name) const { return Machine.Variables.Get(name, STORE); }

    EFI_HII_HANDLE Handle = nullptr;
    FakeFormDriver Driver;
    FakeFormScreen Screen;

private:
    void Declare(UINT32 index, StringView name, const EFI_GUID& guid) {
        Data.Variables[index] = {.VendorGuid = guid, .Name = String{name}};
    }
};
