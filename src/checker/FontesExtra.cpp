// Extra-budgetary fund sources: SP from 2021 gives extra-budgetary items
// fixed "extra" codes, mandatory where CONFIG_ZUNK CONTAS / CONTROLE_EXTRA is
// "S"; an extra item must carry them and a budget item must not.

#include <QString>

#include <vector>

#include "checker/Verificacoes_Cadastro.h"
#include "core/uFuncoes.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

const char* const kEstadoExtra = "SP";
constexpr int kPrimeiroAnoExtra = 2021;

// Pairs a kind of code, which is compared after ASCII upper-casing, with its fixed extra code.
struct CodigoExtra {
    const char* tipo;
    const char* codigo;
};

// The extra code of each kind of code; any other kind has none.
const CodigoExtra kCodigosExtra[] = {
    {"FONGRUPO", "19"},
    {"VINGRUPO", "190"},
    {"VINCODIGO", "000"},
    {"VINGRUPOVINCODIGO", "190000"},
};

// The messages of one kind of item.
struct MensagensItem {
    const char* tipo;
    const char* grupoExtra;        // an extra item without the extra group
    const char* aplicacaoExtra;    // an extra item without the extra application code
    const char* orcamentario;      // a budget item with an extra code; %1: the subject
};

// A TipoValidacao not listed here has no messages, so the validators then fail with MsgErro left
// empty.
const MensagensItem kMensagens[] = {
    {"FICHA",
     "Conforme parametrizado, nas fichas extras deve ser informado o Grupo da Fonte de Recurso Extra!",
     "Conforme parametrizado, nas fichas extras deve ser informado o Código de Aplicação Extra!",
     "Não é permitido cadastrar ficha orçamentária com %1! "},
    {"RECEITA",
     "Conforme parametrizado, lançamento de receita extra deve ser realizado em conta bancária com o Grupo da Fonte de Recurso Extra!",
     "Conforme parametrizado, lançamento de receita extra deve ser realizado em conta bancária com o Código de Aplicação Extra!",
     "Não é permitido lançar receita orçamentária em conta bancária com %1! "},
    {"PAGAMENTO",
     "Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta bancária com o Grupo da Fonte de Recurso Extra!",
     "Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta bancária com o Código de Aplicação Extra!",
     "Não é permitido realizar pagamento de empenho orçamentário ou restos em conta bancária com %1! "},
};

// Upper-cases the kind, so "ficha" and "FICHA" both find the FICHA row. Gives null when no row
// matches.
const MensagensItem* mensagensDo(const QString& TipoValidacao)
{
    const QString tipo = platform::upperAscii(TipoValidacao);
    for (const MensagensItem& m : kMensagens)
        if (tipo == QLatin1String(m.tipo))
            return &m;
    return nullptr;
}

// What a budget item is tested for, in order.
struct TesteOrcamentario {
    const char* tipo;      // the kind whose extra code is compared
    const char* rotulo;
    const char* assunto;
};

// The rows are paired by position with codigosItem in Valida_Fonte_Orcam, so their order must
// match it. The first row that matches decides the message.
const TesteOrcamentario kTestesOrcamentarios[] = {
    {"FONINDUSO", "F.R.Iduso Extra: ", "Iduso da Fonte de Recurso Extra"},
    {"FONGRUPO", "F.R.Grupo Extra: ", "Grupo da Fonte de Recurso Extra"},
    {"FONCODIGO", "F.R.Código Extra: ", "Código da Fonte de Recurso Extra"},
    {"FONRO", "F.R.Detalhamento Extra: ", "Detalhamento da Fonte de Recurso Extra"},
    {"VINGRUPO", "C.A.Grupo Extra: ", "Grupo do Código de Aplicação Extra"},
};

QString u8(const char* texto)
{
    return QString::fromUtf8(texto);
}

} // namespace

// Extra codes exist only for SP from the 2021 exercise. Because of the short-circuit, Mexer is
// converted only when UF is SP.
bool TVerificacoesCadastro::Existe_Fonte_Extra() const
{
    return UF == QLatin1String(kEstadoExtra) && platform::StrToInt(Mexer) >= kPrimeiroAnoExtra;
}

// The CONTAS / CONTROLE_EXTRA parameter is read only when extra codes exist, and its trimmed value
// must be exactly "S".
bool TVerificacoesCadastro::Obriga_fonte_extra_tce()
{
    if (!Existe_Fonte_Extra())
        return false;
    return platform::trimWin(RetornaParametroConfig(QStringLiteral("CONTAS"),
                                                    QStringLiteral("CONTROLE_EXTRA")))
        == QLatin1String("S");
}

// Gives empty text outside SP from 2021 and for a kind without a row. For example, "vingrupo" in
// SP 2022 gives "190".
QString TVerificacoesCadastro::Retorna_Fonte_Extra(const QString& AtpFonte) const
{
    if (!Existe_Fonte_Extra())
        return {};
    const QString tipo = platform::upperAscii(AtpFonte);
    for (const CodigoExtra& c : kCodigosExtra)
        if (tipo == QLatin1String(c.tipo))
            return QLatin1String(c.codigo);
    return {};
}

// When extra codes are not mandatory, any value passes. Otherwise the value must equal the kind's
// extra code exactly, without trimming, so "19 " fails for FONGRUPO.
bool TVerificacoesCadastro::Fonte_Extra_Valida(const QString& AtpFonte, const QString& AFonte)
{
    if (!Obriga_fonte_extra_tce())
        return true;
    return AFonte == Retorna_Fonte_Extra(AtpFonte);
}

bool TVerificacoesCadastro::Valida_Fonte_Extra(const QString& Foninduso, const QString& FONGRUPO,
                                               const QString& Foncodigo, const QString& FONRO,
                                               const QString& VINGRUPO, const QString& VINCODIGO,
                                               const QString& TipoValidacao, QString& MsgErro)
{
    Q_UNUSED(Foninduso);
    Q_UNUSED(Foncodigo);
    Q_UNUSED(FONRO);
    // Cleared first, so a passing call never leaves an earlier message behind.
    MsgErro.clear();
    if (!Obriga_fonte_extra_tce() || UF != QLatin1String(kEstadoExtra))
        return true;
    const MensagensItem* mensagens = mensagensDo(TipoValidacao);
    // The group is tested before the application code, so an item wrong in both reports only the
    // group.
    if (!Fonte_Extra_Valida(QStringLiteral("FONGRUPO"), FONGRUPO)) {
        if (mensagens)
            MsgErro = u8(mensagens->grupoExtra) + RetornaEnter() + QStringLiteral("F.R.Grupo Extra: ")
                + Retorna_Fonte_Extra(QStringLiteral("FONGRUPO"));
        return false;
    }
    // The application code is tested as group and code joined: "190" followed by "000" must give
    // "190000".
    if (Fonte_Extra_Valida(QStringLiteral("VINGRUPOVINCODIGO"), VINGRUPO + VINCODIGO))
        return true;
    // The message shows the expected code as its two parts, taken from the VINGRUPO and VINCODIGO
    // rows.
    if (mensagens)
        MsgErro = u8(mensagens->aplicacaoExtra) + RetornaEnter() + QStringLiteral("C.A.Grupo Extra: ")
            + Retorna_Fonte_Extra(QStringLiteral("VINGRUPO")) + QStringLiteral(" e C.A.Código Extra: ")
            + Retorna_Fonte_Extra(QStringLiteral("VINCODIGO"));
    return false;
}

// The reverse of Valida_Fonte_Extra: a budget item fails when a tested code equals its kind's
// extra code. Outside SP from 2021 every extra code is empty, so every test is skipped and the
// item passes without the parameter being read.
bool TVerificacoesCadastro::Valida_Fonte_Orcam(const QString& Foninduso, const QString& FONGRUPO,
                                               const QString& Foncodigo, const QString& FONRO,
                                               const QString& VINGRUPO, const QString& VINCODIGO,
                                               const QString& TipoValidacao, QString& MsgErro)
{
    Q_UNUSED(VINCODIGO);
    MsgErro.clear();
    // The positions must follow kTestesOrcamentarios row by row. VINCODIGO has no place here.
    const QString codigosItem[] = {Foninduso, FONGRUPO, Foncodigo, FONRO, VINGRUPO};
    const MensagensItem* mensagens = mensagensDo(TipoValidacao);
    int i = 0;
    for (const TesteOrcamentario& teste : kTestesOrcamentarios) {
        // The extra code is trimmed but the item's code is not, so "19 " in FONGRUPO is not taken
        // as the extra group.
        const QString extra = platform::trimWin(Retorna_Fonte_Extra(QLatin1String(teste.tipo)));
        const QString& codigo = codigosItem[i++];
        // A kind without an extra code is skipped, whatever the item holds.
        if (extra.isEmpty() || codigo != extra)
            continue;
        // The subject fills %1, and the label with the extra code follows on a new line. Without
        // messages for the kind, the call still fails with MsgErro empty.
        if (mensagens)
            MsgErro = u8(mensagens->orcamentario).arg(u8(teste.assunto)) + RetornaEnter()
                + u8(teste.rotulo) + extra;
        return false;
    }
    return true;
}
