// Loaded with LD_PRELOAD into a command under test: the n-th rename() of the
// process whose new name ends with ".pdf" sends the process SIGTERM, just
// before it renames or just after, so that a test ends a run at a chosen
// moment of giving its files their names. The moment is read from the
// environment: MORVA_SINAL_NA_TROCA="<n>:antes" or "<n>:depois". Without it,
// rename() is the C library's.

#include <dlfcn.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

using Rename = int (*)(const char*, const char*);

bool terminaEmPdf(const char* nome)
{
    const size_t n = std::strlen(nome);
    return n >= 4 && std::strcmp(nome + n - 4, ".pdf") == 0;
}

std::atomic<int> trocas{0};

} // namespace

extern "C" int rename(const char* de, const char* para)
{
    static const Rename original = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const char* momento = std::getenv("MORVA_SINAL_NA_TROCA");
    char* quando = nullptr;
    const long qual = momento ? std::strtol(momento, &quando, 10) : 0;
    const bool aqui = qual > 0 && *quando == ':' && para && terminaEmPdf(para) && trocas.fetch_add(1) + 1 == qual;
    if (aqui && std::strcmp(quando, ":antes") == 0)
        ::kill(::getpid(), SIGTERM);
    const int feito = original(de, para);
    if (aqui && std::strcmp(quando, ":depois") == 0)
        ::kill(::getpid(), SIGTERM);
    return feito;
}
