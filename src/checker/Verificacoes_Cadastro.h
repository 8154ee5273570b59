#pragma once
// The registration checker of one entity context (state, exercise year and
// entity number read from CADCLI): tells whether the codes an entity uses are
// valid under the rules of its state's court of accounts for that year.

#include <QString>
#include <QStringList>

#include <memory>

#include "checker/Contexto.h"
#include "checker/seeding/Semeador.h"
#include "core/InterceptTClientDataSet.h"
#include "core/uRetornaCaminho.h"
#include "platform/dataset/provider.h"
#include "platform/db.h"

class TVerificacoesCadastro {
public:
    // Connects to the accounting database `StrConn`, selects the entity
    // context (SET_CONTEXTO) and reads the context from CADCLI. The PCASP
    // connection and the previous exercise's connection are configured, not
    // opened. The user and password are the suite's settings. Raises the
    // driver's error on failure, and a plain error when a database of several
    // entities is opened without an entity number; what was created is then
    // released.
    TVerificacoesCadastro(const QString& CodEmpresa, const QString& StrConn,
                          const QString& StrConnPCASP, bool UtilizaPlanoPadrao, int _DB,
                          const platform::Credentials& credenciais = CredenciaisBanco());
    ~TVerificacoesCadastro();
    TVerificacoesCadastro(const TVerificacoesCadastro&) = delete;
    TVerificacoesCadastro& operator=(const TVerificacoesCadastro&) = delete;

    // Text of the last seeding failure.
    QString Erros() const { return VErros; }

    // Brings the fund-source and application-code tables up to the official
    // lists of the entity's state and exercise (the STN table first). Rows
    // are applied one by one; failures go to Erros() and error boxes.
    void ATUALIZA_FONTES();
    // Brings FONTE_STN up to the STN list of the exercise. Raises what a
    // query or statement raises; rows that fail go to Erros().
    void ATUALIZA_FONTE_STN();
    // The seeding engine on this checker's datasets, connection and error
    // text (its upserts and steps, for tools and tests).
    checker::semeadura::Semeador semeador();

    // Whether a fund-source detail code (FONRO.FONRO, as stored) is valid for
    // the entity's state and exercise. Raises platform::ConversionError when
    // a code or year that must be compared is not a whole number.
    bool VALIDA_FONRO_FR(const QString& X) const;

    // The use identifier, group and code of a fund source (FONINDUSO,
    // FONGRUPO, FONCODIGO, as stored). Raise platform::ConversionError where
    // a value or year that must be compared is not a whole number.
    bool VALIDA_IDUSO_FR(const QString& X) const;
    bool VALIDA_GRUPO_FR(const QString& X) const;
    bool VALIDA_CODIGO_FR(const QString& X) const;

    // Extra-budgetary fund sources (SP from 2021): whether they exist for
    // the entity, whether CONFIG_ZUNK CONTAS / CONTROLE_EXTRA makes them
    // mandatory ("S"), the extra code of a kind of code ("FONGRUPO",
    // "VINGRUPO", "VINCODIGO", "VINGRUPOVINCODIGO"; empty for any other) and
    // whether a code is acceptable as the extra code of its kind.
    bool Existe_Fonte_Extra() const;
    bool Obriga_fonte_extra_tce();
    QString Retorna_Fonte_Extra(const QString& AtpFonte) const;
    bool Fonte_Extra_Valida(const QString& AtpFonte, const QString& AFonte);

    // Whether an extra-budgetary item carries the extra codes, and whether a
    // budget item stays clear of them. TipoValidacao: "FICHA", "RECEITA" or
    // "PAGAMENTO" (any case). On false, MsgErro holds the reason (empty for
    // any other kind); it is emptied first.
    bool Valida_Fonte_Extra(const QString& Foninduso, const QString& FONGRUPO,
                            const QString& Foncodigo, const QString& FONRO,
                            const QString& VINGRUPO, const QString& VINCODIGO,
                            const QString& TipoValidacao, QString& MsgErro);
    bool Valida_Fonte_Orcam(const QString& Foninduso, const QString& FONGRUPO,
                            const QString& Foncodigo, const QString& FONRO,
                            const QString& VINGRUPO, const QString& VINCODIGO,
                            const QString& TipoValidacao, QString& MsgErro);

    // MG (SICOM) before 2023: the use identifier and fund-source group an
    // application group (0 to 93) stands for; empty where none.
    QString RetornaFoniduso_SICOMMG(const QString& VINGRUPO) const;
    QString RetornaFongrupo_SICOMMG(const QString& VINGRUPO) const;
    // Revenue-to-source links of TABRECEITA_FONTE (PCASP database; MG before
    // 2023, GO before 2024). The PCASP connection is opened for one lookup
    // and closed again. `Filtros` lines "FRG=..." / "FRC=..." narrow the GO
    // lookup; it may be null.
    QString RetornaFiltroVincReceita(const QString& Codre, const QString& CampoSQL,
                                     const QString& CampoFonteRetorno,
                                     const QStringList* Filtros);
    bool ValidaVinculoReceitaFonte(const QString& Codre, const QString& Fonte,
                                   const QString& CampoFonteRetorno,
                                   const QStringList* Filtros);
    QString MontaFiltroVinculoReceitaFonte(const QString& CampoSQL, const QString& Codre,
                                           const QString& CampoFonteRetorno,
                                           const QStringList* Filtros);
    bool UtilizaVinculoReceitaFonte() const;
    bool Verifica_VuviviVuvirAV() const;

    // STN fund sources of the exercise: a code, a complement, the list of
    // codes for an SQL IN, and for 2019 the stored code ("u.sss.0000" of
    // FONTE_STN) of a source given as "u.sss" (empty when not stored; any
    // other year gives the argument back).
    bool VALIDA_FONTESTN(const QString& F) const;
    bool VALIDA_COMPL_FONTESTN(const QString& F) const;
    QString RETORNA_LISTA_FONTE_STN() const;
    QString RETORNA_FONTE_STN(const QString& FONTE_STN);

    // Function and subfunction codes (compared by their digits; a code
    // without digits is refused). ANO empty: the exercise. No pair of
    // function and subfunction is refused.
    bool VALIDA_FUNCAO(const QString& X) const;
    bool VALIDA_SUBFUNCAO(const QString& X, const QString& ANO) const;
    bool VALIDA_FUNCAOSUBFUNCAO(const QString& F, const QString& S) const;

    // Application groups and pairs of group and code. Raise
    // platform::ConversionError where a group, code or year that must be
    // compared is not a whole number.
    bool VERIFICA_GRUPO_VINCULO(const QString& X) const;
    bool VALIDA_VINGRUPO(const QString& VINGRUPO) const;
    bool VALIDA_APLICACAO(const QString& VINGRUPO, const QString& VINCODIGO) const;

    // MA 2018 to 2020: the valid compositions of a fund source for a state,
    // the entity's as display text (filtered by Desdobro when not empty),
    // and whether four parts form one (padded with zeros in place).
    QStringList Composicoes(const QString& UF) const;
    QString Composicao_valida_string(const QString& Desdobro) const;
    bool Composicao_valida(QString& Foniduso, QString& FONGRUPO, QString& Foncodigo, QString& FONRO) const;

    // PI SAGRES tables: the fund-source groups a complement allows, and the
    // application groups a fund-source group allows. On false MSG names the
    // allowed partners; it is emptied first.
    bool VALIDA_COMPL_FONTE_SAGRES_PI(const QString& FONGRUPO, const QString& FONRO, QString& MSG) const;
    bool VALIDA_VINGRUPO_SAGRES_PI(const QString& FONGRUPO, const QString& VINGRUPO, QString& MSG) const;

    // Child-and-adolescent budget areas of a function and subfunction, and
    // sub-areas of an area: Tp "D" with description, "V" codes alone.
    // LimpaCampos is accepted and not used.
    QStringList CarregaComboarea_OCA(const QString& Funcao, const QString& SubFuncao, const QString& Tp,
                                     bool LimpaCampos) const;
    QStringList CarregaComboSubArea_OCA(const QString& Area, const QString& Tp, bool LimpaCampos) const;

    // The entity context read by the constructor.
    QString uf() const { return UF; }
    QString mexer() const { return Mexer; }
    QString cgc() const { return CGC; }
    QString pcasp() const { return PCASP; }
    QString corrExtra() const { return CORR_EXTRA; }
    int db() const { return FDB; }

    // The entity filter of the checker's queries: "" for a negative entity
    // number, else " [ CONNECTOR ][ALIAS.]DB = n ".
    QString FiltroDB(const QString& alias, const QString& connector) const;
    // One value of CONFIG_ZUNK; a non-empty value is kept for later calls.
    QString RetornaParametroConfig(const QString& modulo, const QString& parametro);

    // Whether the entity's CONPLA_TCE is out of date for its state and
    // exercise (marker accounts probed in a fixed order). Reads only.
    bool VERIFICA_SE_ATUALIZA_PLANO();

    // The latitude and longitude ranges of a municipality (IBGE code) as
    // display text, and whether a coordinate (decimal point or comma) lies
    // inside them. A blank code or coordinate is accepted without a query.
    // A failure (a code refused by RecusaCodigoIbge, a coordinate that is
    // not a number, a database error) shows an error box; the range is then
    // empty and the coordinate not inside.
    QString GetIntervaloLatitude(const QString& CodCidade_IBGE);
    QString GetIntervaloLongitude(const QString& CodCidade_IBGE);
    bool LatitudePermitida(const QString& CodCidade_IBGE, const QString& Latitude);
    bool LongitudePermitida(const QString& CodCidade_IBGE, const QString& Longitude);
    // Why an IBGE code cannot be looked up (longer than the seven characters
    // of TABMUNICIPIO.CODIGO, once trimmed), in Portuguese; empty when it
    // can.
    static QString RecusaCodigoIbge(const QString& CodCidade_IBGE);

    // Consistency checks of the current exercise's database, as message
    // lines. On the way, the extra commitments carried over from the
    // previous exercise's database (the database path with the year
    // replaced) are re-pointed to their current extra sheets once
    // (CADCLI.CORR_EXTRA "C"). Raises the database error of a failing
    // check, and platform::ConversionError when the entity code is not a
    // whole number.
    QStringList VERIFICACOES_COM_ERRO();
    // Fund-source consistency of the sheets and their extra accounts, as
    // message lines. Completes the extra accounts' empty codes from their
    // sheets and, in RO or with CONFIG_ZUNK CONTAS / HABIL_FONRO "S",
    // synchronises FONRO between accounts and sheets; each change is
    // committed at once.
    QStringList VERIFICACOES_DESCON_DETALHE();
    // Points the previous exercise's connection at `path`; false when the
    // database is not there (no previous exercise). Any other failure (a
    // database that is there and cannot be opened, a path that is no regular
    // file) is no absence: false with `motivo` saying why.
    bool AbreBancoAnterior(const QString& path, QString& motivo);
    // The previous exercise's database path: every occurrence of the year
    // in this database's path replaced by the year before.
    QString caminhoBancoAnterior() const;

    platform::Connection& conexao() { return *Conexao; }
    platform::Connection& conexaoPCASP() { return *ConexaoPCASP; }
    // The working datasets shared by the checker's operations.
    Intercept::TClientDataSet& cdsAux() { return *CDSAUX; }

private:
    void lerContexto();
    void criaDatasets();
    checker::Contexto contexto() const;
    QString vinculoSicom(const QString& VINGRUPO, int coluna) const;
    bool sondaPlano(const char* sql);
    QString intervaloCoordenada(const QString& CodCidade_IBGE, bool longitude);
    bool coordenadaPermitida(const QString& CodCidade_IBGE, const QString& valor, bool longitude);
    void verificaSituacaoEmpenhos(Intercept::TClientDataSet& cds, int ano, bool comEmpresa,
                                  const QVariantMap& params);
    void listaSituacaoEmpenhos(Intercept::TClientDataSet& cds, QStringList& linhas);
    void marcaCorrecao(const QString& valor);
    void corrigeEmpenhosExtras(QStringList& linhas);
    int reapontaEmpenhosExtras(bool& mudou);
    void listaFontesDivergentes(QStringList& linhas);
    QString leParametroConfig(const QString& modulo, const QString& parametro);
    bool preencheExtras(const char* sql, const QString& prefixo);
    void sincronizaFonro(const char* sql, const QString& tabela, const QString& prefixo);
    void listaDivergencias(const char* sql, const char* titulo, const char* linha, QStringList& linhas);
    QString SolucaoDivergenciaFicha(const QString& Ficha, const QString& FichaExtra);

    std::unique_ptr<platform::Connection> Conexao;
    std::unique_ptr<platform::Connection> ConexaoPCASP;
    std::unique_ptr<platform::Connection> ConexaoAnt;
    std::unique_ptr<platform::Query> Qrx;
    std::unique_ptr<platform::Query> Qra;
    // The auxiliary datasets (the provider runs the client dataset's command
    // text on its connection): two on Conexao, one on ConexaoAnt.
    std::unique_ptr<platform::Provider> DSPAUX;
    std::unique_ptr<Intercept::TClientDataSet> CDSAUX;
    std::unique_ptr<platform::Provider> DSPVERIFICA;
    std::unique_ptr<Intercept::TClientDataSet> CDSVERIFICA;
    std::unique_ptr<platform::Provider> DSPANT;
    std::unique_ptr<Intercept::TClientDataSet> CDSANT;
    // The consistency checks' transaction on Conexao.
    std::unique_ptr<platform::Transaction> TD;

    QString Empresa;
    QString Mexer;
    QString UF;
    QString CGC;
    QString CORR_EXTRA;
    QString PCASP;
    QString VErros;
    int FDB = -1;
    bool VUtilizaPlanoPadrao = false;
    QString _PARAMETRO_CONTROLE_EXTRA;
};

namespace checker {

// The fund-source rule itself, on a given state and exercise text (what
// VALIDA_FONRO_FR applies to the checker's context).
bool validaFonroFr(const QString& uf, const QString& mexer, const QString& X);

} // namespace checker
