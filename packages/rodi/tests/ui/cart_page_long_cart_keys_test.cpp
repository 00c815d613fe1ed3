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

// A long cart driven by Tab alone: from the first line the focus walks the
// lines top to bottom, as the screen shows them, whichever rows were made
// late by a scroll, and each line it lands on is brought into view.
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
    // The top rows are made by the scroll, after the rows at the end.
    list->verticalScrollBar()->setValue(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QWidget* start = nullptr;
    for (auto* flash : page->findChildren<CartItemHighlight*>()) {
        if (lineOfWidget(flash, lineByFlash) != 0) continue;
        for (auto* button : flash->findChildren<QAbstractButton*>()) {
            if (button->focusPolicy() & Qt::TabFocus) {
                start = button;
                break;
            }
        }
    }
    ASSERT_NE(start, nullptr) << "the first line has nothing to tab to";
    start->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(spinUntil([&] { return start->hasFocus(); }, 2000));

    int last = 0;
    for (int press = 0; press < kLines * 8 && last < kLines - 1; ++press) {
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        QTest::keyClick(from, Qt::Key_Tab);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QWidget* now = QApplication::focusWidget();
        const int line = lineOfWidget(now, lineByFlash);
        ASSERT_GE(line, 0) << "Tab left the list after line " << last << " of " << kLines << ", to "
                           << (now ? now->metaObject()->className() : "nothing") << " "
                           << (now ? now->objectName().toStdString() : std::string());
        ASSERT_GE(line, last) << "Tab went back from line " << last << " to line " << line;
        ASSERT_LE(line, last + 1) << "Tab skipped from line " << last << " to line " << line;
        last = line;
        const QRect at(now->mapTo(list->viewport(), QPoint()), now->size());
        EXPECT_TRUE(list->viewport()->rect().contains(at)) << "line " << line << " has the focus out of view";
    }
    EXPECT_EQ(last, kLines - 1) << "Tab never reached the last line";
}
