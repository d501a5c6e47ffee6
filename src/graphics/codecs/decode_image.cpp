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

Result<ImageRecord> DecodeKnownFormat(ImageFormat format, Bytes data, Pixel unpainted) {
    switch (format) {
    case IMAGE_FORMAT_GIF:
        return TRY(DecodeGif(data, unpainted)).TakePicture();
    case IMAGE_FORMAT_JPEG:
        return DecodeJpeg(data);
    case IMAGE_FORMAT_PCX:
        return DecodePcx(data);
    case IMAGE_FORMAT_PNG:
        return DecodePng(data);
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

// The decoders print nothing; a file that does not decode is told here, with its format.
Result<ImageRecord> Reported(const char* format, Result<ImageRecord> image) {
    if (!image) {
        DebugPrint(DEBUG_WARN, "A %a image does not decode: %r\n", format, image.error());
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
    return Reported(FormatName(format), DecodeKnownFormat(format, data, unpainted));
}

Result<ImageRecord> DecodeImageOrBmp(Bytes data, Pixel unpainted) {
    return IsBmp(data) ? Reported("BMP", DecodeBmp(data)) : DecodeImage(data, unpainted);
}
