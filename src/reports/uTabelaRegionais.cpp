/*
 * Holds two static tables for the regional screen: the selector's seven items, each with a
 * function that opens its dialog, and the four command reports, each with a factory that builds a
 * module for a month and options. Items and reports are matched by code, ignoring case. Items with
 * a null code open on screen only. PreparaModuloRegional binds a built module to a connection, a
 * window and a template folder, and LeComAguarde reads its rows behind a wait window.
 */
#include "reports/uTabelaRegionais.h"

#include <QApplication>

#include "core/UAguardeVista.h"
#include "core/uDm.h"
#include "core/uMeses.h"
#include "reports/AbreAnexosAnuais.h"
#include "reports/Anexo_EXTRA.h"
#include "reports/Tabela_1.h"
#include "reports/Tabela_2.h"
#include "reports/Tabela_3.h"
#include "platform/errors.h"
#include "reports/uDmAnexoExtra.h"
#include "reports/uDmTabela_III.h"
#include "reports/uDmTabelasRegionais.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uTabelaRelatorios.h"

namespace reports {

namespace {

// The dialog receives the month through Tag and ignores the month text. The unique_ptr destroys
// the dialog when exec returns or throws, so the dialog never outlives the call.
template <class Dialogo>
void abreModal(QWidget* dono, platform::Connection* conexao, int mes, const QString&)
{
    auto dialogo = std::make_unique<Dialogo>(dono, conexao);
    dialogo->Tag = mes;
    dialogo->exec();
}

// Only the extra annex dialog receives the month text as well as the month number.
void abreAnexoExtra(QWidget* dono, platform::Connection* conexao, int mes, const QString& textoMes)
{
    auto dialogo = std::make_unique<TFRMANEXO_EXTRA>(dono, conexao);
    dialogo->textoMes = textoMes;
    dialogo->Tag = mes;
    dialogo->exec();
}

} // namespace

const std::vector<ItemRegional>& ItensRegionais()
{
    // The list is built once, on the first call. Its order is the order shown and gives the
    // positions that NomeItemRegional takes and ItemRegionalDoRelatorio returns. The three yearly
    // items ignore the connection and the month.
    static const std::vector<ItemRegional> itens = {
        {"TABELA I", "Informações Gerais", "TABELA-I", false, abreModal<TTabela_I>},
        {"TABELA II", "Relatório de Empenhos", "TABELA-II", false, abreModal<TTabela_II>},
        {"TABELA III", "Processo Licitatório", "TABELA-III", false, abreModal<TTabela_III>},
        {"ANEXO ", "Empenhos/Liquidações/Pagamentos", "ANEXO-EXTRA", false, abreAnexoExtra},
        {"ANUAIS", "Empenhos/Liquidações/Pagamentos", nullptr, true,
         [](QWidget* dono, platform::Connection*, int, const QString&) { AbreAnexoAnuais(dono); }},
        {"ANUAIS II", "Relação da Receita", nullptr, true,
         [](QWidget* dono, platform::Connection*, int, const QString&) { AbreAnexoAnuaisII(dono); }},
        {"ANUAIS III", "Relação da Despesa", nullptr, true,
         [](QWidget* dono, platform::Connection*, int, const QString&) { AbreAnexoAnuaisIII(dono); }},
    };
    return itens;
}

QString NomeItemRegional(int item)
{
    const auto& itens = ItensRegionais();
    // A position out of range, such as the -1 from ItemRegionalDoRelatorio, gives an empty name.
    if (item < 0 || item >= int(itens.size()))
        return {};
    const ItemRegional& i = itens[std::size_t(item)];
    // LegendaItem trims "ANEXO ", so that item reads "ANEXO - Empenhos/Liquidações/Pagamentos".
    return LegendaItem(QString::fromUtf8(i.anexo), QString::fromUtf8(i.demonstrativo));
}

int ItemRegionalDoRelatorio(const QString& codigo)
{
    const auto& itens = ItensRegionais();
    // Items with a null report code are skipped. The code is trimmed and compared ignoring case,
    // so " tabela-ii" gives 1.
    for (int i = 0; i < int(itens.size()); ++i)
        if (itens[i].relatorio && codigo.trimmed().compare(QLatin1String(itens[i].relatorio), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TextoMesRegional(int mes)
{
    // Pads the month to two digits: 3 gives "03 - " followed by NomeMes(3).
    return QStringLiteral("%1 - ").arg(mes, 2, 10, QLatin1Char('0')) + NomeMes(mes);
}

namespace {

template <class Modulo>
RelatorioRegional relatorio(const char* codigo)
{
    RelatorioRegional r;
    r.codigo = QString::fromLatin1(codigo);
    // The default factory ignores the options and the data folder and only sets FormTag to the
    // month.
    r.modulo = [](int mes, const QMap<QString, QString>&, const QString&) {
        auto m = std::make_unique<Modulo>();
        m->FormTag = mes;
        return std::unique_ptr<TdmRelatorio>(std::move(m));
    };
    return r;
}

} // namespace

const std::vector<RelatorioRegional>& RelatoriosRegionais()
{
    static const std::vector<RelatorioRegional> tabela = [] {
        std::vector<RelatorioRegional> t;
        t.push_back(relatorio<TdmTabela_I>("TABELA-I"));
        t.push_back(relatorio<TdmTabela_II>("TABELA-II"));
        RelatorioRegional iii = relatorio<TdmTabela_III>("TABELA-III");
        // Tabela III replaces the default factory so that its module also receives the data
        // folder.
        iii.modulo = [](int mes, const QMap<QString, QString>&, const QString& pastaDados) {
            auto m = std::make_unique<TdmTabela_III>();
            m->FormTag = mes;
            m->PastaDados = pastaDados;
            return std::unique_ptr<TdmRelatorio>(std::move(m));
        };
        t.push_back(std::move(iii));
        RelatorioRegional extra = relatorio<TdmAnexoExtra>("ANEXO-EXTRA");
        extra.modulo = [](int mes, const QMap<QString, QString>& opcoes, const QString&) {
            auto m = std::make_unique<TdmAnexoExtra>();
            m->FormTag = mes;
            m->textoMes = TextoMesRegional(mes);
            // The "tipo" option defaults to "0". Its trimmed text must parse as an integer from 0
            // to 2: " 2 " gives 2, while "3" or "x" throws an error naming the text. When it
            // throws, the unique_ptr frees the module that was partly filled.
            const QString texto = opcoes.value(QStringLiteral("tipo"), QStringLiteral("0")).trimmed();
            bool ok = false;
            const int tipo = texto.toInt(&ok);
            if (!ok || tipo < 0 || tipo > 2)
                throw platform::Error(QStringLiteral("Opção tipo inválida: ") + texto + QStringLiteral(" (0, 1 ou 2)."));
            m->tipo = TipoEmpenhos(tipo);
            return std::unique_ptr<TdmRelatorio>(std::move(m));
        };
        t.push_back(std::move(extra));
        return t;
    }();
    return tabela;
}

const RelatorioRegional* RelatorioRegionalPorCodigo(const QString& codigo)
{
    for (const RelatorioRegional& r : RelatoriosRegionais())
        if (r.codigo.compare(codigo.trimmed(), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

void PreparaModuloRegional(TdmRelatorio& modulo, platform::Connection* conexao, QWidget* janela)
{
    // With a null connection, dm's connection is used. If dm is also null, the module is bound to
    // null.
    modulo.GravaConexao(conexao ? conexao : (dm ? &dm->Conexao : nullptr));
    modulo.Janela = janela;
    modulo.PastaModelos = PastaModelosInstalacao();
}

void LeComAguarde(TdmTabelaRegional& modulo, QWidget* dono)
{
    // The wait window is owned by a local unique_ptr. It is destroyed when abre returns or throws,
    // so it is gone before the caller shows the preview.
    auto aguarde = std::make_unique<TfrmAguardeVista>(dono);
    aguarde->show();
    // Lets the window paint before the blocking read. User input is excluded, so no click is acted
    // on while the rows are read.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    modulo.abre();
}

} // namespace reports
