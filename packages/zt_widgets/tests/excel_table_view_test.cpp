/*
 * Checks a grid made of two tables side by side: a frozen one with the serial number and the first
 * data column, and a scrolling one with the remaining columns and an optional trailing column of
 * widgets. The tests fill a table description, show the view, and read cells through the two
 * models or positions through four scroll bars, which must stay in step in pairs. Column numbers
 * differ by place: data column n is column n + 1 in display order and column n - 1 in the
 * scrolling table.
 */
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include "widgets_fixture.h"
#include "zt_widgets/widgets/excel_table_view.h"

using namespace zt_widgets;

namespace {

class ExcelGrid : public zt_widgets::testing::WidgetsFixture {
protected:
    // The root page owns the view. Events are processed before returning so that the layout, the
    // scroll ranges and the widgets of visible rows exist when a test reads them.
    ExcelTableView* show(ExcelTableView::Table table, QSize size = {900, 400}) {
        auto* view = new ExcelTableView(std::move(table), rootPage());
        view->resize(size);
        view->show();
        QApplication::processEvents();
        return view;
    }
    static QString text(QTableView* view, int row, int column) {
        return view->model()->index(row, column).data().toString();
    }
    // Each cell names its own row and data column, such as "r0c3", so a check can tell which
    // source cell a table position shows.
    static std::vector<QStringList> numberedRows(int count, int columns) {
        std::vector<QStringList> rows;
        for (int r = 0; r < count; ++r) {
            QStringList row;
            for (int c = 0; c < columns; ++c) row << QStringLiteral("r%1c%2").arg(r).arg(c);
            rows.push_back(row);
        }
        return rows;
    }
};

}  // namespace

TEST_F(ExcelGrid, OneHeaderShowsOnlyTheFrozenColumns) {
    auto* view = show({.headers = {"Product"}, .rows = {{"Tea"}, {"Coffee"}, {"Milk"}}});
    ASSERT_EQ(view->frozenTable()->model()->rowCount(), 3);
    // The serial column and "Product" fill the frozen side, which leaves no column for the body.
    // Serials count from 1 while model rows count from 0.
    EXPECT_EQ(view->frozenTable()->model()->columnCount(), 2);
    EXPECT_EQ(view->bodyTable()->model()->columnCount(), 0);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(text(view->frozenTable(), r, 0), QString::number(r + 1));
    EXPECT_EQ(text(view->frozenTable(), 1, 1), "Coffee");
    EXPECT_EQ(view->scrollingWidth(), 0);
    view->grab().save(screenshotPath("excel_one_header.png"));
}

TEST_F(ExcelGrid, ShortRowsReadEmptyAndLongRowsAreCutAtTheLastHeader) {
    // The body starts at "Qty", so its columns 0 and 1 are data columns 1 and 2. The first row
    // ends before both and reads empty; the second has a fourth cell with no header, which is
    // dropped.
    auto* view = show({.headers = {"Product", "Qty", "Amount"}, .rows = {{"Tea"}, {"Coffee", "2", "40", "extra"}}});
    EXPECT_EQ(text(view->bodyTable(), 0, 0), "");
    EXPECT_EQ(text(view->bodyTable(), 0, 1), "");
    EXPECT_EQ(view->bodyTable()->model()->columnCount(), 2);  // "extra" has no column
    EXPECT_EQ(text(view->bodyTable(), 1, 1), "40");
}

TEST_F(ExcelGrid, WidthsOfTheFrozenAndScrollingParts) {
    // The frozen part is the serial column's 64 plus one column width: 64 + 170 = 234. The
    // scrolling part is the other headers times the width plus the trailing column: 4 * 170 + 360
    // = 1040. With a single header only the trailing width is left, or 0.
    const struct {
        int headers, columnWidth, trailing;  // trailing 0: none
        int frozen, scrolling;
    } rows[] = {
        {5, 170, 0, 234, 680},
        {5, 170, 360, 234, 1040},
        {1, 160, 0, 224, 0},
        {1, 180, 220, 244, 220},
    };
    for (const auto& row : rows) {
        ExcelTableView::Table table;
        for (int i = 0; i < row.headers; ++i) table.headers << QStringLiteral("H%1").arg(i);
        table.columnWidth = row.columnWidth;
        // The builder may be null here, because widths come from the description alone and the
        // view is not shown.
        if (row.trailing) table.trailing = ExcelTableView::TrailingColumn{nullptr, "Actions", row.trailing};
        ExcelTableView view(std::move(table));
        EXPECT_EQ(view.frozenWidth(), row.frozen) << row.headers << " " << row.trailing;
        EXPECT_EQ(view.scrollingWidth(), row.scrolling) << row.headers << " " << row.trailing;
        EXPECT_EQ(view.frozenTable()->width(), row.frozen);
    }
}

TEST_F(ExcelGrid, NoHeadersIsAnEmptyBox) {
    // Without headers no tables or scroll bars are made, even when there are rows, so the
    // accessors return null.
    ExcelTableView view({.rows = {{"a"}}});
    EXPECT_EQ(view.frozenTable(), nullptr);
    EXPECT_EQ(view.bodyHorizontal(), nullptr);
}

TEST_F(ExcelGrid, TheHeaderAndTheBodyScrollTogetherBothWays) {
    auto* view = show({.headers = {"A", "B", "C", "D", "E", "F", "G"}, .rows = numberedRows(200, 7), .columnWidth = 170},
                      {700, 400});
    // Guards the checks below: with nothing to scroll, setValue would be held at 0. Six scrolling
    // columns of 170 need 1020 pixels, more than the 700 wide view can show.
    ASSERT_GT(view->bodyHorizontal()->maximum(), 0);
    EXPECT_EQ(view->headerHorizontal()->maximum(), view->bodyHorizontal()->maximum());
    view->bodyHorizontal()->setValue(150);
    EXPECT_EQ(view->headerHorizontal()->value(), 150);
    // The link works both ways, so either bar may lead and the other takes its value.
    view->headerHorizontal()->setValue(40);
    EXPECT_EQ(view->bodyHorizontal()->value(), 40);

    ASSERT_GT(view->bodyVertical()->maximum(), 0);
    view->bodyVertical()->setValue(500);
    EXPECT_EQ(view->leftVertical()->value(), 500);
    view->leftVertical()->setValue(120);
    EXPECT_EQ(view->bodyVertical()->value(), 120);
    // The top row in view is the same on both sides.
    EXPECT_EQ(view->frozenTable()->rowAt(0), view->bodyTable()->rowAt(0));

    // Past the follower's end it stops at its own end.
    view->headerHorizontal()->setMaximum(view->bodyHorizontal()->maximum() + 300);
    view->headerHorizontal()->setValue(view->headerHorizontal()->maximum());
    EXPECT_EQ(view->bodyHorizontal()->value(), view->bodyHorizontal()->maximum());
    view->grab().save(screenshotPath("excel_scrolled.png"));
}

TEST_F(ExcelGrid, BoldAndColouredColumnsAreThoseOfTheBodyOnly) {
    auto* view = show({.headers = {"P", "A", "B", "C", "D"}, .rows = numberedRows(3, 5), .boldColumns = {3},
                       .columnColors = {{3, QColor(0x2A6AB4)}}});
    // Data column 3 is display column 4, the third scrolling column.
    const QModelIndex cell = view->bodyTable()->model()->index(0, 2);
    EXPECT_EQ(cell.data().toString(), "r0c3");
    // The model passes the bold flag through Qt::UserRole and the colour through
    // Qt::ForegroundRole. A column without a colour returns an invalid value there, not a default
    // colour.
    EXPECT_TRUE(cell.data(Qt::UserRole).toBool());
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(), QColor(0x2A6AB4));
    const QModelIndex plain = view->bodyTable()->model()->index(0, 1);
    EXPECT_FALSE(plain.data(Qt::UserRole).toBool());
    EXPECT_FALSE(plain.data(Qt::ForegroundRole).isValid());
    // The serial is never bold or coloured, and a header never takes a column's colour.
    EXPECT_FALSE(view->frozenTable()->model()->index(0, 0).data(Qt::UserRole).toBool());
    EXPECT_TRUE(view->findChildren<QLabel*>().isEmpty());  // headers are painted in their own fixed style
    view->grab().save(screenshotPath("excel_bold_column.png"));
}

TEST_F(ExcelGrid, TheRowHeightAppliesOnlyWithATrailingColumnOrACellBuilder) {
    // Text-only tables ignore the requested 76 and use the font height plus 28. The first check
    // makes sure the two heights differ with the font in use, or the second would prove little.
    ExcelTableView plain({.headers = {"A", "B"}, .rows = numberedRows(3, 2), .rowHeight = 76});
    EXPECT_NE(plain.rowExtent(), 76);
    EXPECT_EQ(plain.rowExtent(), plain.fontMetrics().height() + 28);
    // Having a trailing column is enough for the height to apply, even though this builder returns
    // no widget. Both tables must take the height, or their rows would drift apart.
    ExcelTableView trailing({.headers = {"A", "B"}, .rows = numberedRows(3, 2), .rowHeight = 76,
                             .trailing = ExcelTableView::TrailingColumn{[](int) { return nullptr; }, "", 360}});
    EXPECT_EQ(trailing.rowExtent(), 76);
    EXPECT_EQ(trailing.bodyTable()->rowHeight(2), 76);
    EXPECT_EQ(trailing.frozenTable()->rowHeight(2), 76);
    // Builders are keyed by data column, so 0 means the first column, which sits on the frozen
    // side.
    ExcelTableView custom({.headers = {"A", "B"}, .rows = numberedRows(3, 2), .rowHeight = 72,
                           .cellBuilders = {{0, [](int) { return new QLabel("x"); }}}});
    EXPECT_EQ(custom.rowExtent(), 72);
}

TEST_F(ExcelGrid, CellBuildersRunOnlyForTheRowsInView) {
    std::vector<int> built;
    ExcelTableView::Table table{.headers = {"Product", "Stock"}, .rows = numberedRows(5000, 2), .rowHeight = 56};
    table.trailing = ExcelTableView::TrailingColumn{[&built](int row) {
                                                        built.push_back(row);
                                                        auto* button = new QPushButton(QStringLiteral("Adjust %1").arg(row));
                                                        button->setObjectName(QStringLiteral("adjust%1").arg(row));
                                                        return button;
                                                    },
                                                    "Actions", 360};
    table.cellBuilders[0] = [](int row) { return new QLabel(QStringLiteral("custom %1").arg(row)); };
    auto* view = show(std::move(table), {1000, 400});
    EXPECT_FALSE(built.empty());
    // At 56 pixels a row, a view 400 high shows about seven of the 5000 rows. The limit of 20
    // leaves room for a few extra rows but fails if widgets are built for the whole table.
    EXPECT_LT(built.size(), 20u);
    EXPECT_NE(view->findChild<QPushButton*>("adjust0"), nullptr);
    // Frozen column 1 is data column 0, the one with a builder. Its text is blanked so that it is
    // not painted beneath the widget.
    EXPECT_TRUE(text(view->frozenTable(), 0, 1).isEmpty());  // the builder's widget stands in for the text
    view->grab().save(screenshotPath("excel_trailing.png"));

    // Cleared so that only the rows built by the jump to the end are counted.
    built.clear();
    view->bodyVertical()->setValue(view->bodyVertical()->maximum());
    QApplication::processEvents();
    // Widgets dropped by the view are deleted later, and processing events alone need not do that.
    // Without this call the button of row 0 could still be found below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the view lets go of a cell later
    EXPECT_LT(built.size(), 20u);
    ASSERT_FALSE(built.empty());
    // Rows are built from top to bottom, so the last one recorded is the table's last row, 5000 -
    // 1.
    EXPECT_EQ(built.back(), 4999);
    EXPECT_EQ(view->findChild<QPushButton*>("adjust0"), nullptr);
    EXPECT_NE(view->findChild<QPushButton*>("adjust4999"), nullptr);
}

TEST_F(ExcelGrid, NewRowsKeepTheScrollPosition) {
    auto* view = show({.headers = {"A", "B", "C"}, .rows = numberedRows(300, 3)});
    view->bodyVertical()->setValue(300);
    // Replaces the rows while the view is scrolled. The two tables have separate scroll bars, so
    // both must come out of the change at the same offset, or the serials would stand beside the
    // wrong rows.
    view->setRows(numberedRows(400, 3));
    QApplication::processEvents();
    EXPECT_EQ(view->frozenTable()->model()->rowCount(), 400);
    EXPECT_EQ(view->bodyVertical()->value(), view->leftVertical()->value());
}
