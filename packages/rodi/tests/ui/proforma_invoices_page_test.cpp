// The proforma invoice list and detail pages against the simulator on
// loopback: the invoices it keeps are listed for today's range, the list
// opens on an invoice, searches the loaded invoices, deletes beside the list
// (1280) and on the detail page (800), and says so when a delete fails.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/sales_documents/new_proforma_invoice_page.h"
#include "rodi/app/ui/sales_documents/proforma/invoice_summary_card.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_detail_page.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_elements.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_invoice_page.h"
#include "use_cases_fixture.h"
#include "zt_core/models/catalogue/custom_date_range.h"
#include "zt_core/models/catalogue/today_date.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_core/widgets/snack_bar.h"

using zt_testing::spinUntil;

namespace {

// Runs the proforma list, detail and new-invoice pages through real key and mouse events, and
// checks what they show against the requests and documents of the simulated office. A list test
// seeds the office with keep() first and then calls openList(), because the page reads its
// invoices on opening. Answers arrive through the event loop, so steps that depend on the office
// are polled with spinUntil before widgets are read. Faults are set before the action that is to
// meet them and cleared before the retry. The office and the widget scope come from the base
// fixture and are shared by the helpers.
class ProformaListRoad : public UseCaseTest {
protected:
    // The root goes first, so that the pages are closed while what the base fixture set up is
    // still standing.
    void TearDown() override {
        closeRoot();
        UseCaseTest::TearDown();
    }

    // An invoice as the terminal posts it, kept by the back office; made
    // today unless another creation time is given.
    void keep(const char* id, zt_core::Json customers, double grossBill, QString created = {}) {
        // The text must begin with the date, because posDate is cut from its first ten characters:
        // "2026-01-05 10:00:00" gives "2026-01-05".
        if (created.isEmpty()) created = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // One product line of quantity 2 carries the whole bill, with no tax and no rounding, so
        // net, gross and taxable value agree. A bill of 1180 gives a unit price of 590.
        zt_core::Json body = {
            {"proformaInvoiceID", id},
            {"chainID", 3},
            {"storeID", 11},
            {"deviceID", 1101},
            {"productsList",
             zt_core::Json::array({{{"orderSubID", 1}, {"productID", 101}, {"productName", "Basmati Rice 5kg"},
                                    {"quantity", 2}, {"productActualPrice", grossBill / 2},
                                    {"productValue", grossBill}, {"taxableValue", grossBill}}})},
            {"PICreationTimeLocal", created.toStdString()},
            {"netBill", grossBill},
            {"grossBill", grossBill},
            {"rounding", 0},
            {"taxes", 0},
            {"posDate", created.left(10).toStdString()},
            {"userName", "Anna"},
            {"status", "PIST_PENDING"},
            {"customers", std::move(customers)}};
        // Written straight into the office's store, so seeding leaves no request in the log that
        // the tests count. The order of the keep() calls matters: the tests expect the first one
        // kept to be the first in the list, and neighbours to follow in the same order.
        office->state().documents[QStringLiteral("proforma")].push_back(std::move(body));
    }
    // The customers field is an array, here with one entry. The id is fixed at 41, which is why
    // the expected labels begin with "41, ".
    static zt_core::Json customer(const char* name, const char* phone) {
        return zt_core::Json::array({{{"customerID", 41}, {"customerName", name}, {"phone", phone}}});
    }

    // The navigation is started but not awaited, since it would last as long as the page is open;
    // the page is picked out of the scope once it exists. The result is null after five seconds
    // without one, and the list may still be loading on return, so callers assert the pointer and
    // then wait for listed().
    rodi::ProformaInvoicePage* openList(int width, const QString& id = {}) {
        QWidget* host = saleHostPage(width, width >= 1200 ? 800 : 720);
        zt_logging::runGuarded(rodi::ProformaInvoicePage::navigate(host, id), QStringLiteral("test"));
        rodi::ProformaInvoicePage* page = nullptr;
        spinUntil([&] { return (page = scope->findChild<rodi::ProformaInvoicePage*>()) != nullptr; }, 5000);
        return page;
    }
    // False while the list is loading and also after a failure, since only a result counts. An
    // empty result is still a result.
    static bool listed(rodi::ProformaInvoicePage* page) {
        return std::holds_alternative<rodi::GetProformaInvoicesResult>(page->invoices().state());
    }
    // Gives an empty string when nothing is selected, so a comparison with an id simply fails
    // instead of reading an empty optional.
    static QString selectedId(rodi::ProformaInvoicePage* page) {
        return page->selected() ? page->selected()->summary.proformaInvoiceID : QString();
    }
    // findChildren returns hidden widgets too. Only visible tiles are taken, so the size of this
    // vector can stand for the number of invoices on show.
    std::vector<rodi::ProformaInvoiceSummaryTile*> tiles(rodi::ProformaInvoicePage* page) {
        std::vector<rodi::ProformaInvoiceSummaryTile*> out;
        for (auto* t : page->findChildren<rodi::ProformaInvoiceSummaryTile*>()) {
            if (t->isVisible()) out.push_back(t);
        }
        return out;
    }
    // Searches afresh at each call, so a test holds no tile across a reload. Null means that no
    // visible tile has the id; a caller that dereferences the result must know the tile is there.
    rodi::ProformaInvoiceSummaryTile* tile(rodi::ProformaInvoicePage* page, const QString& id) {
        for (auto* t : tiles(page)) {
            if (t->proformaInvoiceId() == id) return t;
        }
        return nullptr;
    }
    // The confirmation, answered from the keyboard: the confirm button
    // focused and Space pressed.
    void confirmFromKeyboard() {
        // A failed ASSERT in this helper ends the helper alone. The calling test runs on and stops
        // at its own next wait.
        QWidget* dialog = shown<QWidget>("confirmDialog");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmMessage"))->text(),
                  QStringLiteral("Are you sure you want to delete Proforma Invoice?"));
        QPushButton* confirm = nullptr;
        for (auto* b : dialog->findChildren<QPushButton*>()) {
            // The button is recognised by its role property and not by its caption, so a change of
            // wording does not touch this search.
            if (b->property("ztRole").toString() == QStringLiteral("confirmConfirm")) confirm = b;
        }
        ASSERT_NE(confirm, nullptr);
        confirm->setFocus();
        QTest::keyClick(confirm, Qt::Key_Space);
        QCoreApplication::processEvents();
    }
    // Deletes whatever invoice the detail body shows at this moment. It returns once the dialog is
    // answered, not when the office has replied, so callers wait for the notice or for the list.
    // The body pointer is not used after the confirmation, when a reload may replace it.
    void deleteSelected(rodi::ProformaInvoicePage* page) {
        rodi::ProformaDetailBody* body = page->detailBody();
        ASSERT_NE(body, nullptr);
        body->deleteButton()->setFocus();
        QTest::keyClick(body->deleteButton(), Qt::Key_Space);
        confirmFromKeyboard();
    }
    // The whole text is compared, id and final period included, so the notice of an earlier delete
    // in the same test cannot satisfy the wait for a later one.
    bool deletedNotice(const QString& id) {
        return spinUntil([&] {
            return snackBars().contains(QStringLiteral("Proforma Invoice Deleted: ") + id + QStringLiteral("."));
        }, 5000);
    }
};

}  // namespace

// One page goes through the whole sequence, each step starting from what the last one left: the
// selection is 2, then 3, then 2 again, and as invoices are deleted it moves to 3, to 1 and to
// none.
TEST_F(ProformaListRoad, OpenedOnAnInvoiceItSelectsItAndADeleteSelectsTheNeighbourAfterTheReload) {
    keep("PI3171700001", customer("Asha Rao", "9876543210"), 1180);
    keep("PI3171700002", customer("Ravi Kumar", "9845012345"), 560);
    keep("PI3171700003", zt_core::Json::array(), 99);
    keep("PI3171600009", customer("Old Customer", "9000000000"), 10, QStringLiteral("2026-01-05 10:00:00"));
    // Sets how the office writes an invoice's customers in its answers. "text" here and "list" in
    // the next test must both come out as id, name and phone on the tile, while "plain" in the
    // narrow test leaves just the name.
    office->state().proformaCustomersForm = QStringLiteral("text");
    rodi::ProformaInvoicePage* page = openList(1280, QStringLiteral("PI3171700002"));
    ASSERT_NE(page, nullptr);
    // Both are needed: the list state can be checked on its own, but the checks below also
    // dereference the detail body.
    ASSERT_TRUE(spinUntil([&] { return listed(page) && page->detailBody(); }, 5000));
    // The last recorded read is the one this page sent. A key absent from the body reads as an
    // empty string through the default given to value(), which then fails the comparison.
    const zt_core::Json asked = zt_core::Json::parse(office->requests("POST", QStringLiteral("v1/merchant/*/oldPIDetail")).back().body.toStdString());
    EXPECT_EQ(asked.value("deviceID", std::string()), "ALL");
    const std::string today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    EXPECT_EQ(asked.value("fromDate", std::string()), today);
    EXPECT_EQ(asked.value("toDate", std::string()), today);
    // Today's three; the one of January is outside the range.
    ASSERT_EQ(tiles(page).size(), 3u);
    EXPECT_EQ(selectedId(page), QStringLiteral("PI3171700002"));
    EXPECT_TRUE(tile(page, QStringLiteral("PI3171700002"))->isMarked());
    EXPECT_EQ(tile(page, QStringLiteral("PI3171700001"))->customer()->text(), QStringLiteral("41, Asha Rao, 9876543210"));
    // No customers: the billing user.
    EXPECT_EQ(tile(page, QStringLiteral("PI3171700003"))->customer()->text(), QStringLiteral("Anna"));
    EXPECT_EQ(page->detailBody()->proforma().summary.proformaInvoiceID, QStringLiteral("PI3171700002"));
    EXPECT_EQ(page->detailBody()->summaryCard()->idLabel()->text(), QStringLiteral("PI3171700002"));
    shoot("proforma_list_1280.png", 150);
    for (auto* t : tiles(page)) expectLabelsWhole(t, "tile");
    expectLabelsWhole(page->detailBody()->summaryCard(), "summary card");

    // The cashier opens the third from the keyboard; a reload keeps it.
    tile(page, QStringLiteral("PI3171700003"))->setFocus();
    QTest::keyClick(tile(page, QStringLiteral("PI3171700003")), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return selectedId(page) == QStringLiteral("PI3171700003"); }, 3000));
    // The list is already loaded, so listed() alone would be true at once and the check would look
    // at the old list. Counting the reads beforehand makes the wait last until a new one has
    // reached the office.
    const std::size_t reads = office->requests("POST", QStringLiteral("v1/merchant/*/oldPIDetail")).size();
    page->selectDateRange(std::make_shared<zt_core::TodayDate>());
    ASSERT_TRUE(spinUntil([&] {
        return office->requests("POST", QStringLiteral("v1/merchant/*/oldPIDetail")).size() > reads && listed(page);
    }, 5000));
    EXPECT_EQ(selectedId(page), QStringLiteral("PI3171700003"));

    // The middle one deleted: the one after it is selected once reloaded.
    tile(page, QStringLiteral("PI3171700002"))->setFocus();
    // Space opens a tile just as Return did above, so both keys are covered.
    QTest::keyClick(tile(page, QStringLiteral("PI3171700002")), Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return page->detailBody() && selectedId(page) == QStringLiteral("PI3171700002"); }, 3000));
    deleteSelected(page);
    ASSERT_TRUE(deletedNotice(QStringLiteral("PI3171700002"))) << snackBars().join('|').toStdString();
    // The notice alone does not prove that the list was read again. The tile count has to drop
    // from three to two, and a detail body has to be present for the next delete.
    ASSERT_TRUE(spinUntil([&] { return listed(page) && tiles(page).size() == 2u && page->detailBody(); }, 5000));
    EXPECT_EQ(selectedId(page), QStringLiteral("PI3171700003"));
    const zt_core::Json removed = zt_core::Json::parse(office->requests("POST", QStringLiteral("v1/merchant/*/deletePI")).back().body.toStdString());
    EXPECT_EQ(removed.value("proformaInvoiceID", std::string()), "PI3171700002");

    // The last of two: the one before it.
    deleteSelected(page);
    ASSERT_TRUE(deletedNotice(QStringLiteral("PI3171700003")));
    ASSERT_TRUE(spinUntil([&] { return listed(page) && tiles(page).size() == 1u && page->detailBody(); }, 5000));
    EXPECT_EQ(selectedId(page), QStringLiteral("PI3171700001"));

    // The only one: nothing selected, the empty list.
    deleteSelected(page);
    ASSERT_TRUE(deletedNotice(QStringLiteral("PI3171700001")));
    // An empty day is a successful result with its own widget, so listed() must hold here as well;
    // a failed read would not pass.
    ASSERT_TRUE(spinUntil([&] { return listed(page) && page->findChild<QWidget*>(QStringLiteral("proformaEmpty")); }, 5000));
    EXPECT_FALSE(page->selected().has_value());
    EXPECT_EQ(page->detailBody(), nullptr);
    EXPECT_TRUE(tiles(page).empty());
    shoot("proforma_list_empty_1280.png", 150);
    backoffice_sim::testing::expectNoFindings(*office);
}

TEST_F(ProformaListRoad, AnIdNotListedSelectsTheFirstAndTheSearchFindsByNumberOrCustomer) {
    keep("PI3171700011", customer("Meera Iyer", "9811111111"), 250);
    keep("PI3171700012", customer("Asha Rao", "9876543210"), 1234);
    // An amount with a fraction, kept with a rounding of 0, lets the last steps tell a bill shown
    // as it stands from one rounded to 1180.
    keep("PI3171700013", customer("Kiran Shah", "9822222222"), 1180.4);
    office->state().proformaCustomersForm = QStringLiteral("list");
    rodi::ProformaInvoicePage* page = openList(1280, QStringLiteral("PI-NOT-HERE"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return listed(page) && page->detailBody(); }, 5000));
    EXPECT_EQ(selectedId(page), QStringLiteral("PI3171700011"));
    // The tiles come in after the first; on a loaded machine later.
    ASSERT_TRUE(spinUntil([&] { return tile(page, QStringLiteral("PI3171700012")) != nullptr; }, 5000));
    EXPECT_EQ(tile(page, QStringLiteral("PI3171700012"))->customer()->text(), QStringLiteral("41, Asha Rao, 9876543210"));

    // Typed in lower case; the suggestion names the invoice, its customers and its amount.
    QLineEdit* field = page->searchField()->lineEdit();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("pi3171700012"));
    QListWidget* box = nullptr;
    // The count has to reach 1, not just the box appear: "pi317170001" still fits all three
    // invoices, and only the last digit narrows them down. The box is asked for again at each poll
    // because it may not exist at the first.
    ASSERT_TRUE(spinUntil([&] {
        box = page->searchField()->suggestionBox();
        return box && box->isVisible() && box->count() == 1;
    }, 5000));
    QWidget* row = box->itemWidget(box->item(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("proformaSuggestionId"))->text(), QStringLiteral("PI3171700012"));
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("proformaSuggestionCustomer"))->text(),
              QStringLiteral("41, Asha Rao, 9876543210"));
    // The suggestion writes the amount plainly, without currency sign or thousands separator,
    // unlike the tile further down, which shows "₹1,180.40".
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("proformaSuggestionAmount"))->text(), QStringLiteral("1234.00"));
    shoot("proforma_search_1280.png", 100);
    // Down into the suggestions, Enter takes it: the field is cleared and the invoice opens.
    QTest::keyClick(field, Qt::Key_Down);
    // Return is sent to whatever holds the focus after Down, so it lands where a user's key press
    // would. Addressing the field directly would not show that the focus had moved.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return selectedId(page) == QStringLiteral("PI3171700012"); }, 3000));
    EXPECT_TRUE(field->text().isEmpty());

    // A customer's name finds it too.
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("meera"));
    ASSERT_TRUE(spinUntil([&] {
        box = page->searchField()->suggestionBox();
        return box && box->isVisible() && box->count() == 1;
    }, 5000));
    EXPECT_EQ(box->itemWidget(box->item(0))->findChild<QLabel*>(QStringLiteral("proformaSuggestionId"))->text(),
              QStringLiteral("PI3171700011"));
    QTest::keyClick(field, Qt::Key_Escape);

    // A bill with paise and no rounding: the tile, the summary card and the
    // breakup's Total all say what the office keeps.
    tile(page, QStringLiteral("PI3171700013"))->setFocus();
    QTest::keyClick(tile(page, QStringLiteral("PI3171700013")), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return page->detailBody() && selectedId(page) == QStringLiteral("PI3171700013"); }, 3000));
    // tile() gives null as long as no visible tile has the id, so its presence is made certain
    // again before the amount is read from it.
    ASSERT_TRUE(spinUntil([&] { return tile(page, QStringLiteral("PI3171700013")) != nullptr; }, 3000));
    EXPECT_EQ(tile(page, QStringLiteral("PI3171700013"))->amount()->priceText()->text(), QStringLiteral("₹1,180.40"));
    // The detail's summary card shows no amount: the breakup's Total does.
    EXPECT_EQ(page->detailBody()->summaryCard()->amount(), nullptr);
    QLabel* total = page->detailBody()->findChild<QLabel*>(QStringLiteral("proformaBreakupTotal"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), QStringLiteral("1180.40"));
    // Nothing was rounded, so the breakup shows no rounding of its own.
    for (auto* label : page->detailBody()->findChild<QWidget*>(QStringLiteral("proformaBreakupCard"))->findChildren<QLabel*>()) {
        EXPECT_NE(label->text(), QStringLiteral("Rounding"));
    }
    shoot("proforma_detail_paise_1280.png", 150);
    expectLabelsWhole(page->detailBody()->findChild<QWidget*>(QStringLiteral("proformaBreakupCard")), "breakup card");
    backoffice_sim::testing::expectNoFindings(*office);
}

TEST_F(ProformaListRoad, OnANarrowWindowTheDetailPageDeletesAndClosesAndAFailedDeleteIsSaid) {
    keep("PI3171700021", customer("Asha Rao", "9876543210"), 1180);
    keep("PI3171700022", zt_core::Json::array(), 75);
    office->state().proformaCustomersForm = QStringLiteral("plain");
    rodi::ProformaInvoicePage* page = openList(800);
    ASSERT_NE(page, nullptr);
    // Only the tiles are waited for. At this width the detail is a page of its own, opened from a
    // tile, so there is no body beside the list to wait for.
    ASSERT_TRUE(spinUntil([&] { return listed(page) && tiles(page).size() == 2u; }, 5000));
    EXPECT_EQ(tile(page, QStringLiteral("PI3171700021"))->customer()->text(), QStringLiteral("Asha Rao"));
    shoot("proforma_list_800.png", 150);
    for (auto* t : tiles(page)) expectLabelsWhole(t, "tile");

    // A failed delete: said, and the actions are given back.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/deletePI"), 500, {}));
    tile(page, QStringLiteral("PI3171700021"))->setFocus();
    QTest::keyClick(tile(page, QStringLiteral("PI3171700021")), Qt::Key_Return);
    rodi::ProformaDetailPage* detail = nullptr;
    // The page is looked for in the whole scope and not under the list. It can exist before it is
    // shown, so visibility is part of the condition.
    ASSERT_TRUE(spinUntil([&] {
        detail = scope->findChild<rodi::ProformaDetailPage*>();
        return detail && detail->isVisible();
    }, 5000));
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("proformaDetailTitle"))->text(), QStringLiteral("Proforma Detail"));
    shoot("proforma_detail_800.png", 150);
    expectLabelsWhole(detail->body()->summaryCard(), "summary card");
    detail->body()->deleteButton()->setFocus();
    QTest::keyClick(detail->body()->deleteButton(), Qt::Key_Space);
    confirmFromKeyboard();
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QStringLiteral("Proforma Invoice could not be deleted.")); }, 5000))
        << snackBars().join('|').toStdString();
    // Waiting for the actions matters for the retry as well: a disabled button ignores the Space
    // that the second attempt sends.
    ASSERT_TRUE(spinUntil([&] { return detail->body()->actionsEnabled(); }, 3000));
    EXPECT_TRUE(detail->isVisible());

    // Again without the fault: the page closes and the list has reloaded.
    office->clearFaults();
    // Closing may destroy the page, which would leave the plain pointer dangling inside the wait.
    // QPointer turns null in that case, and either null or hidden counts as closed.
    QPointer<rodi::ProformaDetailPage> open(detail);
    QTest::keyClick(detail->body()->deleteButton(), Qt::Key_Space);
    confirmFromKeyboard();
    ASSERT_TRUE(deletedNotice(QStringLiteral("PI3171700021")));
    ASSERT_TRUE(spinUntil([&] { return !open || !open->isVisible(); }, 5000));
    ASSERT_TRUE(spinUntil([&] { return listed(page) && tiles(page).size() == 1u; }, 5000));
    EXPECT_EQ(tiles(page).front()->proformaInvoiceId(), QStringLiteral("PI3171700022"));
    // No id was asked for when the list was opened, yet after the delete the invoice that remains
    // is the selected one.
    EXPECT_EQ(selectedId(page), QStringLiteral("PI3171700022"));
}

TEST_F(ProformaListRoad, TheRangeBarOpensThePickerFromTheKeyboardAndAFailedListIsShown) {
    keep("PI3171700031", customer("Asha Rao", "9876543210"), 10);
    // Set before the page opens, so that the very first read meets it.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/oldPIDetail"), 500, {}));
    rodi::ProformaInvoicePage* page = openList(1280);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->findChild<QLabel*>(QStringLiteral("proformaListError")); }, 5000));
    // Only the presence of a message is required; its wording is left open.
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("proformaListError"))->text().isEmpty());
    office->clearFaults();

    // Picking a range tries again.
    auto* bar = page->findChild<QPushButton*>(QStringLiteral("proformaRangeBar"));
    ASSERT_NE(bar, nullptr);
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Space);
    QWidget* picker = shown<QWidget>("dateRangePicker");
    ASSERT_NE(picker, nullptr);
    // The picker is accepted with the dates it opened on. They must include today, since the
    // invoice kept today is expected in the list next.
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("pickerOk")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return listed(page) && tiles(page).size() == 1u; }, 5000));
    EXPECT_EQ(selectedId(page), QStringLiteral("PI3171700031"));
    // Going through the picker yields a custom range, even when its dates were not touched. The
    // cast gives null for another kind of range, such as TodayDate.
    EXPECT_NE(std::dynamic_pointer_cast<const zt_core::CustomDateRange>(page->dateRange()), nullptr);
}

// The outer optional stays empty while the form is open and is filled when navigate finishes; the
// inner one is navigate's own answer. That lets a test tell "still open" from "closed without a
// request". The parameters are taken by value so that they live in the coroutine's frame across
// the suspension.
QCoro::Task<void> awaitProformaFormInto(std::shared_ptr<std::optional<std::optional<rodi::RequestNewProforma>>> out, QWidget* host,
                            rodi::ProformaInvoiceParam param, rodi::NewProformaSources sources) {
    auto opening = rodi::NewProformaInvoicePage::navigate(host, std::move(param), std::move(sources));
    *out = co_await std::move(opening);
}

// The new proforma form at 800 points with the store card, against the
// simulator's stock check: the store is required, every location is asked
// as "ALL", and a store that has the lines lets Save close the form.
TEST_F(ProformaListRoad, TheNewProformaFormChecksTheChosenStoresStockWithTheOffice) {
    storeSessionRecords();
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableRecordPaymentPI"), 1);
    QWidget* host = saleHostPage(800, 720);
    rodi::ProformaInvoiceParam param;
    // One default item makes the cart non-empty. What is in the order comes from the orderLines
    // replacement below, not from this item.
    param.cartItems.resize(1);
    rodi::NewProformaSources sources = rodi::NewProformaSources::fromLocator();
    // Only the making of the lines is replaced; the stock check still goes to the simulator.
    // Product 101 is the one declared short further down. The lambda captures nothing, which
    // matters for a coroutine: captures live in the lambda object and not in the coroutine's
    // frame.
    sources.orderLines = [](std::vector<zt_core::CartItem>, zt_core::LineAmounts,
                            zt_core::BundleChildAmounts) -> QCoro::Task<std::vector<zt_core::NewOrderItem>> {
        zt_core::NewOrderItem line;
        line.productID = 101;
        line.productName = QStringLiteral("Basmati Rice 5kg");
        line.quantity = 2;
        co_return std::vector<zt_core::NewOrderItem>{line};
    };
    // Held by the form's coroutine too, so a failed check here leaves it nothing dangling.
    const auto held = std::make_shared<std::optional<std::optional<rodi::RequestNewProforma>>>();
    auto& answer = *held;
    zt_logging::runGuarded(awaitProformaFormInto(held, host, param, sources), QStringLiteral("test"));
    rodi::NewProformaInvoicePage* form = nullptr;
    // The form can be found before its data is there, so the wait covers the loading and the store
    // picker, which the next line dereferences.
    ASSERT_TRUE(spinUntil([&] {
        form = scope->findChild<rodi::NewProformaInvoicePage*>();
        return form && !form->loading() && form->storePicker();
    }, 5000));
    // findData returns -1 when no entry carries the id, which the assertion catches. The row found
    // is the target of the key presses below.
    const int store = form->storePicker()->findData(QVariant::fromValue<qint64>(11));
    ASSERT_GE(store, 0) << "the signed-in store is listed";
    // The summary card of a new invoice: its number, one item and the
    // amount, no date row and no customer block.
    auto* card = form->findChild<rodi::InvoiceSummaryCard*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->countLabel()->text(), QStringLiteral("1 item"));
    ASSERT_NE(card->amount(), nullptr);
    EXPECT_EQ(card->dateLabel(), nullptr);
    EXPECT_EQ(card->customerBlock(), nullptr);
    EXPECT_FALSE(card->idLabel()->text().isEmpty());
    expectLabelsWhole(card, "new invoice summary card");

    // No store yet: refused with the store's message.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("proformaSave")), Qt::LeftButton);
    EXPECT_EQ(form->fieldError(QStringLiteral("store")), QStringLiteral("A fulfilment store is required for this order."));
    shoot("new_proforma_store_800.png", 150);
    expectLabelsWhole(form->findChild<QWidget*>(QStringLiteral("fulfilmentStoreCard")), "store card");

    // The signed-in store is short of the line: the office answers "status"
    // false inside a 200, which is "Inventory Not Available", and Save ignores
    // taps. Picked from the keyboard.
    office->state().stockShortAt[QStringLiteral("11")] = {101};
    form->storePicker()->setFocus();
    // The limit of ten steps ends the loop if Down cannot reach the row; the assertion after it
    // then reports the miss.
    for (int step = 0; step < 10 && form->storePicker()->currentIndex() != store; ++step) {
        QTest::keyClick(form->storePicker(), Qt::Key_Down);
    }
    ASSERT_EQ(form->storePicker()->currentIndex(), store);
    ASSERT_TRUE(spinUntil([&] {
        return std::holds_alternative<rodi::InventoryInvoiceStatusNotAvailable>(form->stock().state());
    }, 5000)) << "stock state " << form->stock().state().index();
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Inventory Not Available")));
    EXPECT_TRUE(form->saveBlocked());
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("proformaSave")), Qt::LeftButton);
    // Gives a save that was wrongly let through the time to close the form. Without the pause, the
    // answer could be empty merely because nothing had run yet.
    settle(50);
    EXPECT_FALSE(answer.has_value());
    shoot("new_proforma_short_stock_800.png", 150);

    // A check that fails on its way is a failure, not a short store.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/checkStockInventoryForInvoice"), 500, {}));
    // The value -1 stands for all locations, and the request checked below carries it as "ALL".
    form->selectStore(-1);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::InventoryInvoiceStatusError>(form->stock().state()); }, 5000));
    // Only a known shortage blocks Save. A check that could not be made leaves it usable.
    EXPECT_FALSE(form->saveBlocked());
    office->clearFaults();
    // Choosing the same entry again must start a new check, although the selection does not
    // change.
    form->selectStore(-1);
    // Store 11 is still marked short at this point. The question now covers all locations, and the
    // answer is Available.
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::InventoryInvoiceStatusAvailable>(form->stock().state()); }, 5000));
    const zt_core::Json check = zt_core::Json::parse(
        office->requests("POST", QStringLiteral("v1/merchant/*/checkStockInventoryForInvoice")).back().body.toStdString());
    EXPECT_EQ(check.value("storeID", std::string()), "ALL");
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("proformaSave")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    // The first wait shows that the form has closed; this shows that it closed with a request and
    // not empty-handed.
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->invoiceDate, QDate::currentDate());
}

// The shared alert is told a delete that went through as a success and one
// that failed as an error: the deleted invoice's notice once came in red.
TEST_F(ProformaListRoad, ADeleteThatWentThroughIsToldAsDoneAndAFailedOneAsAnError) {
    std::vector<std::pair<QString, zt_core::AlertType>> told;
    // The recorder keeps each alert's title with its type, which the texts in snackBars() cannot
    // tell. It is in place before the page opens, so no alert of the test is missed.
    zt_core::snackBarAlertHook() = [&told](QWidget*, const QString& title, const QString&, zt_core::AlertType type, bool,
                                           bool, int) { told.emplace_back(title, type); };
    keep("PI3171700031", customer("Asha Rao", "9876543210"), 1180);
    rodi::ProformaInvoicePage* page = openList(1280, QStringLiteral("PI3171700031"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return listed(page) && page->detailBody(); }, 5000));
    // Gives the type of the first alert with this title, or nothing while none has been told, so
    // it serves for waiting as well as for checking. The return type is spelled out because the
    // two returns have different types.
    const auto typeOf = [&told](const QString& title) -> std::optional<zt_core::AlertType> {
        for (const auto& [text, type] : told) {
            if (text == title) return type;
        }
        return std::nullopt;
    };
    // The failing delete comes first, since it leaves the only invoice in place for the one that
    // succeeds.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/deletePI"), 500, {}));
    deleteSelected(page);
    ASSERT_TRUE(spinUntil([&] { return typeOf(QStringLiteral("Proforma Invoice could not be deleted.")).has_value(); }, 5000));
    EXPECT_EQ(typeOf(QStringLiteral("Proforma Invoice could not be deleted.")), zt_core::AlertType::error);
    // The detail body is asked for anew at each poll, and its actions must be usable again before
    // the second delete presses the button.
    ASSERT_TRUE(spinUntil([&] { return page->detailBody() && page->detailBody()->actionsEnabled(); }, 3000));
    office->clearFaults();
    deleteSelected(page);
    const QString done = QStringLiteral("Proforma Invoice Deleted: PI3171700031.");
    ASSERT_TRUE(spinUntil([&] { return typeOf(done).has_value(); }, 5000));
    EXPECT_EQ(typeOf(done), zt_core::AlertType::success);
    zt_core::snackBarAlertHook() = nullptr;
}
