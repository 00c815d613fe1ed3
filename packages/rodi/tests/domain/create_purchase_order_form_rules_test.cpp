// The purchase order's header form without its widgets: the pickers' dates,
// the recipients it may send, Next as a mode builder, the prefill from an
// order or a requisition, the requisition search and the preview's texts.

#include <gtest/gtest.h>

#include "rodi/domain/inventory/purchase_orders/create_purchase_order_form_rules.h"

namespace rodi {
namespace {

using zt_core::Json;

// These tests drive the form's rules as plain functions with values in and values out, so no
// widget or service is needed. Two conversions lead to an order mode, one from a requisition
// response and one from the form's input, and prefillOf turns a mode back into field texts. A mode
// passed to buildPurchaseOrderMode lends its order id, update flag and cart lines, while the
// header fields come from the input. Absent values are kept apart from empty ones throughout, so
// many checks ask whether an optional holds anything. The hubs and small builders here are shared
// by several tests.
const zt_core::InventoryHub kPoOwnStore{11, QStringLiteral("Demo Retail"), QStringLiteral("STORE")};
const zt_core::InventoryHub kPoWarehouse{21, QStringLiteral("North Warehouse"), QStringLiteral("WAREHOUSE")};

// Fills the id and the name only, so the other optional fields stay unset. The prefill test relies
// on this when it adds an account id of its own.
zt_core::Vendor poVendor(qint64 id, const char* name) {
    zt_core::Vendor v;
    v.vendorID = id;
    v.vendorName = QString::fromUtf8(name);
    return v;
}

// The product and the quantity are enough here, because the mode tests only count the lines that
// are carried over.
zt_core::CartItem poCartLine(qint64 productId, double qty) {
    zt_core::CartItem line;
    line.productId = productId;
    line.qty = qty;
    return line;
}

TEST(PurchaseOrderFormRules, ThePickersOfferThreeMonthsEitherSideWithTheCalendarsOverflow) {
    const struct {
        QDate today;
        QDate first;
        QDate last;
    } cases[] = {
        {QDate(2027, 5, 31), QDate(2027, 3, 3), QDate(2027, 8, 31)},   // "31 February" of a common year
        {QDate(2028, 5, 31), QDate(2028, 3, 2), QDate(2028, 8, 31)},   // of a leap year
        {QDate(2027, 1, 15), QDate(2026, 10, 15), QDate(2027, 4, 15)},  // across the year's start
        {QDate(2027, 11, 30), QDate(2027, 8, 30), QDate(2028, 3, 1)},   // "30 February" ahead
        {QDate(2027, 12, 31), QDate(2027, 10, 1), QDate(2028, 3, 31)},  // "31 September" back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // A day the target month lacks runs on into the next month. From 31 May 2027 three months
        // back is 31 February, three days past the 28th, so the first date is 3 March.
        // QDate::addMonths would stop at 28 February instead, so replacing the rule with a plain
        // call to it fails four of these five rows.
        const PurchaseOrderDateBounds bounds = purchaseOrderDateBounds(c.today);
        EXPECT_EQ(bounds.first, c.first);
        EXPECT_EQ(bounds.last, c.last);
    }
}

TEST(PurchaseOrderFormRules, OnlyAddressesThatPassTheCheckAreSentAndTheOthersAreNamed) {
    QStringList fiftyOne;
    // One address more than the limit of 50, each of them different, so that the last is refused
    // for its position and not as a repeat.
    for (int n = 1; n <= 51; ++n) fiftyOne << QStringLiteral("buyer%1@shop.com").arg(n);
    // 250 letters and the five characters of "@b.co" make 255. The shape of the address is fine,
    // so its length alone is the reason for leaving it out.
    const QString longLocal = QString(250, QLatin1Char('a')) + QStringLiteral("@b.co");  // 255 characters
    const struct {
        const char* name;
        QString joined;
        QStringList accepted;
        QStringList leftOut;
    } cases[] = {
        {"chips as the field joins them", QStringLiteral("a@b.com,c@d.com"), {"a@b.com", "c@d.com"}, {}},
        {"a requisition's list with semicolons and spaces", QStringLiteral(" a@b.com; c@d.com  e@f.com "),
         {"a@b.com", "c@d.com", "e@f.com"}, {}},
        {"a repeat ignoring case is dropped", QStringLiteral("a@b.com,A@B.com"), {"a@b.com"}, {}},
        {"an invalid one is left out", QStringLiteral("a@b.com,not-an-address"), {"a@b.com"}, {"not-an-address"}},
        {"a header smuggled after a line break stays out",
         QStringLiteral("a@b.com\r\nBcc:x@y.com"), {"a@b.com"}, {"Bcc:x@y.com"}},
        {"longer than a mail system takes", longLocal, {}, {longLocal}},
        {"the 51st is left out", fiftyOne.join(QLatin1Char(',')), fiftyOne.mid(0, 50), {fiftyOne.last()}},
        {"nothing", QString(), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecipientCheck check = checkRecipients(c.joined);
        EXPECT_EQ(check.accepted, c.accepted);
        EXPECT_EQ(check.leftOut, c.leftOut);
        // A message exists exactly when something was left out. A dropped repeat or an empty field
        // gives none.
        EXPECT_EQ(check.message.has_value(), !c.leftOut.isEmpty());
        for (const QString& out : c.leftOut) {
            // Short addresses must appear in the message in full. The 255 character one is exempt,
            // so the message is free to shorten it.
            if (out.size() < 60) EXPECT_TRUE(check.message->contains(out)) << check.message->toStdString();
        }
    }
    // This is the form the mode carries, and checkRecipients can split it again, as the first row
    // above shows.
    EXPECT_EQ(joinRecipients({QStringLiteral("a@b.com"), QStringLiteral("c@d.com")}), QStringLiteral("a@b.com,c@d.com"))
        << "joined by a comma without spaces";
}

TEST(PurchaseOrderFormRules, NextBuildsTheModeOrSaysWhatIsMissing) {
    // A complete input except for the expected delivery date, which stays unset so that the test
    // can see it remain absent in the built mode.
    PurchaseOrderFormInput full;
    full.destination = kPoOwnStore;  // the own store is a delivery hub like any other
    full.vendor = poVendor(5, "Fresh Farms");
    full.invoiceDate = QDateTime(QDate(2027, 5, 31), QTime(0, 0));
    full.shipmentMode = QStringLiteral("Road");
    full.invoiceNumber = QStringLiteral("INV-9");
    full.emails = {QStringLiteral("a@b.com"), QStringLiteral("c@d.com")};
    full.notes = QStringLiteral("Weekly");
    full.termsAndConditions = QStringLiteral("30 days");

    // Only the id, the update flag and two lines are set. Any header field found in the built mode
    // must therefore have come from the form.
    CreatePurchaseOrderMode existing;
    existing.purchaseOrderId = QStringLiteral("PO-1203");
    existing.isUpdate = true;
    existing.cartItems = std::vector<zt_core::CartItem>{poCartLine(101, 2), poCartLine(102, 1)};
    CreatePurchaseOrderMode fromRequisition;
    // Deliberately not the hub in the form's input. The destination check in the loop then proves
    // that the form's choice wins over the one the requisition started with.
    fromRequisition.destination = kPoWarehouse;
    fromRequisition.cartItems = std::vector<zt_core::CartItem>{poCartLine(7, 4)};

    // Each copy lacks a single field, so the refusal can have only one cause.
    PurchaseOrderFormInput withoutHub = full;
    withoutHub.destination.reset();
    PurchaseOrderFormInput withoutVendor = full;
    withoutVendor.vendor.reset();

    // A row with a refusal text expects no mode, and its last four columns are not read. In the
    // other rows the refusal is null and atDestination is not read.
    const struct {
        const char* name;
        PurchaseOrderFormInput input;
        std::optional<CreatePurchaseOrderMode> order;
        const char* refusal;
        bool atDestination;
        bool isUpdate;
        std::optional<QString> id;
        std::size_t lines;
        bool carriesLines;
    } cases[] = {
        {"no hub", withoutHub, std::nullopt, "Destination is not selected", true, false, std::nullopt, 0, false},
        {"no vendor", withoutVendor, std::nullopt, "A Vendor is required for this order.", false, false, std::nullopt, 0,
         false},
        {"a new order", full, std::nullopt, nullptr, false, false, std::nullopt, 0, false},
        {"an edit of an order", full, existing, nullptr, false, true, QStringLiteral("PO-1203"), 2, true},
        {"started from a requisition", full, fromRequisition, nullptr, false, false, std::nullopt, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto built = buildPurchaseOrderMode(c.input, c.order);
        if (c.refusal) {
            // Must be fatal: std::get on the other alternative throws, and the checks below would
            // end in an exception instead of a clear failure.
            ASSERT_TRUE(std::holds_alternative<PurchaseOrderFormRefusal>(built));
            EXPECT_EQ(std::get<PurchaseOrderFormRefusal>(built).message, QString::fromUtf8(c.refusal));
            // Tells the form which field the message belongs to: true for the missing hub, false
            // for the missing vendor.
            EXPECT_EQ(std::get<PurchaseOrderFormRefusal>(built).atDestination, c.atDestination);
            // There is no mode to inspect after a refusal.
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderMode>(built));
        const auto& mode = std::get<CreatePurchaseOrderMode>(built);
        EXPECT_EQ(mode.destination, kPoOwnStore);
        EXPECT_EQ(mode.vendor->vendorID, 5);
        // The form holds the recipients as a list, and the mode holds them as one text joined by
        // commas.
        EXPECT_EQ(mode.emails, QStringLiteral("a@b.com,c@d.com"));
        EXPECT_EQ(mode.invoiceDate, full.invoiceDate);
        EXPECT_FALSE(mode.expectedDeliveryDate.has_value());
        EXPECT_EQ(mode.shipmentMode, QStringLiteral("Road"));
        EXPECT_EQ(mode.invoiceNumber, QStringLiteral("INV-9"));
        EXPECT_EQ(mode.notes, QStringLiteral("Weekly"));
        EXPECT_EQ(mode.termsAndConditions, QStringLiteral("30 days"));
        EXPECT_EQ(mode.isUpdate, c.isUpdate);
        // The id comes from the order passed in, as the form's input has none. It stays absent for
        // a new order and for one started from a requisition.
        EXPECT_EQ(mode.purchaseOrderId, c.id);
        // A new order has no list at all, which is not the same as an empty list. Lines taken from
        // an order or a requisition pass through, two and one of them here.
        EXPECT_EQ(mode.cartItems.has_value(), c.carriesLines);
        if (c.carriesLines) EXPECT_EQ(mode.cartItems->size(), c.lines);
    }
}

TEST(PurchaseOrderFormRules, AnEditFillsEveryFieldButTheEmailsAndARequisitionStartsWithItsChips) {
    CreatePurchaseOrderMode edit;
    edit.destination = kPoWarehouse;
    zt_core::Vendor sourceVendor = poVendor(5, "Fresh Farms");
    // Set only so that the prefill can be seen to drop it.
    sourceVendor.vendorAccountID = QStringLiteral("ACC-1");
    edit.vendor = sourceVendor;
    edit.invoiceDate = QDateTime(QDate(2027, 3, 3), QTime(0, 0));
    edit.expectedDeliveryDate = QDateTime(QDate(2027, 3, 9), QTime(0, 0));
    edit.shipmentMode = QStringLiteral("Road");
    edit.invoiceNumber = QStringLiteral("INV-9");
    // A valid address, so an empty result below can only come from the mode being an update and
    // not from the address check.
    edit.emails = QStringLiteral("old@shop.com");
    edit.notes = QStringLiteral("Weekly");
    edit.termsAndConditions = QStringLiteral("30 days");
    edit.purchaseOrderId = QStringLiteral("PO-1203");
    edit.isUpdate = true;

    // Dates come back as the texts the fields show, with a two digit day, so 3 March is written
    // "03 Mar 2027".
    const PurchaseOrderPrefill filled = prefillOf(edit);
    EXPECT_EQ(filled.destination, kPoWarehouse);
    EXPECT_EQ(filled.vendorName, QStringLiteral("Fresh Farms"));
    EXPECT_EQ(filled.vendor->vendorID, 5);
    EXPECT_FALSE(filled.vendor->vendorAccountID.has_value()) << "the vendor by its id and name only";
    EXPECT_EQ(filled.invoiceDateText, QStringLiteral("03 Mar 2027"));
    EXPECT_EQ(filled.expectedDeliveryDateText, QStringLiteral("09 Mar 2027"));
    EXPECT_EQ(filled.shipmentMode, QStringLiteral("Road"));
    EXPECT_EQ(filled.invoiceNumber, QStringLiteral("INV-9"));
    EXPECT_EQ(filled.termsAndConditions, QStringLiteral("30 days"));
    EXPECT_EQ(filled.notes, QStringLiteral("Weekly"));
    EXPECT_TRUE(filled.emails.isEmpty()) << "an edit starts its recipients afresh";

    CreatePurchaseOrderMode requisition;
    requisition.destination = kPoOwnStore;
    // The mode is not an update, so its recipients are read and checked. The blank inside "bad
    // address" cuts it into two pieces, and neither of them is an address.
    requisition.emails = QStringLiteral("kitchen@demo.com; bad address");
    requisition.notes = QStringLiteral("Weekend restock");
    const PurchaseOrderPrefill started = prefillOf(requisition);
    EXPECT_EQ(started.emails, QStringList{QStringLiteral("kitchen@demo.com")}) << "the recipient is not lost";
    // Fatal, because the next line reads the message.
    ASSERT_TRUE(started.emailError.has_value());
    EXPECT_TRUE(started.emailError->contains(QStringLiteral("bad"))) << "the one left out is named";
    EXPECT_EQ(started.notes, QStringLiteral("Weekend restock"));
    // Fields the requisition cannot know start as empty texts instead of a dash or a default date.
    EXPECT_TRUE(started.vendorName.isEmpty());
    EXPECT_TRUE(started.invoiceDateText.isEmpty());
}

TEST(PurchaseOrderFormRules, TheRequisitionSearchMatchesTheValueIgnoringCase) {
    std::vector<zt_core::StockRequisitionItemDto> list(3);
    list[0].value = QStringLiteral("REQ-71");
    // Only this entry has a label. It contains "Demo", which the last row searches for without a
    // result.
    list[0].label = QStringLiteral("REQ-71 Demo Retail");
    list[1].value = QStringLiteral("REQ-72");
    list[2].value = QStringLiteral("PR-171");
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"req", {"REQ-71", "REQ-72"}},
        {"71", {"REQ-71", "PR-171"}},
        {"  q-72 ", {"REQ-72"}},
        {"   ", {}},
        {"Demo", {}},  // the label is shown, the value is searched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList found;
        // The typed text is trimmed and may match anywhere in the value, so "71" finds both REQ-71
        // and PR-171, in the order of the list. Text that is blank after trimming finds nothing,
        // although an empty text is part of every value.
        for (const auto& entry : requisitionSuggestions(list, QString::fromUtf8(c.typed))) found << entry.value;
        EXPECT_EQ(found, c.found);
    }
    // The requisition id stays a text while the user id becomes a number. The parentheses round
    // the Json keep the macro from splitting it at its commas.
    EXPECT_EQ(requisitionDetailRequest(QStringLiteral("71"), QStringLiteral("2")).toJson(),
              (Json{{"requisitionID", "71"}, {"userID", 2}}))
        << "the user as an integer";
    // A user id that is not a number becomes -1 instead of stopping the request from being built.
    EXPECT_EQ(requisitionDetailRequest(QStringLiteral("71"), QStringLiteral("x")).userID, -1);
}

TEST(PurchaseOrderFormRules, ARequisitionBecomesAnOrderForItsStoreOrNoneWithoutOne) {
    // Both sections are lists, here with one summary and two detail lines. The summary supplies
    // the store, the recipient and the notes, and the detail supplies the cart lines.
    const Json withSummary{
        {"requisitionSummary",
         {{{"requisitionID", 72}, {"storeID", 12}, {"storeName", "Demo Restaurant"}, {"sourceType", "STORE"},
           {"email", "kitchen@demo.com"}, {"remarks", "Weekend restock"}}}},
        {"requisitionDetail", {{{"productID", 7}, {"productName", "Tea"}, {"quantity", 4}, {"costPrice", 2.5}},
                               {{"productID", 8}, {"productName", "Milk"}, {"quantity", 1}, {"costPrice", 3}}}}};
    const auto mode = toCreatePurchaseOrderMode(zt_core::RequisitionResponse::fromJson(withSummary));
    ASSERT_TRUE(mode.has_value());
    // The hub's id, name and type come from storeID, storeName and sourceType of the summary.
    EXPECT_EQ(mode->destination, (zt_core::InventoryHub{12, QStringLiteral("Demo Restaurant"), QStringLiteral("STORE")}));
    EXPECT_EQ(mode->emails, QStringLiteral("kitchen@demo.com"));
    EXPECT_EQ(mode->notes, QStringLiteral("Weekend restock"));
    EXPECT_FALSE(mode->isUpdate);
    // What a requisition does not say must stay absent, not become an empty text, so that it still
    // counts as not filled in.
    EXPECT_FALSE(mode->vendor || mode->invoiceDate || mode->expectedDeliveryDate || mode->shipmentMode ||
                 mode->invoiceNumber || mode->termsAndConditions || mode->purchaseOrderId);
    ASSERT_TRUE(mode->cartItems.has_value());
    ASSERT_EQ(mode->cartItems->size(), 2u);
    // 72 is the requisitionID of the summary, copied to every line because the detail lines do not
    // hold it themselves.
    for (const auto& line : *mode->cartItems) EXPECT_EQ(line.purchaseOrderSubId, 72) << "each carries its requisition";

    // With the store still known, a missing detail section does not prevent the order. It only
    // leaves the mode without a list of lines.
    Json noDetail = withSummary;
    noDetail.erase("requisitionDetail");
    EXPECT_FALSE(toCreatePurchaseOrderMode(zt_core::RequisitionResponse::fromJson(noDetail))->cartItems.has_value());

    // The first document has lines but no summary, and the second has an empty summary list.
    // Neither names a store, so no mode is built, and the lines alone do not make up for it.
    for (const Json& without : {Json{{"requisitionDetail", withSummary["requisitionDetail"]}},
                                Json{{"requisitionSummary", Json::array()}, {"requisitionDetail", Json::array()}}}) {
        EXPECT_FALSE(toCreatePurchaseOrderMode(zt_core::RequisitionResponse::fromJson(without)).has_value())
            << "no store to deliver to: " << without.dump();
    }
}

TEST(PurchaseOrderFormRules, ThePreviewShowsADashForNothingAndQuantitiesWithADecimal) {
    const struct {
        std::optional<QString> value;
        const char* shown;
    } values[] = {{std::nullopt, "-"}, {QStringLiteral(""), "-"}, {QStringLiteral("   "), "-"},
                  {QStringLiteral(" Road "), " Road "}};
    // Trimming only decides whether there is anything to show. A value with text in it keeps its
    // blanks, as " Road " does.
    for (const auto& c : values) EXPECT_EQ(previewValue(c.value), QString::fromUtf8(c.shown));
    EXPECT_EQ(previewDate(std::nullopt), QStringLiteral("-"));
    EXPECT_EQ(previewDate(QDateTime(QDate(2027, 8, 31), QTime(0, 0))), QStringLiteral("31 Aug 2027"));
    const struct {
        double quantity;
        const char* shown;
    } quantities[] = {{1.5, "1.5"}, {3, "3.0"}, {2, "2.0"}, {0.125, "0.125"}, {12, "12.0"}};
    // Whole quantities gain ".0", and longer fractions are not rounded, so 0.125 keeps its three
    // decimals.
    for (const auto& c : quantities) EXPECT_EQ(previewQuantity(c.quantity), QString::fromUtf8(c.shown));
}

}  // namespace
}  // namespace rodi
