#pragma once
// Qt's own locale of a workstation, for the duration of a scope: pt_BR, or C
// under LANG=C.UTF-8 (the regional settings count C as pt_BR, so screens show
// Brazilian amounts while Qt's own widgets would read C).

#include <QLocale>

namespace testsupport {

class LocaleQt {
public:
    explicit LocaleQt(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleQt() { QLocale::setDefault(m_antes); }
    LocaleQt(const LocaleQt&) = delete;
    LocaleQt& operator=(const LocaleQt&) = delete;

private:
    QLocale m_antes;
};

} // namespace testsupport
