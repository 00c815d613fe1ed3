#include "zt_widgets/textfields/search_field.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>

#include "zt_core/widgets/debouncer.h"
#include "zt_core/widgets/input_formatters_validator.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

namespace {
QIcon searchFieldIcon(const QString& name, int size) {
    auto* icon = widgetIcon(name, size, size);
    const QIcon out(QPixmap::fromImage(icon->image()));
    delete icon;
    return out;
}
}  // namespace

SearchField::SearchField(SearchFieldOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("searchField"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("searchInput"));
    field_->setPlaceholderText(options_.hint.isEmpty() ? textsOf(parent)->search() : options_.hint);
    zt_core::InputFormatters formatters;
    if (options_.maxLength) formatters.push_back(std::make_shared<zt_core::LengthLimitingInputFormatter>(*options_.maxLength));
    for (const auto& f : options_.formatters) formatters.push_back(f);
    if (!formatters.empty()) field_->setValidator(new zt_core::InputFormattersValidator(std::move(formatters), field_));
    if (!options_.plainLook) {
        field_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #D1D5DB; border-radius: 12px; padding: 10px 6px;"
                                             " background: white; color: #161747; }"
                                             " QLineEdit:focus { border-color: #2A6AB4; }"));
        field_->addAction(searchFieldIcon(QStringLiteral("search"), 20), QLineEdit::LeadingPosition);
        if (options_.showClear) {
            clear_ = field_->addAction(searchFieldIcon(QStringLiteral("close_small"), 16), QLineEdit::TrailingPosition);
            clear_->setObjectName(QStringLiteral("searchClear"));
            clear_->setVisible(false);
            connect(clear_, &QAction::triggered, this, [this] {
                field_->clear();
                if (options_.onChanged) options_.onChanged(QString());
                field_->setFocus();
            });
        }
    }
    // The clear button follows the text, whoever changed it.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (clear_) clear_->setVisible(!text.isEmpty());
    });
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { onTextEdited(text); });
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        hideSuggestions();
        if (options_.onSubmitted) options_.onSubmitted(field_->text());
    });
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (controller_) controller_->setValue(text);
    });
    if (options_.controller) {
        setController(options_.controller);
    } else {
        controller_ = new ObservableText(QString(), this);
        ownsController_ = true;
        linkController();
    }
    row->addWidget(field_, 1);
    if (options_.showFilter) row->addWidget(filterButton(options_.onFilter, this));
    if (options_.showScan) row->addWidget(scanButton(options_.onScan, this));
}

SearchField::~SearchField() {
    if (watchesPresses_) qApp->removeEventFilter(this);
    // The list belongs to the window, which may outlive the field by long.
    delete suggestions_.data();
}

void SearchField::hideEvent(QHideEvent* event) {
    hideSuggestions();
    QWidget::hideEvent(event);
}

void SearchField::hideSuggestions() {
    if (watchesPresses_) {
        qApp->removeEventFilter(this);
        watchesPresses_ = false;
    }
    if (suggestions_) suggestions_->hide();
}

void SearchField::setController(ObservableText* controller) {
    if (!controller || controller == controller_) return;
    disconnect(controllerLink_);
    if (ownsController_) delete controller_;
    controller_ = controller;
    ownsController_ = false;
    linkController();
}

void SearchField::linkController() {
    const auto show = [this] {
        const QString text = controller_->value().value_or(QString());
        if (field_->text() != text) field_->setText(text);
    };
    show();
    controllerLink_ = connect(controller_, &ObservableText::changed, this, show);
    // A caller's text that goes first must not be written to afterwards.
    connect(controller_, &QObject::destroyed, this, [this, gone = controller_] {
        if (controller_ == gone) controller_ = nullptr;
    });
}

void SearchField::choose(QListWidgetItem* item) {
    // A click can also activate the row: the first of the two chooses.
    if (!suggestions_ || !suggestions_->isVisible() || !item) return;
    const QVariant value = item->data(Qt::UserRole);
    hideSuggestions();
    if (suggestions_->hasFocus() || QApplication::focusWidget() == nullptr) field_->setFocus(Qt::OtherFocusReason);
    if (value.isValid() && options_.typeAhead->onSelected) options_.typeAhead->onSelected(value);
}

bool SearchField::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) && watched->isWidgetType() &&
        suggestions_ && suggestions_->isVisible()) {
        auto* target = static_cast<QWidget*>(watched);
        const bool inside = target == this || isAncestorOf(target) || target == suggestions_ ||
                            suggestions_->isAncestorOf(target);
        // Closed, never taken: the press goes on to what it was aimed at.
        if (!inside) hideSuggestions();
        return false;
    }
    if (event->type() != QEvent::KeyPress || !suggestions_ || !suggestions_->isVisible()) {
        return QWidget::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == field_ && key == Qt::Key_Down && suggestions_->count() > 0) {
        suggestions_->setFocus(Qt::OtherFocusReason);
        suggestions_->setCurrentRow(0);
        return true;
    }
    // Characters typed while the keys stand in the list go on into the field:
    // more of the search, or a scanner's code whose Enter then ends the
    // code in the field instead of choosing the row the keys were on.
    if (watched == suggestions_ && !static_cast<QKeyEvent*>(event)->text().isEmpty() &&
        static_cast<QKeyEvent*>(event)->text().front().isPrint()) {
        field_->setFocus(Qt::OtherFocusReason);
        const auto* pressed = static_cast<QKeyEvent*>(event);
        QKeyEvent typed(QEvent::KeyPress, pressed->key(), pressed->modifiers(), pressed->text(), pressed->isAutoRepeat(),
                        static_cast<quint16>(pressed->count()));
        QCoreApplication::sendEvent(field_, &typed);
        return true;
    }
    if (watched == suggestions_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        choose(suggestions_->currentItem());
        field_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == Qt::Key_Escape && (watched == field_ || watched == suggestions_)) {
        hideSuggestions();
        field_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchField::onTextEdited(const QString& text) {
    if (options_.onChanged) options_.onChanged(text);
    if (!options_.typeAhead) return;
    const int generation = ++pauseGeneration_;
    QPointer<SearchField> self(this);
    uiTimers().singleShot(this, options_.typeAhead->pauseMs, [self, generation, text] {
        if (self && self->pauseGeneration_ == generation) self->requestSuggestions(text);
    });
}

void SearchField::requestSuggestions(const QString& query) {
    const TypeAheadParam& param = *options_.typeAhead;
    const int generation = ++requestGeneration_;
    if (query.trimmed().size() < param.minQueryLength || !param.suggestionsCallback) {
        showSuggestions({});
        return;
    }
    QCoro::Task<QVariantList> search = param.suggestionsCallback(query);
    if (param.debouncer) search = param.debouncer->runAsync(std::move(search));
    // Only the answer to the latest request is shown, and only while the
    // field still holds what was asked: a scanner's keys taken back from the
    // field leave no list of what they matched.
    QCoro::connect(std::move(search), this, [this, generation, query](const QVariantList& values) {
        if (generation != requestGeneration_) return;
        if (field_->text() != query) {
            hideSuggestions();
            return;
        }
        showSuggestions(values);
    });
}

void SearchField::showSuggestions(const QVariantList& values) {
    const TypeAheadParam& param = *options_.typeAhead;
    // An answer that comes once the field's page is covered or left is not
    // shown over the page in front.
    if (!field_->isVisible() || (values.isEmpty() && (param.hideOnEmpty || !param.emptyBuilder))) {
        hideSuggestions();
        return;
    }
    QWidget* window = this->window();
    if (!suggestions_) {
        suggestions_ = new QListWidget(window);
        suggestions_->setObjectName(QStringLiteral("searchSuggestions"));
        suggestions_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        suggestions_->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #D1D5DB;"
                                                   " border-radius: 12px; }"));
        connect(suggestions_, &QListWidget::itemClicked, this, &SearchField::choose);
        connect(suggestions_, &QListWidget::itemActivated, this, &SearchField::choose);
        connect(suggestions_->verticalScrollBar(), &QScrollBar::valueChanged, this, &SearchField::makeRowsInView);
        suggestions_->installEventFilter(this);
    }
    suggestions_->clear();
    if (values.isEmpty()) {
        auto* item = new QListWidgetItem(suggestions_);
        QWidget* empty = param.emptyBuilder();
        item->setSizeHint(empty->sizeHint());
        suggestions_->setItemWidget(item, empty);
    }
    const bool inView = param.rowsMadeInView && param.itemBuilder;
    QSize rowSize;
    for (const QVariant& value : values) {
        auto* item = new QListWidgetItem(suggestions_);
        item->setData(Qt::UserRole, value);
        if (inView && rowSize.isValid()) {
            item->setSizeHint(rowSize);
        } else if (param.itemBuilder) {
            QWidget* view = makeRow(value);
            item->setSizeHint(view->sizeHint());
            suggestions_->setItemWidget(item, view);
            rowSize = view->sizeHint();
        } else {
            item->setText(value.toString());
        }
    }
    placeSuggestions();
    suggestions_->show();
    suggestions_->raise();
    if (inView) {
        // The rows' places now, so that the rows in view are known at once.
        suggestions_->doItemsLayout();
        makeRowsInView();
    }
    if (!watchesPresses_) {
        qApp->installEventFilter(this);
        watchesPresses_ = true;
    }
}

QWidget* SearchField::makeRow(const QVariant& value) {
    QWidget* row = options_.typeAhead->itemBuilder(value);
    // The list keeps the keys: a row that took the focus when the keys made
    // it current (a tile that answers Enter itself) would take Enter from
    // the list, and the row reached would not be chosen.
    row->setFocusPolicy(Qt::NoFocus);
    return row;
}

void SearchField::makeRowsInView() {
    if (!suggestions_ || !options_.typeAhead || !options_.typeAhead->rowsMadeInView || !options_.typeAhead->itemBuilder)
        return;
    const QRect view = suggestions_->viewport()->rect();
    const QModelIndex top = suggestions_->indexAt(view.topLeft());
    if (!top.isValid()) return;
    bool made = false;
    for (int row = top.row(); row < suggestions_->count(); ++row) {
        QListWidgetItem* item = suggestions_->item(row);
        if (!suggestions_->visualItemRect(item).intersects(view)) break;
        if (suggestions_->itemWidget(item)) continue;
        QWidget* shown = makeRow(item->data(Qt::UserRole));
        item->setSizeHint(QSize(shown->sizeHint().width(), item->sizeHint().height()));
        suggestions_->setItemWidget(item, shown);
        made = true;
    }
    // A longer name made now may need a wider list.
    if (made) placeSuggestions();
}

void SearchField::placeSuggestions() {
    QWidget* window = this->window();
    const QPoint below = field_->mapTo(window, QPoint(0, field_->height() + 4));
    const int content = suggestions_->sizeHintForRow(0) * static_cast<int>(suggestions_->count()) + 12;
    const int height = std::min(320, content);
    // As wide as the field, or as its widest row where that is wider (the
    // add-customer row with its shortcut badge beside a narrow cart field),
    // so that no row is cut or scrolled sideways; kept inside the window,
    // moved to the left where it would leave it.
    int width = suggestions_->sizeHintForColumn(0) + 2 * suggestions_->frameWidth();
    if (content > height) width += suggestions_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, suggestions_);
    width = std::min(std::max(width, field_->width()), window->width());
    const int x = std::max(0, std::min(below.x(), window->width() - width));
    suggestions_->setGeometry(x, below.y(), width, std::max(height, 40));
}

}  // namespace zt_widgets

#include "moc_search_field.cpp"
