#include "rodi/app/ui/catalog/catalog_name_list_page.h"

#include <algorithm>

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/catalog/catalog_section_frame.h"
#include "rodi/app/ui/catalog/catalog_texts.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

constexpr int kNameRowHeight = 48;
constexpr int kNameSpinnerRole = Qt::UserRole + 1;

}  // namespace

// The names shown and, while the next page is read, one row more for its spinner.
class CatalogNameListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // A next page only adds rows after those shown: they are inserted, not
    // reset, so the current row and the scroll stay where the user left them
    // (a reset would send the next arrow key back to the first row).
    void show(QStringList names, bool spinner) {
        const qsizetype kept = names_.size();
        if (names.size() < kept || !std::equal(names_.begin(), names_.end(), names.begin())) {
            beginResetModel();
            names_ = std::move(names);
            spinner_ = spinner;
            endResetModel();
            return;
        }
        const int first = static_cast<int>(kept);
        if (spinner_) {
            beginRemoveRows({}, first, first);
            spinner_ = false;
            endRemoveRows();
        }
        if (names.size() > kept) {
            beginInsertRows({}, first, static_cast<int>(names.size()) - 1);
            names_ = std::move(names);
            endInsertRows();
        }
        if (spinner) {
            const int row = static_cast<int>(names_.size());
            beginInsertRows({}, row, row);
            spinner_ = true;
            endInsertRows();
        }
    }
    const QStringList& names() const { return names_; }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(names_.size()) + (spinner_ ? 1 : 0);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const bool spinnerRow = index.row() >= names_.size();
        if (role == kNameSpinnerRole) return spinnerRow;
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return spinnerRow ? QVariant() : names_[index.row()];
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (index.isValid() && index.row() >= names_.size()) return Qt::NoItemFlags;
        return QAbstractListModel::flags(index);
    }

private:
    QStringList names_;
    bool spinner_ = false;
};

namespace {

// A name on a white tile, a dotted line under every tile but the last; the
// spinner row draws a still arc (the row lasts one read).
class NameTileDelegate : public QStyledItemDelegate {
public:
    NameTileDelegate(int radius, QObject* parent) : QStyledItemDelegate(parent), radius_(radius) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {1, kNameRowHeight};  // a row spans the view, whatever its hint
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect tile = option.rect.adjusted(4, 2, -4, -2);
        const bool current = option.state & QStyle::State_HasFocus;
        painter->setPen(current ? QPen(QColor(0x2A, 0x6A, 0xB4), 2) : Qt::NoPen);
        painter->setBrush(option.state & QStyle::State_MouseOver ? QColor(0xF0, 0xF9, 0xFF) : QColor(Qt::white));
        painter->drawRoundedRect(tile, radius_, radius_);
        if (index.data(kNameSpinnerRole).toBool()) {
            const QRect arc(option.rect.center() - QPoint(9, 9), QSize(18, 18));
            painter->setPen(QPen(QColor(0x2A, 0x6A, 0xB4), 3));
            painter->drawArc(arc, 90 * 16, 270 * 16);
        } else {
            QFont font = option.font;
            font.setPixelSize(14);
            font.setWeight(QFont::Medium);
            painter->setFont(font);
            painter->setPen(QColor(catalog_ui::kDark));
            const QRect text = tile.adjusted(12, 0, -12, 0);
            painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                              painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        }
        if (index.row() + 1 < index.model()->rowCount()) {
            QPen dots(QColor(0x9E, 0x9E, 0x9E), 1, Qt::CustomDashLine);
            dots.setDashPattern({3, 2});
            painter->setPen(dots);
            const int y = option.rect.bottom();
            painter->drawLine(option.rect.left() + 8, y, option.rect.right() - 8, y);
        }
        painter->restore();
    }

private:
    int radius_;
};

// As tall as its rows: in a column with room to spare it takes just that and
// stays at the top; where the area ends it shrinks and scrolls.
class ShrinkWrappedList : public QListView {
public:
    using QListView::QListView;
    QSize sizeHint() const override {
        const int rows = model() ? model()->rowCount() : 0;
        return {QListView::sizeHint().width(), rows * kNameRowHeight + 2 * frameWidth()};
    }
};

}  // namespace

CatalogNameListPage::CatalogNameListPage(const QString& title, Hooks hooks, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)) {
    setObjectName(hooks_.objectPrefix + QStringLiteral("CatalogPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    frame_ = new CatalogSectionFrame(title, this);
    column->addWidget(frame_);

    loadedView_ = new QWidget;
    loadedView_->setObjectName(hooks_.objectPrefix + QStringLiteral("Loaded"));
    auto* loadedColumn = new QVBoxLayout(loadedView_);
    loadedColumn->setContentsMargins(12, 16, 12, 12);
    card_ = new QWidget(loadedView_);
    card_->setObjectName(hooks_.objectPrefix + QStringLiteral("Card"));
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; border-radius: 12px; }").arg(card_->objectName()));
    auto* cardColumn = new QVBoxLayout(card_);
    cardColumn->setContentsMargins(4, 8, 4, 8);
    cardColumn->setSpacing(4);
    badge_ = catalog_ui::text(QString(), 12, 700, QColor(0x73, 0x74, 0x91), card_);
    badge_->setObjectName(hooks_.objectPrefix + QStringLiteral("Badge"));
    badge_->setAlignment(Qt::AlignHCenter);
    cardColumn->addWidget(badge_);
    model_ = new CatalogNameListModel(this);
    list_ = new ShrinkWrappedList(card_);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setObjectName(hooks_.objectPrefix + QStringLiteral("List"));
    list_->setModel(model_);
    list_->setItemDelegate(new NameTileDelegate(hooks_.tileRadius, list_));
    list_->setUniformItemSizes(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    list_->setStyleSheet(QStringLiteral("QListView { background: white; border: none; }"));
    list_->installEventFilter(this);
    cardColumn->addWidget(list_);
    loadedColumn->addWidget(card_);
    empty_ = zt_widgets::CommonStates::empty(hooks_.emptyMessage, loadedView_);
    empty_->setObjectName(hooks_.objectPrefix + QStringLiteral("Empty"));
    loadedColumn->addWidget(empty_, 1);
    loadedColumn->addStretch(1);

    QPointer<CatalogNameListPage> self(this);
    connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < model_->names().size()) openRow(index.row());
    });
    CatalogSectionFrame::followListEnd(
        list_, [self] { return self && self->hooks_.hasMore(); },
        [self] {
            if (self) self->hooks_.loadMore();
        });
    connect(frame_->searchText(), &zt_widgets::ObservableText::changed, this, [self] {
        if (self) self->hooks_.filter(self->frame_->searchText()->value().value_or(QString()));
    });
    connect(hooks_.holder, &zt_core::StateNotifier::stateChanged, this, &CatalogNameListPage::render);
    render();
    // The first page is asked once the page stands: until then it says "Please wait...".
    QTimer::singleShot(0, this, [self] {
        if (self) self->hooks_.loadFirst();
    });
}

CatalogNameListPage::~CatalogNameListPage() {
    // The loaded view may stand outside the frame while another state shows.
    if (loadedView_ && !loadedView_->parent()) delete loadedView_;
}

QStringList CatalogNameListPage::shownNames() const { return model_->names(); }

void CatalogNameListPage::render() {
    const NameListShown shown = hooks_.shown();
    const auto t = zt_widgets::textsOf(this);
    if (shown.kind == NameListShown::Loaded || shown.kind == NameListShown::LoadingMore) {
        if (frame_->body() != loadedView_) frame_->setBody(loadedView_);
        const bool empty = shown.names.isEmpty();
        model_->show(shown.names, shown.kind == NameListShown::LoadingMore);
        badge_->setText(QStringLiteral("%1/%2").arg(shown.names.size()).arg(shown.total));
        card_->setVisible(!empty);
        empty_->setVisible(empty);
        fitList();
        // A list that does not fill its view cannot be scrolled to its end,
        // and its empty scroll range does not change with the next rows
        // either: the next page is asked after each load while it is short.
        if (shown.kind == NameListShown::Loaded && !empty) {
            QPointer<CatalogNameListPage> self(this);
            QTimer::singleShot(0, this, [self] {
                if (!self || !self->list_->isVisible()) return;
                // The view lays its rows out on a timer of its own, which may
                // not have run yet: a range read before it is 0 for any list.
                self->list_->doItemsLayout();
                if (self->list_->verticalScrollBar()->maximum() == 0 && self->hooks_.hasMore()) self->hooks_.loadMore();
            });
        }
        return;
    }
    // The loaded view is kept out of the frame, not deleted, while another state shows.
    if (frame_->body() == loadedView_) {
        loadedView_->hide();
        loadedView_->setParent(nullptr);
    }
    QWidget* view = nullptr;
    if (shown.kind == NameListShown::Loading) {
        view = zt_widgets::CommonStates::loading();
        view->setObjectName(hooks_.objectPrefix + QStringLiteral("Loading"));
    } else if (shown.kind == NameListShown::Failed) {
        view = catalog_ui::centred(t->error_message(shown.message), hooks_.objectPrefix + QStringLiteral("Error"), nullptr);
    } else {
        view = catalog_ui::centred(t->please_wait(), hooks_.objectPrefix + QStringLiteral("Wait"), nullptr);
    }
    frame_->setBody(view);
}

void CatalogNameListPage::fitList() { list_->updateGeometry(); }

QCoro::Task<QVariant> CatalogNameListPage::nothingOpened() { co_return QVariant(); }

void CatalogNameListPage::openRow(int row) {
    if (detailOpen_) return;
    zt_logging::runGuarded(openUntilClosed(row), QStringLiteral("CatalogNameListPage"));
}

QCoro::Task<void> CatalogNameListPage::openUntilClosed(int row) {
    QPointer<CatalogNameListPage> self(this);
    detailOpen_ = true;
    try {
        auto opening = hooks_.open(row);
        co_await std::move(opening);
    } catch (...) {
        if (self) self->detailOpen_ = false;
        throw;
    }
    if (self) self->detailOpen_ = false;
}

bool CatalogNameListPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::FocusIn && !list_->currentIndex().isValid() && model_->rowCount() > 0)
        list_->setCurrentIndex(model_->index(0));
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex current = list_->currentIndex();
            if (current.isValid() && current.row() < model_->names().size()) openRow(current.row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace rodi

#include "moc_catalog_name_list_page.cpp"
