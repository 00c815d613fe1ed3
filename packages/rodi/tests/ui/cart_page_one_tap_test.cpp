// The one-tap payment row, made only once its setting shows it: whole at the
// till's smallest sizes, in the Tab chain where it stands on screen, and one
// sale however fast its chips are tapped.

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "cart_page_fixture.h"

namespace {

// The visible keyboard takers of the window, in Tab order.
std::vector<QWidget*> tabChain(QWidget* window) {
    std::vector<QWidget*> out;
    QWidget* w = window;
    for (int i = 0; i < 20000; ++i) {
        w = w->nextInFocusChain();
        if (w == window) break;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) out.push_back(w);
    }
    return out;
}

const char* const kChips[] = {"quickPayCash", "quickPayCard", "quickPayUpi", "quickPayMore"};

}  // namespace

// Made at the opening or later, when the setting is switched on with lines
// already in the cart: the row's labels are whole at 800 px and at
// 1280 x 720, and Tab reaches its chips from the cart's actions above it, in
// the order they stand.
TEST_F(CartPageRoad, TheOneTapRowMadeLateIsWholeAndInTheTabChain) {
    shortcuts = std::make_unique<zt_core::AppShortcutManager>(
        rodi::rodiShortcutDefaults(), zt_core::ShortcutRepository(prefs()));
    const struct Case {
        const char* what;
        int width, height;
        bool onAtOpening;
    } cases[] = {
        {"800 px, on at the opening", 800, 720, true},
        {"800 px, switched on with lines in the cart", 800, 720, false},
        {"1280 x 720, switched on with lines in the cart", 1280, 720, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs()->putInt(QStringLiteral("enableOneClickOrdering"), c.onAtOpening ? 1 : 0);
        add(catalogue(0));
        add(catalogue(1));
        CartPage* page = embed({}, std::nullopt, c.width, c.height);
        if (!c.onAtOpening) {
            ASSERT_EQ(page->findChild<QuickPaymentRow*>(), nullptr);
            prefs()->putInt(QStringLiteral("enableOneClickOrdering"), 1);
            add(catalogue(2));
        }
        auto* row = page->findChild<QuickPaymentRow*>();
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(spinUntil([&] { return row->isVisible(); }));
        settle(30);

        for (const char* chip : kChips) {
            auto* label = row->findChild<QLabel*>(QString::fromLatin1(chip) + QStringLiteral("Label"));
            ASSERT_NE(label, nullptr) << chip;
            EXPECT_TRUE(label->isVisible()) << chip;
            EXPECT_GE(label->width(), label->sizeHint().width()) << chip;
            EXPECT_GE(label->height(), label->sizeHint().height()) << chip;
            const QRect inRow(label->mapTo(row, QPoint(0, 0)), label->size());
            EXPECT_TRUE(row->rect().contains(inRow)) << chip << " lies inside its row";
        }
        EXPECT_LE(row->mapTo(host, QPoint(0, row->height())).y(), host->height()) << "the row is on screen";

        const std::vector<QWidget*> chain = tabChain(host->window());
        auto* cash = row->findChild<QPushButton*>(QString::fromLatin1(kChips[0]));
        const auto at = std::find(chain.begin(), chain.end(), cash);
        ASSERT_NE(at, chain.end()) << "the row's chips take the focus by Tab";
        ASSERT_NE(at, chain.begin());
        auto* bottomBar = page->findChild<QWidget*>(QStringLiteral("cartBottomBar"));
        ASSERT_NE(bottomBar, nullptr);
        QWidget* before = *(at - 1);
        EXPECT_TRUE(bottomBar->isAncestorOf(before) && !row->isAncestorOf(before))
            << "Tab comes to the row from the cart's actions above it, not from " << before->objectName().toStdString();
        // And by the key itself, from there through the row.
        before->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(spinUntil([&] { return before->hasFocus(); }));
        for (const char* chip : kChips) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), row->findChild<QPushButton*>(QString::fromLatin1(chip)))
                << chip << " after " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        }

        const std::string shot = "cart_page_one_tap_" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                 (c.onAtOpening ? "_opening.png" : "_late.png");
        shoot(shot.c_str(), 60);
        closeRoot();
        holders->cart().add(ClearCartEvent{});
        waitPriced();
    }
}

// A chip tapped twice before its first tap's payment opens, double-clicked,
// or pressed twice by Space: the cart is sold once, with one payment of its
// total.
TEST_F(CartPageRoad, AOneTapChipTakenTwiceSellsTheCartOnce) {
    storeSessionRecords();
    prefs()->putInt(QStringLiteral("enableOneClickOrdering"), 1);
    const struct Case {
        const char* what;
        std::function<void(QPushButton*)> take;
    } cases[] = {
        // As the window system delivers one: press, release, then a double
        // click in place of the second press, and its release.
        {"a double click",
         [](QPushButton* chip) {
             const QPoint at = chip->rect().center();
             QTest::mousePress(chip, Qt::LeftButton, {}, at);
             QTest::mouseRelease(chip, Qt::LeftButton, {}, at);
             QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), chip->mapToGlobal(QPointF(at)),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(chip, &twice);
             QTest::mouseRelease(chip, Qt::LeftButton, {}, at);
         }},
        {"two taps in one turn",
         [](QPushButton* chip) {
             QTest::mouseClick(chip, Qt::LeftButton);
             QTest::mouseClick(chip, Qt::LeftButton);
         }},
        {"Space twice",
         [](QPushButton* chip) {
             chip->setFocus(Qt::TabFocusReason);
             QTest::keyClick(chip, Qt::Key_Space);
             QTest::keyClick(chip, Qt::Key_Space);
         }},
    };
    std::size_t sold = 0;
    // One page for every sale, as the billing screen keeps its panel: the
    // next cart's payment is taken once the last one has ended.
    CartPage* page = embed({}, std::nullopt, 800, 900);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        add(catalogue(0, 2));
        waitPriced();
        const double total = holders->calculateCart().state().amountDetail.total();
        ASSERT_GT(total, 0);
        std::vector<rodi::CreateOrderState> states;
        QObject listening;
        QObject::connect(&holders->createOrder(), &zt_core::StateNotifier::stateChanged, &listening,
                         [&] { states.push_back(holders->createOrder().state()); });
        auto* chip = page->findChild<QPushButton*>(QStringLiteral("quickPayCash"));
        ASSERT_NE(chip, nullptr);
        ASSERT_TRUE(spinUntil([&] { return chip->isVisible(); }));
        c.take(chip);
        ASSERT_TRUE(spinUntil([&] {
            return !states.empty() && !std::holds_alternative<rodi::CreateOrderLoading>(states.back());
        }, 20000)) << snackBars().join("|").toStdString();
        ASSERT_NE(std::get_if<rodi::CreateOrderResult>(&states.back()), nullptr);
        // Time for a second sale to start, had the second tap begun one.
        settle(400);
        ++sold;
        const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/order"));
        EXPECT_EQ(office->state().orders.size(), sold);
        ASSERT_EQ(posted.size(), sold);
        const zt_core::Json body = zt_core::Json::parse(posted.back().body.toStdString());
        EXPECT_EQ(zt_core::toMinorUnits(body.value("grossBill", 0.0)), zt_core::toMinorUnits(total));
        ASSERT_EQ(body["paymentList"].size(), 1u) << body["paymentList"].dump();
        EXPECT_EQ(zt_core::toMinorUnits(body["paymentList"][0].value("amount", 0.0)), zt_core::toMinorUnits(total));
        std::size_t results = 0;
        for (const auto& s : states) results += std::holds_alternative<rodi::CreateOrderResult>(s) ? 1 : 0;
        EXPECT_EQ(results, 1u) << "one sale booked";
        holders->cart().add(ClearCartEvent{});
        waitPriced();
    }
}
