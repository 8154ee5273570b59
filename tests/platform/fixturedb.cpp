// The embedded Firebird engine keeps threads and caches until the process
// ends, which leak detection reports (or crashes on) at exit. Weak, so the
// same setting of the shared test support takes its place when linked too.
extern "C" __attribute__((weak)) const char* __asan_default_options()
{
    return "detect_leaks=0";
}
