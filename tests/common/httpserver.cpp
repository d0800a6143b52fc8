#include "tests/common/httpserver.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace TestSupport {

// Made for these tests only, valid from 2000 to 2125 for 127.0.0.1.
static const char s_certificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBWzCCAQGgAwIBAgIUVVXPZi3kJuptozEgiDvUkzpqiGwwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTAwMDEwMTAwMDAwMFoYDzIxMjUwMTAx
MDAwMDAwWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAATVv+V7bbYrvlHXG4R1ir12InkPMyp+88CogvhEMrxr1Fn5Lo6PRcow
oH+1t1ZHrBEJh3ALgfYCydX2RtPWVEXXoy8wLTAaBgNVHREEEzARhwR/AAABggls
b2NhbGhvc3QwDwYDVR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiBC0A9V
JnK79mUJPmkT9JJB3UtH6iBvGfhodI4bNcpKmQIhALI/AwBkiFSTlCmDb3cV1m5Z
50+AQTfeVVlQ4UR65Tp7
-----END CERTIFICATE-----
)";
static const char s_privateKey[] = R"(-----BEGIN EC PRIVATE KEY-----
MHcCAQEEIKEOkN2jrZ7UlbeVZ9k2k4Tvcaj+3OQMJfnZazOSleh4oAoGCCqGSM49
AwEHoUQDQgAE1b/le222K75R1xuEdYq9diJ5DzMqfvPAqIL4RDK8a9RZ+S6Oj0XK
MKB/tbdWR6wRCYdwC4H2AsnV9kbT1lRF1w==
-----END EC PRIVATE KEY-----
)";

// Hands out QSslSocket connections, encrypted as soon as they arrive, when
// serving HTTPS.
class HttpServer::Listener : public QTcpServer
{
public:
    using QTcpServer::QTcpServer;
    bool m_bTls = false;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (!m_bTls) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        auto *pSocket = new QSslSocket(this);
        if (!pSocket->setSocketDescriptor(descriptor)) {
            delete pSocket;
            return;
        }
        pSocket->setLocalCertificate(QSslCertificate(QByteArray(s_certificate)));
        pSocket->setPrivateKey(QSslKey(QByteArray(s_privateKey), QSsl::Ec));
        addPendingConnection(pSocket);
        pSocket->startServerEncryption();
    }
};

static const qint64 s_nChunk = 256 * 1024;

struct HttpServer::Connection
{
    QByteArray request;
    bool bResponding = false;
    HttpRoute route;
    qint64 nBodySize = 0;
    qint64 nSent = 0;
    // Where this response starts in the body (a range), and where it is cut.
    qint64 nOffset = 0;
    qint64 nDropAfter = -1;
    bool bResumed = false;
    bool bTrickleWaiting = false;
};

HttpServer::HttpServer(QObject *parent)
    : QObject(parent)
    , m_pServer(new Listener(this))
{
    connect(m_pServer, &QTcpServer::newConnection, this, &HttpServer::onNewConnection);
}

HttpServer::~HttpServer()
{
    qDeleteAll(m_connections);
}

bool HttpServer::listen(quint16 nPort)
{
    return m_pServer->listen(QHostAddress::LocalHost, nPort);
}

bool HttpServer::listenTls(quint16 nPort)
{
    m_pServer->m_bTls = true;
    return listen(nPort);
}

quint16 HttpServer::port() const
{
    return m_pServer->serverPort();
}

QUrl HttpServer::url(const QString &strPath) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(m_pServer->m_bTls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(port())
                    .arg(strPath));
}

void HttpServer::trustCertificate()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(QSslCertificate(QByteArray(s_certificate)));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void HttpServer::setRoute(const QString &strPath, const HttpRoute &route)
{
    m_routes.insert(strPath, route);
}

void HttpServer::setBody(const QString &strPath, const QByteArray &body, const QByteArray &contentType)
{
    HttpRoute route;
    route.body = body;
    route.headers.append({"Content-Type", contentType});
    setRoute(strPath, route);
}

void HttpServer::setRedirect(const QString &strPath, const QByteArray &location, int nStatus)
{
    HttpRoute route;
    route.nStatus = nStatus;
    route.headers.append({"Location", location});
    setRoute(strPath, route);
}

// Generated bodies repeat this block, so large bodies cost no computing.
static const qint64 s_nPatternSize = 1024 * 1024;

static const QByteArray &pattern()
{
    static const QByteArray block = [] {
        QByteArray data(static_cast<int>(s_nPatternSize), Qt::Uninitialized);
        for (qint64 i = 0; i < s_nPatternSize; ++i)
            data[static_cast<int>(i)] = static_cast<char>((i * 131 + i / 4099) & 0xff);
        return data;
    }();
    return block;
}

char HttpServer::generatedByte(qint64 nOffset)
{
    return pattern().at(static_cast<int>(nOffset % s_nPatternSize));
}

QByteArray HttpServer::generatedBody(qint64 nSize)
{
    QByteArray data;
    data.reserve(static_cast<int>(nSize));
    while (data.size() < nSize)
        data += pattern().left(static_cast<int>(qMin<qint64>(s_nPatternSize, nSize - data.size())));
    return data;
}

void HttpServer::onNewConnection()
{
    while (QTcpSocket *pSocket = m_pServer->nextPendingConnection()) {
        m_connections.insert(pSocket, new Connection);
        connect(pSocket, &QTcpSocket::readyRead, this, [this, pSocket] { onReadyRead(pSocket); });
        connect(pSocket, &QTcpSocket::bytesWritten, this, [this, pSocket] { pump(pSocket); });
        connect(pSocket, &QTcpSocket::disconnected, this, [this, pSocket] {
            delete m_connections.take(pSocket);
            pSocket->deleteLater();
        });
    }
}

void HttpServer::onReadyRead(QTcpSocket *pSocket)
{
    Connection *pConnection = m_connections.value(pSocket);
    if (!pConnection || pConnection->bResponding)
        return;
    pConnection->request += pSocket->readAll();
    const int nEnd = pConnection->request.indexOf("\r\n\r\n");
    if (nEnd < 0)
        return;

    const QList<QByteArray> lines = pConnection->request.left(nEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QString strPath = QUrl(QString::fromLatin1(requestLine.value(1))).path();
    m_lastHeaders.clear();
    for (int i = 1; i < lines.size(); ++i) {
        const int nColon = lines.at(i).indexOf(':');
        if (nColon > 0)
            m_lastHeaders.insert(lines.at(i).left(nColon).trimmed().toLower(), lines.at(i).mid(nColon + 1).trimmed());
    }
    m_hits[strPath] += 1;
    respond(pSocket, strPath);
}

void HttpServer::respond(QTcpSocket *pSocket, const QString &strPath)
{
    Connection *pConnection = m_connections.value(pSocket);
    pConnection->bResponding = true;
    if (m_routes.contains(strPath)) {
        pConnection->route = m_routes.value(strPath);
    } else {
        pConnection->route = HttpRoute();
        pConnection->route.nStatus = 404;
        pConnection->route.body = "not found";
    }
    const HttpRoute &route = pConnection->route;
    const qint64 nFullSize = route.nGeneratedSize >= 0 ? route.nGeneratedSize : route.body.size();
    const int nResponse = m_responses[strPath]++;
    pConnection->nDropAfter = route.nDropTimes < 0 || nResponse < route.nDropTimes ? route.nDropAfter : -1;

    QList<QPair<QByteArray, QByteArray>> headers = route.headers;
    QByteArray validator;
    if (route.bChangingEtag)
        headers.append({QByteArrayLiteral("ETag"), "\"v" + QByteArray::number(nResponse) + '"'});
    for (const auto &header : headers) {
        if (header.first.compare("ETag", Qt::CaseInsensitive) == 0)
            validator = header.second;
        else if (validator.isEmpty() && header.first.compare("Last-Modified", Qt::CaseInsensitive) == 0)
            validator = header.second;
    }
    int nStatus = route.nStatus;
    pConnection->nOffset = 0;
    const QByteArray range = m_lastHeaders.value("range");
    const QByteArray ifRange = m_lastHeaders.value("if-range");
    if (route.bRanges) {
        headers.append({QByteArrayLiteral("Accept-Ranges"), QByteArrayLiteral("bytes")});
        bool bNumber = false;
        const qint64 nStart = range.startsWith("bytes=") && range.endsWith('-') ? range.mid(6).chopped(1).toLongLong(&bNumber)
                                                                                 : -1;
        if (bNumber && nStart >= 0 && nStart < nFullSize && (ifRange.isEmpty() || ifRange == validator)) {
            nStatus = 206;
            pConnection->nOffset = nStart;
            headers.append({QByteArrayLiteral("Content-Range"), "bytes " + QByteArray::number(nStart) + '-'
                                                 + QByteArray::number(nFullSize - 1) + '/'
                                                 + QByteArray::number(nFullSize)});
        }
    }
    pConnection->nBodySize = nFullSize - pConnection->nOffset;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(nStatus) + " Status\r\n";
    for (const auto &header : qAsConst(headers))
        head += header.first + ": " + header.second + "\r\n";
    if (route.bContentLength)
        head += "Content-Length: " + QByteArray::number(pConnection->nBodySize) + "\r\n";
    head += "Connection: close\r\n\r\n";
    pSocket->write(head);
    pump(pSocket);
}

void HttpServer::pump(QTcpSocket *pSocket)
{
    Connection *pConnection = m_connections.value(pSocket);
    if (!pConnection || !pConnection->bResponding || pConnection->bTrickleWaiting)
        return;
    const HttpRoute &route = pConnection->route;
    // Keep a few chunks queued, no more, so large bodies never sit in memory.
    while (pSocket->bytesToWrite() < 4 * s_nChunk && pConnection->nSent < pConnection->nBodySize) {
        qint64 nLimit = pConnection->nBodySize;
        if (pConnection->nDropAfter >= 0)
            nLimit = qMin(nLimit, pConnection->nDropAfter);
        if (route.nStallAfter >= 0 && !pConnection->bResumed)
            nLimit = qMin(nLimit, route.nStallAfter);
        const qint64 nCount = qMin(route.nTrickleMs >= 0 ? 1 : s_nChunk, nLimit - pConnection->nSent);
        if (nCount <= 0)
            break;
        QByteArray chunk;
        const qint64 nPosition = pConnection->nOffset + pConnection->nSent;
        if (route.nGeneratedSize >= 0) {
            const qint64 nStart = nPosition % s_nPatternSize;
            const qint64 nFirst = qMin(nCount, s_nPatternSize - nStart);
            chunk = pattern().mid(static_cast<int>(nStart), static_cast<int>(nFirst));
            if (nFirst < nCount)
                chunk += pattern().left(static_cast<int>(nCount - nFirst));
        } else {
            chunk = route.body.mid(static_cast<int>(nPosition), static_cast<int>(nCount));
        }
        pSocket->write(chunk);
        pConnection->nSent += nCount;
        if (route.nTrickleMs >= 0 && pConnection->nSent < nLimit) {
            pConnection->bTrickleWaiting = true;
            QTimer::singleShot(route.nTrickleMs, pSocket, [this, pSocket] {
                if (Connection *pWaiting = m_connections.value(pSocket)) {
                    pWaiting->bTrickleWaiting = false;
                    pump(pSocket);
                }
            });
            return;
        }
    }

    if (route.nStallAfter >= 0 && !pConnection->bResumed && pConnection->nSent >= route.nStallAfter) {
        if (route.nResumeAfterMs >= 0 && pSocket->bytesToWrite() == 0) {
            pConnection->bResumed = true;
            QTimer::singleShot(route.nResumeAfterMs, pSocket, [this, pSocket] { pump(pSocket); });
        }
        return;
    }
    const bool bDropNow = pConnection->nDropAfter >= 0 && pConnection->nSent >= pConnection->nDropAfter;
    if ((bDropNow || pConnection->nSent >= pConnection->nBodySize) && pSocket->bytesToWrite() == 0) {
        pConnection->bResponding = false;
        pSocket->disconnectFromHost();
    }
}

} // namespace TestSupport
