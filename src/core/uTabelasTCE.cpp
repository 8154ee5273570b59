/*
 * Maps each TabelaTCE through kTabelas to a fixed file name, an index order and an optional
 * resource of built-in rows, and builds finding, loading and creating on that. CaminhoTabelaTCE
 * finds the file in the given folder or, when none is given, in RetornaCaminho("TD"), which may
 * create that folder or throw. CarregaTabelaTCE loads the file into a ClientDataSet in the table's
 * order; CriaTabelaPadraoTCE builds a two-field dataset from the built-in rows and saves it as
 * XML. CarregaOuCriaTabelaTCE chains the two on a folder it resolves once, and built-in rows are
 * read from resources once per table.
 */
#include "core/uTabelasTCE.h"

#include <QFile>
#include <QHash>

#include "core/uRetornaCaminho.h"
#include "platform/dataset/clientdataset.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"

namespace {

struct DefinicaoTabela {
    TabelaTCE tabela;
    const char* arquivo;
    const char* ordem;
    // A Qt resource path; nullptr means the table cannot be built, so a missing file stays
    // missing.
    const char* linhasPadrao;   // resource with the built-in rows, or nullptr
};

const DefinicaoTabela kTabelas[] = {
    {TabelaTCE::ReceitaOrcamentaria, "MORVA_RECEITAORC_2022.XML", "CODIGO", nullptr},
    {TabelaTCE::ReceitaExtra, "MORVA_RECEITAEXT_2015.XML", "CODIGO",
     ":/forms/tabelas/MORVA_RECEITAEXT_2015.rows"},
    {TabelaTCE::DespesaExtra, "MORVA_DESPESAEXT_2015.XML", "CODIGO",
     ":/forms/tabelas/MORVA_DESPESAEXT_2015.rows"},
    {TabelaTCE::FonteRecurso, "MORVA_FONTE_RECURSO_2020.XML", "CODIGO",
     ":/forms/tabelas/MORVA_FONTE_RECURSO_2020.rows"},
    {TabelaTCE::ElementoDespesa, "MORVA_ELEMENTODESP_2020.XML", "CODIGO", nullptr},
    {TabelaTCE::SubElementoDespesa, "MORVA_SUBELEMDESP_2020.XML", "ELEMENTO;SUB", nullptr},
};

// Linear search over the table; a value not listed gets the first entry rather than failing.
const DefinicaoTabela& definicao(TabelaTCE tabela)
{
    for (const DefinicaoTabela& d : kTabelas)
        if (d.tabela == tabela)
            return d;
    return kTabelas[0];
}

// Size of CODIGO and DESCRICAO in the built-in tables.
constexpr int kTamanhoPadrao = 256;

// An empty folder means the table-definition folder, which RetornaCaminho may create or fail on
// with a ZUNK.INI error.
QString pastaOuTD(const QString& pasta)
{
    return pasta.isEmpty() ? RetornaCaminho(QStringLiteral("TD")) : pasta;
}

// A missing resource throws. Each remaining line is one row: the text before the first tab is the
// code, everything after it (further tabs included) the description. Empty lines and lines
// starting with '#' are skipped; "1.1\tReceita\tX" gives ("1.1", "Receita\tX"), and a line without
// a tab gets an empty description.
LinhasTabelaTCE leLinhas(const QString& recurso)
{
    QFile arquivo(recurso);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw platform::Error(QStringLiteral("Recurso interno ausente: %1").arg(recurso));
    LinhasTabelaTCE linhas;
    const QStringList texto = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    for (const QString& linha : texto) {
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        linhas.append({linha.section(QLatin1Char('\t'), 0, 0), linha.section(QLatin1Char('\t'), 1)});
    }
    return linhas;
}

} // namespace

QString NomeArquivoTabelaTCE(TabelaTCE tabela)
{
    return QString::fromLatin1(definicao(tabela).arquivo);
}

QString OrdemTabelaTCE(TabelaTCE tabela)
{
    return QString::fromLatin1(definicao(tabela).ordem);
}

QString CaminhoTabelaTCE(TabelaTCE tabela, const QString& pasta)
{
    return platform::findFileNoCase(pastaOuTD(pasta), NomeArquivoTabelaTCE(tabela));
}

bool ExisteTabelaTCE(TabelaTCE tabela, const QString& pasta)
{
    return platform::somethingAt(CaminhoTabelaTCE(tabela, pasta));
}

bool CarregaTabelaTCE(platform::ClientDataSet& cds, TabelaTCE tabela, const QString& pasta)
{
    const QString caminho = CaminhoTabelaTCE(tabela, pasta);
    // Only a table that is not there is missing: anything else in its place
    // (a device, a pipe, a folder) is refused by the loading, naming it.
    if (!platform::somethingAt(caminho))
        return false;
    cds.Close();
    cds.setIndexFieldNames({});   // the order of the table read before may name other fields
    cds.LoadFromFile(caminho);
    cds.setIndexFieldNames(OrdemTabelaTCE(tabela));
    cds.First();
    return true;
}

LinhasTabelaTCE LinhasPadraoTabelaTCE(TabelaTCE tabela)
{
    // Rows are cached per table for the life of the process, so each resource is read at most
    // once.
    static QHash<int, LinhasTabelaTCE> lidas;
    const DefinicaoTabela& d = definicao(tabela);
    if (!d.linhasPadrao)
        return {};
    const int chave = int(tabela);
    if (!lidas.contains(chave))
        lidas.insert(chave, leLinhas(QString::fromLatin1(d.linhasPadrao)));
    return lidas.value(chave);
}

bool TemLinhasPadrao(TabelaTCE tabela)
{
    return definicao(tabela).linhasPadrao != nullptr;
}

void CriaTabelaPadraoTCE(platform::ClientDataSet& cds, TabelaTCE tabela, const QString& pasta)
{
    const QString caminho = CaminhoTabelaTCE(tabela, pasta);
    // Filter, index and field definitions are all cleared so nothing from the table loaded before
    // carries into the new dataset.
    cds.Close();
    cds.setFiltered(false);
    cds.setIndexFieldNames({});
    cds.FieldDefs().clear();
    cds.AddFieldDef(QStringLiteral("CODIGO"), platform::FieldType::FixedString, kTamanhoPadrao);
    cds.AddFieldDef(QStringLiteral("DESCRICAO"), platform::FieldType::FixedString, kTamanhoPadrao);
    cds.CreateDataSet();
    for (const auto& [codigo, descricao] : LinhasPadraoTabelaTCE(tabela)) {
        cds.Append();
        cds.FieldByName(QStringLiteral("CODIGO")).setAsString(codigo);
        cds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(descricao);
        cds.Post();
    }
    // Folds the appended rows into the dataset's data before it is ordered and saved.
    cds.MergeChangeLog();
    cds.setIndexFieldNames(OrdemTabelaTCE(tabela));
    cds.First();
    // When no file was found, the path is the folder plus the table's name, so the file is created
    // there.
    cds.SaveToFile(caminho, platform::PacketFormat::Xml);
}

bool CarregaOuCriaTabelaTCE(platform::ClientDataSet& cds, TabelaTCE tabela, const QString& pasta)
{
    // Resolved once so loading and creating use the same folder and RetornaCaminho("TD") runs at
    // most once.
    const QString pastaTabela = pastaOuTD(pasta);
    if (CarregaTabelaTCE(cds, tabela, pastaTabela))
        return true;
    // A table without built-in rows stays missing, and cds is left as it was.
    if (!TemLinhasPadrao(tabela))
        return false;
    CriaTabelaPadraoTCE(cds, tabela, pastaTabela);
    return true;
}
