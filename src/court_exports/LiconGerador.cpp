#include "court_exports/LiconGerador.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

#include "court_exports/LiconArquivos.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/spreadsheet.h"
#include "platform/spreadsheetstarter.h"

namespace licon {

namespace {

using platform::CellRow;
using platform::CellValue;

QString Texto(const char* s)
{
    return QString::fromUtf8(s);
}

// Columns of a detail section grouped into runs of adjacent letters, so that
// each run goes to Calc as one block and the cells between runs (the
// template's own formulas and texts) stay as they are.
QList<QList<ColunaDetalhe>> Blocos(const QList<ColunaDetalhe>& colunas)
{
    QList<ColunaDetalhe> ordenadas = colunas;
    auto numero = [](const ColunaDetalhe& c) {
        int linha = 0, coluna = 0;
        platform::parseCellAddress(Texto(c.letra) + QStringLiteral("1"), &linha, &coluna);
        return coluna;
    };
    std::stable_sort(ordenadas.begin(), ordenadas.end(),
                     [&](const ColunaDetalhe& a, const ColunaDetalhe& b) { return numero(a) < numero(b); });
    QList<QList<ColunaDetalhe>> blocos;
    for (const ColunaDetalhe& c : ordenadas) {
        if (blocos.isEmpty() || numero(blocos.last().last()) + 1 != numero(c))
            blocos.append(QList<ColunaDetalhe>());
        blocos.last().append(c);
    }
    return blocos;
}

// A column of a main row kept aside, as the query gave it (names without
// regard to case).
QVariant Coluna(const QVariantMap& linha, const QString& coluna)
{
    const auto valor = linha.constFind(coluna.toUpper());
    if (valor == linha.cend())
        throw platform::DatasetError(QStringLiteral("Field '%1' not found").arg(coluna));
    return *valor;
}

QString TextoDaColuna(const QVariantMap& linha, const QString& coluna)
{
    const QVariant valor = Coluna(linha, coluna);
    return valor.isNull() ? QString() : valor.toString();
}

QVariantMap Linha(const platform::Query& consulta)
{
    QVariantMap linha;
    for (const QString& campo : consulta.fieldNames())
        linha.insert(campo.toUpper(), consulta.value(campo));
    return linha;
}

RegistroLicon Registro(const ConfiguracaoLicon& configuracao, const QVariantMap& linha)
{
    if (configuracao.contrato) {
        const QString codigo = TextoDaColuna(linha, QStringLiteral("CODIGO"));
        return {RegistroLicon::Tipo::Contrato, codigo, RotuloContrato(codigo)};
    }
    return {RegistroLicon::Tipo::Licitacao, TextoDaColuna(linha, QStringLiteral("NLICITACAO")),
            RotuloLicitacao(TextoDaColuna(linha, QStringLiteral("NR_LICITACAO")),
                            TextoDaColuna(linha, QStringLiteral("ANO_LICITACAO")),
                            TextoDaColuna(linha, QStringLiteral("NLICITACAO")))};
}

// Answers the rows written.
int EscreveDetalhe(platform::SpreadsheetDocument& pasta, const SecaoDetalhe& secao, platform::Query& consulta)
{
    QList<QVariantList> linhas;
    const QList<QList<ColunaDetalhe>> blocos = Blocos(secao.colunas);
    for (; !consulta.eof(); consulta.next()) {
        QVariantList linha;
        for (const ColunaDetalhe& c : secao.colunas)
            linha << consulta.value(Texto(c.campo));
        linhas << linha;
    }
    if (linhas.isEmpty())
        return 0;   // the sheet is left untouched
    platform::Worksheet planilha = pasta.sheet(Texto(secao.planilha));
    for (const QList<ColunaDetalhe>& bloco : blocos) {
        QList<CellRow> celulas;
        for (const QVariantList& linha : linhas) {
            CellRow row;
            for (const ColunaDetalhe& c : bloco) {
                const int i = int(std::find_if(secao.colunas.cbegin(), secao.colunas.cend(),
                                               [&](const ColunaDetalhe& x) { return x.letra == c.letra; })
                                  - secao.colunas.cbegin());
                row << CellValue::text(TextoCelula(linha.at(i)));
            }
            celulas << row;
        }
        int linha = 0, coluna = 0;
        platform::parseCellAddress(Texto(bloco.first().letra) + QStringLiteral("1"), &linha, &coluna);
        planilha.writeRows(secao.primeiraLinha, coluna, celulas);
    }
    return int(linhas.size());
}

// Fills the workbook of one main row; answers the detail rows written.
int Preenche(platform::SpreadsheetDocument& pasta, const ConfiguracaoLicon& configuracao,
              const QVariantMap& principal, std::vector<std::unique_ptr<platform::Query>>& detalhes)
{
    for (const PlanilhaPrincipal& p : configuracao.planilhas) {
        platform::Worksheet planilha = pasta.sheet(Texto(p.planilha));
        for (const CelulaPrincipal& c : p.celulas) {
            const QString valor = c.coluna ? TextoCelula(Coluna(principal, Texto(c.coluna))) : Texto(c.texto);
            planilha.writeCell(Texto(c.endereco), CellValue::text(valor));
        }
    }
    const QString chave = configuracao.contrato ? QStringLiteral("CODIGO") : QStringLiteral("NLICITACAO");
    const QString parametro = configuracao.contrato ? QStringLiteral("CONTRATO") : QStringLiteral("NLICITACAO");
    int linhas = 0;
    for (int i = 0; i < configuracao.detalhes.size(); ++i) {
        platform::Query& consulta = *detalhes[i];
        consulta.close();
        // The key as stored: a code with a leading blank is another record's.
        consulta.setParam(parametro, Coluna(principal, chave));
        consulta.open();
        linhas += EscreveDetalhe(pasta, configuracao.detalhes[i], consulta);
        consulta.close();
    }
    return linhas;
}

std::shared_ptr<platform::SpreadsheetApp> IniciaCalc(const ExecucaoLicon& execucao)
{
    if (execucao.iniciador)
        return execucao.iniciador->app();
    return platform::SpreadsheetApp::start(execucao.sempreSalvar ? platform::SpreadsheetApp::Mode::Hidden
                                                                 : platform::SpreadsheetApp::Mode::CanShow);
}

// Where the program saves the workbook: an unnamed copy of the template.
std::unique_ptr<platform::SpreadsheetDocument> AbreModelo(platform::SpreadsheetApp& calc, const QString& modelo,
                                                          QString& motivo)
{
    try {
        return calc.openTemplate(modelo);
    } catch (const platform::SpreadsheetError& e) {
        motivo = e.message();
        return nullptr;
    }
}

// Hands a workbook the run saved to the user: opened from its file, shown,
// bound to it (the user's "Save" writes there again).
void Mostra(platform::SpreadsheetApp& calc, const QString& arquivo)
{
    calc.openWorkbook(arquivo)->show();
}

// Saves the workbook over `arquivo`; answers why not when LibreOffice
// holds the file open (another user's Calc, or one that ended without
// closing it) or this system user may not replace it: that workbook's
// failure alone. Any other failure is thrown.
QString Salva(platform::SpreadsheetDocument& pasta, const QString& arquivo)
{
    try {
        pasta.saveAs(arquivo);
        return {};
    } catch (const platform::SpreadsheetError&) {
        if (QString aberta = AbertaNoLibreOffice(arquivo); !aberta.isEmpty())
            return aberta;
        if (QString negada = SubstituicaoNegada(arquivo); !negada.isEmpty())
            return negada;
        throw;
    }
}

void anotaNaoProduzido(const ExecucaoLicon& execucao, ResultadoLicon& resultado, const RegistroLicon& registro,
                       const QString& arquivo, const QString& motivo)
{
    const QString nome = QFileInfo(arquivo).fileName();
    resultado.naoProduzidos << QStringLiteral("%1 (%2): %3").arg(registro.rotulo, nome, motivo);
    resultado.semPlanilha.append({registro, QStringLiteral("%1: %2").arg(nome, motivo)});
    if (execucao.acompanha)
        execucao.acompanha->naoProduzido(arquivo, motivo);
}

} // namespace

QString ComCondicao(const QString& comando, const QString& filtroEmpresa)
{
    static const QString kMarca = QStringLiteral("[condicao ");
    QString sql = comando;
    for (int at = sql.indexOf(kMarca); at >= 0; at = sql.indexOf(kMarca, at)) {
        const int fecha = sql.indexOf(QLatin1Char(']'), at);
        const QString alias = sql.mid(at + kMarca.size(), fecha - at - kMarca.size());
        QString condicao = filtroEmpresa;
        condicao.replace(QStringLiteral("TABEMPRESA."), alias);
        sql.replace(at, fecha - at + 1, condicao);
        at += int(condicao.size());
    }
    return sql;
}

QString TextoCelula(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    switch (valor.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return platform::FloatToStr(valor.toDouble());
    case QMetaType::QDate:
        return platform::DateToStr(valor.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        if (dt.time() == QTime(0, 0))
            return platform::DateToStr(dt.date());
        return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dt);
    }
    case QMetaType::QString: {
        // Fixed-length texts arrive blank-padded; their text has no trailing blanks.
        QString texto = valor.toString();
        while (texto.endsWith(QLatin1Char(' ')))
            texto.chop(1);
        return texto;
    }
    default:
        return valor.toString();
    }
}

QList<PlanilhaPlanejada> PlanejaPlanilhas(const QList<ConfiguracaoLicon>& configuracoes, const ExecucaoLicon& execucao)
{
    QList<PlanilhaPlanejada> planilhas;
    for (int tipo = 0; tipo < configuracoes.size(); ++tipo) {
        const ConfiguracaoLicon& configuracao = configuracoes[tipo];
        platform::Query principal(*execucao.conexao);
        principal.setSql(ComCondicao(configuracao.principal, execucao.filtroEmpresa));
        principal.setParam(QStringLiteral("FIM"), execucao.fim);
        for (principal.open(); !principal.eof(); principal.next()) {
            PlanilhaPlanejada p;
            p.tipo = tipo;
            p.linha = Linha(principal);
            p.registro = Registro(configuracao, p.linha);
            p.nome = NomeArquivo(configuracao, [&](const QString& coluna) { return TextoDaColuna(p.linha, coluna); });
            planilhas << p;
        }
        principal.close();
    }
    return planilhas;
}

void GeraTipo(const ConfiguracaoLicon& configuracao, ExecucaoLicon& execucao, const QList<PlanilhaPlanejada>& planilhas,
              ResultadoLicon& resultado, int tipo, int tipos)
{
    platform::Connection& conexao = *execucao.conexao;
    std::vector<std::unique_ptr<platform::Query>> detalhes;
    for (const SecaoDetalhe& secao : configuracao.detalhes) {
        detalhes.push_back(std::make_unique<platform::Query>(conexao));
        detalhes.back()->setSql(ComCondicao(secao.comando, execucao.filtroEmpresa));
        detalhes.back()->setParam(QStringLiteral("FIM"), execucao.fim);
    }

    const QString modelo = execucao.pastaModelos + Texto(configuracao.modelo);
    const int registros = int(std::count_if(planilhas.cbegin(), planilhas.cend(),
                                            [](const PlanilhaPlanejada& p) { return !p.emOutraExecucao; }));
    if (execucao.acompanha)
        execucao.acompanha->inicioTipo(Texto(configuracao.descricao), registros, tipo, tipos);
    int feitos = 0;
    for (const PlanilhaPlanejada& p : planilhas) {
        if (execucao.acompanha)
            execucao.acompanha->processa();
        if (execucao.parar && execucao.parar())
            throw platform::Abort();
        if (p.emOutraExecucao)
            continue;

        const QString arquivo = execucao.pasta + p.nome;
        // A name not reserved for this record (another record's or another
        // installation's workbook, one nobody accounts for), a link or what
        // is no regular file is never written.
        if (!p.recusa.isEmpty()) {
            anotaNaoProduzido(execucao, resultado, p.registro, arquivo, p.recusa);
            continue;
        }

        // A workbook of another system user that this one may not replace
        // (a sticky shared folder) is that record's failure, found before
        // Calc does any work for it.
        if (QString negada = SubstituicaoNegada(arquivo); !negada.isEmpty()) {
            anotaNaoProduzido(execucao, resultado, p.registro, arquivo, negada);
            continue;
        }

        std::shared_ptr<platform::SpreadsheetApp>& calc = *execucao.calc;
        if (!calc)
            calc = IniciaCalc(execucao);
        QString motivo;
        std::unique_ptr<platform::SpreadsheetDocument> pasta = AbreModelo(*calc, modelo, motivo);
        if (!pasta) {
            anotaNaoProduzido(execucao, resultado, p.registro, arquivo, motivo);
            continue;
        }
        const int linhas = Preenche(*pasta, configuracao, p.linha, detalhes);
        // Filling took a while: what stands at the name is looked at again
        // just before the workbook is written (which comes before anything
        // says it was produced; shown only once saved).
        QString recusa = EntradaRecusada(arquivo);
        if (recusa.isEmpty())
            recusa = Salva(*pasta, arquivo);
        pasta->close();
        if (!recusa.isEmpty()) {
            anotaNaoProduzido(execucao, resultado, p.registro, arquivo, recusa);
            continue;
        }
        resultado.salvos << arquivo;
        if (!execucao.sempreSalvar && calc->canShowDocuments())
            Mostra(*calc, arquivo);
        resultado.produzidos << arquivo;
        resultado.comPlanilha << p.registro;
        ++feitos;
        if (execucao.acompanha)
            execucao.acompanha->registro(feitos, arquivo, linhas);
    }
    if (execucao.acompanha)
        execucao.acompanha->fimTipo(tipo, tipos);
}

} // namespace licon
