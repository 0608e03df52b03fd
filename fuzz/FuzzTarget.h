#pragma once
// A fuzz target: LLVMFuzzerTestOneInput is called with every input. Built with libFuzzer when asked
// (`cmake --preset fuzz`, or the sanitizer build), and otherwise with ReplayMain.cpp, which runs each file of
// the given folders once, so the committed corpus runs in every test suite.
//
// A target aborts (through FuzzCheck) when it finds a property broken; crashes and sanitizer reports count
// as findings too.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

inline void FuzzCheck(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", what);
    std::abort();
}
