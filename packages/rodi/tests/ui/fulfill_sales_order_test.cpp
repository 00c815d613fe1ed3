// The fulfilment sheet over orders the back-office simulator keeps on
// loopback, opened from a host window as the order's detail opens it, with
// the session in a real SQLite file: stepped by mouse and keys, long-pressed,
// posted; refused, cut off, retried.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include "rodi/app/ui/sales_documents/sales_order/fulfill_sales_order_sheet.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "sales_order_lines.h"
#include "tools/backoffice_sim/core/faults.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/order_payload/create_sales_order_request.h"
#include "zt_data_source/implementation/sales_document_repository_impl.h"
#include "zt_data_source/tests/order_test_fixture.h"
#include "zt_network/data/network/api_service.h"

using namespace rodi;
using zt_core::Json;
using zt_testing::await;
using zt_testing::spinUntil;

class FulfillSalesOrderTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
    }
    // Masala Dosa ordered 10 (4 handed over), and a breakfast pack of Vada
    // (2 a pack) and Chutney (1, no unit) ordered 3 times (one pack handed
    // over): kept by the back office, its id as given.
    QString createOrder() {
        zt_core::CreateSalesOrderRequest order;
        order.merchant.chainID = 3;
        order.merchant.storeID = 11;
        order.deviceID = QStringLiteral("7");
        order.channelID = 1;
        zt_core::OrderItemBundle pack;
        pack.bundleID = 9;
        pack.bundleSubID = 1;
        pack.bundleName = QStringLiteral("Breakfast pack");
        pack.bundlePrice = 90;
        pack.bundleAppliedQuantity = 3;
        auto vada = rodi_testing::salesOrderLine(2, "Vada", 6, 30);
        auto chutney = rodi_testing::salesOrderLine(3, "Chutney", 3, 0);
        vada.bundle = chutney.bundle = pack;
        order.productsList = {rodi_testing::salesOrderLine(1, "Masala Dosa", 10, 25), vada, chutney};
        order.amountDetail = zt_core::AmountDetail::amount(520);
        order.posDate = QStringLiteral("2026-12-20");
        order.billingUsername = QStringLiteral("Anna");
        // Each order its own minute: its number is the key a repeat is known by.
        order.createdAt = QDateTime(QDate(2026, 12, 20), QTime(9, 15))
                              .addSecs(60 * static_cast<int>(office->state().documents[QStringLiteral("salesOrder")].size()));
        order.paymentStatus = QStringLiteral("PAID");
        EXPECT_TRUE(zt_core::isResult(await(use<CreateSalesOrderUseCase>()->call(order))));
        Json& kept = office->state().documents[QStringLiteral("salesOrder")].back();
        const QString id = QString::fromStdString(kept.value("salesOrderID", std::string()));
        // The units the lines are sold in, as the back office keeps them.
        kept["productsList"][0]["soldIn"] = "Plate";
        kept["productsList"][1]["soldIn"] = "Pcs";
        fulfil(id, {{1, 4}, {2, 2}, {3, 1}});
        return id;
    }
    void fulfil(const QString& orderId, std::vector<zt_core::FulfillSalesOrderProduct> lines) {
        zt_core::FulfillSalesOrderRequest request;
        request.storeID = 11;
        request.salesOrderID = orderId;
        request.productsList = std::move(lines);
        EXPECT_TRUE(zt_core::isResult(await(use<FulfillSalesOrderUseCase>()->call(request))));
    }
    zt_core::SalesOrderDetailResponse detail(const QString& orderId) {
        zt_core::GetSalesOrderDetailRequest request;
        request.chainID = 3;
        request.salesOrderID = orderId;
        const auto answer = await(use<GetSalesOrderDetailUseCase>()->call(request));
        EXPECT_TRUE(zt_core::isResult(answer));
        return zt_core::isResult(answer) ? std::get<zt_core::Result<zt_core::SalesOrderDetailResponse>>(answer).data
                                         : zt_core::SalesOrderDetailResponse{};
    }
    // A host window of that width with one page, the order's detail standing in.
    QWidget* hostWindow(int width) {
        auto* host = new QWidget();
        host->setObjectName(QStringLiteral("orderDetailStandIn"));
        showScope({}, [host](zt_app_shell::AppScope&) {
            auto* navigator = new zt_core::Navigator();
            navigator->pushPage(host);
            return navigator;
        }, width, 720);
        applyProgramTheme();
        settle();
        return host;
    }
    FulfillSalesOrderSheet* openedSheet() {
        FulfillSalesOrderSheet* sheet = nullptr;
        spinUntil([&] { return (sheet = scope->findChild<FulfillSalesOrderSheet*>()) != nullptr && sheet->isVisible(); });
        settle(200);
        return sheet;
    }
    static zt_core::RouteKind kindOf(QWidget* sheet) { return zt_core::Navigator::of(sheet)->routeOf(sheet)->kind(); }
    std::vector<Json> fulfilments() { return office->state().documents[QStringLiteral("fulfillment")]; }
    size_t fulfilPosts() { return office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/fulfillSalesOrder")).size(); }
    size_t orderReads() { return office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/getSalesOrderDetail")).size(); }
    // A press held past the long-press time on the card, then the prompt
    // answered with `typed` (none: the prompt is dismissed).
    void longPress(QWidget* card, std::optional<QString> typed) {
        const QPoint at(card->width() / 2, 12);
        QTest::mousePress(card, Qt::LeftButton, {}, at);
        QLineEdit* field = nullptr;
        spinUntil([&] { return (field = shown<QLineEdit>("qtyField", 300)) != nullptr; }, 3000);
        QTest::mouseRelease(card, Qt::LeftButton, {}, at);
        if (!typed) return;
        ASSERT_NE(field, nullptr) << "no quantity prompt";
        field->selectAll();
        QTest::keyClicks(field, *typed);
        QTest::mouseClick(shown<QPushButton>("qtyUpdate"), Qt::LeftButton);
        settle(100);
    }
    static FulfillLineTile* lineTile(FulfillSalesOrderSheet* sheet, std::size_t i) {
        return qobject_cast<FulfillLineTile*>(sheet->tiles()[i]);
    }
    static FulfillBundleTile* bundleTile(FulfillSalesOrderSheet* sheet, std::size_t i) {
        return qobject_cast<FulfillBundleTile*>(sheet->tiles()[i]);
    }
};

// A new user's fulfilment of the whole order: opened from the host window as
// a side sheet, stepped by keys and mouse, long-pressed, remarks typed,
// posted once; the order then counts the units.
TEST_F(FulfillSalesOrderTest, AnOrderAndABundleHandedOverFromAHostWindow) {
    const QString order = createOrder();
    const zt_core::SalesOrderDetailResponse before = detail(order);
    ASSERT_TRUE(before.summary.has_value());
    QWidget* host = hostWindow(1280);
    int fulfilledCalls = 0;
    auto opening = FulfillSalesOrderSheet::open(
        host, {*before.summary, before.activeItems(), [&fulfilledCalls] { ++fulfilledCalls; }, std::nullopt, std::nullopt});
    FulfillSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(kindOf(sheet), zt_core::RouteKind::sideSheet) << "a side sheet from 600 points wide";
    EXPECT_EQ(sheet->title()->text(), QStringLiteral("Fulfil Order"));
    ASSERT_EQ(sheet->tiles().size(), 2u);
    FulfillLineTile* dosa = lineTile(sheet, 0);
    FulfillBundleTile* pack = bundleTile(sheet, 1);
    ASSERT_TRUE(dosa && pack);
    EXPECT_EQ(dosa->detailText()->text(), QStringLiteral("10 Plate × 25.00"));
    EXPECT_EQ(dosa->bottomText()->text(), QStringLiteral("Fulfilled 4  •  Remaining 6"));
    EXPECT_EQ(dosa->stepper()->value()->text(), QStringLiteral("6"));
    EXPECT_FALSE(dosa->stepper()->plus()->isEnabled()) << "6 is all it has left";
    ASSERT_NE(dosa->badge(), nullptr);
    EXPECT_EQ(pack->title()->text(), QStringLiteral("Breakfast pack"));
    ASSERT_NE(pack->badge(), nullptr);
    EXPECT_EQ(pack->badge()->findChild<QLabel*>()->text(), QStringLiteral("Partially Fulfilled"));
    EXPECT_EQ(pack->bottomText()->text(), QStringLiteral("Fulfilled 1  •  Remaining 2"));
    EXPECT_EQ(pack->stepper()->value()->text(), QStringLiteral("2"));
    EXPECT_FALSE(pack->stepper()->plus()->isEnabled()) << "the stepper stops at 2 bundles";
    ASSERT_EQ(pack->children().size(), 2u);
    EXPECT_EQ(pack->children()[0]->quantity()->text(), QStringLiteral("4 Pcs"));
    EXPECT_EQ(pack->children()[1]->quantity()->text(), QStringLiteral("2")) << "a child without unit: the number alone";
    EXPECT_EQ(sheet->totalText()->text(), QStringLiteral("Qty 12"));
    EXPECT_TRUE(sheet->fulfilButton()->isEnabled());
    for (QLabel* label : sheet->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    expectLabelsWhole(sheet, "sheet at 1280");
    shoot("fulfil_sheet_1280.png");

    // Tab reaches each stepper, remove button, the remarks and "Fulfil".
    QSet<QString> reached;
    sheet->findChild<QPushButton*>(QStringLiteral("fulfilClose"))->setFocus(Qt::TabFocusReason);
    for (int tab = 0; tab < 12; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QWidget* focused = QApplication::focusWidget()) reached << focused->objectName();
    }
    for (const char* name : {"fulfilLine0StepperMinus", "fulfilLine0Remove", "fulfilBundle1StepperMinus",
                             "fulfilBundle1Remove", "fulfilRemarks", "fulfilSubmit"}) {
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name << " not reached by Tab";
    }
    // Space and Enter press the focused step buttons.
    dosa->stepper()->minus()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dosa->stepper()->minus(), Qt::Key_Space);
    EXPECT_EQ(sheet->holder().state().lines[0].quantity, 5);
    QTest::keyClick(dosa->stepper()->minus(), Qt::Key_Return);
    EXPECT_EQ(sheet->holder().state().lines[0].quantity, 4);
    EXPECT_EQ(dosa->stepper()->value()->text(), QStringLiteral("4"));
    EXPECT_TRUE(dosa->stepper()->minus()->hasFocus()) << "the keys stay on the stepper";
    pack->stepper()->minus()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pack->stepper()->minus(), Qt::Key_Enter);
    QTest::mouseClick(pack->stepper()->minus(), Qt::LeftButton);
    EXPECT_EQ(pack->stepper()->value()->text(), QStringLiteral("0"));
    EXPECT_EQ(pack->children()[0]->quantity()->text(), QStringLiteral("0 Pcs"));
    EXPECT_FALSE(pack->stepper()->minus()->isEnabled());
    ASSERT_TRUE(spinUntil([&] { return std::abs(pack->opacity() - 0.55) < 0.01; }, 2000)) << "a bundle at 0 is dimmed";

    // A long press asks for the quantity: 2.5 of the dosa.
    longPress(dosa, QStringLiteral("2.5"));
    EXPECT_EQ(sheet->holder().state().lines[0].quantity, 2.5);
    EXPECT_EQ(sheet->totalText()->text(), QStringLiteral("Qty 2.5"));
    longPress(dosa, std::nullopt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle(100);
    EXPECT_EQ(sheet->holder().state().lines[0].quantity, 2.5) << "a dismissed prompt changes nothing";
    for (int i = 0; i < 4; ++i) QTest::mouseClick(dosa->stepper()->plus(), Qt::LeftButton);
    EXPECT_EQ(sheet->totalText()->text(), QStringLiteral("Qty 6"));
    // The bundle's count by long press: whole bundles, clamped to 2.
    longPress(pack, QStringLiteral("7"));
    EXPECT_EQ(pack->stepper()->value()->text(), QStringLiteral("2"));
    QTest::mouseClick(pack->stepper()->minus(), Qt::LeftButton);
    QTest::mouseClick(pack->stepper()->minus(), Qt::LeftButton);
    EXPECT_EQ(sheet->totalText()->text(), QStringLiteral("Qty 6"));

    sheet->remarksField()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(sheet->remarksField(), QStringLiteral("  Leave at <b>gate</b> "));
    EXPECT_EQ(sheet->holder().state().remarks, QStringLiteral("  Leave at <b>gate</b> "));
    shoot("fulfil_sheet_1280_chosen.png");

    // "Fulfil" by Enter, while the back office takes its time; a second
    // press meanwhile sends nothing.
    office->addFault(QStringLiteral("POST v1/merchant/*/salesOrder/fulfillSalesOrder=delay:400"));
    const size_t postsBefore = fulfilPosts();
    sheet->fulfilButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sheet->fulfilButton(), Qt::Key_Return);
    QLabel* progress = shown<QLabel>("progressText", 2000);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->text(), QStringLiteral("Fulfilling order..."));
    EXPECT_FALSE(sheet->fulfilButton()->isEnabled());
    sheet->fulfilButton()->click();
    QTest::keyClick(sheet->fulfilButton(), Qt::Key_Return);
    // Nor can it be left meanwhile: Escape and a tap beside it change nothing.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet, Qt::Key_Escape);
    QTest::mouseClick(scope->window(), Qt::LeftButton, {}, QPoint(40, 360));
    EXPECT_TRUE(sheet->isVisible()) << "the sheet stays while it posts";
    ASSERT_TRUE(spinUntil([&] { return zt_core::Navigator::of(host)->routes().size() == 1; }, 10000)) << "the sheet closes";
    office->clearFaults();
    EXPECT_EQ(fulfilPosts(), postsBefore + 1) << "one post";
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Fulfilment recorded"))) << snackBars().join('|').toStdString();
    EXPECT_EQ(fulfilledCalls, 1);
    const QVariant result = await(std::move(opening));
    EXPECT_EQ(result, QVariant(true));

    // The back office keeps it as posted and counts the units.
    const Json kept = fulfilments().back();
    EXPECT_EQ(kept.value("fulfillmentID", std::string()), "F-2");
    EXPECT_EQ(kept.value("remarks", std::string()), "Leave at <b>gate</b>");
    EXPECT_TRUE(kept["deliveryPlanID"].is_null());
    EXPECT_EQ(kept["productsList"].dump(), R"([{"orderSubID":1,"quantity":6.0}])") << "lines at 0 are not sent";
    const zt_core::SalesOrderDetailResponse after = detail(order);
    EXPECT_EQ(after.items[0].fulfilledQuantity, 10);
    EXPECT_EQ(after.items[1].fulfilledQuantity, 2);
}

// At 800 the sheet is still a side sheet; below 600 a page. A fully
// fulfilled line shows a check mark, ignores long presses and keeps its
// delete button; removing every line leaves "No Items" and the remarks.
TEST_F(FulfillSalesOrderTest, AtEightHundredAndOnAPageTheLinesGoAndTheRemarksStay) {
    const QString order = createOrder();
    // The dosas all handed over; one more Vada, so the pack has 1.5 packs
    // of Vada left (counted as 2) and 2 of Chutney.
    fulfil(order, {{1, 6}, {2, 1}});
    // A name the back office keeps with markup in it.
    office->state().documents[QStringLiteral("salesOrder")].back()["productsList"][1]["productName"] = "Vada <i>crisp</i>";
    const zt_core::SalesOrderDetailResponse before = detail(order);
    QWidget* host = hostWindow(800);
    FulfillSalesOrderSheet::openSheet(host, {*before.summary, before.activeItems(), {}, std::nullopt, std::nullopt},
                                      FulfillSalesOrderCubit::Services::fromLocator());
    FulfillSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(kindOf(sheet), zt_core::RouteKind::sideSheet);
    FulfillLineTile* dosa = lineTile(sheet, 0);
    ASSERT_NE(dosa, nullptr);
    EXPECT_TRUE(dosa->checkMark()->isVisible()) << "fully fulfilled: a check mark";
    EXPECT_FALSE(dosa->stepper()->isVisible());
    EXPECT_TRUE(dosa->removeButton()->isVisible());
    EXPECT_EQ(dosa->opacity(), 1.0) << "a fully fulfilled line is not dimmed";
    ASSERT_NE(dosa->badge(), nullptr);
    EXPECT_EQ(dosa->badge()->findChild<QLabel*>()->text(), QStringLiteral("Fulfilled"));
    const QPoint at(dosa->width() / 2, 12);
    QTest::mousePress(dosa, Qt::LeftButton, {}, at);
    settle(FulfilTileCard::kLongPressMs + 300);
    QTest::mouseRelease(dosa, Qt::LeftButton, {}, at);
    EXPECT_EQ(shown<QLineEdit>("qtyField", 200), nullptr) << "no long press on a fully fulfilled line";
    // Each product of the pack shows what it will hand over, never more
    // than it has left; the footer agrees.
    FulfillBundleTile* pack = bundleTile(sheet, 1);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->stepper()->value()->text(), QStringLiteral("2"));
    ASSERT_EQ(pack->children().size(), 2u);
    EXPECT_EQ(pack->children()[0]->quantity()->text(), QStringLiteral("3 Pcs"));
    EXPECT_EQ(pack->children()[1]->quantity()->text(), QStringLiteral("2"));
    EXPECT_EQ(sheet->totalText()->text(), QStringLiteral("Qty 5"));
    // The full name in the tooltip is the text as kept, never markup drawn.
    const QString tip = pack->children()[0]->name()->toolTip();
    QTextDocument drawn;
    drawn.setHtml(tip);
    EXPECT_EQ(Qt::mightBeRichText(tip) ? drawn.toPlainText() : tip, QStringLiteral("Vada <i>crisp</i>"));
    QTest::mouseClick(pack->stepper()->minus(), Qt::LeftButton);
    EXPECT_EQ(pack->children()[0]->quantity()->text(), QStringLiteral("2 Pcs"));
    EXPECT_EQ(pack->children()[1]->quantity()->text(), QStringLiteral("1"));
    EXPECT_EQ(sheet->totalText()->text(), QStringLiteral("Qty 3"));
    QTest::mouseClick(pack->stepper()->plus(), Qt::LeftButton);
    EXPECT_EQ(pack->children()[0]->quantity()->text(), QStringLiteral("3 Pcs"));
    expectLabelsWhole(sheet, "sheet at 800");
    shoot("fulfil_sheet_800.png");

    // Below 600 points: a page.
    zt_core::AppNavigator::pop(sheet);
    settle(200);
    scope->resize(560, 720);
    settle();
    FulfillSalesOrderSheet::openSheet(host, {*before.summary, before.activeItems(), {}, std::nullopt, std::nullopt},
                                      FulfillSalesOrderCubit::Services::fromLocator());
    sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(kindOf(sheet), zt_core::RouteKind::page);
    expectLabelsWhole(sheet, "page at 560");
    shoot("fulfil_page_560.png");
    QTest::keyClicks(sheet->remarksField(), QStringLiteral("Kept"));
    QTest::mouseClick(lineTile(sheet, 0)->removeButton(), Qt::LeftButton);
    ASSERT_EQ(sheet->tiles().size(), 1u);
    EXPECT_TRUE(sheet->fulfilButton()->isEnabled()) << "the bundle is still there";
    QTest::keyClick(sheet->tiles()[0]->removeButton(), Qt::Key_Space);
    EXPECT_TRUE(sheet->tiles().empty());
    EXPECT_TRUE(sheet->emptyList()->isVisible());
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("fulfilEmptyText"))->text(), QStringLiteral("No Items"));
    EXPECT_FALSE(sheet->fulfilButton()->isEnabled());
    EXPECT_EQ(sheet->totalText()->text(), QStringLiteral("Qty 0"));
    EXPECT_EQ(sheet->remarksField()->toPlainText(), QStringLiteral("Kept"));
    EXPECT_TRUE(sheet->remarksField()->hasFocus()) << "the keys go to the remarks when no line is left";
    shoot("fulfil_page_560_empty.png");
}

// A refusal keeps the lines as they were; no session sends nothing; a post
// whose answer was lost is read back before it could go twice.
TEST_F(FulfillSalesOrderTest, FailuresKeepTheSheetAndALostAnswerIsNotSentAgain) {
    const QString order = createOrder();
    const zt_core::SalesOrderDetailResponse before = detail(order);
    QWidget* host = hostWindow(1280);
    const FulfillSalesOrderSheet::Args args{*before.summary, before.activeItems(), {}, std::nullopt, std::nullopt};

    // What the back office refuses whole, keeping nothing.
    struct Refused {
        QString order;
        std::vector<zt_core::FulfillSalesOrderProduct> lines;
        QString message;
    };
    for (const Refused& r : std::vector<Refused>{
             {order, {{1, 2}, {99, 1}}, QStringLiteral("Line 99 is not a line of sales order %1").arg(order)},
             {order, {{2, 4.5}}, QStringLiteral("Line 2 has only 4 units left to fulfil")},
             {QStringLiteral("SO-404"), {{1, 1}}, QStringLiteral("Sales order not found")},
         }) {
        zt_core::FulfillSalesOrderRequest request;
        request.storeID = 11;
        request.salesOrderID = r.order;
        request.productsList = r.lines;
        const auto answer = await(use<FulfillSalesOrderUseCase>()->call(request));
        ASSERT_FALSE(zt_core::isResult(answer)) << r.message.toStdString();
        EXPECT_EQ(std::get<zt_core::Error<zt_core::GenericApiResponse>>(answer).message, r.message);
    }
    EXPECT_EQ(fulfilments().size(), 1u);

    // No session: nothing sent.
    FulfillSalesOrderCubit::Services noSession = FulfillSalesOrderCubit::Services::fromLocator();
    noSession.session = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return std::nullopt; };
    FulfillSalesOrderSheet::openSheet(host, args, noSession);
    FulfillSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    const size_t posts = fulfilPosts();
    QTest::mouseClick(sheet->fulfilButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QStringLiteral("Session details not found")); }, 5000));
    EXPECT_EQ(fulfilPosts(), posts);
    EXPECT_TRUE(sheet->isVisible()) << "the sheet stays";
    zt_core::AppNavigator::pop(sheet);
    settle(200);

    // Another terminal hands 3 dosas over meanwhile: the back office refuses
    // the 6 and the sheet keeps them for the cashier to change. Its client
    // can be told to give up waiting for the post's answer.
    // Only the fulfilment post, and only while cutting.
    auto limit = std::make_shared<zt_data_source::testing::ShortReceiveLimit>(1500, QStringLiteral("/fulfillSalesOrder"));
    limit->setCutting(false);
    auto api = use<zt_network::ApiService>();
    api->client().addInterceptor(limit);
    auto repository = std::make_shared<zt_data_source::SalesTransactionRepositoryImpl>(api);
    FulfillSalesOrderCubit::Services cut;
    cut.fulfil = std::make_shared<FulfillSalesOrderUseCase>(repository);
    cut.detail = std::make_shared<GetSalesOrderDetailUseCase>(repository);
    FulfillSalesOrderSheet::openSheet(host, args, cut);
    sheet = openedSheet();
    fulfil(order, {{1, 3}});
    QTest::mouseClick(sheet->fulfilButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QStringLiteral("Line 1 has only 3 units left to fulfil")); }, 5000))
        << snackBars().join('|').toStdString();
    EXPECT_EQ(sheet->holder().state().status, FulfillSubmitStatus::failure);
    EXPECT_EQ(sheet->holder().state().lines[0].quantity, 6) << "a refusal keeps the lines";
    EXPECT_FALSE(sheet->holder().readsOrderFirst());
    EXPECT_TRUE(sheet->isVisible());
    shoot("fulfil_sheet_refused.png");
    EXPECT_EQ(fulfilments().size(), 2u) << "nothing kept of the refused one";

    // Three dosas and the packs, posted; the answer is lost after the back
    // office kept it.
    lineTile(sheet, 0)->stepper()->minus()->click();
    lineTile(sheet, 0)->stepper()->minus()->click();
    lineTile(sheet, 0)->stepper()->minus()->click();
    limit->setCutting(true);
    office->addFault(QStringLiteral("POST v1/merchant/*/salesOrder/fulfillSalesOrder=commit-timeout:20000"));
    QTest::mouseClick(sheet->fulfilButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return sheet->holder().state().status == FulfillSubmitStatus::failure; }, 15000));
    office->clearFaults();
    limit->setCutting(false);
    EXPECT_TRUE(sheet->holder().readsOrderFirst()) << "no answer: it may have been kept";
    EXPECT_EQ(fulfilments().size(), 3u) << "kept, its answer lost";
    const size_t postsAfterLoss = fulfilPosts();

    // The retry reads the order first: the units are handed over, nothing
    // is left to send.
    QTest::mouseClick(sheet->fulfilButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QString::fromUtf8(kFulfilReadAgainMessage)); }, 10000))
        << snackBars().join('|').toStdString();
    EXPECT_EQ(fulfilPosts(), postsAfterLoss) << "not sent again";
    EXPECT_EQ(fulfilments().size(), 3u) << "the back office holds one fulfilment of it";
    EXPECT_EQ(lineTile(sheet, 0)->bottomText()->text(), QStringLiteral("Fulfilled 10  •  Remaining 0"));
    EXPECT_TRUE(lineTile(sheet, 0)->checkMark()->isVisible());
    EXPECT_EQ(sheet->holder().state().totalQuantity(), 0);
    EXPECT_FALSE(sheet->fulfilButton()->isEnabled());
    shoot("fulfil_sheet_read_again.png");
}

// Part of a line posted, and no answer that could be read: the back office
// may have kept it or not. The retry reads the order first; what was kept
// comes off the chosen quantity, even where it still fits what is left, and
// is not sent again; what was not kept goes, once.
TEST_F(FulfillSalesOrderTest, APartPostedWithoutAReadableAnswerIsHandedOverOnce) {
    QWidget* host = hostWindow(1280);
    auto limit = zt_data_source::testing::lostAnswerLimit(QStringLiteral("/fulfillSalesOrder"));
    limit->setCutting(false);
    auto api = use<zt_network::ApiService>();
    api->client().addInterceptor(limit);
    auto repository = std::make_shared<zt_data_source::SalesTransactionRepositoryImpl>(api);
    FulfillSalesOrderCubit::Services services;
    services.fulfil = std::make_shared<FulfillSalesOrderUseCase>(repository);
    services.detail = std::make_shared<GetSalesOrderDetailUseCase>(repository);
    const QString post = QStringLiteral("v1/merchant/*/salesOrder/fulfillSalesOrder");
    struct Lost {
        const char* how;
        std::function<void()> fault;
        bool kept;
    };
    for (const Lost& lost : std::vector<Lost>{
             {"kept, its answer lost",
              [&] {
                  limit->setCutting(true);
                  office->addFault(QStringLiteral("POST %1=commit-timeout:%2").arg(post).arg(zt_data_source::testing::kLostAnswerHoldMs));
              },
              true},
             {"an answer that cannot be read",
              [&] { office->addFault(backoffice_sim::Fault::answer("POST", post, 200, "<html>Gateway busy</html>")); }, false},
             {"the connection dropped", [&] { office->addFault(QStringLiteral("POST %1=drop").arg(post)); }, false},
         }) {
        SCOPED_TRACE(lost.how);
        const QString order = createOrder();
        const zt_core::SalesOrderDetailResponse before = detail(order);
        FulfillSalesOrderSheet::openSheet(host, {*before.summary, before.activeItems(), {}, std::nullopt, std::nullopt},
                                          services);
        FulfillSalesOrderSheet* sheet = openedSheet();
        ASSERT_NE(sheet, nullptr);
        // One dosa of the 6 left, no pack.
        for (int i = 0; i < 5; ++i) QTest::mouseClick(lineTile(sheet, 0)->stepper()->minus(), Qt::LeftButton);
        for (int i = 0; i < 2; ++i) QTest::mouseClick(bundleTile(sheet, 1)->stepper()->minus(), Qt::LeftButton);
        ASSERT_EQ(sheet->totalText()->text(), QStringLiteral("Qty 1"));
        const size_t keptBefore = fulfilments().size();
        lost.fault();
        QTest::mouseClick(sheet->fulfilButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return sheet->holder().state().status == FulfillSubmitStatus::failure; }, 15000));
        office->clearFaults();
        limit->setCutting(false);
        EXPECT_TRUE(sheet->holder().readsOrderFirst()) << "it may have been kept";
        EXPECT_EQ(fulfilments().size(), keptBefore + (lost.kept ? 1 : 0));

        const size_t reads = orderReads();
        QPointer<FulfillSalesOrderSheet> still(sheet);
        QTest::mouseClick(sheet->fulfilButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return !still || still->holder().state().status != FulfillSubmitStatus::submitting; },
                              10000));
        settle(200);
        EXPECT_GT(orderReads(), reads) << "the order is read before the retry";
        EXPECT_EQ(fulfilments().size(), keptBefore + 1) << "one fulfilment of it";
        EXPECT_EQ(detail(order).items[0].fulfilledQuantity, 5);
        if (lost.kept) {
            ASSERT_TRUE(still) << "nothing is sent again, the sheet stays";
            EXPECT_TRUE(snackBars().contains(QString::fromUtf8(kFulfilReadAgainMessage))) << snackBars().join('|').toStdString();
            EXPECT_EQ(lineTile(sheet, 0)->bottomText()->text(), QStringLiteral("Fulfilled 5  •  Remaining 5"));
            EXPECT_EQ(sheet->holder().state().lines[0].quantity, 0) << "the kept dosa is not chosen again";
            EXPECT_EQ(sheet->totalText()->text(), QStringLiteral("Qty 0"));
            EXPECT_FALSE(sheet->fulfilButton()->isEnabled());
            zt_core::AppNavigator::pop(sheet);
            settle(200);
        } else {
            EXPECT_TRUE(spinUntil([&] { return zt_core::Navigator::of(host)->routes().size() == 1; }, 10000))
                << "sent after the order was read: " << snackBars().join('|').toStdString();
        }
    }
}

// A success whose answer says nothing still says so, runs the detail's
// callback once and closes with true.
TEST_F(FulfillSalesOrderTest, ASilentSuccessShowsItsOwnText) {
    const QString order = createOrder();
    const zt_core::SalesOrderDetailResponse before = detail(order);
    QWidget* host = hostWindow(1280);
    int fulfilledCalls = 0;
    auto opening = FulfillSalesOrderSheet::open(
        host, {*before.summary, before.activeItems(), [&fulfilledCalls] { ++fulfilledCalls; }, std::nullopt, std::nullopt});
    FulfillSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/salesOrder/fulfillSalesOrder"), 200,
                                                   R"({"status":true,"message":""})"));
    QTest::mouseClick(sheet->fulfilButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return zt_core::Navigator::of(host)->routes().size() == 1; }, 10000)) << "the sheet closes";
    office->clearFaults();
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Sales Order fulfilled successfully"))) << snackBars().join('|').toStdString();
    EXPECT_EQ(fulfilledCalls, 1);
    EXPECT_EQ(await(std::move(opening)), QVariant(true));
}

// One planned delivery, opened as the order's detail opens it: each plan
// line's order line with the plan's figures, the plan's id in the request;
// the back office counts the units against the plan and the order.
TEST_F(FulfillSalesOrderTest, APlannedDeliveryIsFulfilledAgainstItsPlan) {
    zt_core::CreateSalesOrderRequest created;
    created.merchant.chainID = 3;
    created.merchant.storeID = 11;
    created.deviceID = QStringLiteral("7");
    created.channelID = 1;
    created.productsList = {rodi_testing::salesOrderLine(1, "Masala Dosa", 10, 25), rodi_testing::salesOrderLine(2, "Tea", 4, 10)};
    created.amountDetail = zt_core::AmountDetail::amount(290);
    created.posDate = QStringLiteral("2026-12-20");
    created.billingUsername = QStringLiteral("Anna");
    created.createdAt = QDateTime(QDate(2026, 12, 20), QTime(9, 15));
    zt_core::DeliveryPlanDetail first;
    first.deliveryDueDate = QDate(2026, 12, 22);
    first.deliverySlot = {QDateTime(QDate(2026, 12, 22), QTime(10, 0)), QDateTime(QDate(2026, 12, 22), QTime(12, 0))};
    first.productsList = {{1, 5}, {2, 4}};
    zt_core::DeliveryPlanDetail second = first;
    second.deliveryDueDate = QDate(2026, 12, 23);
    second.productsList = {{1, 5}};
    created.deliveryPlanDetails = {first, second};
    ASSERT_TRUE(zt_core::isResult(await(use<CreateSalesOrderUseCase>()->call(created))));
    const QString order =
        QString::fromStdString(office->state().documents[QStringLiteral("salesOrder")].back().value("salesOrderID", std::string()));
    const QString planId = detail(order).deliveryPlans.at(0).deliveryPlanID;
    // 2 dosas against the plan, then 7 more of the order as a whole: the
    // plan's line has 3 left, the order's line only 1.
    zt_core::FulfillSalesOrderRequest againstPlan;
    againstPlan.storeID = 11;
    againstPlan.salesOrderID = order;
    againstPlan.deliveryPlanID = planId;
    againstPlan.productsList = {{1, 2}};
    ASSERT_TRUE(zt_core::isResult(await(use<FulfillSalesOrderUseCase>()->call(againstPlan))));
    fulfil(order, {{1, 7}});

    const zt_core::SalesOrderDetailResponse before = detail(order);
    ASSERT_EQ(before.deliveryPlans.size(), 2u);
    std::vector<zt_core::SalesOrderItem> items;
    std::vector<FulfillPlanLineContext> contexts;
    for (const auto& planned : before.deliveryPlans[0].items) {
        const std::optional<zt_core::SalesOrderItem> line = before.orderItemFor(planned);
        if (!line || line->quantityOrdered <= 0) continue;
        items.push_back(*line);
        contexts.push_back({planned.plannedQuantity, planned.fulfilledQuantity});
    }
    ASSERT_EQ(items.size(), 2u);
    QWidget* host = hostWindow(1280);
    auto opening = FulfillSalesOrderSheet::open(host, {*before.summary, items, {}, planId, contexts});
    FulfillSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    FulfillLineTile* dosa = lineTile(sheet, 0);
    ASSERT_NE(dosa, nullptr);
    EXPECT_EQ(dosa->detailText()->text(), QStringLiteral("5 × 25.00")) << "the planned figure; no unit";
    EXPECT_EQ(dosa->bottomText()->text(), QStringLiteral("Fulfilled 2  •  Remaining 3"));
    EXPECT_EQ(dosa->stepper()->value()->text(), QStringLiteral("1")) << "the order line's 1 left wins";
    EXPECT_FALSE(dosa->stepper()->plus()->isEnabled());
    EXPECT_EQ(sheet->totalText()->text(), QStringLiteral("Qty 5"));
    shoot("fulfil_sheet_plan_1280.png");
    QTest::mouseClick(sheet->fulfilButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return zt_core::Navigator::of(host)->routes().size() == 1; }, 10000));
    EXPECT_EQ(await(std::move(opening)), QVariant(true));

    const Json kept = fulfilments().back();
    EXPECT_EQ(kept.value("deliveryPlanID", std::string()), planId.toStdString());
    EXPECT_EQ(kept["remarks"], "");
    EXPECT_EQ(kept["productsList"].dump(), R"([{"orderSubID":1,"quantity":1.0},{"orderSubID":2,"quantity":4.0}])");
    const zt_core::SalesOrderDetailResponse after = detail(order);
    EXPECT_EQ(after.items[0].fulfilledQuantity, 10);
    EXPECT_EQ(after.items[1].fulfilledQuantity, 4);
    EXPECT_EQ(after.deliveryPlans[0].items[0].fulfilledQuantity, 3) << "counted against the plan";
    EXPECT_EQ(after.deliveryPlans[0].fulfilledQuantity, 7);
    EXPECT_EQ(after.deliveryPlans[1].fulfilledQuantity, 0) << "the other plan untouched";
}

// The office keeps a line's measurement code ("1") in "soldIn" when it has no
// unit name there: the sheet shows the display unit's name, or no unit, never
// the code as a second number ("10 1 × 25.00").
TEST_F(FulfillSalesOrderTest, ALineShowsItsUnitsNameNeverTheMeasurementCode) {
    const struct {
        const char* soldIn;
        const char* displayUnitName;  // null: none kept
        const char* shown;
    } cases[] = {
        {"1", "Plate", "10 Plate × 25.00"},
        {"1", nullptr, "10 × 25.00"},
        {" 2 ", "", "10 × 25.00"},
        {"Plate", "Box", "10 Plate × 25.00"},
    };
    const QString order = createOrder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        for (Json& kept : office->state().documents[QStringLiteral("salesOrder")]) {
            if (kept.value("salesOrderID", std::string()) != order.toStdString()) continue;
            kept["productsList"][0]["soldIn"] = c.soldIn;
            if (c.displayUnitName) kept["productsList"][0]["displayUnitName"] = c.displayUnitName;
            else kept["productsList"][0].erase("displayUnitName");
        }
        const zt_core::SalesOrderDetailResponse read = detail(order);
        ASSERT_TRUE(read.summary.has_value());
        QWidget* host = hostWindow(800);
        auto opening = FulfillSalesOrderSheet::open(host, {*read.summary, read.activeItems(), [] {}, std::nullopt, std::nullopt});
        FulfillSalesOrderSheet* sheet = openedSheet();
        ASSERT_NE(sheet, nullptr);
        FulfillLineTile* dosa = lineTile(sheet, 0);
        ASSERT_NE(dosa, nullptr);
        EXPECT_EQ(dosa->detailText()->text(), QString::fromUtf8(c.shown));
        if (std::string(c.soldIn) == "1" && c.displayUnitName) shoot("fulfil_sheet_unit_name_800.png");
        closeRoot();
    }
}
