#include "reports/uTabelaRegionais.h"

#include <QApplication>

#include "core/UAguardeVista.h"
#include "core/uDm.h"
#include "core/uMeses.h"
#include "platform/errors.h"
#include "reports/uDmAnexoExtra.h"
#include "reports/uDmTabela_III.h"
#include "reports/uDmTabelasRegionais.h"
#include "reports/uDm_Relatorio.h"

namespace reports {

const std::vector<ItemRegional>& ItensRegionais()
{
    static const std::vector<ItemRegional> itens = {
        {"TABELA I", "Informações Gerais"},
        {"TABELA II", "Relatório de Empenhos"},
        {"TABELA III", "Processo Licitatório"},
        {"ANEXO ", "Empenhos/Liquidações/Pagamentos"},
        {"ANUAIS", "Empenhos/Liquidações/Pagamentos"},
        {"ANUAIS II", "Relação da Receita"},
        {"ANUAIS III", "Relação da Despesa"},
    };
    return itens;
}

QString NomeItemRegional(int item)
{
    const auto& itens = ItensRegionais();
    if (item < 0 || item >= int(itens.size()))
        return {};
    const ItemRegional& i = itens[std::size_t(item)];
    return QString::fromUtf8(i.anexo).trimmed() + QStringLiteral(" - ") + QString::fromUtf8(i.demonstrativo);
}

bool ItemSemMes(int item)
{
    return item >= 4 && item <= 6;
}

QString TextoMesRegional(int mes)
{
    return QStringLiteral("%1 - ").arg(mes, 2, 10, QLatin1Char('0')) + NomeMes(mes);
}

namespace {

template <class Modulo>
RelatorioRegional relatorio(const char* codigo, int item)
{
    RelatorioRegional r;
    r.codigo = QString::fromLatin1(codigo);
    r.item = item;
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
        t.push_back(relatorio<TdmTabela_I>("TABELA-I", 0));
        t.push_back(relatorio<TdmTabela_II>("TABELA-II", 1));
        RelatorioRegional iii = relatorio<TdmTabela_III>("TABELA-III", 2);
        iii.modulo = [](int mes, const QMap<QString, QString>&, const QString& pastaDados) {
            auto m = std::make_unique<TdmTabela_III>();
            m->FormTag = mes;
            m->PastaDados = pastaDados;
            return std::unique_ptr<TdmRelatorio>(std::move(m));
        };
        t.push_back(std::move(iii));
        RelatorioRegional extra = relatorio<TdmAnexoExtra>("ANEXO-EXTRA", 3);
        extra.modulo = [](int mes, const QMap<QString, QString>& opcoes, const QString&) {
            auto m = std::make_unique<TdmAnexoExtra>();
            m->FormTag = mes;
            m->textoMes = TextoMesRegional(mes);
            const int tipo = opcoes.value(QStringLiteral("tipo"), QStringLiteral("0")).toInt();
            if (tipo < 0 || tipo > 2)
                throw platform::Error(QStringLiteral("--option tipo must be 0, 1 or 2"));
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
    modulo.GravaConexao(conexao ? conexao : (dm ? &dm->Conexao : nullptr));
    modulo.Janela = janela;
    modulo.PastaModelos = PastaModelosInstalacao();
}

void LeComAguarde(TdmTabelaRegional& modulo, QWidget* dono)
{
    auto aguarde = std::make_unique<TfrmAguardeVista>(dono);
    aguarde->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    modulo.abre();
}

} // namespace reports
