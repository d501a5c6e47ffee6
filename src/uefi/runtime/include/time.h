// libc++'s <atomic> names this type on its way through <chrono>.
#pragma once

typedef long long time_t;
