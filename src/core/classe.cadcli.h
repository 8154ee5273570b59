#pragma once
// The installation record: the row of CADCLI that names the entity, its
// state, exercise and settings; the suite's configuration parameters of
// CONFIG_ZUNK; and the entity number of a multi-entity database with its SQL
// filter.

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

#include "platform/db.h"

class TCadCli {
public:
    // Does not own the connection. Runs refreshConnection(_db).
    TCadCli(platform::Connection& _Conexao, int _db);
    ~TCadCli();
    TCadCli(const TCadCli&) = delete;
    TCadCli& operator=(const TCadCli&) = delete;

    void refreshConnection(int _db);
    // "EXECUTE PROCEDURE SET_CONTEXTO('_DB', 'n');" when connected; errors
    // are swallowed.
    void setContextoDB(platform::Connection& conexao);
    // "  WHERE A.DB = 3 " style filter; "" when DB is negative.
    QString FiltraDB(const QString& ALIAS, const QString& TPFILTRO);
    QString GetCampo(const QString& campo);
    void SetCampo(const QString& campo, const QString& valor);
    QString RETORNA_PARAMETRO(const QString& MODULO, const QString& PARAMETRO);
    void FECHA_CDS_PARAMETRO();

    QString Exercicio() const { return FExercicio; }
    QString Estado() const { return FEstado; }
    QString CNPJ() const { return FCNPJ; }
    bool SEMXML() const { return FSEMXML; }
    bool CARREGAXML() const { return FCarregaXML; }
    QString CLNT1() const { return FCLNT1; }
    int CICLO_PPA() const { return FCicloPPA; }
    bool CONTROLE_RESERVA() const { return FCONTROLE_RESERVA; }
    QString CIDADE() const { return FCidade; }
    QString ENDERECO() const { return FENDERECO; }
    bool PCASP() const { return FPCASP; }
    QString Cidade_IBGE() const { return FCidade_IBGE; }
    int NROSCRIPT() const { return vNROSCRIPT; }
    bool GeraOrdemCreditoAutomatico() const { return FOrdcre; }

    QString Empresa();
    QString EmpresaTipo();
    QString CHAVE();
    bool Implantado();
    bool EstruturaDB();
    int DB();
    QString TRAVA();
    QString TRAVADIARIO();
    void setTRAVA(const QString& valor);
    void setTRAVADIARIO(const QString& valor);

private:
    void CarregaCadastro();
    void AtualizaEstrutura();
    QString leUmCampo(const QString& sql, const QString& campo);
    QString leTrava(const QString& coluna, QString& guardado);
    bool conectado() const;

    int vNROSCRIPT = -1;
    std::unique_ptr<platform::Query> FQuery;
    std::unique_ptr<platform::Query> FQryAux;
    QHash<QString, QString> FConfig;   // "MODULO\x1fPARAMETRO" -> VALOR
    bool FConfigAberto = false;
    platform::Connection& FConexao;
    bool FAtualizado = false;
    QString FExercicio;
    QString FEstado;
    QString FCNPJ;
    bool FSEMXML = false;
    QString FCLNT1;
    int FCicloPPA = 0;
    bool FCONTROLE_RESERVA = false;
    QString FCidade;
    QString FENDERECO;
    bool FPCASP = false;
    QString FCidade_IBGE;
    bool FEstruturaDB = false;
    int FDB = -1;
    QString FTRAVA;
    QString FTRAVADIARIO;
    bool FCarregaXML = false;
    bool FOrdcre = false;
};
