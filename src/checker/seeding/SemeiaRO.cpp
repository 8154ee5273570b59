// Rondônia (SIGAP): from 2022, while the year's marker code is missing from
// FONCODIGO, the codes no registration uses are deleted and the year's use
// identifiers, groups, codes and details written. Each marker is a code of
// its own year's list that the year before does not have (2022 "604", 2023
// "719", from 2024 "721"): a database carried over from the year before is
// written once, and a second run finds the marker and changes nothing. The
// dataset stays open on FONRO.

#include "checker/ListaCodigos.h"
#include "checker/seeding/Blocos.h"
#include "checker/seeding/ListasComuns.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

#include "platform/format.h"

namespace checker::semeadura {

namespace {

const char* const kLimpezasDesde2023[] = {
    " DELETE FROM FONINDUSO WHERE  FONINDUSO NOT IN (SELECT FONINDUSO FROM PPA_ACOES)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON_DETALHE)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM CADCONV_DETALHE)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESDIS)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESORC)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM EXTRA)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECDIS)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECORC) ",
    " DELETE FROM FONGRUPO WHERE  FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON_DETALHE)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM CADCONV_DETALHE)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESDIS)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESORC)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM EXTRA)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECDIS)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)",
    " DELETE FROM FONCODIGO WHERE  FONCODIGO NOT IN (SELECT FONCODIGO FROM PPA_ACOES)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON_DETALHE)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM CADCONV_DETALHE)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESDIS)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESORC)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM EXTRA)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECDIS)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECORC)",
    " DELETE FROM FONRO WHERE  FONRO NOT IN (SELECT FONRO FROM DESCON_DETALHE)  AND FONRO NOT IN (SELECT FONRO FROM CADCONV_DETALHE)  AND FONRO NOT IN (SELECT FONRO FROM RECDIS)  AND FONRO NOT IN (SELECT FONRO FROM DESDIS)  AND FONRO NOT IN (SELECT FONRO FROM RECORC)  AND FONRO NOT IN (SELECT FONRO FROM DESORC) ",
};

// In 2022 the details used by revenue and expense sheets (RECDIS, DESDIS)
// are spared too, as the later statement spares them.
const char* const kLimpezas2022[] = {
    "DELETE FROM FONINDUSO WHERE FONINDUSO NOT IN (SELECT FONINDUSO FROM PPA_ACOES)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON) AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON_DETALHE)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESDIS) AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESORC)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM EXTRA) AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECDIS)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECORC)",
    "DELETE FROM FONGRUPO WHERE FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON) AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON_DETALHE)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESDIS) AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESORC)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM EXTRA) AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECDIS)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)",
    "DELETE FROM FONCODIGO WHERE FONCODIGO NOT IN (SELECT FONCODIGO FROM PPA_ACOES)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON) AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON_DETALHE)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESDIS) AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESORC)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM EXTRA) AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECDIS)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECORC)",
    "DELETE FROM FONRO WHERE FONRO NOT IN (SELECT FONRO FROM DESCON_DETALHE)            AND FONRO NOT IN (SELECT FONRO FROM RECORC)            AND FONRO NOT IN (SELECT FONRO FROM DESORC)            AND FONRO NOT IN (SELECT FONRO FROM CADCONV_DETALHE)            AND FONRO NOT IN (SELECT FONRO FROM RECDIS)            AND FONRO NOT IN (SELECT FONRO FROM DESDIS)",
};

const char* const kDetalhesAte2023 =
    "0000 1001 1002 1070 1111 1121-1125 1131 1132 1141 1151 2111 2121-2125 2131 2132 2141 2151 3110 3120";

struct Lista {
    Ano comparacao;
    int ano;
    const char* marcador;
    const char* const* limpezas;
    int identificadores;
    const char* codigosIdentificadores;
    int codigos;
    const char* codigosFonte;
    const char* naoVinculados;   // nullptr: every code "N"
    int detalhes;
    const char* codigosDetalhe;
    std::initializer_list<std::pair<const char*, const char*>> textosIdentificadores;
    std::initializer_list<std::pair<const char*, const char*>> textosCodigos;
};

const Lista kListas[] = {
    {Ano::APartir, 2024, "SELECT COUNT(0) Ocorrencias FROM foncodigo WHERE foncodigo = '721';", kLimpezasDesde2023,
     5, "0 15 25 30 70", 88,
     kGrupos2024,
     "500-502 704", 34,
     "0000 1001 1002 1070 1111 1121-1125 1131 1132 1141 1151 2111 2121-2125 2131 2132 2141 2151 3110 3120 "
     "3210 3220 7001-7006",
     {{"0", "Recursos não vinculados"}, {"70", "Transferências do fundeb - impostos e transferência de impostos - 70%"}},
     {{"704", "Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais"},
      {"721", "Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019"},
      {"753", "\u00A0Recursos Provenientes de Taxas, Contribuições e Preços Públicos"}}},
    {Ano::Igual, 2023, "SELECT COUNT(0) Ocorrencias FROM foncodigo WHERE foncodigo = '719';", kLimpezasDesde2023,
     7, "0-6", 86,
     kGrupos2023,
     "500-502", 28, kComplementos2023,
     {{"0", "Recursos não destinados à contrapartida"}},
     {{"704", "Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais"},
      {"753", "\u00A0Recursos Provenientes de Taxas, Contribuições e Preços Públicos"}}},
    {Ano::Igual, 2022, "SELECT COUNT(0) Ocorrencias FROM foncodigo WHERE foncodigo = '604';", kLimpezas2022, 7,
     "0-6", 79,
     "500 501 540-544 550-553 569-576 599-604 621 622 631-636 659-661 665 669 700-711 715-718 749-761 799-803 "
     "860-862 869 880 898 899",
     nullptr, 26, kDetalhesAte2023, {{"0", "Recursos não destinados à contrapartida"}},
     {{"573", "Royalties do Petróleo e Gás Natural Vinculados à Educação"},
      {"635", "Royalties do Petróleo e Gás Natural vinculados à Saúde"},
      {"704", "Transferência da União Referente a Royalties do Petróleo e Gás Natural"},
      {"753", "Recursos provenientes de taxas e contribuições"}}},
};

// The count of the marker code, read from the working query.
int ocorrencias(Semeador& s, const char* sql)
{
    auto& q = s.ambiente().qrx;
    q.close();
    q.setSql(QString());
    q.setSql(QString::fromUtf8(sql));
    q.open();
    const int n = platform::StrToInt(q.asString(QStringLiteral("Ocorrencias")));
    q.close();
    return n;
}

// Close, open the table, write its rows, apply once more.
template <typename Escreve>
void tabela(Semeador& s, const char* sql, Escreve escreve)
{
    s.aux().Close();
    s.aux().setCommandText(QString::fromUtf8(sql));
    s.aux().Open();
    escreve();
    s.aux().ApplyUpdates(-1);
}

void escreveListas(Semeador& s, const Lista& l)
{
    for (int i = 0; i < 4; ++i)
        s.comando(QString::fromUtf8(l.limpezas[i]));
    tabela(s, "select * from foninduso", [&] {
        s.gravaFonIdusos(lista(l.identificadores, l.codigosIdentificadores), Nomes({}, l.textosIdentificadores));
    });
    tabela(s, "select * from fongrupo", [&] {
        s.gravaFonGrupos(lista(3, "1 2 9"), Nomes({}, {{"1", "Recursos do Exercício Corrente"},
                                                        {"2", "Recursos de Exercícios Anteriores"},
                                                        {"9", "Recursos Condicionados"}}));
    });
    tabela(s, "select * from foncodigo", [&] {
        const QStringList naoVinculados = l.naoVinculados ? codigosEmOrdem(QString::fromUtf8(l.naoVinculados))
                                                          : QStringList();
        Nomes nomes(nomeFonte, l.textosCodigos);
        for (const QString& c : lista(l.codigos, l.codigosFonte)) {
            const bool vinculado = l.naoVinculados && !naoVinculados.contains(c);
            s.GravaFonCodigo(c, QStringLiteral("P"), nomes(c), vinculado ? QStringLiteral("S") : QStringLiteral("N"));
        }
    });
    tabela(s, "select * from FONRO", [&] {
        s.gravaFonRos(lista(l.detalhes, l.codigosDetalhe), Nomes(nomeComplemento, {{"0000", "Sem Detalhamento"}}));
    });
}

// The marker, the clean-ups and the lists are one transaction.
void escreve(Semeador& s, const Lista& l)
{
    s.emTransacao([&] {
        if (ocorrencias(s, l.marcador) == 0)
            escreveListas(s, l);
    });
}

} // namespace

void semeiaRO(Semeador& s)
{
    std::vector<CasoAno> casos;
    for (const Lista& l : kListas) {
        casos.push_back({l.comparacao, l.ano,
                         [&l](Semeador&) {
                             Passo p;
                             p.fecha = false;
                             p.escreve = [&l](Semeador& s) { escreve(s, l); };
                             return std::vector<Passo>{p};
                         },
                         {}});
    }
    s.executaCasos(casos);
}

} // namespace checker::semeadura
