#include "UpdateTests.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QTest>

namespace pelmora::update::test {

QStringList DownloadedFiles() {
    return QDir(qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/pelmora/updates"))
        .entryList(QDir::Files | QDir::System | QDir::Hidden);
}

QByteArray Sha256Hex(const QByteArray& data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

void UpdateTests::initTestCase() {
    QVERIFY(cache_.isValid());
    // Downloads land under the user's cache folder: here, the test's own.
    qputenv("XDG_CACHE_HOME", cache_.path().toLocal8Bit());
    // The loopback server is reached directly, whatever proxy the machine names.
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy"}) {
        qunsetenv(name);
    }
}

void UpdateTests::cleanup() {
    QDir(cache_.path() + QStringLiteral("/pelmora")).removeRecursively();
}

}  // namespace pelmora::update::test

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pelmora::update::test::UpdateTests tests;
    return QTest::qExec(&tests, argc, argv);
}
