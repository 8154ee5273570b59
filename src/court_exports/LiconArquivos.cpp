#include "court_exports/LiconArquivos.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/replacingfile.h"
#include "platform/systemerror.h"

namespace licon {

const QString kArquivoDonos = QStringLiteral(".morva-licon-planilhas.json");
const QString kArquivoTrava = QStringLiteral(".morva-licon-planilhas.trava");

namespace {

const QString kPlanilhas = QStringLiteral("planilhas");
const QString kNome = QStringLiteral("arquivo");
const QString kTipo = QStringLiteral("tipo");
const QString kChave = QStringLiteral("chave");
const QString kRotulo = QStringLiteral("registro");

using Donos = QMap<QString, RegistroLicon>;

QString NomeDoTipo(RegistroLicon::Tipo tipo)
{
    return tipo == RegistroLicon::Tipo::Contrato ? QStringLiteral("contrato") : QStringLiteral("licitacao");
}

std::optional<RegistroLicon::Tipo> TipoDoNome(const QString& nome)
{
    if (nome == QLatin1String("contrato"))
        return RegistroLicon::Tipo::Contrato;
    if (nome == QLatin1String("licitacao"))
        return RegistroLicon::Tipo::Licitacao;
    return std::nullopt;
}

// What the user reads of the list (or its lock) that cannot be used: what
// it is and what to do, never the words of a court table.
[[noreturn]] void Recusa(const QString& oQue, const QString& caminho, const QString& motivo)
{
    throw platform::Error(QStringLiteral("Não foi possível usar %1 das planilhas LICON desta pasta (\"%2\"): %3.\r"
                                         "Apague-a ou escolha outra pasta.")
                              .arg(oQue, caminho, motivo));
}

[[noreturn]] void RecusaLista(const QString& caminho, const QString& motivo)
{
    Recusa(QStringLiteral("a lista"), caminho, motivo);
}

Donos Interpreta(const QString& caminho, const QByteArray& dados)
{
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(dados, &erro);
    if (erro.error != QJsonParseError::NoError)
        RecusaLista(caminho, QStringLiteral("o texto não é uma lista de planilhas do LICON (posição %1)").arg(erro.offset + 1));
    if (!documento.isObject() || !documento.object().value(kPlanilhas).isArray())
        RecusaLista(caminho, QStringLiteral("o texto não é uma lista de planilhas do LICON"));
    Donos donos;
    int posicao = 0;
    for (const QJsonValue& valor : documento.object().value(kPlanilhas).toArray()) {
        ++posicao;
        const QJsonObject item = valor.toObject();
        const std::optional<RegistroLicon::Tipo> tipo = TipoDoNome(item.value(kTipo).toString());
        const QString nome = item.value(kNome).toString();
        if (!valor.isObject() || !tipo || nome.isEmpty() || !item.value(kChave).isString())
            RecusaLista(caminho, QStringLiteral("a planilha %1 da lista não tem arquivo, tipo e chave").arg(posicao));
        donos.insert(nome, {*tipo, item.value(kChave).toString(), item.value(kRotulo).toString()});
    }
    return donos;
}

// The list of the folder, empty when none is there.
Donos LeLista(const QString& caminho)
{
    if (const QString motivo = EntradaRecusada(caminho); !motivo.isEmpty())
        RecusaLista(caminho, motivo);
    if (!platform::somethingAt(caminho))
        return {};
    platform::InputFile lista;
    QByteArray dados;
    if (lista.open(caminho, platform::FileKind::DataTable) != platform::InputFile::Opened || !lista.readAll(dados))
        RecusaLista(caminho, lista.reason());
    return Interpreta(caminho, dados);
}

void GravaLista(const QString& caminho, const Donos& donos)
{
    QJsonArray planilhas;
    for (auto d = donos.cbegin(); d != donos.cend(); ++d)
        planilhas.append(QJsonObject{{kNome, d.key()},
                                     {kTipo, NomeDoTipo(d->tipo)},
                                     {kChave, d->chave},
                                     {kRotulo, d->rotulo}});
    // The folder's own list, read before it is written: rewritten under its
    // name, never through a link to another file the program reads.
    platform::ReplacingFile arquivo(caminho, platform::ReplacingFile::Role::OwnFile);
    if (!arquivo.open() || !arquivo.write(QJsonDocument(QJsonObject{{kPlanilhas, planilhas}}).toJson())
        || !arquivo.commit())
        throw platform::Error(QStringLiteral("Não foi possível gravar a lista das planilhas LICON desta pasta "
                                             "(\"%1\"): %2.")
                                  .arg(caminho, arquivo.errorText()));
}

// The folder's lock for the writers of its list, held while it lives: an
// exclusive flock on a regular file of the folder, never taken through a
// link.
class TravaDaLista {
public:
    explicit TravaDaLista(const QString& pasta) : m_caminho(platform::joinPath(pasta, kArquivoTrava))
    {
        if (const QString motivo = EntradaRecusada(m_caminho); !motivo.isEmpty())
            recusa(motivo);
        m_fd = ::open(QFile::encodeName(m_caminho).constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                      0666);
        if (m_fd < 0)
            recusa(platform::systemErrorText(errno));
        struct stat info {};
        if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))
            recusa(platform::systemErrorText(platform::kNotRegularFile));
        while (::flock(m_fd, LOCK_EX) != 0)
            if (errno != EINTR)
                recusa(platform::systemErrorText(errno));
    }
    ~TravaDaLista()
    {
        if (m_fd >= 0)
            ::close(m_fd);   // which releases the lock
    }
    TravaDaLista(const TravaDaLista&) = delete;
    TravaDaLista& operator=(const TravaDaLista&) = delete;

private:
    [[noreturn]] void recusa(const QString& motivo)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        Recusa(QStringLiteral("a trava da lista"), m_caminho, motivo);
    }

    QString m_caminho;
    int m_fd = -1;
};

} // namespace

DonosDasPlanilhas::DonosDasPlanilhas(const QString& pasta)
    : m_pasta(pasta), m_donos(LeLista(platform::joinPath(pasta, kArquivoDonos)))
{
}

std::optional<RegistroLicon> DonosDasPlanilhas::outroDono(const QString& nome, const RegistroLicon& registro) const
{
    const auto dono = m_donos.constFind(nome);
    if (dono == m_donos.cend() || *dono == registro || !platform::somethingAt(platform::joinPath(m_pasta, nome)))
        return std::nullopt;
    return *dono;
}

std::optional<RegistroLicon> DonosDasPlanilhas::registra(const QString& nome, const RegistroLicon& registro)
{
    const TravaDaLista trava(m_pasta);
    const QString caminho = platform::joinPath(m_pasta, kArquivoDonos);
    // What other runs wrote down meanwhile, with what this one did.
    Donos donos = LeLista(caminho);
    for (auto d = m_donos.cbegin(); d != m_donos.cend(); ++d)
        if (!donos.contains(d.key()))
            donos.insert(d.key(), d.value());
    m_donos = donos;
    if (const std::optional<RegistroLicon> outro = outroDono(nome, registro))
        return outro;
    const auto dono = m_donos.constFind(nome);
    if (dono != m_donos.cend() && *dono == registro && dono->rotulo == registro.rotulo)
        return std::nullopt;
    m_donos.insert(nome, registro);
    GravaLista(caminho, m_donos);
    return std::nullopt;
}

QString EntradaRecusada(const QString& arquivo)
{
    // What a link leads to, when it is no regular file, says most.
    if (const QString naoComum = platform::notRegularFileReason(arquivo); !naoComum.isEmpty())
        return naoComum;
    struct stat info {};
    if (::lstat(QFile::encodeName(arquivo).constData(), &info) != 0)
        return errno == ENOENT ? QString() : platform::systemErrorText(errno);
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("é um link simbólico, e o programa não grava através de um link");
    return {};
}

} // namespace licon
