#pragma once
// What the program wrote while a test drove a screen: the rows its
// connections to the demo's database inserted, changed or deleted (the
// engine's own count, per connection), the files under the installation's
// folder (but the databases), and the reports it showed. The tests that
// hold "nothing happens" on every screen (a code no record has, a text no
// item of a list has) mark before the action and compare after it.
//
//     telas::Escritas escritas(demo);
//     const telas::Escritas::Marca antes = escritas.marca();
//     ... the action ...
//     EXPECT_EQ(escritas.desde(antes), QStringList());

#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/db.h"

namespace telas {

class Escritas {
public:
    // Watches the installation of folder `pasta`, whose database the main
    // data module is connected to. While it lives, every report preview is
    // counted and closed.
    explicit Escritas(const QString& pasta);
    ~Escritas();

    struct Marca {
        QMap<qint64, qint64> linhas;   // rows written, per connection
        QMap<QString, QString> arquivos;
        int impressos = 0;
    };

    Marca marca();
    // What changed from `antes` to now, for the failure's message; empty
    // when nothing did.
    QStringList desde(const Marca& antes);

private:
    QString m_pasta;
    platform::Connection m_monitor{QStringLiteral("escritas_monitor")};
    int m_impressos = 0;
};

} // namespace telas
