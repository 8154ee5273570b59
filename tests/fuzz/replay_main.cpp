// Runs a fuzz target over files, without libFuzzer: every argument is a file
// or a folder whose files (sorted by name, not recursive) are fed to the
// target one by one, so the run is the same every time. Prints one line per
// file and exits 0 when every input was handled; a fault aborts the program.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzztarget.h"

namespace fs = std::filesystem;

// Qt keeps some allocations until the process ends; leak reports would only
// show those (scripts/fuzz.sh runs the libFuzzer programs the same way).
extern "C" __attribute__((weak)) const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

std::vector<fs::path> inputsOf(const fs::path& arg)
{
    std::vector<fs::path> files;
    if (fs::is_directory(arg)) {
        for (const auto& entry : fs::directory_iterator(arg))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(arg)) {
        files.push_back(arg);
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        if (!fs::exists(argv[i])) {
            std::fprintf(stderr, "replay: %s does not exist\n", argv[i]);
            return 2;
        }
        for (const fs::path& file : inputsOf(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
            std::printf("replay: %s (%zu bytes)\n", file.c_str(), bytes.size());
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++count;
        }
    }
    std::printf("replay: %d inputs handled\n", count);
    return count > 0 ? 0 : 2;
}
