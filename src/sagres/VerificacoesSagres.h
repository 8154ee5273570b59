#pragma once
// The questions a SAGRES run asks the accounting database before writing:
// required choices, closing of the year, registrations, apportionment of
// payments, diary and budget modules in step, duplicate bank accounts. Each
// check returns true when nothing is wrong and leaves its texts in the data
// module's message fields (MsgErro, MsgPergunta, ComponenteFocus, FMsgAux);
// the run decides whether a failure stops, asks or only warns. Some checks
// also fill a problem list that the screen previews as a report.

#include <QDate>
#include <QString>

#include <memory>

#include "platform/dataset/clientdataset.h"

class TdmGeraArquivoTxt;

namespace platform::report {
class Report;
class DataSetPipeline;
}

namespace sagres {

// Header of the problem reports: exercise, name, address and tax number of
// the installation (CADCLI).
struct CabecalhoRelatorio {
    QString exercicio;
    QString nome;
    QString endereco;
    QString cgc;
    QString referencia;   // only the error list prints it
};

class VerificacoesSagres {
public:
    explicit VerificacoesSagres(TdmGeraArquivoTxt& modulo);
    ~VerificacoesSagres();
    VerificacoesSagres(const VerificacoesSagres&) = delete;
    VerificacoesSagres& operator=(const VerificacoesSagres&) = delete;

    // In the run's order.
    bool verificaCamposObrigatorios();
    bool verificaCompetencia13();
    // The unit code is a whole number and the entity exists (run before
    // anything is saved, for every kind of entity).
    bool verificaEntidadeEUnidade();
    bool verificaUnidadeOrcamentaria();
    bool verificaTabelasVazias();
    bool verificaOrdemPagamento();
    bool verificaRateioPagamento();
    bool verificaTipoEntidade();
    bool verificaPagtoChequeConta();   // also builds the entity filter
    bool verificaLancamentosDiario();
    bool verificaDataFinal();
    bool verificaRelacionamentoEntidades();
    bool verificaOrdenadores();
    bool verificaRestos();
    bool CONFRONTA_RECEITA_CONTAS_CONDIA_TCE();
    bool CONFRONTA_DESPESA_CONTAS_CONDIA_TCE();
    bool verificaBalancete();
    bool verificaContas();
    // The screen's "Verificar Unidade Orçamentária".
    bool verificaInconsistenciaUnidadeOrcamentaria();

    // Problem lists behind the reports.
    platform::ClientDataSet cdsErro{QStringLiteral("cdsErro")};
    platform::ClientDataSet cdsCheques{QStringLiteral("cdsCheques")};
    platform::ClientDataSet cdsRESTOS{QStringLiteral("cdsRESTOS")};
    platform::ClientDataSet cdsXMLConta{QStringLiteral("cdsXMLConta")};

    // The installation's header, as the checks fill it before returning false.
    CabecalhoRelatorio cabecalho;
    CabecalhoRelatorio LeCabecalho() const;

private:
    bool unidadesInexistentes(const QDate& data);
    bool termosSemUnidade();
    bool confronta(double contas, double diario, const QString& titulo, const QString& tracos,
                   const QString& primeiraLinha, const QString& segundaLinha);

    TdmGeraArquivoTxt& dm;
};

// The problem reports, built over their list; each prints the header.
enum class RelatorioProblema { ppReport, RelRestos, RelContas, RelErro, Relatorio };
struct RelatorioMontado {
    std::unique_ptr<platform::report::Report> report;
    std::unique_ptr<platform::report::DataSetPipeline> dados;
    RelatorioMontado();
    RelatorioMontado(RelatorioMontado&&) noexcept;
    ~RelatorioMontado();
};
RelatorioMontado MontaRelatorio(RelatorioProblema qual, platform::ClientDataSet& dados,
                                const CabecalhoRelatorio& cabecalho);

} // namespace sagres
