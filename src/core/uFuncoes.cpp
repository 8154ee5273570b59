/*
 * Shared helpers for the interface and for building SQL. They show message boxes, ask before a
 * file is overwritten and open the help file. Text helpers trim, pad and test strings. Filter
 * builders produce WHERE fragments from search text or checked list items. OrdenaPorColuna
 * switches a client dataset between ascending and descending indexes on one column.
 */
#include "core/uFuncoes.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QListWidget>
#include <QUrl>

#include "core/PrincipalPE.h"
#include "platform/dataset/clientdataset.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/ui/messagebox.h"

namespace {

// Title and icon shown for one message kind.
struct TipoMensagem {
    const char* titulo;
    platform::ui::Icon icone;
};

// Titles and icons of the platform's message kinds, in the user's language.
const TipoMensagem TIPOS[] = {
    {"Aviso", platform::ui::Icon::Warning},
    {"Erro", platform::ui::Icon::Error},
    {"Informação", platform::ui::Icon::Information},
    {"Confirmação", platform::ui::Icon::Question},
    {"", platform::ui::Icon::None},
};

QString aspasSql(const QString& texto)
{
    QString t = texto;
    return "'" + t.replace("'", "''") + "'";
}

} // namespace

void MensagemBotoes(const QString& Texto, TMsgDlgType Tipo, int Botoes)
{
    // Tipo indexes TIPOS directly, so the table's order must follow TMsgDlgType. The custom kind's
    // empty title is replaced by a fixed program title.
    const TipoMensagem& tipo = TIPOS[Tipo];
    QString titulo = QString::fromUtf8(tipo.titulo);
    if (Tipo == mtCustom)
        titulo = QStringLiteral("ROV-AD");
    platform::ui::showMessage({titulo, Texto, tipo.icone, Botoes, 0, {}});
}

void Mensagem(const QString& Texto, TMsgDlgType Tipo)
{
    MensagemBotoes(Texto, Tipo, platform::ui::btOk);
}

// Returns true when the file is absent. Otherwise it asks the user, with No as the default button,
// and returns true only on Yes.
bool PodeGravarArquivo(const QString& caminho)
{
    if (!QFileInfo::exists(caminho))
        return true;
    return platform::ui::question(QStringLiteral("Confirmação"),
                                  QStringLiteral("O arquivo já existe:\r\r%1\r\rDeseja substituí-lo?").arg(caminho),
                                  nullptr, platform::ui::btNo)
           == platform::ui::mrYes;
}

void AbreAjuda(const QString& Topico)
{
    // The help file is looked up in the program's directory regardless of letter case, and it is
    // opened whole with the system's handler. The topic is ignored.
    const QString arquivo = platform::findFileNoCase(platform::programDir(), "ZUNK9.chm");
    if (QFileInfo::exists(arquivo)) {
        Q_UNUSED(Topico);
        QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
        return;
    }
    platform::ui::warning(QStringLiteral("Arquivo de Ajuda"),
                          QString::fromUtf8("O Arquivo de Ajuda do ZUNK 8.0 (ZUNK9.chm), \r\n"
                                            "Não foi Encontrado, Faça uma Atualização do Item "
                                            "\"Arquivo de Ajuda do ZUNK 8.0\"."));
}

QString VersaoExe(const QString& Texto)
{
    const QString versao = VersaoPrograma();
    // Uses the TextoVazio overload below, where a text of only spaces counts as empty. For
    // example, "Cadastro" becomes "Cadastro (<version>)".
    return TextoVazio(Texto) ? versao : Texto + " (" + versao + ")";
}

QString RetornaEnter()
{
    return QStringLiteral("\r");
}

QVariant IIFVariant(bool Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso)
{
    return Condicao ? SeVerdadeiro : SeFalso;
}

QString TrocaEspacos(const QString& Texto)
{
    QString t = Texto;
    return t.replace(' ', '_');
}

QString SomenteDigitos(const QString& Texto)
{
    QString r;
    for (QChar c : Texto)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

QString TiraPontos(const QString& Texto)
{
    QString t = Texto;
    return t.remove('.');
}

double Arredonda(int Casas, double Valor)
{
    // Rounds by formatting the value with a fixed number of decimals and then parsing the text
    // back.
    return platform::StrToFloat(platform::FormatFixed(Valor, Casas));
}

bool TextoVazio(const QString& Texto)
{
    // Only the space character counts as blank, so an empty text gives true and a tab gives false.
    for (QChar c : Texto)
        if (c != ' ')
            return false;
    return true;
}

bool EhNumero(const QString& Texto)
{
    // ZerosEsquerda calls this with a single character, where it is true exactly for 0 to 9.
    return !Texto.isEmpty() && QStringLiteral("0123456789").contains(Texto);
}

QString Direita(const QString& Texto, quint8 Quantidade)
{
    return Texto.size() <= Quantidade ? Texto : Texto.right(Quantidade);
}

QString Replica(int Quantidade, QChar Caractere)
{
    return Quantidade <= 0 ? QString() : QString(Quantidade, Caractere);
}

// Keeps only the digits, pads them with zeros on the left and keeps the rightmost Largura. Largura
// is capped at 255, and a negative width gives an empty string. For example, ("12-3", 5) gives
// "00123" and ("123456", 4) gives "3456".
QString ZerosEsquerda(const QString& Texto, int Largura)
{
    Largura = qMin(Largura, 255);
    QString digitos;
    for (QChar c : Texto)
        if (EhNumero(QString(c)))
            digitos += c;
    if (digitos.size() < Largura)
        digitos = Replica(Largura - digitos.size(), '0') + digitos;
    return digitos.right(qMax(Largura, 0));
}

QString FiltroLike(const QString& Campo, const QString& Busca)
{
    // Splits the search on ';'. The first word is matched as a prefix and each later word anywhere
    // in the field, all upper-cased and joined with AND. Every word except the last is trimmed.
    // For example, "ana;silva" gives (Upper(F) like 'ANA%') AND (Upper(F) like '%SILVA%'), and an
    // empty search gives the single pattern '%'.
    const QStringList partes = Busca.split(';');
    QStringList condicoes;
    for (int i = 0; i < partes.size(); ++i) {
        const bool ultima = i == partes.size() - 1;
        const QString palavra = (ultima ? partes[i] : partes[i].trimmed()).toUpper();
        const QString padrao = i == 0 ? palavra + "%" : "%" + palavra + "%";
        condicoes << " (Upper(" + Campo + ") like " + aspasSql(padrao) + ")";
    }
    return condicoes.join(" AND ");
}

QString NomeSemCaixaNemAcento(const QString& Campo)
{
    return Campo + QStringLiteral(" COLLATE WIN_PTBR");
}

QString FiltroCheckList(const QListWidget* Lista, const QString& Campo)
{
    QStringList termos;
    // Each checked item adds Campo = 'text', or Campo IS NULL when the text is empty. The result
    // is an empty string when the list is null or nothing is checked.
    for (int i = 0; Lista && i < Lista->count(); ++i) {
        const QListWidgetItem* item = Lista->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString termo = item->text().isEmpty() ? " " + Campo + " IS NULL"
                                                     : " " + Campo + " = " + aspasSql(item->text());
        termos << " " + termo;
    }
    return termos.isEmpty() ? QString() : "(" + termos.join(" or ") + ")";
}

void OrdenaPorColuna(platform::ClientDataSet* ConjuntoDados, const QString& Campo)
{
    if (!ConjuntoDados || !ConjuntoDados->Active() || Campo.isEmpty())
        return;
    const QString asc = "idx" + Campo + "Asc";
    const QString dec = "idx" + Campo + "Dec";
    const QString atual = ConjuntoDados->IndexName();
    // Adds the ascending and descending index pair for the column, then selects one of them.
    auto criaPar = [&](const QString& selecionar) {
        ConjuntoDados->AddIndex({asc, {Campo}, {}, false, false});
        ConjuntoDados->AddIndex({dec, {Campo}, {Campo}, false, false});
        ConjuntoDados->setIndexName(selecionar);
    };
    // Alternates between the two indexes once one of them is active. The first click goes to
    // descending only when the dataset is already ordered by this column through its field names,
    // and to ascending otherwise.
    if (atual == asc)
        ConjuntoDados->setIndexName(dec);
    else if (atual == dec)
        ConjuntoDados->setIndexName(asc);
    else if (atual.isEmpty() && ConjuntoDados->IndexFieldNames() == Campo)
        criaPar(dec);
    else
        criaPar(asc);
    // After the index changes, the cursor moves to the first record.
    ConjuntoDados->First();
}
