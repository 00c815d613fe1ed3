/*
 * Checks days and shifts on two separate sides: requests to the simulated back office, and the log
 * kept in the local database. The network calls leave the local log alone, so a caller has to make
 * both. Locally a day is opened, closed and perhaps reverted, and a new one can open only after
 * the previous one is closed, which fixes the order of the set-up calls in these tests. Refusals
 * and failed writes reach the caller as exceptions.
 */
#include <gtest/gtest.h>

#include "simulator_database_fixture.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_data_source/implementation/day_shift_repository_impl.h"
#include "zt_database/daos/days_info_dao.h"
#include "zt_database/daos/shift_dao.h"

using namespace zt_data_source;
using zt_testing::await;

namespace {

class DayShiftRepositoryTest : public sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        // Runs the module on the fixture's locator before the two lookups below, so they find what
        // it provides.
        await(RepositoryModule(locator()).provide());
        days = inject<DaysInfoRepository>();
        shifts = inject<ShiftInfoRepository>();
    }

    // Counts the logged days whether open, closed or invalid, so 0 shows that nothing was written
    // at all.
    qint64 dayRows() {
        auto count = inject<zt_database::DaysInfoDao>()->getCount(db->daysInfoEntity());
        return await(std::move(count));
    }

    std::shared_ptr<DaysInfoRepository> days;
    std::shared_ptr<ShiftInfoRepository> shifts;
};

// Builds an opening request. The device id is text here, while the log answers it as a number, so
// "7" is read back as 7. Closing and reverting fields stay unset.
zt_core::StoreDayRequest dayShiftDay(const char* dayId, const char* posDate) {
    zt_core::StoreDayRequest day;
    day.dayID = dayId;
    day.deviceID = "7";
    day.posDate = posDate;
    day.openingUser = "asha";
    day.openingTimeLocal = QString(posDate) + " 09:00:00";
    return day;
}

// Takes the request by value, so the caller's opening request stays usable. Day id and date are
// kept, because the close must meet the row that the open wrote.
zt_core::StoreDayRequest dayShiftClosed(zt_core::StoreDayRequest day) {
    day.closingUser = "asha";
    day.closingTimeLocal = day.posDate + " 22:00:00";
    return day;
}

}  // namespace

TEST_F(DayShiftRepositoryTest, TheServerIsToldAndTheLocalLogIsWrittenApart) {
    const auto opened = await(days->openDay(kStore, dayShiftDay("D-1", "2026-12-16")));
    EXPECT_EQ(opened.status, 1);
    EXPECT_EQ(dayRows(), 0);  // the screens write locally only after the answer
    // A second open is refused by the back office and reaches the caller.
    try {
        await(days->openDay(kStore, dayShiftDay("D-2", "2026-12-16")));
        FAIL() << "a refused open must throw";
    } catch (const zt_core::ErrorResponse& error) {
        EXPECT_EQ(error.message, QString("The day is open already"));
    }
    const auto listed = await(days->getDaysInfoFromNetwork(kStore));
    // Only D-1 is listed: the refused D-2 left nothing behind at the back office.
    ASSERT_EQ(listed.data.size(), 1u);
    EXPECT_EQ(listed.data[0].posDate, QString("2026-12-16"));

    zt_core::StoreShiftRequest shift;
    shift.batchID = "B-1";
    shift.userName = "asha";
    shift.startDateLocal = "2026-12-16 09:05:00";
    EXPECT_EQ(await(shifts->openShift(kStore, shift)).duplicate, 0);
    EXPECT_EQ(await(shifts->getShiftInfoFromNetwork(kStore)).batchDetails.size(), 1u);
    EXPECT_TRUE(await(shifts->closeShift(kStore, shift)).status);
    EXPECT_TRUE(await(days->closeDay(kStore, dayShiftDay("D-1", "2026-12-16"))).status);
    // A day can be closed at the back office once; repeating the same close is an error to the
    // caller, not a silent success.
    EXPECT_THROW(await(days->closeDay(kStore, dayShiftDay("D-1", "2026-12-16"))), zt_core::ErrorResponse);
}

TEST_F(DayShiftRepositoryTest, OpeningWhileADayIsOpenLeavesTheLogUnchanged) {
    await(days->setDayOpenInLocalDb(dayShiftDay("D-1", "2026-12-14")));
    // The refusal depends on a day being open, not on a clash of ids or dates: D-2 has its own id
    // and a later date. D-1 must be neither replaced nor joined by a second row.
    EXPECT_ANY_THROW(await(days->setDayOpenInLocalDb(dayShiftDay("D-2", "2026-12-15"))));
    EXPECT_EQ(dayRows(), 1);
    const auto open = await(days->getOpenDayInfo());
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->dayID, QString("D-1"));
    EXPECT_EQ(open->deviceID, 7);
    EXPECT_EQ(open->closingUser, QString(""));  // absent texts read ""
    EXPECT_EQ(open->openingTimeUTC, QString(""));
    // A day that is still open does not count as the last closed one.
    EXPECT_EQ(await(days->getLastClosedDay()), std::nullopt);
}

TEST_F(DayShiftRepositoryTest, ARevertWithAnInvalidDayHidesItAndReopensTheRevertedDay) {
    await(days->setDayOpenInLocalDb(dayShiftDay("D-1", "2026-12-14")));
    // D-1 has to be closed before D-2 is opened, since opening is refused while another day is
    // open.
    await(days->setDayCloseInLocalDb(dayShiftClosed(dayShiftDay("D-1", "2026-12-14"))));
    await(days->setDayOpenInLocalDb(dayShiftDay("D-2", "2026-12-15")));
    await(days->setDayCloseInLocalDb(dayShiftClosed(dayShiftDay("D-2", "2026-12-15"))));
    auto last = await(days->getLastClosedDay());
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->dayID, QString("D-2"));
    EXPECT_EQ(await(days->getOpenDayInfo()), std::nullopt);

    zt_core::StoreDayRequest revert = dayShiftDay("D-1", "2026-12-14");
    revert.revertingUser = "manager";
    revert.revertingTimeLocal = "2026-12-15 23:00:00";
    revert.remarks = "closed by mistake";
    // The request names the day to reopen, D-1, and the second argument the day to invalidate,
    // D-2. Afterwards D-2 is hidden from the reads and D-1 is the open day.
    await(days->setDayRevertInLocalDb(revert, QString("D-2")));

    EXPECT_EQ(await(days->getLastClosedDay()), std::nullopt);  // D-2 invalid, D-1 reverted
    const auto open = await(days->getOpenDayInfo());
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->dayID, QString("D-1"));
    EXPECT_EQ(open->revertingUser, QString("manager"));
    // Reopening empties the closing time set by the earlier close, so the day no longer looks
    // closed.
    EXPECT_EQ(open->closingTimeLocal, QString(""));
    EXPECT_TRUE(open->isValid);
    EXPECT_TRUE(open->isActive);
}

// The invalidation and the reopening are one write: a reopening that fails
// must not leave the invalidated day hidden with no open day beside it.
TEST_F(DayShiftRepositoryTest, ARevertWhoseReopeningFailsInvalidatesNothing) {
    await(days->setDayOpenInLocalDb(dayShiftDay("D-1", "2026-12-14")));
    await(days->setDayCloseInLocalDb(dayShiftClosed(dayShiftDay("D-1", "2026-12-14"))));
    await(days->setDayOpenInLocalDb(dayShiftDay("D-2", "2026-12-15")));
    await(days->setDayCloseInLocalDb(dayShiftClosed(dayShiftDay("D-2", "2026-12-15"))));
    zt_core::StoreDayRequest revert = dayShiftDay("D-1", "2026-12-14");
    revert.revertingUser = QString(256, QLatin1Char('m'));  // over its column's bound
    EXPECT_ANY_THROW(await(days->setDayRevertInLocalDb(revert, QString("D-2"))));
    // D-1 is still closed, so if D-2 had stayed invalid this read would answer D-1.
    const auto last = await(days->getLastClosedDay());
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->dayID, QString("D-2"));
    EXPECT_TRUE(last->isValid);
}

TEST_F(DayShiftRepositoryTest, AnEmptyInvalidDayIdInvalidatesNothing) {
    await(days->setDayOpenInLocalDb(dayShiftDay("D-1", "2026-12-14")));
    await(days->setDayCloseInLocalDb(dayShiftClosed(dayShiftDay("D-1", "2026-12-14"))));
    // Since the request itself matches no row, a change to D-1 could come only from how the second
    // argument is treated.
    zt_core::StoreDayRequest revert = dayShiftDay("D-9", "2026-12-20");  // names no row
    // Both a missing id and an empty one mean that no day is to be invalidated. The passes share
    // one row, as neither may change it.
    for (const std::optional<QString>& invalid : {std::optional<QString>(), std::optional<QString>("")}) {
        await(days->setDayRevertInLocalDb(revert, invalid));
        const auto last = await(days->getLastClosedDay());
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(last->dayID, QString("D-1"));
        EXPECT_TRUE(last->isValid);
    }
}

TEST_F(DayShiftRepositoryTest, AClosingTimeNullIsNeverTheLastClosedDayAndDeviceIdsThatDoNotRead) {
    struct Case {
        const char* closingTime;
        bool found;
    };
    // The words "NULL" and "null" stored as text count as no closing time, just like the empty
    // text. Only the last case holds a real time.
    const Case cases[] = {{"NULL", false}, {"null", false}, {"", false}, {"2026-12-10 22:00:00", true}};
    qint64 id = 0;
    for (const Case& c : cases) {
        zt_core::DaysInfoDto day;
        day.ID = ++id;
        day.dayID = "D-" + QString::number(id);
        day.deviceID = 7;
        day.posDate = "2026-12-10";
        day.openingUser = "asha";
        day.closingTimeLocal = c.closingTime;
        // Valid and no longer active: the closing time alone is left to decide whether the day is
        // found.
        day.isValid = 1;
        day.isActive = 0;
        // Without this the row of an earlier case could answer for the current one.
        await(inject<zt_database::DaysInfoDao>()->clearTable());
        await(days->insertDaysFromNetwork({day}));
        EXPECT_EQ(await(days->getLastClosedDay()).has_value(), c.found) << c.closingTime;
    }

    // A device id stored as text that is not a whole number: the open day
    // fails, the last closed day reads 0.
    await(inject<zt_database::DaysInfoDao>()->clearTable());
    zt_core::StoreDayRequest open = dayShiftDay("D-X", "2026-12-11");
    open.deviceID = "till-seven";
    await(days->setDayOpenInLocalDb(open));
    EXPECT_ANY_THROW(await(days->getOpenDayInfo()));
    // Closing still succeeds, although reading the same row as the open day has just failed.
    await(days->setDayCloseInLocalDb(dayShiftClosed(open)));
    const auto last = await(days->getLastClosedDay());
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->deviceID, 0);
}

TEST_F(DayShiftRepositoryTest, OpeningTheSameShiftTwiceLeavesOneRowWithTheSecondRequest) {
    EXPECT_FALSE(await(shifts->checkIsShiftAlreadyOpen()));
    zt_core::StoreShiftRequest shift;
    shift.batchID = "B-7";
    shift.userName = "asha";
    shift.deviceID = "7";
    shift.startDateLocal = "2026-12-16 09:00:00";
    shift.batchOpenTenderAmount = 1000;
    await(shifts->setShiftOpenInLocalDb(shift));
    shift.batchOpenTenderAmount = 1500;
    shift.userName = "ravi";
    // The batch id is the same, so the second request overwrites the first: user ravi and an
    // amount of 1500 in one row.
    await(shifts->setShiftOpenInLocalDb(shift));
    auto open = await(shifts->getOpenShiftInfo());
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->userName, QString("ravi"));
    EXPECT_EQ(open->batchOpenTenderAmount, 1500.0);
    auto rows = inject<zt_database::ShiftDao>()->getCount(db->shiftInfoEntity());
    EXPECT_EQ(await(std::move(rows)), 1);
    EXPECT_TRUE(await(shifts->checkIsShiftAlreadyOpen()));

    shift.batchCloseTenderAmount = 2500;
    shift.closeDateLocal = "2026-12-16 21:00:00";
    // The close finds its row by the batch id, and from then on no shift counts as open.
    await(shifts->setShiftCloseInLocalDb(shift));
    EXPECT_FALSE(await(shifts->checkIsShiftAlreadyOpen()));
    EXPECT_EQ(await(shifts->getOpenShiftInfo()), std::nullopt);
    // Closing a batch id that has no row changes nothing and succeeds.
    shift.batchID = "B-404";
    // No check follows because a failure would throw out of the wait and fail the test.
    await(shifts->setShiftCloseInLocalDb(shift));
}
