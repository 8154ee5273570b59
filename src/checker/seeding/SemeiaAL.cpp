// Alagoas: the court's eight-digit fund-source details (FONRO) from 2022.
//
// How a state block reads: the block function runs only for an entity of
// its state (the run's order table checks the state). It chooses a year
// case (CasoAno: Igual, Ate or APartir a year; the first that matches the
// exercise runs) and each year case is a list of table steps (Passo):
//   condicao   Nenhuma, Vazio (probes in `sondas`: write when the probe
//              finds no row) or ContagemZero (a count "Q" on the working query);
//   tabela     the query the upserts look codes up in: {literal, connector
//              of the entity filter or nullptr for none, index fields or nullptr};
//   escreve    the upsert calls, one per official row, from lists written
//              in the court's notation (see checker::codigosEmOrdem) and
//              named by Nomes (the block's own texts first, then the
//              national names; a code without a known text gets its code on
//              a new row only);
//   fecha      close the dataset and clear its index at the end.
// Code goes beside the data only where the block departs from this shape.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

namespace {

// Source and complement pairs of exercise digit 1 (a bare source has the
// complement 0000).
const char* const kPares =
    "500 (0000, 1001, 1002) 501 540-542 (0000, 1070) 543 544 550-553 569-576 599 (0000, 3110, 3120) "
    "600-603 621 622 631-636 659 (0000, 3110, 3120) 660 661 665 669 (0000, 3110, 3120) 700-705 706 (3110) "
    "707-710 749-761 799 800 (0000, 1111, 1121, 1122, 1124, 1131, 1132, 1141, 1151) "
    "801 (0000, 2111, 2121, 2122, 2124, 2131, 2132, 2141, 2151) 802 803 860-862 869 880 898 899";

QStringList pares()
{
    QStringList codigos = lista(100, kPares);
    for (QString& c : codigos)
        if (c.size() == 3)
            c += QStringLiteral("0000");
    return codigos;
}

QString descricao(const QString& codigo)
{
    if (codigo.mid(1, 3) == QLatin1String("707"))
        return QStringLiteral("Transferências da União – inciso I do art. 5º da Lei Complementar 173/2020");
    const QString complemento = codigo.mid(4);
    const QString nome = complemento == QLatin1String("0000") ? nomeFonte(codigo.mid(1, 3))
                                                              : nomeComplemento(complemento);
    if (nome.isNull())
        return nome;
    return (codigo.startsWith(u'1') ? QStringLiteral("Exercício Corrente - ")
                                    : QStringLiteral("Exercícios Anteriores - "))
        + nome;
}

std::vector<Passo> desde2022(Semeador&)
{
    Passo fonro;
    fonro.tabela = {"select * from fonro"};
    fonro.escreve = [](Semeador& s) {
        QStringList codigos = prefixados(QStringLiteral("1"), pares());
        for (const QString& par : pares())
            codigos << (par == QLatin1String("7070000") ? QStringLiteral("27077071") : QLatin1Char('2') + par);
        s.gravaFonRos(codigos, Nomes(descricao));
    };
    fonro.fecha = false;   // the run's guarded section closes it
    return {fonro};
}

} // namespace

void semeiaAL(Semeador& s)
{
    s.executaCasos({{Ano::APartir, 2022, desde2022}});
}

} // namespace checker::semeadura
