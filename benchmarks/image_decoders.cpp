// Our decoders against the usual libraries, each from the bytes of a file to new 32-bit pixels.
#include "benchmarks/figure.h"
#include "graphics/codecs/decode_image.h"
#include "tests/host/firmware/firmware.h"
#include "tests/host/support/host_file.h"

#include <gif_lib.h>
#include <png.h>
#include <spng.h>
#include <stb/stb_image.h>
#include <turbojpeg.h>

namespace {

// The pixels are freed before this returns, so releasing them is timed, as it is in the functions
// for the other libraries.
bool DecodeOurselves(Bytes file) {
    return DecodeImage(file).has_value();
}

bool DecodeWithLibpng(Bytes file) {
    png_image image{.version = PNG_IMAGE_VERSION};
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) {
        return false;
    }
    // The format is chosen after the header is read, because that call fills in the structure, and
    // before the size is computed, because the size depends on it.
    image.format = PNG_FORMAT_BGRA;
    // Memory left uninitialised keeps the clearing of a buffer that is about to be overwritten out
    // of the time.
    const auto pixels = std::make_unique_for_overwrite<UINT8[]>(PNG_IMAGE_SIZE(image));
    // A stride of 0 means rows without gaps. The library releases its own state here, whether or
    // not the decoding succeeds.
    return png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr) != 0;
}

bool DecodeWithLibspng(Bytes file) {
    spng_ctx* const context = spng_ctx_new(0);
    size_t size = 0;
    // Each call needs the one before it, and the chain stops at the first failure. This library
    // returns 0 for success, where libpng returns 0 for failure.
    bool decoded = context != nullptr && spng_set_png_buffer(context, file.data(), file.size()) == 0 &&
                   spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size) == 0;
    if (decoded) {
        const auto pixels = std::make_unique_for_overwrite<UINT8[]>(size);
        // The flag applies transparency that the file keeps in a separate chunk, so that the alpha
        // is complete.
        decoded = spng_decode_image(context, pixels.get(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
    }
    spng_ctx_free(context);
    return decoded;
}

// UserData points to the bytes not yet read, and each call cuts its piece off the front. With 10
// bytes left and 16 wanted it copies 10 and returns 10, and the next call returns 0, which tells
// the library that the file has ended.
int ReadForGiflib(GifFileType* gif, GifByteType* buffer, int wanted) {
    Bytes& rest = *static_cast<Bytes*>(gif->UserData);
    const Bytes piece = rest.first(std::min<UINTN>(wanted, rest.size()));
    std::ranges::copy(piece, buffer);
    rest = rest.subspan(piece.size());
    return static_cast<int>(piece.size());
}

// The library stops at the colour indices, so looking them up is added.
bool DecodeWithGiflib(Bytes file) {
    // The parameter is this call's own view of the file and serves as the read position, so every
    // decoding starts at the first byte.
    GifFileType* gif = DGifOpen(&file, ReadForGiflib, nullptr);
    const bool decoded = gif != nullptr && DGifSlurp(gif) == GIF_OK;
    if (decoded) {
        // One index is looked up for each pixel of the logical screen. This fits pictures whose
        // first image fills the screen and uses the global colour map.
        const int count = gif->SWidth * gif->SHeight;
        const auto pixels = std::make_unique_for_overwrite<Pixel[]>(count);
        const GifByteType* indices = gif->SavedImages[0].RasterBits;
        std::transform(indices, indices + count, pixels.get(), [colors = gif->SColorMap->Colors](GifByteType index) {
            return Pixel::FromRgb(colors[index].Red, colors[index].Green, colors[index].Blue);
        });
        // Nothing reads the pixels, so without these two calls the compiler could leave the lookup
        // out.
        benchmark::DoNotOptimize(pixels.get());
        benchmark::ClobberMemory();
    }
    DGifCloseFile(gif, nullptr);
    return decoded;
}

bool DecodeWithStb(Bytes file) {
    int width = 0;
    int height = 0;
    // The 4 asks for four channels whatever the file holds, so the output is 32 bits a pixel as
    // for the others.
    stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, nullptr, 4);
    const bool decoded = pixels != nullptr;
    stbi_image_free(pixels);
    return decoded;
}

bool DecodeWithLibjpegTurbo(Bytes file) {
    tjhandle const decoder = tjInitDecompress();
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    // The header is read first because the size of the buffer depends on it.
    bool decoded = decoder != nullptr && tjDecompressHeader3(decoder, file.data(), file.size(), &width, &height,
                                                             &subsampling, &colorspace) == 0;
    if (decoded) {
        // UINTN{4} comes first so that the whole product is computed in the wide type and not in
        // int.
        const auto pixels = std::make_unique_for_overwrite<UINT8[]>(UINTN{4} * width * height);
        // The 0 after the width is the pitch and stands for rows without gaps.
        decoded = tjDecompress2(decoder, file.data(), file.size(), pixels.get(), width, 0, height, TJPF_BGRA, 0) == 0;
    }
    tjDestroy(decoder);
    return decoded;
}

Work Decoding(const char* name, bool (*decode)(Bytes)) {
    // The pointers are copied into the lambda, which runs long after this returns, so `name` must
    // be a string that lasts, such as a literal.
    return [=](benchmark::State& state) {
        const host::Firmware firmware;
        // Read before the loop, so that no disk access is timed.
        const std::vector<UINT8> file = ReadHostFile(std::filesystem::path{PICTURES_DIR} / name);
        for (auto _ : state) {
            if (!decode(file)) {
                state.SkipWithError("The picture was refused.");
                break;
            }
        }
    };
}

// Both sides go through Decoding with the same file, so they differ in the decoder alone.
Figure Compare(const char* name, const char* file, double atMost, const char* library, bool (*reference)(Bytes)) {
    return {name, Decoding(file, DecodeOurselves), atMost, library, Decoding(file, reference)};
}

// A limit of 1 means that our decoder may be no slower than the library, and 1.3 allows it 30 per
// cent more time.
const Figure gFigures[] = {
    Compare("PNG decode, artwork with alpha", "artwork.png", 1.25, "libpng", DecodeWithLibpng),
    Compare("PNG decode, artwork with alpha", "artwork.png", 1, "libspng", DecodeWithLibspng),
    Compare("PNG decode, photograph", "photograph.png", 1.25, "libpng", DecodeWithLibpng),
    Compare("PNG decode, photograph", "photograph.png", 1, "libspng", DecodeWithLibspng),
    Compare("GIF decode, artwork", "artwork.gif", 1, "giflib", DecodeWithGiflib),
    Compare("GIF decode, photograph", "photograph.gif", 1, "giflib", DecodeWithGiflib),
    Compare("JPEG decode, 4:2:0", "420.jpg", 1, "stb_image", DecodeWithStb),
    Compare("JPEG decode, 4:2:0", "420.jpg", 1.3, "libjpeg-turbo", DecodeWithLibjpegTurbo),
    Compare("JPEG decode, 4:4:4", "444.jpg", 1, "stb_image", DecodeWithStb),
    Compare("JPEG decode, 4:4:4", "444.jpg", 1.3, "libjpeg-turbo", DecodeWithLibjpegTurbo),
};

} // namespace
