// The proforma invoice detail's rules without widgets: the ids its bill
// applies, its texts, and the prefilled cart that processes or settles it.

#include <gtest/gtest.h>

#include "rodi/domain/sales_documents/proforma/proforma_detail_rules.h"
#include "zt_core/utils/date_time_utils.h"

namespace {

using rodi::ProformaDetailRules;

// Sets just the two id lists, as raw comma-separated text; a test that needs other fields fills
// them in itself.
zt_core::PIDetail line(const char* charges, const char* discounts) {
    zt_core::PIDetail l;
    l.additionalChargeIDs = QString::fromUtf8(charges);
    l.discountIDs = QString::fromUtf8(discounts);
    return l;
}

// The invoice has its own charge ids but is given no discount ids, and its customer is left unset,
// so a test that needs one must assign it.
rodi::ProformaData invoice(const char* charges, std::vector<zt_core::PIDetail> lines) {
    rodi::ProformaData p;
    p.summary.proformaInvoiceID = QStringLiteral("PI3171700001");
    p.summary.additionalChargeIDs = QString::fromUtf8(charges);
    p.items = std::move(lines);
    return p;
}

}  // namespace

TEST(ProformaDetailRules, ChargeAndDiscountIdsAreMergedOnceInFirstSeenOrder) {
    struct Case {
        const char* name;
        rodi::ProformaData proforma;
        QStringList charges;
        QStringList discounts;
    };
    // In the first row the invoice gives 3 and 5; the line "5,7,0" then adds only 7, because 5 is
    // known and 0 is no id. Discounts are gathered from the lines: " 2 , 2, 4" gives 2 and 4 after
    // trimming, and "4,0" adds nothing.
    const std::vector<Case> cases = {
        {"invoice then lines, blanks and 0 dropped",
         invoice("3, 5", {line("5,7,0", " 2 , 2, 4"), line("", "4,0")}),
         {"3", "5", "7"},
         {"2", "4"}},
        {"a blank invoice list reads only the lines", invoice("   ", {line(" 9 ", "")}), {"9"}, {}},
        {"an invoice repeat is kept once", invoice("3,3, 0", {}), {"3"}, {}},
        {"nothing anywhere", invoice("", {line("", ""), line("0", "0")}), {}, {}},
    };
    for (const Case& c : cases) {
        // The lists are compared in order, so a sorted result would fail if it differed from the
        // order in which ids first appear.
        EXPECT_EQ(ProformaDetailRules::collectChargeIds(c.proforma), c.charges) << c.name;
        EXPECT_EQ(ProformaDetailRules::collectDiscountIds(c.proforma), c.discounts) << c.name;
    }
}

TEST(ProformaDetailRules, TextsOfTheCardTheLinesAndTheTile) {
    // Only a count of 1 takes the singular, and 0 has its own wording.
    for (const auto& [count, text] : std::vector<std::pair<int, const char*>>{
             {0, "No items"}, {1, "1 item"}, {2, "2 items"}, {5, "5 items"}}) {
        EXPECT_EQ(ProformaDetailRules::itemCountText(count), QString::fromUtf8(text)) << count;
    }
    // Whole quantities show no decimal point, and fractions keep the digits they need, down to
    // 0.125.
    for (const auto& [quantity, text] : std::vector<std::pair<double, const char*>>{
             {2, "x2"}, {1.5, "x1.5"}, {0.125, "x0.125"}, {10, "x10"}}) {
        EXPECT_EQ(ProformaDetailRules::quantityText(quantity), QString::fromUtf8(text)) << quantity;
    }
    // Surrounding spaces go first, then the PIST_ prefix; a status without the prefix passes
    // through unchanged.
    EXPECT_EQ(ProformaDetailRules::statusText(QStringLiteral(" PIST_PENDING ")), QStringLiteral("PENDING"));
    EXPECT_EQ(ProformaDetailRules::statusText(QStringLiteral("APPROVED")), QStringLiteral("APPROVED"));
    EXPECT_EQ(ProformaDetailRules::statusText(QString()), QString());
    // Names in capitals are shown with only the first letter of each word raised, and the variant
    // follows in brackets.
    zt_core::PIDetail rice;
    rice.productName = QStringLiteral("BASMATI RICE");
    rice.batchVariantName = QStringLiteral("5 KG BAG");
    EXPECT_EQ(ProformaDetailRules::lineName(rice), QStringLiteral("Basmati Rice (5 Kg Bag)"));
    // With no variant name the brackets must go as well, not stay behind empty.
    rice.batchVariantName.clear();
    EXPECT_EQ(ProformaDetailRules::lineName(rice), QStringLiteral("Basmati Rice"));

    rodi::ProformaData p;
    // The customer is optional; without one both texts are empty.
    EXPECT_EQ(ProformaDetailRules::customerName(p), QString());
    EXPECT_EQ(ProformaDetailRules::customerPhone(p), QString());
    zt_core::CustomerDetail ann;
    ann.info.firstName = QStringLiteral("Ann");
    // A missing middle name must not leave a double space between "Ann" and "Lee".
    ann.info.middleName = QString();
    ann.info.lastName = QStringLiteral("Lee");
    ann.info.phone = QStringLiteral("9876543210");
    p.customer = ann;
    EXPECT_EQ(ProformaDetailRules::customerName(p), QStringLiteral("Ann Lee"));
    EXPECT_EQ(ProformaDetailRules::customerPhone(p), QStringLiteral("9876543210"));

    // The tile's creation time: nothing, as received, or day and time.
    EXPECT_TRUE(ProformaDetailRules::creationTime(QString()).date.isEmpty());
    EXPECT_TRUE(ProformaDetailRules::creationTime(QStringLiteral("  ")).time.isEmpty());
    // Text that cannot be read as a time is shown unchanged in the date part, and the time part
    // stays empty.
    const auto odd = ProformaDetailRules::creationTime(QStringLiteral("yesterday"));
    EXPECT_EQ(odd.date, QStringLiteral("yesterday"));
    EXPECT_TRUE(odd.time.isEmpty());
    // The expected texts come from the shared display helpers, so this checks that the text is
    // read as 1 June 2024, 14:05, and split into its two parts; the display format itself is not
    // pinned here.
    const QDateTime moment(QDate(2024, 6, 1), QTime(14, 5, 0));
    const auto read = ProformaDetailRules::creationTime(QStringLiteral("2024-06-01 14:05:00"));
    EXPECT_EQ(read.date, zt_core::DateTimeUtils::displayOrderDate(moment));
    EXPECT_EQ(read.time, zt_core::DateTimeUtils::displayOrderTime(moment));
}

TEST(ProformaDetailRules, TheBillCarriesTheLinesCustomerIdsAndSettleFlag) {
    zt_core::PIDetail accepted = line("5,7,0", "2");
    accepted.proformaInvoiceID = QStringLiteral("PI3171700001");
    accepted.productID = 101;
    accepted.productName = QStringLiteral("BASMATI RICE");
    accepted.quantityOrdered = 5;
    // Fewer accepted than ordered: the cart takes the accepted 3, not the ordered 5.
    accepted.quantityAccepted = 3;
    accepted.productActualPrice = 120;
    accepted.priceIncludesTaxes = 1;
    accepted.batchVariantID = 1;
    accepted.batchVariantName = QStringLiteral("5 KG BAG");
    zt_core::PIDetail ordered = line("", "4");
    ordered.productID = 102;
    ordered.quantityOrdered = 5;
    // An accepted quantity of 0 means none was recorded, so the cart falls back to the ordered 5.
    ordered.quantityAccepted = 0;
    // Zero stands for "not set" in the price and in the variant id below. Both must arrive in the
    // cart as empty optionals; otherwise the line would carry a price of 0 or point at a variant
    // 0.
    ordered.productActualPrice = 0;
    ordered.priceIncludesTaxes = 0;
    ordered.batchVariantID = 0;
    rodi::ProformaData p = invoice("3, 5", {accepted, ordered});

    // With false the cart is for processing the order. No customer has been set on p yet, so the
    // result must have none either.
    const auto process = ProformaDetailRules::billingParam(p, false);
    EXPECT_EQ(process->title(), QStringLiteral("Process Order (PI)"));
    EXPECT_FALSE(process->isSettleOrder);
    EXPECT_FALSE(process->customer.has_value());
    // Discounts are handed over as ids only; the list of discount objects stays empty.
    EXPECT_TRUE(process->discounts.empty());
    EXPECT_EQ(process->chargeIds, (QStringList{"3", "5", "7"}));
    EXPECT_EQ(process->discountIds, (QStringList{"2", "4"}));
    // Stops the test if a line is lost, because both items are indexed below.
    ASSERT_EQ(process->items.size(), 2u);
    const zt_core::CartItem& first = process->items[0];
    EXPECT_DOUBLE_EQ(first.qty, 3);
    EXPECT_EQ(first.actualPrice, std::optional<double>(120));
    EXPECT_TRUE(first.priceIncludesTaxes);
    EXPECT_EQ(first.batchVariantId, std::optional<qint64>(1));
    ASSERT_TRUE(first.batchVariant.has_value());
    // The line's proforma number goes with the cart item, which ties it back to its invoice.
    EXPECT_EQ(first.piNumber, std::optional<QString>(QStringLiteral("PI3171700001")));
    const zt_core::CartItem& second = process->items[1];
    EXPECT_DOUBLE_EQ(second.qty, 5);
    EXPECT_FALSE(second.actualPrice.has_value());
    EXPECT_FALSE(second.priceIncludesTaxes);
    EXPECT_FALSE(second.batchVariantId.has_value());
    EXPECT_FALSE(second.batchVariant.has_value());

    zt_core::CustomerDetail ann;
    ann.info.firstName = QStringLiteral("Ann");
    ann.info.lastName = QStringLiteral("Lee");
    ann.info.phone = QStringLiteral("9876543210");
    p.customer = ann;
    // The same invoice, now with a customer and the settle flag, changes the title and the flag
    // and fills in the customer.
    const auto settle = ProformaDetailRules::billingParam(p, true);
    EXPECT_EQ(settle->title(), QStringLiteral("Settle Order (PI)"));
    EXPECT_TRUE(settle->isSettleOrder);
    ASSERT_TRUE(settle->customer.has_value());
    // The cart customer's firstName holds the whole joined name, not just "Ann".
    EXPECT_EQ(settle->customer->firstName, QStringLiteral("Ann Lee"));
    EXPECT_EQ(settle->customer->phone, QStringLiteral("9876543210"));
}
