#include "reports/uDm_Anexo_XVIII.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/report/model.h"
#include "platform/ui/messagebox.h"
#include "reports/uConsultaMedidas.h"

namespace reports {

namespace {

const QString kForm = QStringLiteral("FrmAnexo_XVIII");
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
    bool igual;              // "A.FONRO = code" instead of an IN list
    Teste teste;
};

// The court's lists (the state's source codes of 2021 and before).
const std::vector<Bloco>& blocos()
{
    static const std::vector<Bloco> b = {
        {1, "SUS", 1, "Transf. SUS Governos Municipais", {"17180311", "77180391", "171803", "241803", "24180391", "1321"}, {{"12120000", nullptr}}, false, Teste::C},
        {1, "SUS", 1, "Transf. SUS Governo Estadual", {"172803", "242803"}, {{"12130000", nullptr}}, false, Teste::C},
        {1, "SUS", 1, "Transf. SUS União - Bloco de Custeio", {"171803", "241803"}, {{"12140000", nullptr}}, false, Teste::C},
        {1, "SUS", 1, "Transf. SUS União - Bloco de Custeio COVID-19", {"171803", "241803"}, {{"12142100", nullptr}}, false, Teste::C},
        {1, "SUS", 1, "Transf. SUS União - Bloco de Investimento", {"171804", "241804"}, {{"12150000", nullptr}}, false, Teste::C},
        {1, "SUS", 1, "Transf. SUS União - Bloco de Investimento COVID-19", {"171804", "241804"}, {{"12152100", nullptr}}, false, Teste::C},
        {2, "CONVÊNIOS", 3, "Transf. de Convênios", {"17181010", "17281010", "24181010", "24280310"}, {{"12200000", nullptr}}, true, Teste::P},
        {2, "OUTROS RECURSOS VINCULADOS", 4, "Demais transferências de recursos Federais vinculados ao combate à COVID-19", {"171899"}, {{"12180000", nullptr}}, false, Teste::P},
        {2, "OUTROS RECURSOS VINCULADOS", 4, "Transferências de recursos Estaduais vinculados ao combate à COVID-19", {"171899"}, {{"12190000", nullptr}}, false, Teste::P},
        {3, "OUTROS RECURSOS VINCULADOS", 4, "Operações de crédito", {"21180121"}, {{"12300000", nullptr}}, false, Teste::P},
        {3, "OUTROS RECURSOS VINCULADOS", 4, "Royalties do Petróleo", {"171802"}, {{"12400000", nullptr}}, false, Teste::P},
        {3, "OUTROS RECURSOS VINCULADOS", 4, "Receita de Impostos", {"1321"}, {{"12500000", nullptr}}, false, Teste::P},
        {3, "OUTROS RECURSOS VINCULADOS", 4, "Outros Recursos Vinculados", {"21180121", "21280121", "13410211", "24181011", "17180461", "17280191", "17381091", "13210041", "73210041", "171899", "172899", "173899", "175899", "1321"}, {{"12900000", nullptr}}, false, Teste::P},
        {4, "FNDE", 2, "Transf. Salário Educação", {"17180511", "1321", "175801"}, {{"11200000", nullptr}}, true, Teste::C},
        {4, "FNDE", 3, "Transf. PNAE", {"17180531", "77180531", "1321", "175801"}, {{"11220000", nullptr}}, true, Teste::C},
        {4, "FNDE", 4, nullptr,
         {"17580111", "1758021", "77580111", "17180911", "17180521", "77180521", "17180541", "77180541", "17180591", "77180591", "1321", "175801"},
         {{"11120000", "Transf. Fundeb 60%"}, {"11130000", "Transf. Fundeb 40%"},
          {"11140000", "Transf. Fundeb 60% - Complementação da União"}, {"11150000", "Transf. Fundeb 40% - Complementação da União"},
          {"11160000", "Transf. Fundeb - Entrada de Recursos"}, {"11160060", "Transf. Fundeb - Destinação 60%"},
          {"11160040", "Transf. Fundeb - Destinação 40%"}, {"11170000", "Transf. Fundeb - Complementação da União - Entrada de Recursos"},
          {"11170060", "Transf. Fundeb - Complementação da União - Destinação 60%"},
          {"11170040", "Transf. Fundeb - Complementação da União - Destinação 40%"}, {"11210000", "Transf. FNDE ao PDDE"},
          {"11230000", "Transf. FNDE ao PNAE"}, {"11240000", "Transf. FNDE ao PNATE"}},
         false, Teste::C},
        {4, "CONVÊNIOS", 5, "Transf. de Convênios", {"17181021", "17281021", "17381021", "24281021", "24280511", "24381021", "1321", "175801"}, {{"11250000", nullptr}}, false, Teste::P},
        {4, "OUTROS RECURSOS VINCULADOS", 6, nullptr,
         {"21280111", "21180111", "13410211", "13210011", "13210021", "13210031", "73210011", "73210021", "73210031", "13210041", "73210041", "24180511", "24181021", "24280511", "17381091", "17389911", "17280191", "17381091", "17389911", "1321", "1718991", "175801"},
         {{"10900000", "Outros Recursos Não Vínculados"}, {"11110000", "Receita Imposto e Transf. Imposto - Educação"},
          {"11300000", "Operações de Crédito"}, {"11400000", "Royalties do Petróleo"},
          {"11500000", "Receita/Transf. Impostos - Remuneração de Depósitos Bancários"},
          {"11510000", "Transf. FUNDEB - Remuneração de Depósitos Bancários"},
          {"11520000", "Transf. FUNDEB União - Remuneração de Depósitos Bancários"}, {"11900000", "Outros Recursos Vinculados"}},
         false, Teste::P},
    };
    return b;
}

QString literal(const char* texto)
{
    return QLatin1Char('\'') + QString::fromUtf8(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString nomeFonte(const Bloco& b)
{
    if (b.fontenome)
        return literal(b.fontenome);
    QString s = QStringLiteral("CASE A.FONRO");
    for (const Fonte& f : b.fontes)
        s += QStringLiteral(" WHEN ") + literal(f.codigo) + QStringLiteral(" THEN ") + literal(f.nome);
    return s + QStringLiteral(" END");
}

QString fontes(const Bloco& b)
{
    if (b.igual)
        return QStringLiteral("A.FONRO = ") + literal(b.fontes.front().codigo);
    QStringList l;
    for (const Fonte& f : b.fontes)
        l << literal(f.codigo);
    return QStringLiteral("A.FONRO IN(") + l.join(QLatin1Char(',')) + QLatin1Char(')');
}

// One expense sum: `origem` joined to the commitment's sheet, dated by `data`.
QString somaDespesa(const char* campo, const char* origem, const char* data, Teste teste)
{
    const QString folha = teste == Teste::C ? QStringLiteral("coalesce(Y.EXTRA, 'N') = 'N'") : QStringLiteral("Y.EXTRA = 'N'");
    return QStringLiteral("(SELECT CAST(COALESCE(SUM(%1),0.00) AS NUMERIC(14,2)) FROM %2 "
                          "INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA INNER JOIN FONRO X ON X.FONRO = Y.FONRO "
                          "WHERE %3 AND %4 between :INI AND :FIM AND X.FONRO = A.FONRO)")
        .arg(QString::fromLatin1(campo), QString::fromLatin1(origem), folha, QString::fromLatin1(data));
}

QString textoBloco(const Bloco& b)
{
    QStringList prefixos;
    for (const char* p : b.prefixos)
        prefixos << QStringLiteral("REPLACE(Y.CODRE,'.','') LIKE '%1%'").arg(QString::fromLatin1(p));
    const QString receita = QStringLiteral("(SELECT CAST(COALESCE(SUM(Z.VAREC),0.00) AS NUMERIC(14,2)) FROM RECEIT Z "
                                           "INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN FONRO X ON X.FONRO = Y.FONRO "
                                           "WHERE coalesce(Y.EXTRA, 'N') = 'N' AND (%1) "
                                           "AND Z.DTLAN between :INI AND :FIM AND X.FONRO = A.FONRO)")
                                .arg(prefixos.join(QStringLiteral(" or ")));
    return QStringLiteral("SELECT DISTINCT %1 AS TIPO, '%2' AS ID, %3 AS FONTENOME, A.FONRO AS FONTE, %4 AS RECEITA_TRANSF, "
                          "%5 AS EMPENHADO, %6 AS LIQUIDADO, %7 AS PAGO FROM FONRO A WHERE %8")
        .arg(literal(b.tipo), QString::number(b.id), nomeFonte(b), receita,
             somaDespesa("Z.VADEM", "DESPES Z", "Z.DATAE", b.teste),
             somaDespesa("V.VADEM", "VIEWLIQ V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP", "V.DATAE", b.teste),
             somaDespesa("V.VAPAG", "VIEWVAPAG V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP", "V.DTPAG", b.teste),
             fontes(b));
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

QString TdmAnexo_XVIII::TextoConsulta(int consulta)
{
    QStringList partes;
    for (const Bloco& b : blocos())
        if (b.consulta == consulta)
            partes << textoBloco(b);
    return partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1,2,3,4");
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
    const QVariantMap periodo{{"INI", DataInicio()}, {"FIM", DataFim()}};
    for (int consulta = 1; consulta <= 4; ++consulta) {
        const QString grupo = consulta == 4 ? kEducacao : kSaude;
        qrAnexoXVIII.clear();
        platform::report::MemoryTable linhas;
        ConsultaMedidas(TextoConsulta(consulta)).executa(*Conexao(), periodo, linhas);
        qrAnexoXVIII = linhas;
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
    CarregaLayout(relatorio, kForm);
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
