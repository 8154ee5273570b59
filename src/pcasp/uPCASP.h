#pragma once
// The PCASP rules context of one entity: state, exercise year and DB number,
// read through a data access. Held through the counted interface IPCASP.

#include <QString>
#include <memory>

#include "pcasp/uPCASPDataAccess.h"

class IPCASP {
public:
    virtual ~IPCASP() = default;

    virtual int GetVersaoEvento() = 0;
    virtual bool VersaoEventoMinima(int versao) = 0;
    virtual bool GetUtilizaPcasp() = 0;
    virtual bool GetUtilizaPlanoPadrao() = 0;
    virtual QString GetUfReceita() = 0;
    virtual QString GetUfDespesa() = 0;
    virtual QString GetUfPlano() = 0;
    // The conta-corrente catalogue of the plan state and exercise: mode "A"
    // column names, "S" select list, "G" key expression; an invalid variant
    // when the catalogue gives no answer (uPCASPContaCorrente.cpp).
    virtual QVariant GetContaCorrente(int Tipo, const QString& Modo);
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
    bool GetUtilizaPcasp() override;
    bool GetUtilizaPlanoPadrao() override { return FUtilizaPlanoPadrao; }
    QString GetUfReceita() override { return F_UF_RECEITA; }
    QString GetUfDespesa() override { return F_UF_DESPESA; }
    QString GetUfPlano() override { return F_UF_PLANO; }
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

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    int FDB = -1;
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
