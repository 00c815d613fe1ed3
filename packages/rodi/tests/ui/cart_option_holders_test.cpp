// The state holders of the cart option pages over the real repositories: the
// simulator's discounts, charges and remarks downloaded into a real SQLite
// file, its coupon and loyalty calls on loopback.

#include <functional>

#include "rodi/domain/apply_charges/charges_cubit.h"
#include "rodi/domain/apply_discount/coupon_validation_cubit.h"
#include "rodi/domain/apply_discount/discounts_cubit.h"
#include "rodi/domain/apply_loyalty/loyalty_cubits.h"
#include "rodi/domain/remarks/global_remarks_cubit.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "use_cases_fixture.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"

using namespace rodi;

namespace {

// The index of every state a holder publishes, in order.
template <typename Holder>
std::shared_ptr<std::vector<std::size_t>> recordStates(Holder& holder) {
    // The vector is shared between the caller and the connected lambda, so it lives as long as
    // either of them. The holder is sender and context alike: the connection ends with it, and the
    // captured reference is never used after it.
    auto seen = std::make_shared<std::vector<std::size_t>>();
    QObject::connect(&holder, &zt_core::StateNotifier::stateChanged, &holder,
                     [seen, &holder] { seen->push_back(holder.state().index()); });
    return seen;
}

// Only the id and the name are set; everything else keeps the default of an OrderDiscount, which
// is enough for listing and filtering by name.
zt_core::DiscountPtr named(const char* id, const char* name) {
    auto d = std::make_shared<zt_core::OrderDiscount>();
    d->id = QString::fromLatin1(id);
    d->name = QString::fromLatin1(name);
    return d;
}

}  // namespace

// The catalogue is downloaded by a call inside a test rather than in SetUp, so that a test can
// first look at the answers over empty tables.
class CartOptionHoldersTest : public UseCaseTest {
protected:
    void downloadCatalogue() {
        download<zt_sync::SyncTaxesAndCharges>();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncProduct>();
        download<zt_sync::SyncDiscount>();
        download<zt_sync::SyncGlobalRemarks>();
    }
    // Requests pile up over a whole test, so callers check the count or take the last body; back()
    // on the result needs at least one request to have been sent.
    std::vector<zt_core::Json> bodies(const char* path) const {
        std::vector<zt_core::Json> out;
        for (const auto& r : office->requests("POST", QString::fromLatin1(path))) {
            out.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return out;
    }
};

// The alternative held by the state tells which call published last: DiscountResultNew for
// getDiscounts2, DiscountsResult for getDiscounts and the filter, PossibleToCartDiscount for the
// applicable list.
TEST_F(CartOptionHoldersTest, DiscountsLoadFilterAndListTheApplicableOnes) {
    DiscountsCubit cubit;
    cubit.filterProducts(QStringLiteral("x"));  // before any load: nothing to filter
    ASSERT_TRUE(std::holds_alternative<DiscountsResult>(cubit.state()));
    EXPECT_TRUE(std::get<DiscountsResult>(cubit.state()).items.empty());

    // Connected after the first filter call, whose state would otherwise stand at the front of the
    // recorded sequence.
    auto seen = recordStates(cubit);
    zt_testing::await(cubit.getDiscounts2());  // nothing downloaded yet
    ASSERT_TRUE(std::holds_alternative<DiscountResultNew>(cubit.state()));
    EXPECT_TRUE(std::get<DiscountResultNew>(cubit.state()).discounts.empty());
    EXPECT_TRUE(std::get<DiscountResultNew>(cubit.state()).items.empty());
    EXPECT_EQ(*seen, (std::vector<std::size_t>{1, 2}));  // Loading, then the result

    downloadCatalogue();
    zt_testing::await(cubit.getDiscounts2());
    const auto loaded = cubit.loadedDiscounts();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->empty());
    zt_testing::await(cubit.getDiscounts());
    ASSERT_TRUE(std::holds_alternative<DiscountsResult>(cubit.state()));
    EXPECT_FALSE(std::get<DiscountsResult>(cubit.state()).items.empty());
    // getDiscounts drops what getDiscounts2 had loaded, so loadedDiscounts is set after the one
    // and empty after the other.
    EXPECT_FALSE(cubit.loadedDiscounts());

    cubit.setApplicableDiscount({named("A7", "Flat 10"), named("9", "Festive Offer")});
    // This reference points into the holder's state. It is read before the next filterProducts,
    // which puts another alternative in its place.
    const auto& possible = std::get<PossibleToCartDiscount>(cubit.state());
    ASSERT_EQ(possible.items.size(), 2U);
    EXPECT_EQ(possible.items[0].id, -1);  // "A7" is no whole number
    EXPECT_EQ(possible.items[1].id, 9);
    // The filter ignores case and works on the list handed to setApplicableDiscount: "FEST" keeps
    // "Festive Offer" and drops "Flat 10".
    cubit.filterProducts(QStringLiteral("FEST"));
    ASSERT_EQ(std::get<DiscountsResult>(cubit.state()).items.size(), 1U);
    EXPECT_EQ(std::get<DiscountsResult>(cubit.state()).items[0].name, QStringLiteral("Festive Offer"));
    // Filtering starts from the full list again and not from the last result: one item was left by
    // "FEST", and a null text brings back both.
    cubit.filterProducts(QString());
    EXPECT_EQ(std::get<DiscountsResult>(cubit.state()).items.size(), 2U);
    cubit.filterProducts(QStringLiteral(" "));  // not trimmed: a blank matches the names holding one
    EXPECT_EQ(std::get<DiscountsResult>(cubit.state()).items.size(), 2U);

    // An id with no discount behind it gives an empty answer, not a failure.
    EXPECT_FALSE(zt_testing::await(cubit.getDiscountDetail(424242)));
}

TEST_F(CartOptionHoldersTest, ACouponIsSentTrimmedFoundLocallyOrReleasedAtOnce) {
    downloadCatalogue();
    CouponValidationCubit cubit;
    auto seen = recordStates(cubit);

    // The trimming is done here, before the request is built, as the caller's part.
    zt_testing::await(cubit.validateCoupon(CouponCodeRequestHelper::buildRequest(QStringLiteral(" WELCOME50 ").trimmed())));
    ASSERT_TRUE(std::holds_alternative<CouponValidationResult>(cubit.state()));
    // The pointer is copied out, so it still holds the coupon once a later call replaces the
    // state.
    const auto coupon = std::get<CouponValidationResult>(cubit.state()).discount;
    EXPECT_EQ(coupon->id, QStringLiteral("4"));
    EXPECT_EQ(coupon->couponCode, QStringLiteral("WELCOME50"));
    const auto sent = bodies("v1/merchant/3/validateCoupon");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0]["couponCode"], "WELCOME50");
    EXPECT_EQ(sent[0]["storeID"], "11");

    zt_testing::await(cubit.validateCoupon(CouponCodeRequestHelper::buildRequest(QStringLiteral("NOPE"))));
    ASSERT_TRUE(std::holds_alternative<CouponValidationError>(cubit.state()));
    EXPECT_EQ(std::get<CouponValidationError>(cubit.state()).message, QStringLiteral("Invalid coupon code"));

    // Drops the states of the two earlier codes, so that the sequence below belongs to GHOST77
    // alone.
    seen->clear();
    zt_testing::await(cubit.validateCoupon(CouponCodeRequestHelper::buildRequest(QStringLiteral("GHOST77"))));
    // Loading, Loading of the release, the lookup's message, then the release.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seen->size() == 4; }, 5000));
    // By index: 1 is Loading, 3 the error, 4 the release. The message lies between the release's
    // Loading and its end, so a listener that shows errors gets it before CouponUnblocked replaces
    // it.
    EXPECT_EQ(*seen, (std::vector<std::size_t>{1, 1, 3, 4}));
    const auto released = bodies("v1/merchant/3/unblockCoupon");
    ASSERT_EQ(released.size(), 1U);
    EXPECT_EQ(released[0]["couponCode"], "GHOST77");
    EXPECT_FALSE(office->state().blockedCoupons.count(QStringLiteral("GHOST77")));

    // A release the back office refuses reports its message and keeps the code.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/unblockCoupon"), 500,
                                                   R"({"status":false,"message":"Release refused"})"));
    // WELCOME50 was accepted above and never released, so the back office still holds it and there
    // is something to refuse.
    EXPECT_FALSE(zt_testing::await(cubit.unblockCoupon(CouponCodeRequestHelper::buildRequest(QStringLiteral("WELCOME50")))));
    ASSERT_TRUE(std::holds_alternative<CouponValidationError>(cubit.state()));
    EXPECT_TRUE(office->state().blockedCoupons.count(QStringLiteral("WELCOME50")));
    office->clearFaults();
    // The same code again with the fault gone: the refusal has left it releasable.
    EXPECT_TRUE(zt_testing::await(cubit.unblockCoupon(CouponCodeRequestHelper::buildRequest(QStringLiteral("WELCOME50")))));
    EXPECT_TRUE(std::holds_alternative<CouponUnblocked>(cubit.state()));
}

TEST_F(CartOptionHoldersTest, TheLookupMessageOfAMissingDiscount) {
    downloadCatalogue();
    CouponValidationCubit cubit;
    // The messages are gathered as they pass, because the state ends as CouponUnblocked and the
    // error can no longer be read from it.
    std::vector<QString> messages;
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, &cubit, [&] {
        if (const auto* e = std::get_if<CouponValidationError>(&cubit.state())) messages.push_back(e->message);
    });
    // The code in small letters leads to the same discount id, 77, as GHOST77 does.
    zt_testing::await(cubit.validateCoupon(CouponCodeRequestHelper::buildRequest(QStringLiteral("ghost77"))));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<CouponUnblocked>(cubit.state()); }, 5000));
    EXPECT_EQ(messages,
              std::vector<QString>{QStringLiteral("Discount not found by ID: 77 make sure it is synced or assigned to store")});
}

// std::get throws when the state holds another alternative, so an error state fails the test at
// the line that reads the result.
TEST_F(CartOptionHoldersTest, ChargesAndRemarksComeFromTheLocalTables) {
    ChargesCubit charges;
    auto chargeStates = recordStates(charges);
    zt_testing::await(charges.getChargeList());
    EXPECT_TRUE(std::get<ChargesResult>(charges.state()).charges.empty());
    EXPECT_EQ(*chargeStates, (std::vector<std::size_t>{1, 2}));
    downloadCatalogue();
    zt_testing::await(charges.getChargeList());
    const auto all = std::get<ChargesResult>(charges.state()).charges;
    EXPECT_FALSE(all.empty());
    // With a level given, the list is narrowed to the charges of that level; the call without one
    // above lists them whatever their level.
    zt_testing::await(charges.getChargeList(QStringLiteral("PRODUCT")));
    for (const auto& c : std::get<ChargesResult>(charges.state()).charges) {
        EXPECT_EQ(c.appliedOnLevel.toUpper(), QStringLiteral("PRODUCT"));
    }

    GlobalRemarksCubit remarks;
    zt_testing::await(remarks.getGlobalRemarks(QStringLiteral("ORDER")));
    // A reference into the state, as is the one for the cancel reasons: the next getGlobalRemarks
    // replaces what it points to, so its checks come first.
    const auto& listed = std::get<GlobalRemarksResult>(remarks.state()).remarks;
    ASSERT_EQ(listed.size(), 1U);
    EXPECT_EQ(listed[0].remark, QStringLiteral("Less spicy"));
    // The online orders' cancel reasons, of their own type.
    zt_testing::await(remarks.getGlobalRemarks(QStringLiteral("ORDER_CANCEL")));
    const auto& cancels = std::get<GlobalRemarksResult>(remarks.state()).remarks;
    ASSERT_EQ(cancels.size(), 2U);
    EXPECT_EQ(cancels[0].remark, QStringLiteral("Item out of stock"));
    EXPECT_EQ(cancels[1].remark, QStringLiteral("Customer asked to cancel"));
    // A type without rows gives an empty result and not an error.
    zt_testing::await(remarks.getGlobalRemarks(QStringLiteral("REFUND")));
    EXPECT_TRUE(std::get<GlobalRemarksResult>(remarks.state()).remarks.empty());
}

TEST_F(CartOptionHoldersTest, TheLoyaltyProgrammeBalanceAndOneTimePassword) {
    LoyaltyPointsCubit programme;
    zt_testing::await(programme.getLoyaltyPoints());
    const auto& points = std::get<LoyaltyPointsResult>(programme.state()).points;
    EXPECT_EQ(points.loyaltyId, 7);
    EXPECT_EQ(points.sendOtpToRedeemPoints, 1);
    // One point is worth 0.5, which a double holds exactly, so plain equality will do.
    EXPECT_EQ(LoyaltyRules::redeemAmountOf(points), 0.5);
    EXPECT_EQ(points.loyaltyMode, QStringLiteral("DISCOUNT"));

    CustomerLoyaltyPointsCubit balance;
    zt_testing::await(balance.getLoyaltyPointsForCustomer(QStringLiteral("9800000001")));
    EXPECT_EQ(std::get<CustomerLoyaltyPointsResult>(balance.state()).points.points, 1000);

    SendRedeemLoyaltyOtpCubit otp;
    zt_testing::await(otp.sendLoyaltyOtp(LoyaltyRules::otpRequest(QStringLiteral("9800000001"), 11, 300)));
    const auto& sent = std::get<SendRedeemLoyaltyOtpResult>(otp.state());
    ASSERT_TRUE(sent.response);
    // The code is checked on the answer itself, without another request, and a wrong try does not
    // use it up: the right one still passes afterwards.
    EXPECT_FALSE(sent.response->OTP.verify(QStringLiteral("111111")));
    EXPECT_TRUE(sent.response->OTP.verify(QStringLiteral("482913")));
    EXPECT_EQ(bodies("v1/merchant/3/sendRedeemOtp").back()["redeemPoints"], "300");

    // The fault is written as one line of text, method, path with a wildcard, then the effect. It
    // is dereferenced at once, so the text must parse.
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/sendRedeemOtp=status:500")));
    zt_testing::await(otp.sendLoyaltyOtp(LoyaltyRules::otpRequest(QStringLiteral("9800000001"), 11, 300)));
    // From here the reference to the sent answer above is stale, since the error has taken its
    // place in the state.
    EXPECT_TRUE(std::holds_alternative<SendRedeemLoyaltyOtpError>(otp.state()));
    office->clearFaults();
}
