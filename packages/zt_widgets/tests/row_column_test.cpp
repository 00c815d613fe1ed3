#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "widgets_fixture.h"
#include "zt_widgets/widgets/row_column.h"

using namespace zt_widgets;
using zt_testing::spinUntil;

namespace {

// A box around a word-wrapped label, as a list's line is.
QWidget* wrappedRow(const QString& text) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 4);
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("rowText"));
    label->setWordWrap(true);
    column->addWidget(label);
    return box;
}

// Empty when the rows lie one under the other from the top, each as tall as
// it asks at the column's width, the footer under the last.
QString stackedFault(RowColumn& column, QWidget* footer) {
    int y = 0;
    for (QWidget* row : column.rows()) {
        if (row->isHidden()) continue;
        const int asks = row->heightForWidth(column.width());
        if (row->geometry() != QRect(0, y, column.width(), asks)) {
            return QStringLiteral("\"%1\" at y %2 h %3, asks y %4 h %5")
                .arg(row->findChild<QLabel*>()->text().left(12))
                .arg(row->y())
                .arg(row->height())
                .arg(y)
                .arg(asks);
        }
        y += asks;
    }
    if (footer->y() != y) return QStringLiteral("the footer at %1, not %2").arg(footer->y()).arg(y);
    return QString();
}

}  // namespace

// Each change reaches only the rows it concerns, and the column stays
// stacked: a row whose text grows pushes the rows under it down, a hidden
// row takes no room, a deleted row closes its gap, a new width measures all.
TEST(RowColumnRows, ChangesKeepTheRowsStacked) {
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(300, 400);
    auto* column = new RowColumn;
    auto* footer = new QLabel(QStringLiteral("3 rows"));
    column->setFooter(footer);
    area.setWidget(column);
    std::vector<QWidget*> rows;
    for (int i = 0; i < 30; ++i) rows.push_back(wrappedRow(QStringLiteral("row %1").arg(i)));
    column->setRows(rows);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    EXPECT_EQ(stackedFault(*column, footer), QString());
    EXPECT_GT(area.verticalScrollBar()->maximum(), 0) << "the scroll area did not hear the column grow";

    struct Step {
        const char* what;
        std::function<void()> apply;
        int measuredAtMost;  // rows measured again; -1: every row
    };
    const QString longText = QStringLiteral("a text long enough to wrap over three or four lines at this width, "
                                            "so that the row grows and every row under it moves down");
    const Step steps[] = {
        {"a row added at the end", [&] { rows.push_back(wrappedRow(QStringLiteral("new"))); column->setRows(rows); }, 1},
        {"a row's text grows", [&] { rows[5]->findChild<QLabel*>()->setText(longText); }, 1},
        {"a row hidden", [&] { rows[2]->hide(); }, 1},
        {"the row shown again", [&] { rows[2]->show(); }, 1},
        {"a row deleted", [&] { delete rows[7]; rows.erase(rows.begin() + 7); }, 0},
        {"two rows swapped", [&] { std::swap(rows[10], rows[11]); column->setRows(rows); }, 0},
        {"the footer's text", [&] { footer->setText(QStringLiteral("a\nfooter of\nthree lines")); }, 0},
        {"a wider column", [&] { area.resize(500, 400); }, -1},
    };
    for (const Step& s : steps) {
        const int before = column->rowsMeasured();
        s.apply();
        // The rows are placed by a posted pass, and a layout request can
        // come a few posted events later: wait for the stack, then let the
        // queue run dry so that every measure counts against its step.
        spinUntil([&] { return stackedFault(*column, footer).isEmpty(); }, 2000);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(stackedFault(*column, footer), QString()) << s.what;
        if (s.measuredAtMost < 0) {
            EXPECT_GE(column->rowsMeasured() - before, int(rows.size())) << s.what;
        } else {
            EXPECT_LE(column->rowsMeasured() - before, s.measuredAtMost) << s.what;
        }
    }
    EXPECT_EQ(column->rows().size(), 30u);
    EXPECT_EQ(column->sizeHint().height(), footer->geometry().bottom() + 1);
}
