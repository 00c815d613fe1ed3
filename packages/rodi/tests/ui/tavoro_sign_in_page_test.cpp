/*
 * Drives the merchant login through its real widgets while scripted answers stand in for chosen
 * routes of the simulator, and checks both what the screen shows and which requests went out. A
 * token refused for an unregistered device leads to a one-time password dialog; once a code is
 * accepted the token is asked for again, then come the merchant data, the partner login, the store
 * list and the sync route. The fixture changes the app name and installs start-up hooks that
 * outlive a test, so its tear-down has to undo both. Scripted answers stay in force until they are
 * cleared, which is why the tests clear them before moving to the next stage.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "rodi/app/startup/run_rodi.h"
#include "rodi/domain/batch_sift_cash_declaration/cash_declaration_service.h"
#include "rodi/app/ui/sign_in/login_page.h"
#include "rodi/app/ui/sign_in/sign_in_form.h"
#include "rodi/app/ui/sign_in/store_list_page.h"
#include "rodi/app/ui/sign_in/tavoro_sign_in_flow.h"
#include "sign_in_road_fixture.h"
#include "tools/backoffice_sim/core/faults.h"
#include "zt_app_shell/src/shell_auth_flow_page.h"
#include "zt_auth/session/session_secret_store.h"
#include "zt_auth/tavoro/tavoro_sign_in.h"
#include "zt_core/config/app_config.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_core/services/network_guard.h"

using namespace rodi;

namespace {

// A scripted answer of the sibling product for one path.
backoffice_sim::Fault tavoroPageAnswer(const char* path, int status, const zt_core::Json& body) {
    // The answer is tied to POST and to this one path, so a request to another route still gets
    // the simulator's own reply. The body is serialised here, once, when the answer is built.
    return backoffice_sim::Fault::answer("POST", QString::fromLatin1(path), status, QByteArray::fromStdString(body.dump()));
}

// Only the KYC level varies: "KYC2" lets the sign-in go on to the stores, "KYC0" stops it on the
// login. The terminal "T-7001" and the account number "0001" are the values the first test later
// looks for in the session.
backoffice_sim::Fault tavoroPageMerchant(const char* kyc) {
    return tavoroPageAnswer(
        "tavoro/tavoro-merchant-api/secured/getMerchantData/v2", 200,
        {{"responseCode", 0},
         {"message", "Success"},
         {"merchantData",
          {{"userName", "demo.merchant"}, {"userId", "7001"}, {"firstName", "Demo"}, {"lastName", "Merchant"},
           {"email", "demo@tavoro.example"}, {"phoneNumber", "+234 801 234 5678"}, {"accountKYC", kyc},
           {"terminalId", "T-7001"}, {"businessPublicId", "BP-1"}, {"accounts", {{{"accountNumber", "0001"}}}}}}});
}

// This refusal is what makes the login open the one-time password dialog instead of just reporting
// an error. While it stays in force each token request fails, so it must be cleared before a
// registered device can sign in.
backoffice_sim::Fault tavoroPageUnregistered() {
    return tavoroPageAnswer("tavoro/token", 412, {{"responseCode", 1025}, {"message", "Device not registered"}});
}

}  // namespace

// The merchant login of the sibling flavour, with the start-up's hooks and
// the sibling product's use cases, against the simulator's routes.
class TavoroSignInPageTest : public SignInRoadTest {
protected:
    // The order matters: the base set-up comes first, the sibling product's use cases and the
    // hooks are added on top of it, and the current app name is saved before it is overwritten.
    // Saving it later would make the tear-down restore "tavoro".
    void SetUp() override {
        SignInRoadTest::SetUp();
        zt_testing::await(zt_auth::TavoroAuthUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
        setRodiHooks();
        config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
        appName = config->appInfo.appName;
        config->appInfo.appName = QStringLiteral("tavoro");
    }
    // The name goes back through the same config pointer the set-up wrote to, before the base
    // class takes its own part down.
    void TearDown() override {
        config->appInfo.appName = appName;
        // The start-up's hooks stay process-wide: later tests expect the defaults.
        clearStartUpHooks();
        SignInRoadTest::TearDown();
    }
    // Returns null when the route does not lead to the auth flow page or the login page never
    // appears, so callers must assert the result before using it.
    LoginPage* openLogin() {
        showSignInRoot();
        rodiRouter()->go(QStringLiteral("/login"));
        QCoreApplication::processEvents();
        auto* flow = qobject_cast<zt_app_shell::ShellAuthFlowPage*>(topPage());
        if (!flow) return nullptr;
        // The flow may start on an opening page with the login still behind its button. The click
        // is skipped when the login page already exists.
        if (!flow->loginPage()) flow->getStartedButton()->click();
        QCoreApplication::processEvents();
        return scope->findChild<LoginPage*>();
    }
    // setText replaces what an earlier attempt left in the fields, so this can be called twice on
    // one page. The button is found by its "ztAction" property; if none matches, nothing is
    // clicked and the caller's wait runs out.
    static void logIn(LoginPage* page, const QString& user, const QString& password) {
        page->userField()->lineEdit()->setText(user);
        page->passwordField()->lineEdit()->setText(password);
        for (auto* button : page->findChildren<zt_core::PrimaryButton*>()) {
            if (button->property("ztAction").toString() == QLatin1String("loginButton")) button->click();
        }
    }
    // Null both before the flow object exists and while it has no dialog open, which lets tests
    // poll it for the dialog's arrival as well as its closing.
    static QWidget* otpDialog(LoginPage* page) {
        TavoroSignInFlow* flow = page->findChild<TavoroSignInFlow*>();
        return flow ? flow->otpDialog() : nullptr;
    }
    // Types one digit per box and stops at the shorter of code and boxes, so "1234" leaves the
    // fifth box untouched. It does not clear the boxes first.
    static void typeCode(QWidget* dialog, const QString& code) {
        auto boxes = dialog->findChildren<QLineEdit*>();
        for (int i = 0; i < code.size() && i < boxes.size(); ++i) QTest::keyClicks(boxes[i], code.mid(i, 1));
    }
    // A path that was never requested gives an empty object, so a comparison on one of its fields
    // fails with an empty string instead of reading past the end of an empty list.
    QJsonObject lastBody(const QString& path) const {
        const auto seen = office->requests("POST", path);
        return seen.empty() ? QJsonObject() : QJsonDocument::fromJson(seen.back().body).object();
    }
    // Visibility is asked relative to the dialog, so the answer does not depend on whether the
    // windows around it are shown. A missing line and a hidden one both read as no error.
    QString otpCallerError(QWidget* dialog) const {
        auto* line = dialog->findChild<QLabel*>("otpCallerError");
        return line && line->isVisibleTo(dialog) ? line->text() : QString();
    }

    std::shared_ptr<zt_core::AppConfig> config;
    QString appName;
};

TEST_F(TavoroSignInPageTest, AnUnregisteredDeviceTypesTheOneTimePasswordThenChoosesItsStoreAndGoesToTheSync) {
    LoginPage* page = openLogin();
    ASSERT_NE(page, nullptr);
    // The sibling flavour: no links, and the login never goes to the back office's own login.
    EXPECT_EQ(page->findChild<QWidget*>("forgotPasswordLink"), nullptr);
    // The refusal has to be in place before the login is clicked, since that click sends the token
    // request.
    office->addFault(tavoroPageUnregistered());
    logIn(page, " demo.merchant ", " tavoro-demo-password ");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return otpDialog(page) != nullptr; }, 5000));
    QWidget* dialog = otpDialog(page);
    EXPECT_FALSE(zt_core::ProgressHelper::isShowing());
    EXPECT_EQ(dialog->findChildren<QLineEdit*>().size(), 5);
    EXPECT_TRUE(office->requests("POST", "v1/merchant/loginApp").empty());
    // The trimmed credentials, as a form.
    const QByteArray token = office->requests("POST", "tavoro/token").back().body;
    EXPECT_TRUE(token.contains("username=demo.merchant")) << token.constData();
    EXPECT_TRUE(token.contains("grant_type=password")) << token.constData();
    scope->grab().save(screenshotPath("tavoro_sign_in_otp.png"));

    // The code goes again by e-mail: the device registration asks for it, and
    // the dialog comes back for the e-mail.
    dialog->findChild<QPushButton*>("otpSwitchChannel")->click();
    // The pointer is compared with the old one because switching the channel replaces the dialog;
    // waiting for just any dialog could return the one being closed.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return otpDialog(page) && otpDialog(page) != dialog; }, 5000));
    dialog = otpDialog(page);
    const QJsonObject registration = lastBody("tavoro/merchant-lite-rest/registerDevice");
    EXPECT_EQ(registration["validationType"].toString(), "EMAIL");
    EXPECT_EQ(registration["principal"].toString(), " demo.merchant ");  // as typed
    EXPECT_EQ(registration["deviceId"].toString(), manager().deviceInfo().deviceSerialNumber);

    // Four digits do nothing; a refused code shows in the dialog.
    typeCode(dialog, "1234");
    dialog->findChild<QPushButton*>("otpSubmit")->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(office->requests("POST", "tavoro/merchant-lite-rest/validateDevice").empty());
    office->addFault(tavoroPageAnswer("tavoro/merchant-lite-rest/validateDevice", 200,
                                      {{"responseCode", 7}, {"message", "Code expired"}}));
    // No click on "otpSubmit" follows: filling the last box sends the code by itself.
    typeCode(dialog, "12345");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return otpCallerError(dialog) == "Code expired"; }, 5000));
    EXPECT_TRUE(snackBars().contains("Code expired"));
    EXPECT_EQ(otpDialog(page), dialog);

    // The device is registered now: the token is granted on the second try.
    office->clearFaults();
    // Added after the clearing, which would have removed it too. With the 412 gone the token
    // request reaches the simulator's own route, and the code is no longer refused as expired.
    office->addFault(tavoroPageMerchant("KYC2"));
    for (auto* box : dialog->findChildren<QLineEdit*>()) box->clear();
    typeCode(dialog, "54321");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<StoreListPage*>() != nullptr; }, 5000));
    const QJsonObject validation = lastBody("tavoro/merchant-lite-rest/validateDevice");
    EXPECT_EQ(validation["validationCode"].toString(), "54321");
    EXPECT_EQ(validation["principal"].toString(), " demo.merchant ");
    EXPECT_EQ(otpDialog(page), nullptr);
    // One request was refused with 412 at the start and one was granted after the validation; the
    // refused code in between must not have asked for a token.
    EXPECT_EQ(office->requests("POST", "tavoro/token").size(), 2u);
    EXPECT_TRUE(zt_auth::SessionSecretStore::shared()->tavoroToken().has_value());
    auto& session = zt_auth::SessionManager::instance();
    EXPECT_EQ(session.userName(), std::optional<QString>("demo.merchant"));
    EXPECT_EQ(session.tavoroTerminalID(), std::optional<QString>("T-7001"));
    EXPECT_EQ(session.tavoroAccountNumber(), std::optional<QString>("0001"));
    EXPECT_EQ(session.chainID(), std::optional<qint64>(3));
    // The merchant answer carries the user id "7001", so the "1" expected here shows that the
    // session takes its user from elsewhere than that answer.
    EXPECT_EQ(session.userId(), std::optional<QString>("1"));
    EXPECT_EQ(lastBody("v1/thirdparty/checkLogin")["partnerCode"].toString(), "DURO");

    StoreListPage* stores = scope->findChild<StoreListPage*>();
    // The tiles arrive after the page itself, and front() on an empty list would be undefined,
    // hence the wait before the click.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !stores->tiles().empty(); }, 5000));
    scope->grab().save(screenshotPath("tavoro_sign_in_stores.png"));
    QTest::mouseClick(stores->tiles().front(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(stores->continueButton()->isEnabled());
    stores->continueButton()->click();
    ASSERT_TRUE(zt_testing::spinUntil([] { return rodiRouter()->location() == "/sync"; }, 5000));
    EXPECT_TRUE(session.clientInfo().has_value());
}

TEST_F(TavoroSignInPageTest, AnEmptyTokenAndAnIncompleteKycStopOnTheLoginWithTheirMessage) {
    LoginPage* page = openLogin();
    ASSERT_NE(page, nullptr);
    // The status is 200 and the response code 0, so the empty "access_token" is the one sign of
    // failure. The login must treat it as a refusal and store no token.
    office->addFault(tavoroPageAnswer("tavoro/token", 200,
                                      {{"responseCode", 0}, {"message", "No token for this user"}, {"access_token", ""}}));
    logIn(page, "demo.merchant", "tavoro-demo-password");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("No token for this user"); }, 5000));
    EXPECT_FALSE(zt_core::ProgressHelper::isShowing());
    EXPECT_FALSE(zt_auth::SessionSecretStore::shared()->tavoroToken().has_value());
    EXPECT_TRUE(office->requests("POST", "tavoro/tavoro-merchant-api/secured/getMerchantData/v2").empty());

    office->clearFaults();
    // The token now comes from the simulator's own route, so this attempt gets one step further
    // than the first and stops at the merchant data, before the partner login is asked.
    office->addFault(tavoroPageMerchant("KYC0"));
    logIn(page, "demo.merchant", "tavoro-demo-password");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("KYC Required"); }, 5000));
    scope->grab().save(screenshotPath("tavoro_sign_in_kyc.png"));
    EXPECT_FALSE(zt_core::ProgressHelper::isShowing());
    EXPECT_TRUE(office->requests("POST", "v1/thirdparty/checkLogin").empty());
    EXPECT_EQ(scope->findChild<StoreListPage*>(), nullptr);
    EXPECT_EQ(rodiRouter()->location(), "/login");
}
