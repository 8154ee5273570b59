#include "reports/uDm_Anexo_XVIII.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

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

struct Fonte {
    const char* codigo;
    const char* nome;   // by source when the block names each one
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

// The court's lists (the state's source codes of 2021 and before).
const std::vector<Bloco>& blocos()
{
    static const std::vector<Bloco> b = {
        {1, "SUS", 1, "Transf. SUS Governos Municipais", {"17180311", "77180391", "171803", "241803", "24180391", "1321"}, {{"12120000", nullptr}}, Teste::C},
        {1, "SUS", 1, "Transf. SUS Governo Estadual", {"172803", "242803"}, {{"12130000", nullptr}}, Teste::C},
        {1, "SUS", 1, "Transf. SUS União - Bloco de Custeio", {"171803", "241803"}, {{"12140000", nullptr}}, Teste::C},
        {1, "SUS", 1, "Transf. SUS União - Bloco de Custeio COVID-19", {"171803", "241803"}, {{"12142100", nullptr}}, Teste::C},
        {1, "SUS", 1, "Transf. SUS União - Bloco de Investimento", {"171804", "241804"}, {{"12150000", nullptr}}, Teste::C},
        {1, "SUS", 1, "Transf. SUS União - Bloco de Investimento COVID-19", {"171804", "241804"}, {{"12152100", nullptr}}, Teste::C},
        {2, "CONVÊNIOS", 3, "Transf. de Convênios", {"17181010", "17281010", "24181010", "24280310"}, {{"12200000", nullptr}}, Teste::P},
        {2, "OUTROS RECURSOS VINCULADOS", 4, "Demais transferências de recursos Federais vinculados ao combate à COVID-19", {"171899"}, {{"12180000", nullptr}}, Teste::P},
        {2, "OUTROS RECURSOS VINCULADOS", 4, "Transferências de recursos Estaduais vinculados ao combate à COVID-19", {"171899"}, {{"12190000", nullptr}}, Teste::P},
        {3, "OUTROS RECURSOS VINCULADOS", 4, "Operações de crédito", {"21180121"}, {{"12300000", nullptr}}, Teste::P},
        {3, "OUTROS RECURSOS VINCULADOS", 4, "Royalties do Petróleo", {"171802"}, {{"12400000", nullptr}}, Teste::P},
        {3, "OUTROS RECURSOS VINCULADOS", 4, "Receita de Impostos", {"1321"}, {{"12500000", nullptr}}, Teste::P},
        {3, "OUTROS RECURSOS VINCULADOS", 4, "Outros Recursos Vinculados", {"21180121", "21280121", "13410211", "24181011", "17180461", "17280191", "17381091", "13210041", "73210041", "171899", "172899", "173899", "175899", "1321"}, {{"12900000", nullptr}}, Teste::P},
        {4, "FNDE", 2, "Transf. Salário Educação", {"17180511", "1321", "175801"}, {{"11200000", nullptr}}, Teste::C},
        {4, "FNDE", 3, "Transf. PNAE", {"17180531", "77180531", "1321", "175801"}, {{"11220000", nullptr}}, Teste::C},
        {4, "FNDE", 4, nullptr,
         {"17580111", "1758021", "77580111", "17180911", "17180521", "77180521", "17180541", "77180541", "17180591", "77180591", "1321", "175801"},
         {{"11120000", "Transf. Fundeb 60%"}, {"11130000", "Transf. Fundeb 40%"},
          {"11140000", "Transf. Fundeb 60% - Complementação da União"}, {"11150000", "Transf. Fundeb 40% - Complementação da União"},
          {"11160000", "Transf. Fundeb - Entrada de Recursos"}, {"11160060", "Transf. Fundeb - Destinação 60%"},
          {"11160040", "Transf. Fundeb - Destinação 40%"}, {"11170000", "Transf. Fundeb - Complementação da União - Entrada de Recursos"},
          {"11170060", "Transf. Fundeb - Complementação da União - Destinação 60%"},
          {"11170040", "Transf. Fundeb - Complementação da União - Destinação 40%"}, {"11210000", "Transf. FNDE ao PDDE"},
          {"11230000", "Transf. FNDE ao PNAE"}, {"11240000", "Transf. FNDE ao PNATE"}},
         Teste::C},
        {4, "CONVÊNIOS", 5, "Transf. de Convênios", {"17181021", "17281021", "17381021", "24281021", "24280511", "24381021", "1321", "175801"}, {{"11250000", nullptr}}, Teste::P},
        {4, "OUTROS RECURSOS VINCULADOS", 6, nullptr,
         {"21280111", "21180111", "13410211", "13210011", "13210021", "13210031", "73210011", "73210021", "73210031", "13210041", "73210041", "24180511", "24181021", "24280511", "17381091", "17389911", "17280191", "17381091", "17389911", "1321", "1718991", "175801"},
         {{"10900000", "Outros Recursos Não Vínculados"}, {"11110000", "Receita Imposto e Transf. Imposto - Educação"},
          {"11300000", "Operações de Crédito"}, {"11400000", "Royalties do Petróleo"},
          {"11500000", "Receita/Transf. Impostos - Remuneração de Depósitos Bancários"},
          {"11510000", "Transf. FUNDEB - Remuneração de Depósitos Bancários"},
          {"11520000", "Transf. FUNDEB União - Remuneração de Depósitos Bancários"}, {"11900000", "Outros Recursos Vinculados"}},
         Teste::P},
    };
    return b;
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

// The period's sums per source (code without trailing blanks), each table
// read once: revenue per revenue code, and the three expense sums under both
// sheet tests.
struct SomasPeriodo {
    QSet<QString> fontes;                          // registered sources
    QHash<QString, QList<SomasCodigo>> receitas;   // by source, per code without dots
    struct Despesa {
        double c = 0, p = 0;                       // sheet test C, P
    };
    QHash<QString, Despesa> empenhado, liquidado, pago;
};

QHash<QString, SomasPeriodo::Despesa> leDespesa(platform::Connection& c, const char* secao, const QVariantMap& periodo)
{
    QHash<QString, SomasPeriodo::Despesa> somas;
    for (const SomasCodigo& s : LeSomasPorCodigo(c, TextoSql(kFormAnexoXVIII, QString::fromLatin1(secao)), periodo,
                                                 {QStringLiteral("FOLHA_C"), QStringLiteral("FOLHA_P")}))
        somas.insert(codigoFonte(s.codigo), {s.valores.value(0), s.valores.value(1)});
    return somas;
}

SomasPeriodo leSomas(platform::Connection& c, const QVariantMap& periodo)
{
    SomasPeriodo s;
    platform::Query fontes(c);
    fontes.setSql(TextoSql(kFormAnexoXVIII, QStringLiteral("fontes")));
    for (fontes.open(); !fontes.eof(); fontes.next())
        s.fontes.insert(codigoFonte(fontes.value(0)));
    platform::Query q(c);
    q.setSql(TextoSql(kFormAnexoXVIII, QStringLiteral("receitas")));
    for (auto it = periodo.cbegin(); it != periodo.cend(); ++it)
        q.setParam(it.key(), it.value());
    for (q.open(); !q.eof(); q.next())
        if (!q.value(1).isNull())
            s.receitas[codigoFonte(q.value(0))].append({q.value(1).toString(), {q.value(2).toDouble()}});
    s.empenhado = leDespesa(c, "empenhado", periodo);
    s.liquidado = leDespesa(c, "liquidado", periodo);
    s.pago = leDespesa(c, "pago", periodo);
    return s;
}

// The row of one source of a block: its four sums as the block's statement
// gave them (cents; zero without movement).
QVariantMap linhaFonte(const Bloco& b, const Fonte& f, const SomasPeriodo& s)
{
    const QString codigo = QString::fromLatin1(f.codigo);
    QStringList padroes;
    for (const char* p : b.prefixos)
        padroes << QString::fromLatin1(p) + QLatin1Char('%');
    auto despesa = [&](const QHash<QString, SomasPeriodo::Despesa>& somas) {
        const SomasPeriodo::Despesa d = somas.value(codigo);
        return centavos(b.teste == Teste::C ? d.c : d.p);
    };
    return {{"TIPO", QString::fromUtf8(b.tipo)},
            {"ID", QString::number(b.id)},
            {"FONTENOME", QString::fromUtf8(b.fontenome ? b.fontenome : f.nome)},
            {"FONTE", codigo},
            {"RECEITA_TRANSF", centavos(SomaPorPadroes(s.receitas.value(codigo), padroes).value(0))},
            {"EMPENHADO", despesa(s.empenhado)},
            {"LIQUIDADO", despesa(s.liquidado)},
            {"PAGO", despesa(s.pago)}};
}

// The rows of query 1 to 4: one per registered source of each of its blocks,
// ordered by kind, id, name and source.
platform::report::MemoryTable linhasConsulta(int consulta, const SomasPeriodo& s)
{
    std::vector<QVariantMap> linhas;
    for (const Bloco& b : blocos())
        if (b.consulta == consulta)
            for (const Fonte& f : b.fontes)
                if (s.fontes.contains(QString::fromLatin1(f.codigo)))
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
