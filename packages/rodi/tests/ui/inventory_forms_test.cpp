// The stock header forms offscreen, driven by clicks and keys through the
// event queue, against the simulator on loopback with the hubs and vendors
// in a real SQLite file: each form as a side sheet at 1280 and a page at
// 800, the selector's sheet, the vendor dialog, and what Next opens.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "home_page_fixture.h"
#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/app/ui/inventory/forms/inventory_hub_selection.h"
#include "rodi/app/ui/inventory/forms/request_stock_form_page.h"
#include "rodi/app/ui/inventory/forms/side_sheet_action_buttons.h"
#include "rodi/app/ui/inventory/forms/stock_out_form_page.h"
#include "rodi/app/ui/inventory/forms/stock_transfer_form_page.h"
#include "rodi/app/ui/inventory/forms/stock_validation_form_page.h"
#include "rodi/app/ui/inventory/forms/vendor_selection_page.h"
#include "rodi/app/ui/inventory/operation/inventory_operation_page.h"
#include "rodi/domain/sales_documents/new_proforma_form.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_database/daos/location_master_daos.h"
#include "zt_database/daos/store_dao.h"
#include "zt_widgets/buttons/buttons.h"

namespace {

using zt_core::InventoryHub;

// Fixture for the inventory form tests. SetUp gives them one known world: store 11 signed in, two
// warehouses, a second store, two vendors and one transfer rule. openForm then shows the home page
// at a chosen width and waits for the form, and the small helpers find widgets and routes through
// the inherited scope. The row lists, counts and ids the tests expect come straight from these
// seeds, so a changed seed means changed expectations.
class InventoryFormsTest : public HomePageTest {
protected:
    // The base SetUp runs first because the lines after it use what it inherits and prepares. Each
    // insert is awaited, so the rows are in the database before a test opens a form.
    void SetUp() override {
        HomePageTest::SetUp();
        storeSessionRecords();
        // The remark pickers list these downloaded rows; the remark test needs at least one of
        // type STOCK_VARIANCE.
        download<zt_sync::SyncGlobalRemarks>();
        auto& session = zt_auth::SessionManager::instance();
        // The id and name come back as the own hub {11, Demo Retail, STORE} in the built modes,
        // and the name fills the read-only store field.
        session.setStoreID(11);
        session.setStoreName(QStringLiteral("Demo Retail"));
        // Anna works at both stores and the north warehouse; a warehouse
        // shares the retail store's id.
        const auto users = zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>();
        // The whole staff list is fetched, only user 2 is altered, and the whole list is written
        // back, so the other users keep what the simulator gave them.
        auto staff = zt_testing::await(users->getEmployeeFromNetwork(11)).employeesList;
        for (auto& user : staff) {
            if (user.ID == 2) {
                // Both lists are ids joined by commas: stores 11 and 12, warehouse 21. Warehouse
                // 11 is left out, yet the request form still lists it.
                user.storeList = QStringLiteral("11,12");
                user.wareList = QStringLiteral("21");
            }
        }
        zt_testing::await(users->insetUsers(staff));
        auto warehouses = zt_core::CoreDependencyInjection::inject<zt_database::WarehouseDao>();
        // Warehouse 11 carries the same id as store 11, so an id alone cannot name a hub. The
        // request test depends on it: Demo Retail must be refused while Central Warehouse is
        // accepted.
        for (const auto& [id, name] : {std::pair{11, "Central Warehouse"}, std::pair{21, "North Warehouse"}}) {
            zt_database::Warehouses row;
            row.warehouseID = id;
            row.warehouseName = QString::fromUtf8(name);
            zt_testing::await(warehouses->insert(row));
        }
        // The chain's second store, as the store download keeps it.
        zt_database::Stores restaurant;
        // The store row keeps its id as text, while an InventoryHub holds a number: "12" here is
        // the 12 in the transfer's destination.
        restaurant.storeID = QStringLiteral("12");
        restaurant.storeName = QStringLiteral("Demo Restaurant");
        zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::StoreDao>()->insert(restaurant));
        auto vendors = zt_core::CoreDependencyInjection::inject<zt_database::VendorDao>();
        // One name is all lower case and only that one contains "ram", so a search for "RAM" must
        // ignore case and leave exactly one row out of two.
        for (const auto& [id, name] : {std::pair{1, "ram traders"}, std::pair{2, "Sita Supplies"}}) {
            zt_database::Vendors row;
            row.vendorID = id;
            row.vendorName = QString::fromUtf8(name);
            zt_testing::await(vendors->insert(row));
        }
        // The retail store may send stock to the restaurant and the north warehouse.
        office->state().transferRules[QStringLiteral("11")] = {QStringLiteral("12"), QStringLiteral("21")};
    }
    // Looked up on each call instead of being stored, so it follows whatever the scope holds now.
    // routeOf uses the result unchecked and therefore needs a home page already shown.
    zt_core::Navigator* navigator() const { return scope->findChild<zt_core::Navigator*>(); }

    // Form is the page class to wait for and must match the path. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value; a form that never appears comes
    // back as null, so callers assert on the result.
    template <typename Form>
    Form* openForm(const char* path, int width) {
        rodi::HomePage* home = showHome(width, 800);
        EXPECT_TRUE(rodi::navigateInventoryForm(home, QString::fromLatin1(path)));
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            Form* form = scope->findChild<Form*>();
            return form && form->isVisible();
        }));
        // The form may be visible before its layout and animation have come to rest, and the
        // callers go on to measure labels and click by position.
        settle(60);
        return scope->findChild<Form*>();
    }
    // Clicks the centre in the widget's own coordinates, so 101 by 41 is hit at (50, 20). The
    // ASSERT on null leaves only this helper; the calling test carries on with a recorded failure.
    static void tap(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }
    // Compares the text's width in the label's font with the label's width, with one pixel for
    // rounding: in a label 100 wide a text of 101 passes and one of 102 fails. A null label fails
    // too, so a lookup can be passed in directly.
    static void expectWhole(const QLabel* label) {
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width() + 1)
            << label->text().toStdString() << " is cut";
    }
    // Searches the whole tree below root but keeps only visible labels, so a text found here is
    // really shown and not waiting in a hidden error line.
    QStringList labelTexts(QWidget* root) const {
        QStringList texts;
        for (auto* label : root->findChildren<QLabel*>()) {
            if (label->isVisible()) texts << label->text();
        }
        return texts;
    }
    // The match is exact, including case and spaces, and the first visible label wins. Null means
    // no such text is showing.
    QLabel* labelWithText(QWidget* root, const QString& text) const {
        for (auto* label : root->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text) return label;
        }
        return nullptr;
    }
    // Compares by identity, so it answers for this very page and not for another of the same
    // class. Null means the page has left the navigator, which is how the tests tell a closed form
    // from one that stays beneath.
    zt_core::Route* routeOf(QWidget* page) const {
        for (const auto& route : navigator()->routes()) {
            if (route && route->content() == page) return route;
        }
        return nullptr;
    }
    // A hidden page counts as none. That lets one call serve both for waiting until Next has
    // opened the page and for checking that a refused Next opened nothing.
    rodi::InventoryOperationPage* operationPage() const {
        auto* page = scope->findChild<rodi::InventoryOperationPage*>();
        return page && page->isVisible() ? page : nullptr;
    }
    // Hub rows hold name and type split by a line break, such as "Demo Restaurant\nSTORE", so
    // comparing the texts checks the order, the name and the type together.
    static QStringList rows(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Opens the selector's sheet with Enter on its field.
    QListWidget* openHubSheet(rodi::InventoryHubSelection* selection) {
        // The field stays hidden until the hub list has loaded, and a hidden widget cannot take
        // the focus, so the keys must wait for it.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return selection->field()->isVisible(); }));
        selection->field()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(selection->field(), Qt::Key_Return);
        // sheetList() is null while no sheet is open, hence the check before isVisible(). If the
        // sheet never opens the result is null and the caller has to assert on it.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return selection->sheetList() && selection->sheetList()->isVisible(); }));
        settle(30);
        return selection->sheetList();
    }
};

// Both forms run through the same steps at three widths each. They differ in subtitle, remark type
// and the mode Next builds, but in both the own store is source and destination.
TEST_F(InventoryFormsTest, StockOutAndValidationBuildTheOwnStoreBothWaysAndStayBeneath) {
    struct Case {
        const char* path;
        int width;
        const char* subtitle;
        bool validation;
    };
    // A side sheet from 600 points wide (800 is the till's smallest), a page below.
    const Case cases[] = {
        {"/inventory/stock-out", 1280, "Stock Out", false},
        {"/inventory/stock-validation", 800, "Stock Validation", true},
        {"/inventory/stock-out", 560, "Stock Out", false},
        {"/inventory/stock-validation", 1280, "Stock Validation", true},
        {"/inventory/stock-validation", 560, "Stock Validation", true},
        {"/inventory/stock-out", 800, "Stock Out", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.width));
        // The validation form is a kind of stock out form, so both arms fit one pointer and the
        // checks below are written once.
        rodi::StockOutFormPage* form = c.validation ? openForm<rodi::StockValidationFormPage>(c.path, c.width)
                                                    : openForm<rodi::StockOutFormPage>(c.path, c.width);
        ASSERT_NE(form, nullptr);
        zt_core::Route* route = routeOf(form);
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(route->name(), QString::fromLatin1(c.path));
        EXPECT_EQ(route->kind(), c.width >= 600 ? zt_core::RouteKind::sideSheet : zt_core::RouteKind::page);
        // The sheet keeps a fixed width of 500 at 800 and at 1280 alike; below 600 the form is a
        // page and its width is left open.
        if (c.width >= 600) EXPECT_EQ(form->width(), 500);
        const QStringList texts = labelTexts(form);
        for (const char* text : {"Add Details", c.subtitle, "Store Name", "Reason for Removal", "Remarks"}) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.join(" | ").toStdString();
            expectWhole(labelWithText(form, QString::fromUtf8(text)));
        }
        auto* store = form->findChild<QLineEdit*>("inventoryFormStoreName");
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->text(), QStringLiteral("Demo Retail"));
        EXPECT_TRUE(store->isReadOnly());
        // The form's kind selects its row, and the row names the remark type, so the shared form
        // class asks for different remarks in each case.
        EXPECT_EQ(QString::fromLatin1(rodi::inventory_forms::formRow(form->kind()).remarkType),
                  QString::fromLatin1(c.validation ? "STOCK_VARIANCE" : "STOCK_OUT"));
        shoot(QStringLiteral("inventory_form_%1_%2.png").arg(c.validation ? "validation" : "stock_out").arg(c.width));

        tap(form->actions()->nextButton());
        ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr; }));
        // Next stores what it built in the form. The std::get calls below throw if the variant
        // holds another mode, so they also prove that the right kind was built.
        ASSERT_TRUE(form->builtMode().has_value());
        const InventoryHub own{11, QStringLiteral("Demo Retail"), QStringLiteral("STORE")};
        if (c.validation) {
            const auto& mode = std::get<rodi::StockValidationMode>(*form->builtMode());
            EXPECT_EQ(mode.source, own);
            EXPECT_EQ(mode.destination, own);
            // With no remark picked the mode holds no value at all, which is different from an
            // empty text.
            EXPECT_FALSE(mode.remark.has_value());
        } else {
            const auto& mode = std::get<rodi::StockOutMode>(*form->builtMode());
            EXPECT_EQ(mode.source, own);
            EXPECT_EQ(mode.destination, own);
            EXPECT_FALSE(mode.remark.has_value());
        }
        EXPECT_NE(routeOf(form), nullptr) << "the form stays beneath the operation page";
    }
}

// Follows one transfer from start to end: Next refused without a destination, a hub and a vendor
// chosen by keys, a picker dismissed, then Next again. Each stage relies on what the one before
// left in the form.
TEST_F(InventoryFormsTest, TransferOffersTheRulesHubsNeedsADestinationAndKeepsWhatWasEntered) {
    auto* form = openForm<rodi::StockTransferFormPage>("/inventory/stock-transfer", 1280);
    ASSERT_NE(form, nullptr);
    // The selector shows once the hub list is in.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return form->destination()->field()->isVisible(); }));
    const QStringList texts = labelTexts(form);
    for (const char* text : {"Add Details", "Transfer Stocks", "Source Name", "Select Destination", "Invoice Number",
                             "Invoice Date", "Other Details", "Vendor Name", "Other Charges", "Remarks"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
        expectWhole(labelWithText(form, QString::fromUtf8(text)));
    }
    rodi::InventoryHubSelection* destination = form->destination();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return destination->field()->isVisible(); }));

    // No destination: the selector says so and nothing opens.
    tap(form->actions()->nextButton());
    // There is no event to wait for when nothing should happen, so the loop runs for a while to
    // give a wrongly opened page time to show.
    settle(30);
    EXPECT_EQ(operationPage(), nullptr);
    EXPECT_EQ(destination->errorText(), QStringLiteral("Destination is not selected"));
    auto* fieldError = destination->findChild<QLabel*>("inventoryHubFieldError");
    ASSERT_TRUE(fieldError->isVisible());
    // The message is checked twice, as the selector's state above and as the label the user reads,
    // since either could change without the other.
    EXPECT_EQ(fieldError->text(), QStringLiteral("Destination is not selected"));
    shoot(QStringLiteral("inventory_form_transfer_1280.png"));

    // Only what the rule allows: the north warehouse, then the restaurant.
    QListWidget* list = openHubSheet(destination);
    ASSERT_NE(list, nullptr);
    // Warehouses come before stores whatever their ids, so 21 stands above 12. The own store and
    // Central Warehouse, both with id 11, are absent because the rule names neither.
    EXPECT_EQ(rows(list), (QStringList{"North Warehouse\nWAREHOUSE", "Demo Restaurant\nSTORE"}));
    shoot(QStringLiteral("inventory_form_transfer_sheet_1280.png"));
    // The sheet opens with its first row current, so one Down reaches Demo Restaurant and Enter
    // takes it.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return destination->sheetList() == nullptr; }));
    EXPECT_EQ(destination->field()->text(), QStringLiteral("Demo Restaurant"));
    EXPECT_TRUE(destination->errorText().isEmpty());

    // The spaces around the number are typed on purpose: the built mode must carry them unchanged.
    QTest::keyClicks(form->invoiceNumber(), "  INV 7  ");
    QTest::keyClicks(form->otherCharges(), "twelve");  // free text, read by nothing

    // The vendor dialog: capitals find a lower-case name, Enter takes it.
    form->vendorField()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->vendorField(), Qt::Key_Return);
    // Waits for both vendors and not just for the page. Otherwise a list still filling could hold
    // one row and pass for the result of the search below.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* page = scope->findChild<rodi::VendorSelectionPage*>();
        return page && page->isVisible() && page->list()->count() == 2;
    }));
    auto* vendors = scope->findChild<rodi::VendorSelectionPage*>();
    EXPECT_TRUE(labelTexts(vendors).contains(QStringLiteral("Select Vendor")));
    shoot(QStringLiteral("inventory_vendor_dialog_1280.png"));
    QTest::keyClicks(vendors->search(), "RAM");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return vendors->list()->count() == 1; }));
    EXPECT_EQ(vendors->list()->item(0)->text(), QStringLiteral("ram traders"));
    // Enter goes to the search box, not the list, so a user can type and take the remaining row
    // without moving the focus.
    QTest::keyClick(vendors->search(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return form->vendor().has_value(); }));
    EXPECT_EQ(form->vendorField()->text(), QStringLiteral("ram traders"));
    EXPECT_EQ(form->vendor()->vendorID, 1);
    EXPECT_FALSE(form->vendor()->vendorAccountID.has_value()) << "a local vendor has no account";

    // Dismissed with Escape: the vendor stays.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<rodi::VendorSelectionPage*>() == nullptr; }));
    form->vendorField()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->vendorField(), Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* page = scope->findChild<rodi::VendorSelectionPage*>();
        return page && page->isVisible();
    }));
    // Sent to whatever holds the focus, as a real key press would be, so it also shows that the
    // open dialog has taken the focus from the form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<rodi::VendorSelectionPage*>() == nullptr; }));
    EXPECT_EQ(form->vendor()->vendorName, QStringLiteral("ram traders"));

    tap(form->actions()->nextButton());
    tap(form->actions()->nextButton());  // a double tap opens one page
    ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr; }));
    settle(60);
    // Counts hidden pages as well, unlike operationPage(), so a second page lying under the first
    // would be noticed. The settle before it gives that page time to appear.
    EXPECT_EQ(scope->findChildren<rodi::InventoryOperationPage*>().size(), 1);
    const auto& mode = std::get<rodi::TransferStockMode>(*form->builtMode());
    EXPECT_EQ(mode.source, (InventoryHub{11, QStringLiteral("Demo Retail"), QStringLiteral("STORE")}));
    // The destination is the whole hub with its type, not only the id, since a store and a
    // warehouse may share one.
    EXPECT_EQ(mode.destination, (InventoryHub{12, QStringLiteral("Demo Restaurant"), QStringLiteral("STORE")}));
    EXPECT_EQ(mode.invoiceNumber, QStringLiteral("  INV 7  ")) << "as typed";
    EXPECT_FALSE(mode.invoiceDate.has_value());
    EXPECT_FALSE(mode.remark.has_value());
    EXPECT_EQ(mode.vendor->vendorID, 1);
    EXPECT_NE(routeOf(form), nullptr) << "the form stays beneath";
    const auto asked = office->requests("POST", QStringLiteral("v1/merchant/*/fetchStockTransferRuleApp"));
    ASSERT_FALSE(asked.empty());
    // The rule was asked for by the own store's id, sent as text. A missing key reads as "" and
    // fails the comparison.
    EXPECT_EQ(zt_core::Json::parse(asked[0].body.toStdString()).value("sourceID", ""), "11");
    backoffice_sim::testing::expectNoFindings(*office);
}

TEST_F(InventoryFormsTest, TheTransferFormAt800AndAsAPageBelow600) {
  // One width on each side of the 600 limit: 800 gives the narrowest sheet tested and 560 the
  // page, where the labels have the least room.
  for (const int width : {800, 560}) {
    auto* form = openForm<rodi::StockTransferFormPage>("/inventory/stock-transfer", width);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(routeOf(form)->kind(), width >= 600 ? zt_core::RouteKind::sideSheet : zt_core::RouteKind::page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return form->destination()->field()->isVisible(); }));
    for (const char* text : {"Source Name", "Select Destination", "Invoice Number", "Invoice Date", "Vendor Name"}) {
        expectWhole(labelWithText(form, QString::fromUtf8(text)));
    }
    shoot(QStringLiteral("inventory_form_transfer_%1.png").arg(width));
  }
}

// Next checks the email first and the hub second, and stops at the first that fails. Unlike the
// other forms, this one leaves the navigator when the operation page opens, and the whole path is
// repeated at each width.
TEST_F(InventoryFormsTest, RequestChecksTheEmailThenTheHubRefusesTheOwnStoreAndClosesBeforeTheOperationPage) {
    for (const int width : {560, 800, 1280}) {
        SCOPED_TRACE(width);
        auto* form = openForm<rodi::RequestStockFormPage>("/inventory/request-stock", width);
        ASSERT_NE(form, nullptr);
        // The form may be destroyed once it closes. The guarded pointer turns null then, where the
        // plain one would dangle, so only the guard is used after the last Next.
        QPointer<rodi::RequestStockFormPage> guard(form);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return form->fulfilment()->field()->isVisible(); }));
        const QStringList texts = labelTexts(form);
        for (const char* text : {"Add Details", "Requesting Stocks...", "Fulfillment Center", "Email ID", "Select Remark"}) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
            expectWhole(labelWithText(form, QString::fromUtf8(text)));
        }
        shoot(QStringLiteral("inventory_form_request_%1.png").arg(width));

        // The text is not trimmed before the check: three spaces count as input and are refused,
        // while an empty field passes below.
        QTest::keyClicks(form->email(), "   ");
        tap(form->actions()->nextButton());
        settle(30);
        EXPECT_TRUE(form->emailError()->isVisible());
        EXPECT_EQ(form->emailError()->text(), QStringLiteral("Enter a valid email address"));
        form->email()->clear();
        QTest::keyClick(form->email(), Qt::Key_Return);  // Enter runs Next
        settle(30);
        EXPECT_FALSE(form->emailError()->isVisible()) << "empty passes";
        // This message belongs to the hub check, so seeing it proves that the empty email got
        // through the check before it.
        EXPECT_EQ(form->formError()->text(), QStringLiteral("A fulfilment store is required for this order."));
        EXPECT_EQ(operationPage(), nullptr);

        // All hubs, warehouses first; the own store is refused, the sheet stays.
        QListWidget* list = openHubSheet(form->fulfilment());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(rows(list), (QStringList{"Central Warehouse\nWAREHOUSE", "North Warehouse\nWAREHOUSE",
                                           "Demo Retail\nSTORE", "Demo Restaurant\nSTORE"}));
        // Row 2, counted from 0, is Demo Retail, the own store with id 11.
        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_Return);
        settle(30);
        ASSERT_NE(form->fulfilment()->sheetList(), nullptr) << "the sheet stays open";
        auto* sheetError = scope->findChild<QLabel*>("inventoryHubSheetError");
        ASSERT_NE(sheetError, nullptr);
        EXPECT_TRUE(sheetError->isVisible());
        EXPECT_EQ(sheetError->text(), QStringLiteral("Same store can't be the fulfilment center"));
        // A refused row must leave the selector without a choice, not with the refused hub held
        // behind the message.
        EXPECT_FALSE(form->fulfilment()->selectedHub().has_value());
        shoot(QStringLiteral("inventory_form_request_refused_%1.png").arg(width));
        // The warehouse that shares the store's id is another place.
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return form->fulfilment()->sheetList() == nullptr; }));
        EXPECT_EQ(form->fulfilment()->field()->text(), QStringLiteral("Central Warehouse"));
        EXPECT_TRUE(form->fulfilment()->errorText().isEmpty()) << "an accepted row clears the message";

        // The field was cleared above, so it now holds exactly this text. One space on either side
        // is enough to refuse an otherwise good address; setText below then replaces it all.
        QTest::keyClicks(form->email(), " store@demo.com ");
        tap(form->actions()->nextButton());
        settle(30);
        EXPECT_EQ(form->emailError()->text(), QStringLiteral("Enter a valid email address")) << "checked as typed";
        form->email()->setText(QStringLiteral("store@demo.com"));
        tap(form->actions()->nextButton());
        ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr; }));
        // Either sign will do: the form already destroyed, or still alive but off the navigator
        // while its deletion is pending.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return guard.isNull() || routeOf(guard) == nullptr; }))
            << "the request form closes first";
        EXPECT_EQ(operationPage()->getTitle(), QStringLiteral("Request Stock"));
    }
}

// The selector on its own: a load error in place of the field, and a hub
// chosen that the list does not hold.
TEST_F(InventoryFormsTest, TheSelectorShowsALoadErrorAndABlankFieldForAHubNotListed) {
    using Hubs = zt_core::Resource<std::vector<InventoryHub>>;
    Hubs answer = zt_core::Error<std::vector<InventoryHub>>{QStringLiteral("User not found 2")};
    // The loader captures answer by reference, so assigning to it later changes what the next load
    // returns. It is declared before the cubit and therefore outlives it.
    rodi::GetStoresCubit stores({}, [&answer](std::optional<qint64>, bool) -> QCoro::Task<Hubs> { co_return answer; });
    QWidget host;
    host.resize(500, 300);
    // The host owns the selection and is declared after the cubit, so at the end of the test the
    // selection goes first, while the cubit it was given still exists.
    auto* selection = new rodi::InventoryHubSelection(QStringLiteral("Select Destination"), 11, false, &stores, &host);
    selection->resize(460, 120);
    host.show();
    EXPECT_FALSE(selection->field()->isVisible()) << "nothing while it loads";
    // Fails because nothing is chosen, even though the field is still hidden. The message is
    // remembered and appears once the field does.
    EXPECT_FALSE(selection->validate());
    zt_testing::await(stores.getInventoryHub());
    auto* loadError = selection->findChild<QLabel*>("inventoryHubLoadError");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loadError->isVisible(); }));
    EXPECT_EQ(loadError->text(), QStringLiteral("User not found 2"));
    // Plain text keeps the message literal: a "<" in it is shown as typed and not read as markup.
    EXPECT_EQ(loadError->textFormat(), Qt::PlainText);
    EXPECT_FALSE(selection->field()->isVisible());

    // A second load through the same cubit succeeds, and the field takes the place of the load
    // error without a new selector.
    answer = zt_core::Result<std::vector<InventoryHub>>{{{21, QStringLiteral("North Warehouse"), QStringLiteral("WAREHOUSE")}}};
    zt_testing::await(stores.getInventoryHub());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return selection->field()->isVisible(); }));
    EXPECT_EQ(selection->errorText(), QStringLiteral("Destination is not selected")) << "the failed validate shows";
    const InventoryHub missing{99, QStringLiteral("Gone"), QStringLiteral("STORE")};
    // Hub 99 is not in the list, so the field has no name to show, but the choice is kept and
    // validate() accepts it. The check looks at the chosen hub, not at the field's text.
    selection->selectHub(missing);
    EXPECT_EQ(selection->field()->text(), QString());
    EXPECT_EQ(selection->selectedHub(), missing);
    EXPECT_TRUE(selection->validate());
}

// A remark chosen by keys fills the field; the picker reopened and
// dismissed leaves it; Escape also closes the hub sheet with the choice kept.
TEST_F(InventoryFormsTest, APickedRemarkStaysWhenThePickerIsDismissedAndEscapeClosesTheHubSheet) {
    auto* form = openForm<rodi::StockValidationFormPage>("/inventory/stock-validation", 1280);
    ASSERT_NE(form, nullptr);
    // The store name above it is read-only, so the focus passes over it and keys reach the remark
    // picker at once.
    EXPECT_TRUE(form->remarkField()->hasFocus()) << "the first field that takes input has the keys";
    QTest::keyClick(form->remarkField(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed(QStringLiteral("remarkRow_0")) != nullptr; }));
    tap(visibleNamed(QStringLiteral("remarkRow_0")));
    tap(visibleNamed(QStringLiteral("remarkConfirm")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return form->remark().has_value(); }));
    EXPECT_EQ(form->remark()->type, QStringLiteral("STOCK_VARIANCE"));
    // The wording is read from the form, not written here, so the test does not depend on which
    // remark the download puts first.
    const QString picked = form->remark()->remark;
    EXPECT_EQ(form->remarkField()->text(), picked);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed(QStringLiteral("remarkSelectionSheet")) == nullptr; }));
    form->remarkField()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->remarkField(), Qt::Key_Space);
    ASSERT_TRUE(waitVisible(QStringLiteral("remarkSelectionSheet")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed(QStringLiteral("remarkSelectionSheet")) == nullptr; }));
    EXPECT_EQ(form->remark()->remark, picked);
    EXPECT_EQ(form->remarkField()->text(), picked);
    tap(form->actions()->nextButton());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr; }));
    // The mode's remark is optional, and an empty optional never equals a text, so this one
    // comparison also checks that a value is there.
    EXPECT_EQ(std::get<rodi::StockValidationMode>(*form->builtMode()).remark, picked);

    navigator()->pop();  // back to the transfer's selector from a fresh form
    auto* transfer = openForm<rodi::StockTransferFormPage>("/inventory/stock-transfer", 1280);
    ASSERT_NE(transfer, nullptr);
    QListWidget* list = openHubSheet(transfer->destination());
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_Return);  // the first row: the north warehouse
    ASSERT_TRUE(zt_testing::spinUntil([&] { return transfer->destination()->sheetList() == nullptr; }));
    list = openHubSheet(transfer->destination());
    ASSERT_NE(list, nullptr);
    // Moves the current row to Demo Restaurant before leaving. North Warehouse must remain, which
    // shows that moving through the rows chooses nothing until Enter.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return transfer->destination()->sheetList() == nullptr; }));
    EXPECT_EQ(transfer->destination()->field()->text(), QStringLiteral("North Warehouse"));
    EXPECT_EQ(transfer->destination()->selectedHub()->type, QStringLiteral("WAREHOUSE"));
}

// The bar's Close closes the sheet it sits on.
TEST_F(InventoryFormsTest, TheBarsCloseClosesTheForm) {
    auto* form = openForm<rodi::StockOutFormPage>("/inventory/stock-out", 1280);
    ASSERT_NE(form, nullptr);
    // The form may be destroyed by its own Close button, so its fate is followed through the guard
    // and the plain pointer is not used after the tap.
    QPointer<rodi::StockOutFormPage> guard(form);
    EXPECT_NE(labelWithText(form->actions(), QStringLiteral("Close")), nullptr);
    EXPECT_NE(labelWithText(form->actions(), QStringLiteral("Next")), nullptr);
    tap(form->actions()->closeButton());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return guard.isNull() || routeOf(guard) == nullptr; }));
    // Close must not act like Next: the form goes and no operation page takes its place.
    EXPECT_EQ(operationPage(), nullptr);
}

// Without a request the picker lists the local vendors; an empty source
// answer says "No vendors found".
TEST_F(InventoryFormsTest, TheVendorPageListsLocalVendorsAndSaysWhenASourceHasNone) {
    rodi::HomePage* home = showHome(1280, 800);
    // Opened straight from the home page with no form beneath and no request, so its two rows can
    // only be the seeded vendors.
    rodi::VendorSelectionPage::navigate(home);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* page = scope->findChild<rodi::VendorSelectionPage*>();
        return page && page->isVisible() && page->list()->count() == 2;
    }));
    auto* page = scope->findChild<rodi::VendorSelectionPage*>();
    EXPECT_EQ(routeOf(page)->kind(), zt_core::RouteKind::sideSheet);
    EXPECT_EQ(page->list()->item(1)->text(), QStringLiteral("Sita Supplies"));
    navigator()->pop();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<rodi::VendorSelectionPage*>() == nullptr; }));

    // The lambda captures nothing and takes home as a parameter. Parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda, before the suspended
    // coroutine resumes.
    zt_logging::runGuarded(
        [](QWidget* from) -> QCoro::Task<void> {
            auto picking = rodi::VendorSelectionPage::navigateDialog(
                from, zt_core::SourceVendorRequest::forHub({21, QStringLiteral("North Warehouse"), QStringLiteral("WAREHOUSE")}));
            // The task waits here for the dialog's result while the test goes on to inspect the
            // open dialog; nobody picks a vendor.
            co_await std::move(picking);
        }(home),
        QStringLiteral("test"));
    // The text is checked along with visibility, so another message shown in the same label while
    // the answer is on its way would not end the wait.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* dialog = scope->findChild<rodi::VendorSelectionPage*>();
        return dialog && dialog->message()->isVisible() && dialog->message()->text() == QStringLiteral("No vendors found");
    }));
    shoot(QStringLiteral("inventory_vendor_empty_1280.png"));
    const auto asked = office->requests("POST", QStringLiteral("v1/merchant/*/getSourceVendorsListApp"));
    // Exactly one request is expected, which also shows that the first, local listing asked the
    // server for nothing. The id is the hub's number 21 sent as text.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(zt_core::Json::parse(asked[0].body.toStdString())["sourceID"], "21");
    backoffice_sim::testing::expectNoFindings(*office);
}

}  // namespace
