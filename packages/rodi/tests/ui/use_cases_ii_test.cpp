#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "rodi/domain/usecases/coupons/coupon_use_cases.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "rodi/domain/usecases/day/day_use_cases.h"
#include "rodi/domain/usecases/documents/document_use_cases.h"
#include "rodi/domain/usecases/nector/loyalty_use_cases.h"
#include "sign_in_road_fixture.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/services/download_helper.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/day_shift_repository.h"
#include "zt_core/services/platform_files.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/db_helper.h"

using namespace rodi;

namespace {

// The platform's folders in a temporary tree; opening is only recorded.
class RecordingPlatformFiles : public zt_core::PlatformFiles {
public:
    explicit RecordingPlatformFiles(QString root) : root_(std::move(root)) {}
    bool openUrl(const QUrl& url) override {
        if (!zt_core::isWebAddress(url)) return false;
        openedUrls << url.toString();
        return true;
    }
    std::optional<QString> openFile(const QString& path) override {
        openedFiles << path;
        return std::nullopt;
    }
    QString downloadsFolder() const override { return QDir(root_).filePath(QStringLiteral("Downloads")); }
    QString documentsFolder() const override { return QDir(root_).filePath(QStringLiteral("Documents")); }
    QString temporaryFolder() const override { return QDir(root_).filePath(QStringLiteral("tmp")); }

    QStringList openedUrls;
    QStringList openedFiles;

private:
    QString root_;
};

zt_core::DiscountPtr couponDiscount(const char* id, const char* code) {
    auto d = std::make_shared<zt_core::OrderDiscount>();
    d->id = QString::fromLatin1(id);
    d->couponCode = QString::fromLatin1(code);
    d->isVoucherEnabled = true;
    return d;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The second use-case group over the real repositories and tables, against
// the simulator on loopback, with the database in a real SQLite file.
class RodiUseCasesIITest : public SignInRoadTest {
protected:
    void SetUp() override {
        SignInRoadTest::SetUp();
        zt_testing::await(RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
        auto& session = zt_auth::SessionManager::instance();
        session.setUserId(QStringLiteral("2"));
        session.setUserName(QStringLiteral("Anna"));
        ASSERT_TRUE(folder.isValid());
        platform = std::make_shared<RecordingPlatformFiles>(folder.path());
        zt_core::PlatformFiles::install(platform);
    }
    void TearDown() override {
        zt_core::PlatformFiles::install(nullptr);
        SignInRoadTest::TearDown();
    }
    template <typename T>
    static std::shared_ptr<T> use() {
        return zt_core::CoreDependencyInjection::inject<T>();
    }
    static std::shared_ptr<zt_database::AppDatabase> database() { return zt_database::DbHelper::instance().db(); }
    static qint64 count(const std::string& query) {
        return zt_testing::await(database()->run([query](SQLite::Database& db) {
            return static_cast<qint64>(db.execAndGet(query).getInt64());
        }));
    }
    zt_core::Json lastBody(const QByteArray& method, const char* path) const {
        const auto found = office->requests(method, QString::fromLatin1(path));
        if (found.empty()) return zt_core::Json();
        return zt_core::Json::parse(found.back().body.toStdString());
    }
    QString fileUrl(const char* name) const { return office->baseUrl().toString() + QStringLiteral("files/") + name; }

    QTemporaryDir folder;
    std::shared_ptr<RecordingPlatformFiles> platform;
};

TEST_F(RodiUseCasesIITest, ACreatedCustomerIsStoredAndCreatingItAgainUpdatesItsRow) {
    zt_core::CustomerCreateRequest request;
    request.name = QStringLiteral("Ravi");
    request.phone = QStringLiteral("9000000123");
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
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().phone, QStringLiteral("9000000123"));
}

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
    EXPECT_EQ(CouponRecoveryHelper::getPendingCodes(), (QStringList{"SAVE10", "XMAS"}));
    const zt_core::Json body = lastBody("POST", "v1/merchant/3/validateCoupon");
    EXPECT_EQ(body["storeID"], "11");
    EXPECT_EQ(body["deviceID"], "7");
    EXPECT_EQ(body["userID"], "2");

    // The next start: the second release fails and alone stays recorded.
    office->clearRequests();
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/3/unblockCoupon=status:500")));
    zt_testing::await(CouponRecoveryHelper::releasePendingCoupons());
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).size(), 2u);
    EXPECT_EQ(CouponRecoveryHelper::getPendingCodes(), (QStringList{"SAVE10", "XMAS"}));
    office->clearFaults();
    zt_testing::await(CouponRecoveryHelper::releasePendingCoupons());
    EXPECT_TRUE(CouponRecoveryHelper::getPendingCodes().isEmpty());
    EXPECT_FALSE(use<zt_core::AppPreference>()->containKey(QStringLiteral("pending_coupon_codes")));
    // Released: the code validates again.
    EXPECT_TRUE(zt_core::isResult(zt_testing::await(coupons->validateCoupon(CouponCodeRequestHelper::buildRequest("SAVE10")))));
    zt_testing::await(coupons->unblock(CouponCodeRequestHelper::buildRequest("SAVE10")));
    zt_testing::await(coupons->unblock(CouponCodeRequestHelper::buildRequest("XMAS")));
}

TEST_F(RodiUseCasesIITest, OfTwoReleasedCodesTheFailingSecondAloneStays) {
    CouponRecoveryHelper::recordFromDiscounts({couponDiscount("1", "AAA"), couponDiscount("2", "BBB")});
    // The first release is answered late; the second arrives once that answer
    // is in, by which time the route refuses.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/3/unblockCoupon=delay:100")));
    auto releasing = CouponRecoveryHelper::releasePendingCoupons();
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).size() == 1; }));
    office->clearFaults();
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/3/unblockCoupon=status:500")));
    zt_testing::await(std::move(releasing));
    office->clearFaults();
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).size(), 2u);
    EXPECT_EQ(CouponRecoveryHelper::getPendingCodes(), QStringList{"BBB"});
}

TEST_F(RodiUseCasesIITest, ANonListPendingValueReadsAsNoneAndIsLeftAlone) {
    use<zt_core::AppPreference>()->putString(QStringLiteral("pending_coupon_codes"), QStringLiteral("SAVE10"));
    EXPECT_TRUE(CouponRecoveryHelper::getPendingCodes().isEmpty());
    zt_testing::await(CouponRecoveryHelper::releasePendingCoupons());
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).empty());
    EXPECT_EQ(use<zt_core::AppPreference>()->getString(QStringLiteral("pending_coupon_codes")), QStringLiteral("SAVE10"));
}

namespace {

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

TEST_F(RodiUseCasesIITest, ARedemptionLeavesOneRevertWhichTheReplaySendsAndAFailedOneStays) {
    auto redeem = use<PerformNectorRedemptionUseCase>();
    auto pending = use<zt_database::PendingPaymentDao>();
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(redeem->execute(coinsRedemption("OR11-5", 10)))));
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(redeem->execute(coinsRedemption("OR11-5", 25)))));
    zt_core::NectorRedemptionRequest credit = coinsRedemption("OR11-5", 5);
    credit.walletType.reset();
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(redeem->execute(credit))));

    const auto reverts = zt_testing::await(pending->getPendingRevertPayments());
    ASSERT_EQ(reverts.size(), 2u);
    for (const auto& row : reverts) {
        SCOPED_TRACE(row.externalTxnReferenceId.toStdString());
        EXPECT_EQ(row.paymentType, QStringLiteral("nector"));
        EXPECT_EQ(row.orderId, QStringLiteral("OR11-5"));
        ASSERT_TRUE(row.requestPayload);
        // Stored without the one-time password: the revert needs none.
        EXPECT_FALSE(row.requestPayload->contains(QStringLiteral("otp")));
        EXPECT_TRUE(row.requestPayload->contains(QStringLiteral("\"action\":\"revert\"")));
    }
    const auto coins = zt_testing::await(pending->getPendingPaymentByReferenceId(QStringLiteral("OR11-5:coins")));
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->amount, 25);  // the later redemption replaced the first
    EXPECT_TRUE(zt_testing::await(pending->getPendingPaymentByReferenceId(QStringLiteral("OR11-5:credit"))));

    // A failed send keeps the revert for the next start.
    office->clearRequests();
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/3/nector-redemption=status:500")));
    zt_testing::await(use<NectorRevertQueue>()->replayPending());
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/nector-redemption")).size(), 2u);
    EXPECT_EQ(zt_testing::await(pending->getPendingRevertPayments()).size(), 2u);
    office->clearFaults();

    // Removing the coins tender sends its revert alone.
    office->clearRequests();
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

TEST_F(RodiUseCasesIITest, SavingTheOrderDropsItsRevertsButNotItsTerminalPayments) {
    auto pending = use<zt_database::PendingPaymentDao>();
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<PerformNectorRedemptionUseCase>()->execute(coinsRedemption("OR11-8", 10)))));
    zt_testing::await(pending->insertPendingPayment(zt_database::PendingPaymentEntityCompanion::insert(
        QStringLiteral("TXN-1"), QStringLiteral("CARD"), QStringLiteral("PINELABS"), 120, QStringLiteral("OR11-8"))));
    zt_testing::await(use<NectorRevertQueue>()->clearForOrder(QStringLiteral("OR11-8")));
    EXPECT_TRUE(zt_testing::await(pending->getPendingRevertPayments()).empty());
    EXPECT_TRUE(zt_testing::await(pending->getPendingPaymentByReferenceId(QStringLiteral("TXN-1"))));
    EXPECT_EQ(count("SELECT COUNT(*) FROM pending_payment_entity"), 1);
}

TEST_F(RodiUseCasesIITest, AStoreWithoutCrmDetailsHasNoPointsProgramme) {
    const auto points = zt_testing::await(use<GetLoyaltyStorePointsUseCase>()->getLoyaltyStorePoints());
    ASSERT_TRUE(zt_core::isResult(points));
    const LoyaltyPoints& programme = std::get<zt_core::Result<LoyaltyPoints>>(points).data;
    EXPECT_EQ(office->requests("GET", QStringLiteral("v1/merchant/11/getStoreInfo")).size(), 1u);
    EXPECT_EQ(programme.loyaltyId, -1);
    const auto nobody = zt_testing::await(use<GetLoyaltyPointsOfCustomerUseCase>()->getLoyaltyPointsOfCustomer("9111111111"));
    ASSERT_TRUE(zt_core::isResult(nobody));
    EXPECT_EQ(std::get<zt_core::Result<CustomerLoyaltyPoints>>(nobody).data.points, 0);
}

TEST_F(RodiUseCasesIITest, DownloadsTakeTheirNameFromTheServerAsABaseName) {
    auto& files = office->state().downloads;
    files["r1"] = {200, "text/csv; charset=utf-8", "attachment; filename*=UTF-8''Sales%20Report.csv", "a,b\n1,2\n"};
    files["r2"] = {200, "application/pdf", "attachment; filename=\"a:b.pdf\"", "%PDF-1.4"};
    files["r3"] = {200, "text/csv; charset=utf-8", "", "x\n"};
    files["r4"] = {200, "application/octet-stream", "attachment; filename=\"../../evil.sh\"", "#!"};
    files["gone"] = {404, "application/json", "", "{}"};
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
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(platform->downloadsFolder()).absoluteFilePath());
        EXPECT_EQ(fileBytes(path), files[QString::fromLatin1(c.file)].body);
        ASSERT_FALSE(progress.empty());
        EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    }
    try {
        zt_testing::await(zt_core::DownloadHelper::downloadFile(fileUrl("gone"), QString()));
        ADD_FAILURE() << "a 404 must fail";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Failed to download file (HTTP 404)");
    }
    EXPECT_EQ(zt_testing::await(zt_core::DownloadHelper::downloadBytes(fileUrl("r2"))), QByteArray("%PDF-1.4"));
    EXPECT_EQ(zt_testing::await(zt_core::DownloadHelper::downloadBytes(fileUrl("gone"))), std::nullopt);
    EXPECT_EQ(zt_testing::await(zt_core::DownloadHelper::downloadBytes(QStringLiteral("file:///etc/passwd"))), std::nullopt);
    // Only http and https are opened, and nothing is launched from here.
    EXPECT_EQ(zt_core::DownloadHelper::downloadAndOpen(fileUrl("r1")).action, zt_core::DownloadAction::openedInBrowser);
    EXPECT_EQ(zt_core::DownloadHelper::downloadAndOpen(QStringLiteral("ftp://127.0.0.1/x")).action,
              zt_core::DownloadAction::failed);
    EXPECT_EQ(zt_core::DownloadHelper::downloadAndOpen(QStringLiteral("javascript:alert(1)")).action,
              zt_core::DownloadAction::failed);
    EXPECT_EQ(platform->openedUrls, QStringList{fileUrl("r1")});
}

TEST_F(RodiUseCasesIITest, APdfIsSavedUnderTheProductFolder) {
    const std::optional<QString> path = zt_core::DownloadHelper::savePdf("%PDF-1.4", QStringLiteral("../invoice.pdf"));
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).dir().dirName(), QStringLiteral("SELLORY"));
    EXPECT_EQ(QFileInfo(*path).fileName(), QStringLiteral(".._invoice.pdf"));
    EXPECT_EQ(zt_core::DownloadHelper::savePdf(QByteArray(), QStringLiteral("empty.pdf")), std::nullopt);
}

TEST_F(RodiUseCasesIITest, DayCallsGoToTheStoreAndAFailedOneLeavesTheLocalDayAlone) {
    auto days = use<DayInfoUseCase>();
    const auto none = zt_testing::await(days->getOpenDayInfo());
    ASSERT_TRUE(zt_core::isResult(none));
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
    EXPECT_EQ(count("SELECT COUNT(*) FROM days_info_entity"), 0);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/11/day/open")).size(), 1u);
}

namespace {

// Grants exactly the keys given.
class KeysGranted : public zt_auth::VerifyEmployeePermissionUseCase {
public:
    explicit KeysGranted(QStringList keys) : zt_auth::VerifyEmployeePermissionUseCase(nullptr), keys_(std::move(keys)) {}
    QCoro::Task<zt_core::Resource<bool>> call(std::optional<qint64>, QString key) override {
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
    EXPECT_EQ(lastBody("POST", "v1/merchant/3/productExpenseOrderInfoApp").dump(),
              R"({"fromDate":"2026-12-01","toDate":"2026-12-16","source":"STORE_11","vendorID":-1,"categoryID":"5"})");

    const auto categories = zt_testing::await(use<GetExpenseCategoriesUseCase>()->call());
    ASSERT_TRUE(zt_core::isResult(categories));
    const auto& offered = std::get<zt_core::Result<std::vector<zt_core::ExpenseCategoryDto>>>(categories).data;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        EXPECT_EQ(offered[i].isActive, 1);
        if (i > 0) EXPECT_LE(offered[i - 1].sortOrder, offered[i].sortOrder);
    }

    zt_testing::await(use<CheckStockInventoryInvoice>()->call(-1, zt_core::Json::array()));
    EXPECT_EQ(lastBody("POST", "v1/merchant/3/checkStockInventoryForInvoice")["storeID"], "ALL");
    zt_testing::await(use<CheckStockInventoryInvoice>()->call(11, zt_core::Json::array()));
    EXPECT_EQ(lastBody("POST", "v1/merchant/3/checkStockInventoryForInvoice")["storeID"], 11);
}
