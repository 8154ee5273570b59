/*
 * Keeps the hand-typed grid of tender processes in an XML packet in the data folder and prints it.
 * AbreGrade loads the file, or creates an empty one with the columns of kCampos, and sets their
 * labels and formats again. It leaves the rows indexed by PROCESSO with no pending change.
 * AlteradaDesdeSalva and SalvaGrade then track and write the edits made since. abre opens the grid
 * only when it is closed, and mostra prints it as regional item 2.
 */
#include "reports/uDmTabela_III.h"

#include <QFileInfo>

#include "platform/files.h"
#include "platform/report/dataset_pipeline.h"

namespace reports {

const QString kArquivoProcessos = QStringLiteral("MORVALICITPROCESSO.XML");

namespace {

// One grid column: its name, its type, its size (0 for the Float columns) and the label shown.
struct CampoTabelaIII {
    const char* nome;
    platform::FieldType tipo;
    int tamanho;
    const char* titulo;
};

// The column order is the field order of a new file. The labels and formats are set again after
// each load.
const CampoTabelaIII kCampos[] = {
    {"PROCESSO", platform::FieldType::String, 256, "Nº Processo"},
    {"MODALIDADE", platform::FieldType::String, 256, "Modalidade"},
    {"PARTICIPANTES", platform::FieldType::String, 256, "Empresas Participantes"},
    {"VENCEDORA", platform::FieldType::String, 256, "Empresas Vencedoras"},
    {"INICIAL", platform::FieldType::Float, 0, "Valor Contrato Inicial"},
    {"ADITIVOS", platform::FieldType::Float, 0, "Valor Aditamentos"},
};

void defineCampos(platform::ClientDataSet& cds)
{
    // Clearing first keeps a second call from adding the columns twice.
    cds.FieldDefs().clear();
    for (const CampoTabelaIII& c : kCampos) {
        platform::FieldDef& f = cds.AddFieldDef(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
        f.displayLabel = QString::fromUtf8(c.titulo);
        if (c.tipo == platform::FieldType::Float)
            f.displayFormat = QStringLiteral("#,0.00");
    }
}

} // namespace

TdmTabela_III::TdmTabela_III() : cdsProcessos(QStringLiteral("cdsProcessos")) {}

QString TdmTabela_III::ArquivoGrade() const
{
    return platform::findFileNoCase(PastaDados, kArquivoProcessos);
}

void TdmTabela_III::AbreGrade()
{
    // Closing first lets the call reload a grid that is already open.
    cdsProcessos.Close();
    const QString arquivo = ArquivoGrade();
    if (QFileInfo::exists(arquivo)) {
        cdsProcessos.LoadFromFile(arquivo);
        // Display settings of the grid (a packet keeps only the data).
        for (const CampoTabelaIII& c : kCampos)
            if (platform::Field* f = cdsProcessos.FindField(QString::fromLatin1(c.nome))) {
                f->def().displayLabel = QString::fromUtf8(c.titulo);
                if (c.tipo == platform::FieldType::Float)
                    f->def().displayFormat = QStringLiteral("#,0.00");
            }
    } else {
        defineCampos(cdsProcessos);
        cdsProcessos.CreateDataSet();
        // From here on the new empty file exists, so AlteradaDesdeSalva no longer counts it as
        // missing.
        cdsProcessos.SaveToFile(arquivo, platform::PacketFormat::Xml);
    }
    // A file may carry the change log of its last session.
    cdsProcessos.MergeChangeLog();
    cdsProcessos.setIndexFieldNames(QStringLiteral("PROCESSO"));
    cdsProcessos.First();
}

bool TdmTabela_III::AlteradaDesdeSalva() const
{
    // Modified covers a row that is being edited and not posted yet.
    return cdsProcessos.ChangeCount() > 0 || cdsProcessos.Modified() || !QFileInfo::exists(ArquivoGrade());
}

void TdmTabela_III::SalvaGrade()
{
    // Posts a row still in edit, so it is saved too.
    cdsProcessos.CheckBrowseMode();
    cdsProcessos.SaveToFile(ArquivoGrade(), platform::PacketFormat::Xml);
    // Clears the change log, so AlteradaDesdeSalva is false until the next edit.
    cdsProcessos.MergeChangeLog();
}

void TdmTabela_III::abre()
{
    if (!cdsProcessos.Active())
        AbreGrade();
    // Posts any pending edit before the grid is printed.
    cdsProcessos.CheckBrowseMode();
}

void TdmTabela_III::mostra()
{
    platform::report::DataSetPipeline dados(cdsProcessos);
    // Item 2 names the print when the module has no name of its own.
    imprimeTabela(QStringLiteral("Tabela_III"), dados, 2);
}

} // namespace reports
