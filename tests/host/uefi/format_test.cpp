#include "tests/host/support/firmware_test.h"
#include "uefi/format.h"
#include "uefi/text.h"

namespace {

template <typename... Arguments>
std::string Printed(StringView format, const Arguments&... arguments) {
    return ToUtf8(Format(format, arguments...));
}

TEST(Format, FollowsThePrintConventions) {
    EXPECT_EQ(Printed(u"%s %a %S %c 100%%", u"wide", "narrow", std::string{"too"}, u'é'), "wide narrow too é 100%");
    EXPECT_EQ(Printed(u"%d %i %ld", -7, 0xFFFFFFFFU, INT64_MIN), "-7 -1 -9223372036854775808");
    EXPECT_EQ(Printed(u"%x %X %x %lX", 0xAB, 0xAB, 0x1'0000'0002, 0x1'0000'0002), "ab AB 2 100000002");
    EXPECT_EQ(Printed(u"[%04X][%3d][%*d][%04d][%4s][%1d]", 0x1F, 5, 3, 6, -7, u"ab", 123),
              "[001F][  5][  6][-007][  ab][123]");
    EXPECT_EQ(Printed(u"%g", "0A1B2C3D-0E5F-0718-092A-3B4C5D6E7F08"_guid), "0a1b2c3d-0e5f-0718-092a-3b4c5d6e7f08");
    EXPECT_EQ(Printed(u"%r %r %r %r", EFI_SUCCESS, EFI_NOT_FOUND, EFI_COMPROMISED_DATA, EFI_STATUS{EFI_ERROR_BIT | 29}),
              "EFI_SUCCESS EFI_NOT_FOUND EFI_COMPROMISED_DATA EFI_ERROR(800000000000001D)");
    EXPECT_EQ(ToUtf8(FormatTwoDigits(7) + FormatTwoDigits(10)), "0710");
}

TEST(Format, SurvivesAFormatThatDoesNotSuitItsArguments) {
    EXPECT_EQ(Printed(u"[%s][%d][%g][%s][%*d]", 0x1234, u"text", 5), "[][][][][]");
    EXPECT_EQ(Printed(u"50% off %q %", 1), "50% off %q %");
    EXPECT_EQ(Printed(u"%s", static_cast<const CHAR16*>(nullptr)), "");
    EXPECT_LE(Format(u"%99999999999999999999999d", 1).size(), 1024U);
}

TEST(Format, AFixedFieldIsAlwaysTerminated) {
    CHAR16 field[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(UnicodeSPrint(field, u"%d", 123456), 3U);
    EXPECT_EQ(ToUtf8(field), "123");
    EXPECT_EQ(UnicodeSPrint(std::span{field, 1}, u"abc"), 0U);
    EXPECT_EQ(field[0], 0);
}

TEST(Text, NumbersStopAtTheFirstCharacterOutsideTheirBase) {
    const std::tuple<StringView, UINT8, INT64> cases[] = {
        {u"-12", SIGNED_DECIMAL, -12}, {u"-12", 10, 0}, {u"12a", 10, 12},
        {u"fF0g1", 16, 0xFF0},         {u"17", 8, 0},   {u"", 10, 0}};
    for (const auto& [text, base, number] : cases) {
        EXPECT_EQ(static_cast<INT64>(StrToNumber(text, base)), number) << ToUtf8(text);
    }
}

} // namespace
