/*
 * Builds one group box for each adjustment definition: a code field, a lookup button, a month
 * combo and an "Executar" button, placed on one of three pages. A static table keyed by group
 * supplies each group's texts and lookup queries; ChaveAcerto checks the codes against the
 * database. Each show refills every month combo from the client's exercise year. "Executar" reads
 * the month, then the code, passes both to ExecutaAcerto and shows the message that comes back.
 */
#include "registrations/UAcerto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/uDm.h"
#include "platform/ui/campocodigo.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/listadigitavel.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"
#include "registrations/UConsulta.h"
#include "ui_UAcerto.h"

namespace {

// What each group shows and how its picker looks the code up.
struct TelaGrupo {
    GrupoAcerto grupo;
    const char* nome;   // of the group's controls: spAcao, cbAcao, btnAcao (the code: ed + its table)
    int pagina;   // 0 orçamento, 1 vínculos, 2 receitas
    const char* titulo;
    const char* rotulo;
    const char* tituloConsulta;
    // Given to the lookup dialog as its campo; here it holds the filter clause that ends in LIKE.
    const char* campo;
    // Given to the lookup dialog as its filtro; here it holds the SELECT the dialog lists from.
    const char* filtro;
    // The column read from the chosen row to become the code.
    const char* campoCopiado;
};

// The Ficha filter starts with AND because its SELECT already ends in a WHERE on DESDIS.EXTRA;
// every other entry starts its own WHERE.
const TelaGrupo kTelas[] = {
    {GrupoAcerto::Acao, "Acao", 0, " Acerto de Cadastro de Ação (Orçamento)", "Informe a Ação:", "Consulta - PROJATIV",
     " where UPPER(PROJATIV) LIKE ",
     "SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, DT_INSERIR FROM TABPROJATIV ", "PROJATIV"},
    {GrupoAcerto::Unidade, "Unidade", 0, " Acerto de Cadastro de Unidades Orçamentárias (Orçamento)", "Informe a Unidade:",
     "Consulta - CODLO", " where UPPER(TABUNIDADE.CODLO) LIKE ",
     "SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR FROM TABUNIDADE "
     "LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO",
     "CODLO"},
    {GrupoAcerto::Programa, "Programa", 0, " Acerto de Cadastro de Programas (Orçamento) ", "Informe o Programa:",
     "Consulta - PROGRAMA", " where UPPER(A.PROGRAMA) LIKE ",
     "SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR  FROM TABPROGRAMA A  LEFT JOIN PPATABPROGRAMAS B "
     "ON B.PROGRAMA = A.PROGRAMA ",
     "PROGRAMA"},
    {GrupoAcerto::Ficha, "Ficha", 0, " Acerto de Dotação (Orçamento)", "Informe a Ficha:", "Consulta - CATEC",
     " AND UPPER(DESDIS.CATEC) LIKE ",
     "SELECT DISTINCT DESDIS.FICHA, DESDIS.CATEC, DESDIS.DT_INSERIR FROM DESDIS where  (DESDIS.EXTRA = 'N') ", "FICHA"},
    {GrupoAcerto::Vinculo, "Vinculo", 1, " Acerto de Vinculos de Aplicação (Fonte de Recurso)", "Informe o Vinculo:",
     "Consulta - VINCULO", " where UPPER(V.VINCODIGONOME) LIKE ",
     "SELECT V.VINCODIGO AS CODIGO, V.VINCODIGONOME AS DESCRICAO, V.DT_INSERIR FROM VINCODIGO V ", "CODIGO"},
    {GrupoAcerto::Receita, "Receita", 2, " Acerto Relacionamento da Receita ", "Informe a Ficha:", "Consulta - CATEC",
     " where UPPER(RECDIS.CODRE) LIKE ",
     "SELECT DISTINCT RECDIS.FICHA, RECDIS.CODRE, RECDIS.DT_INSERIR FROM RECDIS ", "FICHA"},
};

// Linear search; a group with no entry falls back to the Ação texts and page.
const TelaGrupo& telaDe(GrupoAcerto g)
{
    for (const TelaGrupo& t : kTelas)
        if (t.grupo == g)
            return t;
    return kTelas[0];
}

void mostra(const QString& texto, QWidget* pai)
{
    platform::ui::showMessage({QString::fromUtf8("ATENÇÃO"), texto, platform::ui::Icon::Information,
                               platform::ui::btOk, 0, {}},
                              pai);
}

} // namespace

TfrmAcerto::TfrmAcerto(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmAcerto>())
{
    ui->setupUi(this);
    for (const DefinicaoAcerto& d : DefinicoesAcerto())
        montaGrupo(d);
    // The stretch is added after all the groups, so the boxes stack at the top of each page.
    for (QVBoxLayout* l : {ui->layOrcamento, ui->layVinculos, ui->layReceitas})
        l->addStretch();
}

TfrmAcerto::~TfrmAcerto() = default;

void TfrmAcerto::montaGrupo(const DefinicaoAcerto& d)
{
    const TelaGrupo& t = telaDe(d.grupo);
    auto* caixa = new QGroupBox(QString::fromUtf8(t.titulo));
    auto* grade = new QGridLayout(caixa);
    auto* codigo = new QLineEdit;
    codigo->setObjectName(QStringLiteral("ed") + QLatin1String(d.tabela));
    platform::ui::declaraDigitacao(codigo, d.numerico ? platform::ui::codigoNumerico(d.largura)
                                                      : platform::ui::codigoTexto(d.largura));
    auto* procura = new QPushButton(QStringLiteral("..."));
    auto* referencia = new QComboBox;
    auto* executar = new QPushButton(QStringLiteral("Executar"));
    const QString nome = QString::fromLatin1(t.nome);
    procura->setObjectName(QStringLiteral("sp") + nome);
    referencia->setObjectName(QStringLiteral("cb") + nome);
    executar->setObjectName(QStringLiteral("btn") + nome);
    grade->addWidget(new QLabel(QString::fromUtf8(t.rotulo)), 0, 0);
    grade->addWidget(new QLabel(QString::fromUtf8("Selecione a Referência que Deseja Importar no SAGRES")), 0, 2);
    grade->addWidget(codigo, 1, 0);
    grade->addWidget(procura, 1, 1);
    grade->addWidget(referencia, 1, 2);
    grade->addWidget(executar, 1, 3);
    QVBoxLayout* paginas[] = {ui->layOrcamento, ui->layVinculos, ui->layReceitas};
    // pagina indexes this array directly, so it must stay within 0 to 2.
    paginas[t.pagina]->addWidget(caixa);
    const GrupoAcerto g = d.grupo;
    // A code field: the code of a row of the group's table, or nothing.
    auto busca = [g](const QString& texto) -> std::optional<platform::ui::CodigoRegistrado> {
        // An empty key means ChaveAcerto found no row for the text, and the field treats the code
        // as not found.
        const QString chave = ChaveAcerto(dm->Conexao, g, texto);
        if (chave.isEmpty())
            return std::nullopt;
        return platform::ui::CodigoRegistrado{chave, {}, {}};
    };
    auto escolha = [this, g, busca]() -> std::optional<platform::ui::CodigoRegistrado> {
        // The code chosen in the dialog is looked up again through busca, so only a key that
        // ChaveAcerto returns reaches the field. Leaving the dialog without a choice gives
        // nullopt.
        const QString escolhido = escolheNaConsulta(g);
        return escolhido.isEmpty() ? std::nullopt : busca(escolhido);
    };
    auto* campo = new platform::ui::CampoCodigo(codigo, nullptr, procura, busca, escolha);
    // The months of the exercise: a text that names none of them is refused.
    auto* lista = new platform::ui::ListaDigitavel(referencia, {executar});
    m_grupos.append({d.grupo, codigo, campo, referencia, lista});
    // g is captured by value, so each button runs its own group.
    connect(executar, &QPushButton::clicked, this, [this, g] { executa(g); });
}

const TfrmAcerto::Grupo& TfrmAcerto::grupo(GrupoAcerto g) const
{
    // Linear search; an unknown group falls back to the first group built.
    for (const Grupo& x : m_grupos)
        if (x.grupo == g)
            return x;
    return m_grupos.first();
}

void TfrmAcerto::FormShow()
{
    // qrCliente is reopened to read the current MEXER. With no client row the year is empty, and
    // the items read "01." to "12.".
    dm->qrCliente.close();
    dm->qrCliente.open();
    const QString ano = dm->qrCliente.eof() ? QString() : dm->qrCliente.value(QStringLiteral("MEXER")).toString().trimmed();
    QStringList meses;
    for (int m = 1; m <= 12; ++m)
        meses << QStringLiteral("%1.%2").arg(m, 2, 10, QLatin1Char('0')).arg(ano);
    for (const Grupo& x : m_grupos) {
        x.referencia->clear();
        x.referencia->addItems(meses);
        x.lista->mostraConvite();
    }
}

bool TfrmAcerto::executa(GrupoAcerto g)
{
    const Grupo& x = grupo(g);
    // The reference is a month of the list, read before the code.
    const platform::ui::ItemLido referencia = x.lista->le();
    if (!referencia.pronto)
        return false;
    // Only a code the table holds is moved: a code typed and not yet left is
    // looked up first, and one no row has brings the lookup dialog instead.
    const platform::ui::CodigoLido lido = x.campo->le();
    if (!lido.pronto)
        return false;
    // An empty field arrives ready but without a registro, so ExecutaAcerto is called with an
    // empty code and its result decides what is shown.
    const QString codigo = lido.registro ? lido.registro->codigo : QString();
    const ResultadoAcerto r = ExecutaAcerto(dm->Conexao, g, codigo, referencia.texto);
    mostra(r.mensagem, this);
    if (!r.ok) {
        // On failure, focus goes to the combo when its text names no month, otherwise to the code
        // edit when that is empty. A filled code leaves the focus where it was.
        if (referencia.indice < 0)
            x.referencia->setFocus();
        else if (x.codigo->text().isEmpty())
            x.codigo->setFocus();
    }
    return r.ok;
}

void TfrmAcerto::consulta(GrupoAcerto g)
{
    // Opens the picker through the group's CampoCodigo, which runs the escolha lambda built in
    // montaGrupo.
    grupo(g).campo->escolhe();
}

QString TfrmAcerto::escolheNaConsulta(GrupoAcerto g)
{
    const TelaGrupo& t = telaDe(g);
    TfrmCosulta dialogo(this);
    dialogo.setWindowTitle(QString::fromUtf8(t.tituloConsulta));
    dialogo.campo = QString::fromUtf8(t.campo);
    dialogo.filtro = QString::fromUtf8(t.filtro);
    // When no row was chosen, the empty string makes escolha return nullopt.
    if (!platform::ui::EscolheuNaLista(platform::ui::MostraModal(&dialogo), dialogo.cds))
        return {};
    return dialogo.cds.FieldByName(QString::fromLatin1(t.campoCopiado)).AsString().trimmed();
}

void TfrmAcerto::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every show event, a window restore included, clears and refills the combos, so any month
    // already picked is lost.
    FormShow();
}
