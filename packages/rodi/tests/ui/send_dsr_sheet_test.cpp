/*
 * Tests the sheet that mails a sales report, from the keys typed into it to the body that the
 * simulated back office receives. A test signs a user in before opening the sheet, because the
 * user decides whether recipients may be chosen or only the brand e-mail is used. openSheet then
 * waits until that is settled. Results are read from three places: the widgets, the bodies in
 * office->state().mailedReports, and the remembered addresses in history(). Tests that open
 * several sheets end each round with closeRoot.
 */
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "rodi/app/ui/report/send_dsr/send_dsr_sheet.h"
#include "rodi/domain/report/send_dsr/email_history.h"
#include "rodi/domain/report/send_dsr/send_dsr_cubit.h"
#include "rodi/domain/report/send_dsr/send_dsr_repository.h"
#include "rodi/domain/report/send_dsr/send_dsr_rules.h"
#include "use_cases_fixture.h"
#include "zt_data_source/repository/report_repository.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_testing/log_capture.h"

using namespace rodi;

namespace {

constexpr const char* kFrom = "2026-12-01";
constexpr const char* kTo = "2026-12-17";

// The sales report's sheet over the demo chain on the simulator: its chain
// (brand e-mail "demo@example.com"), staff and device stored in a real SQLite
// file, and "ENABLE_SEND_DSR_APP" granted to the Admin (1) and not to Anna (2).
class SendDsrSheetTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        storeGrantedPermission(2, kSendDsrPermission);
    }
    // The id is passed as text, so a test can also sign in with one that is no number.
    static void signInAs(const char* userId) { zt_auth::SessionManager::instance().setUserId(QString::fromLatin1(userId)); }
    // Makes a new object over the shared preferences on each call, so a test sees what was really
    // stored and not a list held by the sheet.
    static std::shared_ptr<EmailHistory> history() {
        return std::make_shared<EmailHistory>(use<zt_core::AppPreference>());
    }
    // Writes the JSON list straight under the preference key instead of going through
    // EmailHistory. That lets a test plant an entry that is no valid address.
    static void remember(const QStringList& addresses) {
        zt_core::Json list = zt_core::Json::array();
        for (const QString& a : addresses) list.push_back(a.toStdString());
        use<zt_core::AppPreference>()->putString(EmailHistory::kPreferenceKey, QString::fromStdString(list.dump()));
    }

    // Opens the sheet over a stand-in sale page and waits until its mode is known.
    SendDsrSheet* openSheet(const QString& deviceId = QString(), int width = 1280, int height = 800) {
        QWidget* host = saleHostPage(width, height);
        // Started without awaiting it, because the caller needs the sheet while it is open.
        zt_logging::runGuarded(SendDsrSheet::navigate(host, deviceId, kFrom, QStringLiteral("11"), kTo));
        auto* sheet = shown<SendDsrSheet>("sendDsrSheet");
        if (!sheet) return nullptr;
        // If the mode does not become known in time, the sheet is returned still resolving, so
        // callers check editable() or recipients() themselves.
        zt_testing::spinUntil([&] { return !sheet->resolving(); });
        return sheet;
    }
    QPushButton* button(SendDsrSheet* sheet, const char* name) {
        return sheet->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QStringList chipTexts(SendDsrSheet* sheet) {
        QStringList texts;
        // A hidden chip's label can still be found in the widget tree, so chips whose own widget
        // is hidden are skipped. Unlike isVisible, isHidden does not depend on whether the
        // surrounding widgets are shown.
        for (QLabel* l : sheet->findChildren<QLabel*>(QStringLiteral("sendDsrChipText"))) {
            if (!l->parentWidget()->isHidden()) texts << l->text();
        }
        return texts;
    }
    // A missing label and a hidden one both give an empty string, so text left over in a hidden
    // label does not count as an error.
    static QString errorShown(SendDsrSheet* sheet) {
        auto* line = sheet->findChild<QLabel*>(QStringLiteral("sendDsrInputError"));
        return line && line->isVisible() ? line->text() : QString();
    }
    // Keys through the event queue, then one turn for what a separator commits.
    static void type(SendDsrSheet* sheet, const QString& text) {
        QTest::keyClicks(sheet->input(), text);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    static void key(QWidget* to, Qt::Key k) {
        QTest::keyClick(to, k);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Needs at least one posted report, since back() on an empty list is undefined. Wait for the
    // send or check the count first.
    const zt_core::Json& lastMailed() { return office->state().mailedReports.back(); }
    // Lists the keys in the order the JSON object holds them, which lets a test check the order of
    // the body as well as its contents.
    static std::vector<std::string> keysOfBody(const zt_core::Json& body) {
        std::vector<std::string> keys;
        for (const auto& item : body.items()) keys.push_back(item.key());
        return keys;
    }
    // Looks the sheet up by name instead of using a pointer, so it can still be asked after the
    // sheet has been closed and perhaps deleted.
    bool sheetOpen() { return visibleOverlay("sendDsrSheet") != nullptr; }
};

// One table of typed sequences, each on a new sheet of a manager.
TEST_F(SendDsrSheetTest, TypedSequencesMakeChipsEmptyTheFieldOrShowTheError) {
    signInAs("1");
    const QString kRefused = QStringLiteral("Enter a valid email address");
    // Fifty chips and a fifty-first typed in one burst, before any is handed on.
    QStringList fifty;
    for (int i = 1; i <= 50; ++i) fifty << QStringLiteral("r%1@b.co").arg(i);
    const QString fiftyOne = fifty.join(u';') + QStringLiteral(";r51@b.co;");
    // Forty-nine chips and three more in the same burst: two are refused once
    // the fiftieth is in, and neither is lost.
    const QString fortyNineAndThree = fifty.mid(0, 49).join(u';') + QStringLiteral(";r50@b.co;r51@b.co;r52@b.co;");
    // One user action. The value is read for text and paste only; enter and selectAll leave it
    // empty.
    struct Step {
        enum Kind { text, paste, enter, selectAll } kind;
        QString value;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
        QStringList chips;
        QString field;
        QString error;
    } cases[] = {
        {"an address and a comma", {{Step::text, "a@b.co,"}}, {"a@b.co"}, "", ""},
        {"a chip again in capitals and a semicolon", {{Step::text, "a@b.co,"}, {Step::text, "A@B.co;"}}, {"a@b.co"}, "", ""},
        {"two addresses, each with its separator", {{Step::text, "a@b.co;c@d.co,"}}, {"a@b.co", "c@d.co"}, "", ""},
        {"no address before a semicolon", {{Step::text, "abc;"}}, {}, "abc", "Enter a valid email address"},
        {"the next keystroke after the error", {{Step::text, "abc;"}, {Step::text, "x"}}, {}, "abcx", ""},
        {"a refused address and its comma", {{Step::text, "owner@shop.example,"}}, {}, "owner@shop.example",
         kRefused},
        {"a refused address after a chip", {{Step::text, "a@b.co,owner@shop.example;"}}, {"a@b.co"},
         "owner@shop.example", kRefused},
        {"a refused address, then Enter", {{Step::text, "owner@shop.example,"}, {Step::enter, ""}}, {},
         "owner@shop.example", kRefused},
        {"a refused address typed over with an accepted one and a second",
         {{Step::text, "owner@shop.example,"}, {Step::selectAll, ""}, {Step::text, "owner@shop.co,c@d.co;"}},
         {"owner@shop.co", "c@d.co"}, "", ""},
        {"the fifty-first address of one burst stays in the field under its message", {{Step::text, fiftyOne}}, fifty,
         "r51@b.co", "At most 50 recipients"},
        {"two refused of one burst after forty-nine chips", {{Step::text, fortyNineAndThree}}, fifty,
         "r51@b.co,r52@b.co", "At most 50 recipients"},
        {"two refused of one burst, and a start of the next typed in it",
         {{Step::text, fortyNineAndThree + QStringLiteral("r5")}}, fifty, "r51@b.co,r52@b.co,r5",
         "At most 50 recipients"},
        {"a comma alone", {{Step::text, ","}}, {}, "", ""},
        {"a pasted list, then Enter", {{Step::paste, "a@b.co,c@d.co"}, {Step::enter, ""}}, {}, "a@b.co,c@d.co",
         "Enter a valid email address"},
        {"an address and Enter", {{Step::text, " e@f.co "}, {Step::enter, ""}}, {"e@f.co"}, "", ""},
        {"Enter on an empty field", {{Step::enter, ""}}, {}, "", ""},
    };
    for (const auto& c : cases) {
        // A new sheet for each case, so no chip, text or message carries over from the one before.
        SendDsrSheet* sheet = openSheet();
        ASSERT_NE(sheet, nullptr) << c.what;
        ASSERT_TRUE(sheet->editable()) << c.what;
        for (const Step& step : c.steps) {
            if (step.kind == Step::text) type(sheet, step.value);
            if (step.kind == Step::paste) {
                QGuiApplication::clipboard()->setText(step.value);
                QTest::keySequence(sheet->input(), QKeySequence::Paste);
                QCoreApplication::processEvents();
            }
            if (step.kind == Step::enter) key(sheet->input(), Qt::Key_Return);
            // Selects the refused text so that the next typed step replaces it instead of adding
            // to it.
            if (step.kind == Step::selectAll) QTest::keySequence(sheet->input(), QKeySequence::SelectAll);
        }
        // recipients() is the list the sheet keeps and chipTexts is what it draws. Comparing both
        // with the same expectation catches a chip that was added to or removed from only one of
        // them.
        EXPECT_EQ(sheet->recipients(), c.chips) << c.what;
        EXPECT_EQ(chipTexts(sheet), c.chips) << c.what;
        EXPECT_EQ(sheet->input()->text(), c.field) << c.what;
        EXPECT_EQ(errorShown(sheet), c.error) << c.what;
        QTest::mouseClick(button(sheet, "sendDsrCancel"), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheetOpen(); })) << c.what;
        // Ends this round before openSheet builds the next host page.
        closeRoot();
    }
    EXPECT_TRUE(office->state().mailedReports.empty()) << "typing sends nothing";
}

// One table of session and permission answers: who may choose the recipients.
TEST_F(SendDsrSheetTest, TheSessionAndThePermissionDecideTheRecipientMode) {
    // The order of these cases matters, because they share one database and one session. The last
    // two drop the permission table and empty the chain table, and nothing restores either, so
    // cases that need them must come earlier. The signed-out case sets the chain again after the
    // reset, so that only the user is lacking. Whenever the permission cannot be confirmed, the
    // mode falls back to fixed recipients, and without a stored chain that list is empty.
    const struct {
        const char* what;
        std::function<void()> arrange;
        bool editable;
        QStringList recipients;
    } cases[] = {
        {"the Admin holds the key", [] { signInAs("1"); }, true, {}},
        {"Anna does not", [] { signInAs("2"); }, false, {"demo@example.com"}},
        {"nobody signed in", [] { zt_auth::SessionManager::instance().reset(); zt_auth::SessionManager::instance().setChainID(3); },
         false, {"demo@example.com"}},
        {"a user id that is no number", [] { signInAs("anna"); }, false, {"demo@example.com"}},
        {"the check fails", [] { signInAs("1"); sql("DROP TABLE permission_entity"); }, false, {"demo@example.com"}},
        {"the chain is not stored", [] { signInAs("2"); sql("DELETE FROM chain_entity"); }, false, {}},
    };
    for (const auto& c : cases) {
        c.arrange();
        // Asks for the mode directly, without a sheet, so a wrong answer here points to the rules
        // and not to the widgets.
        const RecipientMode mode = zt_testing::await(resolveRecipientMode());
        EXPECT_EQ(mode.editable, c.editable) << c.what;
        EXPECT_EQ(mode.recipients, c.recipients) << c.what;
    }
}

TEST_F(SendDsrSheetTest, SendCommitsTheTypedAddressAndSendsOneBodyInTheKeyOrder) {
    signInAs("1");
    // A device id is given, so the subtitle ends in "This Device" and the body carries "deviceID".
    SendDsrSheet* sheet = openSheet(QStringLiteral("7"));
    ASSERT_NE(sheet, nullptr);
    auto* subtitle = sheet->findChild<QLabel*>(QStringLiteral("sheetSubtitle"));
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->text(), QString::fromUtf8("2026-12-01 – 2026-12-17 • This Device"));

    // With no chip, Send does nothing, even with a valid address typed.
    type(sheet, "c@d.co");
    QTest::mouseClick(button(sheet, "sendDsrSend"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(office->state().mailedReports.empty());
    EXPECT_EQ(sheet->input()->text(), QString("c@d.co"));

    sheet->input()->clear();
    type(sheet, "a@b.co,c@d.co");
    QTest::mouseClick(button(sheet, "sendDsrSend"), Qt::LeftButton);
    // The sheet closes once the send has succeeded, so this wait has to come before the posted
    // body is read.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheetOpen(); }));
    ASSERT_EQ(office->state().mailedReports.size(), 1u);
    // The expected order is not alphabetical, so this holds only while the body is built in this
    // order and its JSON type keeps insertion order.
    EXPECT_EQ(keysOfBody(lastMailed()), (std::vector<std::string>{"storeID", "fromDate", "toDate", "email", "deviceID"}));
    EXPECT_EQ(lastMailed()["email"], "a@b.co;c@d.co");
    EXPECT_EQ(lastMailed()["deviceID"], "7");
    EXPECT_EQ(lastMailed()["storeID"], "11");
    EXPECT_EQ(lastMailed()["fromDate"], kFrom);
    EXPECT_EQ(lastMailed()["toDate"], kTo);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("The report has been sent to your email."); }));
    EXPECT_EQ(history()->load(), (QStringList{"a@b.co", "c@d.co"}));
    closeRoot();

    // All devices: no "deviceID" key at all.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("sheetSubtitle"))->text(),
              QString::fromUtf8("2026-12-01 – 2026-12-17 • All Devices"));
    // The semicolon makes the chip before Send is clicked; without any chip the click would do
    // nothing.
    type(sheet, "x@y.co;");
    QTest::mouseClick(button(sheet, "sendDsrSend"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheetOpen(); }));
    ASSERT_EQ(office->state().mailedReports.size(), 2u);
    EXPECT_FALSE(lastMailed().contains("deviceID"));
    // The newly sent address goes to the front and the earlier ones keep their order behind it.
    EXPECT_EQ(history()->load(), (QStringList{"x@y.co", "a@b.co", "c@d.co"}));
}

TEST_F(SendDsrSheetTest, ARefusalKeepsTheChipsAndSendWorksAgainWhileWordsForFiguresStillCountAsSent) {
    signInAs("1");
    SendDsrSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // What a form passes and the back office's mail system refuses.
    type(sheet, "a..b@shop.in,ok@shop.in,");
    ASSERT_EQ(sheet->recipients(), (QStringList{"a..b@shop.in", "ok@shop.in"}));
    QTest::mouseClick(button(sheet, "sendDsrSend"), Qt::LeftButton);
    // On a refusal the sheet stays open, so the test waits for the error and not for the sheet to
    // close.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->sendError().has_value(); }));
    EXPECT_EQ(*sheet->sendError(), QString("Invalid email address: a..b@shop.in"));
    auto* line = sheet->findChild<QLabel*>(QStringLiteral("sendDsrSendError"));
    EXPECT_TRUE(line->isVisible());
    // The message contains an address that the user typed. As plain text, markup characters in it
    // are shown and not interpreted.
    EXPECT_EQ(line->textFormat(), Qt::PlainText);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("We couldn't send the report."); }));
    EXPECT_EQ(chipTexts(sheet), (QStringList{"a..b@shop.in", "ok@shop.in"}));
    EXPECT_TRUE(history()->load().isEmpty()) << "nothing is remembered after a failure";
    ASSERT_TRUE(button(sheet, "sendDsrSend")->isVisible());

    // The chip removed, Send again; the figures come as words and it is sent.
    office->state().mailedReportFiguresAsWords = true;
    // All the crosses share one object name, so the right one is found by its accessible name,
    // which ends in the address. Hidden chips are skipped, as in chipTexts.
    QToolButton* cross = nullptr;
    for (QToolButton* b : sheet->findChildren<QToolButton*>(QStringLiteral("sendDsrChipRemove"))) {
        if (!b->parentWidget()->isHidden() && b->accessibleName().endsWith("a..b@shop.in")) cross = b;
    }
    ASSERT_NE(cross, nullptr);
    QTest::mouseClick(cross, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet->recipients(), QStringList{"ok@shop.in"});
    QTest::mouseClick(button(sheet, "sendDsrSend"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheetOpen(); }));
    // The office records refused requests as well, so the refused one and the successful one make
    // two.
    EXPECT_EQ(office->state().mailedReports.size(), 2u);
    // The address removed before the second Send is not remembered, although it was part of the
    // first request.
    EXPECT_EQ(history()->load(), QStringList{"ok@shop.in"});
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("The report has been sent to your email."); }));
}

// A 200 that never says "status": true did not confirm the mail: the sheet
// says it failed, keeps its chips and remembers nothing.
TEST_F(SendDsrSheetTest, AReplyThatDoesNotSayStatusTrueIsNoSend) {
    signInAs("1");
    // Makes the office leave the status out of its reply. It has to be set before Send is clicked.
    office->state().mailedReportWithoutStatus = true;
    SendDsrSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    type(sheet, "a@b.co,");
    QTest::mouseClick(button(sheet, "sendDsrSend"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->sendError().has_value(); }));
    EXPECT_EQ(*sheet->sendError(), unconfirmedSendMessage());
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("We couldn't send the report."); }));
    // Checked after the failure message has appeared, so a success message shown beside it would
    // be noticed.
    EXPECT_FALSE(snackBars().contains("The report has been sent to your email."));
    EXPECT_TRUE(sheetOpen());
    EXPECT_EQ(chipTexts(sheet), QStringList{"a@b.co"});
    EXPECT_TRUE(history()->load().isEmpty());
    // The request did reach the office; only its confirmation is lacking. A count of one also
    // shows that the sheet does not repeat the request by itself.
    EXPECT_EQ(office->state().mailedReports.size(), 1u);
}

TEST_F(SendDsrSheetTest, WhileSendingTheChipsLoseTheirCrossAndASheetClosedMeanwhileStillRemembers) {
    signInAs("1");
    // Holds back the reply to the mail request, so the state while sending lasts long enough to be
    // looked at and the sheet can be closed during it.
    office->addFault(QStringLiteral("POST v1/merchant/*/mailRTP=delay:600"));
    SendDsrSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    type(sheet, "late@shop.in,");
    QTest::mouseClick(button(sheet, "sendDsrSend"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Everything down to the Escape key relies on the request still being out. If the reply came
    // sooner, the sheet would already be closing.
    ASSERT_TRUE(std::holds_alternative<SendDsrLoading>(sheet->cubit()->state()));
    int crosses = 0;
    for (QToolButton* b : sheet->findChildren<QToolButton*>(QStringLiteral("sendDsrChipRemove"))) {
        if (!b->parentWidget()->isHidden()) ++crosses;
    }
    EXPECT_EQ(crosses, 0);
    EXPECT_FALSE(sheet->input()->isEnabled());
    // A hidden button takes no mouse click, so the second Send below calls the button's click slot
    // directly.
    EXPECT_FALSE(button(sheet, "sendDsrSend")->isVisible());
    EXPECT_TRUE(sheet->findChild<QWidget*>(QStringLiteral("sendDsrSending"))->isVisible());
    // A second Send in the same turn sends nothing more.
    QMetaObject::invokeMethod(button(sheet, "sendDsrSend"), "click");

    // Closed by Escape while the request is out.
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheetOpen(); }));
    // The history is written after the reply, when the sheet is already gone, so the wait is on
    // the stored list. The sending must therefore not depend on the sheet being alive, and the
    // sheet pointer is not used from here on.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return history()->load() == QStringList{"late@shop.in"}; }));
    // One request in all: the click made while sending added none.
    EXPECT_EQ(office->state().mailedReports.size(), 1u);
    EXPECT_FALSE(sheetOpen()) << "a sheet closed while sending does not come back";
}

TEST_F(SendDsrSheetTest, WithoutTheKeyOnlyTheBrandEmailIsSentAndWithoutOneNothing) {
    // User 2 lacks the permission, so the sheet shows the brand e-mail in a read-only field and
    // hides the input for recipients.
    signInAs("2");
    SendDsrSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->editable());
    auto* brand = sheet->findChild<QLineEdit*>(QStringLiteral("sendDsrBrandEmail"));
    ASSERT_TRUE(brand->isVisible());
    EXPECT_TRUE(brand->isReadOnly());
    EXPECT_EQ(brand->text(), QString("demo@example.com"));
    EXPECT_FALSE(sheet->input()->isVisible());
    shoot("send_dsr_fixed_1280.png");
    // By keyboard: the focus waits on Send.
    ASSERT_EQ(QApplication::focusWidget(), button(sheet, "sendDsrSend"));
    // Return goes to the focused button, so no mouse is needed from opening the sheet to sending.
    key(button(sheet, "sendDsrSend"), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheetOpen(); }));
    EXPECT_EQ(lastMailed()["email"], "demo@example.com");
    closeRoot();

    // Empties the stored brand e-mail between two sheets. The second sheet reads the chain again
    // when it opens and finds no recipient.
    sql("UPDATE chain_entity SET brand_email = ''");
    sheet = openSheet(QString(), 800, 600);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLineEdit*>(QStringLiteral("sendDsrBrandEmail"))->text(), QString());
    shoot("send_dsr_fixed_no_brand_800.png");
    QTest::mouseClick(button(sheet, "sendDsrSend"), Qt::LeftButton);
    // There is no event to wait for when nothing should happen, so the test gives a wrong send a
    // fixed time to show itself.
    zt_testing::spinFor(100);
    EXPECT_TRUE(sheetOpen());
    // Still the one report from the first round.
    EXPECT_EQ(office->state().mailedReports.size(), 1u);
}

TEST_F(SendDsrSheetTest, ByKeyboardAloneWithSuggestionsAtBothSizes) {
    signInAs("1");
    remember({"anna@shop.in", "annex@shop.in", "bob@shop.in", "Anna.K@shop.in", "ann;evil@x.co"});
    for (const int width : {1280, 800}) {
        SendDsrSheet* sheet = openSheet(QString(), width, width == 1280 ? 800 : 600);
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), sheet->input()) << "the field has the keys at once";
        // A chip goes by keyboard: Shift+Tab to its cross, then Enter.
        type(sheet, "gone@shop.in,");
        ASSERT_EQ(sheet->recipients(), QStringList{"gone@shop.in"});
        key(sheet->input(), Qt::Key_Backtab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString("sendDsrChipRemove"));
        key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(sheet->recipients().isEmpty()) << width;
        // Once the chip is gone its cross cannot keep the focus, so it must return to the field or
        // typing would go nowhere.
        EXPECT_EQ(QApplication::focusWidget(), sheet->input());
        type(sheet, "bob@shop.in,");
        type(sheet, "an");
        QListWidget* list = sheet->suggestionList();
        // The list need not be there right after the keystroke, so it is waited for before its
        // rows are read.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return list->isVisible(); }));
        QStringList offered;
        for (int i = 0; i < list->count(); ++i) offered << list->item(i)->text();
        EXPECT_EQ(offered, (QStringList{"anna@shop.in", "annex@shop.in", "Anna.K@shop.in"}));
        EXPECT_LE(list->width(), 360);
        EXPECT_LE(list->height(), 200);
        key(sheet->input(), Qt::Key_Down);
        key(sheet->input(), Qt::Key_Down);
        EXPECT_EQ(list->currentRow(), 1);
        key(sheet->input(), Qt::Key_Up);
        EXPECT_EQ(list->currentRow(), 0);
        // With a row selected, Return takes that suggestion. It does not try to commit the typed
        // "an", which would be refused as an address.
        key(sheet->input(), Qt::Key_Return);
        EXPECT_EQ(sheet->recipients(), (QStringList{"bob@shop.in", "anna@shop.in"}));
        EXPECT_EQ(sheet->input()->text(), QString());
        EXPECT_EQ(errorShown(sheet), QString()) << "the typed text's message goes with the chosen suggestion";
        EXPECT_EQ(QApplication::focusWidget(), sheet->input());

        type(sheet, "an");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return list->isVisible(); }));
        offered.clear();
        for (int i = 0; i < list->count(); ++i) offered << list->item(i)->text();
        EXPECT_EQ(offered, (QStringList{"annex@shop.in", "Anna.K@shop.in"})) << "a chip is never offered";
        // The field and its caption are in view, not scrolled away.
        auto* caption = sheet->findChild<QLabel*>(QStringLiteral("sendDsrCaption"));
        // The viewport and the caption have different parents, so both are mapped to the sheet's
        // coordinates before they are compared.
        const QRect viewport(sheet->findChild<QScrollArea*>(QStringLiteral("sendDsrScroll"))->viewport()->mapTo(sheet, QPoint()),
                             sheet->findChild<QScrollArea*>(QStringLiteral("sendDsrScroll"))->viewport()->size());
        EXPECT_TRUE(viewport.contains(QRect(caption->mapTo(sheet, QPoint()), caption->size()))) << width;
        const QString name = QStringLiteral("send_dsr_free_%1.png").arg(width);
        shoot(name.toLatin1().constData());
        auto* subtitle = sheet->findChild<QLabel*>(QStringLiteral("sheetSubtitle"));
        // The text's drawn width must fit into the label. The same comparison for the chips and
        // the Send button finds text that is cut off at the narrow window size.
        EXPECT_LE(subtitle->fontMetrics().horizontalAdvance(subtitle->text()), subtitle->width()) << width;
        for (QLabel* chip : sheet->findChildren<QLabel*>(QStringLiteral("sendDsrChipText"))) {
            if (chip->isVisible()) EXPECT_LE(chip->fontMetrics().horizontalAdvance(chip->text()), chip->width());
        }
        QPushButton* send = button(sheet, "sendDsrSend");
        EXPECT_GE(send->width(), send->fontMetrics().horizontalAdvance(send->text())) << width;

        // Escape closes the list first; Tab leads to Cancel, then Send.
        key(sheet->input(), Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(sheetOpen());
        sheet->input()->clear();
        type(sheet, "c@d.co");
        key(sheet->input(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), button(sheet, "sendDsrCancel"));
        key(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), send);
        key(send, Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheetOpen(); }));
        // Chips come first in the order they were added, then the address that was still in the
        // field when Send was pressed.
        EXPECT_EQ(lastMailed()["email"], "bob@shop.in;anna@shop.in;c@d.co");
        closeRoot();
    }
}

// Many remembered addresses at the smallest windows: the floating list stays
// inside the sheet, so its last row is reachable by the arrows and seen.
TEST_F(SendDsrSheetTest, TheSuggestionListStaysInsideTheSheetAtTheSmallestWindows) {
    signInAs("1");
    QStringList many;
    // All twelve contain "an", so all are offered, which is more than the list can show within its
    // greatest height of 200.
    for (int i = 1; i <= 12; ++i) many << QStringLiteral("anna%1@shop.in").arg(i);
    remember(many);
    for (const QSize window : {QSize(800, 600), QSize(1280, 720), QSize(800, 480)}) {
        SendDsrSheet* sheet = openSheet(QString(), window.width(), window.height());
        ASSERT_NE(sheet, nullptr);
        type(sheet, "an");
        QListWidget* list = sheet->suggestionList();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return list->isVisible(); })) << window.width();
        EXPECT_EQ(list->count(), 12);
        // The first Down selects row 0, so twelve presses end on row 11, the last one.
        for (int i = 0; i < 12; ++i) key(sheet->input(), Qt::Key_Down);
        ASSERT_EQ(list->currentRow(), 11);
        // The part of the sheet that lies inside the window, in the sheet's coordinates. The
        // window's rectangle is shifted back by the sheet's position: with the sheet 40 down in a
        // window 480 high, it starts at -40 and has 440 left below the sheet's top. Without this,
        // a list that runs past the window's edge could pass as visible.
        const QRect shown = sheet->rect().intersected(QRect(QPoint(0, 0), sheet->window()->size()).translated(
            -sheet->mapTo(sheet->window(), QPoint())));
        // geometry() is relative to the list's parent, so this comparison holds only while the
        // list is a direct child of the sheet.
        EXPECT_TRUE(shown.contains(list->geometry()))
            << window.width() << "x" << window.height() << ": the list " << list->geometry().y() << "+"
            << list->geometry().height() << " beyond the sheet's " << shown.height();
        // visualItemRect is relative to the list's viewport and moves as the list scrolls. Mapped
        // to the sheet, it shows whether the arrow keys really brought the last row into view.
        const QRect lastRow = list->visualItemRect(list->item(11)).translated(list->viewport()->mapTo(sheet, QPoint()));
        EXPECT_TRUE(shown.contains(lastRow)) << window.width() << "x" << window.height();
        EXPECT_LE(list->height(), 200);
        EXPECT_LE(list->width(), 360);
        shoot(QStringLiteral("send_dsr_many_suggestions_%1x%2.png").arg(window.width()).arg(window.height())
                  .toLatin1().constData());
        closeRoot();
    }
}

// Until the permission and the chain have answered, a progress indicator only:
// no field to type into and nothing to send.
TEST_F(SendDsrSheetTest, AProgressIndicatorStandsUntilTheModeIsKnown) {
    signInAs("1");
    auto repository = std::make_shared<SendDsrRepositoryImpl>(use<zt_data_source::EmailReportRepository>());
    // Built by hand, because openSheet returns only after the mode is known and the state before
    // that is what matters here.
    auto* sheet = new SendDsrSheet(QString(), kFrom, QStringLiteral("11"), kTo, new SendDsrCubit(repository));
    sheet->resize(800, 400);
    sheet->show();
    // No event loop turn has run since the sheet was made, so the answers cannot have been taken
    // in yet.
    EXPECT_TRUE(sheet->resolving());
    EXPECT_TRUE(sheet->findChild<QWidget*>(QStringLiteral("sendDsrResolving"))->isVisible());
    EXPECT_FALSE(sheet->input()->isVisible());
    // A click at this point must be ignored and not kept for later; the empty list of posted
    // reports at the end confirms it.
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("sendDsrSend")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheet->resolving(); }));
    EXPECT_FALSE(sheet->findChild<QWidget*>(QStringLiteral("sendDsrResolving"))->isVisible());
    EXPECT_TRUE(sheet->input()->isVisible());
    EXPECT_TRUE(office->state().mailedReports.empty());
    // The sheet was made without a parent, so the test deletes it.
    delete sheet;
}

TEST_F(SendDsrSheetTest, EveryAddressIsCheckedBeforeItIsSentAndNoneIsLogged) {
    signInAs("1");
    // The capture has to begin before the first send, or lines logged earlier would be missed.
    zt_testing::LogCapture logs;
    // Calls the repository without the sheet, so its own checks are tested and not those of the
    // input field.
    SendDsrRepositoryImpl repository(use<zt_data_source::EmailReportRepository>());
    QStringList fiftyOne;
    // The addresses all differ, because repeats are folded into one and would bring the list back
    // under the limit of 50.
    for (int i = 1; i <= 51; ++i) fiftyOne << QStringLiteral("r%1@shop.in").arg(i);
    // refused holds the expected message, and nullopt means that the mail is sent. The first three
    // lists are stopped before anything is posted; the fourth passes that check and is refused by
    // the office.
    const struct {
        const char* what;
        QStringList emails;
        std::optional<QString> refused;
    } cases[] = {
        {"an address with a separator inside", {"a@b.co;evil@x.co"}, QString("Enter a valid email address")},
        {"a line break", {"a@b.co\nBcc: x@y.co"}, QString("Enter a valid email address")},
        {"51 recipients", fiftyOne, QString("At most 50 recipients")},
        {"refused by the back office", {"x..quoted@shop.in"}, QString("Invalid email address: x..quoted@shop.in")},
        {"repeats and blanks", {" secret.owner@shop.in ", "SECRET.owner@shop.in", ""}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto answer = zt_testing::await(repository.send(QStringLiteral(" "), c.emails, kFrom, "11", kTo));
        if (c.refused) {
            // get_if gives null when the answer is not an error, so a list that was wrongly
            // accepted stops the test here before the message is read.
            const auto* error = std::get_if<zt_core::Error<zt_core::EmailReportResponse>>(&answer);
            ASSERT_NE(error, nullptr) << c.what;
            EXPECT_EQ(error->message, *c.refused) << c.what;
        } else {
            EXPECT_TRUE(zt_core::isResult(answer)) << c.what;
        }
    }
    // Of the five lists, only the one the office refuses and the last one are posted.
    ASSERT_EQ(office->state().mailedReports.size(), 2u) << "lists refused here are never posted";
    // The spaces are trimmed, the same address in capitals is dropped as a repeat and the empty
    // entry is left out, so three entries become one. The spelling that came first is kept.
    EXPECT_EQ(lastMailed()["email"], "secret.owner@shop.in");
    EXPECT_FALSE(lastMailed().contains("deviceID")) << "a blank device id is all devices";
    // The comparison is case-sensitive and looks for the spelling that was sent.
    for (const zt_logging::LogEvent& event : logs.logs().events) {
        EXPECT_FALSE(event.toLine().contains("secret.owner")) << event.toLine().toStdString();
    }
}

}  // namespace
