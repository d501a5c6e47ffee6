#include "core/variable_policy.h"
#include "tests/host/support/firmware_test.h"
#include "uefi/variable.h"

namespace {

using host::ByteVector;
using VariableRules = host::FirmwareTest;

constexpr EFI_GUID OWN_GUID = "5C0FFEE1-2233-4455-6677-8899AABBCCDD"_guid;
constexpr UINT32 NOT_FROM_THE_OS = EFI_VARIABLE_RUNTIME_ACCESS | EFI_VARIABLE_AUTHENTICATED_WRITE_ACCESS |
                                   EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS;

EFI_STATUS Write(StringView name, UINT32 attributes, UINT8 value = 1) {
    return WriteVariable(name, OWN_GUID, attributes, BytesOf(value));
}

TEST_F(VariableRules, AnEntryHoldsItsStateRecordAndNameWhereTheProtocolLooks) {
    const VariableRule rule{
        .Name = u"Ab",
        .Namespace = OWN_GUID,
        .CantHave = EFI_VARIABLE_RUNTIME_ACCESS,
        .Lock = VARIABLE_POLICY_LOCK_ON_VARIABLE_STATE,
        .LockedWhile = VariableLockState{u"S", OWN_GUID, 7},
    };
    const ByteVector entry = *EncodeVariableRule(rule);
    // 44 bytes of header, 16 + 1 + 1 of state, "S" and "Ab" with their terminators.
    ASSERT_EQ(entry.size(), 44u + 18 + 4 + 6);
    EXPECT_EQ((ByteVector{entry.begin(), entry.begin() + 8}), (ByteVector{0x00, 0x00, 0x01, 0x00, 72, 0, 66, 0}));
    EXPECT_EQ((ByteVector{entry.begin() + 36, entry.begin() + 44}), (ByteVector{4, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ((ByteVector{entry.begin() + 60, entry.end()}), (ByteVector{7, 0, 'S', 0, 0, 0, 'A', 0, 'b', 0, 0, 0}));

    const VariableRule stateWithoutRecord{
        .Name = u"Ab", .Namespace = OWN_GUID, .Lock = VARIABLE_POLICY_LOCK_ON_VARIABLE_STATE};
    EXPECT_EQ(EncodeVariableRule(stateWithoutRecord).Status(), EFI_INVALID_PARAMETER);
}

TEST_F(VariableRules, ARegisteredRuleHoldsForEveryWriter) {
    ASSERT_EQ(RegisterVariableRule({.Name = u"Own####", .Namespace = OWN_GUID, .CantHave = NOT_FROM_THE_OS}),
              EFI_SUCCESS);
    EXPECT_EQ(Write(u"Own00A1", VARIABLE_NV_BS_RT), EFI_INVALID_PARAMETER);
    EXPECT_EQ(Write(u"Own00A1", VARIABLE_NV_BS | EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS),
              EFI_INVALID_PARAMETER);
    EXPECT_EQ(Write(u"Own00A1", VARIABLE_BS), EFI_SUCCESS);
    // Only the names that the pattern stands for.
    EXPECT_EQ(Write(u"Own00G1", VARIABLE_NV_BS_RT), EFI_SUCCESS);
    EXPECT_EQ(Write(u"Own00A12", VARIABLE_NV_BS_RT), EFI_SUCCESS);
    // Registering it again at the next start is no error.
    EXPECT_EQ(RegisterVariableRule({.Name = u"Own####", .Namespace = OWN_GUID, .CantHave = NOT_FROM_THE_OS}),
              EFI_SUCCESS);
}

TEST_F(VariableRules, AStateLockHoldsOnceItsStateIsSetUntilReset) {
    const VariableLockState ready{u"Ready", OWN_GUID, 1};
    ASSERT_EQ(RegisterVariableRule({.Name = u"Secret",
                                    .Namespace = OWN_GUID,
                                    .Lock = VARIABLE_POLICY_LOCK_ON_VARIABLE_STATE,
                                    .LockedWhile = ready}),
              EFI_SUCCESS);
    EXPECT_EQ(Write(u"Secret", VARIABLE_NV_BS), EFI_SUCCESS);
    EXPECT_EQ(Write(u"Ready", VARIABLE_BS, 2), EFI_SUCCESS);
    EXPECT_EQ(Write(u"Secret", VARIABLE_NV_BS, 2), EFI_SUCCESS);
    EXPECT_EQ(Write(u"Ready", VARIABLE_BS, 1), EFI_SUCCESS);
    EXPECT_EQ(Write(u"Secret", VARIABLE_NV_BS, 3), EFI_WRITE_PROTECTED);
    EXPECT_EQ(DeleteVariable(u"Secret", OWN_GUID), EFI_WRITE_PROTECTED);
    EXPECT_EQ(Machine.Variables.Get(u"Secret", OWN_GUID), ByteVector{2});
}

TEST_F(VariableRules, APlatformWithoutAPolicyIsToldApart) {
    Machine.Variables.Policy.Enabled = false;
    EXPECT_EQ(RegisterVariableRule({.Name = u"Own", .Namespace = OWN_GUID, .CantHave = NOT_FROM_THE_OS}),
              EFI_UNSUPPORTED);
    Machine.Variables.Policy.Enabled = true;
    Machine.Variables.Policy.InterfaceLocked = true;
    EXPECT_EQ(RegisterVariableRule({.Name = u"Own", .Namespace = OWN_GUID, .CantHave = NOT_FROM_THE_OS}),
              EFI_WRITE_PROTECTED);
    EXPECT_EQ(Write(u"Own", VARIABLE_NV_BS_RT), EFI_SUCCESS);
}

} // namespace
