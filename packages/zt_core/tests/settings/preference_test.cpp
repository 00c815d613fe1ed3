/*
 * Exercises the preference store through a real file: defaults, types, batches, file rights and
 * recovery from damage. SharedPrefImpl objects are handles on one store for the whole process,
 * which initSync opens over a path and close ends; closing and opening again stands for a restart.
 * PreferenceTest keeps a store open for each test and registers the handle with the service
 * locator, while CorruptPreferenceFile opens it only inside session, so a test can damage the file
 * in between. Values that cannot be read or stored are mostly checked through the log, since they
 * do not throw.
 */
#include <functional>
#include <limits>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {

class PreferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedPrefImpl::initSync(folder.file("prefs.json"));
        // The handle is built at the first inject, by which time the line above has opened the
        // store.
        CoreDependencyInjection::registerLazySingleton<AppPreference>([] { return std::make_shared<SharedPrefImpl>(); });
    }
    void TearDown() override {
        SharedPrefImpl::close();
        // The reset is waited for, so the next SetUp registers into an empty locator.
        zt_testing::await(CoreDependencyInjection::reset());
    }
    std::shared_ptr<AppPreference> prefs() { return CoreDependencyInjection::inject<AppPreference>(); }
    zt_testing::TempFolder folder;
};

}  // namespace

TEST_F(PreferenceTest, NothingStoredGivesTheDefaults) {
// ZT_STORE_FLAGS expands the macro it is given once per flag, with the flag's reader and its key.
// A flag added to that list is therefore checked here without a change to the test.
#define ZT_EXPECT_OFF(name, key) EXPECT_FALSE(SettingHelper::name()) << key;
    ZT_STORE_FLAGS(ZT_EXPECT_OFF)
#undef ZT_EXPECT_OFF
    EXPECT_TRUE(SettingHelper::isEnableVariablePricing());
    // Modules, like variable pricing above, are on when nothing is stored, so for them an absent
    // key and a stored 0 mean different things.
    for (const QString& module : SettingHelper::moduleKeys()) {
        EXPECT_TRUE(SettingHelper::isModuleEnabled(module)) << module.toStdString();
    }
    EXPECT_EQ(SettingHelper::moduleKeys().size(), 16);
    EXPECT_EQ(SettingHelper::getLastOrderID(), "-");
    EXPECT_EQ(SettingHelper::getLastInvoiceId(), "-");
    EXPECT_EQ(SettingHelper::getLastInvoiceNumber(), 0);
    EXPECT_EQ(SettingHelper::getEnableVoucherValidationAtStore(), 0);
    EXPECT_EQ(SettingHelper::getLastMandatorySyncDate(), "");
}

TEST_F(PreferenceTest, FlagIsOnAboveZero) {
    // kotPrint is off by default and the other two are on, so the rows show that a stored number
    // overrides either default, and that -1 counts as off.
    const struct {
        qint64 stored;
        bool on;
    } cases[] = {{2, true}, {1, true}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        prefs()->putInt("enableKotPrint", c.stored);
        prefs()->putInt("billingModule", c.stored);
        prefs()->putInt("enableVariablePricing", c.stored);
        EXPECT_EQ(SettingHelper::isKotPrintEnabled(), c.on) << c.stored;
        EXPECT_EQ(SettingHelper::isModuleEnabled("billingModule"), c.on) << c.stored;
        EXPECT_EQ(SettingHelper::isEnableVariablePricing(), c.on) << c.stored;
    }
    prefs()->putInt("enableVoucherValidationAtStore", 3);
    // This setting keeps its number: 3 comes back as 3, not as on.
    EXPECT_EQ(SettingHelper::getEnableVoucherValidationAtStore(), 3);
}

TEST_F(PreferenceTest, EmptyOrderIdKeepsThePrevious) {
    SettingHelper::setLastOrderID("ORD-7");
    SettingHelper::setLastOrderID("");
    EXPECT_EQ(SettingHelper::getLastOrderID(), "ORD-7");
}

TEST_F(PreferenceTest, ValuesSurviveReopeningTheStoreWithTheirTypes) {
    prefs()->putInt("lastInvoiceNumber", 41);
    prefs()->putInt("lastInvoiceNumber", 42);
    prefs()->putBool("enable_chucker", true);
    // A whole number on purpose: it must still read as a double after its trip through the JSON
    // text.
    prefs()->putDouble("scale", 2.0);
    prefs()->putString("lastInvoiceID", "INV-42");
    prefs()->putDynamic("pending_coupons", {"A", "B"});
    prefs()->putString("gone", "x");
    prefs()->removeKey("gone");

    // A new process: nothing kept in memory, only the file.
    SharedPrefImpl::close();
    SharedPrefImpl::initSync(folder.file("prefs.json"));
    SharedPrefImpl reopened;
    EXPECT_EQ(SettingHelper::getLastInvoiceNumber(), 42);
    EXPECT_TRUE(reopened.getBool("enable_chucker"));
    EXPECT_EQ(reopened.getDouble("scale"), 2.0);
    EXPECT_EQ(reopened.getString("lastInvoiceID"), "INV-42");
    EXPECT_EQ(std::get<QStringList>(*reopened.getDynamic("pending_coupons")), QStringList({"A", "B"}));
    EXPECT_FALSE(reopened.containKey("gone"));
    EXPECT_EQ(reopened.getString("lastInvoiceNumber"), std::nullopt);  // another kind: absent
    // Every key, a removed one not, in the order the file keeps them.
    EXPECT_EQ(reopened.keys(),
              QStringList({"enable_chucker", "lastInvoiceID", "lastInvoiceNumber", "pending_coupons", "scale"}));
    // Cleared but for the named keys (an absent one stays absent), and so in the file.
    reopened.clearExcept({"scale", "lastInvoiceNumber", "never_there"});
    EXPECT_EQ(reopened.keys(), QStringList({"lastInvoiceNumber", "scale"}));
    SharedPrefImpl::close();
    SharedPrefImpl::initSync(folder.file("prefs.json"));
    // The same object is used across the close and the new initSync: it holds no values of its own
    // and shows what the newly opened store has read.
    EXPECT_EQ(reopened.keys(), QStringList({"lastInvoiceNumber", "scale"}));
    EXPECT_EQ(SettingHelper::getLastInvoiceNumber(), 42);
    reopened.clear();
    EXPECT_TRUE(reopened.keys().isEmpty());
}

TEST_F(PreferenceTest, ReadersGiveDefaultsAndClearEmptiesTheStore) {
    // Without a default the readers for numbers and texts give an empty optional, while getBool
    // gives false.
    EXPECT_EQ(prefs()->getInt("absent"), std::nullopt);
    EXPECT_EQ(prefs()->getInt("absent", 5), 5);
    EXPECT_EQ(prefs()->getString("absent", QString("d")), "d");
    EXPECT_FALSE(prefs()->getBool("absent"));
    prefs()->putInt("a", 1);
    prefs()->clear();
    EXPECT_FALSE(prefs()->containKey("a"));
}

TEST(PreferenceStore, UseBeforeInitFails) {
    // Puts the store into the closed state whatever ran before. Building the object is allowed;
    // the first use throws.
    SharedPrefImpl::close();
    SharedPrefImpl prefs;
    EXPECT_THROW(prefs.getBool("x"), std::logic_error);
}

TEST(PreferenceStore, UnreadableFileIsSetAsideNotOverwritten) {
    zt_testing::TempFolder folder;
    const QString path = folder.file("prefs.json");
    {
        // The inner block ends the QFile's life, which writes its buffer out before initSync reads
        // the path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{not json");
    }
    SharedPrefImpl::initSync(path);
    SharedPrefImpl prefs;
    EXPECT_FALSE(prefs.containKey("x"));
    // The write is what would destroy the damaged bytes; they have to be found under the .corrupt
    // name afterwards.
    prefs.putInt("x", 1);
    EXPECT_TRUE(QFile::exists(path + ".corrupt"));
    SharedPrefImpl::close();
}

TEST_F(PreferenceTest, TheFileIsReadableByItsOwnerOnly) {
    const QString path = folder.file("prefs.json");
    {
        // A file left by an older build with the usual rights.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("{}");
        old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                           QFileDevice::ReadOther);
    }
    // The fixture's store was opened before this file was put in place, so it is closed and opened
    // again to start from the old rights.
    SharedPrefImpl::close();
    SharedPrefImpl::initSync(path);
    // The rights are checked after a put, because writing the store is what must leave the file
    // private.
    prefs()->putString("session_token_hint", "x");
    const auto rights = QFileInfo(path).permissions();
    // In Qt's flags the group bits are 0x0070 and those for others 0x0007. The old file had 0x0044
    // set there, and the result must be 0.
    EXPECT_EQ(rights & 0x00FF, 0) << std::hex << int(rights);  // nothing for group or others
    EXPECT_TRUE(rights.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

TEST_F(PreferenceTest, ABatchIsWrittenWithOneReplaceOfTheFile) {
    std::vector<std::pair<QString, PrefValue>> settings;
    for (int i = 0; i < 80; ++i) settings.emplace_back(QStringLiteral("setting_%1").arg(i), qint64(i));
    settings.emplace_back(QStringLiteral("storeName"), QStringLiteral("Main street"));
    settings.emplace_back(QStringLiteral("setting_0"), qint64(100));  // a later entry wins

    // The counter runs for the whole process, so only the difference across the batch means
    // anything.
    const int before = SharedPrefImpl::fileWritesForTesting();
    prefs()->putMany(settings);
    // All 82 entries reach the file in one write; putting them singly would replace the file again
    // and again.
    EXPECT_EQ(SharedPrefImpl::fileWritesForTesting() - before, 1);

    SharedPrefImpl::close();
    SharedPrefImpl::initSync(folder.file("prefs.json"));
    EXPECT_EQ(prefs()->getInt("setting_79"), 79);
    EXPECT_EQ(prefs()->getInt("setting_0"), 100);
    EXPECT_EQ(prefs()->getString("storeName"), "Main street");
}

namespace {

// Stands for damage from outside. Call it between sessions, while no store is open over the path.
void overwrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// One start of the app over the file: what the block does, then the process ends.
template <typename F>
void session(const QString& path, F&& body) {
    // Closing at the end drops what is in memory, so the next session sees only what is on disk.
    // An ASSERT in the body leaves just the body, and close still runs.
    SharedPrefImpl::initSync(path);
    SharedPrefImpl prefs;
    body(prefs);
    SharedPrefImpl::close();
}

// Routes the log engine into a collecting strategy, so a test can count the errors reported over
// several sessions. SetUp opens no store, as the sessions do that.
class CorruptPreferenceFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine is a single instance for the process; resetting it here and in TearDown keeps
        // the strategies and events of other tests out.
        engine.resetForTesting();
        zt_testing::await(engine.initialize("rodi", "dev", zt_logging::LogContext::object(), {collect}));
    }
    void TearDown() override {
        SharedPrefImpl::close();
        engine.resetForTesting();
    }
    std::vector<QString> errors() const {
        std::vector<QString> out;
        for (const auto& e : collect->events) {
            // Filtered by level and tag, so messages from other parts of the program do not
            // disturb the counts.
            if (e.level == zt_logging::LogLevel::error && e.tag == "SharedPrefImpl") out.push_back(e.message);
        }
        return out;
    }

    zt_logging::LogEngine& engine = zt_logging::LogEngine::instance();
    std::shared_ptr<zt_testing::CollectingStrategy> collect =
        std::make_shared<zt_testing::CollectingStrategy>(zt_logging::LogLevel::warning);
    zt_testing::TempFolder folder;
    // Uses folder, which must stay declared above it, since members are initialised in the order
    // of their declaration.
    QString path = folder.file("prefs.json");
};

}  // namespace

TEST_F(CorruptPreferenceFile, RestoresTheLastGoodCopyAndNeverLowersACounter) {
    session(path, [](SharedPrefImpl& p) {
        p.putInt("lastInvoiceNumber", 41);
        p.putString("token_store", "STORE-7");
    });
    // The next start keeps what it read as the last-good copy, then issues more numbers.
    session(path, [](SharedPrefImpl& p) {
        // These two writes come after the copy was taken, so the copy still has 41 and knows
        // nothing of lastOrderNumber.
        p.putInt("lastInvoiceNumber", 42);
        p.putInt("lastOrderNumber", 9);
    });
    // One number too large for a double is enough to make the whole file unreadable.
    overwrite(path, R"({"lastInvoiceNumber": 1e400, "token_store": "STORE-7"})");

    session(path, [](SharedPrefImpl& p) {
        // The token comes from the last-good copy, but 42 and 9 cannot: the counters are recorded
        // apart from it, and the higher number wins over the copy's 41. A counter that went back
        // to 41 would give out number 42 a second time.
        EXPECT_EQ(p.getString("token_store"), "STORE-7");
        EXPECT_EQ(p.getInt("lastInvoiceNumber"), 42);
        EXPECT_EQ(p.getInt("lastOrderNumber"), 9);
    });
    EXPECT_TRUE(QFile::exists(path + ".corrupt"));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(errors()[0].contains("unreadable")) << errors()[0].toStdString();
    EXPECT_TRUE(errors()[0].contains("last-good")) << errors()[0].toStdString();

    // The restored store was written back: the next start reads it without complaint.
    session(path, [](SharedPrefImpl& p) { EXPECT_EQ(p.getInt("lastInvoiceNumber"), 42); });
    // Still the one error from the session before, so this start reported nothing new.
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(CorruptPreferenceFile, WithoutACopyTheCountersStillKeepTheirPlace) {
    session(path, [](SharedPrefImpl& p) {
        p.putInt("lastInvoiceNumber", 7);
        p.putInt("lastRefundOrderID", 3);
    });
    // Takes away the second source, so that only the separate record of the counters is left.
    // Removing a file that is not there does no harm.
    QFile::remove(path + ".last-good");
    // Cut off in the middle of a key, as after a broken write, so none of it parses, not even the
    // intact counter at the front.
    overwrite(path, R"({"lastInvoiceNumber": 7, "trunc)");

    session(path, [](SharedPrefImpl& p) {
        EXPECT_EQ(p.getInt("lastInvoiceNumber"), 7);
        EXPECT_EQ(p.getInt("lastRefundOrderID"), 3);
        p.putInt("lastInvoiceNumber", 8);
    });
    ASSERT_EQ(errors().size(), 1u);
    // "Starts empty" is about the settings: the counters above came back as 7 and 3 all the same.
    EXPECT_TRUE(errors()[0].contains("starts empty")) << errors()[0].toStdString();

    // Clearing the store (a switch of environment) does reset them.
    session(path, [](SharedPrefImpl& p) {
        EXPECT_EQ(p.getInt("lastInvoiceNumber"), 8);
        // The clear has to reach the separate record of the counters too; otherwise the next start
        // would bring the number back.
        p.clear();
    });
    session(path, [](SharedPrefImpl& p) { EXPECT_FALSE(p.containKey("lastInvoiceNumber")); });
}

// JSON has no such number: stored, it would be written as null and the key
// lost at the next start. Refused without a throw (the callers are slots).
TEST_F(PreferenceTest, ANumberThatIsNotFiniteIsNotStoredAndTheRefusalIsLogged) {
    zt_testing::LogCapture capture;
    // A good value goes in first, so a refused write shows as 2.5 still being there.
    prefs()->putDouble("scale", 2.5);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        EXPECT_NO_THROW(prefs()->putDouble("scale", bad));
        EXPECT_EQ(prefs()->getDouble("scale"), 2.5);
    }
    // A batch loses only the entry that cannot be stored; tare after it is written.
    prefs()->putMany({{"scale", std::numeric_limits<double>::quiet_NaN()}, {"tare", 0.5}});
    EXPECT_EQ(prefs()->getDouble("tare"), 0.5);
    const auto errors = capture.logs().atLevel(zt_logging::LogLevel::error);
    // Three from the loop and one from the batch.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].message, "Preference \"scale\" cannot hold a number that is not finite (nan): nothing stored");
    SharedPrefImpl::close();
    SharedPrefImpl::initSync(folder.file("prefs.json"));
    EXPECT_EQ(prefs()->getDouble("scale"), 2.5);
}

// A value of the wrong kind on the start-up, sale and sync paths (an old
// build wrote it, or a file was edited by hand) reads as absent, logged once
// per key; it used to throw out of a slot or stop the start.
TEST_F(PreferenceTest, AValueOfAnotherKindReadsAsAbsentAndIsLoggedOnce) {
    zt_testing::LogCapture capture;
    // Each row pairs a value of the wrong kind with a reader that holds its own expectation: the
    // caller's default where one is passed, otherwise no value.
    const struct {
        const char* key;
        PrefValue stored;
        std::function<void(const AppPreference&)> read;
    } cases[] = {
        {"enable_file_logging", qint64(1), [](const AppPreference& p) { EXPECT_FALSE(p.getBool("enable_file_logging")); }},
        {"enableDedoDodiSocket", QString("yes"),
         [](const AppPreference& p) { EXPECT_TRUE(p.getBool("enableDedoDodiSocket", true)); }},
        {"lastOrderNumber", QString("41"),
         [](const AppPreference& p) { EXPECT_EQ(p.getInt("lastOrderNumber", 0), 0); }},
        {"lastInvoiceNumber", true, [](const AppPreference& p) { EXPECT_EQ(p.getInt("lastInvoiceNumber"), std::nullopt); }},
        {"enable_uniqe_invoice_no", 2.5,
         [](const AppPreference& p) { EXPECT_EQ(p.getInt("enable_uniqe_invoice_no", 0), 0); }},
        {"device_no", qint64(7), [](const AppPreference& p) { EXPECT_EQ(p.getString("device_no"), std::nullopt); }},
        {"customOrderPrefix", QStringList{"A"},
         [](const AppPreference& p) { EXPECT_EQ(p.getString("customOrderPrefix", QString("d")), "d"); }},
        {"scale_factor", QString("2"), [](const AppPreference& p) { EXPECT_EQ(p.getDouble("scale_factor"), std::nullopt); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        prefs()->putMany({{c.key, c.stored}});
        // Cleared after the write, so that only lines caused by the two reads are counted.
        capture.logs().events.clear();
        EXPECT_NO_THROW(c.read(*prefs()));
        EXPECT_NO_THROW(c.read(*prefs()));  // the second read is not logged again
        const auto lines = capture.logs().withTag("SharedPrefImpl");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, zt_logging::LogLevel::warning);
        EXPECT_EQ(lines[0].context["key"], c.key);
        EXPECT_TRUE(lines[0].message.endsWith("read as absent")) << lines[0].message.toStdString();
    }
    // Written again, with the right kind, it reads; written wrong again, it is logged again.
    prefs()->putInt("lastOrderNumber", 41);
    EXPECT_EQ(prefs()->getInt("lastOrderNumber"), 41);
    // A write makes the key eligible for logging again, so a fault that comes back is reported
    // once more.
    prefs()->putString("lastOrderNumber", "x");
    capture.logs().events.clear();
    // The value is not looked at; the read is there for the line it logs.
    prefs()->getInt("lastOrderNumber");
    EXPECT_EQ(capture.logs().withTag("SharedPrefImpl").size(), 1u);

    // An integer is a number too: whole amounts are written as integers.
    prefs()->putInt("scale_factor", 3);
    // The conversion goes one way: the integer 3 reads as 3.0, while the 2.5 in the table above
    // does not read as an integer.
    EXPECT_EQ(prefs()->getDouble("scale_factor"), 3.0);
}

// A number past the signed range in the file read as -1 (18446744073709551615)
// or as the smallest integer; it reads as absent and the start goes on.
TEST_F(PreferenceTest, ANumberPastTheIntegerRangeInTheFileReadsAsAbsent) {
    // The store is closed before its file is replaced, so the new content is read by the next
    // initSync.
    SharedPrefImpl::close();
    QFile file(folder.file("prefs.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first number is 2^64 - 1, whose bits as a signed value would mean -1. The second is 2^63
    // - 1, the largest that fits, and must be kept. 1e19 is past the integer range as well but is
    // a valid double.
    file.write(R"({"lastOrderNumber": 18446744073709551615, "enableKotPrint": 9223372036854775807, "kept": 5,)"
               R"( "ratio": 1e19})");
    file.close();
    // In place before the file is read, so that errors logged while loading are caught too.
    zt_testing::LogCapture capture;
    SharedPrefImpl::initSync(folder.file("prefs.json"));
    EXPECT_EQ(prefs()->getInt("lastOrderNumber"), std::nullopt);
    EXPECT_FALSE(prefs()->containKey("lastOrderNumber"));
    EXPECT_EQ(prefs()->getInt("enableKotPrint"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(prefs()->getInt("kept"), 5);
    EXPECT_EQ(prefs()->getDouble("ratio"), 1e19);
    // Readable as a double but not as an integer, and this adds no error: the one counted below
    // belongs to lastOrderNumber.
    EXPECT_EQ(prefs()->getInt("ratio"), std::nullopt);
    const auto errors = capture.logs().atLevel(zt_logging::LogLevel::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message,
              "Preference \"lastOrderNumber\" holds 18446744073709551615, past the largest integer: read as absent");
}

TEST_F(PreferenceTest, SettingHelperReadsAValueOfAnotherKindAsItsDefault) {
    zt_testing::LogCapture capture;
    prefs()->putString("enableKotPrint", "1");
    prefs()->putBool("billingModule", false);
    prefs()->putInt("lastOrderID", 7);
    prefs()->putString("lastInvoiceNumber", "42");
    EXPECT_FALSE(SettingHelper::isKotPrintEnabled());
    // The stored false is not taken as off: a module's switch is a number, so a truth value is
    // another kind and the default, on, applies.
    EXPECT_TRUE(SettingHelper::isModuleEnabled("billingModule"));
    EXPECT_EQ(SettingHelper::getLastOrderID(), "-");
    EXPECT_EQ(SettingHelper::getLastInvoiceNumber(), 0);

    const auto lines = capture.logs().withTag("SharedPrefImpl");
    // One line for each of the four keys, in the order they were read, which is why index 2 is
    // lastOrderID.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].context["key"], "enableKotPrint");
    EXPECT_EQ(lines[2].context["key"], "lastOrderID");
}
