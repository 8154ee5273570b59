// morva-paginacao-bench: the report engine alone on texts and templates far
// larger than the annexes hold, to show that reading a template, wrapping a
// text and placing it on pages grow in proportion to what they are given:
//
//   palavra N       a stretching memo whose text is one unbroken word of N
//                   characters (a column of TC-07: 55 mm, 7 points);
//   rotulos N       a template of N labels (about 75 bytes each) applied to a
//                   small layout and printed;
//   destinatario N  the covering letter's recipient memo (TC-18: 183.2 mm,
//                   11 points, in a title band of 240 mm) with N words.
//
// Each case is read (templates), laid out into the page file the preview and
// the headless commands use, and painted into a PDF; the times are printed
// as a Markdown table (results in RESULTS.md). Not a test: run it by hand on
// a Release build.
//
//   morva-paginacao-bench [--palavra 1000,5000] [--rotulos 5000,150000]
//                         [--destinatario 2000,4000] [--output FILE]

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

#include "comando.h"
#include "saida.h"
#include "platform/errors.h"
#include "platform/report/layout.h"
#include "platform/report/layout_xml.h"
#include "platform/report/output.h"
#include "platform/report/page_store.h"

namespace {

using cli::falha;
using cli::saida;
using namespace platform::report;

struct Medida {
    QString caso;
    int tamanho = 0;
    qint64 bytesModelo = 0;
    double leituraMs = 0, paginacaoMs = 0, pdfMs = 0;
    int paginas = 0;
};

double ms(const QElapsedTimer& relogio)
{
    return double(relogio.nsecsElapsed()) / 1e6;
}

// A word of `n` characters with no blank in it.
QString palavra(int n)
{
    QString texto;
    texto.reserve(n);
    for (int i = 0; i < n; ++i)
        texto += QChar(u'A' + i % 26);
    return texto;
}

// `n` words of a recipient's address, as a user types it.
QString destinatario(int n)
{
    static const QStringList pool = QString::fromUtf8(
        "Ao Excelentíssimo Senhor Inspetor Regional do Tribunal de Contas do Estado de Pernambuco "
        "Inspetoria Regional de Arcoverde Rua Coronel Antônio Japiassu número 123 Centro")
                                        .split(QLatin1Char(' '));
    QStringList palavras;
    palavras.reserve(n);
    for (int i = 0; i < n; ++i)
        palavras << pool[i % pool.size()];
    return palavras.join(QLatin1Char(' '));
}

// A template of `n` labels spread over the summary band.
QByteArray modeloDeRotulos(int n)
{
    QByteArray xml = "<report>\n  <band kind=\"summary\" height=\"200\">\n";
    for (int i = 0; i < n; ++i)
        xml += QStringLiteral("<label name=\"r%1\" left=\"%2\" top=\"%3\" width=\"19\" height=\"4\">R%1</label>\n")
                   .arg(i)
                   .arg((i % 10) * 19)
                   .arg((i / 10) % 48 * 4)
                   .toUtf8();
    return xml + "  </band>\n</report>\n";
}

// Lays the report out into the page file and paints it into a PDF.
void paginaEPinta(Report& relatorio, Medida& m, const QString& pdf)
{
    QElapsedTimer relogio;
    relogio.start();
    PageStore paginas(documentFormat(relatorio));
    m.paginas = layoutReport(relatorio, paginas);
    paginas.setComplete();
    m.paginacaoMs = ms(relogio);
    relogio.restart();
    writePdf(paginas, pdf);
    m.pdfMs = ms(relogio);
}

Medida casoPalavra(int n, const QString& pdf)
{
    Medida m{QStringLiteral("palavra"), n};
    Report r(QStringLiteral("palavra"));
    r.page.paper = Paper::Letter;
    r.pageHeader->height = 38;
    r.pageHeader->addLabel(QStringLiteral("cab"), QRectF(0, 0, 100, 5), QStringLiteral("RAZÃO DE BANCO/CAIXA"));
    r.detail->height = 4.5;
    Component* memo = r.detail->addMemo(QStringLiteral("txtNome"), QRectF(18, 0, 55, 4), palavra(n));
    memo->font.size = 7;
    paginaEPinta(r, m, pdf);
    return m;
}

Medida casoRotulos(int n, const QString& pdf)
{
    Medida m{QStringLiteral("rotulos"), n};
    Report r(QStringLiteral("rotulos"));
    r.pageHeader->height = 10;
    r.pageHeader->addLabel(QStringLiteral("Titulo"), QRectF(0, 0, 100, 5), QStringLiteral("TÍTULO"));
    r.detail->height = 5;
    r.detail->addLabel(QStringLiteral("linha"), QRectF(0, 0, 100, 5), QStringLiteral("Linha"));
    const QByteArray modelo = modeloDeRotulos(n);
    m.bytesModelo = modelo.size();
    QElapsedTimer relogio;
    relogio.start();
    applyLayoutXml(r, modelo);
    m.leituraMs = ms(relogio);
    paginaEPinta(r, m, pdf);
    return m;
}

Medida casoDestinatario(int n, const QString& pdf)
{
    Medida m{QStringLiteral("destinatario"), n};
    Report r(QStringLiteral("oficio"));
    r.page.paper = Paper::Letter;
    r.titleBand->height = 240;
    r.titleBand->addLabel(QStringLiteral("lblAssunto"), QRectF(10, 57, 120, 5),
                          QStringLiteral("ASSUNTO: Encaminha Relatórios,"));
    Component* memo = r.titleBand->addMemo(QStringLiteral("ppMemo3"), QRectF(10, 62, 183.2, 22), destinatario(n));
    memo->font.size = 11;
    r.titleBand->addLabel(QStringLiteral("lblAtenciosamente"), QRectF(10, 160, 80, 5), QStringLiteral("Atenciosamente,"));
    paginaEPinta(r, m, pdf);
    return m;
}

QList<int> tamanhos(const QString& lista)
{
    QList<int> n;
    for (const QString& t : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        n << t.toInt();
    return n;
}

QString tabela(const QList<Medida>& medidas)
{
    QString t = QStringLiteral("| case | size | template bytes | read ms | layout ms | PDF ms | total ms | pages |\n"
                               "|---|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const Medida& m : medidas)
        t += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 |\n")
                 .arg(m.caso)
                 .arg(m.tamanho)
                 .arg(m.bytesModelo ? QString::number(m.bytesModelo) : QStringLiteral("-"))
                 .arg(m.leituraMs, 0, 'f', 1)
                 .arg(m.paginacaoMs, 0, 'f', 1)
                 .arg(m.pdfMs, 0, 'f', 1)
                 .arg(m.leituraMs + m.paginacaoMs + m.pdfMs, 0, 'f', 1)
                 .arg(m.paginas);
    return t;
}

int executa(cli::Comando<QApplication>& app)
{
    QCommandLineParser parser;
    parser.addOptions({{"palavra", QString::fromUtf8("Comprimentos da palavra sem espaços."), "lista",
                        "1000,2000,3000,5000,10000,20000"},
                       {"rotulos", QString::fromUtf8("Quantidades de rótulos do modelo."), "lista",
                        "5000,10000,20000,150000"},
                       {"destinatario", QString::fromUtf8("Quantidades de palavras do destinatário."), "lista",
                        "2000,4000,8000,16000"},
                       {"output", QString::fromUtf8("Grava também a tabela neste arquivo."), "arquivo"}});
    app.processa(parser);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("caso.pdf"));
    const std::pair<const char*, std::function<Medida(int, const QString&)>> casos[] = {
        {"palavra", casoPalavra}, {"rotulos", casoRotulos}, {"destinatario", casoDestinatario}};
    QList<Medida> medidas;
    try {
        for (const auto& [nome, caso] : casos)
            for (int n : tamanhos(parser.value(QLatin1String(nome)))) {
                medidas << caso(n, pdf);
                QTextStream(stderr) << "  " << nome << ' ' << n << ": "
                                    << QString::number(medidas.last().leituraMs + medidas.last().paginacaoMs +
                                                           medidas.last().pdfMs,
                                                       'f', 1)
                                    << " ms" << Qt::endl;
            }
    } catch (const platform::Error& e) {
        return falha(e);
    }
    const QString texto = tabela(medidas);
    saida() << texto << Qt::flush;
    if (parser.isSet("output")) {
        QFile f(parser.value("output"));
        if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0)
            return falha(QString::fromUtf8("não foi possível gravar %1").arg(parser.value("output")));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return cli::Executa<QApplication>(argc, argv, executa);
}
