/*
 * Writes one template workbook for each configuration that ConfiguracoesLicon returns. Each
 * workbook gets the sheets PlanilhasDoModelo names, with a bold "LICON - " heading in A1 of each
 * sheet. It is saved in the folder under the configuration's modelo name, and the full names come
 * back in the same order.
 */
#include "court_exports/LiconModelos.h"

#include <QDir>

#include "court_exports/LiconLayouts.h"
#include "platform/spreadsheet.h"

namespace licon {

QStringList EscreveModelosLicon(platform::SpreadsheetApp& calc, const QString& pasta)
{
    QStringList escritos;
    for (const ConfiguracaoLicon& c : ConfiguracoesLicon()) {
        const QStringList planilhas = PlanilhasDoModelo(c);
        auto pastaDeTrabalho = calc.newWorkbook();
        // A new workbook already holds some sheets. Those are reused and renamed (sheet counts
        // from 1, hence i + 1), and only the sheets beyond them are appended.
        for (int i = 0; i < planilhas.size(); ++i) {
            platform::Worksheet planilha =
                i < pastaDeTrabalho->sheetCount() ? pastaDeTrabalho->sheet(i + 1) : pastaDeTrabalho->appendSheet(planilhas[i]);
            planilha.rename(planilhas[i]);
            planilha.writeCell(QStringLiteral("A1"), platform::CellValue::text(QStringLiteral("LICON - ") + planilhas[i]));
            planilha.setBold(QStringLiteral("A1"));
        }
        const QString arquivo = QDir(pasta).filePath(QString::fromUtf8(c.modelo));
        // A template is a file the program reads: written as its own.
        pastaDeTrabalho->saveAs(arquivo, platform::ReplacingFile::Role::OwnFile);
        pastaDeTrabalho->close();
        escritos << arquivo;
    }
    return escritos;
}

} // namespace licon
