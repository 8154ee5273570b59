/*
 * Turns a commitment's free tender fields into the court's fixed forms. NumeroLicitacao rebuilds
 * the process number from number and year, adding a century to short years from the given table.
 * ModalidadeLicitacao returns the code of the first table text found.
 */
#include "sagres/Licitacao.h"

#include "platform/text.h"
#include "sagres/uFormatacaoSagres.h"

namespace sagres {

namespace {

// False for empty text; otherwise true only if SomenteDigitos keeps every character.
bool soDigitos(const QString& texto)
{
    return !texto.isEmpty() && SomenteDigitos(texto).size() == texto.size();
}

} // namespace

QString NumeroLicitacao(const QString& numlic, const SeculosLicitacao& seculos)
{
    if (numlic.isEmpty())
        return {};
    const int barra = numlic.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return ZerosAEsquerda(numlic, 9);
    // "123456/23" keeps "23456"; with kSeculosEmpenhos, "2" gives "2023", so the result is
    // "234562023".
    const QString numero = numlic.left(barra).right(5);
    const QString ano = platform::trimWin(numlic.mid(barra + 1, 10));
    if (ano.size() == 4 && soDigitos(ano))
        return ZerosAEsquerda(numero + ano, 9);
    const QChar primeiro = ano.isEmpty() ? QChar() : ano.at(0);
    if (!ano.isEmpty() && seculos.anos2000.contains(primeiro))
        return ZerosAEsquerda(numero + QStringLiteral("20") + ano, 9);
    if (!ano.isEmpty() && seculos.anos1900.contains(primeiro))
        return ZerosAEsquerda(numero + QStringLiteral("19") + ano, 9);
    // A year matching no rule, such as "ab", returns the number part unpadded.
    return numero;
}

QString ModalidadeLicitacao(const QString& licit, const TabelaModalidades& tabela)
{
    // Table order decides when several texts occur.
    for (const TextoModalidade& t : tabela)
        if (licit.contains(QLatin1String(t.texto), Qt::CaseSensitive))
            return QLatin1String(t.modalidade);
    return QStringLiteral("9");
}

} // namespace sagres
