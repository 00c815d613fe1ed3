#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "offline_work_fixture.h"
#include "zt_database/entities/gift_voucher_rows.h"
#include "zt_database/entities/offline_work_rows.h"
#include "zt_database/entities/row_support.h"
#include "zt_testing/log_capture.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

class CorruptStoredValuesTest : public OfflineWorkTest {
protected:
    std::vector<zt_logging::LogEvent> corruptLines() {
        std::vector<zt_logging::LogEvent> out;
        for (const auto& e : capture.logs().withTag(QStringLiteral("Database"))) {
            if (e.message.startsWith(QStringLiteral("Corrupt stored value"))) out.push_back(e);
        }
        return out;
    }
    zt_testing::LogCapture capture;
};

}  // namespace

// What SQLite may hold in a column of another kind (an old build, a hand edit,
// a broken disk) and what the row readers make of it: the lenient read where
// it is faithful enough, the column's default where it cannot be (never NaN,
// never a wrapped integer), and one log line naming table, column and row.
TEST_F(CorruptStoredValuesTest, EachColumnKindReadsACorruptValueAsItsDefaultAndSaysSoOnce) {
    struct Case {
        const char* column;
        const char* stored;  // an SQL literal
        std::function<void(const GiftVouchers&)> check;
        const char* reason;  // none: a faithful read, nothing logged
    };
    const Case cases[] = {
        {"validity_days", "'42'", [](const GiftVouchers& r) { EXPECT_EQ(r.validityDays, 42); }, nullptr},
        {"validity_days", "'abc'", [](const GiftVouchers& r) { EXPECT_EQ(r.validityDays, 0); }, "not a number"},
        {"validity_days", "12.9", [](const GiftVouchers& r) { EXPECT_EQ(r.validityDays, 13); }, "a fraction"},
        {"gift_voucher_product_i_d", "1e19",
         [](const GiftVouchers& r) { EXPECT_EQ(r.giftVoucherProductID, -1); }, "past the column's range"},
        {"gift_voucher_product_i_d", "-9e999",
         [](const GiftVouchers& r) { EXPECT_EQ(r.giftVoucherProductID, -1); }, "past the column's range"},
        {"gift_voucher_product_i_d", "'NaN'",
         [](const GiftVouchers& r) { EXPECT_EQ(r.giftVoucherProductID, -1); }, "past the column's range"},
        {"amount", "'12.5'", [](const GiftVouchers& r) { EXPECT_EQ(r.amount, 12.5); }, nullptr},
        {"amount", "7", [](const GiftVouchers& r) { EXPECT_EQ(r.amount, 7.0); }, nullptr},
        {"amount", "'NaN'", [](const GiftVouchers& r) { EXPECT_EQ(r.amount, 0.0); }, "not finite"},
        {"amount", "9e999", [](const GiftVouchers& r) { EXPECT_EQ(r.amount, 0.0); }, "not finite"},
        {"amount", "'lots'", [](const GiftVouchers& r) { EXPECT_EQ(r.amount, 0.0); }, "not a number"},
        {"max_voucher_value", "-9e999", [](const GiftVouchers& r) { EXPECT_EQ(r.maxVoucherValue, 0.0); },
         "not finite"},
    };
    qint64 id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
        ++id;
        sql(QStringLiteral("INSERT INTO gift_voucher_entity (gift_voucher_i_d, %1) VALUES (%2, %3)")
                .arg(QString::fromLatin1(c.column))
                .arg(id)
                .arg(QString::fromLatin1(c.stored)));
        const QString select = QStringLiteral("SELECT * FROM gift_voucher_entity WHERE gift_voucher_i_d = %1").arg(id);
        // Both readers: field by field from the statement, and the whole-row read.
        const auto read = await(db->run([select](SQLite::Database& d) { return readAll<GiftVouchers>(d, select); }));
        ASSERT_EQ(read.size(), 1u);
        c.check(read.front());
        const std::vector<SqlValue> whole = declarationOf<GiftVoucherEntityTable>().readRow(rows(select).front());
        c.check(GiftVouchers::fromValues(whole));

        const auto lines = corruptLines();
        if (!c.reason) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << "logged once for both reads";
        EXPECT_TRUE(lines[0].message.startsWith(
            QStringLiteral("Corrupt stored value in gift_voucher_entity.%1 of row %2 (%3): read as ")
                .arg(QString::fromLatin1(c.column))
                .arg(id)
                .arg(QString::fromLatin1(c.reason))))
            << lines[0].message.toStdString();
        EXPECT_EQ(lines[0].context["table"], "gift_voucher_entity");
        EXPECT_EQ(lines[0].context["column"], c.column);
        EXPECT_EQ(lines[0].context["rowId"], std::to_string(id));
        capture.logs().events.clear();
    }
}

// A time column holds seconds. A date written as text reads as that date
// (not 1970); seconds outside years 1 to 9999 are refused as they are read,
// so that writing the row back cannot overflow.
TEST_F(CorruptStoredValuesTest, ATimeColumnReadsADateTextAndRefusesAMomentOutsideTheRange) {
    const QDateTime local(QDate(2025, 3, 5), QTime(10, 0));
    const struct {
        const char* stored;
        QDateTime expected;
        const char* reason;
    } cases[] = {
        {"1741168800", QDateTime::fromSecsSinceEpoch(1741168800), nullptr},
        {"'2025-03-05 10:00:00'", local, "a date written as text"},
        {"'abc'", QDateTime::fromSecsSinceEpoch(0), "not a time"},
        {"-9223372036854775808", QDateTime::fromSecsSinceEpoch(0), "outside the date range"},
        {"9223372036854775807", QDateTime::fromSecsSinceEpoch(0), "outside the date range"},
        {"9e999", QDateTime::fromSecsSinceEpoch(0), "outside the date range"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString orderId = QStringLiteral("H-%1").arg(++n);
        sql(QStringLiteral("INSERT INTO hold_order_entity (order_id, order_time, order_json) VALUES ('%1', %2, '{}')")
                .arg(orderId, QString::fromLatin1(c.stored)));
        const QString select = QStringLiteral("SELECT * FROM hold_order_entity WHERE order_id = '%1'").arg(orderId);
        const auto read = await(db->run([select](SQLite::Database& d) { return readAll<HoldOrders>(d, select); }));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read.front().orderTime, c.expected);
        // Written back (a re-save of the held order), the moment converts.
        EXPECT_NO_THROW(declarationOf<HoldOrderEntityTable>().rowColumns(read.front().values()));
        const auto lines = corruptLines();
        if (!c.reason) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].message.contains(QStringLiteral("hold_order_entity.order_time of row %1 (%2)")
                                                  .arg(orderId, QString::fromLatin1(c.reason))))
            << lines[0].message.toStdString();
        capture.logs().events.clear();
    }
    // The moment at the bottom of what a date-time holds converts without overflow.
    EXPECT_LE(toUnixSeconds(QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::min() + 1, Qt::UTC)), 0);
}

// A row class field narrower than its column (an int) takes the column's
// default for a stored integer past its range instead of wrapping, read
// field by field from the statement or from the whole row.
TEST_F(CorruptStoredValuesTest, AnIntFieldPastItsRangeReadsTheDefault) {
    sql("INSERT INTO sync_outbox_entity (task_type, idempotency_key, payload_json, priority, retry_count) "
        "VALUES ('order', 'K-1', '{}', 4294967297, 2)");
    const auto read = await(db->run([](SQLite::Database& d) {
        return readAll<SyncOutboxRecord>(d, QStringLiteral("SELECT * FROM sync_outbox_entity"));
    }));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.front().priority, 100);  // wrapped, 4294967297 read as 1
    EXPECT_EQ(read.front().retryCount, 2);
    // The whole-row read gives the same fields, and the value is logged once for both.
    const std::vector<SqlValue> whole =
        declarationOf<SyncOutboxEntityTable>().readRow(rows(QStringLiteral("SELECT * FROM sync_outbox_entity")).front());
    const SyncOutboxRecord wholeRead = SyncOutboxRecord::fromValues(whole);
    EXPECT_EQ(wholeRead.priority, 100);
    EXPECT_EQ(wholeRead.retryCount, 2);
    const auto lines = corruptLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].message.contains("sync_outbox_entity.priority")) << lines[0].message.toStdString();
}

// Without a table to give a default, an int past its range reads 0, never the
// low 32 bits of the stored number.
TEST(SqlFieldInt, AValuePastTheRangeReadsZeroAndNeverWraps) {
    struct Case {
        qint64 stored;
        int read;
    };
    const Case cases[] = {
        {42, 42},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
        {qint64(std::numeric_limits<int>::max()) + 1, 0},  // wrapped, it read as the smallest int
        {qint64(std::numeric_limits<int>::min()) - 1, 0},
        {4294967297LL, 0},  // wrapped, it read as 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SqlField<int>::from(SqlValue(c.stored)), c.read) << c.stored;
    }
}
