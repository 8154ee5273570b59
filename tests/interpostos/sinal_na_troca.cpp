// Loaded with LD_PRELOAD into a command under test, to end or slow a run at
// the moments it gives its files their names:
// - MORVA_SINAL_NA_TROCA="<n>:antes" or "<n>:depois", optionally followed by
//   ":<signal number>" (SIGTERM unless given): the n-th rename() of the
//   process whose new name ends with ".pdf" sends the process that signal,
//   just before it renames or just after;
// - MORVA_PAUSA_NA_TROCA="<ms>": every rename() of the process waits that
//   long first (a slow disk or network folder), so that a test can run
//   another command while this one is under way.
// Without them, rename() is the C library's.

#include <dlfcn.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <unistd.h>

namespace {

using Rename = int (*)(const char*, const char*);

bool terminaEmPdf(const char* nome)
{
    const size_t n = std::strlen(nome);
    return n >= 4 && std::strcmp(nome + n - 4, ".pdf") == 0;
}

std::atomic<int> trocas{0};

void pausa()
{
    const char* ms = std::getenv("MORVA_PAUSA_NA_TROCA");
    const long espera = ms ? std::strtol(ms, nullptr, 10) : 0;
    if (espera <= 0)
        return;
    timespec t{espera / 1000, (espera % 1000) * 1000000L};
    while (::nanosleep(&t, &t) != 0) {
    }
}

} // namespace

extern "C" int rename(const char* de, const char* para)
{
    static const Rename original = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    pausa();
    const char* momento = std::getenv("MORVA_SINAL_NA_TROCA");
    char* quando = nullptr;
    const long qual = momento ? std::strtol(momento, &quando, 10) : 0;
    const bool aqui = qual > 0 && *quando == ':' && para && terminaEmPdf(para) && trocas.fetch_add(1) + 1 == qual;
    const char* resto = aqui ? quando + 1 : "";
    const char* numero = std::strchr(resto, ':');
    const int sinal = numero ? int(std::strtol(numero + 1, nullptr, 10)) : SIGTERM;
    const size_t palavra = numero ? size_t(numero - resto) : std::strlen(resto);
    if (aqui && std::strncmp(resto, "antes", palavra) == 0 && palavra == 5)
        ::kill(::getpid(), sinal);
    const int feito = original(de, para);
    if (aqui && std::strncmp(resto, "depois", palavra) == 0 && palavra == 6)
        ::kill(::getpid(), sinal);
    return feito;
}
