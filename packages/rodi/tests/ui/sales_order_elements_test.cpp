// The sales-order elements in a host window over orders kept by the
// back-office simulator on loopback: created, fulfilled, invoiced and
// returned through the real use cases, read back as the detail and the
// fulfilment list give them, with the session in a real SQLite file.

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/sales_order/sales_order_return_elements.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"
#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "sales_order_lines.h"
#include "use_cases_fixture.h"
#include "zt_core/models/customer/order_customer.h"
#include "zt_core/order_payload/create_sales_order_request.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/status_chip.h"

using namespace rodi;
using zt_core::Json;
using zt_testing::await;

namespace {

zt_core::NewOrderItem line(int subId, const char* name, double quantity, double price) {
    return rodi_testing::salesOrderLine(subId, name, quantity, price);
}

// Unwraps a use case's answer. Anything but a result is read as the error alternative: its message
// is recorded as a failure and a default T comes back, so the test runs on. Callers therefore
// assert that the data is there before they index or dereference it.
template <typename T>
T dataOf(const zt_core::Resource<T>& resource) {
    if (!zt_core::isResult(resource)) {
        ADD_FAILURE() << std::get<zt_core::Error<T>>(resource).message.toStdString();
        return T{};
    }
    return std::get<zt_core::Result<T>>(resource).data;
}

QLabel* section(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px; color: #161747;"));
    return label;
}

}  // namespace

// Fixture for the tests of this file. The helpers write through the real use cases, except
// approve(), which edits the simulator's documents directly. Tests that reach the back office call
// storeSessionRecords() first; those that only draw hand-made data do not. Orders are kept under
// chain 3 and store 11, and the other helpers and tests repeat these numbers, so they have to
// change together.
class SalesOrderElementsTest : public UseCaseTest {
protected:
    // An order of these lines for Ann (or nobody), kept by the back office;
    // its id as the back office gave it.
    QString createOrder(std::vector<zt_core::NewOrderItem> lines, bool withCustomer, const QString& paymentStatus) {
        // The count taken before the call has two uses: it shows that exactly one document was
        // added, and it spaces the creation times.
        const std::size_t before = office->state().documents[QStringLiteral("salesOrder")].size();
        zt_core::CreateSalesOrderRequest order;
        order.merchant.chainID = 3;
        order.merchant.storeID = 11;
        order.deviceID = QStringLiteral("7");
        order.channelID = 1;
        double total = 0;
        // The sum must be taken before the lines are moved into the request below. It adds the
        // lines' own productValue only; a bundle's price plays no part in it.
        for (const auto& l : lines) total += l.productValue;
        order.productsList = std::move(lines);
        order.amountDetail = zt_core::AmountDetail::amount(total);
        order.posDate = QStringLiteral("2026-12-20");
        order.billingUsername = QStringLiteral("Anna");
        // One minute later for each order already kept: with 0, 1 and 2 orders before it, 09:15,
        // 09:16 and 09:17. The first test relies on its first order standing at 09:15.
        order.createdAt = QDateTime(QDate(2026, 12, 20), QTime(9, 15)).addSecs(60 * static_cast<int>(before));
        order.paymentStatus = paymentStatus;
        // Without a customer the list stays unset, which the tile later shows as "-".
        if (withCustomer) {
            zt_core::OrderCustomer ann;
            ann.customer.firstName = QStringLiteral("Ann");
            ann.customer.phone = QStringLiteral("9876543210");
            order.customers = std::vector<zt_core::OrderCustomer>{ann};
        }
        const auto created = await(use<CreateSalesOrderUseCase>()->call(order));
        // Expectations rather than assertions, because GoogleTest's fatal assertions can only be
        // used in functions returning void.
        EXPECT_TRUE(zt_core::isResult(created));
        const auto& kept = office->state().documents[QStringLiteral("salesOrder")];
        EXPECT_EQ(kept.size(), before + 1);
        // The id is read from the last document kept, so orders have to be created one after the
        // other. A document without an id would give an empty string.
        return QString::fromStdString(kept.back().value("salesOrderID", std::string()));
    }
    // Hands over units of one line. The fulfilment's id is given by the back office, so the order
    // in which a test calls this decides which order gets "F-1".
    void fulfil(const QString& orderId, int subId, double quantity) {
        zt_core::FulfillSalesOrderRequest request;
        request.storeID = 11;
        request.salesOrderID = orderId;
        request.productsList = {{subId, quantity}};
        EXPECT_TRUE(zt_core::isResult(await(use<FulfillSalesOrderUseCase>()->call(request))));
    }
    // Asks for a return of one line's units. A return of fulfilled units names the fulfilment they
    // came from; one of unfulfilled units passes nullopt. The request stays unapproved until
    // approve() is called with the same refund id.
    void returnUnits(const QString& refund, const QString& orderId, zt_core::SalesOrderReturnType type,
                     std::optional<QString> fulfilmentId, int subId, double quantity) {
        zt_core::ReturnSalesOrderRequest request;
        request.refundOrderID = refund;
        request.salesOrderID = orderId;
        request.returnType = type;
        request.fulfillmentID = std::move(fulfilmentId);
        request.products = {{subId, quantity}};
        // The request is checked locally first, so a wrongly built one fails here with its issues
        // listed. The assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(request.validateIssues().isEmpty()) << request.validateIssues().join(' ').toStdString();
        EXPECT_TRUE(zt_core::isResult(await(use<ReturnSalesOrderUseCase>()->call(3, request))));
    }
    // The back office's approval of a kept return, as its user makes it.
    void approve(const QString& refund, const Json& decision) {
        // The entries are taken by reference, so the merge changes the kept document itself: keys
        // in the decision are added or overwritten, the others stay. Details read earlier don't
        // follow; a test reads them again after an approval.
        for (Json& entry : office->state().documents[QStringLiteral("salesOrderReturn")]) {
            if (entry.value("refundOrderID", std::string()) == refund.toStdString()) entry.update(decision);
        }
    }
    // `page` in front of a window `width` x 720.
    void showPage(QWidget* page, int width) {
        // The builder pushes one ready-made page, so it serves a single showing; every call of
        // this helper needs a new page.
        showScope({}, [page](zt_app_shell::AppScope&) {
            auto* navigator = new zt_core::Navigator();
            navigator->pushPage(page);
            return navigator;
        }, width, 720);
    }
    // The order's list row alone at `width`, on a 1280 x 720 window.
    SalesOrderTile* showListRow(const zt_core::SalesOrderSummary& order, int width) {
        auto* page = new QWidget();
        page->setStyleSheet(QStringLiteral("background: #F8FAFC;"));
        auto* column = new QVBoxLayout(page);
        auto* tile = new SalesOrderTile(order, true, [] {}, page);
        // The fixed width lets a row be measured as narrow as in a list pane while the window
        // itself stays large. Left alignment and the stretch below keep it at the top left at its
        // own size, where the screenshots cut it out.
        tile->setFixedWidth(width);
        column->addWidget(tile, 0, Qt::AlignLeft);
        column->addStretch(1);
        showPage(page, 1280);
        // Layout has to be finished before the caller measures the tile or its labels.
        settle();
        return tile;
    }
    // Fetches the order anew on each call. The answer is a snapshot: after a return or an approval
    // it must be fetched again to show the change.
    zt_core::SalesOrderDetailResponse detail(const QString& orderId) {
        zt_core::GetSalesOrderDetailRequest request;
        request.chainID = 3;
        request.salesOrderID = orderId;
        return dataOf(await(use<GetSalesOrderDetailUseCase>()->call(request)));
    }
};

TEST_F(SalesOrderElementsTest, DetailsFromTheBackOfficeDrawnAsChipsEntriesAndReturnState) {
    storeSessionRecords();
    // A: Ann's order, 2 of 3 units of its first line fulfilled, one of them
    // returned and approved; one unfulfilled unit asked back, not yet approved.
    const QString a = createOrder({line(1, "Masala Dosa", 3, 100), line(2, "Filter Coffee", 2, 50)}, true,
                                  QStringLiteral("PAID"));
    // B: returned whole before anything was handed over.
    const QString b = createOrder({line(1, "Idli", 2, 40)}, false, QString());
    // C: a bundle of two lines bought twice at 150, and a plain line; invoiced.
    zt_core::OrderItemBundle pack;
    pack.bundleID = 9;
    pack.bundleSubID = 1;
    // The markup in the name is deliberate input: the card must later show it letter by letter and
    // not in bold.
    pack.bundleName = QStringLiteral("Breakfast <b>pack</b>");
    pack.bundlePrice = 150;
    // Applied twice at 150, the bundle costs 300, which is the total expected on its card,
    // whatever the prices of its two lines.
    pack.bundleAppliedQuantity = 2;
    auto vada = line(1, "Vada", 2, 30);
    auto chutney = line(2, "Chutney", 2, 10);
    // Both lines carry the same bundle data and are expected back as one group. The tea below has
    // none and makes no bundle card.
    vada.bundle = chutney.bundle = pack;
    const QString c = createOrder({vada, chutney, line(3, "Tea", 1, 20)}, true, QStringLiteral("PARTIALLY PAID"));

    // A must be fulfilled before C: the returns and checks below count on A's fulfilment being
    // "F-1".
    fulfil(a, 1, 2);
    fulfil(c, 3, 1);
    zt_core::InvoiceSalesOrderRequest invoice;
    invoice.salesOrderID = c;
    EXPECT_TRUE(zt_core::isResult(await(use<InvoiceSalesOrderUseCase>()->call(3, invoice))));
    // Order A in numbers: 3 + 2 = 5 units ordered, 2 handed over, so 3 are not yet fulfilled. Of
    // the 2 in F-1 one comes back here, which leaves 1 that can still be returned.
    returnUnits(QStringLiteral("RT-A1"), a, zt_core::SalesOrderReturnType::fulfilled, QStringLiteral("F-1"), 1, 1);
    // This one is never approved. It makes the whole order read as pending, yet takes nothing from
    // the 3 unfulfilled units offered for return.
    returnUnits(QStringLiteral("RT-A2"), a, zt_core::SalesOrderReturnType::unfulfilled, std::nullopt, 2, 1);
    // Both units of B's only line, so its approval below leaves the order fully returned.
    returnUnits(QStringLiteral("RT-B1"), b, zt_core::SalesOrderReturnType::unfulfilled, std::nullopt, 1, 2);
    // The full decision feeds the timeline's approval line and remarks; the remarks hold markup to
    // show that it is drawn as plain text.
    approve(QStringLiteral("RT-A1"), {{"approvalStatus", "APPROVED"},
                                      {"approvalUser", "Ravi"},
                                      {"approvalTimeLocal", "2026-12-21 11:00:00"},
                                      {"approvalRemarks", "<b>Box</b> torn"}});
    approve(QStringLiteral("RT-B1"), {{"approvalStatus", "APPROVED"}});

    const zt_core::SalesOrderDetailResponse orderA = detail(a);
    const zt_core::SalesOrderDetailResponse orderB = detail(b);
    const zt_core::SalesOrderDetailResponse orderC = detail(c);
    // The summaries are dereferenced from here on, and a failed read would have given a default
    // detail, so the test stops here if one is missing.
    ASSERT_TRUE(orderA.summary && orderB.summary && orderC.summary);
    // One approved and one waiting return give pending: the waiting one decides.
    EXPECT_EQ(orderA.returnStatus(), zt_core::SalesOrderReturnStatus::pending);
    EXPECT_EQ(orderB.returnStatus(), zt_core::SalesOrderReturnStatus::fullyReturned);
    EXPECT_EQ(orderC.returnStatus(), zt_core::SalesOrderReturnStatus::none);
    // Still 2 although one of them was returned: the fulfilled quantity counts what was handed
    // over.
    EXPECT_EQ(orderA.totalFulfilledQuantity(), 2);
    EXPECT_EQ(orderC.firstInvoiceNumber(), std::optional<QString>(QStringLiteral("INV-1")));

    // Only A's fulfilments, under "data" → "rows".
    const auto listed = dataOf(await(use<GetSalesOrderFulfillmentsUseCase>()->call(
        zt_core::GetSalesOrderFulfillmentsRequest::forSalesOrder(a, QDate(2026, 12, 29)))));
    ASSERT_EQ(listed.fulfillments.size(), 1u);
    EXPECT_EQ(listed.fulfillments[0].fulfillmentID, QStringLiteral("F-1"));
    EXPECT_EQ(listed.fulfillments[0].quantityReturned, 1);
    // 2 units at 100. The unit returned is counted apart and does not lower the gross value.
    EXPECT_EQ(listed.fulfillments[0].grossFulfillmentValue, 200);

    // The host window: the order list and A's fulfilments at the left, the
    // three orders' chips and return state at the right.
    std::vector<ReturnSource> chosen;
    // Kept in the order A, B, C, so the indices 0, 1 and 2 in the checks below stand for these
    // orders.
    std::vector<SalesOrderTile*> tiles;
    std::vector<ReturnSourceCard*> cards;
    // One scrolling page: the list beside the detail on a large window, above
    // it on a smaller one, as the list pages place them.
    auto* page = new QScrollArea();
    // Lets the host follow the viewport's width down to its own minimum, which is what the width
    // check at 800 rests on.
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    auto* host = new QWidget();
    host->setObjectName(QStringLiteral("salesOrderElementsHost"));
    // The rule is bound to the host's object name; a bare background rule would be inherited by
    // the child widgets too.
    host->setStyleSheet(QStringLiteral("QWidget#salesOrderElementsHost { background: #F8FAFC; }"));
    // The direction is kept changeable: the test itself turns the columns into rows for the
    // smaller window further down.
    auto* columns = new QBoxLayout(QBoxLayout::LeftToRight, host);
    columns->setContentsMargins(16, 16, 16, 16);
    columns->setSpacing(16);
    auto* list = new QVBoxLayout();
    list->setSpacing(8);
    list->addWidget(section(QStringLiteral("Sales orders"), host));
    // Only A is built as the selected entry. That flag never changes afterwards; whether the mark
    // is drawn depends on the window's width.
    for (const auto* order : {&orderA, &orderB, &orderC}) {
        auto* tile = new SalesOrderTile(*order->summary, order == &orderA, [] {}, host);
        tiles.push_back(tile);
        list->addWidget(tile);
    }
    list->addWidget(section(QStringLiteral("Fulfilments"), host));
    auto* fulfilmentTile = new FulfillmentTile(listed.fulfillments[0], true, [] {}, host);
    list->addWidget(fulfilmentTile);
    list->addStretch(1);
    // Stretch 2 here against 3 for the detail gives the list about two fifths of the width.
    columns->addLayout(list, 2);

    auto* right = new QWidget(host);
    right->setObjectName(QStringLiteral("salesOrderElementsDetail"));
    auto* detailColumn = new QVBoxLayout(right);
    detailColumn->setSpacing(10);
    // Adds one order's row of three chips to the detail. The return chip is created even when
    // there are no returns and hides itself then, so a search for these chips finds one for each
    // order, in the order of the calls.
    const auto chipsOf = [&](const zt_core::SalesOrderDetailResponse& order) {
        auto* chips = new QHBoxLayout();
        chips->setSpacing(6);
        chips->addWidget(new SalesInvoiceStatusChip(order.summary->invoiceStatus, kSalesChipFontSize, right));
        chips->addWidget(
            new FulfillmentBadge(order.totalOrderedQuantity(), order.totalFulfilledQuantity(), kSalesChipFontSize, right));
        chips->addWidget(new ReturnStatusChip(order.returnStatus(), right));
        chips->addStretch(1);
        detailColumn->addLayout(chips);
    };
    detailColumn->addWidget(section(a, right));
    chipsOf(orderA);
    detailColumn->addWidget(section(QStringLiteral("What are you returning?"), right));
    // For A this gives the unfulfilled units first and then F-1; the checks on cards[0] and
    // cards[1] depend on that order.
    for (const ReturnSource& source : returnSourcesOf(orderA, false)) {
        // Each choice is appended to `chosen`, so its size counts the taps that took effect and
        // its entries tell which card took them.
        auto* card = new ReturnSourceCard(source, [&chosen](const ReturnSource& s) { chosen.push_back(s); }, right);
        cards.push_back(card);
        detailColumn->addWidget(card);
    }
    auto* timeline = new SalesOrderReturnsTimeline(orderA.returns, right);
    detailColumn->addWidget(timeline);
    detailColumn->addWidget(section(b, right));
    auto* banner = new ReturnedBanner(right);
    detailColumn->addWidget(banner);
    chipsOf(orderB);
    detailColumn->addWidget(section(c, right));
    chipsOf(orderC);
    std::vector<SalesBundleGroupCard*> bundles;
    for (const zt_core::SalesOrderItemGroup& group : orderC.activeGroupedItems()) {
        // Groups of lines outside a bundle have an id below 1. Without this check C's tea would
        // get a bundle card as well.
        if (group.bundleID < 1) continue;
        auto* card = new SalesBundleGroupCard(
            group,
            [](const zt_core::SalesOrderItem& item, QWidget* parent) {
                auto* row = new QLabel(parent);
                // Set before the text, so that a product's name is never taken for rich text,
                // which a QLabel otherwise guesses from the content.
                row->setTextFormat(Qt::PlainText);
                row->setText(item.productName + QStringLiteral("  ×  ") + qtyText(item.quantityOrdered));
                return row;
            },
            right);
        bundles.push_back(card);
        detailColumn->addWidget(card);
    }
    detailColumn->addStretch(1);
    columns->addWidget(right, 3);
    // Given to the scroll area only now that the host has its layout, as QScrollArea requires; the
    // area owns the host from here on.
    page->setWidget(host);

    showPage(page, 1280);
    // The theme is applied once the widgets are in the window, and settle() follows it, so the
    // sizes checked below are those of the themed layout.
    applyProgramTheme();
    settle();

    // The entries.
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->customer()->text(), QStringLiteral("Ann  •  9876543210"));
    EXPECT_EQ(tiles[1]->customer()->text(), QStringLiteral("-"));
    ASSERT_NE(tiles[0]->paymentChip(), nullptr);
    EXPECT_EQ(tiles[1]->paymentChip(), nullptr) << "no payment status: only the invoice chip";
    EXPECT_EQ(tiles[2]->invoiceChip()->label()->text(), QStringLiteral("Invoiced"));
    EXPECT_EQ(tiles[2]->invoiceChip()->fontSize(), 10.5) << "chips are 10.5 points unless given";
    EXPECT_EQ(tiles[2]->invoiceChip()->colour(), 0xFF16A34Au);
    // The first order's creation time, with no minutes added.
    EXPECT_EQ(tiles[0]->time()->text(),
              zt_core::DateTimeUtils::displayOrderDateTime(QDateTime(QDate(2026, 12, 20), QTime(9, 15))));
    EXPECT_EQ(fulfilmentTile->value()->text(), QStringLiteral("200.00"));
    // 2 is the quantity handed over, not what is left after the return, and the name equals the
    // billing user set in createOrder().
    EXPECT_EQ(fulfilmentTile->quantity()->text(), QStringLiteral("Qty 2  •  Anna"));
    ASSERT_NE(fulfilmentTile->returnedChip(), nullptr);
    EXPECT_EQ(fulfilmentTile->returnedChip()->label()->text(), QStringLiteral("Returned 1"));
    // The return state.
    const auto returnChips = right->findChildren<ReturnStatusChip*>();
    // findChildren() also returns hidden widgets, so C's chip is counted here although it isn't
    // shown.
    ASSERT_EQ(returnChips.size(), 3u);
    EXPECT_EQ(returnChips[0]->label()->text(), QStringLiteral("Return Request Pending"));
    EXPECT_EQ(returnChips[0]->fontSize(), 12) << "the return chip always draws in 12 points";
    EXPECT_EQ(returnChips[1]->label()->text(), QStringLiteral("Returned"));
    EXPECT_FALSE(returnChips[2]->isVisibleTo(right)) << "no returns: no chip";
    EXPECT_EQ(banner->label()->text(), QStringLiteral("This order has been fully returned"));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->title()->text(), QStringLiteral("Not yet fulfilled"));
    // 5 ordered less 2 handed over; the unit already asked back in RT-A2 still counts because
    // nobody has approved it.
    EXPECT_EQ(cards[0]->quantity()->text(), QStringLiteral("3 units"));
    EXPECT_EQ(cards[1]->title()->text(), QStringLiteral("Fulfilled items"));
    // F-1's 2 units less the one whose return was approved; the singular form goes with it.
    EXPECT_EQ(cards[1]->quantity()->text(), QStringLiteral("1 unit"));
    ASSERT_EQ(timeline->rows().size(), 2u);
    EXPECT_EQ(timeline->width(), kReturnsTimelineMaxWidth) << "as wide as the limit where there is room";
    EXPECT_EQ(timeline->x(), cards[0]->x()) << "at the start edge";
    EXPECT_EQ(timeline->rows()[0].approvedLine,
              QStringLiteral("Approved by Ravi  •  ") +
                  zt_core::DateTimeUtils::displayOrderDateTime(QDateTime(QDate(2026, 12, 21), QTime(11, 0))));
    EXPECT_EQ(timeline->rows()[0].typeLine, QStringLiteral("Fulfilled  •  1 unit"));
    EXPECT_EQ(timeline->rows()[1].approval.text, QStringLiteral("Pending"));
    // Two returns need one connecting line between their dots.
    EXPECT_EQ(timeline->findChildren<QFrame*>(QStringLiteral("returnTimelineLine")).size(), 1) << "no line below the last";
    ASSERT_EQ(bundles.size(), 1u);
    // 2 × 150, formatted by the same function as the widget uses, so the check is on the amount
    // and not on the currency's notation.
    EXPECT_EQ(bundles[0]->total()->priceText()->text(), zt_widgets::PriceText::textFor(300, QStringLiteral("INR"), false, {}));
    // Back-office texts are never read as markup.
    for (QLabel* label : right->findChildren<QLabel*>(QStringLiteral("returnTimelineRemarks"))) {
        // Only RT-A1 was given remarks, so a label found here has to show exactly that text, tags
        // included.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), QStringLiteral("<b>Box</b> torn"));
    }
    EXPECT_EQ(bundles[0]->title()->textFormat(), Qt::PlainText);
    EXPECT_EQ(bundles[0]->title()->text(), QStringLiteral("Breakfast <b>pack</b>"));
    EXPECT_EQ(tiles[0]->customer()->textFormat(), Qt::PlainText);
    EXPECT_EQ(tiles[0]->paymentChip()->label()->textFormat(), Qt::PlainText);

    // Large window: the selected entry alone is marked, and every label is whole.
    EXPECT_TRUE(tiles[0]->isMarked());
    EXPECT_FALSE(tiles[1]->isMarked());
    EXPECT_TRUE(fulfilmentTile->isMarked());
    // The boxes whose labels are measured at both window sizes. The object name passed along with
    // each tells in a failure which box cut its text.
    const auto everyBox = [&] {
        std::vector<QWidget*> boxes{tiles[0], tiles[1], tiles[2], fulfilmentTile, cards[0], cards[1], timeline, banner};
        boxes.insert(boxes.end(), bundles.begin(), bundles.end());
        return boxes;
    };
    for (QWidget* box : everyBox()) expectLabelsWhole(box, box->objectName().toStdString());
    shoot("sales_order_elements_1280.png");
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    shoot("sales_order_elements_1280_end.png");
    // Back to the top, so that the keyboard and mouse steps start from the same scroll position as
    // the first picture.
    page->verticalScrollBar()->setValue(0);

    // The chooser's cards by keyboard: Tab from the first to the second, Enter chooses it.
    cards[0]->setFocus(Qt::OtherFocusReason);
    // Focus arrives with the event loop, so the test waits for it. The assertion matters: the next
    // keys go to whatever widget has the focus, and without it they could land elsewhere.
    ASSERT_TRUE(zt_testing::spinWithin([&] { return cards[0]->hasFocus(); }, 2000));
    // Sent to the focused widget and not to a named card, so the step goes through the real tab
    // order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(zt_testing::spinWithin([&] { return cards[1]->hasFocus(); }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].kind, ReturnSourceKind::fulfilment);
    EXPECT_EQ(chosen[0].fulfillmentID, std::optional<QString>(QStringLiteral("F-1")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_TRUE(zt_testing::spinWithin([&] { return cards[0]->hasFocus(); }, 2000));
    // The keypad's Enter, a different key code from the Return used above; both have to choose.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[1].kind, ReturnSourceKind::unfulfilledPool);
    // The focus is on the first card at this point, so this shows that a click chooses the card
    // under it, not the focused one.
    QTest::mouseClick(cards[1], Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[2].kind, ReturnSourceKind::fulfilment);
    // Enter held down chooses once: its repeats choose nothing more.
    for (int repeat = 0; repeat < 3; ++repeat) {
        // The last argument marks the event as an auto-repeat, which QTest::keyClick() would not
        // do. Sent straight to the second card, it needs no focus.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(cards[1], &held);
    }
    EXPECT_EQ(chosen.size(), 3u);

    // A window of 800: every entry alike, the labels still whole, nothing
    // wider than the window.
    columns->setDirection(QBoxLayout::TopToBottom);
    // The page does not rearrange itself: the direction is set by hand just before the resize. The
    // tiles have to notice the new width on their own.
    scope->resize(800, 720);
    settle();
    // Built as selected and still so, but below the large size the mark is not drawn.
    EXPECT_FALSE(tiles[0]->isMarked());
    EXPECT_FALSE(fulfilmentTile->isMarked());
    EXPECT_EQ(tiles[0]->styleSheet(), tiles[1]->styleSheet()) << "the selected entry drawn like every other";
    // A resizable scroll area never shrinks its widget below its minimum width, so content too
    // wide for 800 would leave the host wider than the viewport.
    EXPECT_LE(host->width(), page->viewport()->width());
    for (QWidget* box : everyBox()) expectLabelsWhole(box, box->objectName().toStdString());
    shoot("sales_order_elements_800.png");
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    shoot("sales_order_elements_800_end.png");
    // Back to a large window: the mark comes back.
    columns->setDirection(QBoxLayout::LeftToRight);
    scope->resize(1280, 720);
    settle();
    // The mark follows the width in both directions; a tile that looked at the window only once,
    // when built, would fail here.
    EXPECT_TRUE(tiles[0]->isMarked());
}

// An invoiced order's units not yet handed over go back through its invoice;
// once approved they are gone, and the order is fully returned.
TEST_F(SalesOrderElementsTest, AnApprovedReturnOfAnInvoicedOrdersUnitsReturnsTheOrder) {
    storeSessionRecords();
    // 2 + 1 = 3 units, none of them handed over.
    const QString order = createOrder({line(1, "Idli", 2, 40), line(2, "Vada", 1, 30)}, true, QStringLiteral("PAID"));
    zt_core::InvoiceSalesOrderRequest invoice;
    invoice.salesOrderID = order;
    // Fatal, because the invoice is what turns the unfulfilled units into an invoice source below.
    ASSERT_TRUE(zt_core::isResult(await(use<InvoiceSalesOrderUseCase>()->call(3, invoice))));

    const std::vector<ReturnSource> before = returnSourcesOf(detail(order), false);
    // One source only: after invoicing, the 3 units are offered through the invoice and no longer
    // as an unfulfilled pool as well.
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].kind, ReturnSourceKind::invoice);
    EXPECT_EQ(before[0].quantity, 3);

    zt_core::ReturnSalesOrderRequest request;
    request.refundOrderID = QStringLiteral("RT-D1");
    // Type and number are taken from the source as a chooser would pass them on. The sales order's
    // id is left unset here, unlike in returnUnits(); the invoice's number identifies the units.
    request.returnType = before[0].returnType;
    request.orderID = before[0].orderNumber;
    request.products = {{1, 2}, {2, 1}};
    ASSERT_TRUE(request.validateIssues().isEmpty()) << request.validateIssues().join(' ').toStdString();
    ASSERT_TRUE(zt_core::isResult(await(use<ReturnSalesOrderUseCase>()->call(3, request))));
    // Until the approval even a return of everything only counts as pending.
    EXPECT_EQ(detail(order).returnStatus(), zt_core::SalesOrderReturnStatus::pending);
    approve(QStringLiteral("RT-D1"), {{"approvalStatus", "APPROVED"}});

    const zt_core::SalesOrderDetailResponse after = detail(order);
    EXPECT_EQ(after.returnStatus(), zt_core::SalesOrderReturnStatus::fullyReturned);
    // With all 3 units approved no source of zero units may remain; the list must be empty.
    EXPECT_TRUE(returnSourcesOf(after, false).empty()) << "nothing left to return";
    ASSERT_EQ(after.returns.size(), 1u);
    EXPECT_EQ(after.returns[0].returnedQuantity(), 3);
}

// A double tap is one tap; and a tap whose action takes the card away (a
// chooser closing, a list rebuilding its entries on a selection) runs to its
// end with what it was given.
TEST_F(SalesOrderElementsTest, ADoubleTapIsOneTapAndATapMayTakeItsCardAway) {
    auto* page = new QWidget();
    auto* column = new QVBoxLayout(page);
    ReturnSource pool;
    pool.quantity = 2;
    std::vector<ReturnSource> chosen;
    auto* card = new ReturnSourceCard(pool, [&chosen](const ReturnSource& s) { chosen.push_back(s); }, page);
    column->addWidget(card);
    zt_core::SalesOrderSummary first;
    first.salesOrderID = QStringLiteral("SO-1");
    // A QPointer turns null when its widget is deleted, which is how the test sees the card go.
    // The callback captures it by reference because it gets its value only after the constructor
    // has returned.
    QPointer<SalesOrderTile> tile;
    QStringList opened;
    // As a list does: the tapped order is selected and the entries are made
    // again, this one among them.
    tile = new SalesOrderTile(first, false,
                              [&tile, &opened, id = first.salesOrderID + QStringLiteral(" (the tapped order)")] {
                                  // The tile is deleted while its own callback is running, and
                                  // `id`, a capture of that callback, is read afterwards. This
                                  // works only if the tile runs a callable that does not die with
                                  // it.
                                  delete tile.data();
                                  opened << id;
                              },
                              page);
    column->addWidget(tile);
    QPointer<ReturnSourceCard> closing;
    ReturnSource fulfilment;
    fulfilment.kind = ReturnSourceKind::fulfilment;
    fulfilment.quantity = 1;
    fulfilment.fulfillmentID = QStringLiteral("F-9");
    // As a chooser does that closes with the chosen source.
    closing = new ReturnSourceCard(fulfilment,
                                   [&closing, &chosen](const ReturnSource& s) {
                                       // The same for the argument: `s` is copied after the card
                                       // is gone, so it must not refer to a member of the card.
                                       delete closing.data();
                                       chosen.push_back(s);
                                   },
                                   page);
    column->addWidget(closing);
    showPage(page, 1280);
    settle();

    // Through the window, as the platform delivers it: press, release, then
    // the second press as a double click, and its release.
    QTest::mouseDClick(card->window()->windowHandle(), Qt::LeftButton, {},
                       card->mapTo(card->window(), card->rect().center()));
    // The sequence holds two presses and two releases; a card that chose on each release would
    // give 2.
    EXPECT_EQ(chosen.size(), 1u) << "a double tap chooses once";
    QTest::mouseClick(card, Qt::LeftButton);
    // Whatever holds back the second half of a double tap must be over by the next separate click.
    EXPECT_EQ(chosen.size(), 2u) << "the next tap chooses again";

    QTest::mouseClick(tile.data(), Qt::LeftButton);
    EXPECT_TRUE(tile.isNull());
    // The whole text has to arrive, which shows that the capture was intact after the tile's
    // deletion.
    EXPECT_EQ(opened, QStringList{QStringLiteral("SO-1 (the tapped order)")});
    closing->setFocus(Qt::OtherFocusReason);
    // Tests the pointer first, since the card may be gone whenever events are processed.
    ASSERT_TRUE(zt_testing::spinWithin([&] { return closing && closing->hasFocus(); }, 2000));
    QTest::keyClick(closing.data(), Qt::Key_Return);
    EXPECT_TRUE(closing.isNull());
    // Two from the first card and one from the card that closed itself.
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[2].fulfillmentID, std::optional<QString>(QStringLiteral("F-9")));
}

// An order whose only return waits: the header with its count, one orange
// dot and no line below it, the refund in red as a positive amount.
TEST_F(SalesOrderElementsTest, TheTimelineOfOnePendingReturn) {
    auto* page = new QWidget();
    auto* column = new QVBoxLayout(page);
    // An empty list of returns must hide the whole timeline, heading included.
    auto* none = new SalesOrderReturnsTimeline({}, page);
    column->addWidget(none);
    // Quantity and amount come in negative, -2 and -250, and must be shown as "2 units" and 250.
    auto* timeline = new SalesOrderReturnsTimeline(
        {zt_core::SalesOrderReturn::fromJson({{"refundOrderID", "RT-9"}, {"approvalStatus", "PENDING"},
                                              {"returnType", "UNFULFILLED"}, {"quantityOrdered", -2},
                                              {"payableAmount", -250}})},
        page);
    column->addWidget(timeline);
    column->addStretch(1);
    showPage(page, 800);
    settle();

    EXPECT_FALSE(none->isVisible()) << "no returns: nothing";
    ASSERT_TRUE(timeline->isVisible());
    EXPECT_EQ(timeline->findChild<QLabel*>(QStringLiteral("returnsTimelineHeading"))->text(), QStringLiteral("Return orders"));
    EXPECT_EQ(timeline->findChild<QLabel*>(QStringLiteral("returnsTimelineCountText"))->text(), QStringLiteral("1"));
    const auto dots = timeline->findChildren<QFrame*>(QStringLiteral("returnTimelineDot"));
    ASSERT_EQ(dots.size(), 1);
    // Reads a pixel from the drawn dot, so the check is on the colour really painted and not on
    // the style set.
    EXPECT_EQ(dots[0]->grab().toImage().pixelColor(6, 6), QColor(0xFFF68E1Eu)) << "an orange dot";
    EXPECT_TRUE(timeline->findChildren<QFrame*>(QStringLiteral("returnTimelineLine")).isEmpty());
    EXPECT_EQ(timeline->findChild<QLabel*>(QStringLiteral("returnTimelineType"))->text(), QStringLiteral("Unfulfilled  •  2 units"));
    auto* refund = timeline->findChild<zt_widgets::PriceTextWrapper*>(QStringLiteral("returnTimelineRefund"));
    ASSERT_NE(refund, nullptr);
    EXPECT_EQ(refund->priceText()->text(), zt_widgets::PriceText::textFor(250, QStringLiteral("INR"), false, {}));
    // In a window of 800 the width may fall short of the limit; the first test checks the exact
    // limit at 1280.
    EXPECT_LE(timeline->width(), kReturnsTimelineMaxWidth);
    expectLabelsWhole(timeline, "timeline");
}

// The list's row keeps its time whole: beside the two chips where the row is
// wide enough (the list as a page at 800), under it in the list pane beside
// the detail at 1280 (about 350 wide), never cut to "31 Dec 20…".
TEST_F(SalesOrderElementsTest, AListRowShowsItsTimeWholeBesideOrUnderItsChips) {
    zt_core::SalesOrderSummary order;
    order.salesOrderID = QStringLiteral("SO-1");
    order.customerName = QStringLiteral("Asha Reddy");
    order.customerPhone = QStringLiteral("9800000001");
    order.payableAmount = 581;
    order.posDate = QStringLiteral("2026-12-31 03:35:00");
    order.paymentStatus = QStringLiteral("Partially Paid");
    order.invoiceStatus = QStringLiteral("Pending");
    const QString time = SalesDetailFormat::dateTime(order.posDate);
    // An empty time would pass the width check below without proving anything.
    ASSERT_FALSE(time.isEmpty());
    // Only the row's width changes; the window stays at 1280 x 720. The file names tell in which
    // layout such a width occurs.
    const struct {
        int width;
        bool oneRow;  // time and chips side by side
        const char* shot;
    } rows[] = {{740, true, "sales_order_tile_page_800.png"},
                {350, false, "sales_order_tile_pane_1280.png"},
                {260, false, "sales_order_tile_narrow.png"}};
    for (const auto& row : rows) {
        auto* tile = showListRow(order, row.width);
        QLabel* shown = tile->time();
        EXPECT_EQ(shown->text(), time) << row.width;
        // A label keeps its full text() even when it is painted cut off, so comparing the text
        // isn't enough: its drawn width must fit the label too.
        EXPECT_LE(shown->fontMetrics().horizontalAdvance(time), shown->contentsRect().width()) << row.width;
        // Time and chips may have different parents, so both are mapped to the tile before their
        // rectangles are compared.
        const QRect timeRect(shown->mapTo(tile, QPoint()), shown->size());
        for (QWidget* chip : {static_cast<QWidget*>(tile->paymentChip()), static_cast<QWidget*>(tile->invoiceChip())}) {
            ASSERT_NE(chip, nullptr);
            const QRect chipRect(chip->mapTo(tile, QPoint()), chip->size());
            EXPECT_TRUE(tile->rect().contains(chipRect)) << row.width;
            EXPECT_FALSE(chipRect.intersects(timeRect)) << row.width;
            // True where a chip starts above the time's lower edge. In the narrow rows it must be
            // false: the chips start at or below that edge, so they stand on a line of their own.
            EXPECT_EQ(chipRect.top() < timeRect.bottom(), row.oneRow) << row.width;
        }
        // Cuts the row out of its page with 40 pixels to spare, 780 wide for the row of 740.
        // save() returns false if the picture can't be written, and the test then fails.
        EXPECT_TRUE(tile->parentWidget()->grab().copy(0, 0, row.width + 40, tile->height() + 40).save(screenshotPath(row.shot)));
    }
}

// Once invoiced in part the row's widest chips and a six-figure amount must
// still sit inside the card: the page's row at 800 px and the 1280 list pane.
TEST_F(SalesOrderElementsTest, AnInvoicedRowKeepsItsAmountAndChipsInsideTheCard) {
    // The last row goes beyond six figures, with 9999999.99 in the narrow pane, to leave no doubt
    // about the amount's room.
    const struct {
        int width;
        const char* paymentStatus;
        const char* invoiceStatus;
        double amount;
        const char* shot;
    } rows[] = {{740, "Partially Paid", "PARTIALLY_INVOICED", 581, "sales_order_tile_invoiced_800.png"},
                {350, "Partially Paid", "PARTIALLY_INVOICED", 581, "sales_order_tile_invoiced_pane_1280.png"},
                {350, "Paid", "PARTIALLY_INVOICED", 123456.78, "sales_order_tile_invoiced_large_pane_1280.png"},
                {350, "Partially Paid", "INVOICED", 9999999.99, "sales_order_tile_invoiced_huge_pane_1280.png"}};
    for (const auto& row : rows) {
        zt_core::SalesOrderSummary order;
        order.salesOrderID = QStringLiteral("SO-20261231-0001");
        order.customerName = QStringLiteral("Asha Reddy");
        order.customerPhone = QStringLiteral("9800000001");
        order.payableAmount = row.amount;
        order.posDate = QStringLiteral("2026-12-31 03:35:00");
        order.paymentStatus = QString::fromLatin1(row.paymentStatus);
        order.invoiceStatus = QString::fromLatin1(row.invoiceStatus);
        auto* tile = showListRow(order, row.width);
        // The picture's name identifies the row in failures; the width would not, as three rows
        // share 350.
        const std::string what = std::string(row.shot);
        for (QWidget* part : {static_cast<QWidget*>(tile->amount()), static_cast<QWidget*>(tile->paymentChip()),
                              static_cast<QWidget*>(tile->invoiceChip())}) {
            ASSERT_NE(part, nullptr) << what;
            const QRect inTile(part->mapTo(tile, QPoint()), part->size());
            // Measured against the contents rectangle, which leaves out the frame and margins and
            // so is stricter than the tile's full rectangle used for the labels below.
            EXPECT_TRUE(tile->contentsRect().contains(inTile)) << what << ": " << part->metaObject()->className();
        }
        for (QLabel* label : tile->findChildren<QLabel*>()) {
            // Hidden or empty labels have nothing to cut, and a hidden one may still have a size
            // from before any layout.
            if (!label->isVisibleTo(tile) || label->text().isEmpty()) continue;
            // Compares the text's length on a single line with the label's room, so a label that
            // wraps its text would fail as well as one that cuts it.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << what << ": " << label->text().toStdString();
            const QRect inTile(label->mapTo(tile, QPoint()), label->size());
            EXPECT_TRUE(tile->rect().contains(inTile)) << what << ": " << label->text().toStdString();
        }
        EXPECT_TRUE(tile->parentWidget()->grab().copy(0, 0, row.width + 40, tile->height() + 40).save(screenshotPath(row.shot)));
    }
}
