#include "platform/systemerror.h"

#include <cerrno>

namespace platform {

namespace {

struct TextoErro {
    int numero;
    const char* texto;
};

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
    {ECONNREFUSED, "Conexão recusada"},
    {ETIMEDOUT, "Tempo de conexão esgotado"},
    {EHOSTUNREACH, "Servidor inacessível"},
};

struct TextoTipo {
    QFileDevice::FileError tipo;
    const char* texto;
};

const TextoTipo kTipos[] = {
    {QFileDevice::ReadError, "Erro ao ler o arquivo"},
    {QFileDevice::WriteError, "Erro ao gravar o arquivo"},
    {QFileDevice::FatalError, "Erro grave no acesso ao arquivo"},
    {QFileDevice::ResourceError, "Faltam recursos do sistema (disco cheio ou arquivos abertos demais)"},
    {QFileDevice::OpenError, "Não foi possível abrir o arquivo"},
    {QFileDevice::AbortError, "Operação interrompida"},
    {QFileDevice::TimeOutError, "Tempo esgotado"},
    {QFileDevice::UnspecifiedError, "Erro não especificado no acesso ao arquivo"},
    {QFileDevice::RemoveError, "Não foi possível excluir o arquivo"},
    {QFileDevice::RenameError, "Não foi possível renomear o arquivo"},
    {QFileDevice::PositionError, "Não foi possível posicionar no arquivo"},
    {QFileDevice::ResizeError, "Não foi possível mudar o tamanho do arquivo"},
    {QFileDevice::PermissionsError, "Permissão negada"},
    {QFileDevice::CopyError, "Não foi possível copiar o arquivo"},
};

const char* textoDoNumero(int error)
{
    for (const TextoErro& t : kTextos)
        if (t.numero == error)
            return t.texto;
    return nullptr;
}

} // namespace

QString systemErrorText(int error)
{
    if (const char* texto = textoDoNumero(error))
        return QString::fromUtf8(texto);
    return QString::fromUtf8("Erro do sistema nº %1").arg(error);
}

QString systemErrorText(QFileDevice::FileError kind, int error)
{
    if (const char* texto = textoDoNumero(error))
        return QString::fromUtf8(texto);
    for (const TextoTipo& t : kTipos)
        if (t.tipo == kind)
            return QString::fromUtf8(t.texto);
    return QString::fromUtf8("Erro no acesso ao arquivo");
}

} // namespace platform
