#include "graphics/codecs/decode_image.h"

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

Result<ImageRecord> DecodeImage(Bytes data, Pixel unpainted) {
    switch (DetectImageFormat(data)) {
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

Result<ImageRecord> DecodeImageOrBmp(Bytes data, Pixel unpainted) {
    return IsBmp(data) ? DecodeBmp(data) : DecodeImage(data, unpainted);
}
