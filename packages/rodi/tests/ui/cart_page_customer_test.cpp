// The retail cart page's customer section and sales documents by what the
// cashier reads and what reaches the back office: the progress of a GST
// check, the customer field's offers and its choice sheet by their texts, a
// document refused for a customer without id, and a quotation being edited
// saved as an update of that quotation.

#include <QApplication>

#include "cart_page_fixture.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_logging/engine/guarded_zone.h"

namespace {

// The labels of that name on screen now, wherever they are shown.
QStringList cartCustomerShownLabels(const char* name) {
    // Looks through each widget of the application, not one page's children, so a text is found in
    // whichever window or overlay shows it. Hidden labels are left out, so an empty list means
    // that no label of that name is on screen at this moment.
    QStringList out;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* label = qobject_cast<QLabel*>(w);
        if (label && label->objectName() == QLatin1String(name) && label->isVisible()) out << label->text();
    }
    return out;
}

// Holds a fake answer back until the test opens it.
struct CartCustomerAnswerGate {
    // Starts closed, so a lookup that waits on the gate stays pending until the test sets this to
    // true.
    bool opened = false;
    // Looks at the flag every 5 ms and returns at once if it is already open. The coroutine reads
    // the member through the gate, so the gate has to outlive the wait; the test shares it with
    // the fake lookup for that reason.
    QCoro::Task<void> wait() {
        while (!opened) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    }
};

// Fills in just the id, name and phone; the other fields keep their defaults. The name is read as
// UTF-8 and the phone as Latin-1.
zt_core::SearchCustomerResult cartCustomerOnline(qint64 id, const char* name, const char* phone) {
    zt_core::SearchCustomerResult r;
    r.customerId = id;
    r.fullName = QString::fromUtf8(name);
    r.phone = QString::fromLatin1(phone);
    return r;
}

}  // namespace

// Holds the fake lookup at the gate so that the progress can be read while the check is surely
// unfinished, then opens the gate and looks at what is left on screen and in the customer holder.
TEST_F(CartPageRoad, TheGstCheckOfACompanyCustomerShowsItsProgressUntilItAnswers) {
    prefs()->putInt(QStringLiteral("enableGSTValidation"), 1);
    add(catalogue(0));
    auto gate = std::make_shared<CartCustomerAnswerGate>();
    CartPageServices services = pageServices();
    // Answers with a positive status and nothing else filled in, but not before the gate opens.
    // The gate is captured by value, so the lambda keeps its own share of it.
    services.gstLookup = [gate](zt_core::GstDetailRequest) -> QCoro::Task<zt_core::Resource<zt_core::GstDetailsResponse>> {
        co_await gate->wait();
        zt_core::GstDetailsResponse ok;
        ok.status = true;
        co_return zt_core::Result<zt_core::GstDetailsResponse>{ok};
    };
    CartPage* page = embed({}, services);
    zt_core::SelectedCustomer company;
    company.id = 41;
    company.firstName = QStringLiteral("Demo Traders");
    company.phone = QStringLiteral("9800000041");
    company.gstNumber = QStringLiteral("29ABCDE1234F1Z5");
    page->addCustomerToCart(company, true);
    // The gate is still closed here. Opening it before this wait could let the progress come and
    // go between two looks.
    ASSERT_TRUE(spinUntil([] { return cartCustomerShownLabels("progressText").contains(QStringLiteral("Fetching GST details")); }, 3000))
        << cartCustomerShownLabels("progressText").join('|').toStdString();
    shoot("cart_page_gst_progress.png", 100);
    gate->opened = true;
    // The pending id is awaited first because the checks below look once, without a wait of their
    // own.
    ASSERT_TRUE(spinUntil([&] { return !page->pendingGstCustomerId(); }, 3000));
    settle();
    // Asked twice on purpose: the helper reports its own state, and the label search reports what
    // is really visible.
    EXPECT_FALSE(zt_core::ProgressHelper::isShowing());
    EXPECT_TRUE(cartCustomerShownLabels("progressText").isEmpty());
    ASSERT_TRUE(holders->selectedCustomer().state().has_value());
    // A good answer must leave the customer in place, under the same id 41.
    EXPECT_EQ(holders->selectedCustomer().state()->id, 41);
}

TEST_F(CartPageRoad, TheCustomerFieldSaysWhatItOffersAndTheSheetLetsThePickChoose) {
    host = saleHostPage();
    // Shared with the lambda below, which reads it at each call, so a case can switch the field
    // between online and offline without building a new one.
    auto online = std::make_shared<bool>(true);
    auto serverAnswers = std::make_shared<std::vector<zt_core::SearchCustomerResult>>();
    CustomerSearchServices services = CustomerSearchServices::fromLocator();
    services.addCustomerOnline = [online] { return *online; };
    // Ignores both arguments and returns a copy of whatever the test has put in the shared list by
    // then; the list is still empty while the texts below are checked.
    services.online = [serverAnswers](QString, QString) -> QCoro::Task<std::vector<zt_core::SearchCustomerResult>> {
        co_return *serverAnswers;
    };
    services.storeOnline = [](QString) -> QCoro::Task<void> { co_return; };
    services.storeId = [] { return std::optional<QString>(QStringLiteral("11")); };
    std::vector<zt_core::SearchCustomerResult> picked;
    CustomerSearchField::Options o;
    // Just records the result, so an empty list proves that nothing has been taken yet.
    o.onResultSelected = [&picked](const zt_core::SearchCustomerResult& r) { picked.push_back(r); };
    auto* field = new CustomerSearchField(o, services, host);
    field->resize(600, 90);
    field->show();

    // What the empty result offers, by the texts the cashier reads.
    struct Case {
        const char* text;
        bool online;
        QStringList titles;
    } cases[] = {{"98765 43210", true, {"Add New Customer", "Search online"}},
                 {"98765 43210", false, {"Add New Customer"}},
                 {"98765432", true, {"Add New Customer"}},
                 {"Ravi", true, {"Add New Customer"}}};
    // The online offer needs both a full number and a connection: "98765 43210" has ten digits
    // despite its space and gets both titles when online, but one when offline. The eight digits
    // of "98765432" and the name "Ravi" get one title even when online.
    for (const Case& c : cases) {
        *online = c.online;
        // The test owns the built widget, so each turn deletes its own and no label of an earlier
        // case is read again.
        std::unique_ptr<QWidget> empty(field->buildEmptyResult(QString::fromUtf8(c.text)));
        ASSERT_NE(empty, nullptr);
        QStringList titles;
        for (QLabel* label : empty->findChildren<QLabel*>()) {
            // Keeps the two offer titles and skips other labels. The lists are compared in order,
            // so adding a customer has to come before searching online.
            if (label->objectName() == u"addCustomerTitle" || label->objectName() == u"customerSearchOnlineTitle") {
                titles << label->text();
            }
        }
        EXPECT_EQ(titles, c.titles) << c.text << " online " << c.online;
    }

    // Two customers online: the "Select customer" sheet lists both and the
    // one tapped is taken.
    *online = true;
    *serverAnswers = {cartCustomerOnline(77, "Ravi Kumar", "9876543210"), cartCustomerOnline(78, "Ravi Shankar", "9876543210")};
    // Started without being awaited, because the test itself has to click in the sheet that this
    // search opens.
    zt_logging::runGuarded(field->searchOnline(QStringLiteral("9876543210")), QStringLiteral("test"));
    QWidget* sheet = nullptr;
    // The condition also stores the sheet it finds, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(spinUntil([&] { return (sheet = visibleOverlay("selectCustomerSheet")) != nullptr; }, 3000));
    settle(50);
    auto* title = sheet->findChild<QLabel*>(QStringLiteral("selectCustomerTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Select customer"));
    const auto options = sheet->findChildren<QPushButton*>(QStringLiteral("selectCustomerOption"));
    // Has to stop the test on a wrong count, since the second option is taken by index further
    // down.
    ASSERT_EQ(options.size(), 2);
    QStringList names;
    for (QLabel* label : sheet->findChildren<QLabel*>()) {
        // The prefix, with its space, picks the two customers' names out of the sheet's other
        // labels, such as its title.
        if (label->text().startsWith(QStringLiteral("Ravi "))) names << label->text();
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Ravi Kumar")) && names.contains(QStringLiteral("Ravi Shankar")))
        << names.join('|').toStdString();
    shoot("cart_customer_select_sheet.png", 50);
    EXPECT_TRUE(picked.empty()) << "nothing taken before the choice";
    // The second option is clicked, not the first, so taking the first match by default would give
    // 77 and fail against the expected 78.
    QTest::mouseClick(options.at(1), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !picked.empty(); }, 3000));
    EXPECT_EQ(picked.front().customerId, 78);
    // Waited for separately, as the pick may be reported before the progress has gone.
    EXPECT_TRUE(spinUntil([] { return !zt_core::ProgressHelper::isShowing(); }, 3000));
}

// A customer whose id is 0 is no customer for a sales document, whatever the
// sale's own preference says.
TEST_F(CartPageRoad, ADocumentForACustomerOfIdZeroIsRefusedWithTheWarning) {
    CartPageServices services = pageServices();
    int forms = 0;
    // Counts how often the details form is asked for and gives back no draft, so nothing could be
    // filled in even if it were reached.
    services.salesDetails = [&forms](QWidget*, SalesDetailsArgs) -> QCoro::Task<std::optional<rodi::SalesTransactionDraft>> {
        ++forms;
        co_return std::nullopt;
    };
    CartPageOptions order;
    order.billingMode = rodi::BillingMode::salesOrder;
    CartPage* page = embed(order, services);
    add(catalogue(0));
    // Has a name but id 0, so the holder does contain a customer and the refusal must come from
    // the id, not from an empty selection.
    zt_core::SelectedCustomer nobody;
    nobody.id = 0;
    nobody.firstName = QStringLiteral("Walk-in");
    page->addCustomerToCart(nobody, false);
    settle();
    ASSERT_TRUE(holders->selectedCustomer().state().has_value());
    for (int mandated : {0, 1}) {
        SCOPED_TRACE(mandated);
        prefs()->putInt(QStringLiteral("mandateCustomerInfoInOrder"), mandated);
        // Counted anew in each turn, so the warning of the first turn cannot satisfy the second.
        // The check afterwards wants exactly one more, which also catches a warning shown twice.
        const int before = static_cast<int>(snackBars().count(
            QStringLiteral("Customer details are required for this order. Add a customer to proceed.")));
        await(page->proceed());
        EXPECT_EQ(snackBars().count(QStringLiteral("Customer details are required for this order. Add a customer to proceed.")),
                  before + 1);
        EXPECT_EQ(forms, 0) << "no details form";
    }
    // Checked after both turns, so it covers either value of the preference.
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/createSalesOrder")).empty());
}

// A quotation opened for editing is saved as an update of that quotation,
// under its own id, not as a new one.
TEST_F(CartPageRoad, AQuotationBeingEditedIsSavedAsAnUpdateOfIt) {
    storeSessionRecords();
    // Three pieces are put in so that the quantity can be recognised in the posted body; the
    // default of 1 would prove less.
    add(catalogue(0, 3));
    zt_core::SelectedCustomer ravi;
    ravi.id = 2;
    ravi.firstName = QStringLiteral("Ravi");
    ravi.phone = QStringLiteral("9800000002");
    // Put straight into the holder, as no page exists yet to add the customer through.
    holders->selectedCustomer().emitState(ravi);
    CartPageOptions edit;
    edit.billingMode = rodi::BillingMode::salesQuotation;
    // The id given here is the one the posted update must carry.
    edit.editQuotationId = QStringLiteral("SQ-3-20261216100000");
    CartPage* page = embed(edit, pageServices());
    // Not awaited, because the details page it opens has to be filled in and saved by the test
    // first.
    page->proceed();
    rodi::SalesTransactionDetailsPage* details = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // Searches again at each look and asks for the lines only once the page exists, so the
        // null check must stay first.
        return (details = scope->findChild<rodi::SalesTransactionDetailsPage*>()) != nullptr && details->linesReady();
    }, 10000)) << snackBars().join('|').toStdString();
    details->notesField()->setPlainText(QStringLiteral("three, not two"));
    // Save waits for a validity date.
    if (!details->referenceDate()) details->setReferenceDate(QDate::currentDate().addDays(7));
    QTest::mouseClick(details->findChild<QPushButton*>(QStringLiteral("salesDetailsSave")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        return !office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/updateSalesQuotation")).empty();
    }, 10000)) << snackBars().join('|').toStdString();
    // Meaningful only after the update has arrived; checked earlier, it would pass simply because
    // nothing had been posted.
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/createSalesQuotation")).empty());
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/updateSalesQuotation"));
    const zt_core::Json body = zt_core::Json::parse(posted.back().body.toStdString());
    // The fallbacks here and below, an empty text and 0.0, differ from the expected values, so a
    // missing field cannot pass.
    EXPECT_EQ(body.value("salesQuotationID", std::string()), "SQ-3-20261216100000");
    EXPECT_EQ(body.value("notes", std::string()), "three, not two");
    ASSERT_EQ(body["productsList"].size(), 1u);
    EXPECT_EQ(body["productsList"][0].value("quantity", 0.0), 3.0);
    // The request is seen by the fake office before the page has dealt with the answer, so the
    // holder may still be loading. The final state is read only after it has left that state.
    ASSERT_TRUE(spinUntil([&] { return !std::holds_alternative<rodi::CreateOrderLoading>(holders->createOrder().state()); }, 5000));
    EXPECT_TRUE(std::holds_alternative<rodi::SalesQuotationUpdated>(holders->createOrder().state()))
        << holders->createOrder().state().index();
}
