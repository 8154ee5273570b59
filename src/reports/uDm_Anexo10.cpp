/*
 * Builds the personnel-expense statement from a line file whose rows each carry a SQL condition,
 * and prints the twelve months up to the reference month. imprime runs Prepara_impressao, which
 * sets the header texts and then calls Calcula_Dados, Totaliza and TITMeses in that order.
 * Calcula_Dados loads the lines and copies them to a work file, and somaMeses adds the monthly
 * sums of the previous exercise to VALOR1–12 and of the current one to VALOR13–24. Totaliza fills
 * the subtotal and total lines, and TITMeses picks the twelve printed columns and splits the rows
 * into two pages by SEQ. The work file is rewritten after each step, and FechaPrevia removes it
 * when the run ends, whether or not it fails.
 */
#include "reports/uDm_Anexo10.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>

#include "core/uMeses.h"
#include "core/uRetornaCaminho.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report_run.h"
#include "platform/ui/messagebox.h"
#include "reports/uSomasMensais.h"

namespace reports {

// The line file: one row per statement line, with its SQL condition and its monthly amounts.
const QString Tdm_Anexo10::kArquivo = QStringLiteral("LC101_ANX10.XML");
// The work copy of the line file, which each step of a run rewrites and FechaPrevia deletes.
const QString Tdm_Anexo10::kArquivoTrabalho = QStringLiteral("LC101_ANX10C.XML");

namespace {

using platform::FieldType;

// Monthly columns per row. VALOR1 to VALOR12 hold the previous exercise and VALOR13 to VALOR24 the
// current one, which somaMeses fills from first column 1 or 13.
constexpr int kValores = 24;

// Name of monthly column `i`, e.g. 7 gives "VALOR7"; it is meant for 1 to kValores.
QString valor(int i)
{
    return QStringLiteral("VALOR%1").arg(i);
}

// Field list of the line and work files, built on first use and shared after that. It holds ID,
// NOME, TITULO and SEQ, the 24 VALOR columns as currency (named as valor(i) names them), TOTAL,
// and the 400-character FILTRO.
const std::vector<CampoLinha>& camposArquivo()
{
    static const std::vector<CampoLinha> campos = [] {
        std::vector<CampoLinha> c = {{"ID", FieldType::String, 5},
                                     {"NOME", FieldType::String, 55},
                                     {"TITULO", FieldType::String, 2},
                                     {"SEQ", FieldType::Integer}};
        static const char* const nomes[kValores] = {
            "VALOR1",  "VALOR2",  "VALOR3",  "VALOR4",  "VALOR5",  "VALOR6",  "VALOR7",  "VALOR8",
            "VALOR9",  "VALOR10", "VALOR11", "VALOR12", "VALOR13", "VALOR14", "VALOR15", "VALOR16",
            "VALOR17", "VALOR18", "VALOR19", "VALOR20", "VALOR21", "VALOR22", "VALOR23", "VALOR24"};
        for (const char* n : nomes)
            c.push_back({n, FieldType::Currency});
        c.push_back({"TOTAL", FieldType::Currency});
        c.push_back({"FILTRO", FieldType::String, 400});
        return c;
    }();
    return campos;
}

// One default line. `titulo` is "TI" for a heading or total and "VA" for an expense line summed
// over the commitments. Any other code (here "VC") marks a line summed over the revenue entries.
// `filtro` is the line's SQL condition.
struct LinhaPadrao {
    const char* id;
    const char* nome;
    const char* titulo;
    int seq;
    const char* filtro;
};

// Line 00090: every personnel nature not listed on its own, and the PASEP.
constexpr const char* kOutrasDespesas =
    "((H.CATEC LIKE '3.1.__.%' AND H.CATEC NOT LIKE '3.1.__.11%' AND  H.CATEC NOT LIKE '3.1.__.34%' AND H.CATEC "
    "NOT LIKE '3.1.__.13%' AND H.CATEC NOT LIKE '3.1.__.01%' AND H.CATEC NOT LIKE '3.1.__.03%' AND H.CATEC NOT "
    "LIKE '3.1.__.09%' AND NOT (H.CATEC LIKE '3.1.__.91%' AND  H.TIPO='PE')) OR (UPPER(CAST(SUBSTRING(PRODU FROM "
    "1 FOR 250) AS VARCHAR(250))) LIKE '%PASEP%' AND H.ELEMENTO=47))";

// The default lines: `SEQ` gives the print order and the ranges of the totals.
// No "TI" line is summed from the entries: the condition stored with the
// heading "00010" (two patterns no nature meets at once) is never run.
constexpr LinhaPadrao kLinhasPadrao[] = {
    {"00010", "DESPESAS COM PESSOAL", "TI", 1, "H.CATEC LIKE '3.1.%' AND H.CATEC LIKE '3.3.90.00'"},
    {"00020", "  Despesas com Pessoal Ativo", "VA", 2, "H.CATEC LIKE '3.1.__.11%'"},
    {"00030", "  Mão de Obra Terceirizada", "VA", 3, "H.CATEC LIKE '3.1.__.34%'"},
    {"00040", "  Encargos Sociais", "VA", 4, "H.CATEC LIKE '3.1.__.13%'"},
    {"00050", "  Inativos", "VA", 5, "H.CATEC LIKE '3.1.__.01%'"},
    {"00060", "  Pensionistas", "VA", 6, "H.CATEC LIKE '3.1.__.03%'"},
    {"00070", "  Salário Família", "VA", 7, "H.CATEC LIKE '3.1.__.09%'"},
    {"00080", "  Setenças Judiciais do Período", "VA", 8, "H.CATEC LIKE '3.1.__.91%' AND H.TIPO='PE' "},
    {"00090", "  Outras Despesas com Pessoal", "VA", 9, kOutrasDespesas},
    {"00100", " SubTotal", "TI", 10, ""},
    {"00110", "(-) DEDUÇÕES", "TI", 11, ""},
    {"00120", "  Indenização por Demissão", "VA", 12, "H.CATEC LIKE '3.1.__.94%' AND DESDIS.TIPO='ID'"},
    {"00130", "  Incentivos a Demissão Voluntária", "VA", 13, "H.CATEC LIKE '3.1.__.94%' AND DESDIS.TIPO='DV'"},
    {"00140", "  Decisão Judicial de Compet. Anterior", "VA", 14, "H.CATEC LIKE '3.1.__.91%' AND DESDIS.TIPO='DJ'"},
    {"00150", "  Inativos (Custeio Recursos Espec.)", "VA", 15,
     "(H.CATEC LIKE '3.1.__.01%' OR H.CATEC LIKE '3.1.__.03%' ) AND DESDIS.TIPO='PR'"},
    {"00160", " SubTotal", "TI", 16, ""},
    {"00170", "TOTAL", "TI", 20, ""},
    {"00180", "DESPESAS C/ PESSOAL INAT. E PENSIONISTA", "TI", 30, ""},
    {"00190", "  Despesas com Pessoal Inativo", "VA", 31, "H.CATEC LIKE '3.1.__.01%' AND DESDIS.TIPO='PR'"},
    {"00200", "  Despesas com Pensionistas", "VA", 32, "H.CATEC LIKE '3.1.__.03%' AND DESDIS.TIPO='PR'"},
    {"00210", "  Outros benefícios e Desp. com Inativos", "VA", 33, "H.CATEC LIKE '3.1.__.05%' AND DESDIS.TIPO='PR'"},
    {"00044", " SubTotal", "TI", 34, ""},
    {"00230", "(-) DEDUÇÕES", "TI", 35, ""},
    {"00240", "  Contribuições de Segurados", "VC", 36,
     "AND (CODRE LIKE '1210.29.07%' OR (CODRE LIKE '12%' AND (TIPO='CS' OR TIPO='CP' OR TIPO='CI')))"},
    {"00250", "TOTAL DAS DESPESAS LÍQUIDAS", "TI", 37, ""},
};

// The default lines as rows. No VALOR columns are given here; Calcula_Dados turns null amounts
// into zero on the lines that are not headings.
std::vector<QVariantMap> padroes()
{
    std::vector<QVariantMap> out;
    for (const LinhaPadrao& l : kLinhasPadrao)
        out.push_back({{"ID", QString::fromUtf8(l.id)},
                       {"NOME", QString::fromUtf8(l.nome)},
                       {"TITULO", QString::fromUtf8(l.titulo)},
                       {"SEQ", l.seq},
                       {"FILTRO", QString::fromUtf8(l.filtro)}});
    return out;
}

// What the line statements sum: "SELECT SUM(H.VADEM) VADEM FROM DESPES H INNER
// JOIN DESDIS ON DESDIS.FICHA=H.FICHA WHERE EXTRACT(MONTH FROM H.DATAE)=" +
// month + the joint + the line's condition for an expense line, and "SELECT
// SUM(VAREC) VADEM FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA
// WHERE EXTRACT(MONTH FROM DTLAN)=" + month + the condition for the others;
// the month is that of the exercise whose columns it fills.
const FonteMensal kDespesa{QStringLiteral("DESPES"), QStringLiteral("H"), QStringLiteral("VADEM"),
                           QStringLiteral("DATAE"), QStringLiteral("DESDIS")};
const FonteMensal kReceita{QStringLiteral("RECEIT"), QString(), QStringLiteral("VAREC"), QStringLiteral("DTLAN"),
                           QStringLiteral("RECDIS")};

// Shown when the line file exists but cannot be copied to the work file.
const QString kErroCopia = QStringLiteral(
    "Erro ao Gerar o Relatorio!!!! Tente Novamente, persistindo o Erro entre em contato com o suporte técnico.");
// Shown when, after a failed copy, the line file is no longer there.
const QString kSemArquivo = QStringLiteral("Entre na Digitação - Gestão Fiscal - Anexo 10b para solucionar o Problema");

// The lines Totaliza writes.
const QString kDtpSubtotal = QStringLiteral("00100"), kDtpDeducoes = QStringLiteral("00160"),
              kDtpTotal = QStringLiteral("00170"), kDtpSubtotalInativos = QStringLiteral("00044"),
              kDtpLiquido = QStringLiteral("00250");

// Shows `texto` in an information box titled "Informação".
void mensagem(const QString& texto)
{
    platform::ui::MessageBoxRequest caixa;
    caixa.title = QStringLiteral("Informação");
    caixa.text = texto;
    caixa.icon = platform::ui::Icon::Information;
    platform::ui::showMessage(caixa);
}

} // namespace

// Sum of the twelve printed columns, which prints as TOTAIS; 10 in each month gives 120.
double LinhaDTP::Totais() const
{
    double t = 0;
    for (double v : coluna)
        t += v;
    return t;
}

// True only for a heading line whose twelve columns are all zero. preenche then leaves its amounts
// out so they print blank, while a total or value line of zeros still prints its zeros.
bool LinhaDTP::SemQuantias() const
{
    return cabecalho && std::all_of(coluna.begin(), coluna.end(), [](double v) { return v == 0; });
}

// The ids of the five lines Totaliza writes; TITMeses treats any other "TI" line as a heading.
bool Tdm_Anexo10::LinhaDeTotal(const QString& id)
{
    for (const QString& total : {kDtpSubtotal, kDtpDeducoes, kDtpTotal, kDtpSubtotalInativos, kDtpLiquido})
        if (id == total)
            return true;
    return false;
}

Tdm_Anexo10::Tdm_Anexo10()
{
    // The default copy reads `de` as a data table and writes it over `para`. A platform::Error
    // gives false, so Calcula_Dados can fall back to the rows in memory; any other exception
    // passes through.
    CopiaArquivo = [](const QString& de, const QString& para) {
        try {
            platform::writeFileSafely(para, platform::readInputFile(de, platform::FileKind::DataTable));
            return true;
        } catch (const platform::Error&) {
            return false;
        }
    };
}

// Only months 4, 8 and 12 keep a copy of the computed rows, named with the two-digit month: 4
// gives "LC101_DP04.XML". Any other month gives an empty name, and arquivosGuardados then keeps no
// copy.
QString Tdm_Anexo10::ArquivoGuardado(int mes)
{
    if (mes != 4 && mes != 8 && mes != 12)
        return {};
    return QStringLiteral("LC101_DP%1.XML").arg(mes, 2, 10, QLatin1Char('0'));
}

// True when the first three characters of the trimmed, upper-cased name are "CAM" or "CÂM". It
// picks the power in the header and lets somaMeses sum the expense of every power.
bool Tdm_Anexo10::Camara(const QString& nome)
{
    const QString inicio = nome.trimmed().left(3).toUpper();
    return inicio == QLatin1String("CAM") || inicio == QStringLiteral("CÂM");
}

// Name of month `posicao % 12 + 1`, so 0 gives the first month, 11 the twelfth and 12 the first
// again. Callers pass the reference month plus an offset to wrap back into the previous exercise.
QString Tdm_Anexo10::NomeMes(int posicao)
{
    return ::NomeMes(posicao % 12 + 1);
}

// PastaDados, normalised and ending with "/", or the data folder "D" when PastaDados is empty.
QString Tdm_Anexo10::pasta() const
{
    return PastaDados.isEmpty() ? RetornaCaminho(QStringLiteral("D")) : QDir(PastaDados).path() + QLatin1Char('/');
}

// The header strings come first because somaMeses reads `nome` and Calcula_Dados reads `cliente`.
// The three steps after them must run in this order, since each reads what the one before wrote.
void Tdm_Anexo10::Prepara_impressao()
{
    cliente = LeCliente();
    // CLNT2 is the entity name used when CLNT1 is empty.
    const QVariantMap nomes = platform::firstRow(*Conexao(), QStringLiteral("SELECT CLNT1, CLNT2 FROM CADCLI"));
    Mes = MesReferencia(COMBOMES);
    exercicio = Ano = cliente.MEXER;
    AnoAnt = QString::number(cliente.MEXER.toInt() - 1);
    muni = QStringLiteral("MUNICIPIO: ") + cliente.CID;
    cli1 = cliente.CLNT1;
    nome = cliente.CLNT1.isEmpty() ? nomes.value("CLNT2").toString().trimmed() : cliente.CLNT1;
    const QString poder = Camara(nome) ? QStringLiteral("PODER LEGISLATIVO MUNICIPAL - ")
                                       : QStringLiteral("PODER EXECUTIVO MUNICIPAL - ");
    // The period is the twelve months up to the reference one. For month 4 it runs from month 5 of
    // the previous exercise to month 4 of this one; for month 12 it runs from month 1 to month 12
    // of this exercise.
    const QString inicio = Mes == 12 ? NomeMes(0) + QLatin1Char('/') + exercicio
                                     : NomeMes(Mes) + QLatin1Char('/') + AnoAnt;
    peri = poder + inicio + QStringLiteral(" a ") + NomeMes(Mes - 1) + QLatin1Char('/') + exercicio;
    Calcula_Dados();
    Totaliza();
    TITMeses();
}

// Writes the rows as they stand to the work file after each step of Calcula_Dados and Totaliza, so
// the work file holds the latest amounts.
void Tdm_Anexo10::gravaTrabalho()
{
    cdsAnx10.Grava(pasta() + kArquivoTrabalho);
}

void Tdm_Anexo10::Calcula_Dados()
{
    const QString arquivo = pasta() + kArquivo;
    const QString trabalho = pasta() + kArquivoTrabalho;
    // The line file gets the default lines written into it when the run is
    // over (imprime): a run that fails leaves it as it was. A missing one is
    // made now for the preview, since the work file is its copy; a run that
    // writes its PDF makes it with the PDF, so a run that fails leaves it
    // missing, and its work file gets the default lines.
    cdsAnx10 = LeArquivoLinhas(arquivo, camposArquivo(), QStringLiteral("ID"), padroes());
    if (!QFileInfo::exists(arquivo) && ArquivoPdf.isEmpty())
        cdsAnx10.Grava(arquivo);
    // Marks the work file's path for this run; FechaPrevia releases it.
    m_trabalho = platform::WorkPath(QFile::encodeName(trabalho), platform::WorkPath::File);
    // A work file left by an earlier run is deleted before the new one is made.
    QFile::remove(trabalho);
    // With no line file (a PDF run), the work file is written from the rows in memory; otherwise
    // it is a copy of the file.
    if (!QFileInfo::exists(arquivo)) {
        cdsAnx10.Grava(trabalho);
    } else if (!CopiaArquivo(arquivo, trabalho)) {
        mensagem(kErroCopia);
        if (QFileInfo::exists(arquivo))
            cdsAnx10.Grava(trabalho);
        else
            mensagem(kSemArquivo);
    }
    // Null amounts of each non-heading line become zero before the sums are added to them; heading
    // lines keep theirs.
    for (int i = 0; i < cdsAnx10.linhas(); ++i) {
        if (cdsAnx10.valor(i, QStringLiteral("TITULO")).toString() == QLatin1String("TI"))
            continue;
        for (int v = 1; v <= kValores; ++v)
            if (platform::isNullValue(cdsAnx10.valor(i, valor(v))))
                cdsAnx10.poe(i, valor(v), 0.0);
    }
    // The exercise must be a whole number; a bad MEXER stops the run here, before any statement.
    bool exercicioValido = false;
    const int ano = cliente.MEXER.toInt(&exercicioValido);
    if (!exercicioValido)
        throw platform::Error(QStringLiteral("Exercício inválido no cadastro do cliente: ") + cliente.MEXER);
    // When the previous exercise's database opens, its months fill VALOR1 to VALOR12; otherwise
    // those columns keep what the file holds.
    if (AbreConexaoAnterior(ConexaoAnt)) {
        somaMeses(*ConexaoAnt, 1, ano - 1);
        gravaTrabalho();
    }
    // The current exercise fills VALOR13 to VALOR24 on every run.
    somaMeses(*Conexao(), 13, ano);
    gravaTrabalho();
}

// Adds the sum of each month of `ano` of each line that is not a heading to
// VALOR(primeiro + month - 1): the expense lines over the commitments, the
// others over the revenue entries, each line's condition as the file holds it.
void Tdm_Anexo10::somaMeses(platform::Connection& conexao, int primeiro, int ano)
{
    const QString juncao = Camara(nome) ? QStringLiteral(" AND ") : QStringLiteral(" AND DESDIS.PODER<>'01' AND ");
    // Parallel lists: entry k of `despesas` is the row whose condition is entry k of
    // `restosDespesa`, and likewise for the revenue. soma reads the k-th result as that row's, so
    // the results must follow the order of the conditions.
    std::vector<int> despesas, receitas;
    QStringList restosDespesa, restosReceita;
    for (int i = 0; i < cdsAnx10.linhas(); ++i) {
        const QString titulo = cdsAnx10.valor(i, QStringLiteral("TITULO")).toString();
        const QString filtro = cdsAnx10.valor(i, QStringLiteral("FILTRO")).toString();
        if (titulo == QLatin1String("TI"))
            continue;
        if (titulo == QLatin1String("VA")) {
            despesas.push_back(i);
            restosDespesa << juncao + filtro;
        } else {
            receitas.push_back(i);
            restosReceita << filtro;
        }
    }
    auto soma = [&](const std::vector<int>& linhas, const std::vector<std::array<double, 12>>& somas) {
        for (std::size_t k = 0; k < linhas.size(); ++k)
            for (int m = 1; m <= 12; ++m) {
                // Month m goes to column primeiro + m - 1; with primeiro 13, month 3 fills
                // VALOR15.
                const QString campo = valor(primeiro + m - 1);
                // The sum is added to what the row already holds, not written over it.
                cdsAnx10.poe(linhas[k], campo, cdsAnx10.numero(linhas[k], campo) + somas[k][m - 1]);
            }
    };
    soma(despesas, SomasMensais(conexao, kDespesa, restosDespesa, ano));
    soma(receitas, SomasMensais(conexao, kReceita, restosReceita, ano));
}

void Tdm_Anexo10::Totaliza()
{
    struct Linha {
        int indice;
        int seq;
        bool titulo;
        QString id, tipo;
    };
    // Rows in SEQ order, stable so that equal SEQ values keep file order. The ranges below go by
    // SEQ, not by ID, so a line added with a new SEQ falls into whatever range it lands in.
    std::vector<Linha> linhas;
    for (int i = 0; i < cdsAnx10.linhas(); ++i) {
        const QString tipo = cdsAnx10.valor(i, QStringLiteral("TITULO")).toString();
        linhas.push_back({i, cdsAnx10.valor(i, QStringLiteral("SEQ")).toInt(), tipo == QLatin1String("TI"),
                          cdsAnx10.valor(i, QStringLiteral("ID")).toString(), tipo});
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.seq < b.seq; });
    // Sum of column `campo` over the non-heading lines whose SEQ is strictly between `acima` and
    // `abaixo`.
    auto soma = [&](const QString& campo, int acima, int abaixo) {
        double t = 0;
        for (const Linha& l : linhas)
            if (!l.titulo && l.seq > acima && l.seq < abaixo)
                t += cdsAnx10.numero(l.indice, campo);
        return t;
    };
    auto linhaDe = [&](const QString& id) { return cdsAnx10.localiza(id); };
    // A missing id reads as 0 and is never written, so a file without one of the total lines just
    // skips that total.
    auto v = [&](const QString& id, const QString& campo) {
        const int i = linhaDe(id);
        return i < 0 ? 0.0 : cdsAnx10.numero(i, campo);
    };
    auto poe = [&](const QString& id, const QString& campo, double x) {
        if (const int i = linhaDe(id); i >= 0)
            cdsAnx10.poe(i, campo, x);
    };
    // The first "VC" line in SEQ order is the one subtracted from the inactive subtotal; with
    // none, nothing is subtracted.
    int contribuicoes = -1;
    for (const Linha& l : linhas)
        if (l.tipo == QLatin1String("VC")) {
            contribuicoes = l.indice;
            break;
        }
    for (int i = 1; i <= kValores; ++i) {
        const QString c = valor(i);
        // Each total is added to what its line holds. 00100 adds the lines with SEQ below 11, and
        // 00160 those with SEQ between 10 and 17. 00170 is their difference, so it must follow
        // both: with 100 and 30 added to zeroed lines, 00170 is 70.
        poe(kDtpSubtotal, c, v(kDtpSubtotal, c) + soma(c, INT_MIN, 11));
        poe(kDtpDeducoes, c, v(kDtpDeducoes, c) + soma(c, 10, 17));
        poe(kDtpTotal, c, v(kDtpSubtotal, c) - v(kDtpDeducoes, c));
        // 00044 adds the lines with SEQ 31 to 33. 00250 is 00044 less the contribution line, so it
        // must come after 00044.
        poe(kDtpSubtotalInativos, c, v(kDtpSubtotalInativos, c) + soma(c, 30, 34));
        poe(kDtpLiquido, c, v(kDtpSubtotalInativos, c) - (contribuicoes < 0 ? 0.0 : cdsAnx10.numero(contribuicoes, c)));
    }
    gravaTrabalho();
}

void Tdm_Anexo10::TITMeses()
{
    // Column k lies k months before the reference month: titulo[k] names month Mes - k (wrapping),
    // and coluna[k] reads VALOR(Mes + 12 - k). For month 4, column 0 is VALOR16 (month 4 of this
    // exercise) and column 11 is VALOR5 (month 5 of the previous one).
    for (int k = 0; k < 12; ++k)
        titulo[k] = NomeMes(Mes + 11 - k);
    cdsDP1.clear();
    cdsDP2.clear();
    for (int i = 0; i < cdsAnx10.linhas(); ++i) {
        LinhaDTP l;
        l.ID = cdsAnx10.valor(i, QStringLiteral("ID")).toString();
        l.NOME = cdsAnx10.valor(i, QStringLiteral("NOME")).toString();
        l.TITULO = cdsAnx10.valor(i, QStringLiteral("TITULO")).toString();
        l.SEQ = cdsAnx10.valor(i, QStringLiteral("SEQ")).toInt();
        // Total lines are not headings, so SemQuantias never blanks them.
        l.cabecalho = l.TITULO == QLatin1String("TI") && !LinhaDeTotal(l.ID);
        for (int k = 0; k < 12; ++k)
            l.coluna[k] = cdsAnx10.numero(i, valor(Mes + 12 - k));
        // SEQ below 30 goes to the first page and 30 or above to the second, so each row lands on
        // exactly one page.
        if (l.SEQ < 30)
            cdsDP1.push_back(l);
        if (l.SEQ > 29)
            cdsDP2.push_back(l);
    }
    const auto porSeq = [](const LinhaDTP& a, const LinhaDTP& b) { return a.SEQ < b.SEQ; };
    std::stable_sort(cdsDP1.begin(), cdsDP1.end(), porSeq);
    std::stable_sort(cdsDP2.begin(), cdsDP2.end(), porSeq);
}

TdmRelatorio::ArquivosGuardados Tdm_Anexo10::arquivosGuardados() const
{
    ArquivosGuardados arquivos;
    // Writes `linhas` into a replacing file for `caminho`, held for the output; the list hands
    // these files to SaidaComArquivos.
    const auto guarda = [&arquivos](const ArquivoLinhas& linhas, const QString& caminho) {
        arquivos.push_back(std::make_unique<platform::ReplacingFile>(caminho, platform::ReplacingFile::Role::OwnFile));
        arquivos.back()->holdReplacement();
        linhas.Grava(*arquivos.back());
    };
    // The line file is written again from its own content, or from the default lines when it is
    // missing.
    guarda(LeArquivoLinhas(pasta() + kArquivo, camposArquivo(), QStringLiteral("ID"), padroes()), pasta() + kArquivo);
    const QString trabalho = pasta() + kArquivoTrabalho;
    const QString guardado = ArquivoGuardado(Mes);
    // For months 4, 8 and 12, the computed rows of the work file are kept as LC101_DPmm.XML;
    // without a work file, no copy is kept.
    if (!guardado.isEmpty() && QFileInfo::exists(trabalho))
        guarda(ArquivoLinhas::Le(trabalho, camposArquivo(), QStringLiteral("ID")), pasta() + guardado);
    return arquivos;
}

// Ends the run's use of the work file by deleting it and releasing its path; imprime calls it
// whether the run succeeds or fails.
void Tdm_Anexo10::FechaPrevia()
{
    QFile::remove(pasta() + kArquivoTrabalho);
    m_trabalho.release();
}

namespace {

// Columns of the page tables; C0 is the reference month and C11 the oldest, as TITMeses orders
// them.
QStringList camposPagina()
{
    QStringList c = {QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("TITULO")};
    for (int k = 0; k < 12; ++k)
        c << QStringLiteral("C%1").arg(k);
    c << QStringLiteral("TOTAIS");
    return c;
}

// One row per line, in the order given. Heading lines with no amounts get only ID, NOME and
// TITULO.
void preenche(platform::report::MemoryTable& tabela, const std::vector<LinhaDTP>& linhas)
{
    for (const LinhaDTP& l : linhas) {
        QVariantMap row{{"ID", l.ID}, {"NOME", l.NOME}, {"TITULO", l.TITULO}};
        if (!l.SemQuantias()) {
            row.insert(QStringLiteral("TOTAIS"), l.Totais());
            for (int k = 0; k < 12; ++k)
                row.insert(QStringLiteral("C%1").arg(k), l.coluna[k]);
        }
        tabela.append(row);
    }
}

} // namespace

void Tdm_Anexo10::imprime()
{
    // Any failure removes the work file before the exception passes on; a successful run removes
    // it after the output.
    try {
        Prepara_impressao();
        // Each page has its rows plus a summary table with the same rows. The tables are locals of
        // this block, so they outlive the output.
        platform::report::MemoryTable pagina1(camposPagina()), resumo1(camposPagina()), pagina2(camposPagina()),
            resumo2(camposPagina());
        preenche(pagina1, cdsDP1);
        preenche(resumo1, cdsDP1);
        preenche(pagina2, cdsDP2);
        preenche(resumo2, cdsDP2);
        platform::report::Report relatorio(QStringLiteral("relatorio1"));
        relatorio.title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS COM PESSOAL E PREVIDENCIÁRIAS");
        platform::report::loadLayoutFile(relatorio, QStringLiteral(":/forms/relatorios/ImpAnexo10.xml"));
        // Each header text goes into two labels of the layout.
        for (const char* n : {"muni", "ppLabel45"})
            poeTexto(relatorio, QLatin1String(n), muni);
        for (const char* n : {"peri", "ppLabel46"})
            poeTexto(relatorio, QLatin1String(n), peri);
        for (const char* n : {"cli1", "ppLabel41"})
            poeTexto(relatorio, QLatin1String(n), cli1);
        const std::pair<const char*, QString> assinaturas[] = {{"PRE", cliente.PRE},   {"PREN", cliente.PREN},
                                                               {"TES", cliente.TES},   {"TESN", cliente.TESN},
                                                               {"CON", cliente.CON},   {"CONN", cliente.CONN}};
        for (const auto& [campo, texto] : assinaturas)
            poeTexto(relatorio, QStringLiteral("lbl") + QLatin1String(campo), texto);
        // The month titles fill the four month-title rows of both pages.
        for (int k = 0; k < 12; ++k)
            for (const char* prefixo : {"ppMes", "ppSubMes", "pp2Mes", "pp2SubMes"})
                poeTexto(relatorio, QLatin1String(prefixo) + QString::number(k), titulo[k]);
        platform::report::ReportRun(relatorio, PastaModelos).loadTemplate(QStringLiteral("ImpAnexo10"));
        // The data is bound after the template loads, to the report and to the subreports found by
        // these names.
        relatorio.data = &pagina1;
        relatorio[QStringLiteral("subPagina1")]->subReport->data = &resumo1;
        relatorio[QStringLiteral("subPagina2")]->subReport->data = &pagina2;
        relatorio[QStringLiteral("subPagina2Resumo")]->subReport->data = &resumo2;
        // arquivosGuardados is passed as a callback, not called here.
        SaidaComArquivos(relatorio, [this] { return arquivosGuardados(); });
    } catch (...) {
        FechaPrevia();
        throw;
    }
    FechaPrevia();
}

} // namespace reports
