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
#include <QScrollBar>
#include <QElapsedTimer>
#include <functional>

#include "billing_repaint_fixture.h"

namespace {

// Drives the billing page's product grid and category list while the charge bar comes and goes,
// comparing what the window shows with a full repaint. One suite counts the paints of each product
// tile at two window sizes; the other applies one change from a table while the bar is up. Both
// take the same road: open the page, tap the first loaded product, wait for the bar, compare both
// lists, empty the cart, wait until the bar is hidden and compare again. The settling before each
// comparison matters, since the bar's coming or going reaches the layout and the painting only
// through the event loop.
struct CatalogueRepaintSize {
    const char* name;
    int width;
    int height;
};

// gtest finds this by the argument's namespace, so a failing case is printed as "1280 x 720" and
// not as the bytes of the struct.
void PrintTo(const CatalogueRepaintSize& size, std::ostream* out) { *out << size.width << " x " << size.height; }

class BillingCatalogueRepaint : public BillingCatalogueRoad, public ::testing::WithParamInterface<CatalogueRepaintSize> {};

TEST_P(BillingCatalogueRepaint, TheCataloguePaintsOnlyWhatTheChargeBarUncoversAndShowsWhatAFullRepaintDraws) {
    rodi::BillingPage* billing = openBilling(GetParam().width, GetParam().height);
    auto* grid = billing->findChild<QScrollArea*>(QStringLiteral("billingProductGrid"));
    auto* categories = billing->findChild<QScrollArea*>(QStringLiteral("billingCategoryScroll"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(categories, nullptr);
    const auto& loaded = *billing->pageState().holders().products().products();
    ASSERT_GE(loaded.size(), 2u);
    std::vector<rodi::ProductTile*> inView;
    for (rodi::ProductTile* tile : grid->findChildren<rodi::ProductTile*>()) {
        // isVisible() stays true for a tile scrolled out of the viewport, so the visible region is
        // asked too. Only tiles with pixels on the screen could be painted again, and only those
        // make the count below mean something.
        if (tile->isVisible() && !tile->visibleRegion().isEmpty()) inView.push_back(tile);
    }
    ASSERT_GE(inView.size(), 2u) << "the grid shows the catalogue";
    auto* tapped = billing->findChild<rodi::ProductTile*>(QStringLiteral("productTile_%1").arg(loaded.front().id));
    ASSERT_NE(tapped, nullptr);
    auto* bar = billing->findChild<QWidget*>(QStringLiteral("billingCartBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->isVisible()) << "no charge bar before the first line";
    // Both later height checks measure against this value: smaller while the bar is there, exactly
    // equal once it has gone.
    const int gridHeight = grid->viewport()->height();

    // Made after the page is open, so that the paints of opening it do not count against the
    // tiles; the tap and what follows from it do.
    CatalogueRepaintCount paints;
    QTest::mouseClick(tapped, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return bar->isVisible() && billing->pageState().holders().cart().itemState(); }, 3000));
    settle(200);
    EXPECT_LT(grid->viewport()->height(), gridHeight) << "the charge bar takes its height from the catalogue";
    int repainted = 0;
    for (rodi::ProductTile* tile : inView) {
        // Adds one for a tile painted at all, however often. With 12 tiles in view, the tapped one
        // among them, 11 are judged and two painted three times each would give 2.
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

// What the catalogue goes through while the charge bar is shown: each must
// leave the window showing what a full repaint draws, with the bar there and
// after it has gone again.
struct CatalogueChange {
    const char* name;
    // Runs with the bar already shown and may return before its effects are drawn; the test
    // settles after it. An entry that has no use for an argument leaves it unnamed.
    std::function<void(rodi::BillingPage*, QScrollArea* grid, QScrollArea* categories)> apply;
};

// The struct holds a std::function, which gtest could only dump as bytes; the name is enough to
// find the entry.
void PrintTo(const CatalogueChange& change, std::ostream* out) { *out << change.name; }

const CatalogueChange kCatalogueChanges[] = {
    {"WindowNarrowedAndWidenedAgain",
     [](rodi::BillingPage* billing, QScrollArea*, QScrollArea*) {
         QWidget* window = billing->window();
         const QSize size = window->size();
         window->resize(800, size.height());
         // The narrow layout has to be really laid out before the old size returns. Without a turn
         // of the event loop between them, the two resizes could be taken as no change at all.
         settleEvents(250);
         window->resize(size);
     }},
    {"WindowMadeShorterAndTallerAgain",
     [](rodi::BillingPage* billing, QScrollArea*, QScrollArea*) {
         QWidget* window = billing->window();
         const QSize size = window->size();
         window->resize(size.width(), 600);
         settleEvents(250);
         window->resize(size);
     }},
    {"RightToLeftNarrowedAndWidenedAgain",
     [](rodi::BillingPage* billing, QScrollArea*, QScrollArea*) {
         QWidget* window = billing->window();
         const QSize size = window->size();
         // The direction is not set back, so both comparisons of this case, with the bar and after
         // it, are made on the mirrored layout.
         window->setLayoutDirection(Qt::RightToLeft);
         settleEvents(250);
         window->resize(800, size.height());
         settleEvents(250);
         window->resize(size);
     }},
    {"TileHoveredAndLeft",
     [](rodi::BillingPage*, QScrollArea* grid, QScrollArea*) {
         const auto tiles = grid->widget()->findChildren<rodi::ProductTile*>();
         if (tiles.size() < 2) return;
         QTest::mouseMove(tiles.at(1));
         settleEvents(150);
         // Two pixels inside the viewport's far corner: for a viewport of 600 by 400 that is the
         // point (598, 398). The pointer leaves the second tile but stays within the grid.
         QTest::mouseMove(grid->viewport(), QPoint(grid->viewport()->width() - 2, grid->viewport()->height() - 2));
     }},
    {"GridScrolledToItsEnd",
     [](rodi::BillingPage*, QScrollArea* grid, QScrollArea*) {
         grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
     }},
    {"AnotherCategoryChosen",
     [](rodi::BillingPage*, QScrollArea*, QScrollArea* categories) {
         const auto tiles = categories->widget()->findChildren<rodi::CategoryTile*>();
         for (rodi::CategoryTile* tile : tiles) {
             // The first tile that is shown and not yet chosen; a click on the selected one would
             // change nothing. It returns after one click, since the choice changes which tile is
             // selected.
             if (!tile->isSelected() && tile->isVisible()) {
                 QTest::mouseClick(tile, Qt::LeftButton);
                 return;
             }
         }
     }},
};

class BillingCatalogueChange : public BillingCatalogueRoad, public ::testing::WithParamInterface<CatalogueChange> {};

TEST_P(BillingCatalogueChange, WhatTheWindowShowsIsWhatAFullRepaintDrawsWithTheChargeBarAndAfterIt) {
    const CatalogueChange& change = GetParam();
    rodi::BillingPage* billing = openBilling(1280, 720);
    auto* grid = billing->findChild<QScrollArea*>(QStringLiteral("billingProductGrid"));
    auto* categories = billing->findChild<QScrollArea*>(QStringLiteral("billingCategoryScroll"));
    auto* bar = billing->findChild<QWidget*>(QStringLiteral("billingCartBar"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(categories, nullptr);
    ASSERT_NE(bar, nullptr);
    const auto& loaded = *billing->pageState().holders().products().products();
    ASSERT_FALSE(loaded.empty());
    auto* tapped = billing->findChild<rodi::ProductTile*>(QStringLiteral("productTile_%1").arg(loaded.front().id));
    ASSERT_NE(tapped, nullptr);
    QTest::mouseClick(tapped, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return bar->isVisible(); }, 3000));
    settle(200);

    change.apply(billing, grid, categories);
    settle(300);
    expectShownAsDrawn(grid, change.name);
    expectShownAsDrawn(categories, change.name);
    shoot((std::string("billing_bar_") + change.name + ".png").c_str(), 100);

    billing->pageState().holders().cart().add(ClearCartEvent{});
    ASSERT_TRUE(spinUntil([&] { return !bar->isVisible(); }, 3000));
    settle(300);
    expectShownAsDrawn(grid, (std::string(change.name) + ", then the cart emptied").c_str());
    expectShownAsDrawn(categories, (std::string(change.name) + ", then the cart emptied").c_str());
}

// The entry's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores. It also names the screenshot file.
INSTANTIATE_TEST_SUITE_P(WhileTheBarIsShown, BillingCatalogueChange, ::testing::ValuesIn(kCatalogueChanges),
                         [](const ::testing::TestParamInfo<CatalogueChange>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Sizes, BillingCatalogueRepaint,
                         ::testing::Values(CatalogueRepaintSize{"1280", 1280, 720}, CatalogueRepaintSize{"800", 800, 720}),
                         [](const ::testing::TestParamInfo<CatalogueRepaintSize>& info) { return std::string(info.param.name); });

}  // namespace
