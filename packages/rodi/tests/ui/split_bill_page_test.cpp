/*
 * Splits one stored dine-in order into several bills on the split page and checks what comes of
 * it: the page's state, the order and item rows, the print jobs and the event told to other
 * terminals. The fixture seeds the order, builds the page with replaceable dependencies and
 * records its snack bars, split events and closing result. Plain tests price by price x quantity
 * and only collect the event, while others send it through a real socket service to a recording
 * client. The shares tests take the page's own dependencies over a cart with a discount and a
 * charge. Bills are indexed from 0 in code, so index 0 is Bill 1, which keeps the original order.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include "rodi/app/ui/billing/split_bill/split_bill_page.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_core/models/restaurant/split_bill_amount_snapshot.h"
#include "zt_core/models/discount/base_discount.h"
#include "rodi/domain/socket_engine_executor/factory_implementation/dedo_dodi_socket_event_handler_factory.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service_impl.h"
#include "socket_engine_fixture.h"
#include "use_cases_fixture.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_data_source/repository/table_repository.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_testing/socket/recording_client.h"

using namespace rodi;

// The split page over the real store in a SQLite file: table 5's order "S"
// of three tickets' lines, priced at price x quantity.
class SplitBillPageTest : public UseCaseTest {
protected:
    // The base must be set up first, since the preferences and the DAOs are resolved from what it
    // registers. The counters start at known values so that tests can tell how many numbers a
    // split took: 41 becoming 43 means two new orders.
    void SetUp() override {
        UseCaseTest::SetUp();
        prefs = use<zt_core::AppPreference>();
        prefs->putString("device_no", "7");
        prefs->putInt("lastTempOrderNumber", 7);
        prefs->putInt("lastOrderNumber", 41);
        // Catches snack bars as text, title and subtitle joined by a space, so a test can compare
        // the whole message. The hook captures this fixture, which is why TearDown clears it.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString& subtitle,
                                              zt_core::AlertType, bool, bool, int) {
            messages << (subtitle.isEmpty() ? title : title + " " + subtitle);
        };
        seat();
    }
    void TearDown() override {
        zt_core::snackBarAlertHook() = nullptr;
        // The guard is null if the navigator has already deleted the page with its route, and
        // deleting null does nothing. Otherwise the page goes here, before the listeners are
        // stopped and the base takes down what they use.
        delete page;
        for (auto& l : listeners) zt_testing::await(l->stop());
        listeners.clear();
        UseCaseTest::TearDown();
    }
    // Writes the table, the order, its tickets and its lines straight through the DAOs, so the
    // page later reads them back as stored data.
    void seat() {
        rodi_testing::storeDiningTable(5, "T5", 4, "ORDER_RUNNING");
        zt_core::OrderDTO o;
        o.orderID = QStringLiteral("S");
        o.orderRefID = QStringLiteral("REF-S");
        o.tableID = 5;
        o.orderType = QStringLiteral("DINE_IN");
        o.orderStatus = QStringLiteral("ORDER_RUNNING");
        o.creationTimeLocal = QStringLiteral("2026-12-16 10:00:00");
        o.totalAmount = 290;
        zt_testing::await(use<zt_database::OrderDao>()->insertDto(o));
        const struct {
            qint64 kot, sub, product;
            double qty, price;
            const char* soldIn;
        } rows[] = {{1, 1, 501, 2, 100, "Piece"}, {1, 2, 502, 0.25, 200, "Kilogram"}, {2, 1, 601, 1, 30, "Piece"},
                    {3, 1, 701, 0, 10, "Piece"}, {3, 2, 702, 2, 55, "Piece"}};
        auto kots = use<zt_database::KotDao>();
        for (const auto& r : rows) {
            // Several lines share a ticket, so the ticket is inserted only with its first line;
            // 502 finds ticket 1 already made by 501.
            if (!zt_testing::await(kots->getKotByOrderAndKot("S", r.kot))) {
                zt_testing::await(kots->insertDto(zt_core::KotDTO::newTicket(
                    r.kot, "S", 5, QStringLiteral("Ravi"), "2026-12-16 10:00:00", "2026-12-16 04:30:00", true)));
            }
            zt_core::OrderItemDTO l;
            l.orderID = QStringLiteral("S");
            l.kotNumber = r.kot;
            l.kotSubId = r.sub;
            l.productID = r.product;
            l.productName = QStringLiteral("dish %1").arg(r.product);
            l.qty = r.qty;
            l.price = r.price;
            l.mrp = r.price;
            // The weighed dish needs its number, its name and its unit to agree, as the page
            // formats quantity and price from the line's unit.
            l.soldIn = QString(r.soldIn) == "Piece" ? 1 : 2;
            l.soldInValue = QString::fromLatin1(r.soldIn);
            l.unit = QString(r.soldIn) == "Piece"
                         ? QStringLiteral("{}")
                         : QStringLiteral(R"({"displayText":"Kilogram","unitId":2,"conversionFactor":1,"baseUnitId":2})");
            l.itemStatus = QStringLiteral("PREPARING");
            zt_testing::await(use<zt_database::OrderItemDao>()->insertDto(l));
        }
    }
    // Reads the lines anew from the database on each call. If the read gave an error instead of a
    // result, std::get throws and the test fails there.
    static std::vector<zt_core::CartItem> orderLines() {
        auto read = zt_testing::await(use<DedoDodiOrderUseCase>()->getItemsByOrderId("S"));
        return std::get<zt_core::Result<std::vector<zt_core::CartItem>>>(read).data;
    }
    SplitBillPage::Dependencies deps() {
        SplitBillPage::Dependencies d;
        // The share is ignored, so these bills carry neither discount nor charge and their totals
        // can be worked out by hand. The lines are taken by value, which keeps them in the
        // coroutine's own frame.
        d.price = [](std::vector<zt_core::CartItem> lines,
                     SplitBillShare) -> QCoro::Task<zt_core::SplitBillAmountSnapshot> {
            double sum = 0;
            for (const auto& l : lines) sum += l.perItemPrice() * l.qty;
            co_return zt_core::SplitBillAmountSnapshot{zt_core::AmountDetail::amount(sum), std::nullopt, std::nullopt};
        };
        d.orders = use<DedoDodiOrderUseCase>();
        d.prefs = prefs;
        d.ids = use<zt_core::IDGenerator>();
        // Only records the event; nothing leaves the terminal unless sendThroughOwnSocket replaces
        // this callback.
        d.syncSplitOrder = [this](SyncSplitOrderEvent e) { events.push_back(std::move(e)); };
        return d;
    }
    // This terminal's own socket, its listener keeping the adapter
    // connected: the page's split event goes out through the real service.
    void sendThroughOwnSocket(SplitBillPage::Dependencies& d) {
        // Replaces only the sync callback of the given dependencies, so it must be called before
        // they are moved into the page. The handlers and the sync service share one queue and one
        // order repository.
        DedoDodiHandlerParts handlerParts;
        handlerParts.orders = use<zt_data_source::DedoDodiOrderRepository>();
        handlerParts.tables = use<zt_data_source::TableRepository>();
        handlerParts.queue = use<zt_data_source::DedoDodiSocketSyncRepository>();
        handlerParts.ids = use<zt_core::IDGenerator>();
        auto processor =
            std::make_shared<DedoDodiSocketEventProcessor>(DedoDodiSocketEventHandlerFactory::create(handlerParts));
        auto adapter = rodi_testing::instantDiningAdapter(*office);
        auto listener = std::make_shared<DedoDodiSocketListener>(adapter, processor, [] { return true; });
        // Kept in the fixture so that the listener outlives this function and TearDown can stop
        // it.
        listeners.push_back(listener);
        ASSERT_TRUE(zt_testing::await(listener->startListening(rodi_testing::diningTerminal("1201"))).succeeded);
        DedoDodiSocketSyncServiceImpl::Parts parts;
        parts.adapter = adapter;
        parts.queue = handlerParts.queue;
        parts.orders = handlerParts.orders;
        // Fixed to on here, so the service does not depend on the stored setting.
        parts.captainAppEnabled = [] { return true; };
        auto service = std::make_shared<DedoDodiSocketSyncServiceImpl>(std::move(parts));
        // The closure owns the service, which therefore lives as long as the page can still send.
        // The event is recorded before it is sent, so a test can check it even if the sending
        // fails.
        d.syncSplitOrder = [this, service](SyncSplitOrderEvent e) {
            events.push_back(e);
            // The inner lambda captures nothing and gets the service and the event as parameters.
            // Parameters are copied into the coroutine's frame, while captures would be gone with
            // the temporary lambda once the coroutine is suspended. The callback itself returns
            // nothing, so a test has to wait for the frame at the receiving end.
            zt_logging::runGuarded(
                [](std::shared_ptr<DedoDodiSocketSyncServiceImpl> s, SyncSplitOrderEvent ev) -> QCoro::Task<void> {
                    co_await s->syncSplitOrder(ev.mainBillAmount, ev.mainBillItems, ev.orderID, ev.orderRefID,
                                               ev.tableID, ev.targets);
                }(service, e),
                "split-test");
        };
    }
    // The page has no parent here and belongs to the fixture. The close callback must be set
    // before the page is used, as it is the only way a test learns of the print jobs.
    SplitBillPage& open(SplitBillPage::Dependencies d) {
        page = new SplitBillPage(orderLines(), "S", QStringLiteral("REF-S"), std::move(d));
        page->onClose = [this](std::optional<std::vector<SplitBillPrintJob>> jobs) {
            closed = true;
            result = std::move(jobs);
        };
        page->resize(520, 760);
        page->show();
        QCoreApplication::processEvents();
        return *page;
    }
    template <typename W = QPushButton>
    W* child(const QString& name) {
        // Gives null when the page has no such widget, which some tests use to check whether it is
        // there. The default type is a button, so labels and check boxes have to be named.
        return page->findChild<W*>(name);
    }
    void shoot(const QString& name) {
        QCoreApplication::processEvents();
        page->grab().save(screenshotPath(name));
    }
    // Selects the visible lines of the shown bill whose product is given.
    void pick(std::initializer_list<qint64> products) {
        // A product that is not on the shown bill is passed over without a word, so call showBill
        // first if another bill is in view.
        for (const auto& l : page->pageData().visibleItems()) {
            if (std::find(products.begin(), products.end(), l.item.productId) != products.end()) {
                page->toggleItemSelection(l.id, true);
            }
        }
    }

    std::shared_ptr<zt_core::AppPreference> prefs;
    // Guarded: a page opened through the navigator is deleted with its route.
    QPointer<SplitBillPage> page;
    QStringList messages;
    std::vector<SyncSplitOrderEvent> events;
    // Kept apart from the result, because a page may close without print jobs: closed tells that
    // it ended, result what it handed over.
    bool closed = false;
    std::optional<std::vector<SplitBillPrintJob>> result;
    std::vector<std::shared_ptr<DedoDodiSocketListener>> listeners;
};

// Bill 1 may be emptied on the page, and Save stays enabled, but saving is refused.
TEST_F(SplitBillPageTest, OpensWithBillOneAndAnEmptyBillTwoAndRefusesAnEmptyBillOne) {
    auto& p = open(deps());
    EXPECT_EQ(p.pageData().mainBillItems.size(), 4u) << "the line of quantity 0 is nowhere";
    EXPECT_EQ(p.pageData().billIndexes(), (std::vector<int>{0, 1}));
    ASSERT_TRUE(child("splitBillSave"));
    EXPECT_FALSE(child("splitBillSave")->isEnabled());
    EXPECT_EQ(child<QLabel>("splitBillSelectedCount")->text(), "Tap items to select");
    // The button is named by the bill's number, the method by its index: splitMoveTo2 does what
    // moveSelectedItems(1) does.
    EXPECT_FALSE(child("splitMoveTo2")->isEnabled());
    const auto weighed = std::find_if(p.pageData().mainBillItems.begin(), p.pageData().mainBillItems.end(),
                                      [](const auto& l) { return l.item.productId == 502; });
    ASSERT_NE(weighed, p.pageData().mainBillItems.end());
    // The weighed line shows that a quantity below one keeps its fraction and takes the short
    // unit.
    EXPECT_EQ(weighed->formatQtyWithUnit(weighed->qty), "0.25 Kg");
    EXPECT_TRUE(weighed->formatPriceWithUnit("INR").endsWith("/Kg"));
    shoot("split_bill_opened.png");

    child<QCheckBox>("splitBillSelectAll")->setChecked(true);
    EXPECT_EQ(child<QLabel>("splitBillSelectedCount")->text(), "4 selected");
    child("splitMoveTo2")->click();
    EXPECT_EQ(p.pageData().selectedBillIndex, 1);
    // Moving lines also switches the page to the bill that got them, so Bill 1 has to be shown
    // again before its empty state can be seen.
    p.showBill(0);
    EXPECT_TRUE(child<QLabel>("splitBillNoItems"));
    EXPECT_TRUE(child("splitBillSave")->isEnabled());
    // Awaited directly instead of clicked, so the refusal is complete when the checks below run.
    // It must come before an order number is taken, or the counter would skip one.
    zt_testing::await(p.saveAndPrint());
    EXPECT_EQ(messages, QStringList{"Bill 1 can't be empty."});
    EXPECT_FALSE(closed);
    EXPECT_EQ(prefs->getInt("lastOrderNumber"), 41) << "nothing numbered";
}

TEST_F(SplitBillPageTest, ABillWithLinesIsNotDeletedAndAnEmptyOneIs) {
    auto& p = open(deps());
    p.addBill();
    pick({601});
    // The move leaves Bill 2 in view, so the delete button now acts on the bill that has just
    // received 601.
    p.moveSelectedItems(1);
    child("splitBillDelete")->click();
    EXPECT_EQ(messages, QStringList{"Move bill items before deleting this bill"});
    p.showBill(2);
    // Bill 3 is still empty and goes at once. Its index 2 is then free, and the next added bill
    // gets it again.
    child("splitBillDelete")->click();
    EXPECT_EQ(p.pageData().billIndexes(), (std::vector<int>{0, 1}));
    p.addBill();
    EXPECT_EQ(p.pageData().billIndexes(), (std::vector<int>{0, 1, 2})) << "highest plus one";
}

// The split of three bills end to end: the file's rows, the print jobs, and
// a second terminal on the simulator's fine-dining channel receiving the
// split.
TEST_F(SplitBillPageTest, ThreeBillsAreStoredPrintedAndToldToTheOtherTerminals) {
    prefs->putInt(QStringLiteral("enableCaptainApp"), 1);
    // Connected before the split, so that the client is already on the channel when the frame is
    // sent.
    zt_testing::RecordingClient other(*office);
    ASSERT_TRUE(other.connectNow());
    auto d = deps();
    sendThroughOwnSocket(d);
    auto& p = open(std::move(d));
    pick({502});
    p.moveSelectedItems(1);
    p.showBill(0);
    // Adding a bill leaves Bill 1 in view, so the next pick still selects from it.
    p.addBill();
    pick({601, 702});
    p.moveSelectedItems(2);
    shoot("split_bill_three_bills.png");
    EXPECT_EQ(child<QLabel>("splitBillSummary")->text().section('\n', 0, 0), "COMBINED \u2022 3 BILLS");
    // Bill 1 keeps 2 x 100 = 200; Bill 3 has 1 x 30 + 2 x 55 = 140.
    EXPECT_EQ(page->pageData().billAmount(0), 200);
    EXPECT_EQ(page->pageData().billAmount(2), 140);

    child("splitBillSave")->click();
    // Checked right after the click, with no event processing in between: a second press must find
    // the button disabled at once, or the order could be split twice.
    EXPECT_FALSE(child("splitBillSave")->isEnabled()) << "held from the press";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return closed; })) << messages.join(';').toStdString();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->size(), 3u);
    // The first job is the original order under its old id. The two others are new orders, each
    // taking one number from both counters: 7 to 9 and 41 to 43, so the last bill's reference ends
    // in 43.
    EXPECT_EQ((*result)[0].order.orderID, "S");
    EXPECT_EQ((*result)[0].amountDetail.total(), 200);
    EXPECT_EQ((*result)[1].amountDetail.total(), 50);
    EXPECT_EQ((*result)[2].amountDetail.total(), 140);
    EXPECT_TRUE((*result)[2].order.orderRefID.value_or("").endsWith("43"));
    EXPECT_EQ(prefs->getInt("lastTempOrderNumber"), 9);
    EXPECT_EQ(prefs->getInt("lastOrderNumber"), 43);

    // The rows in the file.
    const auto source = zt_testing::await(use<zt_database::OrderItemDao>()->getItemsByOrderId("S"));
    // Sums what is left under the old order id: 2 of 501 plus 0 of 701. A higher sum would mean
    // that a moved line was also left behind.
    double kept = 0;
    for (const auto& l : source) kept += l.qty;
    EXPECT_EQ(kept, 2) << "only 2 x 501 (and the line of 0) stay";
    for (const auto& job : *result) {
        const auto row = zt_testing::await(use<zt_database::OrderDao>()->getActiveOrderByOrderId(job.order.orderID));
        ASSERT_TRUE(row) << job.order.orderID.toStdString();
        EXPECT_EQ(row->orderStatus, "BILL_PRINTED");
    }

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].orderID, "S");
    EXPECT_EQ(events[0].tableID, 5);
    // The targets are the new bills only; the main bill travels in fields of its own.
    EXPECT_EQ(events[0].targets.size(), 2u);
    // The event above shows that the page asked for the sync, this frame that it crossed the
    // socket to another client.
    ASSERT_TRUE(other.waitForEvent("SPLIT_ORDER")) << other.eventNames().join(',').toStdString();
    const auto frame = other.framesNamed("SPLIT_ORDER").front();
    EXPECT_EQ(frame["payload"]["orderID"], "S");
    EXPECT_EQ(frame["payload"]["tableID"], 5);
}

// The table's cart holds the order's discount and charge: each bill is
// priced with both on its own lines, a flat amount by its share, stores and
// sends its share, and the shares add up to the whole order to the cent.
class SplitBillSharesTest : public SplitBillPageTest {
protected:
    // One split to check: the discount and charge on the whole order, and which products leave
    // Bill 1. Products not named in moved stay there. An empty discountShares skips the check of
    // exact amounts and leaves the checks on the sums.
    struct Case {
        zt_core::DiscountPtr discount;
        zt_core::ApplyCharge charge;
        std::vector<std::vector<qint64>> moved;  // the products moved to Bill 2, Bill 3, ...
        std::vector<double> discountShares;      // flat amounts: each bill's exact share
    };
    // Applied on the order and not on a line, so it has to be divided among the bills when the
    // order is split.
    static zt_core::ApplyCharge orderCharge(qint64 id, const char* name, double value, const char* type) {
        zt_core::ChargeData data;
        data.additionalChargeID = id;
        data.name = QString::fromLatin1(name);
        data.value = value;
        data.chargeType = QString::fromLatin1(type);
        data.appliedOnLevel = QStringLiteral("ORDER");
        return zt_core::ApplyCharge::fromChargeData(data);
    }
    static zt_core::DiscountPtr orderDiscount(const char* name, zt_core::DiscountValueType type, double value) {
        auto d = std::make_shared<zt_core::OrderDiscount>();
        d->id = QStringLiteral("81");
        d->name = QString::fromLatin1(name);
        d->value = {type, value, std::nullopt, false};
        return d;
    }
    // Prices the unsplit order, splits it through the page, then compares the slips, the stored
    // orders and the received event with that first price. A flat amount given whole to each bill,
    // or a cent lost in rounding, shows up in the sums.
    void splitAndCheck(const Case& c) {
        prefs->putInt(QStringLiteral("enableCaptainApp"), 1);
        zt_testing::RecordingClient other(*office);
        ASSERT_TRUE(other.connectNow());
        cart::CartBloc cart;
        cart::InitializeKotCart kot;
        for (const auto& line : orderLines()) kot.kotItems.push_back(cart::lineOf(line));
        kot.discounts = std::vector<zt_core::DiscountPtr>{c.discount};
        kot.charges = std::vector<zt_core::ApplyCharge>{c.charge};
        cart.add(kot);
        cart::CalculateCartCubit priced;
        // The reference for the sums below, taken from the same lines, discount and charge before
        // the page changes the stored order.
        const zt_core::AmountDetail whole = zt_testing::await(
            priced.calculateAmountDetail(orderLines(), {c.charge}, {c.discount}, false, false, true, true));
        // With a discount or charge of zero the sums would agree without proving anything, so both
        // must be real first.
        ASSERT_GT(whole.totalDiscount(), 0);
        ASSERT_GT(whole.totalCharge(), 0);

        // The page's dependencies as the billing screen's split entry makes them.
        auto d = SplitBillPage::dependenciesFor(&cart, &priced, nullptr, {});
        sendThroughOwnSocket(d);
        auto& p = open(std::move(d));
        // Bill 2 exists from the start, so a bill is added only from the second round on. With
        // {{502, 601}, {702}} the first round fills index 1, the second adds index 2 and gives it
        // 702, and 501 stays on Bill 1. Each round goes back to Bill 1, since the move before it
        // switched the view.
        for (std::size_t bill = 0; bill < c.moved.size(); ++bill) {
            if (bill > 0) p.addBill();
            p.showBill(0);
            for (const auto& l : p.pageData().visibleItems()) {
                const auto& ids = c.moved[bill];
                if (std::find(ids.begin(), ids.end(), l.item.productId) != ids.end()) p.toggleItemSelection(l.id, true);
            }
            p.moveSelectedItems(static_cast<int>(bill) + 1);
        }
        p.showBill(0);
        shoot(QStringLiteral("split_bill_shares_%1.png").arg(c.moved.size() + 1));
        child("splitBillSave")->click();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return closed; })) << messages.join(';').toStdString();
        ASSERT_TRUE(result);
        ASSERT_EQ(result->size(), c.moved.size() + 1);

        double total = 0, discounted = 0, charged = 0;
        for (std::size_t i = 0; i < result->size(); ++i) {
            const auto& job = (*result)[i];
            SCOPED_TRACE(job.order.orderID.toStdString());
            EXPECT_GT(job.amountDetail.totalDiscount(), 0) << "the bill's slip carries its share of the discount";
            EXPECT_GT(job.amountDetail.totalCharge(), 0) << "and of the charge";
            // The shares are listed in the order of the jobs, Bill 1 first. The tolerance is well
            // below a cent, so a share that is one cent off fails.
            if (!c.discountShares.empty()) {
                EXPECT_NEAR(job.amountDetail.totalDiscount(), c.discountShares[i], 0.001);
            }
            total += job.amountDetail.total();
            discounted += job.amountDetail.totalDiscount();
            charged += job.amountDetail.totalCharge();
            const auto row = zt_testing::await(use<zt_database::OrderDao>()->getActiveOrderByOrderId(job.order.orderID));
            ASSERT_TRUE(row);
            // The stored details must name the discount and the charge, since a reopened bill is
            // priced from these texts and not from the cart.
            EXPECT_TRUE(row->discountDetails.value_or(QString()).contains(c.discount->name));
            EXPECT_TRUE(row->chargesDetails.value_or(QString()).contains(c.charge.name));
            EXPECT_NEAR(row->totalAmount, job.amountDetail.total(), 0.005);
            // A reopened bill is priced from what its order stores: as its slip reads.
            const auto reopened = zt_testing::await(priced.calculateAmountDetail(
                job.items, HoldOrderRestoreMapper::parseChargesDetails(row->chargesDetails),
                HoldOrderRestoreMapper::parseDiscountDetails(row->discountDetails), false, false, true, true));
            EXPECT_NEAR(reopened.total(), job.amountDetail.total(), 0.005);
        }
        // Half a cent of tolerance takes up floating-point noise but not a missing cent.
        EXPECT_NEAR(total, whole.total(), 0.005);
        EXPECT_NEAR(discounted, whole.totalDiscount(), 0.005);
        EXPECT_NEAR(charged, whole.totalCharge(), 0.005);

        // The other terminal is told each bill's amounts with its details, as
        // its split handler reads them.
        ASSERT_TRUE(other.waitForEvent("SPLIT_ORDER")) << other.eventNames().join(',').toStdString();
        const auto frame = other.framesNamed("SPLIT_ORDER").front();
        const auto& bills = frame["payload"]["splitOrderDetails"];
        // Here the main bill is listed with the others, hence one more than the groups moved.
        ASSERT_EQ(bills.size(), c.moved.size() + 1);
        double told = 0;
        for (const auto& bill : bills) {
            // The details travel as text inside the frame, so they are parsed a second time, with
            // the parser of the snapshot itself.
            const auto received = zt_core::SplitBillAmountSnapshot::fromEventText(
                QString::fromStdString(bill["splitDetails"].get<std::string>()));
            ASSERT_TRUE(received);
            EXPECT_GT(received->amount.totalDiscount(), 0);
            EXPECT_GT(received->amount.totalCharge(), 0);
            EXPECT_TRUE(received->discountDetails.value_or(QString()).contains(c.discount->name));
            EXPECT_TRUE(received->chargesDetails.value_or(QString()).contains(c.charge.name));
            told += received->amount.total();
        }
        EXPECT_NEAR(told, whole.total(), 0.005);
    }
};

TEST_F(SplitBillSharesTest, TenPercentOffAndAFivePercentServiceChargeOverTwoBills) {
    // Bill 2 gets 50 + 30 = 80 and Bill 1 keeps 200 + 110 = 310. Percentages follow each bill's
    // own lines, so no exact shares are listed.
    splitAndCheck({orderDiscount("Ten off", zt_core::DiscountValueType::percentage, 10),
                   orderCharge(5, "Service", 5, "PERCENTAGE"), {{502, 601}}, {}});
}

// 50 off and a charge of 20 over bills of 200, 80 and 110: each bill takes
// its part to the cent, the last what is left, never the whole amount each.
TEST_F(SplitBillSharesTest, AFlatDiscountAndChargeOverThreeBillsThatDoNotDivideEvenly) {
    // Of the lines' 390 in all, Bill 1 has 200: 50 x 200 / 390 = 25.64. Bill 2 has 80: 50 x 80 /
    // 390 = 10.26. Bill 3 takes the rest, 50 - 25.64 - 10.26 = 14.10.
    splitAndCheck({orderDiscount("Fifty off", zt_core::DiscountValueType::amount, 50),
                   orderCharge(6, "Delivery", 20, "ABSOLUTE"), {{502, 601}, {702}}, {25.64, 10.26, 14.10}});
}

// While the split saves, the sheet is locked: a click outside and Escape
// leave it open, so the sync to the other terminals and the print that follow
// the save are not lost; once saved it closes with its print jobs.
TEST_F(SplitBillPageTest, TheSheetCannotBeClosedWhileItSaves) {
    showSignInRoot(1280, 800);
    // While true, pricing runs straight through, as it must for opening the page and moving lines.
    // Set to false just before Save, it holds the pricing and with it the save, so the page can be
    // tested in the middle of saving.
    auto gate = std::make_shared<bool>(true);
    auto d = deps();
    const auto pricing = d.price;
    d.price = [gate, pricing](std::vector<zt_core::CartItem> lines,
                              SplitBillShare share) -> QCoro::Task<zt_core::SplitBillAmountSnapshot> {
        while (!*gate) co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        // After its waits the coroutine still reads gate and pricing from the closure, so the
        // stored callable has to live until the pricing is done.
        co_return co_await pricing(std::move(lines), share);
    };
    // Built without open(), as the navigator shows this page and deletes it with its route. The
    // test therefore watches the route and not the closed flag.
    page = new SplitBillPage(orderLines(), "S", QStringLiteral("REF-S"), std::move(d));
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 520;
    // The navigator deletes a finished route, so it is watched through a guard.
    QPointer<zt_core::Route> route =
        zt_core::AppNavigator::openAdaptivePush(navigator().topRoute()->content(), page, options);
    ASSERT_NE(route, nullptr);
    QCoreApplication::processEvents();
    pick({502});
    page->moveSelectedItems(1);
    *gate = false;
    child("splitBillSave")->click();
    // Makes sure that the save is really under way; otherwise the click and the key below would
    // prove nothing about the lock.
    ASSERT_TRUE(page->pageData().isSaving);
    QWidget* overlay = route->container();
    ASSERT_NE(overlay, nullptr);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // A closed route may already be deleted, so the guard is tested before the route is asked for
    // its state.
    ASSERT_TRUE(route);
    EXPECT_FALSE(route->isFinished()) << "locked while saving";
    *gate = true;
    // Finished or already deleted both count as closed, whichever the loop sees first.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !route || route->isFinished(); }, 20000))
        << messages.join(';').toStdString();
    EXPECT_EQ(events.size(), 1u) << "the split was told to the other terminals";
}
