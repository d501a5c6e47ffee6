// One control at a time, made by the factory from a form that the test publishes, and drawn after every action.
#pragma once

#include "tests/host/forms/fake_form_driver.h"
#include "tests/host/forms/ifr_builder.h"
#include "tests/host/support/screen_test.h"
#include "ui/page_host.h"
#include "widgets/control.h"

// A row alone has no pages around it, and a link leads nowhere.
struct LonePageHost final : PageHost {
    UINT32 CurrentPage() const override { return 0; }
    Page* PageAt(UINT32 /*index*/) override { return nullptr; }
    void GoToPage(UINT32 /*index*/) override {}
    void ShowNow() override {}
    void SetExitRequested(bool /*requested*/) override {}
    FormScreen* Screen() override { return nullptr; }
};

class QuestionFixture : public host::ScreenTest {
protected:
    // At the start of the driver's varstore, with the first of the texts as its prompt.
    static constexpr ifr::Question QUESTION{.Id = 1, .Store = 1, .Prompt = 3};
    static constexpr ifr::Question INTERACTIVE{.Id = 1, .Store = 1, .Flags = 0x04, .Prompt = 3};
    static constexpr ifr::Question READ_ONLY{.Id = 1, .Store = 1, .Flags = 0x01, .Prompt = 3};
    static constexpr UINT16 STORE_SIZE = 128;

    // Gives the focus to the control of the form's first item. The texts get the ids 3, 4 and so on.
    void Show(const ifr::Code& items, ifr::Code stored = {}, std::vector<String> texts = {u"Prompt"});

    // The result is the last key's.
    EFI_STATUS Press(const std::vector<host::Key>& keys);
    EFI_STATUS Type(StringView text) { return Press({text.begin(), text.end()}); }
    // What a drawing of the row shows.
    std::vector<std::string> DrawnTexts();
    std::string ShownValue() { return DrawnTexts().back(); }
    // From the start of the question's variable.
    ifr::Code Cached(UINTN size) const;
    UINT64 CachedNumber(UINTN size) const;

    FakeFormDriver Driver;
    LonePageHost Host;
    EFI_HII_HANDLE Handle = nullptr;
    std::unique_ptr<Control> Row;
};
