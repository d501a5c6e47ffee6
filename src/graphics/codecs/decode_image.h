// Turns the bytes of an image file into pixels. The decoders keep no state and trust nothing in the file: one that is
// cut off, contradicts itself or uses a variant that they do not know gives an error and no picture.
#pragma once

#include "graphics/codecs/decode_failure.h"
#include "graphics/image.h"

enum ImageFormat {
    IMAGE_FORMAT_GIF = 1,
    IMAGE_FORMAT_JPEG = 2,
    IMAGE_FORMAT_PCX = 3,
    IMAGE_FORMAT_PNG = 4,
    // Anything else, which the callers then try as a BMP file.
    IMAGE_FORMAT_OTHER = 6,
};

ImageFormat DetectImageFormat(Bytes data);

// GIF, JPEG, PCX or PNG; EFI_UNSUPPORTED for anything else. An animated GIF gives its first picture (DecodeGif gives
// them all), and `unpainted` is the value of the pixels that a GIF leaves open.
Result<ImageRecord> DecodeImage(Bytes data, Pixel unpainted = 0);

// The same, and BMP besides: for the images of the firmware's volumes and those that the platform hands over.
Result<ImageRecord> DecodeImageOrBmp(Bytes data, Pixel unpainted = 0);

// The warning that these give for a file that does not decode, for a caller of a decoder itself. `format` is "GIF",
// "PNG" and so on, and `status` the decoder's error.
void ReportUndecodedImage(const char* format, const DecodeFailure& failure, EFI_STATUS status);
