#include "registrations/CampoDigitado.h"

namespace {

bool ehDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool ehLetra(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool ehPontuacao(const FormatoDigitado& f, QChar c)
{
    static const QString kDigitos = QStringLiteral(" .-/()_");
    static const QString kCodigos = QStringLiteral(" .-/_");
    return (f.tipo == TipoDigitado::Digitos ? kDigitos : kCodigos).contains(c);
}

bool guardado(const FormatoDigitado& f, QChar c)
{
    return ehDigito(c) || (f.tipo == TipoDigitado::LetrasEDigitos && ehLetra(c));
}

QString esperado(const FormatoDigitado& f, int tamanho)
{
    const QString oque = f.tipo == TipoDigitado::Digitos ? QStringLiteral("algarismos")
                                                         : QStringLiteral("letras e algarismos");
    const QString quantos = f.exato ? QStringLiteral("os %1 %2").arg(tamanho).arg(oque)
                                    : QString::fromUtf8("até %1 %2").arg(tamanho).arg(oque);
    return QString::fromUtf8("Informe %1, com ou sem a pontuação (ex.: %2).").arg(quantos, f.exemplo);
}

} // namespace

QString GuardadoDigitado(const FormatoDigitado& formato, const QString& digitado)
{
    QString s;
    for (const QChar c : digitado)
        if (guardado(formato, c))
            s += c.toUpper();
    return s;
}

QString RecusaDigitado(const FormatoDigitado& formato, const QString& digitado, int limite)
{
    const int tamanho = limite > 0 && limite < formato.tamanho ? limite : formato.tamanho;
    bool aceito = true;
    for (const QChar c : digitado)
        aceito = aceito && (guardado(formato, c) || ehPontuacao(formato, c));
    const int n = int(GuardadoDigitado(formato, digitado).size());
    aceito = aceito && (n == 0 ? digitado.trimmed().isEmpty() : formato.exato ? n == tamanho : n <= tamanho);
    if (aceito)
        return {};
    return QString::fromUtf8("%1 inválido: \"%2\". ").arg(formato.nome, digitado.trimmed()) + esperado(formato, tamanho);
}
