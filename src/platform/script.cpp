// Schema scripts in isql syntax: statements end with the current terminator
// (";" until "SET TERM"), comments and string literals may hold anything.

#include <QRegularExpression>

#include "platform/db.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace platform {

namespace {

// One statement cut from a script, without its terminator and with leading comments and blanks
// stripped; line is 1-based and is what error messages quote.
struct ScriptStatement {
    QString text;
    int line = 1;   // line where the statement starts
};

// Length of the comment or literal starting at i, 0 when none starts there.
qsizetype skipOpaque(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    // A -- comment stops before its newline, so the caller still counts that newline as a plain
    // character.
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        const qsizetype j = s.indexOf(u'\n', i);
        return (j < 0 ? n : j) - i;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const qsizetype j = s.indexOf(QStringLiteral("*/"), i + 2);
        return (j < 0 ? n : j + 2) - i;
    }
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                // A doubled quote is an escaped quote inside the literal: in 'it''s' the scan
                // steps over both and keeps going.
                if (j + 1 < n && s[j + 1] == c) { j += 2; continue; }
                return j + 1 - i;
            }
            ++j;
        }
        return n - i;
    }
    return 0;
}

// Drops leading comments and blanks (for telling statements apart).
QString stripLeadingComments(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) { ++i; continue; }
        // Quotes are not skipped here, since a literal is statement content, not a leading
        // comment.
        if (text[i] != u'\'' && text[i] != u'"') {
            const qsizetype k = skipOpaque(text, i);
            if (k > 0) { i += k; continue; }
        }
        break;
    }
    return text.mid(i).trimmed();
}

QList<ScriptStatement> split(const QString& script)
{
    static const QRegularExpression setTerm(
        QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"), QRegularExpression::CaseInsensitiveOption);
    QList<ScriptStatement> out;
    QString terminator = QStringLiteral(";");
    QString current;
    int line = 1;
    int startLine = 1;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto flush = [&] {
        const QString text = stripLeadingComments(current);
        current.clear();
        if (text.isEmpty())
            return;
        // SET TERM only changes the terminator and is not returned; it must end with the old one,
        // as in "SET TERM ^ ;" and later "SET TERM ; ^".
        const auto m = setTerm.match(text);
        if (m.hasMatch()) {
            terminator = m.captured(1);
            return;
        }
        out << ScriptStatement{text, startLine};
    };
    while (i < n) {
        // While current holds only blanks and comments, startLine follows line, so a statement's
        // line is where its first real text begins.
        if (stripLeadingComments(current).isEmpty())
            startLine = line;
        // Comments and literals are taken whole first, so a terminator inside them never ends a
        // statement.
        const qsizetype k = skipOpaque(script, i);
        if (k > 0) {
            const QString piece = script.mid(i, k);
            line += int(piece.count(u'\n'));
            current += piece;
            i += k;
            continue;
        }
        if (script.mid(i, terminator.size()) == terminator) {
            i += terminator.size();
            flush();
            continue;
        }
        if (script[i] == u'\n')
            ++line;
        current += script[i];
        ++i;
    }
    // Text after the last terminator still counts as a statement.
    flush();
    return out;
}

bool startsWithWords(const QString& text, const QString& words)
{
    const QString simple = upperAscii(text.simplified());
    // Words match whole after collapsing blanks and uppercasing: COMMIT matches "commit  work" but
    // not COMMITTED.
    return simple == words || simple.startsWith(words + u' ');
}

} // namespace

QStringList splitScript(const QString& scriptText)
{
    QStringList out;
    for (const ScriptStatement& s : split(scriptText))
        out << s.text;
    return out;
}

void runScript(Connection& connection, const QString& scriptText)
{
    connection.ensureOpen();
    for (const ScriptStatement& s : split(scriptText)) {
        if (startsWithWords(s.text, QStringLiteral("COMMIT"))) {
            // A COMMIT commits and reopens the transaction only when one is open; otherwise it is
            // dropped.
            if (connection.inTransaction()) {
                connection.commit();
                connection.startTransaction();
            }
            continue;
        }
        // isql's own settings and database commands are not SQL for the server.
        if (startsWithWords(s.text, QStringLiteral("SET SQL DIALECT"))
            || startsWithWords(s.text, QStringLiteral("SET NAMES"))
            || startsWithWords(s.text, QStringLiteral("SET AUTODDL"))
            || startsWithWords(s.text, QStringLiteral("CONNECT"))
            || startsWithWords(s.text, QStringLiteral("CREATE DATABASE")))
            continue;
        Query q(connection);
        q.setParamCheck(false);
        q.setSql(s.text);
        try {
            q.exec();
        } catch (const DatabaseError& e) {
            // A server error is rethrown with the statement's start line prepended, keeping both
            // its codes.
            throw DatabaseError(QStringLiteral("Script line %1: %2").arg(s.line).arg(e.message()),
                                e.errorCode(), e.nativeCode());
        }
    }
}

} // namespace platform
