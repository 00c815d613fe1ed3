#include "rodi/app/ui/customer/list/customer_list_view.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/customer/list/customer_tile.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

CustomerListView::CustomerListView(GetCustomersCubit* customers, zt_core::SingleSelectionCubit<qint64>* selection,
                                   std::function<void(qint64)> onTap, QWidget* parent)
    : QWidget(parent), customers_(customers), selection_(selection), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("customerListView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    badge_ = new QLabel(this);
    badge_->setObjectName(QStringLiteral("customerCountBadge"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setStyleSheet(QStringLiteral("background: #E4F4FF; border-radius: 10px; padding: 2px 10px;"));
    badge_->hide();
    column->addWidget(badge_, 0, Qt::AlignHCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("customerList"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    host_ = new QWidget;
    rows_ = new QVBoxLayout(host_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(8);
    moreRow_ = new QLabel(QStringLiteral("Loading…"), host_);
    moreRow_->setObjectName(QStringLiteral("customerListMore"));
    moreRow_->setAlignment(Qt::AlignCenter);
    moreRow_->hide();
    status_ = new QLabel(host_);
    status_->setObjectName(QStringLiteral("customerListStatus"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    rows_->addWidget(moreRow_);
    rows_->addWidget(status_, 1);
    rows_->addStretch(1);
    scroll_->setWidget(host_);
    column->addWidget(scroll_, 1);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &CustomerListView::onScrolled);
    // A range that shrinks (the progress row going) pulls the offset to the
    // new end: that is no scroll of the cashier's and reads no page.
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        rangeMoving_ = true;
        QTimer::singleShot(0, this, [this] { rangeMoving_ = false; });
    });
    // A view that grows (the window laid out, made taller) may now show every row.
    scroll_->viewport()->installEventFilter(this);
    connect(customers_, &zt_core::StateNotifier::stateChanged, this, &CustomerListView::render);
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, &CustomerListView::markSelection);
    render();
}

QString CustomerListView::badgeText() const { return badge_->isHidden() ? QString() : badge_->text(); }

void CustomerListView::clearTiles() {
    for (CustomerTile* tile : tiles_) {
        tile->hide();
        tile->deleteLater();
    }
    tiles_.clear();
    tileIds_.clear();
}

void CustomerListView::render() {
    const GetCustomersState& state = customers_->state();
    const GetCustomersResult* shown = nullptr;
    if (const auto* more = std::get_if<GetCustomersLoadingMore>(&state)) shown = more;
    else if (const auto* result = std::get_if<GetCustomersResult>(&state)) shown = result;
    badge_->setVisible(shown != nullptr);
    moreRow_->setVisible(std::holds_alternative<GetCustomersLoadingMore>(state));
    if (!shown || shown->customers.empty()) {
        clearTiles();
        if (const auto* error = std::get_if<GetCustomersError>(&state)) status_->setText(error->message);
        else if (shown) status_->setText(zt_widgets::textsOf(this)->no_customers());
        else status_->setText(QStringLiteral("Loading…"));
        status_->setObjectName(std::holds_alternative<GetCustomersError>(state) ? QStringLiteral("customerListError")
                               : shown ? QStringLiteral("noCustomers")
                                       : QStringLiteral("customerListProgress"));
        status_->show();
        if (shown) badge_->setText(QStringLiteral("0/%1").arg(shown->totalCount));
        return;
    }
    status_->hide();
    badge_->setText(QStringLiteral("%1/%2").arg(shown->customers.size()).arg(shown->totalCount));
    // A page appended keeps the tiles already shown; any other change (a
    // customer put on top, a fresh first page) lays the list out anew.
    const auto& customers = shown->customers;
    bool prefix = tileIds_.size() <= customers.size();
    for (std::size_t i = 0; prefix && i < tileIds_.size(); ++i) prefix = tileIds_[i] == customers[i].customerID;
    if (!prefix) clearTiles();
    const std::optional<qint64> chosen = selection_->state().selected;
    QPointer<CustomerListView> self(this);
    for (std::size_t i = tiles_.size(); i < customers.size(); ++i) {
        const qint64 id = customers[i].customerID;
        auto* tile = new CustomerTile(
            customers[i], [self, id] { if (self && self->onTap_) self->onTap_(id); }, chosen && *chosen == id, host_);
        // A narrow list wraps the tile's texts; the tile keeps its full height
        // rather than being squeezed into the view.
        tile->setMinimumHeight(tile->sizeHint().height());
        rows_->insertWidget(static_cast<int>(tiles_.size()), tile);
        tiles_.push_back(tile);
        tileIds_.push_back(id);
        ++tilesMade_;
    }
    if (std::holds_alternative<GetCustomersResult>(state)) {
        QTimer::singleShot(0, this, &CustomerListView::fillViewport);
    }
}

void CustomerListView::markSelection() {
    const std::optional<qint64> chosen = selection_->state().selected;
    for (std::size_t i = 0; i < tiles_.size(); ++i) tiles_[i]->setSelected(chosen && *chosen == tileIds_[i]);
}

void CustomerListView::onScrolled(int value) {
    if (rangeMoving_) return;
    const int end = scroll_->verticalScrollBar()->maximum();
    if (end > 0 && value == end) customers_->loadMore();
}

void CustomerListView::fillViewport() {
    // The rows' own height against the view's, so a list not yet laid out
    // counts right; loadMore knows when there is nothing more.
    if (!isVisible() || tiles_.empty() || !std::holds_alternative<GetCustomersResult>(customers_->state())) return;
    QLayout* rows = host_->layout();
    const int needed = rows->hasHeightForWidth() ? rows->totalHeightForWidth(scroll_->viewport()->width())
                                                 : host_->sizeHint().height();
    if (needed <= scroll_->viewport()->height()) customers_->loadMore();
}

bool CustomerListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        QTimer::singleShot(0, this, &CustomerListView::fillViewport);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace rodi

#include "moc_customer_list_view.cpp"
