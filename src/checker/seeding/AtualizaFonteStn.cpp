// The STN fund-source table (FONTE_STN) brought up to the list of the
// exercise. The list is the validators' STN list of the year (2019 adds
// x.410.0391, which the validator refuses); the table is read and written
// as a whole, without the entity filter.

#include "checker/seeding/Semeador.h"

#include "checker/ListasStn.h"
#include "checker/seeding/NomesFontes.h"

namespace checker::semeadura {

namespace {

const char* const kCurtos = "select * from fonte_stn where substring(fonte_stn from 10 for 1) = ''";

const char* const kLimpeza =
    "DELETE FROM FONTE_STN A WHERE NOT EXISTS (SELECT X.FONTE_STN FROM PPA_ACOES X WHERE X.FONTE_STN = A.FONTE_STN) "
    "AND NOT EXISTS (SELECT X.FONTE_STN FROM DESCON_DETALHE X WHERE X.FONTE_STN = A.FONTE_STN) "
    "AND NOT EXISTS (SELECT X.FONTE_STN FROM DESDIS X WHERE X.FONTE_STN = A.FONTE_STN) "
    "AND NOT EXISTS (SELECT X.FONTE_STN FROM DESORC X WHERE X.FONTE_STN = A.FONTE_STN) "
    "AND NOT EXISTS (SELECT X.FONTE_STN FROM RECDIS X WHERE X.FONTE_STN = A.FONTE_STN) "
    "AND NOT EXISTS (SELECT X.FONTE_STN FROM RECORC X WHERE X.FONTE_STN = A.FONTE_STN) "
    "AND NOT EXISTS (SELECT X.FONTE_STN FROM EXTRA X WHERE X.FONTE_STN = A.FONTE_STN) "
    "AND NOT EXISTS (SELECT X.FONTE_STN FROM CADCONV_DETALHE X WHERE X.FONTE_STN = A.FONTE_STN) "
    "AND NOT EXISTS (SELECT X.FONTE_STN FROM DESPES X WHERE X.FONTE_STN = A.FONTE_STN) ";

// Presence test of a year: the list is written when `marcador` finds no
// row (or, up to 2021, when short codes are stored, or in 2019 when the
// marker is found).
struct AnoStn {
    int ano;
    const char* marcador;
    bool escreveSeAchar;
    bool completaCurtos;
};

// From 2024 the marker is a code first listed in 2024, so that a table
// seeded for 2023 gets the new codes.
const AnoStn kAnos[] = {
    {2019, "SELECT * FROM FONTE_STN WHERE FONTE_STN = '1.941.0000'", true, true},
    {2020, "SELECT * FROM FONTE_STN WHERE FONTE_STN = '1.214.2100'", false, true},
    {2021, "SELECT * FROM FONTE_STN WHERE FONTE_STN = '1.129.0040'", false, true},
    {2022, "SELECT FONTE_STN FROM FONTE_STN WHERE FONTE_STN = '9.715'", false, false},
    {2023, "SELECT * FROM FONTE_STN WHERE FONTE_STN = '9.605' ", false, false},
    {2024, "SELECT FONTE_STN FROM FONTE_STN WHERE FONTE_STN = '9.721' ", false, false},
};

// Texts of the STN list that differ from the national names, or name a
// code with its complement.
const std::pair<const char*, const char*> kProprios[] = {
    {"1.410.0222", "Recursos vinculados ao RPPS - Plano Previdenciário - Poder Legislativo - Tribunal de Contas dos Distrito Federal"},
    {"1.420.0223", "Recursos vinculados ao RPPS - Plano Financeiro - Poder Legislativo - Tribunal de Contas dos Distrito Federal"},
    {"1.214.2100", "Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Custeio das Ações e Serviços Públicos de Saúde – Recursos destinados ao enfrentamento da COVID-19 no bojo da ação 21C0"},
    {"1.129.0040", "Transferências do FUNDEB – Complementação da União - VAAT - Destinação 30%"},
    {"1.500", "Recursos não vinculados de Impostos"},
    {"1.605", "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais daenfermagem"},
    {"1.704", "Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais "},
};

// The code without its first digit ("1.410.0222" -> "410.0222").
QString semOrigem(const QString& codigo)
{
    return codigo.mid(2);
}

// The name of a code of the list of `ano`, without its origin.
QString nomeSemOrigem(const QString& codigo, int ano)
{
    for (const auto& [c, texto] : kProprios)
        if (semOrigem(QString::fromUtf8(c)) == semOrigem(codigo))
            return QString::fromUtf8(texto);
    const QString fonte = codigo.mid(2, 3);
    if (ano >= 2022)
        return nomeFonte(fonte);
    return codigo.mid(6) == QLatin1String("0000") ? nomeFonteAntiga(fonte) : QString();
}

QString nomeStn(const QString& codigo, int ano)
{
    const QString nome = nomeSemOrigem(codigo, ano);
    if (nome.isNull())
        return nome;
    const QChar origem = codigo.at(0);
    if (ano >= 2022) {
        return nome
            + (origem == u'1'   ? QStringLiteral(" (Exerc.Corrente)")
               : origem == u'2' ? QStringLiteral(" (Exerc.Anterior)")
                                : QStringLiteral(" (Recursos Condicionados)"));
    }
    if (ano == 2021)
        return nome;
    return nome
        + (origem == u'1' ? QStringLiteral(" - Recursos do Exercício Corrente")
                          : QStringLiteral(" - Recursos de Exercícios Anteriores"));
}

// The codes of the year's list, in code order (2022: its marker first).
QStringList codigosDoAno(int ano)
{
    QStringList codigos;
    for (qint64 v : codigosStn(ano)->valores())
        codigos << escreveCodigoStn(v);
    if (ano == 2019) {
        codigos << QStringLiteral("1.410.0391") << QStringLiteral("2.410.0391");
        codigos.sort();
    }
    if (ano == 2022)
        codigos.move(codigos.indexOf(QStringLiteral("9.715")), 0);
    return codigos;
}

bool deveEscrever(Semeador& s, const AnoStn& a)
{
    if (a.completaCurtos) {
        s.abre({kCurtos});
        if (!s.aux().IsEmpty())
            return true;
    }
    s.abre({a.marcador});
    return s.aux().IsEmpty() != a.escreveSeAchar;
}

void prepara(Semeador& s, const AnoStn& a)
{
    if (a.completaCurtos) {
        s.abre({kCurtos});
        if (!s.aux().IsEmpty())
            s.comando(QStringLiteral("UPDATE FONTE_STN SET FONTE_STN = FONTE_STN||'.0000' where substring(fonte_stn from 10 for 1) = ''"));
    }
    if (a.ano == 2019)
        s.comando(QStringLiteral("DELETE FROM FONTE_STN WHERE FONTE_STN = '1.941.0000'"));
    if (a.ano >= 2023) {
        s.comandoQrx(QString::fromUtf8(kLimpeza));
        s.aux().Close();
    }
}

void escreveLista(Semeador& s, int ano)
{
    s.abre({"SELECT * FROM FONTE_STN", nullptr, "FONTE_STN"});
    // From 2022 a row carries the purpose of its source; up to 2021 none,
    // and the stored one stays.
    for (const QString& codigo : codigosDoAno(ano))
        s.GravaFonteStn(codigo, nomeStn(codigo, ano),
                        ano >= 2022 ? finalidadeFonte(codigo.mid(2, 3)) : QStringLiteral(""));
}

} // namespace

void atualizaFonteStn(Semeador& s)
{
    try {
        const int ano = s.ano();
        const AnoStn* caso = nullptr;
        for (const AnoStn& a : kAnos)
            if (ano == a.ano || (a.ano == 2024 && ano > 2024))
                caso = &a;
        // The marker is one row of the list: the test, the preparation and
        // the rows are one transaction, so a run stopped after the marker
        // leaves the whole list to the next run.
        if (caso)
            s.emTransacao([&] {
                if (deveEscrever(s, *caso)) {
                    prepara(s, *caso);
                    escreveLista(s, ano);
                }
            });
    } catch (...) {
        s.fechaAux();
        throw;
    }
    s.fechaAux();
}

} // namespace checker::semeadura
