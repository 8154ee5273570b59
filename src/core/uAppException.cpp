/*
 * Turns exceptions caught by the program into message boxes in Portuguese. One handler form is
 * created per widget application and deleted when it quits; TrataExcecaoCapturada rethrows a
 * captured exception and passes it to that form, or to a temporary one. AppException ignores
 * platform::Abort, sends dataset errors through an ordered list of message tests where the first
 * match wins, and sends other errors to OutraClasse, which recognises unknown tables, unknown
 * columns and lost connections before falling back to a general message. A lost connection is
 * reopened first, so the box can say whether retrying can work.
 */
#include "core/uAppException.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <vector>

#include "core/uDm.h"
#include "core/uRetornaCaminho.h"
#include "core/uTraduzErroBanco.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "platform/ui/messagebox.h"

TfrmAppException* frmAppException = nullptr;

void CriaTratadorExcecoes()
{
    // The handler is a form: a program without widgets (the headless
    // commands run a QCoreApplication) has none to make; its errors go to
    // its own output.
    if (frmAppException || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Created only once; a second call while the form exists returns above without doing anything.
    frmAppException = new TfrmAppException();
    static bool liberacaoLigada = false;
    // The deletion on quit is connected once per process, so recreating the form never adds a
    // second connection.
    if (qApp && !liberacaoLigada) {
        liberacaoLigada = true;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            // After quit the pointer is null, so TrataExcecaoCapturada falls back to a temporary
            // handler.
            delete frmAppException;
            frmAppException = nullptr;
        });
    }
}

void RecriaTratadorExcecoes()
{
    // The old form is held here and deleted when the function returns, after the new one exists;
    // the pointer is cleared first so CriaTratadorExcecoes does not return early. Without a
    // QApplication the pointer stays null.
    const std::unique_ptr<TfrmAppException> anterior(frmAppException);
    frmAppException = nullptr;
    CriaTratadorExcecoes();
}

namespace {

using platform::upperAscii;
namespace ui = platform::ui;

const QString kTituloAtencao = QStringLiteral("Atenção");
const QString kTituloEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
const QString kFalhaConexao = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

// 1-based position of `sub` in `s`, 0 when absent (the platform's Pos).
int Pos(const QString& sub, const QString& s)
{
    // indexOf gives -1 when absent, which becomes 0; a match at the start gives 1.
    return int(s.indexOf(sub)) + 1;
}

// The platform's Copy: `count` characters from the 1-based `index`; an index
// below 1 counts as 1, a count below 1 or an index past the end gives "".
QString Copy(const QString& s, int index, int count)
{
    // Example: Copy("abcdef", 2, 3) gives "bcd"; Copy("abc", 5, 1) gives "".
    if (index < 1)
        index = 1;
    if (count < 1 || index > s.size())
        return {};
    return s.mid(index - 1, count);
}

QString CopyAteFim(const QString& s, int index)
{
    // A count of the whole length always reaches the end, whatever the start.
    return Copy(s, index, int(s.size()));
}

// `s` up to, not including, the first line feed.
QString AteQuebra(const QString& s)
{
    const auto lf = s.indexOf(QChar(10));
    return lf < 0 ? s : s.left(lf);
}

// The name Firebird puts after "Table unknown" / "Column unknown": the next
// non-blank text after the word, up to the end of its line.
QString NomeAposUnknown(const QString& m)
{
    const int p = Pos(QStringLiteral("UNKNOWN"), upperAscii(m));
    QString resto = CopyAteFim(m, p + 7);
    int i = 0;
    while (i < resto.size() && resto.at(i).unicode() <= 32)
        ++i;
    // Only the first line is kept, trimmed and capped at 19999 characters.
    return AteQuebra(resto.mid(i)).trimmed().left(19999);
}

void Mostra(const QString& texto, const QString& titulo = kTituloAtencao,
            ui::Icon icone = ui::Icon::Information)
{
    ui::MessageBoxRequest pedido;
    pedido.title = titulo;
    pedido.text = texto;
    pedido.icon = icone;
    // The box is parented to the active window, if any.
    ui::showMessage(pedido, QApplication::activeWindow());
}

// How the main connection's reopening went.
enum class Reabertura { Reaberta, JaAvisada, Falhou };

// After a failed connection the main connection is closed and opened again;
// a failure to reopen is told in `falha`, never raised out of the handler.
Reabertura ReabreConexaoPrincipal(QString& falha)
{
    // Without the data module there is nothing to reopen, and the caller shows the "try again"
    // text.
    if (!dm)
        return Reabertura::Reaberta;
    try {
        // Closed first so that open() makes a new connection instead of keeping the failed one.
        dm->Conexao.close();
        dm->Conexao.open();
        return Reabertura::Reaberta;
    } catch (const platform::Abort&) {
        return Reabertura::JaAvisada;   // the connection's own checks told the user
    } catch (const std::exception& e) {
        falha = TextoErro(e);
    }
    return Reabertura::Falhou;
}

// The main connection is opened anew first, so that the box says to try
// again only when trying again can work; otherwise it says why it cannot.
void MostraFalhaConexao(const QString& m)
{
    QString falha;
    switch (ReabreConexaoPrincipal(falha)) {
    case Reabertura::Reaberta:
        // The driver's message follows the warning directly, with no separator.
        Mostra(kFalhaConexao + m);
        break;
    case Reabertura::Falhou:
        // The reason for the failed reopen replaces the driver's message, under a warning icon.
        Mostra(QStringLiteral("FALHA DE CONEXÃO.\r") + falha, kTituloAtencao, ui::Icon::Warning);
        break;
    case Reabertura::JaAvisada:
        // Nothing is shown, so the user is not told twice.
        break;
    }
}

QString TextoCampoNaoEncontrado(const QString& m, bool tipo)
{
    // The table is the text before "Field" minus its last two characters; the column starts one
    // character after "Field ", ending at the next apostrophe. Example: "CADCLI: Field 'EST' not
    // found" gives p = 9, table "CADCLI" and column "EST".
    const int p = Pos(QStringLiteral("Field"), m);
    const QString tabela = Copy(m, 1, p - 3);
    const QString aposField = CopyAteFim(m, p + 6);
    QString campo = aposField.mid(1);
    const auto apostrofo = campo.indexOf(QLatin1Char('\''));
    if (apostrofo >= 0)
        campo = campo.left(apostrofo);
    // The type flag picks the "type changed" wording and leaves the table name out.
    if (tipo)
        return QStringLiteral("O Tipo do Campo \"") + campo + QStringLiteral("\" foi modificado !!  ")
               + "\r" + QStringLiteral("Atualize a estrutura dos arquivos!!!") + "\r"
               + QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da "
                                "Base de Dados\" - \"Correção da Estrutura\"!!!")
               + "\r" + "\r"
               + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição "
                                "das tabelas\" pela internet no site.");
    return QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ")
           + tabela + QStringLiteral("!! ") + "\r" + QStringLiteral("Atualize a estrutura dos arquivos!!!")
           + "\r"
           + QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base "
                            "de Dados\" !!!")
           + "\r" + "\r"
           + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                            "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no "
                            "site.");
}

QString TextoFaixa(const QString& m)
{
    // The value is the text before the phrase; the field name is read 32 characters after the
    // phrase starts, the minimum after the 20 characters of "The allowed range is", and the
    // maximum after the first "to" in the message.
    const int p1 = Pos(QStringLiteral("is not a valid value for field"), m);
    const int p2 = Pos(QStringLiteral("The allowed range is"), m);
    const int p3 = Pos(QStringLiteral("to"), m);
    const QString valor = Copy(m, 1, p1 - 1).trimmed();
    QString campo = Copy(m, p1 + 32, p2 - p1 - 35).trimmed();
    const QString minimo = Copy(m, p2 + 20, p3 - p2 - 20).trimmed();
    const QString maximo = CopyAteFim(m, p3 + 2).trimmed();
    // Two internal field names are replaced by readable labels; any other name is shown as is.
    if (campo == QLatin1String("PercConsumo"))
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo == QLatin1String("PercPerda"))
        campo = QStringLiteral("Percentual da Perda");
    return QStringLiteral("O Valor Informado de: <") + valor
           + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + campo
           + QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo
           + QStringLiteral("%>");
}

// One row of the dataset chain: a test on the message and what it shows.
struct RegraDataset {
    std::function<bool(const QString&)> casa;
    std::function<void(const QString&)> mostra;
};

std::function<bool(const QString&)> contem(const char* texto)
{
    // The rule texts are decoded from UTF-8 once, when the rule is built; the test is
    // case-sensitive.
    return [t = QString::fromUtf8(texto)](const QString& m) { return m.contains(t); };
}

std::function<bool(const QString&)> igual(const char* texto)
{
    return [t = QString::fromUtf8(texto)](const QString& m) { return m == t; };
}

std::function<void(const QString&)> texto(const char* t)
{
    // Shows a fixed text under the default title and icon, whatever the message said.
    return [s = QString::fromUtf8(t)](const QString&) { Mostra(s); };
}

const std::vector<RegraDataset>& RegrasDataset()
{
    // Order matters, since the first matching rule is the only one shown: the exact "Key
    // violation" comes before the wider one further down, and the last rule catches any non-empty
    // message, so an empty one shows nothing.
    static const std::vector<RegraDataset> regras = {
        {[](const QString& m) {
             // "Field" must match in this case, while the phrase is compared in upper case.
             return m.contains(QLatin1String("Field")) && upperAscii(m).contains(QLatin1String("NOT FOUND"));
         },
         [](const QString& m) { Mostra(TextoCampoNaoEncontrado(m, false), kTituloEstrutura); }},
        {[](const QString& m) {
             return m.contains(QLatin1String("Field"))
                    && upperAscii(m).contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"));
         },
         [](const QString& m) { Mostra(TextoCampoNaoEncontrado(m, true), kTituloEstrutura); }},
        {igual("Key violation"),
         [](const QString&) {
             Mostra(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                    kTituloAtencao, ui::Icon::Warning);
         }},
        {igual("Master has detail records. Cannot delete or modify."),
         texto("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
               "cadastro(s).\r\rVerifique e tente novamente...")},
        {contem("a valid date"), texto("Data inválida, favor redigitá-la.")},
        {contem("must have a value"),
         [](const QString& m) {
             const int p = Pos(QStringLiteral("must have a value"), m);
             // Shows the characters from position 7 to p - 2 of the message as the field name.
             Mostra(QStringLiteral("O Campo ") + Copy(m, 7, p - 8) + QStringLiteral(" deve ser preenchido!!"));
         }},
        {contem("Record locked by another user"),
         texto("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, "
               "ou tente mais tarde.")},
        {igual("Record/Key deleted"), texto("Este registro foi excluído por outro usuário!!")},
        {contem("Field value required"),
         [](const QString& m) {
             const int q = Pos(QStringLiteral("Field:"), m);
             // Starts seven characters after where "Field:" begins, and Copy stops at the end of
             // the message if the count runs past it.
             Mostra(QStringLiteral("O Campo ") + Copy(m, q + 7, q + 27) + QStringLiteral(" deve ser preenchido!!"));
         }},
        {igual("Cannot perform this operation on a closed dataset"),
         texto("Um Arquivo utilizado por esta janela não está Aberto!!")},
        {contem("There is no default printer currently selected"),
         texto("ATENÇÃO! Não existe impressora instala ou definida como padrão.")},
        {contem("Table does not exist"),
         [](const QString& m) {
             const int q = Pos(QStringLiteral("File:"), m);
             // Shows everything from the sixth character after the start of "File:".
             Mostra(QStringLiteral("O Arquivo não existe. -> ") + CopyAteFim(m, q + 6));
         }},
        {contem("Dataset not in edit or insert mode"),
         texto("O Arquivo não está em modo edição ou inserção!!")},
        {contem("Cannot focus a disable"),
         texto("Não é possível focar uma janela invisível ou inexistente!!")},
        {contem("empty dataset"), texto("Operação inválida em uma tabela vazia!!")},
        {contem("Circular datalinks are not"), texto("Ocorreu um Circular Datalink!!")},
        {contem("is not a valid floating point"), texto("Número inválido favor redigitá-lo!")},
        {contem("Key violation"),
         [](const QString& m) {
             Mostra(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + m);
         }},
        {contem("Invalid input value."),
         texto("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
               "conteúdo anterior")},
        {contem("is not a valid value for field"), [](const QString& m) { Mostra(TextoFaixa(m)); }},
        {[](const QString& m) { return upperAscii(m).contains(QLatin1String("UNABLE TO COMPLETE")); },
         MostraFalhaConexao},
        {[](const QString& m) { return !m.isEmpty(); }, [](const QString& m) { Mostra(m); }},
    };
    return regras;
}

void CadeiaDataset(const QString& m)
{
    // Stops at the first rule whose test matches.
    for (const auto& regra : RegrasDataset()) {
        if (regra.casa(m)) {
            regra.mostra(m);
            return;
        }
    }
}

// `detalhe` is what the general message shows after "Erro: " (the text
// itself, or the Portuguese sentence of a database error with the engine's
// text).
void OutraClasse(const QString& m, const QString& detalhe)
{
    // The tests use the upper-case copy, while the names are taken from the original text; the
    // branches are tried in this order.
    const QString u = upperAscii(m);
    if (u.contains(QLatin1String("TABLE UNKNOWN"))) {
        Mostra(QStringLiteral("A Tabela \"") + NomeAposUnknown(m)
                   + QStringLiteral("\" não foi encontrada no banco de dados !! ") + "\r"
                   + QStringLiteral("Atualize a estrutura dos arquivos!!!") + "\r"
                   + QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da "
                                    "Base de Dados\" !!!")
                   + "\r" + "\r"
                   + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição "
                                    "das tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet "
                                    "no site. "),
               kTituloEstrutura);
    } else if (u.contains(QLatin1String("COLUMN UNKNOWN"))) {
        Mostra(QStringLiteral("O Campo \"") + NomeAposUnknown(m)
                   + QStringLiteral("\" não foi encontrado na tabela !! ") + "\r"
                   + QStringLiteral("Atualize a estrutura dos arquivos!!!") + "\r"
                   + QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da "
                                    "Base de Dados\" !!!")
                   + "\r" + "\r"
                   + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição "
                                    "das tabelas\"-\"TABDEF\" através do módulo \"atualizador automático "
                                    "via internet\" ou pelo site."),
               kTituloEstrutura);
    } else if (u.contains(QLatin1String("UNABLE TO COMPLETE"))) {
        MostraFalhaConexao(m);
    } else {
        // Only the general message uses the detail; the other branches build their text from the
        // raw message.
        Mostra(QStringLiteral("O seguinte erro ocorreu...\rErro: ") + detalhe);
    }
}

void OutraClasse(const QString& m)
{
    // For the program's own exceptions the detail is the message itself.
    OutraClasse(m, m);
}

// A driver error the translator knows is shown in Portuguese, with the
// engine's text after it; the others as they come.
void ErroDoBanco(const QString& m)
{
    // The translator's classification decides: an empty sentence shows the raw text, otherwise its
    // translated text. The branch tests still run on the raw message.
    OutraClasse(m, ClassificaErroBanco(m).frase.isEmpty() ? m : TextoErroBanco(m));
}

// Evaluated during static initialisation of this unit, handing CriaTratadorExcecoes to
// setInstaladorTratadorExcecoes; the comma operator yields true for the constant.
const bool kInstaladorRegistrado = (setInstaladorTratadorExcecoes(CriaTratadorExcecoes), true);

} // namespace

// A hidden, empty form: it only gives the handler a name and a size.
TfrmAppException::TfrmAppException(QWidget* parent)
    : Intercept::TForm<QWidget>(parent)
{
    setObjectName(QStringLiteral("frmAppException"));
    setWindowTitle(QStringLiteral("frmAppException"));
    resize(234, 160);
}

void TfrmAppException::AppException(QObject* /*Sender*/, const std::exception& E)
{
    // A silent abort never reaches the handler.
    if (dynamic_cast<const platform::Abort*>(&E))
        return;
    // The casts are tried in this order, so a type that matches an earlier one never reaches a
    // later branch.
    if (const auto* erro = dynamic_cast<const platform::Error*>(&E)) {
        const QString m = erro->message();
        if (dynamic_cast<const platform::DatasetError*>(erro))
            CadeiaDataset(m);
        else if (dynamic_cast<const platform::ConnectionLost*>(erro))
            // The connection was already tried anew: the translator says
            // whether it is back or what to wait for.
            Mostra(TextoErroBanco(m), kTituloAtencao, ui::Icon::Warning);
        else if (dynamic_cast<const platform::ConversionError*>(erro))
            Mostra(QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão "
                                  "dentro da faixa permitida! O seguinte Erro Ocorreu:")
                   + m);
        else if (dynamic_cast<const platform::DatabaseError*>(erro))
            ErroDoBanco(m);
        else
            OutraClasse(m);   // the program's own exceptions
        return;
    }
    // Exceptions outside the platform's hierarchy use what(), read as UTF-8, for the message.
    OutraClasse(QString::fromUtf8(E.what()));
}

void TrataExcecaoCapturada(std::exception_ptr excecao, QObject* sender)
{
    // An empty pointer shows nothing.
    if (!excecao)
        return;
    TfrmAppException* tratador = frmAppException;
    std::unique_ptr<TfrmAppException> temporario;
    // Without an installed handler, a temporary one is made for this call and deleted when it
    // returns.
    if (!tratador) {
        temporario = std::make_unique<TfrmAppException>();
        tratador = temporario.get();
    }
    try {
        std::rethrow_exception(excecao);
    } catch (const std::exception& e) {
        tratador->AppException(sender, e);
    } catch (...) {
        // Exceptions not derived from std::exception arrive as an empty runtime_error, which
        // reaches OutraClasse with "" and shows the general message with an empty detail.
        tratador->AppException(sender, std::runtime_error(""));
    }
}
