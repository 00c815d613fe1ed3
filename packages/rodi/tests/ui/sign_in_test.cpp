/*
 * Drives the sign-in pages through their widgets while a simulated back office answers, then
 * checks the request bodies, the session and the files left on disk. The tests compile only when
 * ZT_WITH_BACKOFFICE_SIM is defined. The fixture starts the simulator before the app, and each
 * test begins with openLogin, which walks from the splash to the login page. Free helpers type
 * into fields and find visible widgets; fixture methods wait for results and read back the last
 * body a path received. Answers arrive through the event loop, so a test waits for a visible
 * effect before it reads a request or the session.
 */
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/sign_in/demo_request_page.h"
#include "rodi/app/ui/sign_in/forgot_password_page.h"
#include "rodi/app/ui/sign_in/login_page.h"
#include "rodi/app/ui/sign_in/sign_in_form.h"
#include "rodi/app/ui/sign_in/store_list_page.h"
#include "rodi_ui_fixture.h"
#include "zt_app_shell/src/shell_auth_flow_page.h"
#include "zt_core/widgets/developer_trigger.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_widgets/dialogs/otp_dialog.h"

#ifdef ZT_WITH_BACKOFFICE_SIM
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"

using namespace rodi;

namespace {

// The search starts at the window, not at root, so a test can pass the login page and still read
// an alert raised while another page was closing. Bars that are hidden but still in the widget
// tree are included.
QStringList signInAlerts(QWidget* root) {
    QStringList texts;
    for (QLabel* bar : root->window()->findChildren<QLabel*>("snackBar")) texts << bar->text();
    return texts;
}

// Every file under the folder, for a look for secrets.
std::vector<std::pair<QString, QByteArray>> signInFilesUnder(const QString& folder) {
    // Path and content stay together so that a failed check can name its file. Hidden files and
    // subfolders are walked too; a file that cannot be opened is absent from the result.
    std::vector<std::pair<QString, QByteArray>> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) files.emplace_back(path, file.readAll());
    }
    return files;
}

// The first child of the type that is shown (a closed route may still wait
// for its deletion).
template <typename T>
T* signInShown(QWidget* root) {
    // isVisible() is true only when the widget and its ancestors are shown, so a page on a hidden
    // route is passed over. Null means none is shown, which lets one call serve both as a wait
    // condition and as the lookup after it.
    for (T* child : root->findChildren<T*>()) {
        if (child->isVisible()) return child;
    }
    return nullptr;
}

// A page's main button, by the action it names (the core button keeps its
// own object name, which its style needs).
QPushButton* signInAction(QWidget* root, const char* action) {
    // Returns the first match whether or not it is visible, and null when no button carries the
    // action. Callers click the result directly, so the action must exist on the page they pass.
    for (auto* button : root->findChildren<zt_core::PrimaryButton*>()) {
        if (button->property("ztAction").toString() == QLatin1String(action)) return button;
    }
    return nullptr;
}

// Replaces the field's text: clear() comes first because key clicks insert into what is already
// there. Key events, unlike setText, also pass through the field's input filtering, which the
// phone check of the demo request needs. An empty text just leaves the field empty.
void signInType(SignInField* field, const QString& text) {
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}

}  // namespace

// The real sign-in pages against the back-office simulator on loopback.
class SignInTest : public RodiUiTest {
protected:
    // The simulator has to be running first, because its address is read after start() and must be
    // in backOfficeUrl before the base set-up runs. If the start fails, the assertion leaves SetUp
    // early and GoogleTest skips the test body but still calls TearDown.
    void SetUp() override {
        backoffice_sim::BackOfficeOptions options;
        options.products = 5;
        office = std::make_unique<backoffice_sim::BackOffice>(options);
        QString error;
        ASSERT_TRUE(office->start(&error)) << error.toStdString();
        backOfficeUrl = office->baseUrl().toString();
        RodiUiTest::SetUp();
        // Bodies and headers logged as a developer build logs them: the
        // secrets must still stay out of every log line.
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        // File logging is among the keys, so the log ends up on disk, where the first test reads
        // it line by line.
        for (const char* key : {"log_request_body", "log_response_body", "log_header", "enable_file_logging"}) {
            prefs->putBool(key, true);
        }
    }
    void TearDown() override {
        // The findings are read while the simulator still exists, and the simulator is released
        // last so that it outlives the base tear-down.
        if (office) backoffice_sim::testing::expectNoFindings(*office);
        RodiUiTest::TearDown();
        office.reset();
    }
    // The login page of "/login", reached from the splash.
    LoginPage* openLogin(int width = 1280, int height = 800) {
        // Advancing the test clock by 1000 takes the app past the splash without real waiting. The
        // result is null when the top page is of another type or no login page is visible, so
        // callers assert on it before use.
        showRoot(width, height);
        clock.advance(1000);
        EXPECT_EQ(rodiRouter()->location(), "/login");
        auto* flow = qobject_cast<zt_app_shell::ShellAuthFlowPage*>(topPage());
        if (!flow) return nullptr;
        QCoreApplication::processEvents();
        // The flow may already hold its login page; the start button is clicked only when it does
        // not.
        if (!flow->loginPage()) flow->getStartedButton()->click();
        QCoreApplication::processEvents();
        return signInShown<LoginPage>(scope);
    }
    void logIn(LoginPage* page, const QString& user, const QString& password) {
        // Returns right after the click. The answer comes later, so the caller must wait for its
        // effect.
        signInType(page->userField(), user);
        signInType(page->passwordField(), password);
        signInAction(page, "loginButton")->click();
    }
    StoreListPage* waitForStores() {
        // The result of the wait is dropped on purpose: after a timeout the second lookup gives
        // null, and the caller asserts on that.
        zt_testing::spinUntil([this] { return signInShown<StoreListPage>(scope) != nullptr; }, 5000);
        return signInShown<StoreListPage>(scope);
    }
    bool waitFor(zt_testing::ConditionRef done) { return zt_testing::spinUntil(done, 5000); }
    QJsonObject lastBody(const QString& path) {
        // The newest request counts, so after several attempts the last one is checked. With no
        // request the object is empty and its members read as empty strings, so a comparison fails
        // without a crash.
        const auto seen = office->requests("POST", path);
        return seen.empty() ? QJsonObject() : QJsonDocument::fromJson(seen.back().body).object();
    }
    QByteArray lastBodyText(const QString& path) {
        // Raw bytes serve the checks where key order matters, since QJsonObject does not keep the
        // order in which keys were sent.
        const auto seen = office->requests("POST", path);
        return seen.empty() ? QByteArray() : seen.back().body;
    }

    std::unique_ptr<backoffice_sim::BackOffice> office;
};

// One test walks the whole road because each stage needs what the former left: the login fills the
// chain and user, the chosen store goes into the client request, and the token that follows is
// then searched for on disk.
TEST_F(SignInTest, TheDemoMerchantSignsInPicksAStoreAndEndsWithTheTokenInTheSecretFile) {
    LoginPage* login = openLogin();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->block()->headingInCard());  // a large window: one card
    scope->grab().save(screenshotPath("login_large.png"));

    logIn(login, "  Admin ", " 1234 ");
    StoreListPage* stores = waitForStores();
    ASSERT_NE(stores, nullptr);
    // Both fields went trimmed, with the session's serial number.
    EXPECT_EQ(lastBodyText("v1/merchant/loginApp"),
              QByteArray(R"({"username":"Admin","password":"1234","serialNumber":")") +
                  zt_auth::SessionManager::instance().serialNumber().value_or("").toUtf8() + "\"}");
    auto& session = zt_auth::SessionManager::instance();
    EXPECT_EQ(session.chainID(), std::optional<qint64>(3));
    EXPECT_EQ(session.userId(), std::optional<QString>("1"));
    EXPECT_EQ(session.userName(), std::optional<QString>("Admin"));

    // The tiles may come after the page itself, so their number is waited for. With nothing chosen
    // yet, Continue must be disabled.
    ASSERT_TRUE(waitFor([&] { return stores->tiles().size() == 2; }));
    EXPECT_FALSE(stores->continueButton()->isEnabled());
    scope->grab().save(screenshotPath("store_selection.png"));
    QTest::keyClicks(stores->searchField(), " restau");
    ASSERT_EQ(stores->tiles().size(), 1u);
    QTest::mouseClick(stores->tiles().front(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(session.storeName(), std::optional<QString>("Demo Restaurant"));
    // Clearing the filter brings both tiles back, and the store chosen while filtered, now at
    // index 1, must still carry its mark. Clicking index 0 then replaces the choice, which is why
    // store 11 is expected below.
    stores->searchField()->clear();
    QCoreApplication::processEvents();
    ASSERT_EQ(stores->tiles().size(), 2u);
    EXPECT_TRUE(stores->tiles()[1]->isSelectedMark());
    QTest::mouseClick(stores->tiles()[0], Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(stores->continueButton()->isEnabled());
    stores->continueButton()->click();

    ASSERT_TRUE(waitFor([] { return rodiRouter()->location() == "/sync"; }));
    EXPECT_EQ(topPage()->objectName(), "syncPage");
    const QJsonObject client = lastBody("v1/oauth/newClient");
    // toString() gives an empty string for a JSON number, so these comparisons also prove that
    // both ids were sent as text.
    EXPECT_EQ(client["userID"].toString(), "1");
    EXPECT_EQ(client["storeID"].toString(), "11");
    EXPECT_EQ(client["partnerDeviceRefID"].toString(), client["serialNumber"].toString());
    EXPECT_FALSE(client.contains("reportApp"));
    EXPECT_EQ(lastBody("oauth/token")["grant_type"].toString(), "client_credentials");

    // The session: store, device number as text, client and token.
    EXPECT_EQ(session.storeID(), std::optional<qint64>(11));
    EXPECT_EQ(session.deviceId(), std::optional<QString>("1101"));
    ASSERT_TRUE(session.token().has_value());
    const QString token = *session.token();
    EXPECT_TRUE(office->state().tokens.contains(token));
    QFile secrets(folder.file("session_secrets.json"));
    ASSERT_TRUE(secrets.open(QIODevice::ReadOnly));
    EXPECT_TRUE(secrets.readAll().contains(token.toUtf8()));

    // Nowhere else: not the preferences, not a log line, not the databases.
    const QByteArray clientSecret = office->state().data.clientSecret().toUtf8();
    int logLines = 0;
    for (const auto& [path, bytes] : signInFilesUnder(folder.path())) {
        // The one file that may hold the token; its content was checked above.
        if (path.endsWith("session_secrets.json")) continue;
        EXPECT_FALSE(bytes.contains(clientSecret)) << path.toStdString();
        EXPECT_FALSE(bytes.contains(token.toUtf8())) << path.toStdString();
        // The digits 1234 may turn up in any number, so they count only on a line that also names
        // a password; "assword" matches both the capital and the small spelling.
        for (const QByteArray& line : bytes.split('\n')) {
            if (path.endsWith(".log")) ++logLines;
            EXPECT_FALSE(line.contains("1234") && line.contains("assword")) << path.toStdString() << ": " << line.constData();
        }
    }
    EXPECT_GT(logLines, 0);  // the log was written, and looked at
}

TEST_F(SignInTest, AWrongPasswordShowsTheBackOfficesMessageAndA422AlsoStandsUnderTheForm) {
    LoginPage* login = openLogin();
    ASSERT_NE(login, nullptr);
    // Empty fields send nothing.
    signInAction(login, "loginButton")->click();
    // Both errors appear after a single click, so validation does not stop at the first empty
    // field.
    EXPECT_EQ(login->userField()->error(), "Please enter username");
    EXPECT_EQ(login->passwordField()->error(), "Please enter password");
    EXPECT_TRUE(office->requests("POST", "v1/merchant/loginApp").empty());

    logIn(login, "Admin", "wrong");
    ASSERT_TRUE(waitFor([&] { return signInAlerts(login).contains("Incorrect username or password."); }));
    // The label is there even while hidden, so this pointer also serves the second attempt. A
    // wrong password shows only the alert, while a 422 shows its message in both places.
    auto* formError = login->findChild<QLabel*>("loginFormError");
    EXPECT_FALSE(formError->isVisible());
    EXPECT_TRUE(signInAction(login, "loginButton")->isVisible());
    for (const auto& [path, bytes] : signInFilesUnder(documentsFolder())) {
        // The quotes limit the search to the password as a JSON value; the bare word may well
        // occur in ordinary log text.
        EXPECT_FALSE(bytes.contains("\"wrong\"")) << path.toStdString();
    }

    // The credentials of the next attempt are right, so the error it shows can come only from the
    // injected fault.
    ASSERT_TRUE(office->addFault("POST v1/merchant/loginApp=status:422"));
    logIn(login, "Admin", "1234");
    ASSERT_TRUE(waitFor([&] { return formError->isVisible(); }));
    EXPECT_EQ(formError->text(), "Injected fault");
    EXPECT_TRUE(signInAlerts(login).contains("Injected fault"));
    scope->grab().save(screenshotPath("login_error_422.png"));
}

TEST_F(SignInTest, ClosingTheStoreListLeavesTheLoginUsable) {
    LoginPage* login = openLogin(900, 800);  // not large: heading above the card, a close bar
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->block()->headingInCard());
    scope->grab().save(screenshotPath("login_medium.png"));
    logIn(login, "admin", "1234");
    StoreListPage* stores = waitForStores();
    ASSERT_NE(stores, nullptr);
    // A QPointer turns null once its object is destroyed, so the wait below ends when the page is
    // really gone and not merely hidden.
    QPointer<StoreListPage> storesGuard(stores);
    stores->findChild<QPushButton*>("signInClose")->click();
    ASSERT_TRUE(waitFor([&] { return storesGuard.isNull(); }));  // closed, and the login has heard of it
    // No store was confirmed, so there is no client, yet the chain from the successful login stays
    // in the session.
    EXPECT_FALSE(zt_auth::SessionManager::instance().clientInfo().has_value());
    EXPECT_EQ(zt_auth::SessionManager::instance().chainID(), std::optional<qint64>(3));
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(signInAction(login, "loginButton")->isEnabled());
    EXPECT_EQ(rodiRouter()->location(), "/login");
}

TEST_F(SignInTest, TheForgottenPasswordRoadSendsTheNameAsTypedAndAWrongCodeReopensTheDialog) {
    LoginPage* login = openLogin();
    ASSERT_NE(login, nullptr);
    login->findChild<QPushButton*>("forgotPasswordLink")->click();
    ASSERT_TRUE(waitFor([&] { return signInShown<ForgotPassword>(scope) != nullptr; }));
    ForgotPassword* forgot = signInShown<ForgotPassword>(scope);
    // The trailing space is part of the check: this road sends the name as entered, while the
    // login page trims it.
    signInType(forgot->userField(), "Admin ");
    signInAction(forgot, "sendOtpButton")->click();
    ASSERT_TRUE(waitFor([&] { return signInShown<zt_widgets::OtpFields>(scope) != nullptr; }));
    EXPECT_EQ(lastBodyText("v1/merchant/checkEmail"), QByteArray(R"({"username":"Admin "})"));
    EXPECT_EQ(forgot->email(), "admin@demo.example");

    auto typeCode = [&](const QString& code) {
        // The fields are looked up on every call because the second code goes into the reopened
        // dialog. Each box takes one digit, and a failed assertion here leaves only the lambda,
        // not the test.
        auto* fields = signInShown<zt_widgets::OtpFields>(scope);
        ASSERT_EQ(fields->fieldCount(), 6);
        for (int i = 0; i < code.size(); ++i) QTest::keyClicks(fields->box(i), code.mid(i, 1));
    };
    typeCode("111111");
    ASSERT_TRUE(waitFor([&] { return signInAlerts(forgot).contains("Invalid OTP"); }));
    ASSERT_TRUE(waitFor([&] { return signInShown<zt_widgets::OtpFields>(scope) != nullptr; }));
    QWidget* dialog = signInShown<zt_widgets::OtpFields>(scope)->parentWidget();
    QStringList dialogTexts;
    for (QLabel* label : dialog->findChildren<QLabel*>()) dialogTexts << label->text();
    EXPECT_TRUE(dialogTexts.contains("Invalid OTP")) << dialogTexts.join(" | ").toStdString();
    EXPECT_EQ(lastBody("v1/merchant/checkOtp")["username"].toString(), "Admin ");

    typeCode("123456");
    ASSERT_TRUE(waitFor([&] { return signInShown<ResetPasswordPage>(scope) != nullptr; }));
    ResetPasswordPage* reset = signInShown<ResetPasswordPage>(scope);
    const struct {
        const char* password;
        const char* confirm;
        const char* passwordError;
        const char* confirmError;
    } cases[] = {
        {"", "", "Password is required", "Confirm password is required"},
        {"abcde", "abcde", "Password must be at least 6 characters long", ""},
        {"abcdef", "abcdeg", "", "Passwords do not match"},
    };
    // Each case retypes both fields and checks both errors, including that the other field stays
    // unmarked. "abcde" has five characters and fails the minimum of six; "abcdef" against
    // "abcdeg" is long enough but differs in the last letter.
    for (const auto& c : cases) {
        signInType(reset->passwordField(), c.password);
        signInType(reset->confirmField(), c.confirm);
        signInAction(reset, "resetDoneButton")->click();
        EXPECT_EQ(reset->passwordField()->error(), c.passwordError) << c.password;
        EXPECT_EQ(reset->confirmField()->error(), c.confirmError) << c.confirm;
    }
    EXPECT_TRUE(office->requests("POST", "v1/merchant/forgotPasswordUpdate").empty());
    // The password field still holds "abcdef" from the last case, so correcting the confirmation
    // alone makes the form valid.
    signInType(reset->confirmField(), "abcdef");
    QPointer<ForgotPassword> forgotGuard(forgot);
    QPointer<ResetPasswordPage> resetGuard(reset);
    signInAction(reset, "resetDoneButton")->click();
    ASSERT_TRUE(waitFor([&] { return forgotGuard.isNull() && resetGuard.isNull(); }));
    const QJsonObject update = lastBody("v1/merchant/forgotPasswordUpdate");
    // The address was never typed; it is the one the forgotten-password page held after
    // checkEmail.
    EXPECT_EQ(update["email"].toString(), "admin@demo.example");
    EXPECT_EQ(update["user"].toString(), "1");
    EXPECT_EQ(update["newPassword"].toString(), "abcdef");
    EXPECT_TRUE(signInAlerts(login).contains("Password updated successfully"));
    EXPECT_TRUE(login->isVisible());
}

TEST_F(SignInTest, TheDemoRequestValidatesSendsTheFixedValuesAndThanks) {
    LoginPage* login = openLogin();
    ASSERT_NE(login, nullptr);
    login->findChild<QPushButton*>("requestDemoLink")->click();
    ASSERT_TRUE(waitFor([&] { return signInShown<DemoRequestPage>(scope) != nullptr; }));
    DemoRequestPage* demo = signInShown<DemoRequestPage>(scope);
    signInType(demo->nameField(), "A");
    signInType(demo->businessNameField(), "  ");
    signInType(demo->businessTypeField(), "Retail");
    signInType(demo->phoneField(), "98765x4321012");  // letters refused, ten digits kept
    EXPECT_EQ(demo->phoneField()->text(), "9876543210");
    // Nine digits replace the full number, so the length check has something to reject.
    signInType(demo->phoneField(), "987654321");
    signInType(demo->emailField(), "owner@");
    signInType(demo->cityField(), "P");
    demo->submitButton()->click();
    EXPECT_EQ(demo->nameField()->error(), "Name must be at least 2 characters long");
    // Two spaces count as no entry. The business type is valid and must stay unmarked beside its
    // failing neighbours.
    EXPECT_EQ(demo->businessNameField()->error(), "Business name is required");
    EXPECT_EQ(demo->businessTypeField()->error(), "");
    EXPECT_EQ(demo->phoneField()->error(), "Enter a valid 10-digit phone number");
    EXPECT_EQ(demo->emailField()->error(), "Enter a valid email address");
    EXPECT_EQ(demo->cityField()->error(), "Enter a valid city");
    EXPECT_TRUE(office->requests("POST", "v2/merchant/demoRequest").empty());
    scope->grab().save(screenshotPath("demo_request_errors.png"));

    // An empty success message is replaced by the page's own thanks.
    office->state().demoRequestMessage = QString();
    // The business type is not typed again: "Retail" is kept from the refused attempt and must
    // appear in the body below.
    signInType(demo->nameField(), " Asha Rao ");
    signInType(demo->businessNameField(), "Rao Stores");
    signInType(demo->phoneField(), "9876543210");
    signInType(demo->emailField(), "asha@example.com");
    signInType(demo->cityField(), "Pune");
    demo->messageField()->setPlainText("   ");
    QPointer<DemoRequestPage> demoGuard(demo);
    demo->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return demoGuard.isNull(); }));
    // Compared as raw text, so key order counts too. The name arrives trimmed and the blank
    // message becomes null, while interestedIn stays an empty string.
    EXPECT_EQ(lastBodyText("v2/merchant/demoRequest"),
              QByteArray(R"({"countryCode":91,"phone":"9876543210","name":"Asha Rao","email":"asha@example.com",)"
                         R"("businessName":"Rao Stores","businessType":"Retail","stores":"justStarting",)"
                         R"("interestedIn":"","medium":"email","city":"Pune","message":null,)"
                         R"("source":"Enterprise Sales","feature":"Enquiry for Enterprise","sendToEnterprise":1})"));
    EXPECT_TRUE(signInAlerts(login).contains("Thanks! Our team will reach out to you shortly."));
}

TEST_F(SignInTest, FiveQuickTapsOnTheLogoAskForTheDeveloperCode) {
    LoginPage* login = openLogin();
    ASSERT_NE(login, nullptr);
    zt_core::DeveloperTrigger* trigger = login->developerTrigger();
    // tap() is called directly, so the test does not depend on mouse events or on where the logo
    // lies.
    for (int i = 0; i < 5; ++i) trigger->tap();
    QCoreApplication::processEvents();
    EXPECT_NE(scope->findChild<QLineEdit*>("developerPasswordField"), nullptr);
}

#endif  // ZT_WITH_BACKOFFICE_SIM
