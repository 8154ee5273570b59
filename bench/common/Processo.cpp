#include "Processo.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace bench {

ResultadoProcesso Executa(const QString& programa, const QStringList& argumentos,
                          const QString& arquivoSaida)
{
    std::vector<QByteArray> textos{programa.toLocal8Bit()};
    for (const QString& a : argumentos)
        textos.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    const QByteArray saida = arquivoSaida.toLocal8Bit();
    posix_spawn_file_actions_addopen(&acoes, 1, saida.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    ResultadoProcesso resultado;
    QElapsedTimer relogio;
    relogio.start();
    pid_t pid = 0;
    const int falha = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (falha != 0)
        return resultado;
    int estado = 0;
    rusage uso{};
    if (wait4(pid, &estado, 0, &uso) < 0)
        return resultado;
    resultado.paredeNs = relogio.nsecsElapsed();
    resultado.picoKb = uso.ru_maxrss;
    if (WIFEXITED(estado))
        resultado.codigo = WEXITSTATUS(estado);
    return resultado;
}

} // namespace bench
