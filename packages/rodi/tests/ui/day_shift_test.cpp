// The business day and the shift: their state holders over the real use
// cases, the cash declaration, the dialogs offscreen and the guard, against
// the simulator on loopback with the database in a real SQLite file.

#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QCalendarWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include "rodi/app/ui/batch_sift_cash_declaration/cash_declaration_dialog.h"
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/domain/batch_sift_cash_declaration/cash_declaration_service.h"
#include "rodi/domain/batch_sift_cash_declaration/day_shift_cubits.h"
#include "tillprint/layouts/report_slips.h"
#include "tillprint/transport/wifi_printer.h"
#include "tillprint/transport/zt_printer.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "tools/backoffice_sim/printer/receipt_png.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_data_source/repository/day_shift_repository.h"
#include "zt_testing/manual_timers.h"
#include "zt_widgets/buttons/buttons.h"

using namespace std::chrono_literals;
using zt_testing::await;

namespace {

// The digest as lower-case hex, worked out here with Qt alone, so the id test compares the
// program's ids with a value computed outside the program's own helpers. The text is read up to
// its terminating zero byte.
QString md5Of(const char* text) {
    return QString::fromLatin1(QCryptographicHash::hash(QByteArray(text), QCryptographicHash::Md5).toHex());
}

// A local time in March 2024, on the hour, at ten unless told otherwise: dayShiftMoment(9) is
// 2024-03-09 10:00:00. Tests hand it to setClock so that "today" is a known day and the dates they
// expect can be written out as literals.
QDateTime dayShiftMoment(int day, int hour = 10) { return QDateTime(QDate(2024, 3, day), QTime(hour, 0)); }

// What the filled action button draws: its own label, not the push button's text.
QString dayActionLabel(QPushButton* button) {
    // The cast gives null for a button of another class or for no button, and each step towards
    // the label is checked before it is followed. A button that draws no such label therefore
    // answers with an empty string, and the caller's comparison fails with a readable message
    // instead of a crash.
    auto* filled = qobject_cast<zt_widgets::ZtTextButton*>(button);
    return filled && filled->content() && filled->content()->label() ? filled->content()->label()->text() : QString();
}

}  // namespace

// Runs the day and shift dialogs against the inherited simulator (`office`) and widget root
// (`scope`). A test usually sets flags and the session, calls showBilling, starts a dialog through
// one of the ask helpers, finds it with waitFor or waitForNamed, drives it with click and type,
// and then compares three places: the session, the local tables and the requests the simulator
// received. The ask helpers return at once, so the test body plays the user while the awaiting
// coroutine is suspended.
class DayShiftTest : public UseCaseTest {
protected:
    // The base runs first because the steps below already use its injected repositories and its
    // staff download. The order after that matters too: the manual timers are in place before a
    // test creates a holder, and the rights are stored before the staff rows are written the
    // second time.
    void SetUp() override {
        UseCaseTest::SetUp();
        // From here the one-second waits of the day and shift holders pass when a test calls
        // advance, not with the wall clock. A test can so stand at 999 ms and look, and the waits
        // cost no real time.
        rodi::dayShiftTimers() = timers;
        downloadStaff();
        const auto users = zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>();
        // 11 is the merchant number that also appears in the request paths below, as in
        // "v1/merchant/11/day/open". Rights and staff have to be fetched for the same number, or
        // the staff would be stored without the rights the dialogs look up.
        const auto rights = await(users->getEmployeePermissionFromNetwork(11));
        await(users->insertPermissions(rights.permissionsList));
        // The staff rows above were written before the rights: write them again.
        await(users->insetUsers(await(users->getEmployeeFromNetwork(11)).employeesList));
    }
    // Timers, slip printer and clock are process-wide hooks, so whatever a test puts there would
    // leak into the next one; each is emptied here. The widget root is closed before that, while
    // the hooks its dialogs may use are still set, and the base is torn down last.
    void TearDown() override {
        closeRoot();
        rodi::dayShiftTimers().reset();
        rodi::cashDeclarationPrinter() = nullptr;
        zt_core::DateTimeUtils::setClock({});
        UseCaseTest::TearDown();
    }
    // Store settings are read from the preferences as integers, so a test switches behaviour by
    // writing the number before the dialog or guard looks at it. Writing 0 is not the same as
    // leaving the flag out: the store flag holder's test starts with one that was never written.
    static void setFlag(const char* key, qint64 value) {
        zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putInt(QString::fromLatin1(key), value);
    }
    // A root with the program's app-wide day and shift holders over a plain
    // navigator whose page stands for the billing screen.
    QWidget* showBilling() {
        showScope({zt_app_shell::ztBlocFactory<zt_auth::OpenShiftCubit>([] { return new zt_auth::OpenShiftCubit(); }),
                   zt_app_shell::ztBlocFactory<rodi::DayInfoCubit>([] { return new rodi::DayInfoCubit(); }),
                   zt_app_shell::ztBlocFactory<rodi::OpenDayCubit>([] { return new rodi::OpenDayCubit(); })},
                  homeStandIn());
        auto* billing = new QWidget();
        billing->setObjectName(QStringLiteral("billingStandIn"));
        zt_core::AppNavigator::openPush(scope->navigator(), billing);
        QCoreApplication::processEvents();
        return billing;
    }
    // Finds a dialog by its class among the descendants of the root, spinning the event loop until
    // one is visible. With several visible, the last one in child order is returned, so a dialog
    // still on its way out can be taken for a new one; a test that opens the same dialog twice has
    // to rule out the first. On a timeout the result is null, which the caller must check.
    template <typename T>
    T* waitFor() {
        T* found = nullptr;
        zt_testing::spinUntil([&] {
            for (T* candidate : scope->findChildren<T*>()) {
                if (candidate->isVisible()) found = candidate;
            }
            return found != nullptr;
        });
        return found;
    }
    // The counterpart of waitFor for overlays known by object name, such as the confirmation and
    // the remarks. It gives null when nothing of that name shows up in time; passing that null
    // straight to click is fine, as click reports it as a failure.
    QWidget* waitForNamed(const char* name) {
        QWidget* found = nullptr;
        zt_testing::spinUntil([&] {
            found = visibleOverlay(name);
            return found != nullptr;
        });
        return found;
    }
    // A dialog's answer once it comes; empty while the dialog is open.
    using DialogAnswer = std::shared_ptr<std::optional<bool>>;
    // The day dialog asked for over `context`, as its callers await it.
    static DialogAnswer askDayDialog(QWidget* context) {
        // Shared between the test and the coroutine, so the place written to still exists if the
        // test has left early when the dialog ends. Read it in two steps: has_value() says whether
        // the dialog has ended, and `**answer` what it answered.
        auto answer = std::make_shared<std::optional<bool>>();
        // Context and answer are passed as parameters, not captured. Parameters are copied into
        // the coroutine's frame, whereas captures would live in the lambda object, which is
        // destroyed at the end of this statement while the coroutine is still waiting for the
        // dialog.
        zt_logging::runGuarded(
            [](QWidget* over, DialogAnswer out) -> QCoro::Task<void> {
                auto asking = rodi::DayOpenCloseDialog::navigate(over, QString());
                *out = co_await std::move(asking);
            }(context, answer),
            "test");
        return answer;
    }
    // The guard the sale screens run, over `context`: whether selling may go on.
    static DialogAnswer askGuard(QWidget* context) {
        // The guard may open one dialog after another before it answers, so the value stays empty
        // across the whole chain. That lets a test tell "still asking" from "refused": the first
        // is no value, the second is a value of false.
        auto answer = std::make_shared<std::optional<bool>>();
        zt_logging::runGuarded(
            [](QWidget* over, DialogAnswer out) -> QCoro::Task<void> {
                auto asking = rodi::DayShiftSessionGuard::ensureDayAndShiftOpened(over, true);
                *out = co_await std::move(asking);
            }(context, answer),
            "test");
        return answer;
    }
    // The shift dialog alike, with its first choice when one is given.
    static DialogAnswer askShiftDialog(QWidget* context, std::optional<QString> choice = {}) {
        // Without a choice the dialog is left to settle between opening and closing by itself; the
        // tests that need one of the two pass "open" or "close". The choice is moved on into the
        // dialog call, so `first` must not be read after that line.
        auto answer = std::make_shared<std::optional<bool>>();
        zt_logging::runGuarded(
            [](QWidget* over, std::optional<QString> first, DialogAnswer out) -> QCoro::Task<void> {
                auto asking = rodi::ShiftOpenCloseDialog::navigate(over, QString(), std::move(first));
                *out = co_await std::move(asking);
            }(context, std::move(choice), answer),
            "test");
        return answer;
    }
    // The assertions leave this helper, not the test that called it, so a test goes on after a
    // failed click and later failures may only be its echo. The enabled check is needed because
    // QPushButton::click() silently does nothing on a disabled button, which would otherwise show
    // up much later as a timeout. The click bypasses mouse and focus; the keyboard tests send keys
    // to the window instead.
    static void click(QWidget* in, const char* name) {
        ASSERT_NE(in, nullptr) << name;
        auto* button = in->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }
    // The text is inserted, not set, so the field's own validation applies as it does to typing.
    // The signal is then sent by hand, because inserting an empty text changes nothing and a
    // listener to textEdited would not hear of it. It carries what the field now holds, which can
    // differ from the text asked for.
    static void type(QWidget* in, const char* name, const QString& text) {
        auto* field = in->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        field->clear();
        field->insert(text);
        emit field->textEdited(field->text());
    }
    // Pending events run first so that layout changes just triggered are in the picture. The whole
    // root is grabbed, not the dialog alone, so the image also shows what lies behind it. A
    // picture that can't be written counts as a failure.
    void shoot(QWidget* dialog, const QString& name) {
        QCoreApplication::processEvents();
        ASSERT_TRUE(scope->grab().save(screenshotPath(name))) << name.toStdString();
        (void)dialog;
    }
    // The whole message has to match one of the snack bars shown; a part of it is not enough. A
    // miss is recorded without stopping the test, so the checks after it still run.
    void waitSnack(const QString& text) {
        EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(text); })) << text.toStdString();
    }
    // Chooses Admin in the day dialog and confirms with the password.
    static void authoriseDay(rodi::DayOpenCloseDialog* dialog, const QString& password = QStringLiteral("1234")) {
        // The employee list is filled asynchronously, so the picker is waited for until it is
        // visible and has entries. The password is typed but the action is not pressed: callers do
        // that themselves, often after setting up a reply or choosing the revert first.
        auto* picker = dialog->findChild<QComboBox*>(QStringLiteral("dayDialogEmployee"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return picker->isVisible() && picker->count() > 0; }));
        // findText gives -1 for a missing entry, and setting index -1 would quietly clear the
        // choice. The check turns a missing employee into a failure at this point.
        const int admin = picker->findText(QStringLiteral("Admin"));
        ASSERT_GE(admin, 0);
        picker->setCurrentIndex(admin);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // Without this line a dialog listening for the user's choice would go on with the employee
        // it had before.
        emit picker->activated(admin);
        type(dialog, "dayDialogPassword", password);
    }

    // The body of the last request posted to the path.
    zt_core::Json lastBody(const char* path) const {
        // No request yet gives an empty object, and a body that is not JSON gives a discarded
        // value in place of an exception. In both cases the caller's comparison fails at its own
        // line.
        const auto sent = office->requests("POST", QString::fromLatin1(path));
        if (sent.empty()) return zt_core::Json::object();
        return zt_core::Json::parse(sent.back().body.toStdString(), nullptr, false);
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with its own timers
    // and none pending. SetUp puts the same pointer into the program's hook, which is why
    // advance() here moves the holders' waits.
    std::shared_ptr<zt_testing::ManualTimers> timers = std::make_shared<zt_testing::ManualTimers>();
};

// ---- the state holders ----

TEST_F(DayShiftTest, TheProposedPosDateFollowsTheLastClosedDay) {
    // The rule behind the rows: take the day after the last closed one unless that is already
    // past. On the 12th, 9 + 1 = 10 is past, so the current moment is proposed; on the 10th it is
    // today and on the 9th it is tomorrow, and both are kept. A missing or unreadable date falls
    // back to the current moment.
    const struct {
        int today;
        std::optional<QString> lastClosed;
        QString proposed;  // "now" for the current date-time text
    } cases[] = {
        {12, QStringLiteral("2024-03-09"), "now"},  // the next day is past: today
        {10, QStringLiteral("2024-03-09"), "2024-03-10"},
        {9, QStringLiteral("2024-03-09"), "2024-03-10"},  // closed today: tomorrow
        {9, std::nullopt, "now"},
        {9, QStringLiteral("not a date"), "now"},
    };
    for (const auto& c : cases) {
        // The day is captured by value because the clock function stays installed after the loop
        // variable is gone, until the next row replaces it or TearDown removes it.
        zt_core::DateTimeUtils::setClock([day = c.today] { return dayShiftMoment(day); });
        // The two outcomes differ in form as well as in day: the fallback carries a time,
        // "2024-03-12 10:00:00", while the day after a close is a bare date, "2024-03-10". Code
        // that takes the proposed value has to cope with both.
        const QString expected = c.proposed == "now" ? dayShiftMoment(c.today).toString("yyyy-MM-dd HH:mm:ss") : c.proposed;
        EXPECT_EQ(rodi::DayInfoCubit::calculateDefaultPosDate(c.lastClosed), expected) << c.today;
    }
}

TEST_F(DayShiftTest, DayAndShiftIdsDigestTheListOfTheirBytes) {
    // The two parts are joined, the bytes are written as a bracketed decimal list, and that text
    // is hashed: "a" and "b" become 97 and 98, hence "[97, 98]". The space after the comma is part
    // of the digest. Changing the text form would change the ids of days already stored and sent.
    EXPECT_EQ(rodi::dayIdOf(QStringLiteral("a"), QStringLiteral("b")), md5Of("[97, 98]"));
    // The same digest for a shift: "A" is 65 and "1" is 49. The road test further down relies on
    // this when it recomputes the id of a shift from its start time and the device number.
    EXPECT_EQ(zt_auth::shiftBatchId(QStringLiteral("A"), QStringLiteral("1")), md5Of("[65, 49]"));
}

TEST_F(DayShiftTest, AnOpenReplyIsReadByItsStatusAndNothingIsStoredBeforeTheDialogAcceptsIt) {
    // A false status is an error at once, whereas the number 0 passes as an answer carrying status
    // 0. The holder does not judge the number; the dialog does, and a later test shows it turning
    // a 0 away with its own message.
    const struct {
        const char* reply;
        bool refused;
        qint64 status;
    } cases[] = {
        {R"({"status": false})", true, 0},
        {R"({"status": 0, "POST_DAY_OPEN_SCHEMA": 1})", false, 0},
        {R"({"status": 1})", false, 1},
    };
    for (const auto& c : cases) {
        // The reply of the previous row is dropped first, or it could still answer this request.
        // The star in the path below stands in for the merchant number.
        office->clearFaults();
        office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/day/open", 200, c.reply));
        rodi::OpenDayCubit cubit;
        zt_core::StoreDayRequest request;
        request.posDate = QStringLiteral("2024-03-10 09:00:00");
        await(cubit.makeDayOpen(request));
        if (c.refused) {
            // The pointer looks into the holder's current state, so it is good only until the
            // holder takes its next state. That is why it is fetched anew after each awaited call.
            const auto* failed = std::get_if<rodi::OpenDayError>(&cubit.state());
            ASSERT_NE(failed, nullptr) << c.reply;
            EXPECT_EQ(failed->message, "Failed to open day");
        } else {
            const auto* answered = std::get_if<rodi::OpenDayResult>(&cubit.state());
            ASSERT_NE(answered, nullptr) << c.reply;
            EXPECT_EQ(answered->response.status, c.status);
        }
    }
    office->clearFaults();
    // Two of the three replies were accepted by the holder, and still the table is empty: reading
    // a reply and recording the day are separate steps, the second being the dialog's.
    EXPECT_EQ(count("SELECT COUNT(*) FROM days_info_entity"), 0);
    // The body carries the date alone.
    EXPECT_EQ(lastBody("v1/merchant/11/day/open").size(), 11u);
    // The request was given "2024-03-10 09:00:00" and the time has been cut off on the way out.
    // The body looked at is that of the third row, the last one posted.
    EXPECT_EQ(lastBody("v1/merchant/11/day/open")["posDate"], "2024-03-10");
}

TEST_F(DayShiftTest, TheConfirmationChecksInOrderAndAnErrorFadesASecondAfterTheFirst) {
    rodi::EmployeeValidationCubit cubit;
    const zt_core::UserInfo admin{1, QStringLiteral("Admin")};
    // The rows follow the order of the checks: employee, password, remark, then whether a revert
    // is on offer. The third and fourth differ in the remark alone. With neither a remark nor an
    // offer the remark is asked for first, and once it is given the missing offer is reported. The
    // last row passes without an offer because an opening does not need one.
    const struct {
        std::optional<zt_core::UserInfo> employee;
        bool revertAvailable;
        QString password, remarks, operation, error;  // "" error: passes
    } cases[] = {
        {std::nullopt, true, "1234", "", "Open", "Please select a valid employee"},
        {admin, true, "", "", "Close", "Please enter password"},
        {admin, false, "1234", "", "Revert", "Please enter remark"},  // before the revert being offered
        {admin, false, "1234", "why", "Revert", "Revert option is not available"},
        {admin, true, "1234", "why", "Revert", ""},
        {admin, false, "1234", "", "Open", ""},  // a remark is optional
    };
    for (const auto& c : cases) {
        cubit.localDayValidate(c.employee, c.revertAvailable, c.password, c.remarks, c.operation);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(std::holds_alternative<rodi::EmployeeLocalValidationResult>(cubit.state())) << c.operation.toStdString();
        } else {
            const auto* shown = std::get_if<rodi::EmployeeValidationError>(&cubit.state());
            ASSERT_NE(shown, nullptr) << c.error.toStdString();
            EXPECT_EQ(shown->message, c.error);
        }
        // Lets the error's second run out before the next row. Otherwise its timer would still be
        // pending and could clear the error of a later row, and the timing part below would not
        // start from a clean state.
        timers->advance(1s);
    }
    // A wrong password, then a second error 0.8 s later: both go at 1 s.
    await(cubit.validateSelectedUserPassword(QStringLiteral("9999"), QStringLiteral("Admin")));
    const auto* wrong = std::get_if<rodi::EmployeeValidationError>(&cubit.state());
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(wrong->message, "Incorrect username or password.");
    timers->advance(800ms);
    // An empty password is an error in itself, so the state changes to a new error at 800 ms. The
    // timer of the first one keeps running and is not restarted: 800 + 199 = 999 ms still shows an
    // error, and 1 ms more clears it. The second error is so seen for 200 ms only.
    cubit.localShiftValidation(QString());
    timers->advance(199ms);
    EXPECT_TRUE(std::holds_alternative<rodi::EmployeeValidationError>(cubit.state()));
    timers->advance(1ms);
    EXPECT_TRUE(std::holds_alternative<rodi::EmployeeValidationInitial>(cubit.state()));

    // The name is given in lower case while the stored one is "Admin", so the lookup ignores case.
    // The result carries the stored spelling, which matters because that name goes on into the
    // requests.
    await(cubit.validateSelectedUserPassword(QStringLiteral("1234"), QStringLiteral("admin")));
    const auto* verified = std::get_if<rodi::EmployeeValidationResult>(&cubit.state());
    ASSERT_NE(verified, nullptr);
    EXPECT_EQ(verified->employee.userName, "Admin");
}

TEST_F(DayShiftTest, StaffListsAndTheRevertOptionComeFromTheLocalRights) {
    rodi::GetEmployeeCubit staff;
    // Left out, the second argument asks for those who hold the right; false, as used below, asks
    // for those who do not. Both lists come from the rights and staff that SetUp stored.
    await(staff.getEmployeeListByPermission(QStringLiteral("MANAGE_DAY")));
    const auto* holders = std::get_if<rodi::GetEmployeeResult>(&staff.state());
    ASSERT_NE(holders, nullptr);
    ASSERT_EQ(holders->employees.size(), 1u);
    EXPECT_EQ(holders->employees.front().userName, "Admin");
    await(staff.getEmployeeListByPermission(QStringLiteral("MANAGE_DAY"), false));
    const auto* others = std::get_if<rodi::GetEmployeeResult>(&staff.state());
    ASSERT_NE(others, nullptr);
    // A loop over an empty list checks nothing, so the line after it makes sure that there was
    // somebody to look at.
    for (const auto& member : others->employees) EXPECT_NE(member.userName, "Admin");
    EXPECT_FALSE(others->employees.empty());

    // One valid day on record, dated the day before the 2024-03-10 asked about below. With the
    // record the same in each round, the employee alone decides whether the revert is offered:
    // Admin holds the right, Anna does not.
    zt_core::DaysInfoDto closed;
    closed.ID = 1;
    closed.dayID = QStringLiteral("D1");
    closed.deviceID = 7;
    closed.posDate = QStringLiteral("2024-03-09");
    closed.openingUser = QStringLiteral("Admin");
    closed.isValid = 1;
    await(zt_core::CoreDependencyInjection::inject<zt_data_source::DaysInfoRepository>()->insertDaysFromNetwork({closed}));
    zt_core::DateTimeUtils::setClock([] { return dayShiftMoment(10); });
    rodi::GetRevertOptionCubit revert;
    // Nobody holds no right: the revert waits for an employee who does.
    for (const auto& [employee, offered] : {std::pair{std::optional<zt_core::UserInfo>{}, false},
                                            std::pair{std::optional<zt_core::UserInfo>{{1, "Admin"}}, true},
                                            std::pair{std::optional<zt_core::UserInfo>{{2, "Anna"}}, false}}) {
        await(revert.getRevertOption(employee, QStringLiteral("Open Day"), QStringLiteral("2024-03-10")));
        const auto* answer = std::get_if<rodi::RevertOptionResult>(&revert.state());
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->offered, offered) << (employee ? employee->userName.toStdString() : "nobody");
    }
}

TEST_F(DayShiftTest, TheCashServiceSumsTheShiftsMovementsAndRefusesBlankShifts) {
    // A denomination counted zero times is left out, so three entries give two declarations. The
    // value is count times denomination: 3 × 500 = 1500.
    const auto declared = rodi::CashDeclarationService::buildTenderDeclarations({{1, 0}, {500, 3}, {2000, 1}});
    ASSERT_EQ(declared.size(), 2u);
    // Comparing the printed text fixes the key names, their order and the number form together.
    // The denomination and both totals go out as whole numbers.
    EXPECT_EQ(declared[0].toJson().dump(),
              R"({"transactionType":"BATCH","tenderType":500,"totalTenderCount":3,"totalTenderValue":1500})");
    EXPECT_EQ(declared[1].totalTenderValue(), 2000);

    rodi::CashDeclarationService service = rodi::CashDeclarationService::fromLocator();
    // The rows test how tolerant the reading is: the first id has spaces around it and is in lower
    // case, the second lacks the prefix and gives its amount as text. Both still count as
    // withdrawals, -50 + -25 = -75.
    office->addFault(backoffice_sim::Fault::answer(
        "POST", "v1/merchant/*/fetchBatchDetails", 200,
        R"({"status": true, "data": [{"transactionTypeID": " trn_cash_drawn ", "transactionValue": -50},
            {"transactionTypeID": "cash_drawn", "transactionValue": "-25"},
            {"transactionTypeID": "TRN_CASH_IMPREST", "transactionValue": 200},
            {"transactionTypeID": "TRN_CASH_SALES", "transactionValue": 900}]})"));
    const auto summary = await(service.fetchBatchValidation("B1", "7", "2024-03-10", 1000));
    // The system amount is the sum of all four movements: -50 - 25 + 200 + 900 = 1025. The 1000
    // handed in is reported as the opening amount and is not added on top, so a caller must not
    // expect 2025 here.
    EXPECT_DOUBLE_EQ(summary.systemAmount, 1025);
    EXPECT_DOUBLE_EQ(summary.totalWithdrawMoney, -75);
    EXPECT_DOUBLE_EQ(summary.totalAddMoney, 200);
    EXPECT_DOUBLE_EQ(summary.openingAmount, 1000);
    office->clearFaults();
    // The request log is emptied so that the check below, that nothing was sent, covers the
    // refused calls and not the successful one above.
    office->clearRequests();

    // A posDate of one space and an empty batch each stand for a shift whose details are missing.
    // The refusal comes before anything is sent, and its text is compared in full, prefix
    // included.
    for (const auto& [batch, posDate] : {std::pair{"B1", " "}, std::pair{"", "2024-03-10"}}) {
        try {
            await(service.fetchBatchValidation(batch, "7", posDate, 0));
            ADD_FAILURE() << "refused nothing";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Exception: Open shift details are unavailable.");
        }
    }
    // A movement needs the business date as well, and here it is empty. The service throws its own
    // error type, so callers can tell a refusal from another failure.
    EXPECT_THROW(await(service.submitBankTransaction("B1", "7", "", {}, zt_auth::CashDeclarationBankingType::addMoney,
                                                     200, "Anna")),
                 rodi::CashDeclarationError);
    EXPECT_TRUE(office->requests().empty());
    // No shift closed yet: nothing to compare an opening with.
    EXPECT_DOUBLE_EQ(await(service.fetchLastBatchCloseAmount()), 0.0);
}

TEST_F(DayShiftTest, TheStoreFlagHolderAnswersTheDayFlagASecondLaterAndTheBatchFlagAtOnce) {
    rodi::GetManageStoreBatchSettingCubit flags;
    // The first round leaves the flag unwritten, which counts as off; the second writes 1. The
    // state is compared with the one before the call, so the second round also shows that the old
    // "disabled" answer stands until the second is over.
    for (const auto& [value, enabled] : {std::pair{std::optional<qint64>{}, false}, std::pair{std::optional<qint64>{1}, true}}) {
        if (value) setFlag("manageStoreAndBatch", *value);
        const std::size_t before = flags.state().index();
        flags.checkIsManageStoreBatchSettingEnabled();
        timers->advance(999ms);
        EXPECT_EQ(flags.state().index(), before) << "answered before the second";
        timers->advance(1ms);
        if (enabled) {
            EXPECT_TRUE(std::holds_alternative<rodi::ManageStoreBatchSettingEnabled>(flags.state()));
        } else {
            EXPECT_TRUE(std::holds_alternative<rodi::ManageStoreBatchSettingDisabled>(flags.state()));
        }
    }
    // Zero means that opening a batch is required, while 2 and -1 both make it optional. No timer
    // is advanced in this loop, which is what shows that this answer comes at once.
    for (const auto& [value, mandatory] : {std::pair{0, true}, std::pair{2, false}, std::pair{-1, false}}) {
        setFlag("optionalBatchOpen", value);
        flags.checkIsBatchOpenSettingEnabled();
        EXPECT_EQ(std::holds_alternative<rodi::BatchOpenSettingEnabled>(flags.state()), mandatory) << value;
    }
}

// ---- the cash declaration dialog ----

// The opening declaration without counts stands at its own size: the error
// line it gains on an empty "Done" grows it, its title and buttons whole.
TEST_F(DayShiftTest, TheOpeningDeclarationGrowsByItsErrorLine) {
    QWidget* billing = showBilling();
    zt_core::StoreShiftRequest shift;
    shift.batchID = QStringLiteral("B1");
    // The outer optional says whether the dialog has ended, the inner one whether it ended with a
    // declaration. A single optional could not tell a dialog still open from one that closed
    // without a result.
    auto answer = std::make_shared<std::optional<std::optional<zt_auth::CashDeclarationResult>>>();
    zt_logging::runGuarded(
        [](QWidget* context, zt_core::StoreShiftRequest open,
           std::shared_ptr<std::optional<std::optional<zt_auth::CashDeclarationResult>>> out) -> QCoro::Task<void> {
            // The last argument chooses the kind of declaration: false for an opening, true for a
            // close. An opening has no system amount to be compared with, a close has.
            auto asking = rodi::CashDeclarationDialog::navigate(open, context, false);
            *out = co_await std::move(asking);
        }(billing, shift, answer),
        "test");
    auto* dialog = waitFor<rodi::CashDeclarationDialog>();
    ASSERT_NE(dialog, nullptr);
    QCoreApplication::processEvents();
    click(dialog, "cashDeclarationDone");
    auto* error = dialog->findChild<QLabel*>("cashDeclarationError");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), "Please enter tender amount.");
    // The dialog takes its new size through the event loop, so the loop gets a moment before
    // anything is measured. Measuring straight after the click could still see the old layout.
    zt_testing::spinFor(50);
    for (const char* name : {"cashDeclarationDone", "cashDeclarationError"}) {
        auto* part = dialog->findChild<QWidget*>(name);
        ASSERT_NE(part, nullptr) << name;
        // The visible region leaves out whatever a parent clips away. If the dialog had kept its
        // first height, the lower part of the button or the error line would be missing and the
        // two sizes would differ.
        EXPECT_EQ(part->visibleRegion().boundingRect().size(), part->size()) << name << " cut by the dialog's first size";
    }
    shoot(dialog, "cash_declaration_open_error.png");
    // Ends the dialog so that the coroutine waiting on it finishes inside the test and isn't left
    // suspended while the root is taken down.
    click(dialog, "cashDeclarationCancel");
}

TEST_F(DayShiftTest, TheDeclarationChecksTheAmountAgainstTheCountedNotes) {
    setFlag("enableTenderDeclarationOnBatch", 1);
    QWidget* billing = showBilling();
    zt_core::StoreShiftRequest shift;
    shift.batchID = QStringLiteral("B1");
    // Opening amount and sales give what the drawer should hold: 1000 + 2500 = 3500. The
    // differences further down are measured against this sum.
    shift.batchOpenTenderAmount = 1000;
    shift.batchSales = 2500;
    auto answer = std::make_shared<std::optional<std::optional<zt_auth::CashDeclarationResult>>>();
    auto* running = new QObject(billing);
    zt_logging::runGuarded(
        [](QWidget* context, zt_core::StoreShiftRequest open,
           std::shared_ptr<std::optional<std::optional<zt_auth::CashDeclarationResult>>> out) -> QCoro::Task<void> {
            auto asking = rodi::CashDeclarationDialog::navigate(open, context, true);
            *out = co_await std::move(asking);
        }(billing, shift, answer),
        "test");
    (void)running;
    auto* dialog = waitFor<rodi::CashDeclarationDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* error = dialog->findChild<QLabel*>("cashDeclarationError");
    const struct {
        const char* amount;
        const char* error;
    } refused[] = {{"", "Please enter tender amount."}, {".", "Please enter a valid tender amount."},
                   {"1.2.3", "Please enter a valid tender amount."}};
    for (const auto& c : refused) {
        type(dialog, "cashDeclarationAmount", c.amount);
        click(dialog, "cashDeclarationDone");
        EXPECT_EQ(error->text(), c.error) << c.amount;
        // The dialog grows by the line: its buttons stay whole in view.
        QCoreApplication::processEvents();
        auto* done = dialog->findChild<QWidget*>("cashDeclarationDone");
        EXPECT_EQ(done->visibleRegion().boundingRect().size(), done->size()) << "cut under the error: " << c.amount;
    }
    // Counting notes fills in the amount: 3 × 500 = 1500, and with one 2000 the field and the
    // total both read 3500.00. The edit also takes away the error left by the last refused amount.
    type(dialog, "quantity500", "3");
    type(dialog, "quantity2000", "1");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("cashDeclarationAmount")->text(), "3500.00");
    EXPECT_EQ(dialog->findChild<QLabel*>("denominationTotal")->text(), "3500.00");
    EXPECT_TRUE(error->isHidden());
    // The amount can be overtyped, but once notes are counted it has to equal their total. 3400
    // against 3500 is refused before a confirmation is asked for.
    type(dialog, "cashDeclarationAmount", "3400");
    click(dialog, "cashDeclarationDone");
    EXPECT_EQ(error->text(), "Please select the same denomination amount.");
    shoot(dialog, "cash_declaration_counts.png");

    // 3499.99 against 1000 + 2500: the confirmation, then a reason asked.
    click(dialog, "clear2000");
    type(dialog, "quantity500", "");
    emit dialog->findChild<QLineEdit*>("quantity500")->textEdited(QString());
    // With both counts emptied there is no total to agree with, so an amount typed by hand is
    // accepted. This is also why the result at the end carries no denominations.
    type(dialog, "cashDeclarationAmount", "3499.99");
    click(dialog, "cashDeclarationDone");
    QWidget* confirm = waitForNamed("cashConfirmDialog");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->findChild<QLabel*>("cashConfirmValue")->text(), "Are you sure you want to close batch?");
    click(confirm, "cashConfirmDone");
    QWidget* remarks = waitForNamed("varianceRemarksDialog");
    ASSERT_NE(remarks, nullptr);
    EXPECT_EQ(remarks->findChild<QLabel*>("varianceHeadline")->text(), "Closing amount is short by 0.01");
    shoot(remarks, "cash_declaration_variance.png");
    // The dialog can't be left with a blank reason: the button is enabled, but the press has no
    // effect. A difference of even 0.01 needs a remark.
    click(remarks, "varianceSave");  // blank: nothing happens
    EXPECT_TRUE(remarks->isVisible());
    // The spaces around the text are cut off in the result, which is compared with "one coin
    // short" below.
    remarks->findChild<QPlainTextEdit*>("varianceRemarks")->setPlainText("  one coin short  ");
    click(remarks, "varianceSave");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return answer->has_value(); }));
    ASSERT_TRUE(answer->value().has_value());
    const zt_auth::CashDeclarationResult& result = *answer->value();
    EXPECT_DOUBLE_EQ(result.declaredAmount, 3499.99);
    // Compared within a tolerance, since 3499.99 - 3500 does not come out as exactly -0.01 in
    // binary floating point. The sign is declared minus expected, so a short drawer is negative.
    EXPECT_NEAR(result.variance, -0.01, 1e-9);
    EXPECT_EQ(result.varianceRemarks, "one coin short");
    EXPECT_DOUBLE_EQ(result.systemAmount, 3500);
    EXPECT_TRUE(result.tenderDeclarations.empty());
}

TEST_F(DayShiftTest, TillManagementAsksForAnAmountAndAMovementAndResetKeepsTheMovement) {
    setFlag("enableTenderDeclarationOnBatch", 1);
    QWidget* billing = showBilling();
    zt_core::StoreShiftRequest shift;
    shift.batchID = QStringLiteral("B1");
    // The fourth argument turns the declaration into the till movement form. Its result is not
    // needed here, so the coroutine is started without a wrapper to keep the answer.
    zt_logging::runGuarded(rodi::CashDeclarationDialog::navigate(shift, billing, false, true), "test");
    auto* dialog = waitFor<rodi::CashDeclarationDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("cashDeclarationTitle")->text(), "Till Management");
    auto* error = dialog->findChild<QLabel*>("cashDeclarationError");
    // Zero is a valid number but no movement, so it is refused like a missing amount. Only with a
    // real amount does the dialog go on to ask whether money is put in or taken out.
    type(dialog, "cashDeclarationAmount", "0");
    click(dialog, "cashDeclarationDone");
    EXPECT_EQ(error->text(), "Please enter amount.");
    type(dialog, "cashDeclarationAmount", "200");
    click(dialog, "cashDeclarationDone");
    EXPECT_EQ(error->text(), "Please select transaction type.");
    auto* withdraw = dialog->findChild<QRadioButton*>("cashDeclarationWithdrawMoney");
    withdraw->click();
    // Two notes of 100 give the reset something to clear in both the counts and the total. The
    // choice of movement survives it, so that the amount alone has to be entered again.
    type(dialog, "quantity100", "2");
    click(dialog, "cashDeclarationReset");
    EXPECT_TRUE(dialog->findChild<QLineEdit*>("cashDeclarationAmount")->text().isEmpty());
    EXPECT_EQ(dialog->findChild<QLabel*>("denominationTotal")->text(), "0.00");
    EXPECT_TRUE(withdraw->isChecked());
    type(dialog, "cashDeclarationAmount", "200");
    click(dialog, "cashDeclarationDone");
    QWidget* confirm = waitForNamed("cashConfirmDialog");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->findChild<QLabel*>("cashConfirmTitle")->text(), "Confirm to Withdraw Money");
    EXPECT_EQ(confirm->findChild<QLabel*>("cashConfirmValue")->text(), "200.00 /-");
    shoot(confirm, "till_management_confirm.png");
    // Cancelling the confirmation goes back one step, to the movement form, and does not end it.
    // The form then has to be cancelled on its own.
    click(confirm, "cashConfirmCancel");
    EXPECT_TRUE(dialog->isVisible());
    click(dialog, "cashDeclarationCancel");
}

// ---- the guard ----

TEST_F(DayShiftTest, TheGuardAsksForWhatTheStoreFlagsNeedAndRefusesWhatWasLeftUnopened) {
    // One store setting and session, with the dialogs the guard is expected to open and its
    // verdict. Each listed dialog is cancelled, so a row that lists one has to end in a refusal
    // with its message, and a row that lists none has to be allowed straight away.
    struct Case {
        qint64 shiftManagement, dayAndBatch, optionalBatch;
        QString posDate, batchId;
        QStringList dialogs;  // cancelled in turn
        bool allowed;
        QString message;
    };
    // With shift management on, the batch alone counts: the first row passes without a business
    // date, and the second shows that a batch id of one space is no batch. With the day and batch
    // flag the day is asked for first, then the shift, unless the batch is optional (2 or -1).
    // With both flags off nothing is asked.
    const Case cases[] = {
        {1, 0, 0, "", "B1", {}, true, ""},
        {1, 0, 0, "2024-03-10", " ", {"shiftOpenCloseDialog"}, false, "An active shift must be open to perform billing."},
        {0, 1, 0, "", "", {"dayOpenCloseDialog"}, false, "The business day must be open to perform billing."},
        {0, 1, 0, "2024-03-10", "", {"shiftOpenCloseDialog"}, false, "An active batch must be open to perform billing."},
        {0, 1, 2, "2024-03-10", "", {}, true, ""},
        {0, 1, -1, "2024-03-10", "", {}, true, ""},
        {0, 0, 0, "", "", {}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + std::to_string(c.dayAndBatch) + std::to_string(c.optionalBatch));
        setFlag("enableShiftManagement", c.shiftManagement);
        setFlag("manageStoreAndBatch", c.dayAndBatch);
        setFlag("optionalBatchOpen", c.optionalBatch);
        auto& session = zt_auth::SessionManager::instance();
        c.posDate.isEmpty() ? session.removePosDate() : session.setPosDate(c.posDate);
        // The test is for an empty text, so the single space of the second row really is stored in
        // the session. That is what makes it reach the guard as a blank id instead of a missing
        // one.
        c.batchId.isEmpty() ? session.removeBatchId() : session.setBatchId(c.batchId);
        QWidget* billing = showBilling();
        // A refusing guard takes the page away and it may be deleted, after which a plain pointer
        // would dangle. QPointer turns null then, so the checks below can ask without touching
        // freed memory.
        QPointer<QWidget> page(billing);
        const DialogAnswer allowed = askGuard(billing);
        for (const QString& name : c.dialogs) {
            // The temporary byte array lives until the end of this full statement, which covers
            // the whole wait. Keeping its constData() in a variable and using it on a later line
            // would leave it dangling.
            QWidget* dialog = waitForNamed(name.toLatin1().constData());
            ASSERT_NE(dialog, nullptr) << name.toStdString();
            const char* cancel = name == "dayOpenCloseDialog" ? "dayDialogCancel" : "shiftDialogCancel";
            if (name == "dayOpenCloseDialog") shoot(dialog, "day_dialog_from_guard.png");
            click(dialog, cancel);
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] { return allowed->has_value(); }));
        EXPECT_EQ(**allowed, c.allowed);
        if (!c.message.isEmpty()) {
            waitSnack(c.message);
            EXPECT_TRUE(zt_testing::spinUntil([&] { return !page || !page->isVisible(); })) << "the page stays";
        } else {
            EXPECT_TRUE(page && page->isVisible());
        }
        // Each row builds its own root, so the old one has to go first. Otherwise the snack bars
        // and dialogs of this row could still be found by the next.
        closeRoot();
    }
}

// ---- the drawer and the warning ----

TEST_F(DayShiftTest, TheDrawerEntriesAndTheWarningShowTheDayAndTheShift) {
    auto& session = zt_auth::SessionManager::instance();
    session.setPosDate(QStringLiteral("2024-03-09"));
    session.setBatchId(QStringLiteral("B1"));
    QWidget* billing = showBilling();
    auto* day = new rodi::DayInfoWidget(billing);
    auto* shift = new rodi::ShiftInfoWidget(billing);
    EXPECT_EQ(day->text(), "POS Date - 09 March, 2024");
    // The holder is still loading: the session's name stands in.
    EXPECT_EQ(shift->text(), "Shift - @Anna");
    // The entry reacts to the press alone, so no release is sent. The event goes directly to the
    // widget, and the position merely has to lie inside it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(day, &press);
    // With a shift open in the session the day can't be closed, so the press gives a message and
    // no dialog. The shift has to go first, the order the road test follows.
    waitSnack("Please close all open shift first");
    EXPECT_EQ(visibleOverlay("dayOpenCloseDialog"), nullptr);
    session.removePosDate();
    session.removeBatchId();
    // The text is built from the session, so with the date removed a new entry stays empty. The
    // entry made earlier is not looked at again.
    auto* none = new rodi::DayInfoWidget(scope->navigator());
    EXPECT_TRUE(none->text().isEmpty());

    auto shown = std::make_shared<std::optional<rodi::PreviousDayWarningAction>>();
    zt_logging::runGuarded(
        [](QWidget* context, std::shared_ptr<std::optional<rodi::PreviousDayWarningAction>> out) -> QCoro::Task<void> {
            // The argument true says that a shift is still open and shows as "Open (Active)"; the
            // last date is the day left open, written out as "09 March, 2024".
            auto asking = rodi::PreviousDayStillOpenWarningDialog::show(context, QString(), "2024-03-12", true, "2024-03-09");
            *out = co_await std::move(asking);
        }(scope->navigator(), shown),
        "test");
    QWidget* warning = waitForNamed("previousDayWarning");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->findChild<QLabel*>("previousDayShift")->text(), "Open (Active)");
    EXPECT_EQ(warning->findChild<QLabel*>("previousDayOpenDay")->text(), "09 March, 2024");
    shoot(warning, "previous_day_warning.png");
    click(warning, "previousDayCloseDay");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown->has_value(); }));
    EXPECT_EQ(rodi::toText(**shown), "PreviousDayWarningAction.closeDay");
}

// ---- the road: day, shift with its declaration, a till movement, the close ----

TEST_F(DayShiftTest, ADayAndAShiftOpenSellCloseAndEndOnTheStaffLogin) {
    // The two flags together make the guard ask for the day first and then the shift, as batch
    // opening is not optional at 0. The declaration flags add the counted cash between the shift
    // dialog and the request that opens the shift.
    setFlag("manageStoreAndBatch", 1);
    setFlag("optionalBatchOpen", 0);
    setFlag("enableCashDeclarationOnBatch", 1);
    setFlag("enableTenderDeclarationOnBatch", 1);
    setFlag("enableBankingManagement", 1);
    auto& session = zt_auth::SessionManager::instance();
    session.removePosDate();
    session.removeBatchId();

    // The declarations print on the loopback printer.
    backoffice_sim::LoopbackPrinter loopback(QHostAddress(QStringLiteral("127.0.81.10")), 0);
    ASSERT_TRUE(loopback.start());
    // Kept apart from the fixture's timers, so that ending a printer pause doesn't also let a
    // second pass for the dialogs, and the other way round.
    auto printTimers = std::make_shared<zt_testing::ManualTimers>();
    // The printer is asked to listen on port 0, meaning a free port the system picks, so the
    // endpoint can be read only after start() has succeeded. Both captures are held in the lambda
    // object, which stays in the hook until TearDown; replacing the hook during a print would pull
    // them away from a suspended coroutine.
    rodi::cashDeclarationPrinter() = [printTimers, endpoint = loopback.endpoint()](
                                         bool opening, zt_auth::CashDeclarationResult result,
                                         QString user) -> QCoro::Task<rodi::CashDeclarationPrintOutcome> {
        tillprint::WifiPrinterOptions options;
        options.timers = printTimers;
        auto printer = std::make_shared<tillprint::WifiPrinter>(tillprint::PrintSize::mm80, options);
        zt_core::PrinterDevice device;
        device.name = QStringLiteral("Counter");
        device.address = endpoint;
        zt_core::ReceiptSetting setting;
        setting.showStoreName = true;
        tillprint::ZTPrinter configured(setting, device, printer, true, printTimers);
        zt_core::CashDeclarationPrintData data;
        data.store.storeName = QStringLiteral("Demo Retail");
        data.header = {QStringLiteral("Cash Declaration"), opening ? QStringLiteral("Open") : QStringLiteral("Close"), QString()};
        data.billing.userName = user;
        data.isOpening = opening;
        data.declaredAmount = result.declaredAmount;
        data.systemAmount = result.systemAmount;
        data.varianceAmount = result.variance;
        data.openingTenderedAmount = result.openingAmount;
        data.totalAddedAmount = result.totalAddMoney;
        data.totalWithdrawnAmount = result.totalWithdrawMoney;
        data.remarks = result.varianceRemarks;
        tillprint::CashDeclarationPrint slip(data, setting);
        // Printer, settings and slip are locals of the coroutine, so they live in its frame and
        // last until the awaited print is over. The dialog waits for this outcome, and the test
        // has to step the printer's timers to let it come.
        auto printing = configured.print(slip);
        const bool printed = co_await std::move(printing);
        co_return rodi::CashDeclarationPrintOutcome{printed, std::nullopt};
    };
    const auto stepPrint = [&] {
        // The printer pauses 200 ms once the document is sent.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            const auto delays = printTimers->pendingDelaysMs();
            return std::find(delays.begin(), delays.end(), 200) != delays.end();
        }));
        printTimers->advance(200ms);
    };

    QWidget* billing = showBilling();
    // One call starts the whole opening: its answer stays empty through the day dialog, the shift
    // dialog, the declaration and the printed slip, and is looked at only after them.
    const DialogAnswer allowed = askGuard(billing);

    // The day: Admin holds "MANAGE_DAY".
    auto* day = waitFor<rodi::DayOpenCloseDialog>();
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<rodi::DayOpenState>(day->dayInfo().state()); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return day->findChild<QComboBox*>("dayDialogEmployee")->isVisible(); }));
    // The employee shown is the one chosen: only the password is missing.
    click(day, "dayDialogAction");
    EXPECT_EQ(day->findChild<QLabel*>("dayDialogValidationError")->text(), "Please enter password");
    // Lets the "Please enter password" error run out, so that the next press starts without an
    // error timer still pending.
    timers->advance(1s);
    authoriseDay(day);
    shoot(day, "day_open_dialog.png");
    click(day, "dayDialogAction");
    // One press, one open: the action waits for the chain.
    EXPECT_FALSE(day->findChild<QPushButton*>("dayDialogAction")->isEnabled());
    // The session gets its date at the end of the chain, after the request and the local record.
    // Once it is there, the request count and the table below can be checked without further
    // waiting.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.posDate().isEmpty(); }));
    const QString posDate = zt_core::DateTimeUtils::getCurrentDateOnly();
    EXPECT_EQ(session.posDate(), posDate);
    EXPECT_EQ(office->requests("POST", "v1/merchant/11/day/open").size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM days_info_entity WHERE is_active = 1"), 1);

    // The shift: Anna with the declaration 3 × 500 + 1 × 2000.
    auto* shift = waitFor<rodi::ShiftOpenCloseDialog>();
    ASSERT_NE(shift, nullptr);
    // The dialog is visible before its lookup of open shifts has ended. Mode and fields mean
    // something once the holder has this state, so the test doesn't type before it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<zt_auth::OpenShiftInfo>(shift->shifts().state()); }));
    EXPECT_TRUE(shift->isOpenMode());
    type(shift, "shiftDialogPassword", "2468");
    shoot(shift, "shift_open_dialog.png");
    click(shift, "shiftDialogDone");
    auto* cash = waitFor<rodi::CashDeclarationDialog>();
    ASSERT_NE(cash, nullptr);
    // The notes give 3 × 500 + 1 × 2000 = 3500, the sum that the confirmation, the request and the
    // slip are compared with below.
    type(cash, "quantity500", "3");
    type(cash, "quantity2000", "1");
    shoot(cash, "cash_declaration_open.png");
    click(cash, "cashDeclarationDone");
    QWidget* confirm = waitForNamed("cashConfirmDialog");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->findChild<QLabel*>("cashConfirmValue")->text(), "3500.00 /-");
    click(confirm, "cashConfirmDone");
    // The opening goes on after the slip, so without this step the guard's answer below would
    // never come.
    stepPrint();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return allowed->has_value(); })) << snackBars().join(" | ").toStdString();
    EXPECT_TRUE(**allowed);
    const QString batchId = session.batchId();
    ASSERT_FALSE(batchId.isEmpty());
    const auto opened = lastBody("v1/merchant/11/batch/open");
    EXPECT_EQ(QString::fromStdString(opened["batchID"].get<std::string>()), batchId);
    // The id is computed again from the start time that was sent and the device number "7".
    // Session, request and digest must agree, or a close could not name the shift that was opened.
    EXPECT_EQ(batchId, zt_auth::shiftBatchId(QString::fromStdString(opened["startDateLocal"].get<std::string>()), "7"));
    EXPECT_EQ(opened["batchOpenTenderAmount"], 3500.0);
    EXPECT_EQ(opened["tenderDeclarations"].size(), 2u);
    EXPECT_EQ(opened["posDate"], posDate.toStdString());
    // A closed connection marks the end of the document. Reading the bytes before that could
    // decode half a slip.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loopback.closedCount() == 1; }));
    const auto openSlip = backoffice_sim::EscPosDecoder::decode(loopback.lastDocument());
    EXPECT_TRUE(openSlip.toText(48).contains("3500")) << openSlip.toText(48).toStdString();
    EXPECT_TRUE(backoffice_sim::writeReceiptPng(openSlip, screenshotPath("cash_declaration_open_slip.png")));

    // A till movement of 200 in.
    rodi::CashDeclarationService service = rodi::CashDeclarationService::fromLocator();
    // The movement is posted by the service and not through the dialog, which is enough to change
    // what the back office expects in the drawer: 3500 + 200 = 3700.
    const auto posted = await(service.submitBankTransaction(batchId, "7", posDate, {},
                                                            zt_auth::CashDeclarationBankingType::addMoney, 200, "Anna"));
    EXPECT_TRUE(posted.status);

    // The close from the drawer entry: the batch details give 3500 + 200.
    auto* entry = new rodi::ShiftInfoWidget(billing);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(entry, &press);
    auto* closing = waitFor<rodi::ShiftOpenCloseDialog>();
    ASSERT_NE(closing, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<zt_auth::OpenShiftInfo>(closing->shifts().state()); }));
    EXPECT_FALSE(closing->isOpenMode());
    type(closing, "shiftDialogPassword", "2468");
    click(closing, "shiftDialogDone");
    auto* counted = waitFor<rodi::CashDeclarationDialog>();
    ASSERT_NE(counted, nullptr);
    // The same notes as at the opening are counted, 3500, while 3700 are expected. The difference
    // is 3500 - 3700 = -200, shown as "short by 200.00" and sent as -200.0.
    type(counted, "quantity2000", "1");
    type(counted, "quantity500", "3");
    click(counted, "cashDeclarationDone");
    click(waitForNamed("cashConfirmDialog"), "cashConfirmDone");
    QWidget* remarks = waitForNamed("varianceRemarksDialog");
    ASSERT_NE(remarks, nullptr);
    EXPECT_EQ(remarks->findChild<QLabel*>("varianceHeadline")->text(), "Closing amount is short by 200.00");
    remarks->findChild<QPlainTextEdit*>("varianceRemarks")->setPlainText("float moved to the safe");
    click(remarks, "varianceSave");
    stepPrint();
    // The close is written: the session lets the shift go before the prompt.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return session.batchId().isEmpty(); }));
    QWidget* prompt = waitForNamed("closeDayPrompt");
    ASSERT_NE(prompt, nullptr);
    shoot(prompt, "close_day_prompt.png");
    const auto closedShift = lastBody("v1/merchant/11/batch/close");
    EXPECT_EQ(closedShift["batchCloseTenderAmount"], 3500.0);
    EXPECT_EQ(closedShift["batchVariance"], -200.0);
    EXPECT_EQ(closedShift["batchVarianceRemarks"], "float moved to the safe");
    click(prompt, "closeDayPromptCloseDay");

    // The day closes and the staff member is logged out.
    auto* closeDay = waitFor<rodi::DayOpenCloseDialog>();
    ASSERT_NE(closeDay, nullptr);
    // Two loads have to end: the one that tells the dialog a day is open and the one that fills
    // the employees. Without the first, the action could still belong to an opening.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return closeDay->isCloseSituation() && closeDay->findChild<QComboBox*>("dayDialogEmployee")->count() > 0; }));
    authoriseDay(closeDay);
    shoot(closeDay, "day_close_dialog.png");
    click(closeDay, "dayDialogAction");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return session.posDate().isEmpty(); }));
    EXPECT_EQ(office->requests("POST", "v1/merchant/11/day/close").size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM days_info_entity WHERE is_active = 1"), 0);
    // The session losing its user is the sign of the logout, and the login page comes after it.
    // The service created earlier is independent of the login and still answers below.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.userId().has_value(); }));
    EXPECT_NE(waitFor<rodi::UserLoginPage>(), nullptr);
    shoot(scope, "staff_login_after_day_close.png");
    // The next opening compares with this close.
    EXPECT_DOUBLE_EQ(await(service.fetchLastBatchCloseAmount()), 3500.0);
}

// ---- the dialogs' refusals ----

// A till with a keyboard and no mouse: each dialog of the day's start opens
// with the keys in its first field to fill, Tab goes down the screen, Enter
// accepts and Escape cancels; the keys go through the window as typed.
TEST_F(DayShiftTest, TheDayTheShiftAndTheDeclarationOpenByKeyboardAlone) {
    setFlag("manageStoreAndBatch", 1);
    setFlag("optionalBatchOpen", 0);
    setFlag("enableCashDeclarationOnBatch", 1);
    // Without the counting of notes the amount is the field to start in, so the whole declaration
    // can be made by typing one number.
    setFlag("enableTenderDeclarationOnBatch", 0);
    auto& session = zt_auth::SessionManager::instance();
    session.removePosDate();
    session.removeBatchId();
    // This test is about keys, so the slip is reported as printed at once and there are no printer
    // timers to step.
    rodi::cashDeclarationPrinter() = [](bool, zt_auth::CashDeclarationResult,
                                        QString) -> QCoro::Task<rodi::CashDeclarationPrintOutcome> {
        co_return rodi::CashDeclarationPrintOutcome{true, std::nullopt};
    };
    QWidget* billing = showBilling();
    // The key goes to the window, which passes it to whatever has the focus. A dialog that leaves
    // the focus elsewhere fails here, which the click and type helpers would not notice, as they
    // address a widget by name.
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(scope->windowHandle(), static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    };
    const auto typeKeys = [&](const QString& text) {
        for (QChar c : text) QTest::keyClick(scope->windowHandle(), c.toLatin1());
        QCoreApplication::processEvents();
    };
    const auto focused = [] { return QApplication::focusWidget(); };
    // The first check is needed: with no focus and no such child both sides would be null and
    // would count as equal. The focus is waited for because it moves after the dialog is shown.
    const auto focusIs = [&](QWidget* in, const char* name) {
        return zt_testing::spinUntil([&] { return focused() && focused() == in->findChild<QWidget*>(QString::fromLatin1(name)); });
    };
    const DialogAnswer allowed = askGuard(billing);

    // The day: the employee shown is chosen, the keys wait in the password.
    auto* day = waitFor<rodi::DayOpenCloseDialog>();
    ASSERT_NE(day, nullptr);
    auto* picker = day->findChild<QComboBox*>("dayDialogEmployee");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return picker->isVisible() && picker->count() > 0; }));
    ASSERT_TRUE(focusIs(day, "dayDialogPassword")) << (focused() ? focused()->objectName().toStdString() : "no focus");
    const QString shown = picker->currentText();
    // Which employee the dialog proposes is not fixed here, so the password is chosen by the name
    // shown: 2468 for Anna, 1234 otherwise.
    const QString password = shown == QStringLiteral("Anna") ? QStringLiteral("2468") : QStringLiteral("1234");
    // Tab goes down to the remark, Shift+Tab back up past the password to
    // the employee.
    QWidget* remark = day->findChild<QWidget*>("dayDialogRemark");
    // The number of steps is bounded so that a focus caught elsewhere ends in a failed check and
    // not in an endless loop. Other controls may lie in between: up to three steps down and four
    // back up are allowed.
    for (int i = 0; i < 3 && focused() != remark; ++i) press(Qt::Key_Tab);
    EXPECT_EQ(focused(), remark);
    for (int i = 0; i < 4 && focused() != picker; ++i) press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), picker);
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(day, "dayDialogPassword"));
    typeKeys(password);
    press(Qt::Key_Return);
    // The session's date shows that Enter set off the whole opening. If it does not come, the
    // dialog's own validation text is printed, which tells a wrong password from a lost key.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.posDate().isEmpty(); }))
        << day->findChild<QLabel*>("dayDialogValidationError")->text().toStdString();
    EXPECT_EQ(office->requests("POST", "v1/merchant/11/day/open").size(), 1u);

    // The shift: its password, Enter.
    auto* shift = waitFor<rodi::ShiftOpenCloseDialog>();
    ASSERT_NE(shift, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<zt_auth::OpenShiftInfo>(shift->shifts().state()); }));
    ASSERT_TRUE(focusIs(shift, "shiftDialogPassword"));
    typeKeys(QStringLiteral("2468"));
    press(Qt::Key_Return);

    // The declaration: the amount, Enter; the confirmation: Escape goes back
    // to the amount, Enter twice confirms.
    auto* cash = waitFor<rodi::CashDeclarationDialog>();
    ASSERT_NE(cash, nullptr);
    ASSERT_TRUE(focusIs(cash, "cashDeclarationAmount"));
    typeKeys(QStringLiteral("3500"));
    press(Qt::Key_Return);
    QWidget* confirm = waitForNamed("cashConfirmDialog");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->findChild<QLabel*>("cashConfirmValue")->text(), "3500.00 /-");
    // Escape has to close the topmost dialog alone. The declaration stays, its amount is still
    // filled in and has the focus again, so the next Enter asks for the same confirmation anew.
    press(Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("cashConfirmDialog") == nullptr; }));
    ASSERT_TRUE(focusIs(cash, "cashDeclarationAmount")) << "the keys are back where they were";
    EXPECT_TRUE(cash->isVisible());
    press(Qt::Key_Return);
    ASSERT_NE(waitForNamed("cashConfirmDialog"), nullptr);
    press(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return allowed->has_value(); })) << snackBars().join(" | ").toStdString();
    EXPECT_TRUE(**allowed);
    // Exactly one request, although the confirmation was opened twice: the one left with Escape
    // sent nothing.
    EXPECT_EQ(office->requests("POST", "v1/merchant/11/batch/open").size(), 1u);
    EXPECT_EQ(lastBody("v1/merchant/11/batch/open")["batchOpenTenderAmount"], 3500.0);

    // Escape is the day dialog's Cancel.
    const DialogAnswer answer = askDayDialog(billing);
    auto* again = waitFor<rodi::DayOpenCloseDialog>();
    ASSERT_NE(again, nullptr);
    press(Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return answer->has_value(); }));
    EXPECT_FALSE(**answer);
}

// The two questions with only buttons take the keys as every dialog does:
// the keys are in the dialog as it opens, Enter is its main button, Escape
// the other, each once through the event queue.
TEST_F(DayShiftTest, ThePreviousDayWarningAndTheCloseDayPromptAnswerEnterAndEscape) {
    QWidget* billing = showBilling();
    using Ask = std::function<QCoro::Task<bool>(QWidget*)>;
    // Both questions are brought to the same form, a yes or no, so that one loop can test them.
    // For the warning "yes" means the answer closeDay and anything else is "no"; the prompt
    // already answers with a bool.
    const struct {
        const char* dialog;
        Ask ask;
    } dialogs[] = {
        {"previousDayWarning",
         [](QWidget* over) -> QCoro::Task<bool> {
             auto asking = rodi::PreviousDayStillOpenWarningDialog::show(over, QString(), "2024-03-12", false, "2024-03-09");
             const auto action = co_await std::move(asking);
             co_return action == rodi::PreviousDayWarningAction::closeDay;
         }},
        {"closeDayPrompt", [](QWidget* over) { return rodi::showCloseDayPrompt(over); }},
    };
    // Key_Return is the main Enter key and Key_Enter the one on the number pad. Qt reports them as
    // different keys, so a dialog that handles just one of them would fail here.
    const struct {
        Qt::Key key;
        bool answer;
    } keys[] = {{Qt::Key_Return, true}, {Qt::Key_Escape, false}, {Qt::Key_Enter, true}};
    for (const auto& d : dialogs) {
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(d.dialog) + " key " + std::to_string(static_cast<int>(k.key)));
            auto answer = std::make_shared<std::optional<bool>>();
            zt_logging::runGuarded(
                [](Ask ask, QWidget* over, DialogAnswer out) -> QCoro::Task<void> {
                    auto asking = ask(over);
                    *out = co_await std::move(asking);
                }(d.ask, billing, answer),
                "test");
            QWidget* dialog = waitForNamed(d.dialog);
            ASSERT_NE(dialog, nullptr);
            // The posted key goes to whatever has the focus when it is delivered. Without waiting
            // for the focus to be inside, it could land on the page behind and the dialog would
            // stay open.
            ASSERT_TRUE(zt_testing::spinUntil([&] {
                QWidget* focused = QApplication::focusWidget();
                return focused && (focused == dialog || dialog->isAncestorOf(focused));
            })) << "the keys are in the dialog";
            // Posted events are deleted by the queue after delivery, so they must be created with
            // new. Posting, unlike a direct send, lets the dialog close during delivery the way it
            // does with a real key press.
            QCoreApplication::postEvent(scope->windowHandle(), new QKeyEvent(QEvent::KeyPress, k.key, Qt::NoModifier));
            QCoreApplication::postEvent(scope->windowHandle(), new QKeyEvent(QEvent::KeyRelease, k.key, Qt::NoModifier));
            ASSERT_TRUE(zt_testing::spinUntil([&] { return answer->has_value(); }));
            EXPECT_EQ(**answer, k.answer);
            // The same name is looked for in the next round, and the old dialog, if still visible,
            // would be taken for the new one.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay(d.dialog) == nullptr; }));
        }
    }
}

// Enter twice before the program catches up (a double tap on a busy till, a
// scanner's doubled suffix): the first confirms, the second lands in the
// amount the keys went back to while the declaration is still finishing; it
// asks for no second confirmation that would be left over the sale.
TEST_F(DayShiftTest, ASecondEnterAfterTheConfirmationAsksForNoSecondOne) {
    QWidget* billing = showBilling();
    zt_core::StoreShiftRequest shift;
    shift.batchID = QStringLiteral("B1");
    auto answer = std::make_shared<std::optional<std::optional<zt_auth::CashDeclarationResult>>>();
    zt_logging::runGuarded(
        [](QWidget* context, zt_core::StoreShiftRequest open,
           std::shared_ptr<std::optional<std::optional<zt_auth::CashDeclarationResult>>> out) -> QCoro::Task<void> {
            auto asking = rodi::CashDeclarationDialog::navigate(open, context, false);
            *out = co_await std::move(asking);
        }(billing, shift, answer),
        "test");
    auto* dialog = waitFor<rodi::CashDeclarationDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return QApplication::focusWidget() == dialog->findChild<QWidget*>("cashDeclarationAmount");
    }));
    for (QChar c : QStringLiteral("3500")) QTest::keyClick(scope->windowHandle(), c.toLatin1());
    QTest::keyClick(scope->windowHandle(), Qt::Key_Return);
    ASSERT_NE(waitForNamed("cashConfirmDialog"), nullptr);
    // Both presses wait in the queue; each goes where the keys are when it
    // is taken out.
    int confirmations = 0;
    // Both pairs are queued before the event loop runs again, so the program gets no pause between
    // them. They are delivered in the order posted: the first confirms, the second finds the focus
    // already back in the amount.
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::postEvent(scope->windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(scope->windowHandle(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return answer->has_value(); }));
    // A second confirmation would come after the answer, so it gets a moment to appear before the
    // count below.
    zt_testing::spinFor(100);
    ASSERT_TRUE(answer->value().has_value());
    EXPECT_DOUBLE_EQ(answer->value()->declaredAmount, 3500);
    // Only visible ones are counted, since a confirmation that has closed may still exist as a
    // hidden child until it is deleted.
    for (QWidget* w : scope->findChildren<QWidget*>("cashConfirmDialog")) confirmations += w->isVisible() ? 1 : 0;
    EXPECT_EQ(confirmations, 0) << "a confirmation is left over the sale";
}

// Two refusals in one dialog, one from the back office and one from the local table. After either,
// the dialog is still there to try again or to cancel, and the session has no date, so the rest of
// the program doesn't take the day as open.
TEST_F(DayShiftTest, ARefusedOrUnrecordedDayOpenLeavesTheDialogOpenAndTheSessionAlone) {
    auto& session = zt_auth::SessionManager::instance();
    session.removePosDate();
    QWidget* billing = showBilling();
    const DialogAnswer closed = askDayDialog(billing);
    auto* day = waitFor<rodi::DayOpenCloseDialog>();
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<rodi::DayOpenState>(day->dayInfo().state()); }));
    authoriseDay(day);

    // The back office answers status 0: said, nothing stored.
    office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/day/open", 200, R"({"status": 0})"));
    click(day, "dayDialogAction");
    waitSnack("Failed to open day: response status 0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM days_info_entity"), 0);
    // The action is locked while a request is running. Its return shows that the refused chain has
    // ended completely, and that the next click will be accepted.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return day->findChild<QPushButton*>("dayDialogAction")->isEnabled(); }));
    // From here the simulator gives its ordinary reply, so the second refusal can't come from the
    // back office and has to come from the local table.
    office->clearFaults();

    // Another till's open reached the local log meanwhile: the table refuses a
    // second open day, the dialog says so and the session keeps no date.
    zt_core::StoreDayRequest other;
    other.dayID = QStringLiteral("D-other");
    other.deviceID = QStringLiteral("7");
    other.openingUser = QStringLiteral("Admin");
    other.openingTimeLocal = QStringLiteral("2024-03-10 08:00:00");
    other.posDate = QStringLiteral("2024-03-10");
    await(zt_core::CoreDependencyInjection::inject<zt_data_source::DaysInfoRepository>()->setDayOpenInLocalDb(other));
    click(day, "dayDialogAction");
    waitSnack("A business day is already open: 2024-03-10");
    EXPECT_TRUE(session.posDate().isEmpty());
    EXPECT_TRUE(day->isVisible());
    EXPECT_FALSE(closed->has_value());
    // The dialog has no answer after two failed attempts, as a failure does not end it. Cancel
    // does, with false.
    click(day, "dayDialogCancel");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return closed->has_value(); }));
    EXPECT_FALSE(**closed);
}

TEST_F(DayShiftTest, TheShiftReplyDecidesWhatIsRecordedAndAFailedLookupKeepsCancel) {
    // The simulator is told that today is open for merchant 11, so a missing day is no reason for
    // it to turn the shift down.
    office->state().openDays[11] = zt_core::DateTimeUtils::getCurrentDateOnly();
    // The first reply is accepted but marked as a duplicate: the shift is recorded as usual and a
    // notice is shown as well. The second has status 0, so nothing may be stored and the dialog
    // has to stay.
    const struct {
        const char* reply;
        bool recorded;
        bool duplicate;
    } cases[] = {
        {R"({"status": 1, "POST_BATCH_SCHEMA": 1, "POST_BATCH_VALID": 1, "duplicate": 1})", true, true},
        {R"({"status": 0, "duplicate": 0})", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        auto& session = zt_auth::SessionManager::instance();
        session.removeBatchId();
        // Rows of an earlier round would falsify the count below, and a shift still in the session
        // would no longer be an opening.
        sql("DELETE FROM shift_info_entity");
        office->clearFaults();
        office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/batch/open", 200, c.reply));
        QWidget* billing = showBilling();
        const DialogAnswer opened = askShiftDialog(billing, QStringLiteral("open"));
        auto* shift = waitFor<rodi::ShiftOpenCloseDialog>();
        ASSERT_NE(shift, nullptr);
        type(shift, "shiftDialogPassword", "2468");
        click(shift, "shiftDialogDone");
        if (c.recorded) {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return opened->has_value(); }));
            EXPECT_TRUE(**opened);
            EXPECT_FALSE(session.batchId().isEmpty());
            EXPECT_EQ(count("SELECT COUNT(*) FROM shift_info_entity"), 1);
        } else {
            // The enabled button shows that the reply has been dealt with. Checking for "nothing
            // stored" before that would pass merely because nothing had happened yet.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return shift->findChild<QPushButton*>("shiftDialogDone")->isEnabled(); }));
            EXPECT_TRUE(session.batchId().isEmpty());
            EXPECT_EQ(count("SELECT COUNT(*) FROM shift_info_entity"), 0);
            EXPECT_FALSE(opened->has_value());
        }
        if (c.duplicate) waitSnack("This shift appears to already be recorded.");
        closeRoot();
    }

    // The open-shift lookup fails: its progress shows, Cancel stays usable.
    sql("DROP TABLE shift_info_entity");
    QWidget* billing = showBilling();
    const DialogAnswer cancelled = askShiftDialog(billing);
    auto* shift = waitFor<rodi::ShiftOpenCloseDialog>();
    ASSERT_NE(shift, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shift->findChild<QWidget*>("shiftDialogProgress")->isVisible(); }));
    shoot(shift, "shift_dialog_lookup_failed.png");
    click(shift, "shiftDialogCancel");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cancelled->has_value(); }));
    // The progress stays since no shift state arrives, so Cancel is the way out. It has to answer
    // false, or a guard waiting on the dialog would let selling go on.
    EXPECT_FALSE(**cancelled);
}

TEST_F(DayShiftTest, WithShiftManagementAShiftCloseLogsOutWithoutTheDayPrompt) {
    setFlag("enableShiftManagement", 1);
    auto& session = zt_auth::SessionManager::instance();
    office->state().openDays[11] = zt_core::DateTimeUtils::getCurrentDateOnly();
    // The same request object is put in three places: with the simulator, in the local table and,
    // by its id, in the session. A close has to find the shift in each, so they must not differ.
    const zt_core::StoreShiftRequest open = zt_auth::newShiftRequest(
        "Anna", zt_core::DateTimeUtils::getCurrentDate(), "7", "Asia/Kolkata", zt_core::DateTimeUtils::getCurrentDateOnly());
    office->state().openShifts[11] = open.toJson();
    await(zt_core::CoreDependencyInjection::inject<zt_data_source::ShiftInfoRepository>()->setShiftOpenInLocalDb(open));
    session.setBatchId(open.batchID);
    // A day is open locally too: shift management does not ask about it.
    zt_core::StoreDayRequest today;
    today.dayID = QStringLiteral("D1");
    today.deviceID = QStringLiteral("7");
    today.openingUser = QStringLiteral("Admin");
    today.openingTimeLocal = zt_core::DateTimeUtils::getCurrentDate();
    today.posDate = zt_core::DateTimeUtils::getCurrentDateOnly();
    await(zt_core::CoreDependencyInjection::inject<zt_data_source::DaysInfoRepository>()->setDayOpenInLocalDb(today));

    QWidget* billing = showBilling();
    zt_logging::runGuarded(rodi::ShiftOpenCloseDialog::navigate(billing, QString(), QStringLiteral("close")), "test");
    auto* shift = waitFor<rodi::ShiftOpenCloseDialog>();
    ASSERT_NE(shift, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<zt_auth::OpenShiftInfo>(shift->shifts().state()); }));
    type(shift, "shiftDialogPassword", "2468");
    shoot(shift, "shift_close_dialog.png");
    click(shift, "shiftDialogDone");
    // The logout is the last step of the close. Waiting for it means that a prompt about the day
    // would have had its chance to appear before the check below says there is none.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.userId().has_value(); }));
    EXPECT_TRUE(session.batchId().isEmpty());
    EXPECT_EQ(visibleOverlay("closeDayPrompt"), nullptr);
    EXPECT_NE(waitFor<rodi::UserLoginPage>(), nullptr);
    EXPECT_EQ(office->requests("POST", "v1/merchant/11/batch/close").size(), 1u);
}

// A shift blocks the close of the day, so with one open the shift dialog comes first, otherwise
// the day dialog. Each is cancelled, and the message names what is still open, while the session
// keeps its date because nothing was closed.
TEST_F(DayShiftTest, ThePreviousDayCloseAsksForTheShiftFirstAndSaysWhatStayedOpen) {
    const struct {
        bool shiftOpen;
        const char* dialog;
        const char* cancel;
        const char* message;
    } cases[] = {
        {true, "shiftOpenCloseDialog", "shiftDialogCancel", "Active shift must be closed before closing the business day."},
        {false, "dayOpenCloseDialog", "dayDialogCancel", "Day could not be closed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto& session = zt_auth::SessionManager::instance();
        session.setPosDate(QStringLiteral("2024-03-09"));
        c.shiftOpen ? session.setBatchId(QStringLiteral("B1")) : session.removeBatchId();
        showBilling();
        auto closed = std::make_shared<std::optional<bool>>();
        zt_logging::runGuarded(
            [](QWidget* context, bool shiftOpen, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
                auto closing = rodi::closePreviousDay(context, QStringLiteral("2024-03-09"), shiftOpen);
                *out = co_await std::move(closing);
            }(scope->navigator(), c.shiftOpen, closed),
            "test");
        click(waitForNamed(c.dialog), c.cancel);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return closed->has_value(); }));
        EXPECT_FALSE(**closed);
        waitSnack(c.message);
        EXPECT_EQ(session.posDate(), "2024-03-09");
        closeRoot();
    }
}

// ---- the revert, the date picker and the drawer entry's tap ----

TEST_F(DayShiftTest, ARevertAsksForARemarkThenTakesBackTheLastClosedDayOnlyWhenOneIsOnRecord) {
    zt_core::DateTimeUtils::setClock([] { return dayShiftMoment(10); });
    auto& session = zt_auth::SessionManager::instance();
    session.removePosDate();
    session.removeBatchId();
    const auto days = zt_core::CoreDependencyInjection::inject<zt_data_source::DaysInfoRepository>();
    // A day on record that never got its closing time: the revert is offered,
    // but there is no closed day to take back.
    zt_core::DaysInfoDto unclosed;
    unclosed.ID = 1;
    unclosed.dayID = QStringLiteral("D1");
    unclosed.deviceID = 7;
    unclosed.posDate = QStringLiteral("2024-03-08");
    unclosed.openingUser = QStringLiteral("Admin");
    unclosed.isValid = 1;
    await(days->insertDaysFromNetwork({unclosed}));

    QWidget* billing = showBilling();
    DialogAnswer ended;
    // Each opening gets a new answer object, so the false left by the first cancelled dialog can't
    // be taken for the answer of the second.
    const auto open = [&] { ended = askDayDialog(billing); };
    open();
    auto* day = waitFor<rodi::DayOpenCloseDialog>();
    ASSERT_NE(day, nullptr);
    // Remembers which dialog was the first, so that the second search can leave it out. QPointer
    // turns null once it is deleted, and the comparison still holds then.
    const QPointer<rodi::DayOpenCloseDialog> first(day);
    authoriseDay(day);
    // The chosen employee's own check ends before the revert counts as offered.
    const auto revertChecked = [&] {
        return zt_testing::spinUntil([&] {
            auto* check = day->findChild<rodi::GetRevertOptionCubit*>();
            return check && std::holds_alternative<rodi::RevertOptionResult>(check->state());
        });
    };
    ASSERT_TRUE(revertChecked());
    auto* revert = day->findChild<QRadioButton*>(QStringLiteral("dayDialogChoiceRevert"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return revert->isVisible(); }));
    revert->click();
    auto* action = day->findChild<QPushButton*>(QStringLiteral("dayDialogAction"));
    // The button carries its label twice, as the push button's text and in the part that is drawn.
    // Both are compared, because a change to the first alone would leave the old word on the
    // screen.
    EXPECT_EQ(action->text(), "Revert");
    EXPECT_EQ(dayActionLabel(action), "Revert");
    EXPECT_FALSE(day->findChild<QPushButton*>(QStringLiteral("dayDialogPickDate"))->isVisible());
    click(day, "dayDialogAction");
    EXPECT_EQ(day->findChild<QLabel*>("dayDialogValidationError")->text(), "Please enter remark");
    timers->advance(1s);

    type(day, "dayDialogRemark", "  wrong day  ");
    click(day, "dayDialogAction");
    // The remark passes, and then the lookup of a closed day finds none. The chain stops before a
    // request is made, so the back office hears nothing of it.
    waitSnack("No previous closed day found to revert");
    EXPECT_TRUE(office->requests("POST", "v1/merchant/11/day/revert").empty());
    EXPECT_TRUE(day->isVisible());
    EXPECT_FALSE(ended->has_value());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return action->isEnabled(); }));
    shoot(day, "day_revert_no_closed_day.png");
    click(day, "dayDialogCancel");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ended->has_value(); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !first || !first->isVisible(); }));

    // With the day's close on record the revert reopens it on the back
    // office and in the session.
    sql("UPDATE days_info_entity SET closing_time_local = '2024-03-08 22:00:00', closing_user = 'Admin'");
    open();
    // The pointer is reset on each pass, so a dialog seen on an earlier pass is not kept. waitFor
    // would not do here, as it can't leave out the first dialog.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        day = nullptr;
        for (auto* candidate : scope->findChildren<rodi::DayOpenCloseDialog*>()) {
            if (candidate->isVisible() && candidate != first.data()) day = candidate;
        }
        return day != nullptr;
    }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<rodi::DayOpenState>(day->dayInfo().state()); }));
    authoriseDay(day);
    ASSERT_TRUE(revertChecked());
    revert = day->findChild<QRadioButton*>(QStringLiteral("dayDialogChoiceRevert"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return revert->isVisible(); }));
    revert->click();
    // The date shown is the day before the proposed one.
    EXPECT_EQ(day->findChild<QLabel*>("dayDialogPosDate")->text(), "09 Mar 2024");
    type(day, "dayDialogRemark", "closed too early");
    click(day, "dayDialogAction");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ended->has_value(); }))
        << snackBars().join('|').toStdString() << " / reverts sent: "
        << office->requests("POST", "v1/merchant/11/day/revert").size() << " / error: "
        << day->findChild<QLabel*>("dayDialogValidationError")->text().toStdString();
    EXPECT_TRUE(**ended);
    waitSnack("Day reverted successfully");
    EXPECT_EQ(session.posDate(), "2024-03-08");
    // The day is named by its id from the record and the user by the employee chosen in the
    // dialog, not by the one logged in.
    const zt_core::Json sent = lastBody("v1/merchant/11/day/revert");
    EXPECT_EQ(sent["dayID"], "D1");
    EXPECT_EQ(sent["revertingUser"], "Admin");
    EXPECT_EQ(sent["remarks"], "closed too early");
}

TEST_F(DayShiftTest, ThePosDatePickerStartsAtTheProposedDateAndThePickedDateIsSent) {
    // Three days before the year ends, so the date picked lies in the next
    // year: the last day offered stays the end of the year after today's.
    zt_core::DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 12, 29), QTime(10, 0)); });
    auto& session = zt_auth::SessionManager::instance();
    session.removePosDate();
    QWidget* billing = showBilling();
    const DialogAnswer opened = askDayDialog(billing);
    auto* day = waitFor<rodi::DayOpenCloseDialog>();
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<rodi::DayOpenState>(day->dayInfo().state()); }));
    // Taken from the program's clock, which is fixed above, and not from the system's. All dates
    // below are counted from this one: 29 December 2026, and three days on 1 January 2027.
    const QDate today = zt_core::DateTimeUtils::now().date();
    auto* shown = day->findChild<QLabel*>("dayDialogPosDate");
    EXPECT_EQ(shown->text(), today.toString("dd MMM yyyy"));

    // Opens the picker, checks its limits and then either picks a date or, with none given,
    // cancels. The limits are checked on both uses because the first one moves with the date
    // shown, while the last one stays the end of 2027.
    const auto pick = [&](std::optional<QDate> chosen, QDate first) {
        click(day, "dayDialogPickDate");
        QWidget* picker = waitForNamed("datePicker");
        ASSERT_NE(picker, nullptr);
        auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
        ASSERT_NE(calendar, nullptr);
        // No day before the current value can be chosen.
        EXPECT_EQ(calendar->minimumDate(), first);
        EXPECT_EQ(calendar->maximumDate(), QDate(today.year() + 1, 12, 31));
        if (chosen) {
            calendar->setSelectedDate(*chosen);
            click(picker, "pickerOk");
        } else {
            click(picker, "pickerCancel");
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("datePicker") == nullptr; }));
    };
    const QString picked = today.addDays(3).toString("dd MMM yyyy");
    pick(today.addDays(3), today);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return shown->text() == picked; })) << shown->text().toStdString();
    shoot(day, "day_dialog_picked_date.png");
    // A cancelled picker keeps the picked date, which is now the first one offered.
    pick(std::nullopt, today.addDays(3));
    // The condition never becomes true, so this simply runs the event loop for 50 ms. A cancelled
    // picker that changed the date late would be caught by the check after it.
    zt_testing::spinUntil([] { return false; }, 50);
    EXPECT_EQ(shown->text(), picked);

    authoriseDay(day);
    click(day, "dayDialogAction");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return opened->has_value(); }));
    EXPECT_TRUE(**opened);
    // The picked date reaches the request and the session in the same form, without a time:
    // 2027-01-01.
    EXPECT_EQ(lastBody("v1/merchant/11/day/open")["posDate"], today.addDays(3).toString("yyyy-MM-dd").toStdString());
    EXPECT_EQ(session.posDate(), today.addDays(3).toString("yyyy-MM-dd"));
}

// With a date but no batch in the session, nothing stands in the way of closing the day, so the
// same press that was refused with an open shift now brings up the dialog.
TEST_F(DayShiftTest, TappingTheDayEntryWithoutAShiftOpensTheDayClose) {
    auto& session = zt_auth::SessionManager::instance();
    session.setPosDate(QStringLiteral("2024-03-09"));
    session.removeBatchId();
    QWidget* billing = showBilling();
    auto* entry = new rodi::DayInfoWidget(billing);
    entry->show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(entry, &press);
    auto* day = waitFor<rodi::DayOpenCloseDialog>();
    ASSERT_NE(day, nullptr);
    // The dialog learns from a lookup that it is here to close, so the label is waited for. In
    // this mode neither a date can be picked nor a revert chosen, as the lines below check.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return day->findChild<QPushButton*>("dayDialogAction")->text() == "Close"; }));
    EXPECT_EQ(dayActionLabel(day->findChild<QPushButton*>("dayDialogAction")), "Close") << "the label drawn, not only the text";
    EXPECT_FALSE(day->findChild<QPushButton*>(QStringLiteral("dayDialogPickDate"))->isVisible());
    EXPECT_FALSE(day->findChild<QRadioButton*>(QStringLiteral("dayDialogChoiceRevert"))->isVisible());
    shoot(day, "day_entry_tap_close.png");
    click(day, "dayDialogCancel");
}
