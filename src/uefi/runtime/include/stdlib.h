// The part of the C general library that libc++ and FreeType use.
#pragma once

#include <stddef.h>

typedef struct {
    int quot, rem;
} div_t;
typedef struct {
    long quot, rem;
} ldiv_t;
typedef struct {
    long long quot, rem;
} lldiv_t;

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((noreturn)) void abort(void);
void qsort(void* elements, size_t count, size_t size, int (*compare)(const void*, const void*));
ldiv_t ldiv(long dividend, long divisor);
lldiv_t lldiv(long long dividend, long long divisor);
static inline int abs(int value) {
    return value < 0 ? -value : value;
}

#ifdef __cplusplus
}
#endif
