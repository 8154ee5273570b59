#pragma once
// Base of the report modules of the annex catalogue: the public inputs a
// screen fills, the period in its three forms, the header and signature
// labels from the installation row, the layout (built-in file, then the
// installation's template) and the one output step: the preview on screen,
// or a PDF file when the run has no window.

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

#include "core/uDm_Base.h"
#include "platform/replacingfile.h"
#include "platform/report/model.h"
#include "platform/report/primitives.h"

class QWidget;

namespace reports {

// Sets the text of a component of the report, when it has one by that name.
void poeTexto(platform::report::Report& r, const QString& nome, const QString& texto);

// The installation's template folder ("RTM"); empty when it has none, so
// that the built-in layouts are used.
QString PastaModelosInstalacao();

// Signature blocks at the foot of a report.
enum class Assinaturas {
    Nenhuma,
    A,   // accountant, head of the entity, treasurer
    B    // place and date line; accountant and head of the entity
};

// The one-row installation record (CADCLI) as the reports print it.
struct DadosCliente {
    QString CLNT1, CID, MEXER, CONN, CON, PREN, PRE, TESN, TES;
};

// The cost of one report's output, told to the output observer: its pages,
// when its layout started (steady clock, ns), the layout (bands, handlers,
// pages) and the PDF written, in wall time and in the process's processor
// time. A preview tells its start and the pages laid out only (the layout
// goes on while the preview is on screen).
struct TemposSaida {
    int paginas = 0;
    qint64 inicioLayoutNs = 0;
    qint64 layoutNs = 0;
    qint64 pdfNs = 0;
    qint64 layoutCpuNs = 0;
    qint64 pdfCpuNs = 0;
};
using ObservadorSaida = std::function<void(const TemposSaida&)>;
// Told after each report laid out by `Saida` (the report benchmark separates
// the engine's time from the statements' with it). An empty function removes it.
void DefineObservadorSaida(ObservadorSaida observador);
// Steady-clock time in nanoseconds, the clock of `inicioLayoutNs`.
qint64 RelogioSaidaNs();
// Processor time of the process so far, in nanoseconds.
qint64 RelogioCpuNs();

// The file of the `indice`-th report of a run whose output is `pdf`: `pdf`
// itself for the first, "<name>-2.pdf" beside it for the second...
QString ArquivoDoIndice(const QString& pdf, int indice);

class TdmRelatorio : public TdmBase {
public:
    TdmRelatorio() = default;
    ~TdmRelatorio() override = default;

    // Public inputs (each report reads those it needs).
    QString DTAINICIO;   // "dd.mm.yyyy"
    QString DTAFIM;
    int FormTag = 0;     // month row 0..13 (TC-03: bimester)
    QString mes;         // month name, "Anual" for the whole year
    QString Vingrupo;
    QString Vincodigo;
    QString Empresa;     // entity list of the TC-15 term
    QString NomeEmpresa;
    QMap<QString, QString> Opcoes;   // report options (e.g. TC-01 "variante")
    // The report's name for the user: the preview window's title and the
    // PDF's, where the layout gives no title of its own.
    QString Nome;

    // Output: empty = preview on screen over `Janela`; a path = PDF file (a
    // second report of the run goes beside it with "-2" before ".pdf").
    QString ArquivoPdf;
    QWidget* Janela = nullptr;

    // Runs the report once; returns when the preview is closed (or the file
    // is written). Errors propagate.
    virtual void imprime() = 0;

    // Period as dates ("." read as "/", day/month/year); throws a
    // conversion error for a text that is no date.
    QDate DataInicio() const;
    QDate DataFim() const;
    // A date as the statements quote it: "'mm/dd/yyyy'".
    static QString DataSql(const QDate& data);
    // "dd/mm/yyyy até dd/mm/yyyy".
    QString RotuloPeriodo() const;
    // mes + "/" + exercise.
    QString RotuloMes() const;
    // Last day of month `FormTag` of the exercise (31 December for the whole
    // year); throws when the installation's exercise is no year.
    QDate DataCorte() const;
    // Month `FormTag` of the exercise as statements compare dates:
    // INICIO_EXERCICIO (1 January), INICIO_MES and FIM_MES (the month's first
    // and last day). For the whole year (13) the period is the year: the
    // months up to it and the month itself are the whole exercise; without a
    // month (0) every range is empty. Throws as DataCorte.
    QVariantMap ParametrosMes() const;

    // The installation row, read on the module's connection.
    DadosCliente LeCliente() const;
    // Fills `Nome`, `MesRef` and the signature labels that the layout has.
    void PreencheCabecalho(platform::report::Report& relatorio, const QString& mesRef,
                           Assinaturas assinaturas) const;

    // The built-in layout ":/forms/relatorios/" + form + ".xml". The
    // template "MORVA_" + form + ".RTM" of the template folder, when present,
    // is applied by `Saida`, after the module's own settings, so that the
    // installation's template has the last word.
    void CarregaLayout(platform::report::Report& relatorio, const QString& formulario) const;
    // Applies the template of the layout loaded by `CarregaLayout`, then
    // previews the report, or writes it into the PDF (second report: index 2).
    void Saida(platform::report::Report& relatorio, int indice = 1) const;
    // Reports that make one output (a table and its term): previewed one
    // after the other, or written into their PDFs (the first report's file,
    // then the "-2" one...) and given their names together, or none is
    // replaced when any cannot be written.
    void SaidaConjunta(const QList<platform::report::Report*>& relatorios) const;
    // Files the run keeps beside its report (held, written and committed:
    // ReplacingFile::holdReplacement), made when `SaidaComArquivos` asks.
    using ArquivosGuardados = std::vector<std::unique_ptr<platform::ReplacingFile>>;
    // A report and the files its run keeps: previewed, then the files are
    // made and given their names together; or the files are made, the
    // report is written into its PDF and all are given their names together,
    // or none is replaced when any cannot be written (the earlier files
    // stay).
    void SaidaComArquivos(platform::report::Report& relatorio,
                          const std::function<ArquivosGuardados()>& arquivos) const;
    // The file a report of the run is written to.
    QString ArquivoSaida(int indice) const;

    // Template folder ("RTM"); empty = no template is looked for.
    QString PastaModelos;
    // Makes the file a PDF is written into (tests hand in one that fails).
    std::function<std::unique_ptr<platform::ReplacingFile>(const QString& caminho)> criaArquivo;

private:
    // Applies the pending template and gives the report its title.
    void prepara(platform::report::Report& relatorio) const;
    // Lays the report out and writes its pages into the file, noting the
    // times taken.
    void escreve(platform::report::Report& relatorio, platform::ReplacingFile& arquivo) const;
    std::unique_ptr<platform::ReplacingFile> novoArquivo(const QString& caminho) const;

    // Form names of the layouts loaded and not yet output, by report.
    mutable QHash<const platform::report::Report*, QString> m_modelosPendentes;
};

} // namespace reports
