#include "court_exports/LiconLista.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "court_exports/LiconArquivos.h"
#include "court_exports/LiconExecucoes.h"
#include "court_exports/LiconNomes.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/systemerror.h"
#include "platform/text.h"
#include "platform/workfiles.h"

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
const QString kId = QStringLiteral("id");
const QString kCnpj = QStringLiteral("cnpj");
const QString kBanco = QStringLiteral("banco");
const QString kLugar = QStringLiteral("lugar");
const QString kCaminho = QStringLiteral("caminho");
const QString kPorta = QStringLiteral("porta");
const QString kMaquina = QStringLiteral("maquina");
const QString kEnderecos = QStringLiteral("enderecos");
const QString kEstado = QStringLiteral("estado");
const QString kExecucao = QStringLiteral("execucao");
const QString kReservadaEm = QStringLiteral("reservada_em");
const QString kArquivoDaExecucao = QStringLiteral("arquivo_da_execucao");
const QString kExecucaoDe = QStringLiteral("execucao_de");

// ".morva-licon-planilhas.<n>.json", and its temporary files
// ".morva-licon-planilhas.<n>.json.<pid>.tmp".
const QRegularExpression kGeracao(QStringLiteral(R"(^\.morva-licon-planilhas\.([1-9][0-9]{0,17})\.json$)"));
const QRegularExpression kTemporario(QStringLiteral(R"(^\.morva-licon-planilhas\.[0-9]+\.json\.[0-9]+\.tmp$)"));
// A temporary file older than this is left by a run that stopped.
constexpr qint64 kTemporarioAbandonadoSegundos = 600;
// Generations saved by others while the lock did not hold, in a row.
constexpr int kTentativas = 8;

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

QString NomeDoEstado(EstadoPlanilha estado)
{
    return estado == EstadoPlanilha::Reservada ? QStringLiteral("reservada") : QStringLiteral("gravada");
}

// What the user reads of the list that cannot be used: what it is and what
// to do. Taking the file away leaves the workbooks of the folder to no
// known owner, which no run replaces: the message says so.
[[noreturn]] void RecusaLista(const QString& caminho, const QString& motivo)
{
    throw platform::Error(QStringLiteral("Não foi possível usar a lista das planilhas LICON desta pasta (\"%1\"): %2.\r"
                                         "Gere em outra pasta. Se tirar este arquivo da pasta, nenhuma planilha que já "
                                         "está nela será substituída: cada registro que quiser uma delas ficará "
                                         "pendente, com o motivo, até que ela seja tirada da pasta.")
                              .arg(caminho, motivo));
}

// The generation of each file of the folder that is one, by number.
QMap<qint64, QString> Geracoes(const QString& pasta)
{
    QMap<qint64, QString> geracoes;
    const QStringList nomes = QDir(pasta).entryList({QStringLiteral(".morva-licon-planilhas.*")},
                                                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& nome : nomes)
        if (const QRegularExpressionMatch m = kGeracao.match(nome); m.hasMatch())
            geracoes.insert(m.captured(1).toLongLong(), nome);
    return geracoes;
}

// The place of an installation's database an entry names (none: not
// known, as a version before wrote it). False when it names one badly.
bool LeLugar(const QJsonObject& dados, LugarDoBanco& lugar)
{
    if (!dados.contains(kLugar))
        return true;
    const QJsonObject l = dados.value(kLugar).toObject();
    if (!l.value(kCaminho).isString() || l.value(kCaminho).toString().isEmpty() || !l.value(kPorta).isString()
        || !l.value(kMaquina).isString() || !l.value(kEnderecos).isArray())
        return false;
    lugar.caminho = l.value(kCaminho).toString();
    lugar.porta = l.value(kPorta).toString();
    lugar.maquina = l.value(kMaquina).toString();
    for (const QJsonValue& e : l.value(kEnderecos).toArray()) {
        if (!e.isString())
            return false;
        lugar.enderecos << e.toString();
    }
    return true;
}

QJsonObject TextoDoLugar(const LugarDoBanco& lugar)
{
    return {{kCaminho, lugar.caminho},
            {kPorta, lugar.porta},
            {kMaquina, lugar.maquina},
            {kEnderecos, QJsonArray::fromStringList(lugar.enderecos)}};
}

// The installation an entry names; none when it names none (written before
// lists named installations). False when it names one badly.
bool LeInstalacao(const QJsonObject& item, std::optional<InstalacaoLicon>& instalacao)
{
    if (!item.contains(kInstalacao))
        return true;
    const QJsonObject dados = item.value(kInstalacao).toObject();
    const QJsonValue id = dados.value(kId);
    if (!dados.value(kCnpj).isString() || !dados.value(kBanco).isString() || dados.value(kBanco).toString().isEmpty()
        || !(id.isUndefined() || (id.isString() && !id.toString().isEmpty())))
        return false;
    LugarDoBanco lugar;
    if (!LeLugar(dados, lugar))
        return false;
    instalacao = InstalacaoLicon{id.toString(), dados.value(kCnpj).toString(), dados.value(kBanco).toString(), {}, lugar};
    return true;
}

// One entry of the list, or why it is refused.
QString LeEntrada(const QJsonValue& valor, QString& nome, EntradaLista& entrada)
{
    if (!valor.isObject())
        return QStringLiteral("não é uma anotação de planilha");
    const QJsonObject item = valor.toObject();
    if (!item.value(kNome).isString() || item.value(kNome).toString().isEmpty())
        return QStringLiteral("não diz o arquivo");
    nome = item.value(kNome).toString();
    if (QString motivo = NomeRecusado(nome); !motivo.isEmpty())
        return motivo;
    const std::optional<RegistroLicon::Tipo> tipo = TipoDoNome(item.value(kTipo).toString());
    if (!tipo || !item.value(kChave).isString())
        return QStringLiteral("não diz o registro");
    entrada.registro = {*tipo, item.value(kChave).toString(), item.value(kRotulo).toString()};
    if (!LeInstalacao(item, entrada.instalacao))
        return QStringLiteral("não diz de qual instalação é");
    const QString estado = item.value(kEstado).toString(NomeDoEstado(EstadoPlanilha::Gravada));
    if (estado == NomeDoEstado(EstadoPlanilha::Reservada))
        entrada.estado = EstadoPlanilha::Reservada;
    else if (estado != NomeDoEstado(EstadoPlanilha::Gravada))
        return QStringLiteral("tem um estado desconhecido");
    entrada.execucao = item.value(kExecucao).toString();
    entrada.reservadaEm = QDateTime::fromString(item.value(kReservadaEm).toString(), Qt::ISODate);
    // The run's file is named by its identifier, never by what the entry says.
    if (item.contains(kArquivoDaExecucao)) {
        const QString arquivo = ArquivoDaExecucao(entrada.execucao);
        if (arquivo.isEmpty() || item.value(kArquivoDaExecucao).toString() != arquivo)
            return QStringLiteral("não diz bem a execução que a reservou");
        entrada.comArquivoDaExecucao = true;
    }
    entrada.execucaoDe = platform::replaceControlChars(item.value(kExecucaoDe).toString());
    return {};
}

ListaDaPasta Interpreta(const QString& caminho, const QByteArray& dados)
{
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(dados, &erro);
    if (erro.error != QJsonParseError::NoError)
        RecusaLista(caminho, QStringLiteral("o texto não é uma lista de planilhas do LICON (posição %1)").arg(erro.offset + 1));
    if (!documento.isObject() || !documento.object().value(kPlanilhas).isArray())
        RecusaLista(caminho, QStringLiteral("o texto não é uma lista de planilhas do LICON"));
    struct Lida {
        int posicao;
        QString nome;
        EntradaLista entrada;
        QString motivo;
    };
    QList<Lida> lidas;
    QMap<QString, int> vezes;
    for (const QJsonValue& valor : documento.object().value(kPlanilhas).toArray()) {
        Lida lida{int(lidas.size()) + 1, {}, {}, {}};
        lida.motivo = LeEntrada(valor, lida.nome, lida.entrada);
        if (lida.motivo.isEmpty())
            ++vezes[lida.nome];
        lidas << lida;
    }
    ListaDaPasta lista;
    for (Lida& lida : lidas) {
        // A file two entries name has no owner the list can tell.
        if (lida.motivo.isEmpty() && vezes.value(lida.nome) > 1)
            lida.motivo = QStringLiteral("outra anotação diz o mesmo arquivo");
        if (lida.motivo.isEmpty())
            lista.entradas.insert(lida.nome, lida.entrada);
        else
            lista.recusadas << QStringLiteral("anotação %1 (arquivo \"%2\"): %3")
                                   .arg(lida.posicao)
                                   .arg(platform::replaceControlChars(lida.nome), lida.motivo);
    }
    return lista;
}

ListaDaPasta LeArquivo(const QString& caminho)
{
    if (const QString motivo = EntradaRecusada(caminho); !motivo.isEmpty())
        RecusaLista(caminho, motivo);
    platform::InputFile lista;
    QByteArray dados;
    if (lista.open(caminho, platform::FileKind::DataTable) != platform::InputFile::Opened || !lista.readAll(dados))
        RecusaLista(caminho, lista.reason());
    return Interpreta(caminho, dados);
}

QByteArray TextoDaLista(const ListaDaPasta& lista)
{
    QJsonArray planilhas;
    for (auto e = lista.entradas.cbegin(); e != lista.entradas.cend(); ++e) {
        QJsonObject item{{kNome, e.key()},
                         {kTipo, NomeDoTipo(e->registro.tipo)},
                         {kChave, e->registro.chave},
                         {kRotulo, e->registro.rotulo},
                         {kEstado, NomeDoEstado(e->estado)}};
        if (e->instalacao) {
            QJsonObject instalacao{{kCnpj, e->instalacao->cnpj}, {kBanco, e->instalacao->banco}};
            if (!e->instalacao->id.isEmpty())
                instalacao.insert(kId, e->instalacao->id);
            if (e->instalacao->lugar.conhecido())
                instalacao.insert(kLugar, TextoDoLugar(e->instalacao->lugar));
            item.insert(kInstalacao, instalacao);
        }
        if (e->estado == EstadoPlanilha::Reservada) {
            item.insert(kExecucao, e->execucao);
            item.insert(kReservadaEm, e->reservadaEm.toString(Qt::ISODate));
            if (e->comArquivoDaExecucao)
                item.insert(kArquivoDaExecucao, ArquivoDaExecucao(e->execucao));
            if (!e->execucaoDe.isEmpty())
                item.insert(kExecucaoDe, e->execucaoDe);
        }
        planilhas.append(item);
    }
    return QJsonDocument(QJsonObject{{kPlanilhas, planilhas}}).toJson();
}

[[noreturn]] void FalhaAoGravar(const QString& caminho, int erro)
{
    throw platform::Error(QStringLiteral("Não foi possível gravar a lista das planilhas LICON desta pasta (\"%1\"): %2.")
                              .arg(caminho, platform::systemErrorText(erro)));
}

// Writes the whole text into a new file of its own; the file is flushed to
// disk before this answers.
void GravaTemporario(const QByteArray& caminho, const QString& nome, const QByteArray& texto)
{
    const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        FalhaAoGravar(nome, errno);
    // Readable by every user of the folder, whatever the umask; never
    // written again.
    (void)::fchmod(fd, 0644);
    qsizetype escrito = 0;
    int erro = 0;
    while (escrito < texto.size() && erro == 0) {
        const ssize_t n = ::write(fd, texto.constData() + escrito, size_t(texto.size() - escrito));
        if (n > 0)
            escrito += n;
        else if (n < 0 && errno != EINTR)
            erro = errno;
    }
    if (erro == 0 && ::fsync(fd) != 0)
        erro = errno;
    if (::close(fd) != 0 && erro == 0)
        erro = errno;
    if (erro != 0) {
        ::unlink(caminho.constData());
        FalhaAoGravar(nome, erro);
    }
}

// Gives the temporary file the name `final`, which no file may hold: false
// when one does. Where the folder's file system knows neither a rename that
// keeps an existing name nor hard links, the name is looked at first (the
// folder's lock keeps runs apart there).
bool Publica(const QByteArray& temporario, const QByteArray& final, const QString& nome)
{
    if (::renameat2(AT_FDCWD, temporario.constData(), AT_FDCWD, final.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        FalhaAoGravar(nome, errno);
    if (::link(temporario.constData(), final.constData()) == 0) {
        ::unlink(temporario.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        FalhaAoGravar(nome, errno);
    struct stat info {};
    if (::lstat(final.constData(), &info) == 0 || errno != ENOENT)
        return false;
    if (::rename(temporario.constData(), final.constData()) != 0)
        FalhaAoGravar(nome, errno);
    return true;
}

void SincronizaPasta(const QString& pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// The generations before `atual`, and temporary files runs that stopped
// left, where the folder lets this user remove them.
void Arruma(const QString& pasta, qint64 atual)
{
    const QMap<qint64, QString> geracoes = Geracoes(pasta);
    for (auto g = geracoes.cbegin(); g != geracoes.cend() && g.key() < atual; ++g)
        (void)::unlink(QFile::encodeName(platform::joinPath(pasta, g.value())).constData());
    const QStringList nomes = QDir(pasta).entryList({QStringLiteral(".morva-licon-planilhas.*.tmp")},
                                                    QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : nomes) {
        struct stat info {};
        const QByteArray caminho = QFile::encodeName(platform::joinPath(pasta, nome));
        if (kTemporario.match(nome).hasMatch() && ::lstat(caminho.constData(), &info) == 0 && S_ISREG(info.st_mode)
            && ::time(nullptr) - info.st_mtime > kTemporarioAbandonadoSegundos)
            (void)::unlink(caminho.constData());
    }
}

// Saves `lista` as the generation after the one it was read from: false
// when another run saved that one meanwhile.
bool GravaGeracao(const QString& pasta, const ListaDaPasta& lista)
{
    const QMap<qint64, QString> geracoes = Geracoes(pasta);
    if ((geracoes.isEmpty() ? 0 : geracoes.lastKey()) != lista.geracao)
        return false;
    const qint64 proxima = lista.geracao + 1;
    const QString nome = platform::joinPath(pasta, QStringLiteral(".morva-licon-planilhas.%1.json").arg(proxima));
    const QString temporario = QStringLiteral("%1.%2.tmp").arg(nome).arg(::getpid());
    const QByteArray caminho = QFile::encodeName(temporario);
    bool publicada = false;
    {
        // A run ended by a signal meanwhile leaves no temporary file.
        platform::TerminationSignalsHeld sinais;
        platform::WorkPath trabalho(caminho, platform::WorkPath::File);
        GravaTemporario(caminho, nome, TextoDaLista(lista));
        publicada = Publica(caminho, QFile::encodeName(nome), nome);
        if (!publicada)
            ::unlink(caminho.constData());
    }
    if (!publicada)
        return false;
    SincronizaPasta(pasta);
    Arruma(pasta, proxima);
    return true;
}

bool TravaExclusiva(int fd)
{
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// The mode of the lock file: readable by all and writable by whoever may
// write the folder, whatever the umask of the run that made it.
mode_t ModoDaPasta(int pasta)
{
    struct stat info {};
    mode_t modo = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    if (::fstat(pasta, &info) == 0)
        modo |= info.st_mode & (S_IWGRP | S_IWOTH);
    return modo;
}

// Gives the lock file its mode, when this user owns it (left as it is
// where it cannot be changed).
void DaModo(int arquivo, int pasta)
{
    struct stat info {};
    if (arquivo >= 0 && pasta >= 0 && ::fstat(arquivo, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
        (void)::fchmod(arquivo, ModoDaPasta(pasta));
}

} // namespace

QString ArquivoDaLista(const QString& pasta)
{
    const QMap<qint64, QString> geracoes = Geracoes(pasta);
    if (!geracoes.isEmpty())
        return platform::joinPath(pasta, geracoes.last());
    const QString anterior = platform::joinPath(pasta, kArquivoDonos);
    return platform::somethingAt(anterior) || !EntradaRecusada(anterior).isEmpty() ? anterior : QString();
}

ListaDaPasta LeListaDaPasta(const QString& pasta)
{
    const QMap<qint64, QString> geracoes = Geracoes(pasta);
    if (!geracoes.isEmpty()) {
        ListaDaPasta lista = LeArquivo(platform::joinPath(pasta, geracoes.last()));
        lista.geracao = geracoes.lastKey();
        return lista;
    }
    const QString anterior = platform::joinPath(pasta, kArquivoDonos);
    if (!platform::somethingAt(anterior) && EntradaRecusada(anterior).isEmpty())
        return {};
    return LeArquivo(anterior);
}

TravaDaLista::TravaDaLista(const QString& pasta) : m_caminho(platform::joinPath(pasta, kArquivoTrava))
{
    if (const QString motivo = EntradaRecusada(m_caminho); !motivo.isEmpty())
        recusa(motivo);
    m_pasta = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool pastaTravada = m_pasta >= 0 && TravaExclusiva(m_pasta);
    const QByteArray caminho = QFile::encodeName(m_caminho);
    m_fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    const int erro = errno;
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

TravaDaLista::~TravaDaLista()
{
    fecha();
}

// Closing releases the locks.
void TravaDaLista::fecha()
{
    for (int* fd : {&m_fd, &m_pasta}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

// The lock file is no list: removing it takes nothing away.
void TravaDaLista::recusa(const QString& motivo)
{
    fecha();
    throw platform::Error(QStringLiteral("Não foi possível usar a trava da lista das planilhas LICON desta pasta "
                                         "(\"%1\"): %2.\rApague-a ou escolha outra pasta.")
                              .arg(m_caminho, motivo));
}

void MudaListaDaPasta(const QString& pasta, const std::function<bool(ListaDaPasta&)>& muda,
                      const std::function<void()>& depois)
{
    const TravaDaLista trava(pasta);
    MudaListaSobATrava(pasta, muda);
    if (depois)
        depois();
}

void MudaListaSobATrava(const QString& pasta, const std::function<bool(ListaDaPasta&)>& muda)
{
    for (int tentativa = 1;; ++tentativa) {
        ListaDaPasta lista = LeListaDaPasta(pasta);
        if (!muda(lista) || GravaGeracao(pasta, lista))
            break;
        if (tentativa == kTentativas)
            throw platform::Error(QStringLiteral("Não foi possível gravar a lista das planilhas LICON desta pasta "
                                                 "(\"%1\"): outras execuções a mudaram %2 vezes enquanto esta a "
                                                 "gravava. Gere de novo.")
                                      .arg(ArquivoDaLista(pasta))
                                      .arg(kTentativas));
    }
}

} // namespace licon
