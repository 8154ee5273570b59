#include "sagres/ArquivoSagres.h"

#include <QFileInfo>

#include <cerrno>
#include <exception>

#include "core/uTraduzErroBanco.h"
#include "platform/errors.h"
#include "platform/systemerror.h"
#include "platform/text.h"
#include "sagres/ErroExcecao.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

namespace sagres {

const QString kIdVazio = QString::fromUtf8("VÁZIO");

namespace {

// What the user can do about a file the system refused.
struct Solucao {
    int erro;
    const char* texto;
};
const Solucao kSolucoes[] = {
    {ENOSPC, "Libere espaço no disco ou escolha outra pasta."},
    {EDQUOT, "Libere espaço no disco ou escolha outra pasta."},
    {EFBIG, "Libere espaço no disco ou escolha outra pasta."},
    {EACCES, "Escolha uma pasta em que você possa gravar arquivos."},
    {EPERM, "Escolha uma pasta em que você possa gravar arquivos."},
    {EROFS, "Escolha uma pasta em que você possa gravar arquivos."},
    {platform::kProtectedFile, "Peça ao dono do arquivo que o tire da pasta, ou escolha outra pasta."},
};
const char* const kSolucaoGeral = "Confira o disco e a pasta escolhida e gere os arquivos novamente.";

// A court file's record holds no control character (line breaks, tabs,
// escapes, the C1 controls): each becomes a blank, so the field keeps its
// width.
QString semControles(const QString& texto)
{
    return platform::replaceControlChars(texto);
}

} // namespace

QString SolucaoFalhaGravacao(int erro)
{
    for (const Solucao& s : kSolucoes)
        if (s.erro == erro)
            return QString::fromUtf8(s.texto);
    return QString::fromUtf8(kSolucaoGeral);
}

QString FalhaGravacao::solucao() const
{
    return m_solucao.isEmpty() ? SolucaoFalhaGravacao(m_erro) : m_solucao;
}

QString MontaRegistro(const QList<Campo>& campos)
{
    QString registro;
    for (const Campo& campo : campos)
        registro += EspacosADireita(campo.largura, semControles(campo.valor));
    return registro;
}

ArquivoSagres::ArquivoSagres(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros,
                             const DefinicaoArquivo& definicao)
    : m_dm(dm), m_erros(erros), m_definicao(definicao), m_caminho(dm.CaminhoTXT + definicao.nome),
      m_excecoes(std::uncaught_exceptions())
{
    m_dm.STATUS_TXT = QStringLiteral("1");
    m_dm.LinhasGravadas = 0;
    m_dm.BytesGravados = 0;
    m_arquivo = m_dm.criaArquivo ? m_dm.criaArquivo(m_caminho)
                                 : std::make_unique<platform::ReplacingFile>(m_caminho);
    // A court file is text, also when it gets no record this month.
    m_arquivo->setOutputKind(platform::ContentKind::Text);
    if (!m_arquivo->open())
        throw falha();
}

// On the screen the file is named without its folder, which the screen
// shows: the reason stays short enough to be read whole in the error grid.
// A command names it with its folder (NomesComPasta).
FalhaGravacao ArquivoSagres::falha() const
{
    const int erro = m_arquivo ? m_arquivo->error() : EBADF;
    // A file the program reads is named whole, with the output that leads to it.
    if (erro == platform::kReadByProgram)
        return FalhaGravacao(m_arquivo->failureText(), erro);
    const QString nome = m_dm.NomesComPasta ? m_caminho : QFileInfo(m_caminho).fileName();
    // A file of another kind at the name says what it is, and the hint what
    // to do with it: regenerating alone would fail the same way.
    if (erro == platform::kOtherKind)
        return FalhaGravacao(m_arquivo->failureText(nome), erro, platform::kindRefusalRemedy(m_caminho));
    // Another user's file in a folder that protects it names its owner and
    // what to do.
    if (erro == platform::kProtectedFile)
        return FalhaGravacao(m_arquivo->failureText(nome), erro);
    return FalhaGravacao(platform::writeFailureText(nome, platform::systemErrorText(erro)), erro);
}

ArquivoSagres::~ArquivoSagres()
{
    if (std::uncaught_exceptions() > m_excecoes) {
        Descarta();
        return;
    }
    try {
        Fecha();
    } catch (...) {
        // the error log itself failed: the status still tells
        m_dm.STATUS_TXT = QStringLiteral("0");
        m_dm.ComErro = true;
    }
}

void ArquivoSagres::Escreve(const QList<Campo>& campos)
{
    QList<Campo> registro;
    registro.reserve(campos.size() + 2);
    registro << Campo{6, m_dm.zeros} << campos
             << Campo{m_definicao.larguraFechamento,
                      QString(m_definicao.larguraFechamento, QLatin1Char('0'))};
    QByteArray bytes = platform::toWin1252(MontaRegistro(registro));
    if (m_definicao.quebraDeLinha)
        bytes += "\r\n";
    if (!m_arquivo || !m_arquivo->write(bytes))
        throw falha();
    ++m_dm.LinhasGravadas;
    m_dm.BytesGravados += bytes.size();
}

void ArquivoSagres::Fecha()
{
    if (!m_arquivo)
        return;
    if (m_arquivo->commit()) {
        m_arquivo.reset();
        return;
    }
    const FalhaGravacao f = falha();
    m_arquivo.reset();
    esqueceContagem();
    Erro(m_definicao.nome.toUpper(), kIdVazio, f.message(), f.solucao());
    m_dm.FalhaArquivo = f.message();
}

void ArquivoSagres::Descarta()
{
    if (m_arquivo)
        m_arquivo->discard();
    m_arquivo.reset();
    esqueceContagem();
}

void ArquivoSagres::esqueceContagem()
{
    m_dm.LinhasGravadas = 0;
    m_dm.BytesGravados = 0;
}

void ArquivoSagres::Erro(const QString& tipo, const QString& id, const QString& erro,
                         const QString& solucao)
{
    m_dm.RegistrarErro(m_erros, m_definicao.numero, tipo, id, erro, solucao);
    m_dm.STATUS_TXT = QStringLiteral("0");
}

QString ContextoRegistro::texto(const char* coluna) const
{
    return m_linha.asString(QLatin1String(coluna));
}

QDate ContextoRegistro::data(const char* coluna) const
{
    return m_linha.asDate(QLatin1String(coluna));
}

QString ContextoRegistro::numero(const char* coluna, int largura) const
{
    return NumeroSemPontos(texto(coluna), largura);
}

bool ContextoRegistro::nulo(const char* coluna) const
{
    return m_linha.isNull(QLatin1String(coluna));
}

std::function<QString(ContextoRegistro&)> ChaveDaColuna(const QString& rotulo, const char* coluna)
{
    return [rotulo, coluna](ContextoRegistro& r) {
        return rotulo + QStringLiteral(": ") + platform::trimWin(r.texto(coluna));
    };
}

namespace {

// The record of the row being written, for the error row of a failure; the
// whole file (kIdVazio) when the writer names none or the key cannot be read.
QString chaveDoRegistro(const EscritorSagres& escritor, ContextoRegistro& registro)
{
    if (!escritor.chave)
        return kIdVazio;
    try {
        return TdmGeraArquivoTxt::ValorOuVazio(escritor.chave(registro));
    } catch (const std::exception&) {
        return kIdVazio;
    }
}

// One row: its checks, its fields, its record. A failure of the row's data
// (a value the file cannot carry, a text that is no number) leaves the
// row's record in `chaveFalha`; those of the disk and of the database are
// the whole file's.
void escreveRegistro(const EscritorSagres& escritor, ArquivoSagres& arquivo, ContextoRegistro& registro,
                     QString& chaveFalha)
{
    try {
        if (escritor.verifica)
            escritor.verifica(registro);
        QList<Campo> campos;
        campos.reserve(escritor.layout.size());
        for (const CampoLayout& c : escritor.layout)
            campos << Campo{c.largura, c.preparo(registro)};
        arquivo.Escreve(campos);
    } catch (const FalhaGravacao&) {
        throw;
    } catch (const platform::DatabaseError&) {
        throw;
    } catch (const std::exception&) {
        chaveFalha = chaveDoRegistro(escritor, registro);
        throw;
    }
}

} // namespace

void ExecutaEscritor(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros,
                     const EscritorSagres& escritor)
{
    std::unique_ptr<ArquivoSagres> arquivo;
    QString chaveFalha = kIdVazio;
    try {
        arquivo = std::make_unique<ArquivoSagres>(dm, erros, escritor.arquivo);
        if (escritor.encerraAntes && escritor.encerraAntes(dm))
            return;
        platform::Query linha(dm.conexao());
        linha.setBuffered(bool(dm.progressoArquivo));
        linha.setSql(escritor.consulta(dm));
        dm.ParametrosPeriodo(linha);
        linha.open();
        if (linha.eof()) {
            dm.STATUS_TXT = QStringLiteral("3");
            if (escritor.semLinhas)
                escritor.semLinhas(*arquivo);
            return;
        }
        dm.ARQUIVOEXPORTAR = true;
        const int total = escritor.registroUnico ? 1 : linha.rowCount();
        int feitos = 0;
        if (dm.progressoArquivo)
            dm.progressoArquivo(feitos, total);
        while (!linha.eof()) {
            ContextoRegistro registro(*arquivo, linha);
            escreveRegistro(escritor, *arquivo, registro, chaveFalha);
            if (dm.progressoArquivo)
                dm.progressoArquivo(++feitos, total);
            if (escritor.registroUnico)
                break;
            linha.next();
        }
        if (escritor.aposRegistros)
            escritor.aposRegistros(*arquivo);
    } catch (const std::exception& falha) {
        if (arquivo)
            arquivo->Descarta();
        RegistraFalhaEscritor(dm, erros, escritor.arquivo, falha, chaveFalha);
    }
}

void RegistraFalhaEscritor(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros,
                           const DefinicaoArquivo& arquivo, const std::exception& falha,
                           const QString& registro)
{
    const auto* gravacao = dynamic_cast<const FalhaGravacao*>(&falha);
    const auto* recusado = dynamic_cast<const RegistroRecusado*>(&falha);
    const QString texto = TextoErro(falha, FormaTexto::Linha);
    const ErroExcecao linha = ErroDaExcecao(falha);
    const QString solucao = gravacao ? gravacao->solucao()
                          : recusado ? recusado->solucao()
                                     : linha.solucao;
    dm.RegistrarErro(erros, arquivo.numero, arquivo.nome.toUpper(), registro, linha.erro, solucao);
    dm.STATUS_TXT = QStringLiteral("0");
    dm.FalhaArquivo = texto;
}

} // namespace sagres
