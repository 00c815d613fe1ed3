// Receiving stock offscreen, driven by clicks and keys through the event
// queue, against the simulator on loopback with the staff, their rights and
// the catalogue in a real SQLite file: the reasons each employee is offered
// (Next off until the rights answer), the ids and the back office's
// refusals, each source document opening its lines locked, the stock
// information, and the demo purchase order received once.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "home_page_fixture.h"
#include "rodi/app/ui/inventory/forms/add_stock_form_page.h"
#include "rodi/app/ui/inventory/forms/add_stock_form_tab_page.h"
#include "rodi/app/ui/inventory/forms/add_stock_reason_page.h"
#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/app/ui/inventory/forms/inventory_form_page.h"
#include "rodi/app/ui/inventory/forms/side_sheet_action_buttons.h"
#include "rodi/app/ui/inventory/forms/vendor_selection_page.h"
#include "rodi/app/ui/inventory/inventory_page.h"
#include "rodi/app/ui/inventory/operation/inventory_operation_page.h"
#include "rodi/domain/inventory/stock_transaction_cubit.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_database/daos/location_master_daos.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_widgets/buttons/buttons.h"

namespace {

using zt_core::Json;

// Fixture for the stock receiving tests. It layers a signed-in store, two restriction rights and
// two vendors over the base fixture, then offers helpers that look pages up afresh on each call.
// Tests share one order: grantAnna() first, then openSheet(), then choose() or key() to pick a
// reason, and typeId() or Next to go on. What the user is told collects in said, and what the back
// office was asked is read from the simulator's request log.
class AddStockFormsTest : public HomePageTest {
protected:
    void SetUp() override {
        HomePageTest::SetUp();
        // Alerts are caught here by title, so a test can wait for a message without looking for a
        // widget. The hook is global and captures this, which is why TearDown has to take it away
        // again.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int) { said << title; };
        storeSessionRecords();
        download<zt_sync::SyncGlobalRemarks>();
        auto& session = zt_auth::SessionManager::instance();
        // Store 11 is also the store whose staff grantAnna() fetches, and its id and name come
        // back as the destination of new stock.
        session.setStoreID(11);
        session.setStoreName(QStringLiteral("Demo Retail"));
        // The store's two restrictions, given to nobody unless a test grants them.
        storeGrantedPermission(8, QStringLiteral("ENABLE_STOCK_IN_THROUGH_REQUISITION_ONLY"));
        // The numbers 8 and 9 are what the grant strings refer to: "1,8" gives an employee the
        // requisition restriction, "1,9" the transfer one and "1,8,9" both.
        storeGrantedPermission(9, QStringLiteral("ENABLE_STOCK_IN_THROUGH_TRANSFER_ONLY"));
        auto vendors = zt_core::CoreDependencyInjection::inject<zt_database::VendorDao>();
        // Exactly two vendors, because the picker test waits for two rows and then takes row 0,
        // expecting vendor 21. Another vendor here would leave that wait unmet.
        for (const auto& [id, name] : {std::pair{21, "Fresh Farms Wholesale"}, std::pair{22, "Metro Paper Co."}}) {
            zt_database::Vendors row;
            row.vendorID = id;
            row.vendorName = QString::fromUtf8(name);
            zt_testing::await(vendors->insert(row));
        }
        // The preference under the cubit's pending key is dropped, so no test starts with an entry
        // left by an earlier one.
        use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(rodi::StockTransactionCubit::kPendingKey));
    }
    void TearDown() override {
        // Cleared before the base fixture winds down, since the lambda writes to said through this
        // and must not be called once the fixture is gone.
        zt_core::snackBarAlertHook() = nullptr;
        HomePageTest::TearDown();
    }
    // Anna's grants: "1" is billing alone.
    void grantAnna(const QString& permissions) {
        const auto users = zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>();
        // The whole staff list is fetched from the simulator, the one user's permissions are
        // replaced in memory and the full list is written back locally. Call it before a sheet is
        // opened, as the sheet asks for the rights while it is opening.
        auto staff = zt_testing::await(users->getEmployeeFromNetwork(11)).employeesList;
        for (auto& user : staff) {
            if (user.ID == 2) user.permissions = permissions;
        }
        zt_testing::await(users->insetUsers(staff));
    }
    zt_core::Navigator* navigator() const { return scope->findChild<zt_core::Navigator*>(); }
    // Finds the route that holds a page, or null when the navigator no longer has it. Unlike
    // sheet(), it ignores visibility, so it can tell a sheet covered by another page from one that
    // was closed.
    zt_core::Route* routeOf(QWidget* page) const {
        for (const auto& route : navigator()->routes()) {
            if (route && route->content() == page) return route;
        }
        return nullptr;
    }
    // Null both when there is no sheet and when it exists but is hidden, so "sheet() == nullptr"
    // reads as "no longer on screen". It is looked up on each call and can be polled while the
    // page is being destroyed.
    rodi::AddStockFormTabPage* sheet() const {
        auto* page = scope->findChild<rodi::AddStockFormTabPage*>();
        return page && page->isVisible() ? page : nullptr;
    }
    // Same contract as sheet(): a page that was created but isn't visible yet counts as absent, so
    // waiting on this also waits for it to be shown.
    rodi::InventoryOperationPage* operationPage() const {
        auto* page = scope->findChild<rodi::InventoryOperationPage*>();
        return page && page->isVisible() ? page : nullptr;
    }
    // Opens the sheet from the home and checks Next is off until the rights answer.
    rodi::AddStockFormTabPage* openSheet(int width) {
        rodi::HomePage* home = showHome(width, 800);
        EXPECT_TRUE(rodi::navigateInventoryForm(home, QStringLiteral("/inventory/stock-in")));
        // Looked up directly and not through sheet(), because the page need not be visible at this
        // point. The checks that Next is off must come before spinUntil() runs the event loop, or
        // the rights could already have answered.
        auto* page = scope->findChild<rodi::AddStockFormTabPage*>();
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        EXPECT_FALSE(page->actions()->nextButton()->isEnabled()) << "Next waits for the restrictions";
        EXPECT_FALSE(page->reasonPage()->ready());
        // Waits for both the page to be visible and the rights to be in. Callers may therefore
        // read the offered reasons straight away.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return sheet() && page->reasonPage()->ready(); }));
        EXPECT_TRUE(page->actions()->nextButton()->isEnabled());
        settle(60);
        return page;
    }
    // Clicks the centre of the widget, then lets queued events run so that the effects posted by
    // the click are there when the caller checks.
    static void tap(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QCoreApplication::processEvents();
    }
    // A radio answers a click on its mark and label, not beside them.
    static void choose(QRadioButton* radio) {
        ASSERT_NE(radio, nullptr);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
        QCoreApplication::processEvents();
    }
    // Checks that a control is wide enough for its text plus 24 pixels, with one pixel of
    // tolerance. A text 100 pixels wide needs a control of at least 123, since 100 + 24 must not
    // exceed the width + 1.
    static void expectWhole(const QWidget* w, const QString& text) {
        ASSERT_NE(w, nullptr) << text.toStdString();
        EXPECT_LE(w->fontMetrics().horizontalAdvance(text) + 24, w->width() + 1) << text.toStdString() << " is cut";
    }
    // Matches the exact text of a visible label, so a hidden label gives null. Tests use that null
    // as proof that something is not shown.
    QLabel* labelWithText(QWidget* root, const QString& text) const {
        for (auto* label : root->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text) return label;
        }
        return nullptr;
    }
    // Returns the labels in the order of the offered keys, so comparing the list checks the order
    // of the reasons as well as which ones are visible.
    static QStringList shownReasons(rodi::AddStockReasonPage* reasons) {
        QStringList out;
        for (const QString& key : reasons->offeredKeys()) {
            QRadioButton* radio = reasons->radioOf(key);
            if (radio && radio->isVisible()) out << radio->text();
        }
        return out;
    }
    // Counts over the simulator's whole request log by the end of the path. The count keeps
    // growing during a test, so where an endpoint is asked repeatedly the caller takes the count
    // beforehand and compares the difference.
    std::size_t asked(const char* path) const {
        std::size_t n = 0;
        for (const auto& r : office->requests()) n += r.path.endsWith(QLatin1String(path)) ? 1 : 0;
        return n;
    }
    // Sends the key to whichever widget has the focus, not to a named one, so a test that walks by
    // keys also proves where the focus went. Wait for the expected focus first, or the key lands
    // elsewhere.
    void key(int k) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(k));
        QCoreApplication::processEvents();
    }
    // Selects what is already in the field so the new id replaces it and isn't appended, then
    // submits with Return. Whether a request follows depends on the id: blanks stop at the field's
    // own check.
    void typeId(rodi::AddStockReasonPage* reasons, const QString& id) {
        QLineEdit* field = reasons->idField();
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, id);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Titles of the alerts shown so far, oldest first. Clear it before an action whose message
    // matters, or an earlier identical title would satisfy the wait at once.
    QStringList said;
};

// Runs the sheet once for each combination of the two restrictions. Without either, all four
// reasons are offered. With one, just its own remains, and with both the two are offered together
// with the transfer selected. The widths also cover both ways of presenting the sheet.
TEST_F(AddStockFormsTest, EachEmployeeIsOfferedTheReasonsOfTheirRestrictionsOnceTheyAnswer) {
    struct Case {
        const char* why;
        const char* grants;
        int width;
        QStringList shown;
        const char* selected;
        const char* idLabel;  // the selected row's field; empty: none
    };
    const Case cases[] = {
        {"no key", "1", 1280, {"New Stock Received", "Purchase Order", "Stock Transfer", "Stock Requisition"},
         "new_stock", ""},
        {"requisition only", "1,8", 800, {"Stock Requisition"}, "stock_requisition", "Enter Requisition ID"},
        {"transfer only, a page below 600", "1,9", 560, {"Stock Transfer"}, "transfer_stock", "Enter Stock Transfer ID"},
        {"both", "1,8,9", 800, {"Stock Transfer", "Stock Requisition"}, "transfer_stock", "Enter Stock Transfer ID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        grantAnna(QString::fromLatin1(c.grants));
        rodi::AddStockFormTabPage* page = openSheet(c.width);
        ASSERT_NE(page, nullptr);
        zt_core::Route* route = routeOf(page);
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(route->name(), QStringLiteral("/inventory/stock-in"));
        // 600 is the first width that gets a side sheet: the cases at 800 and 1280 expect one,
        // while the case at 560 expects a full page.
        EXPECT_EQ(route->kind(), c.width >= 600 ? zt_core::RouteKind::sideSheet : zt_core::RouteKind::page);
        rodi::AddStockReasonPage* reasons = page->reasonPage();
        EXPECT_EQ(shownReasons(reasons), c.shown);
        EXPECT_EQ(reasons->stockVia(), QString::fromLatin1(c.selected));
        EXPECT_TRUE(reasons->radioOf(reasons->stockVia())->isChecked());
        for (const QString& text : c.shown) {
            // The case lists texts while the page is addressed by keys, so each text is matched
            // back to its radio before its width is measured.
            for (const QString& key : reasons->offeredKeys()) {
                if (reasons->radioOf(key)->text() == text) expectWhole(reasons->radioOf(key), text);
            }
        }
        QLineEdit* id = reasons->idField();
        if (*c.idLabel) {
            ASSERT_NE(id, nullptr);
            EXPECT_TRUE(id->isVisible());
            EXPECT_EQ(id->placeholderText(), QString::fromLatin1(c.idLabel));
        } else {
            EXPECT_EQ(id, nullptr);
        }
        for (const char* text : {"Add Stock", "Add Stock Via", "Stock Information"}) {
            // The wording may appear as a tab title or as a label in the page, and either one
            // satisfies the check.
            const bool tab = page->tabs()->tabText(0) == QLatin1String(text) || page->tabs()->tabText(1) == QLatin1String(text);
            EXPECT_TRUE(tab || labelWithText(page, QString::fromLatin1(text))) << text;
        }
        auto* caption = page->findChild<QLabel*>(QStringLiteral("addStockCaption"));
        ASSERT_NE(caption, nullptr);
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width() + 1) << "the caption is cut";
        // Commas in the grants become underscores in the file name: "1,8" at 800 is saved as
        // add_stock_reasons_1_8_800.png.
        shoot(QStringLiteral("add_stock_reasons_%1_%2.png").arg(QString::fromLatin1(c.grants).replace(',', '_')).arg(c.width));
        if (QString::fromLatin1(c.selected) == QLatin1String("new_stock")) {
            // Next by Enter on the selected row moves to the stock information.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return reasons->radioOf("new_stock")->hasFocus(); }))
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            key(Qt::Key_Return);
            EXPECT_EQ(page->tabs()->currentIndex(), 1);
        }
    }
    backoffice_sim::testing::expectNoFindings(*office);
}

// Follows one sheet through a blank id, two refused orders and a change of reason. The sheet has
// to survive all of it, so the page and label pointers taken at the start are used to the end.
TEST_F(AddStockFormsTest, IdsAreRequiredAndTheBackOfficesRefusalsKeepTheStepOpen) {
    grantAnna(QStringLiteral("1"));
    rodi::AddStockFormTabPage* page = openSheet(800);
    ASSERT_NE(page, nullptr);
    rodi::AddStockReasonPage* reasons = page->reasonPage();
    // The keys alone: the arrow moves from new stock to the purchase order.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return reasons->radioOf("new_stock")->hasFocus(); }));
    key(Qt::Key_Down);
    ASSERT_EQ(reasons->stockVia(), QStringLiteral("po"));
    ASSERT_NE(reasons->idField(), nullptr);
    EXPECT_EQ(reasons->idField()->placeholderText(), QStringLiteral("Enter PO ID"));
    // Tab goes from the row into its id field.
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), reasons->idField());

    // The other tab belongs to new stock only.
    tap(page->tabs());
    // The tap above and this direct change of index are two ways to the second tab. With the
    // purchase order chosen, the page has to bring the index back to 0 after both.
    page->tabs()->setCurrentIndex(1);
    EXPECT_EQ(page->tabs()->currentIndex(), 0);

    // Empty or blank: required, nothing asked.
    typeId(reasons, QStringLiteral("   "));
    // The error label's name ends in the key of the reason, so this is the purchase order's own
    // label. The pointer is kept, because the loop below checks that the same label disappears
    // once an id is given.
    auto* error = reasons->findChild<QLabel*>(QStringLiteral("addStockIdError_po"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("This field is required"));
    // Zero requests shows that the blank id was stopped in the form, before the back office was
    // involved.
    EXPECT_EQ(asked("/purchaseOrderDetail"), 0u);
    shoot(QStringLiteral("add_stock_id_required_800.png"));

    struct Case {
        const char* id;
        const char* message;
    };
    // One id the simulator doesn't know and one order it holds as already received, so two
    // different refusals travel the same path.
    const Case cases[] = {{"PO-0000", "Purchase order not found"}, {"PO-1299", "PO Already Fulfilled"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        said.clear();
        typeId(reasons, QString::fromLatin1(c.id));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return said.contains(QString::fromLatin1(c.message)); })) << said.join(", ").toStdString();
        EXPECT_FALSE(reasons->loader()->isVisible());
        EXPECT_EQ(operationPage(), nullptr) << "nothing loaded";
        EXPECT_EQ(sheet(), page) << "the sheet stays";
        // The "required" message came from the blank entry. A refused id is still a filled-in
        // field, so that message must be gone.
        EXPECT_FALSE(error->isVisible());
    }
    // A new reason starts with an empty id.
    EXPECT_FALSE(reasons->idField()->text().isEmpty());
    // The id typed for the purchase order is still in its field here. Switching the reason must
    // not carry it over into the requisition's field.
    choose(reasons->radioOf("stock_requisition"));
    EXPECT_EQ(reasons->stockVia(), QStringLiteral("stock_requisition"));
    EXPECT_EQ(reasons->idField()->placeholderText(), QStringLiteral("Enter Requisition ID"));
    EXPECT_TRUE(reasons->idField()->text().isEmpty());
    // The asked id went as a value of the body.
    bool seen = false;
    // Both refused ids are in the log, so operation type and user are checked on each request,
    // while seen only needs one of them to carry PO-1299.
    for (const auto& r : office->requests()) {
        if (!r.path.endsWith(QLatin1String("/purchaseOrderDetail"))) continue;
        const Json body = Json::parse(r.body.toStdString());
        EXPECT_EQ(body["operationType"], "STOCK_IN");
        EXPECT_EQ(body["userID"], 2);
        seen = seen || body["purchaseOrderID"] == "PO-1299";
    }
    EXPECT_TRUE(seen);
    backoffice_sim::testing::expectNoFindings(*office);
}

// Covers refusals that arrive with a success status, so the form has to judge by the body and not
// by the HTTP code. Three rows use an injected answer and three the simulator's own. The ids with
// quotes and braces show that typed text stays inside its JSON value.
TEST_F(AddStockFormsTest, EachReadsRefusalInsideA200IsItsMessageAndTheIdOnlyAValue) {
    grantAnna(QStringLiteral("1"));
    rodi::AddStockFormTabPage* page = openSheet(1280);
    ASSERT_NE(page, nullptr);
    rodi::AddStockReasonPage* reasons = page->reasonPage();
    struct Case {
        const char* reason;
        const char* path;
        const char* id;       // typed
        const char* idKey;    // the body's key that carries it
        const char* refusal;  // a 200 whose body refuses; empty: the simulator's own answer
        const char* message;
    };
    // The markup in the first message must reach the alert unchanged, as text. In the last two
    // rows the id contains characters that mean something in JSON: built by joining strings, the
    // body would change shape, while a proper value comes back exactly as typed.
    const Case cases[] = {
        {"po", "purchaseOrderDetail", "PO-1301", "purchaseOrderID", R"({"status":false,"message":"PO <b>closed</b>"})",
         "PO <b>closed</b>"},
        {"transfer_stock", "getTransactionDetailsApp", "801", "transactionID",
         R"({"status":false,"message":"Transfer not yet dispatched"})", "Transfer not yet dispatched"},
        {"stock_requisition", "getRequisitionInfo", "71", "requisitionID",
         R"({"status":false,"message":"Requisition is closed"})", "Requisition is closed"},
        {"transfer_stock", "getTransactionDetailsApp", "999", "transactionID", "", "Stock transaction not found"},
        {"stock_requisition", "getRequisitionInfo", R"(7" OR "1"="1)", "requisitionID", "", "Requisition not found"},
        {"po", "purchaseOrderDetail", R"(PO-1301"}, "x": {")", "purchaseOrderID", "", "Purchase order not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.id);
        // Faults from the row before are dropped first. The transfer endpoint appears twice, with
        // an injected refusal for 801 and without one for 999, and a leftover fault would answer
        // the second with the first one's message.
        office->clearFaults();
        if (*c.refusal) {
            office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/") + QLatin1String(c.path),
                                                           200, QByteArray(c.refusal)));
        }
        choose(reasons->radioOf(QString::fromLatin1(c.reason)));
        said.clear();
        // Taken just before typing, because the endpoints recur in the table. The later purchase
        // order row starts from a count of one and must end at two: one submission, one request.
        const std::size_t before = asked(c.path);
        typeId(reasons, QString::fromUtf8(c.id));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return said.contains(QString::fromLatin1(c.message)); }))
            << said.join(", ").toStdString();
        EXPECT_EQ(asked(c.path), before + 1);
        EXPECT_FALSE(reasons->loader()->isVisible());
        EXPECT_EQ(operationPage(), nullptr) << "nothing loaded";
        EXPECT_EQ(sheet(), page) << "the sheet stays";
        // Next has to be usable again after a refusal, otherwise the employee could not correct
        // the id and retry.
        EXPECT_TRUE(page->actions()->nextButton()->isEnabled());
        Json body;
        for (const auto& r : office->requests()) {
            // Each match overwrites the one before, so body ends up as the latest request to this
            // endpoint, the one this row caused.
            if (r.path.endsWith(QLatin1String(c.path))) body = Json::parse(r.body.toStdString());
        }
        EXPECT_EQ(body[c.idKey].get<std::string>(), QString::fromUtf8(c.id).trimmed().toStdString()) << "a value of the body";
    }
    office->clearFaults();
    // The same step then receives the demo order.
    choose(reasons->radioOf("po"));
    typeId(reasons, QStringLiteral("PO-1301"));
    // Ends with a success on the same sheet, which shows that six refusals left no state behind
    // that blocks the next attempt.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr && sheet() == nullptr; }));
}

// Closes the sheet while its request is still under way. The answer then arrives for a page that
// has gone, and it must neither open the operation page nor book anything.
TEST_F(AddStockFormsTest, EscapeWhileADocumentIsFetchedClosesTheSheetAndItsAnswerOpensNothing) {
    grantAnna(QStringLiteral("1"));
    rodi::AddStockFormTabPage* page = openSheet(1280);
    ASSERT_NE(page, nullptr);
    rodi::AddStockReasonPage* reasons = page->reasonPage();
    // The delay must be in place before the id is submitted. It holds the answer back long enough
    // for Escape to be pressed while the loader is showing.
    office->addFault(QStringLiteral("POST v1/merchant/*/purchaseOrderDetail=delay:600"));
    choose(reasons->radioOf("po"));
    typeId(reasons, QStringLiteral("PO-1301"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return reasons->loader()->isVisible(); }));
    QPointer<rodi::AddStockFormTabPage> watched(page);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet() == nullptr; })) << "Escape closes the sheet mid-fetch";
    // Makes sure the request really reached the simulator. Without this, the checks below would
    // also pass if nothing had been sent and no answer were coming.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return asked("/purchaseOrderDetail") == 1; }));
    // Longer than the delay of 600 given to the answer, so the late reply has had its chance to do
    // harm before the absence of a page is checked.
    settle(900);
    EXPECT_EQ(operationPage(), nullptr) << "the late answer opens nothing";
    EXPECT_EQ(office->state().documents[QStringLiteral("stockTransaction")].size(), 0u);
}

// For a transfer and for a requisition, follows the id from the sheet to the cart: the sheet
// closes, the operation page refuses edits and the lines refer back to their document.
TEST_F(AddStockFormsTest, TransfersAndRequisitionsOpenTheirLinesLockedWithTheSheetClosed) {
    grantAnna(QStringLiteral("1,8,9"));
    // The catalogue is downloaded before a document is opened, since the documents' lines refer to
    // its products.
    download<zt_sync::SyncProduct>();
    struct Case {
        const char* reason;
        const char* id;
        std::size_t lines;
    };
    // The blanks around 801 are deliberate: the document must be found all the same, and the lines
    // are later compared with the trimmed number.
    const Case cases[] = {{"transfer_stock", " 801 ", 2}, {"stock_requisition", "71", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        rodi::AddStockFormTabPage* page = openSheet(1280);
        ASSERT_NE(page, nullptr);
        rodi::AddStockReasonPage* reasons = page->reasonPage();
        choose(reasons->radioOf(QString::fromLatin1(c.reason)));
        typeId(reasons, QString::fromLatin1(c.id));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr; }));
        rodi::InventoryOperationPage* operation = operationPage();
        EXPECT_TRUE(zt_testing::spinUntil([&] { return sheet() == nullptr; })) << "the sheet closed first";
        EXPECT_TRUE(operation->disableUserInteraction()) << "the lines are locked";
        std::vector<zt_core::CartItem> lines;
        // The cart may have no item state yet when the page appears, so it is polled. The list is
        // emptied on each attempt, otherwise lines from an earlier poll would be counted twice.
        // The items are copied out for the checks that follow.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            lines.clear();
            if (const auto* state = operation->holders().cart->itemState()) {
                for (const auto& line : state->cartItems()) lines.push_back(*line);
            }
            return lines.size() == c.lines;
        }));
        for (const auto& line : lines) {
            // For these two kinds of document each line carries the document's own number, 801 or
            // 71.
            EXPECT_EQ(line.purchaseOrderSubId, QString::fromLatin1(c.id).trimmed().toLongLong());
            // A missing actual price becomes -1, which makes the comparison fail for a normally
            // priced line and does not let the gap pass as equal.
            EXPECT_DOUBLE_EQ(line.price, line.actualPrice.value_or(-1)) << "priced a unit";
        }
        settle(60);
        shoot(QStringLiteral("add_stock_%1_lines_1280.png").arg(QString::fromLatin1(c.reason)));
        closeRoot();
    }
    backoffice_sim::testing::expectNoFindings(*office);
}

// Takes both kinds of document through to booking and compares three views of the same receipt:
// the total on screen, the document posted to the back office and the local stock. Pressing Enter
// again on the confirmation must not change any of them.
TEST_F(AddStockFormsTest, AReceivedTransferOrRequisitionBooksWhatItsLinesShowOnce) {
    grantAnna(QStringLiteral("1,8,9"));
    download<zt_sync::SyncProduct>();
    const auto products = use<rodi::GetProductsUseCase>();
    // Reads the stock through the app's own product use case. std::get throws if the answer is not
    // a result, so a failed read ends the test and is never taken for a stock of zero.
    auto stockOf = [&](qint64 id) {
        const auto read = zt_testing::await(products->productById(id));
        return std::get<zt_core::Result<zt_core::Product>>(read).data.inventory;
    };
    struct Line {
        qint64 productId;
        double qty;
        double unitCost;
    };
    struct Case {
        const char* reason;
        const char* id;
        const char* parentKey;  // where the body names the document
        // Kept as JSON because the type counts: the transfer is named by the number 801 and the
        // requisition by the string "71", and JSON equality does not treat a number and a string
        // as the same.
        Json parentValue;
        std::vector<Line> lines;  // the demo document's, catalogue rows six on
        double worth;
    };
    // The worth is the sum of quantity times unit cost: 6 at 30 and 2 at 15 make 210 for the
    // transfer, and 4 at 2.50 make 10 for the requisition.
    const Case cases[] = {
        {"transfer_stock", "801", "transactionIDForParent", Json(801), {{100006, 6, 30}, {100007, 2, 15}}, 210},
        {"stock_requisition", "71", "requisitionID", Json("71"), {{100008, 4, 2.5}}, 10},
    };
    auto booked = [&] { return office->state().documents[QStringLiteral("stockTransaction")].size(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<double> before;
        for (const Line& l : c.lines) before.push_back(stockOf(l.productId));
        // Both rounds book into the same simulator, so the second starts with one document already
        // there. Comparing with this count keeps the check valid for either round.
        const std::size_t bookedBefore = booked();
        rodi::AddStockFormTabPage* page = openSheet(1280);
        ASSERT_NE(page, nullptr);
        choose(page->reasonPage()->radioOf(QString::fromLatin1(c.reason)));
        typeId(page->reasonPage(), QString::fromLatin1(c.id));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr && sheet() == nullptr; }));
        rodi::InventoryOperationPage* operation = operationPage();
        // The lines alone are not enough: the priced state must also be current, or the total read
        // next could belong to the cart before its lines arrived.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            const auto* state = operation->holders().cart->itemState();
            return state && state->cartItems().size() == c.lines.size() && operation->holders().priced->isCurrent();
        }));
        // What the cart shows for the document.
        const double shown = operation->holders().priced->state().amountDetail.total();
        EXPECT_DOUBLE_EQ(shown, c.worth);

        operation->handleProceedTap();
        // A guarded pointer, because the first Enter may close the dialog and destroy the button.
        // It then turns null, and the check before the second Enter can skip it without touching a
        // deleted widget.
        QPointer<QPushButton> confirm;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            QWidget* dialog = visibleNamed("confirmDialog");
            for (QPushButton* b : scope->findChildren<QPushButton*>()) {
                // The confirming button is found by exclusion, as the visible button in the dialog
                // that is not named confirmCancel. Adding a third button to the dialog would make
                // this choice ambiguous.
                if (dialog && b->isVisible() && dialog->isAncestorOf(b) && b->objectName() != QLatin1String("confirmCancel")) {
                    confirm = b;
                }
            }
            return confirm != nullptr;
        }));
        // Enter twice on the confirmation: one document.
        confirm->setFocus(Qt::TabFocusReason);
        QTest::keyClick(confirm, Qt::Key_Return);
        if (confirm && confirm->isVisible()) QTest::keyClick(confirm, Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return booked() == bookedBefore + 1; }));
        const Json body = office->state().documents[QStringLiteral("stockTransaction")].back();
        EXPECT_EQ(body["transactionType"], "STOCK_IN");
        EXPECT_EQ(body[c.parentKey], c.parentValue);
        EXPECT_DOUBLE_EQ(body["totalCost"].get<double>(), shown) << "booked as shown";
        const Json& posted = body["transactionProducts"];
        ASSERT_EQ(posted.size(), c.lines.size());
        // Posted products are compared by position, so they have to keep the order of the
        // document. For the first transfer line that means quantity 6, both cost fields 30 and
        // itemSales 180.
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const Line& l = c.lines[i];
            SCOPED_TRACE(l.productId);
            EXPECT_EQ(posted[i]["productID"], l.productId);
            EXPECT_DOUBLE_EQ(posted[i]["quantity"].get<double>(), l.qty);
            EXPECT_DOUBLE_EQ(posted[i]["productActualPrice"].get<double>(), l.unitCost);
            EXPECT_DOUBLE_EQ(posted[i]["costPrice"].get<double>(), l.unitCost);
            EXPECT_DOUBLE_EQ(posted[i]["itemSales"].get<double>(), l.qty * l.unitCost);
        }
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const Line& l = c.lines[i];
            // The booking arriving at the simulator does not mean the local stock has been raised
            // yet, so this is waited for separately.
            EXPECT_TRUE(zt_testing::spinUntil([&] { return stockOf(l.productId) == before[i] + l.qty; }))
                << l.productId << " " << stockOf(l.productId);
        }
        // The waits above stop at the first moment the numbers fit. This pause gives a second
        // booking or a second raise time to appear before the same numbers are checked again.
        settle(100);
        EXPECT_EQ(booked(), bookedBefore + 1u) << "booked once";
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(stockOf(c.lines[i].productId), before[i] + c.lines[i].qty) << "raised once";
        }
        closeRoot();
    }
    backoffice_sim::testing::expectNoFindings(*office);
}

// Two passes with different purposes: at 1280 the form is left empty and must still lead on, at
// 800 a vendor and an invoice number are filled in. The result is read from builtMode(), which
// holds what the sheet hands to the operation page.
TEST_F(AddStockFormsTest, NewStockInformationMayStayEmptyOrNameAVendorDateAndInvoice) {
    grantAnna(QStringLiteral("1"));
    for (int width : {1280, 800}) {
        SCOPED_TRACE(width);
        rodi::AddStockFormTabPage* page = openSheet(width);
        ASSERT_NE(page, nullptr);
        tap(page->actions()->nextButton());
        ASSERT_EQ(page->tabs()->currentIndex(), 1);
        rodi::AddStockFormPage* info = page->informationPage();
        EXPECT_EQ(info->storeName()->text(), QStringLiteral("Demo Retail"));
        EXPECT_TRUE(info->storeName()->isReadOnly());
        for (const char* text : {"Store Name", "Other Details", "Vendor Name", "Invoice Date", "Invoice Number", "Remarks"}) {
            QLabel* label = labelWithText(info, QString::fromLatin1(text));
            ASSERT_NE(label, nullptr) << text;
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width() + 1) << text;
        }
        EXPECT_EQ(labelWithText(info, QStringLiteral("Other Charges")), nullptr) << "nothing would carry them";
        // Moving to the second tab must put the focus in the vendor field. The narrow pass relies
        // on it, as its Enter goes to the focused widget to open the picker.
        EXPECT_EQ(QApplication::focusWidget(), info->vendorField());
        settle(40);
        shoot(QStringLiteral("add_stock_information_%1.png").arg(width));
        if (width == 1280) {
            // Empty: the store as destination, nothing else.
            tap(page->actions()->nextButton());
            ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr; }));
            ASSERT_TRUE(page->builtMode().has_value());
            const rodi::AddStockMode& mode = *page->builtMode();
            EXPECT_EQ(mode.destination, (zt_core::InventoryHub{11, QStringLiteral("Demo Retail"), QStringLiteral("STORE")}));
            // None of the optional values may be set, and the mode must not claim to come from a
            // source document. An empty form is thus told apart from one holding blank values.
            EXPECT_FALSE(mode.vendor || mode.invoiceDate || mode.remark || mode.fromSourceDocument());
            EXPECT_TRUE(mode.invoiceNumber.isEmpty());
            // Checked through the route because the operation page may cover the sheet. New stock
            // leaves the sheet on the stack, whereas the document reasons close it.
            EXPECT_NE(routeOf(page), nullptr) << "the sheet stays beneath";
            continue;
        }
        // The vendor picker by the keys: Enter opens it, the local vendors listed.
        key(Qt::Key_Return);
        // The picker may sit under the test's window or in a top-level window of its own, so both
        // are searched. Waiting for two rows makes sure the vendors have been read before one is
        // picked.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            auto* picker = scope->window()->findChild<rodi::VendorSelectionPage*>();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!picker) picker = w->findChild<rodi::VendorSelectionPage*>();
            }
            return picker && picker->isVisible() && picker->shown().size() == 2;
        }));
        rodi::VendorSelectionPage* picker = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Searched again because the pointer in the wait above was local to its lambda.
            if (!picker) picker = w->findChild<rodi::VendorSelectionPage*>();
        }
        picker->pick(0);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return info->vendorField()->text() == QStringLiteral("Fresh Farms Wholesale"); }));
        info->invoiceNumber()->setFocus(Qt::TabFocusReason);
        // Typed with blanks on both sides to show that the mode receives the trimmed number,
        // "FF-1".
        QTest::keyClicks(info->invoiceNumber(), QStringLiteral("  FF-1 "));
        QTest::keyClick(info->invoiceNumber(), Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr; }));
        ASSERT_TRUE(page->builtMode().has_value());
        EXPECT_EQ(page->builtMode()->invoiceNumber, QStringLiteral("FF-1"));
        ASSERT_TRUE(page->builtMode()->vendor.has_value());
        EXPECT_EQ(page->builtMode()->vendor->vendorID, 21);
    }
}

// Covers keyboard use of the stock information at both widths: the order in which Tab visits the
// fields, then a repeated Enter that must not stack a second operation page.
TEST_F(AddStockFormsTest, TheStockInformationIsWalkedByTabAndEnterTwiceOpensOneOperationPage) {
    grantAnna(QStringLiteral("1"));
    for (int width : {1280, 800}) {
        SCOPED_TRACE(width);
        rodi::AddStockFormTabPage* page = openSheet(width);
        ASSERT_NE(page, nullptr);
        // The row gets its focus some time after the sheet is ready. Without this wait, Enter
        // could go to another widget and the tab would not change.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return page->reasonPage()->radioOf("new_stock")->hasFocus(); }));
        key(Qt::Key_Return);
        ASSERT_EQ(page->tabs()->currentIndex(), 1);
        rodi::AddStockFormPage* info = page->informationPage();
        ASSERT_EQ(QApplication::focusWidget(), info->vendorField());
        // Top to bottom by Tab.
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), info->invoiceDateField());
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), info->invoiceNumber());
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), info->remarkField());
        // Enter twice in the invoice number, before the first opening settles.
        info->invoiceNumber()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(info->invoiceNumber(), QStringLiteral("INV-7"));
        QTest::keyClick(info->invoiceNumber(), Qt::Key_Return);
        // Sent straight after the first, with no wait between them, so it arrives while the first
        // opening may still be under way.
        QTest::keyClick(info->invoiceNumber(), Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr; }));
        settle(60);
        // Counts hidden pages too, unlike operationPage(). A second page lying beneath the first
        // would therefore be noticed.
        EXPECT_EQ(scope->findChildren<rodi::InventoryOperationPage*>().size(), 1u) << "one operation page";
        closeRoot();
    }
}

// Holds the rights back by hand, moves to the stock information meanwhile, then releases an answer
// that rules new stock out. The sheet has to return to the reasons, or stock could be received
// without a document.
TEST_F(AddStockFormsTest, StockInformationChosenBeforeTheRestrictionsAnswerCannotReceiveNewStock) {
    // The employee's rights are read slowly; this one may receive through transfers only.
    auto gate = std::make_shared<QTimer>();
    gate->setSingleShot(true);
    // Long enough that the timer does not run out by itself during the test. The answer comes when
    // the test restarts the timer further down.
    gate->setInterval(60000);
    // Stands in for the real permission lookup. While the gate runs, each question waits for its
    // timeout; afterwards, answers come at once. The answer is true for the transfer restriction
    // alone. The timer is captured as a shared pointer, so it lives as long as the function
    // object.
    rodi::add_stock::PermissionAsk slow = [gate](qint64, QString key) -> QCoro::Task<zt_core::Resource<bool>> {
        if (gate->isActive()) co_await qCoro(*gate).waitForTimeout();
        co_return zt_core::Result<bool>{key == QLatin1String(rodi::add_stock::kTransferOnlyKey)};
    };
    gate->start();
    rodi::HomePage* home = showHome(1280, 800);
    // The page is built directly, not through navigateInventoryForm(), so that the slow lookup can
    // be passed in. It is then pushed under the same route name.
    auto* page = new rodi::AddStockFormTabPage(slow);
    zt_core::AdaptivePushOptions options;
    options.routeName = QStringLiteral("/inventory/stock-in");
    zt_core::AppNavigator::openAdaptivePush(home, page, options);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet() == page; }));
    ASSERT_FALSE(page->reasonPage()->ready());
    // The other tab, tapped while the rights are still being read.
    const QRect other = page->tabs()->tabRect(1);
    // Aims at the second tab's own rectangle; tap() would hit the middle of the whole bar, which
    // need not be that tab.
    QTest::mouseClick(page->tabs(), Qt::LeftButton, {}, other.center());
    QCoreApplication::processEvents();
    // Stopping a QTimer emits no timeout, so stopping alone would leave the waiting questions
    // suspended. Restarting it with an interval of 0 makes it fire on the next pass of the event
    // loop, which resumes them.
    gate->stop();
    gate->setInterval(0);
    gate->start();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->reasonPage()->ready(); }));
    EXPECT_EQ(page->reasonPage()->stockVia(), QStringLiteral("transfer_stock"));
    EXPECT_EQ(page->tabs()->currentIndex(), 0) << "stock information is new stock's, which is not offered";
    // The transfer is now the selected reason and has no id, so Next must neither open an
    // operation page nor build a mode.
    tap(page->actions()->nextButton());
    settle(60);
    EXPECT_EQ(operationPage(), nullptr) << "no untracked stock received";
    EXPECT_FALSE(page->builtMode().has_value());
}

// The whole path of a purchase order, from the tile in the inventory hub to the raised stock,
// followed by a second attempt at the same order. The attempt has to be refused by the back
// office, with the count of booked documents still at one.
TEST_F(AddStockFormsTest, TheDemoPurchaseOrderIsReceivedOnceFromTheHubsTile) {
    grantAnna(QStringLiteral("1"));
    download<zt_sync::SyncProduct>();
    const auto products = use<rodi::GetProductsUseCase>();
    auto stockOf = [&](qint64 id) {
        const auto read = zt_testing::await(products->productById(id));
        return std::get<zt_core::Result<zt_core::Product>>(read).data.inventory;
    };
    // The demo order's lines are the catalogue's fourth and fifth rows.
    const double teaBefore = stockOf(100004);
    const double otherBefore = stockOf(100005);

    // From the hub's Add Stock tile.
    rodi::HomePage* home = showHome(1280, 800);
    auto opening = rodi::InventoryPage::navigate(home);
    Q_UNUSED(opening);
    // Tiles are taken by position below, so the hub must have all six before the second is read.
    // The title check then guards against a changed order.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* hub = scope->findChild<rodi::InventoryPage*>();
        return hub && hub->isVisible() && hub->tiles().size() == 6;
    }));
    auto* hub = scope->findChild<rodi::InventoryPage*>();
    rodi::InventoryMenuCard* tile = hub->tiles()[1];
    ASSERT_EQ(tile->title(), QStringLiteral("Add Stock"));
    tap(tile);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet() && sheet()->reasonPage()->ready(); }));
    rodi::AddStockFormTabPage* page = sheet();
    rodi::AddStockReasonPage* reasons = page->reasonPage();
    choose(reasons->radioOf("po"));
    typeId(reasons, QStringLiteral("PO-1301"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr && sheet() == nullptr; }));
    rodi::InventoryOperationPage* operation = operationPage();
    EXPECT_TRUE(operation->disableUserInteraction());
    std::vector<zt_core::CartItem> lines;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        lines.clear();
        if (const auto* state = operation->holders().cart->itemState()) {
            for (const auto& line : state->cartItems()) lines.push_back(*line);
        }
        // Waits for the prices as well as the two lines, since the confirmed total is later
        // compared with the worth of the order.
        return lines.size() == 2 && operation->holders().priced->isCurrent();
    }));
    EXPECT_DOUBLE_EQ(lines[0].qty, 10);
    EXPECT_DOUBLE_EQ(lines[0].price, 20);
    EXPECT_DOUBLE_EQ(lines[0].actualPrice.value_or(0), 20);
    EXPECT_EQ(lines[0].taxIds, (QStringList{"3", "4"}));
    // Here the line carries 1 and not the order's id; PO-1301 itself is posted as purchaseOrderID
    // in the document.
    EXPECT_EQ(lines[0].purchaseOrderSubId, 1);
    EXPECT_FALSE(lines[0].priceIncludesTaxes);
    settle(60);
    shoot(QStringLiteral("add_stock_po_lines_1280.png"));

    operation->handleProceedTap();
    QPushButton* confirm = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (QPushButton* b : scope->findChildren<QPushButton*>()) {
            QWidget* dialog = visibleNamed("confirmDialog");
            if (dialog && b->isVisible() && dialog->isAncestorOf(b) && b->objectName() != QLatin1String("confirmCancel")) {
                confirm = b;
            }
        }
        return confirm != nullptr;
    }));
    QTest::mouseClick(confirm, Qt::LeftButton);
    auto booked = [&] { return office->state().documents[QStringLiteral("stockTransaction")].size(); };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return booked() == 1; }));
    const Json& body = office->state().documents[QStringLiteral("stockTransaction")][0];
    EXPECT_EQ(body["transactionType"], "STOCK_IN");
    EXPECT_EQ(body["purchaseOrderID"], "PO-1301");
    // What is booked is what the order is worth: 10 at 20 and 4 at 12.50.
    EXPECT_DOUBLE_EQ(body["totalCost"].get<double>(), 250.0);
    // Local stock follows the booking with some delay, so both products are awaited together: the
    // first must rise by 10, the second by 4.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return stockOf(100004) == teaBefore + 10 && stockOf(100005) == otherBefore + 4; }))
        << stockOf(100004) << " " << stockOf(100005);
    settle(100);
    EXPECT_EQ(booked(), 1u);
    EXPECT_EQ(stockOf(100004), teaBefore + 10) << "raised once";

    // The same order again: received already.
    said.clear();
    // A fresh sheet is opened because the first one closed when its order loaded. The alerts were
    // cleared just before, so the refusal waited for below belongs to this attempt.
    rodi::AddStockFormTabPage* again = openSheet(1280);
    ASSERT_NE(again, nullptr);
    choose(again->reasonPage()->radioOf("po"));
    typeId(again->reasonPage(), QStringLiteral("PO-1301"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return said.contains(QStringLiteral("PO Already Fulfilled")); }));
    EXPECT_EQ(operationPage(), nullptr);
    EXPECT_EQ(booked(), 1u);
    backoffice_sim::testing::expectNoFindings(*office);
}

}  // namespace

// The id field keeps its name once a number is typed into it (its placeholder
// is gone then): the name above the field, whole, at both widths.
TEST_F(AddStockFormsTest, ATypedIdKeepsItsFieldsNameAboveIt) {
    for (const int width : {1280, 800}) {
        // Without a restriction new stock comes first, and one press of Down reaches the purchase
        // order and its id field.
        grantAnna(QStringLiteral("1"));
        rodi::AddStockFormTabPage* page = openSheet(width);
        ASSERT_NE(page, nullptr) << width;
        rodi::AddStockReasonPage* reasons = page->reasonPage();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return reasons->radioOf("new_stock")->hasFocus(); })) << width;
        key(Qt::Key_Down);
        ASSERT_EQ(reasons->stockVia(), QStringLiteral("po")) << width;
        key(Qt::Key_Tab);
        QLineEdit* field = reasons->idField();
        ASSERT_EQ(QApplication::focusWidget(), field) << width;
        auto* caption = reasons->findChild<QLabel*>(QStringLiteral("addStockIdLabel_po"));
        ASSERT_NE(caption, nullptr);
        // Hidden while the field is empty, so the name isn't shown twice. It has to appear with
        // the typed text, which is what removes the placeholder.
        EXPECT_FALSE(caption->isVisible()) << "the placeholder names the empty field";
        QTest::keyClicks(field, QStringLiteral("PO-7"));
        QCoreApplication::processEvents();
        ASSERT_TRUE(caption->isVisible()) << width;
        EXPECT_EQ(caption->text(), QStringLiteral("Enter PO ID"));
        // The buddy link ties the label to its field in Qt, so the name belongs to the field and
        // isn't merely drawn near it.
        EXPECT_EQ(caption->buddy(), field);
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << "whole at " << width;
        // Both points are mapped into the page so they can be compared. The caption may touch the
        // field but not overlap it: a caption ending at 56 passes with a field starting at 56 (56
        // < 57) and fails with one starting at 55.
        EXPECT_LT(caption->mapTo(reasons, QPoint(0, caption->height())).y(), field->mapTo(reasons, QPoint(0, 1)).y())
            << "above the field";
        shoot(QStringLiteral("add_stock_po_id_typed_%1.png").arg(width));
        // Four presses for the four characters of "PO-7". The field must end up truly empty, as
        // the caption stays for as long as text remains.
        for (int i = 0; i < 4; ++i) key(Qt::Key_Backspace);
        EXPECT_FALSE(caption->isVisible()) << "emptied, the placeholder names it again";
        closeRoot();
    }
}
