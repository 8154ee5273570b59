#pragma once
// The data module of one SAGRES generation: the period and its SQL literals,
// the entity filter, the file-name prefix, the status of the file being
// written, the run's flags, the error log rows, the verdict with the diary
// lock, and the file writers.

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/uDm_Base.h"
#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/replacingfile.h"
#include "sagres/TipoDocFinanceiro.h"

class TVerificacoesCadastro;
class IPCASP;

// The screen's choices.
struct TCamposValidacao {
    int MesSagresIndex = -1;
    QString MesSagres;
    QString Empresa;
    QString Unidade;
    bool CheckEmpresaAtivado = false;
    bool CheckInicialAtivado = false;
    bool CheckElencoAtivado = false;
};

class TdmGeraArquivoTxt : public TdmBase {
public:
    // Every query of the module runs on the base's connection: the main
    // accounting connection, or `conexao` when one is given.
    explicit TdmGeraArquivoTxt(platform::Connection* conexao = nullptr);
    ~TdmGeraArquivoTxt() override;
    TdmGeraArquivoTxt(const TdmGeraArquivoTxt&) = delete;
    TdmGeraArquivoTxt& operator=(const TdmGeraArquivoTxt&) = delete;

    // The module's connection; throws platform::Error when it has none.
    platform::Connection& conexao() const;

    // An extra text the screen shows after the main message.
    QString FMsgAux;
    // FMsgAux and the base's message texts emptied.
    void LimparMensagens();

    // ---- period (DefinePeriodo)
    QDate DtIni;
    QDate DtFim;
    QString sDtIni;   // 'dd.mm.yyyy', quotes included
    QString sDtFim;
    QString vMES;
    // Applies the period rule for a reference text ("03 - Março", "13");
    // `Mexer` must be set. "==" changes nothing.
    void DefinePeriodo(const QString& referencia);

    // ---- run state
    QString TipoNEMPG = QStringLiteral("P");
    QString FILTRO_EMPRESA;
    QString FILTRO_EMPRESA_IN;
    QString FILTRA_DATA;
    QString TIPOENTIDADE;
    TCamposValidacao camposValidacao;
    QString ANO;
    QString PREFIXO;
    QString CaminhoTXT;
    QString STATUS_TXT;
    QString STATUS_TXT_FORNECEDOR;
    QString zeros = QStringLiteral("000000");
    QString Mexer;
    bool ARQUIVOEXPORTAR = false;
    bool ComErro = false;
    bool Parar = false;
    // Whether the reasons of the error log name a file with its folder: a
    // command's do (no screen shows the folder); the screen's grid names the
    // file alone, so that its reason is read whole.
    bool NomesComPasta = false;
    // Why the running step's file was not written (a writer that failed
    // drops its file; an earlier file of the name stays); empty when it was.
    QString FalhaArquivo;
    // What the running step's file holds, counted while it was written: its
    // records (one a line) and bytes. The status list shows these, never what
    // a file of the output folder holds; 0 when the file was not written.
    int LinhasGravadas = 0;
    qint64 BytesGravados = 0;
    // Told the records written of the running file's query and their total.
    std::function<void(int feitos, int total)> progressoArquivo;
    // Makes the file a writer writes into (tests hand in one that fails).
    std::function<std::unique_ptr<platform::ReplacingFile>(const QString& caminho)> criaArquivo;

    // The unit code left-padded to six, then the period end's month and year
    // ("13" and the year for the closing of the year).
    QString MontaPrefixo() const;
    // The same for the unit, the reference ("03 - Março", "13") and the
    // exercise given: what names a run's files before it has a period.
    static QString PrefixoDosArquivos(const QString& unidade, const QString& referencia, const QString& exercicio);

    // Builds FILTRO_EMPRESA (and FILTRO_EMPRESA_IN) from the typed entity
    // and unit codes, and reads TipoNEMPG. The codes must be whole numbers
    // (the entity code may be a comma-separated list); a bad code, or a unit
    // that matches no entity, leaves MsgErro and returns false.
    bool MontaFiltroEmpresa();
    // FILTRO_EMPRESA with TABEMPRESA.EMPRESA (then TABEMPRESA) replaced.
    QString FiltroEmpresa(const QString& alias, const QString& colunaEmpresa = QString()) const;
    // "(coluna >= :DTINI AND coluna <= :DTFIM) ": the run's period on a date column.
    QString FiltroPeriodo(const QString& coluna) const;
    // Gives `consulta` the period's parameters its text names: :DTINI, the
    // day of sDtIni, and :DTFIM, the day of sDtFim. Throws platform::Error
    // when a named one has no date.
    void ParametrosPeriodo(platform::Query& consulta) const;

    // ---- services
    QString DEVOLVE_NEMPG(const QString& EMPENHO, const QString& Tipo) const;
    static QString TipoContabil(const QString& campo);
    // The lines of a file on disk (the benchmark checks its files with it);
    // a run shows LinhasGravadas instead, never reading its folder back.
    static int QuantasLin(const QString& nomeDoArquivo);
    static QString ValorOuVazio(const QString& texto);
    static QString FonteRecurso6(const QString& texto);
    // One error-log row, unless one with the same TIPO and ID (without
    // regard to case) exists; sets ComErro. TIPO and ID are cut to their 60
    // characters; the error and its solution are kept whole.
    void RegistrarErro(platform::ClientDataSet& DataSet, int SEQ, const QString& TIPO,
                       const QString& ID, const QString& ERRO, const QString& SOLUCAO);
    // The verdict of a run; moves the entity's diary lock forward. The lock
    // held by another connection beyond the lock wait ends the verdict with
    // platform::RecordInUse naming "a Trava Diário da entidade E".
    bool GerouArquivos();
    // Moves the entity's diary lock to the period end, never back; true when
    // it moved (or was already there).
    bool MoveTravaDiario(qint64 empresa);
    // January: every registration counts as sent with the January files.
    void atualizaTabelasDataInserir();
    void atualizaDesconCLASSPI();
    // Rebuilds SAGRES_FORNECEDOR for the reference "MM.YYYY", in one
    // transaction that holds the table (the caller's, when one is open):
    // another workstation's rebuild waits for it (TabelasCompartilhadas.h).
    // A table held elsewhere beyond the lock wait raises RecordInUse naming
    // "a tabela de fornecedores do SAGRES".
    void GRAVA_Fornecedores(platform::ClientDataSet& cdsXML_Erros, const QString& REFERENCIA);

    // The financial document kinds of the payment-item files, read on first
    // use; EsqueceTiposDocFinanceiro() at the start of a run reads them anew.
    const sagres::TiposDocFinanceiro& tiposDocFinanceiro();
    void EsqueceTiposDocFinanceiro() { tiposDoc.reset(); }

    // The registration checker, created on first use.
    TVerificacoesCadastro& clVerificacoesCadastro();
    // Database path of the PCASP connection and the PCASP rules context the
    // checker is created with.
    QString BancoPCASP;
    std::shared_ptr<IPCASP> PCASP;

    // ---- writers (file numbers 1 to 4)
    void Orcamento(platform::ClientDataSet& cdsXML_Erros);
    void UnidadeOrcamentaria(platform::ClientDataSet& cdsXML_Erros);
    void Programas(platform::ClientDataSet& cdsXML_Erros);
    void Acao(platform::ClientDataSet& cdsXML_Erros);
    // ---- bank reconciliation, balances, suppliers, payment and liquidation reversals,
    //      carried-over liquidations (files 29 to 35, 43, 44); all but 35 log a failure only
    void ConciliacaoBancaria(platform::ClientDataSet& cdsXML_Erros);
    void SaldoInicial(platform::ClientDataSet& cdsXML_Erros);
    void SaldoMensal(platform::ClientDataSet& cdsXML_Erros);
    void Fornecedores(platform::ClientDataSet& cdsXML_Erros);   // and GRAVA_Fornecedores' rows
    void PagamentoEstorno(platform::ClientDataSet& cdsXML_Erros);
    void LiquidacaoEstorno(platform::ClientDataSet& cdsXML_Erros);
    void PagamentoRestoEstorno(platform::ClientDataSet& cdsXML_Erros);
    void LiquidacaoRestos(platform::ClientDataSet& cdsXML_Erros);
    void LiquidacaoRestosEstorno(platform::ClientDataSet& cdsXML_Erros);
    // ---- agents, orderers, managers, technicians, transfers, fund sources, contributions,
    //      account balances and funded debt (files 36 to 42, 45, 51, 52 and the empty ones)
    void AgentePolitico(platform::ClientDataSet& cdsXML_Erros);
    void Ordenador(platform::ClientDataSet& cdsXML_Erros);           // logs a failure only
    void Gestor(platform::ClientDataSet& cdsXML_Erros);              // logs a failure only
    void TecnicoResponsavel(platform::ClientDataSet& cdsXML_Erros);
    void TransferenciaRecebida(platform::ClientDataSet& cdsXML_Erros);    // logs a failure only
    void TransferenciaConcedida(platform::ClientDataSet& cdsXML_Erros);   // logs a failure only
    void RelacionamentoFonteRecurso(platform::ClientDataSet& cdsXML_Erros);
    void ContribuicaoPrevidenciariaPatronal(platform::ClientDataSet& cdsXML_Erros);   // logs a failure only
    void ContribuicaoPrevidenciariaSegurado(platform::ClientDataSet& cdsXML_Erros);   // logs a failure only
    void SaldosContasContabeis(platform::ClientDataSet& cdsXML_Erros);
    void SaldosContasCorrentes(platform::ClientDataSet& cdsXML_Erros);
    void DividaFundada();
    void DividaFundadaOutraOperacao();
    void RemuneracaoAgentesEletivos();
    void ContribuicaoPrevidenciaria();
    // ---- revenue, extra-budgetary, carried-over commitments and payments (files 21 to 28)
    void ReceitaOrcamentaria(platform::ClientDataSet& cdsXML_Erros);
    void ReceitaExtra(platform::ClientDataSet& cdsXML_Erros);
    void DespesaExtra(platform::ClientDataSet& cdsXML_Erros);
    void RestosInscritos(platform::ClientDataSet& cdsXML_Erros);
    void EstornoRestos(platform::ClientDataSet& cdsXML_Erros);
    void PagamentosRestos(platform::ClientDataSet& cdsXML_Erros);
    void ItemPagamentosRestos(platform::ClientDataSet& cdsXML_Erros);
    void RetencaoRestos(platform::ClientDataSet& cdsXML_Erros);
    // The payments "ItemPagamentosRestos.txt" read, for the withholdings of
    // "RetencaoRestos.txt": emptied when that writer starts, filled from its
    // query, and valid only for the period and entities it was taken for.
    struct PagamentosLidos {
        QString chave;          // period and entity filter of the run that read them
        QList<qint64> ids;      // RATEIO_PAGAMENTO.ID, in the order read
    };
    PagamentosLidos cdsValida;
    // ---- allocations, chart of accounts, bank accounts, revenue relationship,
    //      forecast, amendments and decrees (files 5, 7, 8, 11, 12, 13)
    void Dotacao(platform::ClientDataSet& cdsXML_Erros);
    void ElencoContas();
    void CadastroContas(platform::ClientDataSet& cdsXML_Erros);
    void RelacionamentoReceitaOrcamentaria();
    // checks nothing; the log receives the row of a failure only
    void PrevisaoReceita(platform::ClientDataSet& cdsXML_Erros);
    void AtualizacaoOrcamentaria(platform::ClientDataSet& cdsXML_Erros);
    void NormaAtualizacao(platform::ClientDataSet& cdsXML_Erros);
    // ---- commitments, liquidations, payments, withholdings (files 14 to 20)
    // The court's expense-element table, loaded by the run before the first
    // file ("MORVA_ELEMENTODESP_2020.XML"), and the sub-element table, loaded
    // by the writers that check sub-elements ("MORVA_SUBELEMDESP_2020.XML").
    platform::ClientDataSet cdsElemXML{QStringLiteral("cdsElemXML")};
    platform::ClientDataSet cdsSUB{QStringLiteral("cdsSUB")};
    void Empenhos(platform::ClientDataSet& cdsXML_Erros);
    void EmpenhoEstorno(platform::ClientDataSet& cdsXML_Erros);
    void EmpenhoReforco(platform::ClientDataSet& cdsXML_Erros);
    void Liquidacao(platform::ClientDataSet& cdsXML_Erros);
    void Pagamentos(platform::ClientDataSet& cdsXML_Erros);
    void ItemPagamento(platform::ClientDataSet& cdsXML_Erros);
    void Retencao(platform::ClientDataSet& cdsXML_Erros);

private:
    std::unique_ptr<TVerificacoesCadastro> cVCad;
    std::optional<sagres::TiposDocFinanceiro> tiposDoc;
};
