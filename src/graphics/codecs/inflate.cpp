#include "graphics/codecs/inflate.h"

#include "graphics/codecs/huffman_code.h"
#include "uefi/byte_reader.h"
#include "uefi/memory.h"

namespace {

using DeflateCode = HuffmanCode<BitOrder::LowFirst>;

constexpr UINT8 METHOD_DEFLATE = 8;
constexpr UINT8 FLAG_PRESET_DICTIONARY = 0x20;

enum BlockType { BLOCK_STORED, BLOCK_FIXED, BLOCK_DYNAMIC };

constexpr UINT16 END_OF_BLOCK = 256;
constexpr UINT16 FIRST_LENGTH_SYMBOL = 257;
constexpr UINTN DISTANCE_SYMBOLS = 32;
constexpr UINTN LONGEST_COPY = 258;
constexpr UINTN LONGEST_DISTANCE = 32768;

// A symbol that stands for its base plus a number in the bits that follow it.
struct NumberSymbol {
    UINT16 Base;
    UINT8 ExtraBits;
};

constexpr auto LENGTHS = std::to_array<NumberSymbol>(
    {{3, 0},  {4, 0},  {5, 0},  {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1}, {13, 1},
     {15, 1}, {17, 1}, {19, 2}, {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3}, {59, 3},
     {67, 4}, {83, 4}, {99, 4}, {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0}});
constexpr auto DISTANCES = std::to_array<NumberSymbol>(
    {{1, 0},     {2, 0},     {3, 0},     {4, 0},      {5, 1},      {7, 1},     {9, 2},     {13, 2},
     {17, 3},    {25, 3},    {33, 4},    {49, 4},     {65, 5},     {97, 5},    {129, 6},   {193, 6},
     {257, 7},   {385, 7},   {513, 8},   {769, 8},    {1025, 9},   {1537, 9},  {2049, 10}, {3073, 10},
     {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13}});

// In the header of a dynamic block, symbol 16 repeats the previous code length, and 17 and 18 repeat 0.
constexpr UINT16 REPEAT_PREVIOUS = 16;
constexpr auto REPEATS = std::to_array<NumberSymbol>({{3, 2}, {3, 3}, {11, 7}});
constexpr auto CODE_LENGTH_ORDER =
    std::to_array<UINT8>({16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15});

// Reads past the end give zeros and make Overran true, so that a loop needs to ask only once in each turn.
class BitReader {
public:
    // What Refill provides for: enough for a length and a distance with their extra bits.
    static constexpr int REFILLED_BITS = 56;

    explicit BitReader(Bytes data) : Data{data, EFI_ABORTED} {}

    bool Overran() const { return Count < 0; }

    void Refill() {
        if (const Result<UINT64> word = Data.ReadAt<UINT64>(Position)) [[likely]] {
            // The bits of a byte that fits only in part come again with the next refill.
            Bits |= *word << Count;
            Position += (63 - Count) / 8;
            Count |= REFILLED_BITS;
            return;
        }
        for (; Count < REFILLED_BITS && Position < Data.Remaining(); Count += 8) {
            Bits |= UINT64{Data.Rest()[Position++]} << Count;
        }
    }

    // These take from what the last Refill provided.
    UINT32 Take(int count) {
        const auto value = static_cast<UINT32>(Bits & ((UINT64{1} << count) - 1));
        Drop(count);
        return value;
    }
    HuffmanMatch Take(const DeflateCode& code) {
        const HuffmanMatch match = code.Find(static_cast<UINT16>(Bits));
        Drop(match.Length);
        return match;
    }
    UINT32 Take(NumberSymbol number) { return number.Base + Take(number.ExtraBits); }

    // From the next byte boundary on.
    Result<Bytes> TakeBytes(UINTN count) {
        if (Overran()) {
            return EFI_ABORTED;
        }
        const UINTN start = Position - Count / 8;
        Position = start + count;
        Bits = 0;
        Count = 0;
        return Data.BytesAt(start, count);
    }

private:
    void Drop(int count) {
        Bits >>= count;
        Count -= count;
    }

    ByteReader Data;
    UINTN Position = 0;
    UINT64 Bits = 0;
    int Count = 0;
};

// False when the lengths ask for more codes than there are bit patterns.
bool AssignCodes(DeflateCode& code, Bytes lengths) {
    CodeCounts counts{};
    for (const UINT8 length : lengths) {
        if (length != 0) {
            ++counts[length - 1];
        }
    }
    CodeCounts next{};
    for (UINTN index = 1; index < next.size(); ++index) {
        next[index] = next[index - 1] + counts[index - 1];
    }
    std::array<UINT16, DeflateCode::MOST_SYMBOLS> symbols{};
    for (UINTN symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol] != 0) {
            symbols[next[lengths[symbol] - 1]++] = static_cast<UINT16>(symbol);
        }
    }
    return code.Assign<UINT16>(counts, symbols);
}

class Inflater {
public:
    Inflater(Bytes blocks, InflateSink& sink, DecodeFailure& failure) : Input{blocks}, Sink{sink}, Failure{failure} {}

    EFI_STATUS Run() {
        for (bool last = false; !last;) {
            Input.Refill();
            last = Input.Take(1) != 0;
            TRY(ReadBlock(Input.Take(2)));
        }
        return EFI_SUCCESS;
    }

private:
    static constexpr UINTN WINDOW_FULL = 3 * LONGEST_DISTANCE;
    static constexpr UINTN COPY_STEP = 8;

    // Bits past the end of the data read as zeros, which may be what made a code wrong.
    [[gnu::cold]] EFI_STATUS Fail(const BitReader& input, const char* cause) {
        return Failure.Because(EFI_ABORTED, input.Overran() ? "truncated data" : cause);
    }
    EFI_STATUS Fail(const char* cause) { return Fail(Input, cause); }

    EFI_STATUS ReadBlock(UINT32 type) {
        switch (type) {
        case BLOCK_STORED:
            return ReadStoredBlock();
        case BLOCK_FIXED:
            TRY(AssignFixedCodes());
            return ReadCodedBlock();
        case BLOCK_DYNAMIC:
            TRY(ReadDynamicCodes());
            return ReadCodedBlock();
        default:
            return Fail("unknown block type");
        }
    }

    EFI_STATUS ReadStoredBlock() {
        ByteReader header{TRY(Input.TakeBytes(4)), EFI_ABORTED};
        // The complement that follows the length is not checked: a stored block is taken by its length alone.
        const UINT16 length = TRY(header.U16());
        for (Bytes rest = TRY(Input.TakeBytes(length)); !rest.empty();) {
            const UINTN count = std::min(rest.size(), WINDOW_FULL - End);
            std::ranges::copy(rest.first(count), std::span{Window}.subspan(End, count).begin());
            rest = rest.subspan(count);
            End += count;
            // Only compressed data counts as surplus: stored bytes that the sink does not want are padding.
            if (IsError(Flush())) {
                Failure.Forget();
            }
        }
        return EFI_SUCCESS;
    }

    EFI_STATUS AssignFixedCodes() {
        std::array<UINT8, DeflateCode::MOST_SYMBOLS> lengths;
        lengths.fill(5);
        const bool distances = AssignCodes(Distances, Bytes{lengths}.first(DISTANCE_SYMBOLS));
        lengths.fill(8);
        std::fill(&lengths[144], &lengths[256], 9);
        std::fill(&lengths[256], &lengths[280], 7);
        return distances && AssignCodes(Literals, lengths) ? EFI_SUCCESS : Fail("bad fixed Huffman table");
    }

    EFI_STATUS ReadDynamicCodes() {
        const UINTN literalCount = Input.Take(5) + FIRST_LENGTH_SYMBOL;
        const UINTN distanceCount = Input.Take(5) + 1;
        const UINTN lengthCodeCount = Input.Take(4) + 4;
        // Symbols past the last length and the last distance stand for nothing, so no code may be given to them.
        if (literalCount > FIRST_LENGTH_SYMBOL + LENGTHS.size() || distanceCount > DISTANCES.size()) {
            return Fail("too many length or distance codes");
        }

        std::array<UINT8, CODE_LENGTH_ORDER.size()> lengthsOfLengths{};
        for (const UINT8 symbol : Bytes{CODE_LENGTH_ORDER}.first(lengthCodeCount)) {
            Input.Refill();
            lengthsOfLengths[symbol] = Input.Take(3);
        }
        if (!AssignCodes(CodeLengths, lengthsOfLengths)) {
            return Fail("bad Huffman table of code lengths");
        }

        std::array<UINT8, DeflateCode::MOST_SYMBOLS + DISTANCE_SYMBOLS> storage{};
        const MutableBytes lengths = MutableBytes{storage}.first(literalCount + distanceCount);
        TRY(ReadCodeLengths(lengths));
        const bool assigned =
            AssignCodes(Literals, lengths.first(literalCount)) && AssignCodes(Distances, lengths.subspan(literalCount));
        return assigned ? EFI_SUCCESS : Fail("bad Huffman table");
    }

    EFI_STATUS ReadCodeLengths(MutableBytes lengths) {
        for (UINTN done = 0; done < lengths.size();) {
            Input.Refill();
            const HuffmanMatch match = Input.Take(CodeLengths);
            if (match.Length == 0) {
                return Fail("unknown Huffman code");
            }
            if (match.Symbol == REPEAT_PREVIOUS && done == 0) {
                return Fail("code length repeated before the first");
            }
            if (match.Symbol < REPEAT_PREVIOUS) {
                lengths[done++] = match.Symbol;
                continue;
            }
            const UINTN count = Input.Take(REPEATS[match.Symbol - REPEAT_PREVIOUS]);
            if (count > lengths.size() - done) {
                return Fail("code lengths repeated past the last");
            }
            const UINT8 length = match.Symbol == REPEAT_PREVIOUS ? lengths[done - 1] : 0;
            std::ranges::fill(lengths.subspan(done, count), length);
            done += count;
        }
        return EFI_SUCCESS;
    }

    EFI_STATUS ReadCodedBlock() {
        for (bool ended = false; !ended;) {
            ended = TRY(FillWindow());
            TRY(Flush());
        }
        return EFI_SUCCESS;
    }

    // Decodes until the block ends, which gives true, or the window is full. Nearly all the time is spent here, so it
    // works on local copies: a store to the window would make the compiler reload members.
    Result<bool> FillWindow() {
        BitReader input = Input;
        UINTN end = End;
        bool ended = false;
        while (!ended && end < WINDOW_FULL) {
            input.Refill();
            const auto [symbol, codeLength] = input.Take(Literals);
            if (codeLength == 0) {
                return Fail(input, "unknown Huffman code");
            }
            if (symbol < END_OF_BLOCK) {
                Window[end++] = static_cast<UINT8>(symbol);
            } else if (symbol == END_OF_BLOCK) {
                ended = true;
            } else if (symbol >= FIRST_LENGTH_SYMBOL + LENGTHS.size()) {
                // 286 and 287 have codes in a fixed block, but stand for no length: they are passed over.
            } else {
                const UINTN length = input.Take(LENGTHS[symbol - FIRST_LENGTH_SYMBOL]);
                const HuffmanMatch distance = input.Take(Distances);
                if (distance.Length == 0 || distance.Symbol >= DISTANCES.size()) {
                    return Fail(input, distance.Length == 0 ? "unknown Huffman code" : "distance code 30 or 31");
                }
                if (!Repeat(end, input.Take(DISTANCES[distance.Symbol]), length)) {
                    return Fail(input, "distance too far back");
                }
                end += length;
            }
            if (input.Overran()) {
                return Fail(input, "truncated data");
            }
        }
        Input = input;
        End = end;
        return ended;
    }

    // Appends bytes that the window already holds, if it does. The last step may write beyond them, into the window's
    // slack.
    bool Repeat(UINTN end, UINTN distance, UINTN length) {
        if (distance > end) {
            return false;
        }
        UINT8* const to = MutableBytes{Window}.subspan(end, length + COPY_STEP).data();
        const UINT8* const from = to - distance;
        if (distance >= COPY_STEP) {
            for (UINTN done = 0; done < length; done += COPY_STEP) {
                __builtin_memcpy(to + done, from + done, COPY_STEP);
            }
        } else {
            for (UINTN done = 0; done < length; ++done) {
                to[done] = from[done];
            }
        }
        return true;
    }

    // Hands the new bytes to the sink. A full window then keeps only what a copy can still reach.
    EFI_STATUS Flush() {
        const Bytes held = Bytes{Window}.first(End);
        const EFI_STATUS status = Sink.Write(held.subspan(Flushed));
        if (End >= WINDOW_FULL) {
            std::ranges::copy(held.last(LONGEST_DISTANCE), Window.begin());
            End = LONGEST_DISTANCE;
        }
        Flushed = End;
        return status;
    }

    BitReader Input;
    InflateSink& Sink;
    DecodeFailure& Failure;
    DeflateCode CodeLengths;
    DeflateCode Literals;
    DeflateCode Distances;
    std::array<UINT8, WINDOW_FULL + LONGEST_COPY + COPY_STEP> Window;
    UINTN Flushed = 0;
    UINTN End = 0;
};

} // namespace

EFI_STATUS InflateData(Bytes stream, InflateSink& sink, DecodeFailure& failure) {
    ByteReader reader{stream, EFI_ABORTED};
    const UINT8 method = TRY(reader.U8()) & 0x0F;
    const UINT8 flags = TRY(reader.U8());
    if (method != METHOD_DEFLATE) {
        return failure.Because(EFI_ABORTED, "unknown compression method");
    }
    if ((flags & FLAG_PRESET_DICTIONARY) != 0) {
        return failure.Because(EFI_ABORTED, "preset dictionary");
    }
    const auto inflater = TryMake<Inflater>(reader.Rest(), sink, failure);
    return inflater ? (*inflater)->Run() : failure.OutOfMemory(EFI_ABORTED);
}
