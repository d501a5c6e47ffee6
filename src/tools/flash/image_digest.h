// What tells one image's bytes from another's, where a path names only a place and a version only a release.
#pragma once

#include "protocols/hash_service.h"
#include "uefi/types.h"

// The SHA-256 of the bytes, worked out here: a digest that decides what is flashed depends on no other driver.
Sha256Digest DigestOf(Bytes image);
