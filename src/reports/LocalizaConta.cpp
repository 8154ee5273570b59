#include "reports/LocalizaConta.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>

#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "platform/db.h"
#include "platform/ui/campocodigo.h"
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

using platform::ui::CodigoRegistrado;

// The first row of `q` (code, name), which orders the code equal to the
// text (:EXATO) before those that begin with it (:PREFIXO).
std::optional<CodigoRegistrado> primeiroRegistrado(platform::Query& q, const QString& texto)
{
    q.setParam(QStringLiteral("PREFIXO"), texto + QLatin1Char('%'));
    q.setParam(QStringLiteral("EXATO"), texto);
    q.open();
    return platform::ui::RegistroDaConsulta(q);
}

// The link group whose code is the text, else the first whose code begins
// with it.
std::optional<CodigoRegistrado> grupoDeVinculo(platform::Connection& conexao, const QString& texto)
{
    platform::Query q(conexao);
    q.setSql(QStringLiteral("SELECT VINGRUPO, VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO LIKE CAST(:PREFIXO AS "
                            "VARCHAR(101)) ORDER BY CASE WHEN VINGRUPO = CAST(:EXATO AS VARCHAR(100)) THEN 0 ELSE 1 "
                            "END, VINGRUPO"));
    return primeiroRegistrado(q, texto);
}

// The link code of `grupo` (any group when empty) that is the text, else the
// first that begins with it.
std::optional<CodigoRegistrado> codigoDeVinculo(platform::Connection& conexao, const QString& grupo,
                                               const QString& texto)
{
    platform::Query q(conexao);
    q.setSql(QStringLiteral("SELECT VINCODIGO, VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO LIKE CAST(:GRUPO AS "
                            "VARCHAR(101)) AND VINCODIGO LIKE CAST(:PREFIXO AS VARCHAR(101)) ORDER BY CASE WHEN "
                            "VINCODIGO = CAST(:EXATO AS VARCHAR(100)) THEN 0 ELSE 1 END, VINGRUPO, VINCODIGO"));
    q.setParam(QStringLiteral("GRUPO"), grupo.isEmpty() ? QStringLiteral("%") : grupo);
    return primeiroRegistrado(q, texto);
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
        condicoes << QStringLiteral("DESCON.VINGRUPO LIKE CAST(:VINGRUPO AS VARCHAR(101))");
        c.parametros.insert(QStringLiteral("VINGRUPO"), blancosParaSublinhado(f.vingrupo) + QLatin1Char('%'));
    }
    if (preenchido(f.vincodigo)) {
        condicoes << QStringLiteral("DESCON.VINCODIGO LIKE CAST(:VINCODIGO AS VARCHAR(101))");
        c.parametros.insert(QStringLiteral("VINCODIGO"), blancosParaSublinhado(f.vincodigo) + QLatin1Char('%'));
    }
    if (preenchido(f.balco)) {
        condicoes << QStringLiteral("DESCON.BALCO LIKE CAST(:BALCO AS VARCHAR(101))");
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
    platform::Connection& banco = m_conexao;
    m_grupo = new platform::ui::CampoCodigo(
        ui->edVingrupo, ui->LGRUPO, ui->btnconsultaPre,
        [&banco](const QString& texto) { return grupoDeVinculo(banco, texto); },
        [this]() { return escolheVinculo() ? m_grupo->atual() : std::nullopt; });
    m_codigo = new platform::ui::CampoCodigo(
        ui->edVinCodigo, ui->LCODIGO, nullptr,
        [this, &banco](const QString& texto) { return codigoDeVinculo(banco, ui->edVingrupo->text().trimmed(), texto); },
        [this]() { return escolheVinculo() ? m_codigo->atual() : std::nullopt; });
    m_grupo->setAntesDaEscolha(
        [this](const QString& grupo) { return avisaVinculo(QStringLiteral("Não existem vinculos iniciando com ") + grupo); });
    m_codigo->setAntesDaEscolha([this](const QString& codigo) {
        return avisaVinculo(QStringLiteral("Não existem vinculos iniciando com grupo \"") + ui->edVingrupo->text().trimmed()
                     + QStringLiteral("\" and subgrupo iniciando com \"") + codigo + QStringLiteral("\""));
    });
    // Another group may not hold the code shown: it stays only when it does.
    connect(m_grupo, &platform::ui::CampoCodigo::aceito, this, [this] {
        if (!ui->edVinCodigo->text().trimmed().isEmpty())
            m_codigo->mostra(ui->edVinCodigo->text());
    });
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
    // A link code no record has is never searched: it brings the picker.
    if (!m_grupo->le().pronto || !m_codigo->le().pronto)
        return;
    FiltroContas f;
    f.conta = ui->EDITCONTA->text();
    f.recur = ui->editRECUR->text();
    f.banco = ui->editbanco->text();
    f.balco = ui->edbalco->text();
    f.vingrupo = m_grupo->atual() ? m_grupo->atual()->codigo : QString();
    f.vincodigo = m_codigo->atual() ? m_codigo->atual()->codigo : QString();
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

bool TFrmpesqconta::avisaVinculo(const QString& texto)
{
    platform::ui::MessageBoxRequest caixa;
    caixa.title = QStringLiteral("Atenção");
    caixa.text = texto;
    platform::ui::showMessage(caixa, this);
    return true;
}

void TFrmpesqconta::edVingrupoExit()
{
    m_grupo->confere();
}

void TFrmpesqconta::edVinCodigoExit()
{
    m_codigo->confere();
}

bool TFrmpesqconta::escolheVinculo()
{
    std::unique_ptr<TFrmPesquisaVinculo> picker(FrmPesquisaVinculo = new TFrmPesquisaVinculo(this, &m_conexao));
    if (!platform::ui::EscolheuNaLista(picker->exec(), picker->cdsLocVinculo))
        return false;
    platform::ClientDataSet& v = picker->cdsLocVinculo;
    const QString grupo = v.FieldByName(QStringLiteral("vingrupo")).AsString().trimmed();
    const QString codigo = v.FieldByName(QStringLiteral("vincodigo")).AsString().trimmed();
    picker.reset();
    m_grupo->mostra(grupo);
    m_codigo->mostra(codigo);
    return m_grupo->atual() && m_codigo->atual();
}

void TFrmpesqconta::btnconsultaPreClick()
{
    m_grupo->escolhe();
}

void TFrmpesqconta::done(int resultado)
{
    if (platform::ui::EscolheuNaLista(resultado, cdsLocDescon))
        ContaEscolhida = cdsLocDescon.FieldByName(QStringLiteral("CONTA")).AsString();
    QDialog::done(resultado);
}

bool TFrmpesqconta::eventFilter(QObject* objeto, QEvent* evento)
{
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
