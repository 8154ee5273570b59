// The funded-debt contracts of the exercise ("DividaFundada.txt" for debt
// types 1 and 2, "DividaFundadaOutraOperacao.txt" for type 3) and the two
// writers whose query selects no row ("RemuneracaoAgentesEletivos.txt",
// "ContribuicaoPrevidenciaria.txt"). None is part of the monthly run; none
// checks its rows.

#include "sagres/ArquivoSagres.h"
#include "sagres/CampoValor.h"
#include "sagres/EscritorSemLog.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// The debts of the installation's exercise, of the given types. Not limited
// to the chosen entities: the table carries no entity.
QString consultaDivida(const char* tipos)
{
    return QStringLiteral(
               "SELECT A.SEQUENCIAL, A.ANO, A.TIPO, A.SUBTIPO, A.LEI, A.DTLEI, A.CONTRATO, A.CREDOR, "
               "COALESCE(A.VLR_SALDO, 0) AS VLR_SALDO, COALESCE(A.VLR_INSCRICAO, 0) AS VLR_INSCRICAO, "
               "COALESCE(A.VLR_BAIXA, 0) AS VLR_BAIXA FROM SAGRES_DIVIDA A "
               "where (A.ANO = (select first 1 CADCLI.MEXER from CADCLI)) and (A.TIPO in (")
        + QString::fromLatin1(tipos) + QStringLiteral(")) ");
}

const QString kSemLinhas = QStringLiteral("select * from tabempresa where empresa is null");

QString valorZero()
{
    return NumeroSemPontos(QStringLiteral("0,00"), 16);
}

QString valor(ContextoRegistro& r, const char* coluna)
{
    return CampoValor(ValorColuna(r, coluna));
}

bool tipo1(ContextoRegistro& r)
{
    return r.texto("TIPO") == QLatin1String("1");
}

// Year, type, law, law date and contract, common to every debt record.
const Layout kIdentificacao = {
    {4, [](ContextoRegistro& r) { return r.texto("ANO"); }},
    {1, [](ContextoRegistro& r) { return r.texto("TIPO"); }},
    {9, [](ContextoRegistro& r) { return SomenteDigitos(r.texto("LEI")); }},
    {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DTLEI")); }},
    {9, [](ContextoRegistro& r) { return SomenteDigitos(r.texto("CONTRATO")); }},
};

// Type "1" carries its amounts in the first three amount fields, every
// other type in the last three.
CampoLayout valorPorTipo(const char* coluna, bool doTipo1)
{
    return {16, [coluna, doTipo1](ContextoRegistro& r) {
                return tipo1(r) == doTipo1 ? valor(r, coluna) : valorZero();
            }};
}

const EscritorSagres kDividaFundada = {
    .arquivo = {0, QStringLiteral("DividaFundada.txt")},
    .consulta = [](TdmGeraArquivoTxt&) { return consultaDivida("'1', '2'"); },
    .layout = kIdentificacao + Layout{
        valorPorTipo("VLR_SALDO", true),
        valorPorTipo("VLR_INSCRICAO", true),
        valorPorTipo("VLR_BAIXA", true),
        valorPorTipo("VLR_SALDO", false),
        valorPorTipo("VLR_INSCRICAO", false),
        valorPorTipo("VLR_BAIXA", false),
    },
};

// The creditor as stored (line breaks become blanks in the record).
const Layout kOutraOperacao = kIdentificacao + Layout{
    {80, [](ContextoRegistro& r) { return r.texto("CREDOR").left(80); }},
    {16, [](ContextoRegistro& r) { return valor(r, "VLR_SALDO"); }},
    {16, [](ContextoRegistro& r) { return valor(r, "VLR_INSCRICAO"); }},
    {16, [](ContextoRegistro& r) { return valor(r, "VLR_BAIXA"); }},
};

EscritorSagres escritorOutraOperacao(const char* arquivo, const QString& consulta)
{
    return {
        .arquivo = {0, QString::fromLatin1(arquivo)},
        .consulta = [consulta](TdmGeraArquivoTxt&) { return consulta; },
        .layout = kOutraOperacao,
    };
}

} // namespace

void TdmGeraArquivoTxt::DividaFundada()
{
    ExecutaEscritorSemLog(*this, kDividaFundada);
}

void TdmGeraArquivoTxt::DividaFundadaOutraOperacao()
{
    static const EscritorSagres escritor = escritorOutraOperacao("DividaFundadaOutraOperacao.txt", consultaDivida("'3'"));
    ExecutaEscritorSemLog(*this, escritor);
}

void TdmGeraArquivoTxt::RemuneracaoAgentesEletivos()
{
    static const EscritorSagres escritor = escritorOutraOperacao("RemuneracaoAgentesEletivos.txt", kSemLinhas);
    ExecutaEscritorSemLog(*this, escritor);
}

void TdmGeraArquivoTxt::ContribuicaoPrevidenciaria()
{
    static const EscritorSagres escritor = escritorOutraOperacao("ContribuicaoPrevidenciaria.txt", kSemLinhas);
    ExecutaEscritorSemLog(*this, escritor);
}
