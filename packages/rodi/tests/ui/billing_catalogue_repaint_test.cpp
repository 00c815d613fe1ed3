// The billing page's catalogue when the cart's first line comes and when the
// cart is emptied again, on the offscreen platform against the back-office
// simulator: the charge bar that comes and goes with the lines changes the
// catalogue's height, and the catalogue's lists paint only what that uncovers.
// What the window shows must still be what a full repaint draws, and the
// product tiles that did not change are not painted again.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>

#include "cart_page_fixture.h"

namespace {

// The paints each widget of the window received since the last clear.
class CatalogueRepaintCount : public QObject {
public:
    CatalogueRepaintCount() { qApp->installEventFilter(this); }
    ~CatalogueRepaintCount() override { qApp->removeEventFilter(this); }
    int of(const QObject* widget) const { return counts_.value(widget, 0); }
    void clear() { counts_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++counts_[watched];
        return false;
    }

private:
    QHash<const QObject*, int> counts_;
};

struct CatalogueRepaintSize {
    const char* name;
    int width;
    int height;
};

void PrintTo(const CatalogueRepaintSize& size, std::ostream* out) { *out << size.width << " x " << size.height; }

class BillingCatalogueRepaint : public CartPageRoad, public ::testing::WithParamInterface<CatalogueRepaintSize> {
protected:
    rodi::BillingPage* openBilling() {
        showSignInRoot(GetParam().width, GetParam().height);
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* billing = rodi::BillingPage::withBlocProvider();
        navigator().pushPage(billing, QStringLiteral("/billing"));
        spinUntil([billing] {
            return std::holds_alternative<rodi::BillingProductResult>(billing->pageState().holders().products().state());
        }, 10000);
        settle(300);
        return billing;
    }

    // What the window shows of `part` now, against what a full repaint of the
    // window draws there.
    void expectShownAsDrawn(QWidget* part, const char* when) {
        QWidget* window = part->window();
        const QRect area(part->mapTo(window, QPoint(0, 0)), part->size());
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32);
        const QImage drawn = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), drawn.size()) << when;
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != drawn.pixel(x, y);
        }
        EXPECT_EQ(differing, 0) << part->objectName().toStdString() << ", " << when << ": " << differing
                                << " pixels left over from an earlier frame";
    }
};

TEST_P(BillingCatalogueRepaint, TheCataloguePaintsOnlyWhatTheChargeBarUncoversAndShowsWhatAFullRepaintDraws) {
    rodi::BillingPage* billing = openBilling();
    auto* grid = billing->findChild<QScrollArea*>(QStringLiteral("billingProductGrid"));
    auto* categories = billing->findChild<QScrollArea*>(QStringLiteral("billingCategoryScroll"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(categories, nullptr);
    const auto& loaded = *billing->pageState().holders().products().products();
    ASSERT_GE(loaded.size(), 2u);
    std::vector<rodi::ProductTile*> inView;
    for (rodi::ProductTile* tile : grid->findChildren<rodi::ProductTile*>()) {
        if (tile->isVisible() && !tile->visibleRegion().isEmpty()) inView.push_back(tile);
    }
    ASSERT_GE(inView.size(), 2u) << "the grid shows the catalogue";
    auto* tapped = billing->findChild<rodi::ProductTile*>(QStringLiteral("productTile_%1").arg(loaded.front().id));
    ASSERT_NE(tapped, nullptr);
    auto* bar = billing->findChild<QWidget*>(QStringLiteral("billingCartBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->isVisible()) << "no charge bar before the first line";
    const int gridHeight = grid->viewport()->height();

    CatalogueRepaintCount paints;
    QTest::mouseClick(tapped, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return bar->isVisible() && billing->pageState().holders().cart().itemState(); }, 3000));
    settle(200);
    EXPECT_LT(grid->viewport()->height(), gridHeight) << "the charge bar takes its height from the catalogue";
    int repainted = 0;
    for (rodi::ProductTile* tile : inView) {
        if (tile != tapped) repainted += paints.of(tile) > 0;
    }
    EXPECT_EQ(repainted, 0) << "of " << inView.size() - 1 << " tiles that did not change";
    EXPECT_GT(paints.of(tapped), 0) << "the tapped product shows its quantity";
    expectShownAsDrawn(grid, "with the first line");
    expectShownAsDrawn(categories, "with the first line");
    shoot((std::string("billing_first_line_") + GetParam().name + ".png").c_str(), 100);

    // The cart emptied: the bar goes and the catalogue takes its height back.
    billing->pageState().holders().cart().add(ClearCartEvent{});
    ASSERT_TRUE(spinUntil([&] { return !bar->isVisible(); }, 3000));
    settle(200);
    EXPECT_EQ(grid->viewport()->height(), gridHeight);
    expectShownAsDrawn(grid, "with the cart emptied");
    expectShownAsDrawn(categories, "with the cart emptied");
    shoot((std::string("billing_cart_emptied_") + GetParam().name + ".png").c_str(), 100);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BillingCatalogueRepaint,
                         ::testing::Values(CatalogueRepaintSize{"1280", 1280, 720}, CatalogueRepaintSize{"800", 800, 720}),
                         [](const ::testing::TestParamInfo<CatalogueRepaintSize>& info) { return std::string(info.param.name); });

}  // namespace
