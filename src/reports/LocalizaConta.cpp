#include "reports/LocalizaConta.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>

#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "platform/db.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "reports/Bancos.h"
#include "reports/LocalizaVinculo.h"
#include "ui_LocalizaConta.h"

reports::TFrmpesqconta* Frmpesqconta = nullptr;

namespace reports {

QString ContaEscolhida;

namespace {

const char* const kTipos[] = {"FM", "FO", "EI", "EF"};

bool preenchido(const QString& texto)
{
    return !texto.trimmed().isEmpty();
}

QString blancosParaSublinhado(QString texto)
{
    return texto.replace(QLatin1Char(' '), QLatin1Char('_'));
}

} // namespace

ConsultaContas MontaConsultaContas(const FiltroContas& f)
{
    QStringList condicoes;
    ConsultaContas c;
    if (preenchido(f.conta))
        condicoes << FiltroLike(QStringLiteral("DESCON.CONTA"), f.conta);
    if (preenchido(f.recur))
        condicoes << FiltroLike(QStringLiteral("DESCON.RECUR"), f.recur);
    if (preenchido(f.banco)) {
        condicoes << QStringLiteral("DESCON.BANCO=:BANCO");
        c.parametros.insert(QStringLiteral("BANCO"), f.banco);
    }
    if (!f.condicaoTipos.isEmpty())
        condicoes << f.condicaoTipos;
    if (preenchido(f.vingrupo)) {
        condicoes << QStringLiteral("DESCON.VINGRUPO LIKE :VINGRUPO");
        c.parametros.insert(QStringLiteral("VINGRUPO"), blancosParaSublinhado(f.vingrupo) + QLatin1Char('%'));
    }
    if (preenchido(f.vincodigo)) {
        condicoes << QStringLiteral("DESCON.VINCODIGO LIKE :VINCODIGO");
        c.parametros.insert(QStringLiteral("VINCODIGO"), blancosParaSublinhado(f.vincodigo) + QLatin1Char('%'));
    }
    if (preenchido(f.balco)) {
        condicoes << QStringLiteral("DESCON.BALCO LIKE :BALCO");
        c.parametros.insert(QStringLiteral("BALCO"), f.balco + QLatin1Char('%'));
    }
    c.sql = QStringLiteral("SELECT * FROM DESCON ");
    for (int i = 0; i < condicoes.size(); ++i)
        c.sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condicoes[i];
    return c;
}

TFrmpesqconta::TFrmpesqconta(QWidget* parent, platform::Connection* conexao)
    : QDialog(parent), cdsLocDescon(QStringLiteral("cdsLocDescon")), ui(std::make_unique<Ui::TFrmpesqconta>()),
      m_conexao(conexao ? *conexao : dm->Conexao), m_provider(m_conexao)
{
    ui->setupUi(this);
    cdsLocDescon.setProvider(&m_provider);
    for (const char* tipo : kTipos) {
        auto* item = new QListWidgetItem(QString::fromLatin1(tipo), ui->ENS);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_modelo = new ModeloPesquisa(cdsLocDescon,
                                  {{QStringLiteral("BANCO"), {}, false},
                                   {QStringLiteral("CONTA"), {}, false},
                                   {QStringLiteral("RECUR"), {}, false},
                                   {QStringLiteral("DEBIT"), {}, false},
                                   {QStringLiteral("CREDI"), {}, false},
                                   {QStringLiteral("SALDO"), {}, false},
                                   {QStringLiteral("BALCO"), {}, false},
                                   {QStringLiteral("TIPO"), {}, false},
                                   {QStringLiteral("VINGRUPO"), {}, false},
                                   {QStringLiteral("VINCODIGO"), {}, false}},
                                  this);
    LigaGradePesquisa(ui->DBGrid1, m_modelo, cdsLocDescon, kCoresPesquisaExtrato, ui->btnOk);
    ui->DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(ui->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmpesqconta::ordenaPorColuna);
    connect(ui->btnProcurar, &QPushButton::clicked, this, &TFrmpesqconta::btnProcurarClick);
    connect(ui->btnconsultaPre, &QToolButton::clicked, this, &TFrmpesqconta::btnconsultaPreClick);
    connect(ui->btnOk, &QPushButton::clicked, this, [this] { done(platform::ui::mrOk); });
    connect(ui->btnVoltar, &QPushButton::clicked, this, [this] { done(platform::ui::mrCancel); });
    // Every tick in the type list searches at once.
    connect(ui->ENS, &QListWidget::itemChanged, this, [this] { btnProcurarClick(); });
    for (QWidget* w : {static_cast<QWidget*>(ui->EDITCONTA), static_cast<QWidget*>(ui->editRECUR),
                       static_cast<QWidget*>(ui->editbanco), static_cast<QWidget*>(ui->edbalco),
                       static_cast<QWidget*>(ui->edVingrupo), static_cast<QWidget*>(ui->edVinCodigo),
                       static_cast<QWidget*>(ui->ENS), static_cast<QWidget*>(ui->DBGrid1)})
        w->installEventFilter(this);
}

TFrmpesqconta::~TFrmpesqconta()
{
    cdsLocDescon.Close();
    if (Frmpesqconta == this)
        Frmpesqconta = nullptr;
}

void TFrmpesqconta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFrmpesqconta::FormShow()
{
    cdsLocDescon.Close();
    cdsLocDescon.setCommandText(QStringLiteral("SELECT * FROM DESCON "));
    cdsLocDescon.Open();
    if (!ContaEscolhida.isEmpty())
        cdsLocDescon.Locate(QStringLiteral("CONTA"), {ContaEscolhida});
    const int atual = cdsLocDescon.RecNo();
    m_modelo->Recarrega();
    if (atual > 0)
        ui->DBGrid1->setCurrentIndex(m_modelo->index(atual - 1, 0));
    ui->DBGrid1->setFocus();
}

void TFrmpesqconta::btnProcurarClick()
{
    struct Foco {
        QWidget* grade;
        ~Foco() { grade->setFocus(); }   // also when the search fails
    } foco{ui->DBGrid1};
    FiltroContas f;
    f.conta = ui->EDITCONTA->text();
    f.recur = ui->editRECUR->text();
    f.banco = ui->editbanco->text();
    f.balco = ui->edbalco->text();
    f.vingrupo = ui->edVingrupo->text();
    f.vincodigo = ui->edVinCodigo->text();
    f.condicaoTipos = FiltroCheckList(ui->ENS, QStringLiteral("DESCON.TIPO"));
    const ConsultaContas c = MontaConsultaContas(f);
    cdsLocDescon.Close();
    cdsLocDescon.setCommandText(c.sql);
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it)
        cdsLocDescon.setParam(it.key(), it.value());
    cdsLocDescon.Open();
    cdsLocDescon.AddIndex({QStringLiteral("INDICE"), {QStringLiteral("RECUR")}, {}, false, false});
    cdsLocDescon.setIndexName(QStringLiteral("INDICE"));
    cdsLocDescon.First();
    m_modelo->Recarrega();
}

void TFrmpesqconta::ordenaPorColuna(int coluna)
{
    static const char* const campos[] = {"BANCO", "CONTA", "RECUR", "DEBIT", "CREDI",
                                         "SALDO", "BALCO", "TIPO", "VINGRUPO", "VINCODIGO"};
    if (coluna < 0 || coluna >= int(std::size(campos)) || !cdsLocDescon.Active())
        return;
    cdsLocDescon.setIndexFieldNames(QString::fromLatin1(campos[coluna]));
    cdsLocDescon.First();
    m_modelo->Recarrega();
}

bool TFrmpesqconta::existeVinculo(const QString& sql, const QVariantMap& parametros)
{
    platform::Query q(m_conexao);
    q.setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();   // a failure closes the query with it and goes on
    const bool existe = !q.eof();
    q.close();
    return existe;
}

void TFrmpesqconta::avisaEAbrePicker(const QString& texto)
{
    platform::ui::MessageBoxRequest caixa;
    caixa.title = QStringLiteral("Atenção");
    caixa.text = texto;
    platform::ui::showMessage(caixa, this);
    btnconsultaPreClick();
}

void TFrmpesqconta::edVingrupoExit()
{
    const QString grupo = ui->edVingrupo->text();
    if (grupo.isEmpty())
        return;
    if (!existeVinculo(QStringLiteral("select * FROM VINGRUPO WHERE VINGRUPO LIKE :G"), {{"G", grupo + "%"}}))
        avisaEAbrePicker(QStringLiteral("Não existem vinculos iniciando com ") + grupo);
}

void TFrmpesqconta::edVinCodigoExit()
{
    const QString grupo = ui->edVingrupo->text();
    const QString codigo = ui->edVinCodigo->text();
    if (codigo.isEmpty())
        return;
    if (!existeVinculo(QStringLiteral("select * FROM VINCODIGO WHERE VINGRUPO LIKE :G and VINCODIGO like :C"),
                       {{"G", grupo + "%"}, {"C", codigo + "%"}}))
        avisaEAbrePicker(QStringLiteral("Não existem vinculos iniciando com grupo \"") + grupo +
                         QStringLiteral("\" and subgrupo iniciando com \"") + codigo + QStringLiteral("\""));
}

void TFrmpesqconta::btnconsultaPreClick()
{
    std::unique_ptr<TFrmPesquisaVinculo> picker(FrmPesquisaVinculo = new TFrmPesquisaVinculo(this, &m_conexao));
    if (picker->exec() == platform::ui::mrOk) {
        platform::ClientDataSet& v = picker->cdsLocVinculo;
        ui->edVingrupo->setText(v.FieldByName(QStringLiteral("vingrupo")).AsString());
        ui->edVinCodigo->setText(v.FieldByName(QStringLiteral("vincodigo")).AsString());
        ui->LGRUPO->setText(v.FieldByName(QStringLiteral("vinGRUPONOME")).AsString());
        ui->LCODIGO->setText(v.FieldByName(QStringLiteral("vinCODIGONOME")).AsString());
    }
    ui->edVingrupo->setFocus();
}

void TFrmpesqconta::done(int resultado)
{
    if (resultado == platform::ui::mrOk && cdsLocDescon.Active() && !cdsLocDescon.IsEmpty())
        ContaEscolhida = cdsLocDescon.FieldByName(QStringLiteral("CONTA")).AsString();
    QDialog::done(resultado);
}

bool TFrmpesqconta::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        const bool saiu = razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason;
        if (saiu && objeto == ui->edVingrupo)
            edVingrupoExit();
        else if (saiu && objeto == ui->edVinCodigo)
            edVinCodigoExit();
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, evento);
    if (objeto == ui->DBGrid1)
        ui->btnOk->click();
    else
        btnProcurarClick();
    return true;
}

} // namespace reports
