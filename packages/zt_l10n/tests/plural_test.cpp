/*
 * Tests plural choice from the bare rules up to finished messages. cldrCategory and
 * choosePluralForm are checked with tables of counts, then the same choices are seen through
 * loaded catalogues in English, Hindi, Punjabi and Arabic. The text forms of arguments are tested
 * on their own, since they decide how a count or quantity reads inside the chosen form.
 */
#include <limits>

#include <gtest/gtest.h>

#include "zt_l10n/app_localizations_delegate.h"
#include "zt_l10n/message_arguments.h"
#include "zt_l10n/plural_rules.h"

using namespace zt_l10n;
using C = PluralCategory;

TEST(PluralRules, CldrCategoriesOfWholeCounts) {
    // The Arabic rows sit on the borders of the last-two-digits rule: 10 is few and 11 many, 99 is
    // many and 100 other. The lowest qint64 is there because its magnitude, 9223372036854775808,
    // does not fit in a qint64.
    const struct {
        const char* language;
        qint64 count;
        PluralCategory expected;
    } cases[] = {
        {"en", 0, C::other}, {"en", 1, C::one}, {"en", 2, C::other}, {"te", 1, C::one}, {"or", 0, C::other},
        {"hi", 0, C::one}, {"hi", 1, C::one}, {"hi", 2, C::other}, {"pa", 0, C::one}, {"bn", 0, C::one},
        {"ar", 0, C::zero}, {"ar", 1, C::one}, {"ar", 2, C::two}, {"ar", 3, C::few}, {"ar", 10, C::few},
        {"ar", 11, C::many}, {"ar", 99, C::many}, {"ar", 100, C::other}, {"ar", 101, C::other},
        {"ar", 102, C::other}, {"ar", 103, C::few}, {"ar", 111, C::many},
        {"ar", -3, C::few},  // the operand is the magnitude
        {"en", std::numeric_limits<qint64>::min(), C::other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cldrCategory(QString::fromLatin1(c.language), c.count), c.expected)
            << c.language << " " << c.count;
    }
}

TEST(PluralRules, ExactCountsFirstThenTheCategoryThenOther) {
    // The form other is not listed in the rows, because PluralForms::has answers true for it in
    // any case. In the row for Arabic 2 with only a one form, the exact two, the category two and
    // few are all missing in turn, which leaves other.
    const struct {
        const char* language;
        qint64 count;
        PluralForms forms;
        PluralCategory expected;
        const char* why;
    } cases[] = {
        {"en", 0, {C::zero, C::one}, C::zero, "zero form at 0"},
        {"en", 0, {C::one}, C::other, "no zero form: 0 is other in English"},
        {"hi", 0, {C::one}, C::one, "no zero form: 0 is one in Hindi"},
        {"hi", 0, {C::zero, C::one}, C::zero, "the exact 0 beats Hindi's one"},
        {"en", 2, {C::one, C::two}, C::two, "exact 2"},
        {"ar", 2, {C::one}, C::other, "Arabic two without a two form"},
        {"ar", 2, {C::one, C::few}, C::few, "two falls back to few"},
        {"ar", 3, {C::one}, C::other, "Arabic few without a few form"},
        {"ar", 11, {C::one}, C::other, "Arabic many without a many form"},
        {"ar", 11, {C::one, C::few, C::many}, C::many, "Arabic many"},
        {"ar", 0, {C::one}, C::other, "Arabic zero without a zero form"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(choosePluralForm(QString::fromLatin1(c.language), c.count, c.forms), c.expected) << c.why;
    }
}

TEST(PluralMessages, FormDependsOnTheCataloguesLanguage) {
    const auto en = AppLocalizationsDelegate::load(QLocale("en"));
    const auto hi = AppLocalizationsDelegate::load(QLocale("hi"));
    const auto pa = AppLocalizationsDelegate::load(QLocale("pa"));
    const auto ar = AppLocalizationsDelegate::load(QLocale("ar"));
    // itemCount has a zero form, which the exact test takes before the language is asked; that is
    // why Arabic gives the same text at 0 in the last line.
    EXPECT_EQ(en->itemCount(0), "No items");
    EXPECT_EQ(en->itemCount(1), "1 item");
    EXPECT_EQ(en->itemCount(2), "2 items");
    EXPECT_EQ(en->itemCount(1000), "1000 items");
    // item_n_qty_with_count has no zero form.
    EXPECT_EQ(en->item_n_qty_with_count(0, 0), "Items 0 & Qty 0.0");
    // Without a zero form the count goes to cldrCategory, where Hindi puts 0 in one, so the
    // singular text appears with a 0 in it. The expected texts are English, so translating this
    // message into Hindi, Punjabi or Arabic means changing these lines.
    EXPECT_EQ(hi->item_n_qty_with_count(0, 0), "Item 0 & qty 0.0");
    EXPECT_EQ(pa->item_n_qty_with_count(0, 0), "Item 0 & qty 0.0");
    // Arabic has no few or many forms here: other at 3 and 11, and at 2 (no two form).
    EXPECT_EQ(ar->item_n_qty_with_count(3, 1), "Items 3 & Qty 1.0");
    EXPECT_EQ(ar->item_n_qty_with_count(11, 1), "Items 11 & Qty 1.0");
    EXPECT_EQ(ar->item_n_qty_with_count(2, 1), "Items 2 & Qty 1.0");
    EXPECT_EQ(ar->itemCount(0), "No items");
}

TEST(MessageArguments, PlainTextForms) {
    // qint64 is spelled out because a plain int converts equally well to qint64 and to double, and
    // the call would be ambiguous. The sum 0.1 + 0.2 needs 17 significant digits to read back to
    // the same value, so rounding to fewer would show.
    const struct {
        QString actual;
        const char* expected;
    } cases[] = {
        {argumentText(5.0), "5.0"},
        {argumentText(2.5), "2.5"},
        {argumentText(50000.0), "50000.0"},
        {argumentText(0.1 + 0.2), "0.30000000000000004"},
        {argumentText(qint64{1200}), "1200"},
        {argumentText(qint64{-7}), "-7"},
        {argumentText(QVariant(5.0)), "5.0"},
        {argumentText(QVariant(1200)), "1200"},
        {argumentText(QVariant(QStringLiteral("{x} $1"))), "{x} $1"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Where a language puts 0 in its one category and the message has no zero
// form, the one form is shown for 0, so it must carry the count, not a "1".
TEST(PluralMessages, OneFormShownForZeroCarriesTheCount) {
    // The same five codes as in zeroAndOneAreOne.
    for (const char* code : {"bn", "gu", "hi", "kn", "pa"}) {
        SCOPED_TRACE(code);
        const auto catalogue = AppLocalizationsDelegate::load(QLocale(QString::fromLatin1(code)));
        // The noun stays singular at 0 because this is the one form; English, where 0 is other,
        // has "0 Fulfilments".
        EXPECT_EQ(catalogue->fulfilment_count(0), "0 Fulfilment");
        EXPECT_EQ(catalogue->splitBillCombinedBills(0), QString::fromUtf8("COMBINED \u2022 0 BILL"));
        EXPECT_EQ(catalogue->splitBillSelectedCount(0), "0 selected");
        EXPECT_EQ(catalogue->fulfilment_count(1), "1 Fulfilment");
    }
}
