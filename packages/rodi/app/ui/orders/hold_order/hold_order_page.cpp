/*
 * Shows the held orders as a searchable list, with the chosen one beside it on a large window. The
 * holder's result, narrowed by order type, fills loaded_; the search narrows that to shown_, and
 * the tiles are rebuilt from shown_. Taps and arrow keys only change the selection, whose listener
 * redraws list and detail, while Delete and Enter start the coroutines shared with the detail. The
 * holder may belong to the opener, so its states can also come from actions taken on a detail page
 * above this one.
 */
#include "rodi/app/ui/orders/hold_order/hold_order_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "rodi/app/ui/orders/hold_order/hold_order_detail_page.h"
#include "rodi/app/ui/orders/hold_order/hold_order_tile.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kHoldOrderPageTag = QStringLiteral("HoldOrderPage");

}  // namespace

HoldOrderBloc* HoldOrderPage::bloc() const { return bloc_; }

// Waits for the list to close and then asks for the count again, since orders may have been
// deleted or billed meanwhile. The holder is tested first because it can be destroyed during that
// wait.
QCoro::Task<void> viewHeldOrders(QWidget* context, QPointer<HoldOrderBloc> bloc,
                                 std::optional<QString> currentHoldOrderId, std::optional<QString> orderTypeFilter) {
    co_await HoldOrderPage::navigate(context, bloc, std::move(currentHoldOrderId), std::move(orderTypeFilter));
    if (bloc) bloc->add(GetHoldOrderCount{});
}

QCoro::Task<void> HoldOrderPage::navigate(QWidget* context, HoldOrderBloc* bloc,
                                          std::optional<QString> currentHoldOrderId,
                                          std::optional<QString> orderTypeFilter, bool replace) {
    zt_core::PushOptions push;
    push.replace = replace;
    push.routeName = QStringLiteral("/hold-orders");
    co_await zt_core::AppNavigator::push(
        context, withBlocProvider(bloc, std::move(currentHoldOrderId), std::move(orderTypeFilter), true), push);
}

// A null holder is what makes the page create one of its own; there is no separate switch for it.
HoldOrderPage* HoldOrderPage::withBlocProvider(HoldOrderBloc* bloc, std::optional<QString> currentHoldOrderId,
                                               std::optional<QString> orderTypeFilter, bool showAppBar) {
    return new HoldOrderPage(bloc, bloc == nullptr, std::move(currentHoldOrderId), std::move(orderTypeFilter),
                             showAppBar);
}

// Takes the list by value and moves the matches out of that copy, so the holder's state is
// untouched, and their order is kept. No filter returns everything; an empty string is still a
// filter and keeps only orders whose type is empty. For types X, Y, X the filter X keeps the first
// and the third.
std::vector<zt_core::HoldOrder> HoldOrderPage::byType(std::vector<zt_core::HoldOrder> orders,
                                                      const std::optional<QString>& filter) {
    if (!filter) return orders;
    std::vector<zt_core::HoldOrder> kept;
    for (zt_core::HoldOrder& order : orders) {
        if (order.orderType == *filter) kept.push_back(std::move(order));
    }
    return kept;
}

HoldOrderPage::HoldOrderPage(HoldOrderBloc* bloc, bool ownsBloc, std::optional<QString> currentHoldOrderId,
                             std::optional<QString> orderTypeFilter, bool showAppBar, QWidget* parent)
    : QWidget(parent),
      currentHoldOrderId_(std::move(currentHoldOrderId)),
      orderTypeFilter_(std::move(orderTypeFilter)),
      showAppBar_(showAppBar) {
    setObjectName(QStringLiteral("heldOrdersPage"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // The opener's holder is shared and outlives the page; a page's own dies with it.
    bloc_ = ownsBloc ? new HoldOrderBloc({}, this) : bloc;
    holdOrderSelection_ = new zt_core::SingleSelectionCubit<zt_core::HoldOrder>(std::nullopt, this);
    const auto texts = zt_widgets::textsOf(this);

    auto* listPane = new QWidget;
    listPane->setObjectName(QStringLiteral("heldOrdersListPane"));
    auto* column = new QVBoxLayout(listPane);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    zt_widgets::SearchFieldOptions options;
    options.showClear = true;
    options.maxLength = 40;
    options.onChanged = [this](const QString& text) {
        // Compared after trimming, so typing a space at either end does not rebuild the tiles.
        const QString trimmed = text.trimmed();
        if (trimmed == searchText_) return;
        searchText_ = trimmed;
        renderList();
    };
    searchField_ = new zt_widgets::SearchField(options, listPane);
    searchField_->setObjectName(QStringLiteral("heldOrdersSearch"));
    column->addWidget(searchField_);
    message_ = new QLabel(listPane);
    message_->setObjectName(QStringLiteral("heldOrdersMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    // Message and scroll area have the same stretch and take turns: showMessage and renderList
    // make one visible and hide the other.
    column->addWidget(message_, 1);
    listScroll_ = new QScrollArea(listPane);
    listScroll_->setObjectName(QStringLiteral("heldOrdersList"));
    listScroll_->setWidgetResizable(true);
    listScroll_->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(8);
    listScroll_->setWidget(content);
    column->addWidget(listScroll_, 1);

    auto* detailPane = new QWidget;
    detailPane->setObjectName(QStringLiteral("heldOrdersDetailPane"));
    detailSlot_ = new QVBoxLayout(detailPane);
    detailSlot_->setContentsMargins(0, 0, 0, 0);

    QWidget* appBar = showAppBar_ ? new zt_widgets::ActionAppBar(texts->sales_on_hold(), {}, true) : nullptr;
    if (appBar) appBar->setObjectName(QStringLiteral("heldOrdersAppBar"));
    scaffold_ = new zt_widgets::CustomAdaptiveScaffold(appBar, listPane, detailPane, 0.3, Qt::white, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold_);

    // Both listeners are connected before GetHoldOrders is added, so that an answer cannot arrive
    // unheard. Because the selection's listener draws list and detail, code that changes the
    // selection need not render.
    connect(bloc_, &zt_core::StateNotifier::stateChanged, this, [this] { onBlocState(); });
    connect(holdOrderSelection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        renderList();
        renderDetail();
    });
    renderList();
    // Also sets wasWide_, against which resizeEvent compares.
    renderDetail();
    bloc_->add(GetHoldOrders{});
}

std::optional<zt_core::HoldOrder> HoldOrderPage::selected() const { return holdOrderSelection_->state().selected; }

bool HoldOrderPage::showsDetailPane() const { return zt_core::ContextExt::isLarge(this); }

// Turns each new state of the holder into data, selection or closing. Branches that change the
// selection return early, as its listener has drawn the page by then; the rest end in renderList,
// which picks the list or a message from the same state.
void HoldOrderPage::onBlocState() {
    if (closing_ || !bloc_) return;
    const HoldOrderState& state = bloc_->state();
    if (const auto* result = std::get_if<HoldOrderResult>(&state)) {
        loaded_ = byType(result->holdOrders, orderTypeFilter_);
        // A held order may have been held again meanwhile: its restore data is read anew.
        search_.forget();
        // An existing selection is kept over a reload, and only a page without one takes the first
        // order. If the type filter leaves nothing, control goes on to renderList, which shows the
        // empty message.
        if (!loaded_.empty() && !selected()) {
            holdOrderSelection_->select(loaded_.front());  // renders
            return;
        }
    } else if (std::holds_alternative<HoldOrderDeleted>(state)) {
        // The reload that follows selects the newest remaining order.
        holdOrderSelection_->remove();
        return;
    } else if (std::holds_alternative<CreateHoldOrderBill>(state)) {
        // Set before the pop, so later states are ignored while the page closes. The app bar flag
        // stands for having been pushed: navigate passes true, and a page without the bar leaves
        // its route alone.
        closing_ = true;
        if (showAppBar_) zt_core::AppNavigator::pop(this);
        return;
    }
    renderList();
}

// Empties the layout, including the stretch at its end, which has no widget. The layout items are
// deleted by hand because takeAt gives up their ownership. Tiles go through deleteLater, since a
// tap on a tile leads here while that tile's own callback is still running; they are hidden first
// so that they do not linger on screen until then.
void HoldOrderPage::clearList() {
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

// Clears shown_ along with the tiles, so the arrow keys find nothing to move over while a message
// is displayed. The search text itself is kept and applies again once a list returns.
void HoldOrderPage::showMessage(const QString& text) {
    clearList();
    shown_.clear();
    searchField_->setVisible(false);
    listScroll_->setVisible(false);
    message_->setText(text);
    message_->setVisible(true);
}

// Rebuilds the tiles from scratch on each call, for a new state, search text or selection. A state
// that is neither a result, nor empty, nor an error counts as loading, and that includes the
// moment after a deletion.
void HoldOrderPage::renderList() {
    if (!bloc_) return;
    const auto texts = zt_widgets::textsOf(this);
    const HoldOrderState& state = bloc_->state();
    if (!std::holds_alternative<HoldOrderResult>(state)) {
        if (std::holds_alternative<NoHoldOrders>(state)) {
            showMessage(texts->no_hold_orders());
        } else if (const auto* failed = std::get_if<HoldOrderError>(&state)) {
            showMessage(failed->message);
        } else {
            showMessage(QStringLiteral("Loading\u2026"));
        }
        return;
    }
    if (loaded_.empty()) {
        showMessage(texts->no_hold_orders());
        return;
    }
    searchField_->setVisible(true);
    shown_.clear();
    // The search yields positions in loaded_, not orders. When nothing matches, the list is simply
    // empty and the search field stays visible, so the text can still be changed.
    for (const std::size_t at : search_.filter(loaded_, searchText_)) shown_.push_back(loaded_[at]);
    message_->setVisible(false);
    listScroll_->setVisible(true);
    // Read before the tiles are removed, so that a rebuild caused by a mere change of selection
    // can return to the same place.
    const int scrolled = listScroll_->verticalScrollBar()->value();
    clearList();
    const std::optional<zt_core::HoldOrder> chosen = selected();
    for (const zt_core::HoldOrder& order : shown_) {
        const bool isSelected = chosen && chosen->orderID == order.orderID;
        auto* tile = new HoldOrderTile(order, [this, order] { onTileTapped(order); }, isSelected, !orderTypeFilter_);
        list_->addWidget(tile);
    }
    // Comes after the tiles, so item i of the layout is the tile of shown_[i]; moveSelection
    // depends on that.
    list_->addStretch(1);
    listScroll_->verticalScrollBar()->setValue(scrolled);
}

// Replaces the detail body as a whole, since a body cannot change its order. On a narrow window
// the old one is removed and none is made. The old body is deleted later rather than at once,
// because one of its own buttons may have set off the change.
void HoldOrderPage::renderDetail() {
    const bool wide = showsDetailPane();
    wasWide_ = wide;
    if (detail_) {
        detail_->hide();
        detail_->deleteLater();
    }
    detail_ = nullptr;
    if (!wide) return;
    detail_ = new HoldOrderDetailBody(selected(), currentHoldOrderId_, bloc_);
    detailSlot_->addWidget(detail_);
}

void HoldOrderPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilds only when the window crosses the limit between narrow and wide, not on each step of
    // a resize.
    if (showsDetailPane() != wasWide_) renderDetail();
}

void HoldOrderPage::onTileTapped(const zt_core::HoldOrder& order) {
    if (showsDetailPane()) {
        holdOrderSelection_->select(order);
        return;
    }
    // Selecting rebuilds the tiles, and order is a reference into the tapped tile's callback. It
    // can still be used on the next line because clearList defers the deletion of that tile.
    holdOrderSelection_->select(order);
    zt_logging::runGuarded(HoldOrderDetailPage::navigate(this, currentHoldOrderId_, order, bloc_), kHoldOrderPageTag);
}

// Moves within shown_, so orders hidden by the search are skipped, and stops at the ends instead
// of wrapping. With five shown and the last chosen, a step of 1 gives clamp(5, 0, 4) = 4. If the
// chosen order is not among those shown, index stays -1 and either key picks the first. The check
// for an empty list also keeps the upper bound of the clamp from being -1.
void HoldOrderPage::moveSelection(int step) {
    if (shown_.empty()) return;
    const std::optional<zt_core::HoldOrder> chosen = selected();
    int index = -1;
    for (int i = 0; i < static_cast<int>(shown_.size()); ++i) {
        if (chosen && shown_[i].orderID == chosen->orderID) index = i;
    }
    const int next = index < 0 ? 0 : std::clamp(index + step, 0, static_cast<int>(shown_.size()) - 1);
    holdOrderSelection_->select(shown_[next]);
    // The tile is looked up after the selection, which has rebuilt the tiles; a pointer taken
    // earlier would be to one waiting for deletion.
    if (QLayoutItem* item = list_->itemAt(next); item && item->widget()) listScroll_->ensureWidgetVisible(item->widget());
}

void HoldOrderPage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveSelection(event->key() == Qt::Key_Up ? -1 : 1);
        // The keys that act on the selection (Delete, Enter) belong to the
        // list from here, no longer to the search text.
        setFocus();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const std::optional<zt_core::HoldOrder> chosen = selected()) {
            // The page itself is the context and has no "holdOrderList" property, so a billing
            // screen opened from here takes this page's place.
            zt_logging::runGuarded(HoldOrderActions::createBill(this, bloc_, currentHoldOrderId_, *chosen),
                                   kHoldOrderPageTag);
        }
        return;
    case Qt::Key_Delete:
        if (const std::optional<zt_core::HoldOrder> chosen = selected()) {
            zt_logging::runGuarded(HoldOrderActions::deleteHoldOrder(this, bloc_, *chosen), kHoldOrderPageTag);
        }
        return;
    case Qt::Key_Escape:
        // Only a page with its app bar closes on Escape. Otherwise the key goes on to the base
        // class, and from there to the parent widget.
        if (showAppBar_) {
            zt_core::AppNavigator::pop(this);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace rodi

#include "moc_hold_order_page.cpp"
