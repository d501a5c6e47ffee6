/*
 * Builds small variable store images in memory and checks which value the store reader gives for
 * the variable S under one GUID. A table pairs each image with its expected value, where an empty
 * one means that nothing may be found. One loop runs the reader over each row, through links,
 * trailers, GUID tables and damaged records.
 */
#include "forms/nvar_store.h"
#include "tests/host/forms/nvar_image.h"

#include <gtest/gtest.h>

namespace {

using namespace nvar;
using ifr::Ascii;
using ifr::Code;
using ifr::Join;

constexpr auto WANTED = "01234567-89AB-CDEF-0123-456789ABCDEF"_guid;
constexpr auto OTHER = "11111111-89AB-CDEF-0123-456789ABCDEF"_guid;
// Header 10, GUID 16, the name S with its terminator 2 and one value byte: 29. Used as a link,
// this leads from such a record to the one right behind it.
constexpr UINT32 HEAD_SIZE = 10 + 16 + 2 + 1;

TEST(NvarStore, GivesTheNewestGoodValueOfAVariable) {
    const Code plain = Variable("S", WANTED, {1});
    const Code linked = Variable("S", WANTED, {1}, HEAD_SIZE);
    // Size 15, attributes 0x98, data 2, trailer flag 1 and length 4 add up to 0xAE; with 0x52 that is 0.
    const Code summed = Record(LIVE | DATA_ONLY | TRAILER, {2, 1, 0x52, 4, 0});
    // One more than in summed, so the bytes add up to 1 and the older value 1 is expected. The row
    // with the same trailer but without LIVE expects 2.
    const Code wrongSum = Record(LIVE | DATA_ONLY | TRAILER, {2, 1, 0x53, 4, 0});
    Code badSignature = plain;
    // The size field stays intact, so the record's end can still be found.
    badSignature[0] = 'X';
    const Code other = Variable("T", WANTED, {9});

    // GUID indexes count back from the image's end: in the row with index 2, the last GUID is 0,
    // the one before it 1, and WANTED is 2.
    const struct {
        const char* Name;
        Code Image;
        std::optional<Code> Value;
    } cases[] = {
        {"alone", plain, Code{1}},
        {"after one of another GUID", Join(Variable("S", OTHER, {9}), plain), Code{1}},
        {"other case or length", Join(Variable("s", WANTED, {1}), Variable("SS", WANTED, {1})), {}},
        {"UCS-2 name", Record(LIVE | INLINE_GUID, Join(WANTED, Code{'S', 0, 0, 0, 3})), Code{3}},
        {"GUID table", Join(Record(LIVE | ASCII, Join(UINT8{2}, Ascii("S"), UINT8{4})), WANTED, OTHER, OTHER), Code{4}},
        {"deleted", Record(INLINE_GUID | ASCII, Join(WANTED, Ascii("S"), UINT8{1})), {}},
        {"chain", Join(linked, Record(DATA_ONLY, {5}, 11), Record(DATA_ONLY, {6, 7})), Code{6, 7}},
        {"chain that repeats the name", Join(linked, Variable("S", WANTED, {8})), Code{8}},
        {"checksum", Join(linked, summed), Code{2}},
        {"wrong checksum", Join(linked, wrongSum), Code{1}},
        {"unchecked checksum", Join(linked, Record(DATA_ONLY | TRAILER, {2, 1, 0x53, 4, 0})), Code{2}},
        {"link to the image's end", linked, Code{1}},
        {"link into itself", Variable("S", WANTED, {1}, 4), {}},
        {"link past the end", Variable("S", WANTED, {1}, HEAD_SIZE + 1), {}},
        {"damaged first record", Join(badSignature, plain), {}},
        {"damaged record stepped over", Join(other, badSignature, plain), Code{1}},
        {"record too short to step over", Join(other, Record(LIVE, {}), plain), {}},
        {"trailer longer than the record", Join(linked, Record(DATA_ONLY | TRAILER, {2, 200, 0})), Code{1}},
        {"name without an end", Record(LIVE | INLINE_GUID | ASCII, Join(WANTED, UINT8{'S'})), {}},
        {"GUID index outside the image", Record(LIVE | ASCII, Join(UINT8{9}, Ascii("S"))), {}},
        {"empty", {}, {}},
    };
    for (const auto& test : cases) {
        const auto found = NvarStore{test.Image}.GetVariable(u"S", WANTED);
        EXPECT_EQ(found ? std::optional{Code(found->begin(), found->end())} : std::nullopt, test.Value) << test.Name;
    }
}

} // namespace
