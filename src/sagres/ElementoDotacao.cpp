/*
 * Decides the element an allocation row sends and checks it against the court's table, logging a
 * failure as an allocation error. ElementoDotacao and VerificaElementoDotacao share semElemento:
 * an element that is empty or "00" is never looked up and goes as "99".
 */
#include "sagres/ElementoDotacao.h"

#include "platform/dataset/clientdataset.h"
#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/uDm_GeraArquivoTxt.h"

namespace sagres {

namespace {

constexpr int kArquivoDotacao = 5;

} // namespace

bool ElementoNaTabela(TdmGeraArquivoTxt& dm, const QString& elemento)
{
    // An inactive dataset means the table was not loaded, and every element passes.
    if (!dm.cdsElemXML.Active())
        return true;
    return dm.cdsElemXML.Locate(QStringLiteral("CODIGO"), {elemento});
}

QString IdentificadorDotacao(ContextoRegistro& r)
{
    return QStringLiteral("CATEC: ") + r.texto("CATEGORIA") + QLatin1Char('.') + r.texto("GRUPO")
        + QLatin1Char('.') + r.texto("MODALIDADE") + QLatin1Char('.') + r.texto("ELEMENTO")
        + QStringLiteral("  - UNIDADE: ") + r.texto("UNIDADE");
}

void ErroDotacao(ContextoRegistro& r, platform::ClientDataSet& erros, const QString& erro)
{
    TdmGeraArquivoTxt& dm = r.dm();
    // The file number is fixed at 5 whatever file the caller is writing.
    dm.RegistrarErro(erros, kArquivoDotacao, QString::fromUtf8("DOTAÇÃO"), IdentificadorDotacao(r), erro,
                     QString::fromUtf8("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS"));
    // Nothing here sets STATUS_TXT back, so one error is enough to leave it at "0".
    dm.STATUS_TXT = QStringLiteral("0");
}

namespace {

bool semElemento(const QString& aparado)
{
    return aparado.isEmpty() || aparado == QLatin1String("00");
}

} // namespace

QString ElementoDotacao(const QString& elemento)
{
    // Only the test trims; the returned text keeps ELEMENTO's blanks.
    return semElemento(platform::trimWin(elemento)) ? QStringLiteral("99") : elemento;
}

void VerificaElementoDotacao(ContextoRegistro& r, platform::ClientDataSet& erros)
{
    const QString elemento = platform::trimWin(r.texto("ELEMENTO"));
    // The lookup uses the trimmed code, which the table must hold in the same case.
    if (!semElemento(elemento) && !ElementoNaTabela(r.dm(), elemento))
        ErroDotacao(r, erros, QString::fromUtf8("ELEMENTO DE DESPESA INVÁLIDO"));
}

} // namespace sagres
