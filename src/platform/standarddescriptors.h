#pragma once
// A program started with its standard input, output or error closed (by
// cron, a service manager, `>&-`) would hand those numbers to the next files
// it opens: the database engine's shared lock and trace files would then
// receive what the program prints, and damage every other program that uses
// the engine. Each program therefore fills a closed descriptor 0, 1 or 2
// with /dev/null before anything else opens a file.

namespace platform {

// Bits of the standard descriptors that were closed: 1 << descriptor.
inline constexpr int kClosedInput = 1 << 0;
inline constexpr int kClosedOutput = 1 << 1;
inline constexpr int kClosedError = 1 << 2;

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed and
// returns which were (kClosed* bits). Call it first thing in main(), before
// the application object and the database client.
int openClosedStandardDescriptors();

} // namespace platform
