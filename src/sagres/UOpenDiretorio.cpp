/*
 * Folder chooser backed by a QStandardItemModel with one root row "/". Each item stores its
 * absolute path and a "read" flag, and holds one blank placeholder child so the expander shows
 * before its subfolders are listed. Opening a row lists its subfolders from disk. Moving the
 * current row writes that row's path, with a trailing "/", into the status bar. Every button reads
 * the status bar back as the chosen folder. Creating or removing a folder calls mkdir or rmdir,
 * lists the parent again and then selects the result. OK accepts only an existing folder that
 * acceptOutputFolder allows.
 */
#include "sagres/UOpenDiretorio.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QPushButton>
#include <QStandardItemModel>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/systemerror.h"
#include "platform/text.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/messagebox.h"
#include "sagres/PastaDeSaida.h"
#include "ui_UOpenDiretorio.h"

namespace {

// Shared by New, Delete and OK when the status text is not an existing folder.
const QString kNaoExiste = QString::fromUtf8("Diretório Selecionado Não Existe ou Caminho Inválido!");

// Item data: the folder's path, and whether its subfolders were read.
constexpr int kCaminho = Qt::UserRole + 1;
// False while the only child is the placeholder; lePasta sets it to true once it has replaced that
// child with the real subfolders.
constexpr int kLido = Qt::UserRole + 2;

// A function-local static, so the default input box is built on first use and a replacement set
// through setPerguntaNome lasts for every dialog after it. A cancelled box gives back `proposto`,
// not an empty string.
TfrmOpenDiretorio::PerguntaNome& perguntaNome()
{
    static TfrmOpenDiretorio::PerguntaNome pergunta = [](QWidget* pai, const QString& proposto) {
        bool ok = false;
        const QString nome = QInputDialog::getText(pai, QStringLiteral("Nova Pasta"), QStringLiteral("Digite o Nome:"),
                                                   QLineEdit::Normal, proposto, &ok);
        return ok ? nome : proposto;
    };
    return pergunta;
}

// Every row starts unread with one blank child, so the view draws an expander even for a folder
// that turns out to have no subfolders.
QStandardItem* novoItem(const QString& nome, const QString& caminho)
{
    auto* item = new QStandardItem(nome);
    item->setEditable(false);
    item->setData(caminho, kCaminho);
    item->setData(false, kLido);
    item->appendRow(new QStandardItem());   // the expander until it is read
    return item;
}

// Avoids a double slash under the root: "/" with "usr" gives "/usr", and "/home" with "docs" gives
// "/home/docs".
QString caminhoDoFilho(const QString& pasta, const QString& nome)
{
    return pasta == QLatin1String("/") ? pasta + nome : pasta + QLatin1Char('/') + nome;
}

} // namespace

// An empty path is false before QFileInfo is asked.
bool ExisteDiretorio(const QString& caminho)
{
    return !caminho.isEmpty() && QFileInfo(caminho).isDir();
}

// The checks run in a fixed order and the first one that fails gives the text: blank, then control
// characters, then "/", then "." or "..". So "  " gets the blank message and "a/b" gets the slash
// message.
QString RecusaNomeDePasta(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return QString::fromUtf8("Digite o nome da nova pasta.");
    for (const QChar c : nome)
        if (platform::isControlChar(c))
            return QString::fromUtf8("O nome da pasta tem uma quebra de linha ou outro caractere de controle. "
                                     "Digite um nome sem esses caracteres.");
    if (nome.contains(QLatin1Char('/')))
        return QString::fromUtf8("O nome \"%1\" tem uma barra (\"/\"). Digite um só nome de pasta, sem barras: "
                                 "a nova pasta fica dentro da pasta selecionada.")
            .arg(nome);
    if (nome == QLatin1String(".") || nome == QLatin1String(".."))
        return QString::fromUtf8("\"%1\" não é nome de pasta. Digite o nome da nova pasta.").arg(nome);
    return {};
}

void TfrmOpenDiretorio::setPerguntaNome(PerguntaNome pergunta)
{
    // Replaces the static box for this dialog and for every later one.
    perguntaNome() = std::move(pergunta);
}

// The tree is read from the disk as it is opened, on the spot: it opens
// already laid out on the start folder and nothing moves afterwards, so a
// click lands on the folder under the pointer.
TfrmOpenDiretorio::TfrmOpenDiretorio(const QString& inicial, QWidget* parent)
    : Intercept::TForm<QDialog>(parent), ui(std::make_unique<Ui::TfrmOpenDiretorio>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    modelo = new QStandardItemModel(this);
    // The single top-level row; each path lookup and each lazy read starts from it.
    modelo->appendRow(novoItem(QStringLiteral("/"), QStringLiteral("/")));
    ui->RzShellTree1->setModel(modelo);
    ui->RzShellTree1->setHeaderHidden(true);
    ui->RzShellTree1->setAnimated(false);
    // Lazy reading: a row's subfolders are listed the first time the view opens it, and after that
    // lePasta returns early.
    connect(ui->RzShellTree1, &QTreeView::expanded, this, [this](const QModelIndex& i) { lePasta(i); });
    // The status bar follows the current row, taking the path stored in the item rather than its
    // display name.
    connect(ui->RzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { RzShellTree1Change(atual.data(kCaminho).toString()); });
    connect(ui->BitNovaPasta, &QPushButton::clicked, this, [this] { BitNovaPastaClick(); });
    connect(ui->BitDeletePasta, &QPushButton::clicked, this, [this] { BitDeletePastaClick(); });
    connect(ui->BitOk, &QPushButton::clicked, this, [this] { BitOkClick(); });
    connect(ui->BitCancelar, &QPushButton::clicked, this, [this] { BitCancelarClick(); });

    // Opens on the start folder (nothing is selected until the user picks
    // a folder).
    inicio = QDir::cleanPath(ExisteDiretorio(inicial) ? inicial : QDir::homePath());
    // indiceDaPasta reads every level on the way down. Expanding the ancestors afterwards calls
    // lePasta again, but the rows are already flagged as read, so nothing is listed twice.
    const QModelIndex indice = indiceDaPasta(inicio);
    for (QModelIndex i = indice.parent(); i.isValid(); i = i.parent())
        ui->RzShellTree1->expand(i);
}

// Centred once the tree has its size, before it is first painted.
void TfrmOpenDiretorio::showEvent(QShowEvent* event)
{
    Intercept::TForm<QDialog>::showEvent(event);
    // Only the first show scrolls, because by then the tree has its real size. Later shows keep
    // wherever the user scrolled to.
    if (centrado)
        return;
    centrado = true;
    ui->RzShellTree1->scrollTo(indiceDaPasta(inicio), QAbstractItemView::PositionAtCenter);
}

TfrmOpenDiretorio::~TfrmOpenDiretorio() = default;

void TfrmOpenDiretorio::lePasta(const QModelIndex& indice)
{
    QStandardItem* item = modelo->itemFromIndex(indice);
    // A row already read, or an index with no item, is left alone. This is what makes repeated
    // expands and lookups cheap.
    if (!item || item->data(kLido).toBool())
        return;
    // Drops the placeholder (and any old children when relePasta calls this). If the folder cannot
    // be listed, entryList is empty and the row ends with no children. Names are sorted
    // case-insensitively and locale-aware.
    item->setData(true, kLido);
    item->removeRows(0, item->rowCount());
    const QString pasta = item->data(kCaminho).toString();
    const QStringList nomes =
        QDir(pasta).entryList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& nome : nomes)
        item->appendRow(novoItem(nome, caminhoDoFilho(pasta, nome)));
}

void TfrmOpenDiretorio::relePasta(const QString& pasta)
{
    const QModelIndex indice = indiceDaPasta(pasta);
    QStandardItem* item = modelo->itemFromIndex(indice);
    // A folder never listed needs nothing: it will be read fresh when it is next opened. A listed
    // one loses its children, which come back as new unread rows.
    if (!item || !item->data(kLido).toBool())
        return;
    item->setData(false, kLido);
    lePasta(indice);
}

QModelIndex TfrmOpenDiretorio::indiceDaPasta(const QString& caminho)
{
    // The path is matched one component at a time against the display names of the rows, reading
    // each level first. For example, "/home/docs" is split into "home" and "docs". "/" has no
    // parts and returns the root row. A relative path, or a missing component, gives an invalid
    // index.
    const QString alvo = QDir::cleanPath(caminho);
    QModelIndex atual = modelo->index(0, 0);
    if (!alvo.startsWith(QLatin1Char('/')))
        return {};
    for (const QString& parte : alvo.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        lePasta(atual);
        QModelIndex proximo;
        for (int linha = 0; linha < modelo->rowCount(atual); ++linha) {
            const QModelIndex filho = modelo->index(linha, 0, atual);
            if (filho.data().toString() == parte) {
                proximo = filho;
                break;
            }
        }
        if (!proximo.isValid())
            return {};
        atual = proximo;
    }
    return atual;
}

QString TfrmOpenDiretorio::textoStatus() const
{
    // The status text doubles as the current folder that every button acts on.
    return ui->RzStatusBar1->text();
}

void TfrmOpenDiretorio::selecionaPasta(const QString& caminho)
{
    const QModelIndex indice = indiceDaPasta(caminho);
    // A path not in the tree (for instance, one that no longer exists) still becomes the status
    // text, so the buttons see it and report it.
    if (!indice.isValid()) {
        RzShellTree1Change(caminho);
        return;
    }
    for (QModelIndex i = indice.parent(); i.isValid(); i = i.parent())
        ui->RzShellTree1->expand(i);
    // Setting the current index fires currentChanged, which also updates the status bar.
    ui->RzShellTree1->setCurrentIndex(indice);
    ui->RzShellTree1->scrollTo(indice);
}

void TfrmOpenDiretorio::RzShellTree1Change(const QString& caminho)
{
    QString texto = caminho;
    // "/tmp" becomes "/tmp/", while "/" and a path already ending in "\" stay as they are.
    if (!texto.endsWith(QLatin1Char('/')) && !texto.endsWith(QLatin1Char('\\')))
        texto += QLatin1Char('/');
    ui->RzStatusBar1->setText(texto);
}

// The new folder is one level inside the selected one, named by one name;
// once made, the tree shows it selected.
void TfrmOpenDiretorio::BitNovaPastaClick()
{
    // The status text always ends in a separator, so nova is pasta + nome with nothing in between:
    // "/tmp/" with "x" gives "/tmp/x".
    const QString pasta = textoStatus();
    if (!ExisteDiretorio(pasta)) {
        platform::ui::information(QString(), kNaoExiste, this);
        return;
    }
    const QString nome = perguntaNome()(this, QStringLiteral("Nova Pasta"));
    if (const QString recusa = RecusaNomeDePasta(nome); !recusa.isEmpty()) {
        platform::ui::warning(QStringLiteral("Nova Pasta"), recusa, this);
        return;
    }
    const QString nova = pasta + nome;
    // Only an existing folder is caught here. A file with the same name gets through to mkdir,
    // which fails and shows the system's reason.
    if (ExisteDiretorio(nova)) {
        platform::ui::information(QString(), QString::fromUtf8("Diretório Já Existe!"), this);
        return;
    }
    // errno is copied straight away, before other calls can overwrite it. The 0777 mode is then
    // reduced by the process umask.
    if (::mkdir(QFile::encodeName(nova).constData(), 0777) != 0) {
        const int erro = errno;
        platform::ui::information(QString(), QString::fromUtf8("A pasta \"%1\" não foi criada: %2.")
                                                 .arg(nova, platform::systemErrorText(erro)),
                                  this);
        return;
    }
    // The parent is listed again first, so the new row exists when selecionaPasta looks it up.
    relePasta(pasta);
    selecionaPasta(nova);
}

// Only an empty folder can go, never one of the installation's own, and
// only after the user said yes.
void TfrmOpenDiretorio::BitDeletePastaClick()
{
    const QString pasta = textoStatus();
    if (!ExisteDiretorio(pasta)) {
        platform::ui::information(QString(), kNaoExiste, this);
        return;
    }
    // cleanPath removes the trailing "/" ("/tmp/x/" becomes "/tmp/x"). The installation check,
    // rmdir and the parent lookup below all need the bare path.
    const QString semBarra = QDir::cleanPath(pasta);
    if (sagres::PastaDaInstalacao(semBarra)) {
        platform::ui::warning(QString::fromUtf8("Atenção"),
                              QString::fromUtf8("A pasta \"%1\" é uma pasta da instalação do programa e não é "
                                                "excluída.")
                                  .arg(semBarra),
                              this);
        return;
    }
    // "No" is the default button, so pressing Enter does not delete.
    const int resposta = platform::ui::question(
        QString::fromUtf8("Confirmação"),
        QString::fromUtf8("Deseja realmente excluir a pasta \"%1\"?").arg(semBarra), this, platform::ui::btNo);
    if (resposta != platform::ui::mrYes)
        return;
    // rmdir only removes an empty folder. A folder with contents fails, and the system's error
    // text is shown.
    if (::rmdir(QFile::encodeName(semBarra).constData()) != 0) {
        const int erro = errno;
        platform::ui::information(QString(), QString::fromUtf8("A pasta \"%1\" não foi excluída: %2.")
                                                 .arg(semBarra, platform::systemErrorText(erro)),
                                  this);
        return;
    }
    // The parent of "/tmp/x" is "/tmp". It is listed again so the removed row disappears, and it
    // is selected so the status text no longer names a folder that is gone.
    const QString mae = QFileInfo(semBarra).path();
    relePasta(mae);
    selecionaPasta(mae);
}

// A folder no output is written into (the one folder check of every screen
// and command) is refused here already, naming it; the dialog stays.
void TfrmOpenDiretorio::BitOkClick()
{
    const QString pasta = textoStatus();
    // A bare "\" is refused outright. Any other text must be an existing folder.
    if (pasta == QLatin1String("\\") || !ExisteDiretorio(pasta)) {
        platform::ui::information(QString(), kNaoExiste, this);
        return;
    }
    if (!platform::ui::acceptOutputFolder(this, pasta))
        return;
    // Stored exactly as the status text, so it keeps the trailing separator.
    DiretorioSelecionado = pasta;
    accept();
}

void TfrmOpenDiretorio::BitCancelarClick()
{
    // Cleared so a caller that reads it after cancel finds it empty.
    DiretorioSelecionado.clear();
    reject();
}
