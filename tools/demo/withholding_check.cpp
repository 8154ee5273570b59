// The withholdings reach the court as the taxes they are: every budget
// revenue sheet a payment withholds to goes to the SAGRES withholding files
// ("Retencao.txt", "RetencaoRestos.txt") with the kind its code gives
// (sagres/TipoRetencao.h: "1" the service tax, "2" the income tax withheld,
// "5" another withholding), and that kind is the tax its code names and its
// flags mark (the yearly expense sheet's ISSQN and IRRF): so no income tax
// goes as the service tax, nor the service tax as another withholding.

#include <QSqlQuery>

#include "demo.h"
#include "law_checks.h"
#include "sagres/TipoRetencao.h"

namespace demo {

namespace {

// The kind a code's name gives: the first tax the name names.
struct TaxName {
    const char* nome;
    const char* tipo;
};
const TaxName kTaxNames[] = {
    {"Imposto sobre Serviços", "1"},
    {"Imposto sobre a Renda", "2"},
};

QString kindOfName(const QString& nome)
{
    for (const TaxName& t : kTaxNames)
        if (nome.startsWith(QString::fromUtf8(t.nome), Qt::CaseInsensitive))
            return QLatin1String(t.tipo);
    return QLatin1String(sagres::kOutraRetencao);
}

// The kind the sheet's flags mark ("5" when neither tax's).
QString kindOfFlags(const QString& issqn, const QString& irrf)
{
    if (issqn.trimmed() == QLatin1String("S"))
        return QStringLiteral("1");
    if (irrf.trimmed() == QLatin1String("S"))
        return QStringLiteral("2");
    return QLatin1String(sagres::kOutraRetencao);
}

}  // namespace

QString checkWithholdingKinds(Demo& d)
{
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT F.FICHA, F.CODRE, T.NOMRE, F.ISSQN, F.IRRF FROM RECDIS F LEFT JOIN RECTAB T ON T.CODRE = F.CODRE "
             "WHERE F.EXTRA = 'N' AND EXISTS (SELECT 1 FROM DESCSUB S WHERE S.FICHA = F.FICHA) ORDER BY F.FICHA"));
         q.next();) {
        const QString codre = q.value(1).toString().trimmed(), nome = q.value(2).toString().trimmed();
        const QString tipo = sagres::TipoRetencao(codre);
        if (tipo != kindOfName(nome) || tipo != kindOfFlags(q.value(3).toString(), q.value(4).toString()))
            return QStringLiteral("a ficha de receita %1 (%2, \"%3\") vai aos arquivos de retenção com o tipo %4, "
                                  "mas o nome do código diz %5 e as marcas da ficha, %6")
                .arg(q.value(0).toString(), codre, nome, tipo, kindOfName(nome),
                     kindOfFlags(q.value(3).toString(), q.value(4).toString()));
    }
    return {};
}

}  // namespace demo
