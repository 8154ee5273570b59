#include "Medicao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

#include "../common/Memoria.h"
#include "core/uRetornaCaminho.h"
#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/format.h"
#include "sagres/PassosArquivos.h"
#include "sagres/PreparacaoArquivos.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uLogErros.h"

namespace bench {

namespace {

// A query a writer sent, as the connection's observer saw it.
struct ConsultaGravada {
    QString sql;
    QVariantMap parametros;
};

int registros(const QString& caminho)
{
    try {
        return TdmGeraArquivoTxt::QuantasLin(caminho);
    } catch (const platform::Error&) {
        return 0;
    }
}

QString md5(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return QStringLiteral("-");
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&arquivo);
    return QString::fromLatin1(hash.result().toHex());
}

// The recorded queries executed with their parameters and every row
// fetched, no value read.
qint64 consultaBanco(platform::Connection& conexao, const QList<ConsultaGravada>& consultas, qint64& linhas)
{
    QElapsedTimer relogio;
    relogio.start();
    linhas = 0;
    for (const ConsultaGravada& consulta : consultas) {
        platform::Query q(conexao);
        q.setSql(consulta.sql);
        for (auto it = consulta.parametros.begin(); it != consulta.parametros.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        for (; !q.eof(); q.next())
            ++linhas;
    }
    return relogio.nsecsElapsed();
}

// One pass over the steps: each writer timed and, next to it, its recorded
// queries in the database alone, so that both see the same machine load.
// Keeps the fastest time of each; the first pass records the query texts.
// Whichever of the two runs second finds the statement's pages and the
// processor's caches warm, so the odd passes run the database alone first.
void passagem(platform::Connection& conexao, const OpcoesMedicao& opcoes, int vez, Medicao& medicao,
              QList<QList<ConsultaGravada>>& consultas)
{
    const bool primeira = vez == 0;
    const bool bancoAntes = vez % 2 == 1;
    TdmGeraArquivoTxt dm(&conexao);
    platform::ClientDataSet erros(QStringLiteral("cdsXML_Erros"));
    if (!sagres::PreparaArquivos(dm, erros, {opcoes.referencia, opcoes.empresa, opcoes.unidade, opcoes.saida}))
        throw platform::Error(dm.MsgErro);
    if (primeira)
        medicao.memoriaInicialKb = MemoriaAtualKb();

    // Every query a writer opens on the connection, its own look-ups included.
    QList<ConsultaGravada>* textos = nullptr;
    conexao.setQueryObserver([&textos](const QString& sql, const QVariantMap& parametros) {
        if (textos)
            *textos << ConsultaGravada{sql, parametros};
    });
    int i = 0;
    for (const sagres::PassoArquivo& passo : sagres::PassosArquivos()) {
        if (!passo.escritor)
            continue;
        if (primeira) {
            MedidaArquivo nova;
            nova.arquivo = passo.arquivo;
            medicao.arquivos << nova;
            medicao.arquivos.last().exportacaoNs = std::numeric_limits<qint64>::max();
            medicao.arquivos.last().bancoNs = std::numeric_limits<qint64>::max();
            consultas << QList<ConsultaGravada>();
        }
        textos = primeira ? &consultas[i] : nullptr;
        MedidaArquivo& medida = medicao.arquivos[i];
        auto bancoSozinho = [&] {
            medida.bancoNs = std::min(medida.bancoNs, consultaBanco(conexao, consultas[i], medida.linhasBanco));
        };
        if (bancoAntes)
            bancoSozinho();
        ReiniciaPicoMemoria();
        QElapsedTimer relogio;
        relogio.start();
        passo.escritor(dm, erros);
        const qint64 tempo = relogio.nsecsElapsed();
        medida.exportacaoNs = std::min(medida.exportacaoNs, tempo);
        if (primeira)
            medida.primeiraNs = tempo;
        medida.picoKb = std::max(medida.picoKb, PicoMemoriaKb());
        textos = nullptr;
        const QString caminho = dm.CaminhoTXT + passo.arquivo;
        medida.status = sagres::StatusDoPasso(passo, dm);
        medida.linhas = registros(caminho);
        medida.bytes = QFileInfo(caminho).size();
        if (primeira)
            medida.md5 = md5(caminho);

        medida.consultas = int(consultas[i].size());
        if (!bancoAntes)
            bancoSozinho();
        ++i;
    }
    conexao.setQueryObserver({});
}

} // namespace

Medicao MedeExecucao(const OpcoesMedicao& opcoes)
{
    qputenv("ZUNK_PROGRAM_DIR", QDir(opcoes.pastaPrograma).absolutePath().toLocal8Bit());
    platform::initFormatSettingsFromLocale();
    platform::Connection conexao;
    conexao.setCredentials(CredenciaisBanco());
    conexao.setDatabase(RetornaCaminho(QStringLiteral("B")) + QStringLiteral("ZUNK") + AnoExercicio()
                        + QStringLiteral(".FDB"));
    conexao.open();

    Medicao medicao;
    QList<QList<ConsultaGravada>> consultas;
    const int vezes = std::max(1, opcoes.repeticoes);
    for (int vez = 0; vez < vezes; ++vez) {
        passagem(conexao, opcoes, vez, medicao, consultas);
    }
    return medicao;
}

} // namespace bench
