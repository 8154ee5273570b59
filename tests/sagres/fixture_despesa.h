#pragma once
// Commitments, allocations and suppliers over the SAGRES fixture, for the
// tests of the commitment, liquidation and payment files. Expected records
// are written out field by field from the court layouts.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QList>
#include <QStringList>

#include "fixture_sagres.h"
#include "installation.h"

namespace despesa {

using registro_esperado::CRLF;
using registro_esperado::pad;
using registro_esperado::Z;

// The fields of a record by the layout's widths (field 1 is the marker).
inline QList<QByteArray> campos(const QByteArray& registro, const QList<int>& larguras)
{
    QList<QByteArray> lista;
    int inicio = 0;
    for (int largura : larguras) {
        lista << registro.mid(inicio, largura);
        inicio += largura;
    }
    return lista;
}

inline const char* const kDescricao = "Aquisição de material de consumo\r\npara a Secretaria de Saúde - expediente";
// The CR LF pair stands as two blanks, as every control character of a
// record does (it once vanished, gluing "CONSUMOPARA").
inline const QByteArray kDescricaoLimpa = "AQUISICAO DE MATERIAL DE CONSUMO  PARA A SECRETARIA DE SAUDE EXPEDIENTE";
inline const char* const kDescricaoLonga = "Serviços de manutenção predial das escolas da rede municipal";

} // namespace despesa

// A program installation without databases, its program folder exported,
// and its court-table folder `tabdef` ("TABDEF/") created.
inline void CriaInstalacaoTabdef(std::unique_ptr<testsupport::TempInstallation>& instalacao, QString& tabdef)
{
    testsupport::TempInstallation::Options opcoes;
    opcoes.currentDb = opcoes.previousDb = opcoes.pcaspDb = false;
    instalacao = std::make_unique<testsupport::TempInstallation>(opcoes);
    ASSERT_TRUE(instalacao->isValid());
    instalacao->exportProgramDir();
    tabdef = instalacao->rootDir() + "TABDEF/";
    QDir().mkpath(tabdef);
}

class FixtureDespesa : public FixtureSagres {
protected:
    void SetUp() override
    {
        FixtureSagres::SetUp();
        prefeituraECamara();
        exec("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'Manutencao', '2')");
        exec("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1001', 'Obra', '1')");
        exec("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('0005', 'Especial', '4')");
        exec("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0200301', 'Secretaria')");
        exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO) VALUES (1, '001', '000')");
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (1, '12.345.678/0001-90', 'Papelaria')");
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (2, NULL, 'Sem documento')");
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (3, '123.456.789-09', 'Pessoa')");
    }

    // The court's financial document types (payment items carry one).
    void tiposDocumentoFinanceiro()
    {
        for (const char* tipo : {"('01', 'CHEQUE')", "('02', 'ORDEM BANCARIA - DEBITO EM CONTA')",
                                 "('03', 'TRANSFERENCIA ELETRONICA')", "('04', 'Pix')", "('05', 'DINHEIRO')"})
            exec(QStringLiteral("INSERT INTO TIPO_DOC_FINANCEIRO (CODIGO, DESCR) VALUES %1").arg(tipo));
    }

    void dotacao(int ficha, int empresa, const char* codlo, const char* funcao, const char* subfuncao,
                 const char* programa, const char* projativ, const char* elemento, const char* extra,
                 const char* fonro, const char* balco = nullptr)
    {
        auto texto = [](const char* v) { return v ? QVariant(QString::fromLatin1(v)) : QVariant(); };
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ELEMENTO, EXTRA, "
             "FONRO, BALCO, VINGRUPO, VINCODIGO) VALUES (:F, :E, :C, :FU, :S, :P, :PA, :EL, :X, :FO, :B, '001', '000')",
             {{"F", ficha}, {"E", empresa}, {"C", codlo}, {"FU", funcao}, {"S", subfuncao}, {"P", programa},
              {"PA", projativ}, {"EL", texto(elemento)}, {"X", extra}, {"FO", texto(fonro)}, {"B", texto(balco)}});
    }

    struct Empenho {
        int pkemp, nempg, ficha, codif;
        const char* data;
        double valor;
        const char* tpem = "OR";
        const char* natureza = "3.3.90.30";
        const char* desdobro = nullptr;
        const char* licit = nullptr;
        const char* proclic = nullptr;
        const char* produ = despesa::kDescricaoLonga;
        const char* fonro = nullptr;
        const char* reforco = nullptr;
        int pkempa = 0;
    };

    void empenho(const Empenho& e)
    {
        auto texto = [](const char* v) { return v ? QVariant(QString::fromUtf8(v)) : QVariant(); };
        const QStringList natureza = QString::fromLatin1(e.natureza).split('.');
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, PKEMPA, CATEGORIA, GRUPO, "
             "MODALIDADE, ELEMENTO, DESDOBRO, LICIT, PROCLIC, PRODU, FONRO) "
             "VALUES (:PK, :N, :F, :C, :D, :V, :T, :R, :PA, :CA, :G, :M, :EL, :DE, :L, :PR, :PRODU, :FO)",
             {{"PK", e.pkemp}, {"N", e.nempg}, {"F", e.ficha}, {"C", e.codif},
              {"D", QDate::fromString(e.data, Qt::ISODate)}, {"V", e.valor}, {"T", e.tpem}, {"R", texto(e.reforco)},
              {"PA", e.pkempa ? QVariant(e.pkempa) : QVariant()}, {"CA", natureza.value(0)}, {"G", natureza.value(1)},
              {"M", natureza.value(2)}, {"EL", natureza.value(3)}, {"DE", texto(e.desdobro)}, {"L", texto(e.licit)},
              {"PR", texto(e.proclic)}, {"PRODU", texto(e.produ)}, {"FO", texto(e.fonro)}});
    }

    // The file's records split into fields (line ends removed).
    QList<QList<QByteArray>> registros(const QString& nome, const QList<int>& larguras)
    {
        QList<QList<QByteArray>> lista;
        for (const QByteArray& linha : arquivo(nome).split('\n'))
            if (!linha.isEmpty())
                lista << despesa::campos(linha.chopped(1), larguras);
        return lista;
    }

    // The file's lines (without line ends) in sorted order, for queries without ORDER BY.
    QList<QByteArray> linhasOrdenadas(const QString& nome)
    {
        QList<QByteArray> lista;
        for (const QByteArray& linha : arquivo(nome).split('\n'))
            if (!linha.isEmpty())
                lista << linha.chopped(1);
        std::sort(lista.begin(), lista.end());
        return lista;
    }
};
