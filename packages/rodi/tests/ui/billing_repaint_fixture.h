// The billing page opened over the back-office simulator on the offscreen
// platform, with what its repaint tests need: the paints each widget got,
// and what the window shows of a part against what a full repaint draws.
#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "cart_page_fixture.h"

// Runs the event loop for `ms` (a resize's layouts and paints settle).
inline void settleEvents(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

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

class BillingCatalogueRoad : public CartPageRoad {
protected:
    rodi::BillingPage* openBilling(int width, int height) {
        showSignInRoot(width, height);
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
