// The balances of the court's chart of accounts: per account
// ("SaldosContasContabeis.txt", 45) from the monthly trial balance, and per
// account and current account ("SaldosContasCorrentes.txt") from the daily
// entries, with the current-account keys of the PCASP rules, stored in
// MORVA_SALDO_CC as well. Neither is part of the monthly run.

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include "core/uRetornaCaminho.h"
#include "pcasp/uPCASP.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/ui/messagebox.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CampoValor.h"
#include "sagres/TabelasCompartilhadas.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"
#include "sagres/uLogErros.h"

using namespace sagres;

namespace {

// "13" chosen on the screen: the closing of the year.
bool fimDeAno(const TdmGeraArquivoTxt& dm)
{
    // Only the first two characters are compared, so a longer screen value that begins with "13"
    // still selects the closing, while a value shorter than two characters never does.
    return dm.camposValidacao.MesSagres.left(2) == QLatin1String("13");
}

// Reads the two characters at offset 4 of sDtIni. In the quoted form written further down
// ("'02.01.…"), that is "01". SaldosContasCorrentes calls this before it rewrites sDtIni, so the
// month comes from the period the run started with.
QString mesReferenciaSaldos(const TdmGeraArquivoTxt& dm)
{
    return dm.sDtIni.mid(4, 2);
}

// The zero amount in the same 16-character form as the other amounts. It fills the two trailing
// amount fields of both files.
QString saldoZero()
{
    return NumeroSemPontos(QStringLiteral("0,00"), 16);
}

// The amount goes through platform::Currency before IndicadorNatureza, so the indicator is chosen
// from the currency value, not the raw double. The result fills a one-character field in both
// files.
QString indicador(const QString& natureza, const QString& conta, double valor)
{
    return IndicadorNatureza(natureza, conta, platform::Currency::fromDouble(valor));
}

// ---------------------------------------------------------------- SaldosContasContabeis.txt

const QString kJuncoesMes = QStringLiteral(
    "FROM CONPLA_TCE_MES A "
    "INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO "
    "INNER JOIN TABEMPRESA C ON C.EMPRESA = A.UG ");

// Adds up one month's trial-balance rows per audit code and account, for accounts marked
// ESCRITURACAO = 'S' only. The same BALCO therefore appears once per CODAUDESP, and the ordering
// puts those rows together.
QString consultaMensal(TdmGeraArquivoTxt& dm)
{
    return QStringLiteral("SELECT A.MES, C.CODAUDESP, A.BALCO, SUM(A.SALDO_INICIAL) AS SALDO_INICIAL, "
                          "SUM(A.CREDI) AS CREDI, SUM(A.DEBIT) AS DEBIT, SUM(A.SALDO_FINAL) AS SALDO_FINAL, "
                          "B.D_C, B.TITCO ")
        + kJuncoesMes + QStringLiteral("WHERE     (A.MES = '") + mesReferenciaSaldos(dm)
        + QStringLiteral("') AND (B.ESCRITURACAO = 'S') ")
        + dm.FiltroEmpresa(QStringLiteral("A"), QStringLiteral("A.UG"))
        + QStringLiteral("GROUP BY A.MES, C.CODAUDESP, A.BALCO, B.D_C, B.TITCO "
                         "ORDER BY A.BALCO, C.CODAUDESP");
}

// The year's closing: opening of month 13, movements of 13 and 14, closing
// of 14, each summed in its own part and added up per unit and account.
QString consultaFimDeAno(TdmGeraArquivoTxt& dm)
{
    // Pairs the value columns of one SELECT with the months it reads.
    struct Parte {
        const char* valores;
        const char* meses;
    };
    // Each part sums one of the four amounts and writes literal zeros for the other three. Their
    // rows can then be stacked and added per key.
    const Parte partes[] = {
        {"SUM(A.SALDO_INICIAL) AS SALDO_INICIAL, 0.00 AS CREDI, 0.00 AS DEBIT, 0.00 AS SALDO_FINAL",
         "(A.MES = '13')"},
        {"0.00 AS SALDO_INICIAL, SUM(A.CREDI) AS CREDI, 0.00 AS DEBIT, 0.00 AS SALDO_FINAL",
         "(A.MES in ('13','14'))"},
        {"0.00 AS SALDO_INICIAL, 0.00 AS CREDI, SUM(A.DEBIT) AS DEBIT, 0.00 AS SALDO_FINAL",
         "(A.MES in ('13','14'))"},
        {"0.00 AS SALDO_INICIAL, 0.00 AS CREDI, 0.00 AS DEBIT, SUM(A.SALDO_FINAL) AS SALDO_FINAL",
         "(A.MES = '14')"},
    };
    // One SELECT per part, all with the same joins, bookkeeping condition and entity filter.
    QStringList selecoes;
    for (const Parte& p : partes)
        selecoes << QStringLiteral("SELECT DISTINCT C.CODAUDESP, A.BALCO, B.D_C, B.TITCO, ")
                        + QString::fromLatin1(p.valores) + QLatin1Char(' ') + kJuncoesMes
                        + QStringLiteral("WHERE (B.ESCRITURACAO = 'S') AND ") + QString::fromLatin1(p.meses)
                        + dm.FiltroEmpresa(QStringLiteral("A"), QStringLiteral("A.UG"))
                        + QStringLiteral(" GROUP BY C.CODAUDESP, A.BALCO, B.D_C, B.TITCO");
    // The outer query adds the stacked parts per unit, account, nature and title. Example: an
    // opening of 100 in month 13, credits of 30 in 13 and 20 in 14, debits of 10, and a closing of
    // 60 in 14 become one row of 100, 50, 10, 60.
    return QStringLiteral("WITH RECURSIVE TABELA AS (") + selecoes.join(QStringLiteral(" UNION "))
        + QStringLiteral(") SELECT CODAUDESP, BALCO, SUM(SALDO_INICIAL) AS SALDO_INICIAL, SUM(CREDI) AS CREDI, "
                         "SUM(DEBIT) AS DEBIT, SUM(SALDO_FINAL) AS SALDO_FINAL, D_C, TITCO FROM TABELA "
                         "GROUP BY CODAUDESP, BALCO, D_C, TITCO ");
}

// The chosen entities' numbers, "1,2,3", from the entity condition.
QString listaEntidades(const TdmGeraArquivoTxt& dm)
{
    // Example: "AND (TABEMPRESA.EMPRESA IN (1,2,3))" becomes " 1,2,3))" after the replace, "
    // 1,2,3" after the cut at the first ')', and "1,2,3" after trimming. A filter of another form
    // keeps its text up to the first ')', or all of it when there is none.
    QString lista = dm.FILTRO_EMPRESA;
    lista.replace(QStringLiteral("AND (TABEMPRESA.EMPRESA IN ("), QStringLiteral(" "));
    const int fecha = lista.indexOf(QLatin1Char(')'));
    if (fecha >= 0)
        lista.truncate(fecha);
    return platform::trimWin(lista);
}

// Checks that opening minus credits plus debits equals the closing. On a mismatch it logs an error
// row that names the account and the chosen entities.
void verificaSaldoContabil(ContextoRegistro& r)
{
    const double inicial = ValorColuna(r, "SALDO_INICIAL");
    // Both sides are rounded to two places before the comparison. With the row traced above, 100 -
    // 50 + 10 = 60 matches, and a closing of 60.004 still matches.
    const double esperado = Arredonda(inicial - ValorColuna(r, "CREDI") + ValorColuna(r, "DEBIT"), 2);
    if (esperado != Arredonda(ValorColuna(r, "SALDO_FINAL"), 2))
        r.Erro(QString::fromUtf8("SALDOS DAS CONTAS CONTÁBEIS"), QStringLiteral("CONTA: ") + r.texto("BALCO"),
               QStringLiteral("SALDO FINAL NÃO CONFERE COM O SALDO INICIAL - CRED + DEBIT"),
               QStringLiteral("VERIFIQUE OS SALDOS DESSA CONTA PARA AS ENTIDADES ( ") + listaEntidades(r.dm())
                   + QStringLiteral(" )"));
}

// The lambda keeps only the pointer. Every call below passes a string literal, which lives for the
// whole program.
CampoLayout valorDe(const char* coluna)
{
    return {16, [coluna](ContextoRegistro& r) { return CampoValor(ValorColuna(r, coluna)); }};
}

// The indicator of one column's amount, chosen from the account's nature (D_C) and its BALCO.
CampoLayout indicadorDe(const char* coluna)
{
    return {1, [coluna](ContextoRegistro& r) {
                return indicador(r.texto("D_C"), r.texto("BALCO"), ValorColuna(r, coluna));
            }};
}

// The account field: BALCO passed through ZerosADireita at width 20.
const CampoLayout kConta = {20, [](ContextoRegistro& r) { return ZerosADireita(r.texto("BALCO"), 20); }};
const CampoLayout kValorZero = {16, [](ContextoRegistro&) { return saldoZero(); }};

// File 45. The query is chosen at each run, from month 13 and 14 at the closing or from the
// reference month otherwise. The nine fields are the account, the opening and its indicator,
// debits, credits, the closing and its indicator, and two zero amounts.
const EscritorSagres kSaldosContasContabeis = {
    .arquivo = {45, QStringLiteral("SaldosContasContabeis.txt")},
    .consulta = [](TdmGeraArquivoTxt& dm) { return fimDeAno(dm) ? consultaFimDeAno(dm) : consultaMensal(dm); },
    .verifica = verificaSaldoContabil,
    .chave = ChaveDaColuna(QStringLiteral("CONTA"), "BALCO"),
    .layout = {
        kConta,
        valorDe("SALDO_INICIAL"),
        indicadorDe("SALDO_INICIAL"),
        valorDe("DEBIT"),
        valorDe("CREDI"),
        valorDe("SALDO_FINAL"),
        indicadorDe("SALDO_FINAL"),
        kValorZero,
        kValorZero,
    },
};

// ---------------------------------------------------------------- SaldosContasCorrentes.txt

// The two queries of the current-account balances and the conditions of
// their form (month or closing of the year).
struct ConsultasContaCorrente {
    // saldoInicial holds the SQL of balances before the period; movimento holds the SQL of debits
    // and credits within it.
    QString saldoInicial;
    QString movimento;
};

// The trimmed first four characters of ESPECIFIC, compared with "(n)". For example, "(3) …" gives
// "(3)".
const QString kTipoConta = QStringLiteral("TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4))");

// One SELECT of a query: the accounts of a current-account type (`chave`
// its key expression) or, with an empty `tipo`, the accounts without one.
QString selecaoContaCorrente(const QString& tipo, const QString& chave, const QString& valores,
                             const QString& condicoes, const QString& filtro)
{
    // Accounts without a type all get the current account '99' and the type '(99)'. A typed
    // account whose key expression yields null also falls back to '99'.
    const bool semTipo = tipo.isEmpty();
    QString sql = QStringLiteral("SELECT CONDIA_TCE.BALCO, ")
        + (semTipo ? QStringLiteral("'99' AS CONTACORRENTE, '(99)' AS TIPO, ")
                   : QStringLiteral("COALESCE((") + chave + QStringLiteral("), '99') AS CONTACORRENTE, ")
                         + kTipoConta + QStringLiteral(" AS TIPO, "))
        + QStringLiteral("CONPLA_TCE.D_C, ") + valores
        + QStringLiteral(" FROM CONDIA_TCE "
                         "INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
                         "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO "
                         "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO "
                         "AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO WHERE ")
        + condicoes + QStringLiteral(" AND (CONPLA_TCE.ESCRITURACAO = 'S') ") + filtro;
    if (semTipo)
        sql += QStringLiteral("AND ((CONPLA_TCE.ESPECIFIC = '') or (CONPLA_TCE.ESPECIFIC IS NULL)) ");
    else
        sql += QStringLiteral("AND (") + kTipoConta + QStringLiteral(" = '(") + tipo + QStringLiteral(")') ");
    // Groups by BALCO, CONTACORRENTE, TIPO and D_C, so the sums in `valores` are per account and
    // current account.
    return sql + QStringLiteral("GROUP BY 1, 2, 3, 4");
}

// The key expressions of types 1 to 7. A plan whose rules give no key
// cannot be reported: the writer stops before touching the stored rows.
QStringList chavesContaCorrente(TdmGeraArquivoTxt& dm)
{
    if (!dm.PCASP)
        throw platform::Error(QStringLiteral("Regras do PCASP não carregadas."));
    QStringList chaves;
    // Types 1 to 7 are asked of the rules with "G". Type n ends up at index n - 1, which
    // montaConsultas relies on.
    for (int tipo = 1; tipo <= 7; ++tipo) {
        const QVariant chave = dm.PCASP->GetContaCorrente(tipo, QStringLiteral("G"));
        if (!chave.isValid() || chave.toString().trimmed().isEmpty())
            throw platform::Error(QString::fromUtf8("O plano de contas do estado %1 não define a conta corrente do tipo %2.")
                                      .arg(dm.PCASP->GetUfPlano())
                                      .arg(tipo));
        chaves << chave.toString();
    }
    return chaves;
}

// Builds each query as eight SELECTs, one per type plus the untyped accounts, joined with UNION.
// The opening balance is debits minus credits, read before the period. A plan without keys throws
// here, before anything is deleted.
ConsultasContaCorrente montaConsultas(TdmGeraArquivoTxt& dm, bool fimAno, const QString& condicaoIE)
{
    const QStringList chaves = chavesContaCorrente(dm);
    const QString filtro = dm.FiltroEmpresa(QStringLiteral("CONDIA_TCE"), QStringLiteral("CONDIA_TCE.UG"));
    const QString saldo = QStringLiteral(
        "CAST(SUM(COALESCE(CONDIA_TCE.DEBIT, 0)) - SUM(COALESCE(CONDIA_TCE.CREDI, 0)) AS DOUBLE PRECISION) AS SALDO");
    const QString movimento = QStringLiteral(
        "SUM(COALESCE(CONDIA_TCE.CREDI, 0)) AS CREDITO, SUM(COALESCE(CONDIA_TCE.DEBIT, 0)) AS DEBITO");
    // In a month, "before" means entries dated before :DTINI, and "during" means entries within
    // the period that also meet condicaoIE. At the closing, the split is made on IE instead (below
    // 32, or 32 and above).
    const QString antes = fimAno ? QStringLiteral("(CONDIA_TCE.IE < 32)") : QStringLiteral("(CONDIA_TCE.DATAE < :DTINI)");
    const QString durante = fimAno ? QStringLiteral("(CONDIA_TCE.IE >= 32)")
                                   : QStringLiteral("(CONDIA_TCE.DATAE >= :DTINI AND CONDIA_TCE.DATAE <= :DTFIM)")
                                         + condicaoIE;
    // At the closing, only the untyped SELECT takes condicaoIE, so typed accounts read every IE
    // from 32 up, and untyped ones read 32 to 34. In a month, every movement SELECT already
    // carries it. The opening SELECTs never do.
    const QString duranteSemTipo = fimAno ? durante + condicaoIE : durante;
    QStringList saldos, movimentos;
    for (int tipo = 1; tipo <= 7; ++tipo) {
        const QString t = QString::number(tipo);
        saldos << selecaoContaCorrente(t, chaves.at(tipo - 1), saldo, antes, filtro);
        movimentos << selecaoContaCorrente(t, chaves.at(tipo - 1), movimento, durante, filtro);
    }
    saldos << selecaoContaCorrente({}, {}, saldo, antes, filtro);
    movimentos << selecaoContaCorrente({}, {}, movimento, duranteSemTipo, filtro);
    // TIPO is part of each row, so rows of different types stay apart in the UNION.
    return {saldos.join(QStringLiteral(" UNION ")), movimentos.join(QStringLiteral(" UNION "))};
}

// The special operator's runs keep both query texts in the temporary
// folder, for support.
struct DepuracaoSql {
    // value(2) is empty when there is no third argument, so the dump is off unless that argument
    // equals OperadorEspecial().
    bool ativa = QCoreApplication::arguments().value(2) == OperadorEspecial();
    QString pasta;
    QString movimento() const { return pasta + QStringLiteral("SQL_CC_PE.TXT"); }
    QString saldo() const { return pasta + QStringLiteral("SQL_SD_PE.TXT"); }

    // Must run before grava: only this sets `pasta`. Removing and then opening each file for
    // writing leaves both files empty for this run.
    void limpa()
    {
        if (!ativa)
            return;
        pasta = RetornaCaminho(QStringLiteral("TPD"));
        for (const QString& caminho : {movimento(), saldo()}) {
            QFile arquivo(caminho);
            arquivo.remove();
            arquivo.open(QIODevice::WriteOnly);
        }
    }

    void grava(const ConsultasContaCorrente& c) const
    {
        if (!ativa)
            return;
        // Each query is appended in Windows-1252 with CRLF. A file that cannot be opened is
        // skipped without an error.
        for (const auto& [caminho, sql] : {std::pair{movimento(), c.movimento}, std::pair{saldo(), c.saldoInicial}}) {
            QFile arquivo(caminho);
            if (arquivo.open(QIODevice::Append))
                arquivo.write(platform::toWin1252(sql) + "\r\n");
        }
    }
};

// The opening amount of one key and its account's nature, used for the opening indicator.
struct Saldo {
    double valor = 0;
    QString natureza;
};

// The opening balances by account and current account (the whole key).
QHash<QPair<QString, QString>, Saldo> saldosIniciais(TdmGeraArquivoTxt& dm, const QString& sql)
{
    QHash<QPair<QString, QString>, Saldo> saldos;
    platform::Query q(dm.conexao());
    q.setSql(sql);
    dm.ParametrosPeriodo(q);
    q.open();
    for (; !q.eof(); q.next()) {
        const QPair<QString, QString> chave{q.asString(QStringLiteral("BALCO")),
                                            q.asString(QStringLiteral("CONTACORRENTE"))};
        // When a key repeats, the first row read is kept and later rows are dropped, not added.
        if (!saldos.contains(chave))
            saldos.insert(chave, {q.asFloat(QStringLiteral("SALDO")), q.asString(QStringLiteral("D_C"))});
    }
    return saldos;
}

// DEBITO_ENCER and CREDITO_ENCER are always stored as 0.
const QString kInsereSaldo = QStringLiteral(
    "INSERT INTO MORVA_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE, SALDO_INICIAL, "
    "SALDO_INICIAL_DC, DEBITO, CREDITO, SALDO_FINAL, SALDO_FINAL_DC, DEBITO_ENCER, CREDITO_ENCER) "
    "VALUES (:EMPRESA, :EXERCICIO, :MES, :BALCO, :CONTACORRENTE, :SALDO_INICIAL, :SALDO_INICIAL_DC, "
    ":DEBITO, :CREDITO, :SALDO_FINAL, :SALDO_FINAL_DC, 0, 0)");

// Only a warning: the caller keeps going and records the refusal itself.
void avisaLinhaRecusada(const QString& balco, const QString& contaCorrente)
{
    platform::ui::MessageBoxRequest caixa;
    caixa.text = QStringLiteral("balco=") + balco + QStringLiteral(", CONTACORRENTE=") + contaCorrente;
    platform::ui::showMessage(caixa);
}

} // namespace

void TdmGeraArquivoTxt::SaldosContasContabeis(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kSaldosContasContabeis);
}

void TdmGeraArquivoTxt::SaldosContasCorrentes(platform::ClientDataSet& cdsXML_Erros)
{
    // No file number here, unlike the writers driven by EscritorSagres.
    const DefinicaoArquivo definicao = {0, QStringLiteral("SaldosContasCorrentes.txt")};
    try {
        ArquivoSagres arquivo(*this, cdsXML_Erros, definicao);

        const bool fimAno = fimDeAno(*this);
        // Read before sDtIni is rewritten below, so the month is the one the run started with. The
        // closing is stored as month "14".
        const QString mes = fimAno ? QStringLiteral("14") : mesReferenciaSaldos(*this);
        QString condicaoIE;
        if (fimAno) {
            condicaoIE = QStringLiteral("  and (CONDIA_TCE.IE <= 34) ");
            // At the closing, and in month "01", sDtIni becomes "'02.01." followed by Mexer. Later
            // readers of sDtIni on this object see that text.
            sDtIni = QStringLiteral("'02.01.") + Mexer + QLatin1Char('\'');
        } else {
            condicaoIE = QStringLiteral(" AND ((CONDIA_TCE.IE > 1) and (CONDIA_TCE.IE < 32)) ");
            if (mes == QLatin1String("01"))
                sDtIni = QStringLiteral("'02.01.") + Mexer + QLatin1Char('\'');
        }
        bool unidadeValida = false;
        const qint64 unidade = platform::trimWin(camposValidacao.Unidade).toLongLong(&unidadeValida);
        // An empty or non-numeric Unidade stops the writer before any query runs or any row is
        // deleted.
        if (!unidadeValida)
            throw platform::Error(QString::fromUtf8("Código da Unidade inválido: informe um número inteiro."));

        // The dump is written before either query is opened, so a query that fails still leaves
        // its text. A plan without keys leaves both files empty.
        DepuracaoSql depuracao;
        depuracao.limpa();
        const ConsultasContaCorrente consultas = montaConsultas(*this, fimAno, condicaoIE);
        depuracao.grava(consultas);

        platform::Connection& banco = conexao();
        // The opening balances are read in full before the movement query is opened.
        const auto saldos = saldosIniciais(*this, consultas.saldoInicial);
        platform::Query movimento(banco);
        movimento.setSql(consultas.movimento);
        ParametrosPeriodo(movimento);
        movimento.open();

        // The month's rows are replaced in one transaction, which holds the
        // table: a failure leaves the rows of the previous run, and another
        // workstation's rebuild waits for this one.
        ReconstrucaoExclusiva reconstrucao(banco, kTabelaSaldosContaCorrente);
        // EMPRESA, EXERCICIO and MES identify the month. The DELETE and every insert share them.
        const QVariantMap chaveMes = {{QStringLiteral("EMPRESA"), unidade},
                                      {QStringLiteral("EXERCICIO"), Mexer},
                                      {QStringLiteral("MES"), mes}};
        banco.execute(QStringLiteral("DELETE FROM MORVA_SALDO_CC WHERE EMPRESA = :EMPRESA "
                                     "AND EXERCICIO = :EXERCICIO AND MES = :MES"),
                      chaveMes);
        bool recusada = false;
        // With no movement, the file gets status "3", but the month's earlier stored rows are
        // still deleted.
        if (movimento.eof())
            STATUS_TXT = QStringLiteral("3");
        else
            ARQUIVOEXPORTAR = true;
        // Rows come only from the movement query, so a key that has an opening balance but no
        // movement in the period is neither written nor stored.
        for (; !movimento.eof(); movimento.next()) {
            const QString balco = movimento.asString(QStringLiteral("BALCO"));
            const QString contaCorrente = movimento.asString(QStringLiteral("CONTACORRENTE"));
            const QString natureza = movimento.asString(QStringLiteral("D_C"));
            const double debito = movimento.asFloat(QStringLiteral("DEBITO"));
            const double credito = movimento.asFloat(QStringLiteral("CREDITO"));
            const auto inicial = saldos.constFind({balco, contaCorrente});
            // A key without an opening row starts at 0, with the account's own nature.
            const Saldo abertura = inicial != saldos.constEnd() ? *inicial : Saldo{0, natureza};
            // Same sign as the opening: debits minus credits. Example: an opening of 100, debits
            // of 30 and credits of 50 give 80.
            const double saldoFinal = debito - credito + abertura.valor;
            const QString indicadorInicial = indicador(abertura.natureza, balco, abertura.valor);
            const QString indicadorFinal = indicador(natureza, balco, saldoFinal);
            // A refused insert is caught per row. The user is warned, the flag is set, and the
            // loop still writes the record and reads the next row.
            try {
                QVariantMap linha = chaveMes;
                linha[QStringLiteral("BALCO")] = balco;
                linha[QStringLiteral("CONTACORRENTE")] = contaCorrente;
                linha[QStringLiteral("SALDO_INICIAL")] = abertura.valor;
                linha[QStringLiteral("SALDO_INICIAL_DC")] = indicadorInicial;
                linha[QStringLiteral("DEBITO")] = debito;
                linha[QStringLiteral("CREDITO")] = credito;
                linha[QStringLiteral("SALDO_FINAL")] = saldoFinal;
                linha[QStringLiteral("SALDO_FINAL_DC")] = indicadorFinal;
                banco.execute(kInsereSaldo, linha);
            } catch (const platform::Error&) {
                avisaLinhaRecusada(balco, contaCorrente);
                recusada = true;
            }
            // Ten fields: account, current account, opening and its indicator, debits, credits,
            // closing and its indicator, and two zero amounts.
            arquivo.Escreve({
                {20, ZerosADireita(balco, 20)},
                {30, platform::trimWin(contaCorrente)},
                {16, CampoValor(abertura.valor)},
                {1, indicadorInicial},
                {16, CampoValor(debito)},
                {16, CampoValor(credito)},
                {16, CampoValor(saldoFinal)},
                {1, indicadorFinal},
                {16, saldoZero()},
                {16, saldoZero()},
            });
        }
        if (recusada) {
            arquivo.Fecha();   // the file itself is complete; only the stored balances failed
            throw platform::Error(QString::fromUtf8("Saldos do mês não gravados: uma conta corrente foi recusada."));
        }
        // Reached only when every row was stored, so the deletion and the inserts take effect
        // together.
        reconstrucao.conclui();
    } catch (const std::exception& falha) {
        // Nothing of the month was stored; the user sees why in the run's
        // log (a plan whose keys the query cannot take, a refused row, the
        // database's message).
        RegistraFalhaEscritor(*this, cdsXML_Erros, definicao, falha);
    }
}
