#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "rodi/app/ui/common/rodi_assets.h"
#include "rodi/app/ui/splash/splash_picture.h"
#include "zt_core/widgets/svg_icon.h"

using rodi::SplashPicture;

namespace {

QString landscape() {
    rodi::ensureRodiAssets();
    return zt_core::SvgIcon::resourcePath(QStringLiteral("assets/images/splash_landscape.png"), QString());
}

// What the splash drew before the picture was preloaded: the file read on
// the GUI thread, scaled smoothly to the page's height.
QImage readHere(const QString& path, int height) {
    return QImageReader(path).read().scaledToHeight(height, Qt::SmoothTransformation).convertToFormat(
        QImage::Format_RGB32);
}

QImage drawn(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_RGB32); }

class SplashPictureTest : public ::testing::Test {
protected:
    void TearDown() override { SplashPicture::release(); }
};

}  // namespace

// The preloaded picture is the picture read on the spot, whatever height the
// page has by its first paint: a foreseen height that proved wrong is scaled
// from the picture as read, not from the copy scaled for the guess.
TEST_F(SplashPictureTest, APreloadDrawsWhatReadingOnTheSpotDraws) {
    struct Case {
        const char* why;
        int preloadHeight;  // -1: no preload
        int shownHeight;
        bool releasedBetween = false;  // the splash went (and a new one came) while it decoded
    };
    const Case cases[] = {
        {"the height foreseen", 768, 768},
        {"the window came out shorter", 768, 720},
        {"the window came out taller than foreseen", 480, 800},
        {"nothing scaled ahead", 0, 768},
        {"no preload at all", -1, 768},
        {"the splash went while the picture was decoded", 768, 768, true},
    };
    const QString path = landscape();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SplashPicture::release();
        if (c.preloadHeight >= 0) SplashPicture::preload(path, c.preloadHeight);
        if (c.releasedBetween) SplashPicture::release();
        const QPixmap shown = SplashPicture::scaled(path, c.shownHeight);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.height(), c.shownHeight);
        EXPECT_EQ(drawn(shown), readHere(path, c.shownHeight));
    }
}

// A page resized after its first paint gets the new height, from the same
// picture; a preload of another picture is not taken for this one.
TEST_F(SplashPictureTest, ANewHeightOrAnotherPictureIsReadAfresh) {
    const QString path = landscape();
    const QString mobile =
        zt_core::SvgIcon::resourcePath(QStringLiteral("assets/images/splash_mobile.png"), QString());
    SplashPicture::preload(mobile, 768);
    EXPECT_EQ(drawn(SplashPicture::scaled(path, 768)), readHere(path, 768));
    EXPECT_EQ(drawn(SplashPicture::scaled(path, 600)), readHere(path, 600));
    EXPECT_EQ(drawn(SplashPicture::scaled(mobile, 600)), readHere(mobile, 600));
}

// A picture that cannot be read, preloaded or not, is a null pixmap (the
// splash then draws its stand-in mark), never a crash.
TEST_F(SplashPictureTest, AMissingPictureIsNull) {
    const QString missing = QStringLiteral(":/no/such/splash.png");
    EXPECT_TRUE(SplashPicture::scaled(missing, 768).isNull());
    SplashPicture::preload(missing, 768);
    EXPECT_TRUE(SplashPicture::scaled(missing, 768).isNull());
}

// The picture is read by the format its name gives, without asking every
// image plug-in first; a name that gives another format than the bytes, or
// none, still reads as the bytes are, preloaded or read on the spot.
TEST_F(SplashPictureTest, APictureReadsWhateverItsNameSaysOfItsFormat) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage picture = readHere(landscape(), 120);
    const struct {
        const char* name;
        const char* written;
    } rows[] = {
        {"splash.png", "PNG"},
        {"splash.PNG", "PNG"},      // the suffix in capitals
        {"splash.jpg", "PNG"},      // the name says JPEG, the bytes are PNG
        {"splash.png.bin", "PNG"},  // a suffix no reader knows
        {"splash", "PNG"},          // no suffix at all
        {"photo.png", "JPG"},       // the name says PNG, the bytes are JPEG
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder.filePath(QString::fromLatin1(row.name));
        ASSERT_TRUE(picture.save(path, row.written));
        const QImage expected = QImageReader(path, row.written).read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull());
        for (const bool preloaded : {false, true}) {
            SplashPicture::release();
            if (preloaded) SplashPicture::preload(path, expected.height());
            const QPixmap shown = SplashPicture::scaled(path, expected.height());
            ASSERT_FALSE(shown.isNull()) << (preloaded ? "preloaded" : "read on the spot");
            EXPECT_EQ(drawn(shown), expected) << (preloaded ? "preloaded" : "read on the spot");
        }
    }
}
