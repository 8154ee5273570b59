#include "reports/uDm_Anexo_Oficio.h"

#include "platform/errors.h"
#include "platform/format.h"
#include "reports/uPeriodoAnexos.h"

namespace reports {

QString Tdm_Anexo_Oficio::DestinatarioPadrao()
{
    return QStringLiteral("DO: Presidente da Câmara Municipal\n"
                          "AO: Dr. Inspetor Regional\n"
                          "       DD. Auditor de Contas Públicas do T.C.E.\n"
                          "       Inspetoria Regional de Ravirido - PE.");
}

QString Tdm_Anexo_Oficio::Corpo(const QString& mesRef)
{
    return QStringLiteral("          Em atenção a resolução TC nº 04/93, estamos encaminhando os Relatórios da "
                          "Gestão Orçamentária e Financeira referentes ao mês de ") +
           mesRef.mid(5, 15) + QStringLiteral(" do ano em curso.");
}

void Tdm_Anexo_Oficio::imprime()
{
    tag = FormTag;
    cbMesRef = tag >= 1 && tag <= 12 ? QStringLiteral("%1 - %2").arg(tag, 2, 10, QLatin1Char('0')).arg(NomeMes(tag))
                                     : QString();
    oficio = Opcoes.value(QStringLiteral("oficio"), oficio);
    MaskEdit1 = Opcoes.value(QStringLiteral("data"),
                             MaskEdit1.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) : MaskEdit1);
    Memo1 = Opcoes.value(QStringLiteral("destinatario"), Memo1.isEmpty() ? DestinatarioPadrao() : Memo1)
                .replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    const QString timbrado = Opcoes.value(QStringLiteral("timbrado"), CheckBox1 ? QStringLiteral("S") : QStringLiteral("N"));
    if (timbrado.compare(QLatin1String("S"), Qt::CaseInsensitive) != 0 &&
        timbrado.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0)
        throw platform::Error(QStringLiteral("Opção timbrado inválida: ") + timbrado + QStringLiteral(" (S ou N)."));
    CheckBox1 = timbrado.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    Imprime();
}

void Tdm_Anexo_Oficio::Imprime()
{
    if (tag < 1 || tag > 12)
        throw platform::Error(QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!"));
    QDate data;
    if (!platform::TryStrToDate(MaskEdit1, data))
        throw platform::Error(QStringLiteral("'%1' não é uma data válida.").arg(MaskEdit1));
    const DadosCliente c = LeCliente();

    platform::report::Report relatorio(QStringLiteral("relatorio"));
    CarregaLayout(relatorio, QStringLiteral("FrmAnexo_Oficio"));
    relatorio[QStringLiteral("Nome")]->text = c.CLNT1;
    relatorio[QStringLiteral("MesRef")]->text = NomeMes(tag) + QLatin1Char('/') + c.MEXER;
    relatorio[QStringLiteral("nome2")]->text = c.PREN;
    relatorio[QStringLiteral("cargo2")]->text = c.PRE;
    relatorio[QStringLiteral("Tit2")]->text = QStringLiteral("Ofício GP Nº ") + oficio;
    relatorio[QStringLiteral("ppLabel5")]->text =
        c.CID + QStringLiteral(", ") + platform::FormatDateTime(QStringLiteral("dddddd"), data.startOfDay());
    relatorio[QStringLiteral("ppMemo3")]->text = Memo1;
    relatorio[QStringLiteral("ppMemo2")]->text = Corpo(cbMesRef);
    // The letterhead follows the dialog's check box whatever the template says.
    relatorio.beforePrint = [this](platform::report::Report& r) { r[QStringLiteral("ppRegion1")]->visible = !CheckBox1; };
    Saida(relatorio);
}

} // namespace reports
