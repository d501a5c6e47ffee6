// libc++'s character traits name this type, and look for it here.
#pragma once

typedef struct {
    int State;
} mbstate_t;
