#pragma once
// The PCASP rules context of one entity: state, exercise year and DB number,
// read through a data access. Held through the counted interface IPCASP.
//
// The operations live in files by subject: uPCASP.cpp (context, plan
// states, probes), uPCASPEstrutura.cpp (account structure and masks),
// uPCASPMapeamentos.cpp and uPCASPNaturezas.cpp (account mappings, nature
// catalogue, movement), uPCASPContaCorrente.cpp (conta-corrente catalogues),
// uPCASPComplementoMsc.cpp (MSC complements), uPCASPFiltros.cpp and
// uPCASPGruposEnsino.cpp (fiscal-grouping filters), uPCASPListaCo.cpp (CO
// code lists).

#include <QString>
#include <QVariant>
#include <memory>

#include "pcasp/uPCASPDataAccess.h"
#include "pcasp/uPCASPListas.h"
#include "pcasp/uPCASPResultados.h"

namespace platform {
class ClientDataSet;
}

class IPCASP {
public:
    virtual ~IPCASP() = default;

    virtual int GetVersaoEvento() = 0;
    virtual bool VersaoEventoMinima(int versao) = 0;
    virtual std::shared_ptr<IPCASPDespesaResult> GetDespesa(const QString& Natureza) = 0;
    virtual std::shared_ptr<IPCASPReceitaResult> GetReceita(const QString& Codigo) = 0;
    virtual bool GetUtilizaPcasp() = 0;
    virtual bool GetUtilizaPcaspNiveisExtras() = 0;
    virtual bool GetUtilizaPlanoPadrao() = 0;
    virtual QString GetUfReceita() = 0;
    virtual QString GetUfDespesa() = 0;
    virtual QString GetUfPlano() = 0;
    virtual bool GetEstrutura2018() = 0;
    virtual int GetNiveisConta() = 0;
    virtual QString GetMascaraConta() = 0;
    virtual QString GetMascaraFonte() = 0;
    virtual int GetTamanhoSubdesdobro(const QString& Uf) = 0;
    virtual QString GetContaContrapartida(const QString& Conta) = 0;
    // The conta-corrente catalogue of the plan state and exercise: mode "A"
    // column names, "S" select list, "G" key expression; an invalid variant
    // when the catalogue gives no answer (uPCASPContaCorrente.cpp).
    virtual QVariant GetContaCorrente(int Tipo, const QString& Modo);
    // MSC complement pieces (mode "S", "L", "G"; "A" from 2022): the answer,
    // or `Atual` unchanged when the tables have none.
    virtual QVariant GetComplementoMsc(int Tipo, const QString& Modo, const QVariant& Atual = {}) = 0;
    virtual QVariant GetComplementoMsc2022(int Tipo, const QString& Modo, const QVariant& Atual = {}) = 0;
    // The stored bytes of an auxiliary file; a null variant without a row.
    virtual QVariant GetArquivoAuxiliar(const QString& NomeArquivo) = 0;
    virtual QString GetFiltroRecursoLivre(const QString& Alias) = 0;
    virtual bool ExisteNatureza(const QString& Natureza, bool SomenteAnalitica) = 0;
    virtual QString GetFiltroNatureza(const QString& Natureza, const QString& Desdobro) = 0;
    virtual QString GetFiltroTransferencias(const QString& Alias, int Grupo, QObject* Lista) = 0;
    virtual QString GetFiltroVinculos(const QString& Alias, int Grupo, QObject* Lista) = 0;
    virtual QString GetFiltroEnsino(const QString& Alias, const QString& Alias2, int Grupo,
                                    const ControleLista& Lista) = 0;
    virtual bool TemMovimentoMes(int Mes, const QString& Empresa) = 0;
    virtual bool ListaCoReceita(AlvoCo Alvo, const QString& Fonte, const QString& Tipo,
                                const QString& Funcao, const QString& Natureza, int Indicador) = 0;
    virtual bool ListaCoDespesa(AlvoCo Alvo, const QString& Fonte, int Indicador) = 0;
    virtual platform::DataPacket GetTabelaNaturezas() = 0;
    virtual bool NaturezaModalidade30(const QString& Natureza) = 0;
    virtual bool UfPlanoGrupo2022() = 0;
    // Copies this context into *pObj, creating one when it is empty.
    virtual void Assign(std::shared_ptr<IPCASP>& pObj) = 0;
};

class TPCASP : public IPCASP {
public:
    // An empty context: no queries, every field empty or false.
    TPCASP();
    // Builds the context; queries through `dataAccess` (exceptions reach the
    // caller, no object results).
    TPCASP(const QString& Estado, const QString& Exercicio,
           std::shared_ptr<IPCASPDataAccess> DataAccess, int _DB);
    ~TPCASP() override;

    int GetVersaoEvento() override;
    bool VersaoEventoMinima(int versao) override;
    std::shared_ptr<IPCASPDespesaResult> GetDespesa(const QString& Natureza) override;
    std::shared_ptr<IPCASPReceitaResult> GetReceita(const QString& Codigo) override;
    bool GetUtilizaPcasp() override;
    bool GetUtilizaPcaspNiveisExtras() override;
    bool GetUtilizaPlanoPadrao() override { return FUtilizaPlanoPadrao; }
    QString GetUfReceita() override { return F_UF_RECEITA; }
    QString GetUfDespesa() override { return F_UF_DESPESA; }
    QString GetUfPlano() override { return F_UF_PLANO; }
    bool GetEstrutura2018() override;
    int GetNiveisConta() override;
    QString GetMascaraConta() override;
    QString GetMascaraFonte() override;
    int GetTamanhoSubdesdobro(const QString& Uf) override;
    QString GetContaContrapartida(const QString& Conta) override;
    QVariant GetComplementoMsc(int Tipo, const QString& Modo, const QVariant& Atual = {}) override;
    QVariant GetComplementoMsc2022(int Tipo, const QString& Modo, const QVariant& Atual = {}) override;
    QVariant GetArquivoAuxiliar(const QString& NomeArquivo) override;
    QString GetFiltroRecursoLivre(const QString& Alias) override;
    bool ExisteNatureza(const QString& Natureza, bool SomenteAnalitica) override;
    QString GetFiltroNatureza(const QString& Natureza, const QString& Desdobro) override;
    QString GetFiltroTransferencias(const QString& Alias, int Grupo, QObject* Lista) override;
    QString GetFiltroVinculos(const QString& Alias, int Grupo, QObject* Lista) override;
    QString GetFiltroEnsino(const QString& Alias, const QString& Alias2, int Grupo,
                            const ControleLista& Lista) override;
    bool TemMovimentoMes(int Mes, const QString& Empresa) override;
    bool ListaCoReceita(AlvoCo Alvo, const QString& Fonte, const QString& Tipo, const QString& Funcao,
                        const QString& Natureza, int Indicador) override;
    bool ListaCoDespesa(AlvoCo Alvo, const QString& Fonte, int Indicador) override;
    platform::DataPacket GetTabelaNaturezas() override;
    bool NaturezaModalidade30(const QString& Natureza) override;
    bool UfPlanoGrupo2022() override;
    void Assign(std::shared_ptr<IPCASP>& pObj) override;

    // The DB filter: empty for a negative DB number, else
    // " [ CONNECTOR ][ALIAS.]DB = n ".
    QString FiltroDB(const QString& alias, const QString& connector) const;

    // Read by the per-state rules.
    QString Estado() const { return FEstado; }
    QString Exercicio() const { return FExercicio; }
    int DB() const { return FDB; }
    bool PCASPAtivo() const { return FPCASPAtivo; }
    QString FiltroFonte() const { return FFiltroFonte; }
    IPCASPDataAccess* DataAccess() const { return FDataAccess.get(); }

private:
    void CarregaUfPadrao();
    bool ConsultaUtilizaPcasp();
    int ExercicioAno() const;   // FExercicio as a whole number (throws)
    // Loads the nature catalogue of the exercise on first use.
    platform::ClientDataSet& CacheNaturezas();

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    int FDB = -1;
    std::unique_ptr<platform::ClientDataSet> _CdsNMSC;
    QString FEstado;
    QString FFiltroFonte;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = false;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
};

// The message of a multi-entity database built without a DB number.
extern const QString MSG_PCASP_SEM_DB;
