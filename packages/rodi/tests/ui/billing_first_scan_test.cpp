// A billing page just pushed, scanned at once: the wedge's keys queued
// before its first frame, or typed one by one between the frames and the
// idle work that follows, land whole in the real cart, with one line tile,
// one cart bar and the keys still in the search field. A page closed before
// that idle work runs leaves nothing behind.

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include "billing_repaint_fixture.h"
#include "rodi/app/ui/billing/billing_scaffold_page.h"

namespace {

struct FirstScanSize {
    const char* name;
    int width;
    int height;
};

void PrintTo(const FirstScanSize& size, std::ostream* out) { *out << size.width << " x " << size.height; }

struct FirstScanTiming {
    const char* name;
    // Whether the event loop turns once after each key (the page's own
    // zero-timers then run between two keys of the burst).
    bool loopBetweenKeys;
};

void PrintTo(const FirstScanTiming& timing, std::ostream* out) { *out << timing.name; }

using FirstScanCase = std::tuple<FirstScanSize, FirstScanTiming>;

template <typename W>
int shownOf(QWidget* in, const char* name = nullptr) {
    int n = 0;
    for (W* w : in->findChildren<W*>(name ? QString::fromLatin1(name) : QString())) n += w->isVisibleTo(in) ? 1 : 0;
    return n;
}

template <typename W>
int anywhere() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets()) n += qobject_cast<W*>(w) ? 1 : 0;
    return n;
}

class BillingFirstScan : public BillingCatalogueRoad {
protected:
    struct ScanClock {
        qint64 now = 1000;
        zt_core::MillisClock kept = rodi::BillingPage::scanClock();
        ScanClock() {
            rodi::BillingPage::scanClock() = [this] { return now; };
        }
        ~ScanClock() { rodi::BillingPage::scanClock() = kept; }
    };

    // Pushed, not yet drawn: nothing has run after its show.
    QPointer<rodi::BillingPage> pushBilling(int width, int height) {
        showSignInRoot(width, height);
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* billing = rodi::BillingPage::withBlocProvider();
        navigator().pushPage(billing, QStringLiteral("/billing"));
        return billing;
    }

    // The wedge's keys through the window's queue, each with its own stamp
    // 10 ms after the last.
    void wedge(QWindow* window, const QString& code, bool loopBetweenKeys) {
        quint64 at = 5000;
        const auto key = [&](int k, const QString& text) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                auto* event = new QKeyEvent(type, k, Qt::NoModifier, text);
                event->setTimestamp(at);
                QCoreApplication::postEvent(window, event);
            }
            at += 10;
            clock.now += 10;
            if (loopBetweenKeys) QCoreApplication::processEvents();
        };
        for (QChar c : code) key(c.unicode(), QString(c));
        key(Qt::Key_Return, QStringLiteral("\r"));
    }

    ScanClock clock;
};

class BillingFirstScanTimed : public BillingFirstScan, public ::testing::WithParamInterface<FirstScanCase> {};

TEST_P(BillingFirstScanTimed, TakenWholeIntoTheRealCart) {
    const auto& [size, timing] = GetParam();
    QPointer<rodi::BillingPage> page = pushBilling(size.width, size.height);
    ASSERT_TRUE(page);
    QWidget* window = page->window();
    ASSERT_NE(window->windowHandle(), nullptr);
    auto* route = navigator().topRoute();
    wedge(window->windowHandle(), QStringLiteral("8900000000005"), timing.loopBetweenKeys);
    const auto lines = [&] { return page->pageState().holders().cart().getCartItems().size(); };
    ASSERT_TRUE(spinUntil([&] { return lines() >= 1; }, 10000)) << "the scan added no line";
    settle(400);
    ASSERT_TRUE(page);
    EXPECT_EQ(lines(), 1u);
    const auto items = page->pageState().holders().cart().getCartItems();
    ASSERT_FALSE(items.empty());
    EXPECT_DOUBLE_EQ(items.front()->qty, 1.0);
    EXPECT_EQ(navigator().topRoute(), route) << "no chooser or other page opened";
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    EXPECT_TRUE(field->text().isEmpty()) << "keys left in the field: " << field->text().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), field)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
    // Nothing drawn to be dropped is left for code that finds the page's
    // parts by type or name.
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("billingCartActions")).size(), 1);
    EXPECT_EQ(shownOf<QWidget>(window, "billingCartActions"), 1);
    if (size.width >= 1280) EXPECT_EQ(window->findChildren<CartTile*>().size(), 1) << "one tile for the one line";
    EXPECT_EQ(anywhere<CartTile>(), static_cast<int>(window->findChildren<CartTile*>().size()))
        << "a line tile outside the window";
    shoot((std::string("billing_first_scan_") + timing.name + "_" + size.name + ".png").c_str(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Timings, BillingFirstScanTimed,
    ::testing::Combine(::testing::Values(FirstScanSize{"1280", 1280, 720}, FirstScanSize{"800", 800, 720}),
                       ::testing::Values(FirstScanTiming{"QueuedBeforeTheFirstFrame", false},
                                         FirstScanTiming{"TypedBetweenTheFramesAndTheIdleWork", true})),
    [](const ::testing::TestParamInfo<FirstScanCase>& info) {
        return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param).name;
    });

// Closed in the turn it was pushed in, and closed after its first frame but
// before its idle work: nothing runs on the page that went, and nothing made
// for that work stays.
TEST_F(BillingFirstScan, APageClosedBeforeItsIdleWorkLeavesNothingBehind) {
    for (int turnsBeforeClose : {0, 1}) {
        SCOPED_TRACE(turnsBeforeClose);
        const int tilesBefore = anywhere<CartTile>();
        const int barsBefore = anywhere<zt_widgets::CartActionBar>() + anywhere<zt_widgets::CartActionWidget>();
        QPointer<rodi::BillingPage> page = pushBilling(1280, 720);
        for (int i = 0; i < turnsBeforeClose; ++i) QCoreApplication::processEvents();
        ASSERT_TRUE(page);
        navigator().pop();
        settle(300);
        EXPECT_EQ(anywhere<CartTile>(), tilesBefore);
        EXPECT_EQ(anywhere<zt_widgets::CartActionBar>() + anywhere<zt_widgets::CartActionWidget>(), barsBefore);
        closeRoot();
        settle(50);
    }
}

}  // namespace
