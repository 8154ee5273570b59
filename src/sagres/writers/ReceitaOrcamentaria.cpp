// Files 21 to 23 of the monthly set: the budget revenue collected in the
// month with its deductions ("ReceitaOrcamentaria.txt"), the extra-budgetary
// revenue ("ReceitaExtra.txt") and the extra-budgetary payments
// ("DespesaExtra.txt"), these checked against the court's extra-expense table.

#include <cmath>
#include <memory>

#include "core/uTabelasTCE.h"
#include "platform/dataset/clientdataset.h"
#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CampoValor.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// Shared by all three layouts of this file: the court unit of the row's entity as a six-character
// number.
QString unidadeTCE(ContextoRegistro& r)
{
    return NumeroSemPontos(r.texto("CODAUDESP"), 6);
}

// "1" for an amount above zero, "2" otherwise.
QString tipoPorSinal(ContextoRegistro& r, const char* coluna)
{
    // Zero falls to "2": 150.00 gives "1", while 0 and -150.00 give "2".
    return ValorColuna(r, coluna) > 0 ? QStringLiteral("1") : QStringLiteral("2");
}

// ---------------------------------------------------------------- ReceitaOrcamentaria.txt

QString consultaReceitaOrcamentaria(TdmGeraArquivoTxt& dm)
{
    // The first half takes the month's collected amount (MES) of budget revenue by level code,
    // court unit and source. It skips extra-budgetary sheets, zero months, empty level codes and
    // codes beginning with 9510. The second half takes the deduction entries of RECEIT linked
    // through FICHADEDUZ, coded "915" plus the deduction code's first 11 characters.
    // FiltroPeriodo's condition gets its own "AND" here, while FiltroEmpresa's text is appended
    // straight after another condition, so the two filters are not interchangeable in this string.
    return QStringLiteral("SELECT SUBSTRING(A.N8 FROM 1 FOR 11) AS CODRE, E.CODAUDESP, R.FONRO AS VINCODIGO_TCE, "
                          "SUM(A.MES) AS VAREC "
                          "FROM RECEITA_NIVEL(:DTINI,:DTFIM) A "
                          "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                          "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                          "INNER JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO "
                          "WHERE COALESCE(R.EXTRA, 'N') = 'N' "
                          "AND A.MES <> 0 "
                          "AND SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510' "
                          "AND COALESCE(A.N8,'') <> '' ")
        + dm.FiltroEmpresa(QStringLiteral("E"))
        + QStringLiteral(" GROUP BY 1,2,3 "
                         "UNION "
                         "SELECT CAST('915'||SUBSTRING(D.CODRE FROM 1 FOR 11) AS VARCHAR(15)) AS CODRE, E.CODAUDESP, "
                         "R.FONRO AS VINCODIGO_TCE, SUM(A.VAREC) AS VAREC "
                         "FROM RECEIT A "
                         "INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ "
                         "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                         "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                         "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                         "INNER JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO "
                         "WHERE (R.EXTRA = 'N') "
                         "AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "
                         "AND (T.VALIDO = 'S') ")
        + QStringLiteral("AND ") + dm.FiltroPeriodo(QStringLiteral("A.DTLAN")) + dm.FiltroEmpresa(QStringLiteral("E"))
        + QStringLiteral(" GROUP BY 1,2,3");
}

// By the sign of the amount, but revenue deductions ("95...") and
// intra-budgetary codes ("97...") are always "1".
QString tipoReceita(ContextoRegistro& r)
{
    const QString codre = r.texto("CODRE");
    // Tested on the raw CODRE text, before only digits are kept: "9720..." with -300.00 gives "1",
    // while "1112..." with -300.00 goes to the sign test and gives "2".
    if (codre.startsWith(QLatin1String("97")) || codre.startsWith(QLatin1String("95")))
        return QStringLiteral("1");
    return tipoPorSinal(r, "VAREC");
}

// The record of an extra-budgetary row: its court code.
const auto chaveCodigoTce = ChaveDaColuna(QString::fromUtf8("CÓDIGO TCE"), "COD_TCE");

// There is no encerraAntes, so the file is produced every month. The fields in order are the code
// fitted to 11, the type, the amount, the court unit, and the source as FonteRecurso6 returns it,
// in an eight-character field.
const EscritorSagres kReceitaOrcamentaria = {
    .arquivo = {21, QStringLiteral("ReceitaOrcamentaria.txt")},
    .consulta = consultaReceitaOrcamentaria,
    .chave = ChaveDaColuna(QStringLiteral("RECEITA"), "CODRE"),
    .layout = {
        {11, [](ContextoRegistro& r) { return ZerosAEsquerdaCorta(SomenteDigitos(r.texto("CODRE")), 11); }},
        {1, tipoReceita},
        {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VAREC")); }},
        {6, unidadeTCE},
        {8, [](ContextoRegistro& r) { return TdmGeraArquivoTxt::FonteRecurso6(r.texto("VINCODIGO_TCE")); }},
    },
};

// ---------------------------------------------------------------- ReceitaExtra.txt, DespesaExtra.txt

// The month's extra-budgetary movements by court code and court unit: the
// revenue entries (RECEIT/RECDIS) or the payments (VIEWVAPAG/DESDIS) of the
// sheets marked for export, groups summing to zero left out.
QString consultaExtra(TdmGeraArquivoTxt& dm, bool receita)
{
    // The four choices go together. Revenue reads VAREC from RECEIT/RECDIS filtered on DTLAN;
    // payments read VAPAG from VIEWVAPAG/DESDIS filtered on DTPAG. The alias must match the column
    // the layouts pass to ValorColuna and tipoPorSinal.
    const QString valor = receita ? QStringLiteral("A.VAREC") : QStringLiteral("A.VAPAG");
    const QString origem = receita ? QStringLiteral("FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA ")
                                   : QStringLiteral("FROM VIEWVAPAG A INNER JOIN DESDIS B ON B.FICHA = A.FICHA ");
    const QString data = receita ? QStringLiteral("A.DTLAN") : QStringLiteral("A.DTPAG");
    const QString coluna = receita ? QStringLiteral("VAREC") : QStringLiteral("VAPAG");
    // One row per court code and unit. HAVING drops groups whose entries cancel out, e.g. 500.00
    // and -500.00. The inner join to EXTRA keeps only sheets whose extra record exists for the
    // same company.
    return QStringLiteral("SELECT DISTINCT B.COD_TCE, E.CODAUDESP, SUM(") + valor + QStringLiteral(") AS ") + coluna
        + QLatin1Char(' ') + origem
        + QStringLiteral("INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                         "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
                         "WHERE (B.EXTRA = 'S') AND (B.EXP_TCE = 'S') ")
        + QStringLiteral("AND ") + dm.FiltroPeriodo(data) + dm.FiltroEmpresa(QStringLiteral("B"))
        + QStringLiteral(" GROUP BY 1,2  HAVING SUM(") + valor + QStringLiteral(") <> 0");
}

// The amount is written without sign and the sign goes to the type: a sum of -120.00 becomes type
// "2" with 120.00. The court code is fitted to eight digits.
const EscritorSagres kReceitaExtra = {
    .arquivo = {22, QStringLiteral("ReceitaExtra.txt")},
    .consulta = [](TdmGeraArquivoTxt& dm) { return consultaExtra(dm, true); },
    .chave = chaveCodigoTce,
    .layout = {
        {1, [](ContextoRegistro& r) { return tipoPorSinal(r, "VAREC"); }},
        {16, [](ContextoRegistro& r) { return CampoValor(std::fabs(ValorColuna(r, "VAREC"))); }},
        {6, unidadeTCE},
        {8, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("COD_TCE"), 8); }},
    },
};

const QString kDespesaExtra = QStringLiteral("DESPESA EXTRA");

// The court's extra-expense codes: the table file of the table-definition
// folder or, when the installation lacks it, the table's built-in rows.
class TabelaDespesaExtra {
public:
    // Loads on first use. When the table file loaded, the code is looked up in its CODIGO column;
    // otherwise the built-in rows are scanned, comparing each trimmed first element with the code
    // as an exact string match.
    bool contem(const QString& codigo)
    {
        carrega();
        if (m_arquivo)
            return m_cds.Locate(QStringLiteral("CODIGO"), {codigo});
        for (const auto& linha : LinhasPadraoTabelaTCE(TabelaTCE::DespesaExtra))
            if (platform::trimWin(linha.first) == codigo)
                return true;
        return false;
    }

private:
    void carrega()
    {
        // The flag is set before loading, so a load that yields no file is not retried, and every
        // later lookup uses the built-in rows.
        if (m_carregada)
            return;
        m_carregada = true;
        m_arquivo = CarregaTabelaTCE(m_cds, TabelaTCE::DespesaExtra);
    }

    // Holds the table file's rows; it is read only when m_arquivo is true.
    platform::ClientDataSet m_cds{QStringLiteral("cdsXML_DESDIS")};
    bool m_carregada = false;
    bool m_arquivo = false;
};

// The verification lambda holds tabela by reference, so the table must outlive the ExecutaEscritor
// call. The table is loaded at most once per run, though the check runs for each row.
EscritorSagres escritorDespesaExtra(TabelaDespesaExtra& tabela)
{
    return {
        .arquivo = {23, QStringLiteral("DespesaExtra.txt")},
        .consulta = [](TdmGeraArquivoTxt& dm) { return consultaExtra(dm, false); },
        .verifica = [&tabela](ContextoRegistro& r) {
            const QString codigo = r.texto("COD_TCE");
            // The lookup uses digits only, but the error shows the code as read, and the layout
            // writes COD_TCE unchanged. The amount here keeps its sign, so a negative sum is
            // written negative with type "2".
            if (!tabela.contem(SomenteDigitos(codigo)))
                r.Erro(kDespesaExtra, QString::fromUtf8("CÓDIGO TCE: ") + codigo,
                       QString::fromUtf8("CÓDIGO TCE INVÁLIDO"),
                       QStringLiteral("INFORME NO MODULO [MORVA] MENU \"Relacionamentos SAGRES\" > "
                                      "\"Relacionamento das Despesas Extra\", ALTERE E CORRIJA O ")
                           + QString::fromUtf8("CÓDIGO TCE"));
        },
        .chave = chaveCodigoTce,
        .layout = {
            {1, [](ContextoRegistro& r) { return tipoPorSinal(r, "VAPAG"); }},
            {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VAPAG")); }},
            {6, unidadeTCE},
            {8, [](ContextoRegistro& r) { return r.texto("COD_TCE"); }},
        },
    };
}

} // namespace

void TdmGeraArquivoTxt::ReceitaOrcamentaria(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kReceitaOrcamentaria);
}

void TdmGeraArquivoTxt::ReceitaExtra(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kReceitaExtra);
}

void TdmGeraArquivoTxt::DespesaExtra(platform::ClientDataSet& cdsXML_Erros)
{
    // A new table per call, so each run of this file reads the table file again.
    TabelaDespesaExtra tabela;
    ExecutaEscritor(*this, cdsXML_Erros, escritorDespesaExtra(tabela));
}
