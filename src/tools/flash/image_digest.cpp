#include "tools/flash/image_digest.h"

#include <bearssl_hash.h>

Sha256Digest DigestOf(Bytes image) {
    br_sha256_context context;
    br_sha256_init(&context);
    br_sha256_update(&context, image.data(), image.size());
    Sha256Digest digest{};
    br_sha256_out(&context, digest.data());
    return digest;
}
