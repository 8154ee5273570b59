#include "Casos.h"

#include <QFileInfo>

#include "Entidade.h"
#include "core/uMeses.h"
#include "core/uRetornaCaminho.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "reports/uDespachoAnexos.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uExecutaLC101.h"
#include "reports/uExecutaRelatorio.h"
#include "reports/uPeriodoAnexos.h"
#include "reports/uTabelaRegionais.h"
#include "reports/uTabelaRelatorios.h"

namespace bench {

namespace {

// Reports run once per value of an option.
struct Variantes {
    const char* codigo;
    const char* opcao;
    QStringList valores;
};

const std::vector<Variantes>& variantes()
{
    static const std::vector<Variantes> v = {
        {"TC-01", "variante", {"0", "1", "2"}},
        {"ANEXO-EXTRA", "tipo", {"0", "1", "2"}},
    };
    return v;
}

void acrescenta(std::vector<Caso>& casos, Familia familia, const QString& codigo, int mes)
{
    for (const Variantes& v : variantes())
        if (codigo == QLatin1String(v.codigo)) {
            for (const QString& valor : v.valores)
                casos.push_back({familia, codigo, QLatin1String(v.opcao) + QLatin1Char('=') + valor, mes});
            return;
        }
    casos.push_back({familia, codigo, {}, mes});
}

bool escolhido(const QStringList& codigos, const QStringList& pulados, const QString& codigo)
{
    return (codigos.isEmpty() || codigos.contains(codigo, Qt::CaseInsensitive)) &&
           !pulados.contains(codigo, Qt::CaseInsensitive);
}

// Month of the year for the tables that take no "13 - Anual".
int mesDoAno(int mes)
{
    return mes == reports::kLinhaAnual ? 12 : mes;
}

QMap<QString, QString> opcoes(const Caso& caso)
{
    QMap<QString, QString> o;
    const int igual = caso.opcao.indexOf(QLatin1Char('='));
    if (igual > 0)
        o.insert(caso.opcao.left(igual), caso.opcao.mid(igual + 1));
    return o;
}

void rodaCatalogo(const Caso& caso, platform::Connection& conexao, const QString& exercicio, const QString& pdf)
{
    const reports::LinhaRelatorio* linha = reports::RelatorioPorCodigo(caso.codigo);
    reports::PedidoAnexo pedido;
    pedido.relatorio = linha->codigo;
    pedido.linhaMes = caso.mes;
    pedido.caixaEntidadeVisivel = true;
    pedido.inicio = reports::InicioDoMes(caso.mes, exercicio);
    pedido.fim = reports::FimDoPeriodo(caso.mes, pedido.inicio, exercicio);
    cli::EntidadeDoCatalogo(conexao, QStringLiteral("1"), pedido.entidade);
    const reports::Despacho d = reports::DespachaAnexo(pedido);
    if (d.acao != reports::Despacho::Roda)
        throw platform::Error(QString::fromUtf8("o catálogo recusou %1: %2").arg(caso.codigo, d.mensagem));
    reports::SaidaRelatorio saida;
    saida.arquivoPdf = pdf;
    saida.usaDialogo = false;
    saida.pastaModelos = reports::PastaModelosInstalacao();
    saida.opcoes = opcoes(caso);
    const QString cliente = platform::firstRow(conexao, QStringLiteral("SELECT CLNT1 FROM CADCLI")).value("CLNT1").toString();
    reports::ExecutaRelatorio(d, pedido, conexao, cliente, saida);
}

void rodaRegional(const Caso& caso, platform::Connection& conexao, const QString& pdf)
{
    const reports::RelatorioRegional* r = reports::RelatorioRegionalPorCodigo(caso.codigo);
    std::unique_ptr<reports::TdmRelatorio> modulo = r->modulo(caso.mes, opcoes(caso), RetornaCaminho(QStringLiteral("D")));
    reports::PreparaModuloRegional(*modulo, &conexao, nullptr);
    modulo->ArquivoPdf = pdf;
    modulo->imprime();
}

void rodaLC101(const Caso& caso, platform::Connection& conexao, platform::Connection* anterior, const QString& pdf)
{
    reports::SaidaLC101 saida;
    saida.arquivoPdf = pdf;
    saida.pastaModelos = reports::PastaModelosInstalacao();
    const QString mesRef = QStringLiteral("%1 - ").arg(caso.mes, 2, 10, QLatin1Char('0')) + NomeMes(caso.mes);
    reports::ExecutaLC101(reports::ItemLC101PorCodigo(caso.codigo), mesRef, conexao, anterior, saida);
}

} // namespace

QString TabelaSomada(const Caso& caso)
{
    static const std::pair<const char*, const char*> tabelas[] = {
        {"TC-01", "CONDIA"}, {"TC-17", "CONDIA"},     {"FP-II", "CONDIA"}, {"TC-06", "DESPES"},
        {"TC-14", "DESPES"}, {"TC217-XVI", "DESPES"}, {"DTP", "DESPES"},
    };
    for (const auto& [codigo, tabela] : tabelas)
        if (caso.codigo == QLatin1String(codigo))
            return QLatin1String(tabela);
    return {};
}

QString VarreduraAgrupada(const Caso& caso)
{
    if (caso.codigo == QLatin1String("DTP"))
        return QStringLiteral("SELECT EXTRACT(YEAR FROM DATAE), EXTRACT(MONTH FROM DATAE), SUM(VADEM) FROM DESPES "
                              "GROUP BY 1, 2");
    return {};
}

QString Caso::nome() const
{
    return opcao.isEmpty() ? codigo : codigo + QLatin1Char(' ') + opcao;
}

QString Caso::textoMes() const
{
    return mes == reports::kLinhaAnual ? QStringLiteral("13 - Anual") : QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

QString Caso::arquivo() const
{
    QString o = opcao;
    o.replace(QLatin1Char('='), QLatin1Char('-'));
    return codigo + (o.isEmpty() ? QString() : QLatin1Char('_') + o) + QStringLiteral("_%1").arg(mes, 2, 10, QLatin1Char('0'));
}

std::vector<Caso> Casos(const QStringList& codigos, const QStringList& pulados, const QList<int>& meses)
{
    std::vector<Caso> casos;
    for (const reports::LinhaRelatorio& l : reports::TabelaRelatorios())
        for (int mes : meses)
            if (escolhido(codigos, pulados, l.codigo) && !(l.exigeMes12 && mes == reports::kLinhaAnual))
                acrescenta(casos, Familia::Catalogo, l.codigo, mes);
    for (const reports::RelatorioRegional& r : reports::RelatoriosRegionais())
        for (int mes : meses)
            if (escolhido(codigos, pulados, r.codigo))
                acrescenta(casos, Familia::Regional, r.codigo, mesDoAno(mes));
    for (const reports::ItemLC101& i : reports::ItensLC101())
        for (int mes : meses)
            if (escolhido(codigos, pulados, QLatin1String(i.codigo)))
                acrescenta(casos, Familia::LC101, QLatin1String(i.codigo), mesDoAno(mes));
    return casos;
}

void RodaCaso(const Caso& caso, platform::Connection& conexao, platform::Connection* anterior,
              const QString& exercicio, const QString& pdf)
{
    switch (caso.familia) {
    case Familia::Catalogo: rodaCatalogo(caso, conexao, exercicio, pdf); return;
    case Familia::Regional: rodaRegional(caso, conexao, pdf); return;
    case Familia::LC101: rodaLC101(caso, conexao, anterior, pdf); return;
    }
}

} // namespace bench
