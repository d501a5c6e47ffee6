#include "graphics/codecs/decode_image.h"

#include "core/debug.h"
#include "graphics/codecs/bmp.h"
#include "graphics/codecs/gif.h"
#include "graphics/codecs/jpeg.h"
#include "graphics/codecs/pcx.h"
#include "graphics/codecs/png.h"

ImageFormat DetectImageFormat(Bytes data) {
    if (IsGif(data)) {
        return IMAGE_FORMAT_GIF;
    }
    if (IsJpeg(data)) {
        return IMAGE_FORMAT_JPEG;
    }
    if (IsPcx(data)) {
        return IMAGE_FORMAT_PCX;
    }
    return IsPng(data) ? IMAGE_FORMAT_PNG : IMAGE_FORMAT_OTHER;
}

namespace {

Result<ImageRecord> DecodeKnownFormat(ImageFormat format, Bytes data, Pixel unpainted, DecodeFailure& failure) {
    switch (format) {
    case IMAGE_FORMAT_GIF:
        return TRY(DecodeGif(data, unpainted, failure)).TakePicture();
    case IMAGE_FORMAT_JPEG:
        return DecodeJpeg(data, failure);
    case IMAGE_FORMAT_PCX:
        return DecodePcx(data, failure);
    case IMAGE_FORMAT_PNG:
        return DecodePng(data, failure);
    default:
        return EFI_UNSUPPORTED;
    }
}

const char* FormatName(ImageFormat format) {
    switch (format) {
    case IMAGE_FORMAT_GIF:
        return "GIF";
    case IMAGE_FORMAT_JPEG:
        return "JPEG";
    case IMAGE_FORMAT_PCX:
        return "PCX";
    default:
        return "PNG";
    }
}

// The decoders print nothing; a file that does not decode is told here, with its format and the decoder's cause.
Result<ImageRecord> Reported(const char* format, const DecodeFailure& failure, Result<ImageRecord> image) {
    if (!image) {
        ReportUndecodedImage(format, failure, image.error());
    }
    return image;
}

} // namespace

Result<ImageRecord> DecodeImage(Bytes data, Pixel unpainted) {
    const ImageFormat format = DetectImageFormat(data);
    if (format == IMAGE_FORMAT_OTHER) {
        DebugPrint(DEBUG_WARN, "The image is of no format that setup decodes\n");
        return EFI_UNSUPPORTED;
    }
    DecodeFailure failure;
    return Reported(FormatName(format), failure, DecodeKnownFormat(format, data, unpainted, failure));
}

Result<ImageRecord> DecodeImageOrBmp(Bytes data, Pixel unpainted) {
    if (!IsBmp(data)) {
        return DecodeImage(data, unpainted);
    }
    DecodeFailure failure;
    return Reported("BMP", failure, DecodeBmp(data, failure));
}

void ReportUndecodedImage(const char* format, const DecodeFailure& failure, EFI_STATUS status) {
    DebugPrint(DEBUG_WARN, "A %a image does not decode: %a (%r)\n", format, failure.CauseOf(status), status);
}
