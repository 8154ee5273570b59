/*
 * Data module of a SAGRES run: it turns the typed reference and exercise into period dates and
 * quoted SQL date literals, validates the typed entity codes into an SQL filter that queries
 * splice in through FiltroEmpresa, and binds the period parameters of their queries. Problems go
 * into a problem list and set ComErro, which makes GerouArquivos report failure; on success it
 * moves the entity's diary lock forward to the period end. DefinePeriodo must run before
 * MontaPrefixo, ParametrosPeriodo and GerouArquivos, and MontaFiltroEmpresa before FiltroEmpresa,
 * since they read the strings those set. Lookup tables and the registration checker are built once
 * on first use.
 */
#include "sagres/uDm_GeraArquivoTxt.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include "checker/Verificacoes_Cadastro.h"
#include "pcasp/uPCASP.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CodigoUnidade.h"
#include "sagres/TabelasCompartilhadas.h"
#include "sagres/uFormatacaoSagres.h"

namespace {

// A whole number, as typed (blanks around it allowed).
bool numeroInteiro(const QString& texto)
{
    // Up to nine digits, so a match always converts with toLongLong; empty text, signs and
    // decimals fail.
    static const QRegularExpression re(QStringLiteral(R"(^\s*\d{1,9}\s*$)"));
    return re.match(texto).hasMatch();
}

// "1, 2,3" -> "1,2,3"; empty when any element is not a whole number.
QString listaDeInteiros(const QString& texto)
{
    QStringList codigos;
    // Empty text splits into one empty part, so it returns empty, as does "1,,2"; leading zeros go
    // through toLongLong, so " 007, 2" gives "7,2".
    for (const QString& parte : texto.split(QLatin1Char(','))) {
        if (!numeroInteiro(parte))
            return {};
        codigos << QString::number(parte.trimmed().toLongLong());
    }
    return codigos.join(QLatin1Char(','));
}

QString sqlData(int dia, const QString& mes, const QString& ano)
{
    // For example dia 5, mes "03", ano "2024" gives the quoted literal '05.03.2024'.
    return QStringLiteral("'%1.%2.%3'").arg(dia, 2, 10, QLatin1Char('0')).arg(mes, ano);
}

} // namespace

TdmGeraArquivoTxt::TdmGeraArquivoTxt(platform::Connection* conexao)
{
    // A null connection is accepted here; the module then throws at its first query through
    // conexao().
    if (conexao)
        GravaConexao(conexao);
}

TdmGeraArquivoTxt::~TdmGeraArquivoTxt() = default;

platform::Connection& TdmGeraArquivoTxt::conexao() const
{
    // Every query in this module goes through here, so a missing connection is reported as an
    // error rather than dereferenced.
    if (!Conexao())
        throw platform::Error(QStringLiteral("TdmGeraArquivoTxt: no connection"));
    return *Conexao();
}

void TdmGeraArquivoTxt::LimparMensagens()
{
    FMsgAux.clear();
    LimparMsgs();
}

void TdmGeraArquivoTxt::DefinePeriodo(const QString& referencia)
{
    // Only the first two characters of the reference count.
    const QString r = referencia.left(2);
    // The exercise goes into date literals: anything but four digits builds none.
    static const QRegularExpression exercicio(QStringLiteral(R"(^\d{4}$)"));
    // On a bad exercise only the literals are cleared; DtIni, DtFim and vMES keep their earlier
    // values, and ParametrosPeriodo then throws on the empty literal.
    if (!exercicio.match(Mexer).hasMatch()) {
        sDtIni.clear();
        sDtFim.clear();
        return;
    }
    const int ano = Mexer.toInt();
    if (r == QLatin1String("13")) {
        // Reference 13 is the single day 31 December of the exercise; vMES is left unchanged.
        DtIni = DtFim = QDate(ano, 12, 31);
        sDtIni = sDtFim = sqlData(31, QStringLiteral("12"), Mexer);
        return;
    }
    bool ok = false;
    const int mes = r.toInt(&ok);
    // A one-character reference such as "4" is rejected by the size test, and any invalid month
    // leaves every field, literals included, as it was.
    if (!ok || mes < 1 || mes > 12 || r.size() != 2)
        return;
    const int ultimo = sagres::UltimoDiaDoMes(mes, ano);
    // Only in January does DtIni (2 January) differ from sDtIni (1 January). For reference "04" of
    // 2024, sDtFim is '30.04.2024' when UltimoDiaDoMes returns 30.
    DtIni = QDate(ano, mes, mes == 1 ? 2 : 1);
    DtFim = QDate(ano, mes, ultimo);
    vMES = r;
    sDtIni = sqlData(1, r, Mexer);
    sDtFim = sqlData(ultimo, r, Mexer);
}

QString TdmGeraArquivoTxt::MontaPrefixo() const
{
    // Reference 13 keeps the typed reference; otherwise month and year are cut from sDtFim
    // ('30.04.2024': month at 4, year at 7), so an empty sDtFim gives empty parts.
    if (camposValidacao.MesSagres.left(2) == QLatin1String("13"))
        return PrefixoDosArquivos(camposValidacao.Unidade, camposValidacao.MesSagres, Mexer);
    // 'dd.mm.yyyy': the month and the year
    return PrefixoDosArquivos(camposValidacao.Unidade, sDtFim.mid(4, 2), sDtFim.mid(7, 4));
}

QString TdmGeraArquivoTxt::PrefixoDosArquivos(const QString& unidade, const QString& referencia,
                                              const QString& exercicio)
{
    // The unit code as the file spells it, then two reference characters, then the exercise, such
    // as the unit followed by "04" and "2024".
    return sagres::CodigoUnidadeNoArquivo(unidade) + referencia.left(2) + exercicio;
}

bool TdmGeraArquivoTxt::MontaFiltroEmpresa()
{
    // The typed entity list is checked for every entity type, before the unit is considered.
    const QString empresas = listaDeInteiros(camposValidacao.Empresa);
    if (empresas.isEmpty()) {
        MsgErro = QString::fromUtf8("Código da Entidade inválido: informe números inteiros separados por vírgula.");
        ComponenteFocus = QStringLiteral("edtEmpresa");
        return false;
    }
    // Types "1" and "8" take their entities from the unit code unless the entity box is checked;
    // every other type uses the typed list.
    const bool prefeituraOuCamara = TIPOENTIDADE == QLatin1String("1") || TIPOENTIDADE == QLatin1String("8");
    if (!prefeituraOuCamara || camposValidacao.CheckEmpresaAtivado) {
        FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (") + empresas + QStringLiteral(")) ");
    } else {
        if (!numeroInteiro(camposValidacao.Unidade)) {
            MsgErro = QString::fromUtf8("Código da Unidade inválido: informe um número inteiro.");
            ComponenteFocus = QStringLiteral("edtUnidade");
            return false;
        }
        platform::Query q(conexao());
        q.setSql(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :UNIDADE order BY 1"));
        // The unit passed numeroInteiro just above, so this conversion cannot fail.
        q.setParam(QStringLiteral("UNIDADE"), camposValidacao.Unidade.trimmed().toLongLong());
        q.open();
        QStringList codigos;
        for (; !q.eof(); q.next())
            codigos << q.asString(QStringLiteral("EMPRESA"));
        q.close();
        if (codigos.isEmpty()) {
            MsgErro = QString::fromUtf8("Nenhuma Entidade tem o Código da Unidade %1.")
                          .arg(camposValidacao.Unidade.trimmed());
            ComponenteFocus = QStringLiteral("edtUnidade");
            return false;
        }
        FILTRO_EMPRESA_IN = QLatin1Char('(') + codigos.join(QLatin1Char(',')) + QLatin1Char(')');
        // On this branch rows with no entity also pass; FILTRO_EMPRESA_IN is only set here, so the
        // typed-list branch leaves it as it was.
        FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN ") + FILTRO_EMPRESA_IN
            + QStringLiteral(" OR TABEMPRESA.EMPRESA IS NULL) ");
    }
    platform::Query q(conexao());
    q.setSql(QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI"));
    q.open();
    // An empty CADCLI and a null FORMATO_EMP both give "P".
    TipoNEMPG = q.eof() ? QStringLiteral("P") : q.asString(QStringLiteral("FORMATO_EMP"));
    q.close();
    return true;
}

const sagres::TiposDocFinanceiro& TdmGeraArquivoTxt::tiposDocFinanceiro()
{
    // Read once per module; later changes to the table are not seen by this run.
    if (!tiposDoc)
        tiposDoc = sagres::LeTiposDocFinanceiro(conexao());
    return *tiposDoc;
}

QString TdmGeraArquivoTxt::FiltroEmpresa(const QString& alias, const QString& colunaEmpresa) const
{
    // For example with alias "D" the filter " AND (TABEMPRESA.EMPRESA IN (1,2)) " becomes " AND
    // (D.EMPRESA IN (1,2)) ". The column is replaced first, since the alias replacement would
    // otherwise destroy the text it looks for. Before MontaFiltroEmpresa the filter is empty and
    // restricts nothing.
    QString filtro = FILTRO_EMPRESA;
    if (!colunaEmpresa.isEmpty())
        filtro.replace(QStringLiteral("TABEMPRESA.EMPRESA"), colunaEmpresa);
    return filtro.replace(QStringLiteral("TABEMPRESA"), alias);
}

QString TdmGeraArquivoTxt::FiltroPeriodo(const QString& coluna) const
{
    // Both bounds inclusive; ParametrosPeriodo binds them.
    return QStringLiteral("(") + coluna + QStringLiteral(" >= :DTINI AND ") + coluna + QStringLiteral(" <= :DTFIM) ");
}

void TdmGeraArquivoTxt::ParametrosPeriodo(platform::Query& consulta) const
{
    const QStringList nomes = consulta.paramNames();
    // Only parameters the SQL names are bound, so a query may use either, both or neither.
    for (const auto& [nome, literal] : {std::pair{QStringLiteral("DTINI"), sDtIni}, std::pair{QStringLiteral("DTFIM"), sDtFim}}) {
        if (!nomes.contains(nome))
            continue;
        // The quoted literal is parsed back, so January binds 1 January from sDtIni, not DtIni.
        const QDate dia = QDate::fromString(QString(literal).remove(QLatin1Char('\'')), QStringLiteral("dd.MM.yyyy"));
        if (!dia.isValid())
            throw platform::Error(QString::fromUtf8("Período sem data válida: %1").arg(literal));
        consulta.setParam(nome, dia);
    }
}

QString TdmGeraArquivoTxt::DEVOLVE_NEMPG(const QString& EMPENHO, const QString& Tipo) const
{
    const int n = EMPENHO.size();
    // Numbers shorter than six characters are returned unchanged for every type.
    if (n < 6)
        return EMPENHO;
    if (Tipo == QLatin1String("D")) {
        // Seven characters with '0' at index 3: "1230456" becomes "0123456".
        if (n == 7)
            return EMPENHO.at(3) == QLatin1Char('0')
                ? QLatin1Char('0') + EMPENHO.left(3) + EMPENHO.mid(4, 3)
                : EMPENHO;
        // Eight or more: character 4 and everything past index 7 are dropped, so "2024/001"
        // becomes "2024001".
        if (n >= 8)
            return EMPENHO.left(4) + EMPENHO.mid(5, 3);
        return EMPENHO;
    }
    // "M" only pads six-character numbers: "123456" becomes "0123456"; any other type or length is
    // unchanged.
    if (Tipo == QLatin1String("M") && n == 6)
        return QLatin1Char('0') + EMPENHO;
    return EMPENHO;
}

QString TdmGeraArquivoTxt::TipoContabil(const QString& campo)
{
    return campo.left(1);
}

int TdmGeraArquivoTxt::QuantasLin(const QString& nomeDoArquivo)
{
    QFile arquivo(nomeDoArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw platform::Error(QStringLiteral("I/O error: ") + arquivo.errorString());
    const QByteArray dados = arquivo.readAll();
    if (dados.isEmpty())
        return 0;
    // "a\nb" and "a\nb\n" both count 2 lines; an empty file counts 0; a file that cannot be opened
    // throws.
    return int(dados.count('\n')) + (dados.endsWith('\n') ? 0 : 1);
}

QString TdmGeraArquivoTxt::ValorOuVazio(const QString& texto)
{
    // Blank text becomes sagres::kIdVazio; other text is returned untrimmed.
    return platform::trimWin(texto).isEmpty() ? sagres::kIdVazio : texto;
}

QString TdmGeraArquivoTxt::FonteRecurso6(const QString& texto)
{
    return sagres::NumeroSemPontos(texto, 6);
}

void TdmGeraArquivoTxt::RegistrarErro(platform::ClientDataSet& DataSet, int SEQ, const QString& TIPO,
                                      const QString& ID, const QString& ERRO, const QString& SOLUCAO)
{
    // TIPO and ID are cut to 60 characters before both lookup and storage, so ids differing only
    // after that, or only in case, count as duplicates and are skipped without touching ComErro.
    const QString tipo = TIPO.left(60);
    const QString id = ID.left(60);
    if (DataSet.Locate(QStringLiteral("TIPO;ID"), {tipo, id}, platform::loCaseInsensitive))
        return;
    DataSet.Append();
    DataSet.FieldByName(QStringLiteral("SEQ")).setValue(SEQ);
    DataSet.FieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("E"));
    DataSet.FieldByName(QStringLiteral("TIPO")).setValue(tipo);
    DataSet.FieldByName(QStringLiteral("ID")).setValue(id);
    DataSet.FieldByName(QStringLiteral("ERRO")).setValue(ERRO);
    DataSet.FieldByName(QStringLiteral("SOLUCAO")).setValue(SOLUCAO);
    DataSet.Post();
    // GerouArquivos fails while this flag stays set.
    ComErro = true;
}

bool TdmGeraArquivoTxt::GerouArquivos()
{
    LimparMensagens();
    // Recorded errors are reported before an empty export.
    if (ComErro) {
        MsgErro = QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
        return false;
    }
    if (!ARQUIVOEXPORTAR) {
        MsgErro = QStringLiteral("Nenhum Arquivo para Ser Exportado!");
        return false;
    }
    MsgSucesso = QStringLiteral("Arquivos Gerados Com Sucesso!");
    const QString empresa = camposValidacao.Empresa.trimmed();
    // The lock only moves when the entity box holds a single whole number, so "1,2" skips it; the
    // success message stands either way and FMsgAux is set only when a row changed.
    if (numeroInteiro(empresa) && MoveTravaDiario(empresa.toLongLong()))
        FMsgAux = QString::fromUtf8("Trava Diário adicionada com sucesso! Data(")
            + QString(sDtFim).remove(QLatin1Char('\'')).replace(QLatin1Char('.'), QLatin1Char('/'))
            + QStringLiteral(").");
    return true;
}

bool TdmGeraArquivoTxt::MoveTravaDiario(qint64 empresa)
{
    // One statement: a lock another workstation moved meanwhile is compared
    // as it is now, so the lock never goes back; one it moved while this
    // statement waited on it is compared again.
    try {
        // True only when the row was updated; zero rows when the entity does not exist or its lock
        // is already later.
        return sagres::RepeteAposConflito(conexao(), [&] {
                   return conexao().execute(
                       QStringLiteral("update tabempresa set travadiario = :DATA where empresa = :EMPRESA "
                                      "and (travadiario is null or travadiario <= :DATA)"),
                       {{QStringLiteral("DATA"), DtFim}, {QStringLiteral("EMPRESA"), empresa}});
               })
            > 0;
    } catch (const platform::RecordInUse& e) {
        // The entity's row is held by another connection: the files stay as
        // written and the lock where it was.
        throw platform::RecordInUse(e, QString::fromUtf8("a Trava Diário da entidade %1").arg(empresa));
    }
}

void TdmGeraArquivoTxt::atualizaTabelasDataInserir()
{
    // Only January runs mark the tables; reference 13 gives month "12" and an unset period gives
    // empty text, both skipped.
    if (sDtIni.mid(4, 2) != QLatin1String("01"))
        return;
    // Rows already marked are left alone: a January run of another
    // workstation that marked them meanwhile is not waited on again.
    const QDate primeiro(Mexer.toInt(), 1, 1);
    // Each table gets its own statement and its own call, so a conflict on one does not redo those
    // already updated.
    for (const char* tabela : {"DESDIS", "RECDIS", "DESCON", "VINCODIGO", "CONPLA_ZUNK"})
        sagres::RepeteAposConflito(conexao(), [&] {
            return conexao().execute(QStringLiteral("UPDATE %1 SET DT_INSERIR = :DATA "
                                                    "WHERE DT_INSERIR IS DISTINCT FROM :DATA")
                                         .arg(QLatin1String(tabela)),
                                     {{QStringLiteral("DATA"), primeiro}});
        });
}

void TdmGeraArquivoTxt::atualizaDesconCLASSPI()
{
    sagres::RepeteAposConflito(conexao(), [&] {
        // Only rows still null are set, so repeated calls change nothing.
        return conexao().execute(QStringLiteral("update descon set CLASSPI = 1 where CLASSPI is null"));
    });
}

TVerificacoesCadastro& TdmGeraArquivoTxt::clVerificacoesCadastro()
{
    // Built once with the connection at first use; a PCASP set later does not change it, and no
    // PCASP means the standard-plan flag is false.
    if (!cVCad) {
        cVCad = std::make_unique<TVerificacoesCadastro>(
            QString(), conexao().database(), BancoPCASP,
            PCASP ? PCASP->GetUtilizaPlanoPadrao() : false, -1);
    }
    return *cVCad;
}
