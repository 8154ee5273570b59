#pragma once
// Strings between Qt and UNO: both are UTF-16, so they are handed over as
// they are (a conversion through 8-bit text made the cells slow and lossy);
// and the reason of a failed call as the user reads it.

#include <QString>
#include <QUrl>

#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <rtl/ustring.hxx>

#include <exception>
#include <new>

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

// The reason of a failed call, in Portuguese, called inside the handler
// that caught its exception. LibreOffice's own texts are English and name
// its source files ("Binary URP bridge disposed during call at
// ./binaryurp/source/bridge.cxx:615"): the kind of the exception is told
// instead (UNO's exceptions are told apart by their type alone).
// `officeEnded`: the office process is gone (killed, crashed), which every
// call after that meets, whatever its exception says.
inline QString describeCaught(bool officeEnded = false)
{
    const QString ended = QStringLiteral("O LibreOffice Calc terminou durante a execução.");
    if (officeEnded)
        return ended;
    try {
        throw;
    } catch (const css::lang::DisposedException&) {
        return ended;
    } catch (const css::io::IOException&) {
        return QStringLiteral("O LibreOffice Calc não conseguiu ler ou gravar o arquivo.");
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Memória insuficiente para a operação do LibreOffice Calc.");
    } catch (...) {
        return QStringLiteral("O LibreOffice Calc recusou a operação.");
    }
}

} // namespace calcuno
