#include <gtest/gtest.h>

#include "zt_core/utils/market_utils.h"
#include "zt_core/utils/name_utils.h"
#include "zt_core/utils/payment_mode.h"
#include "zt_core/utils/phone_number_utils.h"
#include "zt_core/utils/text_extensions.h"
#include "zt_core/utils/unit_utils.h"
#include "zt_core/utils/upi_qr_builder.h"

using namespace zt_core;

TEST(UpiQrBuilder, BuildsAFormEncodedLinkFromABareId) {
    const struct {
        std::optional<QString> upi;
        double amount;
        QString currency;
        std::optional<QString> expected;
    } cases[] = {
        {"shop@okbank", 250, "", "upi://pay?pa=shop%40okbank&am=250.00&cu=INR"},
        {"shop@okbank", 0, "", "upi://pay?pa=shop%40okbank&cu=INR"},
        {"  shop@okbank ", 99.999, " AED ", "upi://pay?pa=shop%40okbank&am=100.00&cu=AED"},
        {"my shop~x_y-z.1", 10.5, "INR", "upi://pay?pa=my+shop~x_y-z.1&am=10.50&cu=INR"},
        {"कैफ़े@bank", -5, "INR", "upi://pay?pa=%E0%A4%95%E0%A5%88%E0%A4%AB%E0%A4%BC%E0%A5%87%40bank&cu=INR"},
        {"", 250, "", std::nullopt},
        {"   ", 250, "", std::nullopt},
        {std::nullopt, 250, "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpiQrBuilder::buildPaymentUri(c.upi, c.amount, c.currency), c.expected)
            << c.upi.value_or("<none>").toStdString();
    }
}

TEST(UpiQrBuilder, AugmentsAConfiguredLinkWithoutOverwritingIt) {
    const struct {
        QString link;
        double amount;
        QString expected;
    } cases[] = {
        {"upi://pay?pa=shop@okbank&pn=Cafe", 250, "upi://pay?pa=shop%40okbank&pn=Cafe&am=250.00&cu=INR"},
        {"upi://pay?pa=shop@okbank&am=10.00&cu=USD", 250, "upi://pay?pa=shop%40okbank&am=10.00&cu=USD"},
        {"upi://pay?pa=a@b&pn=Good+Food", 5, "upi://pay?pa=a%40b&pn=Good+Food&am=5.00&cu=INR"},
        {"Pay here: UPI://pay?pa=a@b&am=1.00", 5, "UPI://pay?pa=a%40b&am=1.00&cu=INR"},
        {"upi://pay?pa=a@b upi://pay?pa=c@d", 5, "upi://pay?pa=a%40b&am=5.00&cu=INR"},
        {"upi://pay?pa=a@bupi://pay?pa=c@d", 0, "upi://pay?pa=a@b"},  // no amount: the link as cut out
        {"upi://pay?pa=a@b", 0, "upi://pay?pa=a@b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpiQrBuilder::buildPaymentUri(c.link, c.amount, ""), c.expected) << c.link.toStdString();
    }
}

TEST(UnitUtils, ShortLabels) {
    const struct {
        QString unit;
        QString label;
    } cases[] = {{"KG", "Kg"}, {" kg ", "Kg"}, {"Kilogram", "Kg"}, {"gm", "Gm"}, {"milligram", "mg"}, {"mg", "Mg"},
                 {"Litres", "L"}, {"l", "L"}, {"metre", "m"}, {"CM", "cm"}, {"mm", "mm"}, {"piece", "P"},
                 {"DZ", "dz"}, {"BOX", "Box"}, {"pcs", "Pcs"}, {"", ""}, {" box", " box"}};
    for (const auto& c : cases) EXPECT_EQ(UnitUtils::getUnitShortNameForPrint(c.unit), c.label) << c.unit.toStdString();
    EXPECT_EQ(UnitUtils::toFirstCase("hELLO wORLD"), "Hello world");
}

TEST(PhoneNumberUtils, StripsOnlyAKnownCallingCode) {
    const struct {
        QString given;
        QString expected;
    } cases[] = {
        {"+91 98765 43210", "9876543210"},   // India: the national 9 stays
        {"0091 98765 43210", "9876543210"},
        {"+971 50 123 4567", "501234567"},   // three-digit code
        {"+1 415 555 0100", "4155550100"},   // one-digit code
        {"0044 20 7946 0958", "2079460958"},
        {"98765 43210", "9876543210"},       // no code: only the blanks go
        {"+999 123", "+999123"},             // no such code: left as it is
        {"+", "+"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PhoneNumberUtils::removeCountryCode(c.given), c.expected) << c.given.toStdString();
}

TEST(NameUtils, BuildAndSplit) {
    EXPECT_EQ(buildFullName("Asha", "K", "Rao"), "Asha K Rao");
    EXPECT_EQ(buildFullName("Asha", "", "Rao"), "Asha Rao");
    EXPECT_EQ(buildFullName("", "K", "Rao"), "");
    const SplitName four = splitFullName("  Asha   Kumari  Devi   Rao ");
    EXPECT_EQ(four.firstName, "Asha");
    EXPECT_EQ(four.middleName, "Kumari Devi");
    EXPECT_EQ(four.lastName, "Rao");
    const SplitName two = splitFullName("Asha Rao");
    EXPECT_EQ(two.lastName, "Rao");
    EXPECT_FALSE(two.middleName.has_value());
    const SplitName one = splitFullName("Asha");
    EXPECT_FALSE(one.lastName.has_value());
    EXPECT_EQ(splitFullName("   ").firstName, "");
    EXPECT_EQ(buildAddress("12 MG Road", "", "Pune", "MH", "India", "411001"), "12 MG Road, Pune, MH, India, 411001");
    EXPECT_EQ(buildAddress("12 MG Road", "Flat 3", "Pune", "", "India", ""), "12 MG Road, Flat 3, Pune, , India, ");
}

TEST(MarketUtils, MarketsAndLabels) {
    EXPECT_TRUE(MarketUtils::isVatMarket(QString(" uae ")));
    EXPECT_TRUE(MarketUtils::isVatMarket(QString("United Arab Emirates")));
    EXPECT_FALSE(MarketUtils::isVatMarket(std::nullopt));
    EXPECT_TRUE(MarketUtils::isGstMarket(std::nullopt));
    EXPECT_TRUE(MarketUtils::isIndiaMarket(QString("ind")));
    EXPECT_FALSE(MarketUtils::isIndiaMarket(QString("AE")));
    EXPECT_EQ(MarketUtils::normalizeCountryName(std::nullopt), "");
    EXPECT_EQ(MarketUtils::customerTaxNumberLabelForCountry(QString("AE")), "VAT Number");
    EXPECT_EQ(MarketUtils::customerTaxNumberLabelForCountry(QString("India")), "GST Number");
    EXPECT_EQ(MarketUtils::customerPanLikeLabelForCountry(QString("AE"), true), "Company Emirates ID");
    EXPECT_EQ(MarketUtils::customerPanLikeLabelForCountry(QString("AE"), false), "Emirates ID");
    EXPECT_EQ(MarketUtils::customerPanLikeLabelForCountry(QString("IN"), true), "Company PAN Number");
    EXPECT_EQ(MarketUtils::customerPanLikeLabelForCountry(QString("IN"), false), "PAN No");
}

TEST(MarketUtils, InterStateSale) {
    const std::vector<TaxAddress> karnataka{{"SHIPPING", "Goa"}, {"BILLING", "Karnataka"}};
    const struct {
        std::optional<std::vector<TaxAddress>> addresses;
        std::optional<QString> gst;
        QString country;
        QString storeState;
        bool igst;
    } cases[] = {
        {karnataka, QString("29ABCDE1234F1Z5"), "India", "Maharashtra", true},
        {karnataka, QString("29ABCDE1234F1Z5"), "India", "KARNATAKA", false},
        {karnataka, std::nullopt, "India", "Maharashtra", false},
        {karnataka, QString(""), "India", "Maharashtra", false},
        {karnataka, QString("29ABCDE1234F1Z5"), "UAE", "Dubai", false},
        {karnataka, QString("29ABCDE1234F1Z5"), "India", "", false},
        {std::nullopt, QString("29ABCDE1234F1Z5"), "India", "Maharashtra", false},
        {std::vector<TaxAddress>{{"SHIPPING", "Goa"}}, QString("29ABCDE1234F1Z5"), "India", "Maharashtra", false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(MarketUtils::isApplyIGST(c.addresses, c.gst, c.country, c.storeState), c.igst) << i;
    }
}

TEST(TextExtensions, NormalCaseGroupingAndPaths) {
    EXPECT_EQ(toNormalCase("hELLO  wORLD"), "Hello  World");
    EXPECT_EQ(toNormalCase(""), "");
    const std::vector<QString> words{"apple", "bean", "avocado", "beet", "corn"};
    const auto groups = groupBy(words, [](const QString& w) { return w.left(1); });
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].first, "a");
    EXPECT_EQ(groups[0].second, (std::vector<QString>{"apple", "avocado"}));
    EXPECT_EQ(groups[2].second, (std::vector<QString>{"corn"}));
    std::map<QString, int> map;
    whenNotNull(map, std::optional<QString>("a"), std::optional<int>(1));
    whenNotNull(map, std::optional<QString>("b"), std::optional<int>());
    whenNotNull(map, std::optional<QString>(), std::optional<int>(2));
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(params("orders", 42), "orders/42");
}

TEST(PaymentMode, LookupAndReceiptLabels) {
    EXPECT_EQ(paymentModeFromName("PAYMENT_NECTOR_LOYALITY"), PaymentMode::PAYMENT_NECTOR_LOYALITY);
    EXPECT_EQ(paymentModeFromName("PAYMENT_BITCOIN"), PaymentMode::PAYMENT_DEFAULT);
    EXPECT_EQ(paymentModeFromName("payment_cash"), PaymentMode::PAYMENT_DEFAULT);
    EXPECT_EQ(paymentModeReceiptLabel("PAYMENT_CREDIT"), "CREDIT SALE");
    EXPECT_EQ(paymentModeReceiptLabel("PAYMENT_BITCOIN"), "PAYMENT_BITCOIN");
    EXPECT_EQ(paymentModeReceiptLabel("PAYMENT_DEFAULT"), "PAYMENT_DEFAULT");
    EXPECT_EQ(toText(PaymentMode::PAYMENT_UPI), "PaymentMode.PAYMENT_UPI");
    EXPECT_EQ(paymentModeLabel(PaymentMode::PAYMENT_NECTOR), "Nector Wallet");
}
