// "RelacionamentoFonteRecurso.txt" (42): the eight-digit resource-source
// codes of the accounting database that the registration checker accepts
// for the entity's state and exercise, with their names. Not part of the
// monthly run.

#include "platform/db.h"
#include "platform/errors.h"
#include "checker/Verificacoes_Cadastro.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

const DefinicaoArquivo kArquivo = {42, QStringLiteral("RelacionamentoFonteRecurso.txt")};
const QString kTipoRelacionamento = QStringLiteral("RELACIONAMENTO DAS FONTES DE RECURSO");
const QString kSolucao = QString::fromUtf8(
    "INFORME NO MÓDULO CONTAS NO MENU \"CADASTROS AUXILIARES\"> \"5- FONTES DE RECURSOS(FONRO)\"");
// Takes every FONRO row whose code is exactly eight characters long, ordered by code. PK_FONRO
// feeds the six-digit field and FONRO the eight-character one.
const QString kConsultaRelacionamento = QStringLiteral(
    "SELECT FONRO AS CODIGO, PK_FONRO AS CODIGO_ZUNK, DESCRICAO AS NOME FROM FONRO "
    "WHERE CHAR_LENGTH(fonro) = 8 ORDER BY 1");

void escreveFonte(ArquivoSagres& arquivo, platform::Query& q)
{
    const QString nome = NormalizaTexto(q.asString(QStringLiteral("NOME")));
    // The length is checked after NormalizaTexto, so the normalized length counts: four characters
    // are reported, five pass. The record is written either way.
    if (nome.size() < 5)
        arquivo.Erro(kTipoRelacionamento, QString::fromUtf8("DESCRIÇÃO: ") + TdmGeraArquivoTxt::ValorOuVazio(nome),
                     QString::fromUtf8("NOME DADO A FONTE DE RECURSO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES"),
                     kSolucao);
    // Field widths 6, 80 and 8: the primary key through FonteRecurso6 and NumeroSemPontos, the
    // normalized name, and the code as read.
    arquivo.Escreve({
        {6, NumeroSemPontos(TdmGeraArquivoTxt::FonteRecurso6(q.asString(QStringLiteral("CODIGO_ZUNK"))), 6)},
        {80, nome},
        {8, q.asString(QStringLiteral("CODIGO"))},
    });
}

} // namespace

void TdmGeraArquivoTxt::RelacionamentoFonteRecurso(platform::ClientDataSet& cdsXML_Erros)
{
    try {
        ArquivoSagres arquivo(*this, cdsXML_Erros, kArquivo);
        // Set before the query, so the file counts as exported even when it ends up with no rows.
        ARQUIVOEXPORTAR = true;
        platform::Query q(conexao());
        q.setSql(kConsultaRelacionamento);
        q.open();
        // When there are no eight-character sources at all, the status is "3" and nothing is
        // written.
        if (q.eof()) {
            STATUS_TXT = QStringLiteral("3");
            return;
        }
        TVerificacoesCadastro& verificacoes = clVerificacoesCadastro();
        // Only codes that VALIDA_FONRO_FR accepts get a record; a rejected code is skipped without
        // an error row.
        for (; !q.eof(); q.next())
            if (verificacoes.VALIDA_FONRO_FR(q.asString(QStringLiteral("CODIGO"))))
                escreveFonte(arquivo, q);
    } catch (const std::exception& falha) {
        // The checker's refusal or a database failure: the user must see it.
        RegistraFalhaEscritor(*this, cdsXML_Erros, kArquivo, falha);
    }
}
