#include "checker/seeding/Semeador.h"

#include <stdexcept>

#include "checker/ListaCodigos.h"
#include "core/uTraduzErroBanco.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/text.h"

namespace checker::semeadura {

namespace {

// A whole number written with at least `largura` digits ("1" -> "001",
// "1234" stays "1234").
QString comLargura(qint64 valor, int largura)
{
    const QString digitos = QStringLiteral("%1").arg(valor < 0 ? -valor : valor, largura, 10, QLatin1Char('0'));
    return valor < 0 ? QLatin1Char('-') + digitos : digitos;
}

AoGravar& avisoAoGravar()
{
    static AoGravar aviso;
    return aviso;
}

void avisaGravado(const char* tabela, const QString& codigo)
{
    if (const AoGravar& aviso = avisoAoGravar())
        aviso(QLatin1String(tabela), codigo);
}

} // namespace

void defineAoGravar(AoGravar aviso)
{
    avisoAoGravar() = std::move(aviso);
}

// How an upsert finds and keys its rows.
struct Semeador::Regra {
    const char* tabela;
    const char* chaves;        // lookup fields, "A;B"
    const char* colunaPk;      // key column
    bool chaveTemporaria;      // the upsert gives a new row its temporary key
    bool insere;               // a new row is inserted at the cursor, not appended
};

// ------------------------------------------------------------------ names and lists

Nomes::Nomes(Base base, std::initializer_list<std::pair<const char*, const char*>> proprios)
    : m_base(std::move(base))
{
    for (const auto& [codigo, texto] : proprios)
        com(codigo, texto);
}

Nomes& Nomes::com(const char* codigo, const char* texto)
{
    m_proprios[QString::fromUtf8(codigo)] << QString::fromUtf8(texto);
    return *this;
}

QString Nomes::operator()(const QString& codigo)
{
    const int vez = m_chamadas[codigo]++;
    if (const auto it = m_proprios.constFind(codigo); it != m_proprios.constEnd())
        return it->value(vez, it->last());
    return m_base ? m_base(codigo) : QString();
}

QStringList lista(int quantidade, const char* notacao)
{
    QStringList codigos = codigosEmOrdem(QString::fromUtf8(notacao));
    if (codigos.size() != quantidade)
        throw std::logic_error(QStringLiteral("seeding list of %1 codes holds %2: %3")
                                   .arg(quantidade)
                                   .arg(codigos.size())
                                   .arg(QString::fromUtf8(notacao))
                                   .toStdString());
    return codigos;
}

Passo passo(Consulta tabela, std::function<void(Semeador&)> escreve)
{
    Passo p;
    p.tabela = tabela;
    p.escreve = std::move(escreve);
    return p;
}

Passo passoSeFaltar(Consulta sonda, Consulta tabela, std::function<void(Semeador&)> escreve)
{
    Passo p = passo(tabela, std::move(escreve));
    p.condicao = Condicao::Vazio;
    p.sondas = {sonda};
    return p;
}

Passo portao(Consulta sonda)
{
    return passoSeFaltar(sonda, {}, {});
}

QStringList prefixados(const QString& prefixo, const QStringList& codigos)
{
    QStringList result;
    for (const QString& c : codigos)
        result << prefixo + c;
    return result;
}

// ------------------------------------------------------------------ upserts

Semeador::Semeador(Ambiente ambiente) : m_amb(std::move(ambiente)) {}

void Semeador::registraErro(const QString& mensagem)
{
    m_amb.erros = QStringLiteral("Erro :") + mensagem;
}

void Semeador::novaLinha(const char* colunaPk)
{
    platform::Field* chave = m_amb.aux.FindField(QLatin1String(colunaPk));
    if (chave && chave->IsNull())
        chave->setValue(QVariant(qlonglong(m_amb.aux.NextTemporaryKey())));
}

void Semeador::desfazPendente()
{
    auto& cds = m_amb.aux;
    if (cds.Active() && (cds.State() == platform::DataSetState::Edit
                         || cds.State() == platform::DataSetState::Insert))
        cds.Cancel();
}

// Posts the row and applies it; true when it is stored. A row the database
// rejects is taken back and its rejection becomes the error text; the
// caller goes on. A stored row leaves the change log at once, also inside
// a transaction, so that a second call for its code edits it.
bool Semeador::aplica()
{
    auto& cds = m_amb.aux;
    QString rejeicao;
    auto anterior = cds.OnReconcileError;
    cds.OnReconcileError = [&rejeicao](platform::ClientDataSet&, const platform::Error& e,
                                       platform::UpdateKind, platform::ReconcileAction&) {
        rejeicao = TextoErro(e);
    };
    struct Restaura {
        Intercept::TClientDataSet& cds;
        decltype(anterior)& guardado;
        ~Restaura() { cds.OnReconcileError = guardado; }
    } restaura{cds, anterior};
    cds.Post();
    if (cds.ApplyUpdates(-1) > 0) {
        cds.CancelUpdates();
        registraErro(rejeicao);
        return false;
    }
    cds.MergeChangeLog();
    return true;
}

void Semeador::grava(const Regra& regra, const QStringList& chave, const QList<Valor>& valores)
{
    auto& cds = m_amb.aux;
    try {
        QVariantList procura;
        for (const QString& c : chave)
            procura << c;
        const bool existe = cds.Locate(QLatin1String(regra.chaves), procura, 0);
        if (existe) {
            cds.Edit();
        } else {
            regra.insere ? cds.Insert() : cds.Append();
            if (regra.chaveTemporaria)
                novaLinha(regra.colunaPk);
            const QStringList campos = QString::fromLatin1(regra.chaves).split(QLatin1Char(';'));
            for (int i = 0; i < campos.size(); ++i)
                cds.FieldByName(campos[i]).setValue(chave.value(i));
        }
        for (const Valor& v : valores) {
            platform::Field& campo = cds.FieldByName(QLatin1String(v.campo));
            switch (v.modo) {
            case Modo::Sempre:
                campo.setValue(v.texto);
                break;
            case Modo::NuloSeBranco:
                campo.setValue(platform::blankWin(v.texto) ? QVariant() : QVariant(v.texto));
                break;
            case Modo::MantemSeBranco:
                if (!platform::blankWin(v.texto))
                    campo.setValue(v.texto);
                break;
            case Modo::Descricao:
                if (!v.texto.isNull())
                    campo.setValue(v.texto);
                else if (!existe)
                    campo.setValue(chave.join(QLatin1Char('/')));
                break;
            }
        }
        if (aplica())
            avisaGravado(regra.tabela, chave.join(QLatin1Char('/')));
    } catch (const platform::Error& e) {
        desfazPendente();
        registraErro(TextoErro(e));
    }
}

void Semeador::GravaFonIduso(const QString& FONINDUSO, const QString& DESCRICAO)
{
    static const Regra regra{"FONINDUSO", "FONINDUSO", "PK_FONINDUSO", true, false};
    grava(regra, {FONINDUSO}, {{"DESCRICAO", DESCRICAO, Modo::Descricao}});
}

void Semeador::GravaFonGrupo(const QString& FONGRUPO, const QString& FONTIPO, const QString& FONGRUPODESC)
{
    static const Regra regra{"FONGRUPO", "FONGRUPO", "PK_FONGRUPO", true, false};
    grava(regra, {FONGRUPO},
          {{"FONGRUPODESC", FONGRUPODESC, Modo::Descricao}, {"FONTIPO", FONTIPO, Modo::NuloSeBranco}});
}

void Semeador::GravaFonCodigo(const QString& FONCODIGO, const QString& TIPO, const QString& FONCODIGODESC,
                              const QString& VINCULADO)
{
    static const Regra regra{"FONCODIGO", "FONCODIGO", "PK_FONCODIGO", true, false};
    grava(regra, {FONCODIGO},
          {{"TIPO", TIPO, Modo::Sempre},
           {"FONCODIGODESC", FONCODIGODESC, Modo::Descricao},
           {"VINCULADO", VINCULADO, Modo::Sempre}});
}

void Semeador::GravaFonRo(const QString& FONRO, const QString& DESCRICAO)
{
    static const Regra regra{"FONRO", "FONRO", "PK_FONRO", true, false};
    grava(regra, {FONRO}, {{"DESCRICAO", DESCRICAO, Modo::Descricao}});
}

void Semeador::GravaVinCodigo(const QString& VINGRUPO, const QString& VINCODIGO, const QString& VINCODIGONOME)
{
    // The key of a new row comes from the dataset's new-record rule.
    static const Regra regra{"VINCODIGO", "VINGRUPO;VINCODIGO", "PK_VINCODIGO", false, true};
    grava(regra, {VINGRUPO, VINCODIGO}, {{"VINCODIGONOME", VINCODIGONOME, Modo::Descricao}});
}

void Semeador::GravaFonteStn(const QString& FONTE_STN, const QString& NOME, const QString& FUNCAO)
{
    static const Regra regra{"FONTE_STN", "FONTE_STN", "PK_FONTE_STN", true, false};
    grava(regra, {FONTE_STN},
          {{"NOME", NOME, Modo::Descricao},
           {"FUNCAO", FUNCAO, FUNCAO.isNull() ? Modo::Descricao : Modo::MantemSeBranco}});
}

// ------------------------------------------------------------------ application-code groups

void Semeador::abreSelecao(const QString& sql)
{
    auto& cds = m_amb.aux;
    cds.Close();
    cds.setCommandText(sql);
    cds.Open();
}

void Semeador::GravaVinGrupo(const QString& VINGRUPO, const QString& VINGRUPONOME, const QString& VINCODIGONOME,
                             const QString& VINCODIGO, const QString& DETALHAMENTO)
{
    try {
        gravaGrupo(comLargura(platform::StrToInt64(VINGRUPO), 3), VINGRUPONOME);
    } catch (const platform::Error& e) {
        desfazPendente();
        registraErro(TextoErro(e));
    }
    try {
        gravaCodigoDoGrupo(comLargura(platform::StrToInt64(VINGRUPO), 3), VINGRUPONOME, VINCODIGONOME,
                           VINCODIGO, DETALHAMENTO);
    } catch (const platform::Error& e) {
        desfazPendente();
        registraErro(TextoErro(e));
    }
}

void Semeador::gravaGrupo(const QString& g, const QString& nome)
{
    auto& cds = m_amb.aux;
    abreSelecao(QStringLiteral("SELECT * FROM VINGRUPO WHERE VINGRUPO= '") + g + QStringLiteral("'  ")
                + m_amb.filtro(QString(), QStringLiteral("AND")));
    const bool novo = cds.IsEmpty();
    if (novo) {
        cds.Append();
        novaLinha("PK_VINGRUPO");
    } else {
        cds.First();
        cds.Edit();
    }
    cds.FieldByName(QStringLiteral("VINGRUPO")).setValue(g);
    if (!nome.isNull())
        cds.FieldByName(QStringLiteral("VINGRUPONOME")).setValue(nome);
    else if (novo)
        cds.FieldByName(QStringLiteral("VINGRUPONOME")).setValue(g);
    if (aplica())
        avisaGravado("VINGRUPO", g);
}

void Semeador::gravaCodigoDoGrupo(const QString& g, const QString& VINGRUPONOME, const QString& VINCODIGONOME,
                                  const QString& VINCODIGO, const QString& DETALHAMENTO)
{
    auto& cds = m_amb.aux;
    cds.Close();
    const bool padrao = platform::blankWin(VINCODIGO);
    const QString c = padrao ? QStringLiteral("000") : comLargura(platform::StrToInt64(VINCODIGO), 3);
    abreSelecao(QStringLiteral("SELECT * FROM VINCODIGO WHERE VINGRUPO='") + g
                + (padrao ? QStringLiteral("' AND VINCODIGO='000' ")
                          : QStringLiteral("' AND VINCODIGO='") + c + QStringLiteral("' "))
                + m_amb.filtro(QString(), QStringLiteral("AND")));
    const bool novo = cds.IsEmpty();
    if (novo) {
        cds.Append();
        novaLinha("PK_VINCODIGO");
    } else {
        cds.First();
        cds.Edit();
    }
    cds.FieldByName(QStringLiteral("VINGRUPO")).setValue(g);
    cds.FieldByName(QStringLiteral("VINCODIGO")).setValue(c);
    const QString nome = platform::blankWin(VINCODIGONOME) ? VINGRUPONOME : VINCODIGONOME;
    const QString detalhe = platform::blankWin(DETALHAMENTO) ? nome : DETALHAMENTO;
    // A name not known keeps what an existing row holds.
    if (!nome.isNull() || novo)
        cds.FieldByName(QStringLiteral("VINCODIGONOME")).setValue(nome.isNull() ? g : nome);
    if (!detalhe.isNull() || novo)
        cds.FieldByName(QStringLiteral("DETALHAMENTO")).setValue(detalhe.isNull() ? g : detalhe);
    cds.FieldByName(QStringLiteral("PADRAO")).setValue(QStringLiteral("S"));
    if (aplica())
        avisaGravado("VINCODIGO", g + QLatin1Char('/') + c);
}

// ------------------------------------------------------------------ lists

void Semeador::gravaFonIdusos(const QStringList& codigos, Nomes nomes)
{
    for (const QString& c : codigos)
        GravaFonIduso(c, nomes(c));
}

void Semeador::gravaFonGrupos(const QStringList& codigos, Nomes nomes, const QString& fontipo)
{
    for (const QString& c : codigos)
        GravaFonGrupo(c, fontipo, nomes(c));
}

void Semeador::gravaFonCodigos(const QStringList& codigos, Nomes nomes, const QString& tipo,
                               const QString& vinculado)
{
    for (const QString& c : codigos)
        GravaFonCodigo(c, tipo, nomes(c), vinculado);
}

void Semeador::gravaFonRos(const QStringList& codigos, Nomes nomes)
{
    for (const QString& c : codigos)
        GravaFonRo(c, nomes(c));
}

void Semeador::gravaVinGrupos(const QStringList& codigos, Nomes nomes)
{
    for (const QString& c : codigos)
        GravaVinGrupo(c, nomes(c));
}

void Semeador::gravaVinCodigos(const QStringList& pares, Nomes nomes)
{
    for (const QString& par : pares) {
        const QStringList partes = par.split(QLatin1Char('/'));
        GravaVinCodigo(partes.value(0), partes.value(1), nomes(par));
    }
}

// ------------------------------------------------------------------ steps

int Semeador::ano() const
{
    return platform::StrToInt(m_amb.mexer);
}

bool Semeador::executaCasos(const std::vector<CasoAno>& casos)
{
    for (const CasoAno& caso : casos) {
        const int y = ano();
        const bool vale = caso.comparacao == Ano::Igual ? y == caso.ano
                        : caso.comparacao == Ano::Ate   ? y <= caso.ano
                                                        : y >= caso.ano;
        if (!vale)
            continue;
        if (caso.portao.condicao == Condicao::Nenhuma) {
            executa(caso.passos(*this));
            return true;
        }
        emTransacao([&] {
            if (executa(caso.portao))
                executa(caso.passos(*this));
        });
        return true;
    }
    return false;
}

void Semeador::executa(const std::vector<Passo>& passos)
{
    for (const Passo& p : passos)
        executa(p);
}

bool Semeador::executa(const Passo& passo)
{
    if (passo.condicao == Condicao::Nenhuma)
        return executaPasso(passo);
    bool escreveu = false;
    emTransacao([&] { escreveu = executaPasso(passo); });
    return escreveu;
}

void Semeador::emTransacao(const std::function<void()>& trabalho)
{
    auto& conexao = m_amb.conexao;
    if (conexao.inTransaction()) {
        trabalho();
        return;
    }
    conexao.startTransaction();
    try {
        trabalho();
        m_amb.qrx.close();
        conexao.commit();
    } catch (...) {
        if (conexao.inTransaction()) {
            try {
                conexao.rollback();
            } catch (const platform::Error&) {
                // The connection is gone: its transaction ends with it.
            }
        }
        throw;
    }
}

bool Semeador::executaPasso(const Passo& passo)
{
    bool escreve = false;
    try {
        switch (passo.condicao) {
        case Condicao::Nenhuma:
            escreve = true;
            break;
        case Condicao::Vazio:
            for (const Consulta& sonda : passo.sondas) {
                abre(sonda);
                escreve = m_amb.aux.IsEmpty();
                if (escreve)
                    break;
            }
            break;
        case Condicao::ContagemZero:
            escreve = contagem(QString::fromUtf8(passo.sondas.at(0).sql)) == 0;
            break;
        }
        if (escreve) {
            if (passo.tabela.sql)
                abre(passo.tabela);
            if (passo.escreve)
                passo.escreve(*this);
        }
    } catch (...) {
        if (passo.fecha)
            fechaAux();
        throw;
    }
    if (passo.fecha)
        fechaAux();
    return escreve;
}

void Semeador::abre(const Consulta& consulta)
{
    auto& cds = m_amb.aux;
    cds.Close();
    QString sql = QString::fromUtf8(consulta.sql);
    if (consulta.conector)
        sql += m_amb.filtro(QString(), QString::fromUtf8(consulta.conector));
    cds.setCommandText(sql);
    cds.Open();
    if (consulta.indice)
        cds.setIndexFieldNames(QString::fromUtf8(consulta.indice));
}

void Semeador::fechaAux()
{
    m_amb.aux.Close();
    m_amb.aux.setIndexFieldNames(QString());
}

void Semeador::comando(const QString& sql)
{
    m_amb.conexao.execute(sql);
}

void Semeador::comandoQrx(const QString& sql)
{
    m_amb.qrx.close();
    m_amb.qrx.setSql(sql);
    m_amb.qrx.exec();
}

int Semeador::contagem(const QString& sql)
{
    auto& q = m_amb.qrx;
    q.close();
    q.setSql(sql);
    q.open();
    const int n = platform::StrToInt(q.asString(QStringLiteral("Q")));
    q.close();
    return n;
}

void Semeador::renumera(const QString& sql, const QString& campo, int largura)
{
    auto& cds = m_amb.aux;
    abreSelecao(sql);
    cds.First();
    while (!cds.Eof()) {
        cds.Edit();
        platform::Field& f = cds.FieldByName(campo);
        f.setValue(comLargura(platform::StrToInt64(f.AsString()), largura));
        cds.Post();
        cds.Next();
    }
    cds.ApplyUpdates(-1);
    cds.Close();
    cds.Open();
    cds.First();
}

} // namespace checker::semeadura
