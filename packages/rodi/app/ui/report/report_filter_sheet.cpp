/*
 * Shows the filter groups beside the values of the chosen group, and holds no filter state beyond
 * the name of that group. What the lists show is read through the option callbacks on each
 * refresh(): first whether the caller is loading, then the groups, then the values of `group_`.
 * Choosing a value runs its `choose` callback, and the new check mark appears only when the caller
 * refreshes the sheet. While refresh() fills the lists, `filling_` keeps their signals from being
 * taken for the user's choice.
 */
#include "rodi/app/ui/report/report_filter_sheet.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

QListWidget* panelList(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setUniformItemSizes(true);
    return list;
}

}  // namespace

ReportFilterSheet::ReportFilterSheet(ReportFilterSheetOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("reportFilterSheet"));
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* busy = new QProgressBar(this);
    busy->setObjectName(QStringLiteral("filterLoading"));
    // Minimum and maximum both 0 turn the bar into a moving busy indicator with no percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setMaximumWidth(160);
    loading_ = busy;
    column->addWidget(busy, 1, Qt::AlignCenter);

    panels_ = new QWidget(this);
    auto* row = new QHBoxLayout(panels_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    groups_ = panelList(QStringLiteral("filterGroups"), panels_);
    groups_->setFixedWidth(180);
    // A dotted line under each group; the chosen one dark and bold.
    groups_->setStyleSheet(QStringLiteral(
            "QListWidget{background:white;outline:0;}"
            "QListWidget::item{padding:14px 12px;color:#8A8F98;border-bottom:1px dotted #C9CED6;}"
            "QListWidget::item:selected{color:#1F2933;font-weight:600;background:white;}"
            "QListWidget::item:focus{background:#EEF3FB;}"));
    values_ = panelList(QStringLiteral("filterValues"), panels_);
    values_->setStyleSheet(QStringLiteral(
            "QListWidget{background:#F5F7FB;outline:0;}"
            "QListWidget::item{padding:14px 16px;color:#A0A6B0;}"
            "QListWidget::item:selected{background:#E4ECF8;}"));
    row->addWidget(groups_);
    row->addWidget(values_, 1);
    // The panels and the loading bar both have stretch 1, and refresh() shows one of them at a
    // time, so the buttons stay at the bottom in either state.
    column->addWidget(panels_, 1);

    auto* buttons = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(16, 12, 16, 16);
    buttonRow->setSpacing(12);
    clear_ = new QPushButton(texts->clearAll(), buttons);
    clear_->setObjectName(QStringLiteral("filterClearAll"));
    clear_->setMinimumHeight(44);
    clear_->setStyleSheet(QStringLiteral(
            "QPushButton{background:#FDECEC;color:#D64545;border:none;border-radius:8px;font-weight:600;}"
            "QPushButton:focus{outline:none;border:2px solid #D64545;}"));
    apply_ = new QPushButton(texts->apply(), buttons);
    apply_->setObjectName(QStringLiteral("filterApply"));
    apply_->setMinimumHeight(44);
    apply_->setDefault(true);
    apply_->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;"
                                         "font-weight:600;}QPushButton:focus{outline:none;border:2px solid #1F2933;}")
                                  .arg(zt_widgets::cssColor(zt_widgets::themePrimary())));
    buttonRow->addWidget(clear_, 1);
    buttonRow->addWidget(apply_, 1);
    column->addWidget(buttons);

    connect(groups_, &QListWidget::currentRowChanged, this, [this](int rowIndex) {
        // Row -1 means that the list has no current item, so there would be no text to read.
        if (filling_ || rowIndex < 0) return;
        group_ = groups_->item(rowIndex)->text();
        refresh();
    });
    connect(values_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { chooseValue(values_->row(item)); });
    connect(values_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { chooseValue(values_->row(item)); });
    connect(clear_, &QPushButton::clicked, this, [this] {
        if (options_.onClearAll) options_.onClearAll();
    });
    connect(apply_, &QPushButton::clicked, this, [this] {
        if (options_.onApply) options_.onApply();
    });
    // Must be set before refresh(), which keeps this group if the caller offers it and otherwise
    // takes the first one. While the caller is loading the name is left alone, so it still counts
    // once the groups arrive.
    group_ = options_.firstGroup;
    refresh();
}

// Works by position, because the text of a chosen item also carries the check mark. The values are
// asked for again, so a list that has shrunk since the last fill is handled: row 4 with only three
// values left does nothing.
void ReportFilterSheet::chooseValue(int row) {
    if (filling_ || row < 0 || !options_.values) return;
    // This local copy keeps `choose` alive while it runs, even if the call leads back into
    // refresh().
    std::vector<ReportFilterValue> values = options_.values(group_);
    if (row >= static_cast<int>(values.size())) return;
    if (values[static_cast<size_t>(row)].choose) values[static_cast<size_t>(row)].choose();
}

void ReportFilterSheet::refresh() {
    const bool loading = options_.isLoading && options_.isLoading();
    loading_->setVisible(loading);
    panels_->setVisible(!loading);
    if (loading) return;
    // From here to the end the lists can emit currentRowChanged; without the flag that would
    // overwrite `group_` and enter refresh() again.
    filling_ = true;
    const QStringList groups = options_.groups ? options_.groups() : QStringList{};
    // A group that is no longer offered gives way to the first. With no groups at all the name
    // stays and indexOf below yields -1, which leaves no row current.
    if (!groups.contains(group_) && !groups.isEmpty()) group_ = groups.front();
    if (groups_->count() != groups.size()) {
        groups_->clear();
        groups_->addItems(groups);
    }
    groups_->setCurrentRow(static_cast<int>(groups.indexOf(group_)));
    for (int i = 0; i < groups_->count(); ++i) {
        QFont font = groups_->item(i)->font();
        font.setBold(i == groups_->currentRow());
        groups_->item(i)->setFont(font);
    }
    // Clearing drops the current row, so it is put back afterwards and the arrow keys go on from
    // the same place. A kept row 3 is not restored in a list of two values.
    const int keep = values_->currentRow();
    values_->clear();
    const QColor accent = zt_widgets::themePrimary();
    for (const ReportFilterValue& value : options_.values ? options_.values(group_) : std::vector<ReportFilterValue>{}) {
        auto* item = new QListWidgetItem(value.selected ? value.text + QStringLiteral("   \u2713") : value.text, values_);
        // The chosen state as data, so it can be read without looking for the check mark in the
        // text.
        item->setData(Qt::UserRole, value.selected);
        if (value.selected) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setForeground(accent);
        }
    }
    if (keep >= 0 && keep < values_->count()) values_->setCurrentRow(keep);
    filling_ = false;
}

}  // namespace rodi

#include "moc_report_filter_sheet.cpp"
