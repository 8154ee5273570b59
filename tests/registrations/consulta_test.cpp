// The generic lookup dialog: the typed text is a bound substring pattern.

#include "fixture_cadastros.h"
#include "registrations/UConsulta.h"
#include "ui_UConsulta.h"

class Consulta : public FixtureCadastros {
protected:
    void prepara(testsupport::OpenDb& db) override
    {
        // The name literal doubles the quote, so each stored NOME reads O'NEIL followed by its
        // code, for example O'NEIL 0120; the code 12 occurs in two of the three names.
        for (const char* codlo : {"0120", "1200", "0345"})
            db.exec(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('%1', 'O''NEIL %1')").arg(QLatin1String(codlo)));
    }
    QStringList codigos(TfrmCosulta& d)
    {
        QStringList l;
        // Walks the dataset from First to Eof and trims each code; the sort makes the comparison
        // independent of the order the query returns rows in.
        for (d.cds.First(); !d.cds.Eof(); d.cds.Next())
            l << d.cds.FieldByName("CODLO").AsString().trimmed();
        l.sort();
        return l;
    }
};

TEST_F(Consulta, TypedTextIsASubstringPattern)
{
    TfrmCosulta d;
    // Only four-character codes are kept, which leaves the three seeded units.
    d.filtro = "SELECT CODLO, NOME FROM TABUNIDADE WHERE CHAR_LENGTH(CODLO) = 4";
    d.campo = " AND UPPER(NOME) LIKE ";
    struct Caso {
        QString texto;
        QStringList esperado;
    };
    // "12" matches 0120 and 1200 through their names; lowercase "o'neil 03" matching O'NEIL 0345
    // needs the text compared in upper case with its quote intact; the last text, if spliced into
    // the SQL, would list every row, but as a pattern it lists none.
    const Caso casos[] = {
        {"", {"0120", "0345", "1200"}},
        {"12", {"0120", "1200"}},
        {"o'neil 03", {"0345"}},
        {"' OR '1'='1", {}},
    };
    for (const Caso& c : casos) {
        d.form()->ED->setText(c.texto);
        d.spPesquisarClick();
        EXPECT_EQ(codigos(d), c.esperado) << c.texto.toStdString();
    }
    // The grid shows the two selected columns, NOME second.
    EXPECT_EQ(d.form()->DBGrid1->model()->columnCount(), 2);
    EXPECT_EQ(d.form()->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), "NOME");
}
