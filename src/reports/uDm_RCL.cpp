/*
 * Builds and prints annex 3 (net current revenue) as a list of LinhaRCL. Each line carries month
 * names and amounts per slot across a window ending at the reference bimester. ReceitaLiquida
 * takes the lines from the current year's typed file, read through GaranteArquivoLinhas with the
 * default lines. It fills each queried line from the current database, the previous year's
 * database and both typed files. LIQUIDO then caps the FUNDEF line by the deductions, and TOTALIZA
 * builds the total lines in a fixed order. imprime lays the lines out twice, for the detail band
 * and the summary subreport, with month headings derived the same way as the values.
 */
#include "reports/uDm_RCL.h"

#include <QDir>
#include <algorithm>

#include "core/uRetornaCaminho.h"
#include "platform/db.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report_run.h"
#include "reports/uLinhasLC101.h"

namespace reports {

namespace {

using platform::FieldType;

// Column layout of the typed files: text columns with their widths, plus one currency column per
// month, named as NomeMes spells them in capitals (MARCO without accent); Valores reads them by
// those names. The list is built once, on the first call.
const std::vector<CampoLinha>& camposArquivoRCL()
{
    static const std::vector<CampoLinha> campos = {
        {"RECEITA", FieldType::String, 10},  {"NOME", FieldType::String, 45},     {"TIPO", FieldType::String, 2},
        {"JANEIRO", FieldType::Currency},    {"FEVEREIRO", FieldType::Currency},  {"MARCO", FieldType::Currency},
        {"ABRIL", FieldType::Currency},      {"MAIO", FieldType::Currency},       {"JUNHO", FieldType::Currency},
        {"JULHO", FieldType::Currency},      {"AGOSTO", FieldType::Currency},     {"SETEMBRO", FieldType::Currency},
        {"OUTUBRO", FieldType::Currency},    {"NOVEMBRO", FieldType::Currency},   {"DEZEMBRO", FieldType::Currency},
        {"TITULO", FieldType::String, 2},    {"ID", FieldType::String, 5},        {"FILTRO", FieldType::String, 150},
    };
    return campos;
}

// One default line; the month columns are absent from it.
struct LinhaPadraoRCL {
    const char* receita;
    const char* nome;
    const char* tipo;
    const char* titulo;
    const char* id;
    const char* filtro;
};

// The default lines of both files, in file order.
constexpr LinhaPadraoRCL kLinhasPadraoRCL[] = {
    {"0100.00.00", "ADMINISTRACAO DIRETA", "", "VA", "00010", ""},
    {"0200.00.00", "ADMINISTRACAO INDIRETA", "", "TI", "00020", "+00030+00040+00050"},
    {"0300.00.00", "  Autarquias", "", "VA", "00030", ""},
    {"0400.00.00", "  Fundações Públicas", "", "VA", "00040", ""},
    {"0500.00.00", "  Empresas Públicas Dependentes", "", "VA", "00050", ""},
    {"0600.00.00", "  SubTotal", "", "TI", "00060", "+00010+00030+00040+00050"},
    {"0700.00.00", "(-) DEDUÇÕES", "", "TI", "00070", ""},
    {"1710.00.00", "  Receita Transf Intrag Adm Dir/Ind e Fund", "TI", "VA", "00080", ""},
    {"1210.29.00", "  Contrib Serv Reg Propr Previdência", "", "VA", "00090", ""},
    {"1210.46.00", "  Compensação Financ entre Reg Previdência", "", "VA", "00100", ""},
    {"1724.00.00", "  FUNDEF", "FU", "VA", "00110", ""},
    {"1900.00.00", "  Anulação de Restos a Pagar", "RP", "VA", "00120", ""},
    {"2000.00.00", "  Outras", "OD", "VA", "00130", ""},
    {"2100.00.00", "  SubTotal", "", "TI", "00140", "+00080+00090+00100+00110+00120+00130"},
    {"3000.00.00", "RECEITA CORRENTE LÍQUIDA", "", "TI", "00300", "00060+00140-"},
};

// Converts the defaults into rows that carry only the six text fields.
std::vector<QVariantMap> padroesRCL()
{
    std::vector<QVariantMap> out;
    for (const LinhaPadraoRCL& l : kLinhasPadraoRCL)
        out.push_back({{"RECEITA", QString::fromUtf8(l.receita)},
                       {"NOME", QString::fromUtf8(l.nome)},
                       {"TIPO", QString::fromUtf8(l.tipo)},
                       {"TITULO", QString::fromUtf8(l.titulo)},
                       {"ID", QString::fromUtf8(l.id)},
                       {"FILTRO", QString::fromUtf8(l.filtro)}});
    return out;
}

// The revenue of the links of a class, for the direct and indirect lines.
QString porVinculo(const char* condicao)
{
    // The returned text ends with "month)=", so the caller appends the month number; the condition
    // selects which link classes the line covers.
    return QStringLiteral("select sum(r.varec) as varec from receit r  inner join recdis f on f.ficha=r.ficha  "
                          "inner join vincodigo v on v.vingrupo=f.vingrupo and v.vincodigo=f.vincodigo where "
                          "f.codre like '1%' and ") +
           QLatin1String(condicao) + QStringLiteral("  and extract(month from r.dtlan)=");
}

struct ConsultaLinha {
    const char* id;
    QString sql;   // the month number follows
};

// Maps each queried line ID to its SQL. Lines with no entry, such as the totals and 00070, get
// amounts only from typed values or TOTALIZA. The table is built once.
const std::vector<ConsultaLinha>& consultas()
{
    static const std::vector<ConsultaLinha> tabela = {
        {"00010", porVinculo("v.classe<>'A' and v.classe<>'L'")},
        {"00030", porVinculo("v.classe='A' and v.tipo='A'")},
        {"00040", porVinculo("v.classe='A' and v.tipo='F'")},
        {"00050", porVinculo("v.classe='A' and v.tipo='E'")},
        {"00080", QStringLiteral("select sum(r.varec) as varec from receit r  inner join recdis f on f.ficha=r.ficha "
                                 "where f.codre like '171%' and f.tipo='TI'  and extract(month from r.dtlan)=")},
        {"00090", QStringLiteral("select sum(r.varec) as varec from receit r  inner join recdis f on f.ficha=r.ficha "
                                 "where   ((substring(f.codre from 1 for 10) in ('1210.29.07','1210.29.08',"
                                 "'1210.29.09','1210.29.10','1210.29.11','1210.29.12'))     or    "
                                 "(f.codre like '12%' and f.tipo='CS')) and extract(month from r.dtlan)=")},
        {"00100", QStringLiteral("select sum(r.varec) as varec from receit r inner join recdis f on f.ficha=r.ficha "
                                 "where   ((f.codre like '1210.46%') or (f.codre like '12%' and f.tipo='CF')) and "
                                 "extract(month from r.dtlan)=")},
        {"00110", QStringLiteral("select sum(r.varec) as varec from receit r inner join recdis f on f.ficha=r.ficha "
                                 "where (f.codre like '1724%' and f.tipo='FU') and extract(month from r.dtlan)=")},
        {"00120", QStringLiteral("select sum(r.varec) as varec from receit r inner join recdis f on f.ficha=r.ficha "
                                 "where (f.tipo='RP') and extract(month from r.dtlan)=")},
        {"00130", QStringLiteral("select sum(r.varec) as varec from receit r inner join recdis f on f.ficha=r.ficha "
                                 "where (f.tipo='OD') and extract(month from r.dtlan)=")},
    };
    return tabela;
}

// The FUNDEF rule: deductions of the month and receipts of the fund.
const QString kDeducoes = QStringLiteral(
    "select sum(varec)as varec from receit inner join recdis on recdis.ficha=receit.ficha where "
    "(recdis.codre like '97%' OR recdis.codre like '95%') and extract(month from receit.dtlan)=");
// Same filter as kDeducoes, used on the previous year's database, with the sum aliased VADEM.
const QString kDeducoesAnt = QStringLiteral(
    "select sum(varec)as VADEM from receit inner join recdis on recdis.ficha=receit.ficha where "
    "(recdis.codre like '97%' OR recdis.codre like '95%') and extract(month from receit.dtlan)=");
const QString kFundef = QStringLiteral(
    "select sum(varec)as varec from receit inner join recdis on recdis.ficha=receit.ficha where "
    "recdis.codre like '1724%' and extract(month from receit.dtlan)=");

// The totals, in the order they are made: target, from line, to line.
struct TotalRCL {
    const char* alvo;
    const char* de;
    const char* ate;
};
// Order matters: 00020 must be totaled before 00060 adds it, and 00060 and 00140 before 00300
// takes their difference.
constexpr TotalRCL kTotaisRCL[] = {
    {"00020", "00030", "00050"},
    {"00060", "00010", "00020"},
    {"00140", "00080", "00130"},
    {"00300", "00060", "00140"},
};

// Unaccented, so their capitals match the file's month columns.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace

// Slots 0 to 11 are the twelve months ending at the last month of the reference bimester.
double LinhaRCL::Total() const
{
    double t = 0;
    for (int s = 0; s <= 11; ++s)
        t += valor(s);
    return t;
}

// Slots 2 to 13 are the twelve months ending two months earlier, at the previous bimester's end.
double LinhaRCL::BimAnterior() const
{
    double t = 0;
    for (int s = 2; s <= 13; ++s)
        t += valor(s);
    return t;
}

bool LinhaRCL::SemQuantias() const
{
    // Only header lines can lack amounts, and only while every MES slot is null; imprime then
    // leaves TOTAL and BIMANT blank.
    return cabecalho && std::all_of(MES.begin(), MES.end(), [](const QVariant& v) { return v.isNull(); });
}

bool Tdm_RCL::LinhaDeTotal(const QString& id)
{
    // True for the target IDs of kTotaisRCL; ReceitaLiquida uses this so that a TI total line is
    // not taken for a header.
    return std::any_of(std::begin(kTotaisRCL), std::end(kTotaisRCL),
                       [&id](const TotalRCL& t) { return id == QLatin1String(t.alvo); });
}

Tdm_RCL::Tdm_RCL() = default;

QString Tdm_RCL::NomeArquivo(int ano)
{
    return QStringLiteral("LC101_Anexo3_%1.xml").arg(ano);
}

int Tdm_RCL::BimestreDoMes(int mes)
{
    // Bimester of month 1 to 12: months 1 and 2 give 1, month 3 gives 2, month 12 gives 6.
    return (mes + 1) / 2;
}

QString Tdm_RCL::NomeMes(int mes)
{
    // Months 1 to 12 map directly; month 13 wraps to Janeiro.
    return QString::fromLatin1(kMeses[(mes - 1) % 12]);
}

int Tdm_RCL::Bimestre() const
{
    return BimestreDoMes(MesReferencia(MesRef));
}

QString Tdm_RCL::pasta() const
{
    // A set PastaDados is normalized and given a trailing slash, so a file name can be appended.
    return PastaDados.isEmpty() ? RetornaCaminho(QStringLiteral("D")) : QDir(PastaDados).path() + QLatin1Char('/');
}

void Tdm_RCL::LeEntidade()
{
    const QVariantMap l = platform::firstRow(
        *Conexao(), QStringLiteral("SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI INNER JOIN "
                                   "TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    // Entidade is true only for company type "2". It suppresses the database queries in Valores
    // and the previous-year part of LIQUIDO.
    Entidade = l.value("TIPO").toString().trimmed() == QLatin1String("2");
    // With no row, the exercise comes from LeCliente instead.
    Exercicio = l.isEmpty() ? LeCliente().MEXER : l.value("MEXER").toString().trimmed();
}

bool Tdm_RCL::anteriorDisponivel()
{
    // The previous year's connection is attempted at most once per object, and the result, success
    // or not, is kept.
    if (!m_anteriorTestado) {
        m_anteriorTestado = true;
        m_anterior = AbreConexaoAnterior(ConexaoAnt);
    }
    return m_anterior;
}

LinhaRCL* Tdm_RCL::linha(const QString& id)
{
    // Returns the first line with the ID, or null; callers skip absent lines.
    for (LinhaRCL& l : cdsImp)
        if (l.ID == id)
            return &l;
    return nullptr;
}

void Tdm_RCL::Prepara_impressao()
{
    // Values come first, then the FUNDEF cap, then the totals, so the totals include the capped
    // FUNDEF amounts.
    ReceitaLiquida();
    LIQUIDO();
    for (const TotalRCL& t : kTotaisRCL)
        TOTALIZA(QLatin1String(t.alvo), QLatin1String(t.de), QLatin1String(t.ate));
    const DadosCliente c = LeCliente();
    ppcli4 = c.CLNT1;
    ppmuni4 = QStringLiteral("MUNICIPIO: ") + c.CID;
    pperi4 = QString::number(Bimestre()) + QStringLiteral("º BIMESTRE DE ") + Exercicio;
}

void Tdm_RCL::ReceitaLiquida()
{
    cdsImp.clear();
    const int ano = Exercicio.toInt();
    // Both files are read with the same defaults. The lines come only from the current year's
    // file; the previous year's file only adds typed amounts.
    const ArquivoLinhas atual =
        GaranteArquivoLinhas(pasta() + NomeArquivo(ano), camposArquivoRCL(), QStringLiteral("RECEITA"), padroesRCL());
    const ArquivoLinhas anterior =
        GaranteArquivoLinhas(pasta() + NomeArquivo(ano - 1), camposArquivoRCL(), QStringLiteral("RECEITA"), padroesRCL());
    for (int i = 0; i < atual.linhas(); ++i) {
        LinhaRCL l;
        l.RECEITA = atual.valor(i, QStringLiteral("RECEITA")).toString();
        l.NOME = atual.valor(i, QStringLiteral("NOME")).toString();
        l.TITULO = atual.valor(i, QStringLiteral("TITULO")).toString();
        l.ID = atual.valor(i, QStringLiteral("ID")).toString();
        // A TI line that is not a total target, such as 00070, is a header.
        l.cabecalho = l.TITULO == QLatin1String("TI") && !LinhaDeTotal(l.ID);
        cdsImp.push_back(l);
    }
    // These point to the locals above, so they are valid only while Valores runs in the loop
    // below; they are reset afterwards.
    m_dig = &atual;
    m_digAnt = &anterior;
    for (const ConsultaLinha& c : consultas())
        Valores(QString::fromLatin1(c.id), c.sql);
    m_dig = m_digAnt = nullptr;
}

void Tdm_RCL::Valores(const QString& id, const QString& consulta)
{
    LinhaRCL* l = linha(id);
    if (!l)
        return;
    // Last month of the reference bimester: bimester 3 gives 6.
    const int ultimo = 2 * Bimestre();
    const int digitada = m_dig->localiza(l->RECEITA);
    // Slot s = ultimo - i holds month i: with ultimo 6, slots 0 to 5 are months 6 down to 1 of the
    // current year. Typed amounts for the same month are added to the queried value.
    for (int i = ultimo; i >= 1; --i) {
        const int s = ultimo - i;
        if (!Entidade)
            l->MES[s] = SomaOuNulo(*Conexao(), consulta + QString::number(i));
        l->M[s] = NomeMes(i);
        if (digitada >= 0)
            l->MES[s] = l->valor(s) + m_dig->numero(digitada, NomeMes(i).toUpper());
    }
    // Previous-year amounts come from the database only when the entity is not type "2" and that
    // database opens; typed previous-year amounts are added either way.
    const bool anterior = !Entidade && anteriorDisponivel();
    const int digitadaAnt = m_digAnt->localiza(l->RECEITA);
    // The previous year fills slot ultimo+12-j. With ultimo 6, month 5 goes to slot 13 and month
    // 12 to slot 6; with ultimo 12, only months 11 and 12 are read, into slots 13 and 12. Together
    // with the loop above, slots 0 to 13 always get a month name.
    for (int j = ultimo - 1; j <= 12; ++j) {
        const int s = ultimo + 12 - j;
        if (anterior)
            l->MES[s] = SomaOuNulo(*ConexaoAnt, consulta + QString::number(j));
        l->M[s] = NomeMes(j);
        if (digitadaAnt >= 0)
            l->MES[s] = l->valor(s) + m_digAnt->numero(digitadaAnt, NomeMes(j).toUpper());
    }
}

void Tdm_RCL::LIQUIDO()
{
    LinhaRCL* l = linha(QStringLiteral("00110"));
    if (!l)
        return;
    const int ultimo = 2 * Bimestre();
    // When the fund received something, the slot becomes the smaller of the fund and the negated
    // deductions: fund 100 with deductions -80 gives 80, and with -150 gives 100. A fund of 0 or
    // less leaves the amount Valores set.
    auto regra = [l](int s, double fundo, double deducoes) {
        if (fundo > 0)
            l->MES[s] = fundo <= -deducoes ? fundo : -deducoes;
    };
    // Uses the same slot mapping as Valores.
    for (int i = ultimo; i >= 1; --i) {
        const QString mes = QString::number(i);
        regra(ultimo - i, Soma(*Conexao(), kFundef + mes), Soma(*Conexao(), kDeducoes + mes));
    }
    // The current year is capped even for type "2"; the previous year needs its database.
    if (Entidade || !anteriorDisponivel())
        return;
    for (int j = ultimo - 1; j <= 12; ++j) {
        const QString mes = QString::number(j);
        regra(ultimo + 12 - j, Soma(*ConexaoAnt, kFundef + mes), Soma(*ConexaoAnt, kDeducoesAnt + mes));
    }
}

void Tdm_RCL::TOTALIZA(const QString& alvo, const QString& de, const QString& ate)
{
    LinhaRCL* destino = linha(alvo);
    if (!destino)
        return;
    // The target's slots are overwritten, not added to.
    std::array<double, kSlotsRCL> soma{};
    // 00300 is the difference of two lines (00060 minus 00140); an absent line counts as 0.
    if (alvo == QLatin1String("00300")) {
        const LinhaRCL* a = linha(de);
        const LinhaRCL* b = linha(ate);
        for (int s = 0; s < kSlotsRCL; ++s)
            soma[s] = (a ? a->valor(s) : 0) - (b ? b->valor(s) : 0);
    } else {
        // Other totals add lines from the one with ID de onward while the ID stays within de..ate
        // in string order, stopping at the first line outside. They therefore depend on the file
        // listing IDs in ascending order; for 00140 the lines are 00080 to 00130. If de is absent,
        // the sum stays zero.
        auto it = std::find_if(cdsImp.begin(), cdsImp.end(), [&](const LinhaRCL& l) { return l.ID == de; });
        for (; it != cdsImp.end() && it->ID >= de && it->ID <= ate; ++it)
            for (int s = 0; s < kSlotsRCL; ++s)
                soma[s] += it->valor(s);
    }
    for (int s = 0; s < kSlotsRCL; ++s)
        destino->MES[s] = soma[s];
}

namespace {

// Month of slot s when the last month of the period is `ultimo`.
int mesDoSlot(int ultimo, int s)
{
    // Inverse of the Valores mapping: with ultimo 6, slot 8 is month 10 of the previous year.
    const int m = ultimo - s;
    return m <= 0 ? m + 12 : m;
}

QString campoSlot(const char* prefixo, int s)
{
    // Slot 0 uses the bare prefix ("M", "MES"); slot 3 gives "M3" and "MES3".
    return QLatin1String(prefixo) + (s == 0 ? QString() : QString::number(s));
}

} // namespace

void Tdm_RCL::imprime()
{
    // The entity and exercise are read only when no exercise has been set.
    if (Exercicio.isEmpty())
        LeEntidade();
    Prepara_impressao();
    QStringList campos = {QStringLiteral("RECEITA"), QStringLiteral("NOME"), QStringLiteral("TIPO")};
    for (int s = 0; s < kSlotsRCL; ++s)
        campos << campoSlot("M", s) << campoSlot("MES", s);
    campos << QStringLiteral("TITULO") << QStringLiteral("ID") << QStringLiteral("FILTRO") << QStringLiteral("TOTAL")
           << QStringLiteral("BIMANT");
    platform::report::MemoryTable linhas(campos), resumo(campos);
    for (const LinhaRCL& l : cdsImp) {
        QVariantMap row{{"RECEITA", l.RECEITA}, {"NOME", l.NOME}, {"TIPO", l.TIPO},
                        {"TITULO", l.TITULO},   {"ID", l.ID},     {"FILTRO", l.FILTRO}};
        // TOTAL and BIMANT stay unset for header lines without amounts.
        if (!l.SemQuantias()) {
            row.insert(QStringLiteral("TOTAL"), l.Total());
            row.insert(QStringLiteral("BIMANT"), l.BimAnterior());
        }
        for (int s = 0; s < kSlotsRCL; ++s) {
            row.insert(campoSlot("M", s), l.M[s]);
            row.insert(campoSlot("MES", s), l.MES[s]);
        }
        linhas.append(row);
        // The same rows feed the detail band and the summary subreport, each from its own table.
        resumo.append(row);
    }
    platform::report::Report relatorio(QStringLiteral("relatorio4"));
    relatorio.title = QStringLiteral("RECEITA CORRENTE LÍQUIDA");
    platform::report::loadLayoutFile(relatorio, QStringLiteral(":/forms/relatorios/ImpAnexo3.xml"));
    poeTexto(relatorio, QStringLiteral("ppcli4"), ppcli4);
    poeTexto(relatorio, QStringLiteral("ppmuni4"), ppmuni4);
    poeTexto(relatorio, QStringLiteral("pperi4"), pperi4);
    const int ultimo = 2 * Bimestre();
    // Column headings come from mesDoSlot, which matches the month names Valores stored in M.
    for (int s = 0; s < kSlotsRCL; ++s) {
        poeTexto(relatorio, QStringLiteral("ppMes%1").arg(s), NomeMes(mesDoSlot(ultimo, s)));
        poeTexto(relatorio, QStringLiteral("ppSubMes%1").arg(s), NomeMes(mesDoSlot(ultimo, s)));
    }
    platform::report::ReportRun(relatorio, PastaModelos).loadTemplate(QStringLiteral("ImpAnexo3"));
    relatorio.data = &linhas;
    relatorio[QStringLiteral("subResumo")]->subReport->data = &resumo;
    Saida(relatorio);
}

} // namespace reports
