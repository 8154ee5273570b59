#include "reports/PlanilhaAnual.h"

#include <QDir>
#include <QFileInfo>

#include "core/uFuncoes.h"
#include "core/uTraduzErroBanco.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/replacingfile.h"
#include "platform/spreadsheet.h"
#include "platform/spreadsheetstarter.h"
#include "platform/typedinput.h"
#include "reports/SaidaFeita.h"

namespace reports {

CampoPlanilha VerificaCamposPlanilha(const QString& caminho, const QDate& inicio, const QDate& fim)
{
    const QFileInfo arquivo(caminho.trimmed());
    if (caminho.trimmed().isEmpty() || arquivo.fileName().isEmpty() || arquivo.isDir()
        || !arquivo.absoluteDir().exists()) {
        Mensagem(QStringLiteral("Caminho do Arquivo não Informado ou Inválido."), mtWarning);
        return CampoPlanilha::Caminho;
    }
    if (!inicio.isValid()) {
        Mensagem(QStringLiteral("Data Inicial Inválida!"), mtError);
        return CampoPlanilha::DataInicial;
    }
    if (!fim.isValid()) {
        Mensagem(QStringLiteral("Data Final Inválida!"), mtError);
        return CampoPlanilha::DataFinal;
    }
    if (const QString recusa = platform::replaceRefusalText(arquivo.absoluteFilePath(), platform::ContentKind::Workbook); !recusa.isEmpty()) {
        Mensagem(recusa, mtError);
        return CampoPlanilha::Caminho;
    }
    return CampoPlanilha::Nenhum;
}

namespace {

using CalcDaExecucao = std::function<std::shared_ptr<platform::SpreadsheetApp>()>;

bool Executa(FontePlanilha& fonte, const QDate& inicio, const QDate& fim, const QString& caminho,
             const QString& legendaCarga, AcompanhaPlanilha& acompanha, const CalcDaExecucao& calcDaExecucao)
{
    platform::RequirePeriod(inicio, fim);
    std::unique_ptr<platform::SpreadsheetDocument> pasta;
    bool aguardando = true;
    auto libera = [&] {
        if (aguardando)
            acompanha.fim();
        aguardando = false;
    };
    try {
        acompanha.legenda(legendaCarga);
        const int registros = fonte.abre(inicio, fim);
        acompanha.maximo(registros);
        acompanha.legenda(QStringLiteral("Gerando Planilha..."));

        std::shared_ptr<platform::SpreadsheetApp> calc = calcDaExecucao();
        pasta = calc->newWorkbook();
        platform::Worksheet planilha = pasta->sheet(1);
        platform::CellRow titulos;
        for (const QString& titulo : fonte.titulos())
            titulos.append(platform::CellValue::text(titulo));
        planilha.writeRows(1, 1, {titulos});

        int linha = 2;
        const int linhasPorBloco = platform::rowsPerBlock(registros);
        QList<platform::CellRow> bloco;
        platform::CellRow registro;
        auto escreve = [&] {
            planilha.writeRows(linha, 1, bloco);
            linha += int(bloco.size());
            bloco.clear();
            acompanha.posicao(linha - 2);
        };
        while (fonte.proxima(registro)) {
            bloco.append(registro);
            if (bloco.size() == linhasPorBloco)
                escreve();
        }
        escreve();

        libera();
        fonte.fecha();
        pasta->saveAs(caminho);
        pasta->close();
    } catch (const platform::Error& e) {
        libera();
        fonte.fecha();
        pasta.reset();   // the hidden workbook is closed, never shown
        Mensagem(TextoErro(e), mtError);
        return false;
    }
    SaidaFeita();
    Mensagem(QStringLiteral("Arquivo Criado com Sucesso:\r\r") + caminho, mtInformation);
    return true;
}

} // namespace

bool ExecutaPlanilhaAnual(FontePlanilha& fonte, const QDate& inicio, const QDate& fim, const QString& caminho,
                          const QString& legendaCarga, AcompanhaPlanilha& acompanha,
                          std::shared_ptr<platform::SpreadsheetApp> calc)
{
    return Executa(fonte, inicio, fim, caminho, legendaCarga, acompanha,
                   [&calc] { return calc ? calc : platform::SpreadsheetApp::start(); });
}

bool ExecutaPlanilhaAnual(FontePlanilha& fonte, const QDate& inicio, const QDate& fim, const QString& caminho,
                          const QString& legendaCarga, AcompanhaPlanilha& acompanha, platform::SpreadsheetStarter& calc)
{
    return Executa(fonte, inicio, fim, caminho, legendaCarga, acompanha, [&calc] { return calc.app(); });
}

QString ComExtensaoXls(const QString& caminho)
{
    return platform::withSuffix(caminho, QStringLiteral("xls"));
}

QString DataPlanilha(const QDate& data)
{
    return data.isValid() ? platform::FormatDateTime(QStringLiteral(" dd/mm/yyyy"), QDateTime(data, QTime(0, 0)))
                          : QString();
}

QString ValorPlanilha(const QVariant& valor)
{
    const double quantia = valor.isNull() ? 0.0 : platform::Currency::fromDouble(valor.toDouble()).toDouble();
    return platform::FormatFloat(QStringLiteral("#,##0.00"), quantia);
}

} // namespace reports
