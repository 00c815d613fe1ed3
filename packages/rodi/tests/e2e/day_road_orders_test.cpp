// The day's orders after the first sale, end to end on the real pages against
// the simulator on loopback and a real database file: a sale held, the till
// stopped and started again, another sale paid, the held one billed back
// and paid; and the refund of two lines of a sale paid by card and cash,
// through the order history, with the network or the printer gone on the
// way. Each step leaves a screenshot "retail_road_day_<road>_<step>.png".

#include <gtest/gtest.h>

#include "retail_road_fixture.h"
#include "rodi/app/ui/orders/hold_order/hold_order_page.h"
#include "rodi/app/ui/orders/hold_order/hold_order_tile.h"
#include "rodi/app/ui/orders/refund/refund_item_selection_page.h"
#include "rodi/app/ui/payment/external_payment_page.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/orders/refund/order_refund_cubit.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_widgets/payment/payable_amount_banner.h"
#include "zt_widgets/tests/widgets_fixture.h"

using namespace rodi;

namespace {

// The grid's tile of a product, or null.
ProductTile* tileOf(BillingPage* page, qint64 id) {
    for (ProductTile* tile : page->findChildren<ProductTile*>(QStringLiteral("productTile_%1").arg(id))) {
        if (tile->isVisible()) return tile;
    }
    return nullptr;
}

}  // namespace

class DayRoadOrdersTest : public RetailRoadTest {
protected:
    // The grid's first products sold by the piece at a price, one tap
    // each (no picker, no pack).
    static std::vector<zt_core::Product> plainProducts(BillingPage* page, std::size_t count) {
        std::vector<zt_core::Product> found;
        for (const zt_core::Product& p : *page->pageState().holders().products().products()) {
            const bool plain = p.price > 0 && !p.hasModifier.value_or(false) && !p.isProductGroupEnabled.value_or(false) &&
                               p.productType.value_or(QString()) != QLatin1String("BUNDLE");
            if (found.size() < count && plain) {
                found.push_back(p);
            }
        }
        return found;
    }
    // Taps the products into the cart, one tap each, and waits for its price.
    void addToCart(BillingPage* page, const std::vector<qint64>& ids) {
        BillingStateHolders& holders = page->pageState().holders();
        const std::size_t before = holders.cart().getCartItems().size();
        for (const qint64 id : ids) {
            ProductTile* tile = nullptr;
            ASSERT_TRUE(zt_testing::spinUntil([&] { return (tile = tileOf(page, id)) != nullptr; })) << id;
            QTest::mouseClick(tile, Qt::LeftButton);
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return holders.cart().getCartItems().size() == before + ids.size() &&
                   std::size_t(holders.calculateCart().state().lineAmountDetails.size()) == before + ids.size() &&
                   holders.calculateCart().state().amountDetail.total() > 0;
        })) << roadTrace();
    }
    // The tender tile of that title on the payment page tapped.
    void tapTender(PaymentPage* payment, const char* name) {
        // The tiles are laid out again when the pay type changes: the shown one.
        QLabel* title = nullptr;
        zt_testing::spinUntil([&] {
            for (auto* label : payment->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
                if (label->text() == QLatin1String(name) && label->isVisible()) title = label;
            }
            return title != nullptr;
        });
        ASSERT_NE(title, nullptr) << "no tender " << name << "\n" << roadTrace();
        QTest::mouseClick(title->parentWidget(), Qt::LeftButton);
    }
    // The whole bill in cash; ends when the sale is saved.
    void payInCash(BillingPage* page, const QString& shot) {
        PaymentPage* payment = roadProceedToPayment(page);
        ASSERT_NE(payment, nullptr) << roadTrace();
        settle(100);
        ASSERT_NO_FATAL_FAILURE(tapTender(payment, "Cash"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; })) << roadTrace();
        if (!shot.isEmpty()) roadShot(shot);
        QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
        ASSERT_TRUE(roadWaitSaved(page->pageState().holders().createOrder()))
            << roadSaveFailure(page->pageState().holders().createOrder());
    }
    // The posted sale orders of the store as the simulator recorded them.
    std::size_t salePosts() const { return office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(); }
    static qint64 heldCount() { return roadCount("SELECT COUNT(*) FROM hold_order_entity"); }

    // What the simulator holds of each order's refunds, all together.
    std::size_t refundsBooked() const {
        std::size_t n = 0;
        for (const auto& [order, refunds] : office->state().refunds) n += refunds.size();
        return n;
    }
    std::size_t refundPosts() const { return office->requests("PUT", QStringLiteral("v1/merchant/*/order/cancel")).size(); }
    std::size_t terminalUploads() const {
        return office->requests("POST", QStringLiteral("terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction")).size();
    }
    static qint64 stockOf(qint64 productId) {
        return roadCount(QStringLiteral("SELECT CAST(ROUND(inventory_amount * 1000) AS INTEGER) FROM product_entity "
                                        "WHERE product_i_d = '%1'").arg(productId).toStdString());
    }
    // The card tender tapped, the amount typed when given, and its sheet
    // accepted; the terminal's page followed until the tender is on the page
    // (its status checks stepped).
    void takeByCard(PaymentPage* payment, const QString& amount, const QString& shot) {
        ASSERT_NO_FATAL_FAILURE(tapTender(payment, "Card"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; })) << roadTrace();
        if (!amount.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(roadTypeAmount(payment, amount));
        }
        const std::size_t tendersAfter = payment->tenders().size() + 1;
        QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
        ExternalPaymentPage* terminal = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            terminal = roadShownNamed<ExternalPaymentPage>(QStringLiteral("externalPaymentPage"));
            return terminal != nullptr || payment->tenders().size() == tendersAfter;
        })) << roadTrace();
        if (terminal && !terminal->isAuthorizationView()) {
            if (QAbstractButton* start = roadShownNamed<QAbstractButton>(QStringLiteral("externalAccept"))) {
                QTest::mouseClick(start, Qt::LeftButton);
            }
        }
        if (!shot.isEmpty()) roadShot(shot);
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            if (terminalTimers->pendingCount() > 0) terminalTimers->advance(3000);
            return payment->tenders().size() == tendersAfter;
        }, 20000)) << roadTrace();
    }
    // What is left in cash, its sheet accepted as it opens.
    void takeRestInCash(PaymentPage* payment) {
        ASSERT_NO_FATAL_FAILURE(tapTender(payment, "Cash"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; })) << roadTrace();
        settle(200);
        ASSERT_NO_FATAL_FAILURE(
            roadTypeAmount(payment, QString::number(static_cast<double>(payment->remainingMinor()) / 100.0, 'f', 2)));
        QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->remainingMinor() == 0; })) << roadTrace();
    }
    // A sale of the products paid part by card on the store's terminal, the
    // rest in cash; ends on the success page with the sale booked.
    void sellByCardAndCash(BillingPage* page, double cardPart) {
        PaymentPage* payment = roadProceedToPayment(page);
        ASSERT_NE(payment, nullptr) << roadTrace();
        settle(100);
        QWidget* split = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (split = roadShownNamed<QWidget>(QStringLiteral("splitPayment"))) != nullptr; }))
            << roadTrace();
        QTest::mouseClick(split, Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->payType()->value() == zt_widgets::PayType::split; }));
        ASSERT_NO_FATAL_FAILURE(takeByCard(payment, QString::number(cardPart, 'f', 2), QStringLiteral("day_2b_card_sale")));
        ASSERT_NO_FATAL_FAILURE(takeRestInCash(payment));
        ASSERT_EQ(payment->tenders().size(), 2u);
        roadClick("confirmPaymentButton");
        ASSERT_TRUE(roadWaitSaved(page->pageState().holders().createOrder()))
            << roadSaveFailure(page->pageState().holders().createOrder());
        ASSERT_NE(roadWaitFor<OrderSuccessPage>(), nullptr) << roadTrace();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return printer->closedCount() == static_cast<int>(printer->connections().size()); }));
    }
    // From billing to the home by the drawer, the home's "All Orders", the
    // order's tile; the order's detail once it reads that order.
    OrderDetailWidget* openOrderFromHome(const QString& orderId) {
        roadClick("billingDrawerButton");
        if (roadWaitNamed("navigationDrawer") == nullptr) return nullptr;
        roadClick("drawerHome");
        if (!roadWaitRoute(QStringLiteral("/dashboard"))) return nullptr;
        roadClick("homeQuickAllOrders");
        // The list and the detail are built again as their reads end: each
        // is looked up afresh.
        const auto tileOfOrder = [&]() -> OrderHistoryTile* {
            for (auto* t : scope->findChildren<OrderHistoryTile*>()) {
                if (t->isVisible() && t->property("orderID").toString() == orderId) return t;
            }
            return nullptr;
        };
        if (!zt_testing::spinUntil([&] { return tileOfOrder() != nullptr; }, 15000)) return nullptr;
        const auto shownDetail = [&]() -> OrderDetailWidget* {
            OrderDetailWidget* detail = roadShown<OrderDetailWidget>();
            return detail && detail->detail().summary.orderID == orderId && detail->refundButton()->isEnabled() ? detail
                                                                                                                : nullptr;
        };
        // The newest order is shown beside the list at once; a tap on it
        // reads it again (and builds its detail anew). The first may not come
        // by itself, so it gets a window, not a wait stretched to the guard.
        zt_testing::spinWithin([&] { return shownDetail() != nullptr; }, 3000);
        if (!shownDetail()) {
            if (OrderHistoryTile* tile = tileOfOrder()) QTest::mouseClick(tile, Qt::LeftButton);
        }
        zt_testing::spinUntil([&] { return shownDetail() != nullptr; }, 15000);
        settle(300);
        return shownDetail();
    }
    // The refund page's card of that product ticked by a tap.
    RefundItemSelectionPage* tickForRefund(const std::vector<QString>& names) {
        auto* page = roadWaitFor<RefundItemSelectionPage>();
        if (!page) return nullptr;
        for (const QString& name : names) {
            QWidget* card = nullptr;
            zt_testing::spinUntil([&] {
                for (QWidget* c : page->findChildren<QWidget*>(QStringLiteral("refundItemCard"))) {
                    auto* label = c->findChild<QLabel*>(QStringLiteral("refundItemName"));
                    if (c->isVisible() && label && label->text() == name) card = c;
                }
                return card != nullptr;
            });
            if (!card) {
                ADD_FAILURE() << "no refund card " << name.toStdString();
                return nullptr;
            }
            QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() / 2));
        }
        return page;
    }

    // The refund road's sale and what it changed.
    struct RefundedSale {
        zt_core::Product first, second, kept;
        qint64 firstStock = 0, secondStock = 0;
        double cardPart = 0;
        double refunded = 0;
        QString orderId;
        std::size_t uploadsBefore = 0;
        std::size_t paperBefore = 0;
    };
    // The day's start, then a sale of three lines paid part by card on the
    // store's terminal (less than the first line), the rest in cash.
    void sellThreeLinesByCardAndCash(RefundedSale& sale) {
        ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
        BillingPage* billing = openBillingThroughCounter(QStringLiteral("day_2"));
        ASSERT_NE(billing, nullptr) << roadTrace();
        BillingStateHolders& holders = billing->pageState().holders();
        const std::vector<zt_core::Product> products = plainProducts(billing, 3);
        ASSERT_EQ(products.size(), 3u);
        sale.first = products[0];
        sale.second = products[1];
        sale.kept = products[2];
        sale.firstStock = stockOf(sale.first.id);
        sale.secondStock = stockOf(sale.second.id);
        ASSERT_NO_FATAL_FAILURE(addToCart(billing, {sale.first.id, sale.second.id, sale.kept.id}));
        double firstLine = 0;
        for (const auto& line : holders.cart().getCartItems()) {
            if (line->productId == sale.first.id) {
                firstLine = holders.calculateCart().state().lineAmountDetails.value(zt_core::lineItemKey(*line)).total();
            }
        }
        ASSERT_GT(firstLine, 2);
        // Less than the refunded lines: the refund takes back all of the
        // card's part and some cash.
        sale.cardPart = std::floor(firstLine / 2);
        zt_widgets::setUiTimersForTesting(terminalTimers);
        ASSERT_NO_FATAL_FAILURE(sellByCardAndCash(billing, sale.cardPart));
        ASSERT_EQ(office->state().orders.size(), 1u);
        sale.orderId = office->state().orders.begin()->first;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return stockOf(sale.first.id) < sale.firstStock && stockOf(sale.second.id) < sale.secondStock;
        })) << "the sale takes its stock: " << stockOf(sale.first.id) << " of " << sale.firstStock;
        sale.uploadsBefore = terminalUploads();
        ASSERT_NE(nextSale(billing), nullptr) << roadTrace();
    }
    // Home, All Orders, the order, Refund: the first two lines ticked and
    // paid back, the card's part voided on the terminal and the rest in
    // cash; `beforeConfirm` runs before the payment's confirmation.
    void refundTwoLines(RefundedSale& sale, const std::function<void()>& beforeConfirm = {}) {
        OrderDetailWidget* detail = openOrderFromHome(sale.orderId);
        ASSERT_NE(detail, nullptr) << roadTrace();
        roadShot("day_2c_order");
        // Its amounts as the sale posted them: each charge once, and outside
        // the subtotal (the road's lines carry the packing charge).
        {
            const zt_core::Json& posted = office->state().orders.begin()->second.body;
            const zt_core::AmountDetail shown = detail->detail().buildAmountDetail();
            const double lineCharges = posted.value("totalProductLevelAdditionalCharges", 0.0);
            EXPECT_GT(lineCharges, 0);
            const double charges = posted.value("totalChargeValue", 0.0) + lineCharges;
            EXPECT_EQ(zt_core::toMinorUnits(shown.totalCharge()), zt_core::toMinorUnits(charges));
            EXPECT_EQ(zt_core::toMinorUnits(shown.subtotal() - shown.totalDiscount() + shown.totalCharge()),
                      zt_core::toMinorUnits(posted.value("netBill", 0.0)));
        }
        QTest::mouseClick(detail->refundButton(), Qt::LeftButton);
        RefundItemSelectionPage* refund = tickForRefund({sale.first.name, sale.second.name});
        ASSERT_NE(refund, nullptr) << roadTrace();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return refund->cubit()->state().refundCounts.size() == 2; })) << roadTrace();
        sale.refunded = refund->cubit()->state().totalRefundAmount;
        ASSERT_GT(zt_core::toMinorUnits(sale.refunded), zt_core::toMinorUnits(sale.cardPart));
        roadShot("day_2d_refund_lines");
        sale.paperBefore = printer ? printer->connections().size() : 0;
        QTest::mouseClick(refund->refundButton(), Qt::LeftButton);

        PaymentPage* payment = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            payment = roadShown<PaymentPage>();
            return payment && payment->paymentView() && payment->paymentView()->isLoaded();
        })) << roadTrace();
        settle(100);
        roadShot("day_2e_refund_payment");
        ASSERT_NO_FATAL_FAILURE(takeByCard(payment, QString(), QStringLiteral("day_2f_card_void")));
        EXPECT_EQ(terminalUploads(), sale.uploadsBefore + 1) << "one void on the terminal";
        ASSERT_NO_FATAL_FAILURE(takeRestInCash(payment));
        ASSERT_EQ(payment->tenders().size(), 2u);
        roadShot("day_2g_paid_back");
        zt_widgets::setUiTimersForTesting(nullptr);
        if (beforeConfirm) beforeConfirm();
        roadClick("confirmPaymentButton");
    }
    // The refund as posted: its card and cash parts as the till sent them.
    void expectPostedParts(const RefundedSale& sale) {
        const auto posts = office->requests("PUT", QStringLiteral("v1/merchant/*/order/cancel"));
        ASSERT_FALSE(posts.empty());
        const zt_core::Json posted = zt_core::Json::parse(posts.back().body.toStdString());
        ASSERT_EQ(posted["refundPayments"].size(), 2u) << posted.dump();
        qint64 card = 0, cash = 0;
        for (const auto& p : posted["refundPayments"]) {
            const auto type = p.value("paymentType", std::string());
            (type == "PAYMENT_CARD" ? card : cash) += zt_core::toMinorUnits(std::abs(p.value("amount", 0.0)));
        }
        EXPECT_EQ(card, zt_core::toMinorUnits(sale.cardPart)) << posted.dump();
        EXPECT_EQ(cash, zt_core::toMinorUnits(sale.refunded - sale.cardPart)) << posted.dump();
        ASSERT_EQ(office->state().refunds[sale.orderId].size(), 1u) << "booked once";
        EXPECT_EQ(zt_core::toMinorUnits(office->state().refunds[sale.orderId].front().amount),
                  zt_core::toMinorUnits(sale.refunded));
    }
    bool stockIsBack(const RefundedSale& sale) {
        return zt_testing::spinUntil([&] {
            return stockOf(sale.first.id) == sale.firstStock && stockOf(sale.second.id) == sale.secondStock;
        });
    }
    // The documents printed from that connection on, as text.
    QString printedSince(std::size_t first) const {
        QStringList documents;
        const auto& connections = printer->connections();
        for (std::size_t i = first; i < connections.size(); ++i) {
            documents << backoffice_sim::EscPosDecoder::decode(connections[i].bytes).toText(48);
        }
        return documents.join(QStringLiteral("\n----\n"));
    }
    // How many void slips were printed from that connection on.
    int slipsSince(std::size_t first) const {
        return static_cast<int>(printedSince(first).count(QStringLiteral("Refund Invoice No.")));
    }
    // The printer's jobs have all ended.
    bool printerIdle() const {
        return zt_testing::spinUntil([&] { return printer->closedCount() == static_cast<int>(printer->connections().size()); });
    }

    std::shared_ptr<zt_widgets::testing::ManualUiTimers> terminalTimers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
};

// Road 1: a sale held, the till stopped and started again, the held sale
// still there; another sale paid; the held one billed back from "On Hold"
// and paid. Each sale is booked once, and nothing is left held.
TEST_F(DayRoadOrdersTest, AHeldSaleSurvivesAStopAndIsBilledBackAndPaidAfterAnotherSale) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    BillingPage* billing = openBillingThroughCounter(QStringLiteral("day_1"));
    ASSERT_NE(billing, nullptr) << roadTrace();
    const std::vector<zt_core::Product> products = plainProducts(billing, 3);
    ASSERT_EQ(products.size(), 3u);
    const std::vector<qint64> heldLines{products[0].id, products[1].id};
    const std::vector<qint64> paidLines{products[2].id};

    // The first customer's two lines, held by the cart's "Hold".
    ASSERT_NO_FATAL_FAILURE(addToCart(billing, heldLines));
    const double heldTotal = billing->pageState().holders().calculateCart().state().amountDetail.total();
    roadShot("day_1b_cart_to_hold");
    ASSERT_NO_FATAL_FAILURE(roadTapCartOption(QStringLiteral("Hold")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return heldCount() == 1; })) << roadTrace();
    ASSERT_NE(roadWaitNamed("orderSuccessPage"), nullptr) << roadTrace();
    roadShot("day_1c_held");
    const QString heldId = QString::fromStdString([] {
        return zt_testing::await(zt_database::DbHelper::instance().db()->run([](SQLite::Database& db) {
            return db.execAndGet("SELECT order_id FROM hold_order_entity").getString();
        }));
    }());
    ASSERT_TRUE(heldId.startsWith(QStringLiteral("TO"))) << heldId.toStdString();
    EXPECT_EQ(salePosts(), 0u) << "a held sale is not booked";

    // The till stops and starts again on the same file: the held sale is
    // the first thing the counter shows.
    closeRoot();
    QCoreApplication::processEvents();
    EXPECT_EQ(heldCount(), 1) << "kept in the file";
    showProgramRoot(1280, 800);
    clock.advance(1000);  // the splash's session check
    ASSERT_TRUE(roadWaitRoute(QStringLiteral("/dashboard"), 30000)) << roadTrace();
    // The counter is the one the till kept: the home's "Billing" opens the sale.
    QWidget* billingTile = roadWaitNamed("homeTileBilling");
    ASSERT_NE(billingTile, nullptr) << roadTrace();
    roadShot("day_1d_restarted_home");
    QTest::mouseClick(billingTile, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        billing = roadShown<BillingPage>();
        return billing && std::holds_alternative<BillingProductResult>(billing->pageState().holders().products().state());
    }, 60000)) << roadTrace();
    EXPECT_EQ(roadShown<zt_core::CounterSelectionWidget>(), nullptr) << "the counter is kept";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return billing->pageState().holdOrderCount() == 1; })) << roadTrace();
    QLabel* badge = roadShownNamed<QLabel>(QStringLiteral("holdPillCount"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->text().contains(QLatin1Char('1'))) << badge->text().toStdString();

    // The next customer's sale, paid in cash.
    ASSERT_NO_FATAL_FAILURE(addToCart(billing, paidLines));
    ASSERT_NO_FATAL_FAILURE(payInCash(billing, QStringLiteral("day_1e_other_sale")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == 1; })) << roadTrace();
    const QString otherSaleId = office->state().orders.begin()->first;
    ASSERT_NE(roadWaitFor<OrderSuccessPage>(), nullptr) << roadTrace();
    EXPECT_EQ(heldCount(), 1) << "the other sale leaves the held one alone";
    billing = nextSale(billing);
    ASSERT_NE(billing, nullptr) << roadTrace();

    // "On Hold": the held sale, billed back whole.
    QWidget* pill = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (pill = roadShownNamed<QWidget>(QStringLiteral("holdPill"))) != nullptr; }));
    QTest::mouseClick(pill, Qt::LeftButton);
    auto* held = roadWaitFor<HoldOrderPage>();
    ASSERT_NE(held, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return held->selected() && held->selected()->orderID == heldId; })) << roadTrace();
    roadShot("day_1f_on_hold");
    roadClick("holdOrderCreateBill");
    BillingPage* restored = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        restored = roadShown<BillingPage>();
        return restored && restored->pageState().holders().cart().getCartItems().size() == heldLines.size() &&
               restored->pageState().holders().calculateCart().state().amountDetail.total() > 0;
    }, 20000)) << roadTrace();
    EXPECT_EQ(restored->pageState().holders().cart().orderId.value_or(QString()), heldId);
    EXPECT_EQ(zt_core::toMinorUnits(restored->pageState().holders().calculateCart().state().amountDetail.total()),
              zt_core::toMinorUnits(heldTotal))
        << "priced as it was held";
    // The picture once the grid beside the restored cart has its products.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<BillingProductResult>(restored->pageState().holders().products().state());
    })) << roadTrace();
    roadShot("day_1g_restored");
    ASSERT_NO_FATAL_FAILURE(payInCash(restored, QString()));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == 2; })) << roadTrace();
    ASSERT_NE(roadWaitFor<OrderSuccessPage>(), nullptr) << roadTrace();
    roadShot("day_1h_paid");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return heldCount() == 0; })) << "billed, no longer held";

    // Booked once each: the held one under the id it was held with.
    settle(500);
    EXPECT_EQ(office->state().orders.size(), 2u);
    EXPECT_EQ(salePosts(), 2u);
    // The held sale is booked under an order id of its own (the held one
    // was temporary), with the lines and the total it was held with.
    EXPECT_EQ(office->state().orders.count(heldId), 0u);
    QString restoredId;
    for (const auto& [id, order] : office->state().orders) {
        if (id != otherSaleId) restoredId = id;
    }
    ASSERT_FALSE(restoredId.isEmpty());
    const zt_core::Json& stored = office->state().orders.at(restoredId).body;
    EXPECT_EQ(zt_core::toMinorUnits(stored.value("grossBill", 0.0)), zt_core::toMinorUnits(heldTotal));
    std::set<qint64> soldProducts;
    for (const auto& line : stored["productsList"]) soldProducts.insert(line.value("productID", qint64(0)));
    EXPECT_EQ(soldProducts, std::set<qint64>(heldLines.begin(), heldLines.end())) << stored["productsList"].dump();
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0);
}


// Road 2: a sale of three lines paid part by card on the store's terminal,
// the rest in cash; two of its lines refunded from the order history. The
// card's part goes back on the terminal, the rest in cash; the void slip
// prints once, the refund is booked once and the two products' stock is
// back where it was before the sale.
TEST_F(DayRoadOrdersTest, TwoLinesOfACardAndCashSaleRefundedThroughTheOrderHistory) {
    RefundedSale sale;
    ASSERT_NO_FATAL_FAILURE(sellThreeLinesByCardAndCash(sale));
    ASSERT_NO_FATAL_FAILURE(refundTwoLines(sale));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return refundsBooked() == 1; }, 20000)) << roadTrace();
    ASSERT_NE(roadWaitFor<OrderSuccessPage>(), nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return printer->connections().size() > sale.paperBefore; }, 15000))
        << roadPrintedText().toStdString();
    ASSERT_TRUE(printerIdle());
    settle(500);
    roadShot("day_2h_refunded");
    EXPECT_EQ(refundPosts(), 1u);
    ASSERT_NO_FATAL_FAILURE(expectPostedParts(sale));
    EXPECT_EQ(slipsSince(sale.paperBefore), 1) << "the void slip once:\n" << printedSince(sale.paperBefore).toStdString();
    EXPECT_TRUE(printedSince(sale.paperBefore).contains(QStringLiteral("drawer pulse"))) << "the drawer opens for the cash";
    EXPECT_EQ(terminalUploads(), sale.uploadsBefore + 1);
    EXPECT_TRUE(stockIsBack(sale)) << stockOf(sale.first.id) << " of " << sale.firstStock << ", "
                                   << stockOf(sale.second.id) << " of " << sale.secondStock;
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0);
}

// The refund's post is cut off (the connection dropped, nothing booked): the
// cashier is told it waits, the void slip prints all the same and the stock
// is back; the refund waits in the outbox, and once the network is back the
// next start's outbox books it, once, however often it runs.
TEST_F(DayRoadOrdersTest, ARefundWhosePostFoundNoNetworkWaitsInTheOutboxAndIsBookedOnceWhenItIsBack) {
    RefundedSale sale;
    ASSERT_NO_FATAL_FAILURE(sellThreeLinesByCardAndCash(sale));
    ASSERT_NO_FATAL_FAILURE(refundTwoLines(sale, [&] {
        ASSERT_TRUE(office->addFault(QStringLiteral("PUT v1/merchant/*/order/cancel=drop")));
    }));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return snackBars().contains(QString::fromLatin1(kRefundWaitingMessage));
    }, 30000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return printer->connections().size() > sale.paperBefore; }, 15000))
        << "the money went back: its slip prints " << roadPrintedText().toStdString();
    ASSERT_TRUE(printerIdle());
    roadShot("day_2_fault_network_waiting");
    EXPECT_EQ(refundsBooked(), 0u);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 1) << "kept to send";
    EXPECT_TRUE(stockIsBack(sale)) << "the goods are back on the shelf: " << stockOf(sale.first.id) << " of "
                                   << sale.firstStock;
    EXPECT_EQ(slipsSince(sale.paperBefore), 1) << "the void slip once:\n" << printedSince(sale.paperBefore).toStdString();

    // The network is back; the till's next start sends what waits.
    office->clearFaults();
    closeRoot();
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    zt_sync::SyncEngine nextStart(
        std::make_shared<zt_database::SyncOutboxDao>(zt_database::DbHelper::instance().db(), [later] { return later; }),
        [later] { return later; });
    zt_data_source::registerOrderSyncHandlers(nextStart, zt_data_source::OrderSyncSources::fromLocator());
    zt_testing::await(nextStart.flush());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return refundsBooked() == 1; }, 20000));
    zt_testing::await(nextStart.flush());
    EXPECT_EQ(refundsBooked(), 1u) << "booked once";
    ASSERT_NO_FATAL_FAILURE(expectPostedParts(sale));
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0);
    EXPECT_TRUE(stockIsBack(sale)) << "and not twice: " << stockOf(sale.first.id) << " of " << sale.firstStock;
}

// The printer is off when the void slip prints: the refund is booked all the
// same, the cashier is told and offered the reprint; with the printer back
// the reprint prints the slip once.
TEST_F(DayRoadOrdersTest, WithThePrinterOffTheVoidSlipIsReportedAndItsReprintPrintsOnceWhenItIsBack) {
    RefundedSale sale;
    ASSERT_NO_FATAL_FAILURE(sellThreeLinesByCardAndCash(sale));
    ASSERT_NO_FATAL_FAILURE(refundTwoLines(sale, [&] { printer.reset(); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return refundsBooked() == 1; }, 20000)) << roadTrace();
    // Told at once: the alert names the printer; the success page that
    // follows offers the slip again.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return snackBars().join(QLatin1Char(' ')).contains(QStringLiteral("print"), Qt::CaseInsensitive);
    }, 30000)) << roadTrace();
    QLabel* reprint = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (QLabel* label : scope->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == QLatin1String("Print Refund Invoice")) reprint = label;
        }
        return reprint != nullptr;
    }, 30000)) << "the reprint offered: " << roadTrace();
    roadShot("day_2_fault_printer_off");
    ASSERT_NO_FATAL_FAILURE(expectPostedParts(sale));

    printer = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(printerHost), printerPort);
    QString error;
    ASSERT_TRUE(printer->start(&error)) << error.toStdString();
    QTest::mouseClick(reprint, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return slipsSince(0) > 0; }, 15000)) << roadTrace();
    ASSERT_TRUE(printerIdle());
    // The picture waits for the first attempt's alert to leave: a "No printer
    // found" still shown after the reprint would then be the reprint's own.
    ASSERT_TRUE(roadAlertLeft(QStringLiteral("No printer found"))) << roadTrace();
    roadShot("day_2_fault_printer_back");
    EXPECT_EQ(slipsSince(0), 1) << "the slip once:\n" << printedSince(0).toStdString();
    EXPECT_EQ(refundsBooked(), 1u) << "a reprint books nothing";
    EXPECT_EQ(refundPosts(), 1u);
}
