/*
 * Checks how a shift is identified, continued, refused, opened and closed around sign-in and
 * logout. The plain functions for the batch id, the sign-in decision and the close request are
 * tested with values alone; the ShiftSignIn cases then drive the cubits and read the state each
 * call leaves behind. The back office and the local shift table are written by separate calls, so
 * those cases send the open or close first and save it locally afterwards. The clock and the
 * default wait are set through static calls, which is why the fixture puts them back after each
 * test.
 */
#include <gtest/gtest.h>

#include "staff_test_fixture.h"
#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_database/daos/shift_dao.h"

using zt_testing::await;
using Kind = zt_auth::ShiftCheckOutcome::Kind;

namespace {

// The accounting date is the first ten characters of the start, so "2026-03-01 10:00:00" gives
// "2026-03-01" and the start has to begin with the date. The batch id is taken as given, not
// derived, which lets a case use readable ids such as "b1".
zt_core::StoreShiftRequest shiftSignInShift(const QString& user, const QString& start, const QString& batch) {
    zt_core::StoreShiftRequest shift;
    shift.batchID = batch;
    shift.userName = user;
    shift.startDateLocal = start;
    shift.deviceID = "7";
    shift.posDate = start.left(10);
    return shift;
}

}  // namespace

// The hashed text is the printed list itself, with brackets, commas and blanks: 19 numbers for the
// start, then 55 for device "7". A change in the separators or in the order of start and device
// would change every id.
TEST(ShiftBatchId, IsTheDigestOfTheStartAndDeviceBytesListedAsText) {
    // md5("[50, 48, 50, 54, 45, 48, 51, 45, 48, 49, 32, 49, 48, 58, 48, 48, 58, 48, 48, 55]")
    EXPECT_EQ(zt_auth::shiftBatchId("2026-03-01 10:00:00", "7"), "52866d0d07c2854292b475adff5ee1b3");
    // Two openings in the same second on one device give one id; the device tells terminals apart.
    EXPECT_EQ(zt_auth::shiftBatchId("2026-03-01 10:00:00", "7"), zt_auth::shiftBatchId("2026-03-01 10:00:00", "7"));
    // Each of these two lines varies one input only, so an id that ignored the device or the
    // seconds would be caught.
    EXPECT_NE(zt_auth::shiftBatchId("2026-03-01 10:00:00", "7"), zt_auth::shiftBatchId("2026-03-01 10:00:00", "8"));
    EXPECT_NE(zt_auth::shiftBatchId("2026-03-01 10:00:00", "7"), zt_auth::shiftBatchId("2026-03-01 10:00:01", "7"));
}

TEST(ShiftAtSignIn, TheOpenShiftsOwnerDecidesWhoMayGoOn) {
    const struct {
        // An absent shift and a shift with an empty owner are different cases: the first opens a
        // new shift, the second continues the existing one.
        std::optional<QString> owner;  // none: no open shift
        const char* typed;
        Kind kind;
        // Compared only in the refuse rows; the empty texts elsewhere say nothing about what the
        // outcome's owner holds.
        const char* refusedOwner;
        const char* why;
    } cases[] = {
        {QString("Asha"), "asha", Kind::continueShift, "", "the same user in other letters"},
        {QString(" Asha "), "  ASHA", Kind::continueShift, "", "blanks around either name do not count"},
        {QString("Asha"), "Ravi", Kind::refuse, "Asha", "another user's shift refuses"},
        {QString("  Asha "), "Ravi", Kind::refuse, "Asha", "the refusal names the owner trimmed"},
        {QString(""), "Ravi", Kind::continueShift, "", "a shift without a user is anybody's"},
        {std::nullopt, "Ravi", Kind::openNew, "", "no shift: ask to open one"},
    };
    for (const auto& c : cases) {
        std::optional<zt_core::StoreShiftRequest> shift;
        if (c.owner) shift = shiftSignInShift(*c.owner, "2026-03-01 10:00:00", "b1");
        const auto outcome = zt_auth::decideShiftAtSignIn(shift, c.typed);
        EXPECT_EQ(outcome.kind, c.kind) << c.why;
        if (c.kind == Kind::refuse) {
            EXPECT_EQ(outcome.owner, c.refusedOwner) << c.why;
        }
    }
}

TEST(ShiftAtLogout, TheCloseKeepsTheShiftAndTakesTheDeclarationOrZero) {
    zt_core::StoreShiftRequest open = shiftSignInShift("Asha", "2026-03-01 10:00:00", "b1");
    open.timezone = "Asia/Kolkata";
    open.batchOpenTenderAmount = 500;
    open.batchSales = 1200;
    // The session user differs from the shift's "Asha" on purpose, to show that the person logging
    // out is recorded when known.
    const auto plain = zt_auth::logoutCloseShiftRequest(open, QString("Asha R"), "7", "2026-03-01 18:30:00", std::nullopt);
    EXPECT_EQ(plain.batchID, "b1");
    EXPECT_EQ(plain.userName, "Asha R");
    EXPECT_EQ(plain.closeDateLocal, QString("2026-03-01 18:30:00"));
    // The close request still carries the active flag of the open shift; building it does not mark
    // anything closed.
    EXPECT_EQ(plain.isActive, 1);
    EXPECT_EQ(plain.batchCloseTenderAmount, 0);
    // With no declaration the variance is plainly 0. It is not worked out as 0 counted against 500
    // opening plus 1200 sales, which would give -1700.
    EXPECT_EQ(plain.batchVariance, 0);
    EXPECT_EQ(plain.batchVarianceRemarks, QString());
    EXPECT_FALSE(plain.tenderDeclarations.has_value());
    EXPECT_EQ(plain.batchOpenTenderAmount, 500);
    EXPECT_EQ(plain.batchSales, 1200);
    EXPECT_EQ(plain.timezone, QString("Asia/Kolkata"));
    EXPECT_EQ(plain.posDate, QString("2026-03-01"));

    // Without a session user the shift's own user closes it.
    EXPECT_EQ(zt_auth::logoutCloseShiftRequest(open, std::nullopt, "7", "x", std::nullopt).userName, "Asha");
    // An empty user name counts as no session user, just like an absent one. The close time "x" is
    // arbitrary text, since only the user is looked at here.
    EXPECT_EQ(zt_auth::logoutCloseShiftRequest(open, QString(), "7", "x", std::nullopt).userName, "Asha");

    zt_auth::CashDeclarationResult counted;
    counted.declaredAmount = 1650;
    counted.variance = -50;
    counted.varianceRemarks = "short";
    // The figures fit the shift: 500 opening plus 1200 sales makes 1700, and 1650 declared is 50
    // short. Amount, variance and remarks must all arrive in the request as declared.
    const auto declared = zt_auth::logoutCloseShiftRequest(open, QString("Asha"), "7", "x", counted);
    EXPECT_EQ(declared.batchCloseTenderAmount, 1650);
    EXPECT_EQ(declared.batchVariance, -50);
    EXPECT_EQ(declared.batchVarianceRemarks, QString("short"));
}

class ShiftSignIn : public StaffSignInTest {
protected:
    // The base set-up runs first, before the session is given its store and device. The clock is
    // fixed at 10:00 on 1 March 2026 so that no case depends on the real time.
    void SetUp() override {
        StaffSignInTest::SetUp();
        session().setStoreID(kStore);
        session().setDeviceId("7");
        zt_core::DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0)); });
    }
    void TearDown() override {
        // Both settings outlive a single test, so each is handed an empty function before the base
        // fixture is taken down; otherwise the fixed clock would carry over into later tests.
        zt_core::DateTimeUtils::setClock({});
        zt_auth::GetShiftManagementSettingCubit::setDefaultWait({});
        StaffSignInTest::TearDown();
    }
};

TEST_F(ShiftSignIn, TheSettingIsReadBeforeTheWaitAndOnlyOneOrMoreIsOn) {
    const struct {
        std::optional<qint64> stored;
        bool on;
    } cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, true}, {-1, false}};
    for (const auto& c : cases) {
        if (c.stored) {
            preferences->putInt("enableShiftManagement", *c.stored);
        } else {
            // The rows share one preferences store and each wait leaves a 0 or 1 in it, so the
            // absent case has to remove the key explicitly.
            preferences->removeKey("enableShiftManagement");
        }
        // The value changes during the wait: the answer is the one read before it.
        auto* prefs = preferences.get();
        // The wait writes the opposite setting: a stored 2 becomes 0, a stored -1 becomes 1.
        // Reading after the wait would therefore reverse every row. The captured pointer and row
        // stay valid because the check is awaited within the same iteration.
        zt_auth::GetShiftManagementSettingCubit cubit([prefs, &c]() -> QCoro::Task<void> {
            prefs->putInt("enableShiftManagement", c.on ? 0 : 1);
            co_return;
        });
        StateLog<zt_auth::GetShiftManagementSettingCubit> log(cubit);
        await(cubit.checkIsShiftManagementEnabled());
        // Exactly one state is expected, so the check announces no loading state.
        ASSERT_EQ(log.states.size(), 1u);
        EXPECT_EQ(std::holds_alternative<zt_auth::ShiftManagementSettingEnabled>(log.states[0]), c.on);
        EXPECT_EQ(std::holds_alternative<zt_auth::ShiftManagementSettingDisabled>(log.states[0]), !c.on);
    }
}

TEST_F(ShiftSignIn, AShiftOpensOnTheBackOfficeThenLocallyAndASecondOpeningIsADuplicate) {
    // The back office accepts an opening only while the store has a business day open.
    office->state().openDays[kStore] = "2026-03-01";
    const zt_core::StoreShiftRequest request =
        zt_auth::newShiftRequest("Anna", "2026-03-01 10:00:00", "7", "Asia/Kolkata", "2026-03-01");
    // The same id as in the digest test, because start and device are the same; the user name
    // plays no part in it.
    EXPECT_EQ(request.batchID, "52866d0d07c2854292b475adff5ee1b3");
    EXPECT_EQ(request.isActive, 1);

    zt_auth::GetShiftInfoCubit cubit;
    StateLog<zt_auth::GetShiftInfoCubit> log(cubit);
    await(cubit.makeShiftOpen(request));
    ASSERT_EQ(log.states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<zt_auth::GetShiftInfoLoading>(log.states[0]));
    const auto* opened = std::get_if<zt_auth::ShiftOpenResult>(&log.states[1]);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->response.status, 1);
    EXPECT_EQ(opened->response.duplicate, 0);
    EXPECT_EQ(office->requests("POST", "v1/merchant/11/batch/open").size(), 1u);

    // The local row is saved by its own call, and the lookup below finds the shift through that
    // row.
    await(cubit.saveOpenShiftInfoToLocalDb(request));
    const auto* saved = std::get_if<zt_auth::SaveShiftResult>(&cubit.state());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->batchId, request.batchID);

    await(cubit.checkIsShiftAlreadyOpen());
    const auto* found = std::get_if<zt_auth::CheckShiftStatusResult>(&cubit.state());
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->isShiftOpen);
    ASSERT_TRUE(found->shift.has_value());
    EXPECT_EQ(found->shift->batchID, request.batchID);
    EXPECT_EQ(found->shift->userName, "Anna");

    // Repeating the request sends the same batch id. The answer is still a ShiftOpenResult, so a
    // caller has to read the duplicate flag to tell it from a first opening.
    await(cubit.makeShiftOpen(request));
    const auto* again = std::get_if<zt_auth::ShiftOpenResult>(&cubit.state());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->response.duplicate, 1);
}

TEST_F(ShiftSignIn, ARefusedOrUnreachableOpeningIsFailedToOpenShift) {
    // No business day open: the back office refuses.
    zt_auth::GetShiftInfoCubit cubit;
    // No day was put into openDays here, and the refusal must end in the fixed message rather than
    // in a ShiftOpenResult.
    await(cubit.makeShiftOpen(zt_auth::newShiftRequest("Anna", "2026-03-01 10:00:00", "7", "", "2026-03-01")));
    const auto* failed = std::get_if<zt_auth::ShiftOpenError>(&cubit.state());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->message, "Failed to open shift");
}

TEST_F(ShiftSignIn, TheLatestStartOfTwoActiveShiftsDecidesAndNoneIsNoShift) {
    zt_auth::GetShiftInfoCubit cubit;
    // With an empty table the check still yields a result state, not an error: not open, and no
    // shift attached.
    await(cubit.checkIsShiftAlreadyOpen());
    const auto* none = std::get_if<zt_auth::CheckShiftStatusResult>(&cubit.state());
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->isShiftOpen);
    EXPECT_FALSE(none->shift.has_value());

    const auto shifts = inject<zt_database::ShiftDao>();
    await(shifts->insertShift(shiftSignInShift("Asha", "2026-03-01 09:00:00", "early")));
    // This start lies after the fixed clock of 10:00 and still wins, so the choice rests on
    // comparing the starts with each other.
    await(shifts->insertShift(shiftSignInShift("Ravi", "2026-03-01 11:00:00", "late")));
    await(cubit.checkIsShiftAlreadyOpen());
    const auto* found = std::get_if<zt_auth::CheckShiftStatusResult>(&cubit.state());
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(found->shift.has_value());
    EXPECT_EQ(found->shift->userName, "Ravi");
}

TEST_F(ShiftSignIn, TheAppWideHolderClosesTheShiftOnTheBackOfficeThenMarksItClosedLocally) {
    office->state().openDays[kStore] = "2026-03-01";
    const auto request = zt_auth::newShiftRequest("Anna", "2026-03-01 10:00:00", "7", "", "2026-03-01");
    zt_auth::GetShiftInfoCubit opening;
    await(opening.makeShiftOpen(request));
    await(opening.saveOpenShiftInfoToLocalDb(request));

    zt_auth::OpenShiftCubit cubit;
    // The active shift has to be loaded before the close request is built, since the request is
    // made from it.
    await(cubit.getOpenShiftInfo());
    ASSERT_TRUE(cubit.activeShift().has_value());
    const auto close = zt_auth::logoutCloseShiftRequest(*cubit.activeShift(), QString("Anna"), "7",
                                                        "2026-03-01 18:00:00", std::nullopt);
    await(cubit.makeShiftClose(close));
    const auto* closed = std::get_if<zt_auth::CloseShiftResult>(&cubit.state());
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->response.status);
    // The pointer refers into the cubit's current state, so it must not be used once this call has
    // replaced that state.
    await(cubit.saveCloseShiftInfoToLocalDb(closed->request));
    EXPECT_TRUE(std::holds_alternative<zt_auth::CloseShiftUpdateResult>(cubit.state()));
    // Asks the table itself, so the local close is proved by the stored data and not only by the
    // cubit's state.
    EXPECT_FALSE(await(inject<zt_database::ShiftDao>()->checkIsShiftAlreadyOpen()));

    // Closing again: the back office has no open shift any more.
    await(cubit.makeShiftClose(close));
    const auto* refused = std::get_if<zt_auth::CloseShiftError>(&cubit.state());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->message, "Failed to close shift");
}
