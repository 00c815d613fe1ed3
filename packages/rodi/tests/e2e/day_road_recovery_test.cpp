// The day's two stops that no in-process restart can show: the till killed
// with SIGKILL. Each road starts as every road does, through the sign-in,
// store, day, shift and counter on the simulator's defaults; then the
// program is closed and the terminal's files (preferences, secrets, the
// database file) are what a till process of its own starts from: this binary
// run again with a filter naming the till's case. The simulator, its recorder
// and the loopback printer stay in this process, so what the killed till sent
// survives it. The first run is killed at the moment named, the next start
// runs on the same database file to its end, and the road checks what the
// simulator recorded. Pictures "retail_road_day_kill_<road>_<step>.png".

#include <gtest/gtest.h>

#include <QDirIterator>

#include "../ui/killed_till_run.h"
#include "retail_road_fixture.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/customer/detail/customer_detail_view.h"
#include "rodi/app/ui/customer/list/customers_page.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_data_source/implementation/handlers/add_balance_sync_handler.h"
#include "zt_network/data/network/api_service.h"

using namespace rodi;
using rodi_testing::KilledTillRun;

namespace {

// Which road the till process walks ("held" or "top-up"), where the
// simulator listens, and whether this run is the one to be killed.
const char* const kRoadVariable = "ZT_DAY_KILL_ROAD";
const char* const kOfficeVariable = "ZT_DAY_KILL_OFFICE";
const char* const kOfficeSocketVariable = "ZT_DAY_KILL_OFFICE_WS";
const char* const kFirstVariable = "ZT_DAY_KILL_FIRST";
// What the killed run said in its marker, handed to the next start.
const char* const kMarkerVariable = "ZT_DAY_KILL_MARKER";
// The top-up's cut ("answer-late", "unanswered") and the balance its
// customer's card shows once it is credited.
const char* const kCutVariable = "ZT_DAY_KILL_CUT";
const char* const kBalanceVariable = "ZT_DAY_KILL_BALANCE";

// A demo customer of the simulator's own set, with an account and no credit
// notes: the customer the cashier tops up.
const QString kTopUpPhone = QStringLiteral("9800000002");
constexpr qint64 kTopUpCustomer = 2;
constexpr const char* kTopUpPath = "v1/merchant/*/postAdvancePayment";

}  // namespace

// The till process: the files the road handed over, the simulator of the
// road's process, and the program's start on them (its session, its open
// day and shift, the counter it kept, the outbox handlers its start
// registers). Skipped unless a road started it.
class DayRoadTill : public RetailRoadTest {
protected:
    void SetUp() override {
        const QString files = KilledTillRun::childFolder();
        if (files.isEmpty() || qEnvironmentVariable(kRoadVariable) != road()) {
            GTEST_SKIP() << "a till the recovery roads start and kill";
        }
        till_ = true;
        startOnHandedOverFiles(files, qEnvironmentVariable(kOfficeVariable), qEnvironmentVariableIntValue(kOfficeSocketVariable));
    }
    void TearDown() override {
        if (till_) RetailRoadTest::TearDown();
    }
    virtual QString road() const = 0;
    static bool firstRun() { return qEnvironmentVariableIsSet(kFirstVariable); }
    static QString marker() { return qEnvironmentVariable(kMarkerVariable); }
    // The killed run's end: it says where it stands and waits for the signal.
    static void waitToBeKilled(const QString& said) {
        ASSERT_TRUE(KilledTillRun::writeMarker(said));
        zt_testing::spinFor(600000);
        ADD_FAILURE() << "never killed";
    }

    // The program started on the files: the splash's session check, the home.
    void startTill(const QString& shot) {
        showProgramRoot(1280, 800);
        clock.advance(1000);
        ASSERT_TRUE(roadWaitRoute(QStringLiteral("/dashboard"), 60000)) << roadTrace();
        ASSERT_NE(roadWaitNamed("homeTileBilling", 30000), nullptr) << roadTrace();
        roadShot(shot);
    }
    // The home's "Billing": the counter is the one the till kept; the sale
    // once its grid is read.
    BillingPage* billingFromHome() {
        QWidget* tile = roadWaitNamed("homeTileBilling");
        if (!tile) return nullptr;
        QTest::mouseClick(tile, Qt::LeftButton);
        BillingPage* page = nullptr;
        zt_testing::spinUntil([&] {
            page = roadShown<BillingPage>();
            return page && std::holds_alternative<BillingProductResult>(page->pageState().holders().products().state());
        }, 60000);
        EXPECT_EQ(roadShown<zt_core::CounterSelectionWidget>(), nullptr) << "the counter is kept";
        return page && std::holds_alternative<BillingProductResult>(page->pageState().holders().products().state()) ? page
                                                                                                                    : nullptr;
    }

    static qint64 tillCount(const QString& query) { return roadCount(query.toStdString()); }
    static QString tillText(const QString& query) {
        return QString::fromStdString(zt_testing::await(zt_database::DbHelper::instance().db()->run(
            [query](SQLite::Database& db) { return db.execAndGet(query.toStdString()).getString(); })));
    }
    static qint64 waitingTopUps() {
        return tillCount(QStringLiteral("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0 AND task_type = '%1'")
                             .arg(zt_data_source::kAddBalanceTaskType));
    }

    bool till_ = false;
};

// ---- road 1: a held sale across a SIGKILL ----

class DayRoadHeldTill : public DayRoadTill {
protected:
    QString road() const override { return QStringLiteral("held"); }
    static qint64 heldCount() { return tillCount(QStringLiteral("SELECT COUNT(*) FROM hold_order_entity")); }
    // The grid's first products sold by the piece at a price: one tap each.
    static std::vector<qint64> plainLines(BillingPage* page, std::size_t count) {
        std::vector<qint64> ids;
        for (const zt_core::Product& p : *page->pageState().holders().products().products()) {
            if (ids.size() < count && p.price > 0 && !p.hasModifier.value_or(false) &&
                !p.isProductGroupEnabled.value_or(false) && p.productType.value_or(QString()) != QLatin1String("BUNDLE")) {
                ids.push_back(p.id);
            }
        }
        return ids;
    }
    void tapLines(BillingPage* page, const std::vector<qint64>& ids) {
        BillingStateHolders& holders = page->pageState().holders();
        for (const qint64 id : ids) {
            ProductTile* tile = nullptr;
            ASSERT_TRUE(zt_testing::spinUntil([&] {
                for (ProductTile* t : page->findChildren<ProductTile*>(QStringLiteral("productTile_%1").arg(id))) {
                    if (t->isVisible()) tile = t;
                }
                return tile != nullptr;
            })) << id;
            QTest::mouseClick(tile, Qt::LeftButton);
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return holders.cart().getCartItems().size() == ids.size() &&
                   std::size_t(holders.calculateCart().state().lineAmountDetails.size()) == ids.size() &&
                   holders.calculateCart().state().amountDetail.total() > 0;
        })) << roadTrace();
    }
};

// The first run holds two lines and is killed with the held sale in the
// file; the next start finds it on hold, bills it back and pays it in cash.
TEST_F(DayRoadHeldTill, HoldsASaleOrBillsItBack) {
    ASSERT_NO_FATAL_FAILURE(startTill(firstRun() ? QStringLiteral("day_kill_1a_started")
                                                 : QStringLiteral("day_kill_1c_started_again")));
    BillingPage* billing = billingFromHome();
    ASSERT_NE(billing, nullptr) << roadTrace();
    if (firstRun()) {
        const std::vector<qint64> lines = plainLines(billing, 2);
        ASSERT_EQ(lines.size(), 2u);
        ASSERT_NO_FATAL_FAILURE(tapLines(billing, lines));
        const double total = billing->pageState().holders().calculateCart().state().amountDetail.total();
        // "Hold" tapped twice in a row, as a hurried cashier does: one held sale.
        QWidget* hold = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            for (QWidget* w : scope->findChildren<QWidget*>(QStringLiteral("cartOption"))) {
                auto* label = qobject_cast<QLabel*>(w);
                if (label && label->isVisible() && label->text() == QLatin1String("Hold")) hold = w;
            }
            return hold != nullptr;
        })) << roadTrace();
        const QPointer<QWidget> tapped(hold);
        QTest::mouseClick(hold, Qt::LeftButton);
        if (tapped && tapped->isVisible()) QTest::mouseClick(tapped, Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return heldCount() >= 1; })) << roadTrace();
        ASSERT_NE(roadWaitNamed("orderSuccessPage"), nullptr) << roadTrace();
        // Read after both taps' writes: the file's statements run one after another.
        ASSERT_EQ(heldCount(), 1) << "held once";
        roadShot(QStringLiteral("day_kill_1b_held"));
        const QString heldId = tillText(QStringLiteral("SELECT order_id FROM hold_order_entity"));
        ASSERT_NO_FATAL_FAILURE(waitToBeKilled(QStringLiteral("%1 %2 %3 %4")
                                                   .arg(heldId)
                                                   .arg(zt_core::toMinorUnits(total))
                                                   .arg(lines[0])
                                                   .arg(lines[1])));
        return;
    }
    const QString heldId = marker().section(QLatin1Char(' '), 0, 0);
    const qint64 heldMinor = marker().section(QLatin1Char(' '), 1, 1).toLongLong();
    EXPECT_EQ(heldCount(), 1) << "the held sale outlived the kill";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return billing->pageState().holdOrderCount() == 1; })) << roadTrace();
    BillingPage* restored = roadBillHeldBack(heldId, 2u, QStringLiteral("day_kill_1d_on_hold"));
    ASSERT_NE(restored, nullptr) << roadTrace();
    EXPECT_EQ(zt_core::toMinorUnits(restored->pageState().holders().calculateCart().state().amountDetail.total()), heldMinor)
        << "priced as it was held";
    PaymentPage* payment = roadProceedToPayment(restored);
    ASSERT_NO_FATAL_FAILURE(roadPayCash(payment));
    ASSERT_TRUE(roadWaitSaved(restored->pageState().holders().createOrder()))
        << roadSaveFailure(restored->pageState().holders().createOrder());
    ASSERT_NE(roadWaitFor<OrderSuccessPage>(), nullptr) << roadTrace();
    roadShot(QStringLiteral("day_kill_1e_paid"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return heldCount() == 0; })) << "billed, no longer held";
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return tillCount(QStringLiteral("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0")) == 0;
    }, 30000)) << "nothing left to send";
}

// ---- the top-up killed before its answer ----

class DayRoadTopUpTill : public DayRoadTill {
protected:
    QString road() const override { return QStringLiteral("top-up"); }
    // The home's "Customers", the demo customer found by its phone, its
    // account's detail.
    void openTheCustomer() {
        QWidget* tile = roadWaitNamed("homeTileCustomers");
        ASSERT_NE(tile, nullptr) << roadTrace();
        QTest::mouseClick(tile, Qt::LeftButton);
        QLineEdit* search = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            auto* page = roadShown<CustomersPage>();
            auto* f = page ? page->findChild<cart::CustomerSearchField*>() : nullptr;
            return (search = f ? f->searchField()->lineEdit() : nullptr) != nullptr && f->isVisible();
        }, 20000)) << roadTrace();
        search->setFocus();
        for (QChar c : kTopUpPhone) {
            QTest::keyClick(search, c.toLatin1());
            scanNow += 200;
        }
        QWidget* result = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (result = roadShownNamed<QWidget>("customerResultRow")) != nullptr; }, 20000))
            << roadTrace();
        QTest::mouseClick(result, Qt::LeftButton);
        auto* chip = qobject_cast<QPushButton*>(roadWaitNamed("accountDetailChip", 20000));
        ASSERT_NE(chip, nullptr) << roadTrace();
        QTest::mouseClick(chip, Qt::LeftButton);
    }
    QString shownBalance() const {
        auto* card = roadShownNamed<CustomerBalanceCard>(QStringLiteral("customerBalanceCard"));
        return card ? card->balanceText() : QStringLiteral("<no card>");
    }
};

// The first run takes 1500 in cash as the customer's advance and is killed
// once the top-up is kept in the outbox and the back office has not
// answered; the next start sends it and shows the raised balance.
TEST_F(DayRoadTopUpTill, TakesATopUpOrSendsWhatWaits) {
    ASSERT_NO_FATAL_FAILURE(startTill(firstRun() ? QStringLiteral("day_kill_3a_started")
                                                 : QStringLiteral("day_kill_3d_started_again")));
    if (firstRun()) {
        ASSERT_NO_FATAL_FAILURE(openTheCustomer());
        PaymentPage* payment = roadTopUpPayment(QStringLiteral("1500"));
        ASSERT_NE(payment, nullptr) << roadTrace();
        ASSERT_NO_FATAL_FAILURE(roadPayCash(payment));
        // The money is taken: the top-up is kept in the file before its post.
        ASSERT_TRUE(zt_testing::spinUntil([] { return waitingTopUps() == 1; }, 20000)) << roadTrace();
        // The post is out and unanswered (the page still busy): the road kills it now.
        EXPECT_NE(roadShownNamed<QWidget>(QStringLiteral("addBalanceBusy")), nullptr) << roadTrace();
        roadShot(QStringLiteral("day_kill_3b_posting_") + qEnvironmentVariable(kCutVariable));
        ASSERT_NO_FATAL_FAILURE(waitToBeKilled(tillText(QStringLiteral(
            "SELECT idempotency_key FROM sync_outbox_entity WHERE is_synced = 0 AND task_type = '%1'")
                                                                .arg(zt_data_source::kAddBalanceTaskType))));
        return;
    }
    // Sent by the outbox of the next start, once its time comes.
    ASSERT_TRUE(zt_testing::spinUntil([] { return waitingTopUps() == 0; }, 90000)) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(openTheCustomer());
    const QString balance = qEnvironmentVariable(kBalanceVariable);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return shownBalance().contains(balance); }, 20000))
        << shownBalance().toStdString() << "\n" << roadTrace();
    EXPECT_EQ(roadShownNamed<QWidget>(QStringLiteral("customerBalanceWaiting")), nullptr) << "nothing waits";
    roadShot(QStringLiteral("day_kill_3e_balance_shown"));
    EXPECT_EQ(tillCount(QStringLiteral("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0")), 0);
}

// ---- the roads ----

class DayRoadRecoveryTest : public RetailRoadTest {
protected:
    // The day's start every road takes, then the program closed.
    void startTheDay() {
        ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
        BillingPage* billing = openBillingThroughCounter();
        ASSERT_NE(billing, nullptr) << roadTrace();
        closeRoot();
        QCoreApplication::processEvents();
    }
    // The closed terminal's files, as they are, are what the till process
    // starts from.
    void handOver(KilledTillRun& till) {
        const QDir from(folder.path());
        QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // SQLite builds its shared-memory index afresh for a new process.
            if (path.endsWith(QStringLiteral("-shm"))) continue;
            const QString target = till.file(from.relativeFilePath(path));
            QDir().mkpath(QFileInfo(target).path());
            ASSERT_TRUE(QFile::copy(path, target)) << path.toStdString();
        }
    }
    KilledTillRun::Variables tillVariables(const char* road) const {
        return {{QString::fromLatin1(kRoadVariable), QString::fromLatin1(road)},
                {QString::fromLatin1(kOfficeVariable), office->baseUrl().toString()},
                {QString::fromLatin1(kOfficeSocketVariable), QString::number(office->wsPort())}};
    }
    // A count in the till's database file as the killed run left it.
    static qint64 countInTheFile(const KilledTillRun& till, const char* query) {
        QDirIterator found(till.folder(), {QStringLiteral("db.sqlite")}, QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        if (!found.hasNext()) return -1;
        SQLite::Database db(found.next().toStdString(), SQLite::OPEN_READWRITE);
        return db.execAndGet(query).getInt64();
    }
    static KilledTillRun::Variables first() { return {{QString::fromLatin1(kFirstVariable), QStringLiteral("1")}}; }
    std::size_t salePosts() const { return office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(); }
    std::size_t printedInvoices() const {
        std::size_t n = 0;
        for (const QStringList& document : roadPrinted()) n += document.join(QLatin1Char('\n')).contains(QStringLiteral("Tax Invoice"));
        return n;
    }
};

// Road 1's stop as a real one: a sale held, the till killed, the next start
// finds it on hold and it is paid and booked once, with the lines and the
// total it was held with.
TEST_F(DayRoadRecoveryTest, AHeldSaleSurvivesASigkillAndIsPaidOnceAtTheNextStart) {
    KilledTillRun till(QStringLiteral("DayRoadHeldTill.*"), tillVariables("held"));
    ASSERT_NO_FATAL_FAILURE(startTheDay());
    ASSERT_NO_FATAL_FAILURE(handOver(till));
    ASSERT_TRUE(till.startAndWaitForMarker(first())) << till.firstOutput();
    const QStringList said = till.markerText().split(QLatin1Char(' '));
    ASSERT_EQ(said.size(), 4) << till.markerText().toStdString();
    ASSERT_TRUE(till.kill()) << till.firstOutput();
    EXPECT_EQ(salePosts(), 0u) << "a held sale is not booked";
    EXPECT_EQ(countInTheFile(till, "SELECT COUNT(*) FROM hold_order_entity"), 1) << "kept in the file";

    ASSERT_EQ(till.runToEnd({{QString::fromLatin1(kMarkerVariable), till.markerText()}}), 0) << till.secondOutput();
    ASSERT_EQ(office->state().orders.size(), 1u) << "booked once";
    EXPECT_EQ(salePosts(), 1u);
    const zt_core::Json& stored = office->state().orders.begin()->second.body;
    EXPECT_EQ(zt_core::toMinorUnits(stored.value("grossBill", 0.0)), said[1].toLongLong()) << "for the held total";
    std::set<qint64> sold;
    for (const auto& line : stored["productsList"]) sold.insert(line.value("productID", qint64(0)));
    EXPECT_EQ(sold, (std::set<qint64>{said[2].toLongLong(), said[3].toLongLong()})) << stored["productsList"].dump();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return printedInvoices() == 1u; }, 15000)) << roadPrintedText().toStdString();
}

// The top-up cut off before its answer, two ways: the back office booked it
// and its answer was still to come, or the network went under the post and
// the back office never saw it. Either way the till is killed with the money
// taken and the top-up kept in its outbox, and the next start credits the
// customer once, under the key it was kept with.
struct TopUpCut {
    const char* name;
    const char* fault;
    bool bookedBeforeTheKill;
    // The posts under the key that reached the route: the first alone (the
    // next start finds it among the customer's credit notes and sends it no
    // more), or the resend alone.
    std::size_t reachedTheRoute;
    const char* balanceAfter;  // as the customer's card shows it
};

TEST_F(DayRoadRecoveryTest, ATopUpKilledBeforeItsAnswerIsCreditedOnceAtTheNextStart) {
    const TopUpCut cuts[] = {
        {"answer-late", "POST v1/merchant/*/postAdvancePayment=commit-timeout", true, 1, "1,500"},
        {"unanswered", "POST v1/merchant/*/postAdvancePayment=stall", false, 1, "3,000"},
    };
    ASSERT_NO_FATAL_FAILURE(startTheDay());
    const auto posts = [&] { return office->requests("POST", QString::fromLatin1(kTopUpPath)); };
    const auto notes = [&] {
        const auto& kept = office->state().advanceCreditNotes;
        const auto found = kept.find(kTopUpCustomer);
        return found == kept.end() ? std::vector<zt_core::Json>{} : found->second;
    };
    for (const TopUpCut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        // The same closed terminal started again for each cut: the same day,
        // the same customer topped up once more.
        const std::size_t postsBefore = posts().size();
        const std::size_t notesBefore = notes().size();
        KilledTillRun till(QStringLiteral("DayRoadTopUpTill.*"), tillVariables("top-up"));
        ASSERT_NO_FATAL_FAILURE(handOver(till));
        ASSERT_TRUE(office->addFault(QString::fromLatin1(cut.fault)));
        KilledTillRun::Variables paying = first();
        paying[QString::fromLatin1(kCutVariable)] = QString::fromLatin1(cut.name);
        ASSERT_TRUE(till.startAndWaitForMarker(paying)) << till.firstOutput();
        const QString key = till.markerText();
        ASSERT_TRUE(key.startsWith(QStringLiteral("TOPUP-"))) << key.toStdString() << till.firstOutput();
        // The post is out and the till still waits for its answer: killed now.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return posts().size() > postsBefore; }, 20000)) << till.firstOutput();
        ASSERT_TRUE(till.kill()) << till.firstOutput();
        office->clearFaults();
        EXPECT_EQ(notes().size() - notesBefore, cut.bookedBeforeTheKill ? 1u : 0u);
        EXPECT_EQ(countInTheFile(till, "SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0 AND task_type = 'add_balance'"), 1)
            << "the top-up is kept in the file";

        ASSERT_EQ(till.runToEnd({{QString::fromLatin1(kBalanceVariable), QString::fromLatin1(cut.balanceAfter)}}), 0)
            << till.secondOutput();
        const auto all = posts();
        const std::vector<backoffice_sim::RecordedRequest> sent(all.begin() + static_cast<std::ptrdiff_t>(postsBefore), all.end());
        // Every post under the kept key: the booked one alone, or the unseen
        // one and the next start's.
        rodi_testing::expectOnePostUnderItsKey(sent, /*afterLostAnswer=*/!cut.bookedBeforeTheKill, key);
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const auto& post) { return post.status != 0; }),
                  static_cast<std::ptrdiff_t>(cut.reachedTheRoute));
        ASSERT_EQ(notes().size() - notesBefore, 1u) << "credited once";
        EXPECT_EQ(notes().back()["amount"], 1500.0);
    }
    // The customer as the back office's search answers it: both advances, once each.
    zt_core::CustomerSearchRequest lookup;
    lookup.mobile = kTopUpPhone;
    const auto answered =
        zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_network::ApiService>()->searchCustomer(11, lookup));
    ASSERT_TRUE(answered.data && answered.data->customers.size() == 1u);
    EXPECT_DOUBLE_EQ(answered.data->customers.front().balance, 3000);
}
