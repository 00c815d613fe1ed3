/*
 * Splits one stored dine-in order into several bills and checks both the outcome given to the
 * caller and what the database then holds. The fixture seats an order, arranges its lines into
 * bills, has a request built that takes numbers from the preferences, and hands that request to a
 * cubit whose final state tells success or failure. Building comes before saving, because the
 * request carries the generated order ids under which the print items are looked up. The counters
 * in the preferences are shared between the fixture and the request builder, so the tests read
 * them afterwards to see how many numbers were used.
 */
#include <variant>

#include "rodi/domain/billing/split_bill/split_bill_cubit.h"
#include "rodi/domain/billing/split_bill/split_bill_page_data.h"
#include "rodi/domain/billing/split_bill/split_bill_request.h"
#include "use_cases_fixture.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_data_source/implementation/dedo_dodi_order_repository_impl.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_database/daos/void_kot_item_dao.h"
#include "zt_network/data/network/api_service.h"

using namespace rodi;

namespace {

// The real store, whose reads of orders fail once a split is stored.
class SplitReadFailingRepository : public zt_data_source::DedoDodiOrderRepositoryImpl {
public:
    using DedoDodiOrderRepositoryImpl::DedoDodiOrderRepositoryImpl;
    // Stays false until the base split has completed, so order reads before that point still reach
    // the real store.
    bool splitDone = false;
    QCoro::Task<void> splitBill(zt_core::SplitBillSaveRequest request) override {
        // Awaited before the flag is raised: a split that throws leaves the flag down and the
        // reads working.
        co_await DedoDodiOrderRepositoryImpl::splitBill(std::move(request));
        splitDone = true;
    }
    QCoro::Task<std::optional<zt_core::OrderDTO>> getActiveOrderByOrderId(QString orderId) override {
        // The method is a coroutine, so the exception reaches the caller when it awaits the task,
        // as a real database error would.
        if (splitDone) throw std::runtime_error("database is locked");
        co_return co_await DedoDodiOrderRepositoryImpl::getActiveOrderByOrderId(std::move(orderId));
    }
};

}  // namespace

// The split of table 5's order "S" (ticket 1: 2 x 501 at 100, 1 x 502 at
// 50, 4 x 503 at 10; ticket 2: 1 x 601 at 30) over the real store in a
// SQLite file.
class SplitBillTest : public UseCaseTest {
protected:
    // The counters hold the last number used, not the next one: with 7 and 41 the first temporary
    // order id ends in -8 and the first order reference in 42.
    void SetUp() override {
        UseCaseTest::SetUp();
        prefs = use<zt_core::AppPreference>();
        prefs->putString("device_no", "7");
        prefs->putInt("lastTempOrderNumber", 7);
        prefs->putInt("lastOrderNumber", 41);
    }
    // `ref` decides whether Bill 1 already has an order reference. With nullopt the request has to
    // take one for it, which shifts the numbers of the later bills by one.
    void seat(std::optional<QString> ref) {
        zt_database::Tables row{};
        row.tableID = 5;
        row.name = QStringLiteral("T5");
        row.currentTableStatus = QStringLiteral("ORDER_RUNNING");
        row.seatCountMax = 4;
        row.storeID = 11;
        row.timezone = QStringLiteral("Asia/Kolkata");
        row.mergeParentTableID = -1;
        row.splitParentTableID = -1;
        row.isActive = true;
        zt_testing::await(use<zt_database::TableDao>()->insert(row));
        zt_core::OrderDTO o;
        o.orderID = QStringLiteral("S");
        o.orderRefID = ref;
        o.tableID = 5;
        o.orderType = QStringLiteral("DINE_IN");
        o.orderStatus = QStringLiteral("ORDER_RUNNING");
        o.creationTimeLocal = QStringLiteral("2026-12-16 10:00:00");
        // Must equal the sum of the four lines stored below: 2 x 100 + 1 x 50 + 4 x 10 + 1 x 30 =
        // 320.
        o.subTotal = 320;
        o.totalAmount = 320;
        zt_testing::await(use<zt_database::OrderDao>()->insertDto(o));
        line(1, 1, 501, 2, 100);
        line(1, 2, 502, 1, 50);
        line(1, 3, 503, 4, 10);
        line(2, 1, 601, 1, 30);
    }
    // Stores one order line together with its ticket when needed. `kot` and `sub` place the line
    // on the ticket, so a new line needs a pair that is not yet in use.
    void line(qint64 kot, qint64 sub, qint64 product, double qty, double price) {
        auto kots = use<zt_database::KotDao>();
        // Several lines share a ticket, so it is inserted with its first line and found again for
        // the others: the calls for 1/1, 1/2 and 1/3 create ticket 1 once.
        if (!zt_testing::await(kots->getKotByOrderAndKot("S", kot))) {
            zt_testing::await(kots->insertDto(zt_core::KotDTO::newTicket(kot, "S", 5, QStringLiteral("Ravi"),
                                                                         "2026-12-16 10:00:00", "2026-12-16 04:30:00", true)));
        }
        zt_core::OrderItemDTO l;
        l.orderID = QStringLiteral("S");
        l.kotNumber = kot;
        l.kotSubId = sub;
        l.productID = product;
        l.productName = QStringLiteral("dish %1").arg(product);
        l.qty = qty;
        l.price = price;
        l.mrp = price;
        l.soldIn = 1;
        l.soldInValue = QStringLiteral("Piece");
        l.unit = QStringLiteral("{}");
        l.itemStatus = QStringLiteral("PREPARING");
        zt_testing::await(use<zt_database::OrderItemDao>()->insertDto(l));
    }
    // The order's lines as the table order holder reads them.
    static std::vector<zt_core::CartItem> orderLines() {
        auto read = zt_testing::await(use<DedoDodiOrderUseCase>()->getItemsByOrderId("S"));
        // std::get throws if the read gave an error instead of a result, so a failed read ends the
        // test here and does not pass as an empty order.
        return std::get<zt_core::Result<std::vector<zt_core::CartItem>>>(read).data;
    }
    // Bill 1 keeps 501; 502 goes to Bill 2, 503 and 601 to Bill 3 (or
    // `laterBill`, past an empty Bill 3).
    static SplitBillPageData arranged(int laterBill = 2) {
        auto d = SplitBillPageData::start(orderLines());
        // Adds one bill for target index 2 and two for index 3. Indexes count from zero, so index
        // 3 is Bill 4.
        for (int i = 1; i < laterBill; ++i) d = d.addBill();
        // Selects the lines with the given product ids on the shown bill and moves them to
        // `target`. Each step returns a new page data value that has to be assigned. showBill(0)
        // at the end puts Bill 1 back on show, because the next pick searches the visible lines
        // and 503 and 601 still lie there.
        const auto pick = [](SplitBillPageData data, std::vector<qint64> ids, int target) {
            for (const auto& l : data.visibleItems()) {
                if (std::find(ids.begin(), ids.end(), l.item.productId) != ids.end()) data = data.toggleItemSelection(l, true);
            }
            return data.moveSelectedItems(target).showBill(0);
        };
        d = pick(d, {502}, 1);
        return pick(d, {503, 601}, laterBill);
    }
    // Builds the request with a plain price function and the fixture's own preferences, so that a
    // test can read the counters after the call. The outcome holds either a request or a message.
    SplitBillRequestOutcome build(const SplitBillPageData& d, std::optional<QString> ref) {
        // Prices a bill as the bare sum of price x quantity and ignores the share, which keeps the
        // expected totals easy to work out by hand. The coroutine captures nothing and takes its
        // lines by value, so it owns what it reads for as long as it runs.
        SplitBillPricer price = [](std::vector<zt_core::CartItem> lines,
                                   SplitBillShare) -> QCoro::Task<zt_core::SplitBillAmountSnapshot> {
            double sum = 0;
            for (const auto& l : lines) sum += l.price * l.qty;
            co_return zt_core::SplitBillAmountSnapshot{zt_core::AmountDetail::amount(sum), std::nullopt, std::nullopt};
        };
        return zt_testing::await(buildSplitBillRequest(d, "S", ref, {"[]", "[]"}, price, prefs,
                                                       use<zt_core::IDGenerator>()));
    }
    // Writes the stored orders as text, one per line with id, status, reference, lines and total,
    // so that two states of the store can be compared as strings.
    static QString ordersText() {
        QStringList out;
        for (const auto& o : zt_testing::await(use<zt_database::OrderDao>()->getAll())) {
            QStringList lines;
            for (const auto& l : zt_testing::await(use<zt_database::OrderItemDao>()->getItemsByOrderId(o.orderID))) {
                lines << QStringLiteral("%1x%2").arg(l.productId).arg(l.qty);
            }
            QString id = o.orderID;
            // The digits between TO and the dash are cut out because the tests do not fix them: an
            // id such as TO123-8 becomes TO-8, while "S" stays as it is.
            id.replace(QRegularExpression("^TO\\d+-"), "TO-");
            out << QStringLiteral("%1 %2 %3 [%4] %5").arg(id, o.orderStatus, o.orderRefID.value_or("-"), lines.join(' ')).arg(o.totalAmount);
        }
        // Sorting makes the text independent of the order in which getAll returns the orders. The
        // lines within an order keep the order in which they were read.
        out.sort();
        return out.join('\n');
    }
    static zt_data_source::DedoDodiOrderParts parts() {
        // The values fill the struct by position, so their order here has to follow the order of
        // its members.
        return {use<zt_network::ApiService>(),      use<zt_core::AppPreference>(), use<zt_database::TableDao>(),
                use<zt_database::OrderDao>(),       use<zt_database::OrderItemDao>(), use<zt_database::KotDao>(),
                use<zt_database::VoidKotItemDao>(), use<zt_data_source::AcceptedKotVoids>()};
    }
    // Lists the print jobs in the order they were produced, without sorting, so a comparison also
    // checks that Bill 1 comes first.
    static QString jobsText(const SplitBillSuccess& s) {
        QStringList out;
        for (const auto& j : s.printJobs) {
            QString id = j.order.orderID;
            id.replace(QRegularExpression("^TO\\d+-"), "TO-");
            out << QStringLiteral("%1 %2 lines %3").arg(id).arg(j.items.size()).arg(j.amountDetail.total());
        }
        return out.join(" | ");
    }
    std::shared_ptr<zt_core::AppPreference> prefs;
};

// Two targets move the temporary counter from 7 to 9 and the reference counter from 41 to 43. Bill
// 1 keeps both the id "S" and its reference, so it uses up neither.
TEST_F(SplitBillTest, BillsTwoAndThreeTakeTheNextNumbersAndAreStoredAsOrders) {
    seat(QStringLiteral("REF-S"));
    const auto data = arranged();
    const auto outcome = build(data, QStringLiteral("REF-S"));
    ASSERT_TRUE(outcome.request) << outcome.message.toStdString();
    const auto& r = *outcome.request;
    EXPECT_EQ(r.mainOrderRefId, QStringLiteral("REF-S")) << "no number for Bill 1";
    ASSERT_EQ(r.targets.size(), 2u);
    EXPECT_TRUE(r.targets[0].orderId.startsWith("TO") && r.targets[0].orderId.endsWith("-8")) << r.targets[0].orderId.toStdString();
    EXPECT_TRUE(r.targets[1].orderId.endsWith("-9"));
    EXPECT_TRUE(r.targets[0].orderRefId.endsWith("42")) << r.targets[0].orderRefId.toStdString();
    EXPECT_TRUE(r.targets[1].orderRefId.endsWith("43"));
    EXPECT_EQ(prefs->getInt("lastTempOrderNumber"), 9);
    EXPECT_EQ(prefs->getInt("lastOrderNumber"), 43);
    ASSERT_TRUE(r.mainBillItems);
    EXPECT_EQ(r.mainBillItems->size(), 1u);

    SplitBillCubit cubit(use<DedoDodiOrderUseCase>());
    // The print items are keyed by the order ids in `r`, so they must come from the same page data
    // and the same request that is being saved.
    zt_testing::await(cubit.saveAndSync(r, data.printItemsByOrderId(r)));
    const auto* success = std::get_if<SplitBillSuccess>(&cubit.state());
    ASSERT_TRUE(success);
    EXPECT_FALSE(success->warning);
    EXPECT_EQ(success->order.orderRefID, QStringLiteral("REF-S"));
    // Bill 1 is 2 x 100 = 200, Bill 2 is 1 x 50 and Bill 3 is 4 x 10 + 1 x 30 = 70; together they
    // give the 320 of the source order.
    EXPECT_EQ(jobsText(*success), "S 1 lines 200 | TO-8 1 lines 50 | TO-9 2 lines 70");
    const QString stored = ordersText();
    EXPECT_TRUE(stored.contains(QRegularExpression("S BILL_PRINTED REF-S \\[501x2\\] 200"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QRegularExpression("TO-8 BILL_PRINTED \\S+42 \\[502x1\\] 50"))) << stored.toStdString();
    // Both orders of the two lines are accepted, since ordersText does not sort within an order.
    EXPECT_TRUE(stored.contains(QRegularExpression("TO-9 BILL_PRINTED \\S+43 \\[(503x4 601x1|601x1 503x4)\\] 70")))
        << stored.toStdString();
}

TEST_F(SplitBillTest, AnEmptyBillTakesNoNumberAndWithoutReferenceBillOneIsNumberedFirst) {
    seat(std::nullopt);
    const auto data = arranged(/*laterBill=*/3);  // Bills 2 and 4 hold lines, Bill 3 is empty
    // Index 2 is Bill 3. It is left out of the request, which is why there are two targets below
    // although the page has four bills.
    EXPECT_EQ(data.emptyBillIndexes(), (std::vector<int>{2}));
    const auto outcome = build(data, std::nullopt);
    ASSERT_TRUE(outcome.request);
    const auto& r = *outcome.request;
    ASSERT_TRUE(r.mainOrderRefId);
    // Bill 1 has no reference, so it takes 42 and Bills 2 and 4 follow with 43 and 44. It keeps
    // the order id "S", so the temporary ids are still -8 and -9.
    EXPECT_TRUE(r.mainOrderRefId->endsWith("42")) << r.mainOrderRefId->toStdString();
    ASSERT_EQ(r.targets.size(), 2u);
    EXPECT_TRUE(r.targets[0].orderRefId.endsWith("43"));
    EXPECT_TRUE(r.targets[1].orderRefId.endsWith("44"));
    EXPECT_TRUE(r.targets[1].orderId.endsWith("-9"));
    SplitBillCubit cubit(use<DedoDodiOrderUseCase>());
    zt_testing::await(cubit.saveAndSync(r, data.printItemsByOrderId(r)));
    const auto* success = std::get_if<SplitBillSuccess>(&cubit.state());
    ASSERT_TRUE(success);
    EXPECT_EQ(jobsText(*success), "S 1 lines 200 | TO-8 1 lines 50 | TO-9 2 lines 70") << "Bills 1, 2 and 4";
    EXPECT_EQ(success->order.orderRefID, r.mainOrderRefId);
}

TEST_F(SplitBillTest, ARefusalLeavesTheFileAsItWas) {
    seat(QStringLiteral("REF-S"));
    const auto data = arranged();
    auto r = *build(data, QStringLiteral("REF-S")).request;
    // 99 is more than any line of the source order holds. It is written in after building, so the
    // check under test is the one made while saving.
    r.targets[1].items[0].qty = 99;
    const QString before = ordersText();
    SplitBillCubit cubit(use<DedoDodiOrderUseCase>());
    std::vector<std::size_t> kinds;
    // Notes the index of the state at each change, which shows the path taken and not just the
    // final state.
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] { kinds.push_back(cubit.state().index()); });
    zt_testing::await(cubit.saveAndSync(r, data.printItemsByOrderId(r)));
    const auto* failure = std::get_if<SplitBillFailure>(&cubit.state());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "Split quantity exceeds source quantity");
    // The numbers are positions in the state variant, so reordering its alternatives changes them.
    EXPECT_EQ(kinds, (std::vector<std::size_t>{1, 3})) << "Saving, then Failure";
    EXPECT_EQ(ordersText(), before);

    // The same cubit takes a second request after a failure. The quantity of 99 is still in it,
    // yet the missing order is what gets reported, so the order is looked up before quantities are
    // compared.
    r.sourceOrderId = QStringLiteral("NOPE");
    zt_testing::await(cubit.saveAndSync(r, {}));
    ASSERT_TRUE(std::get_if<SplitBillFailure>(&cubit.state()));
    EXPECT_EQ(std::get<SplitBillFailure>(cubit.state()).message, "Order not found");
}

// Once stored, a read that fails no longer loses the bills: they print
// from the request and the failed read is a warning.
TEST_F(SplitBillTest, AFailedReadAfterTheSplitStillGivesTheJobs) {
    seat(QStringLiteral("REF-S"));
    const auto data = arranged();
    const auto r = *build(data, QStringLiteral("REF-S")).request;
    // Writes through the same DAOs as the rest of the fixture, but refuses to read an order back
    // once the split has gone through.
    auto repository = std::make_shared<SplitReadFailingRepository>(parts());
    SplitBillCubit cubit(std::make_shared<DedoDodiOrderUseCase>(repository));
    zt_testing::await(cubit.saveAndSync(r, data.printItemsByOrderId(r)));
    const auto* success = std::get_if<SplitBillSuccess>(&cubit.state());
    ASSERT_TRUE(success);
    ASSERT_TRUE(success->warning);
    EXPECT_TRUE(success->warning->contains("database is locked")) << success->warning->toStdString();
    EXPECT_EQ(jobsText(*success), "S 1 lines 200 | TO-8 1 lines 50 | TO-9 2 lines 70");
    // The jobs start with Bill 1, so job 1 belongs to target 0.
    EXPECT_EQ(success->printJobs[1].order.orderRefID, r.targets[0].orderRefId);
}

TEST_F(SplitBillTest, ALineWithoutKotNumberStopsTheRequestBeforeAnyNumberIsTaken) {
    seat(std::nullopt);
    auto lines = orderLines();
    // Clears the ticket number on a line that stays on Bill 1 while another line is moved, so the
    // check has to cover the remaining bill as well as the new one.
    lines[0].kotId.reset();  // Bill 1 keeps it
    auto d = SplitBillPageData::start(lines);
    d = d.toggleItemSelection(d.visibleItems()[1], true).moveSelectedItems(1);
    const auto outcome = build(d, std::nullopt);
    EXPECT_FALSE(outcome.request);
    EXPECT_EQ(outcome.message, "Please print KOT before splitting unsaved cart items");
    // Both counters are unchanged, so a refused request leaves no gap in the numbering, although
    // Bill 1 would have needed a reference too.
    EXPECT_EQ(prefs->getInt("lastTempOrderNumber"), 7);
    EXPECT_EQ(prefs->getInt("lastOrderNumber"), 41);
}
