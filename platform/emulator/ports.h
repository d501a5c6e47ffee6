// The emulator's own I/O ports. The driver's hardware seam is not for these: the platform is its other side.
#pragma once

#include "uefi/types.h"

inline UINT8 InByte(UINT16 port) {
    UINT8 value = 0;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

inline void OutByte(UINT16 port, UINT8 value) {
    asm volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}

inline void OutWord(UINT16 port, UINT16 value) {
    asm volatile("outw %0, %1" : : "a"(value), "Nd"(port));
}
