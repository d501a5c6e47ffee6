// What the Secure Boot page is told about the key databases.
#include "board/secure_boot_keys.h"
#include "forms/setup_commands.h"
#include "tests/host/board/hooks_fixture.h"
#include "uefi/signature_list.h"

namespace {

using host::ByteVector;
using SecureBootTest = HooksTest;

constexpr std::string_view MAKER_KEY = "Tavrik reference exchange key";

// With a header of two bytes.
ByteVector List(std::string_view key, const EFI_GUID& type = EFI_CERT_X509_GUID) {
    const UINT32 size = 16 + key.size();
    ByteVector list{std::from_range, BytesOf(type)};
    list.append_range(BytesOf(std::array<UINT32, 3>{28 + 2 + size, 2, size}));
    list.resize(list.size() + 2 + 16, 0xEE);
    list.append_range(key);
    return list;
}

ByteVector operator+(ByteVector first, const ByteVector& second) {
    first.append_range(second);
    return first;
}

ByteVector With(ByteVector list, UINTN offset, UINT32 value) {
    SetupField<UINT32>{offset}.Set(list, value);
    return list;
}

TEST_F(SecureBootTest, ADatabaseIsHeldAgainstItsDefaultAndTheMakersKeys) {
    const ByteVector a = List("a");
    const ByteVector b = List("bb");
    const ByteVector maker = List(MAKER_KEY);
    EXPECT_EQ(ClassifyKeyDatabase(maker, {}), KeyState::Custom) << "without the hash service";
    InstallPlatform();
    const struct {
        ByteVector Value;
        ByteVector Default;
        int State;
    } cases[] = {
        {a + b, a + b, 2},
        {a + b, a, 3},
        {a + b, b, 3},
        {a, a + b, 1},
        {List(std::string{b.begin(), b.end()}), b, 1},
        {maker, maker, 4},
        {a + List(MAKER_KEY, EFI_CERT_RSA2048_GUID), a, 4},
        {List(MAKER_KEY, SetupVariableGuid), {}, 1},
        // The walk ends at a list whose sizes do not fit.
        {With(a, 16, 0) + maker, maker, 1},
        {With(a, 16, 0xFFFFFFFF) + maker, maker, 1},
        {With(a, 20, 0xFFFFFFF0) + maker, maker, 1},
        {With(a, 24, 15) + maker, maker, 1},
        {With(a, 24, 18) + maker, maker, 1},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(ClassifyKeyDatabase(each.Value, each.Default), KeyState(each.State)) << &each - cases;
    }
}

TEST_F(SecureBootTest, TheBoardsFirstValueKnowsTheDefaultsButNotTheMakersKeys) {
    Machine.Variables.Set(u"dbx", EFI_IMAGE_SECURITY_DATABASE_GUID, List("x"));
    Machine.Variables.Set(u"db", EFI_IMAGE_SECURITY_DATABASE_GUID, List("bb") + List("a"));
    Machine.Variables.Set(u"dbDefault", EFI_GLOBAL_VARIABLE, List("a"));
    Machine.Variables.Set(u"KEK", EFI_GLOBAL_VARIABLE, List(MAKER_KEY));
    Machine.Variables.Set(u"PK", EFI_GLOBAL_VARIABLE, List("p"));
    Machine.Variables.Set(u"PKDefault", EFI_GLOBAL_VARIABLE, List("p"));
    // A list shorter than its header ends the search.
    Machine.Variables.Set(u"dbt", EFI_IMAGE_SECURITY_DATABASE_GUID, With(List("a"), 16, 0) + List("t"));
    Machine.Variables.Set(u"dbtDefault", EFI_GLOBAL_VARIABLE, List("t"));
    InstallPlatform();
    EXPECT_EQ(Machine.Variables.Get(u"SecureVarPresent", SecureBootSetupGuid), (ByteVector{1, 1, 0, 3, 1, 2}));
}

TEST_F(SecureBootTest, ADiscardRefreshesTheVariableAndThePage) {
    EnterSetup();
    Machine.Variables.Set(u"dbx", EFI_IMAGE_SECURITY_DATABASE_GUID, List("x"));
    Machine.Variables.Set(u"db", EFI_IMAGE_SECURITY_DATABASE_GUID, List("a"));
    Machine.Variables.Set(u"dbDefault", EFI_GLOBAL_VARIABLE, List("a"));
    Machine.Variables.Set(u"KEK", EFI_GLOBAL_VARIABLE, List(MAKER_KEY));
    DiscardChanges(nullptr, false);
    EXPECT_EQ(Machine.Variables.Get(u"SecureVarPresent", SecureBootSetupGuid), (ByteVector{1, 0, 0, 2, 4, 0}));
    OpenTab("Security");
    Open("Secure Boot");
    EXPECT_TRUE(WaitForText("Board Maker"));
}

} // namespace
