// The sales-order chips, list entries, bundle card and return state without
// widgets: records read from the back office's JSON, as the screens get them.

#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_returns.h"
#include "rodi/domain/sales_documents/sales_order/sales_status_rules.h"
#include "zt_core/utils/date_time_utils.h"

using namespace rodi;
using namespace rodi::sales_colours;
using zt_core::Json;
using zt_core::SalesOrderReturnStatus;

namespace {

// Keeps a missing value apart from an empty one: a null pointer gives nullopt, while "" gives an
// optional that holds an empty string. The tables below use both, since a record may lack a field
// or carry it blank.
std::optional<QString> text(const char* value) {
    if (!value) return std::nullopt;
    return QString::fromUtf8(value);
}

// Wraps the data in the status-and-data envelope that fromJson reads, so each case writes only the
// part it is about. The argument is taken by value and moved in, so the caller's Json stays
// usable.
zt_core::SalesOrderDetailResponse detailOf(Json data) {
    return zt_core::SalesOrderDetailResponse::fromJson({{"status", true}, {"data", std::move(data)}});
}

// Product id and value follow from the arguments: orderLine(2, 1.5, 1.5) has product 102 and value
// 15. What such a line still has to fulfil is ordered minus fulfilled, the figure the return
// sources are summed from.
Json orderLine(int subId, double ordered, double fulfilled) {
    return {{"orderSubID", subId}, {"productID", 100 + subId}, {"productName", "Line"},
            {"quantityOrdered", ordered}, {"fulfilledQuantity", fulfilled}, {"productValue", 10 * ordered}};
}

// The two trailing pointers stand for optional fields. Left null, their keys are not written at
// all, so the record reads as one where the back office sent nothing, not as one with an empty
// status or id.
Json fulfilment(const char* id, double fulfilled, double returned, const char* invoiceStatus = nullptr,
                const char* saleId = nullptr) {
    Json f = {{"fulfillmentID", id}, {"fulfilledQuantity", fulfilled}, {"quantityReturned", returned},
              {"fulfillmentTimeLocal", "2026-12-20 10:30:00"}};
    if (invoiceStatus) f["invoiceStatus"] = invoiceStatus;
    if (saleId) f["fulfilledOrderID"] = saleId;
    // A fulfilment is offered only with a line ordered above 0 to give back.
    f["fulfillmentDetail"] = Json::array({orderLine(1, fulfilled > 0 ? fulfilled : 1, fulfilled)});
    return f;
}

// The single detail line repeats the plan's own figures, so the plan gives the same remainder
// whether it is read from its head or its lines: plan("DP-2", 3, 1) leaves 2 either way.
Json plan(const char* id, double planned, double fulfilled) {
    return {{"deliveryPlanID", id}, {"plannedQuantity", planned}, {"fulfilledQuantity", fulfilled},
            {"detail", Json::array({{{"orderSubID", 1}, {"plannedQuantity", planned}, {"fulfilledQuantity", fulfilled}}})}};
}

zt_core::SalesOrderReturn returnOf(Json json) { return zt_core::SalesOrderReturn::fromJson(json); }

}  // namespace

// A line's second row, as every sales-document sheet writes it: one blank
// between each part, none left over where the line has no unit name.
TEST(SalesOrderFormatTest, ALineWithoutAUnitNameReadsWithOneBlankBeforeTheSign) {
    struct Case {
        double quantity;
        const char* unit;
        double price;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{10, "", 25, "10 \u00D7 25.00"},
                                           {2, "Box", 150, "2 Box \u00D7 150.00"},
                                           {2.5, "  ", 10, "2.5 \u00D7 10.00"},  // a blank name is no name
                                           {1, " Kg ", 0.5, "1 Kg \u00D7 0.50"}}) {
        EXPECT_EQ(quantityTimesPrice(c.quantity, QString::fromUtf8(c.unit), c.price), QString::fromUtf8(c.text))
            << c.unit;
    }
}

TEST(SalesOrderFormatTest, QuantitiesAndTimesAreWrittenOneWay) {
    struct Case {
        double quantity;
        const char* text;
    };
    // The computed entries are not the decimals they look like: 1.5 - 1.2 is slightly above 0.3,
    // 0.7 + 0.2 + 0.1 slightly below 1 and 2.1 * 3 slightly above 6.3. The text has to round that
    // noise away, yet 0.1234 shows that four decimals must survive the rounding.
    for (const Case& c : std::vector<Case>{{2.0, "2"}, {1.5, "1.5"}, {0, "0"}, {3.25, "3.25"}, {-2, "-2"}, {0.1, "0.1"},
                                               // Sums and differences of decimal units, as the order's
                                               // figures are added up, read as the units they are.
                                               {1.5 - 1.2, "0.3"}, {0.1 + 0.2, "0.3"}, {0.7 + 0.2 + 0.1, "1"},
                                               {2.1 * 3, "6.3"}, {0.1234, "0.1234"}}) {
        EXPECT_EQ(qtyText(c.quantity), QString::fromUtf8(c.text)) << c.quantity;
    }
    // The expected text comes from the same formatter the code under test relies on, so these
    // cases check how the received text is parsed and hold for whichever clock form that formatter
    // picks.
    const QString shown = zt_core::DateTimeUtils::displayOrderDateTime(QDateTime(QDate(2026, 12, 20), QTime(14, 5)));
    struct TimeCase {
        const char* received;
        QString shown;
        const char* why;
    };
    // Missing and empty both expect QString(). A null and an empty QString compare equal in Qt, so
    // this check asks only that nothing is shown. Text that cannot be read as a time has to come
    // back unchanged, down to its blank.
    for (const TimeCase& c : std::vector<TimeCase>{
             {nullptr, QString(), "missing"},
             {"", QString(), "empty"},
             {"2026-12-20 14:05:00", shown, "the back office's local form"},
             {"2026-12-20T14:05:00", shown, "ISO form"},
             {"20 Dec, soon", QStringLiteral("20 Dec, soon"), "unreadable: as received, not with its blank made a T"},
             {"yesterday", QStringLiteral("yesterday"), "unreadable without a blank"},
         }) {
        EXPECT_EQ(SalesDetailFormat::dateTime(text(c.received)), c.shown) << c.why;
    }
    // The clock's form is DateTimeUtils's to choose (a 24- or a 12-hour
    // clock); what this format owns is the local day, the minutes and the
    // half of the day.
    for (const auto& [received, day, tail] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"2026-12-20 14:05:00", "20 Dec 2026  ", ":05 PM"},
             {"2026-12-20 00:18:00", "20 Dec 2026  ", ":18 AM"},
             {"2026-12-20 12:30:00", "20 Dec 2026  ", ":30 PM"},
         }) {
        // Only the start and the end are compared, which leaves the hour out: 14:05 passes as
        // "02:05 PM" as well as "14:05 PM". The other two times sit at the edges of the half days,
        // 00:18 being AM of the same date and 12:30 being PM.
        const QString written = SalesDetailFormat::dateTime(text(received));
        EXPECT_TRUE(written.startsWith(QString::fromUtf8(day)) && written.endsWith(QString::fromUtf8(tail)))
            << received << " -> " << written.toStdString();
    }
}

TEST(SalesOrderChipsTest, FulfilmentAndInvoiceChipsFollowTheirFigures) {
    struct Badge {
        double ordered, fulfilled;
        const char* text;
        quint32 colour;
    };
    // With nothing ordered, 0 / 0 must read "Unfulfilled", although a bare "fulfilled >= ordered"
    // test would call it fulfilled. Delivering more than was ordered, 7 of 5, still counts as
    // "Fulfilled" and not as a state of its own.
    for (const Badge& c : std::vector<Badge>{{0, 0, "Unfulfilled", 0xFF737491u},
                                             {5, 0, "Unfulfilled", 0xFF737491u},
                                             {5, 7, "Fulfilled", 0xFF16A34Au},
                                             {5, 5, "Fulfilled", 0xFF16A34Au},
                                             {5, 2, "Partially Fulfilled", 0xFFF68E1Eu}}) {
        EXPECT_EQ(fulfillmentBadgeLook(c.ordered, c.fulfilled), (SalesChipLook{c.text, c.colour}))
            << c.ordered << " / " << c.fulfilled;
    }
    struct Invoice {
        const char* status;
        const char* text;
        quint32 colour;
    };
    // Case, outer blanks and the underscore make no difference to the status, and both "partially
    // invoiced" and "PARTIAL_INVOICED" lead to one chip. A missing status, an empty one and
    // PENDING all fall to "Pending", so an order without the field still gets a chip.
    for (const Invoice& c : std::vector<Invoice>{{"partially invoiced", "Partially Invoiced", 0xFFF68E1Eu},
                                                 {"PARTIAL_INVOICED", "Partially Invoiced", 0xFFF68E1Eu},
                                                 {"  invoiced ", "Invoiced", 0xFF16A34Au},
                                                 {"INVOICED", "Invoiced", 0xFF16A34Au},
                                                 {nullptr, "Pending", 0xFF161747u},
                                                 {"", "Pending", 0xFF161747u},
                                                 {"PENDING", "Pending", 0xFF161747u}}) {
        EXPECT_EQ(salesInvoiceStatusLook(text(c.status)), (SalesChipLook{c.text, c.colour}))
            << (c.status ? c.status : "(missing)");
    }
    // The pill is the colour at 12 %: 0.12 × 255 rounds to 31.
    EXPECT_EQ((SalesChipLook{"Invoiced", kDone}).background(), 0x1F16A34Au);
    EXPECT_EQ(kSalesChipFontSize, 10.5);
}

TEST(SalesOrderChipsTest, ReturnChipAndBannerShowOnlyForTheirStates) {
    struct Case {
        SalesOrderReturnStatus status;
        // Without a value, no chip is drawn for the order at all.
        std::optional<SalesChipLook> chip;
        bool banner;
    };
    // A pending request and a partial return share one colour and differ only in text. The banner
    // goes with the full return alone, so an order with some units still kept never claims to be
    // returned.
    for (const Case& c : std::vector<Case>{
             {SalesOrderReturnStatus::none, std::nullopt, false},
             {SalesOrderReturnStatus::pending, SalesChipLook{"Return Request Pending", kPartial}, false},
             {SalesOrderReturnStatus::partiallyReturned, SalesChipLook{"Partially Returned", kPartial}, false},
             {SalesOrderReturnStatus::fullyReturned, SalesChipLook{"Returned", 0xFFEF4444u}, true},
         }) {
        EXPECT_EQ(returnStatusLook(c.status), c.chip) << static_cast<int>(c.status);
        EXPECT_EQ(showsReturnedBanner(c.status), c.banner) << static_cast<int>(c.status);
    }
    // Text, fill and border are fixed and take no order. Fill and border are the red of the
    // "Returned" chip with only the top byte, the alpha, changed.
    const ReturnedBannerLook banner = returnedBannerLook();
    EXPECT_EQ(banner.text, QStringLiteral("This order has been fully returned"));
    EXPECT_EQ(banner.background, 0x1AEF4444u);  // 10 %
    EXPECT_EQ(banner.border, 0x40EF4444u);      // 25 %
}

TEST(SalesOrderEntriesTest, OrderEntryTextsFromTheSummary) {
    struct Case {
        Json summary;
        const char* customer;
        std::optional<QString> payment;
        QString time;
        const char* why;
    };
    const QString created =
        zt_core::DateTimeUtils::displayOrderDateTime(QDateTime(QDate(2026, 12, 20), QTime(9, 15)));
    // A POS date carries no time of day, so it is expected to read as midnight at the start of
    // that day.
    const QString posDay = zt_core::DateTimeUtils::displayOrderDateTime(QDateTime(QDate(2026, 12, 19), QTime(0, 0)));
    // The first summary has both a creation time and a POS date one day earlier, which shows that
    // the creation time wins. Name and phone are joined by a bullet with two blanks on each side.
    // A missing name becomes "-", while a missing phone drops the bullet too.
    for (const Case& c : std::vector<Case>{
             {{{"salesOrderID", "SO-1"}, {"salesOrderCreationTimeLocal", "2026-12-20 09:15:00"}, {"posDate", "2026-12-19"}},
              "-", std::nullopt, created, "no customer, no payment status"},
             {{{"salesOrderID", "SO-2"}, {"customerName", "Ann"}, {"customerPhone", "9876543210"},
               {"paymentStatus", "PAID"}, {"posDate", "2026-12-19"}},
              "Ann  •  9876543210", QStringLiteral("PAID"), posDay, "the POS date stands in for a missing creation time"},
             {{{"salesOrderID", "SO-3"}, {"customerName", "Ann"}, {"paymentStatus", ""}}, "Ann", std::nullopt, QString(),
              "a name without a phone; an empty payment status shows no chip"},
             {{{"salesOrderID", "SO-4"}, {"customerPhone", "9876543210"}}, "-  •  9876543210", std::nullopt, QString(),
              "a phone without a name"},
         }) {
        const SalesOrderEntryTexts entry = salesOrderEntryTexts(zt_core::SalesOrderSummary::fromJson(c.summary));
        EXPECT_EQ(entry.customer, QString::fromUtf8(c.customer)) << c.why;
        // An empty payment status must come out as nullopt, the same as a missing one; an optional
        // holding "" would fail here.
        EXPECT_EQ(entry.paymentStatus, c.payment) << c.why;
        EXPECT_EQ(entry.time, c.time) << c.why;
        // None of the summaries carries an invoice status, so every entry falls back to the
        // "Pending" chip.
        EXPECT_EQ(entry.invoice.text, QStringLiteral("Pending")) << c.why;
    }
}

TEST(SalesOrderEntriesTest, FulfilmentEntryTextsAndTheSelectedLook) {
    struct Case {
        Json row;
        const char* value;
        const char* quantity;
        std::optional<QString> returned;
    };
    // Values have two decimals and no thousands separator. 0.125 is held exactly in binary, so it
    // is a true tie between 0.12 and 0.13 and must go up. A returned quantity of 0 is treated like
    // a missing one, so the entry shows no returned figure.
    for (const Case& c : std::vector<Case>{
             {{{"fulfillmentID", "F-1"}, {"grossFulfillmentValue", 1234.5}, {"fulfilledQuantity", 3.0}}, "1234.50", "3",
              std::nullopt},
             {{{"fulfillmentID", "F-2"}, {"grossFulfillmentValue", 0.125}, {"fulfilledQuantity", 1.5},
               {"quantityReturned", 2}},
              "0.13", "1.5", QStringLiteral("2")},
             {{{"fulfillmentID", "F-3"}, {"grossFulfillmentValue", 10}, {"fulfilledQuantity", 1}, {"quantityReturned", 0}},
              "10.00", "1", std::nullopt},
         }) {
        const FulfillmentEntryTexts entry = fulfillmentEntryTexts(zt_core::SalesOrderFulfillment::fromJson(c.row));
        EXPECT_EQ(entry.value, QString::fromUtf8(c.value));
        EXPECT_EQ(entry.quantity, QString::fromUtf8(c.quantity));
        EXPECT_EQ(entry.returned, c.returned) << c.value;
    }
    struct Look {
        bool selected;
        int width;
        SalesEntryLook look;
    };
    // The look of every entry that is not highlighted, whether because it is not selected or
    // because the view is too narrow.
    const SalesEntryLook plain{0xFFFFFFFFu, 0xFFE5E7EBu};
    // The highlight needs both a selection and a width of at least 1200. The limit itself counts
    // as wide: 1200 is highlighted, 1199 is plain.
    for (const Look& c : std::vector<Look>{{true, 1280, {0xFFF0F9FFu, 0xFF161747u}},
                                           {true, 1200, {0xFFF0F9FFu, 0xFF161747u}},
                                           {true, 1199, plain},
                                           {true, 800, plain},
                                           {false, 1280, plain}}) {
        EXPECT_EQ(salesEntryLook(c.selected, c.width), c.look) << c.selected << " at " << c.width;
    }
}

TEST(SalesOrderEntriesTest, BundleCardTitleAndValue) {
    // Builds two lines of one bundle and groups them. Their product values, 40 and 25, replace the
    // 20 and 10 that orderLine would give, so the sum of the lines cannot be mistaken for another
    // figure.
    const auto groupOf = [](Json bundle) {
        Json line = orderLine(1, 2, 0);
        line["productValue"] = 40;
        Json second = orderLine(2, 1, 0);
        second["productValue"] = 25;
        // Both lines get the same bundle fields. They have to agree on the bundle's ids to land in
        // one group, which the size checks below confirm.
        for (Json* l : {&line, &second}) l->update(bundle);
        return zt_core::SalesOrderItemGroup::group({zt_core::SalesOrderItem::fromJson(line),
                                                    zt_core::SalesOrderItem::fromJson(second)});
    };
    // A bundle price of 0 counts as no price, so the total falls back to the lines: 40 + 25 = 65.
    // The name is missing as well, which brings in the generic title.
    const auto noName = groupOf({{"bundleID", 9}, {"bundleSubID", 1}, {"bundlePrice", 0}});
    // The test has to stop here if the group is missing, since front() on an empty vector is
    // undefined.
    ASSERT_EQ(noName.size(), 1u);
    EXPECT_EQ(bundleGroupTitle(noName.front()), QStringLiteral("Bundle"));
    EXPECT_EQ(noName.front().totalValue(), 65) << "no bundle price: the lines' product values";
    const auto priced = groupOf(
        {{"bundleID", 9}, {"bundleSubID", 1}, {"bundleName", "Party pack"}, {"bundlePrice", 150}, {"bundleAppliedQuantity", 2}});
    ASSERT_EQ(priced.size(), 1u);
    EXPECT_EQ(bundleGroupTitle(priced.front()), QStringLiteral("Party pack"));
    EXPECT_EQ(priced.front().totalValue(), 300);
}

TEST(ReturnSourcesTest, SourcesComeInTheChoosersOrder) {
    struct Expected {
        ReturnSourceKind kind;
        std::optional<QString> reference;
        double quantity;
        zt_core::SalesOrderReturnType type;
    };
    using K = ReturnSourceKind;
    using T = zt_core::SalesOrderReturnType;
    // plansInUse is passed next to the order because it is not part of the order's data: the same
    // delivery plans count or are ignored depending on it.
    struct Case {
        Json data;
        bool plansInUse;
        std::vector<Expected> sources;
        const char* why;
    };
    // Leaves 3 units unfulfilled: 4 - 1 on the first line and 2 - 2 on the second. Cases that
    // offer the pool or the invoiced remainder expect this 3.
    const Json twoLines = Json::array({orderLine(1, 4, 1), orderLine(2, 2, 2)});
    // In SO-1 the first invoice has no number, so INV-7, the first one that has, is the reference.
    // In SO-2 the plan's own remainder counts, 3 - 1 = 2, and not the 3 open on the lines. In SO-5
    // F-1 drops out because 2 - 2 leaves nothing, and F-3 keeps its fulfilment id although it also
    // carries ORD-9. A source without units is not offered in any case.
    for (const Case& c : std::vector<Case>{
             {{{"summary", {{"salesOrderID", "SO-1"}, {"invoiceStatus", "INVOICED"}}},
               {"detail", twoLines},
               {"salesOrderInvoices", Json::array({Json::object(), {{"invoiceNumber", "INV-7"}}})}},
              true,
              {{K::invoice, QStringLiteral("INV-7"), 3, T::invoiced}},
              "an invoiced order: its unfulfilled units under its first invoice number, plans or not"},
             {{{"summary", {{"salesOrderID", "SO-2"}}},
               {"detail", twoLines},
               {"deliveryPlans", Json::array({plan("DP-1", 2, 2), plan("DP-2", 3, 1)})}},
              true,
              {{K::deliveryPlan, QStringLiteral("DP-2"), 2, T::unfulfilled}},
              "two plans, one fully fulfilled"},
             {{{"summary", {{"salesOrderID", "SO-3"}}},
               {"detail", twoLines},
               {"deliveryPlans", Json::array({plan("DP-1", 3, 1)})}},
              false,
              {{K::unfulfilledPool, std::nullopt, 3, T::unfulfilled}},
              "plans not in use: the pool"},
             {{{"summary", {{"salesOrderID", "SO-4"}}}, {"detail", twoLines}},
              true,
              {{K::unfulfilledPool, std::nullopt, 3, T::unfulfilled}},
              "plans in use, none on the order"},
             {{{"summary", {{"salesOrderID", "SO-5"}}},
               {"detail", Json::array({orderLine(1, 3, 3), orderLine(2, 1.5, 1.5)})},
               {"salesOrderFulfillments",
                Json::array({fulfilment("F-1", 2, 2), fulfilment("F-2", 1, 0), fulfilment("F-3", 1.5, 0, "INVOICED", "ORD-9"),
                             fulfilment("F-4", 0, 0)})}},
              false,
              {{K::fulfilment, QStringLiteral("F-2"), 1, T::fulfilled}, {K::invoice, QStringLiteral("F-3"), 1.5, T::invoiced}},
              "nothing unfulfilled; F-1 returned in full and F-4 without units are not offered; "
              "an invoiced fulfilment is shown by its own id"},
             {{{"summary", {{"salesOrderID", "SO-6"}, {"invoiceStatus", "INVOICED"}}},
               {"detail", Json::array({orderLine(1, 2, 2)})},
               {"salesOrderFulfillments", Json::array({fulfilment("F-1", 2, 0, "PENDING")})}},
              false,
              {{K::fulfilment, QStringLiteral("F-1"), 2, T::fulfilled}},
              "invoiced order, all fulfilled: no invoice source without units; a PENDING fulfilment is not invoiced"},
         }) {
        const std::vector<ReturnSource> sources = returnSourcesOf(detailOf(c.data), c.plansInUse);
        // Ends the test on a wrong count, as the loop indexes both lists by the same position.
        // That position is part of the check: sources must come in the listed order.
        ASSERT_EQ(sources.size(), c.sources.size()) << c.why;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            EXPECT_EQ(sources[i].kind, c.sources[i].kind) << c.why << " #" << i;
            EXPECT_EQ(sources[i].reference, c.sources[i].reference) << c.why << " #" << i;
            // An exact comparison of doubles is fine here, since whole and half units and their
            // differences have exact binary forms.
            EXPECT_EQ(sources[i].quantity, c.sources[i].quantity) << c.why << " #" << i;
            EXPECT_EQ(sources[i].returnType, c.sources[i].type) << c.why << " #" << i;
        }
    }
}

TEST(ReturnSourcesTest, CardTextsAndStageColours) {
    struct Case {
        double quantity;
        const char* label;
    };
    // Singular is used only for a quantity that reads as 1. The sum 0.7 + 0.2 + 0.1 is slightly
    // less than 1 as a double and must still give "1 unit", so the choice cannot rest on a raw
    // comparison with 1. Half a unit takes the plural.
    for (const Case& c : std::vector<Case>{{1, "1 unit"}, {1.5, "1.5 units"}, {2.0, "2 units"}, {0.5, "0.5 units"},
                                           {0.7 + 0.2 + 0.1, "1 unit"}, {1.5 - 1.2, "0.3 units"}}) {
        ReturnSource source;
        source.quantity = c.quantity;
        EXPECT_EQ(source.quantityLabel(), QString::fromUtf8(c.label));
    }
    struct Look {
        ReturnSourceKind kind;
        const char* title;
        const char* stage;
    };
    // The pool and the delivery plan have different titles but share the stage "Unfulfilled",
    // because in both cases the units have not left yet.
    for (const Look& c : std::vector<Look>{{ReturnSourceKind::unfulfilledPool, "Not yet fulfilled", "Unfulfilled"},
                                           {ReturnSourceKind::deliveryPlan, "Delivery plan", "Unfulfilled"},
                                           {ReturnSourceKind::fulfilment, "Fulfilled items", "Fulfilled"},
                                           {ReturnSourceKind::invoice, "Invoiced items", "Invoiced"}}) {
        EXPECT_EQ(returnSourceLook(c.kind).title, QString::fromUtf8(c.title));
        EXPECT_EQ(returnSourceLook(c.kind).stage, QString::fromUtf8(c.stage));
    }
    ReturnSource invoice;
    invoice.kind = ReturnSourceKind::invoice;
    EXPECT_EQ(returnSourceLook(ReturnSourceKind::invoice).stageText, 0xFF2B5066u);
    EXPECT_EQ(invoice.stageBackground(), 0x1F2B5066u) << "the slate at 12 %";
    // pool is left with the kind a new ReturnSource starts with, so this also relies on that
    // default being an unfulfilled one.
    ReturnSource pool, plan;
    plan.kind = ReturnSourceKind::deliveryPlan;
    EXPECT_EQ(pool.stageBackground(), plan.stageBackground()) << "both unfulfilled stages alike";
}

TEST(ReturnsTimelineTest, RowsFromTheReturns) {
    // An order without returns gives no rows at all, not a placeholder row.
    EXPECT_TRUE(returnTimelineRows({}).empty());
    // A single return is both first and last, the smallest case in which the connecting line must
    // be absent.
    const auto only = returnTimelineRows({returnOf({{"refundOrderID", "RT-1"}, {"approvalStatus", "PENDING"},
                                                   {"returnType", "UNFULFILLED"}, {"quantityOrdered", -2}})});
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].dot, kPartial);
    EXPECT_FALSE(only[0].lineBelow) << "no line below the last row";
    EXPECT_EQ(only[0].approval, (SalesChipLook{"Pending", kPartial}));

    const QString approvedAt = zt_core::DateTimeUtils::displayOrderDateTime(QDateTime(QDate(2026, 12, 21), QTime(11, 0)));
    struct Case {
        Json json;
        const char* title;
        SalesChipLook approval;
        quint32 dot;
        const char* typeLine;
        double refund;
        std::optional<QString> approvedLine;
        std::optional<QString> remarks;
        const char* why;
    };
    // Known approval statuses and return types are matched without regard to case, and the status
    // also without outer blanks; unknown ones are shown as received. For ON_HOLD the chip turns
    // grey while the dot keeps the colour a pending return has, so the two must not be derived
    // from each other. An approval line needs the approved status as well as an approver: the
    // rejected return names Ravi and still has none.
    const std::vector<Case> cases{
        {{{"refundOrderID", "RT-2"}, {"approvalStatus", " approved "}, {"returnType", "invoiced"}, {"quantityOrdered", 2.0},
          {"payableAmount", -250}},
         "RT-2", {"Approved", 0xFF16A34Au}, 0xFF16A34Au, "Invoiced  •  2 units", 250, std::nullopt, std::nullopt,
         "approved without approver or time: no approval line; a negative payable is refunded positive"},
        {{{"refundOrderID", ""}, {"approvalStatus", "APPROVED"}, {"returnType", "PARTIAL"}, {"quantityOrdered", 1},
          {"approvalUser", "  Ravi "}, {"approvalRemarks", "  damaged box "}},
         "Return", {"Approved", kDone}, kDone, "PARTIAL  •  1 unit", 0, QStringLiteral("Approved by Ravi"),
         QStringLiteral("damaged box"), "empty refund id; an unknown type as received; approver only"},
        {{{"approvalStatus", "APPROVED"}, {"returnType", "FULFILLED"}, {"quantityOrdered", 1.5},
          {"approvalUser", "Ravi"}, {"approvalTimeLocal", "2026-12-21 11:00:00"}},
         "Return", {"Approved", kDone}, kDone, "Fulfilled  •  1.5 units", 0,
         QStringLiteral("Approved by Ravi  •  ") + approvedAt, std::nullopt, "missing refund id; approver and time"},
        {{{"refundOrderID", "RT-4"}, {"approvalStatus", "REJECTED"}, {"returnType", "UNFULFILLED"}, {"quantityOrdered", 3},
          {"approvalUser", "Ravi"}},
         "RT-4", {"Rejected", 0xFFDC2626u}, 0xFFDC2626u, "Unfulfilled  •  3 units", 0, std::nullopt, std::nullopt,
         "a rejected return has no approval line"},
        {{{"refundOrderID", "RT-5"}, {"approvalStatus", "ON_HOLD"}, {"returnType", "FULFILLED"}, {"quantityOrdered", 1}},
         "RT-5", {"ON_HOLD", 0xFF737491u}, kPartial, "Fulfilled  •  1 unit", 0, std::nullopt, std::nullopt,
         "an unknown approval status as received, in grey"},
    };
    std::vector<zt_core::SalesOrderReturn> returns;
    // All returns go into one call, so the rows also show how they depend on their neighbours,
    // which separate calls would hide.
    for (const Case& c : cases) returns.push_back(returnOf(c.json));
    const auto rows = returnTimelineRows(returns);
    ASSERT_EQ(rows.size(), cases.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are matched to cases by position, so the timeline has to keep the order in which
        // the returns were given.
        const Case& c = cases[i];
        EXPECT_EQ(rows[i].title, QString::fromUtf8(c.title)) << c.why;
        EXPECT_EQ(rows[i].approval, c.approval) << c.why;
        EXPECT_EQ(rows[i].dot, c.dot) << c.why;
        EXPECT_EQ(rows[i].typeLine, QString::fromUtf8(c.typeLine)) << c.why;
        // A return without a payable amount expects 0 here, and a payable of -250 expects 250.
        EXPECT_EQ(rows[i].refund, c.refund) << c.why;
        EXPECT_EQ(rows[i].approvedLine, c.approvedLine) << c.why;
        EXPECT_EQ(rows[i].remarks, c.remarks) << c.why;
        // True for each row but the last: with five rows, indexes 0 to 3 have a line below and
        // index 4 has none.
        EXPECT_EQ(rows[i].lineBelow, i + 1 < rows.size()) << c.why;
    }
    EXPECT_EQ(kReturnsTimelineMaxWidth, 560);
}
