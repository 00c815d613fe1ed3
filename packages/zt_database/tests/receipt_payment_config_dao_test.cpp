/*
 * Sends receipt settings and payment configurations through their DAOs, from downloaded record to
 * stored row and back. Receipt logos pass from the DAO to whichever ReceiptLogoKeeper is
 * registered: one keeper here only records its calls, the other wraps a real DownloadHelper that
 * fetches from a local TLS server. Payment downloads go through insertFromNetwork, which turns the
 * old active set off, writes the new one and seals the token with a key kept in a file. That file
 * and the registry are shared state, so a test that changes either has to put it right before its
 * next step relies on it.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "offline_work_fixture.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/services/download_helper.h"
#include "zt_core/tests/transport/tls_image_server.h"
#include "zt_database/daos/payment_config_dao.h"
#include "zt_database/daos/receipt_setting_dao.h"
#include "zt_database/entities/downloaded_values.h"

using namespace zt_database;
using zt_core::CoreDependencyInjection;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// The logo keeper the program registers: the download helper behind it.
class ReceiptDaoDownloadKeeper : public ReceiptLogoKeeper {
public:
    // The keeper owns its helper, so a test can hand over a copy and go on asking its own one for
    // the logo's path.
    explicit ReceiptDaoDownloadKeeper(zt_core::DownloadHelper helper) : helper_(std::move(helper)) {}
    QCoro::Task<void> saveImage(QString imageUrl) override { return helper_.saveImage(std::move(imageUrl)); }
    QCoro::Task<void> clearImage() override { return helper_.clearImage(); }

private:
    zt_core::DownloadHelper helper_;
};

// Remembers what it was asked.
class ReceiptDaoRecordingKeeper : public ReceiptLogoKeeper {
public:
    QCoro::Task<void> saveImage(QString imageUrl) override {
        calls.push_back("save " + imageUrl);
        co_return;
    }
    QCoro::Task<void> clearImage() override {
        calls.push_back("clear");
        co_return;
    }
    // Saves and clears go into one list, so a test can check their order as well as the exact
    // address that was passed.
    std::vector<QString> calls;
};

// Starts from an empty JSON object, so each field holds what fromJson gives for a missing key.
// Only the id and the logo are then set; without the first, the id would be -1.
zt_core::ReceiptSettingsDTO receiptDaoRecord(qint64 id, const QString& logo = {}) {
    auto dto = zt_core::ReceiptSettingsDTO::fromJson(zt_core::Json::object());
    dto.ID = id;
    dto.imageLocationOriginal = logo;
    return dto;
}

// Encodes a real picture in memory, because the download refuses a body that isn't an image even
// when the server answers 200.
QByteArray receiptDaoPng(QColor colour) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The token goes into aggregatorID3, the one field of these that is sealed in the table; the test
// on sealing compares it with aggregatorID, which stays readable.
zt_core::PaymentConfigDTO paymentConfigRecord(qint64 id, qint64 store, bool active, const QString& token = "tok-9911") {
    zt_core::PaymentConfigDTO c;
    c.id = id;
    c.storeID = store;
    c.paymentMode = "CARD";
    c.paymentAggregator = "PINELABS-CLOUD";
    c.aggregatorID = "MID-1";
    c.aggregatorID2 = "POS-2";
    c.aggregatorID3 = token;
    c.aggregatorID4 = "IMEI-4";
    c.isActive = active;
    return c;
}

class ReceiptPaymentDaoTest : public OfflineWorkTest {
public:
    // Asks the table directly, because getAll returns only active rows and so can't show what
    // happened to the others. The fixed order lets the result be compared with a plain list.
    std::vector<qint64> activeIds() {
        std::vector<qint64> ids;
        for (const auto& r : rows("SELECT id FROM payment_config_entity WHERE is_active = 1 ORDER BY id"))
            ids.push_back(r.value("id").toLongLong());
        return ids;
    }
};

}  // namespace

// The two readings part at 2, which is above zero but isn't one. Zero and the negative numbers are
// off in both. The receipt switches use the first reading, as the test with showMRP = 2 shows.
TEST(DownloadedFlagTest, TheTwoReadingsOfAnIntegerFlag) {
    const struct {
        qint64 value;
        bool aboveZero;
        bool isOne;
    } cases[] = {{1, true, true}, {2, true, false}, {0, false, false}, {-1, false, false}, {-5, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(flagAboveZero(c.value), c.aboveZero) << c.value;
        EXPECT_EQ(flagIsOne(c.value), c.isOne) << c.value;
    }
}

TEST_F(ReceiptPaymentDaoTest, ARowGivenOnlyItsIdAndLogoTakesTheDefaults) {
    // Plain SQL goes around the DAO, so the remaining columns get their values from the table
    // itself.
    sql("INSERT INTO receipt_entity (id, image_location_original) VALUES (1, '')");
    const auto all = await(ReceiptSettingDao(db).getAll());
    ASSERT_EQ(all.size(), 1u);
    const zt_core::Json json = all.front().toJson();
    // Sorts the fields by what they hold, so a default that flips moves one from 21 to 20 and the
    // other from 30 to 31. The logo is kept out of the texts because the insert gave it and it
    // isn't a default.
    int on = 0, off = 0;
    QStringList texts;
    int nullTexts = 0;
    for (const auto& [key, value] : json.items()) {
        if (value.is_boolean()) (value.get<bool>() ? on : off) += 1;
        if (value.is_string() && key != "imageLocationOriginal") texts << QString::fromStdString(value.get<std::string>());
        if (value.is_null()) ++nullTexts;
    }
    EXPECT_EQ(on, 21);
    EXPECT_EQ(off, 30);
    EXPECT_EQ(texts, QStringList({"Tax No.", "Duplicate", "Item", "Qty", "Amount", "Bill", "Refund Invoice", "KOT",
                                  "Customer", "Refund"}));
    EXPECT_EQ(nullTexts, 5);
    // The logo location must be given.
    EXPECT_THROW(await(db->run([](SQLite::Database& d) {
                     return upsertColumns(d, declarationOf<ReceiptEntityTable>(), {{"id", SqlValue(2)}}, QString());
                 })),
                 InvalidDataException);
}

// A downloaded number decides the switch whatever the column's default is: 2 turns showImage on,
// and 0 and -1 turn off switches that are on by default. A record that lacks a switch doesn't fall
// back to the table.
TEST_F(ReceiptPaymentDaoTest, DownloadedSwitchesAreOnAboveZeroAndLabelsAsTheyCame) {
    ReceiptSettingDao dao(db);
    auto record = receiptDaoRecord(5);
    record.showMRP = 2;            // default on
    record.showImage = 2;          // default off
    record.showCompanyName = 0;    // default on
    record.showStoreName = -1;     // left out by the back office; default on
    record.header = "Welcome";
    await(dao.insertDto(record));
    const auto row = await(dao.getAll()).front();
    EXPECT_TRUE(row.showMRP);
    EXPECT_TRUE(row.showImage);
    EXPECT_FALSE(row.showCompanyName);
    EXPECT_FALSE(row.showStoreName);
    EXPECT_EQ(row.kotLabal, "");  // not "KOT"
    EXPECT_EQ(row.header, QString("Welcome"));

    // A null free text keeps what is stored; the record's texts are never null.
    ReceiptSettings noHeader = row;
    noHeader.header = std::nullopt;
    noHeader.footer = std::nullopt;
    noHeader.kotLabal = "K";
    await(dao.insert(noHeader));
    const auto kept = await(dao.getAll()).front();
    EXPECT_EQ(kept.header, QString("Welcome"));
    EXPECT_EQ(kept.kotLabal, "K");
    // The DAO took a 2 from the record because it turned it into a boolean first. Written straight
    // to the column, the same 2 is refused by the database.
    EXPECT_THROW(await(db->run([](SQLite::Database& d) { execute(d, "UPDATE receipt_entity SET show_m_r_p = 2"); })),
                 std::exception);
}

TEST_F(ReceiptPaymentDaoTest, LowerIdReadsFirstAndTheLogoComesFromTheFirstRecord) {
    auto keeper = std::make_shared<ReceiptDaoRecordingKeeper>();
    CoreDependencyInjection::registerSingleton<ReceiptLogoKeeper>(keeper);
    ReceiptSettingDao dao(db);
    const std::vector<zt_core::ReceiptSettingsDTO> list{receiptDaoRecord(7, "  https://cdn.test/seven.png "),
                                                        receiptDaoRecord(3, "https://cdn.test/three.png")};
    EXPECT_TRUE(await(dao.getAll()).empty());
    // The records arrive as 7, 3 and read back as 3, 7. The logo still comes from record 7,
    // because it was first in the download and not because of its id.
    await(dao.insertFromNetwork(list));
    await(dao.saveImageInLocalStorage(list.front()));
    const auto all = await(dao.getAll());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, 3);
    EXPECT_EQ(all[1].imageLocationOriginal, "  https://cdn.test/seven.png ");  // stored untrimmed
    await(dao.saveImageInLocalStorage(receiptDaoRecord(7, "   ")));
    // The padded address reaches the keeper trimmed, and an address of blanks only becomes a
    // clear. There are just two calls, so insertFromNetwork doesn't touch the logo;
    // saveImageInLocalStorage has to be called for that.
    EXPECT_EQ(keeper->calls, std::vector<QString>({"save https://cdn.test/seven.png", "clear"}));
    await(dao.insertDto(zt_core::ReceiptSettingsDTO::fromJson(zt_core::Json::object())));
    EXPECT_EQ(await(dao.getAll()).front().id, -1);  // a record without an id
    // The same dao object goes on being used after the keeper is unregistered, so the keeper has
    // to be looked up on each call and not held from construction.
    await(CoreDependencyInjection::reset());
    zt_testing::useTestDatabase(docs.path());
    await(dao.saveImageInLocalStorage(list.front()));  // no keeper: nothing happens, nothing fails
    EXPECT_EQ(keeper->calls.size(), 2u);
}

TEST_F(ReceiptPaymentDaoTest, AFailedLogoDownloadKeepsTheEarlierLogoAndPreference) {
    zt_testing::TempFolder prefsFolder;
    // initSync and close are static, so the preference store belongs to the whole process. It is
    // opened before the first use and closed at the end of the test.
    zt_core::SharedPrefImpl::initSync(prefsFolder.file("prefs.json"));
    auto prefs = std::make_shared<zt_core::SharedPrefImpl>();
    zt_testing::TlsImageServer server;
    server.routes["/logo.png"] = {200, receiptDaoPng(Qt::red)};
    server.routes["/broken.png"] = {200, "<html>no image</html>"};
    zt_core::DownloadHelper::Options options;
    options.documentsFolder = prefsFolder.file("Documents");
    options.tls = zt_testing::loopbackTlsTrust();
    const zt_core::DownloadHelper helper(prefs, options);
    CoreDependencyInjection::registerSingleton<ReceiptLogoKeeper>(std::make_shared<ReceiptDaoDownloadKeeper>(helper));
    ReceiptSettingDao dao(db);
    // Gives an empty array when the file can't be opened, so a lost logo shows up as a difference
    // from the first bytes.
    const auto logoBytes = [&helper] {
        QFile f(helper.logoFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    await(dao.saveImageInLocalStorage(receiptDaoRecord(1, " " + server.url("/logo.png") + " ")));
    const QByteArray first = logoBytes();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(prefs->getString("ChainReceiptImagePath"), helper.logoFilePath());
    // Three ways to fail: an answer of 200 that isn't an image, a path without a route, and an
    // address with nothing to fetch. None may throw out of the DAO, since that would end the test,
    // and after each one the file and its preference still match.
    for (const QString& failing : {server.url("/broken.png"), server.url("/missing.png"),
                                   QString("http://127.0.0.1:1/logo.png")}) {
        await(dao.saveImageInLocalStorage(receiptDaoRecord(1, failing)));
        EXPECT_EQ(logoBytes(), first) << failing.toStdString();
        EXPECT_EQ(prefs->getString("ChainReceiptImagePath"), helper.logoFilePath());
    }
    // Clearing is the one case that removes the earlier logo, and it takes the file and the
    // preference together, so no path is left pointing at a missing file.
    await(dao.saveImageInLocalStorage(receiptDaoRecord(1, " ")));
    EXPECT_FALSE(QFile::exists(helper.logoFilePath()));
    EXPECT_EQ(prefs->getString("ChainReceiptImagePath"), std::nullopt);
    zt_core::SharedPrefImpl::close();
}

TEST_F(ReceiptPaymentDaoTest, PaymentTokenIsSealedAtRestClearFromTheAccessorAndMasked) {
    PaymentConfigDao dao(db);
    await(dao.insertFromNetwork({paymentConfigRecord(1, 12, true)}));
    // Reads the column past the DAO to see what is really stored: a marked, sealed text in which
    // the token doesn't appear.
    const QString stored = rows("SELECT aggregator_i_d3 AS v FROM payment_config_entity").front().value("v").toString();
    EXPECT_TRUE(stored.startsWith("enc1:"));
    EXPECT_FALSE(stored.contains("tok-9911"));
    EXPECT_EQ(rows("SELECT aggregator_i_d AS v FROM payment_config_entity").front().value("v").toString(), "MID-1");
    const auto all = await(dao.getAll());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front().aggregatorID3, QString("tok-9911"));
    EXPECT_FALSE(all.front().toString().contains("tok-9911"));
    EXPECT_TRUE(all.front().toString().contains("aggregatorID3: <protected>"));
    EXPECT_EQ(all.front().toJson()["aggregatorID3"], "<protected>");
    // A companion masks the token too, so writing a pending change to a log doesn't reveal it.
    PaymentConfigEntityCompanion change;
    change.set("aggregator_i_d3", SqlValue("tok-9911"));
    EXPECT_FALSE(change.toString().contains("tok-9911"));
    // Only isActive is set. With the other columns absent, turning rows off leaves their tokens
    // and ids as they were.
    EXPECT_EQ(PaymentConfigDao::deactivation().toString(),
              "PaymentConfigEntityCompanion(id: Value.absent(), storeID: Value.absent(), paymentMode: Value.absent(), "
              "paymentAggregator: Value.absent(), aggregatorID: Value.absent(), aggregatorID2: Value.absent(), "
              "aggregatorID3: Value.absent(), aggregatorID4: Value.absent(), aggregatorID5: Value.absent(), "
              "aggregatorProvider: Value.absent(), isActive: Value(false))");

    // The exported copy holds null for the token, so not even its sealed form leaves with the
    // snapshot.
    const auto file = await(DbHelper::instance().exportDatabaseSnapshotFile({"payment_config_entity"}));
    ASSERT_TRUE(file.has_value());
    SQLite::Database copy(file->toStdString(), SQLite::OPEN_READONLY);
    EXPECT_TRUE(copy.execAndGet("SELECT aggregator_i_d3 FROM payment_config_entity").isNull());
}

TEST_F(ReceiptPaymentDaoTest, ADownloadReplacesTheActiveSetInOneTransaction) {
    PaymentConfigDao dao(db);
    await(dao.insertFromNetwork({paymentConfigRecord(1, 12, true), paymentConfigRecord(2, 13, true),
                                 paymentConfigRecord(3, 12, false)}));
    EXPECT_EQ(activeIds(), std::vector<qint64>({1, 2}));
    // Record 2 comes twice in one download, first inactive and then active with a new token. The
    // later one wins, so the row ends up active with "MID-later".
    auto later = paymentConfigRecord(2, 13, true, "tok-new");
    later.aggregatorID = "MID-later";
    EXPECT_EQ(await(dao.insertFromNetwork({paymentConfigRecord(2, 13, false), later})) > 0, true);
    EXPECT_EQ(activeIds(), std::vector<qint64>({2}));  // store 12's rows too went inactive
    const auto all = await(dao.getAll());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front().aggregatorID, QString("MID-later"));
    EXPECT_EQ(all.front().aggregatorID3, QString("tok-new"));
    EXPECT_EQ(count("payment_config_entity"), 3);  // nothing deleted

    // A failing write undoes the deactivation too: the key file went bad.
    QFile key(QDir(DbHelper::dataFolder()).filePath("secret.key"));
    // Keeps the key's bytes, because "tok-new" was sealed with them and is read again at the end
    // of the test. The lambda runs at once and closes the file so that it can be opened for
    // writing.
    const QByteArray goodKey = [&key] {
        key.open(QIODevice::ReadOnly);
        QByteArray k = key.readAll();
        key.close();
        return k;
    }();
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write("short");
    key.close();
    EXPECT_THROW(await(dao.insertFromNetwork({paymentConfigRecord(1, 12, true)})), DatabaseError);
    // Had the deactivation been committed by itself, this list would be empty; had record 1 been
    // written, it would hold 1.
    EXPECT_EQ(activeIds(), std::vector<qint64>({2}));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write(goodKey);
    key.close();

    // An empty download is still a download: it writes 0 rows and turns the active set off, so
    // nothing is left to read.
    EXPECT_EQ(await(dao.insertFromNetwork({})), 0);
    EXPECT_TRUE(await(dao.getAll()).empty());

    sql("INSERT INTO payment_config_entity (id) VALUES (9)");
    const auto fresh = rows("SELECT store_i_d, is_active FROM payment_config_entity WHERE id = 9").front();
    EXPECT_EQ(fresh.value("store_i_d").toLongLong(), -1);
    EXPECT_EQ(fresh.value("is_active").toLongLong(), 1);
    // insert doesn't turn other rows off, unlike insertFromNetwork, so row 9 stays active next to
    // row 2. The two fields without a value keep what is stored, the sealed token included.
    PaymentConfigs partial = PaymentConfigDao::toRow(paymentConfigRecord(2, 13, true));
    partial.aggregatorID3 = std::nullopt;
    partial.aggregatorID = std::nullopt;
    await(dao.insert(partial));
    const auto two = await(dao.getAll());
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two.front().aggregatorID, QString("MID-later"));  // null: the stored value stays
    EXPECT_EQ(two.front().aggregatorID3, QString("tok-new"));
}
