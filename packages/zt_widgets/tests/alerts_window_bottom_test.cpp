/*
 * Fills the alert stack beyond what a 720 px high window holds, waits for the animations to end,
 * and checks which alerts are left and where they are drawn. The stack is reached through static
 * calls, so it is shared by the rounds of a test and has to be emptied between them. Alerts are
 * given 60 seconds, so one that is missing was taken out by the stack or by a click and did not
 * time out. Titles carry numbers or unique words, by which the checks tell one alert from another.
 */
#include <algorithm>

#include <QAbstractAnimation>
#include <QGraphicsOpacityEffect>
#include <QPushButton>

#include "widgets_fixture.h"
#include "zt_widgets/widgets/vexal_alert.h"

using namespace zt_widgets;

namespace {

// Empties the shared stack after each test, before the base fixture is torn down, so that no entry
// carries over into the next one.
class AlertsAtTheWindowsFoot : public zt_widgets::testing::WidgetsFixture {
protected:
    void TearDown() override {
        VexalAlertManager::removeAll();
        WidgetsFixture::TearDown();
    }
    // Looks at the animations owned by the alert at any depth. An alert with none, or with one not
    // yet started, counts as settled too.
    static bool settled(const QWidget* alert) {
        for (const auto* animation : alert->findChildren<QAbstractAnimation*>()) {
            if (animation->state() == QAbstractAnimation::Running) return false;
        }
        return true;
    }
};

// Long enough to wrap, which makes a card taller than one that says "Saved".
const QString kLongFailure = QStringLiteral(
    "Export failed: Could not write product_sales_report_20261231_033506.csv: No space left on device");

}  // namespace

// On the smallest till window, alerts that come faster than they leave (an
// export's progress and failure, a sync's, a printer's) never reach past the
// window's foot, where nobody would read them, nor lie on one another.
TEST_F(AlertsAtTheWindowsFoot, NoAlertRunsPastTheBottomOfA720PxWindow) {
    // The count is also the number at the end of the newest title: six short ones end with "Saved
    // 6".
    const struct {
        const char* what;
        int count;
        bool tall;
    } cases[] = {
        {"three short ones", 3, false},
        {"six short ones", 6, false},
        {"five, each wrapped on three lines", 5, true},
        {"eight, each wrapped", 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VexalAlertManager::removeAll();
        // Lets events left over from the removal run before the next round fills the stack.
        QCoreApplication::processEvents();
        QWidget* page = rootPage();
        navigator->resize(1280, 720);
        for (int i = 0; i < c.count; ++i) {
            const QString title = (c.tall ? kLongFailure : QStringLiteral("Saved")) + QStringLiteral(" %1").arg(i + 1);
            // The types alternate from info: of five alerts, the second and fourth are errors.
            showVexalAlert(page, title, i % 2 ? AlertType::error : AlertType::info, {.durationMs = 60000});
        }
        const std::vector<QWidget*> shown = VexalAlertManager::entries();
        ASSERT_FALSE(shown.empty());
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] { return std::all_of(shown.begin(), shown.end(), [](QWidget* e) { return !e || settled(e); }); }, 4000));
        // Read again, since the stack may have dropped entries during the wait.
        const std::vector<QWidget*> left = VexalAlertManager::entries();
        ASSERT_FALSE(left.empty());
        EXPECT_TRUE(left.back()->findChild<QWidget*>("alertTitle")) << "the newest one is shown";
        // Entries run from oldest to newest, so the last must carry the highest number. The counts
        // stay below ten, so an ending of "6" can only be the sixth alert.
        EXPECT_TRUE(left.back()->findChild<QWidget*>("alertTitle")->property("text").toString().endsWith(
            QString::number(c.count)));
        for (std::size_t i = 0; i < left.size(); ++i) {
            const QRect r(left[i]->pos(), left[i]->size());
            // QRect::bottom() is top + height - 1, so the last row of a 720 px window is 719: a
            // card at 601 that is 119 high just fits.
            EXPECT_LE(r.bottom(), navigator->height() - 1) << i << ": " << r.y() << "+" << r.height();
            // Compares where the card is drawn with the place the manager has worked out for it.
            EXPECT_EQ(r.top(), VexalAlertManager::getTopOffset(left[i])) << i << ": moved up to its place";
            // Each one left is drawn: one that moved up while it still slid in
            // once lost its fade and stood there unseen.
            EXPECT_TRUE(left[i]->isVisible()) << i;
            // isVisible() stays true at zero opacity, so the fade is checked by itself. The cast
            // is unchecked: each entry must have an opacity effect as its graphics effect.
            EXPECT_DOUBLE_EQ(static_cast<QGraphicsOpacityEffect*>(left[i]->graphicsEffect())->opacity(), 1.0) << i;
            // Comparing only with earlier entries covers each pair once: for three cards 1-0, 2-0
            // and 2-1.
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(r.intersects(QRect(left[j]->pos(), left[j]->size()))) << j << " under " << i;
            }
        }
        EXPECT_TRUE(navigator->grab().save(screenshotPath(QStringLiteral("alerts_at_720_%1%2.png")
                                                              .arg(c.count)
                                                              .arg(c.tall ? "_tall" : ""))));
    }
}

// A refusal the cashier must read is not pushed out by the notes that come
// after it: when the window's foot is reached, the oldest note leaves first
// and the error stays where it is read, whole and drawn, until it times out
// or is closed. Only a stack of errors gives up its oldest error.
TEST_F(AlertsAtTheWindowsFoot, AnErrorIsNotPushedOutByTheNotesAfterIt) {
    // errorsLeft counts the refusal as well: two errors before it make three.
    const struct {
        const char* what;
        int width;
        std::vector<AlertType> before;  // shown before the error
        int notesAfter;
        std::size_t errorsLeft;
    } cases[] = {
        {"three wrapped notes after it", 1280, {}, 3, 1},
        {"five wrapped notes after it", 1280, {}, 5, 1},
        {"a note before it and four after", 1280, {AlertType::info}, 4, 1},
        {"at 800 px wide, four after", 800, {}, 4, 1},
        {"two errors before it and four notes after", 1280, {AlertType::error, AlertType::error}, 4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VexalAlertManager::removeAll();
        QCoreApplication::processEvents();
        navigator->resize(c.width, 720);
        QWidget* page = rootPage();
        int n = 0;
        for (AlertType type : c.before) {
            // Numbered from 1, which the count of errors below relies on when it looks for "before
            // 1" and "before 2".
            showVexalAlert(page, kLongFailure + QStringLiteral(" before %1").arg(++n), type, {.durationMs = 60000});
        }
        // Unlike the other titles in wording, so it can be found again by its whole text.
        const QString refusal = QStringLiteral("Payment refused: the card issuer declined this payment, ask for another card");
        showVexalAlert(page, refusal, AlertType::error, {.durationMs = 60000});
        for (int i = 0; i < c.notesAfter; ++i) {
            showVexalAlert(page, kLongFailure + QStringLiteral(" note %1").arg(i + 1), AlertType::info,
                           {.durationMs = 60000});
        }
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] {
                // The list is fetched on each poll, because entries can leave while the others are
                // still moving.
                const auto shown = VexalAlertManager::entries();
                return std::all_of(shown.begin(), shown.end(), [](QWidget* e) { return settled(e); });
            },
            4000));
        const std::vector<QWidget*> left = VexalAlertManager::entries();
        // Reads the text as a property, whatever the label's class. An entry without an
        // "alertTitle" child would be a null dereference here.
        const auto titleOf = [](QWidget* e) { return e->findChild<QWidget*>("alertTitle")->property("text").toString(); };
        const auto refused = std::find_if(left.begin(), left.end(), [&](QWidget* e) { return titleOf(e) == refusal; });
        ASSERT_NE(refused, left.end()) << "the refusal is still shown";
        EXPECT_TRUE((*refused)->isVisible());
        EXPECT_LE((*refused)->geometry().bottom(), navigator->height() - 1);
        EXPECT_TRUE(titleOf(left.back()).endsWith(QStringLiteral("note %1").arg(c.notesAfter))) << "the newest is shown";
        std::size_t errorsShown = 0;
        for (QWidget* e : left) {
            const QString t = titleOf(e);
            EXPECT_LE(e->geometry().bottom(), navigator->height() - 1) << t.toStdString();
            if (t == refusal) ++errorsShown;
            for (std::size_t b = 0; b < c.before.size(); ++b) {
                // Errors are recognised by title, and the type in the table keeps notes out: with
                // an info note before the refusal, "before 1" is not counted and the total stays
                // 1.
                if (c.before[b] == AlertType::error && t.endsWith(QStringLiteral("before %1").arg(b + 1))) ++errorsShown;
            }
        }
        EXPECT_EQ(errorsShown, c.errorsLeft);
        EXPECT_TRUE(navigator->grab().save(
            screenshotPath(QStringLiteral("alerts_error_kept_%1_%2.png").arg(c.width).arg(c.notesAfter))));
    }
}

// The window changes under a stack that is shown: made shorter, the cards
// past its new foot are not left where nobody reads them; a card closed by
// its cross while the cards slide in leaves, and the one below it takes its
// place, drawn whole.
TEST_F(AlertsAtTheWindowsFoot, AStackKeepsWithinTheWindowAsItChanges) {
    // Also true for an empty stack, so the callers check the number of entries themselves.
    const auto allSettled = [] {
        const auto shown = VexalAlertManager::entries();
        return std::all_of(shown.begin(), shown.end(), [](QWidget* e) { return settled(e); });
    };
    const auto titleOf = [](QWidget* e) { return e->findChild<QWidget*>("alertTitle")->property("text").toString(); };
    {
        SCOPED_TRACE("a 900 px window made 720 px high under five wrapped cards");
        navigator->resize(1280, 900);
        QWidget* page = rootPage();
        for (int i = 0; i < 5; ++i) {
            // The error is the oldest card, the first to go if age alone decided, so finding it
            // afterwards shows that its type protects it.
            showVexalAlert(page, kLongFailure + QStringLiteral(" %1").arg(i + 1), i == 0 ? AlertType::error : AlertType::info,
                           {.durationMs = 60000});
        }
        ASSERT_TRUE(zt_testing::spinUntil(allSettled, 4000));
        // The title is kept and not the widget, which may be gone after the resize.
        const QString newest = titleOf(VexalAlertManager::entries().back());
        navigator->resize(1280, 720);
        // Lets the stack react to the new height first; otherwise the wait could end at once on
        // the old cards, which are already at rest.
        QCoreApplication::processEvents();
        ASSERT_TRUE(zt_testing::spinUntil(allSettled, 4000));
        const auto left = VexalAlertManager::entries();
        EXPECT_TRUE(navigator->grab().save(screenshotPath(QStringLiteral("alerts_window_made_shorter.png"))));
        ASSERT_FALSE(left.empty());
        EXPECT_EQ(titleOf(left.front()), kLongFailure + QStringLiteral(" 1")) << "the error stays";
        EXPECT_EQ(titleOf(left.back()), newest) << "the newest stays";
        for (QWidget* e : left) {
            EXPECT_TRUE(e->isVisible());
            EXPECT_LE(e->geometry().bottom(), navigator->height() - 1) << titleOf(e).toStdString();
        }
    }
    {
        SCOPED_TRACE("the second of three closed by its cross as they slide in");
        VexalAlertManager::removeAll();
        QCoreApplication::processEvents();
        navigator->resize(1280, 720);
        QWidget* page = rootPage();
        for (int i = 0; i < 3; ++i) {
            showVexalAlert(page, QStringLiteral("Printer offline %1").arg(i + 1), AlertType::warning, {.durationMs = 60000});
        }
        // Taken without waiting for the slide-in, so the click below lands while the cards are
        // still moving.
        QWidget* second = VexalAlertManager::entries()[1];
        auto* cross = second->findChild<QPushButton*>("alertClose");
        ASSERT_NE(cross, nullptr);
        QTest::mouseClick(cross, Qt::LeftButton);
        // The size is part of the condition because a closed card can stay in the list until it
        // has left.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return VexalAlertManager::entries().size() == 2 && allSettled(); }, 4000));
        const auto left = VexalAlertManager::entries();
        EXPECT_EQ(titleOf(left[1]), QStringLiteral("Printer offline 3"));
        for (QWidget* e : left) {
            EXPECT_TRUE(e->isVisible());
            // The third card has to end at the second place, both in the manager's reckoning and
            // on screen.
            EXPECT_EQ(e->pos().y(), VexalAlertManager::getTopOffset(e)) << titleOf(e).toStdString();
            // Its move up began during its fade-in, which must still reach full opacity.
            EXPECT_DOUBLE_EQ(static_cast<QGraphicsOpacityEffect*>(e->graphicsEffect())->opacity(), 1.0);
        }
    }
}
