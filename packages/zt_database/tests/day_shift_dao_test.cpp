/*
 * Runs DaysInfoDao and ShiftDao against the database handed over by the OfflineWorkTest fixture,
 * and checks both what they return and what they leave in the tables. The free helpers build
 * requests and rows with fixed defaults, so that a test changes just the fields its case turns on.
 * DAO calls go through await, while raw SQL seeds the order, empties the day table and reads
 * stored columns back. The day and shift walks are single sequences: each step relies on the rows
 * left by the steps before it.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/days_info_dao.h"
#include "zt_database/daos/shift_dao.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// Sets the opening fields alone, so the same request can later be extended for a close or a
// revert. The date is not checked: "2026-01-01" gives the opening time "2026-01-01 09:00:00", and
// "x" gives "x 09:00:00".
zt_core::StoreDayRequest dayShiftOpenRequest(const QString& dayId, const QString& posDate) {
    zt_core::StoreDayRequest r;
    r.dayID = dayId;
    r.deviceID = "42";
    r.posDate = posDate;
    r.openingUser = "asha";
    r.openingTimeLocal = posDate + " 09:00:00";
    return r;
}

// A stored day: "open", "closed" (with the closing time given) or "reverted".
DaysInfo dayShiftRow(qint64 sno, const QString& posDate, const QString& state,
                     std::optional<QString> closingTime = QString("2026-01-01 22:00:00")) {
    DaysInfo d;
    d.sno = sno;
    // The day id follows from the number, so sno 3 becomes "D3" and rows with distinct numbers
    // never share an id.
    d.dayId = QStringLiteral("D%1").arg(sno);
    d.deviceId = "42";
    d.posDate = posDate;
    d.openingUser = "asha";
    // Reverted rows are valid too. What sets them apart from closed ones is the reverting user
    // alone, so tests that expect them to be passed over depend on that column.
    d.isValid = true;
    d.isActive = state == "open";
    if (state != "open") d.closingTimeLocal = closingTime;
    if (state == "reverted") d.revertingUser = "ravi";
    return d;
}

// The active flag is a number rather than a bool so that a value such as 2 can be sent. Timezone
// and remarks start out filled, which lets a test tell a kept value from an overwritten one.
zt_core::StoreShiftRequest dayShiftShift(const QString& id, const QString& start, qint64 active = 1) {
    zt_core::StoreShiftRequest s;
    s.batchID = id;
    s.deviceID = "42";
    s.userName = "asha";
    s.startDateLocal = start;
    s.isActive = active;
    s.batchOpenTenderAmount = 500;
    s.timezone = QString("Asia/Kolkata");
    s.batchVarianceRemarks = QString("opening");
    return s;
}

class DayShiftDaoTest : public OfflineWorkTest {
protected:
    void SetUp() override {
        OfflineWorkTest::SetUp();
        days = std::make_unique<DaysInfoDao>(db);
        shifts = std::make_unique<ShiftDao>(db);
    }
    void TearDown() override {
        // Both DAOs were built on the fixture's db, so they are released before the base class
        // tears down.
        days.reset();
        shifts.reset();
        OfflineWorkTest::TearDown();
    }

public:
    // Replaces the whole table, so a case sees its own rows and none from the case before. An
    // empty list just clears it.
    void storeDays(const std::vector<DaysInfo>& rows) {
        sql("DELETE FROM days_info_entity");
        for (const DaysInfo& d : rows) await(days->insert(d));
    }

    std::unique_ptr<DaysInfoDao> days;
    std::unique_ptr<ShiftDao> shifts;
};

}  // namespace

TEST_F(DayShiftDaoTest, RevertIsOfferedOnlyWithDaysToGoBackToAndNoOrders) {
    // The single order, dated 2026-01-03. The closing cases with two valid days depend on whether
    // the date looked up is this one.
    sql("INSERT INTO order_information_entity (order_i_d, order_information, pos_date) VALUES ('L1', '{}', '2026-01-03')");
    struct Case {
        const char* name;
        std::vector<DaysInfo> stored;
        const char* operation;
        const char* posDate;
        bool offered;
    };
    // When a day is open, its own date is looked up and not the one passed in. With day 2 open on
    // 2026-01-02 and 2026-01-03 passed, the order is not hit and revert is offered; with those
    // dates swapped it is hit and revert is refused.
    const std::vector<Case> cases{
        {"opening with one valid day", {dayShiftRow(1, "2026-01-01", "closed")}, "Open Day", "", true},
        {"opening with none", {}, "Open Day", "", false},
        {"opening with only a reverted day", {dayShiftRow(1, "2026-01-01", "reverted")}, "Open Day", "", false},
        {"closing below two valid days", {dayShiftRow(1, "2026-01-02", "open")}, "Close Day", "2026-01-02", false},
        {"closing with two and no orders",
         {dayShiftRow(1, "2026-01-01", "closed"), dayShiftRow(2, "2026-01-02", "open")}, "Close Day", "2026-01-03",
         true},
        {"orders under the open day's date",
         {dayShiftRow(1, "2026-01-01", "closed"), dayShiftRow(2, "2026-01-03", "open")}, "Close Day", "2026-01-02",
         false},
        {"no open day: the given date counts",
         {dayShiftRow(1, "2026-01-01", "closed"), dayShiftRow(2, "2026-01-02", "closed")}, "Close Day", "2026-01-03",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeDays(c.stored);
        EXPECT_EQ(await(days->isRevertOption(c.operation, c.posDate)), c.offered);
    }
    // A blank date must be answered without running a statement, hence the comparison of counts
    // around the call.
    const int before = statementCount();
    EXPECT_FALSE(await(days->checkOrder("  ")));
    EXPECT_EQ(statementCount(), before);
    EXPECT_TRUE(await(days->checkOrder("2026-01-03")));
}

TEST_F(DayShiftDaoTest, TheLastClosedDayAndItsClosingTime) {
    // The words "null" and "NULL" stored as text count as a missing closing time, just like empty
    // text.
    for (const char* closing : {"", "null", "NULL"}) {
        SCOPED_TRACE(closing);
        // The newest closed day lacks a closing time: no older day is tried instead.
        storeDays({dayShiftRow(1, "2026-01-01", "closed"), dayShiftRow(2, "2026-01-02", "closed", QString(closing))});
        EXPECT_EQ(await(days->getLastOpenDay()), std::nullopt);
    }
    // Row 5 has the latest date but is reverted, so it is neither picked nor counted. Rows 3 and 4
    // remain and tie on date.
    storeDays({dayShiftRow(3, "2026-01-02", "closed"), dayShiftRow(4, "2026-01-02", "closed"),
               dayShiftRow(5, "2026-01-05", "reverted")});
    ASSERT_TRUE(await(days->getLastOpenDay()).has_value());
    EXPECT_EQ(await(days->getLastOpenDay())->sno, 4);  // same date: the larger sno
    EXPECT_EQ(await(days->noOfDayInfoRecord()), 2);
}

TEST_F(DayShiftDaoTest, OpenCloseRevertAndInvalidate) {
    await(days->setDayOpen(dayShiftOpenRequest("D1", "2026-01-01")));
    ASSERT_TRUE(await(days->dayAlreadyOpen()));
    // Caught by hand because the message matters too: it names the date of the day already open,
    // not the one requested.
    try {
        await(days->setDayOpen(dayShiftOpenRequest("D2", "2026-01-02")));
        ADD_FAILURE() << "a second open was accepted";
    } catch (const DayAlreadyOpenError& e) {
        EXPECT_STREQ(e.what(), "A business day is already open: 2026-01-01");
    }
    EXPECT_EQ(count("days_info_entity"), 1);
    const DaysInfo open = *await(days->getOpenDayInfo());
    EXPECT_EQ(open.closingUser, QString(""));  // empty texts, not NULL
    EXPECT_EQ(open.revertingTimeLocal, std::nullopt);

    zt_core::StoreDayRequest close = dayShiftOpenRequest("D1", "2026-01-01");
    close.closingUser = "ravi";
    close.closingTimeLocal = "2026-01-01 23:00:00";
    await(days->setDayClose(close));
    EXPECT_FALSE(await(days->dayAlreadyOpen()));
    EXPECT_EQ(await(days->getLastOpenDay())->closingUser, QString("ravi"));

    // The copy still carries the closing user "ravi", yet the row reads back without one:
    // reverting clears the closing user whatever the request holds, and makes the day the open one
    // again.
    zt_core::StoreDayRequest revert = close;
    revert.revertingUser = "mina";
    revert.revertingTimeLocal = "2026-01-02 08:00:00";
    revert.remarks = "wrong close";
    await(days->revertClosedDay(revert));
    const DaysInfo reverted = *await(days->getOpenDayInfo());
    EXPECT_EQ(reverted.closingUser, std::nullopt);
    EXPECT_EQ(reverted.revertingUser, QString("mina"));
    EXPECT_EQ(await(days->noOfDayInfoRecord()), 0);  // a reverted day no longer counts

    // Invalidating ends the open state but keeps the row, as the count of 1 below shows.
    await(days->setInValidDay("D1"));
    EXPECT_FALSE(await(days->dayAlreadyOpen()));
    await(days->setDayClose(dayShiftOpenRequest("none", "x")));  // unknown day: nothing changes
    EXPECT_EQ(count("days_info_entity"), 1);

    // Length bounds of the day columns.
    sql("DELETE FROM days_info_entity");
    await(days->setDayOpen(dayShiftOpenRequest(QString(128, 'a'), "2026-01-03")));
    // Emptied again because a day left open is itself a reason to refuse the next one, which would
    // blur the length check: 128 characters pass, 129 do not.
    sql("DELETE FROM days_info_entity");
    EXPECT_THROW(await(days->setDayOpen(dayShiftOpenRequest(QString(129, 'a'), "2026-01-03"))), InvalidDataException);
    zt_core::StoreDayRequest noUser = dayShiftOpenRequest("D9", "2026-01-03");
    noUser.openingUser = "";
    EXPECT_THROW(await(days->setDayOpen(noUser)), InvalidDataException);
    EXPECT_EQ(count("days_info_entity"), 0);

    // A downloaded day keeps its id; a flag other than 1 is false.
    zt_core::DaysInfoDto dto;
    // The id arrives as a number and becomes sno, and the numeric device id 42 is stored as the
    // text "42".
    dto.ID = 70;
    dto.dayID = "B1";
    dto.deviceID = 42;
    dto.posDate = "2026-01-04";
    dto.openingUser = "asha";
    dto.isValid = 2;
    dto.isActive = 1;
    await(days->insertFromNetwork({dto}));
    const auto stored = rows("SELECT sno, device_id, is_valid, is_active FROM days_info_entity");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().value("sno").toLongLong(), 70);
    EXPECT_EQ(stored.front().value("device_id").toString(), "42");
    EXPECT_EQ(stored.front().value("is_valid").toLongLong(), 0);
    EXPECT_EQ(stored.front().value("is_active").toLongLong(), 1);
}

TEST_F(DayShiftDaoTest, ShiftsOpenAndClose) {
    EXPECT_EQ(await(shifts->getOpenShiftInfo()), std::nullopt);
    EXPECT_FALSE(await(shifts->checkIsShiftAlreadyOpen()));
    // Opening a shift does not require the others to be closed: a, b and c are all active
    // together. Shift z starts last but is inactive, so it must not be picked.
    await(shifts->insertShift(dayShiftShift("a", "2026-01-01 09:00:00")));
    await(shifts->insertShift(dayShiftShift("b", "2026-01-01 10:00:00")));
    await(shifts->insertShift(dayShiftShift("c", "2026-01-01 10:00:00")));
    await(shifts->insertShift(dayShiftShift("z", "2026-01-02 10:00:00", 2)));  // not 1: inactive
    EXPECT_EQ(await(shifts->getOpenShiftInfo())->batchID, "c");  // latest start, then greater id
    EXPECT_EQ(await(shifts->getOpenShiftInfo())->isActive, 1);

    zt_core::StoreShiftRequest close = dayShiftShift("c", "ignored");
    close.userName = "ravi";
    // At closing, a field left unset is written as empty text, so the remark "opening" is lost.
    // Storing a shift again at opening, further down, keeps the old value instead.
    close.closeDateLocal.reset();
    close.batchVarianceRemarks.reset();
    close.batchCloseTenderAmount = 750;
    await(shifts->setShiftClose(close));
    const auto row = rows("SELECT * FROM shift_info_entity WHERE batchID = 'c'");
    ASSERT_EQ(row.size(), 1u);
    const ShiftInfo closed = ShiftInfo::read(row.front());
    EXPECT_EQ(closed.closeDateLocal, QString(""));
    EXPECT_EQ(closed.batchVarianceRemarks, QString(""));
    EXPECT_EQ(closed.userName, "ravi");
    EXPECT_EQ(closed.startDateLocal, "2026-01-01 10:00:00");  // untouched
    EXPECT_EQ(closed.batchCloseTenderAmount, 750.0);
    EXPECT_FALSE(closed.isActive);
    // With c closed, b is next, since its 10:00 start is later than the 09:00 of a.
    EXPECT_EQ(await(shifts->getOpenShiftInfo())->batchID, "b");

    // Stored again at opening: a column the row leaves empty keeps its value.
    zt_core::StoreShiftRequest again = dayShiftShift("a", "2026-01-01 09:30:00");
    again.timezone.reset();
    // The same batchID updates the existing row, so the table still holds four shifts.
    await(shifts->insertShift(again));
    EXPECT_EQ(rows("SELECT timezone, startDateLocal FROM shift_info_entity WHERE batchID = 'a'").front().value("timezone"),
              SqlValue(QString("Asia/Kolkata")));
    EXPECT_EQ(count("shift_info_entity"), 4);

    // A companion with nothing set prints its columns as absent, from batchID first to rowid last.
    ShiftInfoEntityCompanion empty;
    EXPECT_TRUE(empty.toString().startsWith("ShiftInfoEntityCompanion(batchID: Value.absent()"));
    EXPECT_TRUE(empty.toString().endsWith("rowid: Value.absent())"));
}
