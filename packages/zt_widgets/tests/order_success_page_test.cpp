/*
 * Checks the page shown after an order, a stock change, a hold, a refund or another finished task.
 * The model handed in is a variant, and the alternative it holds decides the body, the texts and
 * the action labels; the options carry title text and callbacks. The first test covers the plain
 * text functions without a page, and the others push pages on the fixture's navigator and read
 * labels by object name. Those names are therefore part of what the page must keep.
 */
#include <QLabel>
#include <QTest>

#include "widgets_fixture.h"
#include "zt_widgets/common/order_success_page.h"

using namespace zt_widgets;
using zt_core::StatusScreenModel;

namespace {

class OrderSuccess : public zt_widgets::testing::WidgetsFixture {
protected:
    // The page is pushed before events are processed, so that pending layout and show events have
    // run when a test reads labels or clicks them. Earlier pages stay on the navigator while later
    // ones are pushed.
    OrderSuccessPageWidget* show(StatusScreenModel model, OrderSuccessPageOptions options = {}) {
        auto* page = new OrderSuccessPageWidget(std::move(model), std::move(options));
        navigator->pushPage(page);
        QApplication::processEvents();
        return page;
    }
    // The marker tells a label that was not built from one that is there but empty.
    static QString text(QWidget* page, const char* name) {
        auto* l = page->findChild<QLabel*>(name);
        return l ? l->text() : QString("<none>");
    }
    // Gives the texts in child order, so the comparisons also fix the order of the actions. A page
    // without the bar gives an empty list, the same as a bar without labels.
    static QStringList actions(QWidget* page) {
        QStringList out;
        if (auto* bar = page->findChild<QWidget*>("successActions")) {
            for (auto* l : bar->findChildren<QLabel*>()) out << l->text();
        }
        return out;
    }
    static zt_core::OrderStatusModel order(QStringList names, std::optional<QString> time) {
        zt_core::OrderStatusModel m;
        m.orderSummary.orderID = QString("ORD-104");
        m.orderSummary.orderCreationTimeLocal = std::move(time);
        m.grossBill = 1250.5;
        m.paymentNames = std::move(names);
        return m;
    }
};

}  // namespace

TEST(OrderSuccessTexts, TimesPaymentsAndPlurals) {
    // Built without a time zone, so it is local time, and the expected hour holds on machines in
    // different zones. The two counts made from it differ by a factor of 1000, and the function
    // has to recognise both milliseconds and seconds.
    const QDateTime epoch = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    const struct {
        std::optional<QString> text;
        QString shown;
    } times[] = {
        {QString("2024-03-05T14:07"), "Mar 5, 2024, 02:07 PM"},
        {QString("2024-03-05T14:07:00.000"), "Mar 5, 2024, 02:07 PM"},
        {QString::number(epoch.toMSecsSinceEpoch()), "Mar 5, 2024, 02:07 PM"},
        {QString::number(epoch.toSecsSinceEpoch()), "Mar 5, 2024, 02:07 PM"},
        {QString("abc"), "abc"},
        {QString(""), "-"},
        {std::nullopt, "-"},
    };
    for (const auto& t : times) EXPECT_EQ(successTimeText(t.text), t.shown) << t.text.value_or("(none)").toStdString();
    EXPECT_EQ(successPaymentMethodsText({}), QString("-"));
    // Repeated names are merged and the first appearance sets the order.
    EXPECT_EQ(successPaymentMethodsText({"Cash", "Cash", "Card"}), QString("Cash, Card"));
    EXPECT_EQ(productWord(1), QString("Product"));
    EXPECT_EQ(itemWord(1), QString("Item"));
    // Zero takes the plural, as two does.
    for (qint64 n : {0, 2}) {
        EXPECT_EQ(productWord(n), QString("Products"));
        EXPECT_EQ(itemWord(n), QString("Items"));
    }
}

TEST_F(OrderSuccess, TheOrderBodyUsesTheEnglishDefaultsAndTheCallersActions) {
    int details = 0, printed = 0, pdf = 0;
    std::vector<StatusScreenModel> sent;
    OrderSuccessPageOptions o;
    o.onViewDetails = [&] { ++details; };
    o.onPrintReceipt = [&] { ++printed; };
    o.onViewInvoice = [&] { ++pdf; };
    o.onSendInvoice = [&](const StatusScreenModel& m) { sent.push_back(m); };
    auto* page = show(order({}, QString("2024-03-05T14:07")), o);
    EXPECT_EQ(text(page, "successTitle"), QString("Order Created!"));
    EXPECT_EQ(text(page, "tileOrderIdValue"), QString("ORD-104"));
    EXPECT_EQ(text(page, "tilePaymentValue"), QString("-"));
    EXPECT_EQ(text(page, "tileTimeValue"), QString("Mar 5, 2024, 02:07 PM"));
    EXPECT_EQ(actions(page), (QStringList{"View Details", "Print Receipt", "View PDF", "Send Invoice"}));
    const auto labels = page->findChild<QWidget*>("successActions")->findChildren<QLabel*>();
    // The labels themselves take the clicks. Three of them raise the counters and the fourth hands
    // over the page's model, which must still hold the order alternative.
    for (auto* l : labels) QTest::mouseClick(l, Qt::LeftButton);
    EXPECT_EQ(details + printed + pdf, 3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<zt_core::OrderStatusModel>(sent[0]));
    EXPECT_EQ(OrderSuccessPageWidget::animationAsset(page->model()), QString("assets/lottie/done.json"));
    ASSERT_TRUE(navigator->grab().save(screenshotPath("order_success_order.png")));

    // Labels given; actions absent do nothing.
    OrderSuccessPageOptions named;
    named.titleText = "Bestellung erstellt";
    auto* other = show(order({"Cash", "Cash"}, std::nullopt), named);
    EXPECT_EQ(text(other, "successTitle"), QString("Bestellung erstellt"));
    EXPECT_EQ(text(other, "tilePaymentValue"), QString("Cash"));
    EXPECT_EQ(text(other, "tileTimeValue"), QString("-"));
    // No callback is set here, and calling an empty std::function throws std::bad_function_call,
    // so the page has to test each one before use.
    for (auto* l : other->findChild<QWidget*>("successActions")->findChildren<QLabel*>()) {
        QTest::mouseClick(l, Qt::LeftButton);
    }
}

TEST_F(OrderSuccess, EachModelHasItsBody) {
    // An empty message falls back to "Stock Added", while a given one becomes the title. Products
    // and quantity choose their word separately: the second model has 2 products and 0 items.
    zt_core::AddStockStatusModel one{7, 1, 1, "Warehouse", ""};
    zt_core::AddStockStatusModel two{8, 2, 0, "", "Stock Transferred Successfully"};
    auto* single = show(one);
    EXPECT_EQ(text(single, "successTitle"), QString("Stock Added"));
    EXPECT_EQ(text(single, "stockProducts"), QString("Total Products : 1 Product"));
    EXPECT_EQ(text(single, "stockQuantity"), QString("Quantity 1 Item"));
    auto* plural = show(two);
    EXPECT_EQ(text(plural, "successTitle"), QString("Stock Transferred Successfully"));
    EXPECT_EQ(text(plural, "stockProducts"), QString("Total Products : 2 Products"));
    EXPECT_EQ(text(plural, "stockQuantity"), QString("Quantity 0 Items"));

    // With an empty hold id the label is not built at all, rather than shown without a number.
    auto* held = show(zt_core::HoldOrderSuccessParam{420, ""});
    EXPECT_EQ(text(held, "holdOrderId"), QString("<none>"));
    EXPECT_EQ(OrderSuccessPageWidget::animationAsset(held->model()), QString("assets/lottie/hold.json"));
    EXPECT_EQ(text(show(zt_core::HoldOrderSuccessParam{420, "H-9"}), "holdOrderId"), QString("Hold Order ID: H-9"));

    zt_core::RefundOrderSuccessParam refund;
    refund.totalRefunded = 600;
    // A time that cannot be read is shown as it came, and the order id left unset becomes a dash.
    refund.refundTime = "abc";
    refund.refundOrderId = QString("RF-1");
    auto* refunded = show(refund);
    EXPECT_EQ(text(refunded, "tileTimeValue"), QString("abc"));
    EXPECT_EQ(text(refunded, "tileOrderIdValue"), QString("-"));
    EXPECT_EQ(text(refunded, "tileRefundIdValue"), QString("RF-1"));
    EXPECT_EQ(actions(refunded), QStringList{"Print Refund Invoice"});

    // No actions for these bodies.
    const StatusScreenModel quiet[] = {zt_core::CreatePurchaseOrderStatusModel{"PO created", QString("PO-1"), "Acme", "Road", 3},
                                       zt_core::CreditSettlementSuccessModel{120},
                                       zt_core::CustomerBalanceStatusModel{500}};
    for (const auto& m : quiet) EXPECT_TRUE(actions(show(m)).isEmpty());

}
