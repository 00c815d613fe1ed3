// One order's detail as the cashier reads it and what its Refund button
// leads to, on the offscreen platform over the real database file: the line
// of a product with modifiers in full, a refunded payment drawn in red, the
// refund permission asked for an order of this store, a marketplace return
// already closed on the portal; and the detail holder keeping only the newest
// of two fetches in flight.

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <qcoro/qcorotimer.h>

#include "rodi/app/ui/orders/detail/order_detail_items.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/domain/orders/order_detail_cubit.h"
#include "rodi/domain/orders/unicommerce_return_cubit.h"
#include "use_cases_fixture.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/preference/app_preference.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/price_text.h"

using namespace rodi;

namespace {

zt_core::OrderPaymentDetail detailActionsPayment(const char* type, double amount) {
    zt_core::OrderPaymentDetail p;
    p.paymentType = QString::fromLatin1(type);
    p.amount = amount;
    return p;
}

// Two teas at 100 with 30 of modifiers, paid by card 100 + 50 and refunded 30.
zt_core::OrderDetail detailActionsTeaOrder(qint64 store = 11) {
    zt_core::OrderDetail d;
    d.summary.orderID = QStringLiteral("7-80");
    d.summary.storeID = store;
    d.summary.grossBill = 230;
    d.summary.paymentStatus = QStringLiteral("PAID");
    zt_core::OrderDetailItem tea;
    tea.productID = 101;
    tea.productName = QStringLiteral("Tea");
    tea.quantityOrdered = 2;
    tea.productActualPrice = 100;
    tea.totalModifierValue = 30;
    zt_core::GroupedOrderDetailItem plain;
    plain.items = {tea};
    d.items = {plain};
    d.payments = {detailActionsPayment("PAYMENT_CARD", 100), detailActionsPayment("PAYMENT_CARD", 50), detailActionsPayment("PAYMENT_CARD", -30)};
    return d;
}

// The texts of one row of the body, left to right: labels and amounts.
QString detailActionsRowText(QLayout* row) {
    QStringList parts;
    for (int i = 0; i < row->count(); ++i) {
        QWidget* w = row->itemAt(i)->widget();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            parts << label->text();
        } else if (auto* price = qobject_cast<zt_widgets::PriceTextWrapper*>(w)) {
            parts << price->priceText()->text();
        }
    }
    return parts.join(QString());
}

// The row of a line that holds its quantity label.
QLayout* detailActionsQuantityRow(QWidget* line) {
    auto* quantity = line->findChild<QLabel*>(QStringLiteral("orderDetailItemQuantity"));
    if (!quantity) return nullptr;
    for (QLayout* l : line->findChildren<QLayout*>()) {
        if (l->indexOf(quantity) >= 0) return l;
    }
    return nullptr;
}

}  // namespace

class OrderDetailActionsTest : public UseCaseTest {
protected:
    void TearDown() override {
        closeRoot();
        UseCaseTest::TearDown();
    }
    static void restrictRefunds() {
        zt_core::PermissionDTO refund;
        refund.permissionID = 4;  // the demo staff: Admin holds it, Anna (signed in) does not
        refund.permissionName = QStringLiteral("ENABLE_REFUND_ORDER");
        refund.displayName = QStringLiteral("Refund order");
        refund.permissionForOrg = QStringLiteral("store");
        refund.isActive = 0;  // not open to all: the grants decide
        zt_testing::await(use<zt_data_source::UserRepository>()->insertPermissions({refund}));
    }
};

// A weighed line as the back office answers it: 0.5 (the base quantity, in
// kilograms) at 3,050 a kilogram. The row reads the quantity at the unit
// price and, at the right, the line's total 1,525, never the price a kilogram.
TEST_F(OrderDetailActionsTest, AWeighedLineReadsItsQuantityAtItsPriceAKilogram) {
    QWidget* host = saleHostPage(800, 700);
    zt_core::OrderDetail d = detailActionsTeaOrder();
    d.summary.grossBill = 1525;
    zt_core::OrderDetailItem rice;
    rice.productID = 102;
    rice.productName = QStringLiteral("Basmati");
    rice.quantityOrdered = 0.5;
    rice.productActualPrice = 3050;
    rice.productValue = 1525;
    rice.itemSales = 1525;
    rice.soldInValue = QStringLiteral("Kilogram");
    d.items.front().items = {rice};
    d.payments = {detailActionsPayment("PAYMENT_CARD", 1525)};
    auto* body = new OrderDetailWidget(QStringLiteral("7-80"), d, OrderScreenHolders{}, host);
    body->resize(800, 700);
    body->show();
    settle(100);
    auto* line = body->findChild<OrderDetailSingleItem*>(QStringLiteral("orderDetailSingleItem"));
    ASSERT_NE(line, nullptr);
    QLayout* quantityRow = detailActionsQuantityRow(line);
    ASSERT_NE(quantityRow, nullptr);
    EXPECT_EQ(detailActionsRowText(quantityRow), QStringLiteral("0.5 × ₹3,050.00"));
    auto* total = line->findChild<zt_widgets::PriceTextWrapper*>(QStringLiteral("orderDetailItemTotal"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->priceText()->text(), QStringLiteral("₹1,525.00"));
    auto* gross = body->findChild<zt_widgets::PriceTextWrapper*>(QStringLiteral("orderDetailGrossBill"));
    ASSERT_NE(gross, nullptr);
    EXPECT_EQ(gross->priceText()->text(), QStringLiteral("₹1,525.00"));
    body->grab().save(screenshotPath(QStringLiteral("order_detail_weighed_line.png")));
}

TEST_F(OrderDetailActionsTest, TheLineReadsInFullAndTheRefundedPaymentIsRed) {
    QWidget* host = saleHostPage(800, 700);
    auto* body = new OrderDetailWidget(QStringLiteral("7-80"), detailActionsTeaOrder(), OrderScreenHolders{}, host);
    body->resize(800, 700);
    body->show();
    settle(100);

    auto* line = body->findChild<OrderDetailSingleItem*>(QStringLiteral("orderDetailSingleItem"));
    ASSERT_NE(line, nullptr);
    QLayout* quantityRow = detailActionsQuantityRow(line);
    ASSERT_NE(quantityRow, nullptr);
    EXPECT_EQ(detailActionsRowText(quantityRow), QStringLiteral("2 × ₹100.00")) << "the quantity and the unit price without modifiers";
    auto* total = line->findChild<zt_widgets::PriceTextWrapper*>(QStringLiteral("orderDetailItemTotal"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->priceText()->text(), QStringLiteral("₹230.00")) << "two teas with their modifiers";

    struct Case {
        const char* name;
        const char* amount;
        bool red;
    } cases[] = {{"Card", "₹150.00", false}, {"Card Refunded", "-₹30.00", true}};
    const auto blocks = body->findChildren<QWidget*>(QStringLiteral("paymentBlock"));
    ASSERT_EQ(blocks.size(), 2);
    const QColor red(0xD92D20);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        auto* name = blocks[static_cast<int>(i)]->findChild<QLabel*>(QStringLiteral("paymentBlockName"));
        auto* amount = blocks[static_cast<int>(i)]->findChild<zt_widgets::PriceTextWrapper*>(QStringLiteral("paymentBlockAmount"));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(name->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(amount->priceText()->text(), QString::fromUtf8(c.amount));
        EXPECT_EQ(amount->priceText()->textColor() == red, c.red);
        EXPECT_EQ(amount->priceText()->palette().color(QPalette::WindowText) == red, c.red) << "as it is drawn";
        EXPECT_EQ(name->styleSheet().contains(QStringLiteral("#D92D20")), c.red);
    }
    EXPECT_TRUE(body->grab().save(screenshotPath(QStringLiteral("order_detail_refunded_payment.png"))));
}

// The refund of an order of this store, or of another store not paid with
// "No Charge", goes through the refund permission: a key open to everyone
// lets the cashier straight to the refund page; a key the cashier does not
// hold asks another employee first, and cancelling that asks for nothing more.
TEST_F(OrderDetailActionsTest, RefundAsksTheRefundPermissionUnlessItIsOpenToAll) {
    downloadStaff();
    struct Case {
        const char* name;
        qint64 store;
        const char* tender;
        bool restricted;
    } cases[] = {{"this store, key open to all", 11, "PAYMENT_CARD", false},
                 {"this store, key not held", 11, "PAYMENT_NO_CHARGE", true},
                 {"another store by card, key not held", 12, "PAYMENT_CARD", true}};
    bool restricted = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.restricted && !restricted) {
            restrictRefunds();
            restricted = true;
        }
        QWidget* host = saleHostPage(800, 800);
        zt_core::OrderDetail order = detailActionsTeaOrder(c.store);
        order.payments = {detailActionsPayment(c.tender, 230)};
        auto* body = new OrderDetailWidget(QStringLiteral("7-80"), order, OrderScreenHolders{}, host);
        body->resize(800, 800);
        body->show();
        settle(50);
        body->refundButton()->click();
        if (!c.restricted) {
            EXPECT_NE(shown<QWidget>("refundItemSelectionPage"), nullptr);
            EXPECT_EQ(visibleOverlay("permissionAuthDialog"), nullptr);
        } else {
            auto* message = shown<QLabel>("permissionAuthMessage");
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->text(), QStringLiteral("Please authenticate with an authorised employee to refund this order."));
            EXPECT_EQ(shown<QWidget>("refundItemSelectionPage", 100), nullptr) << "not before the authorisation";
            if (c.store == 12) {
                EXPECT_TRUE(navigator().grab().save(screenshotPath(QStringLiteral("order_detail_refund_permission.png"))));
            }
            auto* cancel = shown<QPushButton>("permissionAuthCancel");
            ASSERT_NE(cancel, nullptr);
            cancel->click();
            settle(100);
            EXPECT_EQ(visibleOverlay("permissionAuthDialog"), nullptr);
            EXPECT_EQ(shown<QWidget>("refundItemSelectionPage", 100), nullptr) << "cancelled: no refund page";
        }
        EXPECT_FALSE(snackBars().contains(QStringLiteral("Refunds aren't available for cross-store orders paid with 'No Charge'.")));
        closeRoot();
    }
}

// A marketplace order whose return the portal has closed: the Refund button
// asks the portal for the order's return lines and says so, and opens no
// refund page.
TEST_F(OrderDetailActionsTest, AMarketplaceReturnClosedOnThePortalIsSaidSo) {
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableStoreUnicommerceIntegration"), 1);
    office->state().marketplaceCancellations[QStringLiteral("PI-80")] = zt_core::Json::array(
        {{{"productID", 101}, {"qty", 1}, {"returnType", "CUSTOMER_RETURN"}, {"returnStatus", "RETURN_NOTIFIED"}},
         {{"productID", 101}, {"qty", 1}, {"returnType", "RTO"}, {"returnStatus", "RETURN_CLOSED"}}});
    QWidget* host = saleHostPage(800, 800);
    UnicommerceReturnCubit returns;
    OrderScreenHolders holders;
    holders.unicommerce = &returns;
    zt_core::OrderDetail order = detailActionsTeaOrder();
    order.summary.PINumber = QStringLiteral("PI-80");
    order.summary.deliveryPlatform = QStringLiteral("Unicommerce");
    auto* body = new OrderDetailWidget(QStringLiteral("7-80"), order, holders, host);
    body->resize(800, 800);
    body->show();
    body->refundButton()->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("This order is already closed on the portal.")); },
                                      5000))
        << snackBars().join('|').toStdString();
    const auto asked = office->requests("POST", QStringLiteral("v1/merchant/*/fetchUnicommerceCancellationOrder"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked.front().body.indexOf("PI-80"), -1) << asked.front().body.toStdString();
    EXPECT_EQ(shown<QWidget>("refundItemSelectionPage", 200), nullptr);
}

// Of two fetches both waiting on the server, the newer one's answer is what
// the holder shows, whichever answers first: the older answer is dropped,
// and before the newer one comes the holder stays loading.
TEST_F(OrderDetailActionsTest, TheNewerOfTwoFetchesInFlightWins) {
    struct Gate {
        bool opened = false;
    };
    auto gates = std::make_shared<std::map<QString, std::vector<std::shared_ptr<Gate>>>>();
    OrderDetailServices services = OrderDetailServices::fromLocator();
    services.detail = [gates](zt_core::OrderDetailRequest r) -> QCoro::Task<zt_core::Resource<zt_core::OrderDetail>> {
        auto gate = std::make_shared<Gate>();
        (*gates)[r.orderID].push_back(gate);
        const int round = static_cast<int>((*gates)[r.orderID].size());
        while (!gate->opened) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        zt_core::OrderDetail d;
        d.summary.orderID = r.orderID;
        d.summary.orderRemarks = QStringLiteral("answer %1").arg(round);
        co_return zt_core::Result<zt_core::OrderDetail>{d};
    };
    OrderDetailCubit cubit(services);
    const auto shownOrder = [&cubit]() -> QString {
        if (std::holds_alternative<OrderDetailLoading>(cubit.state())) return QStringLiteral("loading");
        const auto* r = std::get_if<OrderDetailResult>(&cubit.state());
        return r ? r->detail.summary.orderID + QLatin1Char('/') + r->detail.summary.orderRemarks : QString();
    };
    const auto asked = [&gates](const char* order) { return (*gates)[QString::fromLatin1(order)].size(); };
    // Fetched and waiting on the server.
    const auto fetch = [&](const char* order, bool force) {
        const std::size_t before = asked(order);
        zt_logging::runGuarded(cubit.fetchOrderDetail({QString::fromLatin1(order), QStringLiteral("11")}, force),
                               QStringLiteral("test"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return asked(order) > before; })) << order;
    };
    const auto answer = [&gates](const char* order) { (*gates)[QString::fromLatin1(order)].back()->opened = true; };

    struct Case {
        const char* older;
        bool forceOlder;  // the order shown is fetched again only when forced
        const char* newer;
        bool newerAnswersFirst;
        const char* shown;
    } cases[] = {{"7-1", false, "7-2", true, "7-2/answer 1"},
                 {"7-2", true, "7-1", false, "7-1/answer 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newerAnswersFirst ? "the newer answers first" : "the older answers first");
        fetch(c.older, c.forceOlder);
        fetch(c.newer, false);
        answer(c.newerAnswersFirst ? c.newer : c.older);
        if (c.newerAnswersFirst) {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return shownOrder() == QLatin1String(c.shown); })) << shownOrder().toStdString();
        } else {
            zt_testing::spinUntil([] { return false; }, 150);
            EXPECT_EQ(shownOrder(), "loading") << "the older answer is not shown";
        }
        answer(c.newerAnswersFirst ? c.older : c.newer);
        if (!c.newerAnswersFirst) {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return shownOrder() == QLatin1String(c.shown); }));
        }
        zt_testing::spinUntil([] { return false; }, 150);
        EXPECT_EQ(shownOrder(), QLatin1String(c.shown)) << "the older answer is dropped";
    }
}

// A booked line read back shows what the back office named it (the product,
// the unit it was sold in, a modifier) as the text it is: markup in a name
// is shown, never drawn as bold, a link or a picture.
TEST(OrderDetailLinePlainText, NamesFromOutsideShowAsTheirOwnText) {
    zt_core::OrderDetailItem line;
    line.productName = QStringLiteral("<b>Tea</b> & <img src=x>");
    line.displayUnitName = QStringLiteral("<i>Box</i>");
    line.quantityOrdered = 2;
    line.productActualPrice = 60;
    zt_core::ModifierOrderItemDto sugar;
    sugar.modifierName = QStringLiteral("<a href=\"x\">Sugar</a>");
    sugar.modifierPrice = 5;
    line.modifierArrayList = std::vector<zt_core::ModifierOrderItemDto>{sugar};
    OrderDetailSingleItem item(line, false);
    const struct {
        const char* label;
        QString shows;
    } cases[] = {
        {"orderDetailItemName", line.productName},
        {"orderDetailItemQuantity", QStringLiteral("<i>box</i>")},
        {"orderDetailModifier", QStringLiteral("<a href=\"x\">Sugar</a>")},
    };
    for (const auto& c : cases) {
        auto* label = item.findChild<QLabel*>(QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr) << c.label;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << c.label;
        EXPECT_TRUE(label->text().contains(c.shows, Qt::CaseInsensitive)) << c.label << ": " << label->text().toStdString();
    }
}
