// FreeType leaves its validator and its rasteriser by a long jump.
#pragma once

// Ten general registers with the stack and instruction pointers, then XMM6 to XMM15.
typedef unsigned long long jmp_buf[10 + 2 * 10];

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((returns_twice)) int setjmp(jmp_buf state);
__attribute__((noreturn)) void longjmp(jmp_buf state, int value);

#ifdef __cplusplus
}
#endif
