/*
 * Checks how order, refund and invoice ids are put together, at two levels. The static helper gets
 * the last counter and the time as arguments and only formats text, while the two generators read
 * their counters from the preference store and pass on what they find. Invoice numbers are stored
 * as soon as they are drawn; an order id is only a preview until an update call or a table order
 * moves its counter. The invoice fixture opens a store on a file in its own folder for each test
 * and closes it afterwards, so the counters start out absent.
 */
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/id_generator_helper.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/order_creation/invoice_generator.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {

// The default time of 10:15:30 is what the sales order case expects as "101530" at the end of its
// id.
QDateTime at(int y, int m, int d, int h = 10, int min = 15, int s = 30) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));  // local time
}

}  // namespace

// The helper takes the last number used and adds one, so 41 gives "-42" and 0 gives "-1". The
// temporary order id is the exception: 3 stays "-3". An order prefix replaces the date, giving
// "SHOP-7-42", and a refund without a prefix puts the year straight before the device, so 2025 and
// 7 read "20257".
TEST(IDGeneratorHelper, Formats) {
    const QDateTime now = at(2025, 3, 5);
    // Derived from the same local time as the ids, since the milliseconds for 10:15:30 differ with
    // the time zone of the machine.
    const QString ms = QString::number(now.toMSecsSinceEpoch());
    const struct {
        QString actual;
        QString expected;
    } cases[] = {
        {IDGeneratorHelper::generateOrderID("7", "", false, 41, now), "OR720250305-42"},
        {IDGeneratorHelper::generateOrderID("7", "", true, 41, now), "NC720250305-42"},
        {IDGeneratorHelper::generateOrderID("7", "SHOP", false, 41, now), "SHOP-7-42"},
        {IDGeneratorHelper::generateOrderID("7", "SHOP", true, 41, now), "NCSHOP-7-42"},
        {IDGeneratorHelper::generateOrderID("", "", false, 0, now), "OR20250305-1"},
        {IDGeneratorHelper::generateTempOrderID(3, now), "TO" + ms + "-3"},
        {IDGeneratorHelper::generateRefundOrderID("", "7", 9, now), "REF20257-10"},
        {IDGeneratorHelper::generateRefundOrderID("RT", "7", 9, now), "REFRT7-10"},
        {IDGeneratorHelper::generateSORefundOrderID("", "7", now), "REF20257-" + ms},
        {IDGeneratorHelper::generateSORefundOrderID("RT", "7", now), "REFRT7-" + ms},
        {IDGeneratorHelper::generateProformaOrderID("12", now), "PI12" + ms},
        {IDGeneratorHelper::generateSOID("12", now), "SO-12-20250305101530"},
        {IDGeneratorHelper::generateSQID("12", at(2025, 12, 31, 23, 59, 59)), "SQ-12-20251231235959"},
        {IDGeneratorHelper::generateIdempotencyKey("7", now), "7" + ms},
        {IDGeneratorHelper::yyyy(now), "2025"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

namespace {

// The store is reached through static calls, so every test must open it in SetUp and close it in
// TearDown. TearDown runs before the members are destroyed, which means the store is closed while
// its folder still exists.
class InvoiceTest : public ::testing::Test {
protected:
    void SetUp() override { SharedPrefImpl::initSync(path()); }
    void TearDown() override { SharedPrefImpl::close(); }
    QString path() const { return folder.file("prefs.json"); }
    // A new generator is made for each number, so any continuity between two calls comes from the
    // store and not from the generator.
    QString next(bool noCharge = false) {
        return zt_testing::await(InvoiceGenerator(prefs).generateInvoiceNumber(noCharge));
    }
    zt_testing::TempFolder folder;
    std::shared_ptr<AppPreference> prefs = std::make_shared<SharedPrefImpl>();
};

}  // namespace

// A no-charge sale answers "0" without drawing, so the counter and the last id both stay at 2.
TEST_F(InvoiceTest, ConsecutiveNumbersAndNoChargeZero) {
    EXPECT_EQ(next(), "1");
    EXPECT_EQ(next(), "2");  // the first was never posted: still used up
    EXPECT_EQ(next(true), "0");
    EXPECT_EQ(prefs->getInt("lastInvoiceNumber"), 2);
    EXPECT_EQ(prefs->getString("lastInvoiceID"), "2");
}

// The counter runs on through the cases, from 99 to 103, whether or not a prefix is added. Of the
// flags tried only 1 adds the prefix, and with no device stored the dash still stands, giving
// "-102".
TEST_F(InvoiceTest, DevicePrefixWhenUniqueNumbersAreOn) {
    prefs->putInt("lastInvoiceNumber", 99);
    const struct {
        qint64 flag;
        std::optional<QString> device;
        QString expected;
    } cases[] = {{1, QString("T3"), "T3-100"}, {0, QString("T3"), "101"}, {1, std::nullopt, "-102"}, {-1, QString("T3"), "103"}};
    for (const auto& c : cases) {
        prefs->putInt("enable_uniqe_invoice_no", c.flag);
        if (c.device) {
            prefs->putString("device_no", *c.device);
        } else {
            // Removes the device left by the case before; otherwise this case would give "T3-102".
            prefs->removeKey("device_no");
        }
        EXPECT_EQ(next(), c.expected);
        EXPECT_EQ(prefs->getString("lastInvoiceID"), c.expected);
    }
}

TEST_F(InvoiceTest, NoChargeSaleTouchesNothing) {
    prefs->putInt("lastInvoiceNumber", 5);
    // Seeded with a prefix although no device is stored here, so any rewrite of the last id would
    // show.
    prefs->putString("lastInvoiceID", "T3-5");
    EXPECT_EQ(next(true), "0");
    EXPECT_EQ(prefs->getInt("lastInvoiceNumber"), 5);
    EXPECT_EQ(prefs->getString("lastInvoiceID"), "T3-5");
}

TEST_F(InvoiceTest, CounterSurvivesAReopenedStore) {
    EXPECT_EQ(next(), "1");
    EXPECT_EQ(next(), "2");
    // No orderly shutdown: the store is dropped and opened again from its file.
    SharedPrefImpl::close();
    // The same prefs object goes on working after the reopen, so the 3 below can only come from
    // what the file kept.
    SharedPrefImpl::initSync(path());
    EXPECT_EQ(next(), "3");
    EXPECT_EQ(prefs->getString("lastInvoiceID"), "3");
}

// A counter at the largest integer (a corrupt file, or a number answered by the
// back office before that answer was checked) must never wrap to a number
// already used: every number drawn from it is refused with the counter's name,
// and the counter is left as it was.
TEST_F(InvoiceTest, ACounterAtTheLargestIntegerIsRefusedNeverWrapped) {
    const qint64 largest = std::numeric_limits<qint64>::max();
    IDGenerator ids(prefs, [] { return QStringLiteral("12"); });
    const struct {
        const char* key;
        std::function<void()> draw;
    } cases[] = {
        {"lastInvoiceNumber", [&] { next(); }},
        {"lastOrderNumber", [&] { ids.generateOrderID(); }},
        {"lastOrderNumber", [&] { ids.generateOrderID(true); }},
        {"lastOrderNumber", [&] { ids.advanceOrderNumber(false); }},
        {"lastNCOrderID", [&] { ids.generateOrderID(false, true); }},
        {"lastNCOrderID", [&] { ids.advanceOrderNumber(true); }},
        {"lastRefundOrderID", [&] { ids.generateRefundOrderId(); }},
    };
    // Counters filled by earlier cases stay at the largest value, so the key in the message is
    // what shows that the draw read the right one.
    for (const auto& c : cases) {
        prefs->putInt(c.key, largest);
        try {
            c.draw();
            ADD_FAILURE() << c.key << ": a number was drawn";
        } catch (const CounterExhaustedError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.key)) << e.what();
        }
        EXPECT_EQ(prefs->getInt(c.key), largest) << c.key;
    }
    // The helper refuses by itself too, since adding one to the largest value would overflow
    // before any store is involved.
    EXPECT_THROW(IDGeneratorHelper::generateOrderID("7", "", false, largest), CounterExhaustedError);
    EXPECT_THROW(IDGeneratorHelper::generateRefundOrderID("", "7", largest), CounterExhaustedError);

    // One below the largest still gives the largest.
    prefs->putInt("lastInvoiceNumber", largest - 1);
    EXPECT_EQ(next(), QString::number(largest));
    prefs->putInt("lastOrderNumber", largest - 1);
    EXPECT_TRUE(ids.generateOrderID().endsWith("-" + QString::number(largest)));
}

TEST_F(InvoiceTest, TheGeneratorNumbersFromTheStoredCountersAndOnlyASaveMovesThem) {
    // The clock is shared by the whole process, so it is reset at the end; otherwise later tests
    // would run on this date.
    DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 30)); });
    IDGenerator ids(prefs, [] { return QStringLiteral("3"); });
    // No counters stored: the first order of the day ends "-1".
    prefs->putString("device_no", "7");
    EXPECT_EQ(ids.generateOrderID(), "OR720261214-1");
    EXPECT_EQ(ids.generateRefundOrderId(), "REF20267-1");
    prefs->putInt("lastOrderNumber", 41);
    prefs->putInt("lastNCOrderID", 3);
    prefs->putInt("lastRefundOrderID", 9);
    EXPECT_EQ(ids.generateOrderID(), "OR720261214-42");
    EXPECT_EQ(ids.generateOrderID(), "OR720261214-42");  // no save in between: the same id
    EXPECT_EQ(ids.generateOrderID(false, true), "NC720261214-4");
    EXPECT_EQ(ids.generateRefundOrderId(), "REF20267-10");
    prefs->putString("customOrderPrefix", "BLR");
    EXPECT_EQ(ids.generateOrderID(), "BLR-7-42");
    EXPECT_EQ(ids.generateOrderID(false, true), "NCBLR-7-4");
    // A table order takes its number at once.
    EXPECT_EQ(ids.generateOrderID(true), "BLR-7-42");
    EXPECT_EQ(prefs->getInt("lastOrderNumber"), 42);

    // Each update adds one to its stored counter. The table order above already moved the order
    // counter from 41 to 42, so this save takes it to 43, while the no-charge and refund counters
    // go from 3 to 4 and from 9 to 10.
    ids.updateLastOrderId();
    ids.updateLastNCOrderId();
    ids.updateLastRefundOrderId();
    EXPECT_EQ(prefs->getInt("lastOrderNumber"), 43);
    EXPECT_EQ(prefs->getInt("lastNCOrderID"), 4);
    EXPECT_EQ(prefs->getInt("lastRefundOrderID"), 10);
    // The kitchen ticket moves the temporary counter first; the held sale after.
    const QString before = ids.generateTempOrderID();
    EXPECT_TRUE(before.endsWith("-0")) << before.toStdString();
    ids.updateLastTempOrderId();
    EXPECT_TRUE(ids.generateTempOrderID().endsWith("-1"));
    EXPECT_TRUE(ids.generateProformaInvoiceID().startsWith("PI3"));
    DateTimeUtils::setClock(nullptr);
}
