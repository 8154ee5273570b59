#pragma once
// The entry point every fuzz target defines. libFuzzer calls it when the
// targets are built with clang; replay_main.cpp calls it for each file of the
// seed corpus and the saved reproducers when they are built with g++.
//
// A target returns normally for every input: readers answer bad input with
// platform::Error, which the target catches. Anything else (a crash, a
// sanitizer report, another exception) is a fault.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
