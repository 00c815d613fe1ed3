// The customer's part of a terminal's day, end to end on the real pages
// against the simulator on loopback and a real database file: a company
// customer made from the sale's customer field with its tax number and its
// billing address, sold to in cash, given an advance balance in cash from
// its detail, then sold to on credit, and that credit settled in cash from
// the on-credit page. Each booking is checked once on the simulator, with
// the customer's figures as the simulator holds them. Each step leaves a
// screenshot "retail_road_day3_<what>.png" beside the binary.

#include <gtest/gtest.h>

#include <QListView>
#include <QRadioButton>

#include "../ui/dining_terminal_process.h"
#include "retail_road_fixture.h"
#include "../ui/customer_rows.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/customer/add/customer_form_sections.h"
#include "rodi/app/ui/customer/add/shipping_address_form.h"
#include "rodi/app/ui/customer/balance/add_customer_balance_page.h"
#include "rodi/app/ui/customer/detail/customer_detail_view.h"
#include "rodi/app/ui/customer/list/customer_list_view.h"
#include "rodi/app/ui/customer/list/customer_tile.h"
#include "rodi/app/ui/customer/list/customers_page.h"
#include "rodi/app/ui/orders/credit_settlement/on_credit_page.h"
#include "rodi/app/ui/orders/credit_settlement/settle_amount_dialog.h"
#include "rodi/app/ui/home/order_notification_banner.h"
#include "rodi/app/ui/orders/online_orders/online_order_detail_widget.h"
#include "rodi/app/ui/orders/online_orders/online_orders_list_panel.h"
#include "rodi/app/ui/orders/online_orders/online_orders_page.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/online_order_line_dialogs.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/tracker_info_dialog.h"
#include "rodi/domain/orders/online_order_bill_rules.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_network/data/network/api_service.h"
#include "zt_widgets/numpad/numpad.h"
#include "zt_widgets/widgets/vexal_alert.h"

using namespace rodi;

namespace {

// The phone ties the whole road together. The simulator keys the new customer by it in
// createdCustomers, the terminal's own table is queried by it, and the customers page, the second
// sale and the on-credit page each find the customer through it.
const QString kNewPhone = QStringLiteral("9876500077");
const QString kTaxNumber = QStringLiteral("29ABCDE1234F1Z5");
// A plain product of the demo catalogue, sold by the piece.
const QString kPlainProductCode = QStringLiteral("8900000000005");

}  // namespace

// Helpers for both roads, since the online order fixture derives from this one. Those that use
// ASSERT return void, as gtest's fatal checks require, and a fatal failure leaves only the helper
// itself. The calling test therefore wraps the call in ASSERT_NO_FATAL_FAILURE or asks
// HasFatalFailure() right after, or it would run on with a half-done step.
class DayRoadCustomersTest : public RetailRoadTest {
protected:
    // Typed key by key, as a person types (billing's scanner takes a burst).
    void typeByHand(QLineEdit* field, const QString& text) {
        field->setFocus();
        for (QChar c : text) {
            // toLatin1 gives 0 for a character outside Latin-1, so text passed here has to stay
            // within it.
            QTest::keyClick(field, c.toLatin1());
            // The fixture's clock moves, not real time: 200 for each key here against 10 in
            // sellByScan. That difference is what keeps typed text from being taken for a scanned
            // code, so a smaller step could send the keys to the scanner.
            scanNow += 200;
        }
        QCoreApplication::processEvents();
    }
    // The payment page's tender tile of that caption, tapped.
    static bool tapTender(PaymentPage* payment, const char* caption) {
        // The tile is looked for until its label is visible, as the page may still be building its
        // tenders. The label only names the tile; the click goes to its parent widget. On a
        // timeout nothing is tapped and the result is false.
        QLabel* tile = nullptr;
        zt_testing::spinUntil([&] {
            for (auto* label : payment->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
                if (label->text() == QLatin1String(caption) && label->isVisible()) tile = label;
            }
            return tile != nullptr;
        });
        if (tile) QTest::mouseClick(tile->parentWidget(), Qt::LeftButton);
        return tile != nullptr;
    }
    // Hidden tiles are listed too. That suits the failure messages, and it makes the later check
    // that an advance offers no "Credit Sale" stricter: a tile that is merely hidden would fail it
    // as well.
    static QString tenderCaptions(PaymentPage* payment) {
        QStringList titles;
        for (auto* label : payment->findChildren<QLabel*>(QStringLiteral("tileTitle"))) titles << label->text();
        return titles.join(QStringLiteral(", "));
    }
    // The tender tapped and its whole remaining amount accepted on the sheet
    // beside the page.
    void payWhole(PaymentPage* payment, const char* caption) {
        ASSERT_TRUE(tapTender(payment, caption)) << caption << " among " << tenderCaptions(payment).toStdString();
        AcceptPayment* sheet = nullptr;
        // The sheet is taken from the payment page when it is embedded there, and otherwise from
        // whatever AcceptPayment is on show, so the helper works with either layout.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            sheet = payment->embeddedSheet();
            if (!sheet) sheet = roadShown<AcceptPayment>();
            return sheet != nullptr;
        })) << roadTrace();
        settle(100);
        // No amount is typed before accepting, so the payment is for whatever the sheet offers by
        // itself. The callers compare the booked amounts with the cart's total afterwards.
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    }
    // A product's barcode read by a wedge scanner (10 ms a key and Enter)
    // until the cart holds it.
    void sellByScan(BillingPage* billing, const QString& code) {
        // The code goes in through the billing page's search field, as a wedge scanner's keys
        // would. The fixture's clock advances only 10 for each key, and Enter ends the code.
        QLineEdit* search = billing->scaffold()->searchField()->lineEdit();
        search->setFocus();
        for (QChar c : code) {
            QTest::keyClick(search, c.toLatin1());
            scanNow += 10;
        }
        QTest::keyClick(search, Qt::Key_Return);
        // The clock jumps 500 past the scan so that the next keys, often a phone typed by hand,
        // are not counted as part of the same burst.
        scanNow += 500;
        // A priced total above zero is the sign that the product was found, added and priced. It
        // proves this only for a cart that was empty before; on a cart with a priced line the wait
        // would pass at once.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return billing->pageState().holders().calculateCart().state().amountDetail.total() > 0;
        })) << roadTrace();
    }
    // The customer field of the sale in view.
    QLineEdit* customerField() {
        cart::CustomerSearchField* field = nullptr;
        // The wait's own result is not used: when the field never shows, the pointer stays null
        // and so does the return value, which lineAndPhone then refuses.
        zt_testing::spinUntil([&] { return (field = roadShown<cart::CustomerSearchField>()) != nullptr; });
        return field ? field->searchField()->lineEdit() : nullptr;
    }
    // A sale's line scanned, then the customer's phone typed into its
    // customer field (the field shows once the cart has a line).
    void lineAndPhone(BillingPage* billing) {
        // The scan has to succeed first, because without a cart line there is no customer field to
        // type in.
        ASSERT_NO_FATAL_FAILURE(sellByScan(billing, kPlainProductCode));
        QLineEdit* field = customerField();
        ASSERT_NE(field, nullptr) << roadTrace();
        typeByHand(field, kNewPhone);
    }
    std::vector<zt_core::Json> postedBodies(const char* pattern) const {
        std::vector<zt_core::Json> bodies;
        for (const auto& r : office->requests("POST", QString::fromLatin1(pattern))) {
            // Parsing is told not to throw. A body that is not JSON becomes a discarded value and
            // still counts as a post, which is why salesOf asks is_object() before reading a
            // field.
            bodies.push_back(zt_core::Json::parse(r.body.toStdString(), nullptr, false));
        }
        return bodies;
    }
    // The customer as the simulator's search answers it.
    zt_core::Json searchedOnTheOffice(const QString& phone) const {
        // Returns a copy of the stored customer, or a null Json when no entry has that phone; the
        // caller tells the two apart with is_object().
        for (const auto& [id, customer] : office->state().createdCustomers) {
            if (id == phone) return customer;
        }
        return zt_core::Json();
    }
    // The pointers lead into the simulator's own stored bodies, not to copies. Call this again
    // after each sale rather than keeping an earlier result.
    std::vector<const zt_core::Json*> ordersOf(qint64 customerId) const {
        std::vector<const zt_core::Json*> found;
        for (const auto& [id, stored] : office->state().orders) {
            const auto list = stored.body.find("customers");
            // An order without customers, with an empty list or with something other than a list
            // is passed over. Only the first customer of an order decides whose it is, and a
            // missing customerID reads as 0, which no customer of this road has.
            if (list != stored.body.end() && list->is_array() && !list->empty() &&
                (*list)[0].value("customerID", Json(0)) == customerId) {
                found.push_back(&stored.body);
            }
        }
        return found;
    }
    using Json = zt_core::Json;
};

// The steps build on each other and share one simulator. The customer made in step 1 owns every
// later booking, and the counts at the end (two orders, one advance, one settlement) hold only if
// each step booked exactly once. A step added in between has to adjust those counts.
TEST_F(DayRoadCustomersTest, ACompanyCustomerIsMadeSoldToToppedUpSoldToOnCreditAndThatCreditSettled) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    BillingPage* billing = openBillingThroughCounter();
    ASSERT_NE(billing, nullptr) << roadTrace();
    // Money is compared in whole minor units, so the rounding noise of doubles that were summed or
    // sent as JSON cannot fail an equal amount.
    const auto cents = [](double value) { return zt_core::toMinorUnits(value); };

    // 1. The first sale's line, then a phone nobody has: the customer field
    // offers to add it.
    BillingStateHolders& holders = billing->pageState().holders();
    ASSERT_NO_FATAL_FAILURE(lineAndPhone(billing));
    QWidget* addTile = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (addTile = roadShownNamed<QWidget>("addCustomerTile")) != nullptr; }))
        << roadTrace();
    roadShot("day3_a_unknown_phone");
    QTest::mouseClick(addTile, Qt::LeftButton, {}, QPoint(10, 10));
    AddCustomerPage* add = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (add = roadShown<AddCustomerPage>()) != nullptr; })) << roadTrace();
    settle(100);

    // A company: its name, tax number, phone and contact, its billing address
    // from the post office of its PIN code and a line typed.
    QTest::mouseClick(add->findChild<QRadioButton*>(QStringLiteral("companyType")), Qt::LeftButton);
    // The company form is waited for because companyForm() can still be null just after the type
    // is tapped, and the fields below are looked up inside it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return add->companyForm() != nullptr; })) << roadTrace();
    CompanyForm* company = add->companyForm();
    // Looks a field up by object name below the given form only. findChild returns null for an
    // unknown name and typeByHand uses the pointer as it is, so the names here must match the
    // form's object names.
    const auto in = [](QWidget* root, const char* name) { return root->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    typeByHand(in(company, "companyName"), QStringLiteral("Lotus Traders"));
    typeByHand(in(company, "taxNumber"), kTaxNumber);
    // The form may already carry the phone typed in the sale. It is typed only when it differs,
    // and the field is cleared first because key clicks add to the text that is there.
    if (in(company, "companyPhone")->text() != kNewPhone) {
        in(company, "companyPhone")->clear();
        typeByHand(in(company, "companyPhone"), kNewPhone);
    }
    ContactPersonDetail* contact = add->contactPersonDetail();
    ASSERT_NE(contact, nullptr);
    typeByHand(in(contact, "contactName"), QStringLiteral("Mira Iyer"));
    // The contact's phone differs from the company's in its last digit, so a search by kNewPhone
    // cannot find the customer through its contact person.
    typeByHand(in(contact, "contactPhone"), QStringLiteral("9876500078"));
    QTest::mouseClick(add->findChild<QPushButton*>(QStringLiteral("billingAddressCardHeader")), Qt::LeftButton);
    ShippingAddressForm* address = add->billingCard()->form();
    typeByHand(in(address, "pincode"), QStringLiteral("560001"));
    // Both conditions matter: the list needs an item to choose and must be on show, since the
    // click below is aimed at the item's place on the screen.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return address->suggestions()->count() >= 1 && address->suggestions()->isVisible(); }))
        << roadTrace();
    // An item view takes its mouse events on the viewport, and visualItemRect gives the item's
    // place in viewport coordinates, so the two belong together. A click on the list widget itself
    // would use another origin.
    QTest::mouseClick(address->suggestions()->viewport(), Qt::LeftButton, {},
                      address->suggestions()->visualItemRect(address->suggestions()->item(0)).center());
    // The city comes from the chosen suggestion, not from typing. Waiting for it makes sure the
    // choice has been applied before the address line is typed, and the posted address is checked
    // for the same city below.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return in(address, "city")->text() == "Bengaluru"; })) << roadTrace();
    typeByHand(in(address, "addressLine1"), QStringLiteral("4 Residency Road"));
    // Without the state master on the till the state is typed.
    if (QLineEdit* state = in(address, "state"); state && state->isVisible() && state->text().isEmpty()) {
        typeByHand(state, QStringLiteral("Karnataka"));
    }
    roadShot("day3_b_new_company");
    QTest::mouseClick(add->findChild<QPushButton*>(QStringLiteral("saveCustomerButton")), Qt::LeftButton);

    // Saved on the back office once, and chosen in the sale.
    const auto formErrors = [&] {
        // Gathers the visible, non-empty labels whose object name ends in "Error". gtest evaluates
        // a streamed message only when the check fails, so this costs nothing on a good run and
        // names the refused field on a bad one.
        QStringList errors;
        for (QLabel* label : scope->findChildren<QLabel*>()) {
            if (label->objectName().endsWith(QStringLiteral("Error")) && label->isVisible() && !label->text().isEmpty())
                errors << label->objectName() + QStringLiteral(": ") + label->text();
        }
        return errors.join(QStringLiteral("; ")).toStdString();
    };
    // The sale's selected customer is what is waited for, because it comes after the save: once it
    // is set, the post to the office and the customer's return to the sale have both happened.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return holders.selectedCustomer().state().has_value(); }, 20000))
        << roadTrace() << "\n" << formErrors();
    EXPECT_EQ(holders.selectedCustomer().state()->phone, kNewPhone);
    const auto created = postedBodies("v1/merchant/3/createSingleCustomerApp");
    ASSERT_EQ(created.size(), 1u) << "created once";
    EXPECT_EQ(created[0]["customerType"], "COMPANY");
    EXPECT_EQ(created[0]["gstNumber"], kTaxNumber.toStdString());
    // One address only: the billing card was filled in and no shipping address was asked for, so a
    // second entry would mean the form sends an address nobody typed.
    ASSERT_EQ(created[0]["addressList"].size(), 1u) << created[0].dump();
    EXPECT_EQ(created[0]["addressList"][0]["addressType"], "BILLING");
    EXPECT_EQ(created[0]["addressList"][0]["city"], "Bengaluru");
    const Json kept = searchedOnTheOffice(kNewPhone);
    ASSERT_TRUE(kept.is_object()) << "the office keeps the customer under its phone";
    // A missing customerID falls back to 0 and is refused by the next check. From here on this
    // number finds the customer's orders, advance and settlement.
    const qint64 customerId = kept.value("customerID", Json(0)).get<qint64>();
    ASSERT_GT(customerId, 0);
    // Phone and tax number must match in the same row, and exactly one row may exist, so a
    // customer stored twice fails as well as one stored without its tax number.
    EXPECT_EQ(roadCount(QStringLiteral("SELECT COUNT(*) FROM customer_entity WHERE phone = '%1' AND gst_number = '%2'").arg(kNewPhone, kTaxNumber).toStdString()), 1)
        << "and the terminal too";
    roadShot("day3_c_customer_chosen");
    // The next pictures show their pages, not this step's confirmation.
    ASSERT_TRUE(roadAlertLeft(QStringLiteral("Customer added successfully."))) << roadTrace();

    // 2. The first sale, to that customer, in cash.
    const double firstTotal = holders.calculateCart().state().amountDetail.total();
    PaymentPage* payment = roadProceedToPayment(billing);
    ASSERT_NE(payment, nullptr) << roadTrace();
    payWhole(payment, "Cash");
    // The ASSERTs inside payWhole return only from payWhole. Without this line the test would go
    // on waiting for a sale that was never paid.
    if (HasFatalFailure()) return;
    // The order of the waits matters: the simulator's orders are read only after the sale is
    // reported saved and the success page is up. Read earlier, they could still lack this sale.
    ASSERT_TRUE(roadWaitSaved(holders.createOrder())) << roadSaveFailure(holders.createOrder());
    ASSERT_NE(roadWaitFor<OrderSuccessPage>(), nullptr) << roadTrace();
    ASSERT_EQ(ordersOf(customerId).size(), 1u) << "the sale is booked to the customer";
    EXPECT_EQ(ordersOf(customerId)[0]->value("paymentStatus", std::string()), "PAID");
    EXPECT_EQ(cents(ordersOf(customerId)[0]->value("grossBill", 0.0)), cents(firstTotal));
    roadShot("day3_d_first_sale");
    // The next sale has a billing page of its own. Step 4 therefore reads the state holders of
    // `second` and no longer those bound at the start.
    BillingPage* second = nextSale(billing);
    ASSERT_NE(second, nullptr) << roadTrace();

    // 3. The advance: the customers page, the customer found by phone, its
    // balance card's "Add Balance", 1500 typed and paid in cash.
    navigator().pushPage(CustomersPage::withBlocProvider(), QStringLiteral("/customers"));
    QLineEdit* search = nullptr;
    // When the page or its field is missing, `search` becomes null and the && stops there, so
    // f->isVisible() is reached only with a real field.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* page = roadShown<CustomersPage>();
        auto* f = page ? page->findChild<cart::CustomerSearchField*>() : nullptr;
        return (search = f ? f->searchField()->lineEdit() : nullptr) != nullptr && f->isVisible();
    })) << roadTrace();
    // The stored list paints its rows: the new customer's, found by its phone.
    CustomerListView* stored = nullptr;
    int listRow = -1;
    // Page and list are looked up afresh on each pass, as the list may be replaced while it loads.
    // A match leaves its list in `stored` and its row in `listRow` for the tap below. The phone is
    // searched for within the row's text, so other text around it does no harm.
    const auto rowOfPhone = [&] {
        auto* page = roadShown<CustomersPage>();
        stored = page ? page->listView() : nullptr;
        if (!stored) return false;
        for (int r = 0; r < stored->rowCount(); ++r) {
            if (rodi::testing::customerRowData(stored, r, CustomerTileDelegate::PhoneRole).toString().contains(kNewPhone)) {
                listRow = r;
                return true;
            }
        }
        return false;
    };
    // Two ways to the same customer: its row in the stored list if it appears within five seconds,
    // otherwise the search field and its result row. Both end on the customer's detail, where the
    // account chip is waited for.
    if (!zt_testing::spinUntil(rowOfPhone, 5000)) {
        typeByHand(search, kNewPhone);
        QWidget* result = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (result = roadShownNamed<QWidget>("customerResultRow")) != nullptr; }))
            << roadTrace();
        QTest::mouseClick(result, Qt::LeftButton);
    } else {
        ASSERT_TRUE(rodi::testing::tapCustomerRow(stored, listRow)) << roadTrace();
    }
    // The cast gives null both when nothing of that name appears in time and when it is not a push
    // button, so the one check below covers both.
    auto* chip = qobject_cast<QPushButton*>(roadWaitNamed("accountDetailChip", 15000));
    ASSERT_NE(chip, nullptr) << roadTrace();
    QTest::mouseClick(chip, Qt::LeftButton);
    roadShot("day3_e_customer_detail");
    roadWaitTopUpsOpen();
    roadClick("addBalanceButton");
    AddCustomerBalancePage* topUp = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (topUp = roadShown<AddCustomerBalancePage>()) != nullptr; }))
        << roadTrace();
    settle(100);
    topUp->numpad()->setFocus();
    // As fast as keys come: billing's scanner under the page holds none of them.
    scanNow += 500;
    for (QChar c : QStringLiteral("1500")) QTest::keyClick(topUp->numpad(), c.toLatin1());
    // Had the scanner under the page taken one of the keys, the field would hold fewer digits than
    // the four typed.
    EXPECT_EQ(topUp->amountField()->text(), "1500");
    roadShot("day3_f_top_up");
    QTest::keyClick(topUp->numpad(), Qt::Key_Return);
    PaymentPage* topUpPayment = nullptr;
    // Being on show is not enough: the tenders are read straight after this. On a page not yet
    // loaded "Credit Sale" would be missing simply because no tile exists, and the check below
    // would prove nothing.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        topUpPayment = roadShown<PaymentPage>();
        return topUpPayment && topUpPayment->paymentView() && topUpPayment->paymentView()->isLoaded();
    })) << roadTrace();
    EXPECT_FALSE(tenderCaptions(topUpPayment).contains(QStringLiteral("Credit Sale")))
        << "an advance is not paid on credit: " << tenderCaptions(topUpPayment).toStdString();
    payWhole(topUpPayment, "Cash");
    if (HasFatalFailure()) return;
    ASSERT_NE(roadWaitNamed("orderSuccessRoute", 30000), nullptr) << roadTrace();
    // The top-up is found by its own path, apart from the sales. One request for 1500 and one
    // credit note of 1500 together show that it was neither sent nor credited twice.
    const auto advances = office->requests("POST", QStringLiteral("v1/merchant/*/postAdvancePayment"));
    ASSERT_EQ(advances.size(), 1u) << "the top-up is posted once";
    const Json advance = Json::parse(advances[0].body.toStdString());
    EXPECT_EQ(advance["customerID"], customerId);
    EXPECT_EQ(advance["totalAmountPaid"], 1500.0);
    EXPECT_EQ(advance["paymentList"][0]["paymentType"], "PAYMENT_CASH");
    ASSERT_EQ(office->state().advanceCreditNotes[customerId].size(), 1u) << "credited once";
    EXPECT_EQ(office->state().advanceCreditNotes[customerId][0]["creditNoteBalance"], 1500.0);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return roadPrintedText().contains("Advance Payment"); }, 15000))
        << roadPrintedText().toStdString();
    roadShot("day3_g_top_up_paid");
    roadClick("orderSuccessMainButton");
    // The success page's main button has to take the top-up page away as well; only then is the
    // customer's detail in front again for the balance check.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<AddCustomerBalancePage>() == nullptr; })) << roadTrace();
    // The detail shows the raised balance.
    if (auto* again = qobject_cast<QPushButton*>(roadWaitNamed("accountDetailChip", 3000))) QTest::mouseClick(again, Qt::LeftButton);
    // The card is looked up on each pass and given time, since the detail may still be showing the
    // figure from before the top-up. The text is matched with its grouping comma, "1,500".
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        auto* card = roadShownNamed<CustomerBalanceCard>(QStringLiteral("customerBalanceCard"));
        return card && card->balanceText().contains(QStringLiteral("1,500"));
    }, 15000)) << roadTrace();
    roadShot("day3_h_balance_shown");
    // The customers page is taken off by its own route, which brings back the billing page opened
    // before it for the second sale.
    navigator().popRoute(navigator().routeOf(roadShown<CustomersPage>()));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<CustomersPage>() == nullptr; })) << roadTrace();

    // 4. The second sale, the customer chosen by phone, left on credit.
    BillingStateHolders& next = second->pageState().holders();
    // The same steps as for the first sale, but the phone is known by now, so the field must
    // answer with a result row where it offered to add a customer before.
    ASSERT_NO_FATAL_FAILURE(lineAndPhone(second));
    QWidget* row = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (row = roadShownNamed<QWidget>("customerResultRow")) != nullptr; }))
        << roadTrace();
    // A row shown inside a QListWidget has the list's viewport as its parent and the list as its
    // grandparent. The click then goes to the viewport at the row's centre, as geometry() is
    // relative to that parent. A row that is not in a list is clicked directly.
    QWidget* viewport = row->parentWidget();
    auto* list = viewport ? qobject_cast<QListWidget*>(viewport->parentWidget()) : nullptr;
    if (list) QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row->geometry().center());
    else QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return next.selectedCustomer().state().has_value(); })) << roadTrace();
    EXPECT_EQ(next.selectedCustomer().state()->phone, kNewPhone);
    const double creditTotal = next.calculateCart().state().amountDetail.total();
    PaymentPage* creditPayment = roadProceedToPayment(second);
    ASSERT_NE(creditPayment, nullptr) << roadTrace();
    roadShot("day3_i_credit_tenders");
    payWhole(creditPayment, "Credit Sale");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(roadWaitSaved(next.createOrder())) << roadSaveFailure(next.createOrder());
    ASSERT_NE(roadWaitFor<OrderSuccessPage>(), nullptr) << roadTrace();
    ASSERT_EQ(ordersOf(customerId).size(), 2u) << "the credit sale is booked to the customer";
    // The customer has two orders and the first was found PAID above, so the one that is not PAID
    // must be the credit sale. If both were PAID the pointer stays null and the next check stops
    // the test.
    const Json* onCredit = nullptr;
    for (const Json* order : ordersOf(customerId)) {
        if (order->value("paymentStatus", std::string()) != "PAID") onCredit = order;
    }
    ASSERT_NE(onCredit, nullptr);
    EXPECT_EQ(onCredit->value("paymentStatus", std::string()), "UNPAID");
    // The credit sale still carries a payment line, of the credit type; its status, not a missing
    // payment, marks it as unpaid.
    EXPECT_EQ((*onCredit)["paymentList"][0].value("paymentType", std::string()), "PAYMENT_CREDIT");
    EXPECT_EQ(cents(onCredit->value("grossBill", 0.0)), cents(creditTotal));
    // The order's number is copied out because `onCredit` points into the simulator's storage,
    // while the number is needed through the settlement below.
    const QString creditOrderId = QString::fromStdString(onCredit->value("orderID", std::string()));
    roadShot("day3_j_credit_sale");
    BillingPage* third = nextSale(second);
    ASSERT_NE(third, nullptr) << roadTrace();

    // 5. The on-credit page: the customer's phone, the one unpaid sale ticked,
    // its whole due paid in cash.
    auto* onCreditPage = new OnCreditPage(OnCreditPageOptions{});
    // The page is kept by plain pointer and read again at the very end of the test, so it has to
    // stay on the navigator's stack beneath the payment and success pages.
    navigator().pushPage(onCreditPage, QStringLiteral("/on-credit"));
    QLineEdit* creditSearch = onCreditPage->searchField()->lineEdit();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return creditSearch->isVisible(); })) << roadTrace();
    typeByHand(creditSearch, kNewPhone);
    QTest::keyClick(creditSearch, Qt::Key_Return);
    // The state has to be a finished list and the list has to hold one card. The cash sale of the
    // same customer is paid and must not be among them.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<UnpaidOrdersListResult>(onCreditPage->cubit()->state()) &&
               onCreditPage->cards().size() == 1;
    }, 20000)) << roadTrace();
    EXPECT_EQ(onCreditPage->cards()[0]->idButton()->text(), creditOrderId);
    // The card is ticked from the keyboard, with focus and Space. The settle button being enabled
    // afterwards shows that the tick was taken.
    onCreditPage->cards()[0]->setFocus();
    QTest::keyClick(onCreditPage->cards()[0], Qt::Key_Space);
    ASSERT_TRUE(onCreditPage->settleButton()->isEnabled());
    roadShot("day3_k_on_credit");
    QTest::mouseClick(onCreditPage->settleButton(), Qt::LeftButton);
    SettleAmountDialog* amount = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (amount = roadShown<SettleAmountDialog>()) != nullptr; })) << roadTrace();
    EXPECT_EQ(cents(amount->amountField()->text().toDouble()), cents(creditTotal)) << "the whole due, offered";
    // Return accepts the offered amount unchanged, so the settlement is for the whole credit sale.
    QTest::keyClick(amount->numpad(), Qt::Key_Return);
    PaymentPage* settlePayment = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        settlePayment = roadShown<PaymentPage>();
        return settlePayment && settlePayment->paymentView() && settlePayment->paymentView()->isLoaded();
    })) << roadTrace();
    payWhole(settlePayment, "Cash");
    if (HasFatalFailure()) return;
    // The success route is kept because the end of the test pops exactly this one to come back to
    // the on-credit page.
    QWidget* settled = roadWaitNamed("orderSuccessRoute", 30000);
    ASSERT_NE(settled, nullptr) << roadTrace();
    roadShot("day3_l_settled");
    const auto settlements = postedBodies("v1/merchant/3/creditSettlement");
    ASSERT_EQ(settlements.size(), 1u) << "settled once";
    // The settlement names the credit sale alone. The paid cash sale of the same customer must not
    // appear in the array, so the whole array is compared and not just its first entry.
    EXPECT_EQ(settlements[0]["orderIDArray"], Json::array({creditOrderId.toStdString()}));
    EXPECT_EQ(cents(settlements[0]["totalAmountPaid"].get<double>()), cents(creditTotal));
    EXPECT_EQ(settlements[0]["customerID"], customerId);
    EXPECT_EQ(settlements[0]["paymentList"][0]["paymentType"], "PAYMENT_CASH");
    EXPECT_EQ(cents(office->state().creditSettled[creditOrderId]), cents(creditTotal)) << "nothing left due";

    // The customer as the office holds it at the end of the day: two sales,
    // the advance of 1500 on its account, nothing on credit.
    EXPECT_EQ(office->state().orders.size(), 2u) << "booked once each";
    // Counted a second time at the end of the day: a customer or an advance sent again by a later
    // step would pass the earlier checks and fail here.
    EXPECT_EQ(postedBodies("v1/merchant/3/createSingleCustomerApp").size(), 1u);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/postAdvancePayment")).size(), 1u);
    EXPECT_EQ(office->state().advanceCreditNotes[customerId].size(), 1u);
    zt_core::CustomerSearchRequest lookup;
    lookup.mobile = kNewPhone;
    // This goes through the terminal's own network client instead of reading the simulator's
    // state, so the answer's journey and its decoding are checked along with the figure.
    const auto answered =
        zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_network::ApiService>()->searchCustomer(11, lookup));
    ASSERT_TRUE(answered.data && answered.data->customers.size() == 1u) << "the office's search finds the customer";
    // The advance is still whole: the first sale was paid in cash, the second on credit and the
    // settlement in cash, so nothing has drawn on the 1500.
    EXPECT_DOUBLE_EQ(answered.data->customers.front().balance, 1500) << "its advance, as the office holds it";
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0) << "nothing left to send";
    // Back on the on-credit page the customer owes nothing.
    zt_core::AppNavigator::pop(settled);
    // The empty list counts only together with a finished result and a visible page, as there
    // could also be no cards while the page is still loading.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<UnpaidOrdersListResult>(onCreditPage->cubit()->state()) &&
               onCreditPage->isVisible() && onCreditPage->cards().empty();
    }, 20000)) << roadTrace();
    roadShot("day3_m_nothing_due");
}

// The online orders on the same terminal's day: the food aggregator's and
// the marketplace's, on the simulator as scripts/run starts it.
class DayRoadOnlineOrderTest : public DayRoadCustomersTest {
protected:
    // Banners are reached through static lookups and not through a page, so one left behind could
    // turn up in the next test's banners(). They are deleted after the root is closed and before
    // the base fixture is torn down. A key without a banner gives null, which delete accepts.
    void TearDown() override {
        closeRoot();
        for (const QString& key : OrderNotificationBanner::arrivalOrder()) delete OrderNotificationBanner::bannerOf(key);
        DayRoadCustomersTest::TearDown();
    }
    // The banners that still exist, in order of arrival; keys whose banner is already gone are
    // left out, so an empty result means that none is left.
    std::vector<OrderNotificationBanner*> banners() const {
        std::vector<OrderNotificationBanner*> shown;
        for (const QString& key : OrderNotificationBanner::arrivalOrder()) {
            if (auto* banner = OrderNotificationBanner::bannerOf(key)) shown.push_back(banner);
        }
        return shown;
    }
    // Several buttons of one name may exist while a pane is rebuilt, so the first visible one is
    // returned. Null means the action is not offered at present, which the callers wait on.
    static QPushButton* orderAction(QWidget* in, const char* key) {
        for (auto* b : in->findChildren<QPushButton*>(QStringLiteral("onlineOrderAction_") + QLatin1String(key))) {
            if (b->isVisible()) return b;
        }
        return nullptr;
    }
    // Captions of the visible actions in child order, disabled ones included. The tests compare
    // whole lists, so an extra, missing or moved button fails them.
    static QStringList orderActions(QWidget* in) {
        QStringList labels;
        for (auto* b : in->findChildren<QPushButton*>()) {
            if (b->objectName().startsWith(QStringLiteral("onlineOrderAction_")) && b->isVisible()) labels << b->text();
        }
        return labels;
    }
    // The order's row in the page's list, tapped; its detail in the pane.
    OnlineOrderDetailWidget* openOrder(OnlineOrdersPage* page, const QString& id, const char* status) {
        auto* list = page->findChild<QListView*>(QStringLiteral("onlineOrdersList"));
        auto* rows = list ? dynamic_cast<OnlineOrderRowsModel*>(list->model()) : nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] { return rows && rows->rowOfId(id) >= 0 && list->isVisible(); }, 20000))
            << roadTrace();
        // The EXPECT above records a failure but does not leave the function, so the same
        // condition is tested again before a row that does not exist is used. The caller sees
        // null.
        if (!rows || rows->rowOfId(id) < 0) return nullptr;
        const QModelIndex index = rows->index(rows->rowOfId(id), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        // Both id and status are required, because the pane may still show another order or this
        // order's earlier state. The status is compared without regard to case, as it appears in
        // more than one spelling on this road.
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            return page->detailView() && page->detailView()->order().proformaInvoiceId == id &&
                   page->detailView()->order().status.compare(QLatin1String(status), Qt::CaseInsensitive) == 0;
        }, 20000)) << status << " " << roadTrace();
        settle(50);
        return page->detailView();
    }
    // The tap that bills the page's online order, the sale saved and its
    // success shown (pictured as `shot`): the order's one sale the simulator
    // recorded, or null.
    zt_core::Json billOnce(OnlineOrdersPage* page, QPushButton* tap, const QString& id, const char* shot) {
        QTest::mouseClick(tap, Qt::LeftButton);
        // The function returns a value, so gtest's fatal ASSERTs cannot be used in it. A failure
        // is added by hand and a null Json returned, which the callers catch with is_object().
        if (!roadWaitSaved(*page->createOrder())) {
            ADD_FAILURE() << roadSaveFailure(*page->createOrder());
            return zt_core::Json();
        }
        if (roadWaitFor<OrderSuccessPage>() == nullptr) {
            ADD_FAILURE() << roadTrace();
            return zt_core::Json();
        }
        roadShot(QString::fromLatin1(shot));
        // The posts are counted only after the save and the success page. None means the sale was
        // not sent and two that it was sent twice; either way the result is null and the caller
        // stops.
        const std::vector<zt_core::Json> sales = salesOf(id);
        EXPECT_EQ(sales.size(), 1u);
        return sales.size() == 1u ? sales.front() : zt_core::Json();
    }
    // A member, so that the folder outlives the second till's process, which is a local of the
    // test body and ends with it.
    zt_testing::TempFolder secondTillFolder;
    // Finds sales by the online order's id in their PINumber. It looks at what was posted, not at
    // what the simulator booked, so a refused second attempt from any till would count here too.
    std::vector<zt_core::Json> salesOf(const QString& onlineOrder) const {
        std::vector<zt_core::Json> sales;
        for (const auto& body : postedBodies("v1/merchant/*/order")) {
            if (body.is_object() && body.value("PINumber", std::string()) == onlineOrder.toStdString()) sales.push_back(body);
        }
        return sales;
    }
};

// Two online orders go from arrival to bill. The aggregator's is accepted whole and billed on
// dispatch while a second till holds an older copy of it; the marketplace's, two of one product
// and one of another, is billed as one of each. Both share the simulator's order store, so the
// final count is two.
TEST_F(DayRoadOnlineOrderTest, AnAggregatorOrderAndAMarketplaceOrderAcceptedInPartAreEachBilledOnceForWhatWasAccepted) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    BillingPage* billing = openBillingThroughCounter();
    ASSERT_NE(billing, nullptr) << roadTrace();
    // The terminal listens on the store's realtime channel.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // The order below is announced over this channel, so the signed-in connection has to stand
        // first; otherwise the banner could be missed.
        for (const auto& handshake : office->socketHandshakes()) {
            if (handshake.channel == u"/ws" && handshake.bearer) return true;
        }
        return false;
    }, 20000)) << roadTrace();
    settle(200);

    // 1. The aggregator's order arrives: its banner over the sale.
    const QString id = office->arriveOnlineOrder(11);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banners().size() == 1; }, 20000)) << roadTrace();
    OrderNotificationBanner* banner = banners().front();
    EXPECT_EQ(banner->key(), id);
    roadShot("day4_a_banner");
    // Reads the status posts anew at each call. They pile up over the road: entry 0 is the
    // acceptance and entry 1 the food-ready change.
    const auto acceptance = [&] { return postedBodies("v1/urbanpiper/3/onlineOrderStatusUpdate"); };
    QTest::mouseClick(banner->findChild<QPushButton*>(QStringLiteral("orderBannerAccept")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banners().empty(); }, 10000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return acceptance().size() == 1; })) << roadTrace();
    EXPECT_EQ(acceptance()[0]["proformaInvoiceID"], id.toStdString());
    EXPECT_EQ(acceptance()[0]["orderStatus"], "Acknowledged");
    EXPECT_EQ(acceptance()[0]["productCount"], 2);
    // The status was posted as "Acknowledged", so it is put in upper case before it is compared.
    EXPECT_EQ(backoffice_sim::onlineOrderStatusNow(office->state(), id).toUpper(), "ACKNOWLEDGED");

    // 2. The online orders page, the aggregator's tab, the order: food ready.
    // From the sale's drawer (the store's marketplace section lists the same page).
    ASSERT_NO_FATAL_FAILURE(roadDrawerEntry("billingDrawerButton", "Unicommerce", QStringLiteral("Online Orders")));
    OnlineOrdersPage* page = roadWaitFor<OnlineOrdersPage>(20000);
    ASSERT_NE(page, nullptr) << roadTrace();
    auto* aggregatorTab = qobject_cast<QPushButton*>(roadWaitNamed("onlineOrdersAggregatorTab"));
    ASSERT_NE(aggregatorTab, nullptr) << roadTrace();
    QTest::mouseClick(aggregatorTab, Qt::LeftButton);
    OnlineOrderDetailWidget* view = openOrder(page, id, "Acknowledged");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(orderActions(view), QStringList({"Food Ready", "Print KOT"}));
    EXPECT_EQ(view->order().items.size(), 2u);
    roadShot("day4_b_acknowledged");
    // The alerts already there are remembered, so that an older one is not taken for the answer to
    // this tap; the loop below skips them by pointer.
    const QList<zt_widgets::VexalAlert*> alertsBefore = scope->findChildren<zt_widgets::VexalAlert*>();
    QTest::mouseClick(orderAction(view, "food_ready"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return acceptance().size() == 2; })) << roadTrace();
    EXPECT_EQ(acceptance()[1]["orderStatus"], "Food Ready") << "its status food ready, sent";
    // The page tells the change as a success, not in an error's red.
    zt_widgets::VexalAlert* told = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (auto* alert : scope->findChildren<zt_widgets::VexalAlert*>()) {
            if (alertsBefore.contains(alert)) continue;
            auto* title = alert->findChild<QLabel*>(QStringLiteral("alertTitle"));
            if (alert->isVisible() && title && title->text() == QLatin1String("The order was updated successfully."))
                told = alert;
        }
        return told != nullptr;
    })) << roadTrace();
    EXPECT_EQ(told->type(), zt_core::AlertType::success);

    // 3. The aggregator assigns a rider: the order is dispatched, and so billed.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // No tap leads to this state: the change comes from the aggregator's side of the
        // simulator, and the open detail has to follow it by itself.
        return page->detailView() && page->detailView()->order().status.compare("ASSIGNED", Qt::CaseInsensitive) == 0;
    }, 20000)) << roadTrace();
    // The detail is fetched from the page again after a status change, because the earlier widget
    // may have been replaced.
    view = page->detailView();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return orderAction(view, "dispatch") != nullptr; })) << roadTrace();
    roadShot("day4_c_assigned");
    // The store's second till, a process of its own, has the order open too.
    rodi_testing::DiningTerminalProcess secondTill(*office, secondTillFolder.path() + QStringLiteral("/till-1102"),
                                                   QStringLiteral("1102"), QStringLiteral("11"),
                                                   printerHost + QStringLiteral(":%1").arg(printerPort),
                                                   QStringLiteral("3"), {QStringLiteral("--no-layout")});
    ASSERT_TRUE(secondTill.ready()) << secondTill.whyNotReady();
    // The second till opens the order before the first one dispatches it. That leaves it holding
    // the order as ASSIGNED, the outdated copy that step 4 depends on.
    const zt_core::Json opened = secondTill.command(QStringLiteral("online-open ") + id);
    ASSERT_EQ(opened.value("status", std::string()), "ASSIGNED") << opened.dump();
    // Dispatch only raises a confirmation. The tap that bills is the one on the confirming button,
    // so that button is what billOnce receives.
    QTest::mouseClick(orderAction(view, "dispatch"), Qt::LeftButton);
    auto* confirm = qobject_cast<QPushButton*>(roadWaitNamed("alertPositiveButton"));
    ASSERT_NE(confirm, nullptr) << roadTrace();
    roadShot("day4_d_dispatch_confirm");
    const Json sale = billOnce(page, confirm, id, "day4_e_billed");
    ASSERT_TRUE(sale.is_object()) << "billed once";
    // Only one online order has arrived so far, so the front entry is this one. It is copied and
    // gives the product that the sale's first line must carry.
    const zt_core::Json detail = office->state().arrivedOnlineOrders.front();
    ASSERT_EQ(sale["productsList"].size(), 2u) << sale.dump();
    EXPECT_EQ(sale["productsList"][0]["productID"], detail["lines"][0]["productID"]);
    EXPECT_EQ(sale["productsList"][0]["quantity"], 2.0);
    EXPECT_EQ(backoffice_sim::onlineOrderStatusNow(office->state(), id), "DISPATCHED");
    EXPECT_EQ(office->state().orders.size(), 1u);
    // Paid at the aggregator under a mode the store has: the sale's payment
    // line carries that mode's account, and no "not configured" is said.
    ASSERT_EQ(sale["paymentList"].size(), 1u) << sale.dump();
    EXPECT_EQ(sale["paymentList"][0].value("paymentType", std::string()), "PAYMENT_UPI");
    // A payment line without an account would read as -1 and fail, so a missing account is caught
    // as well as a wrong one.
    EXPECT_EQ(sale["paymentList"][0].value("accountId", Json(-1)), Json(42)) << sale["paymentList"][0].dump();
    EXPECT_FALSE(snackBars().join(QLatin1Char(' ')).contains(QStringLiteral("not configured"))) << roadTrace();

    // 4. The second till bills the order it had open: its bill stops, the
    // order having moved on, and sends nothing.
    const std::size_t posts = office->requests("POST", QStringLiteral("v1/merchant/*/order")).size();
    // The default for "billed" is true, so an answer that lacks the field fails the check instead
    // of passing as not billed.
    const zt_core::Json stale = secondTill.command(QStringLiteral("online-bill ") + id, 60000);
    EXPECT_EQ(stale.value("billed", true), false) << stale.dump();
    EXPECT_TRUE(QString::fromStdString(stale.dump()).contains(QString::fromLatin1(kOnlineOrderChangedElsewhere)))
        << stale.dump();
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), posts) << "nothing sent";
    // Opened afresh and billed again: the back office refuses the second sale.
    const zt_core::Json fresh = secondTill.command(QStringLiteral("online-open ") + id);
    EXPECT_EQ(fresh.value("status", std::string()), "DISPATCHED") << fresh.dump();
    const zt_core::Json again = secondTill.command(QStringLiteral("online-bill ") + id, 60000);
    EXPECT_EQ(again.value("billed", true), false) << again.dump();
    EXPECT_TRUE(QString::fromStdString(again.dump()).contains(QString::fromLatin1(kOnlineOrderAlreadyBilled)))
        << again.dump();
    EXPECT_EQ(office->state().orders.size(), 1u) << "billed once";
    // The count above says there is one sale; this says whose it is, by matching its PINumber to
    // the online order.
    const auto booked = std::count_if(office->state().orders.begin(), office->state().orders.end(), [&](const auto& entry) {
        return entry.second.body.value("PINumber", std::string()) == id.toStdString();
    });
    EXPECT_EQ(booked, 1) << "one sale of the online order on the back office";

    // 5. The marketplace's order arrives: two of one product, one of another.
    // Back on the online orders page, from the sale's success.
    const QString marketplaceId = office->arriveMarketplaceOrder(11);
    roadClick("orderSuccessMainButton");
    OnlineOrdersPage* orders = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (orders = roadShown<OnlineOrdersPage>()) != nullptr; }, 20000))
        << roadTrace();
    auto* webStoreTab = qobject_cast<QPushButton*>(roadWaitNamed("onlineOrdersWebStoreTab"));
    ASSERT_NE(webStoreTab, nullptr) << roadTrace();
    QTest::mouseClick(webStoreTab, Qt::LeftButton);
    view = openOrder(orders, marketplaceId, "PLACED");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(orderActions(view), QStringList({"Accept", "Reject"}));
    ASSERT_EQ(view->order().items.size(), 2u);
    // Taken from the lines before anything is accepted, since the detail is replaced as the status
    // changes. The first line (two ordered) will be cut to one and the second (one ordered) stays
    // whole; the prices are for a single piece.
    const qint64 shortProduct = view->order().items[0].productId;
    const qint64 wholeProduct = view->order().items[1].productId;
    const double shortPrice = view->order().items[0].productBasePrice;
    const double wholePrice = view->order().items[1].productBasePrice;
    roadShot("day4_f_marketplace_placed");

    // Accepted with its first line one short, by the keyboard on the line's
    // stepper; the short line's reason is the store's first.
    QTest::mouseClick(orderAction(view, "accept"), Qt::LeftButton);
    PartialAcceptDialog* partial = roadWaitFor<PartialAcceptDialog>();
    ASSERT_NE(partial, nullptr) << roadTrace();
    settle(50);
    ASSERT_EQ(partial->rows().size(), 2u);
    // The dialog opens with everything accepted, so the first line starts at its ordered quantity
    // of 2.
    EXPECT_EQ(partial->rows()[0].accepted, 2.0);
    auto* shortRow = partial->findChild<QWidget*>(QStringLiteral("partialAcceptRow_0"));
    ASSERT_NE(shortRow, nullptr);
    shortRow->findChild<QPushButton*>(QStringLiteral("partialAcceptMinus"))->setFocus();
    // The key is sent to the widget that really has the focus and not straight to the button, so
    // the check also covers the focus being on the stepper. One press takes the line from 2 to 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus);
    ASSERT_EQ(partial->rows()[0].accepted, 1.0) << roadTrace();
    auto* reason = shortRow->findChild<ReasonChip*>();
    // The reason chip is waited for only after the line has been made short, as that is when a
    // reason is needed.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return reason && reason->isVisible(); })) << roadTrace();
    // Read while the dialog is open; the same text is expected as rejectReason in the posted list.
    const QString reasonText = reason->text();
    roadShot("day4_g_accepted_in_part");
    // The focus leaves the stepper first, so that Return confirms the dialog and does not act on
    // the minus button.
    partial->setFocus();
    QTest::keyClick(partial, Qt::Key_Return);
    const auto marketplaceChanges = [&] { return postedBodies("v1/merchant/3/updateOnlineOrderStatusZT"); };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return marketplaceChanges().size() == 1; })) << roadTrace();
    const Json acceptedInPart = marketplaceChanges()[0];
    EXPECT_EQ(acceptedInPart["proformaInvoiceID"], marketplaceId.toStdString());
    EXPECT_EQ(acceptedInPart["orderStatus"], "Accepted");
    // The texts are compared, so field order and number format count too. The first line reads
    // ordered 2, accepted 1, rejected 1 with a reason; the second 1, 1 and 0 with no reason field
    // at all. Each arg() fills the lowest marker left, so %3 is the reason although it stands
    // before %2.
    EXPECT_EQ(acceptedInPart["itemTrackerList"].dump(),
              QStringLiteral(R"([{"PISubID":1,"productID":%1,"sku":"-1","quantityOrdered":2.0,"quantityAccepted":1.0,)"
                             R"("quantityRejected":1.0,"rejectReason":"%3"},{"PISubID":2,"productID":%2,"sku":"-1",)"
                             R"("quantityOrdered":1.0,"quantityAccepted":1.0,"quantityRejected":0.0}])")
                  .arg(shortProduct)
                  .arg(wholeProduct)
                  .arg(reasonText)
                  .toStdString())
        << "the item tracker list: the first line one short with its reason, the second whole";

    // Accepted: the invoice waits for the tracker's package code.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return orders->detailView() && orders->detailView()->order().proformaInvoiceId == marketplaceId &&
               orders->detailView()->order().status.compare(QLatin1String("Accepted"), Qt::CaseInsensitive) == 0;
    }, 20000)) << roadTrace();
    view = orders->detailView();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return orderAction(view, "track_order") != nullptr; })) << roadTrace();
    EXPECT_EQ(orderActions(view), QStringList({"Create Invoice", "Track Order"}));
    // The button is already listed but must not be usable yet: invoicing waits for the tracking
    // step that follows.
    EXPECT_FALSE(orderAction(view, "create_invoice")->isEnabled());
    EXPECT_EQ(view->order().items[0].quantityAccepted, 1) << "the office keeps the accepted quantities";
    QTest::mouseClick(orderAction(view, "track_order"), Qt::LeftButton);
    TrackerInfoDialog* tracker = roadWaitFor<TrackerInfoDialog>();
    ASSERT_NE(tracker, nullptr) << roadTrace();
    // The dialog can be open before its answer has arrived. The package code's row is the sign
    // that it has, and that code is what lets the invoice be made.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return tracker->findChild<QWidget*>(QStringLiteral("trackerRow_shippingPackageCode")) != nullptr;
    }, 20000)) << roadTrace();
    roadShot("day4_h_tracked");
    QTest::mouseClick(tracker->findChild<QPushButton*>(QStringLiteral("trackerClose")), Qt::LeftButton);
    QPushButton* invoice = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // Looked up from the page on each pass, since the detail may be rebuilt when the package
        // code comes in; a button kept from before could be a stale one.
        invoice = orders->detailView() ? orderAction(orders->detailView(), "create_invoice") : nullptr;
        return invoice && invoice->isEnabled();
    })) << roadTrace();

    // Billed for what was accepted: one of each.
    const Json marketplaceSale = billOnce(orders, invoice, marketplaceId, "day4_i_marketplace_billed");
    ASSERT_TRUE(marketplaceSale.is_object()) << "billed once";
    ASSERT_EQ(marketplaceSale["productsList"].size(), 2u) << marketplaceSale.dump();
    EXPECT_EQ(marketplaceSale["productsList"][0]["productID"], shortProduct);
    EXPECT_EQ(marketplaceSale["productsList"][0]["quantity"], 1.0) << "the short line billed for the one accepted";
    EXPECT_EQ(marketplaceSale["productsList"][1]["productID"], wholeProduct);
    EXPECT_EQ(marketplaceSale["productsList"][1]["quantity"], 1.0);
    // One piece of each line, so the bill is the sum of the two single prices. Billed as ordered
    // it would be twice the first price plus the second.
    EXPECT_EQ(zt_core::toMinorUnits(marketplaceSale["grossBill"].get<double>()),
              zt_core::toMinorUnits(shortPrice + wholePrice));
    EXPECT_EQ(backoffice_sim::onlineOrderStatusNow(office->state(), marketplaceId), "INVOICED");
    // One sale for each online order; the second till's two attempts have added none.
    EXPECT_EQ(office->state().orders.size(), 2u) << "the two online orders, each booked once";
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0) << "nothing left to send";
    // Its receipt prints with the mode it was paid under.
    const QString billNumber = QString::fromStdString(marketplaceSale.value("orderID", std::string()));
    // This has to come before the wait below, because contains() is true for an empty text and the
    // receipt check would then pass without the number.
    ASSERT_FALSE(billNumber.isEmpty()) << marketplaceSale.dump();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const QString printed = roadPrintedText();
        return printed.contains(billNumber) && printed.contains(QStringLiteral("UPI"));
    }, 30000)) << roadPrintedText().toStdString();
    // and the till records that print once the printer has answered.
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        // The column is filled only after the print is done, later than the text reaches the
        // printer, so it is polled separately from the printed text.
        return roadCount(QStringLiteral("SELECT COUNT(*) FROM updated_order_information_entity WHERE order_i_d = '%1' "
                                        "AND num_receipt_prints IS NOT NULL").arg(billNumber).toStdString()) >= 1;
    }, 30000));
}
