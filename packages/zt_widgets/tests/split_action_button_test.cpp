/*
 * Drives the save/print split button through mouse clicks and menu triggers, and follows its
 * choice into the preference store. A button built by make() takes its label from the text stored
 * under kKey. Triggering a menu entry calls the callback, writes the new text and changes the
 * label, so the tests check all three. They seed the store before building a button, because the
 * choice is expected to show at once on a new one.
 */
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include "widgets_fixture.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_widgets/common/split_action_button.h"

using namespace zt_widgets;

namespace {

class SplitButton : public zt_widgets::testing::WidgetsFixture {
protected:
    // onSelected gets true for print and false for save. An empty function is allowed and gives a
    // button that does not react.
    SplitActionButton<bool>* make(std::function<void(bool)> onSelected) {
        auto* page = rootPage();
        // A test may call this several times, so a layout already on the page is reused and the
        // buttons stack in it.
        if (!page->layout()) new QVBoxLayout(page);
        auto* b = SavePrintSplitButton::build(std::move(onSelected), QColor(0xFF2A6AB4u), QColor(0xFFB0C4DEu),
                                              Qt::white, 48, 8, "Save & Print Bill", "Save Order", kKey, page);
        page->layout()->addWidget(b);
        // Lets the layout place the new button before a test clicks on it.
        QApplication::processEvents();
        return b;
    }
    static std::shared_ptr<zt_core::AppPreference> store() {
        return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    }
    const QString kKey = "dedoDodiLastSavePrintAction";
    std::vector<bool> runs;
};

}  // namespace

TEST_F(SplitButton, TheLastChoiceIsOfferedAgainAfterARestart) {
    auto* first = make([this](bool print) { runs.push_back(print); });
    EXPECT_EQ(first->mainPart()->text(), QString("Save & Print Bill"));
    QTest::mouseClick(first->mainPart(), Qt::LeftButton);
    EXPECT_EQ(runs, std::vector<bool>{true});
    EXPECT_EQ(store()->getString(kKey), QString("print"));

    // The menu's save runs at once and becomes the main choice.
    ASSERT_EQ(first->menu()->actions().size(), 2);
    first->menu()->actions()[1]->trigger();
    EXPECT_EQ(runs, (std::vector<bool>{true, false}));
    EXPECT_EQ(store()->getString(kKey), QString("save"));
    EXPECT_EQ(first->mainPart()->text(), QString("Save Order"));
    QTest::mouseClick(first->mainPart(), Qt::LeftButton);
    EXPECT_EQ(runs, (std::vector<bool>{true, false, false}));
    ASSERT_TRUE(navigator->grab().save(screenshotPath("split_button_save.png")));

    // The store written to its file and read back: the next start offers save.
    zt_core::SharedPrefImpl::close();
    // Reading the file again makes the next button depend on what was written, not on values still
    // held in memory.
    zt_core::SharedPrefImpl::initSync(folder.file("prefs.json"));
    auto* again = make([this](bool print) { runs.push_back(print); });
    EXPECT_EQ(again->mainPart()->text(), QString("Save Order"));
    EXPECT_FALSE(again->selectedValue());
}

TEST_F(SplitButton, AnUnknownStoredTextFallsBackToPrint) {
    // The match is exact: other case, a leading space or an empty text does not count as "save".
    for (const char* stored : {"Save", "SAVE", "", "later", " save"}) {
        store()->putString(kKey, stored);
        EXPECT_EQ(make({})->mainPart()->text(), QString("Save & Print Bill")) << stored;
    }
    store()->putInt(kKey, 3);  // another kind of value reads as absent
    EXPECT_EQ(make({})->mainPart()->text(), QString("Save & Print Bill"));
}

TEST_F(SplitButton, WithoutAnActionNothingReacts) {
    store()->putString(kKey, "save");
    auto* b = make({});
    QTest::mouseClick(b->mainPart(), Qt::LeftButton);
    QTest::mouseClick(b->arrowPart(), Qt::LeftButton);
    EXPECT_FALSE(b->menu()->isVisible());
    for (QAction* a : b->menu()->actions()) EXPECT_FALSE(a->isEnabled());
    // The clicks changed nothing, yet the stored choice still decides the label of a button
    // without an action.
    EXPECT_EQ(store()->getString(kKey), QString("save"));
    EXPECT_EQ(b->mainPart()->text(), QString("Save Order"));

    // Enabled, the arrow opens and closes the menu.
    auto* live = make([this](bool print) { runs.push_back(print); });
    QTest::mouseClick(live->arrowPart(), Qt::LeftButton);
    EXPECT_TRUE(live->menu()->isVisible());
    ASSERT_TRUE(navigator->grab().save(screenshotPath("split_button_menu.png")));
    live->menu()->close();
    // Opening and closing the menu without picking an entry is not a choice.
    EXPECT_TRUE(runs.empty());
}
