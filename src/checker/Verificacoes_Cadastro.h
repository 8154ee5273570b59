#pragma once
// The registration checker of one entity context (state, exercise year and
// entity number read from CADCLI): tells whether the codes an entity uses are
// valid under the rules of its state's court of accounts for that year.

#include <QString>

#include <memory>

#include "core/uRetornaCaminho.h"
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

    // Whether a fund-source detail code (FONRO.FONRO, as stored) is valid for
    // the entity's state and exercise. Raises platform::ConversionError when
    // a code or year that must be compared is not a whole number.
    bool VALIDA_FONRO_FR(const QString& X) const;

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

    platform::Connection& conexao() { return *Conexao; }

private:
    void lerContexto();

    std::unique_ptr<platform::Connection> Conexao;
    std::unique_ptr<platform::Connection> ConexaoPCASP;
    std::unique_ptr<platform::Connection> ConexaoAnt;
    std::unique_ptr<platform::Query> Qrx;
    std::unique_ptr<platform::Query> Qra;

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
