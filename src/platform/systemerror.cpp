/*
 * Translates an error number into a Portuguese message by scanning a fixed table of pairs in order
 * and, when nothing matches, formatting the number into a generic text. The table mixes the C
 * library's errno values with the program's own negative codes, so one lookup serves both kinds;
 * each text is decoded from UTF-8 at every call.
 */
#include "platform/systemerror.h"

#include <cerrno>

namespace platform {

namespace {

// One row of the table: an error number and its message as a UTF-8 literal.
struct TextoErro {
    int numero;
    const char* texto;
};

// If two rows ever shared a number, only the first would be reached, because the scan stops at the
// first match.
const TextoErro kTextos[] = {
    {EACCES, "Permissão negada"},
    {EPERM, "Operação não permitida"},
    {EROFS, "Sistema de arquivos somente para leitura"},
    {ENOSPC, "Não há espaço disponível no disco"},
    {EDQUOT, "Cota de disco excedida"},
    {ENOENT, "Arquivo ou pasta não encontrado"},
    {ENOTDIR, "Um arquivo ocupa o lugar de uma pasta do caminho"},
    {EISDIR, "O caminho indica uma pasta, não um arquivo"},
    {EEXIST, "O arquivo já existe"},
    {ENAMETOOLONG, "Nome de arquivo muito longo"},
    {EMFILE, "Arquivos abertos demais"},
    {ENFILE, "Arquivos abertos demais no sistema"},
    {EIO, "Erro de entrada e saída no disco"},
    {EFBIG, "Arquivo grande demais"},
    {EBUSY, "Recurso ocupado"},
    {ETXTBSY, "Arquivo em uso"},
    {EINVAL, "Argumento inválido"},
    {ENOTEMPTY, "A pasta não está vazia"},
    {EPIPE, "O programa que lia a saída já a fechou"},
    {ELOOP, "Muitos níveis de links simbólicos no caminho (um laço de links)"},
    {EBADF, "Descritor de arquivo inválido"},
    {kNotRegularFile, "O caminho indica um dispositivo, um pipe ou um soquete, não um arquivo comum"},
    {kReadByProgram, "O caminho leva a um arquivo que o programa lê, que nenhuma saída substitui"},
    {kReadFolder, "O caminho é o de um arquivo que o programa lê na sua pasta, e nenhuma saída toma esse nome"},
    {kProgramStateFile, "O caminho leva a um arquivo de controle do programa, que nenhuma saída substitui"},
    {kOtherKind, "O arquivo é de outro tipo, e uma saída só substitui um arquivo vazio ou do seu tipo"},
    {kFolderLocked, "A pasta está em uso por outra execução do programa, que grava arquivos nela"},
    {kProtectedFile, "O arquivo é de outro usuário, e esta pasta só deixa o dono de um arquivo substituí-lo"},
    {ECONNREFUSED, "Conexão recusada"},
    {ETIMEDOUT, "Tempo de conexão esgotado"},
    {EHOSTUNREACH, "Servidor inacessível"},
};

} // namespace

QString systemErrorText(int error)
{
    // A linear scan over a short table; the first row with an equal number wins.
    for (const TextoErro& t : kTextos)
        if (t.numero == error)
            return QString::fromUtf8(t.texto);
    // For example, an unlisted 9999 gives "Erro do sistema nº 9999".
    return QString::fromUtf8("Erro do sistema nº %1").arg(error);
}

} // namespace platform
