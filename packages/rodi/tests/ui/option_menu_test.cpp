// The sale's secondary actions: what the bar and the sheet offer, and the
// release of the sale's coupons against the simulator.

#include "rodi/domain/billing/page/option_menu_helper.h"
#include "use_cases_fixture.h"
#include "zt_data_source/repository/discount_repository.h"

using rodi::BillingMenuInputs;
using rodi::OptionMenuHelper;
using zt_core::TableStatus;

namespace {

// Stands for a dine-in table of a restaurant. Its three overrides leave the rest to BillingParam's
// own answers, so a row that passes this param differs from a counter sale through isDineIn and
// isRestaurantOrder, together with the table status given beside it.
class TableParam final : public rodi::BillingParam {
public:
    QString title() const override { return QStringLiteral("Table 4"); }
    bool isDineIn() const override { return true; }
    bool isRestaurantOrder() const override { return true; }
};

class TakeawayParam final : public rodi::BillingParam {
public:
    QString title() const override { return QStringLiteral("Takeaway"); }
    bool isTakeaway() const override { return true; }
};

// Drops the icon of each pair and keeps the order, so the comparisons below check both which
// labels are offered and their sequence. A wrong icon would not show here; the sheet's checks
// further down cover icons.
QStringList labels(const OptionMenuHelper::Options& options) {
    QStringList out;
    for (const auto& [label, icon] : options) out << label;
    return out;
}

// A null code leaves couponCode as OrderDiscount creates it, which stands for a discount without a
// coupon. That differs from "  ", a code that is set but blank; the coupon test needs both kinds.
zt_core::DiscountPtr coupon(const char* id, const char* code) {
    auto d = std::make_shared<zt_core::OrderDiscount>();
    d->id = QString::fromLatin1(id);
    if (code) d->couponCode = QString::fromLatin1(code);
    return d;
}

}  // namespace

class OptionMenuTest : public UseCaseTest {};

TEST_F(OptionMenuTest, TheBarOffersWhatTheSaleAllows) {
    const TableParam table;
    const TakeawayParam takeaway;
    const rodi::ProformaModeBillingParam proforma;
    const rodi::SalesOrderModeBillingParam salesOrder;
    // The inputs are filled by position, so a member put in the middle of BillingMenuInputs would
    // shift the values after it in each row. "running table" and "secondary terminal table" differ
    // in the fifth value alone, and that value takes Void and Split Bill away.
    struct Case {
        const char* name;
        BillingMenuInputs in;
        QStringList offered;
    };
    const Case cases[] = {
        {"plain sale", {}, {"Discount", "Loyalty", "+Charges", "Hold", "More"}},
        {"plain sale, proforma on, split asked", {true, true, nullptr, std::nullopt, false, true},
         {"Discount", "Loyalty", "+Charges", "Hold", "Proforma Invoice", "Split Bill", "More"}},
        {"secondary terminal: no void, no split", {true, true, nullptr, std::nullopt, true, false},
         {"Discount", "Loyalty", "+Charges", "Hold", "More"}},
        {"printed table bill", {false, true, &table, TableStatus::billPrinted, false, true}, {"Void", "More"}},
        {"running table", {true, true, &table, TableStatus::orderRunning, false, true},
         {"Discount", "+Charges", "Void", "Split Bill", "More"}},
        {"secondary terminal table", {true, true, &table, TableStatus::orderRunning, true, true},
         {"Discount", "+Charges", "More"}},
        {"running takeaway is locked", {false, true, &takeaway, TableStatus::orderRunning, false, false}, {"Void", "More"}},
        {"proforma mode: no proforma", {false, false, &proforma, std::nullopt, false, true},
         {"Discount", "Loyalty", "+Charges", "Hold", "More"}},
        {"sales-order mode keeps it", {false, false, &salesOrder, std::nullopt, false, true},
         {"Discount", "Loyalty", "+Charges", "Hold", "Proforma Invoice", "More"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labels(OptionMenuHelper::buildBillingActionBarOptions(c.in)), c.offered) << c.name;
    }

    // The sheet is the bar without More, with the sheet's icons; the texts
    // follow the catalogue's.
    rodi::BillingMenuTexts german;
    german.discount = QStringLiteral("Rabatt");
    german.more = QStringLiteral("Mehr");
    // Three values are given and the others keep their defaults, so no Proforma Invoice is offered
    // here, while the table row "sales-order mode keeps it", with its sixth value true, has one.
    // Four entries are left: Discount, Loyalty, +Charges, Hold, which puts Hold at index 3.
    const auto sheet = OptionMenuHelper::buildBillingMoreSheetOptions({false, false, &salesOrder}, german);
    ASSERT_EQ(sheet.size(), 4u);
    EXPECT_EQ(sheet[0].title, "Rabatt");
    EXPECT_EQ(sheet[0].icon, "add_discount");
    EXPECT_EQ(sheet[2].icon, "add_charges");
    EXPECT_EQ(sheet[3].icon, "hold_order");

    // One reason to hide is tried at a time: the first argument being true, a restaurant table as
    // the param, and the last argument being false. The takeaway line passes because that param is
    // no restaurant table.
    EXPECT_FALSE(OptionMenuHelper::showProformaInBillingMore(true, nullptr, true));
    EXPECT_FALSE(OptionMenuHelper::showProformaInBillingMore(false, &table, true));
    EXPECT_TRUE(OptionMenuHelper::showProformaInBillingMore(false, &takeaway, true));
    EXPECT_FALSE(OptionMenuHelper::showProformaInBillingMore(false, nullptr, false));
}

TEST_F(OptionMenuTest, CouponsDifferingInCaseAndBlanksAreReleasedOnce) {
    const auto discounts = zt_core::CoreDependencyInjection::inject<zt_data_source::DiscountRepository>();
    const std::vector<zt_core::DiscountPtr> applied{coupon("1", " Save10 "), coupon("2", nullptr), coupon("3", "save10"),
                                                    coupon("4", "  "), coupon("5", "FREE")};
    // " Save10 " and "save10" count as one code, the discount without a code and the blank one
    // drop out, and "FREE" stays, so five discounts give two releases.
    EXPECT_EQ(OptionMenuHelper::couponsToRelease(applied).size(), 2u);
    const QStringList asked = zt_testing::await(OptionMenuHelper::unblockCoupons(applied, 3, discounts));
    // The first spelling met is the one sent, trimmed but in its own case: "Save10", not "save10".
    EXPECT_EQ(asked, (QStringList{"Save10", "FREE"}));
    const auto sent = office->requests("POST", "v1/merchant/3/unblockCoupon");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(zt_core::Json::parse(sent[0].body.toStdString())["couponCode"], "Save10");

    // Without coupons nothing is sent.
    EXPECT_TRUE(zt_testing::await(OptionMenuHelper::unblockCoupons({coupon("2", nullptr)}, 3, discounts)).isEmpty());
    // The request log still holds the two posts from above, so an unchanged count of 2 shows that
    // this call added none.
    EXPECT_EQ(office->requests("POST", "v1/merchant/3/unblockCoupon").size(), 2u);
}
