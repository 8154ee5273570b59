#pragma once
// Strings between Qt and UNO: both are UTF-16, so they are handed over as
// they are (a conversion through 8-bit text made the cells slow and lossy).

#include <QString>
#include <QUrl>

#include <com/sun/star/uno/Exception.hpp>
#include <rtl/ustring.hxx>

namespace calcuno {

inline rtl::OUString toUno(const QString& text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), sal_Int32(text.size()));
}

inline QString fromUno(const rtl::OUString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

inline rtl::OUString fileUrl(const QString& path)
{
    return toUno(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

inline QString describe(const css::uno::Exception& e)
{
    const QString message = fromUno(e.Message);
    return message.isEmpty() ? QStringLiteral("erro do LibreOffice") : message;
}

} // namespace calcuno
