/*
 * Drives a keypad that edits a line field supplied by its caller. A static rule joins the field's
 * text and a key into a candidate or refuses it, and an optional validator can then turn the
 * candidate down and report it through onInvalid. Clicks, input() and physical keys all end in
 * that same field. The page tests give their widgets to rootPage() as parent, and highlight time
 * moves when the fixture's timers are advanced.
 */
#include <QLineEdit>

#include "widgets_fixture.h"
#include "zt_widgets/numpad/numpad.h"

using namespace zt_widgets;

namespace {
class NumpadPage : public zt_widgets::testing::WidgetsFixture {};
}  // namespace

TEST(NumpadRules, CandidatesByKey) {
    struct Row {
        const char* text;
        const char* key;
        std::optional<QString> result;
    };
    // The limit is on the value, not on the number of digits: "1000000" with "0" makes 10000000
    // and passes, while "1" makes 10000001 and is refused.
    const Row rows[] = {
        {"12.3", "4", QString("12.34")},
        {"12.34", "5", std::nullopt},  // a third decimal
        {"12.34", ".", std::nullopt},  // a second point
        {"", ".", std::nullopt},       // a lone point is no number
        {"0", ".", QString("0.")},
        {"", "00", QString("00")},
        {"1000000", "0", QString("10000000")},  // exactly the limit
        {"10000000", "0", std::nullopt},
        {"1000000", "1", std::nullopt},
        {"", "500", QString("500")},
        {"", "+", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(Numpad::candidate(r.text, r.key), r.result) << r.text << " + " << r.key;
}

TEST_F(NumpadPage, KeysEditTheCallersField) {
    auto* field = new QLineEdit(rootPage());
    QStringList refused;
    Numpad::Options options;
    options.validator = [](const QString& v) { return v.toDouble() <= 50; };
    options.onInvalid = [&](const QString& v) { refused << v; };
    auto* pad = new Numpad(NumpadType::billing, field, options, rootPage());
    pad->show();
    EXPECT_EQ(pad->height(), 368);
    EXPECT_EQ(pad->actionKeys(), (QStringList{"bksp", "C"}));
    EXPECT_EQ(pad->gridKeys().mid(9), (QStringList{"0", "00", "."}));
    // The last key would make 12.345, which is under the validator's 50, so it is the decimal rule
    // that drops it. That refusal does not reach onInvalid: the list checked below holds just 51.
    for (const char* k : {"1", "2", ".", "3", "4", "5"}) QTest::mouseClick(pad->key(k), Qt::LeftButton);
    EXPECT_EQ(field->text(), "12.34");
    EXPECT_EQ(field->cursorPosition(), 5);
    QTest::mouseClick(pad->key("bksp"), Qt::LeftButton);
    EXPECT_EQ(field->text(), "12.3");
    // Text set from outside must count as well: the pad joins its key to what the field holds now,
    // so 5 and 1 give 51.
    field->setText("5");
    pad->input("1");
    EXPECT_EQ(field->text(), "5") << "the validator refused 51";
    EXPECT_EQ(refused, QStringList{"51"});
    QTest::mouseClick(pad->key("C"), Qt::LeftButton);
    EXPECT_EQ(field->text(), "");
}

TEST_F(NumpadPage, SixQuickValuesGrowThePadAndMoveTheActionKeys) {
    auto* field = new QLineEdit(rootPage());
    Numpad::Options options;
    options.extraKeys = {"100", "200", "500", "1000", "1500", "2000"};
    auto* pad = new Numpad(NumpadType::numpad, field, options, rootPage());
    EXPECT_EQ(pad->height(), 448);
    EXPECT_EQ(pad->gridKeys(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "", "bksp", "C"}));
    EXPECT_EQ(pad->actionKeys(), options.extraKeys);
    EXPECT_FALSE(pad->key("")->isEnabled()) << "the empty cell is inactive";
    pad->input("1500");
    EXPECT_EQ(field->text(), "1500");
}

TEST_F(NumpadPage, PhysicalKeysTypeAndHighlightFor140Ms) {
    auto* field = new QLineEdit(rootPage());
    int submitted = 0;
    Numpad::Options options;
    options.enableKeyboard = true;
    options.onSubmit = [&] { ++submitted; };
    auto* pad = new Numpad(NumpadType::weighScale, field, options, rootPage());
    pad->show();
    QTest::keyClick(pad, Qt::Key_7);
    EXPECT_EQ(field->text(), "7");
    EXPECT_EQ(pad->pressedKey(), "7");
    EXPECT_TRUE(pad->key("7")->isHighlighted());
    timers->advance(100);
    // The repeat also types a second 7. At 200 ms after the first press only 100 ms have passed
    // since this one, so the key stays lit until the further 40 ms complete 140.
    QTest::keyPress(pad, Qt::Key_7, Qt::NoModifier);  // a repeat restarts the highlight
    timers->advance(100);
    EXPECT_TRUE(pad->key("7")->isHighlighted());
    timers->advance(40);
    EXPECT_FALSE(pad->key("7")->isHighlighted());
    QTest::keyClick(pad, Qt::Key_Period);
    QTest::keyClick(pad, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "77");
    QTest::keyClick(pad, Qt::Key_Return);
    EXPECT_EQ(submitted, 1);
}
