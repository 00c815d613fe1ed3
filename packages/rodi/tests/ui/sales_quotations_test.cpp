// The quotations list and detail over quotations the back-office simulator
// keeps on loopback, with the session and catalogue in a real SQLite file:
// searched, opened beside the list and as a page, approved and rejected by
// keys, edited and converted with their bundles rebuilt, a conversion the
// configuration forbids, and the screens at 1280 and 800 points.

#include <string_view>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "rodi/app/ui/billing/billing_checkout_screen.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotation_detail_view.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotation_elements.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotations_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"
#include "rodi/domain/sales_documents/quotation/sales_quotation_config_guard.h"
#include "rodi/domain/sales_documents/quotation/sales_quotation_detail_cubits.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_widgets/textfields/search_field.h"
#include "sales_order_lines.h"
#include "till_checkout_fixture.h"
#include "tools/backoffice_sim/core/faults.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/order_payload/create_sales_order_request.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_sync/download/sync_steps.h"

using namespace rodi;
using zt_core::Json;
using zt_testing::await;
using zt_testing::spinUntil;

namespace {

// Counted back from today, so quotations built on it fall inside the month-to-date range on
// whatever day the tests run: sqDay(0) is today, which cannot be before the first of its own
// month. A fixed date would drop out of the list as soon as the month changed.
QString sqDay(int daysAgo) { return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd")); }

// A line as the back office lists it under "detail".
Json sqDocLine(int product, const char* name, double ordered, double price, Json extra = Json::object()) {
    // The line's value is worked out from its quantity and price, so Veg Thali ordered 2 at 80
    // gets 160. Base and actual price are the same and taxIDs is empty, so a line carries neither
    // a price change nor a tax unless extra brings one.
    Json line = {{"productID", product}, {"productName", name}, {"quantityOrdered", ordered},
                 {"productActualPrice", price}, {"productBasePrice", price}, {"productValue", ordered * price},
                 {"displayUnitName", "Pcs"}, {"taxIDs", ""}};
    // Written last, so a field in extra adds to the line or replaces a default. The bundle fields
    // come in this way; with the default empty object the line stays a plain product.
    for (auto& [key, value] : extra.items()) line[key] = value;
    return line;
}

}  // namespace

// Fixture in which SetUp copies the catalogue and settings from the simulator into local storage
// and puts a recorder in place of the billing screen. A test then keeps its quotations, opens the
// list and compares what is shown with what was posted and what the simulator holds. Quotations
// have to be kept before openList, since the page reads its list on opening; one kept later
// appears only after another load.
class SalesQuotationsTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        // Set ahead of the downloads, which take what the simulator serves at that moment. Turned
        // on after them, the flag could not affect the local catalogue that the bundles are
        // rebuilt from.
        office->state().addFlowCatalogue = true;
        download<zt_sync::SyncTaxesAndCharges>();
        download<zt_sync::SyncProduct>();
        download<zt_sync::SyncBundle>();
        download<zt_sync::SyncSOSetting>();
        // billingOpener() gives access to one opener shared by all detail views, so the earlier
        // one is put aside before it is overwritten. TearDown needs it back: the replacement
        // captures this, and left in place it would outlive the fixture.
        keptOpener = SalesQuotationDetailView::billingOpener();
        SalesQuotationDetailView::billingOpener() = [this](QWidget*, std::shared_ptr<const BillingParam> param)
            -> QCoro::Task<QVariant> {
            // The cast gives null when the parameter is of another type, and the null is still
            // stored. The size of opened therefore counts every opening, while a test that reads
            // an entry relies on the parameter being an InitialCartBillingParam.
            opened.push_back(std::dynamic_pointer_cast<const InitialCartBillingParam>(param));
            // Finishes at once with an empty result, which to the detail view looks like a billing
            // screen that was opened and closed again. The editing test depends on this to see the
            // reload that follows.
            co_return QVariant();
        };
    }
    void TearDown() override {
        // Put back before the base class tears down, so that no later test reaches the recorder of
        // a fixture that is gone.
        SalesQuotationDetailView::billingOpener() = keptOpener;
        UseCaseTest::TearDown();
    }

    // A quotation of store 11 kept by the back office as it lists it.
    Json& keep(const char* id, Json fields) {
        // The defaults make a pending quotation of today with 400 to pay and no expiry. Its charge
        // string "3, 0,5" has a space and a zero in it; together with the "5,7" of the combo lines
        // it has to come out as 3, 5 and 7, which the editing and conversion tests check.
        Json quotation = {{"ID", 1}, {"salesQuotationID", id}, {"storeID", 11}, {"channelID", 1},
                          {"netBill", 400}, {"grossBill", 400}, {"payableAmount", 400}, {"taxes", 0},
                          {"totalChargeValue", 0}, {"rounding", 0}, {"status", "IN PROGRESS"},
                          {"quotationStatus", "PENDING"}, {"posDate", sqDay(0)},
                          {"salesQuotationCreationTimeLocal", (sqDay(0) + QStringLiteral(" 10:00:00")).toStdString()},
                          {"additionalChargeIDs", "3, 0,5"}, {"discountIDs", ""}, {"expiryDate", nullptr},
                          {"notes", nullptr}, {"quantityOrdered", 7},
                          {"customers", Json::array({{{"customerName", "Ravi Kumar"}, {"phone", "9800000001"},
                                                      {"customerID", -1}}})},
                          {"productsList", lines()}};
        // A given field replaces the whole top-level value and is not merged into it. A test that
        // passes customers must therefore give the complete array, phone and customerID included.
        for (auto& [key, value] : fields.items()) quotation[key] = value;
        auto& kept = office->state().documents[QStringLiteral("quotation")];
        kept.push_back(quotation);
        // The reference points into the simulator's own store, so a write through it changes what
        // the next request is answered with.
        return kept.back();
    }
    // Tea, a Lunch Combo of the catalogue applied twice (Veg Thali 2, Lassi
    // 2), and a bundle the catalogue does not know (Gift Box: Candle 3).
    static Json lines() {
        // The back office repeats the bundle's fields on each product line, and lines with the
        // same bundleID and bundleSubID belong together. Applied twice with 2 Veg Thali and 2
        // Lassi ordered, one bundle holds 2 / 2 = 1 of each.
        const Json combo = {{"bundleID", 7}, {"bundleSubID", 1}, {"bundleName", "Lunch Combo"}, {"bundleProductID", 9100},
                            {"bundlePrice", 100}, {"bundleAppliedQuantity", 2}, {"additionalChargeIDs", "5,7"}};
        // A bundleProductID of 0 means there is no product to stand for the bundle, so the rebuilt
        // cart line has to take the bundle id, 50, as its product id.
        const Json gift = {{"bundleID", 50}, {"bundleSubID", 1}, {"bundleName", "Gift Box"}, {"bundleProductID", 0},
                           {"bundlePrice", 0}, {"bundleAppliedQuantity", 1}};
        // Four document lines make three cart lines: Tea by itself, Veg Thali and Lassi folded
        // into Lunch Combo, and Candle inside Gift Box. The tests expect 3 for the item count and
        // for the cart.
        return Json::array({sqDocLine(1, "Tea", 1, 20), sqDocLine(9101, "Veg Thali", 2, 80, combo),
                            sqDocLine(9103, "Lassi", 2, 20, combo), sqDocLine(77, "Candle", 3, 30, gift)});
    }
    // Shows the list in a window of the given width, 800 points high, and returns once its first
    // load is over. The width decides how a detail opens: beside the list at 1280, as a page of
    // its own at 800. The result can be null if the page never appeared, hence the checks in the
    // callers.
    SalesQuotationsPage* openList(int width) {
        auto* host = new QWidget();
        host->setObjectName(QStringLiteral("quotationsHost"));
        showScope({}, [host](zt_app_shell::AppScope&) {
            // The navigator starts with a plain host page. navigate() is given that host and opens
            // the list from there, the way it would be opened from another screen.
            auto* navigator = new zt_core::Navigator();
            navigator->pushPage(host);
            return navigator;
        }, width, 800);
        applyProgramTheme();
        settle();
        // navigate() is a coroutine that is started here and not awaited; the lines below wait for
        // the page itself to appear and to load.
        zt_logging::runGuarded(SalesQuotationsPage::navigate(host), QStringLiteral("test"));
        SalesQuotationsPage* page = shown<SalesQuotationsPage>("salesQuotationsPage");
        // Waits for the loading state to end, not for success, so a failed load ends the wait as
        // well. With no page the condition stays false and the wait runs to its time limit.
        spinUntil([&] { return page && page->cubit()->state().status != SalesQuotationsStatus::loading; });
        settle(100);
        return page;
    }
    // Collected afresh from the widget tree at each call, because a reload can replace the rows
    // and make pointers from an earlier call stale. Hidden rows are left out, since findChildren
    // returns them too.
    std::vector<SalesQuotationTile*> tiles() {
        std::vector<SalesQuotationTile*> out;
        for (auto* tile : scope->findChildren<SalesQuotationTile*>()) {
            if (tile->isVisible()) out.push_back(tile);
        }
        return out;
    }
    // Finds a row by the id in its dynamic property, among the visible rows only. Null means the
    // quotation is not on show, which tests use both as a failure and as a condition to wait on.
    SalesQuotationTile* tileOf(const char* id) {
        for (auto* tile : tiles()) {
            if (tile->property("salesQuotationID").toString() == QLatin1String(id)) return tile;
        }
        return nullptr;
    }
    SalesQuotationDetailView* detailShown() {
        SalesQuotationDetailView* view = nullptr;
        // The view is looked up again on every turn, because a selection or reload may bring a new
        // one, and it counts only once its detail has arrived. That keeps a test from looking for
        // buttons while the detail is still loading. After a timeout the result can be null or a
        // view that has not loaded.
        spinUntil([&] {
            view = shown<SalesQuotationDetailView>("salesQuotationDetailView", 300);
            return view && std::holds_alternative<SalesQuotationDetailSuccess>(view->detailCubit()->state());
        });
        settle(80);
        return view;
    }
    QPushButton* confirmButton() {
        QPushButton* confirm = nullptr;
        // The dialog opens some time after the press that asks for it, so its button is polled for
        // by its role property and not by its text. Null comes back if no question is shown in
        // time.
        spinUntil([&] {
            for (auto* b : scope->findChildren<QPushButton*>()) {
                if (b->isVisible() && b->property("ztRole").toString() == QLatin1String("confirmConfirm")) confirm = b;
            }
            return confirm != nullptr;
        });
        return confirm;
    }
    // Returns the parsed bodies of the POSTs made to one sales order operation of merchant 3. The
    // tests mostly use the size as a counter: note it before an action, compare it afterwards, and
    // a rise shows that the screen asked the back office again.
    std::vector<Json> posted(const char* operation) {
        std::vector<Json> out;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/") + QLatin1String(operation))) {
            out.push_back(Json::parse(r.body.toStdString()));
        }
        return out;
    }
    // Looks into the simulator's store and not at the screen, so a check through it proves what
    // the back office really holds. An unknown id gives null, and the tests dereference the result
    // directly, so they ask only for ids they have kept.
    Json* keptQuotation(const char* id) {
        for (Json& q : office->state().documents[QStringLiteral("quotation")]) {
            if (q.value("salesQuotationID", std::string()) == id) return &q;
        }
        return nullptr;
    }
    // Events are processed right after the key, so that work the key has queued, such as a focus
    // change, has a chance to run before the next line looks for the focus widget.
    static void press(QWidget* target, Qt::Key key) {
        QTest::keyClick(target, key);
        QCoreApplication::processEvents();
    }
    // Every shown label as tall as its text needs; one outside a scrolled
    // list or body also inside the box (a scrolled one may lie below the fold).
    void expectWhole(QWidget* box, const std::string& what) {
        // Gives the layout up to two seconds to settle. The outcome is not checked here, because
        // the loop below fails with the text of the very label that is too short.
        spinUntil([&] { return labelsTallEnough(box); }, 2000);
        for (auto* label : box->findChildren<QLabel*>()) {
            // isVisibleTo(box) asks whether the label would show if the box did, so a hidden
            // ancestor above the box does not make the loop skip everything. Empty labels have no
            // text that could be cut off.
            if (!label->isVisibleTo(box) || label->text().isEmpty()) continue;
            EXPECT_GE(label->height(), labelHeightNeeded(label)) << what << ": " << label->text().toStdString();
            bool scrolled = false;
            // The walk starts at the label's parent and stops before the box, so a scroll area
            // counts only when it lies between the two. A box that is itself a scroll area does
            // not excuse its labels.
            for (QWidget* up = label->parentWidget(); up && up != box; up = up->parentWidget()) {
                if (qobject_cast<QScrollArea*>(up)) scrolled = true;
            }
            if (scrolled) continue;
            // The label's corner is moved into the box's coordinates, because its own position is
            // relative to its parent. In a box 800 wide, a label starting at 790 and 20 wide would
            // end at 810 and fail.
            const QRect inBox(label->mapTo(box, QPoint(0, 0)), label->size());
            EXPECT_TRUE(box->rect().contains(inBox)) << what << ": " << label->text().toStdString();
        }
    }

    // Holds the opener found in SetUp. The real billing test puts it back early in order to run
    // the program's own path.
    SalesQuotationDetailView::BillingOpener keptOpener;
    // One entry for each time the recorder was called, in order. A size of 1 after two presses is
    // how the tests prove that the second press was ignored.
    std::vector<std::shared_ptr<const InitialCartBillingParam>> opened;
};

// Opened this month: the request asks for the store's month so far; the
// store's quotations of this month are listed with their chips, another
// store's and last year's are not; found by the customer's name and opened
// beside the list by keys.
TEST_F(SalesQuotationsTest, TheMonthsQuotationsAreListedFoundAndOpenedBesideTheList) {
    keep("SQ-3-PENDING", {{"expiryDate", "2020-01-31"}});
    // The blank customer name makes the row fall back to "-" in front of the phone number. This
    // quotation has also passed its expiry date, yet must show no expired chip, because it is
    // approved.
    keep("SQ-3-APPROVED", {{"quotationStatus", "APPROVED"}, {"expiryDate", "2020-01-31"},
                           {"customers", Json::array({{{"customerName", ""}, {"phone", "9811111111"}}})}});
    keep("SQ-3-PROCESSED", {{"quotationStatus", "APPROVED"}, {"status", "PROCESSED"}, {"expiryDate", "2020-01-31"}});
    keep("SQ-3-ELSEWHERE", {{"storeID", 12}});
    // A year back is outside the month so far on every day of the year, 29 February included,
    // which Qt turns into 28 February.
    keep("SQ-3-LASTYEAR", {{"posDate", QDate::currentDate().addYears(-1).toString(Qt::ISODate).toStdString()}});

    SalesQuotationsPage* page = openList(1280);
    ASSERT_NE(page, nullptr);
    // Exactly one request shows that opening the page loads once, and not a second time when the
    // date range or the search is set up.
    const std::vector<Json> asked = posted("getSalesQuotations");
    ASSERT_EQ(asked.size(), 1u);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(asked[0]["fromDate"], QDate(today.year(), today.month(), 1).toString(Qt::ISODate).toStdString());
    EXPECT_EQ(asked[0]["toDate"], today.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(asked[0]["salesmanID"], "0");
    EXPECT_EQ(asked[0]["storeID"], "11");
    // Filters that are not in use are still in the body, with null as their value.
    for (const char* key : {"channelID", "salesQuotationID", "quotationStatus", "status", "counterID"}) {
        EXPECT_TRUE(asked[0][key].is_null()) << key;
    }
    EXPECT_EQ(page->dateCard()->text(), QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd-MM-yyyy")) +
                                            QStringLiteral(" to ") + today.toString(QStringLiteral("dd-MM-yyyy")));

    ASSERT_EQ(tiles().size(), 3u) << "another store's and last year's are not listed";
    ASSERT_NE(tileOf("SQ-3-PENDING")->expiredChip(), nullptr) << "pending and past its day";
    EXPECT_EQ(tileOf("SQ-3-PENDING")->statusChip()->label()->text(), QStringLiteral("PENDING"));
    EXPECT_EQ(tileOf("SQ-3-APPROVED")->expiredChip(), nullptr) << "approved never shows expired";
    EXPECT_EQ(tileOf("SQ-3-APPROVED")->customer()->text(), QStringLiteral("-  •  9811111111"));
    EXPECT_NE(tileOf("SQ-3-PROCESSED")->processedChip(), nullptr);
    EXPECT_EQ(tileOf("SQ-3-PROCESSED")->statusChip(), nullptr);
    EXPECT_EQ(tileOf("SQ-3-PROCESSED")->expiredChip(), nullptr);
    // With plain text format, a customer name that contains markup is shown as typed. The
    // automatic format of QLabel could render it as rich text.
    EXPECT_EQ(tileOf("SQ-3-PENDING")->customer()->textFormat(), Qt::PlainText);

    // Found by the customer's name, chosen by keys: Down into the list, Enter.
    QLineEdit* field = page->search()->lineEdit();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("ravi"));
    QListWidget* suggestions = nullptr;
    // The pointer is fetched again inside the condition, since the suggestion box may not exist
    // until something has been typed. Being visible is not enough either: the results have to be
    // in it.
    spinUntil([&] { return (suggestions = page->search()->suggestionBox()) && suggestions->isVisible() && suggestions->count() > 0; });
    ASSERT_NE(suggestions, nullptr);
    EXPECT_EQ(suggestions->count(), 2) << "the pending and the processed one are Ravi's";
    press(field, Qt::Key_Down);
    // Down moves the focus from the field into the suggestions, so Return is sent to whatever
    // holds the focus now. Sent to the field, it would not test choosing a row from the list.
    press(QApplication::focusWidget(), Qt::Key_Return);
    SalesQuotationDetailView* view = detailShown();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->quotation().salesQuotationID, QStringLiteral("SQ-3-PENDING"));
    EXPECT_TRUE(field->text().isEmpty()) << "choosing clears the field";
    EXPECT_TRUE(tileOf("SQ-3-PENDING")->isMarked());
    EXPECT_NE(child<QPushButton>(view, QStringLiteral("quotationEdit")), nullptr);
    EXPECT_NE(child<QPushButton>(view, QStringLiteral("quotationReject")), nullptr);
    EXPECT_NE(child<QPushButton>(view, QStringLiteral("quotationApprove")), nullptr);
    const auto* expiry = view->findChild<SalesExpiryLabel*>();
    ASSERT_NE(expiry, nullptr);
    EXPECT_EQ(expiry->label()->text(), QStringLiteral("Expired on 31 Jan 2020"));
    // The detail counts what the customer bought and not the document lines: Tea, Lunch Combo and
    // Gift Box are 3, although the quotation has four lines.
    EXPECT_EQ(child<QLabel>(view, QStringLiteral("salesQuotationItemCount"))->text(), QStringLiteral("3 Items"));
    expectWhole(page, "the list at 1280");
    // The loading view the rows replaced is gone from the pane, not drawn
    // above them until its deferred delete comes.
    for (const QWidget* loading : page->findChildren<QWidget*>(QStringLiteral("commonLoading"))) {
        EXPECT_FALSE(loading->isVisible()) << "a finished loading bar above the rows";
    }
    for (SalesQuotationTile* tile : tiles()) {
        // Both right edges are compared in the page's coordinates: the row's, and the pane's left
        // edge plus its width. For a pane at 0 and 400 wide, a row may end at 400 but not at 401.
        EXPECT_LE(tile->mapTo(page, QPoint(tile->width(), 0)).x(), page->findChild<QWidget*>(
                      QStringLiteral("salesQuotationsListPane"))->mapTo(page, QPoint(0, 0)).x() +
                      page->findChild<QWidget*>(QStringLiteral("salesQuotationsListPane"))->width())
            << "a row fits its pane";
        // A label narrower than its size hint cuts its text, and a cut amount could be read as a
        // different sum.
        for (QLabel* label : {tile->amount(), tile->time()}) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        // Money in a row reads as money, as the detail beside it writes it.
        EXPECT_TRUE(tile->amount()->text().startsWith(QStringLiteral("\u20B9"))) << tile->amount()->text().toStdString();
        EXPECT_TRUE(tile->amount()->text().endsWith(QStringLiteral(".00"))) << tile->amount()->text().toStdString();
    }
    shoot("sales_quotations_1280_pending.png");

    // Selecting the same one again does not reload it; the other one does.
    const size_t reads = posted("getSalesQuotationDetail").size();
    page->open(view->quotation());
    // A request that must not happen cannot be waited for, so the test leaves some time for one to
    // show up and then compares the counter.
    settle(100);
    EXPECT_EQ(posted("getSalesQuotationDetail").size(), reads);
    QTest::mouseClick(tileOf("SQ-3-PROCESSED"), Qt::LeftButton);
    view = detailShown();
    EXPECT_EQ(posted("getSalesQuotationDetail").size(), reads + 1);
    QPushButton* processed = child<QPushButton>(view, QStringLiteral("quotationCreateSalesOrder"));
    ASSERT_NE(processed, nullptr);
    EXPECT_EQ(processed->text(), QStringLiteral("Processed"));
    EXPECT_FALSE(processed->isEnabled()) << "a processed quotation takes no tap";
    shoot("sales_quotations_1280_processed.png");
}

// A row and the detail beside it each name the quotation's state: a
// quotation turned into a sales order keeps "APPROVED" as its quotation
// status, its row reads "PROCESSED" and its detail keeps the approval's chip
// above a greyed "Processed"; every other state reads its quotation status
// in both.
TEST_F(SalesQuotationsTest, TheRowAndItsDetailNameTheQuotationsState) {
    // Each case gives the two statuses the back office stores, then the chip expected in the row
    // and the one expected in the detail. The last two columns differ only for the processed
    // quotation, where the row says PROCESSED and the detail APPROVED.
    const struct {
        const char* id;
        const char* quotationStatus;
        const char* status;
        const char* shown;
        const char* detail;
    } cases[] = {{"SQ-3-PENDING", "PENDING", "IN PROGRESS", "PENDING", "PENDING"},
                 {"SQ-3-APPROVED", "APPROVED", "IN PROGRESS", "APPROVED", "APPROVED"},
                 {"SQ-3-REJECTED", "REJECTED", "IN PROGRESS", "REJECTED", "REJECTED"},
                 {"SQ-3-PROCESSED", "APPROVED", "PROCESSED", "PROCESSED", "APPROVED"}};
    for (const auto& c : cases) keep(c.id, {{"quotationStatus", c.quotationStatus}, {"status", c.status}});
    for (const int width : {1280, 800}) {
        SalesQuotationsPage* page = openList(width);
        ASSERT_NE(page, nullptr);
        for (const auto& c : cases) {
            SalesQuotationTile* tile = tileOf(c.id);
            ASSERT_NE(tile, nullptr) << c.id;
            QStringList rowChips;
            // Both possible chips are gathered and compared with a list of one, so a row fails
            // when it shows the wrong word, no chip, or two chips at once.
            for (const SalesStatusChip* chip : {tile->statusChip(), tile->processedChip()}) {
                if (chip) rowChips << chip->label()->text();
            }
            EXPECT_EQ(rowChips, QStringList{QString::fromLatin1(c.shown)}) << c.id << " at " << width;
            // At 800 points a tap would push the detail over the list and hide the remaining rows,
            // so there the loop checks the rows alone.
            if (width != 1280) continue;
            QTest::mouseClick(tile, Qt::LeftButton);
            SalesQuotationDetailView* view = nullptr;
            // Waiting for a loaded detail is not enough here, since the one from the previous case
            // is loaded already and would be accepted. The id has to match the row just clicked,
            // and its status chip must exist.
            ASSERT_TRUE(spinUntil([&] {
                view = detailShown();
                return view && view->quotation().salesQuotationID == QLatin1String(c.id) &&
                       view->findChild<QWidget*>(QStringLiteral("salesQuotationDetailStatus"));
            })) << c.id;
            const auto* chip = view->findChild<SalesStatusChip*>(QStringLiteral("salesQuotationDetailStatus"));
            ASSERT_NE(chip, nullptr) << c.id;
            EXPECT_EQ(chip->label()->text(), QString::fromLatin1(c.detail)) << c.id;
            // Wrapped in a string_view so that the characters are compared; == between two const
            // char* would compare addresses.
            if (std::string_view(c.shown) == "PROCESSED") {
                auto* convert = view->findChild<QPushButton*>(QStringLiteral("quotationCreateSalesOrder"));
                ASSERT_NE(convert, nullptr) << c.id;
                EXPECT_EQ(convert->text(), QStringLiteral("Processed")) << c.id;
            }
            expectWhole(page, c.id);
            if (std::string_view(c.shown) == "PROCESSED") shoot("sales_quotation_processed_row_and_detail_1280.png");
        }
        if (width == 800) shoot("sales_quotation_chips_800.png");
    }
}

// Approve by keys: the question, one send with the user id, the message,
// and detail and list read again; a second press while sending does nothing.
TEST_F(SalesQuotationsTest, ApprovingIsAskedSentOnceAndReloadsBoth) {
    // An empty quotation status has to be treated as pending: the test goes on to find and press
    // Approve on this quotation.
    keep("SQ-3-PENDING", {{"quotationStatus", ""}});
    // The answer is held back for 400 ms, which keeps the send under way long enough for the
    // second attempt below to fall inside it.
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/salesOrder/updateSalesQuotationStatus=delay:400")));
    SalesQuotationsPage* page = openList(1280);
    QTest::mouseClick(tileOf("SQ-3-PENDING"), Qt::LeftButton);
    SalesQuotationDetailView* view = detailShown();
    ASSERT_NE(view, nullptr);
    const size_t listReads = posted("getSalesQuotations").size();
    const size_t detailReads = posted("getSalesQuotationDetail").size();

    QPushButton* approve = child<QPushButton>(view, QStringLiteral("quotationApprove"));
    ASSERT_NE(approve, nullptr);
    approve->setFocus();
    press(approve, Qt::Key_Return);
    QPushButton* confirm = confirmButton();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(shown<QLabel>("confirmMessage")->text(), QStringLiteral("Are you sure you want to approve this quotation?"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The second attempt must come after the send has begun. Made earlier, it would meet an idle
    // cubit and prove nothing about the guard.
    spinUntil([&] { return view->statusCubit()->isSending(); });
    // A second press while the first is on its way asks nothing and sends nothing.
    zt_logging::runGuarded(view->confirmStatus(QStringLiteral("APPROVED")), QStringLiteral("test"));
    settle(50);
    EXPECT_EQ(shown<QWidget>("confirmDialog", 100), nullptr);
    spinUntil([&] { return std::holds_alternative<UpdateSalesQuotationStatusSuccess>(view->statusCubit()->state()); });
    const std::vector<Json> sent = posted("updateSalesQuotationStatus");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["salesQuotationID"], "SQ-3-PENDING");
    EXPECT_EQ(sent[0]["quotationStatus"], "APPROVED");
    // The user id goes out as a number although the session is given it as text, which is why a
    // text that is no number, tried further down, has to become null.
    EXPECT_EQ(sent[0]["userID"], 2);
    spinUntil([&] { return snackBars().contains(QStringLiteral("Quotation approved")); });
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Quotation approved")));
    // Reloading reads the detail first and the list through the detail's callback. Once the list's
    // counter has gone up, the detail's can be checked without a wait of its own.
    spinUntil([&] { return posted("getSalesQuotations").size() > listReads; });
    EXPECT_GT(posted("getSalesQuotationDetail").size(), detailReads);
    view = detailShown();
    QPushButton* convert = nullptr;
    // The buttons belong to the status shown, so they change with the reload. The new one is
    // looked up until it appears, in place of keeping a pointer to an old one.
    spinUntil([&] { return (convert = child<QPushButton>(view, QStringLiteral("quotationCreateSalesOrder"))) != nullptr; });
    ASSERT_NE(convert, nullptr) << "approved: Create Sales Order";
    EXPECT_EQ(convert->text(), QStringLiteral("Create Sales Order"));
    EXPECT_EQ((*keptQuotation("SQ-3-PENDING"))["quotationStatus"], "APPROVED");
    shoot("sales_quotations_1280_approved.png");

    // A user id that is no number goes as null; rejecting says so.
    office->clearFaults();
    // Kept while the list is already open, so the row exists only after the explicit load below.
    keep("SQ-3-OTHER", {});
    zt_auth::SessionManager::instance().setUserId(QStringLiteral("cashier"));
    zt_logging::runGuarded(page->cubit()->load(), QStringLiteral("test"));
    spinUntil([&] { return tileOf("SQ-3-OTHER") != nullptr; });
    QTest::mouseClick(tileOf("SQ-3-OTHER"), Qt::LeftButton);
    view = detailShown();
    QTest::mouseClick(child<QPushButton>(view, QStringLiteral("quotationReject")), Qt::LeftButton);
    EXPECT_EQ(shown<QLabel>("confirmMessage")->text(), QStringLiteral("Are you sure you want to reject this quotation?"));
    QTest::mouseClick(confirmButton(), Qt::LeftButton);
    // Two sends in all: the approval from the first half and this rejection, whose body is the one
    // at index 1.
    spinUntil([&] { return posted("updateSalesQuotationStatus").size() == 2; });
    EXPECT_TRUE(posted("updateSalesQuotationStatus")[1]["userID"].is_null());
    spinUntil([&] { return snackBars().contains(QStringLiteral("Quotation rejected")); });
    view = detailShown();
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("salesQuotationActions")), nullptr) << "rejected: no actions";
}

// A refusal inside a 200, a failed answer and the network gone under the
// send are never "Quotation approved": the failure is said, the quotation
// keeps its actions; Escape on the question sends nothing; a page closed
// while its send runs goes without a crash or a reload.
TEST_F(SalesQuotationsTest, AnApprovalRefusedOrLostIsNotReportedAsDone) {
    keep("SQ-3-PENDING", {});
    const QString route = QStringLiteral("v1/merchant/*/salesOrder/updateSalesQuotationStatus");
    SalesQuotationsPage* page = openList(800);
    ASSERT_NE(page, nullptr);
    // Opens the detail by keyboard from the focused row. The window is 800 wide, so it comes as a
    // page on top of the list, and the last part of the test can pop it.
    const auto openDetail = [&]() -> SalesQuotationDetailView* {
        SalesQuotationTile* tile = tileOf("SQ-3-PENDING");
        tile->setFocus();
        press(tile, Qt::Key_Return);
        return detailShown();
    };
    SalesQuotationDetailView* view = openDetail();
    ASSERT_NE(view, nullptr);

    // Escape on the question: nothing is sent.
    QPushButton* approve = child<QPushButton>(view, QStringLiteral("quotationApprove"));
    approve->setFocus();
    press(approve, Qt::Key_Return);
    ASSERT_NE(confirmButton(), nullptr);
    press(QApplication::focusWidget(), Qt::Key_Escape);
    // shown() is called with a wait of 0 because spinUntil already does the waiting; the check
    // after it then allows a little time for a dialog that must not come back.
    spinUntil([&] { return shown<QWidget>("confirmDialog", 0) == nullptr; });
    EXPECT_EQ(shown<QWidget>("confirmDialog", 100), nullptr);
    settle(100);
    EXPECT_TRUE(posted("updateSalesQuotationStatus").empty());

    // The send fails at three different levels: in the body of a 200 answer, by the HTTP status,
    // and by the connection. The first matters most, because code that looked only at the status
    // code would take it for a success.
    const struct {
        const char* name;
        backoffice_sim::Fault fault;
        const char* said;  // empty: any text but the success
    } rows[] = {
        {"a refusal inside a 200",
         backoffice_sim::Fault::answer("POST", route, 200, R"({"status":false,"message":"Quotation is locked"})"),
         "Quotation is locked"},
        {"a failed answer", *backoffice_sim::Fault::parse(QStringLiteral("POST %1=status:500").arg(route)), ""},
        {"the network gone", *backoffice_sim::Fault::parse(QStringLiteral("POST %1=drop").arg(route)), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared in every round, since all three faults match the same route and an earlier one
        // left in place could answer for the next.
        office->clearFaults();
        office->addFault(row.fault);
        const QStringList before = snackBars();
        const size_t sends = posted("updateSalesQuotationStatus").size();
        approve = child<QPushButton>(view, QStringLiteral("quotationApprove"));
        ASSERT_NE(approve, nullptr);
        QTest::mouseClick(approve, Qt::LeftButton);
        QTest::mouseClick(confirmButton(), Qt::LeftButton);
        // Ends when the messages have changed and nothing is being sent any more, so the checks
        // below see the final state. The limit is 20 seconds because a dropped connection is
        // retried before it is reported.
        spinUntil([&] { return snackBars() != before && !view->statusCubit()->isSending(); }, 20000);
        // A dropped connection is tried again by the network layer; the
        // status it sets is the same either way.
        EXPECT_GE(posted("updateSalesQuotationStatus").size(), sends + 1);
        EXPECT_FALSE(snackBars().contains(QStringLiteral("Quotation approved"))) << snackBars().join('|').toStdString();
        // said points to an empty string in the rows whose wording is left open, so its first
        // character is the terminator and the exact text is not checked.
        if (*row.said) EXPECT_TRUE(snackBars().contains(QString::fromLatin1(row.said))) << snackBars().join('|').toStdString();
        EXPECT_TRUE(std::holds_alternative<UpdateSalesQuotationStatusError>(view->statusCubit()->state()));
        // Read from the simulator's store: the failure has to be real there too, and not just
        // shown on the screen.
        EXPECT_EQ((*keptQuotation("SQ-3-PENDING"))["quotationStatus"], "PENDING");
        EXPECT_NE(child<QPushButton>(view, QStringLiteral("quotationApprove")), nullptr) << "still pending: its actions stay";
    }

    // The page closed while the send runs: no crash, and no reload for it.
    office->clearFaults();
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST %1=delay:600").arg(route)));
    QTest::mouseClick(child<QPushButton>(view, QStringLiteral("quotationApprove")), Qt::LeftButton);
    QTest::mouseClick(confirmButton(), Qt::LeftButton);
    spinUntil([&] { return view->statusCubit()->isSending(); });
    const size_t detailReads = posted("getSalesQuotationDetail").size();
    // A QPointer turns null when its widget is destroyed, so the wait that follows proves that the
    // view is really gone and not merely hidden.
    QPointer<SalesQuotationDetailView> gone(view);
    zt_core::AppNavigator::pop(shown<SalesQuotationDetailPage>("salesQuotationDetailPage"));
    spinUntil([&] { return gone.isNull(); });
    // The approval still goes through at the back office after the page has closed. Waiting for
    // it, and then a little longer, lets the answer arrive with no view left to take it, which is
    // when a crash or a stray reload would show.
    spinUntil([&] { return (*keptQuotation("SQ-3-PENDING"))["quotationStatus"] == "APPROVED"; });
    settle(300);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(posted("getSalesQuotationDetail").size(), detailReads) << "a closed page reads nothing again";
    EXPECT_EQ(visibleOverlay("progressCard"), nullptr) << "the progress went with the page";
}

// Another terminal changes the open quotation (its amount, customer and
// status); after the reload the selection, found by its id, and the detail
// show the new figures, not the ones of the first reading.
TEST_F(SalesQuotationsTest, AReloadShowsWhatAnotherTerminalChanged) {
    keep("SQ-3-PENDING", {});
    SalesQuotationsPage* page = openList(1280);
    QTest::mouseClick(tileOf("SQ-3-PENDING"), Qt::LeftButton);
    SalesQuotationDetailView* view = detailShown();
    ASSERT_NE(view, nullptr);
    // The writes below go straight into the simulator's store, so the program learns nothing of
    // them until it reads again, just as with a change made at another terminal.
    Json& kept = *keptQuotation("SQ-3-PENDING");
    kept["payableAmount"] = 650;
    kept["quotationStatus"] = "APPROVED";
    kept["customers"] = Json::array({{{"customerName", "Meera Shah"}, {"phone", "9800000002"}, {"customerID", -1}}});
    view->reload();  // reads the detail again and, through its callback, the list
    spinUntil([&] { return tileOf("SQ-3-PENDING") && page->cubit()->state().status == SalesQuotationsStatus::success; });
    view = detailShown();
    spinUntil([&] { return child<QPushButton>(view, QStringLiteral("quotationCreateSalesOrder")) != nullptr; });
    settle(100);
    ASSERT_TRUE(page->cubit()->state().selected.has_value());
    EXPECT_EQ(page->cubit()->state().selected->payableAmount, 650) << "the selection is the reloaded row";
    EXPECT_TRUE(tileOf("SQ-3-PENDING")->isMarked());
    QStringList texts;
    for (QLabel* label : view->findChildren<QLabel*>()) {
        if (label->isVisibleTo(view)) texts << label->text();
    }
    // Joined with a separator so that two neighbouring labels cannot form a match together: "6"
    // and "50" become "6|50", which does not contain 650.
    const QString shown = texts.join(QLatin1Char('|'));
    EXPECT_TRUE(shown.contains(QStringLiteral("650"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Meera Shah"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Ravi Kumar"))) << shown.toStdString();
}

// "Edit Quotation" opens billing in quotation mode with the lines rebuilt:
// the catalogue's combo as one line of two with its children per bundle in
// their groups, priced by the cart calculation; the unknown bundle in one
// group "Bundle"; the charge ids of summary and lines once each.
TEST_F(SalesQuotationsTest, EditingRebuildsTheBundlesForTheBillingScreen) {
    // The expiry is given with a time of day, because billing has to receive 18:30 as well and not
    // just the date.
    keep("SQ-3-PENDING", {{"expiryDate", "2026-06-30 18:30:00"}, {"notes", "Deliver Friday"}});
    openList(1280);
    QTest::mouseClick(tileOf("SQ-3-PENDING"), Qt::LeftButton);
    SalesQuotationDetailView* view = detailShown();
    const size_t detailReads = posted("getSalesQuotationDetail").size();
    QPushButton* edit = child<QPushButton>(view, QStringLiteral("quotationEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    press(edit, Qt::Key_Return);
    press(edit, Qt::Key_Return);  // a second press while the cart is rebuilt
    spinUntil([&] { return !opened.empty(); });
    settle(100);
    // Checked after a pause, so that a second billing screen opened late by the second press would
    // be counted too.
    ASSERT_EQ(opened.size(), 1u) << "two presses open one billing screen";
    const InitialCartBillingParam& param = *opened[0];
    EXPECT_EQ(param.title(), QStringLiteral("Edit Quotation"));
    EXPECT_EQ(param.billingMode(), BillingMode::salesQuotation);
    EXPECT_EQ(param.quotationId, QStringLiteral("SQ-3-PENDING"));
    EXPECT_EQ(param.expiryDate, QDateTime(QDate(2026, 6, 30), QTime(18, 30)));
    EXPECT_EQ(param.notes, QStringLiteral("Deliver Friday"));
    // The summary's "3, 0,5" gives 3 and 5 with the zero dropped; the combo lines' "5,7" then adds
    // just 7, since 5 is there already. The order is that of first appearance.
    EXPECT_EQ(param.chargeIds, (QStringList{"3", "5", "7"}));
    ASSERT_TRUE(param.customer.has_value());
    EXPECT_EQ(param.customer->firstName, QStringLiteral("Ravi Kumar"));
    ASSERT_EQ(param.items.size(), 3u);
    EXPECT_EQ(param.items[0].name, QStringLiteral("Tea"));
    // The combo stands where its first product line stood, second after Tea. It carries the
    // bundle's own product id, 9100, and the applied quantity 2, while the dishes move into its
    // groups.
    const zt_core::CartItem& combo = param.items[1];
    ASSERT_TRUE(combo.bundle.has_value());
    EXPECT_EQ(combo.productId, 9100);
    EXPECT_EQ(combo.qty, 2);
    EXPECT_EQ(combo.bundle->bundleSubId, 1.0);
    ASSERT_EQ(combo.bundle->groups.size(), 2u);
    EXPECT_EQ(combo.bundle->groups[0].groupName, QStringLiteral("MAINS"));
    EXPECT_EQ(combo.bundle->groups[1].groupName, QStringLiteral("DRINKS"));
    // Quantities in a group are per bundle: 2 Veg Thali over 2 applied bundles leaves 1. Keeping 2
    // here would double the dishes when the line's own quantity is applied.
    EXPECT_EQ(combo.bundle->groups[0].cartItem[0].qty, 1);
    EXPECT_EQ(combo.bundle->groups[1].cartItem[0].qty, 1);
    EXPECT_DOUBLE_EQ(combo.price, combo.bundle->amountDetail.total()) << "priced by the cart calculation";
    EXPECT_GT(combo.price, 0);
    const zt_core::CartItem& gift = param.items[2];
    ASSERT_TRUE(gift.bundle.has_value());
    EXPECT_EQ(gift.productId, 50) << "no bundle product: the bundle id";
    ASSERT_EQ(gift.bundle->groups.size(), 1u);
    // Gift Box is not in the catalogue, so there are no groups to sort its products into and no
    // set price to use. All of them go into one group with the id -1, and the price is marked as
    // dynamic.
    EXPECT_EQ(gift.bundle->groups[0].groupId, -1);
    EXPECT_TRUE(gift.bundle->info.isDynamicPrice);
    spinUntil([&] { return posted("getSalesQuotationDetail").size() > detailReads; });
    EXPECT_GT(posted("getSalesQuotationDetail").size(), detailReads) << "the detail reloads when billing closes";
}

// An approved quotation becomes a sales order unless the configuration
// forbids it: a conversion row added through the simulator blocks it with
// its message and opens nothing; without it the question, then billing in
// sales-order mode with the quotation as source; the sales order made from
// it leaves the quotation processed.
TEST_F(SalesQuotationsTest, ConversionIsGuardedThenOpensSalesOrderBilling) {
    // The status is in lower case here, and Create Sales Order has to be offered all the same, so
    // the comparison must not depend on case.
    keep("SQ-3-APPROVED", {{"quotationStatus", "approved"}});
    office->state().extraSalesOrderConfigs.push_back(
        {{"configID", 90}, {"configKey", "SALES_QUOTATION_CONVERSION"}, {"serviceCode", "SALES_QUOTATION"},
         {"eventCode", "CONVERSION"}, {"sourceType", "ALL"}, {"sourceID", -1}, {"locationType", "ALL"},
         {"locationID", -1}, {"classificationType", "ALL"}, {"classificationID", -1}, {"priority", 5},
         {"inheritanceStrategy", "MERGE"}, {"configJson", {{"PERMISSION", {{"allowed", false}}}}}, {"isActive", true}});
    // The guard reads the configuration from local storage, so a row added to the simulator has no
    // effect until the settings have been downloaded again. The same holds for the change further
    // down.
    download<zt_sync::SyncSOSetting>();
    openList(1280);
    QTest::mouseClick(tileOf("SQ-3-APPROVED"), Qt::LeftButton);
    SalesQuotationDetailView* view = detailShown();
    QPushButton* convert = child<QPushButton>(view, QStringLiteral("quotationCreateSalesOrder"));
    ASSERT_NE(convert, nullptr);
    convert->setFocus();
    press(convert, Qt::Key_Return);
    // The expected text comes from the same function the screen uses, so this checks the reason
    // for the refusal and not its wording.
    const QString refused = sqConversionBlockMessage(SqConversionBlock::notAllowed);
    spinUntil([&] { return snackBars().contains(refused); });
    EXPECT_TRUE(snackBars().contains(refused));
    EXPECT_EQ(shown<QWidget>("confirmDialog", 200), nullptr);
    EXPECT_TRUE(opened.empty());

    (*office->state().extraSalesOrderConfigs.begin())["configJson"] = {{"PERMISSION", {{"allowed", true}}}};
    // The page stays open and the same button is pressed again, so the guard has to read the
    // stored configuration on every press and may not remember its earlier refusal.
    download<zt_sync::SyncSOSetting>();
    press(convert, Qt::Key_Return);
    press(convert, Qt::Key_Return);  // while the guard runs: ignored
    QPushButton* confirm = confirmButton();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(shown<QLabel>("confirmMessage")->text(), QStringLiteral("Create a Sales Order from this quotation?"));
    EXPECT_EQ(shown<QLabel>("confirmTitle")->text(), QStringLiteral("Confirm"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    spinUntil([&] { return !opened.empty(); });
    settle(100);
    ASSERT_EQ(opened.size(), 1u);
    const InitialCartBillingParam& param = *opened[0];
    EXPECT_EQ(param.title(), QStringLiteral("Create Sales Order"));
    EXPECT_EQ(param.billingMode(), BillingMode::salesOrder);
    EXPECT_EQ(param.sourceQuotationId, QStringLiteral("SQ-3-APPROVED"));
    EXPECT_EQ(param.chargeIds, (QStringList{"3", "5", "7"}));
    EXPECT_EQ(param.items.size(), 3u);
    EXPECT_EQ(param.channelId, 1);

    // The sales order billing would make from it: the quotation is processed.
    zt_core::CreateSalesOrderRequest order;
    // The recorder stops short of a billing screen, so the order is put together by hand. It has
    // the merchant and store of the quotation, and its salesQuotationID is what ties the two
    // together at the back office.
    order.merchant.chainID = 3;
    order.merchant.storeID = 11;
    order.deviceID = QStringLiteral("7");
    order.channelID = 1;
    order.productsList = {rodi_testing::salesOrderLine(1, "Tea", 1, 20)};
    order.amountDetail = zt_core::AmountDetail::amount(20);
    order.posDate = sqDay(0);
    order.createdAt = QDateTime::currentDateTime();
    order.paymentStatus = QStringLiteral("UNPAID");
    order.salesQuotationID = *param.sourceQuotationId;
    EXPECT_TRUE(zt_core::isResult(await(use<CreateSalesOrderUseCase>()->call(order))));
    view->reload();
    view = detailShown();
    spinUntil([&] {
        QPushButton* b = child<QPushButton>(view, QStringLiteral("quotationCreateSalesOrder"));
        return b && b->text() == QLatin1String("Processed");
    });
    EXPECT_EQ(child<QPushButton>(view, QStringLiteral("quotationCreateSalesOrder"))->text(), QStringLiteral("Processed"));
    // The list is read again through the detail's callback and may lag behind it, so the processed
    // chip in the row gets its own wait.
    spinUntil([&] { return tileOf("SQ-3-APPROVED") && tileOf("SQ-3-APPROVED")->processedChip(); });
    EXPECT_NE(tileOf("SQ-3-APPROVED")->processedChip(), nullptr) << "the list shows it processed";
}

// Converted through the opener the program uses: the real billing screen
// holds the quotation's lines with the combo rebuilt, its customer and its
// charge; saved (a second Save tapped while the first is on its way), it
// posts one sales order naming the quotation, which the back office then
// lists processed.
TEST_F(SalesQuotationsTest, TheRealBillingScreenSavesOneSalesOrderFromTheQuotation) {
    // Undoes the recorder from SetUp for this test, so that pressing the button runs through to
    // the real billing page; opened stays empty here.
    SalesQuotationDetailView::billingOpener() = keptOpener;
    // Stored before billing opens, because the payment page reached later must offer the Cash tile
    // that gets tapped.
    rodi_testing::storeCashAndCardTenders();
    // "2, 0," splits into "2", a zero and an empty part, of which only the charge 2 may reach the
    // cart. The customer has a real id, 501, in place of the default -1, so the test can follow it
    // into the cart.
    keep("SQ-3-APPROVED", {{"quotationStatus", "APPROVED"}, {"additionalChargeIDs", "2, 0,"},
                           {"customers", Json::array({{{"customerName", "Ravi Kumar"}, {"phone", "9800000001"},
                                                       {"customerID", 501}}})}});
    openList(1280);
    QTest::mouseClick(tileOf("SQ-3-APPROVED"), Qt::LeftButton);
    SalesQuotationDetailView* view = detailShown();
    ASSERT_NE(view, nullptr);
    QPushButton* convert = child<QPushButton>(view, QStringLiteral("quotationCreateSalesOrder"));
    ASSERT_NE(convert, nullptr);
    convert->setFocus();
    press(convert, Qt::Key_Return);
    QTest::mouseClick(confirmButton(), Qt::LeftButton);
    BillingPage* billing = nullptr;
    // The lines can be in the cart before the amounts have been calculated, so the wait asks for
    // three lines and also for a total above zero. It is asserted because everything after it uses
    // the billing pointer.
    ASSERT_TRUE(spinUntil([&] {
        billing = scope->findChild<BillingPage*>();
        return billing && billing->pageState().holders().cart().getCartItems().size() == 3 &&
               billing->pageState().holders().calculateCart().state().amountDetail.total() > 0;
    }, 10000));
    settle(300);
    BillingStateHolders& holders = billing->pageState().holders();
    // "Create Sales Order" is 18 characters long, so whatever the header adds after the title is
    // left out of the comparison.
    EXPECT_EQ(billing->findChild<QLabel*>("billingHeaderTitle")->text().left(18), QStringLiteral("Create Sales Order"));
    const auto lines = holders.cart().getCartItems();
    EXPECT_EQ(lines[0]->name, QStringLiteral("Tea"));
    ASSERT_TRUE(lines[1]->bundle.has_value()) << "the combo stays one bundle line";
    EXPECT_EQ(lines[1]->qty, 2);
    EXPECT_EQ(lines[1]->bundle->groups.size(), 2u);
    ASSERT_TRUE(lines[2]->bundle.has_value());
    const cart::CartItemState* cart = holders.cart().itemState();
    ASSERT_NE(cart, nullptr);
    ASSERT_TRUE(cart->customer.has_value());
    EXPECT_EQ(cart->customer->firstName, QStringLiteral("Ravi Kumar"));
    EXPECT_EQ(cart->customer->id, 501);
    // Charges may be applied later than the lines and the customer, so they are waited for
    // separately. The item state is fetched again on each turn, because the pointer taken above
    // need not be the current one.
    ASSERT_TRUE(spinUntil([&] {
        const cart::CartItemState* now = holders.cart().itemState();
        return now && now->appliedCharges && !now->appliedCharges->empty();
    }));
    ASSERT_EQ(holders.cart().itemState()->appliedCharges->size(), 1u) << "the blank and \"0\" are dropped";
    EXPECT_EQ(holders.cart().itemState()->appliedCharges->front().id, QStringLiteral("2"));
    shoot("sales_quotations_1280_billing_from_quotation.png");

    const auto savedDetails = BillingCheckoutScreen::salesDetailsHook();
    // Stands in for the step that asks for the sales details: it answers at once with a draft that
    // carries the amounts it was given, so the checkout goes on without any input.
    BillingCheckoutScreen::salesDetailsHook() = [](QWidget*, SalesDetailsOpening opening)
        -> QCoro::Task<std::optional<SalesTransactionDraft>> {
        SalesTransactionDraft draft;
        draft.amountDetail = opening.amountDetail;
        co_return draft;
    };
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/salesOrder/createSalesOrder=delay:400")));
    // The page may be closed and destroyed once the order is saved. The pointer then turns null,
    // and the second Save below is skipped.
    QPointer<BillingPage> kept(billing);
    billing->proceed();
    auto payment = [&] { return scope->findChild<PaymentPage*>(); };
    // The payment page has to exist, hold its view and have loaded its tenders. Before that there
    // is no Cash tile to find.
    ASSERT_TRUE(spinUntil([&] { return payment() && payment()->paymentView() && payment()->paymentView()->isLoaded(); }, 8000));
    settle(100);
    // The label only carries the text, so the click goes to its parent, the tile. The loop stops
    // right after the click, which may rebuild the page and leave the remaining pointers in the
    // list stale.
    for (auto* label : payment()->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
        if (label->text() != QLatin1String("Cash") || !label->isVisible()) continue;
        QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
        break;
    }
    settle(100);
    // If choosing cash opens a sheet inside the page, it has to be accepted for the payment to go
    // on; without one this step is passed over.
    if (payment() && payment()->embeddedSheet()) {
        QTest::mouseClick(payment()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    }
    const auto orders = [&] { return posted("createSalesOrder"); };
    ASSERT_TRUE(spinUntil([&] { return !orders().empty(); }, 10000)) << snackBars().join('|').toStdString();
    if (kept) kept->proceed();  // a second Save while the first is on its way
    // The pause is longer than the 400 ms the order's answer is held back, so a second order
    // caused by the extra Save would have been posted by the time they are counted.
    settle(900);
    BillingCheckoutScreen::salesDetailsHook() = savedDetails;
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_EQ(orders()[0]["salesQuotationID"], "SQ-3-APPROVED");
    EXPECT_EQ((*keptQuotation("SQ-3-APPROVED"))["status"], "PROCESSED");
}

// The guard's customer-type and age rules over the configuration rows the
// simulator serves, with the guard's clock at fixed times.
TEST_F(SalesQuotationsTest, TheGuardReadsTypesAndAgeFromTheConfiguration) {
    // Builds an active configuration row for store 11, the store passed to the guard below, which
    // differs between cases only in id, event and the config itself.
    auto row = [](int id, const char* event, Json config) {
        return Json{{"configID", id}, {"configKey", std::string("SALES_QUOTATION_") + event},
                    {"serviceCode", "SALES_QUOTATION"}, {"eventCode", event}, {"sourceType", "ALL"}, {"sourceID", -1},
                    {"locationType", "STORE"}, {"locationID", 11}, {"classificationType", "ALL"},
                    {"classificationID", -1}, {"priority", 9}, {"inheritanceStrategy", "MERGE"},
                    {"configJson", std::move(config)}, {"isActive", true}};
    };
    office->state().extraSalesOrderConfigs = {
        row(91, "CONVERSION", {{"PERMISSION", {{"allowed", true}, {"customerTypes", Json::array({"COMPANY"})}}}}),
        row(92, "VALIDITY", {{"VALIDITY_POLICY", {{"daysToExpire", 7}}}})};
    download<zt_sync::SyncSOSetting>();
    // The quotation is made on 1 March at 10:00 and lasts seven days, so it runs out on 8 March at
    // 10:00. 9:59 is a minute before that and still passes; 10:01, set below, is expired.
    // Comparing dates alone would not tell the two apart.
    QDateTime now(QDate(2024, 3, 8), QTime(9, 59));
    SalesQuotationConfigGuard guard(zt_core::CoreDependencyInjection::inject<zt_core::SalesOrderConfigHelper>(),
                                    use<GetCustomerUseCase>(), [&now] { return now; });
    // The guard's clock captures now by reference, so assigning to that variable moves the time
    // without building a new guard.
    const std::optional<QString> created = QStringLiteral("2024-03-01 10:00:00");
    EXPECT_EQ(await(guard.checkConversion(created, -1, 11)), std::nullopt) << "no customer is never blocked by type";
    now = QDateTime(QDate(2024, 3, 8), QTime(10, 1));
    EXPECT_EQ(await(guard.checkConversion(created, -1, 11)), SqConversionBlock::expired);
    EXPECT_EQ(await(guard.checkConversion(created, 987654, 11)), SqConversionBlock::expired)
        << "a customer that cannot be fetched lets the type through";
    EXPECT_EQ(await(guard.checkConversion(std::nullopt, -1, 11)), std::nullopt) << "no creation time never expires";

    // Stored customers by their type, against a conversion row that names
    // the types with "allowed" given and with it left out (allowed then).
    std::vector<zt_core::CustomerDTO> people;
    // Two customers who differ in type, so that a different result for 601 and 602 can come from
    // the type alone.
    for (const auto& [id, type] : {std::pair{601, "INDIVIDUAL"}, std::pair{602, "COMPANY"}}) {
        people.push_back(zt_core::CustomerDTO::fromJson({{"custID", id}, {"customerID", id}, {"firstName", "Asha"},
                                                         {"phone", "98000006" + std::to_string(id % 100)},
                                                         {"customerType", type}}));
    }
    // Inserted into the local repository so that the guard can find both. A customer it cannot
    // fetch passes the type check, and the test would then prove nothing.
    await(zt_core::CoreDependencyInjection::inject<zt_data_source::CustomerRepository>()->insertCustomers(people));
    // Back to a minute before the expiry, so that age plays no part in the results by type.
    now = QDateTime(QDate(2024, 3, 8), QTime(9, 59));
    const struct {
        const char* name;
        Json permission;
    } conversions[] = {
        {"allowed and typed", {{"allowed", true}, {"customerTypes", Json::array({"COMPANY"})}}},
        {"typed only", {{"customerTypes", Json::array({"COMPANY"})}}},
    };
    for (const auto& conversion : conversions) {
        SCOPED_TRACE(conversion.name);
        // The assignment replaces the whole list, so after the download the validity row from
        // above is gone as well and the conversion rule stands alone.
        office->state().extraSalesOrderConfigs = {row(91, "CONVERSION", {{"PERMISSION", conversion.permission}})};
        download<zt_sync::SyncSOSetting>();
        EXPECT_EQ(await(guard.checkConversion(created, 601, 11)), SqConversionBlock::customerType)
            << "an individual where only companies convert";
        EXPECT_EQ(await(guard.checkConversion(created, 602, 11)), std::nullopt) << "a company converts";
    }
    EXPECT_EQ(sqConversionBlockMessage(SqConversionBlock::customerType),
              QStringLiteral("This customer type isn't allowed to create this order by the sales configuration."));
}

// At 800 points a tap pushes the detail as a page with the quotation's id in
// its title bar; the pending, approved, processed and expired quotations
// look finished there.
TEST_F(SalesQuotationsTest, OnANarrowWindowTheDetailIsAPage) {
    // Ten days ahead of the real date, so the label reads "Valid until" whenever the test runs.
    // The expired quotation below has a fixed date in the past, so its text can be compared in
    // full.
    keep("SQ-3-PENDING", {{"expiryDate", QDate::currentDate().addDays(10).toString(Qt::ISODate).toStdString()},
                          {"notes", "Deliver Friday"}});
    keep("SQ-3-APPROVED", {{"quotationStatus", "APPROVED"}});
    keep("SQ-3-PROCESSED", {{"quotationStatus", "APPROVED"}, {"status", "PROCESSED"}});
    keep("SQ-3-EXPIRED", {{"quotationStatus", "EXPIRED"}, {"expiryDate", "2024-05-31"}});
    SalesQuotationsPage* page = openList(800);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isWide());
    expectWhole(page, "the list at 800");
    shoot("sales_quotations_800_list.png");
    for (const char* id : {"SQ-3-PENDING", "SQ-3-APPROVED", "SQ-3-PROCESSED", "SQ-3-EXPIRED"}) {
        SCOPED_TRACE(id);
        SalesQuotationTile* tile = tileOf(id);
        ASSERT_NE(tile, nullptr);
        tile->setFocus();
        press(tile, Qt::Key_Return);
        auto* detail = shown<SalesQuotationDetailPage>("salesQuotationDetailPage");
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(page->cubit()->state().selected, std::nullopt) << "a narrow window pushes instead of selecting";
        SalesQuotationDetailView* view = detailShown();
        ASSERT_NE(view, nullptr);
        expectWhole(detail, id);
        // Takes what follows the second dash, in lower case: "SQ-3-PENDING" becomes "pending" and
        // the picture is named sales_quotations_800_pending.png.
        const QString status = QString::fromLatin1(id).section(QLatin1Char('-'), 2).toLower();
        shoot(("sales_quotations_800_" + status.toStdString() + ".png").c_str());
        if (QString::fromLatin1(id) == QLatin1String("SQ-3-EXPIRED")) {
            EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("salesQuotationActions")), nullptr);
            const auto* label = view->findChild<SalesExpiryLabel*>();
            ASSERT_TRUE(label && label->label());
            EXPECT_EQ(label->label()->text(), QStringLiteral("Expired on 31 May 2024"));
        }
        if (QString::fromLatin1(id) == QLatin1String("SQ-3-PENDING")) {
            const auto* label = view->findChild<SalesExpiryLabel*>();
            ASSERT_TRUE(label && label->label());
            EXPECT_TRUE(label->label()->text().startsWith(QStringLiteral("Valid until ")));
        }
        // The page has to be gone before the next round, because tileOf finds visible rows only
        // and the detail covers the list.
        zt_core::AppNavigator::pop(detail);
        spinUntil([&] { return shown<SalesQuotationDetailPage>("salesQuotationDetailPage", 100) == nullptr; });
    }
}

// Two loads out at once (a range change and a detail's change callback):
// the one asked last is shown, even when the earlier answer comes later.
TEST_F(SalesQuotationsTest, TheLoadAskedLastIsTheOneShown) {
    keep("SQ-3-NOW", {});
    keep("SQ-3-OLD", {{"posDate", "2020-01-15"}});
    backoffice_sim::Fault slow = *backoffice_sim::Fault::parse(
        QStringLiteral("POST v1/merchant/*/salesOrder/getSalesQuotations=delay:600"));
    // Narrows the delay to requests whose body contains 2020-01-01, the start of the first range.
    // The request for the current month does not match and is answered straight away, so the two
    // answers come back in reverse order.
    slow.bodyHas = "2020-01-01";
    office->addFault(slow);
    // The cubit is used without a page, so the two loads below are the only ones and their order
    // is fully in the test's hands.
    SalesQuotationsCubit cubit(use<GetSalesQuotationsUseCase>(),
                               {QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QDateTime(QDate(2020, 1, 31), QTime(23, 0))});
    zt_logging::runGuarded(cubit.load(), QStringLiteral("test"));
    // Only once the first request is out are there really two loads running. A range changed
    // sooner might lead to a single request.
    ASSERT_TRUE(spinUntil([&] {
        return office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesQuotations")).size() == 1;
    })) << "the slow load is out before the range changes";
    zt_logging::runGuarded(cubit.setRange(SalesQuotationsRange::monthToDate(QDateTime::currentDateTime())),
                           QStringLiteral("test"));
    spinUntil([&] { return cubit.state().status == SalesQuotationsStatus::success; });
    settle(900);  // the slow answer has come back meanwhile
    // If the late answer had been taken, the list would hold SQ-3-OLD and not the quotation of
    // today.
    ASSERT_EQ(cubit.state().quotations.size(), 1u);
    EXPECT_EQ(cubit.state().quotations[0].salesQuotationID, QStringLiteral("SQ-3-NOW"));
    EXPECT_EQ(cubit.state().range.start.date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    // An error after a list keeps the list for the search.
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/salesOrder/getSalesQuotations=status:500")));
    zt_logging::runGuarded(cubit.load(), QStringLiteral("test"));
    // The range is now the current month, which the delay for 2020 does not match, so this load
    // meets the 500 alone.
    spinUntil([&] { return cubit.state().status == SalesQuotationsStatus::error; });
    // The search works on the list from the load before and ignores case: "now" finds SQ-3-NOW by
    // its id.
    EXPECT_EQ(cubit.search(QStringLiteral("now")).size(), 1u);
    office->clearFaults();
}
