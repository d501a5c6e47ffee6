// There is no standard I/O in firmware; libc++'s character traits only need these two names.
#pragma once

#define EOF (-1)

#ifdef __cplusplus
extern "C"
#endif
    int
    remove(const char* path);
