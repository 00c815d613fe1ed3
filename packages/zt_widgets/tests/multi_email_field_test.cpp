/*
 * Checks the two-way link between the email field and the plain line edit that holds the addresses
 * for the caller. Typed text goes through validation, becomes a chip and is written to the line
 * edit as a comma-separated list; text set on the line edit becomes chips without validation and
 * is left as it stands. The tests read the result from the chips' labels, found by object name, so
 * renaming those objects breaks them. The last test measures the chips' geometry at two widths.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "widgets_fixture.h"
#include "zt_widgets/textfields/multi_email_field.h"

using namespace zt_widgets;

namespace {

// Shows the field and its external line edit in one column, so both ends of the link can be driven
// and read.
class MultiEmail : public zt_widgets::testing::WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        auto* page = rootPage();
        auto* column = new QVBoxLayout(page);
        external = new QLineEdit(page);
        field = new MultiEmailTextField(external, "Add multiple emails", "Press enter to add multiple emails!", page);
        column->addWidget(field);
        column->addWidget(external);
        column->addStretch();
        QApplication::processEvents();
    }
    QStringList chips() const {
        QStringList out;
        for (auto* l : field->findChildren<QLabel*>("emailChipText")) {
            // The parent's name is checked as well, so a label of the same name outside a chip is
            // not counted.
            if (l->parentWidget()->objectName() == "emailChip") out << l->text();
        }
        return out;
    }
    // Sends one key event per character, so a delimiter inside the text takes effect as it would
    // when typed.
    void type(const QString& text) { QTest::keyClicks(field->inputBox(), text); }

    QLineEdit* external = nullptr;
    MultiEmailTextField* field = nullptr;
};

}  // namespace

TEST_F(MultiEmail, DelimitersCommitAndTheExternalTextFollows) {
    type("a@b.co;");
    EXPECT_EQ(chips(), QStringList{"a@b.co"});
    EXPECT_EQ(external->text(), QString("a@b.co"));
    EXPECT_TRUE(field->inputBox()->text().isEmpty());
    type("c@d.io,");
    // The list is joined with commas whichever delimiter was typed, here a semicolon first, and
    // has no comma at the end.
    EXPECT_EQ(external->text(), QString("a@b.co,c@d.io"));
    // A lone delimiter adds nothing; a case duplicate is dropped and the box emptied.
    type(",");
    type("A@B.CO");
    // Return commits as a delimiter does, but the address differs from the first chip in case
    // alone, so no chip is added.
    QTest::keyClick(field->inputBox(), Qt::Key_Return);
    EXPECT_EQ(chips(), (QStringList{"a@b.co", "c@d.io"}));
    EXPECT_TRUE(field->inputBox()->text().isEmpty());
    ASSERT_TRUE(navigator->grab().save(screenshotPath("multi_email_chips.png")));
}

TEST_F(MultiEmail, InvalidAddressesAreRefusedAndTheFormChecksTheBox) {
    type("abc");
    // validate() judges text still waiting in the box, before any attempt to commit it.
    EXPECT_EQ(field->validate(), QString("Enter a valid email address"));
    QTest::keyClick(field->inputBox(), Qt::Key_Return);
    EXPECT_EQ(field->inputError(), QString("Enter a valid email address"));
    EXPECT_EQ(field->inputBox()->text(), QString("abc"));  // kept for correction
    EXPECT_TRUE(chips().isEmpty());
    ASSERT_TRUE(navigator->grab().save(screenshotPath("multi_email_error.png")));
    // The box now holds "abcd", which is still no address; the message goes because of the edit,
    // not because the text became valid.
    type("d");
    EXPECT_FALSE(field->inputError());  // typing clears the message
    // With a delimiter the rejected text is gone.
    type(";");
    EXPECT_TRUE(field->inputBox()->text().isEmpty());
    EXPECT_EQ(field->inputError(), QString("Enter a valid email address"));

    // Read-in addresses are not judged again; an empty box passes.
    external->setText("not-an-address");
    EXPECT_EQ(chips(), QStringList{"not-an-address"});
    EXPECT_EQ(field->validate(), std::nullopt);
}

TEST_F(MultiEmail, TheCallersTextBecomesChipsAndRemovalRewritesIt) {
    // Splitting at the commas gives three parts. The blanks around the addresses are trimmed, and
    // the middle part, blank throughout, is dropped.
    external->setText(" a@b.co , ,c@d.io");
    EXPECT_EQ(chips(), (QStringList{"a@b.co", "c@d.io"}));
    EXPECT_EQ(external->text(), QString(" a@b.co , ,c@d.io"));  // not rewritten by the read
    external->setText("a@b.co,m@n.org,c@d.io");
    ASSERT_EQ(chips().size(), 3);
    for (auto* cross : field->findChildren<QPushButton*>("emailChipRemove")) {
        // A remove button has no address of its own, so it is matched through the label that
        // shares its chip.
        auto* text = cross->parentWidget()->findChild<QLabel*>("emailChipText");
        if (text && text->text() == "m@n.org" && cross->parentWidget()->objectName() == "emailChip") cross->click();
    }
    EXPECT_EQ(external->text(), QString("a@b.co,c@d.io"));
    EXPECT_EQ(chips(), (QStringList{"a@b.co", "c@d.io"}));
    // Removing a chip by mouse hands the focus back to the box, so typing can go on.
    EXPECT_TRUE(field->inputBox()->hasFocus());
    EXPECT_EQ(MultiEmailTextField::parseEmails(" x@y.zz ,, "), QStringList{"x@y.zz"});

    // Markup from outside stays text.
    external->setText("<b>x</b>@y.zz");
    // As plain text the tags are shown literally; a label left to detect the format could render
    // them as bold.
    EXPECT_EQ(field->findChildren<QLabel*>("emailChipText").back()->textFormat(), Qt::PlainText);

    // Another controller: the chips follow it, the old one is let go.
    QLineEdit other;
    other.setText("p@q.io");
    field->setExternal(&other);
    EXPECT_EQ(chips(), QStringList{"p@q.io"});
    // The line edit that was let go changes, and the chips must not react.
    external->setText("z@z.zz");
    EXPECT_EQ(chips(), QStringList{"p@q.io"});
    // The second line edit is a local that ends with this test, so the field is pointed back at
    // the longer-lived one first.
    field->setExternal(external);
}

// An address longer than the box is wide (a long department mailbox in a
// 500 px sheet): its chip stays inside the box, its remove control on screen.
TEST_F(MultiEmail, ALongAddressKeepsItsChipAndItsRemoveControlInsideTheBox) {
    // Leaves room for the wider of the two field widths, 500.
    navigator->resize(800, 600);
    const QString longOne = QStringLiteral("purchase.department.north.warehouse.receiving@very-long-supplier-name.example.in");
    for (const int width : {500, 360}) {
        field->setFixedWidth(width);
        external->setText(longOne + QStringLiteral(",ab@c.in"));
        QApplication::processEvents();
        // The second pass picks up events posted during the first, such as a layout request that
        // follows the change of width.
        QApplication::processEvents();
        const QWidget* box = field->findChild<QWidget*>("multiEmailBox");
        ASSERT_NE(box, nullptr);
        // Counts the chips examined; without it the loop would pass even if it found none.
        int seen = 0;
        for (QWidget* chip : field->findChildren<QWidget*>("emailChip")) {
            // Tests whether the chip would show within the field, whatever the state of the
            // window, and so skips hidden ones.
            if (!chip->isVisibleTo(field)) continue;
            ++seen;
            // Position is converted to the box's coordinates, since a chip's own geometry is
            // relative to its direct parent. contains() then needs the whole rectangle inside, not
            // just a part.
            const QRect inBox(chip->mapTo(box, QPoint(0, 0)), chip->size());
            EXPECT_TRUE(box->rect().contains(inBox)) << width << ": chip at " << inBox.x() << "+" << inBox.width() << " in " << box->width();
            auto* cross = chip->findChild<QPushButton*>("emailChipRemove");
            ASSERT_NE(cross, nullptr);
            const QRect crossInBox(cross->mapTo(box, QPoint(0, 0)), cross->size());
            EXPECT_TRUE(box->rect().contains(crossInBox)) << width << ": the remove control inside the box";
        }
        EXPECT_EQ(seen, 2) << width;
        // The width goes into the file name, so the second round does not overwrite the picture of
        // the first.
        EXPECT_TRUE(field->grab().save(screenshotPath(QStringLiteral("multi_email_long_address_%1.png").arg(width))));
    }
}
