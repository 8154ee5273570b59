#include "sagres/UOpenDiretorio.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QPushButton>

#include "platform/files.h"
#include "platform/ui/messagebox.h"
#include "ui_UOpenDiretorio.h"

namespace {

const QString kNaoExiste = QString::fromUtf8("Diretório Selecionado Não Existe ou Caminho Inválido!");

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

} // namespace

bool ExisteDiretorio(const QString& caminho)
{
    return !caminho.isEmpty() && QFileInfo(caminho).isDir();
}

void CriaDiretorio(const QString& caminho)
{
    QDir().mkpath(caminho);
}

void TfrmOpenDiretorio::setPerguntaNome(PerguntaNome pergunta)
{
    perguntaNome() = std::move(pergunta);
}

TfrmOpenDiretorio::TfrmOpenDiretorio(const QString& inicial, QWidget* parent)
    : Intercept::TForm<QDialog>(parent), ui(std::make_unique<Ui::TfrmOpenDiretorio>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    modelo = new QFileSystemModel(this);
    modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modelo->setRootPath(QStringLiteral("/"));
    ui->RzShellTree1->setModel(modelo);
    for (int coluna = 1; coluna < modelo->columnCount(); ++coluna)
        ui->RzShellTree1->hideColumn(coluna);
    ui->RzShellTree1->setHeaderHidden(true);
    connect(ui->RzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { RzShellTree1Change(modelo->filePath(atual)); });
    connect(ui->BitNovaPasta, &QPushButton::clicked, this, [this] { BitNovaPastaClick(); });
    connect(ui->BitDeletePasta, &QPushButton::clicked, this, [this] { BitDeletePastaClick(); });
    connect(ui->BitOk, &QPushButton::clicked, this, [this] { BitOkClick(); });
    connect(ui->BitCancelar, &QPushButton::clicked, this, [this] { BitCancelarClick(); });

    // The tree opens on the start folder as its levels are read (nothing is
    // selected until the user picks a folder).
    const QString inicio = QDir::cleanPath(ExisteDiretorio(inicial) ? inicial : QDir::homePath());
    auto abre = [this, inicio] {
        const QModelIndex indice = modelo->index(inicio);
        for (QModelIndex i = indice; i.isValid(); i = i.parent())
            ui->RzShellTree1->expand(i);
        ui->RzShellTree1->scrollTo(indice, QAbstractItemView::PositionAtCenter);
    };
    connect(modelo, &QFileSystemModel::directoryLoaded, this, abre);
    abre();
}

TfrmOpenDiretorio::~TfrmOpenDiretorio() = default;

QString TfrmOpenDiretorio::textoStatus() const
{
    return ui->RzStatusBar1->text();
}

void TfrmOpenDiretorio::selecionaPasta(const QString& caminho)
{
    const QModelIndex indice = modelo->index(QDir::cleanPath(caminho));
    if (indice.isValid())
        ui->RzShellTree1->setCurrentIndex(indice);
    else
        RzShellTree1Change(caminho);
}

void TfrmOpenDiretorio::RzShellTree1Change(const QString& caminho)
{
    QString texto = caminho;
    if (!texto.endsWith(QLatin1Char('/')) && !texto.endsWith(QLatin1Char('\\')))
        texto += QLatin1Char('/');
    ui->RzStatusBar1->setText(texto);
}

void TfrmOpenDiretorio::BitNovaPastaClick()
{
    const QString nome = perguntaNome()(this, QStringLiteral("Nova Pasta"));
    const QString nova = textoStatus() + nome;
    if (ExisteDiretorio(nova))
        platform::ui::information(QString(), QString::fromUtf8("Diretório Já Existe!"), this);
    else
        CriaDiretorio(nova);
    ui->RzStatusBar1->repaint();
}

void TfrmOpenDiretorio::BitDeletePastaClick()
{
    const QString pasta = textoStatus();
    if (ExisteDiretorio(pasta))
        QDir().rmdir(pasta);   // only an empty folder goes; a refusal is not reported
    else
        platform::ui::information(QString(), kNaoExiste, this);
}

void TfrmOpenDiretorio::BitOkClick()
{
    const QString pasta = textoStatus();
    if (pasta != QLatin1String("\\") && ExisteDiretorio(pasta)) {
        DiretorioSelecionado = pasta;
        accept();
        return;
    }
    platform::ui::information(QString(), kNaoExiste, this);
}

void TfrmOpenDiretorio::BitCancelarClick()
{
    DiretorioSelecionado.clear();
    reject();
}
