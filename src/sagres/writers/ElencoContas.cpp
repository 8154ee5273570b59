// The court's chart of accounts with the level and parent of each account
// ("ElencoContas.txt"). Not part of the monthly run; written only when
// "Exportar Elenco Contábil" is set.

#include <QApplication>

#include <memory>

#include "core/uTraduzErroBanco.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/ui/messagebox.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/f_Aguarde.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"
#include "sagres/uLogErros.h"

using namespace sagres;

namespace {

// D becomes 0 and C becomes 1 (anything else 2), account type A becomes S (else N), group O
// becomes 1 and C becomes 4 (else 3), and ESPECIFIC gives its second character, or 99 when that is
// missing or empty.
const QString kConsultaElenco = QStringLiteral(
    "SELECT BALCO, TITCO, "
    "CASE WHEN D_C = 'D' THEN '0' WHEN D_C = 'C' THEN '1' ELSE '2' END AS NATUREZA, "
    "CASE WHEN TIPO = 'A' THEN 'S' ELSE 'N' END AS ESCRITURACAO, "
    "FUNCAO, "
    "CASE WHEN GRUPO = 'O' THEN '1' WHEN GRUPO = 'C' THEN '4' ELSE '3' END AS SISTEMA, "
    "CASE WHEN COALESCE(SUBSTRING(ESPECIFIC FROM 2 FOR 1), '') = '' THEN '99' "
    "ELSE SUBSTRING(ESPECIFIC FROM 2 FOR 1) END AS ESPECIFIC "
    "FROM CONPLA_TCE ORDER BY 1");

// Positions counted from 1, as the court's account codes are read.
QString posicoes(const QString& c, int de, int ate)
{
    // mid counts from 0, hence de - 1; a span past the end of the code comes back shorter or
    // empty.
    return c.mid(de - 1, ate - de + 1);
}

bool zeros(const QString& c, int de, int ate)
{
    // True only when the whole span exists and is zeros, so a code too short for the span fails.
    return posicoes(c, de, ate).trimmed() == QString(ate - de + 1, QLatin1Char('0'));
}

struct Nivel {
    int nivel = 0;     // 0: the account has no level
    QString pai;
};

// The level of an account and its parent, by the digits of its code.
Nivel NivelDaConta(const QString& c)
{
    // Example: 123456712 has 12 at positions 8-9, so it is level 7 under 1234567 followed by 00. A
    // code shorter than eight digits gives an empty span here, which is not 00, so it is taken as
    // level 7 too.
    if (posicoes(c, 8, 9) != QLatin1String("00"))
        return {7, posicoes(c, 1, 7).trimmed() + QStringLiteral("00")};
    if (zeros(c, 2, 9))
        return {1, QStringLiteral("0000000000")};
    if (zeros(c, 3, 9))
        return {2, posicoes(c, 1, 1) + QStringLiteral("00000000")};
    if (zeros(c, 4, 9))
        return {3, posicoes(c, 1, 2) + QStringLiteral("0000000")};
    if (zeros(c, 5, 9))
        return {4, posicoes(c, 1, 3) + QStringLiteral("000000")};
    // Example: 123450000 passes none of the tests above, but positions 6-9 are 0000, so it is
    // level 5 under 1234000000.
    if (zeros(c, 6, 9))
        return {5, posicoes(c, 1, 4) + QStringLiteral("000000")};
    // Positions 8-9 are already 00 here, so this holds only when the code ends at position 9; a
    // fifteen-digit code such as 123456000000000 fails it and gets level 0.
    if (posicoes(c, 8, 15).trimmed() == QLatin1String("00"))
        return {6, posicoes(c, 1, 5) + QStringLiteral("0000")};
    return {};
}

QString descricao(const QString& funcao)
{
    const QString texto = NormalizaTexto(funcao).left(200);
    return texto.isEmpty() ? QString::fromUtf8("SEM DESCRIÇÃO INFORMADA") : texto;
}

QList<Campo> registroConta(TdmGeraArquivoTxt& dm, platform::Query& q)
{
    auto coluna = [&q](const char* nome) { return q.asString(QLatin1String(nome)); };
    const QString c = SomenteDigitos(NormalizaTexto(coluna("BALCO")));
    const Nivel nivel = NivelDaConta(c);
    // Only this row fails: the caller catches the error, shows it and moves on to the next
    // account.
    if (nivel.nivel == 0)
        throw platform::Error(QString::fromUtf8("Nível da conta não identificado"));
    const QString texto = NormalizaTexto(descricao(coluna("FUNCAO")));
    return {
        {4, dm.Mexer},
        {20, ZerosADireita(c, 20)},
        {80, NormalizaTexto(coluna("TITCO"))},
        {8, c.left(8)},
        {120, texto},
        {1, coluna("NATUREZA")},
        {200, texto},
        {1, coluna("ESCRITURACAO")},
        {1, coluna("SISTEMA")},
        {1, TdmGeraArquivoTxt::TipoContabil(c)},
        {20, ZerosADireita(nivel.pai, 20)},
        {2, NumeroSemPontos(QString::number(nivel.nivel), 2)},
        {2, NumeroSemPontos(coluna("ESPECIFIC"), 2)},
    };
}

// A row that cannot be written is shown and skipped.
void mostraErroConta(const QString& balco, const QString& falha)
{
    platform::ui::MessageBoxRequest caixa;
    caixa.text = QStringLiteral("Erro na Conta: ") + balco + QLatin1Char('\n') + falha;
    platform::ui::showMessage(caixa);
}

// The wait window while the chart is read (none without a window system).
std::unique_ptr<TFrmAguarde> mostraAguarde()
{
    // Under a plain QCoreApplication there is no widget to show, so the caller gets null and just
    // opens the query.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    auto aguarde = std::make_unique<TFrmAguarde>();
    aguarde->show();
    aguarde->repaint();
    return aguarde;
}

} // namespace

void TdmGeraArquivoTxt::ElencoContas()
{
    platform::ClientDataSet semLog(QStringLiteral("cdsSemLog"));
    // The file's log is this local dataset, so nothing recorded in it reaches the caller's error
    // list.
    CriaLogErros(semLog);
    try {
        ArquivoSagres arquivo(*this, semLog, {0, QStringLiteral("ElencoContas.txt")});
        // With the option off, the status is 3 and no query runs.
        if (!camposValidacao.CheckElencoAtivado) {
            STATUS_TXT = QStringLiteral("3");
            return;
        }
        platform::Query q(conexao());
        q.setSql(kConsultaElenco);
        {
            // Scoped to the open only: the wait window is destroyed, and so closed, before any row
            // is written.
            const std::unique_ptr<TFrmAguarde> aguarde = mostraAguarde();
            q.open();
        }
        // An empty chart also ends with status 3, leaving ARQUIVOEXPORTAR as it was.
        if (q.eof()) {
            STATUS_TXT = QStringLiteral("3");
            return;
        }
        ARQUIVOEXPORTAR = true;
        for (; !q.eof(); q.next()) {
            try {
                arquivo.Escreve(registroConta(*this, q));
            } catch (const platform::Error& falha) {
                mostraErroConta(q.asString(QStringLiteral("BALCO")), TextoErro(falha));
            }
        }
    } catch (const std::exception&) {
        // A std::exception thrown outside the per-row handler ends the file with status 0.
        STATUS_TXT = QStringLiteral("0");
    }
}
