#include <QImage>
#include <QImageReader>
#include <QPixmap>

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
