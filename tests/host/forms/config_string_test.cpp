#include "forms/config_string.h"
#include "tests/host/support/firmware_test.h"
#include "uefi/text.h"

namespace {

using ConfigStrings = host::FirmwareTest;
using Value = std::optional<host::ByteVector>;

constexpr StringView HEADER = u"GUID=00&NAME=0041&PATH=7fff0400";

Value ValueOf(const Result<Buffer<>>& result) {
    return result ? Value{host::ToVector(*result)} : std::nullopt;
}

TEST_F(ConfigStrings, ABufferAnswerGivesOnlyTheBytesThatItHolds) {
    const std::pair<StringView, Value> cases[] = {
        {u"&OFFSET=2&WIDTH=3&VALUE=0c0B0a", {{0x0A, 0x0B, 0x0C}}},
        {u"&OFFSET=0002&WIDTH=0003&VALUE=a", {{0x0A, 0, 0}}},
        {u"&OFFSET=2&WIDTH=1&VALUE=01&OFFSET=3&WIDTH=2&VALUE=0302", {{1, 2, 3}}},
        {u"&OFFSET=2&WIDTH=9&VALUE=0504030201", {{1, 2, 3}}},
        {u"&OFFSET=2&WIDTH=1&VALUE=ff01", {{1}}},
        {u"&OFFSET=2&WIDTH=1&VALUE=01&OFFSET=4&WIDTH=1&VALUE=03", {{1}}},
        {u"&OFFSET=2&WIDTH=1&VALUE=01&GUID=00&NAME=0041&PATH=00&ALTCFG=0000&OFFSET=2&WIDTH=1&VALUE=09", {{1}}},
        {u"&OFFSET=0&WIDTH=1&VALUE=01", {}},
        {u"&OFFSET=2&VALUE=01", {}},
        {u"&OFFSET=2&WIDTH=1&VALUE=", {}},
        {u"&OFFSET=2&WIDTH=1&VALUE=0x1", {}},
        {u"&OFFSET=10000000000000002&WIDTH=1&VALUE=01", {}},
    };
    for (const auto& [body, expected] : cases) {
        EXPECT_EQ(ValueOf(DecodeBufferResult(String{HEADER} + String{body}, 2, 3)), expected) << ToUtf8(body);
    }
    EXPECT_FALSE(DecodeBufferResult(u"OFFSET=2&WIDTH=1&VALUE=01", 2, 3));
}

TEST_F(ConfigStrings, ANamedValueIsANumberOrATextOfItsDeclaredWidth) {
    const auto decode = [](StringView body, StringView name, UINTN width) {
        return ValueOf(DecodeNameValueResult(String{HEADER} + String{body}, name, width));
    };
    EXPECT_EQ(decode(u"&Speed=1A2&", u"Speed", 4), (Value{{0xA2, 1, 0, 0}}));
    EXPECT_EQ(decode(u"&MaxSpeed=9&Speed=030201", u"Speed", 2), (Value{{1, 2}}));
    EXPECT_EQ(decode(u"&NAME=0048004a", u"NAME", 10), (Value{{'H', 0, 'J', 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(decode(u"&Other=1", u"Speed", 1), Value{});
}

} // namespace
