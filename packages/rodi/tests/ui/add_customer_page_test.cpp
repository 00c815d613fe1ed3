// The add/edit customer page on the offscreen platform against the
// back-office simulator on loopback, with the database in a real SQLite file:
// an individual and a company added (their checks, the GST registration
// lookup, the post-office lookup), saved on the back office, stored locally
// and answered to the opener; an existing customer edited with a phone
// change; the duplicate-phone question; the openers that now reach the page.

#include <memory>
#include <set>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "rodi/app/secondary/customer_display/cfd_customer_screens.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/e_way_form_page.h"
#include "rodi/app/ui/cart/cart_page.h"
#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/customer/issue_credit/customers_issue_credit_page.h"
#include "rodi/app/ui/customer/add/customer_form_sections.h"
#include "rodi/app/ui/customer/add/shipping_address_form.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "zt_core/utils/country_table.h"
#include "rodi/domain/customers/create_customer_cubit.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_core/widgets/snack_bar.h"
#include "cfd_window_host.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_core/models/customer/state_response.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/state_repository.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_sync/download/catalogue_sync_steps.h"

using zt_testing::await;
using zt_testing::spinUntil;

namespace {

// What navigate answered, once it has.
struct AddCustomerOutcome {
    // Kept apart from the customer because an empty customer is a real answer too: the page closed
    // without saving. Tests wait on this flag and then read the other field.
    bool done = false;
    std::optional<zt_core::CustomerDetail> customer;
};

// The parameter is taken by value so that it lives in the coroutine's own frame while navigate is
// suspended; a reference to the caller's object could dangle by then. The outcome is shared, so it
// can still be written if the test has let go of its copy. The flag is set last, so a test that
// sees it can read the customer.
QCoro::Task<void> addCustomerOpen(QWidget* context, std::optional<zt_core::AddCustomerParam> param,
                                  std::shared_ptr<AddCustomerOutcome> out) {
    out->customer = co_await rodi::AddCustomerPage::navigate(context, std::move(param));
    out->done = true;
}

// The store's country as the page reads it, after a while when asked.
QCoro::Task<std::optional<QString>> addCustomerCountryAfter(std::optional<QString> country, int delayMs) {
    // With no delay no timer is made and the coroutine runs through without suspending, so the
    // page gets its country at the first await. With 300 the answer comes a good quarter of a
    // second later, after the customer's own data.
    if (delayMs > 0) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(delayMs);
        co_await timer;
    }
    co_return country;
}

// Goes through the services the cart page takes from the locator, not through navigate directly,
// so that the wiring of the cart's opener is run as well as the page.
QCoro::Task<void> cartHookOpen(QWidget* context, zt_core::AddCustomerParam param,
                               std::shared_ptr<AddCustomerOutcome> out) {
    out->customer = co_await rodi::cart::CartPageServices::fromLocator().addCustomer(context, std::move(param));
    out->done = true;
}

// The outer optional says whether the hook has answered, the inner one whether it brought a
// customer. Assigning an empty inner optional still fills the outer one, so "closed without
// saving" can be told from "not closed yet".
QCoro::Task<void> eWayHookOpen(QWidget* context,
                               std::shared_ptr<std::optional<std::optional<zt_core::SelectedCustomer>>> out) {
    *out = co_await rodi::EWAyFormPage::addCustomerHook()(context, zt_core::AddCustomerParam{});
}

}  // namespace

// Runs the page with its default services, which are one object for the whole process. SetUp
// copies them, replaces the store's country and the GST setting with ones that read this fixture's
// fields, and TearDown puts the copy back. A test therefore sets the fields first and calls open()
// after that; what it leaves alone stands for an Indian store with GST checks on and the customer
// display off.
class AddCustomerPageRoad : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        download<zt_sync::SyncCustomer>();
        // The state master as the sync stores it, for the address sections' lists.
        await(use<zt_data_source::StateRepository>()->insertStates(
            {zt_core::StateDTO::fromJson({{"id", 29}, {"stateName", "Karnataka"}, {"country", "India"}, {"shortCode", "KA"}}),
             zt_core::StateDTO::fromJson({{"id", 32}, {"stateName", "Kerala"}, {"country", "India"}, {"shortCode", "KL"}})}));
        // The copy has to be taken before the two replacements below, since they write through a
        // reference into the shared object. Taken later, it would carry functions that point at
        // this fixture into the next test.
        saved = rodi::AddCustomerPage::defaultServices();
        auto& services = rodi::AddCustomerPage::defaultServices();
        // The function reads the fields when the page calls it, not here, so a test can still
        // change the country or the delay in its body as long as it does so before open().
        services.storeCountry = [this] { return addCustomerCountryAfter(storeCountry, countryDelayMs); };
        services.gstValidationOn = [this] { return gstValidation; };
        // The display flag is the display service's own, as in the program.
        ASSERT_TRUE(services.customerDisplayEnabled);
    }
    void TearDown() override {
        // The widgets go first, while the sender, the alert hook and the services that a page
        // still open may use are in place. The steps after this one take those away.
        closeRoot();
        auto& display = rodi::CustomerDisplayService::instance();
        display.setCustomerFormSender({});
        // The display service is a single instance that outlives the test. Without these two calls
        // the next test could begin on the customer form screen, or with the display on although
        // its own field says off.
        display.enterWelcome();
        display.setEnabled(false);
        // Tests put a recording function here. Emptying it keeps alerts of the next test from
        // going into a list nobody reads any more.
        zt_core::snackBarAlertHook() = {};
        rodi::AddCustomerPage::defaultServices() = saved;
        UseCaseTest::TearDown();
    }

    // Sets the display flag, builds a host window of the given size, starts navigate and waits
    // until the page is there. The flag is written on every call from displayOn, so a test that
    // switched the service by hand loses that setting here. The answer is null when no page
    // appeared, which is why most callers assert it before use.
    rodi::AddCustomerPage* open(std::optional<zt_core::AddCustomerParam> param = std::nullopt, int width = 1280,
                                int height = 800) {
        rodi::CustomerDisplayService::instance().setEnabled(displayOn);
        host = saleHostPage(width, height);
        outcome = std::make_shared<AddCustomerOutcome>();
        // Started without waiting for it: navigate answers when the page is done with, so awaiting
        // it here would block before the test could type anything. The end of the visit is read
        // from the outcome instead.
        zt_logging::runGuarded(addCustomerOpen(host, std::move(param), outcome));
        auto* page = shown<rodi::AddCustomerPage>("addCustomerPage");
        // An edited customer's fields are filled twice: at once from what the
        // caller had, then from the stored detail once it is read. Typing
        // before the second fill would be overwritten by it.
        if (page && page->isEditing()) {
            // Either end state stops the wait, so a detail that could not be read does not hold
            // the test up for the full time. The result is not checked; tests that depend on the
            // filled fields wait for the phone field to show the stored number themselves.
            zt_testing::spinUntil([page] {
                const rodi::GetCustomerState state = page->getCustomer().state();
                return std::holds_alternative<rodi::GetCustomerResult>(state) ||
                       std::holds_alternative<rodi::GetCustomerError>(state);
            });
        }
        settle(80);
        return page;
    }
    // Finds a descendant by object name and type at any depth, and gives null when either does not
    // match. The billing and the shipping form use the same field names, such as "pincode" and
    // "city", so the root must be the one section meant and not the page.
    template <typename W = QLineEdit>
    static W* in(QWidget* root, const char* name) {
        return root->findChild<W*>(QString::fromLatin1(name));
    }
    // The keys are added to what the field already holds; nothing is cleared. "98765" followed by
    // a second call with "00011" makes 9876500011, and a test that wants to replace a value has to
    // clear the field first.
    static void type(QLineEdit* field, const QString& text) {
        field->setFocus();
        QTest::keyClicks(field, text);
        QCoreApplication::processEvents();
    }
    // Relies on the naming rule that a field's message label is called after the field with
    // "Error" at the end: "fullName" has "fullNameError". An empty answer means the label is
    // hidden, or that the section has no label of that name.
    static QString errorUnder(QWidget* section, const char* field) {
        auto* label = section->findChild<QLabel*>(QString::fromLatin1(field) + QStringLiteral("Error"));
        return label && !label->isHidden() ? label->text() : QString();
    }
    // Every message under a field of the page, for a failure's text.
    static std::string visibleErrors(QWidget* page) {
        std::string out;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            // Visibility is judged relative to the page, through all the parents in between. A
            // message inside a hidden section is therefore left out, even when its own label was
            // not hidden.
            if (label->objectName().endsWith(QStringLiteral("Error")) && label->isVisibleTo(page) && !label->text().isEmpty()) {
                out += label->objectName().toStdString() + ": " + label->text().toStdString() + "; ";
            }
        }
        return out;
    }
    // Clicks close to the left edge, at half height, where the box itself is drawn. A Qt check box
    // reacts on its indicator and text, so a click in the middle of one stretched across the form
    // could land on empty space and change nothing.
    static void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    // Presses the button and gives the form a moment to check its fields. That is enough for
    // messages under the fields, but not for a whole save, which goes over the network and into
    // the database; for that the tests wait on the outcome.
    void save(rodi::AddCustomerPage* page) {
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("saveCustomerButton")), Qt::LeftButton);
        settle(60);
    }
    // Gives the parsed bodies of the POST requests the simulator received for merchant 3 on this
    // path since the test began. The count is cumulative and includes requests that were answered
    // with a fault: a create refused with 500 and its second try make two.
    std::vector<zt_core::Json> posted(const char* path) const {
        std::vector<zt_core::Json> out;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/3/") + QString::fromLatin1(path))) {
            out.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return out;
    }
    // The assertion ends this helper and not the test that called it, as fatal assertions do
    // inside a function. The test then goes on with the dialog unanswered and fails at its next
    // check.
    void answerDialog(const char* button) {
        // A loaded machine can take seconds to check the form and raise the dialog.
        auto* b = shown<QAbstractButton>(button, 15000);
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        settle(60);
    }
    // Waits up to three seconds for a dialog and answers an empty text when none came, so a
    // missing question shows up as a failed comparison and not as a null pointer.
    QString dialogTitle() {
        auto* title = shown<QLabel>("alertTitle", 3000);
        return title ? title->text() : QString();
    }
    // Takes the picture of the whole window the widget is in. Passing an inner widget, such as the
    // consent tile, still saves the full window with everything around it.
    void shootPage(QWidget* page, const char* name) {
        settle(100);
        page->window()->grab().save(screenshotPath(QString::fromLatin1(name)));
    }

    // The services as they were before SetUp changed them, whole and not just the two replaced
    // functions, because a test may have changed others.
    rodi::AddCustomerPageServices saved;
    // What the page is told when it asks for the store's country. It decides whether the tax
    // fields speak of GST or VAT, so it has to be set before the page is opened.
    std::optional<QString> storeCountry = QStringLiteral("India");
    int countryDelayMs = 0;
    bool gstValidation = true;
    bool displayOn = false;
    QWidget* host = nullptr;
    // Made new by every open(), so the second page of a test starts with nothing answered. The
    // coroutine of the earlier page keeps its own share and cannot mark the new one as done.
    std::shared_ptr<AddCustomerOutcome> outcome;
};

// One page goes through three refused saves and a fourth that passes: nothing typed, a short phone
// number with half an e-mail address, and a billing address without its first line. The entries
// stay in the form between the tries, so each step adds just what the last one was missing.
TEST_F(AddCustomerPageRoad, AnIndividualIsCheckedSavedOnTheBackOfficeStoredAndAnswered) {
    rodi::AddCustomerPage* page = open();
    ASSERT_TRUE(page);
    // The host is 1280 wide here. The editing test opens the same page on a window of 420 and
    // expects at least 400, so the two together hold both sides of the layout rule.
    EXPECT_LE(page->width(), 520) << "a side sheet on a wide window";
    EXPECT_FALSE(page->isEditing());
    rodi::CustomerForm* form = page->customerForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("saveCustomerButton"))->text(), "Save");

    // Nothing typed: the section's messages, nothing sent.
    save(page);
    EXPECT_EQ(errorUnder(form, "fullName"), "Name is required");
    EXPECT_EQ(errorUnder(form, "customerPhone"), "Phone number is required");
    EXPECT_TRUE(posted("createSingleCustomerApp").empty());

    type(in(form, "fullName"), QStringLiteral("Asha Rao"));
    type(in(form, "customerPhone"), QStringLiteral("98765"));
    type(in(form, "customerEmail"), QStringLiteral("asha@"));
    save(page);
    EXPECT_EQ(errorUnder(form, "fullName"), "");
    EXPECT_EQ(errorUnder(form, "customerPhone"), "Enter a valid phone number");
    EXPECT_EQ(errorUnder(form, "customerEmail"), "Enter a valid email address");
    type(in(form, "customerPhone"), QStringLiteral("00011"));
    type(in(form, "customerEmail"), QStringLiteral("demo.in"));
    QTest::mouseClick(in<QRadioButton>(form, "genderFemale"), Qt::LeftButton);

    // The billing address from a post office: a valid PIN code offers it.
    rodi::ShippingAddressExpansionFrom* billing = page->billingCard();
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("billingAddressCardHeader")), Qt::LeftButton);
    ASSERT_TRUE(billing->isExpanded());
    rodi::ShippingAddressForm* address = billing->form();
    type(in(address, "pincode"), QStringLiteral("560001"));
    // The lookup goes over the loopback connection, so its answer comes some turns of the event
    // loop later. Both the count and the visibility are asked for, because the click below needs
    // an item that is really laid out on the screen.
    ASSERT_TRUE(spinUntil([&] { return address->suggestions()->count() == 1 && address->suggestions()->isVisible(); }, 5000));
    // The six digits arrive key by key, and the full code is still asked for once. Requests for
    // shorter codes would have another path and are not counted here.
    EXPECT_EQ(office->requests("GET", QStringLiteral("postal/api/pincode/560001")).size(), 1u);
    QListWidgetItem* office0 = address->suggestions()->item(0);
    // An item view takes its mouse events on the viewport, and the item's rectangle is given in
    // the viewport's coordinates. The same point sent to the list itself would be off by its
    // frame.
    QTest::mouseClick(address->suggestions()->viewport(), Qt::LeftButton, {},
                      address->suggestions()->visualItemRect(office0).center());
    // The state drop-down shows up once the country is known and its states have been read. Those
    // come from the two rows that SetUp stored, so Karnataka has to be among them for the checks
    // below.
    ASSERT_TRUE(spinUntil([&] { return address->stateDropDown()->isVisible(); }, 3000));
    EXPECT_EQ(in(address, "city")->text(), "Bengaluru");
    EXPECT_EQ(in(address, "country")->text(), "India");
    EXPECT_EQ(address->getAllData().state, "Karnataka") << "the post office's state, in the list's form";
    // A country without an address line is not enough.
    save(page);
    EXPECT_EQ(errorUnder(address, "addressLine1"), "Address is required");
    type(in(address, "addressLine1"), QStringLiteral("12 MG Road"));
    shootPage(page, "add_customer_individual_wide.png");

    save(page);
    // The outcome is marked done at the very end of a save, after the back office has answered and
    // the page has let go. From here the requests and the stored record can be read without
    // further waiting.
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 8000));
    const auto bodies = posted("createSingleCustomerApp");
    ASSERT_EQ(bodies.size(), 1u);
    const zt_core::Json& body = bodies[0];
    // The form has a single name field, and the request carries two: "Asha Rao" is split at the
    // space into "Asha" and "Rao".
    EXPECT_EQ(body["firstName"], "Asha");
    EXPECT_EQ(body["lastName"], "Rao");
    EXPECT_EQ(body["phone"], "9876500011");
    EXPECT_EQ(body["gender"], "FEMALE");
    EXPECT_EQ(body["customerType"], "INDIVIDUAL");
    ASSERT_EQ(body["addressList"].size(), 1u) << "same as billing: one address";
    EXPECT_EQ(body["addressList"][0]["addressType"], "BILLING");
    EXPECT_EQ(body["addressList"][0]["state"], "Karnataka");
    // The separate phone request belongs to an existing customer whose number was changed. A new
    // customer's number travels in the create request alone.
    EXPECT_TRUE(posted("updateCustomerPhone").empty());

    ASSERT_TRUE(outcome->customer);
    const qint64 id = outcome->customer->info.customerID;
    EXPECT_GT(id, 0);
    EXPECT_EQ(outcome->customer->info.phone, "9876500011");
    // Reads the record back from the local database by the id the back office gave. This checks
    // that the save was stored here too, and not just handed on to the opener.
    const auto stored = await(use<zt_data_source::CustomerRepository>()->getCustomerById(id));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->info.firstName, "Asha");
    ASSERT_EQ(stored->addresses.size(), 1u);
    EXPECT_EQ(stored->addresses[0].city, "Bengaluru");
}

// Counts the tax number lookups through the whole visit: one for the unknown number, one for the
// known one, none for the save. The first number is well formed but unknown, so its message can
// come from nowhere but the lookup.
TEST_F(AddCustomerPageRoad, ACompanyIsConfirmedOnlineAndItsRegistrationFillsTheBillingAddress) {
    rodi::AddCustomerPage* page = open();
    ASSERT_TRUE(page);
    QTest::mouseClick(page->findChild<QRadioButton*>(QStringLiteral("companyType")), Qt::LeftButton);
    // The other layout is not built during the click but a little later, so the test has to wait
    // for it. The individual form is gone by then, and a pointer to it kept from before would be
    // stale.
    ASSERT_TRUE(spinUntil([&] { return page->companyForm() != nullptr; }, 2000));
    EXPECT_FALSE(page->customerForm());
    rodi::CompanyForm* company = page->companyForm();
    rodi::ContactPersonDetail* contact = page->contactPersonDetail();
    ASSERT_TRUE(contact);

    // A number the provider does not know: the lookup's message, and no save.
    type(in(company, "taxNumber"), QStringLiteral("99abcde1234f1z5"));
    ASSERT_TRUE(spinUntil([&] { return errorUnder(company, "taxNumber") == "Invalid GST Number"; }, 5000));
    EXPECT_EQ(posted("vayanaGSTDetail").size(), 1u);
    // The number was typed in lower case and is sent in upper case. The body is checked and not
    // the field, since it is the provider that has to be asked with the right form.
    EXPECT_EQ(posted("vayanaGSTDetail")[0]["GSTNNumber"], "99ABCDE1234F1Z5");

    // A well-formed, known GSTIN is looked up as soon as it is typed.
    in(company, "taxNumber")->clear();
    type(in(company, "taxNumber"), QStringLiteral("29ABCDE1234F1Z5"));
    ASSERT_TRUE(spinUntil([&] { return in(company, "companyName")->text() == "Demo Traders"; }, 5000));
    // Nobody typed this. It is the part of 29ABCDE1234F1Z5 that follows the leading 29, ten
    // characters long, as an Indian GSTIN contains its holder's PAN.
    EXPECT_EQ(in(company, "companyPan")->text(), "ABCDE1234F");
    EXPECT_EQ(errorUnder(company, "taxNumber"), "");
    rodi::ShippingAddressForm* billing = page->billingCard()->form();
    // The name and the address sit in different sections, so the address gets a wait of its own.
    // The expected first line puts several parts of the registered address together with commas,
    // and the road goes to the second line.
    ASSERT_TRUE(spinUntil([&] { return billing->getAllData().addressLine1 == "12, 2, Demo Towers"; }, 3000));
    EXPECT_TRUE(page->billingCard()->isExpanded());
    EXPECT_EQ(billing->getAllData().addressLine2, "MG Road");
    EXPECT_EQ(billing->getAllData().pincode, "560001");
    EXPECT_EQ(page->shippingCard()->form()->getAllData().addressLine1, "12, 2, Demo Towers") << "same as billing";

    type(in(company, "companyPhone"), QStringLiteral("9876500022"));
    type(in(contact, "contactName"), QStringLiteral("Ravi Kumar"));
    // The company's phone is typed before this tick, so that there is a number to take over when
    // the box is ticked.
    tick(contact->findChild<QCheckBox*>(QStringLiteral("sameAsCompanyPhone")));
    EXPECT_EQ(in(contact, "contactPhone")->text(), "9876500022");
    type(in(contact, "contactEmail"), QStringLiteral("ravi@demo.in"));
    shootPage(page, "add_customer_company_wide.png");

    save(page);
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 8000));
    EXPECT_EQ(posted("vayanaGSTDetail").size(), 2u) << "a confirmed number is not looked up again on save";
    const auto bodies = posted("createSingleCustomerApp");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["customerType"], "COMPANY");
    // A company name is split just like a person's: "Demo Traders" sends "Demo" as the first name.
    EXPECT_EQ(bodies[0]["firstName"], "Demo");
    EXPECT_EQ(bodies[0]["gstNumber"], "29ABCDE1234F1Z5");
    EXPECT_EQ(bodies[0]["panNumber"], "ABCDE1234F");
    // No e-mail address was typed for the company itself. The one in the request is that of the
    // contact person.
    EXPECT_EQ(bodies[0]["email"], "ravi@demo.in");
    EXPECT_EQ(bodies[0]["companyContactPersonName"], "Ravi Kumar");
    EXPECT_EQ(bodies[0]["companyContactPersonPhone"], "9876500022");
    ASSERT_EQ(bodies[0]["addressList"].size(), 1u);
    EXPECT_EQ(bodies[0]["addressList"][0]["city"], "Bengaluru");
    ASSERT_TRUE(outcome->customer);
    EXPECT_EQ(outcome->customer->info.customerType, zt_core::CustomerType::company);
    EXPECT_TRUE(await(use<zt_data_source::CustomerRepository>()->getCustomerById(outcome->customer->info.customerID)));
}

// The counterpart to the company test above: the same valid number, typed the same way, with the
// setting off. Neither a request nor a filled address may follow.
TEST_F(AddCustomerPageRoad, WithTheSettingOffACompanyTaxNumberIsNeverLookedUp) {
    gstValidation = false;
    rodi::AddCustomerPage* page = open();
    QTest::mouseClick(page->findChild<QRadioButton*>(QStringLiteral("companyType")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return page->companyForm() != nullptr; }, 2000));
    type(in(page->companyForm(), "taxNumber"), QStringLiteral("29ABCDE1234F1Z5"));
    // A request that must not come cannot be waited for by condition, so the test lets a fixed
    // time pass in which the lookup would have started.
    settle(200);
    EXPECT_TRUE(posted("vayanaGSTDetail").empty());
    EXPECT_TRUE(page->billingCard()->form()->getAllData().addressLine1.isEmpty());
}

// Follows a store outside India through one company: the labels change with the country, typing
// the number asks nobody, and the first save with a number triggers the lookup that the next save
// relies on.
TEST_F(AddCustomerPageRoad, AVatMarketStoreUsesVatLabelsAndNoGstFormat) {
    // The blanks and the small letters are on purpose. The country has to be recognised all the
    // same, and the name the page reports has its blanks cut off while its letters stay as they
    // were.
    storeCountry = QStringLiteral(" united arab emirates ");
    rodi::AddCustomerPage* page = open();
    ASSERT_TRUE(spinUntil([&] { return page->taxNumberLabel() == "VAT Number"; }, 2000));
    EXPECT_EQ(page->countryName(), "united arab emirates");
    // Compares the beginning of the text and not all of it, so a label may carry something more
    // after its name.
    const auto labelled = [](QWidget* section, const QString& text) {
        for (QLabel* label : section->findChildren<QLabel*>()) {
            if (label->text().startsWith(text)) return true;
        }
        return false;
    };
    ASSERT_TRUE(page->optionalForm());
    EXPECT_TRUE(labelled(page->optionalForm(), QStringLiteral("Emirates ID")));
    QTest::mouseClick(page->findChild<QRadioButton*>(QStringLiteral("companyType")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return page->companyForm() != nullptr; }, 2000));
    rodi::CompanyForm* company = page->companyForm();
    EXPECT_TRUE(labelled(company, QStringLiteral("VAT Number")));
    EXPECT_TRUE(labelled(company, QStringLiteral("Company Emirates ID")));
    save(page);
    EXPECT_EQ(errorUnder(company, "taxNumber"), "VAT Number is required");
    type(in(company, "companyName"), QStringLiteral("Gulf Traders"));
    type(in(company, "companyPhone"), QStringLiteral("9876500044"));
    type(in(company, "taxNumber"), QStringLiteral("100200300"));
    settle(100);
    EXPECT_TRUE(posted("vayanaGSTDetail").empty()) << "typing never looks up a VAT number";
    // The save stops at once with the message and asks for the lookup.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("saveCustomerButton")), Qt::LeftButton);
    // The button is clicked directly and not with save(), which would let the event loop run for a
    // while. In that time the lookup could answer and clear the very message that is checked here.
    EXPECT_EQ(errorUnder(company, "taxNumber"), "Enter a valid vat number");
    EXPECT_TRUE(spinUntil([&] { return posted("vayanaGSTDetail").size() == 1u; }, 3000)) << "the save asks for it";
    EXPECT_TRUE(posted("createSingleCustomerApp").empty());
    // Confirmed by the lookup, the next save goes through.
    ASSERT_TRUE(spinUntil([&] { return errorUnder(company, "taxNumber").isEmpty(); }, 3000));
    type(in(page->contactPersonDetail(), "contactName"), QStringLiteral("Omar Ali"));
    type(in(page->contactPersonDetail(), "contactPhone"), QStringLiteral("9876500045"));
    save(page);
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 8000)) << visibleErrors(page);
    // The button was pressed three times in this test: with the form empty, with an unconfirmed
    // number, and now. Just the last press reached the back office.
    EXPECT_EQ(posted("createSingleCustomerApp").size(), 1u);
}

// Changing the number of an existing customer takes two requests, one for the phone and one for
// the rest. The test answers the question with no, checks that neither was sent and the page is
// still open, then saves again and answers yes.
TEST_F(AddCustomerPageRoad, EditingACustomerAsksBeforeChangingItsPhone) {
    // Demo customer 3 as the sale holds it, with a stored billing address.
    auto repository = use<zt_data_source::CustomerRepository>();
    const auto before = await(repository->getCustomerById(3));
    ASSERT_TRUE(before);
    zt_core::AddCustomerParam param;
    // The page gets the customer as a sale carries it, made from the stored detail. It uses this
    // for the first fill and reads the detail again for the second.
    param.customer = zt_core::SelectedCustomer::fromCustomerDetail(*before);
    rodi::AddCustomerPage* page = open(param, 420, 800);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isEditing());
    EXPECT_GE(page->width(), 400) << "a full page on a narrow window";
    EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("saveCustomerButton"))->text(), "Update");
    rodi::CustomerForm* form = page->customerForm();
    ASSERT_TRUE(form);
    // Waits for the stored number to be in its field, because the later question depends on the
    // difference between the loaded number and the typed one.
    ASSERT_TRUE(spinUntil([&] { return in(form, "customerPhone")->text() == before->info.phone; }, 3000));
    EXPECT_EQ(in(form, "fullName")->text(), before->info.fullName());
    shootPage(page, "add_customer_edit_narrow.png");

    // A number that was merely loaded does not count as changed. If it did, every edit would raise
    // the phone question.
    EXPECT_FALSE(form->getAllData().phoneChanged);
    // The demo addresses end in ".example", which the e-mail check refuses.
    save(page);
    EXPECT_EQ(errorUnder(form, "customerEmail"), "Enter a valid email address");
    in(form, "customerEmail")->clear();
    type(in(form, "customerEmail"), QStringLiteral("regular@demo.in"));
    // The field has to be emptied first, since typing adds to it. Without this the old number
    // would stay in front of the new one.
    in(form, "customerPhone")->clear();
    type(in(form, "customerPhone"), QStringLiteral("9811111111"));
    save(page);
    EXPECT_EQ(dialogTitle(), "Update Phone Number") << visibleErrors(page);
    answerDialog("alertNegativeButton");
    EXPECT_TRUE(posted("updateCustomerPhone").empty());
    EXPECT_TRUE(posted("createSingleCustomerApp").empty());
    EXPECT_FALSE(outcome->done);

    // Saying no does not settle the matter for good: the number in the field still differs, so the
    // next save asks again.
    save(page);
    EXPECT_EQ(dialogTitle(), "Update Phone Number");
    answerDialog("alertPositiveButton");
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 8000));
    const auto phone = posted("updateCustomerPhone");
    ASSERT_EQ(phone.size(), 1u);
    // The old number goes along with the new one. It is compared with the value read before the
    // page opened, since the stored record has changed by now.
    EXPECT_EQ(phone[0]["oldPhone"], before->info.phone.toStdString());
    EXPECT_EQ(phone[0]["phone"], "9811111111");
    const auto bodies = posted("createSingleCustomerApp");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_FALSE(bodies[0].contains("customerID")) << "the request carries no customer id";
    ASSERT_TRUE(outcome->customer);
    EXPECT_EQ(outcome->customer->info.customerID, 3);
    // Read again under the same id, to show that the edit changed the stored customer 3 and did
    // not add a second one next to it.
    const auto after = await(repository->getCustomerById(3));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->info.phone, "9811111111");
}

// Uses the number of demo customer 2 on a page opened for a new customer. The page finds it among
// the stored customers and asks; no means nothing is sent, yes sends a single create, and the
// answer carries the id of the customer who already had the number.
TEST_F(AddCustomerPageRoad, ANewCustomerWithAStoredPhoneIsConfirmedFirst) {
    const auto known = await(use<zt_data_source::CustomerRepository>()->getCustomerById(2));
    ASSERT_TRUE(known);
    zt_core::AddCustomerParam param;
    param.prefillText = known->info.phone;  // a search text that is a phone goes into the phone field
    rodi::AddCustomerPage* page = open(param);
    rodi::CustomerForm* form = page->customerForm();
    ASSERT_TRUE(spinUntil([&] { return in(form, "customerPhone")->text() == known->info.phone; }, 2000));
    type(in(form, "fullName"), QStringLiteral("Second Visit"));
    save(page);
    EXPECT_EQ(dialogTitle(), "This customer already exists in the system.");
    EXPECT_EQ(shown<QLabel>("alertMessage")->text(),
              "Phone number (" + known->info.phone + ") is already exist. Do you want to update?");
    answerDialog("alertNegativeButton");
    EXPECT_TRUE(posted("createSingleCustomerApp").empty());
    save(page);
    answerDialog("alertPositiveButton");
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 8000));
    EXPECT_EQ(posted("createSingleCustomerApp").size(), 1u);
    EXPECT_EQ(outcome->customer->info.customerID, 2) << "the back office updates the customer of that phone";
}

TEST_F(AddCustomerPageRoad, WithTheDisplayOnANewCustomerMustConsent) {
    auto alerts = std::make_shared<std::vector<QString>>();
    // Takes the place of the snack bar and keeps each title, so that the test can read messages
    // that would otherwise vanish after a moment. The list is shared because the hook stays set
    // until TearDown, after this function's own variables are gone.
    zt_core::snackBarAlertHook() = [alerts](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                            bool, int) { alerts->push_back(title); };
    displayOn = true;
    rodi::AddCustomerPage* page = open();
    rodi::CustomerForm* form = page->customerForm();
    // The badge has two texts in this test, "REQUIRED" until the box is ticked and "CONFIRMED"
    // after. Name and phone are valid from the start, so the missing tick is the one thing that
    // stops the first save.
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("consentBadge"))->text(), "REQUIRED");
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("consentLine"))->text(),
              "Customer must confirm consent on the customer-facing display before you can save. Read aloud and tick "
              "once they agree.");
    type(in(form, "fullName"), QStringLiteral("Meera Iyer"));
    type(in(form, "customerPhone"), QStringLiteral("9876500033"));
    shootPage(form->findChild<QWidget*>(QStringLiteral("consentTile")), "add_customer_consent_required.png");
    save(page);
    settle(100);
    EXPECT_TRUE(posted("createSingleCustomerApp").empty());
    ASSERT_FALSE(alerts->empty());
    EXPECT_EQ(alerts->back(), "Please ask the customer to confirm and tick the consent checkbox before saving — they can "
                              "see it on the customer-facing display.");
    // The same form is saved a second time with nothing changed but this tick.
    tick(form->findChild<QCheckBox*>(QStringLiteral("consentCheckBox")));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("consentBadge"))->text(), "CONFIRMED");
    save(page);
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 8000));
    EXPECT_EQ(posted("createSingleCustomerApp").size(), 1u);
}

// What the customer sees meanwhile: the display window (in this process, fed
// the pushed JSON) mirrors each field and the operator's tick; the customer
// is then made on the back office with "createSingleCustomerApp".
TEST_F(AddCustomerPageRoad, TheDisplayWindowMirrorsTheFormFieldByFieldUntilTheCustomerIsMade) {
    rodi::CfdApp window;
    // Connects the pushes to the window for as long as this object lives. It is declared after the
    // window and is therefore destroyed before it, so no push can reach a window that is gone.
    const rodi_test::CfdInProcessWindowOn windowOn(&window);
    displayOn = true;
    rodi::AddCustomerPage* page = open();
    rodi::CustomerForm* form = page->customerForm();
    type(in(form, "fullName"), QStringLiteral("Meera Iyer"));
    rodi::CfdCustomerFormScreen* mirror = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // The current screen is asked for on every round, since the display may still be on
        // another one. The cast gives null for any other type of screen, and the name is not
        // looked at then.
        mirror = qobject_cast<rodi::CfdCustomerFormScreen*>(window.currentScreen());
        return mirror && mirror->nameField()->shown() == "Meera Iyer";
    }, 3000));
    EXPECT_EQ(mirror->phoneField()->shown(), "Awaiting input\u2026");
    // Typed into a form the display already shows: dark, not the grey of the
    // empty field (the box's new style must not take the colour back).
    const auto ink = [](rodi::CfdFieldMirror* field) {
        // Counts the pixels that are really painted dark, with a lightness under 80 on a scale up
        // to 255. The widget's colour setting could be right while something else wins when it is
        // drawn, and this would notice.
        QLabel* value = field->findChild<QLabel*>(QStringLiteral("cfdFieldValue"));
        const QImage drawn = value->grab().toImage();
        int dark = 0;
        for (int x = 0; x < drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y) dark += drawn.pixelColor(x, y).lightness() < 80;
        return dark;
    };
    EXPECT_GT(ink(mirror->nameField()), 20) << "the typed name is drawn in the dark ink";
    type(in(form, "customerPhone"), QStringLiteral("9876500044"));
    // The end of the text is compared, so the display may put a dial code in front of the number.
    ASSERT_TRUE(spinUntil([&] { return mirror->phoneField()->shown().endsWith("9876500044"); }, 3000));
    EXPECT_FALSE(mirror->consent()->checked());
    tick(form->findChild<QCheckBox*>(QStringLiteral("consentCheckBox")));
    ASSERT_TRUE(spinUntil([&] { return mirror->consent()->checked(); }, 3000));
    // The expected text comes from the same function the display uses, with the store name the
    // window itself holds. The check is that the right variant is shown, whatever its wording.
    EXPECT_EQ(mirror->consent()->text(), rodi::cfdConsentText(true, window.state()->brand.storeName));
    settle(300);
    window.grab().save(screenshotPath(QStringLiteral("customer_display_form_mirrored.png")));
    save(page);
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 8000));
    ASSERT_EQ(posted("createSingleCustomerApp").size(), 1u);
    EXPECT_EQ(posted("createSingleCustomerApp")[0]["phone"], "9876500044");
    // Asks the window and no longer uses the mirror pointer, because the screen it points to may
    // have been removed together with the form.
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<rodi::CfdCustomerFormScreen*>(window.currentScreen()) == nullptr; }, 3000))
        << "the page gone, the display leaves the form";
}

// The fixture's open() calls navigate itself and is not used here. Three places that offer an add
// button are opened through their own hooks, one after the other in the same host window.
TEST_F(AddCustomerPageRoad, TheOpenersOfASaleReachThePage) {
    host = saleHostPage();
    // The retail cart page's hook: the search text prefills the page, the saved customer comes back.
    auto fromCart = std::make_shared<AddCustomerOutcome>();
    zt_core::AddCustomerParam typed;
    typed.prefillText = QStringLiteral("Nila Shah");
    zt_logging::runGuarded(cartHookOpen(host, typed, fromCart));
    auto* cartOpened = shown<rodi::AddCustomerPage>("addCustomerPage");
    ASSERT_TRUE(cartOpened) << "the retail cart page opens the page";
    ASSERT_TRUE(spinUntil([&] { return in(cartOpened->customerForm(), "fullName")->text() == "Nila Shah"; }, 2000));
    type(in(cartOpened->customerForm(), "customerPhone"), QStringLiteral("9876500066"));
    save(cartOpened);
    ASSERT_TRUE(spinUntil([&] { return fromCart->done; }, 8000));
    ASSERT_TRUE(fromCart->customer);
    EXPECT_EQ(fromCart->customer->info.phone, "9876500066");
    // Every one of these pages has the same object name. The earlier one needs time to go away, or
    // the next search could find it in place of the new page.
    settle(100);

    auto answered = std::make_shared<std::optional<std::optional<zt_core::SelectedCustomer>>>();
    zt_logging::runGuarded(eWayHookOpen(host, answered));
    auto* page = shown<rodi::AddCustomerPage>("addCustomerPage");
    ASSERT_TRUE(page) << "the e-way bill form's add button opens the page";
    // Closes the page without giving it a result, which is what the operator does by going back.
    zt_core::AppNavigator::pop(page);
    ASSERT_TRUE(spinUntil([&] { return answered->has_value(); }, 3000));
    EXPECT_FALSE(answered->value().has_value()) << "closed without saving: nothing";
    settle(100);

    // The issue-credit picker's add button opens the page too, and uses no answer.
    rodi::CustomersIssueCreditPage::addCustomerHook()(host);
    // This hook hands back nothing to wait for, so the test ends with the page having appeared and
    // been closed.
    auto* fromPicker = shown<rodi::AddCustomerPage>("addCustomerPage");
    ASSERT_TRUE(fromPicker) << "the issue-credit picker's add button opens the page";
    zt_core::AppNavigator::pop(fromPicker);
}

TEST_F(AddCustomerPageRoad, AFailedPhoneChangeSendsNoCreateAndKeepsThePageOpen) {
    auto alerts = std::make_shared<std::vector<QString>>();
    zt_core::snackBarAlertHook() = [alerts](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                            bool, int) { alerts->push_back(title); };
    // From here the simulator answers the phone request with status 500, for any merchant. The
    // create request has no fault: if it were sent it would succeed, so its absence shows that the
    // page held it back.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/updateCustomerPhone=status:500")));
    const auto before = await(use<zt_data_source::CustomerRepository>()->getCustomerById(4));
    ASSERT_TRUE(before);
    zt_core::AddCustomerParam param;
    param.customer = zt_core::SelectedCustomer::fromCustomerDetail(*before);
    rodi::AddCustomerPage* page = open(param);
    rodi::CustomerForm* form = page->customerForm();
    ASSERT_TRUE(spinUntil([&] { return in(form, "customerPhone")->text() == before->info.phone; }, 3000));
    // The demo customer's own address would be refused by the e-mail check before the phone
    // question came up. An empty address passes, so clearing it is enough.
    in(form, "customerEmail")->clear();
    in(form, "customerPhone")->clear();
    type(in(form, "customerPhone"), QStringLiteral("9822222222"));
    save(page);
    answerDialog("alertPositiveButton");
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::CreateCustomerError>(page->createCustomer().state()); },
                          15000));
    settle(60);
    // The refused request is among those received, so one means that it was sent once and not
    // tried again by itself.
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/updateCustomerPhone")).size(), 1u);
    EXPECT_TRUE(posted("createSingleCustomerApp").empty());
    EXPECT_FALSE(outcome->done);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(alerts->empty());
    EXPECT_EQ(in(form, "customerPhone")->text(), "9822222222") << "the entries stay";
}

// Goes through the real router and a pushed billing page, where the other tests use a bare host
// window. It covers the way from the sale's screen to the page and back.
TEST_F(AddCustomerPageRoad, TheBillingShortcutOpensThePage) {
    showSignInRoot(1280, 800);
    rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    auto* billing = rodi::BillingPage::withBlocProvider(nullptr);
    navigator().pushPage(billing, QStringLiteral("/billing"));
    settle(200);
    billing->openAddCustomer();
    auto* page = shown<rodi::AddCustomerPage>("addCustomerPage");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isEditing());
    zt_core::AppNavigator::pop(page);
    settle(100);
    // Looks for a short time only, since nothing is expected and a longer search would be spent in
    // full on every run.
    EXPECT_FALSE(shown<rodi::AddCustomerPage>("addCustomerPage", 200));
}

TEST_F(AddCustomerPageRoad, ThePhoneOffersStoredCustomersFromTheSixthCharacter) {
    rodi::AddCustomerPage* page = open();
    rodi::CustomerForm* form = page->customerForm();
    auto* suggestions = form->findChild<QListWidget*>(QStringLiteral("customerPhoneSuggestions"));
    ASSERT_TRUE(suggestions);
    type(in(form, "customerPhone"), QStringLiteral("98000"));
    settle(200);
    EXPECT_FALSE(suggestions->isVisible()) << "five characters offer nothing";
    // Added to the five digits, this makes 980000001, nine characters. It need not be a whole
    // number: the stored phone has to contain it.
    type(in(form, "customerPhone"), QStringLiteral("0001"));
    ASSERT_TRUE(spinUntil([&] { return suggestions->isVisible() && suggestions->count() > 0; }, 5000));
    // The list item holds the customer's name and phone under two separate roles. Both are read
    // before the click, because the list may be emptied once a choice has been made.
    const QString name = suggestions->item(0)->data(Qt::UserRole).toString();
    const QString phone = suggestions->item(0)->data(Qt::UserRole + 1).toString();
    EXPECT_TRUE(phone.contains(QStringLiteral("980000001")));
    QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {}, suggestions->visualItemRect(suggestions->item(0)).center());
    EXPECT_EQ(in(form, "fullName")->text(), name);
    EXPECT_EQ(in(form, "customerPhone")->text(), phone);
}

TEST_F(AddCustomerPageRoad, TheCreditBalanceStaysHiddenUntilTheEyeIsPressed) {
    const auto customer = await(use<zt_data_source::CustomerRepository>()->getCustomerById(5));
    ASSERT_TRUE(customer);
    zt_core::AddCustomerParam param;
    param.customer = zt_core::SelectedCustomer::fromCustomerDetail(*customer);
    // Gives back a changed copy and leaves the original as it was, so the result has to be
    // assigned. The flag asks the page to show the credit card.
    param = param.copyWith(true);
    rodi::AddCustomerPage* page = open(param);
    auto* card = page->findChild<QWidget*>(QStringLiteral("creditBalanceCard"));
    ASSERT_TRUE(card && card->isVisible());
    auto* value = page->findChild<QLabel*>(QStringLiteral("creditBalanceValue"));
    // Four stars are shown in place of the figure once the page has it. Waiting for them first
    // means that the press on the eye below can be checked at once, with no further waiting.
    ASSERT_TRUE(spinUntil([&] { return value->text() == "****"; }, 3000));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("creditBalanceEye")), Qt::LeftButton);
    // The back office's balance, not the local record's zero.
    double held = 0;
    // Adds up the balances of all the customer's notes as the simulator holds them; a note without
    // that entry counts as zero. The sum must be above zero, or the comparison could not tell it
    // from the local record's value.
    for (const auto& note : office->state().data.creditNotes(5)) held += note.value("creditNoteBalance", 0.0);
    ASSERT_GT(held, 0);
    EXPECT_EQ(value->text(), QString::number(rodi::validateCustomerBalance(held), 'f', 2));
    // Without the flag the card is not there.
    closeRoot();
    // The old page has to be gone before this one opens, as both carry the same object name. The
    // card exists on the new page as well; it is hidden, not left out.
    param = param.copyWith(false);
    page = open(param);
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("creditBalanceCard"))->isVisible());
}

// The address cards belong to the page and the personal fields to the layout, so a switch of type
// empties the one and not the other. The second half follows the shipping address from its copy of
// the billing address to a request with two addresses.
TEST_F(AddCustomerPageRoad, TheAddressCardsOutliveATypeSwitchAndUntickingStartsShippingFromBilling) {
    rodi::AddCustomerPage* page = open();
    type(in(page->customerForm(), "fullName"), QStringLiteral("Kiran Das"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("billingAddressCardHeader")), Qt::LeftButton);
    rodi::ShippingAddressForm* billing = page->billingCard()->form();
    type(in(billing, "addressLine1"), QStringLiteral("4 Lake View"));
    type(in(billing, "city"), QStringLiteral("Kochi"));
    type(in(billing, "country"), QStringLiteral("India"));

    // Company and back: the individual section is new and empty, the address stays.
    QTest::mouseClick(page->findChild<QRadioButton*>(QStringLiteral("companyType")), Qt::LeftButton);
    // The layout changes on the next turn of the event loop; the tap on the
    // other type can come in the turn after, before deferred deletions ran.
    ASSERT_TRUE(zt_testing::turnUntil([&] { return page->companyForm() != nullptr; }));
    // One choice of type, the one shown: a replaced copy left for a deferred
    // deletion took the next tap and did nothing with it.
    const auto individualChoices = page->findChildren<QRadioButton*>(QStringLiteral("individualType"));
    ASSERT_EQ(individualChoices.size(), 1);
    EXPECT_TRUE(individualChoices.front()->isVisible());
    EXPECT_TRUE(page->findChild<QRadioButton*>(QStringLiteral("companyType"))->isChecked());
    QTest::mouseClick(individualChoices.front(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return page->customerForm() != nullptr; }, 2000));
    EXPECT_TRUE(in(page->customerForm(), "fullName")->text().isEmpty());
    // The pointer was taken before both switches and is still good, which holds only as long as
    // the page keeps the card and does not build it anew.
    EXPECT_EQ(billing->getAllData().addressLine1, "4 Lake View");

    // The shipping card is inert while ticked; unticking fills it from billing.
    rodi::ShippingAddressExpansionFrom* shipping = page->shippingCard();
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("shippingAddressCardHeader")), Qt::LeftButton);
    // The first click on the header did nothing because the box is still ticked. The same click
    // after the tick is taken away opens the card.
    EXPECT_FALSE(shipping->isExpanded());
    tick(page->findChild<QCheckBox*>(QStringLiteral("sameAsBillingAddress")));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("shippingAddressCardHeader")), Qt::LeftButton);
    EXPECT_TRUE(shipping->isExpanded());
    // Unticking copies the billing address as it stands at that moment. There was no PIN code in
    // it yet, which matters for the saves below.
    EXPECT_EQ(shipping->form()->getAllData().city, "Kochi");
    in(shipping->form(), "addressLine1")->clear();
    type(in(shipping->form(), "addressLine1"), QStringLiteral("9 Harbour Road"));

    type(in(page->customerForm(), "fullName"), QStringLiteral("Kiran Das"));
    type(in(page->customerForm(), "customerPhone"), QStringLiteral("9876500077"));
    save(page);
    // Neither address has a PIN code yet.
    EXPECT_EQ(errorUnder(billing, "pincode"), "Pincode is required");
    EXPECT_TRUE(posted("createSingleCustomerApp").empty());
    // This goes into the billing form alone. The shipping address is no longer tied to it, so its
    // PIN code stays empty and the next save is stopped there.
    type(in(billing, "pincode"), QStringLiteral("682001"));
    save(page);
    EXPECT_TRUE(shipping->isExpanded());
    EXPECT_EQ(errorUnder(shipping->form(), "pincode"), "Pincode is required");
    type(in(shipping->form(), "pincode"), QStringLiteral("682002"));
    save(page);
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 8000)) << visibleErrors(page);
    const auto bodies = posted("createSingleCustomerApp");
    ASSERT_EQ(bodies.size(), 1u);
    // The order is fixed: billing first, then shipping. The second carries the line that was typed
    // over the copied one, and the answered customer has both.
    ASSERT_EQ(bodies[0]["addressList"].size(), 2u);
    EXPECT_EQ(bodies[0]["addressList"][0]["addressType"], "BILLING");
    EXPECT_EQ(bodies[0]["addressList"][1]["addressType"], "SHIPPING");
    EXPECT_EQ(bodies[0]["addressList"][1]["addressLine1"], "9 Harbour Road");
    EXPECT_EQ(outcome->customer->addresses.size(), 2u);
}

// Two answers arrive one after the other here: the customer's detail, and 300 milliseconds later
// the country, which turns GST labels into VAT labels. The change of labels must not lose the
// loaded fields, nor the knowledge that the loaded number needs no lookup.
TEST_F(AddCustomerPageRoad, AnEditedCompanyKeepsItsEntriesWhenTheStoresMarketArrivesAndItsNumberStaysConfirmed) {
    // Demo customer 7, stored here as a company.
    zt_core::CustomerDTO record;
    record.custID = 7;
    record.firstName = QStringLiteral("Gulf Traders");
    record.phone = QStringLiteral("9800000007");
    record.customerType = QStringLiteral("COMPANY");
    record.gstNumber = QStringLiteral("100200300");
    auto repository = use<zt_data_source::CustomerRepository>();
    await(repository->insertCustomers({record}));
    const auto stored = await(repository->getCustomerById(7));
    ASSERT_TRUE(stored);
    zt_core::AddCustomerParam param;
    param.customer = zt_core::SelectedCustomer::fromCustomerDetail(*stored);
    storeCountry = QStringLiteral("UAE");
    countryDelayMs = 300;  // the store record comes after the customer
    rodi::AddCustomerPage* page = open(param);
    EXPECT_EQ(page->customerType(), zt_core::CustomerType::company) << "a GST number opens the company layout";
    // The label starts out differently and changes when the country arrives. Everything checked
    // after this line is therefore the state after the change.
    ASSERT_TRUE(spinUntil([&] { return page->taxNumberLabel() == "VAT Number"; }, 3000));
    settle(100);
    rodi::CompanyForm* company = page->companyForm();
    ASSERT_TRUE(company);
    EXPECT_EQ(in(company, "companyName")->text(), "Gulf Traders");
    EXPECT_EQ(in(company, "taxNumber")->text(), "100200300");
    type(in(page->contactPersonDetail(), "contactName"), QStringLiteral("Omar Ali"));
    type(in(page->contactPersonDetail(), "contactPhone"), QStringLiteral("9876500089"));
    save(page);
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 8000)) << visibleErrors(page);
    EXPECT_TRUE(posted("vayanaGSTDetail").empty()) << "a loaded number is not looked up again";
    const auto bodies = posted("createSingleCustomerApp");
    ASSERT_EQ(bodies.size(), 1u);
    // The number has no GSTIN form and is accepted because the store is in a VAT country and the
    // number came with the customer.
    EXPECT_EQ(bodies[0]["gstNumber"], "100200300");
    EXPECT_EQ(outcome->customer->info.customerID, 7);
}

TEST(CountryCodePickerDefaults, TheStoreAndPhoneCodeDefaults) {
    using rodi::CountryCodePicker;
    // The country is tried first and the currency when there is none. From a currency the first
    // two letters are taken as a country code: AED gives AE, while EUR gives EU, which is no
    // country, and so falls back to IN.
    struct Case {
        std::optional<QString> country, currency;
        const char* iso;
    };
    const std::vector<Case> cases = {
        {QStringLiteral(" india "), std::nullopt, "IN"},
        {QStringLiteral("IN"), std::nullopt, "IN"},
        {QStringLiteral("UAE"), std::nullopt, "AE"},
        {QStringLiteral("GBR"), std::nullopt, "GB"},            // a three-letter code
        {QStringLiteral("AUT"), std::nullopt, "AT"},            // any country's, not only the table's
        {QStringLiteral("Narnia"), std::nullopt, "IN"},         // neither table nor code
        {std::nullopt, QStringLiteral("INR"), "IN"},            // no store records: the currency
        {std::nullopt, QStringLiteral("AED"), "AE"},
        {std::nullopt, QStringLiteral("EUR"), "IN"},            // "EU" is no country
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountryCodePicker::defaultValueForStore(c.country, c.currency).isoCode, QString::fromLatin1(c.iso))
            << c.country.value_or(QStringLiteral("-")).toStdString() << " " << c.currency.value_or(QStringLiteral("-")).toStdString();
    }
    // The dial code is held here without the plus sign, unlike in the country table, where it
    // starts with one.
    EXPECT_EQ(CountryCodePicker::defaultValueForStore(QStringLiteral("UAE"), std::nullopt).dialCode, "971");
    EXPECT_EQ(CountryCodePicker::defaultValueForStore(QStringLiteral("GBR"), std::nullopt).dialCode, "44");
    // No session here: the store is India's, which shares no code.
    EXPECT_EQ(CountryCodePicker::defaultValueForCurrentStore().isoCode, "IN");
    // The store is the ISO code of the store's own country and decides between countries that
    // share a dial code. An empty, missing or unknown code, such as 999, leaves the store's
    // country standing.
    struct PhoneCase {
        std::optional<QString> code;
        const char* store;
        const char* iso;
    };
    for (const PhoneCase& c : std::vector<PhoneCase>{
             {QStringLiteral("+971"), "IN", "AE"}, {QStringLiteral("971"), "IN", "AE"}, {QString(), "IN", "IN"},
             {std::nullopt, "IN", "IN"}, {QStringLiteral("999"), "IN", "IN"}, {QStringLiteral(" +43 "), "IN", "AT"},
             // A shared code: the store's own country when it has it, else the first in the list.
             {QStringLiteral("1"), "US", "US"}, {QStringLiteral("+1"), "IN", "CA"}, {QStringLiteral("44"), "GB", "GB"},
             {QStringLiteral("7"), "KZ", "KZ"}, {QStringLiteral("1684"), "US", "AS"}}) {
        // The code is compared as a whole once blanks and plus are gone. "1684" therefore gives AS
        // even for a store in the US, and is not read as a 1 with more digits after it.
        EXPECT_EQ(CountryCodePicker::defaultValueForPhoneCode(c.code, QString::fromLatin1(c.store)).isoCode,
                  QString::fromLatin1(c.iso))
            << c.code.value_or(QStringLiteral("<none>")).toStdString() << " in " << c.store;
    }
    // Without a second argument the store counts as Indian. India does not use code 1, so the
    // first country in the list that does is taken.
    EXPECT_EQ(CountryCodePicker::defaultValueForPhoneCode(QStringLiteral("1")).isoCode, "CA") << "an Indian store";
}

TEST(CountryTable, ItsOrderLookupsAndSearch) {
    const auto table = zt_core::countryTable();
    ASSERT_GT(table.size(), 200u);
    EXPECT_EQ(table[0].iso2(), "AF");
    EXPECT_EQ(table[1].iso2(), "AX") << "Åland sorts as Aland";
    EXPECT_EQ(table[2].iso2(), "AL");
    // Inserting into a set reports whether the value was new, so a code that occurs twice is
    // caught at its second entry, with its name in the message.
    std::set<QString> codes;
    for (const zt_core::CountryEntry& entry : table) {
        EXPECT_TRUE(codes.insert(entry.iso2()).second) << entry.alpha2 << " twice";
        EXPECT_TRUE(entry.dial().startsWith(u'+')) << entry.alpha2;
        EXPECT_EQ(entry.iso3().size(), 3) << entry.alpha2;
        EXPECT_FALSE(entry.native().isEmpty()) << entry.alpha2;
    }
    const zt_core::CountryEntry* austria = zt_core::countryByAlpha2(u"AT");
    ASSERT_TRUE(austria);
    EXPECT_EQ(austria->native(), QString::fromUtf8("Österreich"));
    EXPECT_EQ(austria->dial(), "+43");
    EXPECT_EQ(zt_core::countryByAlpha3(u"GBR")->iso2(), "GB");
    EXPECT_EQ(zt_core::countryByAlpha2(u"AS")->dial(), "+1684");
    EXPECT_EQ(zt_core::countryByAlpha2(u"US")->dial(), "+1");
    // An unknown code gives a null pointer and no substitute. The lines above follow the pointer
    // at once because their codes are known to be in the table.
    EXPECT_FALSE(zt_core::countryByAlpha2(u"ZZ"));
    // Case and accents count for nothing; the codes and the dial code with or without "+" match.
    for (const char* text : {"öster", "OSTER", "Austria", "at", "AUT", "+43", "43"}) {
        EXPECT_TRUE(zt_core::countryMatchesSearch(*austria, QString::fromUtf8(text))) << text;
    }
    EXPECT_FALSE(zt_core::countryMatchesSearch(*austria, QStringLiteral("germany")));
    // A search of nothing but blanks counts as no search at all and matches, so the list stays
    // full until a real character is typed.
    EXPECT_TRUE(zt_core::countryMatchesSearch(*austria, QStringLiteral("  ")));
}

// The picker's dialog from the individual section, by mouse and by keyboard.
TEST_F(AddCustomerPageRoad, ThePhonePickerSearchesEveryCountry) {
    // Runs the whole sequence twice, on a wide and on a narrower window, each time on a page of
    // its own. Within a round the country goes from India to Austria, stays there through an
    // Escape, and comes back to India.
    for (const int width : {1280, 800}) {
        rodi::AddCustomerPage* page = open(std::nullopt, width, 800);
        ASSERT_TRUE(page);
        rodi::CustomerForm* form = page->customerForm();
        auto* picker = form->findChild<rodi::CountryCodePicker*>(QStringLiteral("countryCodePicker"));
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->width(), 112);
        EXPECT_EQ(picker->shownDialCode(), "+91");
        if (width == 1280) shootPage(page, "add_customer_individual_1280.png");
        else shootPage(page, "add_customer_individual_800.png");
        QTest::mouseClick(picker, Qt::LeftButton);
        auto* dialog = shown<rodi::CountryPickerDialog>("countryPickerDialog");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(shown<QLabel>("countryDialogTitle")->text(), "Select Country");
        EXPECT_EQ(dialog->searchField()->placeholderText(), "Search country");
        const QStringList codes = dialog->shownCodes();
        ASSERT_GT(codes.size(), 4);
        EXPECT_EQ(codes.mid(0, 4), (QStringList{"IN", "AF", "AX", "AL"})) << "India as favourite, then the list";
        shootPage(dialog, width == 1280 ? "country_picker_dialog_1280.png" : "country_picker_dialog_800.png");
        // Typed fast into the focused search, Enter picks the first row shown.
        ASSERT_TRUE(spinUntil([&] { return dialog->searchField()->hasFocus(); }, 2000));
        // QTest types ASCII only: the "ö" goes as the key event a keyboard layout sends.
        QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ö"));
        // Sent straight to the search field. Together with the letters typed next it makes
        // "öster", which matches the country's own name Österreich; one row is left and Enter
        // takes it.
        QApplication::sendEvent(dialog->searchField(), &umlaut);
        QTest::keyClicks(dialog->searchField(), QStringLiteral("ster"));
        EXPECT_EQ(dialog->shownCodes(), QStringList{"AT"});
        QTest::keyClick(dialog->searchField(), Qt::Key_Return);
        // The inner search waits 50 milliseconds at most and finds nothing once the dialog has
        // closed, so the outer wait ends soon after that.
        ASSERT_TRUE(spinUntil([&] { return !shown<rodi::CountryPickerDialog>("countryPickerDialog", 50); }, 3000));
        EXPECT_EQ(picker->shownDialCode(), "+43");
        // The button shows the code with a plus sign, while the form's data holds the digits
        // alone.
        EXPECT_EQ(form->getAllData().phoneCode, "43");
        // Escape closes the dialog and keeps the country.
        QTest::mouseClick(picker, Qt::LeftButton);
        dialog = shown<rodi::CountryPickerDialog>("countryPickerDialog");
        ASSERT_TRUE(dialog);
        QTest::keyClick(dialog->searchField(), Qt::Key_Escape);
        ASSERT_TRUE(spinUntil([&] { return !shown<rodi::CountryPickerDialog>("countryPickerDialog", 50); }, 3000));
        EXPECT_EQ(picker->shownDialCode(), "+43");
        // An 8-digit number is no Indian mobile once India is back.
        QTest::mouseClick(picker, Qt::LeftButton);
        dialog = shown<rodi::CountryPickerDialog>("countryPickerDialog");
        ASSERT_TRUE(dialog);
        // The search takes dial codes as well as names. India is at the top of the rows shown, so
        // Enter chooses it with no arrow key pressed.
        QTest::keyClicks(dialog->searchField(), QStringLiteral("+91"));
        QTest::keyClick(dialog->searchField(), Qt::Key_Enter);
        ASSERT_TRUE(spinUntil([&] { return picker->shownDialCode() == "+91"; }, 3000));
        type(in(form, "fullName"), QStringLiteral("Ravi Kumar"));
        type(in(form, "customerPhone"), QStringLiteral("12345678"));
        save(page);
        // The message names the selected country, unlike the one for a number that is too short in
        // any case. It shows that the check uses the code chosen in the picker.
        EXPECT_EQ(errorUnder(form, "customerPhone"), "Enter a valid phone number for the selected country");
        EXPECT_TRUE(posted("createSingleCustomerApp").empty());
        // Takes the page and its window down so that the next width starts afresh. Otherwise the
        // search by name could find the page of the round before.
        closeRoot();
    }
}

// Tab walks the individual section as drawn; Space ticks the consent.
TEST_F(AddCustomerPageRoad, TheIndividualSectionWorksByKeyboard) {
    displayOn = true;
    rodi::AddCustomerPage* page = open();
    rodi::CustomerForm* form = page->customerForm();
    in(form, "fullName")->setFocus();
    ASSERT_TRUE(spinUntil([&] { return in(form, "fullName")->hasFocus(); }, 2000));
    // Starts with the field that has the focus already, so five presses of Tab give six names.
    // Each press goes to whatever widget has the focus at that moment, as a keyboard would do it.
    QStringList walked{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    // The gender buttons take a single stop: Tab goes from genderMale on to the consent box and
    // does not visit genderFemale.
    EXPECT_EQ(walked, (QStringList{"fullName", "countryCodePicker", "customerPhone", "customerEmail", "genderMale",
                                   "consentCheckBox"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(form->getAllData().consent);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("consentBadge"))->text(), "CONFIRMED");
    // Space on the picker opens the dialog; arrows and Enter pick.
    auto* picker = form->findChild<rodi::CountryCodePicker*>(QStringLiteral("countryCodePicker"));
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Space);
    auto* dialog = shown<rodi::CountryPickerDialog>("countryPickerDialog");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(spinUntil([&] { return dialog->searchField()->hasFocus(); }, 2000));
    QTest::keyClicks(dialog->searchField(), QStringLiteral("united"));
    QTest::keyClick(dialog->searchField(), Qt::Key_Down);
    // The arrow key moves the choice in the list while the focus stays in the search field. The
    // code is read before Enter, because the dialog and its list are gone after it.
    const QString second = dialog->list()->currentItem()->data(Qt::UserRole).toString();
    QTest::keyClick(dialog->searchField(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return picker->value().isoCode == second; }, 3000));
    EXPECT_EQ(second, "GB") << "United Arab Emirates, then United Kingdom";
}

// What the customer sees on the display while the cashier types.
TEST_F(AddCustomerPageRoad, TheFormIsMirroredOntoTheCustomerDisplay) {
    // Keeps the time next to each draft, in milliseconds of the clock started below, so that the
    // pause between the last key and the push can be measured.
    struct Sent {
        qint64 at;
        zt_core::Json draft;
    };
    auto sent = std::make_shared<std::vector<Sent>>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    rodi::CustomerDisplayService& display = rodi::CustomerDisplayService::instance();
    display.setCustomerFormSender([sent, clock](const zt_core::Json& draft) { sent->push_back({clock->elapsed(), draft}); });
    displayOn = true;
    rodi::AddCustomerPage* page = open();
    rodi::CustomerForm* form = page->customerForm();
    ASSERT_TRUE(spinUntil([&] { return !sent->empty(); }, 3000)) << "the empty form right after it is drawn";
    EXPECT_EQ(display.screen(), rodi::CustomerDisplayService::Screen::customerForm);
    // Compared as text, so the names of the entries, their order and the dial code without a plus
    // sign are all fixed by this line.
    EXPECT_EQ(sent->back().draft.dump(), R"({"name":"","phone":"","phoneCode":"91","consentChecked":false})");

    const std::size_t before = sent->size();
    in(form, "fullName")->setFocus();
    // The keys are sent without the helper, which would run the event loop afterwards. The time
    // taken on the next line is then that of the last key and nothing else.
    QTest::keyClicks(in(form, "fullName"), QStringLiteral("Meera Iyer"));
    const qint64 lastKey = clock->elapsed();
    ASSERT_TRUE(spinUntil([&] { return sent->size() > before; }, 3000));
    // Waits on after the first draft came, so that a second one from the same burst would have
    // time to arrive and be counted.
    settle(300);
    ASSERT_EQ(sent->size(), before + 1) << "a burst of typing sends one draft";
    EXPECT_GE(sent->back().at - lastKey, 110) << "after the pause";
    EXPECT_EQ(sent->back().draft["name"], "Meera Iyer");

    // The tick goes at once, without the pause.
    tick(form->findChild<QCheckBox*>(QStringLiteral("consentCheckBox")));
    // No wait here: the draft must have been sent by the time the click returns. Any delay, even a
    // short one, would fail this line.
    ASSERT_EQ(sent->size(), before + 2);
    EXPECT_EQ(sent->back().draft["consentChecked"], true);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("consentBadge"))->text(), "CONFIRMED");
    shootPage(page, "add_customer_consent_confirmed.png");

    // Leaving with a push pending sends none, and the display goes back to welcome.
    type(in(form, "customerPhone"), QStringLiteral("98"));
    // Closed right after typing, while the pause before the push is still running. The count must
    // stay as it was, although the form had changed.
    zt_core::AppNavigator::pop(page);
    settle(300);
    EXPECT_EQ(sent->size(), before + 2);
    EXPECT_EQ(display.screen(), rodi::CustomerDisplayService::Screen::welcome);
    EXPECT_FALSE(display.customerFormDraft());
}

TEST_F(AddCustomerPageRoad, WithTheDisplayOffThereIsNoBadgeAndNoConsentNeeded) {
    auto sent = std::make_shared<int>(0);
    rodi::CustomerDisplayService::instance().setCustomerFormSender([sent](const zt_core::Json&) { ++*sent; });
    // The function asks the display service each time it is called, so it follows the switch two
    // lines on without the services being built again.
    EXPECT_FALSE(rodi::AddCustomerPageServices::fromLocator().customerDisplayEnabled());
    rodi::CustomerDisplayService::instance().setEnabled(true);
    EXPECT_TRUE(rodi::AddCustomerPageServices::fromLocator().customerDisplayEnabled()) << "the service's own flag";
    rodi::AddCustomerPage* page = open();  // displayOn false switches it off again
    rodi::CustomerForm* form = page->customerForm();
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("consentBadge"))->isHidden());
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("consentLine"))->text(),
              "Customer agrees to receive offers, updates and loyalty messages.");
    type(in(form, "fullName"), QStringLiteral("Kiran Das"));
    type(in(form, "customerPhone"), QStringLiteral("9876500077"));
    save(page);
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 8000)) << visibleErrors(page);
    // The sender was set before the page was opened and counts every draft. A complete save has
    // gone by without one.
    EXPECT_EQ(*sent, 0) << "nothing reaches a display that is off";
}

// After the phone change went through and the create failed, Save again
// sends only the create.
TEST_F(AddCustomerPageRoad, ASaveThatFailedAfterThePhoneChangeGoesThroughOnTheNextPress) {
    auto alerts = std::make_shared<std::vector<QString>>();
    zt_core::snackBarAlertHook() = [alerts](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                            bool, int) { alerts->push_back(title); };
    const auto before = await(use<zt_data_source::CustomerRepository>()->getCustomerById(5));
    ASSERT_TRUE(before);
    zt_core::AddCustomerParam param;
    param.customer = zt_core::SelectedCustomer::fromCustomerDetail(*before);
    rodi::AddCustomerPage* page = open(param);
    rodi::CustomerForm* form = page->customerForm();
    ASSERT_TRUE(spinUntil([&] { return in(form, "customerPhone")->text() == before->info.phone; }, 3000));
    in(form, "customerEmail")->clear();
    in(form, "customerPhone")->clear();
    type(in(form, "customerPhone"), QStringLiteral("9833333333"));
    // The fault is set once the page is open and sits on the create request alone, so the phone
    // change ahead of it goes through.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/createSingleCustomerApp=status:500")));
    save(page);
    EXPECT_EQ(dialogTitle(), "Update Phone Number");
    EXPECT_EQ(shown<QLabel>("alertMessage")->text(), "Do you want to update the Phone Number - 9833333333 ?");
    answerDialog("alertPositiveButton");
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::CreateCustomerError>(page->createCustomer().state()); },
                          15000));
    EXPECT_EQ(posted("updateCustomerPhone").size(), 1u);
    EXPECT_FALSE(outcome->done);

    // Taken away so that the second press can succeed. The recorded alerts are cleared too, so the
    // success message found at the end must come from this press.
    office->clearFaults();
    alerts->clear();
    save(page);
    // Nobody answers a dialog here. If the phone question were raised again, the save would hang
    // on it and this wait would run out.
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 15000)) << "no question the second time";
    EXPECT_EQ(posted("updateCustomerPhone").size(), 1u) << "the change is not sent again";
    // The refused create and the accepted one. The phone request stays at one, because the page
    // remembers that this change has already been made.
    EXPECT_EQ(posted("createSingleCustomerApp").size(), 2u);
    ASSERT_TRUE(outcome->customer);
    EXPECT_EQ(outcome->customer->info.phone, "9833333333");
    EXPECT_TRUE(std::find(alerts->begin(), alerts->end(), QStringLiteral("Customer added successfully.")) != alerts->end());
}

// A creation reply that names no new customer (no positive id anywhere) is
// a failure: its message is shown, nothing is stored under 0 or -1, and a
// second such reply leaves the customers stored before as they were.
TEST_F(AddCustomerPageRoad, ACreationReplyWithoutAnIdIsAFailureAndStoresNothing) {
    const auto customers = use<zt_data_source::CustomerRepository>();
    const int before = await(customers->getCustomerCount());
    const auto earlier = await(customers->getCustomerById(5));
    ASSERT_TRUE(earlier);
    // Looks like a success in every other way: status true, a name and a phone. The two places
    // where an id can stand hold -1 and 0, and neither is accepted as one.
    const zt_core::Json reply{{"status", true}, {"customerID", -1}, {"customerActionStatus", "CREATED"},
                              {"custArray", {{"custID", 0}, {"firstName", "Asha"}, {"phone", "9876500011"}}},
                              {"address", zt_core::Json::array()}};
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/createSingleCustomerApp"), 200,
                                                   QByteArray::fromStdString(reply.dump())));
    rodi::AddCustomerPage* page = open();
    ASSERT_TRUE(page);
    rodi::CustomerForm* form = page->customerForm();
    type(in(form, "fullName"), QStringLiteral("Asha Rao"));
    type(in(form, "customerPhone"), QStringLiteral("9876500011"));
    // The second press is made on the page as the first one left it, to show that a failure does
    // not lock the button.
    for (int press = 1; press <= 2; ++press) {
        save(page);
        // The count is waited for first. After the first press the state is already an error, so
        // the state alone would not show that the second request had been sent at all.
        ASSERT_TRUE(spinUntil([&] { return posted("createSingleCustomerApp").size() == static_cast<std::size_t>(press); },
                              15000)) << visibleErrors(page);
        ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::CreateCustomerError>(page->createCustomer().state()); },
                              15000));
        EXPECT_EQ(std::get<rodi::CreateCustomerError>(page->createCustomer().state()).message,
                  QString::fromLatin1(rodi::kNoCustomerReturned));
    }
    EXPECT_FALSE(outcome->done) << "the page stays open";
    // Compared with the count from before the page was opened, and followed by a look under each
    // of the two ids from the reply.
    EXPECT_EQ(await(customers->getCustomerCount()), before) << "no row stored";
    EXPECT_FALSE(await(customers->getCustomerById(-1)).has_value());
    EXPECT_FALSE(await(customers->getCustomerById(0)).has_value());
    const auto still = await(customers->getCustomerById(5));
    ASSERT_TRUE(still);
    EXPECT_EQ(still->info.phone, earlier->info.phone);
    EXPECT_EQ(still->info.firstName, earlier->info.firstName);
}

// Two presses of Save in one turn of the event loop (the first still waits
// for the local phone search): one create goes to the back office.
TEST_F(AddCustomerPageRoad, TwoSavePressesInOneTurnPostOneCreate) {
    rodi::AddCustomerPage* page = open();
    ASSERT_TRUE(page);
    rodi::CustomerForm* form = page->customerForm();
    type(in(form, "fullName"), QStringLiteral("Ravi Menon"));
    type(in(form, "customerPhone"), QStringLiteral("9876500022"));
    auto* saveButton = page->findChild<QPushButton*>(QStringLiteral("saveCustomerButton"));
    QTest::mouseClick(saveButton, Qt::LeftButton);
    // Nothing runs the event loop between the two clicks, so this one arrives while the first save
    // is still under way and has to be ignored.
    QTest::mouseClick(saveButton, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 15000)) << visibleErrors(page);
    // The page is done already. The extra time lets a second create, had there been one, reach the
    // simulator before the requests are counted.
    settle(200);
    EXPECT_EQ(posted("createSingleCustomerApp").size(), 1u);
    ASSERT_TRUE(outcome->customer);
    EXPECT_EQ(outcome->customer->info.phone, "9876500022");
}

// The edit page's credit card shows the back office's balance of the
// customer: "…" while it is read, the figure once it came, the failure's text
// when it failed; never the local record's zero.
TEST_F(AddCustomerPageRoad, TheCreditCardShowsTheBackOfficesBalanceOrWhyItHasNone) {
    // Demo customer 6 holds no demo notes: one top-up of 842 makes its balance.
    office->state().advanceCreditNotes[6] = {{{"ID", 1}, {"amount", 842.0}, {"creditNoteBalance", 842.0},
                                              {"status", "ACTIVE"}, {"customerID", 6}, {"creditNoteType", "ADVANCE"}}};
    const auto customer = await(use<zt_data_source::CustomerRepository>()->getCustomerById(6));
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->accountDetail.balance, 0) << "the local record holds no balance";
    zt_core::AddCustomerParam param;
    param.customer = zt_core::SelectedCustomer::fromCustomerDetail(*customer);
    param = param.copyWith(true);
    // Holds the balance back for four seconds. That leaves a wide gap in which the text shown
    // while reading can be checked, and the figure still comes well within the ten seconds allowed
    // below.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/customers=delay:4000")));
    rodi::AddCustomerPage* page = open(param);
    auto* value = page->findChild<QLabel*>(QStringLiteral("creditBalanceValue"));
    ASSERT_TRUE(value);
    // The eye is pressed before the figure is there, so the card must show the waiting text now
    // and change to the figure by itself.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("creditBalanceEye")), Qt::LeftButton);
    settle(300);
    EXPECT_EQ(value->text(), "…") << "read from the back office";
    ASSERT_TRUE(spinUntil([&] { return value->text() == "842.00"; }, 10000)) << value->text().toStdString();
    shootPage(page, "add_customer_credit_balance.png");
    office->clearFaults();
    closeRoot();

    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/customers=status:500")));
    page = open(param);
    value = page->findChild<QLabel*>(QStringLiteral("creditBalanceValue"));
    // The eye is not pressed on this page. A failure is no secret to be masked, so its text takes
    // the place of the stars without it.
    ASSERT_TRUE(spinUntil([&] { return value->text() != "…" && value->text() != "****"; }, 10000));
    EXPECT_NE(value->text(), "0.00");
    EXPECT_FALSE(value->text().isEmpty());
    // The balance and the customer's fields do not hang together: the one request failed and the
    // form still has its values.
    EXPECT_EQ(in(page->customerForm(), "customerPhone")->text(), customer->info.phone) << "the form is filled";
}

// A gender the back office holds that is neither "MALE" nor "FEMALE" has no
// button: an edit that leaves the gender alone saves it as it came, one that
// chooses a button saves that choice.
TEST_F(AddCustomerPageRoad, AnEditedCustomerKeepsAGenderThatIsNeitherMaleNorFemale) {
    const QString phone = QStringLiteral("9876500077");
    // One above the number of demo customers, so that the added record does not share an id with
    // any of them.
    const qint64 id = office->state().data.customerCount() + 1;
    office->state().createdCustomers[phone] = {{"customerID", id},       {"firstName", "Noor"}, {"lastName", "Das"},
                                               {"phone", phone},         {"customerType", "INDIVIDUAL"},
                                               {"gender", "NON_BINARY"}, {"email", "noor@demo.in"}};
    // Stored here as the back office's copy is: found by its phone.
    const auto found = await(use<rodi::GetCustomerUseCase>()->online(phone, id));
    // Reading the customer online also stores it here, which the next lines rely on: the page is
    // opened from the stored record.
    ASSERT_TRUE(zt_core::isResult(found));
    const auto customers = use<zt_data_source::CustomerRepository>();
    const auto stored = await(customers->getCustomerById(id));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->info.gender, QStringLiteral("NON_BINARY"));

    // The order of the two cases matters. The first leaves the stored gender as it was, so the
    // second starts from the same value; the other way round the first would have replaced it.
    struct Case {
        const char* press;  // the button chosen, none for nothing
        const char* saved;
    };
    for (const Case& c : {Case{nullptr, "NON_BINARY"}, Case{"genderFemale", "FEMALE"}}) {
        SCOPED_TRACE(c.saved);
        const auto before = await(customers->getCustomerById(id));
        ASSERT_TRUE(before);
        zt_core::AddCustomerParam param;
        param.customer = zt_core::SelectedCustomer::fromCustomerDetail(*before);
        rodi::AddCustomerPage* page = open(param);
        ASSERT_TRUE(page);
        rodi::CustomerForm* form = page->customerForm();
        ASSERT_TRUE(spinUntil([&] { return in(form, "customerPhone")->text() == phone; }, 3000));
        auto* male = in<QRadioButton>(form, "genderMale");
        auto* female = in<QRadioButton>(form, "genderFemale");
        // The form shows no choice rather than a wrong one. The value has to be kept beside the
        // buttons, or a save with none pressed would lose it.
        EXPECT_FALSE(male->isChecked()) << "no button stands for the stored gender";
        EXPECT_FALSE(female->isChecked());
        if (c.press) QTest::mouseClick(in<QRadioButton>(form, c.press), Qt::LeftButton);
        // Requests add up over both rounds, so the count before the save is kept and one more is
        // expected after it. The newest body is the one to look at.
        const std::size_t posts = posted("createSingleCustomerApp").size();
        save(page);
        ASSERT_TRUE(spinUntil([&] { return outcome->done; }, 15000)) << visibleErrors(page);
        const auto bodies = posted("createSingleCustomerApp");
        ASSERT_EQ(bodies.size(), posts + 1);
        EXPECT_EQ(bodies.back()["gender"], c.saved);
        ASSERT_TRUE(outcome->customer);
        EXPECT_EQ(outcome->customer->info.customerID, id);
        // Read again after the save, since the value must survive in the local record as well as
        // in the request. The next round opens its page from this record.
        const auto after = await(customers->getCustomerById(id));
        ASSERT_TRUE(after);
        EXPECT_EQ(after->info.gender, QString::fromLatin1(c.saved)) << "the stored record";
        closeRoot();
    }
}
