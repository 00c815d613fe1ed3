// The dashboard's Billing tile on a store that manages counters: taps while
// the counter is chosen and its data synced open one billing page.

#include <QTest>

#include "home_page_fixture.h"
#include "tools/backoffice_sim/core/faults.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"

namespace {

class HomeBillingTileTest : public HomePageTest {
protected:
    zt_core::Navigator* rootNavigator() const { return scope->findChild<zt_core::Navigator*>(); }
    void signInWithCounters() {
        office->state().appSettings["enableCounterManagement"] = 1;
        download<zt_sync::SyncSetting>();
        download<zt_sync::SyncCounterUseCase>();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncProduct>();
    }
    // A finger's tap lands on whatever is in front at the tile's place: the
    // tile itself, or a dialog's barrier over it.
    void tapWhere(QWidget* target) {
        QWidget* window = target->window();
        const QPoint at = target->mapTo(window, target->rect().center());
        QWidget* front = window->childAt(at);
        if (!front) front = window;
        QTest::mouseClick(front, Qt::LeftButton, {}, front->mapFrom(window, at));
    }
    int visibleCount(const QString& name) const {
        int n = 0;
        for (QWidget* w : scope->findChildren<QWidget*>(name)) n += w->isVisible() ? 1 : 0;
        return n;
    }
};

// A double tap on Billing, and a tap again while the chosen counter's data is
// still syncing (the back office slow to send the catalogue): one counter
// list, one sync, and one billing page above the dashboard when it ends.
TEST_F(HomeBillingTileTest, TapsOnBillingWhileTheCounterIsChosenAndSyncedOpenOneBillingPage) {
    signInWithCounters();
    showHome();
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    settle(100);
    const auto atHome = rootNavigator()->routes().size();
    QPointer<QWidget> tile = visibleNamed("homeTileBilling");
    tapWhere(tile);
    tapWhere(tile);
    ASSERT_TRUE(waitVisible("counterTile_111"));
    settle(300);
    EXPECT_EQ(visibleCount("counterSelection"), 1) << "a second counter list for the second tap";
    office->addFault(backoffice_sim::Fault::parse(QStringLiteral("GET v1/merchant/*/productsTest=delay:1500"))->forNext(1));
    office->clearRequests();
    qobject_cast<QPushButton*>(visibleNamed("counterTile_111"))->click();
    qobject_cast<QPushButton*>(visibleNamed("counterContinue"))->click();
    ASSERT_TRUE(waitVisible("counterSyncProgress"));
    // The cashier, thinking the first tap lost, taps Billing again.
    if (tile) tapWhere(tile);
    settle(100);
    if (tile && tile->isVisible()) QTest::mouseClick(tile, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("counterSyncProgress") == nullptr; }, 30000));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rootNavigator()->routes().size() > atHome; }, 10000));
    settle(500);
    QStringList names;
    for (const auto& route : rootNavigator()->routes()) names << (route ? route->name() : QStringLiteral("-"));
    EXPECT_EQ(rootNavigator()->routes().size(), atHome + 1) << names.join(' ').toStdString();
    EXPECT_EQ(office->requests("GET", "v1/merchant/*/productsTest").size(), 1u) << "the counter's data synced twice";
}

}  // namespace
