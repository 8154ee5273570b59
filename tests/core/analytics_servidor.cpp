/*
 * Runs the loopback collection server for the analytics tests. Each accepted connection gathers
 * bytes until the blank line that ends the headers. It then parses the request line and the header
 * lines into a Requisicao, appends it to the list, answers 204 and disconnects. Requisicao's
 * helpers split the target at its first '?' and decode the query again on every call, so lookups
 * see entries in the order received. espera spins a short event loop so the socket signals can
 * fire. It also waits until HitsPendentes reports no hit thread still running.
 */
#include "analytics_servidor.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "core/uGoogleAnalyticsInvoker.h"

QString ServidorColetaLocal::Requisicao::caminho() const
{
    // Only the first '?' separates path from query: "/g/collect?v=2" gives "/g/collect", and a
    // target without '?' comes back whole.
    const int q = alvo.indexOf('?');
    return QString::fromUtf8(q < 0 ? alvo : alvo.left(q));
}

QList<QPair<QString, QString>> ServidorColetaLocal::Requisicao::consulta() const
{
    QList<QPair<QString, QString>> entradas;
    const int q = alvo.indexOf('?');
    if (q < 0)
        return entradas;
    // Every '&'-separated piece becomes an entry, empty ones included, so "a=1&&b" yields
    // ("a","1"), ("","") and ("b",""). Only the first '=' splits, so "x=a=b" gives the value
    // "a=b".
    for (const QByteArray& parte : alvo.mid(q + 1).split('&')) {
        const int igual = parte.indexOf('=');
        const QByteArray nome = igual < 0 ? parte : parte.left(igual);
        const QByteArray valor = igual < 0 ? QByteArray() : parte.mid(igual + 1);
        entradas.append({QUrl::fromPercentEncoding(nome), QUrl::fromPercentEncoding(valor)});
    }
    return entradas;
}

QStringList ServidorColetaLocal::Requisicao::chaves() const
{
    QStringList nomes;
    for (const auto& [nome, valor] : consulta())
        nomes << nome;
    return nomes;
}

QString ServidorColetaLocal::Requisicao::valor(const QString& chave) const
{
    // The first entry with that name wins. A missing key and a key with an empty value both give
    // an empty string, so tem is needed to tell them apart.
    for (const auto& [nome, valor] : consulta())
        if (nome == chave)
            return valor;
    return {};
}

bool ServidorColetaLocal::Requisicao::tem(const QString& chave) const
{
    return chaves().contains(chave);
}

QByteArray ServidorColetaLocal::Requisicao::cabecalho(const QByteArray& nome) const
{
    // Header names match case-insensitively and the first match wins; an absent header gives an
    // empty array.
    for (const auto& [n, v] : cabecalhos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

ServidorColetaLocal::ServidorColetaLocal()
{
    // Port 0 lets the system choose a free port, which endereco and porta read back; a failed
    // listen shows as ativo() being false.
    QObject::connect(&m_servidor, &QTcpServer::newConnection, this, [this] { novaConexao(); });
    m_servidor.listen(QHostAddress::LocalHost, 0);
}

ServidorColetaLocal::~ServidorColetaLocal()
{
    m_servidor.close();
}

QString ServidorColetaLocal::endereco() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_servidor.serverPort());
}

void ServidorColetaLocal::novaConexao()
{
    while (QTcpSocket* socket = m_servidor.nextPendingConnection()) {
        ++m_conexoes;
        // The buffer is per connection and lives on the heap, so it survives between readyRead
        // calls; the destroyed connection frees it once deleteLater removes the socket.
        auto* recebido = new QByteArray;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QObject::destroyed, this, [recebido] { delete recebido; });
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, recebido] {
            recebido->append(socket->readAll());
            // A request can arrive over several readyRead calls. It is handled only when
            // "\r\n\r\n" has arrived, and any body is never read.
            const int fim = recebido->indexOf("\r\n\r\n");
            if (fim < 0)
                return;
            // Lines split on '\n' keep their trailing '\r', which the trimmed() calls below
            // remove.
            const QList<QByteArray> linhas = recebido->left(fim).split('\n');
            Requisicao r;
            const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
            r.metodo = primeira.value(0);
            r.alvo = primeira.value(1);
            for (int i = 1; i < linhas.size(); ++i) {
                // dois > 0 skips lines that have no colon or that start with one.
                const int dois = linhas[i].indexOf(':');
                if (dois > 0)
                    r.cabecalhos.append({linhas[i].left(dois).trimmed(), linhas[i].mid(dois + 1).trimmed()});
            }
            m_requisicoes.append(r);
            recebido->clear();
            // "Connection: close" followed by disconnect means each connection carries one
            // request.
            socket->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        });
    }
}

bool ServidorColetaLocal::espera(int quantas, int limiteMs)
{
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        // With quantas 0 this only waits for hit threads to finish, which is how TearDown uses it.
        if (m_requisicoes.size() >= quantas && HitsPendentes() == 0)
            return true;
        if (relogio.elapsed() > limiteMs)
            return false;
        // A fresh 10 ms event loop lets newConnection and readyRead run on this thread; without it
        // no request would ever be recorded.
        QEventLoop laco;
        QTimer::singleShot(10, &laco, &QEventLoop::quit);
        laco.exec();
    }
}
