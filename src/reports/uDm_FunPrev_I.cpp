#include "reports/uDm_FunPrev_I.h"

#include "platform/db.h"
#include "platform/report/model.h"

namespace reports {

namespace {

const QString kFormFunPrevI = QStringLiteral("FrmFunPrev_I");
const QStringList kCamposFunPrevI{QStringLiteral("CONTA"), QStringLiteral("NOME"), QStringLiteral("VALMES"), QStringLiteral("VALACU")};

struct LinhaOrcamento {
    const char* conta;
    const char* condicao;
};

// The fund's chart as the court's model sets it (the TOTAL lines keep their
// own lists).
const LinhaOrcamento kReceitas[] = {
    {"1000.00.00", "(codre like '1210.29.01%' or codre like '1210.29.07%' or  codre like '1210.46.01%' or codre like '1320%' or codre like '1321%' or  codre like '1910%' or codre like '1912%' or codre like '1920%' or  codre like '1922.99%' or codre like '1990.99%') "},
    {"1200.00.00", "(codre like '1210.29.01%' or codre like '1210.29.07%' or  codre like '1210.46.01%')"},
    {"1210.00.00", "(codre like '1210.29.01%' or codre like '1210.29.07%' or  codre like '1210.46.01%')"},
    {"1210.29.00", "(codre like '1210.29.01%' or codre like '1210.29.07%')"},
    {"1210.29.01", "(codre like '1210.29.01%')"},
    {"1210.29.07", "(codre like '1210.29.07%')"},
    {"1210.46.00", "(codre like '1210.46.01%')"},
    {"1210.46.01", "(codre like '1210.46.01%')"},
    {"1300.00.00", "(codre like '1320%' or codre like '1321%')"},
    {"1320.00.00", "(codre like '1320%')"},
    {"1321.00.00", "(codre like '1321%')"},
    {"1900.00.00", "(codre like '1910%' or codre like '1912%' or  codre like '1920%' or codre like '1922.99%' or codre like '1990.99%')"},
    {"1910.00.00", "(codre like '1910%')"},
    {"1912.00.00", "(codre like '1912%')"},
    {"1920.00.00", "(codre like '1920%')"},
    {"1922.00.00", "(codre like '1922.99%')"},
    {"1922.99.00", "(codre like '1922.99%')"},
    {"1990.00.00", "(codre like '1990.99%')"},
    {"1990.99.00", "(codre like '1990.99%')"},
    {"2000.00.00", "(codre like '2590%')"},
    {"2500.00.00", "(codre like '2590%')"},
    {"2590.00.00", "(codre like '2590%')"},
    {"TOTAL", "(codre like '1210.29.01%' or codre like '1210.29.07%' or  codre like '1210.46.01%' or codre like '1320%' or codre like '1321%' or  codre like '1910%' or codre like '1912%' or codre like '1922%' or  codre like '1990.99%' or codre like '2590%') "},
};

const char* const kDespesasUmaConta[] = {"3.1.90.01", "3.1.90.03", "3.1.90.05", "3.1.90.09"};
const char* const kDespesasServicos[] = {"3.3.90.30", "3.3.90.33", "3.3.90.35", "3.3.90.36",
                                         "3.3.90.39", "3.3.90.93", "3.3.90.47"};

QString condicaoCatec(const QString& conta)
{
    return QStringLiteral("(desdis.catec like '") + conta + QStringLiteral("%')");
}

// The expense lines in order, each with its condition.
QList<QPair<QString, QString>> linhasDespesaFunPrev()
{
    QList<QPair<QString, QString>> l;
    l.append({QStringLiteral("3.0.00.00"),
              QStringLiteral("(desdis.catec like '3.1.90.01%' or desdis.catec like '3.1.90.03%' or desdis.catec like '3.1.90.05%' or desdis.catec like '3.1.90.09%' or desdis.catec like '3.3.90.30%' or desdis.catec like '3.3.90.33%' or desdis.catec like '3.3.90.35%' or desdis.catec like '3.3.90.36%' or desdis.catec like '3.3.90.39%' or desdis.catec like '3.3.90.93%')")});
    l.append({QStringLiteral("3.1.00.00"),
              QStringLiteral("(desdis.catec like '3.1.90.01%' or desdis.catec like '3.1.90.03%' or desdis.catec like '3.1.90.05%' or desdis.catec like '3.1.90.09%')")});
    for (const char* c : kDespesasUmaConta)
        l.append({QString::fromLatin1(c), condicaoCatec(QString::fromLatin1(c))});
    l.append({QStringLiteral("3.3.00.00"),
              QStringLiteral("(desdis.catec like '3.3.90.30%' or desdis.catec like '3.3.90.33%' or desdis.catec like '3.3.90.35%' or desdis.catec like '3.3.90.36%' or desdis.catec like '3.3.90.39%' or desdis.catec like '3.3.90.93%' or desdis.catec like '3.3.90.47%')")});
    for (const char* c : kDespesasServicos)
        l.append({QString::fromLatin1(c), condicaoCatec(QString::fromLatin1(c))});
    for (const char* c : {"4.0.00.00", "4.5.00.00", "4.5.90.63"})
        l.append({QString::fromLatin1(c), QStringLiteral("(desdis.catec like '4.5.90.63%')")});
    l.append({QStringLiteral("TOTAL"),
              QStringLiteral("(desdis.catec like '3.1.90.01%' or desdis.catec like '3.1.90.03%' or desdis.catec like '3.1.90.09%' or desdis.catec like '3.3.90.30%' or desdis.catec like '3.3.90.33%' or desdis.catec like '3.3.90.35%' or desdis.catec like '3.3.90.36%' or desdis.catec like '3.3.90.39%' or desdis.catec like '3.3.90.93%' or desdis.catec like '3.3.90.47%' or desdis.catec like '4.5.90.63%')")});
    return l;
}

// Characters `de` to the end of `conta` (1-based) equal `texto`.
bool trecho(const QString& conta, int de, const char* texto)
{
    return conta.mid(de - 1) == QLatin1String(texto);
}

double soma(platform::Connection& c, const QString& sql, const QVariantMap& parametros)
{
    platform::Query q(c);
    q.setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.eof() ? 0.0 : q.value(0).toDouble();
}

QString nome(platform::Connection& c, const QString& sql, const QString& conta)
{
    platform::Query q(c);
    q.setSql(sql);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.open();
    return q.eof() ? QString() : q.value(0).toString().trimmed();
}

} // namespace

QString RecuoReceita(const QString& conta)
{
    if (trecho(conta, 2, "000.00.00"))
        return {};
    if (trecho(conta, 3, "00.00.00"))
        return QStringLiteral("  ");
    if (trecho(conta, 6, "00.00"))
        return QStringLiteral("    ");
    if (trecho(conta, 9, "00"))
        return QStringLiteral("      ");
    return QStringLiteral("        ");
}

QString RecuoDespesa(const QString& conta)
{
    if (trecho(conta, 3, "0.00.00"))
        return {};
    if (trecho(conta, 5, "00.00"))
        return QStringLiteral("  ");
    if (trecho(conta, 8, "00"))
        return QStringLiteral("    ");
    return QStringLiteral("      ");
}

TdmFunPrev_I::TdmFunPrev_I() : qrRec(kCamposFunPrevI), qrDes(kCamposFunPrevI) {}

void TdmFunPrev_I::IncluirConta(const QString& conta, const QString& condicao, platform::report::MemoryTable& destino,
                                const QDate& fim, const QDate& inicio)
{
    platform::Connection& c = *Conexao();
    const bool receita = &destino == &qrRec;
    const bool total = conta == QLatin1String("TOTAL");
    QString titulo;
    if (!total && receita) {
        titulo = RecuoReceita(conta) +
                 nome(c, QStringLiteral("select nomre from rectab where substring(codre from 1 for 10) = :CONTA"), conta);
        if (conta == QLatin1String("1321.00.00"))
            titulo += QStringLiteral(" (Rend. Aplicação)");
    } else if (!total) {
        titulo = RecuoDespesa(conta) +
                 nome(c, QStringLiteral("select nome from tabcatec where substring(catec from 1 for 9) = :CONTA"), conta);
    }
    const QString base = receita
        ? QStringLiteral("select sum(varec) as Total from receit  left join recdis on recdis.ficha=receit.ficha  where ") +
              condicao + QStringLiteral(" and dtlan<=:FIM and recdis.tipo='PR'")
        : QStringLiteral("select sum(vadem) as Total from despes  left join desdis on desdis.ficha=despes.ficha  where ") +
              condicao + QStringLiteral(" and datae<=:FIM and desdis.tipo='PR'");
    const QString campoData = receita ? QStringLiteral("dtlan") : QStringLiteral("datae");
    const double mes = soma(c, base + QStringLiteral(" and ") + campoData + QStringLiteral(">=:INI"), {{"INI", inicio}, {"FIM", fim}});
    const double acumulado = soma(c, base, {{"FIM", fim}});
    destino.append({{"CONTA", conta}, {"NOME", titulo}, {"VALMES", mes}, {"VALACU", acumulado}});
}

void TdmFunPrev_I::abre()
{
    qrRec.clear();
    qrDes.clear();
    const QDate inicio = DataInicio();
    const QDate fim = DataFim();
    for (const LinhaOrcamento& l : kReceitas)
        IncluirConta(QString::fromLatin1(l.conta), QString::fromLatin1(l.condicao), qrRec, fim, inicio);
    for (const auto& [conta, condicao] : linhasDespesaFunPrev())
        IncluirConta(conta, condicao, qrDes, fim, inicio);
}

void TdmFunPrev_I::imprime()
{
    abre();
    platform::report::Report relatorio(QStringLiteral("relatorio"));
    CarregaLayout(relatorio, kFormFunPrevI);
    relatorio.data = &qrRec;
    relatorio[QStringLiteral("subDespesa")]->subReport->data = &qrDes;
    // The TOTAL line of each part is drawn under a rule.
    auto regraTotal = [](platform::report::PrintContext& ctx) {
        if (platform::report::Component* c = ctx.band->component(QStringLiteral("lnTotal")))
            c->visible = ctx.row.value(QStringLiteral("CONTA")).toString() == QLatin1String("TOTAL");
    };
    relatorio.detail->beforePrint = regraTotal;
    relatorio[QStringLiteral("subDespesa")]->subReport->detail->beforePrint = regraTotal;
    relatorio.beforePrint = [this](platform::report::Report& r) {
        PreencheCabecalho(r, RotuloPeriodo(), Assinaturas::A);
    };
    Saida(relatorio);
}

} // namespace reports
