/*
 * Sets up the look the whole application shares. It loads Qt's Brazilian Portuguese translations
 * once per application object, darkens the disabled-state text colours of the application palette,
 * and draws the program icon at seven sizes from 16 to 256 pixels.
 */
#include "app/uAparencia.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTranslator>

#include "platform/ui/qttexts.h"

bool CarregaTraducoesQt(QApplication& app)
{
    // Remembers the installed translator, so a second call returns true without loading again; the
    // destroyed connection below resets it so that a later QApplication loads afresh.
    static QTranslator* traducao = nullptr;
    if (traducao)
        return true;
    auto* t = new QTranslator(&app);
    if (!t->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The translator was never installed, so it is freed here and a later call may try again.
        delete t;
        return false;
    }
    app.installTranslator(t);
    // Installed last, asked first: the words Qt's translation lacks.
    app.installTranslator(new platform::ui::QtTextsInPortuguese(&app));
    traducao = t;
    QObject::connect(&app, &QObject::destroyed, [] { traducao = nullptr; });
    return true;
}

void AplicaContraste(QApplication& app)
{
    QPalette paleta = app.palette();
    paleta.setColor(QPalette::Disabled, QPalette::Text, QColor(0x30, 0x30, 0x30));
    paleta.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x50, 0x50, 0x50));
    paleta.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x66, 0x66, 0x66));
    app.setPalette(paleta);
}

QIcon IconePrograma()
{
    QIcon icone;
    for (const int lado : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(QColor(0, 128, 128));   // the teal of the error grid and the side bar
        // The corner radius is 18% of the side: at 32 pixels it is 0.18 × 32 = 5.76.
        pintor.drawRoundedRect(QRectF(0, 0, lado, lado), lado * 0.18, lado * 0.18);
        QFont fonte = pintor.font();
        fonte.setBold(true);
        // The letter is 62% of the side, truncated to whole pixels: at 48 this is 0.62 × 48 =
        // 29.76, giving 29.
        fonte.setPixelSize(int(lado * 0.62));
        pintor.setFont(fonte);
        pintor.setPen(Qt::white);
        pintor.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("M"));
        pintor.end();
        icone.addPixmap(p);
    }
    return icone;
}
