// Refunds of a saved order: the line builders and the state holder headless,
// and the booking through the real outbox, SQLite file and the simulator on
// loopback (a refund paid back is booked once and never lost).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/app/ui/orders/history/orders_page.h"
#include "rodi/domain/orders/order_detail_cubit.h"
#include "rodi/app/ui/orders/refund/refund_details_section.h"
#include "rodi/app/ui/orders/refund/refund_item_selection_page.h"
#include "rodi/domain/orders/refund/order_level_builder.h"
#include "rodi/domain/orders/refund/order_refund_cubit.h"
#include "use_cases_fixture.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_testing/test_support.h"
#include "zt_core/navigation/navigator.h"
#include "rodi/app/ui/payment/refund_payment_hooks.h"
#include "killed_till_run.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_core/json/map_parse.h"
#include "zt_network/config/network_module.h"
#include "zt_network/data/network/api_service.h"
#include "zt_testing/database/test_database.h"

namespace {

using zt_testing::await;
using zt_testing::spinUntil;

zt_core::OrderDetailItem refundLineOf(const char* subId, qint64 product, double quantity, double value) {
    zt_core::OrderDetailItem l;
    l.orderSubID = QString::fromLatin1(subId);
    l.productID = product;
    l.productName = QStringLiteral("Item %1").arg(product);
    l.quantityOrdered = quantity;
    l.productValue = value;
    l.itemSales = value;
    l.taxableValue = value;
    l.productActualPrice = quantity == 0 ? 0 : value / quantity;
    l.soldInValue = QStringLiteral("Piece");
    return l;
}

zt_core::RefundItem singleItem(qint64 id, const zt_core::OrderDetailItem& line) {
    zt_core::RefundItem item;
    item.id = id;
    item.name = line.productName;
    item.quantity = line.quantityOrdered;
    item.price = line.productActualPrice;
    item.item = line;
    return item;
}

// Masters held in memory: tax 1 and 2 on their own accounts, charge 5, discount 9,
// the sales, runtime-discount and rounding accounts.
rodi::RefundMasterSources memoryMasters() {
    rodi::RefundMasterSources s;
    s.taxesByIds = [](std::vector<qint64> ids) -> QCoro::Task<std::optional<std::vector<zt_core::TaxData>>> {
        std::vector<zt_core::TaxData> out;
        // The table answers in its own order, not the asked one.
        for (qint64 id : {qint64(1), qint64(2)}) {
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
            zt_core::TaxData t;
            t.id = id;
            t.name = QString::fromLatin1(id == 1 ? "CGST" : "SGST");
            out.push_back(t);
        }
        co_return out;
    };
    s.chargeById = [](qint64 id) -> QCoro::Task<std::optional<zt_core::ChargeData>> {
        if (id != 5 && id != 7) co_return std::nullopt;
        zt_core::ChargeData c;
        c.additionalChargeID = id;
        c.accountID = 50 + id;
        c.accountName = QStringLiteral("Charge %1").arg(id);
        c.appliedOnLevel = QStringLiteral("ORDER");
        co_return c;
    };
    s.discountById = [](qint64 id) -> QCoro::Task<std::optional<zt_core::DiscountItem>> {
        zt_core::DiscountItem d;
        d.id = id;
        d.accountId = 90 + id;
        d.accountName = QStringLiteral("Discount %1").arg(id);
        co_return d;
    };
    s.runtimeDiscountAccount = []() -> QCoro::Task<std::optional<zt_core::Account>> {
        zt_core::Account runtime;
        runtime.id = 77;
        runtime.name = QString::fromLatin1("RuntimeDiscount");
        runtime.type = QString::fromLatin1("ACC_DISCOUNT");
        co_return runtime;
    };
    s.accountByType = [](QString type) -> QCoro::Task<std::optional<zt_core::Account>> {
        co_return zt_core::Account{type == QLatin1String("ACC_SALES") ? 1 : 2, type, type};
    };
    return s;
}

std::shared_ptr<rodi::RefundMasters> masters() { return std::make_shared<rodi::RefundMasters>(memoryMasters()); }

rodi::RefundCounts countsOf(std::initializer_list<std::pair<qint64, double>> entries) {
    rodi::RefundCounts c;
    for (const auto& [id, q] : entries) c.set(id, q);
    return c;
}

TEST(RefundLineBuilders, LinesBundlesDiscountsTaxesAndRounding) {
    // 3 of 3, and 1 of 3 with a modifier of 3.
    zt_core::OrderDetailItem tea = refundLineOf("1", 101, 3, 300);
    zt_core::ModifierOrderItemDto sugar;
    sugar.modifierQuantity = 3;
    sugar.modifierValue = 30;
    sugar.modifierPrice = 30;
    tea.modifierArrayList = std::vector<zt_core::ModifierOrderItemDto>{sugar};
    const std::vector<zt_core::RefundItem> items{singleItem(1, tea)};
    auto all = await(rodi::buildRefundItemsHelper(items, countsOf({{1, 3}}), masters()));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].status, "ORST_CANCELLED");
    EXPECT_EQ(all[0].quantityOrdered, 0);
    EXPECT_EQ(all[0].itemSales, 0);
    EXPECT_EQ(all[0].modifiersList->front().modifierQuantity, 3) << "the whole line keeps its modifier";
    EXPECT_TRUE(await(rodi::buildRemainingItemsHelper(items, countsOf({{1, 3}}), masters())).empty());
    auto one = await(rodi::buildRefundItemsHelper(items, countsOf({{1, 1}}), masters()));
    EXPECT_EQ(one[0].modifiersList->front().modifierQuantity, 2);
    EXPECT_DOUBLE_EQ(one[0].modifiersList->front().modifierValue, 20);
    EXPECT_DOUBLE_EQ(one[0].modifiersList->front().modifierPrice, 20);
    EXPECT_EQ(one[0].status, "ORST_PARTIAL_CANCELLED");

    // A bundle line of 6 units for 2 bundles.
    zt_core::OrderDetailItem member = refundLineOf("2", 201, 6, 600);
    member.bundleId = 8;
    member.bundleSubId = 1;
    member.bundleAppliedQuantity = 2;
    zt_core::RefundItem bundle;
    bundle.id = 8;
    bundle.isBundle = true;
    bundle.quantity = 2;
    bundle.items = {member};
    struct BundleCase {
        double bundles;
        double x;
        qint64 left;
        const char* status;
    } bundleCases[] = {{1, 3, 1, "ORST_PARTIAL_CANCELLED"}, {2, 6, 0, "ORST_CANCELLED"}};
    for (const BundleCase& c : bundleCases) {
        auto lines = await(rodi::buildRefundItemsHelper({bundle}, countsOf({{8, c.bundles}}), masters()));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_DOUBLE_EQ(lines[0].voidQuantity, c.x) << c.bundles;
        EXPECT_DOUBLE_EQ(lines[0].quantityOrdered, 6 - c.x);
        EXPECT_EQ(lines[0].bundleQuantity, c.left);
        EXPECT_EQ(lines[0].status, c.status);
    }

    // Discounts at the till and from the master; taxes by id on their own accounts.
    zt_core::OrderDetailItem rice = refundLineOf("3", 301, 2, 200);
    rice.discountTotalValue = 30;
    rice.discountIDs = QStringLiteral("12_loyalty,-1,0");
    rice.discountNames = QStringLiteral("Points,Manual,Master");
    rice.discountValues = QStringLiteral("10,10,10");
    rice.discountType = QStringLiteral("ABSOLUTE,ABSOLUTE,ABSOLUTE");
    rice.discountPrices = QStringLiteral("10,10,10");
    rice.totalTaxValue = 18;
    rice.taxIDs = QStringLiteral("2,1");
    rice.taxNames = QStringLiteral("SGST,CGST");
    rice.taxPercentages = QStringLiteral("9%,9%");
    rice.taxValues = QStringLiteral("10,8");
    auto riceLines = await(rodi::buildRefundItemsHelper({singleItem(3, rice)}, countsOf({{3, 1}}), masters()));
    ASSERT_EQ(riceLines[0].discounts.size(), 3u);
    EXPECT_EQ(riceLines[0].discounts[0].accountName, "RuntimeDiscount");
    EXPECT_EQ(riceLines[0].discounts[1].accountName, "RuntimeDiscount");
    EXPECT_EQ(riceLines[0].discounts[2].accountName, "Discount 0");
    ASSERT_EQ(riceLines[0].taxes.size(), 2u);
    EXPECT_EQ(riceLines[0].taxes[0].taxID, 2);
    EXPECT_EQ(riceLines[0].taxes[0].accountID, 2);
    EXPECT_EQ(riceLines[0].taxes[0].accountName, "SGST") << "paired by id, not by the table's order";
    EXPECT_EQ(riceLines[0].taxes[1].accountName, "CGST");
    EXPECT_DOUBLE_EQ(riceLines[0].taxes[0].taxValue, 5) << "the rest after 1 of 2";
    QStringList taxEntries;
    for (const auto& a : riceLines[0].accountList) {
        if (a.accountType == "ACC_TAX") taxEntries << QStringLiteral("%1:%2:%3").arg(a.taxId).arg(a.accountID).arg(a.amount);
    }
    EXPECT_EQ(taxEntries, (QStringList{"2:2:5", "1:1:4"}));
    ASSERT_FALSE(riceLines[0].accountList.empty());
    EXPECT_EQ(riceLines[0].accountList[0].accountType, "ACC_SALES");
    EXPECT_DOUBLE_EQ(riceLines[0].accountList[0].amount, 100);

    // A malformed sub-id fails the build with the field named.
    zt_core::OrderDetailItem broken = refundLineOf("x", 401, 1, 10);
    EXPECT_THROW(await(rodi::buildRefundItemsHelper({singleItem(4, broken)}, countsOf({{4, 1}}), masters())),
                 rodi::RefundDataError);

    // Rounded orders and a full void with order charges of 10 and 5%.
    zt_core::OrderDetail order;
    order.summary.isOrderRounded = 1;
    order.summary.grossBill = 101;
    order.summary.rounding = 0.40;
    zt_core::OrderDetailItem part = refundLineOf("5", 501, 1, 30.20);
    zt_core::OrderDetailItem rest = refundLineOf("6", 502, 1, 70.40);
    const std::vector<zt_core::RefundItem> two{singleItem(5, part), singleItem(6, rest)};
    EXPECT_DOUBLE_EQ(rodi::calculateRunningValuesHelper(two, countsOf({{5, 1}}), order).amount, 31.00);
    EXPECT_DOUBLE_EQ(rodi::calculateRunningValuesHelper(two, {}, order).amount, 0);
    order.summary.isOrderRounded = 0;
    order.summary.additionalChargePrices = QStringLiteral("10,5%");
    EXPECT_DOUBLE_EQ(rodi::calculateRunningValuesHelper(two, countsOf({{5, 1}, {6, 1}}), order).amount, 115.60);
    EXPECT_FALSE(rodi::isFullOrderVoid(two, countsOf({{5, 1}, {6, 0.999}})));
    EXPECT_TRUE(rodi::isFullOrderVoid(two, countsOf({{5, 1}, {6, 0.99995}})));

    // Order-level charges 5, x, 7 pair 5 and 7 with the first two names.
    zt_core::OrderSummaryItem summary;
    summary.additionalChargeIDs = QStringLiteral("5,x,7");
    summary.additionalChargeNames = QStringLiteral("Service,Packing,Unused");
    summary.additionalChargeValue = QStringLiteral("10,5,1");
    summary.additionalChargePrices = QStringLiteral("10,5,1");
    const auto charges = await(rodi::buildOrderLevelChargeDetailsHelper(summary, masters()));
    ASSERT_EQ(charges.size(), 2u);
    EXPECT_EQ(charges[1].additionalChargeID, 7);
    EXPECT_EQ(charges[1].additionalChargeName, "Packing");
}


// A build asks each master once and hands out copies: every line of an order
// names the same taxes, and a later line must read them as the first did.
TEST(RefundLineBuilders, CachedMastersKeepTheirNames) {
    auto direct = await(memoryMasters().runtimeDiscountAccount());
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(direct->name, "RuntimeDiscount") << "source";
    auto cache = masters();
    auto first = await(cache->runtimeDiscountAccount());
    EXPECT_EQ(first->name, "RuntimeDiscount") << "first";
    for (int i = 0; i < 2; ++i) {
        auto again = await(cache->runtimeDiscountAccount());
        EXPECT_EQ(again->name, "RuntimeDiscount") << "cached, asked again " << i;
        auto tax = await(cache->tax(2));
        ASSERT_TRUE(tax.has_value());
        EXPECT_EQ(tax->name, "SGST") << "cached tax, asked again " << i;
    }
}

TEST(RefundPaymentSplits, TendersGiveBackWhatTheyStillHold) {
    const auto row = [](const char* type, double amount) {
        zt_core::OrderPaymentDetail p;
        p.paymentType = QString::fromLatin1(type);
        p.amount = amount;
        return p;
    };
    struct Case {
        const char* name;
        std::vector<zt_core::OrderPaymentDetail> rows;
        double amount;
        QStringList expected;
    } cases[] = {
        {"one tender", {row("PAYMENT_CASH", 500)}, 120, {"PAYMENT_CASH:120"}},
        {"two tenders", {row("PAYMENT_CASH", 300), row("PAYMENT_CARD", 200)}, 100, {"PAYMENT_CASH:300", "PAYMENT_CARD:200"}},
        {"no charge above 0", {row("PAYMENT_NO_CHARGE", 0)}, 10, {}},
        {"no charge at 0", {row("PAYMENT_NO_CHARGE", 0)}, 0, {"PAYMENT_NO_CHARGE:0"}},
        {"an earlier refund", {row("PAYMENT_CASH", 200), row("PAYMENT_CARD", 100), row("PAYMENT_CASH", -100)}, 100,
         {"PAYMENT_CASH:100", "PAYMENT_CARD:100"}},
        {"above every tender", {row("PAYMENT_CASH", 50)}, 80, {}},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const auto& s : rodi::buildRefundPaymentSplits(c.rows, c.amount)) got << QStringLiteral("%1:%2").arg(s.paymentId).arg(s.amount);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// ---- the holder and the booking, over the simulator ----

class OrderRefundTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        prefs = use<zt_core::AppPreference>();
        prefs->putString(QStringLiteral("device_no"), QStringLiteral("7"));
        prefs->putInt(QStringLiteral("lastRefundOrderID"), 4);
        prefs->putInt(QStringLiteral("chain_id"), 3);
        // 3 × 100 paid 200 cash and 100 card, booked in the back office.
        office->state().orders[kOrder] = {
            zt_core::Json{{"orderID", kOrder.toStdString()}, {"grossBill", 300},
                          {"productsList", zt_core::Json::array({{{"orderSubID", 1}, {"productID", 101}, {"productName", "Tea"},
                                                                  {"quantity", 3}, {"productValue", 300}, {"itemSales", 300}}})},
                          {"paymentList", zt_core::Json::array({{{"paymentType", "PAYMENT_CASH"}, {"amount", 200}},
                                                                {{"paymentType", "PAYMENT_CARD"}, {"amount", 100}}})}},
            QByteArray(R"({"invoiceNumber":"S11-000041","orderSummary":{"storeID":11,"orderID":"7-41"}})")};
    }

    static zt_core::OrderDetail savedOrder() {
        zt_core::OrderDetail d;
        d.summary.orderID = kOrder;
        d.summary.storeID = 11;
        d.summary.grossBill = 300;
        d.summary.invoiceNumber = QStringLiteral("S11-000041");
        zt_core::GroupedOrderDetailItem group;
        group.items = {refundLineOf("1", 101, 3, 300)};
        d.items = {group};
        zt_core::OrderPaymentDetail cash, card;
        cash.paymentType = QStringLiteral("PAYMENT_CASH");
        cash.amount = 200;
        card.paymentType = QStringLiteral("PAYMENT_CARD");
        card.amount = 100;
        d.payments = {cash, card};
        return d;
    }
    static std::vector<zt_core::OrderPayment> cashBack(double amount) {
        zt_core::OrderPayment p;
        p.paymentType = QStringLiteral("PAYMENT_CASH");
        p.paymentName = QStringLiteral("Cash");
        p.amount = amount;
        return {p};
    }
    std::unique_ptr<rodi::OrderRefundCubit> holder() {
        const zt_core::OrderDetail d = savedOrder();
        return std::make_unique<rodi::OrderRefundCubit>(zt_core::buildRefundItems(d.items), d, std::nullopt,
                                                        rodi::OrderRefundServices::fromLocator());
    }
    std::vector<zt_core::Json> refundPosts() const {
        std::vector<zt_core::Json> out;
        for (const auto& r : office->requests("PUT", QStringLiteral("v1/merchant/*/order/cancel"))) {
            out.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return out;
    }
    // A refund whose post failed waits in the outbox. Its key.
    QString refundWaitingInTheOutbox() {
        office->addFault(QStringLiteral("PUT v1/merchant/*/order/cancel=status:503"));
        QString key;
        {
            auto cubit = holder();
            refundOne(*cubit);
            EXPECT_TRUE(cubit->state().isQueued);
            key = cubit->state().refundOrderId.value_or(QString());
        }
        office->clearFaults();
        return key;
    }
    // As that, and another order has taken its id on the back office meanwhile.
    QString refundWaitingUnderATakenId() {
        const QString key = refundWaitingInTheOutbox();
        office->state().refunds[QStringLiteral("7-99")].push_back({key, 1, zt_core::Json::object()});
        return key;
    }
    std::optional<zt_database::SyncOutboxRecord> task(const QString& key) {
        return await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(key));
    }
    // The refund page's services with the money paid back whole in cash (the
    // payment screen is not the part under test) and the real success page,
    // over a shown root whose first page stands for the home screen.
    rodi::RefundPageServices paidBackInCashOnRealPages(std::function<void(const zt_core::PaymentRequest&)> seen = {}) {
        rodi::RefundPageServices services = rodi::RefundPageServices::fromLocator();
        services.pay = [seen](QWidget*, zt_core::PaymentRequest request,
                              std::optional<zt_core::SelectedCustomer>) -> QCoro::Task<rodi::RefundPaymentOutcome> {
            if (seen) seen(request);
            zt_payment::ZTPaymentSuccess paid;
            paid.payments = cashBack(request.amountDetail.total());
            co_return rodi::RefundPaymentOutcome{QVariant::fromValue(paid), std::nullopt};
        };
        rodi::installRefundPageHooks();
        services.showSuccess = rodi::RefundPageServices::fromLocator().showSuccess;
        showScope({}, homeStandIn(), 1280, 800);
        return services;
    }
    // One of the three teas chosen by keys on the page's card, then Enter.
    void refundOneTeaByKeys(rodi::RefundItemSelectionPage* page) {
        QWidget* card = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (card = page->findChild<QWidget*>("refundItemCard")) && card->isVisible(); }));
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Space);
        QTest::keyClick(card, Qt::Key_Minus);
        QTest::keyClick(card, Qt::Key_Minus);
        ASSERT_EQ(page->refundButton()->text(), "Refund 1 Item");
        ASSERT_TRUE(spinUntil([&] { return !page->cubit()->state().refundItems.empty(); }, 5000));
        QTest::keyClick(page, Qt::Key_Return);
    }
    qint64 counter() const { return prefs->getInt(QStringLiteral("lastRefundOrderID"), 0).value_or(0); }
    // Refunds 1 unit, paid back 100 in cash, and waits for the outcome.
    void refundOne(rodi::OrderRefundCubit& cubit) {
        cubit.startRefund(cubit.state().items.front().id);
        cubit.setRefundQuantity(cubit.state().items.front().id, 1);
        zt_logging::runGuarded(cubit.refundOrder(savedOrder(), cashBack(100), std::nullopt), QStringLiteral("test"));
        ASSERT_TRUE(spinUntil([&] { return !cubit.state().isLoading && (cubit.state().isSuccess || cubit.state().isQueued ||
                                                                        cubit.state().errorMessage); },
                              30000));
    }

    static inline const QString kOrder = QStringLiteral("7-41");
    std::shared_ptr<zt_core::AppPreference> prefs;
};

TEST_F(OrderRefundTest, SelectionRulesAndTheRequestsKeys) {
    auto cubit = holder();
    const qint64 id = cubit->state().items.front().id;
    cubit->increment(id, 3);
    EXPECT_EQ(*cubit->state().refundCounts.find(id), 2) << "absent counts as 1";
    cubit->increment(id, 3);
    cubit->increment(id, 3);
    EXPECT_EQ(*cubit->state().refundCounts.find(id), 3) << "at the maximum it stays";
    EXPECT_DOUBLE_EQ(cubit->state().totalRefundAmount, 300);
    cubit->setRefundQuantity(id, 0);
    EXPECT_FALSE(cubit->state().refundCounts.contains(id));
    cubit->decrement(id);
    EXPECT_FALSE(cubit->state().refundCounts.contains(id)) << "from 1 it goes";
    cubit->preselectByProductId({{101, 9}});
    EXPECT_EQ(*cubit->state().refundCounts.find(id), 3) << "capped at the maximum";
    cubit->preselectByProductId({{999, 1}});
    EXPECT_EQ(cubit->state().refundCounts.size(), 1u) << "unknown products change nothing";

    // A full refund: order-level lists and no rounding.
    const auto full = await(cubit->buildRequest(savedOrder(), cashBack(300), std::nullopt, {}));
    EXPECT_EQ(full.status, "ORST_CANCELLED");
    EXPECT_EQ(full.rounding, 0);
    const zt_core::Json body = full.toJson();
    for (const char* key : {"Status", "appVersion", "deviceID", "paymentType", "productAdditionalCharge", "rounding",
                            "roundingUpdate", "orderLevelAccounting", "additionalCharges", "voidRemarks", "timezone",
                            "discountValue", "grossBill", "invoiceNumber", "isNoCharge", "netBill", "orderID",
                            "payableAmount", "posDate", "voidUserID", "userName", "voidUserName", "voidAmount", "taxes",
                            "refundSettledTime", "refundStoreID", "voidTimeLocal", "refundOrderID", "refundPayments",
                            "refundsList"}) {
        EXPECT_TRUE(body.contains(key)) << key;
    }
    EXPECT_FALSE(body.contains("customers"));
    EXPECT_EQ(body["timezone"], "Asia/Kolkata");

    // Remaining lines of 70.30 on a rounded order.
    zt_core::OrderDetail rounded = savedOrder();
    rounded.summary.isOrderRounded = 1;
    rounded.summary.rounding = 0.40;
    zt_core::GroupedOrderDetailItem group;
    group.items = {refundLineOf("1", 101, 1, 29.70), refundLineOf("2", 102, 1, 70.30)};
    rounded.items = {group};
    rodi::OrderRefundCubit partial(zt_core::buildRefundItems(rounded.items), rounded, std::nullopt,
                                   rodi::OrderRefundServices::fromLocator());
    partial.startRefund(partial.state().items.front().id);
    const auto request = await(partial.buildRequest(rounded, cashBack(30), std::nullopt, {}));
    EXPECT_EQ(request.status, "ORST_PARTIAL_CANCELLED");
    EXPECT_DOUBLE_EQ(request.grossBill, 70);
    EXPECT_DOUBLE_EQ(request.payableAmount, 70);
    EXPECT_DOUBLE_EQ(request.rounding, -0.30);
    EXPECT_TRUE(request.additionalCharges.empty());
}

TEST_F(OrderRefundTest, ARefundIsBookedOnceStepsTheCounterOnceAndTheDetailShowsIt) {
    auto cubit = holder();
    refundOne(*cubit);
    ASSERT_TRUE(cubit->state().isSuccess) << cubit->state().errorMessage.value_or(QString()).toStdString();
    const auto posts = refundPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["refundOrderID"], "REF" + QString::number(QDate::currentDate().year()).toStdString() + "7-5");
    EXPECT_EQ(counter(), 5);
    EXPECT_EQ(office->state().refunds[kOrder].size(), 1u);
    const auto stored = task(cubit->state().refundOrderId.value_or(QString()));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->isSynced);

    // A second tap after success does nothing.
    await(cubit->refundOrder(savedOrder(), cashBack(100), std::nullopt));
    EXPECT_EQ(refundPosts().size(), 1u);
}

TEST_F(OrderRefundTest, AFailedPostWaitsInTheOutboxAndTheNextStartBooksItOnce) {
    office->addFault(QStringLiteral("PUT v1/merchant/*/order/cancel=status:503"));
    QString key;
    {
        auto cubit = holder();
        refundOne(*cubit);
        ASSERT_TRUE(cubit->state().isQueued);
        EXPECT_EQ(cubit->state().errorMessage.value_or(QString()), QString::fromLatin1(rodi::kRefundWaitingMessage));
        key = cubit->state().refundOrderId.value_or(QString());
        ASSERT_TRUE(task(key).has_value());
        EXPECT_FALSE(task(key)->isSynced);
        EXPECT_TRUE(await(use<zt_database::SyncOutboxDao>()->hasPendingRefundForOrderId(kOrder)));
        // The order's detail shows it waiting and offers no second refund.
        showScope({}, homeStandIn(), 800, 800);
        QWidget* home = scope->findChild<QWidget*>(QStringLiteral("homeStandIn"));
        ASSERT_NE(home, nullptr);
        auto* detail = new rodi::OrderDetailWidget(kOrder, savedOrder(), rodi::OrderScreenHolders{}, home);
        detail->resize(800, 800);
        detail->show();
        ASSERT_TRUE(spinUntil([&] {
            auto* note = detail->findChild<QLabel*>("orderDetailRefundWaiting");
            return note && note->isVisible();
        }, 5000));
        EXPECT_FALSE(detail->refundButton()->isEnabled());
        shoot("refund_waiting_detail.png");
        closeRoot();
    }
    EXPECT_TRUE(office->state().refunds[kOrder].empty());
    EXPECT_EQ(counter(), 4) << "nothing booked yet";
    office->clearFaults();
    // The next start: a new engine over the same file, an hour later.
    const auto engine = outboxAnHourLater();
    zt_sync::SyncEngine& nextStart = *engine;
    zt_data_source::registerOrderSyncHandlers(nextStart, zt_data_source::OrderSyncSources::fromLocator());
    await(nextStart.flush());
    EXPECT_TRUE(task(key)->isSynced);
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u);
    EXPECT_EQ(counter(), 5) << "one step for the booked refund";
    await(nextStart.flush());
    EXPECT_EQ(office->state().refunds[kOrder].size(), 1u);
    // The next refund takes the next id.
    auto cubit = holder();
    refundOne(*cubit);
    ASSERT_TRUE(cubit->state().isSuccess) << cubit->state().errorMessage.value_or(QString()).toStdString();
    EXPECT_NE(cubit->state().refundOrderId.value_or(QString()), key);
    EXPECT_EQ(office->state().refunds[kOrder].size(), 2u);
}

// A refund waiting in the outbox whose id another order took meanwhile: its
// send is refused as taken, the look-up shows the id is not this refund's
// own booking, and the same refund is booked under the next id instead of
// being sent under the taken one for ever.
TEST_F(OrderRefundTest, AnOutboxRefundWhoseIdIsTakenIsBookedUnderTheNextId) {
    const QString key = refundWaitingUnderATakenId();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(key.endsWith(QStringLiteral("7-5"))) << key.toStdString();
    // The till's one outbox sends it.
    await(use<zt_data_source::OutboxQueue>()->flush());
    EXPECT_FALSE(task(key).has_value()) << "moved to the next id, not copied";
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u);
    const QString booked = office->state().refunds[kOrder].front().refundId;
    EXPECT_NE(booked, key);
    EXPECT_TRUE(booked.endsWith(QStringLiteral("7-6"))) << booked.toStdString();
    ASSERT_TRUE(task(booked).has_value());
    EXPECT_TRUE(task(booked)->isSynced) << "done, not retried for ever";
    EXPECT_EQ(counter(), 6);
    await(use<zt_data_source::OutboxQueue>()->flush());
    EXPECT_EQ(office->state().refunds[kOrder].size(), 1u) << "booked once";
}

// The outbox moves a refund whose id is taken to the next id, and the post
// under the next id fails (the network gone): the failure is the moved
// task's, so it waits its turn like any other instead of being due again at
// once and posted over and over.
TEST_F(OrderRefundTest, AMovedOutboxRefundWhosePostFailsWaitsItsTurn) {
    const QString key = refundWaitingUnderATakenId();
    if (HasFatalFailure()) return;
    // The refusal of the taken id comes through; every post after it fails.
    bool cut = false;
    office->setRequestLog([&](const QString& line) {
        if (cut || !line.contains(QStringLiteral("order/cancel"))) return;
        cut = true;
        office->addFault(QStringLiteral("PUT v1/merchant/*/order/cancel=status:503"));
    });
    const QDateTime before = QDateTime::currentDateTime();
    await(use<zt_data_source::OutboxQueue>()->flush());
    office->setRequestLog({});
    ASSERT_TRUE(cut);
    EXPECT_FALSE(task(key).has_value()) << "moved to the next id";
    const QString moved = key.left(key.lastIndexOf(QLatin1Char('-')) + 1) + QStringLiteral("6");
    const auto waiting = task(moved);
    ASSERT_TRUE(waiting.has_value());
    EXPECT_FALSE(waiting->isSynced);
    EXPECT_TRUE(waiting->lastError.has_value()) << "the failed post is the moved task's";
    EXPECT_GE(waiting->retryCount, 1);
    ASSERT_TRUE(waiting->nextRetryAt.has_value()) << "due again at once: posted over and over";
    EXPECT_GT(*waiting->nextRetryAt, before.addSecs(20));
    EXPECT_TRUE(office->state().refunds[kOrder].empty());

    // Its turn, the network back: booked once under the id it was moved to.
    office->clearFaults();
    const auto engine = outboxAnHourLater();
    zt_sync::SyncEngine& nextStart = *engine;
    zt_data_source::registerOrderSyncHandlers(nextStart, zt_data_source::OrderSyncSources::fromLocator());
    await(nextStart.flush());
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u);
    EXPECT_EQ(office->state().refunds[kOrder].front().refundId, moved);
    EXPECT_TRUE(task(moved)->isSynced);
}

// The outbox renumbers a refund whose id another order took, and the post
// under the new id is booked with its answer lost; the look-up that would
// have found it is down too. The task already holds the new id, so the next
// start sends it under that id and the back office answers with its booking:
// one refund, under the new id, never renumbered a second time.
TEST_F(OrderRefundTest, ARenumberedRefundWhoseAnswerIsLostIsFoundBookedUnderItsNewId) {
    const QString key = refundWaitingUnderATakenId();
    if (HasFatalFailure()) return;
    const QString moved = key.left(key.lastIndexOf(QLatin1Char('-')) + 1) + QStringLiteral("6");
    backoffice_sim::Fault lost = *backoffice_sim::Fault::parse(QStringLiteral("PUT v1/merchant/*/order/cancel=commit-drop"));
    lost.bodyHas = QByteArray("\"refundOrderID\":\"") + moved.toUtf8() + '"';
    office->addFault(lost);
    // Once the booking's answer is lost, the order look-ups fail as well.
    bool dropped = false;
    office->setRequestLog([&](const QString& line) {
        if (dropped || !line.contains(QStringLiteral("order/cancel")) || !line.contains(QStringLiteral("dropped"))) return;
        dropped = true;
        office->addFault(QStringLiteral("POST v1/merchant/*/orderDetail=status:503"));
    });
    await(use<zt_data_source::OutboxQueue>()->flush());
    office->setRequestLog({});
    ASSERT_TRUE(dropped);
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u) << "booked, the answer lost";
    EXPECT_EQ(office->state().refunds[kOrder].front().refundId, moved);
    EXPECT_FALSE(task(key).has_value()) << "moved before the post under the new id";
    ASSERT_TRUE(task(moved).has_value());
    EXPECT_FALSE(task(moved)->isSynced) << "not known to be booked: the look-up failed";

    office->clearFaults();
    const auto engine = outboxAnHourLater();
    zt_data_source::registerOrderSyncHandlers(*engine, zt_data_source::OrderSyncSources::fromLocator());
    await(engine->flush());
    EXPECT_TRUE(task(moved)->isSynced) << task(moved)->lastError.value_or(QString()).toStdString();
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u) << "booked once";
    EXPECT_EQ(office->state().refunds[kOrder].front().refundId, moved);
    const QString third = key.left(key.lastIndexOf(QLatin1Char('-')) + 1) + QStringLiteral("7");
    for (const zt_core::Json& post : refundPosts())
        EXPECT_NE(zt_core::MapParse::parseString(post, "refundOrderID"), third) << "never renumbered again";
    EXPECT_FALSE(task(third).has_value());
    EXPECT_EQ(counter(), 6);
}

// A back office that refuses a repeat of its own booking as a taken id: a
// refund it booked with the answer lost is sent again from the outbox and
// refused "Refund Order ID Already Exist". While the order's look-up is down
// nobody knows whose booking the id is, so the refund is not renumbered (a
// second booking of one payout); once the look-up answers, it is found booked.
TEST_F(OrderRefundTest, ATakenIdIsNotRenumberedWhileNobodyKnowsWhoseItIs) {
    const QString key = refundWaitingInTheOutbox();
    if (HasFatalFailure()) return;
    office->state().rejectKnownOrderIds = true;
    // Booked by the back office, its answer lost on the way.
    office->state().refunds[kOrder].push_back({key, 100, zt_core::Json{{"refundOrderID", key.toStdString()}}});
    office->addFault(QStringLiteral("POST v1/merchant/*/orderDetail=status:503"));
    const auto engine = outboxAnHourLater();
    zt_data_source::registerOrderSyncHandlers(*engine, zt_data_source::OrderSyncSources::fromLocator());
    await(engine->flush());
    const QString next = key.left(key.lastIndexOf(QLatin1Char('-')) + 1) + QStringLiteral("6");
    ASSERT_TRUE(task(key).has_value()) << "kept under its own id";
    EXPECT_FALSE(task(key)->isSynced);
    EXPECT_FALSE(task(next).has_value()) << "not renumbered";
    for (const zt_core::Json& post : refundPosts())
        EXPECT_NE(zt_core::MapParse::parseString(post, "refundOrderID"), next);
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u) << "booked once";

    office->clearFaults();
    const auto later = outboxLater(7200);
    zt_data_source::registerOrderSyncHandlers(*later, zt_data_source::OrderSyncSources::fromLocator());
    await(later->flush());
    EXPECT_TRUE(task(key)->isSynced) << "found booked under its id";
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u) << "booked once";
    EXPECT_FALSE(task(next).has_value());
}

// The first post the same: its id refused as taken while the look-up of the
// order fails is this refund's own booking as likely as another's, so the
// refund waits under its id (posted under the next one it would be booked
// twice), and the outbox finds it booked once the back office answers.
TEST_F(OrderRefundTest, AFirstPostRefusedAsTakenWhileNobodyKnowsWhoseItIsWaitsUnderItsId) {
    office->state().rejectKnownOrderIds = true;
    const QString key = "REF" + QString::number(QDate::currentDate().year()) + "7-5";
    const QString next = key.left(key.lastIndexOf(QLatin1Char('-')) + 1) + QStringLiteral("6");
    // Booked by the back office on a post whose answer was lost.
    office->state().refunds[kOrder].push_back({key, 100, zt_core::Json{{"refundOrderID", key.toStdString()}}});
    office->addFault(QStringLiteral("POST v1/merchant/*/orderDetail=status:503"));
    {
        auto cubit = holder();
        refundOne(*cubit);
        EXPECT_FALSE(cubit->state().isSuccess);
        EXPECT_TRUE(cubit->state().isQueued) << cubit->state().errorMessage.value_or(QString()).toStdString();
        EXPECT_EQ(cubit->state().refundOrderId.value_or(QString()), key);
    }
    for (const zt_core::Json& post : refundPosts())
        EXPECT_NE(zt_core::MapParse::parseString(post, "refundOrderID"), next) << "not renumbered";
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u) << "booked once";
    ASSERT_TRUE(task(key).has_value()) << "kept under its own id";
    EXPECT_FALSE(task(next).has_value());

    office->clearFaults();
    const auto later = outboxAnHourLater();
    zt_data_source::registerOrderSyncHandlers(*later, zt_data_source::OrderSyncSources::fromLocator());
    await(later->flush());
    EXPECT_TRUE(task(key)->isSynced) << "found booked under its id";
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u) << "booked once";
}

// A back office that says its refusals inside a 200 ("status" false): a
// waiting refund it refuses for good (another refund took the order's whole
// total meanwhile) is stopped with the reason, not posted for ever; a
// refusal in the same form whose words say it passes keeps it waiting.
TEST_F(OrderRefundTest, AnOutboxRefundRefusedInsideASuccessIsStopped) {
    const QString key = refundWaitingInTheOutbox();
    if (HasFatalFailure()) return;
    const auto engine = outboxAnHourLater();
    zt_data_source::registerOrderSyncHandlers(*engine, zt_data_source::OrderSyncSources::fromLocator());
    office->state().refusesInsideASuccess = true;
    // For a while only: the task waits for the next send.
    office->addFault(backoffice_sim::Fault::answer("PUT", QStringLiteral("v1/merchant/*/order/cancel"), 200,
                                                   R"({"status": false, "message": "Refund service busy, try again later"})"));
    await(engine->flush());
    ASSERT_TRUE(task(key).has_value());
    EXPECT_FALSE(task(key)->isSynced);
    EXPECT_FALSE(zt_database::SyncOutboxDao::isStopped(*task(key)));
    office->clearFaults();

    office->state().refunds[kOrder].push_back({QStringLiteral("REF-ELSEWHERE"), 300, zt_core::Json::object()});
    const auto later = outboxLater(7200);
    zt_data_source::registerOrderSyncHandlers(*later, zt_data_source::OrderSyncSources::fromLocator());
    await(later->flush());
    const auto stopped = task(key);
    ASSERT_TRUE(stopped.has_value());
    EXPECT_FALSE(stopped->isSynced);
    EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(*stopped)) << stopped->lastError.value_or(QString()).toStdString();
    EXPECT_EQ(stopped->lastError.value_or(QString()), "Refund exceeds the order total");
    const size_t posted = refundPosts().size();
    await(later->flush());
    EXPECT_EQ(refundPosts().size(), posted) << "a stopped refund is not posted again";
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u) << "only the other refund is booked";
}

TEST_F(OrderRefundTest, ALostAnswerIsFoundBookedAndAnIdTakenByAnotherOrderMovesOn) {
    // Booked, the answer lost: the look-up finds it, nothing is posted again.
    office->addFault(QStringLiteral("PUT v1/merchant/*/order/cancel=commit-drop"));
    {
        auto cubit = holder();
        refundOne(*cubit);
        EXPECT_TRUE(cubit->state().isSuccess) << cubit->state().errorMessage.value_or(QString()).toStdString();
    }
    office->clearFaults();
    EXPECT_EQ(office->state().refunds[kOrder].size(), 1u);
    EXPECT_EQ(counter(), 5);

    // The next id is taken on another order: the same refund under the one after.
    office->state().refunds[QStringLiteral("7-99")].push_back(
        {"REF" + QString::number(QDate::currentDate().year()) + "7-6", 1, zt_core::Json::object()});
    auto cubit = holder();
    refundOne(*cubit);
    ASSERT_TRUE(cubit->state().isSuccess) << cubit->state().errorMessage.value_or(QString()).toStdString();
    EXPECT_TRUE(cubit->state().refundOrderId->endsWith("7-7"));
    EXPECT_EQ(counter(), 7);
    EXPECT_EQ(office->state().refunds[kOrder].size(), 2u);
    EXPECT_FALSE(task("REF" + QString::number(QDate::currentDate().year()) + "7-6").has_value()) << "renamed, not copied";
}


// The page over the real holder and outbox: keys pick and change, Enter pays
// back through the (stubbed) payment screen once, and the refund is booked.
TEST_F(OrderRefundTest, ThePageByKeyboardPaysBackOnceAndBooksTheRefund) {
    int payments = 0;
    std::optional<zt_core::PaymentRequest> asked;
    rodi::RefundPageServices services = paidBackInCashOnRealPages([&](const zt_core::PaymentRequest& request) {
        ++payments;
        asked = request;
    });
    auto* nav = scope->findChild<zt_core::Navigator*>();
    ASSERT_NE(nav, nullptr);
    auto* pagePtr = new rodi::RefundItemSelectionPage(savedOrder(), {}, false, nullptr, services);
    rodi::RefundItemSelectionPage& page = *pagePtr;
    nav->pushPage(pagePtr, QStringLiteral("refund"));
    settle(100);
    EXPECT_FALSE(page.refundButton()->isVisible());
    QWidget* card = page.findChild<QWidget*>("refundItemCard");
    ASSERT_NE(card, nullptr);
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Space);
    const qint64 id = page.cubit()->state().items.front().id;
    EXPECT_EQ(*page.cubit()->state().refundCounts.find(id), 3) << "Space picks the whole quantity";
    QTest::keyClick(card, Qt::Key_Minus);
    QTest::keyClick(card, Qt::Key_Minus);
    EXPECT_EQ(*page.cubit()->state().refundCounts.find(id), 1);
    QTest::keyClick(card, Qt::Key_Plus);
    QTest::keyClick(card, Qt::Key_Minus);
    EXPECT_EQ(page.refundButton()->text(), "Refund 1 Item");
    spinUntil([&] { return !page.cubit()->state().refundItems.empty(); }, 5000);
    shoot("refund_selection_1280.png");
    scope->resize(800, 800);
    shoot("refund_selection_800.png");

    QTest::keyClick(&page, Qt::Key_Return);
    QTest::keyClick(&page, Qt::Key_Return);  // a double tap
    ASSERT_TRUE(spinUntil([&] { return page.cubit()->state().isSuccess; }, 30000))
        << page.cubit()->state().errorMessage.value_or(QString()).toStdString();
    EXPECT_EQ(payments, 1);
    ASSERT_TRUE(asked.has_value());
    ASSERT_TRUE(asked->paymentSplits.has_value());
    QStringList splits;
    for (const auto& s : *asked->paymentSplits) splits << QStringLiteral("%1:%2").arg(s.paymentId).arg(s.amount);
    EXPECT_EQ(splits, (QStringList{"PAYMENT_CASH:200", "PAYMENT_CARD:100"}));
    EXPECT_EQ(asked->transactionType, "voidPayment");
    EXPECT_EQ(refundPosts().size(), 1u);
    EXPECT_EQ(office->state().refunds[kOrder].size(), 1u);
    EXPECT_FALSE(page.refundButton()->isVisible()) << "no second refund from this page";
    ASSERT_TRUE(spinUntil([&] { return scope->findChild<QWidget*>("orderSuccessRoute") != nullptr; }, 10000));
    shoot("refund_success.png");
}

// The outbox file refuses the refund's task and the post fails as well: the
// money went back with nothing that will send the refund, so the page says
// exactly that, with the figures to note down, never that it waits; the
// order then shows the refund paid out unbooked and offers no second one.
TEST_F(OrderRefundTest, ARefundNeitherKeptNorBookedIsSaidSoAndTheOrderShowsIt) {
    sql("CREATE TRIGGER refuse_refund_task BEFORE INSERT ON sync_outbox_entity "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    office->addFault(QStringLiteral("PUT v1/merchant/*/order/cancel=status:503"));
    rodi::RefundPageServices services = paidBackInCashOnRealPages();
    auto* nav = scope->findChild<zt_core::Navigator*>();
    ASSERT_NE(nav, nullptr);
    auto* page = new rodi::RefundItemSelectionPage(savedOrder(), {}, false, nullptr, services);
    nav->pushPage(page, QStringLiteral("refund"));
    refundOneTeaByKeys(page);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(spinUntil([&] { return page->cubit()->state().isUnkept; }, 30000))
        << page->cubit()->state().errorMessage.value_or(QString()).toStdString();
    const rodi::OrderRefundState& s = page->cubit()->state();
    EXPECT_FALSE(s.isQueued);
    const QString refundId = s.refundOrderId.value_or(QString());
    ASSERT_FALSE(refundId.isEmpty());
    ASSERT_TRUE(spinUntil([&] { return !snackBars().isEmpty(); }, 5000));
    const QString said = snackBars().join('|');
    EXPECT_TRUE(said.contains(QString::fromLatin1(rodi::kRefundUnkeptMessage))) << said.toStdString();
    for (const QString& figure : {refundId, kOrder, QStringLiteral("100")})
        EXPECT_TRUE(said.contains(figure)) << figure.toStdString() << " in " << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("waiting"))) << said.toStdString();
    EXPECT_FALSE(page->refundButton()->isVisible()) << "no second payout from this page";
    EXPECT_FALSE(task(refundId).has_value());
    EXPECT_TRUE(office->state().refunds[kOrder].empty());
    shoot("refund_unkept.png");

    // The order's detail, opened again: the refund paid out unbooked, and no
    // refund offered.
    sql("DROP TRIGGER refuse_refund_task");
    QWidget* home = scope->findChild<QWidget*>(QStringLiteral("homeStandIn"));
    ASSERT_NE(home, nullptr);
    auto* detail = new rodi::OrderDetailWidget(kOrder, savedOrder(), rodi::OrderScreenHolders{}, home);
    detail->resize(800, 800);
    detail->show();
    QLabel* note = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        note = detail->findChild<QLabel*>("orderDetailRefundWaiting");
        return note && note->isVisibleTo(detail);  // the home stands behind the refund page
    }, 5000));
    EXPECT_TRUE(note->text().contains(QStringLiteral("not booked"))) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(refundId)) << note->text().toStdString();
    EXPECT_FALSE(detail->refundButton()->isEnabled());

    // Booked after all (its answer was lost after the booking): the order's
    // detail on the back office lists it, so the note is forgotten, and the
    // preference with it.
    office->state().refunds[kOrder].push_back({refundId, 100, zt_core::Json::object()});
    auto* again = new rodi::OrderDetailWidget(kOrder, savedOrder(), rodi::OrderScreenHolders{}, home);
    again->resize(800, 800);
    again->show();
    EXPECT_TRUE(spinUntil([&] { return rodi::unkeptRefundsOf(*prefs, kOrder).empty(); }, 5000));
    EXPECT_FALSE(prefs->containKey(QString::fromLatin1(rodi::kUnkeptRefundsKey)));
    settle(100);
    auto* againNote = again->findChild<QLabel*>("orderDetailRefundWaiting");
    EXPECT_TRUE(!againNote || !againNote->isVisibleTo(again) || !againNote->text().contains(refundId));
}

// The outbox file refuses the refund's task, and its first post is refused
// because another order took its id: the money is paid back, so the same
// refund is posted under the next id and booked, never left spinning with
// nothing sent and nothing noted.
TEST_F(OrderRefundTest, ARefundNotKeptWhoseIdIsTakenIsBookedUnderTheNextId) {
    sql("CREATE TRIGGER refuse_refund_task BEFORE INSERT ON sync_outbox_entity "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    const QString year = QString::number(QDate::currentDate().year());
    office->state().refunds[QStringLiteral("7-99")].push_back({"REF" + year + "7-5", 1, zt_core::Json::object()});
    auto cubit = holder();
    refundOne(*cubit);
    if (HasFatalFailure()) return;
    const rodi::OrderRefundState& s = cubit->state();
    EXPECT_TRUE(s.isSuccess) << s.errorMessage.value_or(QString()).toStdString();
    EXPECT_TRUE(s.refundOrderId.value_or(QString()).endsWith(QStringLiteral("7-6")))
        << s.refundOrderId.value_or(QString()).toStdString();
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u) << "booked once";
    EXPECT_TRUE(rodi::unkeptRefundsOf(*prefs, kOrder).empty());
    sql("DROP TRIGGER refuse_refund_task");
}

// The refund's task is kept, but when its id is refused as taken the task
// cannot be moved to the next id: the refund stays under its kept task
// (waiting, the outbox renumbers it when it sends it), never posted under
// the next id beside a task that would book it a second time.
TEST_F(OrderRefundTest, ARefundWhoseTaskCannotMoveToTheNextIdWaitsAndIsBookedOnce) {
    sql("CREATE TRIGGER refuse_refund_rekey BEFORE UPDATE OF idempotency_key ON sync_outbox_entity "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    const QString year = QString::number(QDate::currentDate().year());
    const QString taken = "REF" + year + "7-5";
    office->state().refunds[QStringLiteral("7-99")].push_back({taken, 1, zt_core::Json::object()});
    {
        auto cubit = holder();
        refundOne(*cubit);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(cubit->state().isQueued) << cubit->state().errorMessage.value_or(QString()).toStdString();
        EXPECT_EQ(cubit->state().refundOrderId.value_or(QString()), taken);
    }
    EXPECT_TRUE(office->state().refunds[kOrder].empty());
    sql("DROP TRIGGER refuse_refund_rekey");
    await(use<zt_data_source::OutboxQueue>()->flush());
    await(use<zt_data_source::OutboxQueue>()->flush());
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u) << "booked once";
    const QString booked = office->state().refunds[kOrder].front().refundId;
    EXPECT_NE(booked, taken);
    EXPECT_FALSE(task(taken).has_value()) << "the outbox moved it to the id it booked it under";
    ASSERT_TRUE(task(booked).has_value());
    EXPECT_TRUE(task(booked)->isSynced);
}

// The refund sheet over the order, its post answered late: Escape and a
// tap beside the sheet while it posts leave it open, and the answer then
// puts the refunded tea back in stock once and opens the success screen.
TEST_F(OrderRefundTest, EscapeWhileTheRefundPostsLeavesTheSheetAndTheRestockFollowsOnce) {
    office->addFault(QStringLiteral("PUT v1/merchant/*/order/cancel=delay:1500"));
    rodi::RefundPageServices services = paidBackInCashOnRealPages();
    auto restocks = std::make_shared<int>(0);
    const auto stock = services.refund.updateInventory;
    services.refund.updateInventory = [restocks, stock](std::vector<zt_core::InventoryUpdate> items) {
        ++*restocks;
        if (stock) stock(std::move(items));
    };
    QWidget* home = scope->findChild<QWidget*>(QStringLiteral("homeStandIn"));
    ASSERT_NE(home, nullptr);
    zt_logging::runGuarded(rodi::RefundItemSelectionPage::navigate(home, savedOrder(), {}, false, nullptr, services),
                           QStringLiteral("test"));
    QPointer<rodi::RefundItemSelectionPage> page;
    ASSERT_TRUE(spinUntil([&] {
        page = scope->findChild<rodi::RefundItemSelectionPage*>();
        return page && page->isVisible();
    }));
    refundOneTeaByKeys(page);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(spinUntil([&] { return page && page->cubit()->state().isLoading; }, 10000));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page.data(), Qt::Key_Escape);
    const QPoint beside(20, scope->height() / 2);
    if (QWidget* barrier = scope->childAt(beside)) QTest::mouseClick(barrier, Qt::LeftButton, {}, barrier->mapFrom(scope, beside));
    settle(100);
    ASSERT_TRUE(page) << "the sheet stays while the refund posts";
    EXPECT_TRUE(page->isVisible());
    ASSERT_TRUE(spinUntil([&] { return page && page->cubit()->state().isSuccess; }, 30000));
    ASSERT_TRUE(spinUntil([&] { return scope->findChild<QWidget*>("orderSuccessRoute") != nullptr; }, 10000));
    EXPECT_EQ(*restocks, 1);
    EXPECT_EQ(office->state().refunds[kOrder].size(), 1u);
}

// A search narrows the list, never the refund: in a store that refunds only
// whole orders every line stays chosen whatever is typed, and "Refund ALL"
// with partial refunds allowed chooses every line, also those hidden.
TEST_F(OrderRefundTest, ASearchNeverNarrowsAWholeRefund) {
    rodi::RefundPageServices services = paidBackInCashOnRealPages();
    auto* nav = scope->findChild<zt_core::Navigator*>();
    ASSERT_NE(nav, nullptr);
    zt_core::OrderDetail order = savedOrder();
    order.items.front().items.push_back(refundLineOf("2", 102, 1, 50));
    order.summary.grossBill = 350;
    order.payments.resize(1);
    order.payments.front().amount = 350;
    // Booked so too: 350, all of it in cash.
    zt_core::Json& booked = office->state().orders[kOrder].body;
    booked["grossBill"] = 350;
    booked["paymentList"] = zt_core::Json::array({{{"paymentType", "PAYMENT_CASH"}, {"amount", 350}}});
    const auto openWith = [&](bool fullOnly) {
        rodi::RefundPageServices s = services;
        s.storeFlag = [fullOnly](const char* key) {
            return fullOnly && QLatin1String(key) == QLatin1String("disablePartialOrderCancellation");
        };
        auto* page = new rodi::RefundItemSelectionPage(order, {}, false, nullptr, s);
        nav->pushPage(page, QStringLiteral("refund"));
        settle(100);
        QLineEdit* search = page->findChild<QWidget*>("refundSearch")->findChild<QLineEdit*>();
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("102"));
        settle(100);
        EXPECT_EQ(page->cubit()->state().filteredItems.size(), 1u) << "the search narrows the list";
        return page;
    };

    // "Refund ALL" over a narrowed list, partial refunds allowed.
    rodi::RefundItemSelectionPage* all = openWith(false);
    auto* refundAll = all->findChild<QCheckBox*>("refundAll");
    QTest::mouseClick(refundAll, Qt::LeftButton, {}, QPoint(8, refundAll->height() / 2));  // its box
    settle(50);
    EXPECT_EQ(all->cubit()->state().refundCounts.size(), 2u);
    EXPECT_EQ(all->refundButton()->text(), "Refund 2 Items");
    nav->pop();
    settle(100);

    // The full-only store: the search leaves both lines chosen, and the
    // refund posted gives back the whole order.
    rodi::RefundItemSelectionPage* page = openWith(true);
    ASSERT_TRUE(spinUntil([&] { return page->cubit()->state().refundCounts.size() == 2u; }, 3000))
        << page->cubit()->state().refundCounts.size();
    EXPECT_EQ(page->refundButton()->text(), "Refund 2 Items");
    ASSERT_TRUE(spinUntil([&] { return page->cubit()->state().refundItems.size() == 2u; }, 5000));
    QTest::keyClick(page, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return page->cubit()->state().isSuccess; }, 30000))
        << page->cubit()->state().errorMessage.value_or(QString()).toStdString();
    const auto posts = refundPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["Status"], "ORST_CANCELLED");
    EXPECT_EQ(posts[0]["refundsList"].size(), 2u);
}

// A line the cashier did not choose still goes into the request, as what
// is left on the order: a malformed one (a discount id that is no number, a
// sub id of text) stops the refund on its page, said plainly, before the
// payment screen could pay anything back.
TEST_F(OrderRefundTest, AMalformedLineLeftOnTheOrderStopsTheRefundBeforeAnyMoney) {
    int payments = 0;
    rodi::RefundPageServices services = paidBackInCashOnRealPages([&](const zt_core::PaymentRequest&) { ++payments; });
    auto* nav = scope->findChild<zt_core::Navigator*>();
    ASSERT_NE(nav, nullptr);
    const struct {
        const char* name;
        std::function<void(zt_core::OrderDetailItem&)> spoil;
    } cases[] = {
        {"a discount id that is no number",
         [](zt_core::OrderDetailItem& l) {
             l.discountTotalValue = 5;
             l.discountIDs = QStringLiteral("FESTIVE5");
             l.discountNames = QStringLiteral("Festive");
             l.discountValues = QStringLiteral("5");
             l.discountType = QStringLiteral("ABSOLUTE");
             l.discountPrices = QStringLiteral("5");
         }},
        {"a sub id of text", [](zt_core::OrderDetailItem& l) { l.orderSubID = QStringLiteral("x"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zt_core::OrderDetail order = savedOrder();
        zt_core::OrderDetailItem broken = refundLineOf("2", 102, 1, 50);
        c.spoil(broken);
        order.items.front().items.push_back(broken);
        auto* page = new rodi::RefundItemSelectionPage(order, {}, false, nullptr, services);
        nav->pushPage(page, QStringLiteral("refund"));
        QWidget* card = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (card = page->findChild<QWidget*>("refundItemCard")) && card->isVisible(); }));
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Space);  // the tea, whole; the spoilt line stays on the order
        ASSERT_EQ(page->refundButton()->text(), "Refund 1 Item");
        auto* said = page->findChild<QLabel*>("refundUnreadable");
        ASSERT_NE(said, nullptr);
        ASSERT_TRUE(spinUntil([&] { return said->isVisible(); }, 5000));
        EXPECT_EQ(said->text(), QString::fromLatin1(rodi::kRefundUnreadableMessage));
        EXPECT_FALSE(page->refundButton()->isEnabled());
        QTest::keyClick(page, Qt::Key_Return);
        QTest::mouseClick(page->refundButton(), Qt::LeftButton);
        settle(200);
        // The holder refuses it too, before any payment page.
        EXPECT_FALSE(await(page->cubit()->prepareRequest()));
        EXPECT_EQ(payments, 0) << "no payment screen, nothing paid back";
        EXPECT_TRUE(refundPosts().empty());
        EXPECT_FALSE(await(use<zt_database::SyncOutboxDao>()->hasPendingRefundForOrderId(kOrder)));
        nav->pop();
        settle(100);
    }
}

// A refund's Done comes back to the order history with the refunded order
// beside the list, read again as a whole: its lines left, the refunded line,
// the refunded amount and the tender that paid it back all come from one
// fresh answer, never the totals of the detail from before the refund.
TEST_F(OrderRefundTest, DoneShowsTheOrderReadAgainWithItsRefund) {
    rodi::RefundPageServices services = paidBackInCashOnRealPages();
    auto* nav = scope->findChild<zt_core::Navigator*>();
    ASSERT_NE(nav, nullptr);
    const auto shownDetail = [&]() -> rodi::OrderDetailWidget* {
        for (auto* body : scope->findChildren<rodi::OrderDetailWidget*>()) {
            if (body->isVisible() && body->detail().summary.orderID == kOrder) return body;
        }
        return nullptr;
    };
    // The history with the order as it was sold: three teas, no refund.
    nav->pushPage(rodi::OrdersPage::withBlocProvider(kOrder, true), QStringLiteral("/orders"));
    ASSERT_TRUE(spinUntil([&] { return shownDetail() != nullptr; }, 10000));
    EXPECT_EQ(shownDetail()->findChild<QWidget*>("refundDetailsSection"), nullptr);

    // One tea paid back from the refund page.
    auto* page = new rodi::RefundItemSelectionPage(savedOrder(), {}, false, nullptr, services);
    nav->pushPage(page, QStringLiteral("refund"));
    refundOneTeaByKeys(page);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(spinUntil([&] { return page->cubit()->state().isSuccess; }, 30000))
        << page->cubit()->state().errorMessage.value_or(QString()).toStdString();
    QPushButton* done = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        done = scope->findChild<QPushButton*>("orderSuccessMainButton");
        return done && done->isVisible();
    }, 30000));
    ASSERT_EQ(office->state().refunds[kOrder].size(), 1u);
    const std::size_t reads = office->requests("POST", QStringLiteral("v1/merchant/*/orderDetail")).size();
    QTest::mouseClick(done, Qt::LeftButton);

    // Back on the history: a new read of the order, and all of it shown.
    ASSERT_TRUE(spinUntil([&] {
        auto* history = qobject_cast<rodi::OrdersPage*>(nav->topRoute() ? nav->topRoute()->content() : nullptr);
        return history && shownDetail() && shownDetail()->detail().summary.voidAmount > 0;
    }, 15000));
    EXPECT_GT(office->requests("POST", QStringLiteral("v1/merchant/*/orderDetail")).size(), reads);
    rodi::OrderDetailWidget* body = shownDetail();
    EXPECT_DOUBLE_EQ(body->detail().summary.voidAmount, 100);
    auto* count = body->findChild<QLabel*>("orderDetailItemCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "1 Item") << "the line keeps its two teas";
    ASSERT_NE(body->findChild<QWidget*>("refundDetailsSection"), nullptr);
    auto* chip = body->findChild<QLabel*>("refundAmountChip");
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(chip->text().contains(QStringLiteral("100"))) << chip->text().toStdString();
    auto* line = body->findChild<QLabel*>("refundedLine");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->text().contains(QStringLiteral("Tea"))) << line->text().toStdString();
    QStringList blocks;
    for (auto* block : body->findChildren<QWidget*>("paymentBlock")) {
        auto* name = block->findChild<QLabel*>("paymentBlockName");
        if (name) blocks << name->text();
    }
    EXPECT_TRUE(blocks.contains(QStringLiteral("Cash Refunded"))) << blocks.join(", ").toStdString();
    EXPECT_TRUE(body->refundButton()->isEnabled()) << "two teas are left to refund";
    shoot("refund_done_detail.png");
}

// The count's dialog answers each time it is opened: Enter sets the count,
// a count above the line's is refused in place, Escape keeps the last one.
TEST_F(OrderRefundTest, TheQuantityDialogSetsTheCountEachTimeItIsOpened) {
    showScope({}, homeStandIn(), 1280, 800);
    auto* nav = scope->findChild<zt_core::Navigator*>();
    ASSERT_NE(nav, nullptr);
    auto* page = new rodi::RefundItemSelectionPage(savedOrder(), {}, false, nullptr,
                                                   rodi::RefundPageServices::fromLocator());
    nav->pushPage(page, QStringLiteral("refund"));
    settle(100);
    const qint64 id = page->cubit()->state().items.front().id;
    QWidget* card = page->findChild<QWidget*>("refundItemCard");
    ASSERT_NE(card, nullptr);
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Space);  // picked: the count's button shows
    ASSERT_TRUE(spinUntil([&] { return page->findChild<QPushButton*>("refundItemCount") != nullptr; }));
    const auto openDialog = [&]() -> QDialog* {
        auto* count = page->findChild<QPushButton*>("refundItemCount");
        if (!count) return nullptr;
        count->click();
        QDialog* dialog = nullptr;
        spinUntil([&] {
            for (auto* d : page->findChildren<QDialog*>("refundWholeQuantityDialog"))
                if (d->isVisible()) dialog = d;
            return dialog != nullptr;
        });
        return dialog;
    };
    for (const char* typed : {"2", "1"}) {
        SCOPED_TRACE(typed);
        QDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr) << "a second tap opens the dialog again";
        auto* field = dialog->findChild<QLineEdit*>("refundQuantityField");
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(typed));
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] {
            const double* c = page->cubit()->state().refundCounts.find(id);
            return c && *c == QString::fromLatin1(typed).toDouble();
        }, 10000));
    }
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    auto* field = dialog->findChild<QLineEdit*>("refundQuantityField");
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("9"));
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible()) << "9 is more than the line's 3";
    EXPECT_TRUE(dialog->findChild<QLabel*>("refundQuantityError")->isVisible());
    QPointer<QDialog> open = dialog;
    QTest::keyClick(field, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return !open; })) << "the dialog goes once its answer is read";
    EXPECT_EQ(*page->cubit()->state().refundCounts.find(id), 1);
    QPointer<QDialog> again = openDialog();
    ASSERT_NE(again, nullptr) << "Escape leaves the count's button working";
    again->reject();
    ASSERT_TRUE(spinUntil([&] { return !again; }));
}

TEST(RefundDetailsSectionTest, AmountCountAndLines) {
    zt_core::OrderDetail d;
    zt_core::OrderPaymentDetail paid, back;
    paid.amount = 500;
    back.amount = -120;
    d.payments = {paid, back};
    EXPECT_DOUBLE_EQ(rodi::RefundDetailsSection::refundAmountOf(d), 120);
    d.summary.voidAmount = 80;
    EXPECT_DOUBLE_EQ(rodi::RefundDetailsSection::refundAmountOf(d), 80);
    d.summary.voidAmount = 0;
    d.payments = {paid};
    EXPECT_DOUBLE_EQ(rodi::RefundDetailsSection::refundAmountOf(d), 0);
    zt_core::OrderDetailItem rice = refundLineOf("1", 1, 0, 0);
    rice.productName = QStringLiteral("Rice");
    rice.displayUnitName = QStringLiteral("kilogram");
    rice.voidQuantity = 2;
    EXPECT_EQ(rodi::RefundDetailsSection::lineText(rice), "2Kg × Rice");
    rice.voidQuantity = 1.5;
    EXPECT_EQ(rodi::RefundDetailsSection::lineText(rice), "1.5Kg × Rice");
    rice.voidTimeLocal = QStringLiteral("2026-12-18 10:00:00");
    EXPECT_EQ(rodi::RefundDetailsSection::trailText(rice), "Refunded on 2026-12-18 10:00:00");
    zt_core::GroupedOrderDetailItem plain, bundle;
    plain.items = {rice, rice};
    bundle.bundleId = 4;
    bundle.items = {rice, rice, rice};
    EXPECT_EQ(rodi::RefundDetailsSection::refundedItemCount({plain, bundle}), 3);
    rodi::RefundDetailsSection section(d, {plain, bundle}, false);
    EXPECT_EQ(section.findChild<QWidget*>("refundDetailsFold")->property("subtitle").toString(), "3 items refunded");
    EXPECT_EQ(section.findChild<QLabel*>("refundAmountChip"), nullptr);
}

TEST(RefundPageTexts, QuantityChecks) {
    using Page = rodi::RefundItemSelectionPage;
    EXPECT_EQ(Page::formatMaxQty(2), "02");
    EXPECT_EQ(Page::formatMaxQty(2.5), "2.5");
    EXPECT_EQ(Page::integerQuantityError(QStringLiteral("4"), 3).value_or(QString()), "Quantity Exceeds");
    EXPECT_FALSE(Page::integerQuantityError(QStringLiteral("0"), 3).has_value());
    EXPECT_EQ(Page::decimalQuantityError(QStringLiteral("3"), 2.5).value_or(QString()), "Enter quantity less than 2.5");
    EXPECT_EQ(Page::decimalQuantityError(QStringLiteral("0"), 2.5).value_or(QString()), "Quantity must be greater than 0");
    EXPECT_EQ(Page::decimalQuantityError(QStringLiteral("x"), 2.5).value_or(QString()), "Please enter a valid quantity");
}


// ---- a till killed between the payout and the post ----

// The fixture's order and payment, for the child that has no fixture.
struct RefundKillOrder : OrderRefundTest {
    using OrderRefundTest::cashBack;
    using OrderRefundTest::kOrder;
    using OrderRefundTest::savedOrder;
};

const char* const kRefundKillUrl = "ZT_REFUND_KILL_URL";
const char* const kRefundKillFirst = "ZT_REFUND_KILL_FIRST";
const char* const kRefundKillAfterPost = "ZT_REFUND_KILL_AFTER_POST";

// The till as a process of its own over the harness's folder: the first run
// pays back 100 of order 7-41 in cash, keeps the refund in the outbox and is
// killed before its post leaves, or after a post whose answer was lost; the
// next start's outbox sends what waits.
TEST(RefundKillChild, RefundsOrSendsTheOutbox) {
    const QString folder = rodi_testing::KilledTillRun::childFolder();
    if (folder.isEmpty()) GTEST_SKIP() << "run by the kill test only";
    const bool first = qEnvironmentVariableIsSet(kRefundKillFirst);
    rodi_testing::KilledTillChild till(folder, qEnvironmentVariable(kRefundKillUrl), !first);
    const auto& db = till.db;
    const auto& prefs = till.prefs;
    const auto& api = till.api;
    const auto& dao = till.dao;
    const auto& engine = till.engine;
    zt_data_source::registerOrderSyncHandlers(*engine, api, std::make_shared<zt_database::OrderDao>(db), prefs);
    if (!first) {
        ASSERT_TRUE(till.sendsAllThatWaits());
        return;
    }
    rodi::OrderRefundServices services;
    services.masters = memoryMasters();
    services.outbox = dao;
    services.queue = engine;
    services.preferences = prefs;
    services.ids = std::make_shared<zt_core::IDGenerator>(prefs, [] { return QStringLiteral("3"); });
    services.session = [] {
        rodi::OrderRefundSession session;
        session.deviceId = QStringLiteral("7");
        session.userId = QStringLiteral("2");
        session.userName = QStringLiteral("Anna");
        session.posDate = QStringLiteral("2026-12-19");
        session.storeId = 11;
        return session;
    };
    const bool afterPost = qEnvironmentVariableIsSet(kRefundKillAfterPost);
    services.post = [api, dao, afterPost](zt_core::VoidOrderRequest request)
        -> QCoro::Task<zt_core::Resource<zt_core::OrderRefundResponse>> {
        // Paid back and kept: the post never leaves, or its answer is lost.
        if (afterPost) {
            auto call = api->voidOrder(11, request);
            co_await std::move(call);
        }
        const auto kept = co_await dao->getByIdempotencyKey(request.refundOrderID);
        rodi_testing::KilledTillRun::writeMarker(kept ? request.refundOrderID : QStringLiteral("not kept"));
        spinUntil([] { return false; }, 120000);  // killed here
        co_return zt_core::Error<zt_core::OrderRefundResponse>{QStringLiteral("not killed")};
    };
    const zt_core::OrderDetail order = RefundKillOrder::savedOrder();
    rodi::OrderRefundCubit cubit(zt_core::buildRefundItems(order.items), order, std::nullopt, services);
    cubit.startRefund(cubit.state().items.front().id);
    cubit.setRefundQuantity(cubit.state().items.front().id, 1);
    await(cubit.refundOrder(order, RefundKillOrder::cashBack(100), std::nullopt));
    ADD_FAILURE() << "the post returned: " << cubit.state().errorMessage.value_or(QString()).toStdString();
}

TEST(RefundKillTest, ARefundPaidBackBeforeItsPostIsBookedOnceAfterASigkill) {
    for (const bool afterPost : {false, true}) {
        SCOPED_TRACE(afterPost ? "killed after a post whose answer was lost" : "killed before the post");
        backoffice_sim::BackOfficeOptions options;
        options.products = 10;
        backoffice_sim::BackOffice office(options);
        QString error;
        ASSERT_TRUE(office.start(&error)) << error.toStdString();
        if (afterPost) office.addFault(QStringLiteral("PUT v1/merchant/*/order/cancel=commit-drop"));
        const QString order = RefundKillOrder::kOrder;
        office.state().orders[order] = {
            zt_core::Json{{"orderID", order.toStdString()}, {"grossBill", 300},
                          {"paymentList", zt_core::Json::array({{{"paymentType", "PAYMENT_CASH"}, {"amount", 200}},
                                                                {{"paymentType", "PAYMENT_CARD"}, {"amount", 100}}})}},
            QByteArray(R"({"invoiceNumber":"S11-000041","orderSummary":{"storeID":11,"orderID":"7-41"}})")};
        rodi_testing::KilledTillRun till(QStringLiteral("RefundKillChild.*"),
                                         {{QString::fromLatin1(kRefundKillUrl), office.baseUrl().toString()}});
        const QString token = QStringLiteral("tok-killed-refund");
        office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        {
            zt_core::SharedPrefImpl::initSync(till.file(QStringLiteral("preferences.json")));
            zt_core::SharedPrefImpl preferences;
            preferences.putString(QStringLiteral("token"), token);
            preferences.putInt(QStringLiteral("chain_id"), 3);
            preferences.putString(QStringLiteral("device_no"), QStringLiteral("7"));
            preferences.putInt(QStringLiteral("lastRefundOrderID"), 4);
            zt_core::SharedPrefImpl::close();
        }
        rodi_testing::KilledTillRun::Variables first{{QString::fromLatin1(kRefundKillFirst), QStringLiteral("1")}};
        if (afterPost) first[QString::fromLatin1(kRefundKillAfterPost)] = QStringLiteral("1");
        ASSERT_TRUE(till.startAndWaitForMarker(first)) << till.firstOutput();
        const QString refundId = till.markerText();
        ASSERT_NE(refundId, "not kept");
        ASSERT_TRUE(till.kill());
        EXPECT_EQ(office.state().refunds[order].size(), afterPost ? 1u : 0u);

        office.clearFaults();
        EXPECT_EQ(till.runToEnd(), 0) << till.secondOutput();
        const auto posts = office.requests("PUT", QStringLiteral("v1/merchant/*/order/cancel"));
        rodi_testing::expectOnePostUnderItsKey(posts, afterPost, refundId);
        ASSERT_EQ(office.state().refunds[order].size(), 1u) << "booked once";
        EXPECT_EQ(office.state().refunds[order][0].refundId, refundId);
        EXPECT_DOUBLE_EQ(office.state().refunds[order][0].amount, 100);
        {
            zt_core::SharedPrefImpl::initSync(till.file(QStringLiteral("preferences.json")));
            zt_core::SharedPrefImpl preferences;
            EXPECT_EQ(preferences.getInt(QStringLiteral("lastRefundOrderID"), 0).value_or(0), 5) << "the counter stepped once";
            zt_core::SharedPrefImpl::close();
        }
        backoffice_sim::testing::expectNoFindings(office);
    }
}

}  // namespace
