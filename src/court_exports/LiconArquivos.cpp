#include "court_exports/LiconArquivos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"

namespace licon {

const QString kArquivoDonos = QStringLiteral(".morva-licon-planilhas.json");

namespace {

const QString kPlanilhas = QStringLiteral("planilhas");
const QString kNome = QStringLiteral("arquivo");
const QString kTipo = QStringLiteral("tipo");
const QString kChave = QStringLiteral("chave");
const QString kRotulo = QStringLiteral("registro");

QString NomeDoTipo(RegistroLicon::Tipo tipo)
{
    return tipo == RegistroLicon::Tipo::Contrato ? QStringLiteral("contrato") : QStringLiteral("licitacao");
}

std::optional<RegistroLicon::Tipo> TipoDoNome(const QString& nome)
{
    if (nome == QLatin1String("contrato"))
        return RegistroLicon::Tipo::Contrato;
    if (nome == QLatin1String("licitacao"))
        return RegistroLicon::Tipo::Licitacao;
    return std::nullopt;
}

[[noreturn]] void Recusa(const QString& caminho, const QString& motivo)
{
    throw platform::Error(platform::readFailureText(caminho, platform::FileKind::DataTable, motivo));
}

} // namespace

DonosDasPlanilhas::DonosDasPlanilhas(const QString& pasta) : m_pasta(pasta)
{
    const QString caminho = platform::joinPath(m_pasta, kArquivoDonos);
    if (!platform::somethingAt(caminho))
        return;
    const QByteArray dados = platform::readInputFile(caminho, platform::FileKind::DataTable);
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(dados, &erro);
    if (erro.error != QJsonParseError::NoError)
        Recusa(caminho, QStringLiteral("o texto não é uma lista de planilhas do LICON (posição %1)").arg(erro.offset + 1));
    if (!documento.isObject() || !documento.object().value(kPlanilhas).isArray())
        Recusa(caminho, QStringLiteral("o texto não é uma lista de planilhas do LICON"));
    int posicao = 0;
    for (const QJsonValue& valor : documento.object().value(kPlanilhas).toArray()) {
        ++posicao;
        const QJsonObject item = valor.toObject();
        const std::optional<RegistroLicon::Tipo> tipo = TipoDoNome(item.value(kTipo).toString());
        const QString nome = item.value(kNome).toString();
        if (!valor.isObject() || !tipo || nome.isEmpty() || !item.value(kChave).isString())
            Recusa(caminho, QStringLiteral("a planilha %1 da lista não tem arquivo, tipo e chave").arg(posicao));
        m_donos.insert(nome, {*tipo, item.value(kChave).toString(), item.value(kRotulo).toString()});
    }
}

std::optional<RegistroLicon> DonosDasPlanilhas::outroDono(const QString& nome, const RegistroLicon& registro) const
{
    const auto dono = m_donos.constFind(nome);
    if (dono == m_donos.cend() || *dono == registro || !platform::somethingAt(platform::joinPath(m_pasta, nome)))
        return std::nullopt;
    return *dono;
}

void DonosDasPlanilhas::registra(const QString& nome, const RegistroLicon& registro)
{
    const auto dono = m_donos.constFind(nome);
    if (dono != m_donos.cend() && *dono == registro && dono->rotulo == registro.rotulo)
        return;
    m_donos.insert(nome, registro);
    QJsonArray planilhas;
    for (auto d = m_donos.cbegin(); d != m_donos.cend(); ++d)
        planilhas.append(QJsonObject{{kNome, d.key()},
                                     {kTipo, NomeDoTipo(d->tipo)},
                                     {kChave, d->chave},
                                     {kRotulo, d->rotulo}});
    platform::writeFileSafely(platform::joinPath(m_pasta, kArquivoDonos),
                              QJsonDocument(QJsonObject{{kPlanilhas, planilhas}}).toJson());
}

} // namespace licon
