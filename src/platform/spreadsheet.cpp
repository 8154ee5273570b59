// The program's side of the Calc bridge: finds and loads the module at first
// use, and turns its answers into SpreadsheetErrors.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/calclock.h"
#include "platform/calcprofile.h"
#include "platform/inputfile.h"
#include "platform/readfiles.h"
#include "platform/replacingfile.h"
#include "platform/spreadsheet.h"
#include "platform/spreadsheet_module.h"
#include "platform/text.h"

#ifndef MORVA_CALC_MODULE_DIR
#define MORVA_CALC_MODULE_DIR ""
#endif

namespace platform {

namespace {

const char kModuleName[] = "libmorva_calc.so";
const char kExcel97[] = "MS Excel 97";
// The default font of new workbooks: Excel's for .xls. Calc draws it with its
// metric twin (Liberation Sans), so widths and line breaks stay as designed.
const char kDefaultFont[] = "Arial";
constexpr double kDefaultFontPoints = 10;

[[noreturn]] void failSpreadsheet(const QString& what, const QString& reason)
{
    throw SpreadsheetError(reason.isEmpty() ? what : what + QStringLiteral("\r\r") + reason);
}

// Where the module may be: MORVA_CALC_MODULE names it outright; else beside
// the program, then in the build's module folder.
QStringList moduleCandidates()
{
    const QString fromEnv = qEnvironmentVariable("MORVA_CALC_MODULE");
    if (!fromEnv.isEmpty())
        return {fromEnv};
    QStringList paths;
    if (QCoreApplication::instance())
        paths << QDir(QCoreApplication::applicationDirPath()).filePath(kModuleName);
    if (qstrlen(MORVA_CALC_MODULE_DIR) > 0)
        paths << QDir(QString::fromLocal8Bit(MORVA_CALC_MODULE_DIR)).filePath(kModuleName);
    return paths;
}

// The start function of the module, loaded once per path and never unloaded
// (the objects it makes live in its code).
calcmodule::StartFunction moduleStartFunction()
{
    static QMutex mutex;   // a Calc may be started in the background
    const QMutexLocker locker(&mutex);
    static QHash<QString, calcmodule::StartFunction> loaded;
    QString reasons;
    for (const QString& path : moduleCandidates()) {
        if (calcmodule::StartFunction known = loaded.value(path))
            return known;
        if (!QFileInfo::exists(path)) {
            reasons += QStringLiteral("%1: arquivo não encontrado\r").arg(path);
            continue;
        }
        auto* library = new QLibrary(path);
        if (!library->load()) {
            // The loader's own text is English: it names a library of
            // LibreOffice that is missing or of another version.
            reasons += QStringLiteral("%1: o módulo não pôde ser carregado (falta uma biblioteca do LibreOffice, "
                                      "ou ela é de outra versão)\r")
                           .arg(path);
            delete library;
            continue;
        }
        auto function = reinterpret_cast<calcmodule::StartFunction>(library->resolve(calcmodule::kStartSymbol));
        if (function) {
            loaded.insert(path, function);
            return function;
        }
        reasons += QStringLiteral("%1: módulo incompatível\r").arg(path);
        library->unload();
        delete library;
    }
    if (reasons.isEmpty())
        reasons = QStringLiteral("módulo de planilhas não instalado");
    reasons.chop(reasons.endsWith(QLatin1Char('\r')) ? 1 : 0);
    failSpreadsheet(calcMissingMessage(), reasons);
}

// Excel counts a column in digits of its standard font plus a margin of 5
// pixels to a 7-pixel digit, and the .xls keeps that count (margin
// included) in 1/256 of a digit; a spreadsheet program shows n characters
// for a count within a few 1/256 of n + 5/7. Calc keeps widths in 1/100 mm
// and writes them to the .xls divided by its digit of the workbook's default
// font, Arial 10 (or its metric twin Liberation Sans): the digit's advance
// of 1139/2048 em as Calc measures it, in whole twips (111, not the exact
// 111.2, which made wide columns read a fraction too many characters).
constexpr double kDigitTwips = int(kDefaultFontPoints * 20 * 1139 / 2048);
constexpr double kDigitWidth = kDigitTwips * 2540.0 / 1440.0;   // 1/100 mm
constexpr double kMargin = 5.0 / 7.0;   // in digits

int charactersToWidth(int characters)
{
    return qRound((characters + kMargin) * kDigitWidth);
}

int widthToCharacters(int hundredthsOfMm)
{
    return qRound(hundredthsOfMm / kDigitWidth - kMargin);
}

// Why a file could not be written where Calc writes: its own words, or the
// full disk it does not name.
QString storeFailure(const QString& folder, const QString& calcReason)
{
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) == 0
        && quint64(disk.f_bavail) * disk.f_frsize < 1024 * 1024)
        return systemErrorText(ENOSPC) + QStringLiteral(" (%1).").arg(folder);
    return calcReason;
}

// What a save failed on: "Não foi possível salvar a planilha em "<path>".".
QString saveFailureText(const QString& path)
{
    return QStringLiteral("Não foi possível salvar a planilha em \"%1\".").arg(path);
}

// Where a workbook may be saved, asked before Calc is told. A path that is
// no regular file (a folder, a device) is the save's failure with the
// system's reason. An output is never saved over a file the program reads
// (its database, a template, a court table), into one of its folders, over a
// database or program anywhere, or over a file of another kind
// (outputkinds.h): refused naming what it is. The program's own file (a
// template it keeps where it reads it) is written in its folder, and still
// replaces only an empty file or a workbook.
void refuseTarget(const QString& path, ReplacingFile::Role role)
{
    const QString target = QFileInfo(path).absoluteFilePath();
    int error = 0;
    if (isSpecialPath(target, error))
        failSpreadsheet(saveFailureText(path), systemErrorText(error) + QLatin1Char('.'));
    const QString refusal = role == ReplacingFile::Role::Output
                                ? outputRefusalText(target, ContentKind::Workbook)
                                : kindRefusalText(target, contentKindAt(target), ContentKind::Workbook);
    if (!refusal.isEmpty())
        throw SpreadsheetError(refusal);
}

// Copies the file Calc wrote over the target, through a ReplacingFile; false
// with why not (as it follows the file's name, ReplacingFile::reasonText).
bool copyOver(const QString& source, const QString& target, ReplacingFile::Role role, QString& reason)
{
    QFile input(source);
    ReplacingFile output(target, role);
    auto failed = [&](int error) {
        reason = error ? systemErrorText(error) : output.reasonText();
        return false;
    };
    if (!input.open(QIODevice::ReadOnly))
        return failed(EIO);
    if (!output.open())
        return failed(0);
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(1 << 20);
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError)
            return failed(EIO);
        if (!output.write(chunk))
            return failed(0);
    }
    return output.commit() || failed(0);
}

void check(bool ok, calcmodule::Document& document, const QString& what)
{
    if (!ok)
        failSpreadsheet(what, document.lastError());
}

} // namespace

QString calcMissingMessage()
{
    return QStringLiteral("Não foi possível usar o LibreOffice Calc, necessário para gerar planilhas.\r"
                          "Verifique se o LibreOffice Calc está instalado neste computador.");
}

// ---------------------------------------------------------------- addresses

QString columnLetters(int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

bool parseCellAddress(const QString& address, int* row, int* column)
{
    static const QRegularExpression pattern(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([1-9][0-9]{0,6})$"));
    const QRegularExpressionMatch m = pattern.match(address.trimmed());
    if (!m.hasMatch())
        return false;
    int c = 0;
    for (const QChar ch : m.captured(1).toUpper())
        c = c * 26 + (ch.unicode() - u'A' + 1);
    *column = c;
    *row = m.captured(2).toInt();
    return true;
}

namespace {

struct Range {
    int firstRow, firstColumn, lastRow, lastColumn;
};

Range parseRange(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    Range r{};
    if (parts.size() > 2 || !parseCellAddress(parts.first(), &r.firstRow, &r.firstColumn))
        throw SpreadsheetError(QStringLiteral("Endereço de célula inválido: \"%1\"").arg(text));
    r.lastRow = r.firstRow;
    r.lastColumn = r.firstColumn;
    if (parts.size() == 2 && !parseCellAddress(parts.last(), &r.lastRow, &r.lastColumn))
        throw SpreadsheetError(QStringLiteral("Endereço de célula inválido: \"%1\"").arg(text));
    return r;
}

bool holdsControlChar(const CellValue& cell)
{
    return cell.kind() == CellValue::Text
           && std::any_of(cell.asText().cbegin(), cell.asText().cend(), [](QChar c) { return isControlChar(c); });
}

// The rows as every cell goes to Calc: no text holds a control character
// (line breaks, TAB, ESC, DEL, the C1 controls), each is a blank, as in the
// court's fixed-width files; the court reads these workbooks too. Rows
// without one go as they are.
QList<CellRow> cellsWithoutControlChars(const QList<CellRow>& rows)
{
    const bool clean = std::none_of(rows.cbegin(), rows.cend(), [](const CellRow& row) {
        return std::any_of(row.cbegin(), row.cend(), holdsControlChar);
    });
    if (clean)
        return rows;
    QList<CellRow> cleaned = rows;
    for (CellRow& row : cleaned)
        for (CellValue& cell : row)
            if (holdsControlChar(cell))
                // The apostrophe keeps a text that starts with one as it is.
                cell = CellValue::text(QLatin1Char('\'') + replaceControlChars(cell.asText()));
    return cleaned;
}

} // namespace

// ---------------------------------------------------------------- worksheet

Worksheet::Worksheet(std::shared_ptr<calcmodule::Document> document, int index, QString where)
    : m_document(std::move(document)), m_index(index), m_where(std::move(where))
{
}

void Worksheet::select() const
{
    // The reason says which: a workbook with fewer sheets, or Calc gone.
    check(m_document->selectSheet(m_index - 1), *m_document,
          QStringLiteral("Não foi possível usar a planilha %1 %2.").arg(m_index).arg(m_where));
}

QString Worksheet::name() const
{
    select();
    return m_document->sheetName();
}

void Worksheet::rename(const QString& name)
{
    select();
    check(m_document->renameSheet(name), *m_document,
          QStringLiteral("Não foi possível dar o nome \"%1\" à planilha %2.").arg(name).arg(m_index));
}

void Worksheet::writeRows(int row, int column, const QList<CellRow>& rows)
{
    if (rows.isEmpty())
        return;
    select();
    check(m_document->writeBlock(row - 1, column - 1, cellsWithoutControlChars(rows)), *m_document,
          QStringLiteral("Falha ao escrever as linhas %1 a %2 da planilha.").arg(row).arg(row + rows.size() - 1));
}

void Worksheet::writeCell(int row, int column, const CellValue& value)
{
    writeRows(row, column, {CellRow{value}});
}

void Worksheet::writeCell(const QString& address, const CellValue& value)
{
    const Range r = parseRange(address);
    writeCell(r.firstRow, r.firstColumn, value);
}

void Worksheet::setBold(const QString& range)
{
    const Range r = parseRange(range);
    select();
    check(m_document->setBold(r.firstRow - 1, r.firstColumn - 1, r.lastRow - 1, r.lastColumn - 1), *m_document,
          QStringLiteral("Falha ao pôr em negrito as células %1.").arg(range));
}

void Worksheet::setBold(int row, int column)
{
    setBold(columnLetters(column) + QString::number(row));
}

void Worksheet::setColumnWidth(int column, int characters)
{
    select();
    check(m_document->setColumnWidth(column - 1, charactersToWidth(characters)), *m_document,
          QStringLiteral("Falha ao definir a largura da coluna %1.").arg(columnLetters(column)));
}

void Worksheet::setColumnWidth(const QString& address, int characters)
{
    setColumnWidth(parseRange(address).firstColumn, characters);
}

bool Worksheet::isBold(const QString& address) const
{
    const Range r = parseRange(address);
    select();
    bool bold = false;
    check(m_document->isBold(r.firstRow - 1, r.firstColumn - 1, &bold), *m_document,
          QStringLiteral("Falha ao ler a célula %1.").arg(address));
    return bold;
}

bool Worksheet::isEmpty(const QString& address) const
{
    const Range r = parseRange(address);
    select();
    bool empty = false;
    check(m_document->isEmptyCell(r.firstRow - 1, r.firstColumn - 1, &empty), *m_document,
          QStringLiteral("Falha ao ler a célula %1.").arg(address));
    return empty;
}

int Worksheet::columnWidth(int column) const
{
    select();
    int width = 0;
    check(m_document->columnWidth(column - 1, &width), *m_document,
          QStringLiteral("Falha ao ler a largura da coluna %1.").arg(columnLetters(column)));
    return widthToCharacters(width);
}

// ---------------------------------------------------------------- document

SpreadsheetDocument::SpreadsheetDocument(std::shared_ptr<SpreadsheetApp> app, calcmodule::Document* document,
                                         QString where)
    : m_app(std::move(app)), m_document(document), m_where(std::move(where))
{
}

SpreadsheetDocument::~SpreadsheetDocument()
{
    if (!m_shown && !m_closed)
        m_document->close();
}

int SpreadsheetDocument::sheetCount() const
{
    const int count = m_document->sheetCount();
    check(count >= 0, *m_document, QStringLiteral("Falha ao contar as planilhas da pasta de trabalho."));
    return count;
}

Worksheet SpreadsheetDocument::sheet(int index) const
{
    if (index < 1 || index > sheetCount())
        throw SpreadsheetError(QStringLiteral("Planilha %1 não encontrada %2.").arg(index).arg(m_where));
    return Worksheet(m_document, index, m_where);
}

Worksheet SpreadsheetDocument::sheet(const QString& name) const
{
    const int count = sheetCount();
    // A sheet whose name cannot be read (Calc ended meanwhile) is that
    // failure, never a sheet that is not there.
    const QString reading = QStringLiteral("Falha ao ler os nomes das planilhas %1.").arg(m_where);
    for (int i = 0; i < count; ++i) {
        check(m_document->selectSheet(i), *m_document, reading);
        const QString found = m_document->sheetName();
        check(!found.isEmpty(), *m_document, reading);
        if (found.compare(name, Qt::CaseInsensitive) == 0)
            return Worksheet(m_document, i + 1, m_where);
    }
    throw SpreadsheetError(QStringLiteral("Planilha \"%1\" não encontrada %2.").arg(name, m_where));
}

Worksheet SpreadsheetDocument::appendSheet(const QString& name)
{
    check(m_document->appendSheet(name), *m_document,
          QStringLiteral("Não foi possível criar a planilha \"%1\".").arg(name));
    return Worksheet(m_document, sheetCount(), m_where);
}

void SpreadsheetDocument::saveAs(const QString& path, ReplacingFile::Role role)
{
    const QFileInfo target(path);
    const QString failure = saveFailureText(path);
    refuseTarget(path, role);
    m_app->releaseLock(target.absoluteFilePath());
    int error = 0;
    const bool writable = role == ReplacingFile::Role::Output ? canReplaceFile(target.absoluteFilePath(), error)
                                                              : canCreateFileIn(target.absolutePath(), error);
    if (!writable)
        failSpreadsheet(failure, systemErrorText(error) + QLatin1Char('.'));
    const QString staged = m_app->m_profile->stagingFile();
    if (!m_document->storeTo(staged, QString::fromLatin1(kExcel97))) {
        QFile::remove(staged);
        failSpreadsheet(failure, storeFailure(QFileInfo(staged).absolutePath(), m_document->lastError()));
    }
    QString reason;
    const bool copied = copyOver(staged, target.absoluteFilePath(), role, reason);
    QFile::remove(staged);
    if (!copied)
        failSpreadsheet(failure, reason + QLatin1Char('.'));
}

void SpreadsheetDocument::saveAsBound(const QString& path)
{
    // Calc writes there itself: the path passes the rule of every output first.
    refuseTarget(path, ReplacingFile::Role::Output);
    m_app->releaseLock(QFileInfo(path).absoluteFilePath());
    check(m_document->storeAs(QFileInfo(path).absoluteFilePath(), QString::fromLatin1(kExcel97)), *m_document,
          saveFailureText(path));
}

void SpreadsheetDocument::show()
{
    m_document->setSaveFilter(QString::fromLatin1(kExcel97));
    check(m_document->show(), *m_document, QStringLiteral("Não foi possível mostrar a planilha."));
    m_shown = true;
    m_app->m_profile->keepForOffice();   // the office now stays with the user
}

void SpreadsheetDocument::close()
{
    if (m_closed)
        return;
    m_closed = true;
    check(m_document->close(), *m_document, QStringLiteral("Não foi possível fechar a planilha."));
}

// ---------------------------------------------------------------- application

SpreadsheetApp::SpreadsheetApp(calcmodule::Office* office, std::unique_ptr<CalcProfile> profile)
    : m_office(office), m_profile(std::move(profile))
{
}

SpreadsheetApp::~SpreadsheetApp()
{
    delete m_office;   // the office ends first, then its profile goes
}

std::shared_ptr<SpreadsheetApp> SpreadsheetApp::start(Mode mode)
{
    const calcmodule::StartFunction startOffice = moduleStartFunction();
    removeStaleCalcProfiles();
    removeStaleOfficePipes();
    QString error;
    std::unique_ptr<CalcProfile> profile = CalcProfile::acquire(&error);
    if (!profile)
        failSpreadsheet(calcMissingMessage(), error);
    calcmodule::StartOptions options;
    options.sofficeBinary = qEnvironmentVariable("MORVA_SOFFICE");
    options.visibleDocuments = mode == Mode::CanShow;
    options.profile = profile->path();
    options.profileLock = profile->lockDescriptor();
    calcmodule::Office* office = startOffice(calcmodule::kInterfaceVersion, &options, &error);
    if (!office)
        failSpreadsheet(calcMissingMessage(), error);
    return std::shared_ptr<SpreadsheetApp>(new SpreadsheetApp(office, std::move(profile)));
}

void SpreadsheetApp::releaseLock(const QString& path) const
{
    releaseStaleDocumentLock(path, m_profile->path());
}

std::unique_ptr<SpreadsheetDocument> SpreadsheetApp::adopt(calcmodule::Document* document, const QString& what,
                                                           const QString& where)
{
    if (!document)
        failSpreadsheet(what, m_office->lastError());
    return std::unique_ptr<SpreadsheetDocument>(new SpreadsheetDocument(shared_from_this(), document, where));
}

std::unique_ptr<SpreadsheetDocument> SpreadsheetApp::newWorkbook()
{
    std::unique_ptr<SpreadsheetDocument> book =
        adopt(m_office->newDocument(), QStringLiteral("O LibreOffice Calc não criou a pasta de trabalho."),
              QStringLiteral("na pasta de trabalho nova"));
    check(book->m_document->setDefaultFont(QString::fromLatin1(kDefaultFont), kDefaultFontPoints), *book->m_document,
          QStringLiteral("Não foi possível definir a fonte da pasta de trabalho."));
    for (int i = 1; i <= book->sheetCount(); ++i)
        book->sheet(i).rename(QStringLiteral("Plan%1").arg(i));
    return book;
}

namespace {

// Whether the file begins as a workbook does: an OLE2 compound file (.xls)
// or a ZIP archive (.xlsx, .ods). Calc would take anything else for a text
// to import, and a template of random bytes would then be told as a
// template without its sheets.
bool beginsAsWorkbook(int fd)
{
    static const QByteArray kOle2 = QByteArray::fromHex("D0CF11E0A1B11AE1");
    static const QByteArray kZip = QByteArrayLiteral("PK\x03\x04");
    char head[8] = {};
    const ssize_t n = ::pread(fd, head, sizeof head, 0);
    const QByteArray start(head, n > 0 ? int(n) : 0);
    return start.startsWith(kOle2) || start.startsWith(kZip);
}

} // namespace

void checkSpreadsheetInput(const QString& path)
{
    InputFile file;
    if (file.open(path, FileKind::Workbook) != InputFile::Opened)
        throw SpreadsheetError(file.failureText());
    if (file.handle() >= 0 && !beginsAsWorkbook(file.handle()))
        throw SpreadsheetError(readFailureText(path, FileKind::Workbook,
                                               QString::fromUtf8("o arquivo não é uma planilha (.xls, .xlsx ou .ods)")));
}

std::unique_ptr<SpreadsheetDocument> SpreadsheetApp::openWorkbook(const QString& path)
{
    checkSpreadsheetInput(path);
    const QString file = QFileInfo(path).absoluteFilePath();
    releaseLock(file);
    return adopt(m_office->loadDocument(file, false), QStringLiteral("Não foi possível abrir a planilha \"%1\".").arg(path),
                 QStringLiteral("na pasta de trabalho \"%1\"").arg(path));
}

std::unique_ptr<SpreadsheetDocument> SpreadsheetApp::openTemplate(const QString& path)
{
    checkSpreadsheetInput(path);
    return adopt(m_office->loadDocument(QFileInfo(path).absoluteFilePath(), true),
                 QStringLiteral("Não foi possível abrir o modelo \"%1\".").arg(path),
                 QStringLiteral("no modelo \"%1\"").arg(path));
}

bool SpreadsheetApp::canShowDocuments() const
{
    return m_office->canShowDocuments();
}

int rowsPerBlock(int total)
{
    return std::clamp(total / 10, 100, 1000);
}

} // namespace platform
