// The hexadecimal forms inside HII configuration strings. Other drivers read them, so the case of the digits matters.
// The decoders stop at the first character that is no digit.
#pragma once

#include "uefi/memory.h"

UINTN CountHexDigits(StringView text);

// A little-endian number: "1A2" is the bytes A2 01. It is written in upper case.
Result<Buffer<>> HexStringToBuffer(StringView digits);
String BufferToHexString(Bytes number);

// Four digits to a character, written in lower case.
String HexStringToCharString(StringView digits);
String CharStringToHexString(StringView text);

// Up to eight bytes are a number; more are a text, up to its NUL. Upper case.
String ValueToConfigString(Bytes value);

// A GUID or a device path: the bytes in memory order, in lower case.
String BytesToHexString(Bytes bytes);
