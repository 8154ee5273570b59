#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

struct LiconModalidade {
    const char* codigo;
    const char* descricao;
};

const LiconModalidade kLiconModalidades[] = {
    {"DIS1", "DISPENSA"},          {"CCO2", "MAT / SERV - CONVITE"}, {"TOM3", "MAT / SERV - TOMADA"},
    {"CON4", "MAT / SERV - CONCORRENCIA"}, {"DIS8", "OBRA DISPENSA"}, {"CCO5", "OBRA CONVITE"},
    {"TOM6", "OBRA TOMADA"},       {"CON7", "OBRA CONCORRENCIA"},    {"INE9", "INEXIGIBILIDADE"},
    {"LEIL", "LEILÃO"},            {"CS01", "CONCURSO"},             {"PP01", "PREGÃO PRESENCIAL"},
    {"PE01", "PREGÃO ELETRÔNICO"},
};

struct Produto {
    int cadpro;
    const char* unidade;
    const char* descricao;
};

const Produto kProdutos[] = {
    {101, "UN", "Notebook 14 polegadas, 16 GB de memória"},
    {102, "UN", "Impressora multifuncional laser"},
    {103, "CX", "Papel A4 75 g/m², caixa com 10 resmas"},
    {104, "UN", "Caneta esferográfica azul"},
    {105, "KG", "Café torrado e moído"},
    {106, "M2", "Pavimentação em paralelepípedo"},
    {107, "M2", "Recapeamento asfáltico"},
    {108, "UN", "Projeto executivo de drenagem"},
    {109, "UN", "Cadeira giratória"},
};

// An item of a tender: product, quantity, estimated and final unit prices.
struct Item {
    int cadpro;
    const char* lote;   // null: outside any lote
    double quantidade;
    double estimado;
    double final;
};

struct Licitacao {
    int numlic;
    int entidade;       // index in d.entities
    const char* modalidade;
    int numero;
    int mes, dia;       // edital
    const char* especie;
    bool global;
    const char* comp;   // state: '3' closed, '1' open
    bool liberada;
    int mesEnvio;       // already sent at the end of that month (0: not sent)
    const char* objeto;
    QList<Item> itens;
};

struct Contrato {
    const char* codigo;
    int numlic;
    const char* tipo;
    int mes, dia;
    int mesEnvio;
    const char* objeto;
    QList<Item> itens;
};

const QList<Licitacao>& Licitacoes()
{
    static const QList<Licitacao> licitacoes = {
        {1, 0, "PP01", 12, 3, 10, "1", true, "3", true, 0, "Aquisição de equipamentos de informática",
         {{101, "1", 20, 5200, 4890.5}, {102, "1", 4, 2300, 2150}, {109, "2", 30, 640, 598.9}}},
        {2, 0, "TOM3", 34, 4, 15, "1", false, "3", true, 0, "Material de expediente para as secretarias",
         {{103, nullptr, 200, 289.9, 265.4}, {104, nullptr, 1000, 1.35, 1.12}, {105, nullptr, 120, 32.5, 29.9}}},
        {3, 0, "CON7", 56, 2, 5, "5", false, "3", true, 0, "Pavimentação das ruas do bairro Centro",
         {{106, nullptr, 4800, 82, 76.4}, {107, nullptr, 2500, 45.8, 42}}},
        {4, 0, "TOM6", 78, 5, 20, "6", true, "3", false, 0, "Projeto de drenagem urbana",
         {{108, "1", 1, 98000, 91500}}},
        {5, 0, "PP01", 91, 6, 3, "1", false, "1", false, 0, "Aquisição de café (em andamento)",
         {{105, nullptr, 300, 33, 0}}},
        {6, 0, "PP01", 3, 1, 12, "1", false, "3", true, 1, "Cadeiras para a recepção",
         {{109, nullptr, 10, 650, 610}}},
        {7, 1, "DIS1", 4, 3, 2, "1", false, "3", true, 0, "Material de expediente da Câmara",
         {{103, nullptr, 20, 290, 270}, {104, nullptr, 200, 1.4, 1.2}}},
    };
    return licitacoes;
}

const QList<Contrato>& Contratos()
{
    static const QList<Contrato> contratos = {
        {"0001", 1, "01", 3, 28, 0, "Notebooks e impressoras", {{101, "1", 20, 4890.5, 0}, {102, "1", 4, 2150, 0}}},
        {"0002", 1, "01", 4, 2, 0, "Cadeiras giratórias", {{109, "2", 30, 598.9, 0}}},
        {"0003", 2, "01", 4, 25, 0, "Material de expediente", {{103, "1", 200, 265.4, 0}, {104, "1", 1000, 1.12, 0}}},
        {"0004", 6, "01", 1, 20, 1, "Cadeiras para a recepção", {{109, "1", 10, 610, 0}}},
        {"0005", 7, "01", 3, 10, 0, "Material de expediente da Câmara", {{103, "1", 20, 270, 0}}},
    };
    return contratos;
}

QString Descricao(const char* modalidade)
{
    for (const LiconModalidade& m : kLiconModalidades)
        if (QLatin1String(m.codigo) == QLatin1String(modalidade))
            return QString::fromUtf8(m.descricao).left(30);
    return {};
}

// Bidders of the tenders: suppliers with a company document.
QList<Supplier> Licitantes(const Demo& d)
{
    QList<Supplier> lista;
    for (const Supplier& s : d.suppliers)
        if (!s.pessoaFisica && !s.folha && lista.size() < 4)
            lista << s;
    return lista;
}

void Tabelas(Demo& d)
{
    for (const LiconModalidade& m : kLiconModalidades) {
        d.insert("MODLIC", {{"CODMOD", m.codigo}, {"DESCMOD", QString::fromUtf8(m.descricao)}});
        d.insert("MODLICANO", {{"ANOMOD", QString::number(d.year)}, {"CODMOD", m.codigo}});
    }
    for (const char* u : {"UN", "CX", "KG", "M2"})
        d.insert("CADUNIMEDIDA", {{"SIGLA", u}});
    for (const Produto& p : kProdutos)
        d.insert("CADEST", {{"CADPRO", p.cadpro}, {"UNID1", p.unidade}, {"DISC1", QString::fromUtf8(p.descricao)}});
}

void Tender(Demo& d, const Licitacao& l, const Supplier& vencedor, int nlicitacao)
{
    const Entity& e = d.entities.at(l.entidade);
    const QString ano = QString::number(d.year);
    const QString proclic = QStringLiteral("%1/%2").arg(l.numero, 6, 10, QLatin1Char('0')).arg(ano.right(2));
    double total = 0, cotado = 0;
    for (const Item& i : l.itens) {
        total += i.quantidade * i.final;
        cotado += i.quantidade * i.estimado;
    }
    d.insert("CADLIC", {{"NUMLIC", l.numlic}, {"NUMPRO", l.numero}, {"ANO", ano}, {"PROCLIC", proclic},
                        {"ANOMOD", ano}, {"CODMOD", l.modalidade}, {"MODLIC", l.modalidade}, {"LICIT", Descricao(l.modalidade)},
                        {"DATAE", QDateTime(d.day(l.mes, l.dia), QTime(0, 0))}, {"HORABE", "09:00"},
                        {"DISCR", QString::fromUtf8(l.objeto)}, {"DISCR7", l.global ? "GLOBAL" : ""},
                        {"ESPECIETCE", l.especie}, {"COMP", l.comp}, {"LIBERACOMPRA", l.liberada ? "S" : "N"},
                        {"EMPRESA", e.empresa}, {"PROCESSO", QString::number(100 + l.numlic)}, {"PROCESSO_ANO", ano},
                        {"VALOR", qRound64(cotado * 100) / 100.0}, {"VALOR1", qRound64(total * 100) / 100.0}, {"REGISTROPRECO", "N"}, {"CHAMADAPUB", "N"},
                        {"CARONA", "N"}, {"ENVIOTCE", l.mesEnvio ? QVariant("S") : QVariant()}});
    const QDate envio = l.mesEnvio ? d.day(l.mesEnvio, QDate(d.year, l.mesEnvio, 1).daysInMonth()) : QDate();
    d.insert("CADLICITACAO", {{"NLICITACAO", nlicitacao}, {"NUMLIC", l.numlic}, {"EMPRESA", e.empresa},
                              {"ENVIOU_TCE", l.mesEnvio ? QVariant("S") : QVariant()},
                              {"DTENVIO_TCE", envio.isValid() ? QVariant(envio) : QVariant()},
                              {"CADLIC", l.mesEnvio ? QVariant("S") : QVariant()}});
    d.insert("CADLIC_SESSAO", {{"NUMLIC", l.numlic}, {"SESSAO", 1}});
    d.insert("PROLICS", {{"NUMLIC", l.numlic}, {"CODIF", vencedor.codif}, {"STATUS", "A"}, {"SESSAO", 1}});

    QStringList lotes;
    int itemp = 0;
    for (int n = 0; n < l.itens.size(); ++n) {
        const Item& i = l.itens[n];
        const int item = n + 1;
        d.insert("CADPROLIC", {{"NUMLIC", l.numlic}, {"ITEM", item}, {"LOTELIC", i.lote ? QVariant(i.lote) : QVariant()},
                               {"CADPRO", i.cadpro}, {"QUAN1", i.quantidade}, {"VAMED1", i.estimado},
                               {"PERC_BDI", l.especie == QLatin1String("5") ? QVariant(25.0) : QVariant()}});
        d.insert("CADPROLIC_DETALHE", {{"NUMLIC", l.numlic}, {"ITEM_CADPROLIC", item}});
        if (i.lote && !lotes.contains(QLatin1String(i.lote))) {
            // Global by lotes: one status row and one final price per lote.
            lotes << QLatin1String(i.lote);
            d.insert("CADLOTELIC", {{"NUMLIC", l.numlic}, {"LOTELIC", i.lote}, {"DESCRICAO", QStringLiteral("Lote %1").arg(i.lote)}});
            double lote = 0;
            for (const Item& x : l.itens)
                if (x.lote && QLatin1String(x.lote) == QLatin1String(i.lote))
                    lote += x.quantidade * x.final;
            d.insert("CADPRO_STATUS", {{"NUMLIC", l.numlic}, {"SESSAO", 1}, {"LOTELIC", i.lote}, {"ITEMP", ++itemp}});
            d.insert("CADPRO_FINAL", {{"NUMLIC", l.numlic}, {"ULT_SESSAO", 1}, {"ITEMP", itemp}, {"SUBEM", 1},
                                      {"CODIF", vencedor.codif}, {"VAUNF", lote}});
        } else if (!i.lote) {
            d.insert("CADPRO_STATUS", {{"NUMLIC", l.numlic}, {"SESSAO", 1}, {"ITEM", item}, {"ITEMP", ++itemp}});
            if (i.final > 0)
                d.insert("CADPRO_FINAL", {{"NUMLIC", l.numlic}, {"ULT_SESSAO", 1}, {"ITEMP", itemp}, {"SUBEM", 1},
                                          {"CODIF", vencedor.codif}, {"VAUNF", i.final},
                                          {"PERC_BDI", l.especie == QLatin1String("5") ? QVariant(22.0) : QVariant()}});
        }
    }
    if (l.comp == QLatin1String("3"))
        d.insert("REGPRECO", {{"NUMLIC", l.numlic}, {"ULTIMA", "S"}, {"DTPRAZO", d.day(l.mes, l.dia).addYears(1)}});
}

void Contract(Demo& d, const Contrato& c, int nlicitacao, const Licitacao& l)
{
    const QString ano = QString::number(d.year).right(2);
    const QString codigo = QStringLiteral("%1/%2").arg(QLatin1String(c.codigo), ano);
    double valor = 0;
    for (const Item& i : c.itens)
        valor += i.quantidade * i.estimado;
    valor = qRound64(valor * 100) / 100.0;
    const QDate envio = c.mesEnvio ? d.day(c.mesEnvio, QDate(d.year, c.mesEnvio, 1).daysInMonth()) : QDate();
    d.insert("CONTRATOS", {{"CODIGO", codigo}, {"NUMLIC", nlicitacao}, {"EMPRESA", d.entities.at(l.entidade).empresa},
                           {"TIPOCO", c.tipo}, {"DTASSI", d.day(c.mes, c.dia)},
                           {"PROCLIC", QStringLiteral("%1/%2").arg(l.numero, 6, 10, QLatin1Char('0')).arg(ano)},
                           {"OBJETO", QString::fromUtf8(c.objeto)}, {"VALCON", valor}, {"EMPENHADO", valor},
                           {"LIQUIDADO", 0.0}, {"SALDOEMPENHAR", 0.0}, {"SALDOLIQUIDAR", valor},
                           {"ENVIOU_TCE", c.mesEnvio ? QVariant("S") : QVariant()},
                           {"DTENVIO_TCE", envio.isValid() ? QVariant(envio) : QVariant()}});
    int item = 0;
    for (const Item& i : c.itens) {
        QString descricao;
        for (const Produto& p : kProdutos)
            if (p.cadpro == i.cadpro)
                descricao = QString::fromUtf8(p.descricao);
        d.insert("CONTRATOSITEMLICIT", {{"CONTRATO", codigo}, {"LOTELIC", i.lote}, {"ITEM", ++item},
                                        {"DESCR", descricao}, {"QTD", i.quantidade}, {"UND", "UN"},
                                        {"VLUNIT", i.estimado}});
    }
}

} // namespace

void buildLicon(Demo& d)
{
    const QList<Supplier> licitantes = Licitantes(d);
    if (licitantes.isEmpty() || d.entities.size() < 2)
        return;
    Tabelas(d);
    for (const Licitacao& l : Licitacoes())
        Tender(d, l, licitantes.at(l.numlic % licitantes.size()), 1000 + l.numlic);
    for (const Contrato& c : Contratos())
        for (const Licitacao& l : Licitacoes())
            if (l.numlic == c.numlic)
                Contract(d, c, 1000 + l.numlic, l);
}

} // namespace demo
