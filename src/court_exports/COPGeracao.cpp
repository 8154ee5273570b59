#include "court_exports/COPGeracao.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include "platform/db.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/protectedfile.h"
#include "platform/replacingfile.h"
#include "platform/text.h"
#include "platform/typedinput.h"

namespace cop {

const QString kArquivoCOP = QStringLiteral("Lei4320.txt");

namespace {

QString mensagemGravacao(const QString& caminho, int erro)
{
    return platform::writeFailureText(caminho, platform::systemErrorText(erro));
}

// The folder of the file must exist and take new files (the temporary file
// is made beside the target).
void verificaDestino(const QString& caminho)
{
    if (caminho.trimmed().isEmpty())
        throw platform::Error(QString::fromUtf8("Informe o caminho e o nome do arquivo a gerar (%1).").arg(kArquivoCOP));
    const QFileInfo arquivo(caminho);
    if (const QString recusa = platform::replaceRefusalText(caminho, platform::ContentKind::Text); !recusa.isEmpty())
        throw platform::Error(recusa);
    // Another user's file in a folder that protects it: whose it is, and what to do.
    if (const QString dono = platform::protectedFileOwner(caminho); !dono.isEmpty())
        throw platform::Error(platform::writeFailureText(caminho, platform::protectedFileReason(dono)));
    if (arquivo.exists() && !arquivo.isWritable())
        throw platform::Error(mensagemGravacao(caminho, EACCES));
}

// The rows of one section as lines appended to `conteudo`; returns the lines
// written (rows left out by the section's rule are not in the file, so the
// listing does not count them).
int escreveSecao(platform::Connection& conexao, const SecaoCOP& secao, const ParametrosCOP& p,
                 QByteArray& conteudo, AcompanhamentoCOP& acompanha)
{
    platform::Query consulta(conexao);
    consulta.setSql(secao.consulta(p.periodo));
    for (const QString& nome : consulta.paramNames()) {
        if (nome == QLatin1String("EMPRESA"))
            consulta.setParam(nome, p.periodo.empresa);
        else if (nome == QLatin1String("INI"))
            consulta.setParam(nome, p.periodo.inicio);
        else if (nome == QLatin1String("FIM"))
            consulta.setParam(nome, p.periodo.fim);
    }
    consulta.open();
    if (consulta.eof())
        return 0;
    // The row count needs every row; the gauge takes them as they come.
    acompanha.linhasSecao(0);
    const ContextoLinha contexto{p.mexer, p.periodo.inicio, p.periodo.fim};
    int lidas = 0;
    int escritas = 0;
    for (; !consulta.eof(); consulta.next()) {
        ++lidas;
        if (!secao.pula || !secao.pula(consulta, p.periodo)) {
            conteudo += platform::toWin1252(MontaLinha(*secao.layout, consulta, contexto));
            conteudo += "\r\n";
            ++escritas;
        }
        acompanha.linhaEscrita(lidas);
    }
    return escritas;
}

} // namespace

bool CodigoEntidade(const QString& texto, int& empresa)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    empresa = t.toInt();
    return true;
}

void GeraArquivoCOP(platform::Connection& conexao, const ParametrosCOP& parametros, AcompanhamentoCOP& acompanha)
{
    platform::RequirePeriod(parametros.periodo.inicio, parametros.periodo.fim);
    verificaDestino(parametros.caminho);
    const QList<SecaoCOP>& secoes = SecoesCOP();
    QByteArray conteudo;
    int feitas = 0;
    acompanha.secoesFeitas(0, int(secoes.size()));
    for (const SecaoCOP& secao : secoes) {
        acompanha.inicioSecao(secao);
        const int linhas = escreveSecao(conexao, secao, parametros, conteudo, acompanha);
        acompanha.secoesFeitas(++feitas, int(secoes.size()));
        acompanha.fimSecao(secao, linhas > 0 ? kSecaoComLinhas : kSecaoSemInformacao, linhas);
    }
    // A failure names the file and the system's reason in Portuguese.
    platform::writeOutputFile(parametros.caminho, conteudo, platform::ContentKind::Text);
}

} // namespace cop
