/*
 * Checks the rules around a sale by passing small hand-built values to them and comparing the
 * results: coupons and discounts, held orders, loyalty references, CSV text and files, expense
 * categories and proforma data. Most cases call functions that need no set-up, while the two that
 * write files work inside a QTemporaryDir, which removes its folder when the case ends. Discount
 * lists are built by one helper and compared by id, so an expectation shows both which entries
 * survive and in what order. One fixed time serves the slot, file name and date range cases and
 * keeps them independent of the clock.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "rodi/domain/usecases/documents/document_use_cases.h"
#include "rodi/domain/usecases/nector/loyalty_use_cases.h"
#include "rodi/domain/usecases/orders/hold_order_use_cases.h"
#include "rodi/domain/usecases/reports/csv_export.h"

using namespace rodi;
using zt_core::DiscountPtr;

namespace {

// No code and a blank code are different inputs: std::nullopt leaves couponCode unset, while a
// text of spaces is stored as it is. Slot info stays unset, so a case about time slots has to
// build its discount by hand.
DiscountPtr discount(const char* id, std::optional<QString> code, const char* name = "", bool voucher = false) {
    auto d = std::make_shared<zt_core::OrderDiscount>();
    d->id = QString::fromLatin1(id);
    d->name = QString::fromLatin1(name);
    d->couponCode = std::move(code);
    d->isVoucherEnabled = voucher;
    return d;
}

// The list holds pointers, which would compare by address, so results are compared through their
// ids. The order is kept, so a reordered result fails as well.
QStringList idsOf(const std::vector<DiscountPtr>& list) {
    QStringList ids;
    for (const DiscountPtr& d : list) ids << d->id;
    return ids;
}

// A Wednesday at 10:30, local time.
const QDateTime kWednesday(QDate(2026, 12, 16), QTime(10, 30));

}  // namespace

TEST(CouponCodes, NormalisedTrimmedOncePerCodeInTheFirstLetterCase) {
    // " Abc" is trimmed to "Abc", "abc" then counts as the same code and is dropped, and the null
    // string has nothing left to keep.
    EXPECT_EQ(normalizeCouponCodes({QStringLiteral(" Abc"), QStringLiteral("abc"), QString()}),
              QStringList{QStringLiteral("Abc")});
    // The result follows the order of first appearance and is not sorted: "B2" stays ahead of
    // "a1", and the later "A1" does not replace the spelling already kept.
    EXPECT_EQ(normalizeCouponCodes({QStringLiteral("B2"), QStringLiteral("  "), QStringLiteral("a1 "), QStringLiteral("A1")}),
              (QStringList{QStringLiteral("B2"), QStringLiteral("a1")}));
    EXPECT_TRUE(normalizeCouponCodes({}).isEmpty());
}

TEST(CouponUtils, UniqueByCodeKeepsTheFirstAndFilterKeepsEveryCoupon) {
    // Entries 1 and 2 share a code once spaces and case are ignored, 3 has only spaces and 4 has
    // no code, so each later call can be told apart by the ids it returns.
    const std::vector<DiscountPtr> applied{discount("1", QStringLiteral(" SAVE10 ")), discount("2", QStringLiteral("save10")),
                                           discount("3", QStringLiteral("   ")), discount("4", std::nullopt),
                                           discount("5", QStringLiteral("XMAS"))};
    // 2 goes as a repeat of 1, and 3 and 4 go because they have no usable code.
    EXPECT_EQ(idsOf(CouponUtils::uniqueByCode(applied)), (QStringList{"1", "5"}));
    EXPECT_EQ(idsOf(CouponUtils::filterCoupons(applied)), (QStringList{"1", "2", "5"}));
    // The hold counts coupon discounts, not codes, and keeps the blank one.
    EXPECT_EQ(idsOf(HoldOrderRules::couponDiscounts(applied)), (QStringList{"1", "2", "5"}));
    // This is the exact complement of couponDiscounts: each of the five entries lands in one of
    // the two lists, so splitting a held order neither loses nor doubles a discount.
    EXPECT_EQ(idsOf(HoldOrderRules::withoutCoupons(applied)), (QStringList{"3", "4"}));
    EXPECT_EQ(HoldOrderRules::couponPrompt(2), QStringLiteral("You have 2 coupon(s) applied to this order."));
}

// No mode and a plain sale both give no type, so the result alone cannot tell them apart. Only the
// three document modes map to a type.
TEST(HoldOrderRules, BillingModeGivesTheTransactionType) {
    EXPECT_EQ(HoldOrderRules::transactionTypeFor(std::nullopt), std::nullopt);
    EXPECT_EQ(HoldOrderRules::transactionTypeFor(BillingMode::sale), std::nullopt);
    EXPECT_EQ(HoldOrderRules::transactionTypeFor(BillingMode::salesQuotation), OrderTransactionType::salesQuotation);
    EXPECT_EQ(HoldOrderRules::transactionTypeFor(BillingMode::salesOrder), OrderTransactionType::salesOrder);
    EXPECT_EQ(HoldOrderRules::transactionTypeFor(BillingMode::proformaInvoice), OrderTransactionType::proformaInvoice);
}

TEST(DiscountGuardRules, RuntimeCustomDiscountsHaveANegativeIntegerId) {
    // The id must parse as a whole number and be below zero. "-1.5" is negative but not whole, "0"
    // is whole but not negative, and "abc" and the empty id do not parse; these must answer false
    // rather than fail.
    const struct {
        const char* id;
        bool custom;
    } cases[] = {{"-1", true}, {"-42", true}, {"0", false}, {"7", false}, {"abc", false}, {"-1.5", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(DiscountGuardRules::isRuntimeCustomDiscount(*discount(c.id, std::nullopt)), c.custom);
    }
    const std::vector<DiscountPtr> applied{discount("3", std::nullopt), discount("-2", std::nullopt),
                                           discount("x", std::nullopt)};
    EXPECT_TRUE(DiscountGuardRules::hasRuntimeCustomDiscount(applied));
    // The others keep their order, and "x", which is no number at all, is kept along with the
    // ordinary id "3".
    EXPECT_EQ(idsOf(DiscountGuardRules::removeRuntimeCustomDiscounts(applied)), (QStringList{"3", "x"}));
    EXPECT_FALSE(DiscountGuardRules::hasRuntimeCustomDiscount({discount("3", std::nullopt)}));
}

TEST(DiscountGuardRules, ExpiredSlotDiscountsAndTheirMessage) {
    auto slotted = std::make_shared<zt_core::OrderDiscount>();
    slotted->id = QStringLiteral("9");
    slotted->name = QStringLiteral("  Happy Hour  ");
    slotted->couponCode = QStringLiteral("HH");
    slotted->isVoucherEnabled = true;
    // The time tested is 10:30, which lies outside 17:00 to 19:00, so the slot is closed whatever
    // its first member holds.
    slotted->slotInfo = std::vector<zt_core::DiscountSlotInfo>{{1, QStringLiteral("17:00"), QStringLiteral("19:00")}};
    // Without slot info a discount is not tied to a time, so this one must stay in the cart.
    auto open = std::make_shared<zt_core::OrderDiscount>();
    open->id = QStringLiteral("10");
    const std::vector<DiscountPtr> applied{slotted, open};
    const std::vector<DiscountPtr> expired = DiscountGuardRules::expiredDiscounts(applied, kWednesday);
    EXPECT_EQ(idsOf(expired), (QStringList{"9"}));
    // The expired list is fed back in and subtracted by id, which leaves only the discount that is
    // still valid.
    EXPECT_EQ(idsOf(DiscountGuardRules::withoutIds(applied, expired)), (QStringList{"10"}));
    // A single expired discount is named in the message, with the spaces around its name trimmed
    // off.
    EXPECT_TRUE(DiscountGuardRules::expiredMessage(expired).startsWith(
        QStringLiteral("Happy Hour is no longer available for the current time")));
    // This discount has no name to show, so the message gives the count instead, in the same
    // wording for one as for several.
    EXPECT_EQ(DiscountGuardRules::expiredMessage({discount("1", std::nullopt)}),
              QStringLiteral("1 time-based discounts are no longer available and were removed from the cart. Please "
                             "review the updated total before continuing."));
    // Only voucher-enabled ones are unblocked, each code once; a discount
    // that is not coupon-enabled needs no server call.
    const std::vector<DiscountPtr> both{discount("1", QStringLiteral("HH"), "", true),
                                        discount("2", QStringLiteral(" hh"), "", true),
                                        discount("3", QStringLiteral("PLAIN"), "", false)};
    // 1 and 2 are the same code after trimming and ignoring case, so the first stands for both. 3
    // has a code but no voucher flag and is left out.
    EXPECT_EQ(idsOf(DiscountGuardRules::expiredCouponsToUnblock(both)), (QStringList{"1"}));
    EXPECT_TRUE(DiscountGuardRules::expiredCouponsToUnblock({discount("3", QStringLiteral("PLAIN"))}).empty());
    // The comparison ignores order, so a reshuffled list counts as unchanged, while a missing id
    // does not.
    EXPECT_TRUE(DiscountGuardRules::sameIds({discount("1", std::nullopt), discount("2", std::nullopt)},
                                            {discount("2", std::nullopt), discount("1", std::nullopt)}));
    EXPECT_FALSE(DiscountGuardRules::sameIds({discount("1", std::nullopt)}, {}));
}

// A multiplier of -1 turns the sign, 250 to -250, and 1 leaves 12.5 as it is. The comparisons can
// be exact because these values have exact binary forms.
TEST(CustomerBalance, MultiplierAppliesToEveryBalanceButZero) {
    EXPECT_EQ(validateCustomerBalance(250, -1), -250);
    EXPECT_EQ(validateCustomerBalance(0, -1), 0);
    EXPECT_EQ(validateCustomerBalance(12.5, 1), 12.5);
    EXPECT_EQ(validateCustomerBalance(0, 5), 0);
}

TEST(NectorRevertQueue, ReferenceIdNamesTheOrderAndTheKind) {
    // The suffix keeps the coins and the credit of one order apart, so the two reverts never share
    // a reference.
    EXPECT_EQ(NectorRevertQueue::referenceId(QStringLiteral("OR11-7"), true), QStringLiteral("OR11-7:coins"));
    EXPECT_EQ(NectorRevertQueue::referenceId(QStringLiteral("OR11-7"), false), QStringLiteral("OR11-7:credit"));
    // "No points" is a filled value and not a null one: the id is -1 and both amounts are the text
    // "0", so code that tests for it has to compare with these.
    const LoyaltyPoints none = LoyaltyPoints::none();
    EXPECT_EQ(none.loyaltyId, -1);
    EXPECT_EQ(none.redeemAmount, QStringLiteral("0"));
    EXPECT_EQ(none.redeemPoints, QStringLiteral("0"));
}

TEST(CsvText, CellsAreQuotedOnlyForCommaQuoteOrLineBreak) {
    // The apostrophe is added before the quoting is decided. "=a,b" first becomes '=a,b and is
    // then quoted for its comma, so the apostrophe ends up inside the quotes as the first
    // character of the cell. Quotes within a cell are doubled.
    const struct {
        // A text that reads as one number, such as "-12.5", is left bare, but "+91 98" is not one
        // number because of its space and gets the apostrophe. Cells holding a real number are
        // written as numbers, so -3 needs no such check.
        CsvCell cell;
        const char* text;
    } cases[] = {
        {QStringLiteral("plain"), "plain"},
        {QStringLiteral("Tea, \"Masala\""), "\"Tea, \"\"Masala\"\"\""},
        {QStringLiteral("two\nlines"), "\"two\nlines\""},
        {QStringLiteral("carriage\rreturn"), "\"carriage\rreturn\""},  // a lone CR ends a row for a spreadsheet
        {QStringLiteral("\t=1+2"), "'\t=1+2"},                          // white space in front hides a formula
        {QStringLiteral("\r=1+2"), "\"'\r=1+2\""},
        {QStringLiteral("\t5"), "'\t5"},                                // never a number behind a tab
        {CsvCell(), ""},                                             // a missing cell
        {QStringLiteral("=SUM(A1:A2)"), "'=SUM(A1:A2)"},            // formula starts are defused
        {QStringLiteral("+cmd"), "'+cmd"},
        {QStringLiteral("@evil"), "'@evil"},
        {QStringLiteral("-x"), "'-x"},
        {QStringLiteral("-"), "-"},                                  // a lone "-" is the empty mark
        {QStringLiteral("-12.5"), "-12.5"},                          // a number stays a number
        {QStringLiteral("+91 98"), "'+91 98"},
        {QStringLiteral("=a,b"), "\"'=a,b\""},
        {CsvCell(2.5), "2.5"},
        {CsvCell(qint64(-3)), "-3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CsvText::escape(c.cell), QString::fromLatin1(c.text));
    }
}

TEST(CsvText, TitleLinesAnEmptyLineTheHeaderThenRows) {
    const QString text = CsvText::build({QStringLiteral("Sales Report"), QStringLiteral("Date: 16/12/2026 10:30 AM")},
                                        {QStringLiteral("Name"), QStringLiteral("Qty")},
                                        {{QStringLiteral("Tea"), 2.0}, {QStringLiteral("Cake, plain"), CsvCell()}});
    // The empty line separates the titles from the header. A double keeps its decimal, so 2.0 is
    // not shortened to 2, and the missing cell still gets its comma, which keeps the row as wide
    // as the header.
    EXPECT_EQ(text, QStringLiteral("Sales Report\nDate: 16/12/2026 10:30 AM\n\nName,Qty\nTea,2.0\n\"Cake, plain\",\n"));
    // With no titles and no header, neither the separating line nor an empty header line is
    // written.
    EXPECT_EQ(CsvText::build({}, {}, {{QStringLiteral("a")}}), QStringLiteral("a\n"));
    EXPECT_EQ(CsvText::fileName(QStringLiteral("stock_level_report"), kWednesday),
              QStringLiteral("stock_level_report_20261216_103000.csv"));
}

TEST(CsvText, StockMovementFiguresAreNumbersAndTheValidationColumnIsADash) {
    // numStr is for reading: it groups thousands, drops the decimals of a whole number and rounds
    // to three places, so 1234.5678 gives 1,234.568. The exported rows below use plain decimals
    // instead.
    EXPECT_EQ(CsvText::numStr(1234), QStringLiteral("1,234"));
    EXPECT_EQ(CsvText::numStr(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(CsvText::numStr(1234.5678), QStringLiteral("1,234.568"));
    EXPECT_EQ(CsvText::numStr(std::nullopt), QStringLiteral("-"));
    // The header and each row must have the same width, 17, or the figures would slide under the
    // wrong titles.
    EXPECT_EQ(CsvText::stockMovementHeader().size(), 17);
    zt_core::StockMovementItem item;
    item.productName = QStringLiteral("Tea");
    item.stockOpening = 1234;
    item.stockIn = 2.5;
    item.stockOut = -5;
    const std::vector<CsvRow> rows = CsvText::stockMovementRows({item});
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 17u);
    // Without titles and header the text starts at the row itself, so startsWith can check its
    // first cells.
    const QString line = CsvText::build({}, {}, rows);
    // Plain decimals a spreadsheet reads as numbers: no grouping, no apostrophe before "-5".
    EXPECT_TRUE(line.startsWith(QStringLiteral("Tea,,,,,1234.0,2.5,-5.0,0.0,-,"))) << line.toStdString();
}

namespace {

// Returns the two stored times unchanged. Both start as null QDateTimes, so a case has to set both
// ends.
struct FixedRange : zt_core::DateRange {
    QDateTime from, to;
    QDateTime getFromDate() const override { return from; }
    QDateTime getToDate() const override { return to; }
};

}  // namespace

TEST(CsvText, DateRangeLine) {
    // A missing range is allowed and gives an empty text.
    EXPECT_EQ(CsvText::dateRangeLine(nullptr), QString());
    FixedRange same;
    // Equal ends collapse into a single "Date:" line.
    same.from = same.to = kWednesday;
    EXPECT_EQ(CsvText::dateRangeLine(&same), QStringLiteral("Date: 16/12/2026 10:30 AM"));
    FixedRange apart;
    apart.from = kWednesday;
    // Eight hours after 10:30 is 18:30, printed as 06:30 PM. Both ends fall on the same day, yet
    // the line shows a range, because the times are compared and not just the dates.
    apart.to = kWednesday.addSecs(8 * 3600);
    EXPECT_EQ(CsvText::dateRangeLine(&apart), QStringLiteral("Date Range: 16/12/2026 10:30 AM to 16/12/2026 06:30 PM"));
}

TEST(CsvFile, DownloadsFolderFirstThenATemporaryExportFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Both target folders live under the temporary root, so the user's real downloads folder is
    // never touched.
    const QString downloads = QDir(root.path()).filePath(QStringLiteral("Downloads"));
    ASSERT_TRUE(QDir().mkpath(downloads));
    const QString temp = QDir(root.path()).filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temp));

    const CsvWriteOutcome saved = writeCsvFile({downloads, temp}, QStringLiteral("a.csv"), QStringLiteral("x\n"));
    ASSERT_TRUE(saved.path);
    // absolutePath gives the folder that holds the file, while absoluteFilePath gives the
    // downloads folder itself, so the two sides name the same directory.
    EXPECT_EQ(QFileInfo(*saved.path).absolutePath(), QFileInfo(downloads).absoluteFilePath());
    EXPECT_FALSE(saved.fallbackMessage);

    // No downloads folder: a "zt_export_" folder, and no permission message.
    const CsvWriteOutcome noProfile = writeCsvFile({QString(), temp}, QStringLiteral("b.csv"), QStringLiteral("y\n"));
    ASSERT_TRUE(noProfile.path);
    EXPECT_TRUE(QFileInfo(*noProfile.path).dir().dirName().startsWith(QStringLiteral("zt_export_")));
    EXPECT_FALSE(noProfile.fallbackMessage);
    // Opened without the Text flag, so the bytes are compared as stored and a line end written as
    // "\r\n" would show up.
    QFile written(*noProfile.path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("y\n"));

    // A file name from outside cannot leave the folder.
    const CsvWriteOutcome named = writeCsvFile({downloads, temp}, QStringLiteral("../up.csv"), QStringLiteral("z\n"));
    ASSERT_TRUE(named.path);
    // The separator becomes an underscore, which turns "../up.csv" into one plain file name in the
    // downloads folder. The dots are kept.
    EXPECT_EQ(QFileInfo(*named.path).fileName(), QStringLiteral(".._up.csv"));
    EXPECT_EQ(QFileInfo(*named.path).absolutePath(), QFileInfo(downloads).absoluteFilePath());
}

TEST(CsvFile, AnUnwritableFolderFallsBackWithThePermissionMessage) {
    QTemporaryDir root;
    const QString downloads = QDir(root.path()).filePath(QStringLiteral("Downloads"));
    ASSERT_TRUE(QDir().mkpath(downloads));
    // A folder in the file's place makes the write fail for any user.
    ASSERT_TRUE(QDir().mkpath(QDir(downloads).filePath(QStringLiteral("r.csv"))));
    const CsvWriteOutcome outcome = writeCsvFile({downloads, root.path()}, QStringLiteral("r.csv"), QStringLiteral("1\n"));
    ASSERT_TRUE(outcome.path);
    // A path together with a message means that the file was saved, but not where it was asked
    // for.
    ASSERT_TRUE(outcome.fallbackMessage);
    // The message shows the folder with the platform's own separators, so the expected text is
    // converted in the same way.
    EXPECT_TRUE(outcome.fallbackMessage->startsWith(QStringLiteral("We didn't have permission to save to ") +
                                                   QDir::toNativeSeparators(downloads)));
    EXPECT_TRUE(outcome.fallbackMessage->endsWith(QStringLiteral(" instead.")));
    EXPECT_TRUE(QFileInfo(*outcome.path).dir().dirName().startsWith(QStringLiteral("zt_export_")));
}

TEST(ExpenseCategories, InactiveOnesAreDroppedTheRestSortedBySortOrder) {
    auto category = [](qint64 id, qint64 sortOrder, qint64 active) {
        zt_core::ExpenseCategoryDto c;
        c.categoryID = id;
        c.sortOrder = sortOrder;
        c.isActive = active;
        return c;
    };
    // Only the value 1 counts as active: category 2 has 0 and category 4 has 2, and both are
    // dropped. The remaining 1 and 3 have sort orders 3 and 1, so 3 comes first.
    const std::vector<zt_core::ExpenseCategoryDto> offered =
        GetExpenseCategoriesUseCase::offered({category(1, 3, 1), category(2, 1, 0), category(3, 1, 1), category(4, 2, 2)});
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].categoryID, 3);
    EXPECT_EQ(offered[1].categoryID, 1);
}

TEST(ProformaData, AnInvoiceWithoutASummaryIsLeftOut) {
    const zt_core::PiData empty = zt_core::PiData::fromJson(zt_core::Json::parse(R"({"PISummary": [], "PIDetail": []})"));
    // Empty lists are valid input and give no data rather than an error, so a caller must test the
    // optional first.
    EXPECT_FALSE(ProformaData::of(empty));
    const zt_core::PiData one =
        zt_core::PiData::fromJson(zt_core::Json::parse(R"({"PISummary": [{"proformaInvoiceID": "PI1"}], "PIDetail": []})"));
    const std::optional<ProformaData> data = ProformaData::of(one);
    ASSERT_TRUE(data);
    // An id alone is enough for the data to exist. The customer is optional within it and stays
    // unset when the summary gives none.
    EXPECT_FALSE(data->customer);
}
