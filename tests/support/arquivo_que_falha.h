#pragma once
// A replacing file whose chosen system call fails with a given error number,
// as on a full disk or a failing device.

#include <cerrno>

#include "platform/replacingfile.h"

namespace testsupport {

class ArquivoQueFalha : public platform::ReplacingFile {
public:
    enum class Chamada { Escrita, Sincronia, Fechamento };
    ArquivoQueFalha(const QString& caminho, Chamada chamada, int erro)
        : platform::ReplacingFile(caminho), m_chamada(chamada), m_erro(erro) {}

protected:
    ssize_t writeSome(int fd, const char* dados, size_t tamanho) override
    {
        return m_chamada == Chamada::Escrita ? falha() : platform::ReplacingFile::writeSome(fd, dados, tamanho);
    }
    int syncFile(int fd) override
    {
        return m_chamada == Chamada::Sincronia ? int(falha()) : platform::ReplacingFile::syncFile(fd);
    }
    int closeFile(int fd) override
    {
        const int r = platform::ReplacingFile::closeFile(fd);
        return m_chamada == Chamada::Fechamento ? int(falha()) : r;
    }

private:
    ssize_t falha() const
    {
        errno = m_erro;
        return -1;
    }
    Chamada m_chamada;
    int m_erro;
};

} // namespace testsupport
