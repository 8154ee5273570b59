/*
 * Takes marks of what the program has written and lists what differs between a mark and now. The
 * constructor opens a monitoring connection of its own and, while the object lives, has every
 * report preview counted and rejected; the destructor removes that hook. A mark holds the rows
 * each other connection has inserted, updated or deleted, every file under the folder but the
 * databases with its size and time, and the count of previews.
 */
#include "escritas.h"

#include <QDirIterator>
#include <QFileInfo>

#include "core/uDm.h"
#include "platform/report/preview.h"
#include "testdb.h"

namespace telas {

Escritas::Escritas(const QString& pasta) : m_pasta(pasta)
{
    // A separate connection, which the query below leaves out by CURRENT_CONNECTION, so only the
    // program's own connections are counted.
    testsupport::openConnection(m_monitor, dm->Conexao.database());
    platform::report::PreviewDialog::setShowHook([this](platform::report::PreviewDialog& p) {
        ++m_impressos;
        p.reject();
    });
}

Escritas::~Escritas()
{
    platform::report::PreviewDialog::setShowHook({});
}

Escritas::Marca Escritas::marca()
{
    Marca m;
    platform::Query q(m_monitor);
    q.setSql(QStringLiteral(
        "SELECT A.MON$ATTACHMENT_ID, R.MON$RECORD_INSERTS + R.MON$RECORD_UPDATES + R.MON$RECORD_DELETES "
        "FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
        "WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    for (q.open(); !q.eof(); q.next())
        m.linhas.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
    // The database files change with every transaction; their rows are
    // counted above.
    QDirIterator it(m_pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.suffix().compare(QLatin1String("fdb"), Qt::CaseInsensitive) == 0)
            continue;
        // Size and modification time in one string, so that a change in either one makes the entry
        // differ.
        m.arquivos.insert(caminho, QString::number(info.size()) + QLatin1Char(' ')
                                       + info.lastModified().toString(Qt::ISODateWithMs));
    }
    m.impressos = m_impressos;
    return m;
}

QStringList Escritas::desde(const Marca& antes)
{
    const Marca agora = marca();
    QStringList mudou;
    // A connection missing from the earlier mark counts from zero: 12 rows now and none before
    // reports 12.
    for (auto it = agora.linhas.cbegin(); it != agora.linhas.cend(); ++it)
        if (it.value() > antes.linhas.value(it.key(), 0))
            mudou << QStringLiteral("linhas gravadas pela conexão %1: %2")
                         .arg(it.key())
                         .arg(it.value() - antes.linhas.value(it.key(), 0));
    for (auto it = agora.arquivos.cbegin(); it != agora.arquivos.cend(); ++it)
        if (antes.arquivos.value(it.key()) != it.value())
            mudou << QStringLiteral("arquivo gravado: ") + it.key();
    for (auto it = antes.arquivos.cbegin(); it != antes.arquivos.cend(); ++it)
        if (!agora.arquivos.contains(it.key()))
            mudou << QStringLiteral("arquivo apagado: ") + it.key();
    if (agora.impressos > antes.impressos)
        mudou << QStringLiteral("relatório impresso");
    return mudou;
}

} // namespace telas
