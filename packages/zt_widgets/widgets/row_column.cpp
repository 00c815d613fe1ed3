#include "zt_widgets/widgets/row_column.h"

#include <algorithm>
#include <unordered_map>

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QResizeEvent>

namespace zt_widgets {

RowColumn::RowColumn(QWidget* parent) : QWidget(parent) {
    // A subclass draws no style-sheet background of its own otherwise.
    setAttribute(Qt::WA_StyledBackground);
}

RowColumn::~RowColumn() {
    // The rows go with the column's children; none is placed any more.
    rows_.clear();
    footer_ = {};
}

std::vector<QWidget*> RowColumn::rows() const {
    std::vector<QWidget*> out;
    out.reserve(rows_.size());
    for (const Row& row : rows_) {
        if (row.widget) out.push_back(row.widget);
    }
    return out;
}

void RowColumn::setRows(const std::vector<QWidget*>& rows) {
    std::size_t kept = 0;
    while (kept < rows.size() && kept < rows_.size() && rows_[kept].widget && rows_[kept].raw == rows[kept]) ++kept;
    // A row that only changed place keeps its measured height.
    std::unordered_map<QWidget*, Row> leaving;
    for (std::size_t i = kept; i < rows_.size(); ++i) {
        if (rows_[i].widget) leaving.emplace(rows_[i].raw, rows_[i]);
    }
    rows_.resize(kept);
    placing_ = true;
    for (std::size_t i = kept; i < rows.size(); ++i) {
        QWidget* w = rows[i];
        if (!w) continue;
        const auto found = leaving.find(w);
        if (found != leaving.end()) {
            rows_.push_back(found->second);
            leaving.erase(found);
            continue;
        }
        // As a layout adds a widget: shown unless it was hidden on purpose.
        const bool hiddenOnPurpose = w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (w->parentWidget() != this) w->setParent(this);
        w->installEventFilter(this);
        if (!hiddenOnPurpose) {
            w->show();
            settleLayouts(w);
        }
        rows_.push_back(Row{w, QPointer<QWidget>(w), -1, 0, 0});
    }
    placing_ = false;
    for (auto& [raw, row] : leaving) {
        if (row.widget) row.widget->removeEventFilter(this);
    }
    const std::size_t from = changed_ ? std::min(changedFrom_, kept) : kept;
    changed_ = false;
    placeFrom(from);
}

void RowColumn::refreshRows(const std::vector<QWidget*>& rows) {
    std::size_t first = rows_.size();
    for (QWidget* w : rows) {
        const int i = rowIndex(w);
        if (i < 0) continue;
        if (!w->isHidden()) settleLayouts(w);
        rows_[static_cast<std::size_t>(i)].height = -1;
        first = std::min(first, static_cast<std::size_t>(i));
    }
    if (first == rows_.size()) return;
    if (changed_) first = std::min(first, changedFrom_);
    changed_ = false;
    placeFrom(first);
}

void RowColumn::setFooter(QWidget* footer) {
    if (footer && footer->parentWidget() != this) footer->setParent(this);
    footer_ = Row{footer, QPointer<QWidget>(footer), -1, 0, 0};
    if (footer) footer->show();
    placeFrom(rows_.size());
}

void RowColumn::settleLayouts(QWidget* row) {
    // Being shown polished the new row and invalidated its layouts, which
    // would settle over several posted layout requests, each asking for the
    // row to be measured again. Run them now, innermost first (a reversed
    // pre-order puts every widget after the ones inside it), so that the row
    // is measured once; the requests left in the queue have nothing to do.
    const QList<QWidget*> inside = row->findChildren<QWidget*>();
    for (auto it = inside.crbegin(); it != inside.crend(); ++it) {
        if (QLayout* layout = (*it)->layout()) layout->activate();
    }
    if (QLayout* layout = row->layout()) layout->activate();
    QCoreApplication::removePostedEvents(row, QEvent::LayoutRequest);
}

int RowColumn::rowIndex(const QObject* widget) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].raw == widget) return static_cast<int>(i);
    }
    return -1;
}

void RowColumn::markChanged(std::size_t index) {
    if (!changed_ || index < changedFrom_) changedFrom_ = index;
    changed_ = true;
    if (!passPosted_) {
        passPosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
}

void RowColumn::measure(Row& row, bool counted) {
    QWidget* w = row.widget;
    if (!w || w->isHidden()) {
        row.height = 0;
        row.minWidth = 0;
        return;
    }
    const QSize hint = w->sizeHint();
    const QSize minHint = w->minimumSizeHint();
    int h = -1;
    if (w->hasHeightForWidth()) h = w->heightForWidth(std::clamp(width(), w->minimumWidth(), w->maximumWidth()));
    if (h < 0) h = std::max(hint.height(), minHint.height());
    row.height = std::clamp(h, w->minimumHeight(), w->maximumHeight());
    row.minWidth = w->minimumWidth() > 0 ? w->minimumWidth() : std::max(0, minHint.width());
    if (counted) ++rowsMeasured_;
}

void RowColumn::placeFrom(std::size_t first) {
    first = std::min(first, rows_.size());
    int y = first > 0 ? rows_[first - 1].top + rows_[first - 1].height : 0;
    placing_ = true;
    const auto place = [&](Row& row) {
        row.top = y;
        if (!row.widget || row.widget->isHidden()) return;
        const QRect at(0, y, width(), row.height);
        if (row.widget->geometry() != at) row.widget->setGeometry(at);
        y += row.height;
    };
    for (std::size_t i = first; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        if (row.height < 0) measure(row, true);
        place(row);
    }
    measure(footer_, false);
    place(footer_);
    placing_ = false;
    int minWidth = footer_.minWidth;
    for (const Row& row : rows_) minWidth = std::max(minWidth, row.minWidth);
    if (y != contentHeight_ || minWidth != minWidth_) {
        contentHeight_ = y;
        minWidth_ = minWidth;
        updateGeometry();
        // Grown at once rather than through the posted request, which a
        // frame already due would come before: a scroll area around the
        // column hears of the resize and takes the new height into its range
        // before that frame.
        if (isVisible() && height() < contentHeight_) resize(width(), contentHeight_);
    }
}

QSize RowColumn::sizeHint() const { return {minWidth_, contentHeight_}; }

QSize RowColumn::minimumSizeHint() const { return {minWidth_, contentHeight_}; }

bool RowColumn::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::LayoutRequest: {
        // A row's own layout asked to run again (seen by the filter), or a
        // row or the footer told its parent its size may have changed.
        passPosted_ = false;
        const std::size_t from = changed_ ? changedFrom_ : rows_.size();
        changed_ = false;
        placeFrom(from);
        return true;
    }
    case QEvent::ChildRemoved: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child == footer_.raw) {
            footer_ = {};
            markChanged(rows_.size());
        } else if (const int i = rowIndex(child); i >= 0) {
            rows_.erase(rows_.begin() + i);
            markChanged(static_cast<std::size_t>(i));
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

bool RowColumn::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (!placing_) {
            if (const int i = rowIndex(watched); i >= 0) {
                rows_[static_cast<std::size_t>(i)].height = -1;
                markChanged(static_cast<std::size_t>(i));
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void RowColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size().width() == event->oldSize().width()) return;
    // Word-wrapped rows change height with the width: every row again.
    for (Row& row : rows_) row.height = -1;
    changed_ = false;
    placeFrom(0);
}

}  // namespace zt_widgets
