// Files 30 and 31 of the monthly set: the opening balance of every bank
// account and of each cash account code ("SaldoInicial.txt"), and the
// balance at the period's end of every bank account followed by one total of
// the cash accounts ("SaldoMensal.txt"). A cash account (BALCO 3111...) is
// sent with the account number "000000000000" and the classification "1".

#include "platform/db.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CampoValor.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

const QString kContaCaixa = QStringLiteral("000000000000");
const QString kClasseCaixa = QStringLiteral("1");

QString numeroConta(const QString& conta)
{
    return NumeroSemPontos(platform::trimWin(conta), 12);
}

// ---------------------------------------------------------------- SaldoInicial.txt

// A balance far beyond any field (the cast itself would overflow in the
// database and fail the file without naming the account) comes as null.
const QString kSaldoInicialSomado = QStringLiteral(
    "CASE WHEN ABS(COALESCE(SUM(A.SALDOINICIAL), 0)) < 1E15 "
    "THEN CAST(COALESCE(SUM(A.SALDOINICIAL), 0.00) AS NUMERIC(14,2)) END AS SALDOINICIAL ");

QString consultaSaldoInicial(TdmGeraArquivoTxt& dm)
{
    const QString filtro = dm.FiltroEmpresa(QStringLiteral("A"));
    return QStringLiteral("SELECT DISTINCT A.CONTA, A.BALCO, A.CLASSPI, ") + kSaldoInicialSomado
        + QStringLiteral("FROM DESCON A WHERE (NOT A.BALCO LIKE '3111%' OR A.BALCO IS NULL)")
        + filtro
        + QStringLiteral(" GROUP BY 1, 2, 3 "
                         "UNION ALL "
                         "SELECT CAST('000000000000' AS VARCHAR(12)), A.BALCO, CAST('1' AS VARCHAR(2)), ")
        + kSaldoInicialSomado + QStringLiteral("FROM DESCON A WHERE A.BALCO LIKE '3111%'") + filtro
        + QStringLiteral(" GROUP BY 1, 2, 3");
}

const EscritorSagres kSaldoInicial = {
    .arquivo = {30, QStringLiteral("SaldoInicial.txt")},
    // "Não Exportar Arquivos Iniciais" empties the file.
    .encerraAntes = [](TdmGeraArquivoTxt& dm) {
        if (!dm.camposValidacao.CheckInicialAtivado)
            return false;
        dm.STATUS_TXT = QStringLiteral("3");
        return true;
    },
    .consulta = consultaSaldoInicial,
    .chave = [](ContextoRegistro& r) {
        return QStringLiteral("CONTA ") + platform::trimWin(r.texto("CONTA")) + QStringLiteral(" (")
            + platform::trimWin(r.texto("BALCO")) + QLatin1Char(')');
    },
    .layout = {
        {12, [](ContextoRegistro& r) { return numeroConta(r.texto("CONTA")); }},
        {16, [](ContextoRegistro& r) {
             if (r.nulo("SALDOINICIAL"))
                 RecusaValor(QStringLiteral("de SALDOINICIAL"));
             return CampoValor(ValorColuna(r, "SALDOINICIAL"));
         }},
        {1, [](ContextoRegistro& r) { return r.texto("CLASSPI"); }},
    },
};

// ---------------------------------------------------------------- SaldoMensal.txt

// Record of "SaldoMensal.txt": account, balance, classification.
QList<Campo> registroSaldo(const QString& conta, const QString& saldo, const QString& classe)
{
    return {{12, conta}, {16, saldo}, {1, classe}};
}

// Credits less debits of an account's movements up to the period's end; a
// missing credit or debit sum counts as 0.
double saldoConta(TdmGeraArquivoTxt& dm, const QString& conta)
{
    platform::Query q(dm.conexao());
    q.setSql(QStringLiteral("SELECT (COALESCE(SUM(B.CREDI),0)- COALESCE(SUM(B.DEBIT),0)) AS VALOR FROM ORDCAI B "
                            "WHERE B.DTLAN <= :DTFIM AND B.CONTA = :CONTA"));
    dm.ParametrosPeriodo(q);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.open();
    return q.eof() ? 0.0 : q.asFloat(QStringLiteral("VALOR"));
}

// Bank accounts (a null BALCO is not read) that exist at the period's end.
QString consultaContasBancarias(TdmGeraArquivoTxt& dm)
{
    return QStringLiteral("SELECT DISTINCT A.CONTA, A.BALCO, A.CLASSPI  FROM DESCON A "
                          "WHERE A.BALCO NOT LIKE '3111%'  AND A.DTLAN <= :DTFIM")
        + dm.FiltroEmpresa(QStringLiteral("A"));
}

QString consultaContasCaixa(TdmGeraArquivoTxt& dm)
{
    return QStringLiteral("SELECT DISTINCT A.CONTA, A.BALCO FROM DESCON A    WHERE    A.BALCO LIKE '3111%' ")
        + dm.FiltroEmpresa(QStringLiteral("A"));
}

// Writes the bank records; false when there was no bank account.
// `registro` names the account being written, for the error row of an
// amount the file cannot carry.
bool escreveContasBancarias(TdmGeraArquivoTxt& dm, ArquivoSagres& arquivo, QString& registro)
{
    platform::Query contas(dm.conexao());
    contas.setSql(consultaContasBancarias(dm));
    dm.ParametrosPeriodo(contas);
    contas.open();
    if (contas.eof())
        return false;
    dm.ARQUIVOEXPORTAR = true;
    for (; !contas.eof(); contas.next()) {
        const QString conta = contas.asString(QStringLiteral("CONTA"));
        registro = QStringLiteral("CONTA ") + platform::trimWin(conta);
        // An overdrawn account is sent without its sign.
        arquivo.Escreve(registroSaldo(numeroConta(conta), CampoValor(saldoConta(dm, conta)),
                                      contas.asString(QStringLiteral("CLASSPI"))));
    }
    return true;
}

// One record with the signed total of every cash account, when there is one.
void escreveTotalCaixa(TdmGeraArquivoTxt& dm, ArquivoSagres& arquivo, QString& registro)
{
    platform::Query contas(dm.conexao());
    contas.setSql(consultaContasCaixa(dm));
    contas.open();
    if (contas.eof())
        return;
    double total = 0.0;
    for (; !contas.eof(); contas.next())
        total += saldoConta(dm, contas.asString(QStringLiteral("CONTA")));
    registro = QStringLiteral("CONTAS CAIXA");
    arquivo.Escreve(registroSaldo(kContaCaixa, CampoValorComSinal(total), kClasseCaixa));
}

} // namespace

void TdmGeraArquivoTxt::SaldoInicial(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kSaldoInicial);
}

void TdmGeraArquivoTxt::SaldoMensal(platform::ClientDataSet& cdsXML_Erros)
{
    const DefinicaoArquivo definicao = {31, QStringLiteral("SaldoMensal.txt")};
    QString registro;
    try {
        ArquivoSagres arquivo(*this, cdsXML_Erros, definicao);
        if (!escreveContasBancarias(*this, arquivo, registro)) {
            STATUS_TXT = QStringLiteral("3");
            return;
        }
        escreveTotalCaixa(*this, arquivo, registro);
    } catch (const platform::Error& falha) {
        // As every writer: the file is dropped and the failure logged; an
        // amount it cannot carry names its account.
        RegistraFalhaEscritor(*this, cdsXML_Erros, definicao, falha,
                              dynamic_cast<const RegistroRecusado*>(&falha) ? registro : kIdVazio);
    }
}
