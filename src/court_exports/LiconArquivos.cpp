#include "court_exports/LiconArquivos.h"

#include <QFile>
#include <QFileInfo>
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
#include "platform/calclock.h"
#include "platform/systemerror.h"
#include "platform/text.h"

namespace licon {

const QString kArquivoDonos = QStringLiteral(".morva-licon-planilhas.json");
const QString kArquivoTrava = QStringLiteral(".morva-licon-planilhas.trava");

namespace {

const QString kPlanilhas = QStringLiteral("planilhas");
const QString kNome = QStringLiteral("arquivo");
const QString kTipo = QStringLiteral("tipo");
const QString kChave = QStringLiteral("chave");
const QString kRotulo = QStringLiteral("registro");
const QString kInstalacao = QStringLiteral("instalacao");
const QString kCnpj = QStringLiteral("cnpj");
const QString kBanco = QStringLiteral("banco");

using Donos = QMap<QString, DonoPlanilha>;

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

// The installation of an entry; none when the entry names none (written
// before lists named installations). False when it names one badly.
bool LeInstalacao(const QJsonObject& item, std::optional<InstalacaoLicon>& instalacao)
{
    if (!item.contains(kInstalacao))
        return true;
    const QJsonObject dados = item.value(kInstalacao).toObject();
    if (!dados.value(kCnpj).isString() || !dados.value(kBanco).isString() || dados.value(kBanco).toString().isEmpty())
        return false;
    instalacao = InstalacaoLicon{dados.value(kCnpj).toString(), dados.value(kBanco).toString()};
    return true;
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
        DonoPlanilha dono{{*tipo, item.value(kChave).toString(), item.value(kRotulo).toString()}, std::nullopt};
        if (!LeInstalacao(item, dono.instalacao))
            RecusaLista(caminho, QStringLiteral("a planilha %1 da lista não diz de qual instalação é").arg(posicao));
        donos.insert(nome, dono);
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

// The mode of the folder's own files (the list, its lock): readable by
// all and writable by whoever may write the folder, whatever the umask of
// the run that made them.
mode_t ModoDaPasta(int pasta)
{
    struct stat info {};
    mode_t modo = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    if (::fstat(pasta, &info) == 0)
        modo |= info.st_mode & (S_IWGRP | S_IWOTH);
    return modo;
}

// Gives a file of the folder this run made its mode, when this user owns it
// (left as it is where it cannot be changed).
void DaModo(int arquivo, int pasta)
{
    struct stat info {};
    if (arquivo >= 0 && pasta >= 0 && ::fstat(arquivo, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
        (void)::fchmod(arquivo, ModoDaPasta(pasta));
}

void GravaLista(const QString& caminho, const Donos& donos)
{
    QJsonArray planilhas;
    for (auto d = donos.cbegin(); d != donos.cend(); ++d) {
        QJsonObject item{{kNome, d.key()},
                         {kTipo, NomeDoTipo(d->registro.tipo)},
                         {kChave, d->registro.chave},
                         {kRotulo, d->registro.rotulo}};
        if (d->instalacao)
            item.insert(kInstalacao, QJsonObject{{kCnpj, d->instalacao->cnpj}, {kBanco, d->instalacao->banco}});
        planilhas.append(item);
    }
    // The folder's own list, read before it is written: rewritten under its
    // name, never through a link to another file the program reads.
    platform::ReplacingFile arquivo(caminho, platform::ReplacingFile::Role::OwnFile);
    if (!arquivo.open() || !arquivo.write(QJsonDocument(QJsonObject{{kPlanilhas, planilhas}}).toJson())
        || !arquivo.commit())
        throw platform::Error(QStringLiteral("Não foi possível gravar a lista das planilhas LICON desta pasta "
                                             "(\"%1\"): %2.")
                                  .arg(caminho, arquivo.errorText()));
    // Another user's run reads it next.
    const int lista = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int pasta = ::open(QFile::encodeName(QFileInfo(caminho).absolutePath()).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DaModo(lista, pasta);
    for (const int fd : {lista, pasta})
        if (fd >= 0)
            ::close(fd);
}

bool TravaExclusiva(int fd)
{
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// The folder's lock for the writers of its list, held while it lives: an
// exclusive flock on the folder itself, then on a regular file of the
// folder (never taken through a link), which runs of earlier versions
// locked alone. The file is made writable by whoever may write the folder;
// one that another user left and this one may not write is locked through a
// read-only descriptor, and one this user may not even read (or a flock a
// network folder refuses on it) leaves the folder's own lock to keep runs
// apart: no lock left behind ever stops a run.
class TravaDaLista {
public:
    explicit TravaDaLista(const QString& pasta) : m_caminho(platform::joinPath(pasta, kArquivoTrava))
    {
        if (const QString motivo = EntradaRecusada(m_caminho); !motivo.isEmpty())
            recusa(motivo);
        m_pasta = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool pastaTravada = m_pasta >= 0 && TravaExclusiva(m_pasta);
        const QByteArray caminho = QFile::encodeName(m_caminho);
        m_fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        int erro = errno;
        if (m_fd < 0 && erro == EACCES)
            m_fd = ::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            if (pastaTravada && erro == EACCES)
                return;
            recusa(platform::systemErrorText(erro));
        }
        struct stat info {};
        if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))
            recusa(platform::systemErrorText(platform::kNotRegularFile));
        DaModo(m_fd, m_pasta);
        if (!TravaExclusiva(m_fd) && !pastaTravada)
            recusa(platform::systemErrorText(errno));
    }
    ~TravaDaLista() { fecha(); }
    TravaDaLista(const TravaDaLista&) = delete;
    TravaDaLista& operator=(const TravaDaLista&) = delete;

private:
    // Closing releases the locks.
    void fecha()
    {
        for (int* fd : {&m_fd, &m_pasta}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }

    [[noreturn]] void recusa(const QString& motivo)
    {
        fecha();
        Recusa(QStringLiteral("a trava da lista"), m_caminho, motivo);
    }

    QString m_caminho;
    int m_pasta = -1;
    int m_fd = -1;
};

bool MesmoDono(const DonoPlanilha& dono, const RegistroLicon& registro, const InstalacaoLicon& instalacao)
{
    return dono.instalacao && *dono.instalacao == instalacao && dono.registro == registro;
}

// Removes a workbook a record left under its former name; answers why not.
QString ApagaPlanilha(const QString& caminho)
{
    if (QString motivo = EntradaRecusada(caminho); !motivo.isEmpty())
        return motivo;
    if (QString motivo = AbertaNoLibreOffice(caminho); !motivo.isEmpty())
        return motivo;
    if (::unlink(QFile::encodeName(caminho).constData()) != 0 && errno != ENOENT)
        return platform::systemErrorText(errno);
    return {};
}

} // namespace

QString JaGuardada(const DonoPlanilha& dono, const InstalacaoLicon& esta)
{
    QString deQuem;
    if (!dono.instalacao)
        deQuem = QStringLiteral(" anotada por uma versão anterior do programa, que não dizia a instalação (se for "
                                "desta, apague o arquivo e gere de novo)");
    else if (!(*dono.instalacao == esta))
        deQuem = QStringLiteral(" de outra instalação (%1)").arg(DescricaoInstalacao(*dono.instalacao));
    return QStringLiteral("o arquivo já guarda a planilha de %1%2 e não será substituído").arg(dono.registro.rotulo, deQuem);
}

DonosDasPlanilhas::DonosDasPlanilhas(const QString& pasta, const InstalacaoLicon& instalacao)
    : m_pasta(pasta), m_instalacao(instalacao), m_donos(LeLista(platform::joinPath(pasta, kArquivoDonos)))
{
}

std::optional<DonoPlanilha> DonosDasPlanilhas::outroDono(const QString& nome, const RegistroLicon& registro) const
{
    const auto dono = m_donos.constFind(nome);
    if (dono == m_donos.cend() || MesmoDono(*dono, registro, m_instalacao)
        || !platform::somethingAt(platform::joinPath(m_pasta, nome)))
        return std::nullopt;
    return *dono;
}

DonosDasPlanilhas::Donos DonosDasPlanilhas::releLista() const
{
    Donos donos = LeLista(platform::joinPath(m_pasta, kArquivoDonos));
    for (auto d = m_donos.cbegin(); d != m_donos.cend(); ++d)
        if (!donos.contains(d.key()))
            donos.insert(d.key(), d.value());
    return donos;
}

std::optional<DonoPlanilha> DonosDasPlanilhas::registra(const QString& nome, const RegistroLicon& registro)
{
    const TravaDaLista trava(m_pasta);
    // What other runs wrote down meanwhile, with what this one did.
    m_donos = releLista();
    if (const std::optional<DonoPlanilha> outro = outroDono(nome, registro))
        return outro;
    const auto dono = m_donos.constFind(nome);
    if (dono != m_donos.cend() && MesmoDono(*dono, registro, m_instalacao) && dono->registro.rotulo == registro.rotulo)
        return std::nullopt;
    m_donos.insert(nome, {registro, m_instalacao});
    GravaLista(platform::joinPath(m_pasta, kArquivoDonos), m_donos);
    return std::nullopt;
}

QStringList DonosDasPlanilhas::apagaSubstituidas(const RegistroLicon& registro, const QStringList& atuais,
                                                 QString& falha, QStringList& anteriores)
{
    falha.clear();
    anteriores.clear();
    const TravaDaLista trava(m_pasta);
    m_donos = releLista();
    QStringList apagadas;
    QStringList falhas;
    bool mudou = false;
    for (auto d = m_donos.begin(); d != m_donos.end();) {
        const QString caminho = platform::joinPath(m_pasta, d.key());
        if (!MesmoDono(*d, registro, m_instalacao) || atuais.contains(d.key())) {
            if (!d->instalacao && d->registro == registro && !atuais.contains(d.key())
                && platform::somethingAt(caminho))
                anteriores << caminho;
            ++d;
            continue;
        }
        const bool estava = platform::somethingAt(caminho) || !EntradaRecusada(caminho).isEmpty();
        if (const QString motivo = estava ? ApagaPlanilha(caminho) : QString(); !motivo.isEmpty()) {
            falhas << QStringLiteral("a planilha anterior \"%1\" não pôde ser apagada: %2").arg(d.key(), motivo);
            ++d;
            continue;
        }
        if (estava)
            apagadas << caminho;
        d = m_donos.erase(d);
        mudou = true;
    }
    if (mudou)
        GravaLista(platform::joinPath(m_pasta, kArquivoDonos), m_donos);
    falha = falhas.join(QStringLiteral("; "));
    return apagadas;
}

void ApagaSubstituidas(DonosDasPlanilhas& donos, ResultadoLicon& resultado)
{
    QList<RegistroLicon> marcados;
    for (const RegistroLicon& registro : std::as_const(resultado.marcados)) {
        QStringList atuais;
        for (int i = 0; i < resultado.comPlanilha.size(); ++i)
            if (resultado.comPlanilha[i] == registro)
                atuais << QFileInfo(resultado.produzidos[i]).fileName();
        QString falha;
        QStringList anteriores;
        resultado.apagadas << donos.apagaSubstituidas(registro, atuais, falha, anteriores);
        resultado.anteriores << anteriores;
        if (falha.isEmpty())
            marcados << registro;
        else
            resultado.pendentes.append({registro, falha});
    }
    resultado.marcados = marcados;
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

QString AbertaNoLibreOffice(const QString& arquivo)
{
    const platform::DocumentLock trava = platform::readDocumentLock(arquivo);
    if (!trava.present)
        return {};
    QString quem = QStringLiteral("outro usuário");
    if (!trava.user.isEmpty())
        quem = trava.host.isEmpty() ? trava.user : QStringLiteral("%1 em %2").arg(trava.user, trava.host);
    return QStringLiteral("está aberto no LibreOffice por %1 (trava \"%2\"); feche-o e gere de novo")
        .arg(platform::replaceControlChars(quem), platform::documentLockFile(arquivo));
}

} // namespace licon

