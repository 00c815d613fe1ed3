// Drawn controls made usable by keyboard: a 3 x 2 grid of tiles between two
// fields, driven by key presses through the event queue.

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include "widgets_fixture.h"
#include "zt_widgets/common/key_activation.h"

using namespace zt_widgets;

namespace {

// Puts a field before and a field after the tiles and records the index of a tile in fired when it
// is activated. The order of creation matters: Qt's default tab order follows it, so Tab goes from
// the first field to the tiles and then to the second field.
class KeyActivationGrid : public zt_widgets::testing::WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        page = new QWidget(rootPage());
        page->setGeometry(0, 0, 600, 400);
        before = new QLineEdit(page);
        before->setObjectName("before");
        before->setGeometry(10, 10, 200, 30);
        grid = new QWidget(page);
        grid->setGeometry(10, 50, 400, 260);
        for (int i = 0; i < 6; ++i) {
            auto* tile = new QFrame(grid);
            tile->setObjectName(QStringLiteral("tile%1").arg(i));
            // Column is i % 3 and row is i / 3. Tile 5 sits at x = 10 + 2 * 130 = 270 and y = 10 +
            // 120 = 130, so it ends at 390 by 240, inside the 400 by 260 grid.
            tile->setGeometry(10 + (i % 3) * 130, 10 + (i / 3) * 120, 120, 110);
            KeyActivation::enable(tile, [this, i] { fired.push_back(i); });
            tiles.push_back(tile);
        }
        after = new QLineEdit(page);
        after->setObjectName("after");
        after->setGeometry(10, 330, 200, 30);
        page->show();
        page->window()->activateWindow();
        // Activation is asynchronous, and without an active window no widget has the keyboard
        // focus. A failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(zt_testing::spinUntil([this] { return QApplication::activeWindow() == page->window(); }));
    }
    // Sends the key to whichever widget has the focus at that moment, so consecutive calls follow
    // the focus as it moves. Some widget must have it.
    static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
    }
    QWidget* page = nullptr;
    QWidget* grid = nullptr;
    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
    std::vector<QFrame*> tiles;
    std::vector<int> fired;
};

}  // namespace

// The moves are cumulative, each starting where the last one ended: 0, 1, 2, 2, 5, 4, 1, 1. Down
// adds 3 and Up subtracts 3, and at an edge the focus stays put.
TEST_F(KeyActivationGrid, TheGridIsOneTabStopWalkedByTheArrows) {
    before->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), tiles[0]);
    const struct {
        int key;
        int lands;
    } moves[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 2},  // the row's end stays
                 {Qt::Key_Down, 5},  {Qt::Key_Left, 4},  {Qt::Key_Up, 1},    {Qt::Key_Up, 1}};
    for (const auto& move : moves) {
        press(move.key);
        EXPECT_EQ(QApplication::focusWidget(), tiles[std::size_t(move.lands)]) << move.key;
    }
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "Tab leaves the grid at once";
    // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), tiles[1]) << "back on the tile left last";
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST_F(KeyActivationGrid, EnterAndSpaceActButNeverTheAutoRepeatAndATapKeepsTheField) {
    tiles[4]->setFocus();
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    // The keypad's Enter is a different key code from Return and carries the keypad modifier, so
    // it needs its own press.
    press(Qt::Key_Enter, Qt::KeypadModifier);
    // The last argument marks the event as an auto-repeat, which keyClick does not offer, so the
    // event is built by hand and sent directly. The list must still hold three entries afterwards.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(tiles[4], &held);
    EXPECT_EQ(fired, (std::vector<int>{4, 4, 4}));
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fired.size(), 3u) << "a shortcut is no tap";
    before->setFocus();
    QTest::mouseClick(tiles[2], Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), before) << "the mouse does not take the focus from the field";
    // The focus frame is drawn over the focused tile only.
    tiles[0]->setFocus();
    // The tile is 120 by 110, so at a pixel ratio of 1 the point (1, 55) lies on the left edge at
    // half height, where the frame runs.
    const QImage framed = tiles[0]->grab().toImage();
    const QImage plain = tiles[3]->grab().toImage();
    const QColor edge = framed.pixelColor(1, 55);
    // Asks for a clearly blue edge without fixing the shade. Blue 180 with red 42 would pass, as
    // 180 is above 102; a grey can't, its channels being equal.
    EXPECT_GT(edge.blue(), edge.red() + 60) << edge.name().toStdString();
    EXPECT_NE(edge, plain.pixelColor(1, 55));
}
