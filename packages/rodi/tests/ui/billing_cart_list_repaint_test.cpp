// The cart list as a long sale changes, beside the billing page's catalogue
// at 1280 px and on the cart's own page at 800 px, on the offscreen platform
// against the back-office simulator: a line added at the end grows
// the list and scrolls it by the new line, and the lines already on screen
// are moved there rather than painted again. Whatever the change, what the
// window shows of the cart panel afterwards is what a full repaint draws.

#include <QElapsedTimer>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>
#include <functional>

#include "billing_repaint_fixture.h"

namespace {

constexpr int kLongSale = 30;

struct CartListSize {
    const char* name;
    int width;
    int height;
    // Wide windows show the cart beside the catalogue; narrower ones open it
    // as a page of its own ("View Cart").
    bool besideCatalogue;
};

void PrintTo(const CartListSize& size, std::ostream* out) { *out << size.width << " x " << size.height; }

struct CartListChange {
    const char* name;
    // Where the list stands before the change: -1 at its end, else the line
    // brought into view (the list scrolled to it).
    int scrolledTo;
    std::function<void(rodi::BillingStateHolders&, QWidget* window)> apply;
    // Whether the lines that did not change stay unpainted (they do not move
    // or are moved on screen). A removed line moves the lines under it up
    // inside the list, which paints them; the emptied cart shows its picture.
    bool unchangedLinesUnpainted;
    // How long the window runs after the change before it is compared: a
    // flash still under way is held in its middle (its clock stopped) and
    // the window left to draw that frame.
    int settleMs = 1200;
};

void PrintTo(const CartListChange& change, std::ostream* out) { *out << change.name; }

zt_core::CartItem longSaleLine(int i) { return cartPageTestLine(7700 + i, "a line of a long sale", 1, 20 + i); }

// A line taller than a plain one: its add-ons under a name long enough to
// wrap.
zt_core::CartItem lineWithAddOns(int i) {
    zt_core::CartItem line =
        cartPageTestLine(7900 + i, "a double burger with add-ons and a name long enough to take two rows of the list", 1, 150);
    line.modifiers = std::vector<zt_core::SelectedModifier>{cartPageTestModifier("Cheese", 20), cartPageTestModifier("Onion", 5)};
    return line;
}

rodi::cart::CartItemPtr saleLineAt(rodi::BillingStateHolders& holders, int index) {
    return std::dynamic_pointer_cast<zt_core::CartItem>(
        holders.cart().itemState()->cartItems().at(static_cast<std::size_t>(index)));
}

QScrollArea* cartListIn(QWidget* window) { return window->findChild<QScrollArea*>(QStringLiteral("cartLineList")); }

// Wheel turns over the middle of the list's view, through the event queue.
void turnWheel(QWidget* window, int notches) {
    QWidget* view = cartListIn(window)->viewport();
    const QPointF at(view->width() / 2.0, view->height() / 2.0);
    for (int i = 0; i < std::abs(notches); ++i) {
        auto* wheel = new QWheelEvent(at, view->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::postEvent(view, wheel);
        settleEvents(40);
    }
}

const CartListChange kCartListChanges[] = {
    {"LineAddedAtTheEnd", -1,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         holders.cart().add(AddItemEvent(lineOf(longSaleLine(kLongSale)), 1));
     },
     true},
    {"QuantitySteppedUpInTheMiddle", kLongSale / 2,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         const auto lines = holders.cart().itemState()->cartItems();
         const int middle = kLongSale / 2;
         holders.cart().add(
             IncreaseQtyEvent(lines.at(static_cast<std::size_t>(middle)), 1, std::nullopt, middle));
     },
     true},
    {"LineRemovedInTheMiddle", kLongSale / 2,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         holders.cart().add(RemoveItemEvent(kLongSale / 2));
     },
     false},
    {"LastLineRemovedAtTheEnd", -1,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         holders.cart().add(RemoveItemEvent(kLongSale - 1));
     },
     false},
    {"WindowNarrowedAndWidenedAgain", -1,
     [](rodi::BillingStateHolders&, QWidget* window) {
         const QSize size = window->size();
         window->resize(size.width() - 160, size.height());
         settleEvents(250);
         window->resize(size);
     },
     false},
    {"CartEmptied", -1,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         holders.cart().add(ClearCartEvent{});
     },
     false},
    {"LinePricedAgainInView", kLongSale / 2,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         holders.cart().add(UpdateCartPrice(saleLineAt(holders, kLongSale / 2), 999.5));
     },
     false},
    {"DiscountOverTheSaleRepricesTheLinesInView", kLongSale / 2,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         auto off = std::make_shared<zt_core::OrderDiscount>();
         off->id = QStringLiteral("-8");
         off->name = QStringLiteral("Ten off");
         off->value = {zt_core::DiscountValueType::percentage, 10, std::nullopt, false};
         ApplyDiscountEvent2 discounted;
         discounted.discounts = {off};
         holders.cart().add(discounted);
     },
     false},
    {"QuantityTypedInTheMiddle", kLongSale / 2,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         const auto line = saleLineAt(holders, kLongSale / 2);
         holders.cart().add(CustomQtyEvent(line, 7, line->unit, kLongSale / 2));
     },
     false},
    {"LineInViewScannedAgainMidFlash", kLongSale / 2,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         holders.cart().add(AddItemEvent(lineOf(longSaleLine(kLongSale / 2)), 1));
     },
     false, 120},
    {"LineRemovedWhileItFlashes", kLongSale / 2,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         holders.cart().add(AddItemEvent(lineOf(longSaleLine(kLongSale / 2)), 1));
         settleEvents(100);
         holders.cart().add(RemoveItemEvent(kLongSale / 2));
     },
     false, 120},
    {"LineWithAddOnsAddedAtTheEnd", -1,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         holders.cart().add(AddItemEvent(lineOf(lineWithAddOns(0)), 1));
     },
     true},
    {"HeldOrderRecalledIntoTheFullCart", kLongSale / 2,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         InitializeCart recalled;
         for (int i = 0; i < 12; ++i) recalled.items.push_back(lineOf(i % 3 ? longSaleLine(100 + i) : lineWithAddOns(i)));
         holders.cart().add(recalled);
     },
     false},
    {"EmptiedThenOneScan", -1,
     [](rodi::BillingStateHolders& holders, QWidget*) {
         holders.cart().add(ClearCartEvent{});
         settleEvents(60);
         holders.cart().add(AddItemEvent(lineOf(longSaleLine(3)), 1));
     },
     false},
    {"ScrolledUpByTheWheel", -1, [](rodi::BillingStateHolders&, QWidget* window) { turnWheel(window, 6); }, false},
    {"ScrolledDownByTheWheel", kLongSale / 2, [](rodi::BillingStateHolders&, QWidget* window) { turnWheel(window, -4); },
     false},
    {"ScrolledByThePageKeys", -1,
     [](rodi::BillingStateHolders&, QWidget* window) {
         QScrollArea* list = cartListIn(window);
         for (int i = 0; i < 3; ++i) {
             QTest::keyClick(list, Qt::Key_PageUp);
             settleEvents(40);
         }
         QTest::keyClick(list, Qt::Key_Down);
         settleEvents(40);
         QTest::keyClick(list, Qt::Key_End);
     },
     false},
};

using CartListCase = std::tuple<CartListSize, CartListChange>;

class BillingCartListRepaint : public BillingCatalogueRoad, public ::testing::WithParamInterface<CartListCase> {
protected:
    // The line tiles in the list's view now, by the line they show.
    static std::map<QString, CartTile*> tilesInView(QScrollArea* list) {
        std::map<QString, CartTile*> out;
        for (CartTile* tile : list->widget()->findChildren<CartTile*>(QStringLiteral("cartTile"))) {
            if (!tile->isVisible() || tile->visibleRegion().isEmpty()) continue;
            for (QWidget* w = tile; w && w != list; w = w->parentWidget()) {
                if (w->objectName().startsWith(QStringLiteral("cart-flash-"))) out[w->objectName()] = tile;
            }
        }
        return out;
    }
};

TEST_P(BillingCartListRepaint, TheWindowShowsWhatAFullRepaintDrawsAndUnchangedLinesAreNotPaintedAgain) {
    const auto& [size, change] = GetParam();
    QElapsedTimer flashClock;
    flashClock.start();
    std::optional<qint64> flashStopped;
    CartItemHighlight::clockForTesting() = [&] { return flashStopped.value_or(flashClock.elapsed()); };
    const auto restoreClock = qScopeGuard([] { CartItemHighlight::clockForTesting() = nullptr; });
    QWidget* shown = nullptr;
    rodi::BillingStateHolders* sale = holders.get();
    if (size.besideCatalogue) {
        rodi::BillingPage* billing = openBilling(size.width, size.height);
        shown = billing;
        sale = &billing->pageState().holders();
    } else {
        shown = embed({}, std::nullopt, size.width, size.height);
    }
    for (int i = 0; i < kLongSale; ++i) sale->cart().add(AddItemEvent(lineOf(longSaleLine(i)), 1));
    auto* list = shown->findChild<QScrollArea*>(QStringLiteral("cartLineList"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(spinUntil([&] { return tilesInView(list).size() >= 3; }, 5000));
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0) << "the sale is longer than the list's view";
    if (change.scrolledTo >= 0) {
        const auto keyOf = [&](int i) {
            return QStringLiteral("cart-flash-%1")
                .arg(zt_core::lineItemKey(*sale->cart().itemState()->cartItems().at(static_cast<std::size_t>(i))));
        };
        // Rows far from the view have no widgets: scroll in steps until the
        // line's row is made, then bring it to the middle of the view.
        auto* row = list->widget()->findChild<QWidget*>(keyOf(change.scrolledTo));
        for (int step = 0; !row && step < 50; ++step) {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() - list->viewport()->height());
            settle(30);
            row = list->widget()->findChild<QWidget*>(keyOf(change.scrolledTo));
        }
        ASSERT_NE(row, nullptr);
        // Rows made as they come near the view may differ from the height
        // guessed for them, which moves the list under the view: bring the
        // line back until it stays.
        for (int tries = 0; tries < 10; ++tries) {
            const int at = list->verticalScrollBar()->value();
            list->ensureWidgetVisible(row, 0, list->viewport()->height() / 3);
            settle(60);
            if (at == list->verticalScrollBar()->value() && !row->visibleRegion().isEmpty()) break;
        }
        ASSERT_FALSE(row->visibleRegion().isEmpty()) << "line " << change.scrolledTo << " is in view";
        ASSERT_LT(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum()) << "the list is scrolled off its end";
    } else {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    }
    // Every flash over, the window drawn.
    settle(1200);
    const std::map<QString, CartTile*> before = tilesInView(list);
    ASSERT_GE(before.size(), 3u);

    CatalogueRepaintCount paints;
    change.apply(*sale, shown->window());
    settle(30);
    spinUntil([&] {
        const CartItemState* s = sale->cart().itemState();
        return !s || static_cast<std::size_t>(sale->calculateCart().state().lineAmountDetails.size()) == s->cartItems().size();
    }, 3000);
    settle(change.settleMs);
    flashStopped = flashClock.elapsed();
    settle(100);

    if (change.unchangedLinesUnpainted) {
        const std::map<QString, CartTile*> after = tilesInView(list);
        int unchanged = 0;
        std::vector<std::string> painted;
        for (const auto& [key, tile] : after) {
            const auto was = before.find(key);
            if (was == before.end() || was->second != tile) continue;  // a new or rebuilt line
            ++unchanged;
            if (paints.of(tile) > 0) painted.push_back(key.toStdString());
        }
        EXPECT_GE(unchanged, 2) << "lines that did not change stay in view";
        EXPECT_TRUE(painted.empty()) << painted.size() << " of " << unchanged << " unchanged lines painted again, first "
                                     << (painted.empty() ? std::string() : painted.front());
    }
    const std::string when = std::string(change.name) + " at " + size.name;
    auto* cartPanel = size.besideCatalogue ? shown->findChild<CartPage*>() : qobject_cast<CartPage*>(shown);
    ASSERT_NE(cartPanel, nullptr);
    expectShownAsDrawn(cartPanel, when.c_str());
    expectShownAsDrawn(list->viewport(), when.c_str());
    shoot((std::string("billing_cart_list_") + change.name + "_" + size.name + ".png").c_str(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BillingCartListRepaint,
    ::testing::Combine(::testing::Values(CartListSize{"1280", 1280, 720, true}, CartListSize{"800", 800, 720, false}),
                       ::testing::ValuesIn(kCartListChanges)),
    [](const ::testing::TestParamInfo<CartListCase>& info) {
        return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param).name;
    });

}  // namespace

namespace {

// After a scan, the cashier turns the wheel or presses the page keys up the
// long sale: rows made as they come near differ in height from the guess
// (lines with add-ons take two rows), which changes the list's range. The
// list stays where the cashier took it, drawn as a full repaint draws it;
// it does not jump back to the line just scanned.
struct ScrollAway {
    const char* name;
    std::function<void(QWidget* window)> scroll;
};

void PrintTo(const ScrollAway& away, std::ostream* out) { *out << away.name; }

const ScrollAway kScrollsAway[] = {
    {"ByTheWheel", [](QWidget* window) { turnWheel(window, 24); }},
    {"ByThePageKeys",
     [](QWidget* window) {
         for (int i = 0; i < 6; ++i) {
             QTest::keyClick(cartListIn(window), Qt::Key_PageUp);
             settleEvents(40);
         }
     }},
    {"ByTheBarDragged",
     [](QWidget* window) {
         QScrollBar* bar = cartListIn(window)->verticalScrollBar();
         for (int i = 0; i < 8; ++i) {
             bar->setSliderDown(true);
             bar->setSliderPosition(bar->sliderPosition() - bar->pageStep() / 2);
             bar->setSliderDown(false);
             settleEvents(40);
         }
     }},
};

using ScrollAwayCase = std::tuple<CartListSize, ScrollAway>;

class BillingCartListScrolledAfterAScan : public BillingCatalogueRoad, public ::testing::WithParamInterface<ScrollAwayCase> {};

TEST_P(BillingCartListScrolledAfterAScan, StaysWhereTheCashierScrolledIt) {
    const auto& [size, away] = GetParam();
    QWidget* shown = nullptr;
    rodi::BillingStateHolders* sale = holders.get();
    if (size.besideCatalogue) {
        rodi::BillingPage* billing = openBilling(size.width, size.height);
        shown = billing;
        sale = &billing->pageState().holders();
    } else {
        shown = embed({}, std::nullopt, size.width, size.height);
    }
    for (int i = 0; i < 60; ++i) sale->cart().add(AddItemEvent(lineOf(i % 2 ? lineWithAddOns(i) : longSaleLine(i)), 1));
    QScrollArea* list = cartListIn(shown->window());
    ASSERT_NE(list, nullptr);
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_TRUE(spinUntil([&] { return bar->maximum() > 0; }, 5000));
    // The scan: a new line at the end, brought into view (the count under it
    // may stay below the view).
    sale->cart().add(AddItemEvent(lineOf(longSaleLine(kLongSale * 3)), 1));
    ASSERT_TRUE(spinUntil([&] { return bar->value() > bar->maximum() - list->viewport()->height() / 4; }, 3000))
        << bar->value() << " of " << bar->maximum();
    settle(600);

    away.scroll(shown->window());
    settle(50);
    const int scrolledTo = bar->value();
    ASSERT_LT(scrolledTo, bar->maximum() - list->viewport()->height()) << "the list was scrolled up by a page or more";
    settle(800);
    EXPECT_LE(bar->value(), scrolledTo + list->viewport()->height() / 2)
        << "the list jumped from " << scrolledTo << " back to " << bar->value() << " of " << bar->maximum();
    EXPECT_LT(bar->value(), bar->maximum() - list->viewport()->height() / 2) << "the list is back at the scanned line";
    auto* cartPanel = size.besideCatalogue ? shown->findChild<CartPage*>() : qobject_cast<CartPage*>(shown);
    ASSERT_NE(cartPanel, nullptr);
    const std::string when = std::string("scrolled ") + away.name + " at " + size.name;
    expectShownAsDrawn(list->viewport(), when.c_str());
    shoot((std::string("billing_cart_list_scrolled_") + away.name + "_" + size.name + ".png").c_str(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Scrolls, BillingCartListScrolledAfterAScan,
    ::testing::Combine(::testing::Values(CartListSize{"1280", 1280, 720, true}, CartListSize{"800", 800, 720, false}),
                       ::testing::ValuesIn(kScrollsAway)),
    [](const ::testing::TestParamInfo<ScrollAwayCase>& info) {
        return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param).name;
    });

}  // namespace
