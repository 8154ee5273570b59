/*
 * Decides for each form class whether showing it is reported to the usage analytics, by matching
 * the class name exactly against a fixed list.
 */
#include "core/InterceptTForm.h"

#include <QMetaObject>

#include <algorithm>
#include <array>

#include "core/uAnalytics.h"

namespace Intercept {

namespace {

// Only this program's own forms; the suite's other programs never run here.
constexpr std::array<const char*, 8> kFormsSemPageView = {
    "TfrmAguardeVista", "TFrmFundo",  "TFrmFundo2", "TFrmFundo3",
    "TFrmFundo4",       "TFrmFundo5", "TFrmAguarde", "TFrmPesquisaEmpresa",
};

} // namespace

bool ExcluidoDePageView(const QString& nomeClasse)
{
    return std::any_of(kFormsSemPageView.begin(), kFormsSemPageView.end(),
                       [&](const char* nome) { return nomeClasse == QLatin1String(nome); });
}

void AoExibir(QWidget* form)
{
    // metaObject gives the most-derived class declaring Q_OBJECT, so the concrete form is reported
    // rather than a base class.
    const QString nomeClasse = QString::fromLatin1(form->metaObject()->className());
    if (!ExcluidoDePageView(nomeClasse))
        RetornaAnalytics().PageView(nomeClasse, nomeClasse);
}

} // namespace Intercept
