#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include <QPushButton>
#include <QTest>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include "rodi/app/utils/database_viewer.h"
#include "rodi/app/utils/discount_guards.h"
#include "rodi/app/utils/display_payment_utils.h"
#include "rodi/app/utils/hold_order_helper.h"
#include "rodi/app/utils/report_exporter.h"
#include "rodi/app/utils/sale_context.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/usecases/reports/sales_summary_overview.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/widgets/developer_access_code.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_widgets/common/widget_support.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "rodi/domain/usecases/coupons/coupon_use_cases.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "rodi/domain/usecases/day/day_use_cases.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "rodi/domain/usecases/documents/document_use_cases.h"
#include "rodi/domain/usecases/devices/scale_use_cases.h"
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "rodi/domain/usecases/nector/loyalty_use_cases.h"
#include "recording_platform_files.h"
#include "sign_in_road_fixture.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/services/download_helper.h"
#include "zt_data_source/implementation/customer_repository_impl.h"
#include "zt_database/daos/customer_daos.h"
#include "zt_network/data/network/api_service.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/loyalty_repository.h"
#include "zt_data_source/repository/day_shift_repository.h"
#include "zt_data_source/repository/weighing_scale_repositories.h"
#include "zt_core/services/platform_files.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/db_helper.h"

using namespace rodi;

namespace {

// The code is stored exactly as given, with its blanks and its case, because the tests expect the
// helpers to trim and compare it. The discount counts as a voucher; the slot test clears that flag
// and the code to get a discount that causes no release call.
zt_core::DiscountPtr couponDiscount(const char* id, const char* code) {
    auto d = std::make_shared<zt_core::OrderDiscount>();
    d->id = QString::fromLatin1(id);
    d->couponCode = QString::fromLatin1(code);
    d->isVoucherEnabled = true;
    return d;
}

// A file that cannot be opened reads as an empty array, just like an empty file. A comparison with
// non-empty content therefore proves that the file exists as well.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The second use-case group over the real repositories and tables, against
// the simulator on loopback, with the database in a real SQLite file.
class RodiUseCasesIITest : public SignInRoadTest {
protected:
    // The base class runs first because the locator and the session used here are its work. User 2
    // is the one the coupon request is later checked for. A failed ASSERT leaves SetUp at once, so
    // no platform object is installed over a folder that could not be made.
    void SetUp() override {
        SignInRoadTest::SetUp();
        zt_testing::await(RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
        auto& session = zt_auth::SessionManager::instance();
        session.setUserId(QStringLiteral("2"));
        session.setUserName(QStringLiteral("Anna"));
        ASSERT_TRUE(folder.isValid());
        // The recorder places downloads under the temporary folder and notes the addresses and
        // files it is asked to open, so the tests can compare those lists instead of starting
        // another program.
        platform = std::make_shared<RecordingPlatformFiles>(folder.path());
        zt_core::PlatformFiles::install(platform);
    }
    void TearDown() override {
        // The installed object is process-wide and points into a temporary folder that is deleted
        // together with this fixture, hence its removal here.
        zt_core::PlatformFiles::install(nullptr);
        SignInRoadTest::TearDown();
    }
    // The lookup goes to the global locator at each call, so asking for the same use case twice
    // gives two objects. What has to last between calls must lie in the database, the preferences
    // or a shared object.
    template <typename T>
    static std::shared_ptr<T> use() {
        return zt_core::CoreDependencyInjection::inject<T>();
    }
    static std::shared_ptr<zt_database::AppDatabase> database() { return zt_database::DbHelper::instance().db(); }
    // The query has to yield a row, because execAndGet throws when there is none. COUNT(*) gives
    // one even for an empty table.
    static qint64 count(const std::string& query) {
        return zt_testing::await(database()->run([query](SQLite::Database& db) {
            return static_cast<qint64>(db.execAndGet(query).getInt64());
        }));
    }
    // Takes the newest matching request, so a test that calls a route twice reads the second body
    // after the second call. Without a match the result is a null JSON value and nothing is
    // parsed.
    zt_core::Json lastBody(const QByteArray& method, const char* path) const {
        const auto found = office->requests(method, QString::fromLatin1(path));
        if (found.empty()) return zt_core::Json();
        return zt_core::Json::parse(found.back().body.toStdString());
    }
    // The base address must end in a slash, since none is added before "files/". The name is also
    // the key under which a test puts the reply into the simulator's downloads.
    QString fileUrl(const char* name) const { return office->baseUrl().toString() + QStringLiteral("files/") + name; }

    QTemporaryDir folder;
    std::shared_ptr<RecordingPlatformFiles> platform;
};

TEST_F(RodiUseCasesIITest, ACreatedCustomerIsStoredAndCreatingItAgainUpdatesItsRow) {
    zt_core::CustomerCreateRequest request;
    request.name = QStringLiteral("Ravi");
    request.phone = QStringLiteral("9000000123");
    // The table may already hold customers, so the checks compare with this count and not with a
    // fixed number.
    const qint64 before = count("SELECT COUNT(*) FROM customer_entity");
    const auto created = zt_testing::await(use<CreateCustomerUseCase>()->call(request));
    ASSERT_TRUE(zt_core::isResult(created));
    const zt_core::CustomerDetail& customer = std::get<zt_core::Result<zt_core::CustomerDetail>>(created).data;
    EXPECT_EQ(customer.info.phone, QStringLiteral("9000000123"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_entity"), before + 1);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/createSingleCustomerApp")).size(), 1u);

    // A customer the back office answers with an id already stored (it came
    // with the download) updates that row instead of adding a second one.
    const qint64 nextId = office->state().data.customerCount() + 2;
    // The id computed above is the one the back office is expected to give to its next customer,
    // so a row with that id is stored beforehand. If the prediction were off, creation would add a
    // row, and both the id check and the count check would fail.
    zt_core::CustomerDTO downloaded;
    downloaded.custID = nextId;
    downloaded.firstName = QStringLiteral("Old name");
    downloaded.phone = QStringLiteral("9000000124");
    zt_testing::await(use<zt_data_source::CustomerRepository>()->insertCustomers({downloaded}));
    const qint64 withDownloaded = count("SELECT COUNT(*) FROM customer_entity");
    request.name = QStringLiteral("Ravi Kumar");
    request.phone = QStringLiteral("9000000124");
    const auto again = zt_testing::await(use<CreateCustomerUseCase>()->call(request));
    ASSERT_TRUE(zt_core::isResult(again));
    const zt_core::CustomerDetail& updated = std::get<zt_core::Result<zt_core::CustomerDetail>>(again).data;
    EXPECT_EQ(updated.info.customerID, nextId);
    EXPECT_EQ(updated.info.phone, QStringLiteral("9000000124"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM customer_entity"), withDownloaded);

    const auto found = zt_testing::await(use<GetCustomerUseCase>()->call(customer.info.customerID));
    ASSERT_TRUE(zt_core::isResult(found));
    // An id without a row is an empty read in the repository; the use case turns it into an error
    // with its own text and code 404.
    const auto missing = zt_testing::await(use<GetCustomerUseCase>()->call(987654));
    ASSERT_FALSE(zt_core::isResult(missing));
    EXPECT_EQ(std::get<zt_core::Error<zt_core::CustomerDetail>>(missing).message, QStringLiteral("Customer not found"));
    EXPECT_EQ(std::get<zt_core::Error<zt_core::CustomerDetail>>(missing).code, 404);

    // The back office refuses a customer without a phone: its message and code.
    request.phone.clear();
    const auto refused = zt_testing::await(use<CreateCustomerUseCase>()->call(request));
    ASSERT_FALSE(zt_core::isResult(refused));
    EXPECT_EQ(std::get<zt_core::Error<zt_core::CustomerDetail>>(refused).code, 400);

    // The online search finds the created customer and lists it.
    const auto listed = zt_testing::await(use<SearchCustomerUseCase>()->online(QStringLiteral("9000000123"), "11"));
    // Two customers were created under numbers that differ in the last digit, so a single hit
    // shows that the whole number was matched. ASSERT is needed because front() on an empty vector
    // is undefined.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().phone, QStringLiteral("9000000123"));
}

// A successful validation holds the code on the back office: a second one is answered with 409
// until the code is released. The test follows two codes from validation through their record in
// the preferences to a release that first fails and then succeeds.
TEST_F(RodiUseCasesIITest, CouponsLeftPendingAreReleasedAtTheNextStartAndAFailedOneStays) {
    auto coupons = use<CouponUseCase>();
    const auto first = zt_testing::await(coupons->validateCoupon(CouponCodeRequestHelper::buildRequest("SAVE10")));
    ASSERT_TRUE(zt_core::isResult(first));
    const auto blocked = zt_testing::await(coupons->validateCoupon(CouponCodeRequestHelper::buildRequest("SAVE10")));
    ASSERT_FALSE(zt_core::isResult(blocked));
    EXPECT_EQ(std::get<zt_core::Error<zt_core::ValidateCouponResponse>>(blocked).code, 409);
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(coupons->validateCoupon(CouponCodeRequestHelper::buildRequest("XMAS")))));

    // The cart recorded them (" save10" is the same code); then the terminal stopped.
    CouponRecoveryHelper::recordFromDiscounts(
        {couponDiscount("1", " SAVE10 "), couponDiscount("2", "save10"), couponDiscount("3", "XMAS")});
    // Three discounts leave two codes. " SAVE10 " is trimmed and stored, "save10" equals it apart
    // from case and is dropped, and "XMAS" is new. The first spelling and the order of arrival are
    // kept.
    EXPECT_EQ(CouponRecoveryHelper::getPendingCodes(), (QStringList{"SAVE10", "XMAS"}));
    const zt_core::Json body = lastBody("POST", "v1/merchant/3/validateCoupon");
    // The ids come from the session and travel as JSON strings; a comparison with the number 11
    // would fail.
    EXPECT_EQ(body["storeID"], "11");
    EXPECT_EQ(body["deviceID"], "7");
    EXPECT_EQ(body["userID"], "2");

    // The next start: the second release fails and alone stays recorded.
    office->clearRequests();
    // The fault covers the whole route, so both releases are answered with 500 and both codes stay
    // recorded. The two requests counted below show that a failure on the first code does not keep
    // the second from being tried.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/3/unblockCoupon=status:500")));
    zt_testing::await(CouponRecoveryHelper::releasePendingCoupons());
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).size(), 2u);
    EXPECT_EQ(CouponRecoveryHelper::getPendingCodes(), (QStringList{"SAVE10", "XMAS"}));
    office->clearFaults();
    zt_testing::await(CouponRecoveryHelper::releasePendingCoupons());
    EXPECT_TRUE(CouponRecoveryHelper::getPendingCodes().isEmpty());
    // Once the last code is released the key itself is removed; no empty list stays behind.
    EXPECT_FALSE(use<zt_core::AppPreference>()->containKey(QStringLiteral("pending_coupon_codes")));
    // Released: the code validates again.
    EXPECT_TRUE(zt_core::isResult(zt_testing::await(coupons->validateCoupon(CouponCodeRequestHelper::buildRequest("SAVE10")))));
    // The validation just above holds the code again, so it is released once more.
    zt_testing::await(coupons->unblock(CouponCodeRequestHelper::buildRequest("SAVE10")));
    zt_testing::await(coupons->unblock(CouponCodeRequestHelper::buildRequest("XMAS")));
}

TEST_F(RodiUseCasesIITest, OfTwoReleasedCodesTheFailingSecondAloneStays) {
    CouponRecoveryHelper::recordFromDiscounts({couponDiscount("1", "AAA"), couponDiscount("2", "BBB")});
    // The first release is answered late; the second arrives once that answer
    // is in, by which time the route refuses.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/3/unblockCoupon=delay:100")));
    // The task starts here without being awaited, and sends the codes one after the other. The
    // delay keeps AAA's request open while the test swaps the fault: AAA then succeeds and BBB
    // meets the 500. Swapped before the first request arrived, the fault would hit both codes;
    // swapped after the second, neither.
    auto releasing = CouponRecoveryHelper::releasePendingCoupons();
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).size() == 1; }));
    office->clearFaults();
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/3/unblockCoupon=status:500")));
    // A task can be moved but not copied, so it is handed over here and not used again.
    zt_testing::await(std::move(releasing));
    office->clearFaults();
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).size(), 2u);
    EXPECT_EQ(CouponRecoveryHelper::getPendingCodes(), QStringList{"BBB"});
}

TEST_F(RodiUseCasesIITest, ANonListPendingValueReadsAsNoneAndIsLeftAlone) {
    // A bare string is stored where the helper expects a list. The reader takes that as no codes,
    // so the release finds nothing to send and neither rewrites nor removes the value.
    use<zt_core::AppPreference>()->putString(QStringLiteral("pending_coupon_codes"), QStringLiteral("SAVE10"));
    EXPECT_TRUE(CouponRecoveryHelper::getPendingCodes().isEmpty());
    zt_testing::await(CouponRecoveryHelper::releasePendingCoupons());
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).empty());
    EXPECT_EQ(use<zt_core::AppPreference>()->getString(QStringLiteral("pending_coupon_codes")), QStringLiteral("SAVE10"));
}

namespace {

// The order reference and the wallet type together form the key of the stored revert: order OR11-5
// with coins becomes "OR11-5:coins". Tests vary the order and the amount, and clear the wallet
// type to reach the other wallet.
zt_core::NectorRedemptionRequest coinsRedemption(const char* order, double amount) {
    zt_core::NectorRedemptionRequest r;
    r.action = QStringLiteral("perform");
    r.walletType = QStringLiteral("coins");
    r.mobile = QStringLiteral("9876543210");
    r.amount = amount;
    r.otp = QStringLiteral("4829");
    r.referenceOrderId = QString::fromLatin1(order);
    return r;
}

}  // namespace

// A successful redemption stores the request that would undo it, one row per order and wallet.
// Amounts of 10 and 25 from coins and 5 without a wallet type therefore leave two rows, not three.
TEST_F(RodiUseCasesIITest, ARedemptionLeavesOneRevertWhichTheReplaySendsAndAFailedOneStays) {
    auto redeem = use<PerformNectorRedemptionUseCase>();
    auto pending = use<zt_database::PendingPaymentDao>();
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(redeem->execute(coinsRedemption("OR11-5", 10)))));
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(redeem->execute(coinsRedemption("OR11-5", 25)))));
    zt_core::NectorRedemptionRequest credit = coinsRedemption("OR11-5", 5);
    // A request without a wallet type counts as credit; its row is found below under the key that
    // ends in ":credit".
    credit.walletType.reset();
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(redeem->execute(credit))));

    const auto reverts = zt_testing::await(pending->getPendingRevertPayments());
    ASSERT_EQ(reverts.size(), 2u);
    for (const auto& row : reverts) {
        SCOPED_TRACE(row.externalTxnReferenceId.toStdString());
        EXPECT_EQ(row.paymentType, QStringLiteral("nector"));
        EXPECT_EQ(row.orderId, QStringLiteral("OR11-5"));
        // ASSERT comes before the payload is read, because it is optional and the next checks
        // dereference it.
        ASSERT_TRUE(row.requestPayload);
        // Stored without the one-time password: the revert needs none.
        EXPECT_FALSE(row.requestPayload->contains(QStringLiteral("otp")));
        // The search is made in the serialised text, so it holds only while the payload is written
        // compactly, without a blank after the colon.
        EXPECT_TRUE(row.requestPayload->contains(QStringLiteral("\"action\":\"revert\"")));
    }
    const auto coins = zt_testing::await(pending->getPendingPaymentByReferenceId(QStringLiteral("OR11-5:coins")));
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->amount, 25);  // the later redemption replaced the first
    EXPECT_TRUE(zt_testing::await(pending->getPendingPaymentByReferenceId(QStringLiteral("OR11-5:credit"))));

    // A failed send keeps the revert for the next start.
    office->clearRequests();
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/3/nector-redemption=status:500")));
    // Both rows are sent although the route answers 500, so one failure does not end the replay,
    // and a row is deleted only after its own send has succeeded.
    zt_testing::await(use<NectorRevertQueue>()->replayPending());
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/nector-redemption")).size(), 2u);
    EXPECT_EQ(zt_testing::await(pending->getPendingRevertPayments()).size(), 2u);
    office->clearFaults();

    // Removing the coins tender sends its revert alone.
    office->clearRequests();
    // The flag chooses the wallet: with true the coins revert is sent and its row deleted, while
    // the credit row waits for the replay below.
    zt_testing::await(use<NectorRevertQueue>()->revertForTender(QStringLiteral("OR11-5"), true));
    const zt_core::Json sent = lastBody("POST", "v1/merchant/3/nector-redemption");
    EXPECT_EQ(sent["action"], "revert");
    EXPECT_EQ(sent["wallet_type"], "coins");
    EXPECT_FALSE(sent.contains("otp"));
    EXPECT_FALSE(zt_testing::await(pending->getPendingPaymentByReferenceId(QStringLiteral("OR11-5:coins"))));

    // The next start sends what is left.
    zt_testing::await(use<NectorRevertQueue>()->replayPending());
    EXPECT_TRUE(zt_testing::await(pending->getPendingRevertPayments()).empty());
}

// The revert and a card payment lie in the same table under the same order. The clean-up has to
// select by kind as well as by order; deleting by order alone would also take TXN-1.
TEST_F(RodiUseCasesIITest, SavingTheOrderDropsItsRevertsButNotItsTerminalPayments) {
    auto pending = use<zt_database::PendingPaymentDao>();
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<PerformNectorRedemptionUseCase>()->execute(coinsRedemption("OR11-8", 10)))));
    zt_testing::await(pending->insertPendingPayment(zt_database::PendingPaymentEntityCompanion::insert(
        QStringLiteral("TXN-1"), QStringLiteral("CARD"), QStringLiteral("PINELABS"), 120, QStringLiteral("OR11-8"))));
    zt_testing::await(use<NectorRevertQueue>()->clearForOrder(QStringLiteral("OR11-8")));
    EXPECT_TRUE(zt_testing::await(pending->getPendingRevertPayments()).empty());
    EXPECT_TRUE(zt_testing::await(pending->getPendingPaymentByReferenceId(QStringLiteral("TXN-1"))));
    // One row in the whole table shows that the revert is deleted and not just left out by the
    // query for pending reverts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pending_payment_entity"), 1);
}

TEST_F(RodiUseCasesIITest, AStoreWithoutCrmDetailsHasNoPointsProgramme) {
    office->state().loyaltyProgramme = false;
    const auto points = zt_testing::await(use<GetLoyaltyStorePointsUseCase>()->getLoyaltyStorePoints());
    // A store without a programme and an unknown customer are both answered as results, with
    // programme id -1 and with 0 points. A caller that looks for an error alone will notice
    // neither.
    ASSERT_TRUE(zt_core::isResult(points));
    const LoyaltyPoints& programme = std::get<zt_core::Result<LoyaltyPoints>>(points).data;
    EXPECT_EQ(office->requests("GET", QStringLiteral("v1/merchant/11/getStoreInfo")).size(), 1u);
    EXPECT_EQ(programme.loyaltyId, -1);
    const auto nobody = zt_testing::await(use<GetLoyaltyPointsOfCustomerUseCase>()->getLoyaltyPointsOfCustomer("9111111111"));
    ASSERT_TRUE(zt_core::isResult(nobody));
    EXPECT_EQ(std::get<zt_core::Result<CustomerLoyaltyPoints>>(nobody).data.points, 0);
}

TEST_F(RodiUseCasesIITest, DownloadsTakeTheirNameFromTheServerAsABaseName) {
    // This is a reference into the simulator's state, so entries added later in the test are
    // served as well. An entry holds the status, the content type, the content disposition and the
    // body.
    auto& files = office->state().downloads;
    // The filename* form is percent-encoded UTF-8: %20 has to come out as the blank in "Sales
    // Report.csv".
    files["r1"] = {200, "text/csv; charset=utf-8", "attachment; filename*=UTF-8''Sales%20Report.csv", "a,b\n1,2\n"};
    // Characters that cannot stand in a file name become underscores: the colon turns "a:b.pdf"
    // into "a_b.pdf", and the slashes of r4 turn "../../evil.sh" into ".._.._evil.sh".
    files["r2"] = {200, "application/pdf", "attachment; filename=\"a:b.pdf\"", "%PDF-1.4"};
    files["r3"] = {200, "text/csv; charset=utf-8", "", "x\n"};
    files["r4"] = {200, "application/octet-stream", "attachment; filename=\"../../evil.sh\"", "#!"};
    files["gone"] = {404, "application/json", "", "{}"};
    // r3 comes without a name from the server. The preferred name is then used, and if that is
    // empty too, the last part of the address; in both cases ".csv" is added from the content
    // type.
    const struct {
        const char* file;
        const char* preferred;
        const char* savedAs;
    } cases[] = {
        {"r1", "", "Sales Report.csv"},
        {"r2", "", "a_b.pdf"},
        {"r3", "report", "report.csv"},
        {"r3", "", "r3.csv"},  // the address's last segment, with the type's extension
        {"r4", "", ".._.._evil.sh"},  // a path from the server never leaves the folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savedAs);
        std::vector<double> progress;
        const QString path = zt_testing::await(zt_core::DownloadHelper::downloadFile(
            fileUrl(c.file), QString::fromLatin1(c.preferred), [&](double share) { progress.push_back(share); }));
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromUtf8(c.savedAs));
        // The parent folder is compared as well as the name, so a name that led out of the
        // downloads folder would fail here.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(platform->downloadsFolder()).absoluteFilePath());
        EXPECT_EQ(fileBytes(path), files[QString::fromLatin1(c.file)].body);
        // The callback may run any number of times; what counts is that it ran and that the last
        // share reported is the whole, 1.0.
        ASSERT_FALSE(progress.empty());
        EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    }
    // A file of that name is already there (the user's own): the download
    // gets a name of its own and the user's file stays as it was.
    const QString mine = QDir(platform->downloadsFolder()).filePath(QStringLiteral("Sales Report.csv"));
    {
        // Truncate replaces the copy that r1 left under this name in the loop above. The block
        // closes the file, so its bytes are written before the next download looks for a free
        // name.
        QFile own(mine);
        ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
        own.write("mine");
    }
    // The number goes before the extension and starts at 2, since the plain name counts as the
    // first. Each download leaves its file in place, so the next takes 3, and the empty one below
    // takes 4.
    for (const char* savedAs : {"Sales Report (2).csv", "Sales Report (3).csv"}) {
        const QString again = zt_testing::await(zt_core::DownloadHelper::downloadFile(fileUrl("r1"), QString()));
        EXPECT_EQ(QFileInfo(again).fileName(), QString::fromLatin1(savedAs));
        EXPECT_EQ(fileBytes(again), files[QStringLiteral("r1")].body);
    }
    EXPECT_EQ(fileBytes(mine), QByteArray("mine"));
    // A 200 without a body still leaves a file, a fresh one as well.
    files["empty"] = {200, "text/csv; charset=utf-8", "attachment; filename=\"Sales Report.csv\"", ""};
    const QString empty = zt_testing::await(zt_core::DownloadHelper::downloadFile(fileUrl("empty"), QString()));
    EXPECT_EQ(QFileInfo(empty).fileName(), QStringLiteral("Sales Report (4).csv"));
    EXPECT_EQ(fileBytes(empty), QByteArray());
    EXPECT_EQ(fileBytes(mine), QByteArray("mine"));
    try {
        zt_testing::await(zt_core::DownloadHelper::downloadFile(fileUrl("gone"), QString()));
        ADD_FAILURE() << "a 404 must fail";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Failed to download file (HTTP 404)");
    }
    // downloadBytes reports a failure as an empty optional, where downloadFile throws. An address
    // that is not a web address gives no value either.
    EXPECT_EQ(zt_testing::await(zt_core::DownloadHelper::downloadBytes(fileUrl("r2"))), QByteArray("%PDF-1.4"));
    EXPECT_EQ(zt_testing::await(zt_core::DownloadHelper::downloadBytes(fileUrl("gone"))), std::nullopt);
    EXPECT_EQ(zt_testing::await(zt_core::DownloadHelper::downloadBytes(QStringLiteral("file:///etc/passwd"))), std::nullopt);
    // Only http and https are opened, and nothing is launched from here.
    EXPECT_EQ(zt_core::DownloadHelper::downloadAndOpen(fileUrl("r1")).action, zt_core::DownloadAction::openedInBrowser);
    EXPECT_EQ(zt_core::DownloadHelper::downloadAndOpen(QStringLiteral("ftp://127.0.0.1/x")).action,
              zt_core::DownloadAction::failed);
    EXPECT_EQ(zt_core::DownloadHelper::downloadAndOpen(QStringLiteral("javascript:alert(1)")).action,
              zt_core::DownloadAction::failed);
    // One entry shows that the ftp and javascript addresses failed before the platform was asked
    // to open anything.
    EXPECT_EQ(platform->openedUrls, QStringList{fileUrl("r1")});
}

TEST_F(RodiUseCasesIITest, APdfIsSavedUnderTheProductFolder) {
    // The slash in the suggested name becomes an underscore, so "../invoice.pdf" is stored inside
    // the folder as ".._invoice.pdf" and not one level above it.
    const std::optional<QString> path = zt_core::DownloadHelper::savePdf("%PDF-1.4", QStringLiteral("../invoice.pdf"));
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).dir().dirName(), QStringLiteral("SELLORY"));
    EXPECT_EQ(QFileInfo(*path).fileName(), QStringLiteral(".._invoice.pdf"));
    // Empty content gives no path, so a caller must test the optional before using it.
    EXPECT_EQ(zt_core::DownloadHelper::savePdf(QByteArray(), QStringLiteral("empty.pdf")), std::nullopt);
}

TEST_F(RodiUseCasesIITest, DayCallsGoToTheStoreAndAFailedOneLeavesTheLocalDayAlone) {
    auto days = use<DayInfoUseCase>();
    const auto none = zt_testing::await(days->getOpenDayInfo());
    ASSERT_TRUE(zt_core::isResult(none));
    // Having no open day is a successful answer that holds an empty optional, not an error; the
    // two have to be tested separately.
    EXPECT_FALSE(std::get<zt_core::Result<std::optional<zt_core::DaysInfoDto>>>(none).data);

    zt_core::StoreDayRequest request;
    request.posDate = QStringLiteral("2026-12-16");
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/11/day/open=status:500")));
    const auto refused = zt_testing::await(days->openDay(request));
    EXPECT_FALSE(zt_core::isResult(refused));
    office->clearFaults();
    // The day holder writes locally only after the server accepted: nothing here.
    const auto still = zt_testing::await(days->getOpenDayInfo());
    EXPECT_FALSE(std::get<zt_core::Result<std::optional<zt_core::DaysInfoDto>>>(still).data);
    // Counting the rows shows that nothing was written at all, which is more than the use case
    // reporting no open day.
    EXPECT_EQ(count("SELECT COUNT(*) FROM days_info_entity"), 0);
    // One request means that the refused call did reach the server and was not repeated.
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/11/day/open")).size(), 1u);
}

namespace {

// Grants exactly the keys given.
class KeysGranted : public zt_auth::VerifyEmployeePermissionUseCase {
public:
    // The base is built with null because the overridden call answers from the list and does not
    // use the base's own work.
    explicit KeysGranted(QStringList keys) : zt_auth::VerifyEmployeePermissionUseCase(nullptr), keys_(std::move(keys)) {}
    QCoro::Task<zt_core::Resource<bool>> call(std::optional<qint64>, QString key) override {
        // The key is noted before the answer is given, so a test can tell a refused permission
        // from one that was not asked for.
        asked << key;
        co_return zt_core::Result<bool>{keys_.contains(key)};
    }
    QStringList asked;

private:
    QStringList keys_;
};

}  // namespace

TEST_F(RodiUseCasesIITest, TheRevertOptionNeedsManageRevertDayWhenAUserIsGiven) {
    zt_core::DaysInfoDto day;
    day.ID = 1;
    day.dayID = QStringLiteral("D1");
    day.posDate = QStringLiteral("2026-12-15");
    day.openingUser = QStringLiteral("Admin");
    day.isValid = 1;
    // The stored day is the one before the date passed below. That state alone allows the revert,
    // so the three cases differ only in the user and the permission.
    zt_testing::await(use<zt_data_source::DaysInfoRepository>()->insertDaysFromNetwork({day}));
    auto days = use<DayInfoUseCase>();
    const struct {
        QStringList granted;
        std::optional<qint64> user;
        bool offered;
    } cases[] = {
        {{}, std::nullopt, true},                         // no user: the day rule alone
        {{QStringLiteral("MANAGE_REVERT_DAY")}, 2, true},
        {{}, 2, false},
    };
    // A new permission object in each round starts with an empty record. Without a user the option
    // is offered and the record must stay empty; with user 2 the key is asked once and the granted
    // list decides.
    for (const auto& c : cases) {
        auto permissions = std::make_shared<KeysGranted>(c.granted);
        const auto answer = zt_testing::await(
            revertDayOption(days, permissions, QStringLiteral("Open Day"), QStringLiteral("2026-12-16"), c.user));
        ASSERT_TRUE(zt_core::isResult(answer));
        EXPECT_EQ(std::get<zt_core::Result<bool>>(answer).data, c.offered);
        EXPECT_EQ(permissions->asked, c.user ? QStringList{QStringLiteral("MANAGE_REVERT_DAY")} : QStringList{});
    }
}

TEST_F(RodiUseCasesIITest, ExpenseAndStockRequestsCarryTheirFixedFields) {
    const auto orders = zt_testing::await(
        use<GetExpenseOrdersUseCase>()->call(QStringLiteral("5"), QDate(2026, 12, 1), QDate(2026, 12, 16)));
    EXPECT_TRUE(zt_core::isResult(orders));
    // Comparing the serialised text pins the order of the fields as well as their values. Store 11
    // appears inside the source as "STORE_11", and the category stays a string.
    EXPECT_EQ(lastBody("POST", "v1/merchant/3/productExpenseOrderInfoApp").dump(),
              R"({"fromDate":"2026-12-01","toDate":"2026-12-16","source":"STORE_11","vendorID":-1,"categoryID":"5"})");

    const auto categories = zt_testing::await(use<GetExpenseCategoriesUseCase>()->call());
    ASSERT_TRUE(zt_core::isResult(categories));
    const auto& offered = std::get<zt_core::Result<std::vector<zt_core::ExpenseCategoryDto>>>(categories).data;
    // The categories must be the active ones in ascending order. Neighbours are compared, so equal
    // sort values are allowed and the first entry has no partner.
    for (std::size_t i = 0; i < offered.size(); ++i) {
        EXPECT_EQ(offered[i].isActive, 1);
        if (i > 0) {
            EXPECT_LE(offered[i - 1].sortOrder, offered[i].sortOrder);
        }
    }

    // A store id of -1 is sent as the text "ALL", while a real id such as 11 is sent as a number,
    // so the field changes its JSON type.
    zt_testing::await(use<CheckStockInventoryInvoice>()->call(-1, zt_core::Json::array()));
    EXPECT_EQ(lastBody("POST", "v1/merchant/3/checkStockInventoryForInvoice")["storeID"], "ALL");
    zt_testing::await(use<CheckStockInventoryInvoice>()->call(11, zt_core::Json::array()));
    EXPECT_EQ(lastBody("POST", "v1/merchant/3/checkStockInventoryForInvoice")["storeID"], 11);
}

// ---- the sale helpers on a billing screen's stand-in state holders ----

namespace {

// Records the discount events and, while confirms is true and a state is set, takes over the new
// list and signals it at once. With confirms false the event stays unanswered, which is how a test
// reaches the path where the helper's wait runs out.
class FakeCart : public CartPort {
public:
    std::optional<rodi::CartItemState> cartItemState() const override { return state; }
    std::optional<QString> currentOrderId() const override { return orderId; }
    void add(rodi::ApplyDiscountEvent2 event) override {
        events.push_back(event);
        if (confirms && state) {
            // The list is replaced before the signal goes out, because a directly connected
            // listener runs inside the emit and reads the state there.
            state->appliedDiscounts2 = event.discounts;
            emit stateChanged();
        }
    }
    std::optional<rodi::CartItemState> state;
    std::optional<QString> orderId;
    bool confirms = true;  // false: the cart never answers the event
    std::vector<rodi::ApplyDiscountEvent2> events;
};

// Starts at a total of 100 and answers a calculation with 90, so the total in a held order tells
// whether it was taken before or after the recalculation.
class FakePricedView : public PricedViewPort {
public:
    zt_core::AmountDetail amountDetail() const override { return detail; }
    quint64 stateVersion() const override { return version; }
    QCoro::Task<void> calculateCart(CalculateCartRequest request) override {
        requests.push_back(request);
        detail = zt_core::AmountDetail::amount(90);
        // The amount and the version change before the signal, so a listener that reads either
        // finds the new value.
        ++version;
        emit stateChanged();
        co_return;
    }
    zt_core::AmountDetail detail = zt_core::AmountDetail::amount(100);
    quint64 version = 0;
    std::vector<CalculateCartRequest> requests;
};

class FakeOrders : public OrderCreationPort {
public:
    void holdOrder(HoldOrderRequest request) override { held.push_back(std::move(request)); }
    std::vector<HoldOrderRequest> held;
};

class FakeCustomer : public SelectedCustomerPort {
public:
    std::optional<zt_core::SelectedCustomer> current() const override { return customer; }
    std::optional<zt_core::SelectedCustomer> customer;
};

// UI waits stepped by the test.
class SteppedUiTimers : public zt_widgets::UiTimers {
public:
    // The due time is absolute: a wait of 500 asked for when now is 200 is due at 700. The
    // QPointer turns null when its owner is destroyed, and the action is then dropped instead of
    // run.
    void singleShot(QObject* owner, int ms, std::function<void()> action) override {
        pending.push_back({QPointer<QObject>(owner), now + ms, std::move(action)});
    }
    // The waits are moved aside first because an action may ask for another wait, which would grow
    // the list during the loop. With waits due at 300 and 500, advance(300) runs the first and
    // puts the second back. A wait added by an action runs at a later advance at the earliest.
    void advance(int ms) {
        now += ms;
        auto due = std::move(pending);
        // The content of a moved-from vector is unspecified, so it is emptied before anything is
        // put back.
        pending.clear();
        for (auto& p : due) {
            if (p.at <= now) {
                if (p.owner) p.action();
            } else {
                pending.push_back(std::move(p));
            }
        }
    }
    struct Pending {
        QPointer<QObject> owner;
        int at;
        std::function<void()> action;
    };
    int now = 0;
    std::vector<Pending> pending;
};

// One line is enough for the cart to count as filled; the sale tests do not look at its product.
zt_core::CartItem cartLine() {
    zt_core::CartItem item;
    item.productId = 5;
    item.qty = 1;
    return item;
}

}  // namespace

// The ports are members handed to the billing page by pointer in openBilling. A test changes
// cart.state, cart.confirms or the customer on the member, and the helper under test sees the
// change through the page.
class SaleHelpersTest : public RodiUseCasesIITest {
protected:
    void SetUp() override {
        RodiUseCasesIITest::SetUp();
        downloadStaff();
        // Nobody on the demo staff holds the hold restriction.
        zt_core::PermissionDTO permission;
        permission.permissionID = 77;
        permission.permissionName = QStringLiteral("DISABLE_HOLD_ORDER");
        permission.displayName = QStringLiteral("Disable hold order");
        permission.permissionForOrg = QStringLiteral("store");
        permission.isActive = 0;
        zt_testing::await(use<zt_data_source::UserRepository>()->insertPermissions({permission}));
        // With these timers installed nothing timed through UiTimers runs until a test calls
        // advance, so a time-out happens at a chosen point and costs no real waiting.
        timers = std::make_shared<SteppedUiTimers>();
        zt_widgets::setUiTimersForTesting(timers);
        // clock() returns a reference to a replaceable function. It is held at 10:30 so that a
        // slot in the evening is outside its hours whenever the tests run.
        SlotDiscountPaymentGuardHelper::clock() = [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 30)); };
    }
    void TearDown() override {
        // The clock and the timers are process-wide, so the real ones are put back; otherwise
        // later tests would go on with the fixed time.
        SlotDiscountPaymentGuardHelper::clock() = [] { return QDateTime::currentDateTime(); };
        zt_widgets::setUiTimersForTesting(nullptr);
        SignInRoadTest::TearDown();
    }
    // Signs in, pushes a page as the billing route and attaches the ports, which has to happen
    // before a helper is called with that page. With withLines false the cart has no state at all,
    // which is not the same as a state with an empty list of lines.
    QWidget* openBilling(bool withLines = true) {
        showSignInRoot();
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        page = new QWidget;
        page->setObjectName(QStringLiteral("billingHost"));
        navigator().pushPage(page, QStringLiteral("/billing"));
        if (withLines) {
            cart.state = rodi::CartItemState{};
            cart.state->lines = {cartLine()};
            // This id is expected again in the event that drops the coupons, which shows that the
            // loyalty choice survives the change of discounts.
            cart.state->loyaltyId = 4;
            cart.state->loyaltyPoints = 20;
        }
        attachSalePorts(page, {&cart, &priced, &customer, &orders});
        QCoreApplication::processEvents();
        return page;
    }
    QWidget* shownDialog(const char* name) const { return visibleOverlay(name); }
    // A button matches by its object name or by its ztRole property. Hidden ones are skipped, and
    // of several matches the last is clicked. A failed ASSERT leaves this helper alone, so the
    // calling test goes on.
    void press(const char* name) {
        QPushButton* button = nullptr;
        for (QPushButton* b : scope->findChildren<QPushButton*>()) {
            const bool named = b->objectName() == QLatin1String(name) || b->property("ztRole").toString() == QLatin1String(name);
            if (named && b->isVisible()) button = b;
        }
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    FakeCart cart;
    FakePricedView priced;
    FakeCustomer customer;
    FakeOrders orders;
    QWidget* page = nullptr;
    std::shared_ptr<SteppedUiTimers> timers;
};

TEST_F(SaleHelpersTest, AnEmptyCartIsNotHeldAndNoPromptIsShown) {
    openBilling(false);
    // The call is awaited directly because no dialog is expected: the missing cart is noticed
    // first, answered with false and explained in a snack bar.
    EXPECT_FALSE(zt_testing::await(HoldOrderHelper::handleHoldOrder(page, BillingMode::sale, false)));
    EXPECT_TRUE(snackBars().contains(QStringLiteral("No cart items available")));
    EXPECT_EQ(shownDialog("permissionAuthDialog"), nullptr);
    EXPECT_TRUE(orders.held.empty());
}

TEST_F(SaleHelpersTest, ACartWithoutCouponsIsHeldAtOnceInItsModesTransactionType) {
    openBilling();
    cart.orderId = QStringLiteral("TMP-3");
    customer.customer = zt_core::SelectedCustomer{};
    customer.customer->id = 41;
    cart.state->appliedDiscounts2 = {couponDiscount("8", "   ")};  // a blank code is no coupon
    // With no coupon to release there is no dialog, no cart event and no recalculation, so the
    // total stays 100. The discount with the blank code is still part of the held order.
    EXPECT_TRUE(zt_testing::await(HoldOrderHelper::handleHoldOrder(page, BillingMode::salesQuotation, true)));
    ASSERT_EQ(orders.held.size(), 1u);
    const HoldOrderRequest& held = orders.held.front();
    EXPECT_EQ(held.transactionType, OrderTransactionType::salesQuotation);
    EXPECT_EQ(held.orderId, QStringLiteral("TMP-3"));
    EXPECT_TRUE(held.passThrough);
    EXPECT_EQ(held.customer->id, 41);
    EXPECT_EQ(held.discounts.size(), 1u);
    EXPECT_EQ(held.amountDetail.total(), 100);
    EXPECT_TRUE(priced.requests.empty());
    EXPECT_TRUE(cart.events.empty());
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).empty());
}

TEST_F(SaleHelpersTest, CouponsAreAnnouncedReleasedOnceAndDroppedBeforeTheHold) {
    openBilling();
    cart.state->appliedDiscounts2 = {couponDiscount("1", " Save10 "), couponDiscount("2", "SAVE10"),
                                     couponDiscount("3", "")};
    // The task runs as far as the dialog and waits there for the user. Awaiting it before the
    // button is pressed would not return, so it is kept and awaited afterwards.
    auto holding = HoldOrderHelper::handleHoldOrder(page, BillingMode::sale, false);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownDialog("confirmDialog") != nullptr; }));
    QWidget* dialog = shownDialog("confirmDialog");
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmTitle"))->text(), QStringLiteral("Coupons Applied"));
    // The message counts discounts that carry a coupon, not distinct codes: two spellings of one
    // code are announced as 2, and the third discount has no code and is not counted.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmMessage"))->text(),
              QStringLiteral("You have 2 coupon(s) applied to this order."));
    scope->grab().save(screenshotPath("hold_coupons_dialog.png"));
    press("confirmConfirm");
    EXPECT_TRUE(zt_testing::await(std::move(holding)));

    const auto released = office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon"));
    // Trimmed and compared without case, the two spellings are one code. It is released once, in
    // the first spelling without its blanks: "Save10".
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(zt_core::Json::parse(released.front().body.toStdString())["couponCode"], "Save10");
    ASSERT_EQ(cart.events.size(), 1u);
    EXPECT_EQ(cart.events.front().discounts.size(), 1u);  // the blank code stays
    EXPECT_EQ(cart.events.front().loyaltyId, 4);
    ASSERT_EQ(priced.requests.size(), 1u);
    // The hold comes last, after the release, the cart's new discount list and the recalculation.
    // An order built earlier would still carry both coupons and the total of 100.
    ASSERT_EQ(orders.held.size(), 1u);
    EXPECT_EQ(orders.held.front().discounts.size(), 1u);
    EXPECT_EQ(orders.held.front().amountDetail.total(), 90);  // after the recalculation
    // A plain sale is held without a transaction type, while the quotation above names its own; an
    // empty value here does not mean that the mode was lost.
    EXPECT_EQ(orders.held.front().transactionType, std::nullopt);
}

TEST_F(SaleHelpersTest, CancellingTheCouponPromptLeavesTheCartAsItWas) {
    openBilling();
    cart.state->appliedDiscounts2 = {couponDiscount("1", "SAVE10")};
    auto holding = HoldOrderHelper::handleHoldOrder(page, BillingMode::sale, false);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownDialog("confirmDialog") != nullptr; }));
    press("confirmCancel");
    // The prompt comes before the first change, so cancelling has nothing to undo: the codes stay
    // held on the back office and the cart keeps its discounts.
    EXPECT_FALSE(zt_testing::await(std::move(holding)));
    EXPECT_TRUE(cart.events.empty());
    EXPECT_TRUE(orders.held.empty());
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).empty());
}

TEST_F(SaleHelpersTest, ExpiredSlotDiscountsAreRemovedAndPaymentWaitsEvenWithoutTheCartsConfirmation) {
    openBilling();
    auto evening = std::make_shared<zt_core::OrderDiscount>();
    evening->id = QStringLiteral("9");
    evening->name = QStringLiteral(" Happy Hour ");
    evening->couponCode = QStringLiteral("HH");
    evening->isVoucherEnabled = true;
    // The slot runs from 17:00 to 19:00 and the fixture's clock stands at 10:30, so this discount
    // is outside its hours.
    evening->slotInfo = std::vector<zt_core::DiscountSlotInfo>{{3, QStringLiteral("17:00"), QStringLiteral("19:00")}};
    // The copy shares the slot and so has expired too, but it carries no coupon. Two discounts are
    // removed with a single release call, and the third, which has no slot, stays.
    auto plain = std::make_shared<zt_core::OrderDiscount>(*evening);
    plain->id = QStringLiteral("10");
    plain->name = QStringLiteral("Early bird");
    plain->isVoucherEnabled = false;  // not a coupon: no server call
    plain->couponCode.reset();
    cart.state->appliedDiscounts2 = {evening, plain, couponDiscount("11", "KEEP")};
    cart.confirms = false;
    auto guarding = SlotDiscountPaymentGuardHelper::ensureValidForPayment(page);
    // A waiting timer shows that the guard has sent its event and now waits for the cart, with the
    // time-out as the other way on. Time may be advanced only from here; earlier there would be no
    // wait to end.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !timers->pending.empty(); }));
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).size(), 1u);
    EXPECT_EQ(shownDialog("expiredDiscountDialog"), nullptr);
    timers->advance(SlotDiscountPaymentGuardHelper::kConfirmWaitMs);  // the cart never confirmed
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownDialog("expiredDiscountDialog") != nullptr; }));
    QWidget* dialog = shownDialog("expiredDiscountDialog");
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("expiredDiscountDialogMessage"))->text(),
              QStringLiteral("2 time-based discounts are no longer available and were removed from the cart. Please "
                             "review the updated total before continuing."));
    scope->grab().save(screenshotPath("expired_discount_dialog.png"));
    press("expiredDiscountDialogReview");
    // The answer stays false even after the user has confirmed the dialog, so payment does not
    // open on a total that has just changed and must be started again.
    EXPECT_FALSE(zt_testing::await(std::move(guarding)));
    ASSERT_EQ(cart.events.size(), 1u);
    EXPECT_EQ(cart.events.front().discounts.size(), 1u);
    EXPECT_EQ(cart.events.front().discounts.front()->id, QStringLiteral("11"));
}

TEST_F(SaleHelpersTest, NothingExpiredLetsPaymentOpen) {
    openBilling();
    cart.state->appliedDiscounts2 = {couponDiscount("11", "KEEP")};
    // A discount without a slot cannot be outside its hours. The guard then sends no event and
    // shows no dialog, so it can be awaited directly.
    EXPECT_TRUE(zt_testing::await(SlotDiscountPaymentGuardHelper::ensureValidForPayment(page)));
    EXPECT_TRUE(cart.events.empty());
}

TEST_F(SaleHelpersTest, ProformaGuardStripsRuntimeCustomDiscountsAfterTheReview) {
    openBilling();
    rodi::CartItemState state = *cart.state;
    // Both discounts have a blank code and differ in their id alone: the one with -3 is stripped
    // and the one with 12 stays.
    state.appliedDiscounts2 = {couponDiscount("-3", ""), couponDiscount("12", "")};
    cart.state = state;
    auto guarding = ProformaCustomDiscountGuardHelper::stripCustomDiscountsWithConfirmation(page, state);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownDialog("reviewCartDialog") != nullptr; }));
    scope->grab().save(screenshotPath("review_cart_dialog.png"));
    // The priced view recalculates once the cart has the new list.
    QObject::connect(&cart, &CartPort::stateChanged, &priced, [this] {
        ++priced.version;
        emit priced.stateChanged();
    });
    press("reviewCartDialogReview");
    EXPECT_TRUE(zt_testing::await(std::move(guarding)));
    ASSERT_EQ(cart.events.size(), 1u);
    ASSERT_EQ(cart.events.front().discounts.size(), 1u);
    EXPECT_EQ(cart.events.front().discounts.front()->id, QStringLiteral("12"));
    // Without a custom discount there is no dialog.
    state.appliedDiscounts2 = {couponDiscount("12", "")};
    EXPECT_TRUE(zt_testing::await(ProformaCustomDiscountGuardHelper::stripCustomDiscountsWithConfirmation(page, state)));
}

TEST_F(SaleHelpersTest, ReportsExportToTheDownloadsFolderAndOpenThroughThePlatform) {
    openBilling(false);
    QDir().mkpath(platform->downloadsFolder());
    const std::optional<QString> path = ReportExporter::exportCsv(
        page, {QStringLiteral("Name"), QStringLiteral("Qty")}, QStringLiteral("product_sales_report"),
        {{QStringLiteral("Tea"), qint64(2)}}, std::nullopt, {QStringLiteral("Product Sales"), QStringLiteral("Date: x")});
    ASSERT_TRUE(path);
    EXPECT_TRUE(QFileInfo(*path).fileName().startsWith(QStringLiteral("product_sales_report_")));
    // The title lines come first, then an empty line, the column names and the rows. The whole
    // number 2 is written without decimals or quotes.
    EXPECT_EQ(fileBytes(*path), QByteArray("Product Sales\nDate: x\n\nName,Qty\nTea,2\n"));
    EXPECT_EQ(platform->openedFiles, QStringList{*path});
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Exported to ") + *path));

    // An export without rows gives no path and tells the user so, which a caller must tell apart
    // from a written file.
    EXPECT_EQ(ReportExporter::exportStockMovementCsv(page, {}, {}), std::nullopt);
    EXPECT_TRUE(snackBars().contains(QStringLiteral("No data to export")));
}

TEST_F(SaleHelpersTest, PaymentNamesComeFromTheCatalogueOrTheKey) {
    openBilling(false);
    // A known key takes its name from the catalogue. An unknown one takes the fallback, or the key
    // itself when there is none: SOMETHING_NEW stays as it is or becomes "Gift card". Its icon is
    // then the one cash has. A null icon in a row means that the icon is not compared.
    const struct {
        const char* key;
        std::optional<QString> fallback;
        const char* name;
        const char* icon;
    } cases[] = {
        {"AANI_PAY", std::nullopt, "AaniPay", "assets/svg/aani.svg"},
        {"NETWORK_PAYMENT_AANI_PAY", std::nullopt, "AaniPay", nullptr},  // the key list has no network alias of it
        {"NPCI", std::nullopt, "NPCI", "assets/svg/npci.svg"},
        {"NETWORK_PAYMENT_NPCI", std::nullopt, "NPCI", "assets/svg/npci.svg"},
        {"PAYMENT_CASH", std::nullopt, "Cash", "assets/svg/universal_currency.svg"},
        {"PAYMENT_CREDIT", std::nullopt, "Credit Sale", "assets/svg/credit_sale_icon.svg"},
        {"SOMETHING_NEW", std::nullopt, "SOMETHING_NEW", "assets/svg/universal_currency.svg"},
        {"SOMETHING_NEW", QStringLiteral("Gift card"), "Gift card", "assets/svg/universal_currency.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(DisplayPaymentUtils::displayName(page, QString::fromLatin1(c.key), c.fallback), QString::fromLatin1(c.name));
        if (c.icon) {
            EXPECT_EQ(DisplayPaymentUtils::icon(QString::fromLatin1(c.key)), QString::fromLatin1(c.icon));
        }
    }
    // The type is added in brackets only when it is not empty, so a card without one does not show
    // an empty pair.
    EXPECT_EQ(DisplayPaymentUtils::displayNameWithType(page, "PAYMENT_CARD", QStringLiteral("VISA")), QStringLiteral("Card (VISA)"));
    EXPECT_EQ(DisplayPaymentUtils::displayNameWithType(page, "PAYMENT_CARD", QString()), QStringLiteral("Card"));
    EXPECT_EQ(StringUtils::formatDisplayText(QStringLiteral("PAYMENT_CASH")), QStringLiteral("Payment Cash"));
    EXPECT_EQ(StringUtils::formatDisplayText(QStringLiteral("ORDER_RUNNING")), QStringLiteral("Order Running"));
    // Each underscore becomes one blank, so the double one leaves two blanks; the empty part
    // between them is not dropped.
    EXPECT_EQ(StringUtils::formatDisplayText(QStringLiteral("A__B")), QStringLiteral("A  B"));
    EXPECT_EQ(StringUtils::formatDisplayText(QString()), QString());
    // A widget outside every localisation scope has no catalogue.
    QWidget loose;
    EXPECT_THROW(LocaleContext::locale(&loose), std::logic_error);
    // The page finds its catalogue because it was pushed under the application's navigator.
    // Helpers that show text therefore need a widget that is already in that tree.
    EXPECT_NE(LocaleContext::locale(page), nullptr);
}

TEST_F(RodiUseCasesIITest, ASalesSummaryWithoutItemsGivesFourTilesOfZero) {
    // A summary without data still gives the four tiles in a fixed order, so the screen can be
    // built by position.
    const SalesSummaryOverViewAndReports tiles = SalesSummaryOverviewAndReportUseCase::tiles({});
    ASSERT_EQ(tiles.size(), 4u);
    const char* keys[] = {"products_sold", "sales", "discount_sales_report_overview", "tax_collected"};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i].key, QString::fromLatin1(keys[i]));
        EXPECT_EQ(tiles[i].value, QStringLiteral("0"));
    }
    EXPECT_FALSE(tiles[0].isAmount);
    zt_core::SalesSummary one;
    one.data.push_back({});
    one.data.front().sales = 1250;
    // The value goes through a decimal format once there is data, so 1250 reads "1250.0", while a
    // tile without data reads plain "0".
    EXPECT_EQ(SalesSummaryOverviewAndReportUseCase::tiles(one)[1].value, QStringLiteral("1250.0"));
}

TEST_F(RodiUseCasesIITest, PrintersAreAddedUnderTheChainAndReadLocally) {
    zt_core::PrinterRequest add;
    add.printerName = QStringLiteral("Kitchen");
    add.deviceID = QStringLiteral("7");
    add.connectionType = QStringLiteral("LAN");
    add.ipAddress = QStringLiteral("127.0.0.1");
    const auto created = zt_testing::await(use<PrinterUseCase>()->callAddPrinterApi(add));
    ASSERT_TRUE(zt_core::isResult(created));
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/createPrinter")).size(), 1u);
    // The back office refuses a printer without its device: the message comes back.
    add.deviceID.clear();
    const auto refused = zt_testing::await(use<PrinterUseCase>()->callAddPrinterApi(add));
    ASSERT_FALSE(zt_core::isResult(refused));
    EXPECT_EQ(std::get<zt_core::Error<zt_core::PrinterResponse>>(refused).code, 400);

    // The list is read from the till's own tables. The creation accepted above does not write
    // there, so the list is still empty.
    const auto none = zt_testing::await(use<PrinterUseCase>()->getAllPrinter());
    ASSERT_TRUE(zt_core::isResult(none));
    EXPECT_TRUE(std::get<zt_core::Result<std::vector<zt_core::PrinterData>>>(none).data.empty());
    EXPECT_TRUE(zt_core::isResult(zt_testing::await(use<PrinterConfigurationUseCase>()->getPrinterConfiguration())));
    // An unknown id is an empty optional here and not an error, unlike the customer lookup above.
    EXPECT_EQ(zt_testing::await(use<PrinterConfigurationUseCase>()->getPrinterConfigurationById(99)), std::nullopt);
    EXPECT_TRUE(zt_core::isResult(zt_testing::await(use<ReceiptSettingUseCase>()->getReceiptSettingData())));
}

TEST_F(RodiUseCasesIITest, DocumentAndReportCallsAreAddressedWithTheChain) {
    // The calls differ in their request and answer types, so each is wrapped in a function without
    // arguments that the loop can run alike.
    const struct {
        const char* name;
        std::function<void()> run;
        const char* path;
    } rows[] = {
        {"GetSalesOrdersUseCase", [] { zt_testing::await(use<GetSalesOrdersUseCase>()->call({})); },
         "v1/merchant/3/salesOrder/getSalesOrders"},
        {"DeleteProformaInvoiceUseCase",
         [] {
             zt_core::DeleteProformaInvoiceRequest request;
             request.proformaInvoiceID = QStringLiteral("PI-1");
             zt_testing::await(use<DeleteProformaInvoiceUseCase>()->call(request));
         },
         "v1/merchant/3/deletePI"},
        {"GetStockMovementUseCase",
         [] {
             zt_testing::await(use<GetStockMovementUseCase>()->call(
                 zt_core::StockMovementRequest::forStore("2026-12-01", "2026-12-16", 11)));
         },
         "v1/merchant/3/stockMovementApp"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        office->clearRequests();
        row.run();
        EXPECT_EQ(office->requests("POST", QString::fromLatin1(row.path)).size(), 1u);
        // The count without a filter must be one too, so a use case that also called another route
        // would fail even if its own route was right.
        EXPECT_EQ(office->requests().size(), 1u);
    }
}

TEST_F(SaleHelpersTest, TheTableViewerOpensOnlyAfterTheAccessCodeAndCannotEdit) {
    openBilling(false);
    zt_core::DeveloperAccessCode::storeCode(*use<zt_core::AppPreference>(), QStringLiteral("7391"));
    zt_core::DeveloperAccessCode::resetSharedForTesting();
    openDatabaseViewerImpl(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownDialog("developerPasswordDialog") != nullptr; }));
    auto* field = shownDialog("developerPasswordDialog")->findChild<QLineEdit*>(QStringLiteral("developerPasswordField"));
    field->setText(QStringLiteral("0000"));
    press("developerPasswordSubmit");
    // A wrong code opens nothing and leaves the dialog in place: the same field pointer is filled
    // a second time just below.
    EXPECT_EQ(scope->findChild<SpecificSqlDbViewer*>(), nullptr);
    field->setText(QStringLiteral("7391"));
    press("developerPasswordSubmit");
    // The viewer loads its table names after it has appeared, so the wait is for the loaded list
    // and not just for the widget.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* viewer = scope->findChild<SpecificSqlDbViewer*>();
        return viewer && viewer->tables().contains(QStringLiteral("customer_entity"));
    }));
    auto* viewer = scope->findChild<SpecificSqlDbViewer*>();
    auto* grid = viewer->findChild<QTableWidget*>(QStringLiteral("databaseViewerRows"));
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // A name the database did not list is never put into a statement.
    zt_testing::await(viewer->showTable(QStringLiteral("customer_entity; DROP TABLE customer_entity")));
    // A table name cannot be bound as a statement parameter, which is why it is checked against
    // the list. No columns shows that nothing was loaded for this name, and the count at the end
    // that the table still exists.
    EXPECT_EQ(grid->columnCount(), 0);
    viewer->findChild<QListWidget*>(QStringLiteral("databaseViewerTables"))
        ->setCurrentRow(static_cast<int>(viewer->tables().indexOf(QStringLiteral("pending_payment_entity"))));
    // Changing the current row starts a load that finishes later, so the header is read only once
    // the grid has columns.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return grid->columnCount() > 0; }));
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("id"));
    scope->grab().save(screenshotPath("database_viewer.png"));
    EXPECT_GT(count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'customer_entity'"), 0);

    // Opened on a table directly; the staff passwords are not shown.
    SpecificSqlDbViewer direct(database(), QStringLiteral("employee_entity"));
    zt_testing::await(direct.load());
    auto* staff = direct.findChild<QTableWidget*>(QStringLiteral("databaseViewerRows"));
    // The loop below needs at least one staff row to have anything to compare, so an empty table
    // ends the test here.
    ASSERT_GT(staff->rowCount(), 0);
    // The column is found by its header because its position depends on the table's definition; -1
    // stays if it is missing.
    int passwordColumn = -1;
    for (int c = 0; c < staff->columnCount(); ++c) {
        if (staff->horizontalHeaderItem(c)->text() == QLatin1String("password")) passwordColumn = c;
    }
    ASSERT_GE(passwordColumn, 0);
    for (int r = 0; r < staff->rowCount(); ++r) {
        const QString shown = staff->item(r, passwordColumn)->text();
        // A stored password appears as four dots whatever its length, and an empty field as NULL,
        // so any other text would be a real value.
        EXPECT_TRUE(shown == QStringLiteral("••••") || shown == QStringLiteral("NULL")) << shown.toStdString();
    }
}

TEST_F(RodiUseCasesIITest, InventoryAndPurchaseCallsAreAddressedWithTheChain) {
    using Resources = std::function<bool()>;
    // The parameter is generic because each row's resource holds another type; the row needs only
    // whether it is a result.
    auto answered = [](const auto& resource) { return zt_core::isResult(resource); };
    const struct {
        const char* name;
        Resources run;
        const char* method;
        const char* path;
    } rows[] = {
        {"StockInUseCase.call", [&] { return answered(zt_testing::await(use<StockInUseCase>()->call({}))); }, "POST",
         "v1/merchant/3/stockTransaction"},
        // The remarks of a transaction the back office does not know: its refusal.
        {"StockInUseCase.stockRemarkValidation",
         [&] {
             // This row succeeds when the expected refusal arrives. get_if gives null for a
             // result, so the pointer is tested before the message is read.
             const auto refused = zt_testing::await(use<StockInUseCase>()->stockRemarkValidation({}));
             const auto* error = std::get_if<zt_core::Error<zt_core::StockRemarkValidationResponse>>(&refused);
             return error && error->message == QStringLiteral("Stock transaction not found");
         },
         "POST", "v1/merchant/3/updateValidationRemarks"},
        {"RequestStocksUseCase", [&] { return answered(zt_testing::await(use<RequestStocksUseCase>()->call({}))); },
         "POST", "v1/merchant/3/stockRequisition"},
        {"PurchaseOrderUseCase.getPurchaseOrders",
         [&] {
             // Terminal 7's orders of today, as the list asks for them.
             zt_core::PurchaseOrderDetailRequest today;
             today.deviceID = QStringLiteral("7");
             today.fromDate = today.toDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
             return answered(zt_testing::await(use<PurchaseOrderUseCase>()->getPurchaseOrders(today)));
         }, "POST",
         "v1/merchant/3/oldPurchaseOrderDetail"},
        // The documents read back by id ask for the demo ones: an unknown id is refused.
        {"PurchaseOrderUseCase.getPurchaseOrderDetail",
         [&] { return answered(zt_testing::await(use<PurchaseOrderUseCase>()->getPurchaseOrderDetail({QStringLiteral("PO-1301"), 2, QStringLiteral("STOCK_IN")}))); }, "POST",
         "v1/merchant/3/purchaseOrderDetail"},
        {"PurchaseOrderUseCase.createPurchaseOrder",
         [&] { return answered(zt_testing::await(use<PurchaseOrderUseCase>()->createPurchaseOrder({}))); }, "POST",
         "v1/merchant/3/purchaseOrder"},
        // An update names the order it replaces: a demo one of the list.
        {"PurchaseOrderUseCase.updatePurchaseOrder",
         [&] {
             zt_core::CreatePurchaseOrderRequest update;
             update.purchaseOrderID = QStringLiteral("PO-1203");
             return answered(zt_testing::await(use<PurchaseOrderUseCase>()->updatePurchaseOrder(update)));
         }, "POST",
         "v1/merchant/3/updatePurchaseOrder"},
        {"StockRequisitionUseCase.getPoStockRequisition",
         [&] { return answered(zt_testing::await(use<StockRequisitionUseCase>()->getPoStockRequisition())); }, "GET",
         "v1/merchant/3/getStockRequisitionsAPP"},
        {"StockRequisitionUseCase.getStockRequisitionDetail",
         [&] { return answered(zt_testing::await(use<StockRequisitionUseCase>()->getStockRequisitionDetail(zt_core::StockRequisitionRequest::typed(QStringLiteral("71"), 2)))); },
         "POST", "v1/merchant/3/getRequisitionInfo"},
        {"StockTransactionUseCase",
         [&] { return answered(zt_testing::await(use<StockTransactionUseCase>()->getStockTransactionDetail(zt_core::StockTransactionRequest::typed(QStringLiteral("801"), 2)))); },
         "POST", "v1/merchant/3/getTransactionDetailsApp"},
        {"VendorBillUseCase", [&] { return answered(zt_testing::await(use<VendorBillUseCase>()->getVendorBillDetail({QStringLiteral("VB-2201")}))); },
         "POST", "v1/merchant/3/getVendorBillDetail"},
        {"GetVendors.getSourceVendors",
         [&] {
             zt_core::SourceVendorRequest request;
             request.sourceID = QStringLiteral("11");
             request.sourceType = QStringLiteral("STORE");
             return answered(zt_testing::await(use<GetVendors>()->getSourceVendors(request)));
         },
         "POST", "v1/merchant/3/getSourceVendorsListApp"},
        {"GetSalesSummaryUseCase",
         [&] { return answered(zt_testing::await(use<GetSalesSummaryUseCase>()->call(3, {}))); }, "POST",
         "v1/merchant/3/getDSR"},
        // A transfer asks the session store's rule; the hubs themselves are local
        // (last, so its body is read below).
        {"GetInventoryHubUseCase (transfer)",
         [&] { return answered(zt_testing::await(use<GetInventoryHubUseCase>()->call(std::nullopt, true))); }, "POST",
         "v1/merchant/3/fetchStockTransferRuleApp"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        office->clearRequests();
        EXPECT_TRUE(row.run());
        // The record is cleared before each row, so these counts belong to this call alone: one
        // request on the named route and one in total.
        EXPECT_EQ(office->requests(row.method, QString::fromLatin1(row.path)).size(), 1u);
        EXPECT_EQ(office->requests().size(), 1u);
    }
    EXPECT_EQ(lastBody("POST", "v1/merchant/3/fetchStockTransferRuleApp")["sourceID"], "11");

    // Without a transfer nothing leaves the till; the vendors are the stored ones.
    office->clearRequests();
    EXPECT_TRUE(zt_core::isResult(zt_testing::await(use<GetInventoryHubUseCase>()->call(std::nullopt, false))));
    EXPECT_TRUE(zt_core::isResult(zt_testing::await(use<GetVendors>()->call())));
    EXPECT_TRUE(zt_core::isResult(zt_testing::await(use<GetSalesSummaryUseCase>()->getLocalSalesSummary({}))));
    EXPECT_TRUE(office->requests().empty());

    const struct {
        const char* text;
        std::optional<qint64> id;
    } users[] = {{"", std::nullopt}, {"12", 12}, {" 7 ", 7}, {"anna", std::nullopt}, {"3.5", std::nullopt}};
    // Only a whole number is taken as a user id, after trimming: " 7 " gives 7, while an empty
    // text, letters and "3.5" give no value.
    for (const auto& u : users) {
        EXPECT_EQ(GetInventoryHubUseCase::userIdOf(QString::fromLatin1(u.text)), u.id) << u.text;
    }
}

TEST_F(RodiUseCasesIITest, UssdBanksAreAskedByBusinessNameAlone) {
    const auto banks = zt_testing::await(use<GetUssdBanksUseCase>()->getUssdPaymentBanksList());
    ASSERT_TRUE(zt_core::isResult(banks));
    const auto& list = std::get<zt_core::Result<std::vector<zt_core::Bank>>>(banks).data;
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().bankPublicId, QStringLiteral("B1"));
    // The text comparison shows that the unset fields are sent as explicit nulls and are not left
    // out of the body.
    EXPECT_EQ(lastBody("POST", "tavoro/tavoro-merchant-api/getBankUSSDPaymentBanks").dump(),
              R"({"businessName":"tavoro","latitude":null,"longitude":null,"accuracy":null,"appBuildVersion":null})");
}

TEST_F(RodiUseCasesIITest, CreditNotesCarryTheirCustomersBalanceAndCodesArriveHeld) {
    const auto notes = zt_testing::await(use<CreditNoteUseCase>()->call(QStringLiteral("9800000001")));
    ASSERT_TRUE(zt_core::isResult(notes));
    const auto& list = std::get<zt_core::Result<std::vector<CreditNoteList>>>(notes).data;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, QStringLiteral("11"));
    EXPECT_EQ(list[1].id, QStringLiteral("12"));
    EXPECT_EQ(list[0].transactionId, QStringLiteral("CN-11"));
    EXPECT_EQ(list[0].paymentTimeLocal, QStringLiteral("2026-11-02 12:00:00"));
    EXPECT_EQ(list[0].customerId, 1);
    ASSERT_TRUE(list[0].creditNoteBalance && list[1].creditNoteBalance);
    // The customer's balance is the sum over all the notes and is repeated on each of them.
    // Balances of 100 and 50 would put 150 on both notes, so adding this field up over the list
    // would count it twice.
    EXPECT_DOUBLE_EQ(list[0].customerBalance, *list[0].creditNoteBalance + *list[1].creditNoteBalance);
    EXPECT_DOUBLE_EQ(list[1].customerBalance, list[0].customerBalance);
    EXPECT_EQ(lastBody("POST", "v1/merchant/11/customers")["mobile"], "9800000001");
    // Nobody found is an error, not a customer without notes.
    const auto nobody = zt_testing::await(use<CreditNoteUseCase>()->call(QStringLiteral("9999999999")));
    ASSERT_FALSE(zt_core::isResult(nobody));
    EXPECT_EQ(std::get<zt_core::Error<std::vector<CreditNoteList>>>(nobody).message, QStringLiteral("Customer not found"));

    // A reply holding a one-time password cannot be copied; it still arrives.
    auto sent = zt_testing::await(use<CreditNoteUseCase>()->sendOtpForCreditNote(QStringLiteral("9800000001"), 150));
    ASSERT_TRUE(zt_core::isResult(sent));
    // The reply is bound by reference to the value inside sent, since it cannot be copied; sent
    // must stay alive as long as the reference is used.
    auto& reply = std::get<zt_core::Result<CreditNoteOtpRequestResponse>>(sent).data;
    EXPECT_EQ(reply.message, QStringLiteral("OTP sent"));
    EXPECT_TRUE(reply.OTP.verify(QStringLiteral("7315")));
    // The store goes as a number, the amount of 150 as the decimal 150.0, and the unused e-mail
    // address as an empty string.
    EXPECT_EQ(lastBody("POST", "v1/merchant/3/sendCreditNoteOTP").dump(),
              R"({"mobile":"9800000001","email":"","storeID":11,"amount":150.0})");

    zt_core::SendRedeemOtpRequest redeem;
    redeem.mobile = QStringLiteral("9800000001");
    redeem.storeID = 11;
    redeem.redeemPoints = QStringLiteral("20");
    auto loyalty = zt_testing::await(use<SendLoyaltyOtpUseCase>()->execute(redeem));
    ASSERT_TRUE(zt_core::isResult(loyalty));
    EXPECT_TRUE(std::get<zt_core::Result<zt_core::SendOtpLoyaltyVerificationResponse>>(loyalty).data.OTP.verify(
        QStringLiteral("482913")));
}

namespace {

// A scale table that refuses every write.
class RefusingScales : public zt_data_source::WeighingScaleRepository {
public:
    // Reading succeeds with an empty list, so a failure seen through this repository comes from
    // the write itself.
    QCoro::Task<std::vector<zt_core::WeighingScale>> getSavedScales() override { co_return {}; }
    std::unique_ptr<zt_database::WatchQuery> watchSavedScales(
        std::function<void(const std::vector<zt_core::WeighingScale>&)>, std::function<void(const QString&)>) override {
        return nullptr;
    }
    // Without a co_return this is a plain function, not a coroutine, so it throws at the call and
    // before any task exists. The use case must therefore make the call, and not just the await,
    // where it catches exceptions. The other writes below work the same way.
    QCoro::Task<void> saveScale(zt_core::WeighingScale) override { throw std::runtime_error("disk full"); }
    QCoro::Task<void> setDefaultScale(QString) override { throw std::runtime_error("disk full"); }
    QCoro::Task<int> removeScale(QString) override { throw std::runtime_error("disk full"); }
    QCoro::Task<int> updateDisplayName(QString, QString) override { throw std::runtime_error("disk full"); }
};

zt_core::WeighingScale counterScale(const char* id, bool isDefault) {
    zt_core::WeighingScale scale;
    scale.id = QString::fromLatin1(id);
    scale.displayName = QStringLiteral("Counter ") + scale.id;
    scale.systemName = QStringLiteral("USB-") + scale.id;
    scale.address = QStringLiteral("usb:") + scale.id;
    scale.transportType = zt_core::ScaleTransportType::usb;
    scale.isDefault = isDefault;
    return scale;
}

}  // namespace

TEST_F(RodiUseCasesIITest, ScaleWritesAnswerTrueOrTheirFailureWithCodeMinusOne) {
    auto scales = use<WeighingScaleUseCase>();
    // The lambda returns a value, where ASSERT cannot be used because it returns nothing. After a
    // failed EXPECT, std::get throws and the test ends anyway.
    auto saved = [&] {
        auto read = zt_testing::await(scales->getSavedScales());
        EXPECT_TRUE(zt_core::isResult(read));
        return std::get<zt_core::Result<std::vector<zt_core::WeighingScale>>>(read).data;
    };
    auto ok = [](const zt_core::Resource<bool>& r) { return zt_core::isResult(r) && std::get<zt_core::Result<bool>>(r).data; };
    EXPECT_TRUE(ok(zt_testing::await(scales->saveScale(counterScale("a", true)))));
    EXPECT_TRUE(ok(zt_testing::await(scales->saveScale(counterScale("b", false)))));
    EXPECT_TRUE(ok(zt_testing::await(scales->updateDisplayName(QStringLiteral("a"), QString()))));
    // Renaming an id without a row also answers true: success means that the write ran without an
    // exception, not that a row changed.
    EXPECT_TRUE(ok(zt_testing::await(scales->updateDisplayName(QStringLiteral("zz"), QStringLiteral("Nobody")))));
    std::vector<zt_core::WeighingScale> list = saved();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, QStringLiteral("a"));
    EXPECT_EQ(list[0].displayName, QString());  // the empty name is kept as typed
    EXPECT_TRUE(list[0].isDefault);
    // b was saved as not the default, so its flag at the end comes from this call. The former
    // default can then be removed and b remains as the default.
    EXPECT_TRUE(ok(zt_testing::await(scales->setDefaultScale(QStringLiteral("b")))));
    EXPECT_TRUE(ok(zt_testing::await(scales->removeScale(QStringLiteral("a")))));
    list = saved();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, QStringLiteral("b"));
    EXPECT_TRUE(list[0].isDefault);

    // No scale is attached here: the USB adapter reports "USB scale not found"
    // as a connection event, and the call itself completes.
    auto session = use<WeighingScaleSessionUseCase>();
    EXPECT_TRUE(ok(zt_testing::await(session->connectToScale(counterScale("b", true)))));
    EXPECT_TRUE(ok(zt_testing::await(session->disconnect())));

    WeighingScaleUseCase refused(std::make_shared<RefusingScales>());
    const struct {
        const char* name;
        std::function<zt_core::Resource<bool>()> run;
    } failures[] = {
        {"save", [&] { return zt_testing::await(refused.saveScale(counterScale("c", false))); }},
        {"default", [&] { return zt_testing::await(refused.setDefaultScale(QStringLiteral("c"))); }},
        {"remove", [&] { return zt_testing::await(refused.removeScale(QStringLiteral("c"))); }},
        {"rename", [&] { return zt_testing::await(refused.updateDisplayName(QStringLiteral("c"), QStringLiteral("C"))); }},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        const zt_core::Resource<bool> answer = f.run();
        ASSERT_FALSE(zt_core::isResult(answer));
        // The exception does not leave the use case: its text becomes the message, and -1 is the
        // code for a failure that did not come from the server.
        EXPECT_EQ(std::get<zt_core::Error<bool>>(answer).code, -1);
        EXPECT_EQ(std::get<zt_core::Error<bool>>(answer).message, QStringLiteral("disk full"));
    }
    EXPECT_EQ(saved().size(), 1u);
}

TEST_F(SaleHelpersTest, ASyncItemWithoutAnExactTableOpensTheWholeViewer) {
    const QStringList tables{QStringLiteral("customer_entity"), QStringLiteral("order_entity")};
    // The message appears only when none of the names is a table. "orders" does not match
    // "order_entity", as the whole name is compared; in the next line one exact match among two
    // names is enough for no message.
    EXPECT_EQ(missingTablesMessage({QStringLiteral("orders"), QStringLiteral("order_items")}, tables),
              QStringLiteral("No exact table found for: orders, order_items. Opening database viewer."));
    EXPECT_EQ(missingTablesMessage({QStringLiteral("orders"), QStringLiteral("order_entity")}, tables), std::nullopt);

    openBilling(false);
    zt_core::DeveloperAccessCode::storeCode(*use<zt_core::AppPreference>(), QStringLiteral("7391"));
    zt_core::DeveloperAccessCode::resetSharedForTesting();
    const struct {
        QStringList names;
        const char* shown;  // the table the viewer opens on, or none
        bool warned;
    } cases[] = {
        {{QStringLiteral("no_such_table"), QStringLiteral("customer_entity")}, "customer_entity", false},
        {{QStringLiteral("no_such_table")}, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.join(u',').toStdString());
        openSyncTablesViewer(page, c.names);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return shownDialog("developerPasswordDialog") != nullptr; }));
        // The access code is asked for in each round, and no viewer may exist before it is given.
        // In the second round this also shows that the first viewer is gone.
        EXPECT_EQ(scope->findChild<SpecificSqlDbViewer*>(), nullptr);
        shownDialog("developerPasswordDialog")
            ->findChild<QLineEdit*>(QStringLiteral("developerPasswordField"))
            ->setText(QStringLiteral("7391"));
        press("developerPasswordSubmit");
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            auto* viewer = scope->findChild<SpecificSqlDbViewer*>();
            return viewer && !viewer->tables().isEmpty();
        }));
        auto* viewer = scope->findChild<SpecificSqlDbViewer*>();
        auto* grid = viewer->findChild<QTableWidget*>(QStringLiteral("databaseViewerRows"));
        // With a matching name the viewer loads that table by itself, so the grid gets columns
        // without a click. Without one it stays on the list of tables with an empty grid.
        if (c.shown) {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return grid->columnCount() > 0; }));
            auto* caption = viewer->findChild<QLabel*>(QStringLiteral("databaseViewerCaption"));
            EXPECT_TRUE(caption->text().startsWith(QString::fromLatin1(c.shown)));
            EXPECT_EQ(caption->textFormat(), Qt::PlainText);
        } else {
            EXPECT_EQ(grid->columnCount(), 0);
        }
        // The case without a message stands first in the table, so no earlier round can have left
        // this text among the snack bars.
        EXPECT_EQ(snackBars().contains(QStringLiteral("No exact table found for: no_such_table. Opening database viewer.")),
                  c.warned);
        // The viewer is deleted so that findChild in the next round returns the new one.
        delete viewer;
        QCoreApplication::processEvents();
    }
}

TEST_F(SaleHelpersTest, ThePriceBreakdownTakesTheCataloguesLabels) {
    openBilling(false);
    zt_core::AmountDetail::Fields fields;
    fields.subtotal = 250;
    fields.totalTax = 12.5;
    fields.total = 262.5;
    const zt_core::AmountDetail amounts(fields);
    // The page as parent both owns the widget and gives it the localisation scope that its labels
    // are read from.
    auto* wrapper = new PriceDetailWidgetWrapper(amounts, QMargins(0, 12, 0, 0), page);
    wrapper->resize(360, wrapper->sizeHint().height());
    wrapper->show();
    QCoreApplication::processEvents();
    QStringList labels;
    for (QLabel* label : wrapper->findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Subtotal"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Payable Amount"))) << labels.join(u'|').toStdString();
    wrapper->grab().save(screenshotPath("price_detail_wrapper.png"));
    QWidget loose;
    // The labels are looked up during construction, so a parent outside the scope makes the
    // constructor itself throw.
    EXPECT_THROW(PriceDetailWidgetWrapper(amounts, std::nullopt, &loose), std::logic_error);
}

namespace {

// The real customer table, but a write that changes nothing or a row that
// cannot be read back.
class ForgetfulCustomers : public zt_data_source::CustomerRepositoryImpl {
public:
    enum class Fault { writeChangesNothing, rowNotReadBack };
    // The base gets the real service and tables from the locator, so everything except the one
    // step named by the fault works as usual.
    explicit ForgetfulCustomers(Fault fault)
        : CustomerRepositoryImpl(zt_core::CoreDependencyInjection::inject<zt_network::ApiService>(),
                                 zt_core::CoreDependencyInjection::inject<zt_database::CustomerDao>(),
                                 zt_core::CoreDependencyInjection::inject<zt_database::CustomerAddressDao>()),
          fault_(fault) {}
    QCoro::Task<std::optional<zt_core::CustomerDetail>> getCustomerById(qint64 id) override {
        // In this case the row is written as usual and only reading it back finds nothing.
        if (fault_ == Fault::rowNotReadBack) co_return std::nullopt;
        co_return co_await CustomerRepositoryImpl::getCustomerById(id);
    }
    QCoro::Task<qint64> insertCustomers(std::vector<zt_core::CustomerDTO> customers) override {
        // Nothing reaches the table here, and the count of 0 is what tells the use case so.
        if (fault_ == Fault::writeChangesNothing) co_return 0;
        co_return co_await CustomerRepositoryImpl::insertCustomers(std::move(customers));
    }

private:
    Fault fault_;
};

// Redemptions the back office answers without the customer's item.
class ItemlessNector : public zt_data_source::NectorRepository {
public:
    QCoro::Task<zt_core::NectorOtpResponse> sendOtp(qint64, zt_core::NectorSendOtpRequest) override { co_return {}; }
    QCoro::Task<zt_core::NectorBalances> searchCustomer(qint64, QString) override { co_return {}; }
    QCoro::Task<zt_core::NectorLoyaltyPreview> fetchLoyaltyPreview(qint64, zt_core::NectorRedemptionRequest) override {
        co_return {};
    }
    QCoro::Task<zt_core::NectorRedemptionResult> performRedemption(qint64, zt_core::NectorRedemptionRequest) override {
        // The call itself succeeds but says that nothing was redeemed; no exception is involved.
        co_return zt_core::NectorRedemptionResult{false};
    }
    QCoro::Task<zt_core::NectorRedemptionResponse> revertRedemption(qint64, zt_core::NectorRedemptionRequest) override {
        co_return {};
    }
};

}  // namespace

TEST_F(RodiUseCasesIITest, ACreatedCustomerThatIsNotStoredIsAnError) {
    const struct {
        ForgetfulCustomers::Fault fault;
        const char* phone;
        const char* message;
        int code;
    } cases[] = {
        {ForgetfulCustomers::Fault::writeChangesNothing, "9000000131", "Failed to save customer", 400},
        {ForgetfulCustomers::Fault::rowNotReadBack, "9000000132", "Customer not found", 402},
    };
    // Both customers are accepted by the back office and fail at the till: 400 when the write
    // changed nothing, 402 when the row cannot be read back. A plain lookup gives the second text
    // with code 404, so the text alone does not tell where it came from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        zt_core::CustomerCreateRequest request;
        request.name = QStringLiteral("Meera");
        request.phone = QString::fromLatin1(c.phone);
        CreateCustomerUseCase create(std::make_shared<ForgetfulCustomers>(c.fault));
        const auto answer = zt_testing::await(create.call(request));
        ASSERT_FALSE(zt_core::isResult(answer));
        EXPECT_EQ(std::get<zt_core::Error<zt_core::CustomerDetail>>(answer).message, QString::fromLatin1(c.message));
        EXPECT_EQ(std::get<zt_core::Error<zt_core::CustomerDetail>>(answer).code, c.code);
    }
}

TEST_F(RodiUseCasesIITest, ARedemptionWithoutTheCustomersItemQueuesNoRevert) {
    PerformNectorRedemptionUseCase redeem(std::make_shared<ItemlessNector>(), use<NectorRevertQueue>());
    const auto answer = zt_testing::await(redeem.execute(coinsRedemption("OR11-9", 10)));
    ASSERT_TRUE(zt_core::isResult(answer));
    // The answer is a result although nothing was redeemed, so callers have to look at isRedeemed.
    // A revert stored here would later ask the back office to undo a redemption that did not take
    // place.
    EXPECT_FALSE(std::get<zt_core::Result<zt_core::NectorRedemptionResult>>(answer).data.isRedeemed);
    EXPECT_TRUE(zt_testing::await(use<zt_database::PendingPaymentDao>()->getPendingRevertPayments()).empty());
}
