#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "zt_core/widgets/svg_icon.h"

using namespace zt_core;

namespace {

const QString kIcon = QStringLiteral(":/packages/zt_core/assets/svg/ic_pos.svg");
const QString kOtherIcon = QStringLiteral(":/packages/zt_core/assets/svg/ic_close.svg");

// What an icon's pixels are: their bytes, whoever holds them.
QByteArray pixelsOf(const QImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

struct RenderCase {
    const char* why;
    QString path;
    QSize size;
    std::optional<QColor> tint;
};

// An icon rendered again with the same file, size and tint shares the first
// one's pixels; any other file, size or tint is rendered on its own and
// looks as it would have without the sharing.
TEST(SvgIconRender, TheSameIconIsRenderedOnceAndEveryOtherOnItsOwn) {
    const RenderCase first{"the first", kIcon, QSize(24, 24), QColor(0xFF2A6AB4u)};
    const QImage kept = SvgIcon::render(first.path, first.size, first.tint);
    ASSERT_FALSE(kept.isNull());
    ASSERT_NE(pixelsOf(kept), pixelsOf(QImage(kept.size(), kept.format())));  // something was drawn

    EXPECT_EQ(SvgIcon::render(first.path, first.size, first.tint).constBits(), kept.constBits());

    const RenderCase others[] = {
        {"another tint", kIcon, QSize(24, 24), QColor(0xFFEF6C00u)},
        {"the same tint half transparent", kIcon, QSize(24, 24), QColor::fromRgba(0x802A6AB4u)},
        {"no tint", kIcon, QSize(24, 24), std::nullopt},
        {"another width", kIcon, QSize(32, 24), QColor(0xFF2A6AB4u)},
        {"another height", kIcon, QSize(24, 32), QColor(0xFF2A6AB4u)},
        {"another file", kOtherIcon, QSize(24, 24), QColor(0xFF2A6AB4u)},
    };
    for (const RenderCase& c : others) {
        SCOPED_TRACE(c.why);
        const QImage image = SvgIcon::render(c.path, c.size, c.tint);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_NE(image.constBits(), kept.constBits());
        if (c.size == first.size) EXPECT_NE(pixelsOf(image), pixelsOf(kept));
    }
}

// A caller that paints over the icon it got changes its own copy only.
TEST(SvgIconRender, PaintingOverARenderedIconLeavesTheKeptOneAsItWas) {
    const QImage before = SvgIcon::render(kIcon, QSize(20, 20), QColor(0xFF16A34Au));
    const QByteArray pixels = pixelsOf(before);
    QImage mine = SvgIcon::render(kIcon, QSize(20, 20), QColor(0xFF16A34Au));
    {
        QPainter painter(&mine);
        painter.fillRect(mine.rect(), Qt::red);
    }
    const QImage again = SvgIcon::render(kIcon, QSize(20, 20), QColor(0xFF16A34Au));
    EXPECT_EQ(pixelsOf(again), pixels);
    EXPECT_NE(pixelsOf(mine), pixels);
}

// Two widgets of one icon hold the same pixels, as the screens that show one
// icon per cart line have them.
TEST(SvgIconRender, TwoWidgetsOfOneIconShareTheirPixels) {
    SvgIconOptions options;
    options.package = QStringLiteral("zt_core");
    options.width = options.height = 28;
    options.tint = QColor(0xFF757575u);
    SvgIcon one(QStringLiteral("ic_pos"), options);
    SvgIcon two(QStringLiteral("ic_pos"), options);
    EXPECT_EQ(one.image().constBits(), two.image().constBits());
    EXPECT_EQ(one.sizeHint(), QSize(28, 28));
}

// An icon that could not be drawn (its resources not registered yet, its file
// not there yet) is drawn once it can be: a failed rendering is not kept and
// handed out for the rest of the run.
TEST(SvgIconRender, AnIconNotFoundIsDrawnOnceItIsThere) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("late_icon.svg"));
    const QImage missing = SvgIcon::render(path, QSize(16, 16), QColor(0xFF2A6AB4u));
    ASSERT_EQ(missing.size(), QSize(16, 16));
    QImage transparent(missing.size(), missing.format());
    transparent.fill(Qt::transparent);
    EXPECT_EQ(pixelsOf(missing), pixelsOf(transparent)) << "nothing to draw yet";

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="#000"/></svg>)");
    file.close();
    const QImage drawn = SvgIcon::render(path, QSize(16, 16), QColor(0xFF2A6AB4u));
    EXPECT_EQ(drawn.pixelColor(8, 8).rgba(), 0xFF2A6AB4u) << "the icon, once its file is there";
}

}  // namespace
