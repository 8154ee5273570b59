#pragma once
// An installation with one entity, two budget units with allocations, and
// the main data module started on it, for the registration screens.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "../core/instalacao_fixture.h"
#include "core/uDm.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/messagebox.h"
#include "registrations/UAgPolitico.h"
#include "registrations/UCadastro.h"

#include <QComboBox>
#include <functional>

class FixtureCadastros : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::pinBrazilianFormat();
        inst = corefixture::instalacao();
        ASSERT_TRUE(inst->isValid());
        {
            testsupport::OpenDb db(inst->currentDatabase());
            for (const char* unidade : {"0200101", "0200201", "0300101"}) {
                db.exec(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME, PODER) VALUES ('%1', 'UNIDADE %1', '%2')")
                            .arg(QLatin1String(unidade), QLatin1String(unidade).left(2)));
            }
            db.exec("INSERT INTO TABUNIDADE (CODLO, NOME, PODER) VALUES ('9900101', 'RESERVA', '99')");
            int ficha = 1;
            for (const char* unidade : {"0200101", "0200201", "0300101"})
                db.exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) "
                                       "VALUES (%1, 1, '%2', 'N', '331901')")
                            .arg(ficha++)
                            .arg(QLatin1String(unidade)));
            prepara(db);
        }
        dm = new Tdm();
        dm->DataModuleCreate();
    }
    void TearDown() override
    {
        delete dm;
        dm = nullptr;
        inst.reset();
    }
    // Extra rows of a test, before the data module starts.
    virtual void prepara(testsupport::OpenDb&) {}

    QVariant valor(const QString& sql)
    {
        dm->qrAux.close();
        dm->qrAux.setSql(sql);
        dm->qrAux.open();
        const QVariant v = dm->qrAux.eof() ? QVariant() : dm->qrAux.value(0);
        dm->qrAux.close();
        return v;
    }
    int conta(const QString& tabela) { return valor("SELECT COUNT(*) FROM " + tabela).toInt(); }

    static void tecla(QWidget* w, int key)
    {
        QKeyEvent evento(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &evento);
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
};

namespace cadastros {

inline QLineEdit* edit(TFrmCadastro& tela, const char* campo)
{
    return qobject_cast<QLineEdit*>(tela.controle(QString::fromLatin1(campo)));
}

inline void data(TFrmCadastro& tela, const char* campo, const QDate& d)
{
    qobject_cast<platform::ui::DateEditVazio*>(tela.controle(QString::fromLatin1(campo)))->setData(d);
}

inline void combo(TFrmCadastro& tela, const char* campo, int indice)
{
    qobject_cast<QComboBox*>(tela.controle(QString::fromLatin1(campo)))->setCurrentIndex(indice);
}

struct DadosAgente {
    QDate data = QDate(2024, 3, 5);
    QString cpf = "111.444.777-35", rg = "4.100.037", orgao = "SDS/PE", nome = QString::fromUtf8("José Cícero");
    QString municipio = "Recife", uf = "PE", email = "jose@pe.gov.br";
    int tipo = 0;
};

inline void preencheAgente(TFrmAgPolitico& tela, const DadosAgente& a)
{
    data(tela, "DATA", a.data);
    edit(tela, "CPF")->setText(a.cpf);
    edit(tela, "RG")->setText(a.rg);
    edit(tela, "ORGAO")->setText(a.orgao);
    edit(tela, "NOME")->setText(a.nome);
    edit(tela, "MUNICIPIO")->setText(a.municipio);
    edit(tela, "UF")->setText(a.uf);
    edit(tela, "EMAIL")->setText(a.email);
    combo(tela, "TIPO", a.tipo);
}

// Registers one agent through the screen; returns the code the database gave.
inline int registraAgente(const DadosAgente& a)
{
    TFrmAgPolitico tela;
    tela.FormShow();
    tela.frame()->BitInsirirClick();
    preencheAgente(tela, a);
    EXPECT_TRUE(tela.frame()->BitOkClick());
    platform::ClientDataSet& lista = tela.frame()->cdsLista;
    EXPECT_TRUE(lista.Locate("NOME", {a.nome}));
    return lista.FieldByName("CODIGO").AsInteger();
}

} // namespace cadastros

using namespace cadastros;
