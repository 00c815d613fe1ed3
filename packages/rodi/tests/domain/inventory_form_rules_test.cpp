// The stock header forms without widgets: the selector's refusal, the name
// its field shows, the mode each form's Next builds or why it refuses, the
// invoice date range, the vendor list holder and its type-ahead.

#include <optional>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/inventory/forms/inventory_form_rules.h"
#include "rodi/domain/inventory/forms/vendor_cubit.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using namespace rodi::inventory_forms;
using zt_core::InventoryHub;

namespace {

// This store and kWarehouseOfOwnId share the id 11 and differ in type, so a rule that compared ids
// alone would confuse them. The cases below depend on that pair.
const InventoryHub kOwn{11, QStringLiteral("Demo Retail"), QStringLiteral("STORE")};
const InventoryHub kOtherStore{12, QStringLiteral("Demo Restaurant"), QStringLiteral("STORE")};
const InventoryHub kWarehouseOfOwnId{11, QStringLiteral("Central Warehouse"), QStringLiteral("WAREHOUSE")};
const InventoryHub kWarehouse{21, QStringLiteral("North Warehouse"), QStringLiteral("WAREHOUSE")};

// Fills the id and the name and leaves the rest at its defaults. The account id in particular
// stays unset, which is what marks a local vendor further down.
zt_core::Vendor vendor(qint64 id, const char* name) {
    zt_core::Vendor v;
    v.vendorID = id;
    v.vendorName = QString::fromUtf8(name);
    return v;
}

}  // namespace

TEST(InventoryHubRefusal, OnlyTheOwnStoreItselfIsRefusedWhereTheFormForbidsIt) {
    const QString same = QStringLiteral("Same store can't be the fulfilment center");
    // `own` is the id of the session's store and may be missing. `refusal` is the message to show,
    // where nullopt means the hub is accepted.
    struct Case {
        const char* why;
        InventoryHub hub;
        std::optional<qint64> own;
        bool allowOwnStore;
        std::optional<QString> refusal;
    };
    // Refusal takes three things together: the hub is a store, its id equals the session's, and
    // the form does not allow the own store. Each accepted row breaks one or more of these.
    // Without a session store there is no id to match, so even kOwn passes.
    const Case cases[] = {
        {"the own store", kOwn, 11, false, same},
        {"another store", kOtherStore, 11, false, std::nullopt},
        // Ids alone would call this the same store: it is a warehouse.
        {"a warehouse with the store's id", kWarehouseOfOwnId, 11, false, std::nullopt},
        {"another warehouse", kWarehouse, 11, false, std::nullopt},
        {"the own store where it is allowed (purchase order)", kOwn, 11, true, std::nullopt},
        {"no session store", kOwn, std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(hubRefusal(c.hub, c.own, c.allowOwnStore), c.refusal) << c.why;
}

TEST(InventoryHubField, NamesTheLoadedHubOfTheChoiceAndIsBlankForOneNotListed) {
    // Neither entry has the id 11, so a choice with that id cannot be found here.
    const std::vector<InventoryHub> loaded{kWarehouse, kOtherStore};
    EXPECT_EQ(shownHub(loaded, kOtherStore), kOtherStore);
    EXPECT_EQ(shownHub(loaded, std::nullopt), std::nullopt);
    EXPECT_EQ(shownHub(loaded, kWarehouseOfOwnId), std::nullopt) << "chosen through selectHub, not in the list";
    // The list's own name wins over a stale one in the choice.
    InventoryHub renamed = kWarehouse;
    // Only the name changes, while id and type still match the loaded warehouse. The lookup
    // therefore goes by identity and returns the loaded entry, not the choice it was given.
    renamed.name = QStringLiteral("old name");
    EXPECT_EQ(shownHub(loaded, renamed)->name, kWarehouse.name);
}

TEST(InventoryFormRows, EachFormAsksItsHubsAndOffersItsRemarks) {
    // The texts are C strings and are compared with EXPECT_STREQ by content; a plain equality
    // would compare pointers. The remark type does not follow from the form's name: the transfer
    // form asks for "STOCK_IN".
    struct Case {
        FormKind kind;
        const char* subtitle;
        const char* remarkType;
        bool ofUser, transfer, staysBeneath;
    };
    const Case cases[] = {
        {FormKind::requestStock, "Requesting Stocks...", "Other", false, false, false},
        {FormKind::stockOut, "Stock Out", "STOCK_OUT", true, false, true},
        {FormKind::stockTransfer, "Transfer Stocks", "STOCK_IN", true, true, true},
        {FormKind::stockValidation, "Stock Validation", "STOCK_VARIANCE", true, false, true},
    };
    for (const Case& c : cases) {
        const FormRow& row = formRow(c.kind);
        // The row has to carry the kind it was asked for, so a table put in another order than the
        // enum cannot hand out a neighbour's row unnoticed.
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_STREQ(row.subtitleEnglish, c.subtitle);
        EXPECT_STREQ(row.remarkType, c.remarkType) << c.subtitle;
        EXPECT_EQ(row.hubsOfUser, c.ofUser) << c.subtitle;
        EXPECT_EQ(row.transferRule, c.transfer) << c.subtitle;
        EXPECT_EQ(row.staysBeneath, c.staysBeneath) << c.subtitle;
    }
}

TEST(InventoryFormNext, StockOutAndValidationTakeTheOwnStoreBothWays) {
    // The builder is given only an id and a name; equality with kOwn on the next line shows that
    // it adds the type "STORE" itself.
    const InventoryHub own = ownStoreHub(11, QStringLiteral("Demo Retail"));
    EXPECT_EQ(own, kOwn);
    // std::get throws if the variant holds another mode, so this line also checks which mode the
    // form kind leads to. One hub goes in and comes back as both source and destination.
    const auto out = std::get<StockOutMode>(sameStoreMode(FormKind::stockOut, own, std::nullopt));
    EXPECT_EQ(out.source, kOwn);
    EXPECT_EQ(out.destination, kOwn);
    EXPECT_FALSE(out.remark.has_value());
    const auto count = std::get<StockValidationMode>(sameStoreMode(FormKind::stockValidation, own, QStringLiteral("Damaged")));
    EXPECT_EQ(count.source, kOwn);
    EXPECT_EQ(count.destination, kOwn);
    EXPECT_EQ(count.remark, QStringLiteral("Damaged"));
}

TEST(InventoryFormNext, TransferNeedsADestinationAndKeepsTheRestAsEntered) {
    // The fields are, in order, source, destination, invoice number, invoice date, vendor and
    // remark. A refusal is returned as one alternative of the variant, not thrown.
    const auto refused = transferMode({kOwn, std::nullopt, QStringLiteral("INV-1"), std::nullopt, std::nullopt, std::nullopt});
    ASSERT_TRUE(std::holds_alternative<FormRefusal>(refused));
    EXPECT_EQ(std::get<FormRefusal>(refused).message, QStringLiteral("Destination is not selected"));
    // The place says where the message belongs: here beside the destination selector, not in the
    // form's general line.
    EXPECT_EQ(std::get<FormRefusal>(refused).place, FormRefusal::Place::selector);

    // The destination is the only field that is asked for. An invoice number left blank becomes an
    // empty string, while date, vendor and remark stay unset.
    const auto empty = std::get<TransferStockMode>(transferMode({kOwn, kWarehouse, {}, {}, {}, {}}));
    EXPECT_EQ(empty.source, kOwn);
    EXPECT_EQ(empty.destination, kWarehouse);
    EXPECT_EQ(empty.invoiceNumber, QString());
    EXPECT_FALSE(empty.invoiceDate || empty.vendor || empty.remark);

    const QDateTime date(QDate(2026, 3, 4), QTime(0, 0));
    const auto full = std::get<TransferStockMode>(transferMode(
        {kOwn, kOtherStore, QStringLiteral("  INV 7  "), date, vendor(5, "Ram Traders"), QStringLiteral("Urgent")}));
    EXPECT_EQ(full.invoiceNumber, QStringLiteral("  INV 7  ")) << "as typed, spaces kept";
    EXPECT_EQ(full.invoiceDate, date);
    EXPECT_EQ(full.vendor->vendorName, QStringLiteral("Ram Traders"));
    EXPECT_EQ(full.remark, QStringLiteral("Urgent"));
}

TEST(InventoryFormNext, RequestChecksTheEmailAsTypedThenTheHub) {
    // This text is passed in by the caller and comes back unchanged when the hub is missing. The
    // e-mail message is not passed in, so it has to match the one the rule produces itself.
    const QString required = QStringLiteral("A fulfilment store is required for this order.");
    const QString invalid = QStringLiteral("Enter a valid email address");
    struct Case {
        const char* why;
        std::optional<InventoryHub> hub;
        const char* email;
        std::optional<QString> remark;
        std::optional<QString> refusal;
        // The two defaults let a row leave out what it does not use: `place` is read only for
        // refused rows and `sentEmail` only for accepted ones.
        FormRefusal::Place place = FormRefusal::Place::formLine;
        const char* sentEmail = "";
    };
    // The address is checked exactly as typed, without trimming: an empty field passes, but three
    // spaces or one trailing space are refused. The last row lacks a hub and has a bad address; it
    // expects the e-mail message, which fixes the order of the two checks.
    const Case cases[] = {
        {"empty e-mail passes", kWarehouse, "", std::nullopt, std::nullopt},
        {"an address", kOtherStore, "store@demo.com", QStringLiteral("Weekly"), std::nullopt,
         FormRefusal::Place::formLine, "store@demo.com"},
        {"spaces alone are not an address", kWarehouse, "   ", std::nullopt, invalid, FormRefusal::Place::email},
        {"a trailing space is refused", kWarehouse, "store@demo.com ", std::nullopt, invalid,
         FormRefusal::Place::email},
        {"not an address", kWarehouse, "store", std::nullopt, invalid, FormRefusal::Place::email},
        {"no hub", std::nullopt, "", std::nullopt, required, FormRefusal::Place::formLine},
        {"the e-mail is checked first", std::nullopt, "x", std::nullopt, invalid, FormRefusal::Place::email},
    };
    for (const Case& c : cases) {
        const auto built = requestMode({c.hub, QString::fromUtf8(c.email), c.remark, required});
        if (c.refusal) {
            ASSERT_TRUE(std::holds_alternative<FormRefusal>(built)) << c.why;
            EXPECT_EQ(std::get<FormRefusal>(built).message, *c.refusal) << c.why;
            EXPECT_EQ(std::get<FormRefusal>(built).place, c.place) << c.why;
            // A refused result holds no mode, so the checks below would not apply to it.
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<RequestStockMode>(built)) << c.why;
        const auto& mode = std::get<RequestStockMode>(built);
        // The rows without a refusal all have a hub, so the dereference holds. A new accepted row
        // must have one too.
        EXPECT_EQ(mode.fulfilmentHub, *c.hub) << c.why;
        EXPECT_EQ(mode.email, QString::fromUtf8(c.sentEmail)) << c.why;
        EXPECT_EQ(mode.remark, c.remark) << c.why;
    }
}

TEST(InventoryFormNext, TheInvoiceDateRunsFromTenYearsBackToNextYearsEnd) {
    // Only the year of today counts. Any day in 2026 gives the last day of 2016 to the last day of
    // 2027. Going from the end of December to New Year's Day moves both ends by a whole year, as
    // the second check shows.
    EXPECT_EQ(invoiceDateRange(QDate(2026, 12, 30)), std::make_pair(QDate(2016, 12, 31), QDate(2027, 12, 31)));
    EXPECT_EQ(invoiceDateRange(QDate(2027, 1, 1)), std::make_pair(QDate(2017, 12, 31), QDate(2028, 12, 31)));
}

TEST(VendorCubitTest, LocalVendorsAreAResultEvenWhenEmptyAndSourceVendorsMayBeEmpty) {
    using Local = zt_core::Resource<std::vector<zt_core::Vendor>>;
    using BySource = zt_core::Resource<zt_core::SourceVendorResponse>;
    // These three are captured by reference: changing them between calls changes the next answer,
    // and `asked` records the last request. They are declared before the cubit so that they
    // outlive it.
    std::vector<zt_core::Vendor> local;
    BySource sourceAnswer = zt_core::Result<zt_core::SourceVendorResponse>{};
    std::optional<zt_core::SourceVendorRequest> asked;
    // The cubit gets its two sources as functions, one for the local table and one for a hub's
    // vendors. The request is taken by value because a coroutine keeps its own copy of such a
    // parameter, while a reference could dangle once it is suspended.
    VendorCubit cubit(
        [&local]() -> QCoro::Task<Local> { co_return zt_core::Result<std::vector<zt_core::Vendor>>{local}; },
        [&sourceAnswer, &asked](zt_core::SourceVendorRequest r) -> QCoro::Task<BySource> {
            asked = r;
            co_return sourceAnswer;
        });
    EXPECT_TRUE(std::holds_alternative<VendorInitial>(cubit.state()));
    zt_testing::await(cubit.getVendors());
    ASSERT_TRUE(std::holds_alternative<VendorResult>(cubit.state())) << "an empty table is an empty list";
    EXPECT_TRUE(std::get<VendorResult>(cubit.state()).vendors.empty());

    // The loader reads `local` anew on every call, so the second load sees the two vendors without
    // a new cubit.
    local = {vendor(1, "ram traders"), vendor(2, "Sita Supplies")};
    zt_testing::await(cubit.getVendors());
    EXPECT_EQ(std::get<VendorResult>(cubit.state()).vendors.size(), 2u);
    EXPECT_EQ(cubit.vendors().size(), 2u);
    EXPECT_FALSE(cubit.vendors()[0].vendorAccountID.has_value()) << "a local vendor has no account";

    // The same emptiness means different things by source: an empty local table gave a result with
    // an empty list, while an empty answer for a hub gives VendorEmpty and leaves the two vendors
    // loaded before in vendors().
    zt_testing::await(cubit.getSourceVendors(zt_core::SourceVendorRequest::forHub(kWarehouse)));
    EXPECT_TRUE(std::holds_alternative<VendorEmpty>(cubit.state()));
    EXPECT_EQ(cubit.vendors().size(), 2u) << "an empty answer keeps the list";
    // forHub turns the numeric id 21 into text and passes the hub's type along with it, since an
    // id alone does not tell a store from a warehouse.
    EXPECT_EQ(asked->sourceID, QStringLiteral("21"));
    EXPECT_EQ(asked->sourceType, QStringLiteral("WAREHOUSE"));

    zt_core::Vendor linked = vendor(9, "Linked Co");
    linked.vendorAccountID = QStringLiteral("ACC-9");
    linked.vendorAccountName = QStringLiteral("Linked Co (North)");
    zt_core::SourceVendorResponse answer;
    answer.data = {linked};
    sourceAnswer = zt_core::Result<zt_core::SourceVendorResponse>{answer};
    zt_testing::await(cubit.getSourceVendors(zt_core::SourceVendorRequest::forHub(kWarehouse)));
    ASSERT_TRUE(std::holds_alternative<VendorResult>(cubit.state()));
    // An answer with content replaces the list: the first entry is now the linked vendor instead
    // of "ram traders", and its account id came through.
    EXPECT_EQ(cubit.vendors()[0].vendorAccountID, QStringLiteral("ACC-9"));

    // A failed request becomes its own state carrying the message as received, apart from
    // VendorEmpty, so that an error is not taken for a hub without vendors.
    sourceAnswer = zt_core::Error<zt_core::SourceVendorResponse>{QStringLiteral("Vendors could not be read"), 500};
    zt_testing::await(cubit.getSourceVendors(zt_core::SourceVendorRequest::forHub(kWarehouse)));
    ASSERT_TRUE(std::holds_alternative<VendorError>(cubit.state()));
    EXPECT_EQ(std::get<VendorError>(cubit.state()).message, QStringLiteral("Vendors could not be read"));
}

TEST(VendorCubitTest, TheTypeAheadIgnoresCase) {
    const std::vector<zt_core::Vendor> all{vendor(1, "ram traders"), vendor(2, "Sita Supplies"), vendor(3, "Ramesh & Co")};
    // Reduces the result to names in the order found, so both the selection and the order can be
    // compared at once.
    const auto names = [](const std::vector<zt_core::Vendor>& found) {
        QStringList out;
        for (const auto& v : found) out << v.vendorName;
        return out;
    };
    // "RAM" finds "ram traders" and "Ramesh & Co" whatever the case, and the matches keep the
    // order of the input list.
    EXPECT_EQ(names(VendorCubit::filter(all, QStringLiteral("RAM"))), (QStringList{"ram traders", "Ramesh & Co"}));
    // A query of blanks does not filter: all three vendors come back, although none of the names
    // contains two spaces in a row.
    EXPECT_EQ(names(VendorCubit::filter(all, QStringLiteral("  "))).size(), 3);
    EXPECT_TRUE(VendorCubit::filter(all, QStringLiteral("zz")).empty());
}
