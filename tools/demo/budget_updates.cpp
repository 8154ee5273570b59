// Registrations and amendments of March, so that the monthly allocation,
// bank-account, amendment and decree files have rows outside January: a
// special credit opened by decree on a working day (a new allocation
// registered in March, committed from then on: expenses.cpp) from the
// reduction of another allocation of its source, and a bank account opened
// in March of the exercise (the previous one has no such account).

#include "calendar.h"
#include "demo.h"

namespace demo {

void buildBudgetUpdates(Demo& d)
{
    const QString ano = QString::number(d.year);
    const QDate data = bankDayIn(d.day(3, 14));
    const QString decreto = QStringLiteral("030/") + ano;
    d.insert("CADDECRETO", {{"DECRETO", decreto}, {"LEI", QStringLiteral("1.405/") + ano}, {"DTLAN", data}});

    // The special credit: an allocation of the health fund with no initial
    // amount, from the reduction of the fund's services allocation (same
    // source).
    const int ficha = d.specialCreditSheet + 1;   // after budget.cpp's own special credit
    d.insert("DESDIS", {{"FICHA", ficha}, {"EMPRESA", 1}, {"CODLO", "0200401"}, {"PODER", "02"}, {"ORGAO", "004"},
                        {"UNIDADE", "01"}, {"FUNCAO", "10"}, {"SUBFUNCAO", "301"}, {"PROGRAMA", "0004"},
                        {"PROJATIV", "2005"}, {"ACAO", "2005"}, {"CFPRO", "10.301.0004.2005.2005"},
                        {"CATEC", "3.3.90.39.00"}, {"CATEGORIA", "3"}, {"GRUPO", "3"}, {"MODALIDADE", "90"},
                        {"ELEMENTO", "39"}, {"DESDOBRO", "00"}, {"DOTAC", 0.0}, {"SATUA", 45000.0 * d.scale},
                        {"EXTRA", "N"}, {"CREDITO", "ES"}, {"FONRO", "16000000"}, {"VINGRUPO", "102"},
                        {"VINCODIGO", "000"}, {"FONINDUSO", "1"}, {"FONGRUPO", "2"}, {"FONCODIGO", "160"},
                        {"FONTE_STN", Demo::fonteStn(QStringLiteral("16000000"))}, {"DT_INSERIR", data}});
    d.insert("DESALD", {{"NLANC", 0}, {"FICHA", ficha}, {"DTLAN", data}, {"DECRETO", decreto}, {"IE", "1"},
                        {"VALOR", 45000.0 * d.scale}});
    const Sheet& origem = d.sheetOf(QStringLiteral("102"), QStringLiteral("3.3.90.39"));
    d.insert("DESALD", {{"NLANC", 0}, {"FICHA", origem.ficha}, {"DTLAN", data}, {"DECRETO", decreto}, {"IE", "1"},
                        {"VALOR", -45000.0 * d.scale}});
    const Sheet credito{ficha, 1, origem.codlo, origem.funcao, origem.subfuncao, origem.programa, origem.projativ,
                        origem.natureza, origem.fonro, origem.vingrupo, 45000.0 * d.scale, data};
    for (Sheet& s : d.sheets)
        if (s.ficha == origem.ficha)
            s.dotacao -= credito.dotacao;
    d.sheets.insert(d.sheets.size() - 1, credito);

    // A bank account of the town hall opened in March.
    if (d.previousExercise)
        return;
    d.insert("DESCON", {{"CONTA", "91.234-5"}, {"PK_DESCON", int(d.accounts.size()) + 1}, {"BANCO", "001"},
                        {"AGENCIA", "1234-5"}, {"CONTAC", "1234-5 91.234-5"}, {"RECUR", QStringLiteral("Convênio Saúde")},
                        {"BALCO", "311206"}, {"BALCO_TCE", "111111906"}, {"CLASSPI", "1"}, {"EMPRESA", 1},
                        {"SALDOINICIAL", 0.0}, {"DTLAN", QDateTime(data, QTime(0, 0))}, {"TIPO", "FM"},
                        {"VINGRUPO", "102"}, {"VINCODIGO", "000"}, {"FONINDUSO", "1"}, {"FONGRUPO", "2"},
                        {"DT_INSERIR", data}});
    d.insert("DESCON_DETALHE", {{"CONTA", "91.234-5"}, {"CONTAD", 1}, {"CONTADNUM", 1},
                                {"FK_DESCON", int(d.accounts.size()) + 1}, {"BALCO_TCE", "11111190601"},
                                {"BALCO_ZUNK", "311206"}, {"FONRO", "16000000"},
                                {"FONTE_STN", Demo::fonteStn(QStringLiteral("16000000"))}, {"ISF", "F"}});
}

}  // namespace demo
