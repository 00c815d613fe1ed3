/*
 * Checks who may receive an e-mailed report and how the addresses are remembered. Typed text is
 * committed into a list of chips, the history offers suggestions for it, and the user's right
 * decides whether the list can be edited at all. These rules are tested as tables of input and
 * outcome. The history tests go through a real preference store in a temporary folder, with a
 * fresh fixture for each test. Addresses are compared ignoring case throughout, while the written
 * form is kept.
 */
#include <gtest/gtest.h>

#include "rodi/domain/report/send_dsr/email_history.h"
#include "rodi/domain/report/send_dsr/send_dsr_rules.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

QStringList numberedAddresses(const char* stem, int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i) out << QStringLiteral("%1%2@shop.in").arg(QString::fromLatin1(stem)).arg(i);
    return out;
}

}  // namespace

TEST(SendDsrRules, ARecipientIsAValidAddressWithNothingThatSplitsIt) {
    const struct {
        QString address;
        bool sendable;
    } cases[] = {
        {"a@b.co", true},
        {"first.last-1_x@mail.shop.in", true},
        {"abc", false},
        {"a@b.co;c@d.co", false},  // a ";" would add a recipient of its own
        {"a@b.co,c@d.co", false},
        {"a @b.co", false},
        {"a@b.co\r\nBcc: x@y.co", false},
        {"", false},
        {QString(64, QLatin1Char('a')) + "@" + QString(185, QLatin1Char('b')) + ".com", true},  // 254 characters
        {QString(64, QLatin1Char('a')) + "@" + QString(186, QLatin1Char('b')) + ".com", false},  // 255
    };
    // The two long cases differ by one letter: 64 + 1 + 185 + 4 makes 254 characters and passes,
    // 186 makes 255 and fails. The line break is refused because in a mail header it would end the
    // line and start another.
    for (const auto& c : cases) EXPECT_EQ(isSendableRecipient(c.address), c.sendable) << c.address.toStdString();
}

TEST(SendDsrRules, CommittingAddsANewAddressDropsARepeatAndRefusesTheRest) {
    QStringList chips{"a@b.co"};
    const struct {
        QString typed;
        bool added;
        bool clearInput;
        std::optional<QString> error;
    } cases[] = {
        {"  c@d.co ", true, true, std::nullopt},
        {"A@B.co", false, true, std::nullopt},  // equal ignoring case: dropped silently
        {"abc", false, false, QString("Enter a valid email address")},
        {"   ", false, false, std::nullopt},    // nothing typed: nothing happens
    };
    // The cases share one chip list and run in order, so the second address is still there for the
    // later ones. clearInput is true when the text has been dealt with, as a new chip or as a
    // repeat. It is false when the text stays in the field, with or without an error.
    for (const auto& c : cases) {
        const RecipientCommit outcome = commitRecipient(chips, c.typed);
        EXPECT_EQ(outcome.added, c.added) << c.typed.toStdString();
        EXPECT_EQ(outcome.clearInput, c.clearInput) << c.typed.toStdString();
        EXPECT_EQ(outcome.error, c.error) << c.typed.toStdString();
    }
    // The new address is stored without the blanks around it, and the repeat has not replaced the
    // form already in the list.
    EXPECT_EQ(chips, (QStringList{"a@b.co", "c@d.co"}));

    // Fills the list exactly to its limit, so the next new address is the first one refused.
    QStringList full = numberedAddresses("m", kMaxDsrRecipients);
    const RecipientCommit fiftyFirst = commitRecipient(full, "late@shop.in");
    EXPECT_EQ(fiftyFirst.error, QString("At most 50 recipients"));
    EXPECT_FALSE(fiftyFirst.clearInput) << "the typed address stays to be sent another time";
    EXPECT_EQ(full.size(), kMaxDsrRecipients);
    EXPECT_TRUE(commitRecipient(full, "M1@shop.in").clearInput) << "a repeat is still dropped when full";
}

TEST(SendDsrRules, SuggestionsHoldTheHistoryEntriesContainingTheTypedText) {
    // The last two entries contain "ann" but are no sendable addresses: one holds a ";" and the
    // other has no "@".
    const QStringList history{"Anna@Shop.in", "ann@shop.in", "bob@shop.in", "anna.k@shop.in", "ann;evil@x.co", "annex"};
    const struct {
        QString typed;
        QStringList chips;
        QStringList offered;
    } cases[] = {
        {"  ANN ", {}, {"Anna@Shop.in", "ann@shop.in", "anna.k@shop.in"}},  // trimmed, lower-cased; unreadable ones never
        {"ann@shop.in", {}, {}},                              // the exact typed text is not offered
        {"ann", {"ANNA@shop.in"}, {"ann@shop.in", "anna.k@shop.in"}},  // nor a chip, ignoring case
        {"shop", {}, {"Anna@Shop.in", "ann@shop.in", "bob@shop.in", "anna.k@shop.in"}},
        {"   ", {}, {}},
        {"zed", {}, {}},
    };
    // Suggestions keep the order and the spelling of the history. Blank text offers nothing,
    // although an empty text is contained in every entry.
    for (const auto& c : cases) {
        EXPECT_EQ(dsrSuggestions(history, c.chips, c.typed), c.offered) << c.typed.toStdString();
    }
}

TEST(SendDsrRules, TheHeaderNamesThePeriodAndTheDeviceScope) {
    // A blank device id stands for all devices, with or without spaces in it. The dash and the
    // bullet are outside ASCII, hence fromUtf8.
    EXPECT_EQ(sendDsrSubtitle("2026-12-01", "2026-12-17", ""), QString::fromUtf8("2026-12-01 – 2026-12-17 • All Devices"));
    EXPECT_EQ(sendDsrSubtitle("2026-12-01", "2026-12-17", "  "), QString::fromUtf8("2026-12-01 – 2026-12-17 • All Devices"));
    // The id itself is not shown, and a period of one day still names both dates.
    EXPECT_EQ(sendDsrSubtitle("2026-12-01", "2026-12-01", "7"), QString::fromUtf8("2026-12-01 – 2026-12-01 • This Device"));
    EXPECT_EQ(distinctRecipients({" a@b.co", "", "A@B.CO", "c@d.co ", "  "}), (QStringList{"a@b.co", "c@d.co"}));
}

TEST(SendDsrRules, OnlyAHolderOfTheKeyChoosesTheRecipients) {
    const struct {
        const char* what;
        // Three answers: yes, no, and unknown. Unknown is treated like no, so a failed check does
        // not open the list for editing.
        std::optional<bool> holds;
        std::optional<QString> brand;
        bool editable;
        QStringList recipients;
    } cases[] = {
        {"holder", true, QString("brand@shop.in"), true, {}},
        {"not a holder", false, QString("  brand@shop.in "), false, {"brand@shop.in"}},
        {"nobody signed in, or the check failed", std::nullopt, QString("brand@shop.in"), false, {"brand@shop.in"}},
        {"no brand e-mail", false, std::nullopt, false, {}},
        {"an unreadable brand e-mail", false, QString("brand@shop.in;x@y.co"), false, {}},
    };
    for (const auto& c : cases) {
        // A holder starts with an empty list even when there is a brand address. The others get
        // the brand address, trimmed, if it is sendable, and otherwise nobody.
        const RecipientMode mode = recipientModeFor(c.holds, c.brand);
        EXPECT_EQ(mode.editable, c.editable) << c.what;
        EXPECT_EQ(mode.recipients, c.recipients) << c.what;
        // brandEmail comes back exactly as given, with its blanks or its ";", while recipients
        // holds the checked form.
        EXPECT_EQ(mode.brandEmail, c.brand) << c.what;
    }
}

// The store is opened by a static call and shared by its instances, so the order matters: initSync
// comes before the instance is made, and the instance is released before close. The folder is a
// member and outlives both steps.
class EmailHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        zt_core::SharedPrefImpl::initSync(folder.file("prefs.json"));
        prefs = std::make_shared<zt_core::SharedPrefImpl>();
    }
    void TearDown() override {
        prefs.reset();
        zt_core::SharedPrefImpl::close();
    }
    zt_testing::TempFolder folder;
    std::shared_ptr<zt_core::SharedPrefImpl> prefs;
};

TEST_F(EmailHistoryTest, TwoNewAddressesGoFirstAndTheFortyEightNewestOlderOnesStay) {
    EmailHistory history(prefs);
    QStringList older = numberedAddresses("old", EmailHistory::kMaxEntries);
    older[3] = "NEW2@shop.in";  // an older form of a new address
    zt_core::Json stored = zt_core::Json::array();
    for (const QString& e : older) stored.push_back(e.toStdString());
    // Written straight to the preference and not through add(), so the test also pins the stored
    // form: a JSON array of texts.
    prefs->putString(EmailHistory::kPreferenceKey, QString::fromStdString(stored.dump()));

    history.add({" new1@shop.in", "new2@shop.in", ""});
    const QStringList now = history.load();
    ASSERT_EQ(now.size(), EmailHistory::kMaxEntries);
    EXPECT_EQ(now[0], "new1@shop.in");
    EXPECT_EQ(now[1], "new2@shop.in") << "the newest written form wins";
    QStringList expectedOlder = older;
    expectedOlder.removeAt(3);
    EXPECT_EQ(now.mid(2), expectedOlder.mid(0, 48));

    history.add({"  ", ""});
    EXPECT_EQ(history.load(), now) << "nothing to remember stores nothing";
}

TEST_F(EmailHistoryTest, APreferenceThatIsNoArrayOfTextsReadsAsEmpty) {
    EmailHistory history(prefs);
    // An address inside an object or a bare text does not count. In an array, the entries that are
    // not usable texts are skipped and the rest are kept.
    const struct {
        const char* stored;
        QStringList read;
    } cases[] = {
        {"", {}},
        {"not json", {}},
        {R"({"a": "x@y.co"})", {}},
        {R"("x@y.co")", {}},
        {R"(["x@y.co", null, "", "z@y.co"])", {"x@y.co", "z@y.co"}},
    };
    for (const auto& c : cases) {
        prefs->putString(EmailHistory::kPreferenceKey, QString::fromUtf8(c.stored));
        EXPECT_EQ(history.load(), c.read) << c.stored;
    }
    // Nested too deep for the reader: refused, read as empty.
    prefs->putString(EmailHistory::kPreferenceKey, QString(300, QLatin1Char('[')) + QString(300, QLatin1Char(']')));
    // Three hundred nested arrays are valid JSON, so it is the depth that is refused here and not
    // the syntax.
    EXPECT_TRUE(history.load().isEmpty());
    prefs->putString(EmailHistory::kPreferenceKey, "broken");
    history.add({"a@b.co"});
    EXPECT_EQ(history.load(), QStringList{"a@b.co"}) << "an unreadable history is started again";
}
