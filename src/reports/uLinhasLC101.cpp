/*
 * Keeps a line-definition file in memory as a data packet, with a hash from each row's key text to
 * its row. Le reads and checks the file, or builds an empty packet from the field list.
 * AplicaPadroes then overwrites or appends default rows through localiza and poe, and Grava writes
 * a binary packet with the change log cleared. LeArquivoLinhas and GaranteArquivoLinhas chain
 * these steps, the latter also saving. The other helpers parse the month text, open the
 * previous-year connection and read one summed value.
 */
#include "reports/uLinhasLC101.h"

#include <QDir>
#include <QFileInfo>

#include "core/BancosInstalacao.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/inputfile.h"
#include "platform/replacingfile.h"

namespace reports {

ArquivoLinhas::ArquivoLinhas(platform::DataPacket pacote, QString chave)
    : m_pacote(std::move(pacote)), m_chave(std::move(chave))
{
    // The index is built once here; afterwards only AplicaPadroes adds keys, so localiza sees only
    // keys indexed here or added there.
    indexa();
}

namespace {

// A damaged line file: the file and what is wrong in it, then the way back
// to the default lines.
platform::Error arquivoDanificado(const QString& caminho, const QString& motivo)
{
    return platform::Error(
        platform::readFailureText(QDir::toNativeSeparators(caminho), platform::FileKind::DataTable, motivo)
        + QStringLiteral(" O arquivo de linhas está danificado. Remova-o (ou renomeie-o) e execute o "
                         "relatório de novo: ele é criado outra vez com as linhas padrão, sem os "
                         "valores digitados nele."));
}

} // namespace

ArquivoLinhas ArquivoLinhas::Le(const QString& caminho, const std::vector<CampoLinha>& campos, const QString& chave)
{
    // A missing file is no error: it yields an empty packet with the given fields, so the first
    // run starts from the defaults alone.
    if (QFileInfo::exists(caminho)) {
        // An unreadable file throws from readInputFile unchanged; only a parse failure is turned
        // into the damaged-file message.
        const QByteArray dados = platform::readInputFile(caminho, platform::FileKind::DataTable);
        platform::DataPacket pacote;
        try {
            pacote = platform::readPacket(dados);
        } catch (const platform::Error& e) {
            // Where the reader stopped (the line of an XML packet, the byte
            // of a binary one).
            throw arquivoDanificado(caminho, e.message());
        }
        // Every field the lines are read and written by.
        for (const CampoLinha& c : campos)
            if (pacote.indexOf(QString::fromLatin1(c.nome)) < 0)
                throw arquivoDanificado(caminho, QString::fromUtf8("falta o campo '%1'").arg(QString::fromLatin1(c.nome)));
        // Reaching here means every listed field is present, so poe on those fields cannot fail
        // for lack of a column.
        return ArquivoLinhas(std::move(pacote), chave);
    }
    // The fields follow the order of campos, and the packet has no rows.
    platform::DataPacket vazio;
    for (const CampoLinha& c : campos) {
        platform::PacketField f;
        f.name = QString::fromLatin1(c.nome);
        f.type = c.tipo;
        f.size = c.tamanho;
        vazio.fields.append(f);
    }
    return ArquivoLinhas(vazio, chave);
}

void ArquivoLinhas::indexa()
{
    m_indice.clear();
    // Without the key field the index stays empty, so localiza answers -1 for every key.
    const int k = m_pacote.indexOf(m_chave);
    if (k < 0)
        return;
    for (int i = 0; i < m_pacote.rows.size(); ++i) {
        const QString chave = m_pacote.rows[i].values.value(k).toString();
        // On duplicate keys the first row wins: rows 2 and 5 both keyed "A" make localiza("A")
        // give 2.
        if (!m_indice.contains(chave))
            m_indice.insert(chave, i);
    }
}

int ArquivoLinhas::localiza(const QString& chave) const
{
    return m_indice.value(chave, -1);
}

QVariant ArquivoLinhas::valor(int linha, const QString& campo) const
{
    const int k = m_pacote.indexOf(campo);
    // A missing field reads as a null QVariant, which numero turns into 0. The row is not checked
    // and must lie in 0..linhas()-1.
    return k < 0 ? QVariant() : m_pacote.rows[linha].values.value(k);
}

void ArquivoLinhas::poe(int linha, const QString& campo, const QVariant& valor)
{
    const int k = m_pacote.indexOf(campo);
    if (k < 0)
        throw platform::Error(QStringLiteral("Campo '%1' não encontrado").arg(campo));
    QVariantList& valores = m_pacote.rows[linha].values;
    // Rows read from a file may hold fewer values than fields, so they are padded with nulls until
    // index k exists: 3 values and 5 fields become 5.
    while (valores.size() < m_pacote.fields.size())
        valores.append(QVariant());
    valores[k] = valor;
}

void ArquivoLinhas::AplicaPadroes(const std::vector<QVariantMap>& padroes)
{
    for (const QVariantMap& padrao : padroes) {
        const QString chave = padrao.value(m_chave).toString();
        // Keys are compared as text after toString, so the number 1 and the text "1" find the same
        // row.
        int linha = localiza(chave);
        if (linha < 0) {
            platform::PacketRow nova;
            for (int i = 0; i < m_pacote.fields.size(); ++i)
                nova.values.append(QVariant());
            m_pacote.rows.append(nova);
            linha = int(m_pacote.rows.size()) - 1;
            // Indexing the new row at once lets a later default with the same key update it rather
            // than append a second row.
            m_indice.insert(chave, linha);
        }
        // Every key of the map, the key field included, must be a packet field, or poe throws
        // partway through the defaults.
        for (auto it = padrao.begin(); it != padrao.end(); ++it)
            poe(linha, it.key(), it.value());
    }
}

void ArquivoLinhas::Grava(const QString& caminho) const
{
    platform::ReplacingFile arquivo(caminho, platform::ReplacingFile::Role::OwnFile);
    Grava(arquivo);
}

void ArquivoLinhas::Grava(platform::ReplacingFile& arquivo) const
{
    // A copy is written, so the packet in memory keeps its change log and row states, while the
    // file holds every row as unmodified with no log.
    platform::DataPacket pacote = m_pacote;
    pacote.changeLog.clear();
    for (platform::PacketRow& r : pacote.rows)
        r.rowState = platform::RowUnmodified;
    // The steps stop at the first failure, and the file's own failure text is thrown.
    if (!arquivo.open() || !arquivo.write(platform::writeBinaryPacket(pacote)) || !arquivo.commit())
        throw platform::Error(arquivo.failureText());
}

ArquivoLinhas LeArquivoLinhas(const QString& caminho, const std::vector<CampoLinha>& campos, const QString& chave,
                              const std::vector<QVariantMap>& padroes)
{
    ArquivoLinhas arquivo = ArquivoLinhas::Le(caminho, campos, chave);
    arquivo.AplicaPadroes(padroes);
    return arquivo;
}

ArquivoLinhas GaranteArquivoLinhas(const QString& caminho, const std::vector<CampoLinha>& campos,
                                   const QString& chave, const std::vector<QVariantMap>& padroes)
{
    ArquivoLinhas arquivo = LeArquivoLinhas(caminho, campos, chave, padroes);
    // The defaults are saved even when the file already held them, so a missing file is created on
    // the first run.
    arquivo.Grava(caminho);
    return arquivo;
}

int MesReferencia(const QString& texto)
{
    // Only the first two characters count: "03 - Março" gives 3, and any conversion failure is
    // StrToInt's.
    return platform::StrToInt(texto.left(2).trimmed());
}

bool AbreConexaoAnterior(platform::Connection* conexao)
{
    if (!conexao)
        return false;
    // An already open connection is used as it is.
    if (conexao->isOpen())
        return true;
    try {
        conexao->open();
    } catch (const platform::DatabaseError& e) {
        const QString motivo = e.message().trimmed();
        // A database reported as absent gives false; any other open failure is rethrown as
        // DatabaseUnavailable, with the engine's trimmed text.
        if (BancoAnteriorAusente(conexao->database(), motivo))
            return false;
        throw platform::DatabaseUnavailable(MensagemAnteriorNaoAbre(conexao->database(), motivo));
    }
    return conexao->isOpen();
}

QVariant SomaOuNulo(platform::Connection& conexao, const QString& sql)
{
    const QVariantMap linha = platform::firstRow(conexao, sql);
    // Takes the first column of the first row; with no row the result is null, which Soma turns
    // into 0.
    return linha.isEmpty() ? QVariant() : linha.first();
}

double Soma(platform::Connection& conexao, const QString& sql)
{
    return SomaOuNulo(conexao, sql).toDouble();
}

} // namespace reports
