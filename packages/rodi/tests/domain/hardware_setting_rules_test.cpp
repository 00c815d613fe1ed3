/*
 * Checks how stored hardware settings are turned into the rows of a settings list. A raw stored
 * value is first read by its key into a setting value, which then gives the text shown and the
 * text the search looks at; the listing filters the keys by query and by whether scan mode is
 * offered. Two smaller rules stand beside this path: overlapping reads are accepted only in the
 * order they were started, and the language line needs the preference store to be opened first and
 * closed last.
 */
#include <gtest/gtest.h>

#include "rodi/domain/settings/hardware/hardware_setting_rules.h"
#include "zt_core/locale/language_prefs.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using zt_core::PrefValue;

namespace {

// Starts with every read key as if nothing were stored and then replaces the given ones. Both go
// through the same reading by key, so a test sees the defaults and conversions of a real read and
// names only the values that matter to it.
HardwareSettingValues valuesOf(std::initializer_list<std::pair<const char*, HardwareSettingValue>> given) {
    HardwareSettingValues values;
    for (const QString& key : hardwareSettingReadKeys()) values[key] = hardwareSettingValueOf(key, std::nullopt);
    for (const auto& [key, value] : given) values[QString::fromLatin1(key)] = hardwareSettingValueOf(key, value);
    return values;
}

}  // namespace

TEST(HardwareSettingRules, FortyEightKeysAreReadAndFortySevenListedByCodePoint) {
    EXPECT_EQ(hardwareSettingReadKeys().size(), 48);
    const QStringList listed = listedSettingKeys({}, QString(), true);
    EXPECT_EQ(listed.size(), 47);
    EXPECT_FALSE(listed.contains("enableOnlineOrder"));
    // Sorting by code point puts capitals before small letters, so "sendOTP" comes before
    // "sendOtp". A sort that ignores case would decide by the later letters instead.
    EXPECT_LT(listed.indexOf("sendOTPOnCreditNoteRedemption"), listed.indexOf("sendOtpOnCreditNotePayment"));
    EXPECT_EQ(listed.front(), "addCustomerOnline");
    for (const QString& key : listed) {
        // This key is listed but has no catalogue entry, so it is left out of the loop and its
        // name falls back to the key itself.
        if (key == "customerDisplayEnabled") continue;
        EXPECT_TRUE(settingCatalogueEntry(key).has_value()) << key.toStdString();
    }
    EXPECT_FALSE(settingCatalogueEntry("customerDisplayEnabled"));
    EXPECT_EQ(settingDisplayName("customerDisplayEnabled"), "customerDisplayEnabled");
    // The last argument says whether scan mode is available; without it the switch for it is not
    // listed.
    EXPECT_FALSE(listedSettingKeys({}, QString(), false).contains("enableScanModeUI"));
}

// The text "1" and the integer 1 both read as enabled, while other numbers stay numbers whether
// stored as text or integer. Words for true and false are read in any case, and other text is
// shown unchanged.
TEST(HardwareSettingRules, StoredValuesReadAndShowAsTheHubShowsThem) {
    const struct {
        HardwareSettingValue stored;
        const char* shown;
        ShownSettingKind kind;
    } cases[] = {
        {PrefValue(QStringLiteral("1")), "Enabled", ShownSettingKind::enabled},
        {PrefValue(QStringLiteral("2")), "2", ShownSettingKind::number},
        {PrefValue(QStringLiteral("TRUE")), "Enabled", ShownSettingKind::enabled},
        {PrefValue(QStringLiteral("false")), "Disabled", ShownSettingKind::disabled},
        {PrefValue(qint64{0}), "Disabled", ShownSettingKind::disabled},
        {PrefValue(qint64{1}), "Enabled", ShownSettingKind::enabled},
        {PrefValue(qint64{7}), "7", ShownSettingKind::number},
        {PrefValue(true), "Enabled", ShownSettingKind::enabled},
        {PrefValue(QStringLiteral("INV")), "INV", ShownSettingKind::text},
        {std::nullopt, "Not set", ShownSettingKind::notSet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const ShownSettingValue shown = shownSettingValue(hardwareSettingValueOf("customOrderPrefix", c.stored));
        EXPECT_EQ(shown.text, c.shown);
        EXPECT_EQ(shown.kind, c.kind);
    }
    // What an absent value shows depends on the key: some have a default of off, others are
    // reported as not set.
    EXPECT_EQ(shownSettingValue(hardwareSettingValueOf("enableManualCardPayment", std::nullopt)).text, "Disabled");
    EXPECT_EQ(shownSettingValue(hardwareSettingValueOf("enableKDS", std::nullopt)).text, "Not set");
}

TEST(HardwareSettingRules, TheSearchReadsKeyNameDescriptionAndTheValuesOwnText) {
    const HardwareSettingValues values = valuesOf({{"enableKDS", PrefValue(true)},
                                                   {"enableKotPrint", PrefValue(qint64{1})},
                                                   {"disableAutomaticPrint", PrefValue(false)},
                                                   {"allowOpenItem", PrefValue(QStringLiteral("true"))}});
    // The blanks around the query are removed first. Settings that merely show the word Disabled,
    // such as enableManualCardPayment here, are not found, because the search reads the value's
    // own text and not the shown one.
    EXPECT_EQ(listedSettingKeys(values, settingsSearchQuery("  Disable "), true),
              (QStringList{"disableAutomaticPrint", "disableItemGroupCreationInInvoicing", "disablePartialOrderCancellation",
                           "disablePartialProductRefund", "disableRoundingOfFinalAmount"}));
    EXPECT_EQ(listedSettingKeys(values, "true", true), (QStringList{"allowOpenItem", "enableKDS"}))
        << "the bool true (a text \"true\" reads as one), not the integer 1";
    EXPECT_TRUE(listedSettingKeys(values, "otp", true).contains("sendOtpOnCreditNotePayment"));
    EXPECT_TRUE(listedSettingKeys(values, "zzz-nothing", true).isEmpty());
}

TEST(HardwareSettingRules, ScanModeNeedsALargeWindowOutsideRestaurants) {
    EXPECT_TRUE(isScanModeAvailable(true, zt_core::IndustrySubType::undefined));
    EXPECT_TRUE(isScanModeAvailable(true, zt_core::IndustrySubType::qsr));
    EXPECT_FALSE(isScanModeAvailable(true, zt_core::IndustrySubType::dedododi));
    EXPECT_FALSE(isScanModeAvailable(false, zt_core::IndustrySubType::undefined));
}

// Each read takes a number when it starts, and a result is accepted only if no later read has been
// accepted before it. Here the second read finishes first, so the first one arrives with outdated
// values and is refused.
TEST(HardwareSettingRules, AnOlderReadNeverReplacesTheValuesOfALaterOne) {
    HardwareSettingReads reads;
    const int bySwitch = reads.begin();
    const int byRefresh = reads.begin();
    EXPECT_TRUE(reads.accept(byRefresh));
    EXPECT_FALSE(reads.accept(bySwitch)) << "started earlier, finished later";
    EXPECT_TRUE(reads.accept(reads.begin()));
}

// A known code shows the native name with the English one in brackets, or just one name when both
// are equal. A code that is not in the saved list is shown as it is.
TEST(HardwareSettingRules, TheLanguageLineReadsTheStoredChoiceAgainstTheList) {
    zt_testing::TempFolder folder;
    // The store is opened on a temporary folder before the preferences are created. The inner
    // block ends their life before the store is closed, and the folder outlives both.
    zt_core::SharedPrefImpl::initSync(folder.file("prefs.json"));
    {
        zt_core::LanguagePrefs prefs(std::make_shared<zt_core::SharedPrefImpl>());
        EXPECT_EQ(currentLanguageText(prefs), "Not selected");
        zt_core::LanguageOption hindi;
        hindi.code = "hi";
        hindi.english = "Hindi";
        hindi.nativeName = QString::fromUtf8("हिन्दी");
        zt_core::LanguageOption english;
        english.code = "en";
        english.english = "English";
        english.nativeName = "English";
        prefs.saveList({english, hindi});
        prefs.setSelectedCode("hi");
        EXPECT_EQ(currentLanguageText(prefs), QString::fromUtf8("हिन्दी (Hindi)"));
        prefs.setSelectedCode("en");
        EXPECT_EQ(currentLanguageText(prefs), "English");
        prefs.setSelectedCode("ta");
        EXPECT_EQ(currentLanguageText(prefs), "ta");
    }
    zt_core::SharedPrefImpl::close();
}
