// Rio Grande do Sul: from 2023, groups, four-digit codes ("0500") and
// details, written while one of the year's two marker codes is missing.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/ListasComuns.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

namespace {

const char* const kCodigos2023 =
    "0500-0502 0540-0544 0550-0553 0569-0576 0599-0605 0621 0622 0631-0636 0659-0662 0665 0669 "
    "0700-0719 0749-0761 0799-0803 0860-0862 0869 0880 0898 0899";
const char* const kCodigos2024 =
    "0500-0502 0540-0544 0550-0553 0569-0576 0599-0605 0621 0622 0631-0636 0659-0662 0665 0669 "
    "0700-0721 0749-0761 0799-0803 0860-0862 0869 0880 0898 0899";

Nomes nomesCodigos()
{
    return Nomes(
        [](const QString& codigo) { return nomeFonte(codigo.mid(1)); },
        {{"0502", "Recursos não vinculados da compensação de impostos"},
         {"0605", "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem."},
         {"0720", "Transferências da União Referentes às participações na exploração de Petróleo e Gás Natural destinadas ao FEP - Lei 9.478/1997"},
         {"0721", "Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei nº 13.885/2019"},
         {"0753", "Recursos Provenientes de Taxas, Contribuições e Preços Públicos"}});
}

std::vector<Passo> passos(int codigos, const char* notacaoCodigos)
{
    Passo grupos;
    grupos.tabela = {"SELECT * FROM FONGRUPO", nullptr, "FONGRUPO"};
    grupos.escreve = [](Semeador& s) {
        s.gravaFonGrupos(lista(3, "1 2 9"), Nomes({}, {{"1", "Recursos do Exercício Corrente"},
                                                        {"2", "Recursos de Exercícios Anteriores"},
                                                        {"9", "Recursos Condicionados"}}));
    };
    Passo fontes;
    fontes.tabela = {"SELECT * FROM FONCODIGO", nullptr, "FONCODIGO"};
    fontes.escreve = [codigos, notacaoCodigos](Semeador& s) {
        s.gravaFonCodigos(lista(codigos, notacaoCodigos), nomesCodigos(), QStringLiteral("P"), QStringLiteral("N"));
    };
    Passo detalhes;
    detalhes.tabela = {"SELECT * FROM FONRO", nullptr, "FONRO"};
    detalhes.escreve = [](Semeador& s) {
        s.gravaFonRos(lista(28, kComplementos2023),
                      Nomes(nomeComplemento, {{"0000", "Não se aplica"},
                                 {"3220", "Identificação das Transferências dos Estados decorrentes de emendas parlamentares de bancada"}}));
    };
    return {grupos, fontes, detalhes};
}

Passo marcador(const char* primeiro)
{
    Passo p;
    p.condicao = Condicao::Vazio;
    p.sondas = {{primeiro}, {"SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGO = '0605' "}};
    return p;
}

} // namespace

void semeiaRS(Semeador& s)
{
    s.executaCasos({{Ano::Igual, 2023, [](Semeador&) { return passos(86, kCodigos2023); },
                     marcador("SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGO = '0502' ")},
                    {Ano::APartir, 2024, [](Semeador&) { return passos(88, kCodigos2024); },
                     marcador("SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGO = '0720' ")}});
}

} // namespace checker::semeadura
