#include "LoopbackServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace pelmora::update::test {
namespace {

// Sends one chunk, then schedules the rest after delayMs. Example: 70000 bytes at 1 byte every 100
// ms take about 7000 s, so a client with a time limit gives up first. The timer's context is the
// socket, so a deleted socket ends the chain.
void SendChunks(QTcpSocket* socket, QByteArray rest, int chunkBytes, int delayMs) {
    // A client that has already hung up gets no more chunks.
    if (socket->state() != QAbstractSocket::ConnectedState) return;
    // Closing marks the end of the body, which is the only end a response without Content-Length
    // (-2) has.
    if (rest.isEmpty()) return socket->disconnectFromHost();
    socket->write(rest.left(chunkBytes));
    QTimer::singleShot(delayMs, socket, [socket, rest = rest.mid(chunkBytes), chunkBytes, delayMs] {
        SendChunks(socket, rest, chunkBytes, delayMs);
    });
}

}  // namespace

LoopbackServer::LoopbackServer() {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal may stand for several waiting sockets, so all of them are
        // taken.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            auto* request = new QByteArray;
            // The buffer is heap-owned by no object, so it is freed when its socket is destroyed.
            connect(socket, &QObject::destroyed, [request] { delete request; });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
                // Taken before the new bytes are appended, so Answer runs once, on the read that
                // first completes the header; any later body bytes only accumulate.
                const bool complete = request->contains("\r\n\r\n");
                *request += socket->readAll();
                if (!complete && request->contains("\r\n\r\n")) Answer(socket, *request);
            });
        }
    });
}

// Example: path "/r", count 3, target T serves "/r" to "/r/1", "/r/1" to "/r/2" and "/r/2" to T. A
// count of 0 serves nothing.
void LoopbackServer::ServeRedirects(const QString& path, int count, const QByteArray& target) {
    for (int step = 0; step < count; ++step) {
        const QString from = step == 0 ? path : path + QStringLiteral("/%1").arg(step);
        const QByteArray to =
            step + 1 < count ? (path + QStringLiteral("/%1").arg(step + 1)).toUtf8() : target;
        Serve(from, {302, "", -1, 0, 0, false, to});
    }
}

QUrl LoopbackServer::Url(const QString& path) const {
    // The path is appended as given, so it must begin with "/".
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void LoopbackServer::Answer(QTcpSocket* socket, const QByteArray& request) {
    ++requests_;
    // The request line's second token, e.g. "GET /a.deb HTTP/1.1" gives "/a.deb"; anything after
    // the path, such as a query, stays part of it.
    const QString path = QString::fromLatin1(request.split(' ').value(1));
    // Unknown paths get 404 with the body "not here" and its own length.
    const Response response = responses_.value(path, Response{404, "not here"});
    // Counted as a request, but the socket stays open with no reply.
    if (response.silent) return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
    head += "Connection: close\r\n";
    if (!response.location.isEmpty()) head += "Location: " + response.location + "\r\n";
    // -1 announces the body's real size; any other value but -2 is sent as given, so a body can be
    // shorter than announced.
    if (response.contentLength != -2) {
        const qint64 length =
            response.contentLength == -1 ? response.body.size() : response.contentLength;
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    head += "\r\n";
    socket->write(head);
    if (response.chunkDelayMs > 0) {
        SendChunks(socket, response.body, response.chunkBytes, response.chunkDelayMs);
    } else {
        socket->write(response.body);
        // Matches the "Connection: close" header: the client reads to the close.
        socket->disconnectFromHost();
    }
}

}  // namespace pelmora::update::test
