/*
 * Draws a spreadsheet-like table as two grids side by side, a frozen one with the serial and first
 * data column and a scrolling one with the rest, under a header strip of its own. Both grids read
 * the same table member through thin models, so the rows are stored once. Scroll bars are linked
 * in pairs, body with header sideways and frozen with body downwards. Cells with builders get real
 * widgets, made for the rows in view and dropped when those leave it. Row arithmetic relies on one
 * fixed row extent and on scrolling by pixel.
 */
#include "zt_widgets/widgets/excel_table_view.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace zt_widgets {
namespace {

// The delegate, the header cells and the boxes around built widgets share this side inset, so
// headers, texts and widgets start at the same x within a column.
constexpr int kCellInsetX = 16;
constexpr int kCellInsetY = 14;
constexpr int kHeaderHeight = 50;
const QColor kCellBorder(0xE8, 0xE8, 0xED);

// Each follower jumps to its leader's offset, clamped to its own range; the
// shared flag makes the follower's own change a no-op, so they never chase.
void linkScrollBars(QScrollBar* leader, QScrollBar* follower, bool* syncing) {
    // Linked in both directions with one flag, the pair would otherwise pull on each other: with
    // the leader at 500 and a follower that ends at 480, the follower's clamped 480 would come
    // back and drag the leader to 480. The flag is held by pointer, so it must outlive the
    // connection, which ends with either bar.
    QObject::connect(leader, &QScrollBar::valueChanged, follower, [follower, syncing](int value) {
        if (*syncing) return;
        *syncing = true;
        follower->setValue(std::clamp(value, 0, std::max(0, follower->maximum())));
        *syncing = false;
    });
}

// The cell's box: insets, a border on the right and bottom edges, one line of
// text cut with an ellipsis. Texts are drawn as they are, never as markup.
class ExcelCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base paint is not called, so no style background, hover or selection is drawn here. The
    // borders come before the text check because a cell without text, such as one with a builder
    // or the trailing one, needs them too.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        const QRect r = option.rect;
        painter->setPen(kCellBorder);
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            QFont font = option.font;
            // The model answers this role with whether the column is bold. The font must be final
            // before the ellipsis is measured, since bold text is wider.
            if (index.data(Qt::UserRole).toBool()) font.setWeight(QFont::Bold);
            painter->setFont(font);
            const QVariant colour = index.data(Qt::ForegroundRole);
            // An invalid variant means the column has no colour of its own, and the palette's text
            // colour stands in.
            painter->setPen(colour.isValid() ? colour.value<QColor>() : option.palette.color(QPalette::Text));
            const QRect inner = r.adjusted(kCellInsetX, 0, -kCellInsetX, 0);
            painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              QFontMetrics(font).elidedText(text, Qt::ElideRight, inner.width()));
        }
        painter->restore();
    }
};

// A header cell: bold, in the default colour whatever the column's own
// settings, cut with an ellipsis at the width it is drawn with.
class ExcelHeaderCell : public QWidget {
public:
    ExcelHeaderCell(const QString& text, int width, QWidget* parent) : QWidget(parent), text_(text) {
        setObjectName(QStringLiteral("excelHeaderCell"));
        // The size is fixed so that the header cells add up to the same offsets as the grid's
        // columns; a stretched cell would shift the ones after it.
        setFixedSize(width, kHeaderHeight);
        setToolTip(text);
    }
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(kCellBorder);
        painter.drawLine(width() - 1, 0, width() - 1, height());
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        painter.setFont(bold);
        painter.setPen(QColor(0xFF161747u));
        // A cell 120 wide leaves 120 - 2 * 16 = 88 pixels for text; what does not fit is still
        // readable in the tooltip.
        const QRect inner = rect().adjusted(kCellInsetX, 0, -kCellInsetX, 0);
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetrics(bold).elidedText(text_, Qt::ElideRight, inner.width()));
    }

private:
    QString text_;
};

QWidget* excelHeaderCell(const QString& text, int width, QWidget* parent) {
    return new ExcelHeaderCell(text, width, parent);
}

QTableView* excelGrid(QWidget* parent, const QString& name, int rowExtent) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    // A fixed extent: the view never measures a row to place the others.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowers the header's own minimum, which otherwise follows font and style, so that a small row
    // extent is not held back by it.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(rowExtent);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setShowGrid(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::NoFocus);
    // Scroll values are then pixels, not rows or columns. buildCellWidgets() divides them by the
    // row extent, and the header strip, which scrolls by pixel, can take the body's value
    // unchanged.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setWordWrap(false);
    // The view does not take ownership of a delegate; being its child is what frees it.
    view->setItemDelegate(new ExcelCellDelegate(view));
    return view;
}

}  // namespace

// A run of display columns over the caller's rows, read in place: display
// column 0 is the serial, column k the data column k - 1, a row shorter than
// the headers reads empty texts, and texts past the last header are never read.
class ExcelTableView::Columns : public QAbstractTableModel {
public:
    // The table is borrowed, not copied: it must stay at the same address for as long as the model
    // is used.
    Columns(const Table* table, int firstDisplay, int count, bool trailing)
        : table_(table), first_(firstDisplay), count_(count), trailing_(trailing) {}
    // Called once the rows have been replaced. The reset makes the view ask for the new row count
    // and drop what it held for the old indexes, cell widgets included.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(table_->rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : count_ + (trailing_ ? 1 : 0);
    }
    // The caller's data column of a model column, -1 for the serial, -2 for the trailing one.
    int dataColumn(int column) const { return column >= count_ ? -2 : first_ + column - 1; }
    QVariant data(const QModelIndex& index, int role) const override {
        const int column = dataColumn(index.column());
        // The trailing column has no data behind it, so every role is empty; its content comes
        // from the builder's widget.
        if (column == -2) return {};
        if (role == Qt::DisplayRole) {
            if (column == -1) return QString::number(index.row() + 1);
            // A column with a builder reads as empty, otherwise the delegate would draw the text
            // beneath the widget.
            if (table_->cellBuilders.count(column)) return {};
            const QStringList& row = table_->rows[static_cast<std::size_t>(index.row())];
            // With five headers and a row of three texts, data columns 3 and 4 read as empty.
            return column < row.size() ? row[column] : QString();
        }
        // The serial is data column -1 and stops here, so it takes neither bold nor colour
        // settings.
        if (column < 0) return {};
        if (role == Qt::UserRole) return table_->boldColumns.count(column) > 0;
        if (role == Qt::ForegroundRole) {
            const auto colour = table_->columnColors.find(column);
            if (colour != table_->columnColors.end()) return colour->second;
        }
        return {};
    }

private:
    const Table* table_;
    int first_, count_;
    bool trailing_;
};

ExcelTableView::ExcelTableView(Table table, QWidget* parent) : QWidget(parent), table_(std::move(table)) {
    setObjectName(QStringLiteral("excelTableView"));
    // Without headers there is no first column to freeze and nothing is built; the other methods
    // test their pointers for this case.
    if (table_.headers.isEmpty()) return;
    const bool fixedRows = table_.trailing.has_value() || !table_.cellBuilders.empty();
    // Rows holding widgets take the caller's height. Text rows are sized from the font: a font 16
    // high gives 16 + 2 * 14 = 44.
    rowExtent_ = fixedRows ? table_.rowHeight : fontMetrics().height() + 2 * kCellInsetY;
    const int scrollingColumns = static_cast<int>(table_.headers.size()) - 1;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header: the two frozen cells, then the strip that follows the body.
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("excelHeader"));
    header->setFixedHeight(kHeaderHeight);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#excelHeader { background: #E2F4FF; }"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(0);
    headerRow->addWidget(excelHeaderCell(QStringLiteral("S.No"), kSerialWidth, header));
    headerRow->addWidget(excelHeaderCell(table_.headers.front(), table_.columnWidth, header));
    headerStrip_ = new QScrollArea(header);
    headerStrip_->setObjectName(QStringLiteral("excelHeaderStrip"));
    headerStrip_->setFrameShape(QFrame::NoFrame);
    headerStrip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headerStrip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headerStrip_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* stripCells = new QWidget;
    auto* stripRow = new QHBoxLayout(stripCells);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(0);
    for (int j = 1; j <= scrollingColumns; ++j) stripRow->addWidget(excelHeaderCell(table_.headers[j], table_.columnWidth, stripCells));
    if (table_.trailing) stripRow->addWidget(excelHeaderCell(table_.trailing->header, table_.trailing->width, stripCells));
    // The strip's content must be as wide as the body's columns together, or equal scroll values
    // would show different columns.
    stripCells->setFixedSize(scrollingWidth(), kHeaderHeight);
    headerStrip_->setWidget(stripCells);
    headerRow->addWidget(headerStrip_, 1);
    auto* scrollbarSlot = new QWidget(header);  // over the body's scroll bar, so both strips are as wide
    headerRow->addWidget(scrollbarSlot);
    column->addWidget(header);
    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: #A7DDFF;"));
    column->addWidget(line);

    // Body: the frozen list beside the sideways-scrolling one.
    auto* bodyRow = new QHBoxLayout;
    bodyRow->setSpacing(0);
    frozenColumns_ = std::make_unique<Columns>(&table_, 0, 2, false);
    // Display column 2 is data column 1, so body column 0 shows the second header's data. With
    // five headers the body has four data columns, 0 to 3, and the trailing one, if present, is
    // column 4.
    bodyColumns_ = std::make_unique<Columns>(&table_, 2, scrollingColumns, table_.trailing.has_value());
    frozen_ = excelGrid(this, QStringLiteral("excelFrozen"), rowExtent_);
    frozen_->setModel(frozenColumns_.get());
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setColumnWidth(0, kSerialWidth);
    frozen_->setColumnWidth(1, table_.columnWidth);
    frozen_->setFixedWidth(frozenWidth());
    body_ = excelGrid(this, QStringLiteral("excelBody"), rowExtent_);
    body_->setModel(bodyColumns_.get());
    // Always shown, so the body's width does not jump with the number of rows and the slot above
    // can be given its width once.
    body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int j = 0; j < scrollingColumns; ++j) body_->setColumnWidth(j, table_.columnWidth);
    if (table_.trailing) body_->setColumnWidth(scrollingColumns, table_.trailing->width);
    scrollbarSlot->setFixedWidth(body_->verticalScrollBar()->sizeHint().width());
    bodyRow->addWidget(frozen_);
    bodyRow->addWidget(body_, 1);
    column->addLayout(bodyRow, 1);

    linkScrollBars(bodyHorizontal(), headerHorizontal(), &horizontalSyncing_);
    linkScrollBars(headerHorizontal(), bodyHorizontal(), &horizontalSyncing_);
    linkScrollBars(leftVertical(), bodyVertical(), &verticalSyncing_);
    linkScrollBars(bodyVertical(), leftVertical(), &verticalSyncing_);
    // The range is followed as well as the value, because new rows or a new height can bring other
    // rows into view while the bar stays where it is.
    if (fixedRows) {
        connect(bodyVertical(), &QScrollBar::valueChanged, this, [this] { buildCellWidgets(); });
        connect(bodyVertical(), &QScrollBar::rangeChanged, this, [this] { buildCellWidgets(); });
    }
}

// Members are destroyed before the base class deletes child widgets, so without these deletes the
// models would go while the views still pointed at them.
ExcelTableView::~ExcelTableView() {
    // The views go before the models they show.
    delete frozen_;
    delete body_;
}

// Replaces the rows only; headers, widths and builders stay as constructed. Builders may run
// before this returns, so whatever they look up by row number must already match the new rows.
void ExcelTableView::setRows(std::vector<QStringList> rows) {
    table_.rows = std::move(rows);
    if (!frozenColumns_) return;
    // An empty range, first after last. The resets below discard the cell widgets, and if the old
    // range were kept, an unchanged view would count as built and stay without them.
    builtRows_ = {0, -1};
    frozenColumns_->reset();
    bodyColumns_->reset();
    buildCellWidgets();
}

int ExcelTableView::frozenWidth() const { return kSerialWidth + table_.columnWidth; }

// Five headers at a column width of 120 and a trailing column of 80 give 4 * 120 + 80 = 560.
int ExcelTableView::scrollingWidth() const {
    const int scrolling = std::max(0, static_cast<int>(table_.headers.size()) - 1);
    return table_.columnWidth * scrolling + (table_.trailing ? table_.trailing->width : 0);
}

QScrollBar* ExcelTableView::headerHorizontal() const { return headerStrip_ ? headerStrip_->horizontalScrollBar() : nullptr; }
QScrollBar* ExcelTableView::bodyHorizontal() const { return body_ ? body_->horizontalScrollBar() : nullptr; }
QScrollBar* ExcelTableView::leftVertical() const { return frozen_ ? frozen_->verticalScrollBar() : nullptr; }
QScrollBar* ExcelTableView::bodyVertical() const { return body_ ? body_->verticalScrollBar() : nullptr; }

void ExcelTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    buildCellWidgets();
}

// The builders' widgets of the rows in view, and of no others.
void ExcelTableView::buildCellWidgets() {
    // The extent is a divisor below, so zero must not get past this point.
    if (!body_ || (table_.cellBuilders.empty() && !table_.trailing) || rowExtent_ <= 0) return;
    const int rows = static_cast<int>(table_.rows.size());
    const int top = bodyVertical()->value() / rowExtent_;
    // With an extent of 60, a scroll value of 130 and a viewport 300 high, rows 130 / 60 = 2 to
    // 430 / 60 = 7 are in view, partly visible ones included. Without rows the bottom is -1 and
    // the range is empty.
    const int bottom = std::min(rows - 1, (bodyVertical()->value() + body_->viewport()->height()) / rowExtent_);
    const std::pair<int, int> wanted{top, bottom};
    // Most small scroll steps end here: moving from 130 to 140 in that example still gives rows 2
    // to 7.
    if (wanted == builtRows_) return;
    const auto place = [this](int row, bool build) {
        for (const auto& [column, builder] : table_.cellBuilders) {
            QTableView* view = column == 0 ? frozen_ : body_;
            // Maps a data column to its grid: data column 0 is frozen column 1, after the serial,
            // and data column 3 is body column 2.
            const int modelColumn = column == 0 ? 1 : column - 1;
            if (modelColumn >= view->model()->columnCount()) continue;
            const QModelIndex index = view->model()->index(row, modelColumn);
            if (!build) {
                // Setting null makes the view delete the widget it owned. Any state kept in it is
                // lost, as the builder is called afresh when the row returns.
                view->setIndexWidget(index, nullptr);
                continue;
            }
            auto* box = new QWidget;
            auto* inset = new QHBoxLayout(box);
            inset->setContentsMargins(kCellInsetX, kCellInsetY, kCellInsetX, kCellInsetY);
            // A builder may return null, which leaves an empty box. Otherwise the box becomes the
            // content's parent, and the view owns the box.
            if (QWidget* content = builder(row)) inset->addWidget(content, 0, Qt::AlignLeft | Qt::AlignVCenter);
            view->setIndexWidget(index, box);
        }
        if (table_.trailing) {
            const QModelIndex index = body_->model()->index(row, body_->model()->columnCount() - 1);
            if (!build) {
                body_->setIndexWidget(index, nullptr);
                return;
            }
            auto* box = new QWidget;
            box->setObjectName(QStringLiteral("excelTrailingCell"));
            auto* inset = new QHBoxLayout(box);
            inset->setContentsMargins(kCellInsetX, 0, kCellInsetX, 0);
            if (QWidget* content = table_.trailing->builder ? table_.trailing->builder(row) : nullptr)
                inset->addWidget(content, 0, Qt::AlignLeft | Qt::AlignVCenter);
            inset->addStretch(1);
            body_->setIndexWidget(index, box);
        }
    };
    // Only the difference is touched. Going from rows 2 to 7 to rows 4 to 9 drops 2 and 3, builds
    // 8 and 9, and leaves the widgets of 4 to 7 as they are.
    for (int row = builtRows_.first; row <= builtRows_.second && row < rows; ++row) {
        if (row < wanted.first || row > wanted.second) place(row, false);
    }
    for (int row = wanted.first; row <= wanted.second; ++row) {
        if (row < builtRows_.first || row > builtRows_.second) place(row, true);
    }
    builtRows_ = wanted;
}

}  // namespace zt_widgets

#include "moc_excel_table_view.cpp"
