// The quotation list and detail without widgets: expiry, actions, the ids
// and parameters the billing screen is opened with, the list's request, and
// the cart rebuilt from a quotation's lines with a pricing of the test's own.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/sales_documents/quotation/sales_bundle_cart_reconstructor.h"
#include "rodi/domain/sales_documents/quotation/sales_quotation_billing.h"
#include "rodi/domain/sales_documents/quotation/sales_quotation_config_guard.h"
#include "rodi/domain/sales_documents/quotation/sales_quotation_detail_cubits.h"
#include "rodi/domain/sales_documents/quotation/sales_quotations_cubit.h"
#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using zt_core::Json;
using zt_core::SalesQuotationSummary;

namespace {

std::optional<QString> sqText(const char* value) {
    if (!value) return std::nullopt;
    return QString::fromUtf8(value);
}

QDateTime sqAt(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, min, s)); }

SalesQuotationSummary sqQuotation(Json fields) { return SalesQuotationSummary::fromJson(fields); }

zt_core::SalesQuotationDetailResponse sqDetail(Json data) {
    return zt_core::SalesQuotationDetailResponse::fromJson({{"status", true}, {"data", std::move(data)}});
}

Json sqLine(int product, const char* name, double ordered, Json extra = Json::object()) {
    Json l = {{"productID", product}, {"productName", name}, {"quantityOrdered", ordered}, {"productActualPrice", 50}};
    for (auto& [key, value] : extra.items()) l[key] = value;
    return l;
}

Json sqBundled(int product, const char* name, double ordered, int sub, double applied, const char* taxes = "") {
    return sqLine(product, name, ordered,
                {{"bundleID", 4}, {"bundleSubID", sub}, {"bundleName", "Combo"}, {"bundlePrice", 120},
                 {"bundleAppliedQuantity", applied}, {"taxIDs", taxes}});
}

std::vector<zt_core::SalesOrderItem> sqLines(std::vector<Json> lines) {
    std::vector<zt_core::SalesOrderItem> out;
    for (const Json& l : lines) out.push_back(zt_core::SalesOrderItem::fromJson(l));
    return out;
}

// A pricing of the test's own: one bundle costs 10 a unit of its children.
SalesBundleCartReconstructor::Pricer sqTenAUnit(int* calls = nullptr) {
    return [calls](std::vector<zt_core::CartItem> children) -> QCoro::Task<SalesBundleCartReconstructor::Priced> {
        if (calls) ++*calls;
        double units = 0;
        for (const auto& child : children) units += child.qty;
        SalesBundleCartReconstructor::Priced priced;
        priced.amount = zt_core::AmountDetail::amount(10 * units);
        priced.children = std::move(children);
        co_return priced;
    };
}

}  // namespace

TEST(SalesQuotationRules, AnExpiryDayIsValidUntilTheNextMidnight) {
    struct Case {
        const char* expiry;
        QDateTime now;
        bool expired;
        const char* why;
    } cases[] = {
        {"2024-05-31", sqAt(2024, 5, 31, 23, 59, 59), false, "the whole expiry day is valid"},
        {"2024-05-31", sqAt(2024, 6, 1), true, "from the next midnight"},
        {"2024-05-31 18:30:00", sqAt(2024, 5, 31, 19), false, "the time of day does not shorten the day"},
        {"2024-05-31 18:30:00", sqAt(2024, 6, 1), true, "a blank between date and time reads"},
        {"", sqAt(2030, 1, 1), false, "no date never expires"},
        {nullptr, sqAt(2030, 1, 1), false, "no date never expires"},
        {"end of May", sqAt(2030, 1, 1), false, "an unreadable date never expires"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SalesDetailFormat::isExpired(sqText(c.expiry), c.now), c.expired) << c.why;
    }
    EXPECT_EQ(SalesDetailFormat::displayExpiry(sqText("2024-05-31")), QStringLiteral("31 May 2024"));
    EXPECT_EQ(SalesDetailFormat::displayExpiry(sqText("")), QString());
    EXPECT_EQ(SalesDetailFormat::displayExpiry(sqText("end of May")), QStringLiteral("end of May"));
}

TEST(SalesQuotationRules, OnlyAnOpenQuotationShowsExpired) {
    const QDateTime june = sqAt(2024, 6, 1, 9);
    struct Case {
        const char* status;
        const char* quotationStatus;
        const char* expiry;
        bool expired;
    } cases[] = {
        {"PROCESSED", "", "2024-05-31", false},       {"PROCESSED", "PENDING", "2024-05-31", false},
        {nullptr, "APPROVED", "2024-05-31", false},   {nullptr, "REJECTED", "2024-05-31", false},
        {nullptr, "", "2024-05-31", true},            {nullptr, nullptr, "2024-05-31", true},
        {nullptr, "pending", "2024-05-31", true},     {nullptr, "PENDING", "2024-06-01", false},
        {nullptr, "PENDING", "not a date", false},
    };
    for (const Case& c : cases) {
        Json fields = {{"salesQuotationID", "SQ-1"}, {"expiryDate", c.expiry}};
        if (c.status) fields["status"] = c.status;
        if (c.quotationStatus) fields["quotationStatus"] = c.quotationStatus;
        EXPECT_EQ(quotationShowsExpired(sqQuotation(fields), june), c.expired) << fields.dump();
    }
}

TEST(SalesQuotationRules, TheActionsFollowTheStatus) {
    const SalesQuotationSummary listed = sqQuotation({{"salesQuotationID", "SQ-1"}, {"quotationStatus", "PENDING"}});
    struct Case {
        Json replied;
        SalesQuotationActions actions;
    } cases[] = {
        {{{"quotationStatus", ""}}, SalesQuotationActions::pending},
        {{{"quotationStatus", "PENDING"}}, SalesQuotationActions::pending},
        {{{"quotationStatus", "approved"}}, SalesQuotationActions::createSalesOrder},
        {{{"quotationStatus", "APPROVED"}, {"status", "PROCESSED"}}, SalesQuotationActions::processed},
        {{{"quotationStatus", "REJECTED"}}, SalesQuotationActions::none},
        {{{"quotationStatus", "EXPIRED"}}, SalesQuotationActions::none},
        {Json::object(), SalesQuotationActions::pending},  // the list's status stands in
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quotationActions(sqQuotation(c.replied), listed), c.actions) << c.replied.dump();
    }
    EXPECT_EQ(quotationActions(std::nullopt, sqQuotation({{"quotationStatus", "approved"}})),
              SalesQuotationActions::createSalesOrder)
        << "without a summary in the reply the list's quotation decides; only the reply tells processed";
}

TEST(SalesQuotationRules, IdsAreMergedOnceInTheOrderFirstSeen) {
    EXPECT_EQ(mergedQuotationIds("3, 0,5", {"5,7"}), (QStringList{"3", "5", "7"}));
    EXPECT_EQ(mergedQuotationIds("", {"", "0", " 2 ,, 2"}), (QStringList{"2"}));
    const auto response = sqDetail({{"summary", {{"salesQuotationID", "SQ-1"}, {"additionalChargeIDs", "4"},
                                                 {"discountIDs", "0"}}},
                                    {"detail", Json::array({sqLine(1, "A", 1, {{"additionalChargeIDs", "9,4"},
                                                                             {"discountIDs", "-2"}}),
                                                            sqLine(2, "B", 1, {{"additionalChargeIDs", "4"}})})}});
    EXPECT_EQ(quotationChargeIds(response), (QStringList{"4", "9"})) << "the summary's id keeps its place";
    EXPECT_EQ(quotationDiscountIds(response), (QStringList{"-2"}));
}

TEST(SalesQuotationRules, TheUserIdIsAWholeNumberOrNone) {
    EXPECT_EQ(quotationUserId(sqText("2")), 2);
    EXPECT_EQ(quotationUserId(sqText(" 17 ")), 17);
    for (const char* bad : {"cashier", "2.5", "12a", ""}) EXPECT_EQ(quotationUserId(sqText(bad)), std::nullopt) << bad;
    EXPECT_EQ(quotationUserId(std::nullopt), std::nullopt);
}

TEST(SalesQuotationRules, ConversionExpiresAfterWholeDaysFromCreation) {
    const auto created = sqText("2024-03-01 10:00:00");
    EXPECT_FALSE(SalesQuotationConfigGuard::expiredByDays(created, 7, sqAt(2024, 3, 8, 9, 59)));
    EXPECT_TRUE(SalesQuotationConfigGuard::expiredByDays(created, 7, sqAt(2024, 3, 8, 10, 1)));
    EXPECT_FALSE(SalesQuotationConfigGuard::expiredByDays(sqText("yesterday"), 7, sqAt(2030, 1, 1)));
    EXPECT_FALSE(SalesQuotationConfigGuard::expiredByDays(std::nullopt, 7, sqAt(2030, 1, 1)));
    EXPECT_EQ(sqConversionBlockMessage(SqConversionBlock::customerType),
              QStringLiteral("This customer type isn't allowed to create this order by the sales configuration."));
    EXPECT_EQ(sqConversionBlockMessage(SqConversionBlock::expired),
              QStringLiteral("This quotation has expired and can no longer be converted to a sales order."));
}

TEST(SalesQuotationRules, EditAndConversionOpenBillingWithTheQuotation) {
    const SalesQuotationSummary listed =
        sqQuotation({{"salesQuotationID", "SQ-3-1"}, {"customers", Json::array({{{"customerName", "Ravi"},
                                                                               {"phone", "9800000001"},
                                                                               {"customerID", 41}}})},
                   {"expiryDate", "2026-06-30"}, {"notes", "listed"}});
    const auto response = sqDetail({{"summary", {{"salesQuotationID", "SQ-3-1"}, {"channelID", 2},
                                                 {"expiryDate", "2026-06-30 18:30:00"}, {"notes", "Deliver Friday"},
                                                 {"additionalChargeIDs", "3, 0,5"}}},
                                    {"detail", Json::array({sqLine(1, "A", 1, {{"additionalChargeIDs", "5,7"}})})}});
    const auto edit = editQuotationParam(response, listed, {});
    EXPECT_EQ(edit->title(), QStringLiteral("Edit Quotation"));
    EXPECT_EQ(edit->billingMode(), BillingMode::salesQuotation);
    EXPECT_EQ(edit->quotationId, QStringLiteral("SQ-3-1"));
    EXPECT_EQ(edit->expiryDate, sqAt(2026, 6, 30, 18, 30)) << "the reply's expiry, as that local time";
    EXPECT_EQ(edit->notes, QStringLiteral("Deliver Friday"));
    EXPECT_EQ(edit->channelId, 2);
    EXPECT_EQ(edit->chargeIds, (QStringList{"3", "5", "7"}));
    ASSERT_TRUE(edit->customer.has_value());
    EXPECT_EQ(edit->customer->id, 41);
    EXPECT_EQ(edit->customer->firstName, QStringLiteral("Ravi"));
    EXPECT_FALSE(edit->isSettleOrder);

    const auto convert = convertQuotationParam(response, listed, {});
    EXPECT_EQ(convert->title(), QStringLiteral("Create Sales Order"));
    EXPECT_EQ(convert->billingMode(), BillingMode::salesOrder);
    EXPECT_EQ(convert->sourceQuotationId, QStringLiteral("SQ-3-1"));
    EXPECT_FALSE(convert->quotationId.has_value());
    EXPECT_EQ(convert->chargeIds, (QStringList{"3", "5", "7"}));

    const auto unreadable = sqDetail({{"summary", {{"salesQuotationID", "SQ-3-1"}, {"expiryDate", "soon"}}}});
    EXPECT_FALSE(editQuotationParam(unreadable, listed, {})->expiryDate.has_value()) << "an unreadable validity is none";
    const auto noSummary = sqDetail({{"detail", Json::array()}});
    EXPECT_EQ(editQuotationParam(noSummary, listed, {})->expiryDate, sqAt(2026, 6, 30)) << "the list's expiry stands in";
    EXPECT_FALSE(editQuotationParam(noSummary, listed, {})->channelId.has_value());
    EXPECT_FALSE(quotationCustomer(sqQuotation({{"salesQuotationID", "SQ-2"}})).has_value()) << "no name, no customer";
}

TEST(SalesQuotationRules, TheListAsksForTheMonthSoFar) {
    const SalesQuotationsRange range = SalesQuotationsRange::monthToDate(sqAt(2026, 5, 14, 15, 20));
    EXPECT_EQ(range.start, sqAt(2026, 5, 1));
    EXPECT_EQ(SalesQuotationsCubit::requestFor(range, 11).toJson().dump(),
              R"({"storeID":"11","fromDate":"2026-05-01","toDate":"2026-05-14","channelID":null,)"
              R"("salesQuotationID":null,"quotationStatus":null,"status":null,"counterID":null,"salesmanID":"0"})");
    EXPECT_EQ(SalesQuotationsCubit::requestFor(range, std::nullopt).storeID, QStringLiteral("0"));
}

TEST(SalesQuotationRules, BundlesComeBackAsOneLineEachInstance) {
    int pricings = 0;
    SalesBundleCartReconstructor reconstructor(nullptr, sqTenAUnit(&pricings));
    const auto cart = zt_testing::await(reconstructor.reconstruct(sqLines({
        sqLine(1, "Tea", 3),
        sqBundled(11, "Burger", 2, 1, 2, "1,2"),
        sqBundled(12, "Fries", 3, 1, 2, "2,3"),
        sqBundled(11, "Burger", 1, 2, 0),
        sqLine(2, "Water", 1),
    })));
    ASSERT_EQ(cart.size(), 4u);
    EXPECT_EQ(pricings, 2);
    EXPECT_FALSE(cart[0].bundle.has_value());
    EXPECT_EQ(cart[0].qty, 3);

    const zt_core::CartItem& first = cart[1];
    ASSERT_TRUE(first.bundle.has_value());
    EXPECT_EQ(first.name, QStringLiteral("Combo"));
    EXPECT_EQ(first.qty, 2);
    EXPECT_EQ(first.productId, 4) << "without a bundle product id, the bundle id";
    EXPECT_EQ(first.bundle->bundleSubId, 1.0);
    EXPECT_DOUBLE_EQ(first.price, 25) << "one bundle: Burger 1 and Fries 1.5 at 10 a unit";
    EXPECT_TRUE(first.priceIncludesTaxes);
    EXPECT_EQ(first.taxIds, (QStringList{"1", "2", "3"})) << "each tax once, in the children's order";
    ASSERT_EQ(first.bundle->groups.size(), 1u) << "not in the catalogue: one group -1 \"Bundle\"";
    EXPECT_EQ(first.bundle->groups[0].groupId, -1);
    EXPECT_EQ(first.bundle->groups[0].groupName, QStringLiteral("Bundle"));
    ASSERT_EQ(first.bundle->groups[0].cartItem.size(), 2u);
    EXPECT_DOUBLE_EQ(first.bundle->groups[0].cartItem[1].qty, 1.5) << "3 ordered in 2 bundles";
    EXPECT_EQ(first.bundle->info.bundlePrice, 120);
    EXPECT_FALSE(first.bundle->info.isDynamicPrice);

    const zt_core::CartItem& second = cart[2];
    ASSERT_TRUE(second.bundle.has_value());
    EXPECT_EQ(second.bundle->bundleSubId, 2.0);
    EXPECT_EQ(second.qty, 1) << "an applied quantity of 0 counts as 1";
    EXPECT_DOUBLE_EQ(second.bundle->groups[0].cartItem[0].qty, 1);
    EXPECT_EQ(cart[3].name, QStringLiteral("Water"));
}

TEST(SalesQuotationRules, ABundleThatCannotBePricedComesBackAsItsLines) {
    SalesBundleCartReconstructor reconstructor(
        nullptr, [](std::vector<zt_core::CartItem>) -> QCoro::Task<SalesBundleCartReconstructor::Priced> {
            throw std::runtime_error("no taxes");
            co_return SalesBundleCartReconstructor::Priced{};
        });
    const auto cart = zt_testing::await(
        reconstructor.reconstruct(sqLines({sqBundled(11, "Burger", 2, 1, 2), sqBundled(12, "Fries", 4, 1, 2), sqLine(2, "Tea", 1)})));
    ASSERT_EQ(cart.size(), 3u);
    EXPECT_EQ(cart[0].name, QStringLiteral("Burger"));
    EXPECT_EQ(cart[0].qty, 2) << "plain lines at their full ordered quantities";
    EXPECT_FALSE(cart[0].bundleMeta.has_value());
    EXPECT_EQ(cart[1].qty, 4);
    EXPECT_EQ(cart[2].name, QStringLiteral("Tea"));
}

TEST(SalesQuotationRules, AnUnknownBundleTakesItsInfoFromTheDocument) {
    zt_core::SalesOrderItemGroup group;
    group.bundleID = 6;
    group.bundlePrice = 0;
    group.bundleQuantity = 0;
    group.lines = sqLines({sqBundled(11, "Burger", 1, 1, 0)});
    const zt_core::BundleInfo info = SalesBundleCartReconstructor::infoFromFields(group);
    EXPECT_EQ(info.bundleId, 6);
    EXPECT_EQ(info.bundleName, QStringLiteral("Bundle"));
    EXPECT_TRUE(info.isDynamicPrice);
    EXPECT_EQ(info.minimumPrice, 0);
    EXPECT_EQ(info.maximumPrice, 0);
    EXPECT_EQ(info.bundleQty, 1);

    // Children of one group id stay together, at the place of the first.
    auto child = [](const char* name, qint64 groupId, const char* groupName) {
        zt_core::CartItem c;
        c.name = QString::fromUtf8(name);
        c.bundleMeta = zt_core::CartBundleMeta{groupId, QString::fromUtf8(groupName), 6, "Combo"};
        return c;
    };
    const auto groups = SalesBundleCartReconstructor::toSelectedGroups(
        {child("Burger", 1, "Main"), child("Cola", -1, "Bundle"), child("Fries", 2, ""), child("Wrap", 1, "Main")});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].groupName, QStringLiteral("Main"));
    EXPECT_EQ(groups[0].cartItem.size(), 2u);
    EXPECT_EQ(groups[1].groupId, -1);
    EXPECT_EQ(groups[2].groupName, QStringLiteral("Bundle")) << "a group without a name";
}
