// The catalogue's taxes, charges and discounts with the discount detail
// sheet, offscreen, over the real holders, use cases and a SQLite file the
// first-sync steps downloaded from the simulator, tried as a new user
// would: clicks, keys, sizes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include "catalog_fixture.h"
#include "rodi/app/ui/catalog/catalog_page.h"
#include "rodi/app/ui/catalog/catalog_section_frame.h"
#include "rodi/app/ui/catalog/charges_catalog_page.h"
#include "rodi/app/ui/catalog/discount_details_sheet.h"
#include "rodi/app/ui/catalog/discounts_catalog_page.h"
#include "rodi/app/ui/catalog/taxes_catalog_page.h"
#include "rodi/domain/apply_discount/discounts_cubit.h"
#include "rodi/domain/catalog/charges_catalog_cubit.h"
#include "rodi/domain/catalog/taxes_catalog_cubit.h"
#include "zt_core/models/coupon/discount_dto.h"
#include "zt_core/models/coupon/discount_response.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_database/daos/discount_daos.h"
#include "zt_database/daos/charge_dao.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/tax_dao.h"
#include "zt_core/models/order/answers/tax_charge_response.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/textfields/search_field.h"

namespace rodi::catalog_masters_test {

using catalog_test::CatalogTest;
using zt_testing::spinUntil;

// The em dash, built from its code point. The expected sheet texts below use it where a discount
// has no minimum amount or an empty end date.
const QString kDash = QString(QChar(0x2014));

// A discount as the back office sends it (the demo's defaults), changed by `edit`.
zt_core::Json discountJson(int id, const char* name, const char* level, const char* type, double value) {
    // Callers overwrite single keys on the returned object before storing it. The UTC and local
    // start dates are far apart, so a test can tell which one the sheet prints: the expected "05
    // Mar 2024, 02:30 PM" can only come from startDateLocal, while startDateUTC moved to
    // Asia/Kolkata would read 01 Jan 2020, 05:30 AM.
    return zt_core::Json{{"discountID", id}, {"accountID", 0}, {"accountName", ""}, {"discountName", name},
                         {"discountType", type}, {"discountValue", value}, {"discountLevel", level},
                         {"isAutoApplied", 0}, {"isVoucherEnabled", 0}, {"isSlotted", 0}, {"isActive", 1},
                         {"repeatDiscountType", "CONTINUOUS"}, {"minimumProductsRequired", 0},
                         {"applyDiscToTargetProductList", 0}, {"removeOtherDiscounts", 0},
                         {"allowMergingWithOtherDiscounts", 0}, {"allowUsingMultipleCoupons", 0},
                         {"applyOnProductMRP", 0}, {"startDateUTC", "2020-01-01 00:00:00"},
                         {"endDateUTC", "2099-12-31 23:59:59"}, {"startDateLocal", "2024-03-05 14:30:00"},
                         {"endDateLocal", "2100-01-01 05:29:59"}, {"timezone", "Asia/Kolkata"}};
}

// Adds the demo's taxes, charges and discounts to the categories and products the base class has
// downloaded. A test that needs more rows writes them through the DAOs before it opens the page,
// so that the page's read finds them; it then waits for the titles and only after that looks into
// tiles or sheets, because the lists and the sheet are filled by asynchronous reads.
class CatalogMastersTest : public CatalogTest {
protected:
    // The base SetUp has to run first: it puts the demo data into the simulator, and the two
    // downloads here read from there.
    void SetUp() override {
        CatalogTest::SetUp();
        download<zt_sync::SyncTaxesAndCharges>();
        download<zt_sync::SyncDiscount>();
        signIn(true);  // the router's rule: credentials and a first sync, or no catalogue
    }
    // Goes through the DTO's own JSON parsing rather than raw SQL, so a test row is decoded as a
    // DiscountDTO before it is stored. The insert is awaited: the row is in the file when this
    // returns.
    static void storeDiscount(const zt_core::Json& json) {
        zt_testing::await(use<zt_database::DiscountDao>()->insertDto(zt_core::DiscountDTO::fromJson(json)));
    }
    // `ids` is either "ALL" or product ids, and `type` is the kind of thing listed, PRODUCT or
    // CATEGORY, which the sheet uses as the row's label. One discount may own several lists, so
    // `listId` has to differ for each call while `discountId` may repeat.
    static void storeProductList(int listId, int discountId, const char* type, const char* ids) {
        zt_testing::await(use<zt_database::DiscountProductMapDao>()->insertDto(zt_core::DiscountProductMap::fromJson(
            {{"discountProductListID", listId}, {"discountID", discountId}, {"discountProductList", ids},
             {"discountProductNum", 1}, {"isActive", 1}, {"baseEntityType", type}})));
    }
    // What a stored product id is named, as the sheet should say it.
    // An id the file does not hold is shown as the id.
    static QString productName(const char* id) {
        // Both a missing row and a row without a name fall back to the id. A test that builds its
        // expected text from this should therefore check once that a real name came back, or it
        // would compare ids with ids.
        const auto row = zt_testing::await(use<zt_database::ProductDao>()->getProductsById(QString::fromLatin1(id)));
        return row && row->productName ? *row->productName : QString::fromLatin1(id);
    }
    // The predicate stores each look-up in `page`, so the pointer that ended the wait is the one
    // returned. It is null if no such page became visible within the limit, which is why callers
    // assert on it before use.
    template <typename Page>
    Page* waitPage() {
        Page* page = nullptr;
        spinUntil([&] { return (page = visible<Page>()) != nullptr; }, 8000);
        return page;
    }
    // Compares the full list in its order, not just membership. A non-empty `want` also needs the
    // list widget itself on screen; an empty one can't ask for that, as the empty view takes its
    // place. The tests ask for an empty list only after they have seen a filled one.
    static bool waitTitles(CatalogEntryListPage* page, const QStringList& want) {
        return spinUntil([&] { return page->shownTitles() == want && (want.isEmpty() || page->list()->isVisible()); }, 8000);
    }
    // Texts come in the order of the tile's child labels, so a test can compare a whole tile or
    // pick one by index. With no tile at that row the result is an empty list, and a comparison
    // fails instead of dereferencing null.
    static QStringList tileTexts(CatalogEntryListPage* page, int row) {
        QStringList texts;
        if (QWidget* tile = page->tile(row))
            for (QLabel* label : tile->findChildren<QLabel*>()) texts << label->text();
        return texts;
    }
    // Replaces the whole content of the field with real key events. Typing over the selection
    // removes the old text; for an empty `text` there are no keys to send, so Backspace has to
    // delete the selection.
    static void type(CatalogEntryListPage* page, const QString& text) {
        QLineEdit* field = page->frame()->searchField()->lineEdit();
        field->setFocus();
        field->selectAll();
        if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
        else QTest::keyClicks(field, text);
        QCoreApplication::processEvents();
    }
    // Several labels may share an object name, and hidden ones count for findChildren, so the
    // first visible one is taken. Null means none is shown; callers that dereference the result at
    // once rely on the label being there.
    static QLabel* shownLabel(QWidget* in, const char* name) {
        for (QLabel* label : in->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (label->isVisible()) return label;
        return nullptr;
    }
    // The text of the shown empty view, or nothing while it is hidden.
    static QString emptyText(QWidget* page, const char* name) {
        // The named view may be the label itself or a container around one, and both forms are
        // read. A missing view gives the same empty string as a hidden one.
        QWidget* view = page->findChild<QWidget*>(QString::fromLatin1(name));
        if (!view || !view->isVisible()) return QString();
        if (auto* label = qobject_cast<QLabel*>(view)) return label->text();
        QLabel* label = view->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    // Waits for the sheet to be visible and also done loading, because its sections and badges
    // depend on the answer of the read. Null means no sheet is on screen.
    DiscountDetailsSheet* sheet() {
        DiscountDetailsSheet* found = nullptr;
        spinUntil([&] { return (found = visible<DiscountDetailsSheet>()) && !found->isLoading(); }, 8000);
        return found;
    }
    // The depth of the navigator's stack. Tests note it before an action: one more afterwards
    // means one route was opened, the same number means nothing was opened or everything opened
    // was closed again.
    std::size_t routeCount() { return navigator().routes().size(); }
};

// At 800 the charges are a page of their own, hence the back arrow expected below. In the wide
// catalogue home the same kind of list sits in a pane and has none.
TEST_F(CatalogMastersTest, ChargesShowTheirLevelTypeAndValueAndATapOpensNothing) {
    open(QStringLiteral("/catalog/charges"), 800);
    auto* page = waitPage<ChargesCatalogPage>();
    ASSERT_NE(page, nullptr) << rodiRouter()->location().toStdString();
    ASSERT_TRUE(waitTitles(page, {"Service Charge", "Packing Charge"}));
    EXPECT_TRUE(page->frame()->showsBackArrow());
    // A percentage carries its sign and one decimal, so 5 reads "5.0%"; the flat charge in the
    // next tile reads "10.0" with no sign and no currency.
    EXPECT_EQ(tileTexts(page, 0),
              (QStringList{"Service Charge", "Charge applied on: Order", "Charge Type: Percentage", "Value: 5.0%"}));
    EXPECT_EQ(tileTexts(page, 1),
              (QStringList{"Packing Charge", "Charge applied on: Product", "Charge Type: Flat", "Value: 10.0"}));
    // Label sizes are only worth measuring once the layout has come to rest, so the events run for
    // a while before the check and the picture.
    settle(50);
    expectLabelsWhole(page->list()->viewport(), "charges at 800");
    shoot("catalog_charges_800.png");

    // A tap and Enter open nothing.
    const std::size_t routes = routeCount();
    // The click goes to the viewport, not the list, because an item view receives its mouse events
    // there and visualItemRect is given in the viewport's coordinates.
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {}, page->list()->visualItemRect(page->list()->item(0)).center());
    QTest::keyClick(page->list(), Qt::Key_Return);
    settle(50);
    EXPECT_EQ(routeCount(), routes);

    // The filter as typed: case ignored, no trim.
    type(page, "PACK");
    ASSERT_TRUE(waitTitles(page, {"Packing Charge"}));
    // The leading space is part of the search: "Packing Charge" starts with its P, so " pack" is
    // found nowhere in it and the list goes empty.
    type(page, " pack");
    ASSERT_TRUE(waitTitles(page, {}));
    EXPECT_EQ(emptyText(page, "chargesEmpty"), "No matching charges");
    type(page, "");
    ASSERT_TRUE(waitTitles(page, {"Service Charge", "Packing Charge"}));
}

// The filter is checked against the shown name only. The two CESS rows are stored with the type
// "GST", yet typing "GST" must not bring them up.
TEST_F(CatalogMastersTest, TaxesOfOneNameAreTwoEntriesAndTheFilterKeepsWhatHoldsTheText) {
    // A tax is listed by the name it carries on the bill; two of one name
    // (a back office may send that) stay two entries.
    for (int id : {5, 6}) {
        // Same name, different rate: 1.0 for id 5 and 2.0 for id 6. Neither rate shows in the
        // list, so the two entries look alike and only their count proves that they were not
        // merged.
        zt_testing::await(use<zt_database::TaxDao>()->insertDto(zt_core::TaxDTO::fromJson(
            {{"taxID", id}, {"taxName", "CESS"}, {"nameOnBill", "CESS"}, {"taxPercentage", id == 5 ? 1.0 : 2.0},
             {"type", "GST"}, {"isActive", 1}, {"isAssignedToStore", 1}})));
    }
    const QStringList all{"CGST 2.5%", "SGST 2.5%", "CGST 6%", "SGST 6%", "CESS", "CESS"};
    // The `key` in the query picks the section of the catalogue home. At 1280 the list is shown
    // inside the home, which is why the home itself is looked for first and why no back arrow is
    // expected.
    open(QStringLiteral("/catalog?key=Taxes"), 1280);
    auto* home = visible<CatalogPage>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(spinUntil([&] { return home->isHighlighted("Taxes"); }));
    auto* page = waitPage<TaxesCatalogPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitTitles(page, all)) << page->shownTitles().join(", ").toStdString();
    EXPECT_FALSE(page->frame()->showsBackArrow());
    EXPECT_EQ(tileTexts(page, 0), QStringList{"CGST 2.5%"});  // the name and nothing else
    settle(50);
    expectLabelsWhole(page->list()->viewport(), "taxes at 1280");
    shoot("catalog_taxes_1280.png");

    // Each row is what is typed and the titles that must be left. For example "cg" is found in
    // "CGST 2.5%" and "CGST 6%" but not in the SGST names, while "CESS " with its trailing space
    // matches neither CESS entry.
    const struct {
        const char* text;
        QStringList titles;
    } rows[] = {{"GST", {"CGST 2.5%", "SGST 2.5%", "CGST 6%", "SGST 6%"}},
                {"cg", {"CGST 2.5%", "CGST 6%"}},
                {"cess", {"CESS", "CESS"}},
                {"xyz", {}},
                {"CESS ", {}},  // not trimmed
                {"", all}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        type(page, QString::fromLatin1(row.text));
        // At once: no pause between the key and the list.
        EXPECT_EQ(page->shownTitles(), row.titles);
        // The empty view has to be visible exactly when no title is left, so it is checked on
        // every row, including those where it must have gone away again.
        EXPECT_EQ(page->findChild<QWidget*>("taxesEmpty")->isVisible(), row.titles.isEmpty());
    }
    type(page, "xyz");
    EXPECT_EQ(emptyText(page, "taxesEmpty"), "No matching taxes");
    shoot("catalog_taxes_empty_1280.png");

    // Keyboard alone: Tab from the field to the list, the arrows in it.
    type(page, "");
    // The field was cleared just before, so all six entries are back and the arrow keys have rows
    // to move through.
    QLineEdit* field = page->frame()->searchField()->lineEdit();
    field->setFocus();
    ASSERT_TRUE(spinUntil([&] { return field->hasFocus(); }));
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(spinUntil([&] { return page->list()->hasFocus(); }));
    // Taking focus by Tab has to leave the first row current. The two Down presses then go from 0
    // to 1 to 2; without a current row they would end elsewhere.
    EXPECT_EQ(page->list()->currentRow(), 0);
    QTest::keyClick(page->list(), Qt::Key_Down);
    QTest::keyClick(page->list(), Qt::Key_Down);
    EXPECT_EQ(page->list()->currentRow(), 2);
}

// An empty table and a broken one must end differently: no charges is a successful read with
// nothing in it, a missing table is an error with a message.
TEST_F(CatalogMastersTest, ANoStoredChargeIsEmptyAtOnceAndFailedReadsSayWhy) {
    zt_testing::await(use<zt_database::ChargeDao>()->clearTable());
    showSignInRoot(800, 700);
    // The page is created and pushed by hand instead of through open(), so the wait text can be
    // read before the event loop has had a turn to deliver the answer.
    auto* charges = ChargesCatalogPage::create();
    navigator().pushPage(charges, QStringLiteral("/catalog/charges"));
    QLabel* wait = charges->findChild<QLabel*>("chargesWait");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->text(), "Please wait...");
    ASSERT_TRUE(spinUntil([&] { return emptyText(charges, "chargesEmpty") == "No matching charges"; }));
    // The empty text alone would not tell a good empty read from a hidden failure, so the holder's
    // state is checked too.
    EXPECT_TRUE(std::holds_alternative<ChargesCatalogLoaded>(charges->cubit()->state()));

    // The tax table gone under the holder: the read's own message.
    sql("DROP TABLE tax_entity");
    auto* taxes = TaxesCatalogPage::create();
    navigator().pushPage(taxes, QStringLiteral("/catalog/taxes"));
    QLabel* error = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (error = shownLabel(taxes, "taxesError")) != nullptr; }, 8000));
    EXPECT_TRUE(error->text().startsWith("Error: ")) << error->text().toStdString();
    // "Error: " is 7 characters long, so more than 7 means that a message follows the prefix.
    EXPECT_GT(error->text().size(), 7);
    ASSERT_TRUE(std::holds_alternative<TaxesCatalogError>(taxes->cubit()->state()));
    // Ties the label to the state: what the page prints is the holder's message with the prefix
    // and nothing else changed.
    EXPECT_EQ(error->text(), "Error: " + std::get<TaxesCatalogError>(taxes->cubit()->state()).message);
}

// A read that neither answers nor fails in words: the holder's own message.
class ThrowingTaxes : public TaxesCatalogCubit {
protected:
    // The co_return after the throw is never reached, but it makes this function a coroutine. The
    // exception is therefore kept in the returned task and comes out where the holder awaits it,
    // as it would from a real asynchronous read; without it the throw would leave the call itself.
    QCoro::Task<zt_core::Resource<std::vector<zt_core::TaxData>>> read() override {
        throw std::runtime_error("the worker stopped");
        co_return zt_core::Result<std::vector<zt_core::TaxData>>{{}};
    }
};
class ThrowingCharges : public ChargesCatalogCubit {
protected:
    // Built like the read of ThrowingTaxes: the unreachable co_return is what turns the throw into
    // a failed task.
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ChargeData>>> read() override {
        throw std::runtime_error("the worker stopped");
        co_return zt_core::Result<std::vector<zt_core::ChargeData>>{{}};
    }
};

// The holders are used alone, without a page. The await has to return normally, so the load must
// catch the exception itself and turn it into an error state; the text of the exception must not
// be what the user reads.
TEST_F(CatalogMastersTest, AReadWithNeitherResultNorErrorGivesTheListsOwnMessage) {
    ThrowingTaxes taxes;
    zt_testing::await(taxes.loadTaxes());
    ASSERT_TRUE(std::holds_alternative<TaxesCatalogError>(taxes.state()));
    EXPECT_EQ(std::get<TaxesCatalogError>(taxes.state()).message, "Failed to load taxes");
    ThrowingCharges charges;
    zt_testing::await(charges.loadCharges());
    ASSERT_TRUE(std::holds_alternative<ChargesCatalogError>(charges.state()));
    EXPECT_EQ(std::get<ChargesCatalogError>(charges.state()).message, "Failed to load charges");
    // A filter before any load shows the (empty) kept list.
    charges.filterProducts("x");
    // The holder leaves its error state for a loaded one here. std::get would throw if the state
    // were anything else, so this line checks the change of state as well as the empty list.
    EXPECT_TRUE(std::get<ChargesCatalogLoaded>(charges.state()).entries.empty());
}

// Goes from list to filter to sheet and back without a mouse, then repeats the opening with
// clicks. The filter typed on the way stays in the field, so from there on the list holds Happy
// Hour alone.
TEST_F(CatalogMastersTest, TheDiscountsListAndItsSheetByKeyboard) {
    open(QStringLiteral("/catalog/discounts"), 800);
    auto* page = waitPage<DiscountsCatalogPage>();
    ASSERT_NE(page, nullptr) << rodiRouter()->location().toStdString();
    ASSERT_TRUE(waitTitles(page, {"Tea 10% off", "Buy 2 Get 1", "100 off above 1000", "WELCOME50", "Happy Hour"}));
    EXPECT_EQ(tileTexts(page, 4), (QStringList{"Happy Hour", "Discount Type: Percentage", "Discount Value: 15.0%",
                                               "Discount Level: Order"}));
    // Stored "AMOUNT" reads as Absolute.
    EXPECT_EQ(tileTexts(page, 2), (QStringList{"100 off above 1000", "Discount Type: Absolute", "Discount Value: 100.0",
                                               "Discount Level: Order"}));
    settle(50);
    expectLabelsWhole(page->list()->viewport(), "discounts at 800");
    shoot("catalog_discounts_800.png");

    type(page, "zzz");
    ASSERT_TRUE(waitTitles(page, {}));
    EXPECT_EQ(emptyText(page, "discountsEmpty"), "No matching discounts");
    // Leaves one entry, so that row 0 is Happy Hour for both the Enter and the clicks that follow.
    type(page, "hour");
    ASSERT_TRUE(waitTitles(page, {"Happy Hour"}));

    // Tab to the list, Enter opens the sheet: a side sheet 460 wide at 800.
    QLineEdit* field = page->frame()->searchField()->lineEdit();
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(spinUntil([&] { return page->list()->hasFocus(); }));
    // Taken while only the list is open; every later count in this test is compared with it.
    const std::size_t routes = routeCount();
    QTest::keyClick(page->list(), Qt::Key_Return);
    DiscountDetailsSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(routeCount(), routes + 1);
    EXPECT_EQ(navigator().topRoute()->kind(), zt_core::RouteKind::sideSheet);
    EXPECT_EQ(shown->width(), 460);
    EXPECT_EQ(shown->sectionTitles(), (QStringList{"Overview", "Validity", "Applied products", "Discount slots"}));
    // Each slot gives two texts, its label "Slot" and then the day with its hours, so seven days
    // make fourteen entries in the order Monday to Sunday.
    QStringList slotTexts;
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})
        slotTexts << "Slot" << QString::fromLatin1(day) + ", 04:00 PM - 06:00 PM";
    EXPECT_EQ(shown->sectionTexts("Discount slots"), slotTexts);
    // The pill drops an empty decimal: the same value reads "15.0%" on the list's tile and "15%"
    // here.
    EXPECT_EQ(shownLabel(shown, "discountValueText")->text(), "15%");
    // The tags come in a fixed order: the level, then manual or automatic, then "Slotted" only
    // where the discount has that flag.
    QStringList tags;
    for (QLabel* tag : shown->findChildren<QLabel*>("discountTagText")) tags << tag->text();
    EXPECT_EQ(tags, (QStringList{"Order", "Manual", "Slotted"}));
    settle(50);
    expectLabelsWhole(shown, "Happy Hour sheet");
    shoot("discount_sheet_800.png");
    // Escape closes it; the list keeps its place.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return routeCount() == routes; }));
    EXPECT_EQ(visible<DiscountDetailsSheet>(), nullptr);

    // Two quick clicks open one sheet (once the closed one's task has ended).
    settle(100);
    // Computed once and used for both clicks, so the second lands on the same spot whether or not
    // the sheet has already begun to open.
    const QPoint at = page->list()->visualItemRect(page->list()->item(0)).center();
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_NE(sheet(), nullptr);
    settle(50);
    // Checked after some turns of the event loop, so that a second sheet opened late by the second
    // click would be counted.
    EXPECT_EQ(routeCount(), routes + 1);
    // A click in the middle of the sheet must leave it open: the next line still looks for the
    // close button inside it.
    QTest::mouseClick(shown = sheet(), Qt::LeftButton);
    QTest::mouseClick(shown->findChild<QWidget*>("discountSheetClose"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return routeCount() == routes; }));
}

// Four discounts with unusual content join the demo's five, and each sheet is compared text by
// text. The sheet is opened by id through show(), not by a click, so every row of the table runs
// the same steps.
TEST_F(CatalogMastersTest, TheSheetShowsEachDiscountAsStored) {
    // What a back office could also send, through the discount tables.
    zt_core::Json festive = discountJson(31, "Festive 12.5", "PRODUCT", "PERCENTAGE", 12.5);
    // One discount with several odd fields at once: a maximum of 0 gives no "Maximum off" row, a
    // start date that can't be parsed is printed as it came, an empty end date becomes the dash,
    // and an empty timezone gives no row.
    festive["maximumOff"] = 0;
    festive["startDateLocal"] = "soon";
    festive["endDateLocal"] = "";
    festive["timezone"] = "";
    festive["isAutoApplied"] = 1;
    storeDiscount(festive);
    storeProductList(31, 31, "PRODUCT", "ALL");
    // A second list naming one product next to the "ALL" list. The expected text is still "All
    // Product", so "ALL" wins over single ids.
    storeProductList(32, 31, "PRODUCT", "1");
    // Stored as "ABSOLUTE", which the sheet prints as "Absolute". The demo's "AMOUNT" discounts
    // read "Amount" in the sheet, although the list calls them Absolute.
    zt_core::Json flat = discountJson(32, "Flat 50", "ORDER", "ABSOLUTE", 50);
    flat["maximumOff"] = 75;
    storeDiscount(flat);
    // Flagged as slotted but given no slots: the section must still appear and say so, and not
    // vanish as it does for a discount without the flag.
    zt_core::Json slotted = discountJson(33, "Late Night", "ORDER", "PERCENTAGE", 5);
    slotted["isSlotted"] = 1;
    storeDiscount(slotted);
    storeDiscount(discountJson(34, "Any Category", "PRODUCT", "PERCENTAGE", 5));
    storeProductList(34, 34, "CATEGORY", "ALL");

    open(QStringLiteral("/catalog/discounts"), 1280);
    auto* page = waitPage<DiscountsCatalogPage>();
    ASSERT_NE(page, nullptr);
    // 9 is the demo's five discounts plus the four stored above. The new ones follow the demo's,
    // so row 5 is "Festive 12.5".
    ASSERT_TRUE(spinUntil([&] { return page->shownTitles().size() == 9; }, 8000)) << page->shownTitles().join(", ").toStdString();
    EXPECT_EQ(tileTexts(page, 5)[2], "Discount Value: 12.5%");
    // With Qt's default automatic format, a name that looks like markup would be rendered as such.
    // Plain text makes the label show the characters that were stored.
    for (int row = 0; row < page->list()->count(); ++row)
        for (QLabel* label : page->tile(row)->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);

    const QString inr = [] { return QStringLiteral("INR"); }();
    // Expected prices go through the formatter instead of being spelled out, so the test doesn't
    // depend on how the currency is written.
    const auto price = [&](double amount) { return zt_core::NumberFormatter::price(amount, inr); };
    const QString teaNames = productName("1") + ", " + productName("2") + ", " + productName("3");
    const QString targetNames = productName("4") + ", " + productName("5") + ", " + productName("6");
    ASSERT_NE(productName("1"), "1");  // the first product is stored and named
    // The section texts are flat lists of label and value in turn, so overview[3] is the text
    // after "Value". A null pill means the pill shows that same text: for "100 off above 1000" it
    // is price(100). Percentages have their pill written out.
    const struct {
        qint64 id;
        const char* name;
        const char* pill;
        QStringList tags;
        QStringList overview;
        QStringList validity;
        QStringList applied;
        QStringList target;  // empty: no section
        QStringList slotTexts;   // empty: no section
    } rows[] = {
        {1, "Tea 10% off", "10%", {"Product", "Manual"},
         {"Discount type", "Percentage", "Value", "10%", "Minimum amount", kDash},
         {"Valid from", "01 Jan 2020, 05:30 AM", "Valid to", "01 Jan 2100, 05:29 AM", "Timezone", "Asia/Kolkata"},
         {"Product", "3 item(s): " + teaNames}, {}, {}},
        {2, "Buy 2 Get 1", "100%", {"Product", "Manual"},
         {"Discount type", "Percentage", "Value", "100%", "Minimum amount", kDash},
         {"Valid from", "01 Jan 2020, 05:30 AM", "Valid to", "01 Jan 2100, 05:29 AM", "Timezone", "Asia/Kolkata"},
         {"Product", "3 item(s): " + targetNames}, {"Product", "3 item(s): " + targetNames}, {}},
        {3, "100 off above 1000", nullptr, {"Order", "Manual"},
         {"Discount type", "Amount", "Value", price(100), "Minimum amount", price(1000)},
         {"Valid from", "01 Jan 2020, 05:30 AM", "Valid to", "01 Jan 2100, 05:29 AM", "Timezone", "Asia/Kolkata"},
         {"Product", "All Product"}, {}, {}},
        {4, "WELCOME50", nullptr, {"Order", "Manual"},
         {"Discount type", "Amount", "Value", price(50), "Minimum amount", kDash},
         {"Valid from", "01 Jan 2020, 05:30 AM", "Valid to", "01 Jan 2100, 05:29 AM", "Timezone", "Asia/Kolkata"},
         {"Product", "All Product"}, {}, {}},
        {31, "Festive 12.5", "12.5%", {"Product", "Auto applied"},
         {"Discount type", "Percentage", "Value", "12.5%", "Minimum amount", kDash},  // a maximum of 0: no row
         {"Valid from", "soon", "Valid to", kDash},
         {"Product", "All Product"}, {}, {}},
        {32, "Flat 50", nullptr, {"Order", "Manual"},
         {"Discount type", "Absolute", "Value", price(50), "Maximum off", price(75), "Minimum amount", kDash},
         {"Valid from", "05 Mar 2024, 02:30 PM", "Valid to", "01 Jan 2100, 05:29 AM", "Timezone", "Asia/Kolkata"},
         {"Product", "All Product"}, {}, {}},
        {33, "Late Night", "5%", {"Order", "Manual", "Slotted"},
         {"Discount type", "Percentage", "Value", "5%", "Minimum amount", kDash},
         {"Valid from", "05 Mar 2024, 02:30 PM", "Valid to", "01 Jan 2100, 05:29 AM", "Timezone", "Asia/Kolkata"},
         {"Product", "All Product"}, {}, {"Slots", "No slots configured"}},
        {34, "Any Category", "5%", {"Product", "Manual"},
         {"Discount type", "Percentage", "Value", "5%", "Minimum amount", kDash},
         {"Valid from", "05 Mar 2024, 02:30 PM", "Valid to", "01 Jan 2100, 05:29 AM", "Timezone", "Asia/Kolkata"},
         {"Category", "All Category"}, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The task of show() is started and not awaited, since the loop has to go on, read the
        // open sheet and close it itself.
        zt_logging::runGuarded(DiscountDetailsSheet::show(page, page->cubit(), row.id, QString::fromUtf8(row.name)),
                               QStringLiteral("CatalogMastersTest"));
        DiscountDetailsSheet* shown = sheet();
        ASSERT_NE(shown, nullptr);
        // Separates a loaded sheet from a failed one: both stop loading and both show the name
        // they were given.
        ASSERT_TRUE(shown->detail().has_value());
        EXPECT_EQ(shownLabel(shown, "discountSheetCaption")->text(), "Discount details");
        EXPECT_EQ(shownLabel(shown, "discountSheetName")->text(), row.name);
        const QString pill = row.pill ? QString::fromLatin1(row.pill) : row.overview[3];
        EXPECT_EQ(shownLabel(shown, "discountValueText")->text(), pill);
        QStringList tags;
        for (QLabel* tag : shown->findChildren<QLabel*>("discountTagText")) tags << tag->text();
        EXPECT_EQ(tags, row.tags);
        EXPECT_EQ(shown->sectionTexts("Overview"), row.overview);
        EXPECT_EQ(shown->sectionTexts("Validity"), row.validity);
        EXPECT_EQ(shown->sectionTexts("Applied products"), row.applied);
        // The title is checked apart from the texts, because a section that is missing and one
        // that is present but empty would both give an empty list below.
        EXPECT_EQ(shown->sectionTitles().contains("Target products"), !row.target.isEmpty());
        EXPECT_EQ(shown->sectionTexts("Target products"), row.target);
        EXPECT_EQ(shown->sectionTexts("Discount slots"), row.slotTexts);
        // Every text came from the back office: none is read as markup.
        for (QLabel* label : shown->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        settle(30);
        expectLabelsWhole(shown, row.name);
        // Discount 2 is the row with both applied and target products, so its picture shows the
        // two sections together.
        if (row.id == 2) shoot("discount_sheet_1280.png");
        zt_core::AppNavigator::pop(shown);
        // The old sheet has to be gone before the next round, or sheet() could find it again and
        // compare it with the wrong row.
        ASSERT_TRUE(spinUntil([&] { return visible<DiscountDetailsSheet>() == nullptr; }));
    }
}

// Covers the two ways a sheet can end up without data: the id is not stored, or the sheet is
// closed before the answer comes. In both cases the stack must return to its former depth.
TEST_F(CatalogMastersTest, AnUnknownDiscountKeepsItsNameAndALateAnswerTouchesNoClosedSheet) {
    open(QStringLiteral("/catalog/discounts"), 500);
    auto* page = waitPage<DiscountsCatalogPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->shownTitles().size() == 5; }, 8000));
    const std::size_t routes = routeCount();
    zt_logging::runGuarded(DiscountDetailsSheet::show(page, page->cubit(), 424242, "Gone"),
                           QStringLiteral("CatalogMastersTest"));
    DiscountDetailsSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    // A full page at 500.
    EXPECT_EQ(navigator().topRoute()->kind(), zt_core::RouteKind::page);
    EXPECT_EQ(shown->width(), 500);
    // The failure text stands in for the sections, while the name stays because it was passed to
    // show() and does not depend on the read. The badges, which do depend on it, are hidden.
    EXPECT_EQ(shownLabel(shown, "discountSheetFailed")->text(), "Discount details couldn't be loaded.");
    EXPECT_EQ(shownLabel(shown, "discountSheetName")->text(), "Gone");
    EXPECT_FALSE(shown->findChild<QWidget*>("discountSheetBadges")->isVisible());
    EXPECT_TRUE(shown->sectionTitles().isEmpty());
    shoot("discount_sheet_failed_500.png");
    QTest::keyClick(shown, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return routeCount() == routes; }));

    // The Happy Hour sheet as a page at 500, by a click.
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {},
                      page->list()->visualItemRect(page->list()->item(4)).center());
    shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), 500);
    settle(50);
    expectLabelsWhole(shown, "sheet at 500");
    shoot("discount_sheet_500.png");
    zt_core::AppNavigator::pop(shown);
    ASSERT_TRUE(spinUntil([&] { return routeCount() == routes; }));

    // Closed in the same turn it opened: its answer arrives to nothing.
    zt_logging::runGuarded(DiscountDetailsSheet::show(page, page->cubit(), 5, "Happy Hour"),
                           QStringLiteral("CatalogMastersTest"));
    // Nothing has run the event loop since show(), so the sheet may exist without being visible
    // yet; the search by type alone below covers that. The QPointer turns null when the sheet is
    // destroyed, which a plain pointer could not tell.
    QPointer<DiscountDetailsSheet> early = visible<DiscountDetailsSheet>();
    if (!early) early = scope->findChild<DiscountDetailsSheet*>();
    ASSERT_NE(early, nullptr);
    // Still loading means that the read has not been answered, so closing now really leaves an
    // answer on its way.
    EXPECT_TRUE(early->isLoading());
    zt_core::AppNavigator::pop(early);
    ASSERT_TRUE(spinUntil([&] { return early.isNull(); }));
    settle(100);  // the read's answer comes back meanwhile
    EXPECT_EQ(routeCount(), routes);
}

// Keys typed while the list is still being read: the list that arrives is
// the one the field asks for, not the whole list under a filled field.
TEST_F(CatalogMastersTest, AFilterTypedWhileTheListIsReadHoldsWhenTheListArrives) {
    // The pages are pushed by hand so that the test can connect to the holder before the load
    // announces its loading state. If that state came earlier, `typed` would stay false and the
    // wait would fail.
    showSignInRoot(800, 700);
    auto* discounts = DiscountsCatalogPage::create();
    navigator().pushPage(discounts, QStringLiteral("/catalog/discounts"));
    bool typed = false;
    // Types at the first loading state, that is, while the list is still being read. The page is
    // the context object, so the connection ends with it.
    QObject::connect(discounts->cubit(), &zt_core::StateNotifier::stateChanged, discounts, [&] {
        if (typed || !std::holds_alternative<DiscountsLoading>(discounts->cubit()->state())) return;
        // Set before the keys are sent: each key may change the filter and raise stateChanged
        // again from inside this handler, and the flag stops it from typing a second time.
        typed = true;
        QTest::keyClicks(discounts->frame()->searchField()->lineEdit(), "hour");
    });
    ASSERT_TRUE(spinUntil([&] { return typed && !discounts->shownTitles().isEmpty(); }, 8000));
    // Leaves time for a later, unfiltered list to replace the first one, which the check of the
    // titles would then show.
    settle(50);
    EXPECT_EQ(discounts->frame()->searchField()->lineEdit()->text(), "hour");
    EXPECT_EQ(discounts->shownTitles(), QStringList{"Happy Hour"});

    auto* taxes = TaxesCatalogPage::create();
    navigator().pushPage(taxes, QStringLiteral("/catalog/taxes"));
    // The flag is reused for the second page and must be false again before its handler is
    // connected, or nothing would be typed there.
    typed = false;
    QObject::connect(taxes->cubit(), &zt_core::StateNotifier::stateChanged, taxes, [&] {
        if (typed || !std::holds_alternative<TaxesCatalogLoading>(taxes->cubit()->state())) return;
        typed = true;
        QTest::keyClicks(taxes->frame()->searchField()->lineEdit(), "SGST");
    });
    ASSERT_TRUE(spinUntil([&] { return typed && !taxes->shownTitles().isEmpty(); }, 8000));
    settle(50);
    EXPECT_EQ(taxes->shownTitles(), (QStringList{"SGST 2.5%", "SGST 6%"}));
}

// Keyboard alone: Enter on a discount opens its sheet, Escape closes it and
// the keys are back on the list, so Enter opens it again: as a side sheet
// 460 wide at 700, as a page at 500.
TEST_F(CatalogMastersTest, EscapeGivesTheKeysBackToTheListAtEveryWidth) {
    // One width on each side of 600, where the sheet changes from a side sheet to a full page. The
    // two forms close through different kinds of route, so the return of focus is tried on both.
    for (int width : {700, 500}) {
        SCOPED_TRACE(width);
        open(QStringLiteral("/catalog/discounts"), width);
        auto* page = waitPage<DiscountsCatalogPage>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(spinUntil([&] { return page->shownTitles().size() == 5; }, 8000));
        QLineEdit* field = page->frame()->searchField()->lineEdit();
        field->setFocus();
        ASSERT_TRUE(spinUntil([&] { return field->hasFocus(); }));
        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_TRUE(spinUntil([&] { return page->list()->hasFocus(); }));
        // From row 0 to row 1, "Buy 2 Get 1". A row other than the first shows that closing the
        // sheet keeps the current row and does not just reset it.
        QTest::keyClick(page->list(), Qt::Key_Down);
        const std::size_t routes = routeCount();
        // The second round begins with no click and no setFocus: Enter works only if Escape has
        // really given the focus back.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(page->list()->hasFocus());
            QTest::keyClick(page->list(), Qt::Key_Return);
            DiscountDetailsSheet* shown = sheet();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shownLabel(shown, "discountSheetName")->text(), "Buy 2 Get 1");
            EXPECT_EQ(navigator().topRoute()->kind(), width >= 600 ? zt_core::RouteKind::sideSheet : zt_core::RouteKind::page);
            EXPECT_EQ(shown->width(), width >= 600 ? 460 : width);
            if (round == 0) shoot(width >= 600 ? "discount_sheet_700.png" : "discount_sheet_keys_500.png");
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            // Sent to whichever widget holds the focus, as a real key press would be, and not to
            // the sheet directly. The sheet has to have taken the focus or passed the key on.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_TRUE(spinUntil([&] { return routeCount() == routes; }));
            settle(50);
            EXPECT_TRUE(page->list()->hasFocus())
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            EXPECT_EQ(page->list()->currentRow(), 1);
        }
    }
}

// The widest header a back office can give (a large price in the pill, the
// longest level, automatic and slotted) stays inside a 460 side sheet: its
// tags wrap under one another instead of running past the edge.
TEST_F(CatalogMastersTest, TheWidestHeaderStaysInsideTheSideSheet) {
    // Each part is chosen for its width: a seven-digit price with decimals, the level
    // "Promotional", and the two flags that add their own tags.
    zt_core::Json wide = discountJson(35, "Weekend Mega Savings on Every Festive Hamper", "PROMOTIONAL", "ABSOLUTE", 1250000.75);
    wide["isAutoApplied"] = 1;
    wide["isSlotted"] = 1;
    wide["targetEntityType"] = "PRODUCT";
    storeDiscount(wide);
    open(QStringLiteral("/catalog/discounts"), 700);
    auto* page = waitPage<DiscountsCatalogPage>();
    ASSERT_NE(page, nullptr);
    // At least the demo's five is enough here: the sheet is opened by id, so the test does not
    // depend on the new discount's place in the list.
    ASSERT_TRUE(spinUntil([&] { return page->shownTitles().size() >= 5; }, 8000));
    zt_logging::runGuarded(DiscountDetailsSheet::show(page, page->cubit(), 35, "Weekend Mega Savings on Every Festive Hamper"),
                           QStringLiteral("CatalogMastersTest"));
    DiscountDetailsSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->width(), 460);
    QStringList tags;
    for (QLabel* tag : shown->findChildren<QLabel*>("discountTagText")) tags << tag->text();
    EXPECT_EQ(tags, (QStringList{"Promotional", "Auto applied", "Slotted"}));
    settle(50);
    expectLabelsWhole(shown, "widest header");
    // Each pill's text as wide as it needs: the price keeps its paise.
    QLabel* value = shownLabel(shown, "discountValueText");
    EXPECT_EQ(value->text(), zt_core::NumberFormatter::price(1250000.75, "INR"));
    // The sheet's own rectangle starting at 0,0. Label positions are mapped into the same
    // coordinates below, so nested layouts don't matter.
    const QRect sheetBox(QPoint(0, 0), shown->size());
    for (QLabel* label : shown->findChildren<QLabel*>()) {
        if (label->objectName() != "discountValueText" && label->objectName() != "discountTagText") continue;
        // A label narrower than its size hint would cut its text. Both checks are needed: a tag
        // may have its full width and still run past the sheet's edge.
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_TRUE(sheetBox.contains(QRect(label->mapTo(shown, QPoint(0, 0)), label->size()))) << label->text().toStdString();
    }
    shoot("discount_sheet_wide_header_700.png");
}

// A long name from the back office on the narrowest list: the entry shows
// it whole, over as many lines as it needs.
TEST_F(CatalogMastersTest, ALongDiscountNameIsWholeOnTheNarrowestList) {
    // Far longer than one line at 500, so the entry has to grow in height instead of cutting the
    // name.
    storeDiscount(discountJson(36, "Monsoon Clearance: Extra Savings on Every Umbrella, Raincoat and Gumboot in Store",
                               "PRODUCT", "PERCENTAGE", 20));
    open(QStringLiteral("/catalog/discounts"), 500);
    auto* page = waitPage<DiscountsCatalogPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->shownTitles().size() == 6; }, 8000));
    settle(80);
    // Row 5 is the new discount, after the demo's five in rows 0 to 4.
    QWidget* tile = page->tile(5);
    ASSERT_NE(tile, nullptr);
    for (QLabel* label : tile->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        // The height a wrapped label needs depends on the width it was given, so it is asked for
        // that width; a label on one line needs just its size hint, and its width is then checked
        // as well.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_GE(label->height(), needed);
        if (!label->wordWrap()) EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_TRUE(QRect(QPoint(0, 0), tile->size()).contains(QRect(label->mapTo(tile, QPoint(0, 0)), label->size())));
    }
    shoot("catalog_discounts_long_name_500.png");
}

// Opens the discounts as a section of the wide home, then takes that section away while a sheet
// opened from it is still up.
TEST_F(CatalogMastersTest, TheHomesDiscountSettingsOpenTheDiscountsPage) {
    open(QStringLiteral("/catalog?key=Discounts"), 1280);
    auto* home = visible<CatalogPage>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(spinUntil([&] { return home->isHighlighted("Discounts"); }));
    auto* page = waitPage<DiscountsCatalogPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->shownTitles().size() == 5; }, 8000));
    EXPECT_FALSE(page->frame()->showsBackArrow());
    settle(50);
    expectLabelsWhole(page->list()->viewport(), "discounts at 1280");
    shoot("catalog_discounts_1280.png");
    // The sheet beside the home's pane: 460 wide.
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {},
                      page->list()->visualItemRect(page->list()->item(1)).center());
    DiscountDetailsSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), 460);
    // Row 1 is "Buy 2 Get 1", the demo discount that has target products.
    EXPECT_TRUE(shown->sectionTitles().contains("Target products"));

    // Narrowing the home under the open sheet drops the pane and its holder:
    // the sheet still closes cleanly.
    scope->resize(1000, 800);
    settle(80);
    zt_core::AppNavigator::pop(shown);
    // Gives the closing and anything it left queued time to run inside the test, where touching
    // the destroyed page or holder would show.
    settle(50);
}

}  // namespace rodi::catalog_masters_test
