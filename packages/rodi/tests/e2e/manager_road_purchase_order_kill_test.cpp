// A purchase order whose post the till never saw answered: the till is a
// process of its own, started on the files of a terminal signed in through
// the real sign-in, and stopped with SIGKILL while the order's post waits for
// its answer (the back office has kept the order). At the next start the
// purchase orders page finds the kept order in the day's list: the order
// shows there, and nothing is sent again by itself. The simulator stays in
// this process, so what the killed till sent survives it. Pictures
// "retail_road_manager_kill_po_<step>.png".

#include <QDirIterator>

#include "../ui/killed_till_run.h"
#include "manager_road_purchase_order_fixture.h"
#include "rodi/domain/inventory/purchase_orders/create_purchase_order_cubit.h"

using rodi_testing::KilledTillRun;

namespace {

const char* const kPoKillOffice = "ZT_PO_KILL_OFFICE";
const char* const kPoKillOfficeSocket = "ZT_PO_KILL_OFFICE_WS";
const char* const kPoKillFirst = "ZT_PO_KILL_FIRST";
// The number the back office gave the kept order, handed to the next start.
const char* const kPoKillNumber = "ZT_PO_KILL_NUMBER";

}  // namespace

// The till process on the handed-over files; skipped unless the road below
// started it.
class ManagerRoadPurchaseOrderTill : public ManagerRoadPurchaseOrderTest {
protected:
    void SetUp() override {
        const QString files = KilledTillRun::childFolder();
        if (files.isEmpty() || qEnvironmentVariable(kPoKillOffice).isEmpty()) {
            GTEST_SKIP() << "a till the purchase order road starts and kills";
        }
        till_ = true;
        startOnHandedOverFiles(files, qEnvironmentVariable(kPoKillOffice), qEnvironmentVariableIntValue(kPoKillOfficeSocket));
    }
    void TearDown() override {
        if (till_) RetailRoadTest::TearDown();
    }
    bool till_ = false;
};

TEST_F(ManagerRoadPurchaseOrderTill, RaisesAnOrderOrFindsTheKeptOne) {
    showProgramRoot(1280, 800);
    clock.advance(1000);  // the splash's session check
    ASSERT_TRUE(roadWaitRoute(QStringLiteral("/dashboard"), 60000)) << roadTrace();
    InventoryPage* hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    if (qEnvironmentVariableIsSet(kPoKillFirst)) {
        InventoryOperationPage* page = orderScannedProduct(hub);
        ASSERT_NE(page, nullptr) << roadTrace();
        ASSERT_NO_FATAL_FAILURE(confirmOrder(page));
        CreatePurchaseOrderCubit* order = page->holders().purchase.get();
        ASSERT_NE(order, nullptr);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return order->held(); }, 15000)) << roadTrace();
        roadShot(QStringLiteral("manager_kill_po_a_posting"));
        // The post is out and kept under its key: the road kills the till now.
        ASSERT_TRUE(KilledTillRun::writeMarker(order->heldKey()));
        zt_testing::spinFor(600000);
        ADD_FAILURE() << "never killed";
        return;
    }
    // The next start: the list finds the kept order booked and shows it.
    PurchaseOrdersPage* list = openList(hub);
    ASSERT_NE(list, nullptr) << roadTrace();
    const QString number = qEnvironmentVariable(kPoKillNumber);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return listedIds(list).contains(number); }, 20000))
        << number.toStdString() << " among " << listedIds(list).join(u',').toStdString();
    ASSERT_TRUE(zt_testing::spinUntil([] {
        return !zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->containKey(
            QString::fromLatin1(CreatePurchaseOrderCubit::kPendingKey));
    }, 20000)) << "the kept order is cleared once found";
    settle(500);
    shootBoth(QStringLiteral("manager_kill_po_b_listed_after_start"));
    EXPECT_EQ(roadShownNamed<QWidget>(QStringLiteral("keptPurchaseOrderOffer")), nullptr) << "nothing offered to send again";
}

class ManagerRoadPurchaseOrderKillTest : public RetailRoadTest {
protected:
    // The closed terminal's files, as they are, are what the till starts from.
    void copyFilesInto(const KilledTillRun& till) {
        const QDir from(folder.path());
        QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.endsWith(QStringLiteral("-shm"))) continue;  // rebuilt by the next process
            const QString target = till.file(from.relativeFilePath(path));
            QDir().mkpath(QFileInfo(target).path());
            ASSERT_TRUE(QFile::copy(path, target)) << path.toStdString();
        }
    }
    std::vector<backoffice_sim::RecordedRequest> orderPosts() const {
        return office->requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder"));
    }
};

TEST_F(ManagerRoadPurchaseOrderKillTest, AnOrderKilledInItsPostShowsInTheListAfterTheStartAndNothingIsSentAgain) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    closeRoot();
    QCoreApplication::processEvents();
    KilledTillRun till(QStringLiteral("ManagerRoadPurchaseOrderTill.*"),
                       {{QString::fromLatin1(kPoKillOffice), office->baseUrl().toString()},
                        {QString::fromLatin1(kPoKillOfficeSocket), QString::number(office->wsPort())}});
    ASSERT_NO_FATAL_FAILURE(copyFilesInto(till));
    // Kept by the back office, its answer held back past the kill.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/purchaseOrder=commit-timeout")));
    ASSERT_TRUE(till.startAndWaitForMarker({{QString::fromLatin1(kPoKillFirst), QStringLiteral("1")}}))
        << till.firstOutput();
    const QString key = till.markerText();
    ASSERT_FALSE(key.isEmpty()) << till.firstOutput();
    auto& kept = office->state().documents[QStringLiteral("purchaseOrder")];
    ASSERT_TRUE(zt_testing::spinUntil([&] { return kept.size() == 1u; }, 20000)) << till.firstOutput();
    ASSERT_TRUE(till.kill()) << till.firstOutput();
    office->clearFaults();
    ASSERT_EQ(orderPosts().size(), 1u);
    const QString number = QString::number(kept.front().value("ID", qint64{0}));

    ASSERT_EQ(till.runToEnd({{QString::fromLatin1(kPoKillNumber), number}}), 0) << till.secondOutput();
    const auto posts = orderPosts();
    ASSERT_EQ(posts.size(), 1u) << "nothing sent again by itself";
    EXPECT_EQ(posts.front().header("Idempotency-Key"), key.toUtf8());
    EXPECT_EQ(kept.size(), 1u) << "kept once";
    EXPECT_FALSE(office->requests("POST", QStringLiteral("v1/merchant/*/oldPurchaseOrderDetail")).empty())
        << "the day's list asked";
    backoffice_sim::testing::expectNoFindings(*office);
}
