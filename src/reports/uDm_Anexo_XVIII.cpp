#include "reports/uDm_Anexo_XVIII.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/db.h"
#include "platform/errors.h"
#include "platform/report/model.h"
#include "platform/ui/messagebox.h"
#include "reports/uSomasPorCodigo.h"
#include "reports/uSqlRelatorio.h"

namespace reports {

namespace {

const QString kFormAnexoXVIII = QStringLiteral("FrmAnexo_XVIII");
const QString kSaude = QStringLiteral("SAÚDE");
const QString kEducacao = QStringLiteral("EDUCAÇÃO");

// Sheet test of the three expense sums: C counts sheets without the flag as
// budget sheets, P only those flagged 'N'.
enum class Teste { C, P };

// Which sheets of a national source a line takes, by the sheet's kind (as
// annex IV-A tells Fundeb 60 % from 40 %): revenue sheets have no kind.
enum class Ficha {
    Qualquer,   // every sheet
    Fundeb60,   // all but 'FO'
    Fundeb40    // 'FO'
};

struct Fonte {
    const char* codigo;
    const char* nome;                   // by source when the block names each one
    const char* nacionais = nullptr;    // national sources (three digits) it stands for from 2022 on
    Ficha ficha = Ficha::Qualquer;
};

struct Bloco {
    int consulta;
    const char* tipo;
    int id;
    const char* fontenome;   // null: named by source
    std::vector<const char*> prefixos;
    std::vector<Fonte> fontes;
    Teste teste;
};

// The court's lists: the state's source codes of 2021 and before, each with
// the national sources (the sheets' FONTE_STN, 2022 on) that stand for it.
const std::vector<Bloco>& blocos()
{
    static const std::vector<Bloco> b = {
        {1, "SUS", 1, "Transf. SUS Governos Municipais", {"17180311", "77180391", "171803", "241803", "24180391", "1321"}, {{"12120000", nullptr, "622"}}, Teste::C},
        {1, "SUS", 1, "Transf. SUS Governo Estadual", {"172803", "242803"}, {{"12130000", nullptr, "621"}}, Teste::C},
        {1, "SUS", 1, "Transf. SUS União - Bloco de Custeio", {"171803", "241803"}, {{"12140000", nullptr, "600"}}, Teste::C},
        {1, "SUS", 1, "Transf. SUS União - Bloco de Custeio COVID-19", {"171803", "241803"}, {{"12142100", nullptr, "602"}}, Teste::C},
        {1, "SUS", 1, "Transf. SUS União - Bloco de Investimento", {"171804", "241804"}, {{"12150000", nullptr, "601"}}, Teste::C},
        {1, "SUS", 1, "Transf. SUS União - Bloco de Investimento COVID-19", {"171804", "241804"}, {{"12152100", nullptr, "603"}}, Teste::C},
        {2, "CONVÊNIOS", 3, "Transf. de Convênios", {"17181010", "17281010", "24181010", "24280310"}, {{"12200000", nullptr, "631 632 633 636"}}, Teste::P},
        {2, "OUTROS RECURSOS VINCULADOS", 4, "Demais transferências de recursos Federais vinculados ao combate à COVID-19", {"171899"}, {{"12180000", nullptr}}, Teste::P},
        {2, "OUTROS RECURSOS VINCULADOS", 4, "Transferências de recursos Estaduais vinculados ao combate à COVID-19", {"171899"}, {{"12190000", nullptr}}, Teste::P},
        {3, "OUTROS RECURSOS VINCULADOS", 4, "Operações de crédito", {"21180121"}, {{"12300000", nullptr, "634"}}, Teste::P},
        {3, "OUTROS RECURSOS VINCULADOS", 4, "Royalties do Petróleo", {"171802"}, {{"12400000", nullptr, "635"}}, Teste::P},
        {3, "OUTROS RECURSOS VINCULADOS", 4, "Receita de Impostos", {"1321"}, {{"12500000", nullptr}}, Teste::P},
        {3, "OUTROS RECURSOS VINCULADOS", 4, "Outros Recursos Vinculados", {"21180121", "21280121", "13410211", "24181011", "17180461", "17280191", "17381091", "13210041", "73210041", "171899", "172899", "173899", "175899", "1321"}, {{"12900000", nullptr, "604 605 659"}}, Teste::P},
        {4, "FNDE", 2, "Transf. Salário Educação", {"17180511", "1321", "175801"}, {{"11200000", nullptr, "550"}}, Teste::C},
        {4, "FNDE", 3, "Transf. PNAE", {"17180531", "77180531", "1321", "175801"}, {{"11220000", nullptr, "552"}}, Teste::C},
        {4, "FNDE", 4, nullptr,
         {"17580111", "1758021", "77580111", "17180911", "17180521", "77180521", "17180541", "77180541", "17180591", "77180591", "1321", "175801"},
         {{"11120000", "Transf. Fundeb 60%", "540", Ficha::Fundeb60}, {"11130000", "Transf. Fundeb 40%", "540", Ficha::Fundeb40},
          {"11140000", "Transf. Fundeb 60% - Complementação da União", "541 542 543", Ficha::Fundeb60},
          {"11150000", "Transf. Fundeb 40% - Complementação da União", "541 542 543", Ficha::Fundeb40},
          {"11160000", "Transf. Fundeb - Entrada de Recursos"}, {"11160060", "Transf. Fundeb - Destinação 60%"},
          {"11160040", "Transf. Fundeb - Destinação 40%"}, {"11170000", "Transf. Fundeb - Complementação da União - Entrada de Recursos"},
          {"11170060", "Transf. Fundeb - Complementação da União - Destinação 60%"},
          {"11170040", "Transf. Fundeb - Complementação da União - Destinação 40%"}, {"11210000", "Transf. FNDE ao PDDE", "551"},
          {"11230000", "Transf. FNDE ao PNAE"}, {"11240000", "Transf. FNDE ao PNATE", "553"}},
         Teste::C},
        {4, "CONVÊNIOS", 5, "Transf. de Convênios", {"17181021", "17281021", "17381021", "24281021", "24280511", "24381021", "1321", "175801"}, {{"11250000", nullptr, "570 571 572 575"}}, Teste::P},
        {4, "OUTROS RECURSOS VINCULADOS", 6, nullptr,
         {"21280111", "21180111", "13410211", "13210011", "13210021", "13210031", "73210011", "73210021", "73210031", "13210041", "73210041", "24180511", "24181021", "24280511", "17381091", "17389911", "17280191", "17381091", "17389911", "1321", "1718991", "175801"},
         {{"10900000", "Outros Recursos Não Vínculados"}, {"11110000", "Receita Imposto e Transf. Imposto - Educação"},
          {"11300000", "Operações de Crédito", "574"}, {"11400000", "Royalties do Petróleo", "573"},
          {"11500000", "Receita/Transf. Impostos - Remuneração de Depósitos Bancários"},
          {"11510000", "Transf. FUNDEB - Remuneração de Depósitos Bancários"},
          {"11520000", "Transf. FUNDEB União - Remuneração de Depósitos Bancários"},
          {"11900000", "Outros Recursos Vinculados", "544 569 576 599"}},
         Teste::P},
    };
    return b;
}

// Every code of the lists: a sheet of one of them goes by the lists (an
// exercise that uses the state's codes), any other by its national source.
const QSet<QString>& codigosDasListas()
{
    static const QSet<QString> codigos = [] {
        QSet<QString> c;
        for (const Bloco& b : blocos())
            for (const Fonte& f : b.fontes)
                c.insert(QString::fromLatin1(f.codigo));
        return c;
    }();
    return codigos;
}

// A source code as SQL compares it: trailing blanks do not count.
QString codigoFonte(const QVariant& v)
{
    QString s = v.toString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// What CAST(sum AS NUMERIC(14,2)) makes of a sum.
double centavos(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// The source of a group of sheets: its code, the national source it keeps
// beside it (FONTE_STN) and the sheet's kind.
struct Origem {
    QString fonro;
    QString nacional;   // the three digits after the first ("1.540" -> "540"); empty without one
    QString tipo;
};

QString fonteNacional(const QVariant& fonteStn)
{
    QString digitos;
    for (const QChar c : fonteStn.toString())
        if (c.isDigit())
            digitos += c;
    return digitos.size() >= 4 ? digitos.mid(1, 3) : QString();
}

// The first three columns of a row: source, national source, kind.
Origem origem(const platform::Query& q)
{
    return {codigoFonte(q.value(0)), fonteNacional(q.value(1)), q.value(2).toString().trimmed()};
}

bool fichaCombina(Ficha f, const QString& tipo)
{
    switch (f) {
    case Ficha::Fundeb60: return tipo != QLatin1String("FO");
    case Ficha::Fundeb40: return tipo == QLatin1String("FO");
    default: return true;
    }
}

// Whether sheets of `o` count in the line of source `f`: by its own code, or
// through their national source when their code is none of the lists'.
bool pertence(const Origem& o, const Fonte& f)
{
    if (o.fonro == QLatin1String(f.codigo))
        return true;
    if (codigosDasListas().contains(o.fonro) || o.nacional.isEmpty() || !f.nacionais)
        return false;
    return QString::fromLatin1(f.nacionais).split(QLatin1Char(' ')).contains(o.nacional) && fichaCombina(f.ficha, o.tipo);
}

// The period's sums per source, national source and kind, each table read
// once: revenue per revenue code, and the three expense sums under both
// sheet tests.
struct SomasPeriodo {
    QSet<QString> fontes;    // registered sources
    QList<Origem> origens;   // sources the sheets relate to a national source
    struct Receita {
        Origem origem;
        SomasCodigo soma;    // per code without dots
    };
    QList<Receita> receitas;
    struct Despesa {
        Origem origem;
        double c = 0, p = 0; // sheet test C, P
    };
    QList<Despesa> empenhado, liquidado, pago;
};

// Runs one statement of the annex and hands each of its rows over.
void leSecao(platform::Connection& c, const char* secao, const QVariantMap& parametros,
             const std::function<void(const platform::Query&)>& linha)
{
    platform::Query q(c);
    q.setSql(TextoSql(kFormAnexoXVIII, QString::fromLatin1(secao)));
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.setParam(it.key(), it.value());
    for (q.open(); !q.eof(); q.next())
        linha(q);
}

QList<SomasPeriodo::Despesa> leDespesa(platform::Connection& c, const char* secao, const QVariantMap& periodo)
{
    QList<SomasPeriodo::Despesa> somas;
    leSecao(c, secao, periodo, [&](const platform::Query& q) {
        somas.append({origem(q), q.value(3).toDouble(), q.value(4).toDouble()});
    });
    return somas;
}

SomasPeriodo leSomas(platform::Connection& c, const QVariantMap& periodo)
{
    SomasPeriodo s;
    leSecao(c, "fontes", {}, [&](const platform::Query& q) { s.fontes.insert(codigoFonte(q.value(0))); });
    leSecao(c, "origens", {}, [&](const platform::Query& q) { s.origens.append(origem(q)); });
    leSecao(c, "receitas", periodo, [&](const platform::Query& q) {
        if (!q.value(3).isNull())
            s.receitas.append({origem(q), {q.value(3).toString(), {q.value(4).toDouble()}}});
    });
    s.empenhado = leDespesa(c, "empenhado", periodo);
    s.liquidado = leDespesa(c, "liquidado", periodo);
    s.pago = leDespesa(c, "pago", periodo);
    return s;
}

// The revenue codes a line counts: the block's own, and for the sheets it
// takes through a national source the transfers received (17..., 24...)
// and, where the block counts them, the earnings of their deposits (1321...).
QStringList padroesReceita(const Bloco& b, bool nacional)
{
    QStringList padroes;
    for (const char* p : b.prefixos)
        if (!nacional || QLatin1String(p) == QLatin1String("1321"))
            padroes << QString::fromLatin1(p) + QLatin1Char('%');
    if (nacional)
        padroes << QStringLiteral("17%") << QStringLiteral("24%");
    return padroes;
}

// The row of one source of a block: its four sums as the block's statement
// gave them (cents; zero without movement).
QVariantMap linhaFonte(const Bloco& b, const Fonte& f, const SomasPeriodo& s)
{
    double receita = 0;
    for (const SomasPeriodo::Receita& r : s.receitas)
        if (pertence(r.origem, f))
            receita += SomaPorPadroes({r.soma}, padroesReceita(b, r.origem.fonro != QLatin1String(f.codigo))).value(0);
    auto despesa = [&](const QList<SomasPeriodo::Despesa>& somas) {
        double total = 0;
        for (const SomasPeriodo::Despesa& d : somas)
            if (pertence(d.origem, f))
                total += b.teste == Teste::C ? d.c : d.p;
        return centavos(total);
    };
    return {{"TIPO", QString::fromUtf8(b.tipo)},
            {"ID", QString::number(b.id)},
            {"FONTENOME", QString::fromUtf8(b.fontenome ? b.fontenome : f.nome)},
            {"FONTE", QString::fromLatin1(f.codigo)},
            {"RECEITA_TRANSF", centavos(receita)},
            {"EMPENHADO", despesa(s.empenhado)},
            {"LIQUIDADO", despesa(s.liquidado)},
            {"PAGO", despesa(s.pago)}};
}

// A line is listed when its source is registered, or when a sheet stands
// for it through its national source.
bool listada(const Fonte& f, const SomasPeriodo& s)
{
    return s.fontes.contains(QString::fromLatin1(f.codigo)) ||
           std::any_of(s.origens.cbegin(), s.origens.cend(), [&](const Origem& o) { return pertence(o, f); });
}

// The rows of query 1 to 4: one per listed source of each of its blocks,
// ordered by kind, id, name and source.
platform::report::MemoryTable linhasConsulta(int consulta, const SomasPeriodo& s)
{
    std::vector<QVariantMap> linhas;
    for (const Bloco& b : blocos())
        if (b.consulta == consulta)
            for (const Fonte& f : b.fontes)
                if (listada(f, s))
                    linhas.push_back(linhaFonte(b, f, s));
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantMap& a, const QVariantMap& b) {
        for (const char* campo : {"TIPO", "ID", "FONTENOME", "FONTE"}) {
            const int c = a.value(QLatin1String(campo)).toString().compare(b.value(QLatin1String(campo)).toString());
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    platform::report::MemoryTable t({"TIPO", "ID", "FONTENOME", "FONTE", "RECEITA_TRANSF", "EMPENHADO", "LIQUIDADO", "PAGO"});
    for (const QVariantMap& l : linhas)
        t.append(l);
    return t;
}

double positivo(const QVariant& v)
{
    const double d = v.toDouble();
    return d > 0 ? d : 0.0;
}

} // namespace

TdmAnexo_XVIII::TdmAnexo_XVIII()
    : cdsAuxAnexoXVIII({"GRUPO", "IDGRUPO", "TIPO", "ID", "FONTE", "FONTENOME", "RECEITA_TRANSF", "EMPENHADO",
                        "LIQUIDADO", "PAGO"})
{
}

ResultadoGravacao TdmAnexo_XVIII::IncluirRegistroAnexoXVIII(const QString& grupo, const QVariantMap& r)
{
    try {
        const QString tipo = r.value("TIPO").toString().trimmed();
        const QString nome = r.value("FONTENOME").toString().trimmed();
        auto it = std::find_if(m_linhas.begin(), m_linhas.end(), [&](const QVariantMap& l) {
            return l.value("GRUPO").toString() == grupo && l.value("TIPO").toString() == tipo &&
                   l.value("FONTENOME").toString() == nome;
        });
        if (it == m_linhas.end()) {
            m_linhas.push_back({{"GRUPO", grupo}, {"IDGRUPO", grupo == kSaude ? 1 : 2}, {"TIPO", tipo},
                                {"ID", r.value("ID").toInt()}, {"FONTE", r.value("FONTE").toString().trimmed()},
                                {"FONTENOME", nome}, {"RECEITA_TRANSF", 0.0}, {"EMPENHADO", 0.0}, {"LIQUIDADO", 0.0},
                                {"PAGO", 0.0}});
            it = std::prev(m_linhas.end());
        }
        for (const char* campo : {"RECEITA_TRANSF", "EMPENHADO", "LIQUIDADO", "PAGO"})
            (*it)[QLatin1String(campo)] = (*it).value(QLatin1String(campo)).toDouble() + positivo(r.value(QLatin1String(campo)));
        return {};
    } catch (const std::exception& e) {
        return {false, QStringLiteral("Erro gravando registros do Anxo XVIII \n\n(") + QString::fromUtf8(e.what()) + QLatin1Char(')')};
    }
}

ResultadoGravacao TdmAnexo_XVIII::GravarRegistrosAnexoXVIII(const QString& grupo)
{
    try {
        for (int i = 0; i < qrAnexoXVIII.rowCount(); ++i) {
            const ResultadoGravacao r = IncluirRegistroAnexoXVIII(grupo, qrAnexoXVIII.row(i));
            if (!r.ok) {
                platform::ui::error(QStringLiteral("Erro"), r.mensagem, Janela);
                return r;
            }
        }
        return {};
    } catch (const std::exception& e) {
        return {false, QStringLiteral("Erro gravando registros do Anexo XVIII, Grupo : ") + grupo +
                           QStringLiteral("\n\n(") + QString::fromUtf8(e.what()) + QLatin1Char(')')};
    }
}

void TdmAnexo_XVIII::abre()
{
    m_linhas.clear();
    const SomasPeriodo somas = leSomas(*Conexao(), {{"INI", DataInicio()}, {"FIM", DataFim()}});
    for (int consulta = 1; consulta <= 4; ++consulta) {
        const QString grupo = consulta == 4 ? kEducacao : kSaude;
        qrAnexoXVIII = linhasConsulta(consulta, somas);
        if (consulta == 4)
            SemMovimentoEducacao = qrAnexoXVIII.rowCount() == 0;
        if (qrAnexoXVIII.rowCount() == 0)
            continue;
        const ResultadoGravacao r = GravarRegistrosAnexoXVIII(grupo);
        if (!r.ok)
            platform::ui::error(QStringLiteral("Erro"), r.mensagem, Janela);
    }
}

platform::report::MemoryTable TdmAnexo_XVIII::LinhasOrdenadas() const
{
    std::vector<QVariantMap> l = m_linhas;
    std::stable_sort(l.begin(), l.end(), [](const QVariantMap& a, const QVariantMap& b) {
        const auto chave = [](const QVariantMap& m) {
            return std::make_tuple(m.value("IDGRUPO").toInt(), m.value("ID").toInt(), m.value("FONTE").toString());
        };
        return chave(a) < chave(b);
    });
    platform::report::MemoryTable t(cdsAuxAnexoXVIII.fieldNames());
    for (const QVariantMap& m : l)
        t.append(m);
    return t;
}

void TdmAnexo_XVIII::imprime()
{
    abre();
    cdsAuxAnexoXVIII = LinhasOrdenadas();
    platform::report::Report relatorio(QStringLiteral("relatorio"));
    CarregaLayout(relatorio, kFormAnexoXVIII);
    relatorio.data = &cdsAuxAnexoXVIII;
    // The period as the catalogue hands it over ("dd.mm.yyyy").
    const QString periodo = DTAINICIO + QStringLiteral(" á ") + DTAFIM;
    const bool semMovimento = SemMovimentoEducacao;
    relatorio.beforePrint = [this, periodo, semMovimento](platform::report::Report& r) {
        PreencheCabecalho(r, QString(), Assinaturas::B);
        r[QStringLiteral("PeriodoRef")]->text = periodo;
        r[QStringLiteral("lblSemMovimento")]->visible = semMovimento;
    };
    Saida(relatorio);
}

} // namespace reports
