/*
 * Drives the dropdown picker through its two forms: a menu floating over the navigator in wide
 * windows and a bottom sheet route in narrow ones. Each test builds a three-item picker, opens it
 * by mouse or key, and reads the outcome from the list of picked values that the callback fills.
 * The picker does not change its own value on a choice, so its label and selected tile stay on the
 * value it was built with. The tests also follow keyboard focus into and out of the menu.
 */
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "widgets_fixture.h"
#include "zt_widgets/dropdown/vexal_dropdown.h"

using namespace zt_widgets;

namespace {
class Dropdown : public zt_widgets::testing::WidgetsFixture {
protected:
    // Each callback appends, so comparing the whole vector catches a choice reported twice as well
    // as a wrong one.
    std::vector<QVariant> picked;
    // The value need not match an item; the trigger then shows the hint. The fixed position of
    // (40, 40) keeps the picker and its menu clear of the other controls the tests place.
    VexalDropdown* channelPicker(QVariant value, std::optional<int> width = std::nullopt) {
        std::vector<VexalDropdownItem> items{{0, "Default Channel"}, {1, "Dine In"}, {2, "Take Away"}};
        auto* picker = new VexalDropdown(items, value, [this](const QVariant& v) { picked.push_back(v); },
                                         "Select Channel", width, rootPage());
        picker->move(40, 40);
        picker->show();
        return picker;
    }
    // Searches from the navigator because the menu and the sheet both put their tiles under it,
    // not under the picker. The tests index the result in item order.
    QList<QWidget*> dropdownTiles() { return navigator->findChildren<QWidget*>("vexalItemTile"); }
};
}  // namespace

TEST_F(Dropdown, MenuOpensUnderTheTriggerAndAChoiceClosesIt) {
    auto* picker = channelPicker(1);
    EXPECT_EQ(picker->triggerLabel()->text(), "Dine In");
    QTest::mouseClick(picker, Qt::LeftButton);
    ASSERT_TRUE(picker->isOpen());
    // 280 is the menu width when the picker is given none. The menu's position is compared in
    // navigator coordinates, 40 pixels below the picker's top left corner.
    EXPECT_EQ(picker->menu()->width(), 280);
    EXPECT_EQ(picker->menu()->pos(), picker->mapTo(navigator, QPoint(0, 40)));
    const auto tiles = dropdownTiles();
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles[0]->parentWidget()->layout()->spacing(), 8);
    EXPECT_TRUE(tiles[1]->property("selected").toBool());
    // Lets the new menu finish its layout, since the click is aimed at the centre of the tile.
    QApplication::processEvents();
    QTest::mouseClick(tiles[2], Qt::LeftButton);
    EXPECT_EQ(picked, std::vector<QVariant>{2});
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(picker->triggerLabel()->text(), "Dine In") << "the caller rebuilds with the new value";

    QTest::mouseClick(picker, Qt::LeftButton);
    // The first click opens the menu again and this one closes it.
    QTest::mouseClick(picker, Qt::LeftButton);
    EXPECT_FALSE(picker->isOpen()) << "a second tap closes it";
}

TEST_F(Dropdown, TapOutsideClosesWithoutActivatingTheControlBeneath) {
    int pressed = 0;
    auto* button = new QPushButton("Beneath", rootPage());
    button->setGeometry(600, 500, 120, 40);
    button->show();
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    // 42 is not among the values 0, 1 and 2, so the label falls back to the hint and no tile is
    // marked as selected.
    auto* picker = channelPicker(42);
    EXPECT_EQ(picker->triggerLabel()->text(), "Select Channel") << "no item matches: the hint";
    QTest::mouseClick(picker, Qt::LeftButton);
    ASSERT_TRUE(picker->isOpen());
    for (QWidget* tile : dropdownTiles()) EXPECT_FALSE(tile->property("selected").toBool());
    QWidget* catcher = navigator->findChild<QWidget*>("vexalTapCatcher");
    ASSERT_TRUE(catcher);
    // The point (660, 520) lies inside the button, which spans 600 to 720 across and 500 to 540
    // down. The catcher takes the click, closes the menu and passes nothing on, so the button's
    // counter stays at 0 and no item is picked.
    QTest::mouseClick(catcher, Qt::LeftButton, {}, QPoint(660, 520));
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(picked.empty());

    QTest::mouseClick(picker, Qt::LeftButton);
    // A QPointer turns null when its widget is destroyed, so the menu can be checked after the
    // picker is deleted. The menu hangs outside the picker, so the picker has to remove it.
    QPointer<QWidget> menu = picker->menu();
    delete picker;
    QApplication::processEvents();
    EXPECT_FALSE(menu) << "removing the picker removes its menu";
}

TEST_F(Dropdown, NarrowWindowsGetTheSheetAndLongLabelsAnEllipsis) {
    // One pixel below the 600 limit, which selects the sheet. The width of 120 given to the picker
    // is too small for "Default Channel", hence the ellipsis.
    navigator->resize(599, 700);
    auto* picker = channelPicker(0, 120);
    EXPECT_TRUE(picker->triggerLabel()->text().endsWith(QChar(0x2026)));
    QTest::mouseClick(picker, Qt::LeftButton);
    // Only the floating menu counts as open; the sheet is seen as a second route on the navigator
    // instead.
    EXPECT_FALSE(picker->isOpen());
    ASSERT_EQ(navigator->routes().size(), 2u);
    EXPECT_EQ(navigator->topRoute()->kind(), zt_core::RouteKind::bottomSheet);
    EXPECT_EQ(navigator->findChild<QLabel*>("vexalSheetTitle")->text(), "Select Channel");
    QApplication::processEvents();
    QTest::mouseClick(dropdownTiles()[1], Qt::LeftButton);
    EXPECT_EQ(picked, std::vector<QVariant>{1});
    QApplication::processEvents();
    EXPECT_EQ(navigator->routes().size(), 1u);

    // The same picker now opens its floating menu, so the form is chosen at each opening and not
    // when the picker is built.
    navigator->resize(600, 700);
    QTest::mouseClick(picker, Qt::LeftButton);
    EXPECT_TRUE(picker->isOpen()) << "from 600 the floating menu";
}

TEST_F(Dropdown, TheKeysOpenTheMenuOnTheChosenItemMoveChooseAndEscapeCloses) {
    auto* picker = channelPicker(1);
    picker->window()->activateWindow();
    // Window activation is asynchronous, and Qt reports a focus widget only for the active window.
    // Without this wait the focus checks below could see null.
    ASSERT_TRUE(zt_testing::spinUntil([picker] { return QApplication::activeWindow() == picker->window(); }));
    picker->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picker, Qt::Key_Return);
    ASSERT_TRUE(picker->isOpen());
    const auto tiles = dropdownTiles();
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(QApplication::focusWidget(), tiles[1]) << "the chosen item has the focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(QApplication::focusWidget(), picker) << "Escape gives the focus back to the trigger";
    EXPECT_TRUE(picked.empty());
    // The callback did not rebuild the picker, so the menu reopens on value 1 and Down leads to
    // the third tile, value 2.
    QTest::keyClick(picker, Qt::Key_Space);
    ASSERT_TRUE(picker->isOpen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Looks in the current menu, because the tiles gathered earlier belong to the one Escape
    // closed. value(2) gives null instead of failing on a short list.
    EXPECT_EQ(QApplication::focusWidget(), picker->menu()->findChildren<QWidget*>("vexalItemTile").value(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(picked, std::vector<QVariant>{2});
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(QApplication::focusWidget(), picker);
    // Opened by the mouse, the menu leaves the focus where it was.
    auto* field = new QLineEdit(rootPage());
    // At x = 400 the field is clear of the menu, which reaches from 40 to 320.
    field->move(400, 40);
    field->show();
    field->setFocus();
    QTest::mouseClick(picker, Qt::LeftButton);
    ASSERT_TRUE(picker->isOpen());
    EXPECT_EQ(QApplication::focusWidget(), field);
}
