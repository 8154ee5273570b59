/*
 * Builds the borderless, always-on-top wait window from its designer form, centres it on the
 * primary screen and gives access to its labels and gauge. Each show hides the gauge when its
 * maximum is 1 and resets the caption.
 */
#include "core/UAguardeVista.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "ui_UAguardeVista.h"

TfrmAguardeVista* frmAguardeVista = nullptr;

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent)
    : Intercept::TForm<QWidget>(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TfrmAguardeVista>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // 220 of 255, so the window is slightly see-through.
    setWindowOpacity(220.0 / 255.0);
    ui->Img->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
}

TfrmAguardeVista::~TfrmAguardeVista() = default;

QLabel* TfrmAguardeVista::Img() const { return ui->Img; }
QLabel* TfrmAguardeVista::lblCaption() const { return ui->lblCaption; }
QLabel* TfrmAguardeVista::Lmens1() const { return ui->Lmens1; }
QProgressBar* TfrmAguardeVista::PROGRESS() const { return ui->PROGRESS; }

void TfrmAguardeVista::showEvent(QShowEvent* event)
{
    // Checked on every show, so the gauge's maximum must be set before the window is shown to take
    // effect.
    ui->PROGRESS->setVisible(ui->PROGRESS->maximum() != 1);
    ui->lblCaption->setText(QStringLiteral("Aguarde..."));
    Intercept::TForm<QWidget>::showEvent(event);
}
