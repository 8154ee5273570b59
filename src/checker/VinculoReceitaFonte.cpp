// Revenue-to-source links: MG (SICOM) before 2023 ties the application group
// to a use identifier and a fund-source group; MG before 2023 and GO before
// 2024 allow a revenue code only the fund sources that the PCASP database's
// TABRECEITA_FONTE lists for it, the state and the exercise.

#include <QString>
#include <QStringList>

#include <iterator>
#include <map>

#include "checker/MapaSicom.h"
#include "checker/Verificacoes_Cadastro.h"
#include "core/uFuncoes.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/text.h"

namespace checker {

namespace {

const LinhaSicom kMapaSicom[] = {
    {"0 70", "0", "00"},
    {"1", "2", "20"},
    {"2", "1", "10"},
    {"6", "2", "23"},
    {"7 13 20 74 75 89", "2", "25"},
    {"12 79 80 88", "1", "14"},
    {"18 19 66 67", "2", "21"},
    {"21 32 48-54 59", "1", "11"},
    {"55", "1", "12"},
    {"22 71-73", "2", "24"},
    {"23 76-78", "1", "13"},
    {"29", "3", "30"},
    {"42", "3", "32"},
    {"43-47", "2", "22"},
    {"56", "3", "31"},
    {"3-5 8 16 17 24 30 31 33-36 57 58 60-65 68 69 81-87 90-93", "4", "40"},
    {"9-11 14 15 25-28 37-41", "", ""},
};

} // namespace

const QList<LinhaSicom>& mapaSicom()
{
    static const QList<LinhaSicom> mapa(std::begin(kMapaSicom), std::end(kMapaSicom));
    return mapa;
}

const ListaCodigos& gruposSicom(const LinhaSicom& linha)
{
    static std::map<QString, ListaCodigos> lidas;
    const QString grupos = QString::fromUtf8(linha.grupos);
    auto it = lidas.find(grupos);
    if (it == lidas.end())
        it = lidas.emplace(grupos, ListaCodigos(DefinicaoLista{"SICOM", 0, kValores, linha.grupos})).first;
    return it->second;
}

} // namespace checker

namespace {

constexpr int kUltimoAnoSicom = 2022;
constexpr int kMaiorGrupoSicom = 93;

QString literal(const QString& texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1String("'"), QLatin1String("''"))
        + QLatin1Char('\'');
}

bool emBranco(const QString& texto)
{
    return platform::trimWin(texto).isEmpty();
}

bool campoVingrupoGO(const QString& uf, const QString& CampoFonteRetorno)
{
    return uf == QLatin1String("GO")
        && platform::upperAscii(platform::trimWin(CampoFonteRetorno)) == QLatin1String("VINGRUPO");
}

// The columns of TABRECEITA_FONTE that name a fund source. The lookups put
// the caller's column name into the query text, so only these are taken.
const char* const kCamposFonte[] = {"FRG", "FRC", "VINGRUPO"};

void exigeCampoFonte(const QString& CampoFonteRetorno)
{
    const QString nome = platform::upperAscii(platform::trimWin(CampoFonteRetorno));
    for (const char* campo : kCamposFonte)
        if (nome == QLatin1String(campo))
            return;
    throw platform::Error(QString::fromUtf8("Campo de fonte de recurso inválido: \"%1\". "
                                            "Os campos aceitos são FRG, FRC e VINGRUPO.")
                              .arg(CampoFonteRetorno));
}

// The revenue code's digits cut to the prefix the state compares; empty
// where the state has no links.
QString prefixoReceita(const QString& uf, bool isento, const QString& Codre)
{
    const QString digitos = SomenteDigitos(Codre);
    const bool dedutora = digitos.startsWith(QLatin1Char('9')) && !digitos.startsWith(QLatin1String("999"));
    if (uf == QLatin1String("MG") && !isento)
        return digitos.left(dedutora ? 10 : 8);
    if (uf == QLatin1String("GO"))
        return digitos.left(dedutora ? 8 : 7);
    return {};
}

// The GO narrowing of the lookup by FRG / FRC lines of `Filtros`.
QString condicaoFiltros(const QStringList* Filtros)
{
    QString condicao;
    if (!Filtros)
        return condicao;
    for (const QString& linha : *Filtros) {
        const int igual = linha.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        const QString nome = linha.left(igual);
        const QString valor = linha.mid(igual + 1);
        if (emBranco(valor) || (nome != QLatin1String("FRG") && nome != QLatin1String("FRC")))
            continue;
        condicao += QStringLiteral(" AND (") + nome + QStringLiteral(" LIKE ")
            + literal(valor + QLatin1Char('%')) + QStringLiteral(") ");
    }
    return condicao;
}

} // namespace

bool TVerificacoesCadastro::Verifica_VuviviVuvirAV() const
{
    return checker::verificaVuviviVuvirAV(contexto());
}

bool TVerificacoesCadastro::UtilizaVinculoReceitaFonte() const
{
    if (UF == QLatin1String("MG"))
        return !Verifica_VuviviVuvirAV() && platform::StrToInt(Mexer) < 2023;
    if (UF == QLatin1String("GO"))
        return platform::StrToInt(Mexer) < 2024;
    return false;
}

QString TVerificacoesCadastro::vinculoSicom(const QString& VINGRUPO, int coluna) const
{
    if (platform::StrToInt(Mexer) > kUltimoAnoSicom || emBranco(VINGRUPO))
        return {};
    const int grupo = platform::StrToInt(VINGRUPO);
    if (grupo < 0 || grupo > kMaiorGrupoSicom)
        return {};
    for (const checker::LinhaSicom& linha : checker::mapaSicom())
        if (checker::gruposSicom(linha).contem(grupo))
            return QString::fromUtf8(coluna == 0 ? linha.foninduso : linha.fongrupo);
    return {};
}

QString TVerificacoesCadastro::RetornaFoniduso_SICOMMG(const QString& VINGRUPO) const
{
    return vinculoSicom(VINGRUPO, 0);
}

QString TVerificacoesCadastro::RetornaFongrupo_SICOMMG(const QString& VINGRUPO) const
{
    return vinculoSicom(VINGRUPO, 1);
}

QString TVerificacoesCadastro::RetornaFiltroVincReceita(const QString& Codre, const QString& CampoSQL,
                                                        const QString& CampoFonteRetorno,
                                                        const QStringList* Filtros)
{
    const QString prefixo = prefixoReceita(UF, UF == QLatin1String("MG") && Verifica_VuviviVuvirAV(), Codre);
    const QString condicao = UF == QLatin1String("GO") ? condicaoFiltros(Filtros) : QString();
    QString resultado;
    if (emBranco(prefixo))
        return resultado;

    // The PCASP connection is held for this lookup only.
    struct Desconecta {
        platform::Connection& conexao;
        ~Desconecta() { conexao.close(); }
    } desconecta{*ConexaoPCASP};
    ConexaoPCASP->open();
    platform::Query consulta(*ConexaoPCASP);
    consulta.setParamCheck(false);
    consulta.setSql(QStringLiteral("select distinct ") + CampoSQL + QStringLiteral(" ")
                    + QStringLiteral("from TABRECEITA_FONTE ")
                    + QStringLiteral("where (replace (codre, '.', '') like ")
                    + literal(prefixo + QLatin1Char('%')) + QStringLiteral(") ")
                    + QStringLiteral("  and exercicio = ") + literal(Mexer)
                    + QStringLiteral("  and uf = ") + literal(UF) + QStringLiteral(" ")
                    + QStringLiteral("  and fonte_origem <> 'S' ") + condicao
                    + QStringLiteral("order by exercicio, uf, codre, frg, frc, vingrupo "));
    consulta.open();
    while (!consulta.eof()) {
        const QString valor = consulta.asString(CampoFonteRetorno);
        consulta.next();
        if (emBranco(valor))
            continue;
        resultado += valor;
        if (!consulta.eof())
            resultado += QStringLiteral(", ");
    }
    consulta.close();
    return resultado;
}

bool TVerificacoesCadastro::ValidaVinculoReceitaFonte(const QString& Codre, const QString& Fonte,
                                                      const QString& CampoFonteRetorno,
                                                      const QStringList* Filtros)
{
    if (campoVingrupoGO(UF, CampoFonteRetorno))
        return true;
    if (emBranco(Codre) || emBranco(Fonte) || emBranco(CampoFonteRetorno))
        return true;
    exigeCampoFonte(CampoFonteRetorno);
    const QString lista = RetornaFiltroVincReceita(Codre, CampoFonteRetorno, CampoFonteRetorno, Filtros);
    if (emBranco(lista))
        return true;
    const QString fonte = platform::trimWin(Fonte);
    for (const QString& elemento : lista.split(QLatin1Char(','))) {
        // An element without digits (a blank last value) allows nothing.
        const QString digitos = SomenteDigitos(platform::trimWin(elemento));
        if (!digitos.isEmpty() && fonte.startsWith(digitos))
            return true;
    }
    return false;
}

QString TVerificacoesCadastro::MontaFiltroVinculoReceitaFonte(const QString& CampoSQL, const QString& Codre,
                                                              const QString& CampoFonteRetorno,
                                                              const QStringList* Filtros)
{
    if (campoVingrupoGO(UF, CampoFonteRetorno) || emBranco(CampoSQL) || emBranco(Codre)
        || emBranco(CampoFonteRetorno))
        return {};
    exigeCampoFonte(CampoFonteRetorno);
    const QString lista = RetornaFiltroVincReceita(Codre, CampoFonteRetorno, CampoFonteRetorno, Filtros);
    if (emBranco(lista))
        return {};
    QString filtro;
    for (const QString& elemento : lista.split(QLatin1Char(','))) {
        const QString digitos = SomenteDigitos(platform::trimWin(elemento));
        if (digitos.isEmpty())
            continue;
        filtro += filtro.isEmpty() ? QStringLiteral(" AND (") : QStringLiteral(" OR ");
        filtro += QStringLiteral("(") + CampoSQL + QStringLiteral(" LIKE ")
            + literal(digitos + QLatin1Char('%')) + QStringLiteral(")");
    }
    if (!filtro.isEmpty())
        filtro += QStringLiteral(") ");
    return filtro;
}
