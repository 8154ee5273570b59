/*
 * Decides what a click on an annex item does and fills the report module for a run. DespachaAnexo
 * applies its checks in a fixed order and returns at the first refusal, with a message and the
 * field to focus. If every check passes, it returns the chosen action with the period strings,
 * FormTag and month name worked out. PreencheModulo then copies that decision into the module and
 * turns the entity choice into company codes and a display name, querying the database for an
 * audit unit.
 */
#include "reports/uDespachoAnexos.h"

#include <QDate>

#include "platform/db.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uPeriodoAnexos.h"
#include "reports/uTabelaRelatorios.h"

namespace reports {

const QString kMsgPeriodo = QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!");
const QString kMsgEntidade = QStringLiteral("Escolha um filtro de Entidade válido!");
const QString kMsgMes = QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!");
const QString kMsgPeriodoXVI = QStringLiteral("É Necessário informar o período para esse Relatório!");

namespace {

// The table's row of the report the item runs, or nullptr.
const LinhaRelatorio* relatorioDoItem(const QString& codigo, const std::vector<LinhaRelatorio>& tabela)
{
    // An item with no code returns null without scanning the table.
    if (codigo.isEmpty())
        return nullptr;
    for (const LinhaRelatorio& l : tabela)
        if (l.codigo.compare(codigo, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

// `d` is taken by value so that the refusal keeps what the caller already set, such as the entity
// box state.
Despacho recusa(Despacho d, const QString& mensagem, Foco foco)
{
    d.acao = Despacho::Recusa;
    d.mensagem = mensagem;
    d.foco = foco;
    return d;
}

bool vazio(const QString& s)
{
    return s.trimmed().isEmpty();
}

} // namespace

Despacho DespachaAnexo(const PedidoAnexo& p, const std::vector<LinhaRelatorio>& tabela)
{
    Despacho d;
    d.caixaEntidadeVisivel = p.caixaEntidadeVisivel;
    // Without a month both dates are needed. They are checked start first, then end, and before
    // the entity and period checks, so the focus lands on the first empty field.
    if (p.linhaMes == 0 && vazio(p.inicio))
        return recusa(d, kMsgPeriodo, Foco::DataInicial);
    if (p.linhaMes == 0 && vazio(p.fim))
        return recusa(d, kMsgPeriodo, Foco::DataFinal);
    if (p.entidade.tipo == TipoEntidade::Separador)
        return recusa(d, kMsgEntidade, Foco::Entidade);
    const ValidacaoPeriodo v = ValidaPeriodoAnexo(p.inicio, p.fim);
    if (!v.valido)
        return recusa(d, v.mensagem, Foco::DataInicial);

    // The box is hidden when the report is not in the table or does not choose an entity. This
    // happens before the SemRelatorio and Inativo returns, so those results carry the box state
    // too.
    d.relatorio = relatorioDoItem(p.relatorio, tabela);
    if (!d.relatorio || !d.relatorio->escolheEntidade)
        d.caixaEntidadeVisivel = false;
    if (p.relatorio.isEmpty()) {
        d.acao = Despacho::SemRelatorio;
        return d;
    }
    // acao keeps its default Inativo.
    if (!d.relatorio)
        return d;   // not built: the item is greyed

    const LinhaRelatorio& r = *d.relatorio;
    // A report whose necessidade is Nada but which sets exigeMes12 still needs a month. exigeMes12
    // also refuses the whole-year line.
    const bool precisaMes = r.necessidade != Necessidade::Nada || r.exigeMes12;
    if (precisaMes && (p.linhaMes == 0 || (r.exigeMes12 && p.linhaMes == kLinhaAnual)))
        return recusa(d, kMsgMes, Foco::Mes);
    if (r.necessidade == Necessidade::MesEPeriodo && (vazio(p.inicio) || vazio(p.fim)))
        return recusa(d, kMsgPeriodoXVI, Foco::DataInicial);
    // Every report that gets this far still needs both dates. The focus goes to the start date if
    // it is empty, otherwise to the end date.
    if (vazio(p.inicio) || vazio(p.fim))
        return recusa(d, kMsgPeriodo, vazio(p.inicio) ? Foco::DataInicial : Foco::DataFinal);

    d.DTAINICIODIG = PontoData(p.inicio);
    d.DTAFIMDIG = PontoData(p.fim);
    d.DtFimAnexos = d.DTAFIMDIG;
    // DtFimAnexos is the typed end date, while DtIniAnexos comes from InicioAnexos applied to both
    // parsed dates.
    d.DtIniAnexos = InicioAnexos(QDate::fromString(d.DTAINICIODIG, QStringLiteral("dd.MM.yyyy")),
                                 QDate::fromString(d.DTAFIMDIG, QStringLiteral("dd.MM.yyyy")));

    // The first click on an entity-choosing report only shows the box. The next click, with
    // caixaEntidadeVisivel already true in the request, runs the report.
    if (r.escolheEntidade && !p.caixaEntidadeVisivel) {
        d.acao = Despacho::MostraEntidade;
        d.caixaEntidadeVisivel = true;
        return d;
    }
    // Bimester reports get Bimestre(linhaMes); the others get the month line itself.
    d.FormTag = r.tag == ValorTag::Bimestre ? Bimestre(p.linhaMes) : p.linhaMes;
    if (r.nomeMes == ValorMes::DoMesFinal) {
        const QDate fim = QDate::fromString(d.DtFimAnexos, QStringLiteral("dd.MM.yyyy"));
        // DoMesFinal names the end date's month, except on the whole-year line, which keeps that
        // line's own name.
        d.mes = p.linhaMes == kLinhaAnual ? NomeMes(kLinhaAnual) : NomeMes(fim.month());
    } else {
        d.mes = NomeMes(p.linhaMes);
    }
    d.acao = Despacho::Roda;
    return d;
}

void PreencheModulo(const Despacho& d, const PedidoAnexo& p, TdmRelatorio& m,
                    platform::Connection& conexao, const QString& nomeCliente)
{
    // Reports flagged periodoDigitado get the typed dates; the others get the annex dates.
    const bool digitado = d.relatorio && d.relatorio->periodoDigitado;
    m.DTAINICIO = digitado ? d.DTAINICIODIG : d.DtIniAnexos;
    m.DTAFIM = digitado ? d.DTAFIMDIG : d.DtFimAnexos;
    m.FormTag = d.FormTag;
    m.mes = d.mes;
    // The link filters are cleared on each run, so a module reused for another run does not keep
    // the previous filters.
    m.Vingrupo.clear();
    m.Vincodigo.clear();
    switch (p.entidade.tipo) {
    case TipoEntidade::UnidadeAuditoria: {
        // A non-numeric audit-unit code skips the query and leaves Empresa empty. Otherwise
        // Empresa is the unit's company numbers in ascending order, joined by commas.
        bool numero = false;
        const int codigo = p.entidade.codigo.toInt(&numero);
        QStringList empresas;
        if (numero) {
            platform::Query q(conexao);
            q.setSql(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :CODIGO order BY 1"));
            q.setParam(QStringLiteral("CODIGO"), codigo);
            for (q.open(); !q.eof(); q.next())
                empresas << QString::number(q.asInteger(QStringLiteral("EMPRESA")));
        }
        m.Empresa = empresas.join(QLatin1Char(','));
        m.NomeEmpresa = p.entidade.texto + QStringLiteral(" (CONSOLIDADO SAGRES)");
        break;
    }
    case TipoEntidade::Entidade:
        // Zero-padded to two digits, so "7" gives "07"; a non-numeric code converts to 0 and gives
        // "00". The name drops the first five characters of the listed text.
        m.Empresa = QStringLiteral("%1").arg(p.entidade.codigo.toInt(), 2, 10, QLatin1Char('0'));
        m.NomeEmpresa = p.entidade.texto.mid(5);
        break;
    default:
        // Consolidated, and any other kind, use "00" and the client name.
        m.Empresa = QStringLiteral("00");
        m.NomeEmpresa = nomeCliente.trimmed() + QStringLiteral(" (CONSOLIDADO)");
        break;
    }
}

} // namespace reports
