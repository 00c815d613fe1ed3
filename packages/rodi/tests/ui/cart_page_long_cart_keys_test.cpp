#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "cart_page_fixture.h"
#include "rodi/app/ui/cart/widgets/cart_line_widgets.h"

namespace {

// The line whose row holds the widget, by its flash's name; -1 outside the
// list.
int lineOfWidget(const QWidget* w, const std::map<QString, int>& lineByFlash) {
    for (; w; w = w->parentWidget()) {
        if (const auto found = lineByFlash.find(w->objectName()); found != lineByFlash.end()) return found->second;
    }
    return -1;
}

}  // namespace

// A long cart driven by Tab alone: from the first line down (the top rows
// made by a scroll, after the rows at the end) and by Shift+Tab from the
// last line up (the rows at the end dropped and made again), the focus
// walks the lines in the order the screen shows them, and each line it
// lands on is brought into view.
TEST_F(CartPageRoad, TabWalksALongCartInTheOrderItsLinesAreShown) {
    CartPage* page = embed();
    auto* list = page->findChild<QScrollArea*>(QStringLiteral("cartLineList"));
    ASSERT_NE(list, nullptr);
    constexpr int kLines = 60;
    for (int i = 0; i < kLines; ++i) {
        holders->cart().add(AddItemEvent(lineOf(cartPageTestLine(900 + i, "a line walked by keys", 1, 10 + i)), 1));
    }
    waitPriced();
    std::map<QString, int> lineByFlash;
    for (int i = 0; i < kLines; ++i) {
        const qint64 key = zt_core::lineItemKey(*holders->cart().itemState()->cartItems().at(static_cast<std::size_t>(i)));
        lineByFlash[QStringLiteral("cart-flash-%1").arg(key)] = i;
    }
    const auto scrollTo = [&](int value) {
        list->verticalScrollBar()->setValue(value);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    };
    struct Walk {
        const char* what;
        Qt::Key key;
        std::vector<int> scrolls;  // 0 the top, 1 the end
        int from, to;
    };
    const Walk walks[] = {{"Tab down", Qt::Key_Tab, {0}, 0, kLines - 1},
                          {"Shift+Tab up", Qt::Key_Backtab, {0, 1}, kLines - 1, 0}};
    for (const Walk& w : walks) {
        for (int end : w.scrolls) scrollTo(end ? list->verticalScrollBar()->maximum() : 0);
        // The line's first key taker going down, its last going up.
        QWidget* start = nullptr;
        for (auto* flash : page->findChildren<CartItemHighlight*>()) {
            if (lineOfWidget(flash, lineByFlash) != w.from) continue;
            for (auto* button : flash->findChildren<QAbstractButton*>()) {
                if (!(button->focusPolicy() & Qt::TabFocus)) continue;
                if (!start || w.to < w.from) start = button;
            }
        }
        ASSERT_NE(start, nullptr) << w.what << ": the line has nothing to tab to";
        start->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(spinUntil([&] { return start->hasFocus(); }, 2000)) << w.what;

        const int step = w.to > w.from ? 1 : -1;
        int last = w.from;
        for (int press = 0; press < kLines * 8 && last != w.to; ++press) {
            QWidget* from = QApplication::focusWidget();
            ASSERT_NE(from, nullptr) << w.what;
            QTest::keyClick(from, w.key, w.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            QWidget* now = QApplication::focusWidget();
            const int line = lineOfWidget(now, lineByFlash);
            ASSERT_GE(line, 0) << w.what << ": left the list after line " << last << " of " << kLines << ", to "
                               << (now ? now->metaObject()->className() : "nothing") << " "
                               << (now ? now->objectName().toStdString() : std::string());
            ASSERT_TRUE(line == last || line == last + step)
                << w.what << ": from line " << last << " to line " << line;
            last = line;
            const QRect at(now->mapTo(list->viewport(), QPoint()), now->size());
            EXPECT_TRUE(list->viewport()->rect().contains(at)) << w.what << ": line " << line << " has the focus out of view";
        }
        EXPECT_EQ(last, w.to) << w.what << ": never reached the far line";
    }
}

// A long cart scrolled to its middle at the till's smallest sizes: the rows
// made by the scroll stand one under another, none over another, and every
// name in view is whole.
TEST_F(CartPageRoad, ALongCartScrolledToItsMiddleShowsWholeRowsAtTheSmallestSizes) {
    struct Size {
        const char* shot;
        int width, height;
    };
    const Size sizes[] = {{"cart_page_long_cart_middle_1280x720.png", 1280, 720},
                          {"cart_page_long_cart_middle_800x600.png", 800, 600}};
    for (const Size& s : sizes) {
        holders->cart().add(ClearCartEvent{});
        waitPriced();
        CartPage* page = embed({}, std::nullopt, s.width, s.height);
        auto* list = page->findChild<QScrollArea*>(QStringLiteral("cartLineList"));
        ASSERT_NE(list, nullptr) << s.shot;
        for (int i = 0; i < 60; ++i) {
            holders->cart().add(AddItemEvent(lineOf(cartPageTestLine(1000 + i, "a line in the middle of a long cart", 1, 10 + i)), 1));
        }
        waitPriced();
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        std::vector<CartTile*> shown;
        for (CartTile* tile : tiles(page)) {
            const QRect at(tile->mapTo(list->viewport(), QPoint()), tile->size());
            if (list->viewport()->rect().intersects(at)) shown.push_back(tile);
        }
        ASSERT_GE(shown.size(), 3u) << s.shot << ": the middle of the list is empty";
        std::sort(shown.begin(), shown.end(), [&](CartTile* a, CartTile* b) {
            return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
        });
        for (std::size_t i = 0; i < shown.size(); ++i) {
            auto* name = shown[i]->findChild<QLabel*>(QStringLiteral("cartTileName"));
            ASSERT_NE(name, nullptr) << s.shot;
            EXPECT_GE(name->width(), name->minimumSizeHint().width()) << s.shot << ": a name is cut";
            if (i == 0) continue;
            const int top = shown[i]->mapTo(page, QPoint()).y();
            const int above = shown[i - 1]->mapTo(page, QPoint()).y() + shown[i - 1]->height();
            EXPECT_GE(top, above) << s.shot << ": a row lies over the one above it";
        }
        shoot(s.shot);
        closeRoot();
    }
}

// A page opened on a long cart already filled (a bill brought back): the
// rows its first view shows are made before the first frame after it is
// laid out, and the rows far below it are not.
TEST_F(CartPageRoad, APageOpenedOnALongCartMakesTheRowsOfItsFirstView) {
    constexpr int kLines = 80;
    for (int i = 0; i < kLines; ++i) {
        holders->cart().add(AddItemEvent(lineOf(cartPageTestLine(1100 + i, "a line of a bill brought back", 1, 10 + i)), 1));
    }
    waitPriced();
    CartPage* page = embed();
    auto* list = page->findChild<QScrollArea*>(QStringLiteral("cartLineList"));
    ASSERT_NE(list, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const auto flashOf = [&](int i) {
        const qint64 key = zt_core::lineItemKey(*holders->cart().itemState()->cartItems().at(static_cast<std::size_t>(i)));
        auto* flash = page->findChild<CartItemHighlight*>(QStringLiteral("cart-flash-%1").arg(key));
        return flash && flash->isVisibleTo(page) ? flash : nullptr;
    };
    const int top = list->verticalScrollBar()->value();
    int shown = 0;
    for (int i = 0; i < kLines; ++i) {
        CartItemHighlight* flash = flashOf(i);
        if (!flash) continue;
        const QRect at(flash->mapTo(list->viewport(), QPoint()), flash->size());
        if (list->viewport()->rect().intersects(at)) ++shown;
    }
    EXPECT_GE(shown, list->viewport()->height() / 80) << "the first view at " << top << " shows empty rows";
    EXPECT_LT(tiles(page).size(), std::size_t(kLines / 2)) << "rows far from the first view have widgets";
    const auto* count = page->findChild<QLabel*>(QStringLiteral("cartCountText"));
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->text().contains(QString::number(kLines))) << count->text().toStdString();
}
