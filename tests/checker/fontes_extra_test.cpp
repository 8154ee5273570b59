#include <gtest/gtest.h>

#include "banco_checker.h"
#include "platform/errors.h"

using FontesExtra = BancoChecker;

namespace {

const QString CR = QStringLiteral("\r");

} // namespace

class FontesExtraSP : public BancoChecker {
protected:
    void controle(const QString& valor)
    {
        exec(QStringLiteral("INSERT INTO CONFIG_ZUNK (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', 'CONTROLE_EXTRA', '%1')").arg(valor));
    }
};

TEST_F(FontesExtraSP, ParameterSetMakesTheExtraCodesMandatory)
{
    entidade("SP", "2021");
    controle("S");
    auto c = cria();
    EXPECT_TRUE(c->Existe_Fonte_Extra());
    EXPECT_TRUE(c->Obriga_fonte_extra_tce());
    EXPECT_EQ(c->Retorna_Fonte_Extra("fongrupo"), "19");
    EXPECT_EQ(c->Retorna_Fonte_Extra("VinGrupo"), "190");
    EXPECT_EQ(c->Retorna_Fonte_Extra("VINCODIGO"), "000");
    EXPECT_EQ(c->Retorna_Fonte_Extra("FONRO"), "");
    EXPECT_TRUE(c->Fonte_Extra_Valida("FONGRUPO", "19"));
    EXPECT_FALSE(c->Fonte_Extra_Valida("FONGRUPO", "20"));
    EXPECT_FALSE(c->Fonte_Extra_Valida("FONGRUPO", " 19"));
    EXPECT_TRUE(c->Fonte_Extra_Valida("VINGRUPOVINCODIGO", "190000"));
    EXPECT_TRUE(c->Fonte_Extra_Valida("FONRO", ""));
    EXPECT_FALSE(c->Fonte_Extra_Valida("FONRO", "1"));

    // The value read once stays for the checker's life.
    exec("UPDATE CONFIG_ZUNK SET VALOR = 'N'");
    EXPECT_TRUE(c->Obriga_fonte_extra_tce());
}

TEST_F(FontesExtraSP, LowerCaseOrMissingParameterIsNotMandatory)
{
    entidade("SP", "2022");
    auto semParametro = cria();
    EXPECT_FALSE(semParametro->Obriga_fonte_extra_tce());
    // A missing value is read again at the next call.
    controle("s");
    EXPECT_FALSE(semParametro->Obriga_fonte_extra_tce());
    EXPECT_TRUE(semParametro->Fonte_Extra_Valida("FONGRUPO", "77"));
    EXPECT_EQ(semParametro->Retorna_Fonte_Extra("VINGRUPO"), "190");
    // A value once read, even "s", is kept.
    exec("UPDATE CONFIG_ZUNK SET VALOR = 'S'");
    EXPECT_FALSE(semParametro->Obriga_fonte_extra_tce());
    EXPECT_TRUE(cria()->Obriga_fonte_extra_tce());
}

TEST_F(FontesExtra, OtherStatesAndYearsHaveNoExtraSource)
{
    entidade("SP", "2020");
    exec("INSERT INTO CONFIG_ZUNK (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', 'CONTROLE_EXTRA', 'S')");
    auto sp2020 = cria();
    EXPECT_FALSE(sp2020->Existe_Fonte_Extra());
    EXPECT_EQ(sp2020->Retorna_Fonte_Extra("FONGRUPO"), "");
    EXPECT_TRUE(sp2020->Fonte_Extra_Valida("FONGRUPO", "qualquer"));
    QString msg = "antes";
    EXPECT_TRUE(sp2020->Valida_Fonte_Extra("1", "20", "", "", "1", "2", "FICHA", msg));
    EXPECT_EQ(msg, "");

    exec("UPDATE CADCLI SET EST = 'PE', MEXER = 'ano'");
    auto pe = cria();
    // No year conversion, no configuration read.
    EXPECT_FALSE(pe->Existe_Fonte_Extra());
    EXPECT_FALSE(pe->Obriga_fonte_extra_tce());
    EXPECT_EQ(pe->Retorna_Fonte_Extra("FONGRUPO"), "");
    EXPECT_TRUE(pe->Valida_Fonte_Orcam("19", "19", "19", "19", "190", "000", "FICHA", msg));

    exec("UPDATE CADCLI SET EST = 'SP'");
    auto spLetras = cria();
    EXPECT_THROW(spLetras->Existe_Fonte_Extra(), platform::ConversionError);
}

TEST_F(FontesExtraSP, ExtraItemMessages)
{
    entidade("SP", "2022");
    controle("S");
    auto c = cria();
    QString msg = "antes";
    EXPECT_TRUE(c->Valida_Fonte_Extra("", "19", "", "", "190", "000", "FICHA", msg));
    EXPECT_EQ(msg, "");
    EXPECT_TRUE(c->Valida_Fonte_Extra("", "19", "", "", "19", "0000", "FICHA", msg));

    struct Caso {
        const char* grupo;
        const char* vingrupo;
        const char* tipo;
        QString mensagem;
    };
    const QString grupo = CR + QStringLiteral("F.R.Grupo Extra: 19");
    const QString aplicacao = CR + QString::fromUtf8("C.A.Grupo Extra: 190 e C.A.Código Extra: 000");
    const Caso casos[] = {
        {"20", "190", "ficha", QString::fromUtf8("Conforme parametrizado, nas fichas extras deve ser informado o Grupo da Fonte de Recurso Extra!") + grupo},
        {"20", "190", "RECEITA", QString::fromUtf8("Conforme parametrizado, lançamento de receita extra deve ser realizado em conta bancária com o Grupo da Fonte de Recurso Extra!") + grupo},
        {"20", "190", "Pagamento", QString::fromUtf8("Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta bancária com o Grupo da Fonte de Recurso Extra!") + grupo},
        {"19", "191", "FICHA", QString::fromUtf8("Conforme parametrizado, nas fichas extras deve ser informado o Código de Aplicação Extra!") + aplicacao},
        {"19", "191", "RECEITA", QString::fromUtf8("Conforme parametrizado, lançamento de receita extra deve ser realizado em conta bancária com o Código de Aplicação Extra!") + aplicacao},
        {"19", "191", "PAGAMENTO", QString::fromUtf8("Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta bancária com o Código de Aplicação Extra!") + aplicacao},
        {"20", "190", "ESTORNO", QString()},
        {"19", "191", "", QString()},
    };
    for (const Caso& caso : casos) {
        msg = "antes";
        EXPECT_FALSE(c->Valida_Fonte_Extra("", caso.grupo, "", "", caso.vingrupo, "000", caso.tipo, msg)) << caso.tipo;
        EXPECT_EQ(msg, caso.mensagem) << caso.tipo;
    }
}

TEST_F(FontesExtraSP, BudgetItemMessagesEvenWhenNotMandatory)
{
    entidade("SP", "2022");
    auto c = cria();
    ASSERT_FALSE(c->Obriga_fonte_extra_tce());
    struct Caso {
        const char* grupo;
        const char* vingrupo;
        const char* tipo;
        QString mensagem;
    };
    const QString grupo = CR + QStringLiteral("F.R.Grupo Extra: 19");
    const QString aplicacao = CR + QStringLiteral("C.A.Grupo Extra: 190");
    const Caso casos[] = {
        {"19", "190", "RECEITA", QString::fromUtf8("Não é permitido lançar receita orçamentária em conta bancária com Grupo da Fonte de Recurso Extra! ") + grupo},
        {"19", "001", "FICHA", QString::fromUtf8("Não é permitido cadastrar ficha orçamentária com Grupo da Fonte de Recurso Extra! ") + grupo},
        {"19", "001", "PAGAMENTO", QString::fromUtf8("Não é permitido realizar pagamento de empenho orçamentário ou restos em conta bancária com Grupo da Fonte de Recurso Extra! ") + grupo},
        {"1", "190", "ficha", QString::fromUtf8("Não é permitido cadastrar ficha orçamentária com Grupo do Código de Aplicação Extra! ") + aplicacao},
        {"1", "190", "RECEITA", QString::fromUtf8("Não é permitido lançar receita orçamentária em conta bancária com Grupo do Código de Aplicação Extra! ") + aplicacao},
        {"1", "190", "PAGAMENTO", QString::fromUtf8("Não é permitido realizar pagamento de empenho orçamentário ou restos em conta bancária com Grupo do Código de Aplicação Extra! ") + aplicacao},
        {"19", "190", "OUTRO", QString()},
    };
    QString msg;
    for (const Caso& caso : casos) {
        msg = "antes";
        EXPECT_FALSE(c->Valida_Fonte_Orcam("1", caso.grupo, "500", "15000000", caso.vingrupo, "000", caso.tipo, msg)) << caso.tipo;
        EXPECT_EQ(msg, caso.mensagem) << caso.tipo;
    }
    msg = "antes";
    EXPECT_TRUE(c->Valida_Fonte_Orcam("1", " 19", "500", "15000000", "001", "000", "FICHA", msg));
    EXPECT_EQ(msg, "");
}
