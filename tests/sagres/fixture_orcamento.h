/*
 * Builds budget data for the allocation, account, forecast and amendment tests on top of the
 * SAGRES fixture. Each test starts with the town hall and the council, with the export filtered to
 * entity 1. It then adds actions, units, allocations and the court's element table through the
 * helpers below. Finally it compares the written records, sorted by ordenados, against records
 * assembled from pad, Z and CRLF.
 */
#pragma once
// Budget allocations, amendments, bank accounts and revenue codes over the
// SAGRES fixture, for the tests of the allocation, account, forecast and
// amendment files. Expected records are written out field by field from the
// court layouts.

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <initializer_list>

#include "fixture_sagres.h"
#include "platform/dataset/clientdataset.h"

namespace orcamento {

using registro_esperado::CRLF;
using registro_esperado::pad;
using registro_esperado::registros;
using registro_esperado::Z;

// Takes the list by value and sorts the copy bytewise, so expected and written records compare as
// the same set of lines whatever order the file's query produced them in.
inline QList<QByteArray> ordenados(QList<QByteArray> linhas)
{
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

} // namespace orcamento

class FixtureOrcamento : public FixtureSagres {
protected:
    void SetUp() override
    {
        FixtureSagres::SetUp();
        // Runs after the base setup because it inserts through the base connection and sets
        // FILTRO_EMPRESA on the data module, so every test here exports only entity 1.
        prefeituraECamara();
    }

    // The court's expense-element table as the run loads it.
    void elementos(std::initializer_list<const char*> codigos)
    {
        platform::ClientDataSet& t = dm->cdsElemXML;
        // Closing and clearing the field definitions before CreateDataSet makes each call replace
        // the whole table instead of adding to codes from an earlier call; every row gets the
        // placeholder description "x".
        t.Close();
        t.FieldDefs().clear();
        t.AddFieldDef(QStringLiteral("CODIGO"), platform::FieldType::String, 256);
        t.AddFieldDef(QStringLiteral("DESCRICAO"), platform::FieldType::String, 256);
        t.CreateDataSet();
        for (const char* codigo : codigos) {
            t.Append();
            t.FieldByName(QStringLiteral("CODIGO")).setAsString(QString::fromLatin1(codigo));
            t.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("x"));
            t.Post();
        }
    }

    // The defaults describe an ordinary allocation of entity 1, so a test sets only the fields it
    // varies, such as ficha and dotac.
    struct Dotacao {
        int ficha;
        int empresa = 1;
        const char* codlo = "0200101";
        const char* funcao = "04";
        const char* subfuncao = "122";
        const char* programa = "0002";
        const char* projativ = "2001";
        const char* natureza = "3.3.90.39";   // CATEGORIA.GRUPO.MODALIDADE.ELEMENTO
        const char* fonro = "15000000";       // nullptr: NULL
        double dotac = 0;
        const char* dtInserir = "2024-03-10";
        const char* extra = "N";
    };

    void dotacao(const Dotacao& d)
    {
        const QStringList n = QString::fromLatin1(d.natureza).split(QLatin1Char('.'));
        // A null funcao or fonro binds as a null QVariant, and dtInserir is parsed as an ISO date
        // such as "2024-03-10".
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
             "MODALIDADE, ELEMENTO, FONRO, DOTAC, DT_INSERIR, EXTRA) "
             "VALUES (:F, :E, :L, :FU, :S, :P, :A, :C, :G, :M, :EL, :FO, :D, :DT, :X)",
             {{"F", d.ficha}, {"E", d.empresa}, {"L", d.codlo},
              {"FU", d.funcao ? QVariant(d.funcao) : QVariant()}, {"S", d.subfuncao}, {"P", d.programa},
              {"A", d.projativ}, {"C", n.value(0)}, {"G", n.value(1)}, {"M", n.value(2)}, {"EL", n.value(3)},
              {"FO", d.fonro ? QVariant(d.fonro) : QVariant()}, {"D", d.dotac},
              {"DT", QDate::fromString(QString::fromLatin1(d.dtInserir), Qt::ISODate)}, {"X", d.extra}});
    }

    void acao(const char* projativ, const char* tipo)
    {
        // Registers an action code with the given TIPO under the fixed name 'Acao'.
        exec("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES (:P, 'Acao', :T)", {{"P", projativ}, {"T", tipo}});
    }

    void unidade(const char* codlo)
    {
        exec("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES (:C, 'Unidade')", {{"C", codlo}});
    }
};
