/*
 * Keeps track of who owns each workbook name in a LICON output folder, and checks whether the file
 * at a name may be written or removed. DonosDasPlanilhas reads the folder's list once when it is
 * built, then works on it only inside emSessao. There, NaSessao points m_lista at the list loaded
 * under the lock, stopped runs of this installation are taken back, and the caller's change runs.
 * reserva() opens its own session before any workbook is written. ConfirmaPlanilhas and
 * ApagaSubstituidas must run inside a later session, because lista() throws outside one.
 * desisteDasReservas() opens a session of its own.
 */
#include "court_exports/LiconArquivos.h"

#include <QFileInfo>
#include <QPair>
#include <QUuid>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/calclock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/protectedfile.h"
#include "platform/systemerror.h"
#include "platform/text.h"

namespace licon {

namespace {

// How many other installations a message names; the rest are counted.
constexpr int kInstalacoesNomeadas = 3;

// Shared tail that JaGuardada and semDono put after ": " wherever a file of unclear ownership
// blocks a name.
const QString kTireOuOutraPasta = QStringLiteral("se for desta instalação, tire-o da pasta e gere de novo; se for de "
                                                 "outra, gere esta em outra pasta");

// Removes a workbook a record left under its former name; answers why not.
QString ApagaPlanilha(const QString& caminho)
{
    // The checks run in a fixed order and the first non-empty reason wins: a link or non-regular
    // entry, then an open LibreOffice lock, then a sticky-folder owner.
    if (QString motivo = EntradaRecusada(caminho); !motivo.isEmpty())
        return motivo;
    if (QString motivo = AbertaNoLibreOffice(caminho); !motivo.isEmpty())
        return motivo;
    if (QString motivo = SubstituicaoNegada(caminho); !motivo.isEmpty())
        return motivo;
    // ENOENT counts as success: a file that vanished between the checks and the unlink is already
    // gone. Any other errno becomes the reason.
    if (::unlink(QFile::encodeName(caminho).constData()) != 0 && errno != ENOENT)
        return platform::systemErrorText(errno);
    return {};
}

// Sets `m_lista` for a session and clears it however the session ends.
class NaSessao {
public:
    // Holds a reference to the caller's pointer, not a copy, so the destructor nulls the member
    // itself. An exception thrown from inside the session still leaves m_lista null.
    NaSessao(ListaDaPasta*& atual, ListaDaPasta& lista) : m_atual(atual) { m_atual = &lista; }
    ~NaSessao() { m_atual = nullptr; }
    NaSessao(const NaSessao&) = delete;
    NaSessao& operator=(const NaSessao&) = delete;

private:
    ListaDaPasta*& m_atual;
};

// When and by whom a reservation was made: " desde 17/12/2026 09:14, por
// fulano em pc2".
QString Desde(const EntradaLista& reserva)
{
    // Each part appears only when its field is set: both give " desde <time>, por <who>", only the
    // executor gives " por <who>", and neither gives an empty string.
    QString texto;
    if (reserva.reservadaEm.isValid())
        texto = QStringLiteral(" desde ") + reserva.reservadaEm.toLocalTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    if (!reserva.execucaoDe.isEmpty())
        texto += (texto.isEmpty() ? QStringLiteral(" por ") : QStringLiteral(", por ")) + reserva.execucaoDe;
    return texto;
}

// What ends another installation's reservation whose run `vida` tells of.
QString FimDaReserva(Vida vida)
{
    // Incerta breaks out of the switch to the final return, so it gets the text that names
    // kVelhaHoras as the other way the reservation ends.
    switch (vida) {
    case Vida::Viva:
        return QStringLiteral(", numa execução que ainda está gerando nesta pasta, e não será usado: gere esta "
                              "instalação em outra pasta");
    case Vida::Parada:
        return QStringLiteral(", numa execução que parou sem entregá-la; a reserva acaba quando aquela instalação "
                              "gerar de novo nesta pasta, e até lá o arquivo não será usado: gere aquela instalação "
                              "de novo nesta pasta, ou esta em outra pasta");
    case Vida::Incerta:
        break;
    }
    return QStringLiteral(", numa execução que pode ter parado (não há como saber daqui se ela ainda gera); a "
                          "reserva acaba quando aquela instalação gerar de novo nesta pasta, ou %1 horas depois de "
                          "feita, e até lá o arquivo não será usado: gere aquela instalação de novo nesta pasta, ou "
                          "esta em outra pasta")
        .arg(kVelhaHoras);
}

} // namespace

QString EmOutraExecucao(const EntradaLista& dono)
{
    // trimmed() drops the leading space Desde adds, so the text reads "(desde …, por …)" or has no
    // parenthesis at all.
    const QString desde = Desde(dono).trimmed();
    return QStringLiteral("está sendo gravado por outra execução desta instalação%1")
        .arg(desde.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(desde));
}

QString IdentificadorAnotado(const QString& pasta, const InstalacaoLicon& semIdentificador)
{
    // Collects the distinct non-empty identifiers of entries with the same CNPJ and database. For
    // example, two entries both with id "a" make a set of one and answer "a"; ids "a" and "b"
    // answer empty.
    QSet<QString> ids;
    for (const EntradaLista& e : LeListaDaPasta(pasta).entradas)
        if (e.instalacao && !e.instalacao->id.isEmpty() && e.instalacao->cnpj == semIdentificador.cnpj
            && MesmoBanco(*e.instalacao, semIdentificador))
            ids.insert(e.instalacao->id);
    return ids.size() == 1 ? *ids.cbegin() : QString();
}

QString JaGuardada(const EntradaLista& dono, const InstalacaoLicon& esta, Vida vida)
{
    const QString planilha = QStringLiteral("a planilha de ") + dono.registro.rotulo;
    // The cases are tried in order: an entry with no installation (earlier version), this same
    // installation under another record, another installation without an identifier, a reservation
    // (with its time and how it ends), and finally another installation's written workbook.
    if (!dono.instalacao)
        return QStringLiteral("o arquivo já guarda %1 anotada por uma versão anterior do programa, que não dizia a "
                              "instalação, e não será substituído: ")
                   .arg(planilha)
                   + kTireOuOutraPasta;
    if (MesmaInstalacao(*dono.instalacao, esta))
        return QStringLiteral("o arquivo já guarda %1 e não será substituído").arg(planilha);
    const QString outra = DescricaoInstalacao(*dono.instalacao);
    if (dono.instalacao->id.isEmpty())
        return QStringLiteral("o arquivo já guarda %1 de outra instalação (%2), ou desta, anotada antes de o banco mudar "
                              "de lugar, de máquina ou de nome, e não será substituído: ")
                   .arg(planilha, outra)
                   + kTireOuOutraPasta;
    if (dono.estado == EstadoPlanilha::Reservada)
        return QStringLiteral("o arquivo está reservado para %1 de outra instalação (%2)%3").arg(planilha, outra, Desde(dono))
               + FimDaReserva(vida);
    return QStringLiteral("o arquivo já guarda %1 de outra instalação (%2) e não será substituído: gere esta "
                          "instalação em outra pasta")
        .arg(planilha, outra);
}

std::shared_ptr<void> DevolveAoTerminar(const QString& pasta, const InstalacaoLicon& instalacao,
                                        const QString& execucao)
{
    // The lock is taken before the change and returned in the shared pointer, so it stays held for
    // as long as the caller keeps that pointer.
    auto trava = std::make_shared<TravaDaLista>(pasta);
    MudaListaSobATrava(pasta, [&](ListaDaPasta& lista) {
        bool mudou = false;
        for (EntradaLista& e : lista.entradas) {
            if (e.estado == EstadoPlanilha::Reservada && e.execucao == execucao && e.instalacao
                && MesmaInstalacao(*e.instalacao, instalacao)) {
                // The reservation becomes a written entry of the same record and installation,
                // with its run fields cleared. The lambda answers whether anything changed.
                e = {e.registro, e.instalacao, EstadoPlanilha::Gravada, {}, {}, false, {}};
                mudou = true;
            }
        }
        return mudou;
    });
    return trava;
}

// m_execucao is a fresh UUID for each object. It is declared before m_presenca, so it is already
// set when m_presenca is built from it.
DonosDasPlanilhas::DonosDasPlanilhas(const QString& pasta, const InstalacaoLicon& instalacao)
    : m_pasta(pasta),
      m_instalacao(instalacao),
      m_execucao(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_presenca(pasta, m_execucao)
{
    // This read takes no lock. It only notes refused entries and whether stopped reservations of
    // this installation exist, so that reserva() with nothing to reserve still knows it has work
    // to do.
    const ListaDaPasta lida = LeListaDaPasta(pasta);
    anotaRecusadas(lida);
    for (const EntradaLista& e : lida.entradas)
        m_paradasNaLeitura = m_paradasNaLeitura || paradaDaInstalacao(e);
}

void DonosDasPlanilhas::anotaRecusadas(const ListaDaPasta& lista)
{
    // Removes duplicates while keeping first-seen order across every read of the list.
    for (const QString& recusada : lista.recusadas)
        if (!m_recusadas.contains(recusada))
            m_recusadas << recusada;
}

ListaDaPasta& DonosDasPlanilhas::lista()
{
    if (!m_lista)
        throw platform::Error(QStringLiteral("A lista das planilhas LICON foi usada fora da trava da pasta."));
    return *m_lista;
}

bool DonosDasPlanilhas::daInstalacao(const EntradaLista& entrada) const
{
    return entrada.instalacao && MesmaInstalacao(*entrada.instalacao, m_instalacao);
}

Vida DonosDasPlanilhas::vida(const EntradaLista& entrada) const
{
    // The run's liveness is judged from its id, whether it kept a run file, and when it reserved.
    return VidaDaExecucao(m_pasta, entrada.execucao, entrada.comArquivoDaExecucao, entrada.reservadaEm);
}

bool DonosDasPlanilhas::paradaDaInstalacao(const EntradaLista& entrada) const
{
    // This run's own id is excluded, so its own reservations are never taken back as stopped.
    return entrada.estado == EstadoPlanilha::Reservada && entrada.execucao != m_execucao && daInstalacao(entrada)
           && vida(entrada) == Vida::Parada;
}

QMap<QString, EntradaLista>::iterator DonosDasPlanilhas::devolve(QMap<QString, EntradaLista>::iterator e)
{
    // Both branches change the list, so the session is always saved after a give-back.
    m_mudou = true;
    const QString caminho = platform::joinPath(m_pasta, e.key());
    // If an acceptable file is still at the name, the entry stays as its record's written workbook
    // and keeps its owner. Otherwise the entry is erased and the name is free to any installation.
    if (platform::somethingAt(caminho) && EntradaRecusada(caminho).isEmpty()) {
        *e = {e->registro, e->instalacao, EstadoPlanilha::Gravada, {}, {}, false, {}};
        return ++e;
    }
    return m_lista->entradas.erase(e);
}

// The reservations of this installation's runs that stopped without taking
// them back: a workbook at the name is that record's (the run wrote it, or
// it was there before); a name without one is free again.
void DonosDasPlanilhas::recolheParadas()
{
    ListaDaPasta& atual = lista();
    // The loop advances only through the iterator devolve() returns, because erase invalidates the
    // old one.
    for (auto e = atual.entradas.begin(); e != atual.entradas.end();)
        e = paradaDaInstalacao(*e) ? devolve(e) : std::next(e);
}

void DonosDasPlanilhas::emSessao(const std::function<void()>& muda, const std::function<void()>& depois)
{
    // Filled inside the lambda and cleared on each pass, so only the list from the last pass
    // decides which stopped runs' files get removed.
    QSet<QString> nomeadas;
    MudaListaDaPasta(
        m_pasta,
        [&](ListaDaPasta& lista) {
            anotaRecusadas(lista);
            const NaSessao sessao(m_lista, lista);
            // Reset on each pass, because a rerun starts from the list another run saved and must
            // judge its own changes afresh.
            m_mudou = false;
            recolheParadas();
            muda();
            nomeadas.clear();
            for (const EntradaLista& e : lista.entradas)
                if (e.estado == EstadoPlanilha::Reservada)
                    nomeadas.insert(e.execucao);
            // Nothing changed, so the lambda answers false and the identifier upgrade below is
            // skipped.
            if (!m_mudou)
                return false;
            // Saved again, this installation's entries of the version before
            // take its identifier, so that they follow the database from now.
            for (EntradaLista& e : lista.entradas)
                if (daInstalacao(e) && e.instalacao->id.isEmpty())
                    e.instalacao = m_instalacao;
            return true;
        },
        depois);
    // The files of runs that stopped, once no reservation names them.
    RemoveExecucoesParadas(m_pasta, nomeadas);
}

QString DonosDasPlanilhas::semDono() const
{
    QStringList outras;
    // Lists each other installation once, in list order. Entries with no installation, and this
    // installation's own entries, are skipped.
    for (const EntradaLista& e : m_lista->entradas) {
        if (!e.instalacao || daInstalacao(e))
            continue;
        const QString outra = DescricaoInstalacao(*e.instalacao);
        if (!outras.contains(outra))
            outras << outra;
    }
    QString quais;
    if (!outras.isEmpty()) {
        // For example, five other installations give " (a lista conhece: A; B; C; e mais 2)".
        quais = QStringLiteral(" (a lista conhece: %1").arg(outras.mid(0, kInstalacoesNomeadas).join(QStringLiteral("; ")));
        if (outras.size() > kInstalacoesNomeadas)
            quais += QStringLiteral("; e mais %1").arg(outras.size() - kInstalacoesNomeadas);
        quais += QLatin1Char(')');
    }
    return QStringLiteral("o arquivo já está na pasta e a lista das planilhas desta pasta não diz de quem é: pode ser "
                          "de outra instalação que gera nesta pasta%1, ou desta, gravado antes de a pasta ter lista ou "
                          "depois de a lista se perder; não será substituído: ")
               .arg(quais)
           + kTireOuOutraPasta;
}

QString DonosDasPlanilhas::impedimento(const PlanilhaDaExecucao& planilha,
                                       const std::function<bool(const RegistroLicon&)>& entregue)
{
    const QString caminho = platform::joinPath(m_pasta, planilha.nome);
    // A link or non-regular entry is refused before ownership is looked at, even when this
    // installation owns the name.
    if (QString motivo = EntradaRecusada(caminho); !motivo.isEmpty())
        return motivo;
    const bool existe = platform::somethingAt(caminho);
    const auto dono = m_lista->entradas.constFind(planilha.nome);
    // No entry: an existing file there has an unknown owner and is refused, while an empty name is
    // free.
    if (dono == m_lista->entradas.cend())
        return existe ? semDono() : QString();
    if (daInstalacao(*dono) && dono->registro == planilha.registro) {
        // Another run of this installation reserved it and still runs (those
        // that stopped were taken back): it is that run's to write.
        if (dono->estado == EstadoPlanilha::Reservada && dono->execucao != m_execucao) {
            m_emOutra.insert(planilha.nome);
            return EmOutraExecucao(*dono);
        }
        // A written entry of this record is refused when `entregue` says another run delivered the
        // record since this run read it.
        if (dono->estado == EstadoPlanilha::Gravada && entregue && entregue(planilha.registro))
            return QStringLiteral("entregue por outra execução desta instalação ao mesmo tempo que esta");
        // This installation's own record, reserved by this run or already written, may be reserved
        // again.
        return {};
    }
    // Another's: reserved, or written and still there. A workbook another
    // wrote and that is gone since leaves its name free.
    if (dono->estado == EstadoPlanilha::Reservada)
        return JaGuardada(*dono, m_instalacao, vida(*dono));
    // Either another installation wrote it, or this installation holds it for another record. It
    // is refused only while the file is there.
    if (existe)
        return JaGuardada(*dono, m_instalacao);
    return {};
}

QStringList DonosDasPlanilhas::reserva(const QList<PlanilhaDaExecucao>& planilhas,
                                       const std::function<bool(const RegistroLicon&)>& entregue)
{
    QStringList motivos;
    m_emOutra.clear();
    // Nothing to reserve and no stopped reservations seen at read: the folder is not locked at
    // all.
    if (planilhas.isEmpty() && !m_paradasNaLeitura)
        return motivos;
    // Its reservations name the file that shows this run still runs.
    if (!planilhas.isEmpty()) {
        // The presence file is marked before reserving, so each reservation can record that it has
        // one.
        m_presenca.marca();
        // Created once per object. The lambda captures copies of the path, installation and run
        // id.
        if (!m_aoTerminar)
            m_aoTerminar = std::make_unique<platform::TerminationTask>(
                [pasta = m_pasta, instalacao = m_instalacao, execucao = m_execucao] {
                    return DevolveAoTerminar(pasta, instalacao, execucao);
                });
    }
    emSessao([&] {
        // Cleared because the lambda may run again on a fresh list, and each pass must answer only
        // for that list.
        motivos.clear();
        m_emOutra.clear();
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        for (const PlanilhaDaExecucao& p : planilhas) {
            motivos << impedimento(p, entregue);
            if (motivos.last().isEmpty()) {
                // QMap::insert replaces an existing entry, so this installation's earlier written
                // entry at the name becomes this run's reservation.
                m_lista->entradas.insert(p.nome, {p.registro, m_instalacao, EstadoPlanilha::Reservada, m_execucao, agora,
                                                  m_presenca.marcada(), QuemExecuta()});
                m_mudou = true;
            }
        }
    });
    // Stopped reservations were taken back in the session, so a later empty reserva() need not
    // lock again.
    m_paradasNaLeitura = false;
    return motivos;
}

QString DonosDasPlanilhas::confirma(const PlanilhaDaExecucao& planilha)
{
    ListaDaPasta& atual = lista();
    const auto dono = atual.entradas.find(planilha.nome);
    if (dono == atual.entradas.end())
        return QStringLiteral("a lista das planilhas desta pasta perdeu a anotação do arquivo");
    // An entry now held by another installation or record gets the same refusal text a reservation
    // would.
    if (!daInstalacao(*dono) || !(dono->registro == planilha.registro))
        return JaGuardada(*dono, m_instalacao);
    const QString caminho = platform::joinPath(m_pasta, planilha.nome);
    if (QString motivo = EntradaRecusada(caminho); !motivo.isEmpty())
        return motivo;
    if (!platform::somethingAt(caminho))
        return QStringLiteral("o arquivo não está mais na pasta");
    // The entry is rewritten only if it is still a reservation or its label changed, so an
    // unchanged entry does not force a save.
    if (dono->estado != EstadoPlanilha::Gravada || dono->registro.rotulo != planilha.registro.rotulo) {
        *dono = {planilha.registro, m_instalacao, EstadoPlanilha::Gravada, {}, {}, false, {}};
        m_mudou = true;
    }
    return {};
}

void DonosDasPlanilhas::liberaReservas()
{
    ListaDaPasta& atual = lista();
    for (auto e = atual.entradas.begin(); e != atual.entradas.end();) {
        // Only reservations made by this run for this installation are given back. Other runs'
        // reservations and written entries stay.
        const bool propria = e->estado == EstadoPlanilha::Reservada && e->execucao == m_execucao && daInstalacao(*e);
        e = propria ? devolve(e) : std::next(e);
    }
}

void DonosDasPlanilhas::desisteDasReservas() noexcept
{
    // Every exception is swallowed, because letting one escape a noexcept function would end the
    // process.
    try {
        emSessao([this] { liberaReservas(); });
    } catch (...) {
    }
}

QStringList DonosDasPlanilhas::apagaSubstituidas(const RegistroLicon& registro, const QStringList& atuais,
                                                 QString& falha, QStringList& anteriores)
{
    // Both outputs are cleared first, so they describe only this call.
    falha.clear();
    anteriores.clear();
    ListaDaPasta& atual = lista();
    QStringList apagadas;
    QStringList falhas;
    for (auto d = atual.entradas.begin(); d != atual.entradas.end();) {
        const QString caminho = platform::joinPath(m_pasta, d.key());
        // Skipped entries belong to another installation or record, or are among the names just
        // written. An earlier version's entry for this record under another name, with its file
        // present, goes to `anteriores` and is never removed.
        if (!daInstalacao(*d) || !(d->registro == registro) || atuais.contains(d.key())) {
            if (!d->instalacao && d->registro == registro && !atuais.contains(d.key())
                && platform::somethingAt(caminho))
                anteriores << caminho;
            ++d;
            continue;
        }
        // A refused entry, such as a dangling link, also counts as present, so ApagaPlanilha
        // reports it instead of the entry being silently struck.
        const bool estava = platform::somethingAt(caminho) || !EntradaRecusada(caminho).isEmpty();
        // A file that cannot be removed keeps its entry and adds one reason to `falha`.
        if (const QString motivo = estava ? ApagaPlanilha(caminho) : QString(); !motivo.isEmpty()) {
            falhas << QStringLiteral("a planilha anterior \"%1\" não pôde ser apagada: %2").arg(d.key(), motivo);
            ++d;
            continue;
        }
        // An entry whose file is already gone is struck from the list without being counted as
        // removed.
        if (estava)
            apagadas << caminho;
        d = atual.entradas.erase(d);
        m_mudou = true;
    }
    falha = falhas.join(QStringLiteral("; "));
    return apagadas;
}

void ConfirmaPlanilhas(DonosDasPlanilhas& donos, ResultadoLicon& resultado)
{
    // Starts from a copy with its three parallel lists emptied, so the existing failure lists are
    // kept and only appended to.
    ResultadoLicon confirmado = resultado;
    confirmado.produzidos.clear();
    confirmado.salvos.clear();
    confirmado.comPlanilha.clear();
    // produzidos and comPlanilha are parallel: index i pairs a file path with its record.
    for (int i = 0; i < resultado.produzidos.size(); ++i) {
        const QString& arquivo = resultado.produzidos[i];
        const RegistroLicon& registro = resultado.comPlanilha[i];
        const QString nome = QFileInfo(arquivo).fileName();
        if (const QString motivo = donos.confirma({registro, nome}); !motivo.isEmpty()) {
            confirmado.naoProduzidos << QStringLiteral("%1 (%2): %3").arg(registro.rotulo, nome, motivo);
            confirmado.semPlanilha.append({registro, QStringLiteral("%1: %2").arg(nome, motivo)});
            continue;
        }
        confirmado.produzidos << arquivo;
        confirmado.comPlanilha << registro;
        if (resultado.salvos.contains(arquivo))
            confirmado.salvos << arquivo;
    }
    // Confirmed entries are already written entries, so only this run's unconfirmed reservations
    // are given back here.
    donos.liberaReservas();
    resultado = confirmado;
}

void ApagaSubstituidas(DonosDasPlanilhas& donos, ResultadoLicon& resultado)
{
    QList<RegistroLicon> marcados;
    for (const RegistroLicon& registro : std::as_const(resultado.marcados)) {
        QStringList atuais;
        // The names written for this record in this run are the ones apagaSubstituidas must keep.
        for (int i = 0; i < resultado.comPlanilha.size(); ++i)
            if (resultado.comPlanilha[i] == registro)
                atuais << QFileInfo(resultado.produzidos[i]).fileName();
        QString falha;
        QStringList anteriores;
        // A path removed for several records is listed only once.
        for (const QString& apagada : donos.apagaSubstituidas(registro, atuais, falha, anteriores))
            if (!resultado.apagadas.contains(apagada))
                resultado.apagadas << apagada;
        resultado.anteriores << anteriores;
        // Only records whose every former workbook went away stay marked as sent.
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
    // lstat does not follow links. A missing entry answers empty, and any other failure answers
    // the system's text.
    if (::lstat(QFile::encodeName(arquivo).constData(), &info) != 0)
        return errno == ENOENT ? QString() : platform::systemErrorText(errno);
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("é um link simbólico, e o programa não grava através de um link");
    return {};
}

QString SubstituicaoNegada(const QString& arquivo)
{
    const QString dono = platform::protectedFileOwner(arquivo);
    // No owner reported: this user may replace the file.
    if (dono.isEmpty())
        return {};
    return platform::protectedFileClause(dono)
        + QStringLiteral(": gere este registro como %1, ou peça a %1 que tire o arquivo da pasta, ou gere em outra pasta")
              .arg(dono);
}

void RecusaNaoSubstituiveis(const QString& pasta, QList<PlanilhaPlanejada>& planilhas)
{
    // Still to be written: not already refused and not left to another run.
    auto aEscrever = [](const PlanilhaPlanejada& p) { return p.recusa.isEmpty() && !p.emOutraExecucao; };
    QList<QPair<RegistroLicon, QString>> negados;   // record, its file this user may not replace
    // The first pass checks each file to be written. The second pass refuses every other
    // still-writable workbook of a denied record. For example, record R with workbooks x and y
    // where x is denied: y gets the text naming x.
    for (PlanilhaPlanejada& p : planilhas) {
        if (!aEscrever(p))
            continue;
        p.recusa = SubstituicaoNegada(platform::joinPath(pasta, p.nome));
        if (!p.recusa.isEmpty())
            negados.append({p.registro, p.nome});
    }
    for (const auto& [registro, nome] : std::as_const(negados))
        for (PlanilhaPlanejada& p : planilhas)
            if (p.registro == registro && aEscrever(p))
                p.recusa = QStringLiteral("não será gravado, para que as planilhas do registro fiquem com um só usuário: "
                                          "\"%1\" não pode ser substituído por este usuário")
                               .arg(nome);
}

QString AbertaNoLibreOffice(const QString& arquivo)
{
    const platform::DocumentLock trava = platform::readDocumentLock(arquivo);
    if (!trava.present)
        return {};
    // Falls back to "outro usuário" when the lock names no user, and adds " em <host>" only when a
    // host is given.
    QString quem = QStringLiteral("outro usuário");
    if (!trava.user.isEmpty())
        quem = trava.host.isEmpty() ? trava.user : QStringLiteral("%1 em %2").arg(trava.user, trava.host);
    // Control characters in the user and host read from the lock are replaced before they go into
    // the message.
    return QStringLiteral("está aberto no LibreOffice por %1 (trava \"%2\"); feche-o e gere de novo")
        .arg(platform::replaceControlChars(quem), platform::documentLockFile(arquivo));
}

} // namespace licon
