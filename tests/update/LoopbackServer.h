#pragma once
// A small HTTP server on 127.0.0.1 for the update tests: each path answers with a prepared
// response, whole, cut short, without a length, in slow chunks or not at all.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

namespace pelmora::update::test {

struct Response {
    int status = 200;
    QByteArray body;
    // -1: the body's own length; -2: no Content-Length (the body ends when the server closes);
    // else the length announced, whatever the body.
    qint64 contentLength = -1;
    int chunkBytes = 0;  // with chunkDelayMs, the body goes out this many bytes at a time
    int chunkDelayMs = 0;
    bool silent = false;    // accept the request and never answer
    QByteArray location{};  // sent as the Location header (redirects)
};

class LoopbackServer : public QObject {
    Q_OBJECT
  public:
    LoopbackServer();

    void Serve(const QString& path, const Response& response) { responses_[path] = response; }
    // `count` redirects, each to the next by its path alone: from `path` through "<path>/1",
    // "<path>/2"... and the last to `target`.
    void ServeRedirects(const QString& path, int count, const QByteArray& target);
    QUrl Url(const QString& path) const;
    int Requests() const { return requests_; }

  private:
    void Answer(class QTcpSocket* socket, const QByteArray& request);

    QTcpServer server_;
    QHash<QString, Response> responses_;
    int requests_ = 0;
};

}  // namespace pelmora::update::test

Q_DECLARE_METATYPE(pelmora::update::test::Response)
