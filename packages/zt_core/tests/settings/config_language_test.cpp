/*
 * Checks how the interface language and the list of languages are chosen, stored and read back.
 * The fixture gives each test its own preference file; the SharedPrefImpl objects work on the one
 * store that initSync opens and close ends. LocaleUtil settles the language when it is
 * initialised, so a test first writes its preferences, then calls initLocale, then looks at
 * LocaleUtil or builds a LocaleCubit.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/locale/language_prefs.h"
#include "zt_core/locale/locale_cubit.h"
#include "zt_core/locale/locale_util.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { SharedPrefImpl::initSync(folder.file("prefs.json")); }
    void TearDown() override { SharedPrefImpl::close(); }
    void initLocale(const QString& systemLanguage) {
        // The language is captured by value, so the callback stays valid however long LocaleUtil
        // keeps it.
        LocaleUtil::init(prefs, LocaleUtil::defaultSupportedLocales(), [systemLanguage] { return systemLanguage; });
    }
    zt_testing::TempFolder folder;
    // Built before SetUp opens the store, which works because the object reaches the store only
    // when it is used. For the same reason it still serves after a close and a new initSync.
    std::shared_ptr<AppPreference> prefs = std::make_shared<SharedPrefImpl>();
};

}  // namespace

TEST_F(LanguageTest, InterfaceLanguageFromStoreThenSystemThenEnglish) {
    const struct {
        std::optional<QString> stored;
        QString system;
        QString expected;
    } cases[] = {
        {"ta", "hi", "ta"},             // the stored choice wins
        {std::nullopt, "hi", "hi"},     // nothing stored: the system's language
        {std::nullopt, "de", "en"},     // an unsupported system language
        {std::nullopt, "", "en"},       // a system without a language (the C locale)
        {"de", "hi", "en"},             // a stored language that is not supported
        {"", "hi", "en"},
    };
    for (const auto& c : cases) {
        // Without this the "ta" of the first row would still be stored when the second row expects
        // the system's language.
        prefs->clear();
        // Nothing stored and an empty text differ: the first asks the system, while the last row's
        // "" counts as an unsupported choice and gives "en", not "hi".
        if (c.stored) prefs->putString("language", *c.stored);
        initLocale(c.system);
        EXPECT_EQ(LocaleUtil::instance().languageCode(), c.expected)
            << c.stored.value_or("<none>").toStdString() << " / " << c.system.toStdString();
    }
    EXPECT_EQ(LocaleUtil::getDefaultLocale(), "en_IN");
    EXPECT_EQ(LocaleUtil::defaultSupportedLocales().size(), 12);
}

TEST_F(LanguageTest, CubitChangesSavesAndEmits) {
    initLocale("hi");
    LocaleCubit cubit;
    EXPECT_EQ(cubit.state().locale, "hi");
    // Attached after the cubit is built, so only the two changes below are counted.
    QSignalSpy changed(&cubit, &LocaleCubit::stateChanged);
    cubit.change("ml");
    EXPECT_EQ(cubit.state().locale, "ml");
    EXPECT_EQ(prefs->getString("language"), "ml");
    // An unsupported language is replaced before it is saved: the store holds "en", not "fr".
    cubit.change("fr");
    EXPECT_EQ(cubit.state().locale, "en");
    EXPECT_EQ(prefs->getString("language"), "en");
    EXPECT_EQ(changed.count(), 2);
    // The choice survives a restart of the store.
    SharedPrefImpl::close();
    SharedPrefImpl::initSync(folder.file("prefs.json"));
    initLocale("hi");
    EXPECT_EQ(LocaleCubit().state().locale, "en");
}

TEST_F(LanguageTest, SelectedCodeIsNormalised) {
    LanguagePrefs languages(prefs);
    EXPECT_FALSE(languages.getSelectedCode().has_value());
    // The code IN, in any case, is stored as "id". Only the whole text is matched, so "ind" stays
    // as it is.
    const struct {
        QString given;
        QString stored;
    } cases[] = {{"IN", "id"}, {"in", "id"}, {"ta", "ta"}, {"In", "id"}, {"ind", "ind"}};
    for (const auto& c : cases) {
        languages.setSelectedCode(c.given);
        EXPECT_EQ(prefs->getString("pref_selected_language_code"), c.stored) << c.given.toStdString();
        EXPECT_EQ(languages.getSelectedCode(), c.stored);
    }
    prefs->putString("pref_selected_language_code", "");
    EXPECT_FALSE(languages.getSelectedCode().has_value());
    prefs->putString("pref_selected_language_code", "in");  // written by an older build
    // Reading normalises too, so a stored "in" needs no migration.
    EXPECT_EQ(languages.getSelectedCode(), "id");
}

TEST_F(LanguageTest, LanguageListRoundTripAndTolerance) {
    LanguagePrefs languages(prefs);
    EXPECT_TRUE(languages.getList().empty());
    languages.saveList({{"hi", "Hindi", "हिन्दी"}, {"en", "English", "English"}});
    EXPECT_EQ(prefs->getString("pref_language_list"),
              R"([{"Code":"hi","English":"Hindi","Native":"हिन्दी"},{"Code":"en","English":"English","Native":"English"}])");
    const auto list = languages.getList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].nativeName, "हिन्दी");

    // A damaged list reads as empty, and a damaged entry is skipped on its own: of "hi" and
    // {"Code": "ta"} the second is kept, even without its names.
    const struct {
        QString stored;
        std::size_t count;
    } cases[] = {{"not json", 0}, {"{\"Code\": \"hi\"}", 0}, {R"(["hi", {"Code": "ta"}])", 1}, {"", 0}, {"[]", 0}};
    for (const auto& c : cases) {
        prefs->putString("pref_language_list", c.stored);
        EXPECT_EQ(languages.getList().size(), c.count) << c.stored.toStdString();
    }
    prefs->putInt("pref_language_list", 3);  // a value of the wrong kind
    EXPECT_TRUE(languages.getList().empty());
    languages.clearList();
    EXPECT_FALSE(prefs->containKey("pref_language_list"));
}
