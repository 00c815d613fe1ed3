/*
 * Runs DownloadHelper against a local TLS image server and checks the stored logo file, the path
 * kept in preferences and the exact log lines. The fixture gives each test its own temporary
 * folder, preferences file and log sink. Tests add routes or change the shared options, then call
 * save(), which picks up whatever is set at that moment. The last test stands apart from the
 * fixture and checks only the default folder.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "tls_image_server.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/services/download_helper.h"
#include "zt_core/utils/dev_log.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {

// Encodes a plain square in memory, so tests can compare stored bytes with served bytes. The
// result of save() is not checked: a format Qt cannot write gives an empty array.
QByteArray imageBytes(const char* format, QColor colour, int size = 8) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedPrefImpl::initSync(folder.file("prefs.json"));
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed. Each entry is stored as "name: line", which is why expected texts
        // start with "SAVE_IMAGE: " or "CLEAR_IMAGE: ".
        previousSink = DevLog::setSink([this](const QString& name, const QString& line) { lines.push_back(name + ": " + line); });
        options.documentsFolder = folder.file("Documents");
        options.tls = zt_testing::loopbackTlsTrust();
        server.routes["/logo.png"] = {200, imageBytes("PNG", Qt::red)};
        server.routes["/logo2.png"] = {200, imageBytes("PNG", Qt::blue)};
    }
    void TearDown() override {
        DevLog::setSink(std::move(previousSink));
        SharedPrefImpl::close();
    }
    // A new helper is built for each call, so a change to options between two saves takes effect
    // on the next one. The temporary lives until the whole expression, await included, has
    // finished.
    void save(const QString& url) { zt_testing::await(DownloadHelper(prefs, options).saveImage(url)); }
    // A missing file reads as an empty array, which differs from any real image body, so the
    // comparisons fail when nothing was stored.
    QByteArray logoBytes() const {
        QFile f(logoPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Spelled out here instead of asked from the helper, so a change to the folder layout or file
    // name makes the tests fail.
    QString logoPath() const { return folder.file("Documents/SELLORY/receipt_image.webp"); }
    bool hasLine(const QString& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    zt_testing::TempFolder folder;
    std::shared_ptr<AppPreference> prefs = std::make_shared<SharedPrefImpl>();
    DownloadHelper::Options options;
    zt_testing::TlsImageServer server;
    std::vector<QString> lines;
    DevLog::Sink previousSink;
};

}  // namespace

// The PNG bytes are stored as they came, with no conversion, although the file name ends in .webp.
// The second save finds the first file, logs that it is replacing it and leaves the new bytes in
// its place.
TEST_F(DownloadTest, APngLogoIsStoredUnderTheWebpNameAndReplacedLater) {
    save(server.url("/logo.png"));
    EXPECT_EQ(logoBytes(), server.routes["/logo.png"].body);
    EXPECT_EQ(prefs->getString("ChainReceiptImagePath"), logoPath());
    EXPECT_TRUE(hasLine("SAVE_IMAGE: Image downloaded at: " + logoPath()));

    save(server.url("/logo2.png"));
    EXPECT_TRUE(hasLine("SAVE_IMAGE: Brand Logo Already Exist. Replacing it."));
    EXPECT_EQ(logoBytes(), server.routes["/logo2.png"].body);
}

TEST_F(DownloadTest, AWebpLogoPassesTheImageCheck) {
    // Real WebP files from another encoder than Qt's: a 1x1 lossy (VP8) and a
    // 1x1 lossless (VP8L) image. They decode only with Qt's image-format
    // plug-ins (qt6-image-formats-plugins, installed by scripts/setup-deps).
    const QByteArray cases[] = {
        QByteArray::fromBase64("UklGRiIAAABXRUJQVlA4IBYAAAAwAQCdASoBAAEADsD+JaQAA3AAAAAA"),
        QByteArray::fromBase64("UklGRhoAAABXRUJQVlA4TA0AAAAvAAAAEAcQERGIiP4HAA=="),
    };
    for (const QByteArray& webp : cases) {
        server.routes["/logo.webp"] = {200, webp};
        // Without this, the success line from the first image would satisfy the check for the
        // second.
        lines.clear();
        save(server.url("/logo.webp"));
        EXPECT_EQ(logoBytes(), webp);
        EXPECT_TRUE(hasLine("SAVE_IMAGE: Image downloaded at: " + logoPath()));
        EXPECT_FALSE(QImage::fromData(logoBytes()).isNull());
    }
}

// Each refusal must leave both the old file and its stored path alone. A good logo is saved first,
// while the size limit is still the default, to give the later checks something to lose.
TEST_F(DownloadTest, AFailedDownloadKeepsTheEarlierLogoAndPath) {
    save(server.url("/logo.png"));
    const QByteArray before = logoBytes();
    server.routes["/empty.png"] = {200, {}};
    server.routes["/page.html"] = {200, "<html>not an image</html>"};
    server.routes["/huge.bmp"] = {200, imageBytes("BMP", Qt::green, 64)};  // about 12 KiB
    // A 64 by 64 BMP holds at least 64 * 64 * 3 = 12288 bytes of pixels, three times this limit.
    // It is a valid image, so only its size can cause the refusal.
    options.maxBytes = 4096;
    const struct {
        QString url;
        QString line;
    } cases[] = {
        {server.url("/missing.png"), "SAVE_IMAGE: Image download failed. Status: 404"},
        {server.url("/empty.png"), "SAVE_IMAGE: Downloaded image is empty"},
        {server.url("/page.html"), "SAVE_IMAGE: Downloaded file is not an image"},
        {server.url("/huge.bmp"), "SAVE_IMAGE: Downloaded image is larger than 4096 bytes"},
    };
    for (const auto& c : cases) {
        lines.clear();
        save(c.url);
        EXPECT_TRUE(hasLine(c.line)) << c.line.toStdString();
        EXPECT_EQ(logoBytes(), before) << c.url.toStdString();
        EXPECT_EQ(prefs->getString("ChainReceiptImagePath"), logoPath());
    }
}

TEST_F(DownloadTest, OnlyHttpsIsFetchedAndCertificatesAreChecked) {
    // A bare listener on a free port that only counts connections. The http and ftp addresses
    // point at it, so the zero count below shows they were refused before any connection was
    // opened, not after a failed transfer.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    int plainConnections = 0;
    QObject::connect(&plain, &QTcpServer::newConnection, [&plainConnections] { ++plainConnections; });
    const QString port = QString::number(plain.serverPort());
    for (const QString& url : {"http://127.0.0.1:" + port + "/logo.png", "ftp://127.0.0.1:" + port + "/logo.png",
                               QString("file:///etc/hostname"), QString("not a url"), QString()}) {
        lines.clear();
        save(url);
        EXPECT_TRUE(hasLine("SAVE_IMAGE: Image download refused: only https addresses are accepted")) << url.toStdString();
    }
    EXPECT_EQ(plainConnections, 0);

    // The test authority is not trusted by default: the download fails and nothing is stored.
    options.tls.reset();
    save(server.url("/logo.png"));
    EXPECT_FALSE(QFile::exists(logoPath()));
    EXPECT_FALSE(prefs->containKey("ChainReceiptImagePath"));
    // Only the start of the line is compared, because the rest is an error text that can differ
    // between TLS libraries.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const QString& l) { return l.startsWith("SAVE_IMAGE: Image download failed: "); }));
}

TEST_F(DownloadTest, ClearImageRemovesTheFileAndThePath) {
    save(server.url("/logo.png"));
    ASSERT_TRUE(QFile::exists(logoPath()));
    zt_testing::await(DownloadHelper(prefs, options).clearImage());
    EXPECT_FALSE(QFile::exists(logoPath()));
    EXPECT_FALSE(prefs->containKey("ChainReceiptImagePath"));
    EXPECT_TRUE(hasLine("CLEAR_IMAGE: Cleared cached image at: " + logoPath()));
    // Emptied so that the check after the second clearImage() sees only what that call logs.
    lines.clear();
    zt_testing::await(DownloadHelper(prefs, options).clearImage());  // nothing left: nothing said
    EXPECT_TRUE(lines.empty());
}

// Test binaries run in QStandardPaths' test mode: a helper left on its default
// folder must not touch the developer's own documents.
TEST(DownloadHelperFolder, InTestModeTheDefaultFolderIsATemporaryOneOfTheRun) {
    // Must hold before any helper is built here; outside test mode the default folder would not be
    // the one this test describes.
    ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
    // A null preference store is enough because only the path is asked for; nothing is saved or
    // cleared.
    const QString path = DownloadHelper(nullptr).logoFilePath();
    const QString temporary = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).absolutePath();
    // The added slash makes this a real folder check: with a temporary folder of /tmp, a path
    // under /tmpother would otherwise pass as well.
    EXPECT_TRUE(path.startsWith(temporary + u'/')) << path.toStdString();
    EXPECT_FALSE(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/'));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/SELLORY/receipt_image.webp")));
    EXPECT_EQ(DownloadHelper(nullptr).logoFilePath(), path) << "one folder for the whole run";
}
