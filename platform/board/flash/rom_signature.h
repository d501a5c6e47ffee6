// A ROM image is signed with RSA-2048 (PKCS #1 v1.5) over the SHA-256 of all its other bytes; see builder/rom.py.
#pragma once

#include "uefi/status.h"

// Against the public key that the running firmware carries.
EFI_STATUS VerifyRomSignature(Bytes image);
