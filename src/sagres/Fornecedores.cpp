// The supplier table SAGRES_FORNECEDOR of a reference: the suppliers of the
// period's commitments and of the diary, each tax number stored once.

#include <QCoreApplication>

#include "platform/db.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/ErroExcecao.h"
#include "sagres/TabelasCompartilhadas.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

namespace {

// Error-log sequence for every row this writer registers; it is the number the run's step list
// gives "32. FORNECEDORES".
constexpr int kSeqFornecedores = 32;

// Shared by both halves of the UNION so their columns line up; a supplier without city or state
// takes CID and EST from the first CADCLI row through COALESCE.
const QString kColunasFornecedor = QStringLiteral(
    "A.INSMF, A.NOME, A.CODIF, A.ENDER, A.NUMERO, A.BAIRRO, A.CEP, A.TELEF, "
    "COALESCE(A.CEPCI, (SELECT FIRST 1 CID FROM CADCLI)) AS CEPCI, "
    "COALESCE(A.UF, (SELECT FIRST 1 EST FROM CADCLI)) AS UF ");

// Payroll classification of a commitment: category 3, group 1 and elements
// 01 03 04 05 10 11 16 92, or category 3, group 3 and elements 18 46 48;
// read from its columns or from its former classification text.
const QString kFolha = QStringLiteral(
    "(COALESCE(X.CATEGORIA, SUBSTRING(X.CATEC_ANT FROM 1 FOR 1)) = '3' AND "
    "((COALESCE(X.GRUPO, SUBSTRING(X.CATEC_ANT FROM 3 FOR 1)) = '1' AND "
    "COALESCE(X.ELEMENTO, SUBSTRING(X.CATEC_ANT FROM 8 FOR 2)) IN ('01','03','04','05','10','11','16','92')) OR "
    "(COALESCE(X.GRUPO, SUBSTRING(X.CATEC_ANT FROM 3 FOR 1)) = '3' AND "
    "COALESCE(X.ELEMENTO, SUBSTRING(X.CATEC_ANT FROM 8 FOR 2)) IN ('18','46','48'))))");

} // namespace

// Rebuilds the reference's rows in three passes that share the error log. First it lists entities
// with no matching DESFOR registration, then numbers registered twice, then inserts the period's
// suppliers. Any of these problems sets STATUS_TXT_FORNECEDOR to "0" but does not stop the pass.
// ARQUIVOEXPORTAR turns true as soon as the period has any supplier row.
void TdmGeraArquivoTxt::GRAVA_Fornecedores(platform::ClientDataSet& cdsXML_Erros,
                                           const QString& REFERENCIA)
{
    const QString tipo = QStringLiteral("FORNECEDORES");
    // The table is rebuilt in one transaction, which holds it: a failure
    // part-way leaves the earlier table as it was, and another workstation's
    // rebuild (of any entity: the table is by reference) waits for this one.
    sagres::ReconstrucaoExclusiva reconstrucao(conexao(), sagres::kTabelaFornecedores);
    // Only this reference's rows go. The delete runs inside the held transaction, so it is undone
    // if the rebuild fails before conclui.
    conexao().execute(QStringLiteral("DELETE FROM SAGRES_FORNECEDOR WHERE REF = :REF"),
                      {{QStringLiteral("REF"), REFERENCIA}});

    // Entities without a supplier registration.
    platform::Query entidades(conexao());
    // Entities of type 1 or 2, plus those whose CGC belongs to no type 1 or 2 entity; UNION drops
    // repeated rows.
    entidades.setSql(QStringLiteral(
        "SELECT E.CGC, E.NOME FROM TABEMPRESA E WHERE E.TIPO IN (1,2) UNION "
        "SELECT E.CGC, E.NOME FROM TABEMPRESA E WHERE (NOT E.CGC IN(SELECT J.CGC FROM TABEMPRESA J WHERE J.TIPO IN (1,2)))"));
    entidades.open();
    for (; !entidades.eof(); entidades.next()) {
        platform::Query existe(conexao());
        existe.setSql(QStringLiteral("SELECT COUNT(*) EXISTE FROM DESFOR WHERE DESFOR.AUDESP_NUMERO = :NUMERO"));
        existe.setParam(QStringLiteral("NUMERO"), sagres::SomenteDigitos(entidades.asString(QStringLiteral("CGC"))));
        existe.open();
        // Each missing registration is logged and the loop goes on, so the log lists them all, not
        // just the first.
        if (existe.asInteger(QStringLiteral("EXISTE")) == 0) {
            RegistrarErro(cdsXML_Erros, kSeqFornecedores, tipo, entidades.asString(QStringLiteral("CGC")),
                          QString::fromUtf8("FORNECEDOR NÃO CADASTRADO [") + entidades.asString(QStringLiteral("NOME")) + QLatin1Char(']'),
                          QStringLiteral("FAÇA O CADASTRO NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
            STATUS_TXT_FORNECEDOR = QStringLiteral("0");
        }
    }

    // Suppliers registered twice.
    platform::Query duplicados(conexao());
    // Rows with a null INSMF or AUDESP_TIPO 3 are left out; each number held by more than one
    // remaining row comes back once, with its count.
    duplicados.setSql(QStringLiteral(
        "SELECT     A.INSMF, COUNT(*) FROM DESFOR A WHERE NOT A.INSMF IS NULL AND A.AUDESP_TIPO <> 3 "
        "GROUP BY A.INSMF HAVING COUNT(*) > 1 ORDER BY 2"));
    duplicados.open();
    for (; !duplicados.eof(); duplicados.next()) {
        const QString insmf = duplicados.asString(QStringLiteral("INSMF"));
        // Rows sharing exactly this number are not reported as duplicates.
        if (insmf == QLatin1String("00.000.000/0000-00"))
            continue;
        RegistrarErro(cdsXML_Erros, kSeqFornecedores, tipo, insmf, QStringLiteral("FORNECEDOR EM DUPLICIDADE"),
                      QString::fromUtf8("NO MÓDULO CONTAS, MENU CADASTROS AUXILIARES, 3-FORNECEDORES, "
                                        "LOCALIZE O FORNECEDOR EM DUPLICIDADE E CORRIJA-O"));
        STATUS_TXT_FORNECEDOR = QStringLiteral("0");
    }

    // Suppliers of the period.
    platform::Query fornecedores(conexao());
    // The first half takes suppliers of nonzero commitments dated up to DTFIM on sheets with EXTRA
    // 'N' or a balance account starting 3211. The second half takes suppliers of diary rows
    // between DTINI and DTFIM, matched by AUDESP_NUMERO and having an INSMF. Each half is filtered
    // by company on its own alias.
    fornecedores.setSql(
        QStringLiteral("SELECT ") + kColunasFornecedor
        + QStringLiteral("FROM DESFOR A INNER JOIN DESPES E ON E.CODIF = A.CODIF "
                         "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                         "WHERE E.DATAE <= :DTFIM AND (D.EXTRA = 'N' OR D.BALCO LIKE '3211%') AND E.VADEM <> 0 "
                         "AND (NOT EXISTS (SELECT 1 FROM DESPES X INNER JOIN DESDIS Y ON Y.FICHA = X.FICHA "
                         "WHERE X.VADEM <> 0 AND (Y.EXTRA = 'N' OR Y.BALCO LIKE '3211%') AND ")
        + kFolha + QStringLiteral(") OR A.CODTIP IN ('01','02'))") + FiltroEmpresa(QStringLiteral("D"))
        + QStringLiteral(" UNION SELECT ") + kColunasFornecedor
        + QStringLiteral("FROM DESFOR A INNER JOIN CONDIA_TCE E ON E.FORN_IDENT = A.AUDESP_NUMERO "
                         "WHERE E.DATAE BETWEEN :DTINI AND :DTFIM AND COALESCE(A.INSMF, '') <> ''")
        + FiltroEmpresa(QStringLiteral("E"), QStringLiteral("E.UG")));
    ParametrosPeriodo(fornecedores);
    fornecedores.open();
    // Set before any insert, so the file counts as having data even if every insert below is
    // refused.
    if (!fornecedores.eof())
        ARQUIVOEXPORTAR = true;
    for (; !fornecedores.eof(); fornecedores.next()) {
        const QString insmf = fornecedores.asString(QStringLiteral("INSMF"));
        // The type comes from the stored number's length: "123.456.789-01" (14 characters) gives
        // "1", and "12.345.678/0001-90" (18) gives "2".
        QString tipoPessoa = insmf.size() == 14 ? QStringLiteral("1") : QStringLiteral("2");
        QString documento;
        // With no tax number, the supplier's CODIF becomes the document (width 14) and the type
        // becomes "3".
        if (sagres::NormalizaTexto(insmf).isEmpty()) {
            documento = sagres::NumeroSemPontos(sagres::NormalizaTexto(fornecedores.asString(QStringLiteral("CODIF"))), 14);
            tipoPessoa = QStringLiteral("3");
        } else {
            documento = sagres::NumeroSemPontos(insmf, tipoPessoa == QLatin1String("1") ? 11 : 14);
        }
        platform::Query existe(conexao());
        // The lookup is by document only, not by REF. A number already stored under any reference
        // is skipped. Within this pass, a supplier that both UNION halves return with differing
        // columns is stored once.
        existe.setSql(QStringLiteral("SELECT COUNT(*) EXISTE FROM SAGRES_FORNECEDOR WHERE CPFCNPJ = :CPFCNPJ"));
        existe.setParam(QStringLiteral("CPFCNPJ"), documento);
        existe.open();
        const bool guardado = existe.asInteger(QStringLiteral("EXISTE")) > 0;
        existe.close();
        if (guardado)
            continue;
        try {
            conexao().execute(
                QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME, TIPO, UF, CIDADE) "
                               "VALUES (:CPFCNPJ, :REF, :NOME, :TIPO, :UF, :CIDADE)"),
                {{QStringLiteral("CPFCNPJ"), documento},
                 {QStringLiteral("REF"), REFERENCIA},
                 {QStringLiteral("NOME"), sagres::NormalizaTexto(fornecedores.asString(QStringLiteral("NOME"))).left(80)},
                 {QStringLiteral("TIPO"), tipoPessoa},
                 {QStringLiteral("UF"), sagres::NormalizaTexto(fornecedores.asString(QStringLiteral("UF"))).left(2)},
                 {QStringLiteral("CIDADE"), sagres::NormalizaTexto(fornecedores.asString(QStringLiteral("CEPCI"))).left(80)}});
        } catch (const platform::RecordInUse&) {
            throw;   // held elsewhere: the rebuild ends, worded as such
        } catch (const platform::DatabaseError& recusa) {
            // The row is left out and the next one is tried; the user sees why.
            RegistrarErro(cdsXML_Erros, kSeqFornecedores, tipo, documento,
                          QString::fromUtf8("FORNECEDOR NÃO GRAVADO NA TABELA DO SAGRES [")
                              + fornecedores.asString(QStringLiteral("NOME")).trimmed()
                              + QStringLiteral("]: ") + sagres::ErroDaExcecao(recusa).erro,
                          QString::fromUtf8("CONFIRA O CADASTRO DO FORNECEDOR NO MODULO CONTAS MENU "
                                            "CADASTROS AUXILIARES, 3-FORNECEDORES"));
            // A refused insert marks the file's status the same way as a missing or duplicated
            // registration.
            STATUS_TXT_FORNECEDOR = QStringLiteral("0");
        }
    }
    // A failure goes up to the file's frame, which then writes no file and
    // names the reason; the transaction is dropped with `reconstrucao`.
    reconstrucao.conclui();
    // The event loop gets a turn only once the table is committed.
    QCoreApplication::processEvents();
}
