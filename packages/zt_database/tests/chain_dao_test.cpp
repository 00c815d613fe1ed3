/*
 * Checks how a chain record is mapped, bounded, stored and read back, with most attention to three
 * credential columns that are sealed in the database. ChainDao seals them on a write and opens
 * them in getChain, using a key kept in secret.key in the data folder; plain SQL shows the sealed
 * form in between. Row text, JSON, error messages and exported snapshots are checked for leaked
 * credentials. The cipher and the key store are also tested alone, without the database fixture.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "declaration_layout.h"
#include "offline_work_fixture.h"
#include "zt_database/daos/chain_dao.h"
#include "zt_database/database/protected_column_cipher.h"
#include "zt_database/entities/permission_rows.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// Sets the currency, the one column an insert must supply, and no credentials. The pincode is text
// here but an integer in the table, so the mapping has to parse it.
zt_core::ChainDTO chainDaoRecord(qint64 id, const QString& pincode = {}) {
    zt_core::ChainDTO c;
    c.chainID = id;
    c.companyName = "Asha Stores";
    c.currency = "INR";
    c.regAddline1 = "1 Main Road";
    c.regAddPincode = pincode;
    c.brandEmail = "shop@example.test";
    c.industry = "RETAIL";
    return c;
}

// Starts from toRow, the same mapping the downloads are compared with, then fills the three sealed
// columns and two readable companions. The id is fixed at 3, so repeated inserts hit one row.
Chains chainDaoWithCredentials(const QString& apiKey) {
    Chains row = ChainDao::toRow(chainDaoRecord(3));
    row.pineLabsApiKey = apiKey;
    row.pineLabsSecurityToken = QStringLiteral("token-7788");
    row.pineLabsMerchantID = QStringLiteral("MID-42");
    row.thirdPartyPaymentAppKey = QStringLiteral("app-key-5566");
    row.thirdPartyPaymentUsername = QStringLiteral("payuser");
    return row;
}

class ChainDaoTest : public OfflineWorkTest {
public:
    // Reads the column as it lies in the table, without the opening that getChain does. The name
    // is pasted into the SQL because a column cannot be a bound parameter. It needs at least one
    // stored row and looks at the first only; NULL comes back as an empty string.
    QString storedText(const char* column) {
        return rows(QStringLiteral("SELECT %1 AS v FROM chain_entity").arg(column)).front().value("v").toString();
    }
};

}  // namespace

TEST(ChainDeclarationTest, ColumnsAsReviewed) {
    // Each line lists field, column, type, nullability, default or a dash, whether an insert must
    // supply it, and the length bounds. A column such as industry is not null and still optional,
    // because its default fills it. The words "secret sealed" mark the three credentials; a
    // changed declaration needs its line changed here too.
    zt_database::testing::expectReviewedLayout({"chain_entity", {"chain_i_d"}, {
            "chainID chain_i_d integer not null - optional",
            "chainGUID chain_g_u_i_d text null - optional len -1..256",
            "companyName company_name text null - optional len -1..256",
            "shortCode short_code text null - optional len -1..256",
            "currencyCode currency_code text null - optional len -1..256",
            "currency currency text not null - required len -1..99",
            "currencyOnBill currency_on_bill text null - optional len -1..30",
            "regAddLine1 reg_add_line1 text null - optional len -1..256",
            "regAddLine2 reg_add_line2 text null - optional len -1..256",
            "regAddCity reg_add_city text null - optional len -1..256",
            "regAddState reg_add_state text null - optional len -1..256",
            "regAddCountry reg_add_country text null - optional len -1..256",
            "regAddPincode reg_add_pincode integer null - optional",
            "brandName brand_name text null - optional len -1..256",
            "brandPhone brand_phone text null - optional len -1..256",
            "brandEmail brand_email text null - optional len -1..250",
            "tinNumber tin_number text null - optional len -1..256",
            "cinNumber cin_number text null - optional len -1..256",
            "serviceTaxNumber service_tax_number text null - optional len -1..256",
            "gstNumber gst_number text null - optional len -1..256",
            "managerName manager_name text null - optional len -1..256",
            "managerPhone manager_phone text null - optional",
            "startDateLocal start_date_local text null - optional",
            "endDateLocal end_date_local text null - optional",
            "timezone timezone text null - optional len -1..256",
            "receiptHeader receipt_header text null - optional len -1..256",
            "receiptFooter receipt_footer text null - optional len -1..256",
            "industry industry text not null 'RETAIL' optional len -1..256",
            "qrInfo qr_info text null - optional len -1..256",
            "pineLabsApiKey pine_labs_api_key text null - optional len -1..256 secret sealed",
            "industrySubType industry_sub_type text null - optional len -1..256",
            "pineLabsSecurityToken pine_labs_security_token text null - optional len -1..256 secret sealed",
            "pineLabsMerchantID pine_labs_merchant_i_d text null - optional len -1..256",
            "pineLabsPostCode pine_labs_post_code text null - optional len -1..256",
            "thirdPartyPaymentAppKey third_party_payment_app_key text null - optional len -1..256 secret sealed",
            "thirdPartyPaymentUsername third_party_payment_username text null - optional len -1..256",
            "brandFSSAINo brand_f_s_s_a_i_no integer null - optional",
            "shortAmountLimit short_amount_limit text not null '0.00' optional len -1..256",
    }});
}

TEST_F(ChainDaoTest, DownloadedChainIsOneRowPerIdWithTheMappedColumns) {
    ChainDao dao(db);
    // The surrounding spaces are dropped before parsing, so 560001 is stored.
    await(dao.insertDto(chainDaoRecord(3, " 560001 ")));
    zt_core::ChainDTO second = chainDaoRecord(3, "not a pin");
    second.companyName = "Asha Retail";
    await(dao.insertDto(second));
    EXPECT_EQ(count("chain_entity"), 1);
    const auto row = await(dao.getChain(3));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->companyName, QString("Asha Retail"));
    EXPECT_EQ(row->regAddLine1, QString("1 Main Road"));
    EXPECT_EQ(row->regAddPincode, 560001);  // a pincode that is no number keeps the stored one
    // This value comes from the mapping. The column's own default is '0.00', which a plain SQL
    // insert further down receives.
    EXPECT_EQ(row->shortAmountLimit, "0.0");
    EXPECT_EQ(row->industry, "RETAIL");
    // Downloads leave these columns NULL rather than empty. The raw value is tested because
    // storedText would turn both into the same empty string.
    for (const char* column : {"receipt_header", "receipt_footer", "qr_info", "pine_labs_api_key",
                               "pine_labs_security_token", "pine_labs_merchant_i_d", "pine_labs_post_code",
                               "third_party_payment_app_key", "third_party_payment_username", "brand_f_s_s_a_i_no"}) {
        EXPECT_TRUE(rows(QStringLiteral("SELECT %1 AS v FROM chain_entity").arg(column)).front().value("v").isNull())
            << column;
    }
    EXPECT_EQ(await(dao.getChain(4)), std::nullopt);

    // A new id has no earlier pincode to keep, so empty text gives no value.
    await(dao.insertDto(chainDaoRecord(5, "")));
    EXPECT_EQ(await(dao.getChain(5))->regAddPincode, std::nullopt);
    // Such a record is stored under id -1. Its currency is empty, not NULL, which satisfies the
    // column since no minimum length is declared.
    zt_core::ChainDTO noId;  // a record without an id or currency
    await(dao.insertDto(noId));
    EXPECT_EQ(await(dao.getChain(-1))->currency, "");
}

TEST_F(ChainDaoTest, TextBoundsRefuseTheWriteAndKeepTheRow) {
    ChainDao dao(db);
    // A plain function pointer is enough because the lambdas capture nothing.
    struct Case {
        const char* name;
        void (*set)(zt_core::ChainDTO&);
        bool accepted;
    };
    // Order matters: an accepted case comes first, so every refused one meets an existing row it
    // could damage.
    const Case cases[] = {
        {"currency 99", [](zt_core::ChainDTO& c) { c.currency = QString(99, 'C'); }, true},
        {"currency 100", [](zt_core::ChainDTO& c) { c.currency = QString(100, 'C'); }, false},
        {"brand e-mail 250", [](zt_core::ChainDTO& c) { c.brandEmail = QString(250, 'e'); }, true},
        {"brand e-mail 251", [](zt_core::ChainDTO& c) { c.brandEmail = QString(251, 'e'); }, false},
        {"currency on bill 31", [](zt_core::ChainDTO& c) { c.currencyOnBill = QString(31, 'b'); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zt_core::ChainDTO record = chainDaoRecord(8);
        c.set(record);
        if (c.accepted) {
            await(dao.insertDto(record));
            // Comparing with the full mapped row also shows that values from the previous accepted
            // case, such as the long currency, were replaced.
            EXPECT_EQ(await(dao.getChain(8)), ChainDao::toRow(record));
        } else {
            const auto before = await(dao.getChain(8));
            EXPECT_THROW(await(dao.insertDto(record)), InvalidDataException);
            EXPECT_EQ(await(dao.getChain(8)), before);
        }
    }
}

TEST_F(ChainDaoTest, CredentialsAreSealedAtRestAndClearFromTheAccessor) {
    ChainDao dao(db);
    await(dao.insert(chainDaoWithCredentials("pl-api-key-1234")));
    const QString first = storedText("pine_labs_api_key");
    // Writes the same clear value again, so any difference between the two stored texts comes from
    // the sealing alone.
    await(dao.insert(chainDaoWithCredentials("pl-api-key-1234")));
    const QString second = storedText("pine_labs_api_key");
    for (const QString& stored : {first, second}) {
        EXPECT_TRUE(stored.startsWith("enc1:"));
        EXPECT_FALSE(stored.contains("pl-api-key-1234"));
        // The column's bound of 256 applies to the sealed text, which is longer than the clear
        // one.
        EXPECT_LE(stored.size(), 256);
    }
    EXPECT_NE(first, second);  // a fresh nonce per write
    EXPECT_FALSE(storedText("pine_labs_security_token").contains("7788"));
    EXPECT_FALSE(storedText("third_party_payment_app_key").contains("5566"));
    EXPECT_EQ(storedText("pine_labs_merchant_i_d"), "MID-42");  // the companions stay as they are

    const auto row = await(dao.getChain(3));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->pineLabsApiKey, QString("pl-api-key-1234"));
    EXPECT_EQ(row->pineLabsSecurityToken, QString("token-7788"));
    EXPECT_EQ(row->thirdPartyPaymentAppKey, QString("app-key-5566"));
    EXPECT_EQ(*row, chainDaoWithCredentials("pl-api-key-1234"));

    // A download carries no credentials: the stored ones stay.
    await(dao.insertDto(chainDaoRecord(3)));
    EXPECT_EQ(await(dao.getChain(3))->pineLabsApiKey, QString("pl-api-key-1234"));

    // The first sealed write has made the key file by now.
    const QFileInfo key(QDir(DbHelper::dataFolder()).filePath("secret.key"));
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.size(), 32);
    // Keeps only the group and other bits and expects none set, so nobody but the owner has access
    // through them.
    EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                   QFileDevice::WriteOther),
              QFileDevice::Permissions{});
}

TEST_F(ChainDaoTest, TextAndJsonFormsMaskTheCredentials) {
    // The row never passes through the database here: masking belongs to its own text and JSON
    // forms, not to storage.
    const Chains row = chainDaoWithCredentials("pl-api-key-1234");
    const QString text = row.toString();
    const std::string json = row.toJson().dump();
    for (const char* secret : {"pl-api-key-1234", "token-7788", "app-key-5566"}) {
        EXPECT_FALSE(text.contains(secret)) << secret;
        EXPECT_EQ(json.find(secret), std::string::npos) << secret;
    }
    EXPECT_TRUE(text.contains("pineLabsApiKey: <protected>"));
    EXPECT_TRUE(text.contains("pineLabsMerchantID: MID-42"));
    EXPECT_TRUE(text.contains("thirdPartyPaymentUsername: payuser"));
    EXPECT_TRUE(text.startsWith("Chains(chainID: 3, "));
    EXPECT_EQ(row.toJson()["pineLabsSecurityToken"], "<protected>");
    EXPECT_TRUE(Chains{}.toJson()["pineLabsApiKey"].is_null());  // nothing to hide
    // A refused write's message carries the masked form only.
    Chains wide = row;
    // One character over the limit of 99 forces a refusal while the row still holds clear
    // credentials.
    wide.currency = QString(100, 'C');
    try {
        await(ChainDao(db).insert(wide));
        FAIL();
    } catch (const InvalidDataException& e) {
        EXPECT_EQ(std::string(e.what()).find("pl-api-key-1234"), std::string::npos);
    }
    EXPECT_EQ(count("chain_entity"), 0);
}

// The export blanks sealed columns instead of copying their sealed text, and leaves the key
// behind.
TEST_F(ChainDaoTest, SnapshotHoldsNoCredential) {
    await(ChainDao(db).insert(chainDaoWithCredentials("pl-api-key-1234")));
    const auto file = await(DbHelper::instance().exportDatabaseSnapshotFile({"chain_entity"}));
    ASSERT_TRUE(file.has_value());
    // Opened directly and read-only, so the values are those in the file itself, with no accessor
    // opening or masking them.
    SQLite::Database copy(file->toStdString(), SQLite::OPEN_READONLY);
    for (const char* column : {"pine_labs_api_key", "pine_labs_security_token", "third_party_payment_app_key"}) {
        EXPECT_TRUE(copy.execAndGet(std::string("SELECT ") + column + " FROM chain_entity").isNull()) << column;
    }
    EXPECT_EQ(copy.execAndGet("SELECT pine_labs_merchant_i_d FROM chain_entity").getString(), "MID-42");
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(*file).absolutePath() + "/secret.key"));
}

TEST_F(ChainDaoTest, ASealedValueOpensOnlyInItsColumnAndUnderItsKey) {
    ChainDao dao(db);
    await(dao.insert(chainDaoWithCredentials("pl-api-key-1234")));
    // Moved into another sealed column, the value does not open there.
    sql("UPDATE chain_entity SET pine_labs_security_token = pine_labs_api_key");
    // One value that cannot be opened fails the whole row; it is not returned with a gap.
    EXPECT_THROW(await(dao.getChain(3)), ProtectedValueError);
    // Writes a valid token again, so the next step starts from a readable row.
    await(dao.insert(chainDaoWithCredentials("pl-api-key-1234")));
    // A value stored before the column was sealed reads as it was.
    sql("UPDATE chain_entity SET third_party_payment_app_key = 'plain-old'");
    // Text without the "enc1:" prefix is taken as clear and returned unchanged.
    EXPECT_EQ(await(dao.getChain(3))->thirdPartyPaymentAppKey, QString("plain-old"));
    // Another key (the key file replaced): refused, never garbage.
    const QString keyPath = QDir(DbHelper::dataFolder()).filePath("secret.key");
    QFile key(keyPath);
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The replacement has the right length of 32 bytes, so the refusal comes from opening the
    // value and not from the key's size. It also takes effect for an accessor already in use.
    key.write(QByteArray(32, 'k'));
    key.close();
    try {
        await(dao.getChain(3));
        FAIL();
    } catch (const ProtectedValueError& e) {
        // The message names the column that failed but does not repeat the stored text.
        EXPECT_EQ(std::string(e.what()).find("enc1:"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("chain_entity.pine_labs_api_key"), std::string::npos);
    }
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A key file of five bytes raises an error; it is not quietly replaced by a new key, which
    // could not open the existing values.
    key.write("short");
    key.close();
    EXPECT_THROW(await(dao.getChain(3)), DatabaseError);
}

TEST(ProtectedColumnCipherTest, SealsAndOpensEveryText) {
    const ProtectedColumnCipher cipher(QByteArray(32, '\x11'));
    // Covers empty text, a single letter, characters of several bytes and the longest text that
    // fits a 256 character column. QString treats null and empty as equal, so the first sample
    // does not tell them apart.
    for (const QString& clear : {QString(), QString("a"), QString::fromUtf8("k\xc3\xa9y \xe2\x82\xb9 42"), QString(158, 'x')}) {
        const QString sealed = cipher.seal(clear, "t.c");
        EXPECT_TRUE(ProtectedColumnCipher::isSealed(sealed));
        // Length counts UTF-8 bytes, not characters: the third sample has 8 characters but 11
        // bytes.
        EXPECT_EQ(sealed.size(), ProtectedColumnCipher::sealedLength(static_cast<int>(clear.toUtf8().size())));
        EXPECT_EQ(cipher.open(sealed, "t.c"), clear);
        // The column name is bound into the sealed value, so the right key with another name fails
        // just as a different key does on the next line.
        EXPECT_THROW(cipher.open(sealed, "t.other"), ProtectedValueError);
        EXPECT_THROW(ProtectedColumnCipher(QByteArray(32, '\x12')).open(sealed, "t.c"), ProtectedValueError);
    }
    // 158 bytes is the longest clear value whose sealed form fits 256 characters.
    EXPECT_EQ(ProtectedColumnCipher::sealedLength(158), 253);
    EXPECT_GT(ProtectedColumnCipher::sealedLength(159), 256);
    QString tampered = cipher.seal("secret", "t.c");
    // Position 10 lies behind the five-character prefix. Swapping A and B always changes the
    // character and keeps the base64 valid, so the failure comes from the integrity check, not
    // from decoding.
    tampered[10] = tampered[10] == QChar('A') ? QChar('B') : QChar('A');
    EXPECT_THROW(cipher.open(tampered, "t.c"), ProtectedValueError);
    EXPECT_THROW(cipher.open("enc1:not base64!", "t.c"), ProtectedValueError);
    // A prefix with nothing behind it counts as a damaged sealed value, not as clear or empty
    // text.
    EXPECT_THROW(cipher.open("enc1:", "t.c"), ProtectedValueError);
    // A key of the wrong length is refused on construction, before anything can be sealed with it.
    EXPECT_THROW(ProtectedColumnCipher(QByteArray(16, 'k')), DatabaseError);
}

TEST(ProtectedColumnCipherTest, KeyFileIsMadeOnceAndKept) {
    zt_testing::TempFolder folder;
    const FileSecretKeyStore store(folder.file("data"));
    const QByteArray key = store.dataKey();
    EXPECT_EQ(key.size(), 32);
    // A second store on the same folder returns the same key, so it was read from the file and not
    // made anew.
    EXPECT_EQ(FileSecretKeyStore(folder.file("data")).dataKey(), key);
    // Qt reports the current user's rights beside the owner's, so both pairs are expected.
    EXPECT_EQ(QFileInfo(store.keyFilePath()).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_NE(FileSecretKeyStore(folder.file("other")).dataKey(), key);
    // Hidden files are listed as well, so a leftover temporary file would show up.
    EXPECT_EQ(QDir(folder.file("data")).entryList(QDir::Files | QDir::Hidden), QStringList({"secret.key"}));
}

TEST_F(ChainDaoTest, CredentialLongerThanItsSealedBoundIsRefused) {
    ChainDao dao(db);
    // 158 bytes seal to 253 characters and fit. 159 would need 257, so that write is refused
    // although the clear text is far below 256, and the earlier value stays.
    await(dao.insert(chainDaoWithCredentials(QString(158, 'k'))));
    EXPECT_EQ(await(dao.getChain(3))->pineLabsApiKey, QString(158, 'k'));
    EXPECT_THROW(await(dao.insert(chainDaoWithCredentials(QString(159, 'k')))), InvalidDataException);
    EXPECT_EQ(await(dao.getChain(3))->pineLabsApiKey, QString(158, 'k'));
}

TEST_F(ChainDaoTest, NullInANotNullColumnFailsTheRead) {
    // Names only the id and currency, so industry and the short amount limit come from the
    // declared column defaults.
    sql("INSERT INTO chain_entity (chain_i_d, currency) VALUES (1, 'INR')");
    const auto row = await(ChainDao(db).getChain(1));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->industry, "RETAIL");
    EXPECT_EQ(row->shortAmountLimit, "0.00");
    EXPECT_EQ(row->companyName, std::nullopt);
    // The table itself would refuse a NULL here, so it is placed in the fetched row and handed
    // straight to read, which must throw and not fall back to 'RETAIL'.
    ResultRow noIndustry = rows("SELECT * FROM chain_entity").front();
    noIndustry["industry"] = SqlValue();
    EXPECT_THROW(Chains::read(noIndustry), NullValueError);
}

TEST_F(ChainDaoTest, RolePermissionRowsFollowTheirDeclaration) {
    // The id and active flag are left out: the first is generated as 1 and the second comes from
    // its default.
    sql("INSERT INTO role_permissions_mapping_entity (role_i_d, permission_i_d, permission_name) VALUES (2, 9, 'X')");
    const auto stored = rows("SELECT * FROM role_permissions_mapping_entity");
    ASSERT_EQ(stored.size(), 1u);
    const RolePermissionsMapping row = RolePermissionsMapping::read(stored.front());
    EXPECT_EQ(row.id, 1);
    EXPECT_TRUE(row.isActive);
    EXPECT_EQ(row.toString(),
              "RolePermissionsMapping(id: 1, roleID: 2, permissionID: 9, permissionName: X, displayName: null, "
              "permissionDescription: null, isActive: true)");
    // The exact text is compared, so the order of the fields and the explicit nulls are part of
    // what is expected.
    EXPECT_EQ(row.toJson().dump(),
              R"({"id":1,"roleID":2,"permissionID":9,"permissionName":"X","displayName":null,)"
              R"("permissionDescription":null,"isActive":true})");
    RolePermissionsMapping empty = row;
    // Present but empty is not the same as absent: the stored row had no display name and was
    // fine, while an empty one is refused.
    empty.displayName = QString();
    // The row is captured by value, so the database work holds its own copy.
    EXPECT_THROW(await(db->run([empty](SQLite::Database& d) { return upsertRow<RolePermissionsMappingEntityTable>(d, empty); })),
                 InvalidDataException);
}
