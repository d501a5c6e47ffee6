#include "boot/enumeration.h"
#include "boot/load_option_list.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "forms/variable_cache.h"
#include "protocols/browser_variables.h"
#include "tests/host/forms/ifr_builder.h"
#include "tests/host/support/driver_test.h"
#include "uefi/variable.h"

namespace {

using SetupAndBootManager = host::DriverTest;

TEST_F(SetupAndBootManager, AnOptionDisabledInSetupIsStillDisabledAfterTheNextEnumeration) {
    const ifr::Code path = host::ToVector(host::Path::Usb(1));
    const ifr::Code option = ifr::Join(UINT32{1}, static_cast<UINT16>(path.size()), u'A', u'\0', path);
    for (const StringView name : {u"Boot0001", u"Boot000A", u"Driver0001", u"Driver000B"}) {
        Machine.Variables.Set(name, EFI_GLOBAL_VARIABLE, option);
    }
    ASSERT_EQ(Start(), EFI_SUCCESS);
    ASSERT_EQ(EnumerateLoadOptions(), EFI_SUCCESS);

    ASSERT_EQ(SetQuestionNumber(VAR_INDEX_BOOT_ORDER, 0, 2, gBootOptionList.DisabledMarker), EFI_SUCCESS);
    ASSERT_EQ(SetQuestionNumber(VAR_INDEX_DRIVER_ORDER, 2, 2, gDriverOptionList.DisabledMarker), EFI_SUCCESS);
    ASSERT_TRUE(SaveChanges(nullptr, nullptr));
    EXPECT_FALSE(FindBootOption(1)->IsActive());

    ASSERT_EQ(EnumerateLoadOptions(), EFI_SUCCESS);
    ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
    EXPECT_EQ(GetQuestionNumber(VAR_INDEX_BOOT_ORDER, 0, 4).value(), 0xFFFF'000A);
    EXPECT_EQ(GetQuestionNumber(VAR_INDEX_DRIVER_ORDER, 0, 4).value(), 0xFFFF'0001);
    EXPECT_EQ(Machine.Variables.Get<UINT16>(u"BootOrder", EFI_GLOBAL_VARIABLE), (std::vector<UINT16>{0xA, 1}));
}

} // namespace
