/*
 * Runs online-order, marketplace and dine-in table operations through the registered use cases and
 * checks them from three sides: the Resource that comes back, the requests the simulated office
 * recorded, and the rows left in the database. Tests fill tables, orders and ticket lines through
 * the static store helpers, then call a use case, a TableOrderCubit or a TableOperationsBloc. Work
 * is awaited, and changes that arrive later by signal are waited for by spinning the event loop
 * until a condition holds. Preferences and the session are shared state that several tests switch
 * midway, so the order of steps inside a test matters.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "rodi/app/utils/helpers/table_order_access_gate.h"
#include "rodi/domain/adapters/online_order_adapter.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "rodi/domain/usecases/unicommerce/unicommerce_use_cases.h"
#include "zt_data_source/repository/online_store_repository.h"
#include "rodi/domain/usecases/urban_piper/urban_piper_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/table_operations.h"
#include "rodi/domain/zeza_rovu/bloc/table_operations/table_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "sign_in_road_fixture.h"
#include "socket_operations_fixture.h"
#include "socket_engine_fixture.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/staff/role_response.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_data_source/repository/table_repository.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"

using namespace rodi;

namespace {

// Anything but a Result makes std::get throw after the message is recorded, which ends the test
// there instead of letting it go on with no data. The reference points into the Resource passed
// in, so a caller that hands over a temporary must copy the value within the same statement, as
// the callers here do.
template <typename T>
const T& resultOf(const zt_core::Resource<T>& r) {
    if (const auto* e = std::get_if<zt_core::Error<T>>(&r)) ADD_FAILURE() << "Error: " << e->message.toStdString();
    return std::get<zt_core::Result<T>>(r).data;
}

// Returns a copy, unlike resultOf, so it may be called on a temporary. If the Resource is not an
// error, a failure is recorded and an empty Error comes back, so the checks on message and code
// that follow still run.
template <typename T>
zt_core::Error<T> errorOf(const zt_core::Resource<T>& r) {
    EXPECT_TRUE(std::holds_alternative<zt_core::Error<T>>(r));
    if (const auto* e = std::get_if<zt_core::Error<T>>(&r)) return *e;
    return {};
}

}  // namespace

// The online-order and fine-dining use cases over the real repositories: the
// simulator on loopback, the dining tables in a real SQLite file.
class OnlineAndTableUseCasesTest : public SignInRoadTest {
protected:
    // The marketplace pages build their own use case over the located
    // repository; it is not a registered use case.
    static std::shared_ptr<UnicommerceUseCase> unicommerce() {
        return std::make_shared<UnicommerceUseCase>(
            zt_core::CoreDependencyInjection::inject<zt_data_source::UnicommerceRepository>());
    }
    // The base set-up has to run first, since the steps below use its office, preferences and
    // locator. The use cases are then registered on that same locator, which is where use<T>()
    // looks them up.
    void SetUp() override {
        SignInRoadTest::SetUp();
        zt_testing::await(RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
        auto& session = zt_auth::SessionManager::instance();
        session.setUserId(QStringLiteral("7"));
        session.setUserName(QStringLiteral("Anna"));
        // Store 11 is the value the request bodies are checked for later. The 3 in the expected
        // routes is a different id, so swapping the two in a request would fail those tests.
        prefs()->putInt(QStringLiteral("store_id"), 11);
        prefs()->putString(QStringLiteral("user_name"), QStringLiteral("Anna"));
        // The aggregator's status calls go with the deployment's value.
        zt_network::NetworkModuleSettings network;
        network.baseUrl = office->baseUrl().toString();
        network.deviceInfo = manager().deviceInfo();
        network.preferences = prefs();
        network.secrets = zt_auth::SessionSecretStore::shared();
        network.aggregatorAuthorization = QStringLiteral("aggregator-key");
        zt_testing::await(zt_network::NetworkModule(network).provide());
        // The simulator is given the same key as the client settings above. The two belong
        // together: change one and the other has to follow.
        office->state().aggregatorAuthorization = "aggregator-key";
    }
    // Static, like the store helpers, so the lambdas with no captures inside the tests can call it
    // too.
    template <typename T>
    static std::shared_ptr<T> use() {
        return zt_core::CoreDependencyInjection::inject<T>();
    }
    static std::shared_ptr<zt_core::AppPreference> prefs() { return use<zt_core::AppPreference>(); }

    static void storeTable(qint64 id, const QString& name, qint64 seats, const QString& status = "OPEN") {
        rodi_testing::storeDiningTable(id, name, seats, status);
    }
    // Inserts one order and waits for the write, so the row is there when the next step reads it.
    // A table of -1 stands for an order without a table, as the take-away tests use it. The
    // reference id stays unset unless given, and the void test depends on that to see a new one
    // created.
    static zt_core::OrderDTO storeOrder(const QString& id, qint64 table, double total, qint64 billingUser = 4,
                                        const QString& status = "ORDER_RUNNING",
                                        std::optional<QString> ref = std::nullopt) {
        zt_core::OrderDTO o;
        o.orderID = id;
        o.tableID = table;
        o.orderType = QStringLiteral("DINE_IN");
        o.orderStatus = status;
        o.orderRefID = std::move(ref);
        o.customerDetails = QStringLiteral("{}");
        o.billingUserId = billingUser;
        o.billingUserName = QStringLiteral("Ravi");
        o.creationTimeLocal = QStringLiteral("2026-12-16 10:00:00");
        o.totalAmount = total;
        zt_testing::await(use<zt_database::OrderDao>()->insertDto(o));
        return o;
    }
    // Stores the line and also inserts a ticket row for its number, because the cubit reads lines
    // and tickets separately. Two lines on one ticket therefore insert that ticket twice.
    // bundleSubs is a comma-separated list of positions, such as "3,4", that the line stands for
    // on its ticket.
    static void storeLine(const QString& order, qint64 kot, qint64 sub, qint64 product, double qty,
                          std::optional<QString> bundleSubs = std::nullopt) {
        zt_core::OrderItemDTO l;
        l.orderID = order;
        l.kotNumber = kot;
        l.kotSubId = sub;
        l.productID = product;
        l.productName = QStringLiteral("Dish %1").arg(product);
        l.qty = qty;
        l.price = 50;
        l.mrp = 50;
        l.soldIn = 1;
        l.soldInValue = QStringLiteral("PCS");
        l.unit = QStringLiteral("PCS");
        l.itemStatus = QStringLiteral("PREPARING");
        l.bundleKotSubIds = std::move(bundleSubs);
        zt_testing::await(use<zt_database::OrderItemDao>()->insertDto(l));
        zt_testing::await(use<zt_database::KotDao>()->insertDto(zt_core::KotDTO::newTicket(
            kot, order, 0, QStringLiteral("Ravi"), "2026-12-16 10:00:00", "2026-12-16 04:30:00", true)));
    }
    static std::optional<zt_database::Tables> tableRow(qint64 id) {
        return zt_testing::await(use<zt_database::TableDao>()->getByTableId(id));
    }
    static std::size_t ordersOf(qint64 table) {
        return zt_testing::await(use<zt_database::OrderDao>()->getActiveOrdersByTable(table)).size();
    }
    // Counts posts since the last clearRequests(), whatever the merchant id in the route, so tests
    // that post more than once clear the list in between.
    std::size_t voidPosts() const { return office->requests("POST", QStringLiteral("v1/merchant/*/kotVoidDetail")).size(); }
    // Reads the floor again on each call and returns a copy, so a kept result is a picture of that
    // moment and does not follow later writes.
    static std::vector<TablesData> tablesNow() {
        return resultOf(zt_testing::await(use<GetTablesUseCase>()->getTablesByFloorId(0)));
    }
};

TEST_F(OnlineAndTableUseCasesTest, OnlineOrderDetailFromTheSimulator) {
    zt_core::FetchOnlineOrderDetailRequest request;
    request.proformaInvoiceID = QStringLiteral("OPI-1");
    const OnlineOrderUiModel order =
        resultOf(zt_testing::await(use<FetchOnlineOrderDetailUseCase>()->fetchOnlineOrderDetail(request)));
    EXPECT_EQ(office->requests("POST", "v1/merchant/3/onlineSinglePIDetail").size(), 1u);
    EXPECT_EQ(order.proformaInvoiceId, "OPI-1");
    EXPECT_EQ(order.orderType, "Home Delivery");
    // Two paneer lines of one unit are folded into one item with quantity 2, which leaves paneer
    // and naan as the two items. The modifier list is not doubled by the fold: it still describes
    // one unit.
    EXPECT_EQ(order.itemCount, 2) << "the two identical lines are one";
    EXPECT_DOUBLE_EQ(order.itemSales, 375.0);
    EXPECT_DOUBLE_EQ(order.totalDiscount, 20.0);
    EXPECT_EQ(order.customer.phone, "9876543210");
    EXPECT_EQ(order.statusHistory.size(), 1u) << "placed: the tracker holds its one entry";
    ASSERT_EQ(order.payments.size(), 1u);
    EXPECT_DOUBLE_EQ(order.payments.front().amount, 420.0);
    ASSERT_TRUE(order.orderCharge.has_value());
    ASSERT_EQ(order.taxList.size(), 3u);
    // The order's tax list is summed over the lines before folding. The first tax comes to 7.0 for
    // both paneer lines together, and the paneer bill further down must give the same 7.0 for its
    // first tax.
    EXPECT_DOUBLE_EQ(order.taxList[0].taxValue, 7.0) << "CGST of both paneer lines";

    const OnlineOrderItemUi& paneer = order.items[0];
    EXPECT_EQ(paneer.quantityOrdered, 2);
    EXPECT_EQ(paneer.modifiers.size(), 1u) << "one cheese a unit";
    // Of three naan ordered, two are accepted and one is rejected, so the accepted share is 2/3. A
    // subtotal of 75 for all three becomes the 50 checked on the naan bill below.
    const OnlineOrderItemUi& naan = order.items[1];
    EXPECT_EQ(naan.quantityAccepted, 2);
    EXPECT_EQ(naan.quantityRejected, 1);

    // The bill of the order's own money: the paneer at ratio 1 for both
    // lines, the naan scaled to the two accepted of three.
    const zt_core::AmountDetail paneerBill = OnlineOrderAdapter::buildItemAmountDetail(paneer);
    // Ratio 1 means the folded item's money already covers both units. Multiplying by the quantity
    // again would give 600 instead of 300.
    EXPECT_DOUBLE_EQ(paneerBill.total(), 300.0);
    EXPECT_DOUBLE_EQ(paneerBill.totalTax(), 14.0);
    ASSERT_EQ(paneerBill.taxes().size(), 2u);
    EXPECT_DOUBLE_EQ(paneerBill.taxes()[0].taxValue, 7.0);
    EXPECT_DOUBLE_EQ(paneerBill.totalCharge(), 6.0);
    const zt_core::AmountDetail naanBill = OnlineOrderAdapter::buildItemAmountDetail(naan);
    EXPECT_DOUBLE_EQ(naanBill.subtotal(), 50.0);
    EXPECT_DOUBLE_EQ(naanBill.total(), 52.5);
    const std::vector<zt_core::ApplyCharge> charges = OnlineOrderAdapter::buildOrderCharges(order);
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_DOUBLE_EQ(charges.front().value, 40.0);

    // The same request object is sent again with an id the simulator has no invoice for. The code
    // -1 is not an HTTP status; the list and bill tests see the same value for failures found on
    // the client's side.
    request.proformaInvoiceID = QStringLiteral("OPI-404");
    const auto missing = errorOf(zt_testing::await(use<FetchOnlineOrderDetailUseCase>()->fetchOnlineOrderDetail(request)));
    EXPECT_EQ(missing.message, "Invoice data is missing");
    EXPECT_EQ(missing.code, -1);
}

// The order type picks the route and the status gives the text. The second row shows that they are
// independent: a status named for unicommerce still goes to the ZT route when the type is zt, and
// is sent as "Rejected".
TEST_F(OnlineAndTableUseCasesTest, StatusChangesReachTheRouteOfTheirSource) {
    const struct {
        OnlineOrderType type;
        OnlineOrderStatus status;
        const char* route;
        const char* other;
        const char* text;
        const char* order;  // one the change is allowed on: a refused change is a failure
    } rows[] = {
        {OnlineOrderType::zt, OnlineOrderStatus::ztAccepted, "v1/merchant/3/updateOnlineOrderStatusZT",
         "v1/urbanpiper/3/onlineOrderStatusUpdate", "Accepted", "OPI-2"},
        {OnlineOrderType::zt, OnlineOrderStatus::unicommerceRejected, "v1/merchant/3/updateOnlineOrderStatusZT",
         "v1/urbanpiper/3/onlineOrderStatusUpdate", "Rejected", "OPI-4"},
        {OnlineOrderType::urbanPiper, OnlineOrderStatus::urbanPiperAccepted, "v1/urbanpiper/3/onlineOrderStatusUpdate",
         "v1/merchant/3/updateOnlineOrderStatusZT", "Acknowledged", "OPI-1"},
        {OnlineOrderType::urbanPiper, OnlineOrderStatus::urbanPiperFoodReady, "v1/urbanpiper/3/onlineOrderStatusUpdate",
         "v1/merchant/3/updateOnlineOrderStatusZT", "Food Ready", "OPI-1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Requests pile up across rows, and some rows share a route, so without this the count of
        // one would fail from the second row on.
        office->clearRequests();
        const auto answer = zt_testing::await(use<UpdateOnlineOrderStatusUseCase>()->updateOnlineOrderStatus(
            "", row.status, row.type, 2, QString::fromLatin1(row.order), 420.0));
        EXPECT_TRUE(zt_core::isResult(answer));
        const auto sent = office->requests("POST", QString::fromLatin1(row.route));
        // This has to be an ASSERT, because front() below must not be reached with an empty list.
        // The check on the other route then shows that the change was not sent to both.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(office->requests("POST", QString::fromLatin1(row.other)).empty());
        const zt_core::Json body = zt_core::Json::parse(sent.front().body.toStdString());
        EXPECT_EQ(body["orderStatus"], row.text);
        // The id is expected as the string "11" here, while the aggregator item call further down
        // sends the number 11. The JSON type is part of what is checked in both places.
        EXPECT_EQ(body["storeID"], "11");
    }

    office->clearRequests();
    // The outer braces make the array, the next pair one object, and the inner pairs its two
    // fields. The order-detail variant of the use case must pass this list on unchanged as
    // itemTrackerList.
    const zt_core::Json trackers = zt_core::Json::array({{{"PISubID", 3}, {"quantityAccepted", 2}}});
    zt_testing::await(use<UpdateOnlineOrderStatusUseCaseForOrderDetail>()->updateOnlineOrderStatus(
        "", OnlineOrderStatus::ztAccepted, OnlineOrderType::zt, 3, "OPI-2", 150.0, trackers));
    const auto sent = office->requests("POST", "v1/merchant/3/updateOnlineOrderStatusZT");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(zt_core::Json::parse(sent.front().body.toStdString())["itemTrackerList"], trackers);
}

// Pairs each marketplace action with its two possible endpoints, then runs the four actions under
// four switch settings, sixteen combinations in all. The last part checks the partial-acceptance
// rule and a call made without a store.
TEST_F(OnlineAndTableUseCasesTest, MarketplaceCallsFollowTheStoreSwitches) {
    const struct {
        const char* name;
        std::function<void()> run;
        const char* unicommerce;
        const char* easyEcom;
    } calls[] = {
        {"tracker", [] { zt_testing::await(unicommerce()->fetchTracker("PI-1")); },
         "getOrderTrackerDetails", "getEasyEcomOrderTrackerDetailsApp"},
        {"awb", [] { zt_testing::await(unicommerce()->fetchAwbFallback("PI-1")); }, "getAwbDetail",
         "getEasyEcomAwbDetailApp"},
        {"returns", [] { zt_testing::await(unicommerce()->fetchReturnList("2026-12-01", "CIR", "2026-12-16")); },
         "getReturnTrackerList", "fetchAllEasyEcomCancellationOrder"},
        {"close return", [] { zt_testing::await(unicommerce()->closeReturn("GOOD", {}, "PI-1")); },
         "markSaleOrderReturnedWithInventoryType", "markReturn"},
    };
    const struct {
        qint64 unicommerce, easyEcom;
        bool easyEcomCalls;
    } switches[] = {{1, 1, true}, {0, 1, true}, {1, 2, false}, {1, 0, false}};
    // EasyEcom is chosen exactly when its own switch is 1, whatever the Unicommerce switch says:
    // 1/1 and 0/1 go to EasyEcom, while 1/2 and 1/0 go to Unicommerce. The value 2 therefore
    // counts as off, just like 0.
    for (const auto& s : switches) {
        prefs()->putInt("enableStoreUnicommerceIntegration", s.unicommerce);
        prefs()->putInt("enableStoreEasyEcomIntegration", s.easyEcom);
        for (const auto& call : calls) {
            SCOPED_TRACE(std::string(call.name) + " with " + std::to_string(s.unicommerce) + "/" +
                         std::to_string(s.easyEcom));
            office->clearRequests();
            call.run();
            const char* expected = s.easyEcomCalls ? call.easyEcom : call.unicommerce;
            EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/") + expected).size(), 1u);
            // The first count shows that the expected endpoint was called. This one shows that
            // nothing else was, so a call that tried both systems would fail here.
            EXPECT_EQ(office->requests().size(), 1u);
        }
    }

    prefs()->putInt("enableStoreUnicommerceIntegration", 1);
    prefs()->putInt("enablePartialAcceptanceOfEcomOrders", 1);
    prefs()->putInt("enableStoreEasyEcomIntegration", 0);
    // Partial acceptance needs both the Unicommerce switch and its own switch at 1, plus a
    // matching channel name. The blanks around "easyecom" do not prevent the match, while
    // "urbanpiper" is not a match at all.
    EXPECT_TRUE(UnicommerceConfig::isUniCommPartialOrder(" easyecom "));
    EXPECT_FALSE(UnicommerceConfig::isUniCommPartialOrder("urbanpiper"));
    prefs()->putInt("enablePartialAcceptanceOfEcomOrders", 2);
    EXPECT_FALSE(UnicommerceConfig::isUniCommPartialOrder(" easyecom ")) << "2 is off";
    prefs()->putInt("enableStoreUnicommerceIntegration", 0);
    prefs()->putInt("enablePartialAcceptanceOfEcomOrders", 1);
    prefs()->putInt("enableStoreEasyEcomIntegration", 1);
    EXPECT_FALSE(UnicommerceConfig::isUniCommPartialOrder(" easyecom ")) << "EasyEcom alone";
    // EasyEcom alone does not allow partial acceptance but still counts as an enabled system. The
    // two questions must not be merged into one check.
    EXPECT_TRUE(UnicommerceConfig::isAnyOmsEnabled());

    prefs()->removeKey(QStringLiteral("store_id"));
    // Removing the preference is not enough, because the session keeps an id of its own.
    // Initialising it again makes it read the preferences without one, and the ASSERT confirms
    // that before the request is sent.
    zt_auth::SessionManager::instance().initialize();
    ASSERT_FALSE(zt_auth::SessionManager::instance().storeID().has_value());
    office->clearRequests();
    zt_testing::await(unicommerce()->fetchManifest("2026-12-01", "2026-12-16"));
    ASSERT_EQ(office->requests().size(), 1u);
    // Without a store the manifest request still goes out, with the number 0 as its store. The
    // table void further down behaves differently: it refuses and posts nothing.
    EXPECT_EQ(zt_core::Json::parse(office->requests().front().body.toStdString())["storeID"], 0);
}

TEST_F(OnlineAndTableUseCasesTest, OnlineOrderListNeedsItsData) {
    zt_core::FetchOnlineOrdersRequest request;
    request.piType = QStringLiteral("ONLINE_ORDER");
    const auto rows = resultOf(zt_testing::await(use<FetchOnlineOrderUseCase>()->fetchOnlineOrders(request)));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, "OPI-1");
    EXPECT_DOUBLE_EQ(rows[0].amount, 420.0);
    EXPECT_EQ(rows[0].platform, "swiggy");

    // The answer is a 200 with status true but carries no data field. The use case has to treat
    // that as an error with code -1 and not as an empty list, which would look like a store
    // without orders.
    office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/fetchOnlineOrdersApp", 200,
                                                   R"({"status":true,"message":"OK"})"));
    EXPECT_EQ(errorOf(zt_testing::await(use<FetchOnlineOrderUseCase>()->fetchOnlineOrders(request))).code, -1);
    office->clearFaults();
}

TEST_F(OnlineAndTableUseCasesTest, LiveTableListShowsParentsAndRunningAmounts) {
    storeTable(1, "T1", 4);
    storeTable(2, "T2", 2);
    storeTable(3, "T3", 6);
    storeTable(4, "T4", 2);
    storeOrder("OR-1", 4, 120.5);
    storeOrder("OR-2", 4, 30.0, 4, "ORDER_RUNNING", QStringLiteral("REF-2"));
    storeOrder("OR-3", 4, 99.0, 4, "COMPLETED");

    // The first table in the list becomes the parent. The indexes rely on the floor being listed
    // as T1, T2, T3, T4, so this merges T1 and T2 into T3, and the children are stored in the
    // order they were passed.
    const zt_core::MergeTableData merged =
        resultOf(zt_testing::await(use<MergeTablesUseCase>()->call({tablesNow()[2], tablesNow()[0], tablesNow()[1]})));
    EXPECT_EQ(merged.mergedTableIds, "1,2");

    std::unique_ptr<LiveTableList> live = use<GetTablesUseCase>()->getTables();
    std::vector<zt_core::Resource<std::vector<TablesData>>> updates;
    // Connected before listen() so that the first update cannot be missed.
    QObject::connect(live.get(), &LiveTableList::tables,
                     [&updates](const zt_core::Resource<std::vector<TablesData>>& u) { updates.push_back(u); });
    live->listen();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !updates.empty() && !live->refreshing(); }, 5000));
    // Gives late refreshes time to arrive. Otherwise updates.back() might not be the final list,
    // and the count taken before the burst below could still be growing.
    settle(100);
    const std::vector<TablesData> tiles = resultOf(updates.back());
    ASSERT_EQ(tiles.size(), 2u) << "T1 and T2 are shown through T3";
    EXPECT_EQ(tiles[0].tableId, 3);
    EXPECT_EQ(tiles[0].mergedTableIds, "1,2");
    // The names start with the parent while the ids hold just the children. The capacity is the
    // sum of the three tables: 6 + 4 + 2 = 12.
    EXPECT_EQ(tiles[0].mergedTableNames, "T3,T1,T2");
    EXPECT_EQ(tiles[0].capacity, 12);
    EXPECT_DOUBLE_EQ(tiles[0].runningAmount, 0.0) << "no running order";
    // T4 has running orders of 120.5 and 30.0, which add up to 150.5. With the completed 99.0 it
    // would be 249.5.
    EXPECT_DOUBLE_EQ(tiles[1].runningAmount, 150.5) << "the completed order does not count";

    // A burst of changes during one refresh costs exactly one more.
    const std::size_t before = updates.size();
    // The first call starts a refresh, and the three that follow while it runs are folded into a
    // single later one. Four calls thus give two updates. The pause before the final count is
    // there to catch a third one.
    live->refresh();
    ASSERT_TRUE(live->refreshing());
    live->refresh();
    live->refresh();
    live->refresh();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return updates.size() >= before + 2 && !live->refreshing(); }, 5000));
    settle(100);
    EXPECT_EQ(updates.size(), before + 2);

    // A new ticket on a table refreshes the list by itself.
    storeOrder("OR-5", 3, 10.0);
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] {
            // The newest update may be something other than a result, so the type is tested before
            // its data is read. T3 is still the first tile, and its amount goes from 0 to 10.
            const auto* r = std::get_if<zt_core::Result<std::vector<TablesData>>>(&updates.back());
            return r && r->data.size() == 2 && r->data[0].runningAmount == 10.0;
        },
        5000))
        << "the parent's new order shows on its tile";
    // The list is declared before the vector that its signal handler fills, so at the end of the
    // scope the vector would be destroyed first. Ending the list here keeps the handler from
    // outliving it.
    live.reset();
}

TEST_F(OnlineAndTableUseCasesTest, TableOrderAccessFollowsTheRestriction) {
    // The restriction compares the signed-in user's role with the stored roles, so the staff must
    // be in the database before the roles are changed below.
    downloadStaff();
    const auto users = use<zt_data_source::UserRepository>();
    // Stores both roles again with a new name for role 2. Access depends on the role's name and
    // not on its id, so user 2 can turn from cashier into manager without being changed.
    const auto roles = [&users](const char* second) {
        std::vector<zt_core::RoleDTO> list(2);
        list[0].roleID = 1;
        list[0].roleName = QStringLiteral("Admin");
        list[1].roleID = 2;
        list[1].roleName = QString::fromLatin1(second);
        zt_testing::await(users->insertRoles(list));
    };
    roles("Cashier");
    zt_core::OrderDTO order;
    order.billingUserId = 7;
    order.billingUserName = QStringLiteral(" Ravi ");
    // Signs in as the given user and evaluates again. The order is captured by reference, so later
    // changes to its billing user count, and the user set by the last call stays signed in for the
    // gate part below.
    const auto access = [&order](const char* user) {
        zt_auth::SessionManager::instance().setUserId(QString::fromLatin1(user));
        return zt_testing::await(use<TableOrderAccessUseCase>()->evaluate(order));
    };
    EXPECT_EQ(access("2"), TableOrderAccess::allowed) << "restriction off";
    prefs()->putInt("tableOrderUserRestriction", 1);
    EXPECT_EQ(access("7"), TableOrderAccess::allowed) << "the billing user";
    EXPECT_EQ(access("1"), TableOrderAccess::allowed) << "an Admin";
    EXPECT_EQ(access("2"), TableOrderAccess::needsOverride) << "a cashier";
    // An id that is not a number cannot match the billing user or a stored role, so access falls
    // back to asking for an override instead of being granted.
    EXPECT_EQ(access("x"), TableOrderAccess::needsOverride) << "no user id";
    roles("mAnAgEr");
    EXPECT_EQ(access("2"), TableOrderAccess::allowed) << "a manager, in any case";
    // A billing user of 0 means that nobody owns the order. Role 2 is set back to Cashier first;
    // otherwise the manager rule would already allow access and the check would prove nothing.
    order.billingUserId = 0;
    roles("Cashier");
    EXPECT_EQ(access("2"), TableOrderAccess::allowed) << "no billing user";

    // The gate asks an Admin or Manager over the screen.
    order.billingUserId = 7;
    // User 2, a cashier again, is still signed in, and the order belongs to user 7 once more, so
    // the gate has to ask.
    showSignInRoot();
    rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("floorHost"));
    navigator().pushPage(page, QStringLiteral("/floor"));
    QCoreApplication::processEvents();
    std::optional<bool> opened;
    // The page, the order and the output are passed as parameters and not captured. The lambda
    // object is gone at the end of this statement, while the coroutine is still waiting for the
    // dialog, and parameters are kept in the coroutine's own frame.
    zt_logging::runGuarded([](QWidget* p, zt_core::OrderDTO o, std::optional<bool>* out) -> QCoro::Task<void> {
        auto gate = TableOrderAccessGate::ensure(p, o);
        *out = co_await std::move(gate);
    }(page, order, &opened));
    QWidget* dialog = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (dialog = visibleOverlay("permissionAuthDialog")) != nullptr; }, 5000));
    settle();
    auto* title = dialog->findChild<QLabel*>("permissionAuthTitle");
    auto* message = dialog->findChild<QLabel*>("permissionAuthMessage");
    ASSERT_TRUE(title && message);
    EXPECT_EQ(title->text(), "Order Locked");
    // The billing name was set as " Ravi " with blanks around it, and the message shows it
    // trimmed.
    EXPECT_EQ(message->text(), "This order belongs to Ravi. An Admin or Manager must authorise to continue.");
    scope->grab().save(screenshotPath("table_order_locked.png"));
    auto* cancel = dialog->findChild<QWidget*>("permissionAuthCancel");
    ASSERT_TRUE(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The optional stays empty while the dialog is open, so a value of false means that the user
    // refused and not that no answer has come yet.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return opened.has_value(); }, 5000));
    EXPECT_FALSE(*opened);
}

TEST_F(OnlineAndTableUseCasesTest, BillPrintGoesToTheTableOrTheTakeAway) {
    storeTable(5, "T5", 4, "ORDER_RUNNING");
    storeOrder("OR-T", 5, 80.0);
    storeOrder("TA-1", -1, 45.0, 4, "PREPARING");
    // Wraps the print call so that just the order id and the table id vary. A real table gets the
    // new status on its own row; with table -1 the order given by id gets it instead.
    const auto bill = [](std::optional<QString> order, std::optional<qint64> table) {
        return zt_testing::await(use<PrintBillUseCase>()->call(zt_core::AmountDetail::amount(80), 4, "Ravi", "", "",
                                                                80.0, order, 2, table));
    };
    EXPECT_TRUE(zt_core::isResult(bill(std::nullopt, 5)));
    EXPECT_EQ(tableRow(5)->currentTableStatus, "BILL_PRINTED");
    EXPECT_TRUE(zt_core::isResult(bill(QStringLiteral("TA-1"), -1)));
    EXPECT_EQ(zt_testing::await(use<zt_database::OrderDao>()->getActiveOrderByOrderId("TA-1"))->orderStatus,
              "BILL_PRINTED");
    // Table -1 counts as no table, so without an order id nothing is left to mark. The call is
    // refused with a message of its own.
    const auto refused = errorOf(bill(std::nullopt, -1));
    EXPECT_EQ(refused.message, "Either tableId or orderId must be provided");
    EXPECT_EQ(refused.code, -1);
}

TEST_F(OnlineAndTableUseCasesTest, EmptyingPostsTheVoidBeforeAnythingLocal) {
    storeTable(6, "T6", 4, "ORDER_RUNNING");
    storeTable(7, "T7", 4, "OPEN");
    storeOrder("OR-6", 6, 250.0, 4, "ORDER_RUNNING", QStringLiteral("REF-6"));
    storeLine("OR-6", 1, 1, 501, 2);
    storeLine("OR-6", 2, 1, 502, 1, QStringLiteral("3,4"));

    // A refused post leaves the table as it was.
    office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/kotVoidDetail", 500,
                                                   R"({"status":false,"message":"Void refused"})"));
    TablesData six;
    six.tableId = 6;
    TablesData seven;
    seven.tableId = 7;
    const auto refused = zt_testing::await(use<EmptyTablesUseCase>()->emptyTables({six}));
    EXPECT_FALSE(zt_core::isResult(refused));
    // One post and no retry: the failure goes back to the caller after the first refusal.
    EXPECT_EQ(voidPosts(), 1u);
    EXPECT_EQ(ordersOf(6), 1u);
    EXPECT_EQ(tableRow(6)->currentTableStatus, "ORDER_RUNNING");
    office->clearFaults();
    // The refused attempt has been recorded as well. Unless it is cleared, the count after the
    // second try would be two.
    office->clearRequests();

    // T7 goes first and has no order, so it adds neither a post nor a record. The records
    // therefore all belong to T6, one for each of its two tickets.
    const auto records = resultOf(zt_testing::await(use<EmptyTablesUseCase>()->emptyTables({seven, six})));
    EXPECT_EQ(voidPosts(), 1u) << "a table without an order is only reset";
    ASSERT_EQ(records.size(), 2u) << "one record per ticket";
    EXPECT_EQ(records[0].kotNumber, 1);
    EXPECT_EQ(records[0].orderRefID, "REF-6");
    EXPECT_EQ(records[0].tableID, 6);
    ASSERT_EQ(records[0].productsList.size(), 1u);
    EXPECT_DOUBLE_EQ(records[0].productsList[0].qty, 2.0);
    // The second line sits at position 1 but lists "3,4" as its bundle. The record replaces that
    // one line with two products at positions 3 and 4, so every part of the bundle is voided by
    // its own position.
    ASSERT_EQ(records[1].productsList.size(), 2u) << "the bundle's positions 3 and 4";
    EXPECT_EQ(records[1].productsList[0].kotSubID, 3);
    EXPECT_EQ(records[1].productsList[1].kotSubID, 4);
    EXPECT_EQ(ordersOf(6), 0u);
    EXPECT_EQ(tableRow(6)->currentTableStatus, "OPEN");
}

TEST_F(OnlineAndTableUseCasesTest, SplitAndTransfer) {
    storeTable(8, "T8", 6);
    storeTable(10001, "Taken", 2);
    // The ids are handed out in a fixed order in place of the use case's usual source. 10001 is
    // already stored as "Taken", so the split must reject it and go on to 10002.
    std::vector<qint64> draws{10001, 10002};
    auto split = std::make_shared<SplitTablesUseCase>(use<zt_data_source::TableRepository>(), [&draws] {
        const qint64 next = draws.front();
        draws.erase(draws.begin());
        return next;
    });
    TablesData parent;
    parent.tableId = 8;
    parent.capacity = 6;
    parent.name = "T8";
    const auto empty = errorOf(zt_testing::await(split->call(2, "", parent)));
    EXPECT_EQ(empty.message, "Table name cannot be empty");
    // The name is checked before an id is drawn, so both draws are still there for the split that
    // follows.
    EXPECT_EQ(draws.size(), 2u) << "nothing drawn";
    const qint64 id = resultOf(zt_testing::await(split->call(2, "T8-B", parent)));
    EXPECT_EQ(id, 10002) << "the stored id is drawn again";
    // The two seats of the new table are taken from the parent: 6 - 2 = 4. The parent also keeps
    // the new id, which links the two tables.
    EXPECT_EQ(tableRow(8)->seatCountMax, 4);
    EXPECT_EQ(tableRow(8)->splitTableIDs, "10002");
    EXPECT_EQ(tableRow(10002)->name, "T8-B");
    EXPECT_EQ(tableRow(10001)->name, "Taken") << "the stored table is untouched";

    storeTable(9, "T9", 4, "ORDER_RUNNING");
    storeOrder("OR-9", 9, 60.0);
    storeTable(11, "T11", 4);
    // The order moves to T11, and T9, which was running, is opened for new guests.
    EXPECT_TRUE(resultOf(zt_testing::await(use<TransferTablesUseCase>()->call(9, 11))));
    EXPECT_EQ(ordersOf(11), 1u);
    EXPECT_EQ(tableRow(9)->currentTableStatus, "OPEN");
}

// Lookup ignores letter case and blanks at the ends, and different statuses may share a label, as
// "cancelled" and "PIST_CANCELLED" do. A status without a label is shown unchanged and not left
// blank.
TEST_F(OnlineAndTableUseCasesTest, StatusLabelsComeFromTheCatalogue) {
    QWidget page;
    const struct {
        const char* status;
        const char* label;
    } rows[] = {
        {" placed ", "Placed"},     {"REJECTED", "Reject"},    {"cancelled", "Cancel Order"},
        {"PIST_CANCELLED", "Cancel Order"}, {"pist_pending", "Pending"}, {"PIST_FULFILLED", "Fulfilled"},
        {"Acknowledged", "Acknowledged"},  // no key: shown as it came
        {"FOOD READY", "FOOD READY"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(OnlineOrderStatuses::getLocalizedStatus(&page, QString::fromLatin1(row.status)), row.label)
            << row.status;
    }
}

TEST_F(OnlineAndTableUseCasesTest, AggregatorItemSwitchSendsTheActionsName) {
    for (const auto& [action, text] : {std::pair{UrbanpiperItemAction::disable, "disable"},
                                       std::pair{UrbanpiperItemAction::enable, "enable"}}) {
        office->clearRequests();
        zt_testing::await(use<ManageUrbanpiperItemsUseCase>()->changeStatus(action, 3, {101, 102}, 11));
        const auto sent = office->requests("POST", "v1/urbanpiper/3/changeItemStatus");
        ASSERT_EQ(sent.size(), 1u) << text;
        // Comparing the dumped text checks the whole body at once, including the order of the
        // keys, the number type of the store id and the empty modifiers list that is sent although
        // no modifiers were given.
        EXPECT_EQ(zt_core::Json::parse(sent.front().body.toStdString()).dump(),
                  std::string(R"({"storeID":11,"action":")") + text + R"(","items":[101,102],"modifiers":[]})");
    }
}

namespace {

// The reference points into the state passed in and is valid no longer than that state. If the
// product is missing, a failure is recorded and the first line is returned, so the caller still
// has a line to work with.
const zt_core::CartItem& lineOf(const TableOrderState& state, qint64 product) {
    for (const auto& line : state.items) {
        if (line.productId == product) return line;
    }
    ADD_FAILURE() << "no line of product " << product;
    return state.items.front();
}

}  // namespace

TEST_F(OnlineAndTableUseCasesTest, TableOrderWaitsOnAnEmptyTableAndFollowsTheOrder) {
    storeTable(4, "T4", 4);
    TableOrderCubit order;
    zt_testing::await(order.loadItemsByTableId(4));
    EXPECT_TRUE(std::holds_alternative<TableOrderState>(order.state()));
    EXPECT_TRUE(order.current().isEmpty());
    EXPECT_FALSE(order.current().orderId) << "an empty table waits";

    // Another terminal starts an order on the table.
    storeOrder("OR-4", 4, 100.0);
    storeLine("OR-4", 1, 1, 7, 2);
    // The order id, its lines and its tickets do not arrive in one step. Waiting for all three
    // avoids checking a state that is only partly filled.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return order.current().orderId == QStringLiteral("OR-4") && order.current().items.size() == 1 &&
               order.current().kots.size() == 1;
    }));
    EXPECT_FALSE(order.current().isVoidMode);
    EXPECT_EQ(order.current().tableId, 4);
    ASSERT_TRUE(order.current().tablePaxInfo);
    // The server shown for the table comes from the order's billing user. A missing guest count is
    // given as the text "0", not as an empty value.
    EXPECT_EQ(order.current().tablePaxInfo->selectedPaxSize, "0") << "a server without pax";
    EXPECT_EQ(order.current().tablePaxInfo->tableServer->userName, "Ravi");

    // Following: a second ticket shows without a load.
    storeLine("OR-4", 2, 1, 8, 1);
    // The lines and the tickets are read apart: wait for both.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return order.current().items.size() == 2 && order.current().kots.size() == 2; }))
        << order.current().items.size() << " lines, " << order.current().kots.size() << " tickets";

    // Pax and server go to the order first, then into the state.
    zt_core::UserInfo meera;
    meera.userId = 9;
    meera.userName = QStringLiteral("Meera");
    zt_core::TablePaxInfo pax;
    pax.selectedPaxSize = QStringLiteral("4");
    pax.tableServer = std::make_shared<const zt_core::UserInfo>(meera);
    // The guest count is text in the state and a number in the database, so "4" is stored as 4.
    // The chosen server replaces Ravi as the order's billing user, both id and name.
    zt_testing::await(order.updateTablePaxInfo(pax));
    const auto stored = zt_testing::await(use<zt_database::OrderDao>()->getActiveOrdersByTable(4));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].paxSize, 4);
    EXPECT_EQ(stored[0].billingUserID, 9);
    EXPECT_EQ(stored[0].billingUserName, "Meera");
    // A re-read started before the write may land first; the write's own
    // change brings one more, so the order settles on what was written.
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        const auto& info = order.current().tablePaxInfo;
        return info && info->selectedPaxSize == QStringLiteral("4") && info->tableServer &&
               info->tableServer->userName == QStringLiteral("Meera");
    }));
    order.close();

    // By order id: a take-away order reads its status from the order itself;
    // an order that is gone gives the empty state.
    storeOrder("TA-1", -1, 40.0, 4, "BILL_PRINTED");
    storeLine("TA-1", 1, 1, 9, 1);
    TableOrderCubit takeaway;
    // Take-away orders have no table row to take a status from. The tableId stays -1, and
    // BILL_PRINTED on the order becomes billPrinted in the state.
    zt_testing::await(takeaway.loadItemsByOrderId(QStringLiteral("TA-1")));
    EXPECT_EQ(takeaway.current().tableId, -1);
    EXPECT_EQ(takeaway.current().status, zt_core::TableStatus::billPrinted);
    // The same cubit is loaded again on purpose: the order, lines and status of TA-1 must be
    // cleared and not left standing when the new id is not found.
    zt_testing::await(takeaway.loadItemsByOrderId(QStringLiteral("GONE")));
    EXPECT_FALSE(takeaway.current().orderId);
    EXPECT_TRUE(takeaway.current().isEmpty());
    takeaway.close();
}

TEST_F(OnlineAndTableUseCasesTest, TableOrderVoidStoresAReferenceFirstAndSendsOneRecordPerTicket) {
    storeTable(4, "T4", 4, "ORDER_RUNNING");
    storeOrder("OR-4", 4, 300.0);
    // Ticket 2 is stored before ticket 1 and has two lines, at positions 1 and 2. This makes the
    // grouping and the order of the records visible in the checks below.
    storeLine("OR-4", 2, 1, 7, 2);
    storeLine("OR-4", 1, 1, 8, 1);
    storeLine("OR-4", 2, 2, 9, 3);
    TableOrderCubit order;
    std::vector<TableOrderCubitState> seen;
    QObject::connect(&order, &zt_core::StateNotifier::stateChanged, [&] { seen.push_back(order.state()); });
    zt_testing::await(order.loadItemsByTableId(4));
    // The selection below looks lines up by product, so all three must have been read first.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return order.current().items.size() == 3; }));
    EXPECT_EQ(order.current().status, zt_core::TableStatus::orderRunning);

    order.toggleVoidMode();
    for (const qint64 product : {7, 8, 9}) order.addVoidItem(lineOf(order.current(), product));
    // The line of product 9 has a quantity of 3, so asking to void 5 gives 3. More than was
    // ordered cannot be voided.
    order.setVoidQty(lineOf(order.current(), 9), 5);
    ASSERT_EQ(order.current().voidItems.size(), 3u);
    EXPECT_DOUBLE_EQ(order.current().voidItems[2].qty, 3) << "capped at the line";

    // Drops the states from loading and selecting, so that the loading and success states found
    // below can only come from the submission.
    seen.clear();
    zt_testing::await(order.submitVoid(zt_core::AmountDetail::zero()));
    // Two tickets are voided with a single post, which leaves no point where one ticket is
    // accepted and the other refused.
    EXPECT_EQ(voidPosts(), 1u);
    const auto stored = zt_testing::await(use<zt_database::OrderDao>()->getActiveOrdersByTable(4));
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(stored[0].orderRefID && !stored[0].orderRefID->isEmpty()) << "a new reference id is stored";
    // Points into the list of seen states, so the event loop must not run until the checks on it
    // are done: another state could make the list move its elements. The loop goes through the
    // whole list because a later re-read may follow the success.
    const TableOrderVoidKotSuccess* success = nullptr;
    bool loadingSeen = false;
    for (const auto& s : seen) {
        loadingSeen = loadingSeen || std::holds_alternative<TableOrderVoidKotLoading>(s);
        if (const auto* ok = std::get_if<TableOrderVoidKotSuccess>(&s)) success = ok;
    }
    EXPECT_TRUE(loadingSeen);
    ASSERT_NE(success, nullptr);
    EXPECT_FALSE(success->isVoidMode);
    EXPECT_TRUE(success->voidItems.empty());
    ASSERT_EQ(success->syncData.size(), 2u);
    // Records follow the order in which tickets first appear in the selection, not their numbers.
    // Products 7, 8 and 9 are on tickets 2, 1 and 2, which gives ticket 2 with two products and
    // then ticket 1 with one.
    EXPECT_EQ(success->syncData[0].kotNumber, 2);
    EXPECT_EQ(success->syncData[0].productsList.size(), 2u);
    EXPECT_EQ(success->syncData[1].kotNumber, 1);
    for (const auto& record : success->syncData) {
        EXPECT_EQ(record.orderRefID, stored[0].orderRefID) << "the new id in every record";
        EXPECT_EQ(record.tableID, 4);
    }
    order.close();
}

TEST_F(OnlineAndTableUseCasesTest, ARefusedVoidKeepsTheSelection) {
    storeTable(4, "T4", 4, "ORDER_RUNNING");
    storeOrder("OR-4", 4, 100.0, 4, "ORDER_RUNNING", QStringLiteral("REF-4"));
    storeLine("OR-4", 1, 1, 7, 2);
    TableOrderCubit order;
    zt_testing::await(order.loadItemsByTableId(4));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return order.current().items.size() == 1; }));
    order.toggleVoidMode();
    order.addVoidItem(order.current().items.front());
    // Taken away after the order has loaded, so that the failure comes from the submission itself
    // and the selection is already in place.
    prefs()->removeKey(QStringLiteral("store_id"));
    // A re-read of the load may still land after the failure: look at every
    // state the submission emitted.
    std::optional<TableOrderVoidKotError> failed;
    QObject::connect(&order, &zt_core::StateNotifier::stateChanged, [&] {
        // Keeps a copy of the error, because the cubit's current state may already have been
        // replaced by the time it is checked.
        if (const auto* e = std::get_if<TableOrderVoidKotError>(&order.state())) failed = *e;
    });
    zt_testing::await(order.submitVoid(zt_core::AmountDetail::zero()));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->error, "Store ID not found for KOT void sync");
    EXPECT_TRUE(failed->isVoidMode);
    ASSERT_EQ(failed->voidItems.size(), 1u);
    // The order already had a reference id, and the selected items carry it.
    EXPECT_EQ(failed->voidItems[0].orderRefID, "REF-4");
    EXPECT_TRUE(order.current().isVoidMode) << "the selection stays";
    EXPECT_EQ(order.current().voidItems.size(), 1u);
    // The missing store is noticed before the post is made, so the server knows nothing of the
    // void and the user can submit the same selection again.
    EXPECT_EQ(voidPosts(), 0u);
    order.close();
}

namespace {

// Every state the table operations holder emits, in order.
struct OperationStates {
    // The handler keeps a pointer to this object, so it must stay where it was created and not be
    // copied or moved. Using the bloc as context ends the connection when the bloc goes.
    explicit OperationStates(TableOperationsBloc& bloc) {
        QObject::connect(&bloc, &zt_core::StateNotifier::stateChanged, &bloc,
                         [this, &bloc] { seen.push_back(bloc.state()); });
    }
    // Looks at the newest state alone and gives null if it is of another type. The pointer is good
    // until the list changes, that is until the next event is run.
    template <typename S>
    const S* last() const {
        return seen.empty() ? nullptr : std::get_if<S>(&seen.back());
    }
    // An empty list does not count as settled. Right after the list is cleared, a wait on this
    // must first see the new event produce a state.
    bool settled() const {
        return !seen.empty() && !std::holds_alternative<TableOperationsLoading>(seen.back());
    }
    std::vector<TableOperationsState> seen;
};

}  // namespace

// The operations through their real use cases and the stored floor, with the
// picture each is started from taken before another change landed.
TEST_F(OnlineAndTableUseCasesTest, TableOperationsRunOnTheStoredFloorEvenFromAnOldPicture) {
    storeTable(5, "T5", 4);
    storeTable(6, "T6", 2);
    storeTable(7, "T7", 2);
    storeTable(8, "T8", 2);
    storeTable(9, "T9", 4, "ORDER_RUNNING");
    storeOrder("OR-9", 9, 60.0);
    storeTable(10, "T10", 4);
    auto service = std::make_shared<rodi_testing::RecordingSyncService>();
    TableOperationsBloc bloc(use<MergeTablesUseCase>(), use<SplitTablesUseCase>(), use<TransferTablesUseCase>(),
                             use<EmptyTablesUseCase>(), service);
    OperationStates states(bloc);
    // Clearing before the event is added keeps the end state of the previous event from ending the
    // wait at once.
    const auto run = [&](const TableOperationsEvent& event) {
        states.seen.clear();
        bloc.add(event);
        EXPECT_TRUE(zt_testing::spinUntil([&] { return states.settled(); }));
    };
    const auto pictureOf = [](qint64 id) {
        for (const TablesData& t : tablesNow()) {
            if (t.tableId == id) return t;
        }
        ADD_FAILURE() << "no table " << id;
        return TablesData{};
    };

    // Two merges into T5 set up on one picture of the floor keep both children.
    const TablesData five = pictureOf(5);
    run(MergeTablesEvent{{five, pictureOf(6)}});
    ASSERT_NE(states.last<MergeTablesSuccess>(), nullptr);
    EXPECT_EQ(states.last<MergeTablesSuccess>()->parentTableId, 5);
    EXPECT_EQ(states.last<MergeTablesSuccess>()->mergedTableIds, (std::vector<qint64>{6}));
    EXPECT_TRUE(std::holds_alternative<TableOperationsLoading>(states.seen.front()));
    run(MergeTablesEvent{{five, pictureOf(7)}});
    ASSERT_NE(states.last<MergeTablesSuccess>(), nullptr);
    EXPECT_EQ(states.last<MergeTablesSuccess>()->message, "Tables merged successfully.");
    EXPECT_EQ(states.last<MergeTablesSuccess>()->mergedTableIds, (std::vector<qint64>{6, 7}))
        << "the earlier child is reported too";
    // The seats grow with each merge from the stored value: 4 + 2 = 6, then 6 + 2 = 8. Counting
    // from the old picture would give 6 after the second merge.
    EXPECT_EQ(tableRow(5)->seatCountMax, 8);
    EXPECT_EQ(tableRow(6)->mergeParentTableID, 5);
    EXPECT_EQ(tableRow(7)->mergeParentTableID, 5);

    // A table taken since the picture was drawn refuses the merge; nothing is written.
    TablesData eight = pictureOf(8);
    // Written after the picture of T8 was taken, so the event carries a table that still looks
    // open. The refusal can only come from reading the stored status again.
    zt_testing::await(use<zt_database::TableDao>()->updateTableStatus("OCCUPIED", 8));
    run(MergeTablesEvent{{pictureOf(10), eight}});
    ASSERT_NE(states.last<TableOperationsError>(), nullptr);
    EXPECT_EQ(states.last<TableOperationsError>()->message, "Only empty tables can be merged");
    EXPECT_FALSE(tableRow(8)->isMerged);
    EXPECT_FALSE(tableRow(10)->mergedTableIds.has_value());

    // Transfer: a comment of blanks is refused at once, a good one is trimmed.
    run(TransferTablesEvent{9, 10, QStringLiteral("   ")});
    // The blank comment is caught before any work starts, so the error is the one state emitted
    // and the screen does not flash a loading state.
    ASSERT_EQ(states.seen.size(), 1u) << "no loading state";
    EXPECT_EQ(states.last<TableOperationsError>()->message, "Comment is required to transfer table.");
    EXPECT_EQ(ordersOf(9), 1u);
    // The comment is valid this time, so the refusal is about the target. T8 is still OCCUPIED
    // from the merge check above.
    run(TransferTablesEvent{9, 8, QStringLiteral("window seat")});
    EXPECT_EQ(states.last<TableOperationsError>()->message, "Select an empty table to transfer to")
        << "T8 was taken by a peer meanwhile";
    EXPECT_EQ(ordersOf(9), 1u);
    run(TransferTablesEvent{9, 10, QStringLiteral("  window seat ")});
    ASSERT_NE(states.last<TransferTablesSuccess>(), nullptr);
    EXPECT_EQ(states.last<TransferTablesSuccess>()->syncData, (TransferTableSyncData{9, 10, "window seat"}));
    EXPECT_EQ(ordersOf(10), 1u);

    // Split: the new table's id comes back in the record for the other terminals.
    run(SplitTablesEvent{pictureOf(9), QStringLiteral("T9-B"), 3});
    ASSERT_NE(states.last<SplitTablesSuccess>(), nullptr);
    // Copied out, because the next run clears the list that last() points into. The new table's id
    // is not fixed in this test, so its row is found through the returned record.
    const SplitTablesSuccess split = *states.last<SplitTablesSuccess>();
    EXPECT_EQ(split.message, "Table split successfully");
    EXPECT_EQ(split.syncData.tableID, 9);
    ASSERT_EQ(split.syncData.splitTables.size(), 1u);
    EXPECT_EQ(split.syncData.splitTables[0].capacity, 3);
    EXPECT_EQ(tableRow(split.syncData.splitTables[0].tableId)->name, "T9-B");
    // T9 kept its 4 seats when its order moved away, and 3 of them go to the new table, which
    // leaves 1.
    EXPECT_EQ(tableRow(9)->seatCountMax, 1);
    run(SplitTablesEvent{pictureOf(9), QString(), 1});
    EXPECT_EQ(states.last<TableOperationsError>()->message, "Table name cannot be empty");

    // Empty: the queued events of the table are dropped before the success.
    run(EmptyTablesEvent{{pictureOf(8)}});
    // T8 has no order, just the OCCUPIED status written earlier. Emptying it resets the row, and
    // no bill was printed on it, so the flag stays false.
    ASSERT_NE(states.last<EmptyTablesSuccess>(), nullptr);
    EXPECT_EQ(states.last<EmptyTablesSuccess>()->tableIds, (std::vector<qint64>{8}));
    EXPECT_FALSE(states.last<EmptyTablesSuccess>()->hasBillPrintedTable);
    EXPECT_TRUE(service->calls.contains("clearPendingEventsForTables 8")) << service->calls.join('|').toStdString();
    EXPECT_EQ(tableRow(8)->currentTableStatus, "OPEN");
}
