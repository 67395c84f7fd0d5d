#pragma once

#include <cstdio>
#include <cstdlib>

// A broken expectation ends the run at once, so that the fuzzer reports
// the input (abort is what it watches for) and the replay test fails.
#define FUZZ_CHECK(condition)                                                             \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (false)
