/*
 * Puts the customer panel and the table panel in an offscreen host widget and works them through
 * their fields, buttons and futures. Both panels report through callbacks, which the fixtures
 * collect in vectors, so a test reads what was handed over as well as what is shown. Customers are
 * stored before a panel is made, and the simulator's request log tells whether a customer was
 * created remotely or found locally. The table tests build on the customer fixture and differ
 * mainly in whether staff was downloaded before the panel opened.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/customer/zeza_rovu/customer_summary_widget.h"
#include "rodi/app/ui/customer/zeza_rovu/table_action_widget.h"
#include "rodi/domain/batch_sift_cash_declaration/day_shift_cubits.h"
#include "use_cases_fixture.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/textfields/search_field.h"

using namespace rodi;

namespace {

// One call of the panel's submit callback, with both of its arguments.
struct Submitted {
    zt_core::SelectedCustomer customer;
    bool shouldValidateGst = false;
};

// Keeps the order of the suggestions. A variant holding another type would give an empty name
// here, not an error.
std::vector<QString> namesOf(const QVariantList& values) {
    std::vector<QString> out;
    for (const QVariant& v : values) out.push_back(v.value<zt_core::SearchCustomerResult>().fullName);
    return out;
}

}  // namespace

// The customer and table panels of a table's cart, offscreen, over the real
// customer and staff use cases, a real SQLite file and the simulator.
class DiningPanelsTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        // The two customers share the start of their phone (98765) and of their name (Priya), so a
        // short query finds both and "Priyan" only the second.
        storeCustomer(501, "Priya Sharma", "9876543210");
        storeCustomer(502, "Priyanka Rao", "9876500000");
    }
    void TearDown() override {
        // The panel is a child of the host and goes with it. This comes before the base's
        // teardown, so no widget outlives what the base set up; for a test that made no panel the
        // pointer is null and the delete does nothing.
        delete host;
        host = nullptr;
        UseCaseTest::TearDown();
    }
    static void storeCustomer(qint64 id, const QString& name, const QString& phone) {
        zt_core::CustomerDTO c;
        c.custID = id;
        c.firstName = name;
        c.phone = phone;
        c.phoneCode = QStringLiteral("91");
        zt_testing::await(use<zt_data_source::CustomerRepository>()->insertCustomers({c}));
    }
    // Meant to be called once in a test: host keeps only the newest widget, and that is the one
    // TearDown deletes.
    CustomerSummaryWidget* customerPanel(std::optional<zt_core::SelectedCustomer> customer = std::nullopt) {
        host = new QWidget;
        host->resize(420, 560);
        auto* panel = new CustomerSummaryWidget(
            customer, [this](const zt_core::SelectedCustomer& c, bool gst) { submitted.push_back({c, gst}); }, {},
            host);
        panel->resize(420, 560);
        // A child counts as visible only when its parents are shown, and the error label is later
        // checked with isVisible().
        host->show();
        QCoreApplication::processEvents();
        return panel;
    }
    void shoot(const QString& name) {
        // Lets pending layout and paint events run, so the picture shows the current state.
        QCoreApplication::processEvents();
        ASSERT_TRUE(host->grab().save(screenshotPath(name))) << name.toStdString();
    }
    // Counts the create calls the simulator has logged, which tells a created customer from one
    // found in the database.
    std::size_t creates() const {
        return office->requests("POST", QStringLiteral("v1/merchant/3/createSingleCustomerApp")).size();
    }

    QWidget* host = nullptr;
    // Grows with each submit and is not cleared within a test, so a second submit is found at
    // index 1.
    std::vector<Submitted> submitted;
};

TEST_F(DiningPanelsTest, SuggestionsStartAtFourDigitsAndTwoLetters) {
    CustomerSummaryWidget* panel = customerPanel();
    // Three digits give nothing, while the fourth, just below, brings both customers.
    EXPECT_TRUE(zt_testing::await(panel->phoneSuggestions("987")).isEmpty());
    EXPECT_EQ(namesOf(zt_testing::await(panel->phoneSuggestions("9876"))).size(), 2u);
    // With its blanks the text is three characters long, yet it holds a single letter; the empty
    // answer shows that blanks do not count.
    EXPECT_TRUE(zt_testing::await(panel->nameSuggestions(" P ")).isEmpty());
    EXPECT_EQ(namesOf(zt_testing::await(panel->nameSuggestions("Priya"))).size(), 2u);
    EXPECT_EQ(namesOf(zt_testing::await(panel->nameSuggestions("Priyan"))), (std::vector<QString>{"Priyanka Rao"}));

    // Choosing one fills the panel; nothing is submitted yet.
    zt_core::SearchCustomerResult priya{501, "Priya Sharma", "9876543210", QString("91")};
    // Waited for before the fields are read, since the choice is completed through a future.
    zt_testing::await(panel->chooseSuggestion(priya));
    EXPECT_EQ(panel->nameEdit()->text(), "Priya Sharma");
    EXPECT_EQ(panel->phoneEdit()->text(), "9876543210");
    ASSERT_TRUE(panel->currentCustomer());
    EXPECT_EQ(panel->currentCustomer()->id, 501);
    EXPECT_TRUE(submitted.empty());

    // Submitted with its phone as shown and the name edited: the chosen
    // customer unchanged, without a search or a call. (A leading "0" more
    // cannot be typed here: India's mobile numbers fill the field at 10.)
    panel->nameEdit()->setText("Edited Name");
    // Empties the log, so the last check of this test covers the submit alone.
    office->clearRequests();
    zt_testing::await(panel->submit());
    // On a failure this prints both field errors and the phone, which tells what held the submit
    // back.
    ASSERT_EQ(submitted.size(), 1u) << panel->phoneError()->text().toStdString() << "|"
                                    << panel->nameError()->text().toStdString() << "|"
                                    << panel->currentCustomer()->phone.toStdString();
    EXPECT_EQ(submitted[0].customer.id, 501);
    EXPECT_EQ(submitted[0].customer.firstName, "Priya Sharma");
    EXPECT_FALSE(submitted[0].shouldValidateGst);
    EXPECT_TRUE(office->requests().empty());
}

TEST_F(DiningPanelsTest, TheFieldChecksAndTheCountrysOwnCheck) {
    // Three inputs followed by the three messages expected for them; an empty message stands for
    // no error.
    struct Case {
        QString phone, name, email;
        QString phoneError, nameError, emailError;
    };
    // The first row shows that the email may stay empty while phone and name may not. The third
    // has a good phone and name, so only the email check can speak.
    const std::vector<Case> cases = {
        {"", "", "", "Phone number is required", "Name is required", ""},
        {"98765", "A", "", "Enter a valid phone number", "Name must be at least 2 characters long", ""},
        {"9876543210", "Al", "not-an-address", "", "", "Enter a valid email address"},
        {"9876543210", "Al", "al@example.com", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone.toStdString() + "/" + c.name.toStdString());
        // The checks return an optional; a missing error becomes the empty text used in the table.
        EXPECT_EQ(customerPanelPhoneError(c.phone, std::nullopt, std::nullopt).value_or(""), c.phoneError);
        EXPECT_EQ(customerPanelNameError(c.name).value_or(""), c.nameError);
        EXPECT_EQ(customerPanelEmailError(c.email).value_or(""), c.emailError);
    }

    CustomerSummaryWidget* panel = customerPanel();
    EXPECT_EQ(panel->selectedCountry().isoCode, "IN");
    // Digits only, at most India's longest mobile number.
    QTest::keyClicks(panel->phoneEdit(), "98a765432109999");
    // The "a" is dropped and leaves 14 digits, of which the first ten stay.
    EXPECT_EQ(panel->phoneEdit()->text(), "9876543210");

    // A number India refuses fails on submit, under the phone field.
    panel->phoneEdit()->setText("1234567890");
    // A valid name, so the phone alone can stop the submit.
    panel->nameEdit()->setText("Meera");
    zt_testing::await(panel->submit());
    EXPECT_TRUE(submitted.empty());
    EXPECT_TRUE(panel->phoneError()->isVisible());
    EXPECT_EQ(panel->phoneError()->text(), "Enter a valid phone number for the selected country");
    shoot("customer_panel_country_error.png");
    // Gone as soon as the phone changes.
    QTest::keyClick(panel->phoneEdit(), Qt::Key_Backspace);
    // One key press is enough; the error goes without another submit.
    EXPECT_FALSE(panel->phoneError()->isVisible());
    // The refused number never reached the back office.
    EXPECT_EQ(creates(), 0u);
}

TEST_F(DiningPanelsTest, AKnownPhoneSubmitsTheStoredCustomerAndANewOneIsCreated) {
    CustomerSummaryWidget* panel = customerPanel();
    // A known phone under a new name: the stored customer, not a new one.
    panel->phoneEdit()->setText("9876543210");
    panel->nameEdit()->setText("Somebody Else");
    // The search goes by phone, so the name typed above has no say in which customer is submitted.
    zt_testing::await(panel->submit());
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].customer.id, 501);
    EXPECT_EQ(submitted[0].customer.firstName, "Priya Sharma");
    EXPECT_EQ(creates(), 0u);

    // An unknown phone: an individual, male, with the chosen dial code,
    // created on the back office and submitted.
    panel->phoneEdit()->setText("9123456780");
    panel->nameEdit()->setText("Kiran Dev");
    panel->emailEdit()->setText("kiran@example.com");
    shoot("customer_panel.png");
    zt_testing::await(panel->submit());
    // The first submit is still in the vector, so the new customer is the second entry.
    ASSERT_EQ(submitted.size(), 2u);
    EXPECT_EQ(creates(), 1u);
    EXPECT_EQ(submitted[1].customer.phone, "9123456780");
    EXPECT_EQ(submitted[1].customer.firstName, "Kiran Dev");
    // The test does not fix the new customer's id, so it checks only that there is one above zero.
    EXPECT_GT(submitted[1].customer.id, 0);
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/3/createSingleCustomerApp"));
    ASSERT_EQ(posted.size(), 1u);
    const QString body = QString::fromUtf8(posted[0].body);
    EXPECT_TRUE(body.contains("\"MALE\"")) << body.toStdString();
    // The quotes matter: the phone 9123456780 begins with 91 as well, and a search for the bare
    // digits would match it.
    EXPECT_TRUE(body.contains("\"91\"")) << body.toStdString();
    EXPECT_TRUE(body.contains("INDIVIDUAL")) << body.toStdString();

    // The page hands another customer, then none.
    zt_core::SelectedCustomer given;
    given.id = 502;
    given.firstName = "Priyanka Rao";
    given.phone = "9876500000";
    given.email = QStringLiteral("p@example.com");
    // Replaces what the panel still holds from the last submit; the fields must follow the new
    // customer.
    panel->setCustomer(given);
    EXPECT_EQ(panel->nameEdit()->text(), "Priyanka Rao");
    EXPECT_EQ(panel->emailEdit()->text(), "p@example.com");
    panel->setCustomer(std::nullopt);
    EXPECT_TRUE(panel->nameEdit()->text().isEmpty());
    // Clearing takes away the customer behind the fields too, not just the texts.
    EXPECT_FALSE(panel->currentCustomer());
}

// Takes over the host and its teardown, and adds a panel that reports through its own vector.
class TablePanelTest : public DiningPanelsTest {
protected:
    TableActionWidget* tablePanel(std::optional<zt_core::TablePaxInfo> pax = std::nullopt) {
        host = new QWidget;
        host->resize(420, 600);
        auto* panel = new TableActionWidget([this](const zt_core::TablePaxInfo& p) { saved.push_back(p); }, pax,
                                            nullptr, host);
        panel->resize(420, 600);
        host->show();
        // The staff is read after the panel is built, and the panel then shows either a list or a
        // message; this waits for whichever comes. It is an EXPECT because a fatal assertion
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(zt_testing::spinUntil([panel] { return panel->serverDropDown() || panel->serverMessage(); }));
        QCoreApplication::processEvents();
        return panel;
    }
    // One entry for each save, newest last.
    std::vector<zt_core::TablePaxInfo> saved;
};

TEST_F(TablePanelTest, PaxAndServerAreSavedAsChosen) {
    // Comes before the panel is made; with no staff stored the panel shows a message where the
    // list would be, as in the next test.
    downloadStaff();
    TableActionWidget* panel = tablePanel();
    // No server chosen: the employee named like the signed-in user (Anna).
    ASSERT_TRUE(panel->serverDropDown());
    EXPECT_EQ(panel->serverDropDown()->comboBox()->currentText(), "Anna");
    // The choice is waited for on its own, as the text in the box does not prove that it has been
    // set.
    ASSERT_TRUE(zt_testing::spinUntil([panel] { return panel->serverChoice().has_value(); }));
    EXPECT_EQ(panel->serverChoice()->userName, "Anna");

    QTest::mouseClick(panel->paxButton(4), Qt::LeftButton);
    EXPECT_EQ(panel->paxField()->text(), "4");
    EXPECT_TRUE(panel->paxButton(4)->isChecked());
    // Another employee chosen, as a click on the entry does.
    QComboBox* servers = panel->serverDropDown()->comboBox();
    // Looks for the first entry that is not Anna, so the test does not depend on the order of the
    // staff.
    int other = 0;
    while (other < servers->count() && servers->itemText(other) == "Anna") ++other;
    // Stops here if every entry was Anna, for then there is nobody else to choose.
    ASSERT_LT(other, servers->count());
    const QString otherName = servers->itemText(other);
    servers->setCurrentIndex(other);
    // Setting the index from code does not emit activated, which Qt keeps for the user's own
    // choice, so it is sent by hand.
    emit servers->activated(other);
    EXPECT_EQ(panel->serverChoice()->userName, otherName);
    shoot("table_panel.png");
    QTest::mouseClick(panel->saveButton(), Qt::LeftButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].selectedPaxSize, "4");
    ASSERT_TRUE(saved[0].tableServer);
    EXPECT_EQ(saved[0].tableServer->userName, otherName);

    // "15": no button lit, saved as typed.
    panel->paxField()->setText("15");
    // Covers the twelve buttons but for 4, the one lit by the click above, which is checked after
    // the loop.
    for (int pax = 1; pax <= 12; ++pax) {
        if (pax != 4) {
            EXPECT_FALSE(panel->paxButton(pax)->isChecked());
        }
    }
    EXPECT_TRUE(panel->paxButton(4)->isChecked()) << "typing leaves the lit button";
    // Unlike typing, handing over the pax info sets the buttons anew; 15 lies past the last
    // button, so none stays lit.
    panel->setPaxInfo(zt_core::TablePaxInfo{QStringLiteral("15"), nullptr});
    EXPECT_EQ(panel->paxField()->text(), "15");
    for (int pax = 1; pax <= 12; ++pax) EXPECT_FALSE(panel->paxButton(pax)->isChecked());
    QTest::mouseClick(panel->saveButton(), Qt::LeftButton);
    // The vector also holds the earlier save with 4, hence back().
    EXPECT_EQ(saved.back().selectedPaxSize, "15");
}

TEST_F(TablePanelTest, AGivenServerHoldsAndNoStaffShowsNoServer) {
    // No staff stored: "No Server Found"; the given server is still saved.
    zt_core::UserInfo meera;
    meera.userId = 9;
    meera.userName = "Meera";
    // No staff is downloaded in this test, so the server can come only from the info passed in.
    TableActionWidget* panel =
        tablePanel(zt_core::TablePaxInfo{QStringLiteral("6"), std::make_shared<const zt_core::UserInfo>(meera)});
    ASSERT_TRUE(panel->serverMessage());
    EXPECT_EQ(panel->serverMessage()->text(), "No Server Found");
    EXPECT_EQ(panel->paxField()->text(), "6");
    EXPECT_TRUE(panel->paxButton(6)->isChecked());
    // Saves by a direct call, where the test above clicks the button.
    panel->save();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].selectedPaxSize, "6");
    ASSERT_TRUE(saved[0].tableServer);
    // The message in the panel speaks of the list only; the server given at the start is still
    // what gets saved.
    EXPECT_EQ(saved[0].tableServer->userId, 9);
}
