// The purchase-order list and detail offscreen, as a new user meets them:
// over the home, against the simulator on loopback with the database in a
// real SQLite file, driven by clicks and keys through the event queue.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTest>

#include "home_page_fixture.h"
#include "rodi/app/ui/inventory/inventory_page.h"
#include "rodi/app/ui/inventory/purchase_orders/purchase_order_detail_widget.h"
#include "rodi/app/ui/inventory/purchase_orders/purchase_orders_page.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_core/config/app_config.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_core/json/json.h"

namespace {

using rodi::PurchaseOrderListModel;

// The helpers find widgets by object name and read the simulator's request log, so a test can
// check what is on screen as well as what was sent. Renaming a widget in the page breaks the
// lookups here. The edit hand-over outlives a single test, so the fixture saves it when built and
// puts it back at the end.
class PurchaseOrdersPageTest : public HomePageTest {
protected:
    // Runs even when an assertion ended the test early. The hand-over goes back first, because a
    // test may have set a lambda that refers to its own local variables, which are gone by now.
    void TearDown() override {
        rodi::PurchaseOrderDetailWidget::editHandOver() = savedHandOver;
        HomePageTest::TearDown();
    }
    // Looked up on each call under the window, so the home has to be shown first; topName relies
    // on it too and gives an empty string when no route is on top.
    zt_core::Navigator* navigator() const { return scope->findChild<zt_core::Navigator*>(); }
    QString topName() const { return navigator()->topRoute() ? navigator()->topRoute()->name() : QString(); }

    // Opens the list over the home and returns once rows have arrived; the width decides whether
    // the detail stands beside it. It waits for at least one row, so a test that wants to see the
    // loading view has to navigate by itself. The checks are EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    rodi::PurchaseOrdersPage* showList(int width, int height = 800) {
        rodi::HomePage* home = showHome(width, height);
        zt_logging::runGuarded(rodi::PurchaseOrdersPage::navigate(home), QStringLiteral("test"));
        EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("purchaseOrdersPage") != nullptr; }));
        auto* page = scope->findChild<rodi::PurchaseOrdersPage*>();
        EXPECT_TRUE(zt_testing::spinUntil([&] { return page->listModel()->rowCount() > 0; }, 8000));
        settle(60);
        return page;
    }
    // Reads the model in row order, so comparing the result checks the sorting as well as the
    // filtering.
    static QStringList shownIds(const rodi::PurchaseOrdersPage* page) {
        QStringList ids;
        for (int row = 0; row < page->listModel()->rowCount(); ++row) {
            ids << page->listModel()->index(row).data(PurchaseOrderListModel::IdRole).toString();
        }
        return ids;
    }
    // Empty when nothing is selected, which lets a test wait for a selection or check that there
    // is none.
    static QString selectedId(const rodi::PurchaseOrdersPage* page) {
        const auto& chosen = page->selection()->state().selected;
        return chosen ? chosen->summary.purchaseOrderID : QString();
    }
    // Parses the body of each list request the simulator has logged. The count is how tests show
    // that an action fetched again or sent nothing; the star stands for the merchant part of the
    // path.
    std::vector<zt_core::Json> listRequests() const {
        std::vector<zt_core::Json> bodies;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/*/oldPurchaseOrderDetail"))) {
            bodies.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return bodies;
    }
    // Null when no such widget is showing or when it is not a QLabel.
    QLabel* label(const char* name) const { return qobject_cast<QLabel*>(visibleNamed(QString::fromLatin1(name))); }
    // Several labels share one object name, one for each row of the detail. Hidden ones are
    // skipped, and the tests compare whole lists, so the order in which the labels are found
    // matters.
    QStringList labelTexts(const char* name) const {
        QStringList texts;
        for (auto* l : scope->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (l->isVisible()) texts << l->text();
        }
        return texts;
    }
    // Measures the text as one line against the label's width, with one pixel allowed for
    // rounding: a 120 pixel text passes in a label 119 wide and fails at 118. The ASSERT leaves
    // this helper alone; the calling test goes on.
    static void expectWhole(const QLabel* shown) {
        ASSERT_NE(shown, nullptr);
        EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->width() + 1)
            << shown->text().toStdString() << " is cut";
    }
    // Replaces what the field holds: select all and Backspace clear it before the new text is
    // typed key by key. An empty text therefore just clears the search.
    void type(const QString& text) {
        auto* field = qobject_cast<QLineEdit*>(visibleNamed("purchaseOrdersSearchField"));
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        settle(30);
    }
    // Local date in the form the list request uses for its two ends.
    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

    // Copied while the fixture is being constructed, before a test body can replace the hand-over.
    std::function<void(QWidget*, rodi::CreatePurchaseOrderMode)> savedHandOver =
        rodi::PurchaseOrderDetailWidget::editHandOver();
};

// One continuous visit: fetch, detail, search, then keyboard. Each stage starts from the selection
// the stage before it left, so moving a block changes what the later ones expect.
TEST_F(PurchaseOrdersPageTest, AtLargeWidthTheListStandsBesideTheFirstOrderAndTheSearchFiltersWithoutARequest) {
    rodi::PurchaseOrdersPage* page = showList(1280);
    const auto asked = listRequests();
    // ASSERT, because the next check reads the first element.
    ASSERT_EQ(asked.size(), 1u);
    // Compares the whole body as text, so an extra or missing field fails as well as a wrong date.
    EXPECT_EQ(asked[0].dump(), zt_core::Json({{"deviceID", "7"}, {"fromDate", today().toStdString()},
                                              {"toDate", today().toStdString()}}).dump())
        << "the device and today as both ends";
    EXPECT_EQ(shownIds(page), (QStringList{"PO-1203", "PO-1202", "PO-1201"})) << "today's, newest first";
    auto* card = qobject_cast<QPushButton*>(visibleNamed("purchaseOrdersDateCard"));
    ASSERT_NE(card, nullptr);
    const QString d = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    EXPECT_EQ(card->text(), d + " to " + d);
    // The selection comes after the rows, so it has to be waited for; the pane's title is waited
    // for separately below.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return selectedId(page) == QStringLiteral("PO-1203"); }))
        << "the first order is selected after the fetch";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return label("purchaseOrderTitle") != nullptr; }));
    EXPECT_EQ(label("purchaseOrderTitle")->text(), QStringLiteral("PO-1203"));
    EXPECT_TRUE(page->listModel()->index(0).data(PurchaseOrderListModel::SelectedRole).toBool());
    // Row 2 is PO-1201. The comparison is exact, so the model itself has to return the rounded
    // number; rounding while painting would not be enough.
    EXPECT_EQ(page->listModel()->index(2).data(PurchaseOrderListModel::AmountRole).toDouble(), 12.35)
        << "12.345 shows as 12.35";
    EXPECT_EQ(page->listModel()->index(1).data(PurchaseOrderListModel::StatusRole).toString(), QString())
        << "no fulfilment status, no chip";
    for (const char* name : {"purchaseOrderTitle", "purchaseOrderCreatedAt", "purchaseOrderItemCount"}) {
        expectWhole(label(name));
    }
    shoot(QStringLiteral("purchase_orders_1280.png"));

    // The detail: meta lines, lines, payments by kind, plain text.
    EXPECT_EQ(label("purchaseOrderItemCount")->text(), QStringLiteral("3 Items"));
    const QStringList meta = labelTexts("purchaseOrderMetaLabel");
    EXPECT_EQ(meta, (QStringList{"Invoice: ", "Vendor Name: ", "Store: ", "Created By: ", "Expected Delivery: ",
                                 "Notes: ", "Terms & Conditions: "}));
    // The values stand in the same order as the labels above, so index 4 is the expected delivery
    // and index 5 the notes. The size is asserted first to keep those indexes in range.
    const QStringList values = labelTexts("purchaseOrderMetaValue");
    ASSERT_EQ(values.size(), 7);
    EXPECT_EQ(values[5], QStringLiteral("Deliver before 10 am <b>sharp</b>")) << "shown as it came, not as markup";
    // Covers hidden labels as well, unlike labelTexts.
    for (auto* l : scope->findChildren<QLabel*>("purchaseOrderMetaValue")) EXPECT_EQ(l->textFormat(), Qt::PlainText);
    // Checks the shape and not the day: two digits, a capitalised three-letter month and a
    // four-digit year, as in "05 Mar 2024".
    EXPECT_TRUE(QRegularExpression("^\\d\\d [A-Z][a-z]{2} \\d{4}$").match(values[4]).hasMatch())
        << values[4].toStdString();
    EXPECT_EQ(labelTexts("purchaseOrderPaymentKind"), (QStringList{"CASH", "Payment", "UPI"}));
    ASSERT_NE(visibleNamed("purchaseOrderPaymentStatus"), nullptr);
    ASSERT_NE(visibleNamed("purchaseOrderFulfilmentStatus"), nullptr);

    // The search: trimmed, any case, never a request.
    type(QStringLiteral(" po-1202 "));
    EXPECT_EQ(page->searchQuery(), QStringLiteral("po-1202"));
    EXPECT_EQ(shownIds(page), QStringList{"PO-1202"});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return selectedId(page) == QStringLiteral("PO-1202"); }))
        << "the selection follows the search";
    // The selection moves when the search keeps some orders but not the selected one, as with
    // PO-1203 above. Here nothing is kept, so there is no order to move to and PO-1202 stays.
    type(QStringLiteral("zz"));
    ASSERT_TRUE(waitVisible("purchaseOrdersEmpty"));
    settle(30);
    EXPECT_EQ(selectedId(page), QStringLiteral("PO-1202")) << "a search keeping none leaves the pane on the order";
    EXPECT_EQ(label("purchaseOrderTitle")->text(), QStringLiteral("PO-1202"));
    shoot(QStringLiteral("purchase_orders_no_match_1280.png"));
    // Clearing brings back all three orders with PO-1203 first, yet PO-1202 is among them and so
    // stays selected.
    type(QString());
    EXPECT_EQ(shownIds(page).size(), 3);
    settle(30);
    EXPECT_EQ(selectedId(page), QStringLiteral("PO-1202")) << "a kept selection does not move";
    EXPECT_EQ(listRequests().size(), 1u) << "the search sends nothing";

    // Cards by arrows and Enter.
    page->listView()->setFocus(Qt::OtherFocusReason);
    // Sets the starting row explicitly, so that two Downs end on row 2, PO-1201, wherever the
    // current row was before.
    page->listView()->setCurrentIndex(page->listModel()->index(0));
    QTest::keyClick(page->listView(), Qt::Key_Down);
    QTest::keyClick(page->listView(), Qt::Key_Down);
    QTest::keyClick(page->listView(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return selectedId(page) == QStringLiteral("PO-1201"); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return label("purchaseOrderTitle")->text() == "PO-1201"; }));
    EXPECT_EQ(label("purchaseOrderItemCount")->text(), QStringLiteral("1 Item"));
    backoffice_sim::testing::expectNoFindings(*office);
}

// Walks one page through its states by changing the range: more rows, empty, loading, error and
// back to rows. The simulator's faults are set and cleared between the steps, so the order
// matters.
TEST_F(PurchaseOrdersPageTest, ANewRangeFetchesAgainAndARangeWithNoneShowsTheEmptyView) {
    rodi::PurchaseOrdersPage* page = showList(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return selectedId(page) == QStringLiteral("PO-1203"); }));
    // Taken once, so that the ranges and the dates expected from them come from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // Reaching three days back adds one older order to today's three; it comes last because the
    // list is newest first.
    page->setDateRange({now.addDays(-3), now});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownIds(page).size() == 4; }, 8000));
    EXPECT_EQ(shownIds(page).last(), QStringLiteral("PO-1188"));
    settle(30);
    EXPECT_EQ(selectedId(page), QStringLiteral("PO-1203")) << "the same id again keeps its selection";
    const auto asked = listRequests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].value("fromDate", ""), now.addDays(-3).date().toString("yyyy-MM-dd").toStdString());
    auto* card = qobject_cast<QPushButton*>(visibleNamed("purchaseOrdersDateCard"));
    EXPECT_EQ(card->text(), now.addDays(-3).date().toString("dd-MM-yyyy") + " to " + now.date().toString("dd-MM-yyyy"));

    page->setDateRange({now.addDays(-30), now.addDays(-20)});
    ASSERT_TRUE(waitVisible("purchaseOrdersEmpty")) << "\"No data found\" is the empty view";
    // Finding no orders is a state of its own and not an error, so the error view must not be used
    // for it.
    EXPECT_TRUE(std::holds_alternative<rodi::PurchaseOrderEmpty>(page->cubit()->state()));
    shoot(QStringLiteral("purchase_orders_empty_1280.png"));

    // A slow answer shows the loading view; a failure "Error: " and the
    // message, and a new range fetches again.
    office->addFault(QStringLiteral("POST v1/merchant/*/oldPurchaseOrderDetail=delay:1500"));
    page->setDateRange({now, now});
    ASSERT_TRUE(waitVisible("purchaseOrdersLoading"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownIds(page).size() == 3; }, 8000));
    // The delay is removed before the failure is added, so that just one fault applies to the next
    // request.
    office->clearFaults();
    office->addFault(QStringLiteral("POST v1/merchant/*/oldPurchaseOrderDetail=status:500"));
    // The same range as the call before, and still a new request: setDateRange must not skip a
    // range equal to the current one, or neither this failure nor the retry below would happen.
    page->setDateRange({now, now});
    ASSERT_TRUE(waitVisible("purchaseOrdersError"));
    EXPECT_TRUE(label("purchaseOrdersError")->text().startsWith(QStringLiteral("Error: ")))
        << label("purchaseOrdersError")->text().toStdString();
    EXPECT_EQ(label("purchaseOrdersError")->textFormat(), Qt::PlainText);
    EXPECT_NE(visibleNamed("purchaseOrdersDateCard"), nullptr) << "the date card stays usable";
    shoot(QStringLiteral("purchase_orders_error_1280.png"));
    office->clearFaults();
    page->setDateRange({now, now});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownIds(page).size() == 3; }, 8000)) << "a new range retries";
    backoffice_sim::testing::expectNoFindings(*office);
}

// Guards against a refresh that compares ids alone: PO-1203 stays selected, but both the
// selection's data and the pane have to come from the second answer.
TEST_F(PurchaseOrdersPageTest, AKeptSelectionShowsTheFiguresOfTheNewAnswerNotTheOldOnes) {
    rodi::PurchaseOrdersPage* page = showList(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return selectedId(page) == QStringLiteral("PO-1203"); }));
    // The pane must be showing the first answer before the data changes; otherwise it could be
    // built straight from the new one and the test would prove nothing.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return labelTexts("purchaseOrderMetaValue").size() == 7; }));
    // A second terminal updates the selected order meanwhile.
    office->state().documents["purchaseOrder"].push_back(
        zt_core::Json{{"ID", 1}, {"deviceID", "7"}, {"purchaseOrderID", "PO-1203"},
                      {"orderCreationTimeLocal", (today() + " 11:40:00").toStdString()}, {"sourceName", "Demo Retail"},
                      {"orderRemarks", "Changed on the second terminal"}, {"grossBill", 2500.0}});
    const QDateTime now = QDateTime::currentDateTime();
    page->setDateRange({now, now});
    // Both conditions are needed. The result of the first fetch would satisfy the state check at
    // once, and the request is logged before its answer has reached the page.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return listRequests().size() == 2u && std::holds_alternative<rodi::PurchaseOrdersResult>(page->cubit()->state());
    }, 8000));
    settle(60);
    EXPECT_EQ(selectedId(page), QStringLiteral("PO-1203")) << "the same id keeps its selection";
    // The selection is optional and is dereferenced on the next line.
    ASSERT_TRUE(page->selection()->state().selected);
    EXPECT_EQ(page->selection()->state().selected->summary.grossBill, 2500.0) << "the order as now answered";
    EXPECT_TRUE(labelTexts("purchaseOrderMetaValue").contains(QStringLiteral("Changed on the second terminal")))
        << "the pane shows the new notes, not those of the earlier answer";
    EXPECT_EQ(label("purchaseOrderItemCount")->text(), QStringLiteral("0 Items"));
    backoffice_sim::testing::expectNoFindings(*office);
}

// Navigates without showList, which would wait for rows and so miss the time before an order is
// selected.
TEST_F(PurchaseOrdersPageTest, NoOrderSelectedTheSelectedCardsBorderAndThePaymentChipsIcon) {
    rodi::HomePage* home = showHome(1280, 720);
    // Has to be in place before the page opens, because opening it sends the first request.
    office->addFault(QStringLiteral("POST v1/merchant/*/oldPurchaseOrderDetail=delay:1500"));
    zt_logging::runGuarded(rodi::PurchaseOrdersPage::navigate(home), QStringLiteral("test"));
    ASSERT_TRUE(waitVisible("purchaseOrdersLoading"));
    ASSERT_TRUE(waitVisible("purchaseOrderNoneSelected"));
    QLabel* none = label("purchaseOrderNoneSelected");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), QStringLiteral("No Order Selected"));
    expectWhole(none);
    auto* page = scope->findChild<rodi::PurchaseOrdersPage*>();
    // When the delayed answer arrives, the first order is selected and the placeholder's time is
    // over.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return selectedId(page) == QStringLiteral("PO-1203"); }, 8000));
    office->clearFaults();
    settle(60);
    shoot(QStringLiteral("purchase_orders_1280x720.png"));

    // The selected card is drawn with a 2 px light blue border, the others not.
    const QImage cards = page->listView()->viewport()->grab().toImage();
    // Samples halfway down a card, away from its corners. With a row starting at x 0, dx -1, 0 and
    // 1 read pixels 9, 10 and 11: the first two are the border and the third is already inside it.
    // The mask drops the alpha byte, so the colour compares as plain RGB.
    const auto edge = [&](int row, int dx) {
        const QRect at = page->listView()->visualRect(page->listModel()->index(row));
        return cards.pixelColor(at.left() + 10 + dx, at.center().y()).rgb() & 0xFFFFFFu;
    };
    EXPECT_EQ(edge(0, -1), 0x03A9F4u) << "the border's outer pixel";
    EXPECT_EQ(edge(0, 0), 0x03A9F4u) << "the border's inner pixel";
    EXPECT_NE(edge(0, 1), 0x03A9F4u) << "2 pixels wide, no more";
    EXPECT_NE(edge(1, 0), 0x03A9F4u) << "an order not selected";
    EXPECT_NE(edge(1, -1), 0x03A9F4u);

    // The payment status chip takes the flavour's money icon.
    auto* chip = qobject_cast<zt_widgets::StatusChip*>(visibleNamed("purchaseOrderPaymentStatus"));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->chipStyle().iconPath, QStringLiteral("assets/svg/currency_rupee.svg"));
    auto config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
    const QString appName = config->appInfo.appName;
    // The chip's icon is chosen while the detail is being built, so the name is changed just
    // around the constructor. It is put back before the next assertion, which could otherwise
    // leave the test with the changed name.
    config->appInfo.appName = QStringLiteral("tavoro");
    // Made under the page, in the window's localisation scope.
    std::unique_ptr<rodi::PurchaseOrderDetailWidget> other(
        new rodi::PurchaseOrderDetailWidget(*page->selection()->state().selected, page));
    config->appInfo.appName = appName;
    // Searched under the new widget, because the page's own pane has a chip with the same name.
    auto* tavoro = other->findChild<zt_widgets::StatusChip*>(QStringLiteral("purchaseOrderPaymentStatus"));
    ASSERT_NE(tavoro, nullptr);
    EXPECT_EQ(tavoro->chipStyle().iconPath, QStringLiteral("assets/tavoro/currency_naira.svg"));
    backoffice_sim::testing::expectNoFindings(*office);
}

// In the narrow layout there is no pane: the detail is a route of its own on top of the list, and
// nothing is selected until a card is tapped.
TEST_F(PurchaseOrdersPageTest, At800ATapOpensTheDetailPageAndEscapeClosesEachPage) {
    rodi::PurchaseOrdersPage* page = showList(800);
    // Gives a selection made by itself time to appear, so that finding none means something.
    settle(60);
    EXPECT_EQ(selectedId(page), QString()) << "a small window selects nothing by itself";
    EXPECT_EQ(visibleNamed("purchaseOrderPane"), nullptr) << "the list fills the page";
    shoot(QStringLiteral("purchase_orders_800.png"));
    const QModelIndex first = page->listModel()->index(0);
    // The click goes to the viewport, whose coordinates visualRect uses.
    QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, page->listView()->visualRect(first).center());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/purchase-orders/detail"); }, 5000))
        << topName().toStdString() << " of " << navigator()->routes().size() << " routes";
    ASSERT_TRUE(waitVisible("purchaseOrderDetailPage"));
    settle(60);
    EXPECT_EQ(label("purchaseOrderTitle")->text(), QStringLiteral("PO-1203"));
    for (const char* name : {"purchaseOrderTitle", "purchaseOrderCreatedAt", "purchaseOrderItemCount"}) {
        expectWhole(label(name));
    }
    for (auto* l : scope->findChildren<QLabel*>("purchaseOrderMetaLabel")) {
        if (l->isVisible()) expectWhole(l);
    }
    shoot(QStringLiteral("purchase_order_detail_800.png"));

    // The edit hands the order over as an update of itself.
    std::optional<rodi::CreatePurchaseOrderMode> handed;
    // Catches the order in place of opening the editor. The lambda holds a reference to a local,
    // so it must not outlive the test; TearDown replaces it. The click is handled before
    // mouseClick returns, so the result is checked without waiting.
    rodi::PurchaseOrderDetailWidget::editHandOver() = [&handed](QWidget*, rodi::CreatePurchaseOrderMode mode) {
        handed = std::move(mode);
    };
    QTest::mouseClick(qobject_cast<QPushButton*>(visibleNamed("purchaseOrderEdit")), Qt::LeftButton);
    ASSERT_TRUE(handed);
    EXPECT_TRUE(handed->isUpdate);
    EXPECT_EQ(handed->purchaseOrderId, std::optional<QString>("PO-1203"));
    EXPECT_EQ(handed->vendor->vendorName, QStringLiteral("Fresh Farms Wholesale"));
    ASSERT_TRUE(handed->cartItems);
    // Keeps the index 1 below in range.
    ASSERT_EQ(handed->cartItems->size(), 3u);
    // The unit price is worked out from the line's amount: 135 / 3 = 45.
    EXPECT_DOUBLE_EQ((*handed->cartItems)[1].price, 45) << "Sugar: 135 over 3 without an actual price";

    QTest::keyClick(visibleNamed("purchaseOrderDetailPage"), Qt::Key_Escape);
    // The detail has to be gone before the next Escape, which is meant for the list.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/purchase-orders"); }));
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() != QStringLiteral("/purchase-orders"); }));
    backoffice_sim::testing::expectNoFindings(*office);
}

// Uses no mouse and sends no key to a chosen widget, so it passes just when the focus itself moves
// correctly from page to page.
TEST_F(PurchaseOrdersPageTest, At800TheKeyboardAloneGoesFromTheSearchThroughACardIntoTheDetailAndOutAgain) {
    rodi::PurchaseOrdersPage* page = showList(800);
    const auto press = [&](Qt::Key key) {
        // Posted to the window, so Qt passes the key to whatever has the focus; QTest::keyClick on
        // a widget would reach it even without the focus. The event queue takes ownership of the
        // posted events, which is why they are made with new and not deleted. The settle call then
        // lets them be delivered.
        QCoreApplication::postEvent(scope->windowHandle(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(scope->windowHandle(), new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
        settle(30);
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == visibleNamed("purchaseOrdersSearchField"); }))
        << "the page opens in its search";
    // Stops as soon as the list has the focus. The limit of six keeps a broken tab order from
    // looping for ever and leaves the failure to the assertion below.
    for (int i = 0; i < 6 && QApplication::focusWidget() != page->listView(); ++i) press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page->listView()) << "Tab reaches the list";
    // One Down ends on PO-1202, the second card, so the list has to start with its first row
    // current.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/purchase-orders/detail"); }));
    ASSERT_TRUE(waitVisible("purchaseOrderTitle"));
    EXPECT_EQ(label("purchaseOrderTitle")->text(), QStringLiteral("PO-1202")) << "the card the arrow moved to";
    press(Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/purchase-orders"); }))
        << "Escape closes the detail page";
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "the focus comes back to the list page";
    EXPECT_EQ(QApplication::focusWidget(), page->listView()) << "back on the list it left";
    // The list view has the focus now, not the page, so Escape has to close the page from there
    // too.
    press(Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() != QStringLiteral("/purchase-orders"); }))
        << "a second Escape closes the list";
    // One route left means both pages were closed and the home was not.
    EXPECT_EQ(navigator()->routes().size(), 1u) << topName().toStdString();
}

TEST_F(PurchaseOrdersPageTest, TheHubsPurchaseOrderTileOpensTheList) {
    rodi::HomePage* home = showHome(1280, 800);
    zt_logging::runGuarded(rodi::InventoryPage::navigate(home), QStringLiteral("test"));
    ASSERT_TRUE(waitVisible("inventoryPage"));
    settle(60);
    auto* hub = scope->findChild<rodi::InventoryPage*>();
    // Tiles are picked by position, counted from 0, so this is the sixth; reordering the hub's
    // tiles means changing the index.
    QTest::mouseClick(hub->tiles()[5], Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("purchaseOrdersPage") != nullptr; }));
    EXPECT_EQ(topName(), QStringLiteral("/purchase-orders"));
    // The page can be visible before it has asked for anything, so the request is waited for
    // separately.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !listRequests().empty(); }));
}

// Applying closes the sheet but neither filters nor fetches: the same three orders remain and the
// opening request is still the single one.
TEST_F(PurchaseOrdersPageTest, TheFilterSheetIsReadOnlyAndApplyLeavesTheListAsItWas) {
    rodi::PurchaseOrdersPage* page = showList(1280);
    auto* filter = page->findChild<QWidget*>(QStringLiteral("purchaseOrdersSearch"));
    ASSERT_NE(filter, nullptr);
    QAbstractButton* button = nullptr;
    // Finds the button by part of its name inside the search field. The loop does not stop at a
    // match, so the last visible one is used.
    for (auto* b : filter->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->objectName().contains(QStringLiteral("ilter"), Qt::CaseInsensitive)) button = b;
    }
    ASSERT_NE(button, nullptr) << "the search field's filter button";
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(waitVisible("purchaseOrdersFilterSheet"));
    EXPECT_EQ(labelTexts("purchaseOrdersFilterValue"), (QStringList{"All Store", "All Vendor"}));
    shoot(QStringLiteral("purchase_orders_filter_1280.png"));
    QTest::mouseClick(qobject_cast<QPushButton*>(visibleNamed("purchaseOrdersFilterApply")), Qt::LeftButton);
    // The sheet has to be gone before the list is checked, so that the checks see what Apply left
    // behind.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("purchaseOrdersFilterSheet") == nullptr; }));
    EXPECT_EQ(shownIds(page).size(), 3);
    EXPECT_EQ(listRequests().size(), 1u);
}

}  // namespace
