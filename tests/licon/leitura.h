#pragma once
// Reads back a sheet of a workbook a LICON run saved.

#include <QString>
#include <QStringList>

#include "platform/spreadsheet.h"
#include "platform/workbook.h"

namespace testsupport {

class Leitura {
public:
    Leitura(const QString& arquivo, const QString& planilha) : m_livro(platform::Workbook::open(arquivo, planilha)) {}
    QString operator()(const QString& endereco) const
    {
        int linha = 0, coluna = 0;
        platform::parseCellAddress(endereco, &linha, &coluna);
        return m_livro.cell(linha, coluna).toString();
    }
    // The texts of a row, from column A to the last column given.
    QStringList linha(int numero, const QString& ate) const
    {
        int l = 0, ultima = 0;
        platform::parseCellAddress(ate + QStringLiteral("1"), &l, &ultima);
        QStringList textos;
        for (int c = 1; c <= ultima; ++c)
            textos << m_livro.cell(numero, c).toString();
        return textos;
    }
    int linhas() const { return m_livro.rowCount(); }

private:
    platform::Workbook m_livro;
};

} // namespace testsupport
