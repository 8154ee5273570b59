#include "court_exports/UPlanilhaTCETransferencia.h"

#include <QFileInfo>

#include "core/uFuncoes.h"
#include "core/uTraduzErroBanco.h"
#include "court_exports/uDm_PlanilhaTCE.h"
#include "platform/errors.h"
#include "platform/outputfolderlock.h"
#include "platform/replacingfile.h"
#include "platform/spreadsheet.h"
#include "platform/spreadsheetstarter.h"
#include "platform/ui/messagebox.h"

namespace court_exports {

const ColunaPlanilhaTCE kColunasTCE[kColunasPlanilhaTCE] = {
    {"EMPENHO", 10}, {"SUB", 8}, {"DATA EMPENHO", 18}, {"DATA LIQUIDAÇÃO", 18}, {"DATA PAGAMENTO", 18},
    {"DATA ANULAÇÃO", 18}, {"TIPO", 5}, {"NOME/RAZÃO SOCIAL DO CREDOR", 52}, {"CPF/CNPJ DO CREDOR", 20},
    {"ENDEREÇO", 26}, {"NUMERO", 9}, {"BAIRRO", 20}, {"CIDADE", 30}, {"UF", 3}, {"HISTÓRICO", 70},
    {"CLAS. INSTITUCIONAL", 20}, {"CLAS. FUNCIONAL", 20}, {"CLAS. PROGRAMÁTICA", 20}, {"NATUREZA DA DESPESA", 21},
    {"VALOR DO EMPENHO", 20}, {"VALOR LIQUIDAÇÃO", 20}, {"VALOR BRUTO PAGO", 20}, {"VALOR ANULADO", 20},
    {"IR NA FONTE", 15}, {"ISS NA FONTE", 15}, {"INSS NA FONTE", 15}, {"RPPS NA FONTE", 15},
    {"OUTROS DESCONTOS NA FONTE", 30}, {"VALOR LIQUÍDO PAGO", 20}, {"LICITAÇÃO", 15}, {"Nº PAGAMENTO", 15},
    {"CONTA BANCÁRIA", 30}};

namespace {

using platform::CellRow;
using platform::CellValue;

using CalcDaExecucao = std::function<std::shared_ptr<platform::SpreadsheetApp>()>;

const char kTitulo[] = "ROV-AD";

// Columns 1 to 15 after the dates, and the amounts of columns 20 to 29.
const char* const kValores[] = {"VEMP", "VLIQ", "VPAG", "VANU", "VIR", "VISS", "VINSS", "VRPPS", "VOUTROS", "VLIQUIDO"};
const char* const kDatas[] = {"DATAE", "DATALIQ", "DATAPAG", "DATAANULA"};

void aviso(const QString& texto)
{
    platform::ui::information(QString::fromLatin1(kTitulo), texto);
}

CellRow Linha(platform::ClientDataSet& cds)
{
    auto texto = [&](const char* campo) { return cds.FieldByName(QString::fromLatin1(campo)).AsString(); };
    CellRow l;
    l << CellValue::text(texto("NEMPG")) << CellValue::text(texto("SUB"));
    for (const char* campo : kDatas) {
        platform::Field& f = cds.FieldByName(QString::fromLatin1(campo));
        l << (f.AsString().trimmed().isEmpty() ? CellValue() : CellValue::date(f.AsDate()));
    }
    l << CellValue::text(texto("TIPO")) << CellValue::text(texto("NOME")) << CellValue::text(texto("INSMF"))
      << CellValue::text(texto("ENDER")) << CellValue::text(texto("NUMERO")) << CellValue::text(texto("BAIRRO"))
      << CellValue::text(texto("CEPCI")) << CellValue::text(texto("UF"))
      << CellValue::text(texto("PRODU"))
      << CellValue::text("'" + texto("CODLO")) << CellValue::text("'" + texto("FUNCAO") + "." + texto("SUBFUNCAO"))
      << CellValue::text("'" + texto("FUNCIONAL")) << CellValue::text("'" + texto("CATEC"));
    for (const char* campo : kValores)
        l << CellValue::currency(cds.FieldByName(QString::fromLatin1(campo)).AsFloat());
    l << CellValue::text(texto("PROCLIC")) << CellValue::text(texto("ORD_PAG")) << CellValue::text(texto("CONTA_BANCARIA"));
    return l;
}

// Throws when the sheet could not be saved at `arquivo`.
void VerificaDestino(const QString& arquivo)
{
    if (const QString recusa = platform::replaceRefusalText(arquivo, platform::ContentKind::Workbook); !recusa.isEmpty())
        throw platform::SpreadsheetError(recusa);
}

bool Transfere(TdmPlanilhaExcel& dm, const EscolhasPlanilhaTCE& escolhas, const QString& arquivo, bool sempreSalvar,
               AcompanhaTransferencia& acompanha, const CalcDaExecucao& calcDaExecucao)
{
    dm.preparaDadosPlanilha(escolhas.empresa, escolhas.inicio, escolhas.fim, escolhas.restos, escolhas.pagamentos);
    platform::ClientDataSet& cds = dm.cdsDESPESA;
    if (cds.IsEmpty()) {
        cds.Close();
        aviso(QStringLiteral("Sem Dados para Exportar..."));
        return false;
    }

    QString salvoEm;
    bool substitui = false;
    std::unique_ptr<platform::SpreadsheetDocument> pasta;
    platform::OutputFolderLock trava;   // the folder of a sheet saved, until it is
    try {
        std::shared_ptr<platform::SpreadsheetApp> calc = calcDaExecucao();
        const bool salva = sempreSalvar || !calc->canShowDocuments();
        if (salva) {
            trava = platform::lockOutputFolder(QFileInfo(arquivo).absolutePath());
            VerificaDestino(arquivo);
            // The name carries the period only: another entity's sheet of
            // the same period may be there. The screen asks; a run that
            // always saves replaces it and says so.
            substitui = QFileInfo::exists(arquivo);
            if (substitui && !sempreSalvar && !PodeGravarArquivo(arquivo)) {
                cds.Close();
                return false;
            }
        }
        acompanha.inicio(cds.RecordCount());
        pasta = calc->newWorkbook();
        platform::Worksheet planilha = pasta->sheet(1);
        planilha.setBold(QStringLiteral("A1:AF1"));
        CellRow titulos;
        for (const ColunaPlanilhaTCE& c : kColunasTCE)
            titulos << CellValue::text(QString::fromUtf8(c.titulo));
        planilha.writeRows(1, 1, {titulos});
        for (int coluna = 1; coluna <= kColunasPlanilhaTCE; ++coluna)
            planilha.setColumnWidth(coluna, kColunasTCE[coluna - 1].largura);

        int linha = 2;
        int feitos = 0;
        const int linhasPorBloco = platform::rowsPerBlock(cds.RecordCount());
        QString entidade;
        QList<CellRow> bloco;
        QList<int> linhasEntidade;
        auto escreve = [&] {
            planilha.writeRows(linha, 1, bloco);
            for (int l : linhasEntidade)
                planilha.setBold(l, 1);
            linha += int(bloco.size());
            bloco.clear();
            linhasEntidade.clear();
            acompanha.avanca(feitos);
        };
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const QString nome = cds.FieldByName(QStringLiteral("ENTIDADE")).AsString();
            if (nome != entidade) {
                linhasEntidade << linha + int(bloco.size());
                bloco << CellRow{CellValue::text(QStringLiteral("ENTIDADE: ") + nome)};
            }
            bloco << Linha(cds);
            entidade = nome;
            ++feitos;
            if (bloco.size() >= linhasPorBloco)
                escreve();
        }
        escreve();
        cds.Close();

        if (!salva) {
            pasta->show();
        } else {
            pasta->saveAs(arquivo);
            pasta->close();
            salvoEm = arquivo;
        }
    } catch (const platform::Error& e) {
        cds.Close();
        pasta.reset();   // the partly filled workbook is closed, never shown
        acompanha.fim();
        platform::ui::error(QString::fromLatin1(kTitulo),
                            QStringLiteral("Ocorreu erro ao executar a transferência\r\r") + TextoErro(e));
        return false;
    }
    acompanha.fim();
    if (salvoEm.isEmpty())
        aviso(QStringLiteral("Fim da Exportação!, Salve o Arquivo."));
    else
        aviso(QStringLiteral("Fim da Exportação! Planilha salva em:\r\r") + salvoEm
              + (substitui ? QStringLiteral("\r\rO arquivo que já existia foi substituído.") : QString()));
    return true;
}

} // namespace

bool TransfereParaPlanilha(TdmPlanilhaExcel& dm, const EscolhasPlanilhaTCE& escolhas, const QString& arquivo,
                           bool sempreSalvar, AcompanhaTransferencia& acompanha,
                           std::shared_ptr<platform::SpreadsheetApp> calc)
{
    return Transfere(dm, escolhas, arquivo, sempreSalvar, acompanha, [&] {
        return calc ? calc
                    : platform::SpreadsheetApp::start(sempreSalvar ? platform::SpreadsheetApp::Mode::Hidden
                                                                   : platform::SpreadsheetApp::Mode::CanShow);
    });
}

bool TransfereParaPlanilha(TdmPlanilhaExcel& dm, const EscolhasPlanilhaTCE& escolhas, const QString& arquivo,
                           bool sempreSalvar, AcompanhaTransferencia& acompanha, platform::SpreadsheetStarter& calc)
{
    return Transfere(dm, escolhas, arquivo, sempreSalvar, acompanha, [&calc] { return calc.app(); });
}

} // namespace court_exports
