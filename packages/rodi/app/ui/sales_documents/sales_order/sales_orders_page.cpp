/*
 * Builds the page that lists a date range's sales orders and shows the chosen one. The cubit holds
 * the range, the load status and the orders; its state changes run render(), which updates the
 * range button and lets renderList() and renderDetail() rebuild only what no longer fits. A click
 * on a row and a pick from the search both end in open(), which shows the detail beside the list
 * or pushes a page for it. A change made in a detail comes back through reload(). Callbacks handed
 * to other widgets hold the page by QPointer and test it first, since they may run after it is
 * gone.
 */
#include "rodi/app/ui/sales_documents/sales_order/sales_orders_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_detail_view.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/plain_text_label.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

using sales_elements::kInk;
using sales_elements::kMuted;
using sales_elements::plainTextLabel;

namespace {

// Goes with each coroutine the page starts through runGuarded() without awaiting it.
const QString kSoListTag = QStringLiteral("SalesOrdersPage");
// Rows are made this many at a time, and ahead of the view by one view's height.
constexpr int kRowBatch = 20;

// A suggestion: the id, the customer (or "-") and the amount with two decimals.
QWidget* soSuggestionRow(const zt_core::SalesOrderSummary& order) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("salesOrderSuggestion"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 6, 10, 6);
    auto* column = new QVBoxLayout();
    column->setSpacing(2);
    QLabel* id = plainTextLabel(order.salesOrderID, kInk, 600, 13, row);
    id->setObjectName(QStringLiteral("salesOrderSuggestionId"));
    column->addWidget(id);
    // A missing name and an empty one both give "-", so the second line is not left blank.
    const QString who = order.customerName && !order.customerName->isEmpty() ? *order.customerName : QStringLiteral("-");
    QLabel* customer = plainTextLabel(who, kMuted, 400, 12, row);
    customer->setObjectName(QStringLiteral("salesOrderSuggestionCustomer"));
    column->addWidget(customer);
    line->addLayout(column, 1);
    // QString::number takes no notice of the locale: 1234.5 reads "1234.50", without a thousands
    // separator.
    QLabel* amount = plainTextLabel(QString::number(order.payableAmount, 'f', 2), kInk, 600, 13, row);
    amount->setObjectName(QStringLiteral("salesOrderSuggestionAmount"));
    line->addWidget(amount);
    return row;
}

}  // namespace

// ---- the rows ----

SalesOrdersLazyList::SalesOrdersLazyList(Orders orders, std::optional<QString> selectedId,
                                         std::function<void(const zt_core::SalesOrderSummary&)> onTap, QWidget* parent)
    : QScrollArea(parent), orders_(std::move(orders)), selected_(std::move(selectedId)), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("salesOrdersList"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("salesOrdersRows"));
    rows_ = new QVBoxLayout(host);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(8);
    // The stretch stays the last item, as makeRows() inserts each tile before it; a short list
    // therefore sits at the top instead of spreading over the height.
    rows_->addStretch(1);
    // Has to come before makeRows(), because makeTile() parents its tiles to widget(), which is
    // this host from here on.
    setWidget(host);
    makeRows(std::min<int>(kRowBatch, static_cast<int>(orders_->size())));
    // Both signals are needed: the value changes when the user scrolls, the range when new rows
    // have made the content longer. The second lets fill() run again until enough rows stand below
    // the view.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fill(); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fill(); });
}

SalesOrderTile* SalesOrdersLazyList::makeTile(int row) {
    const zt_core::SalesOrderSummary& order = (*orders_)[static_cast<std::size_t>(row)];
    // The tap action holds the list weakly but shares ownership of the orders, so `row` still
    // indexes the same vector and the order passed on stays alive while the action exists.
    QPointer<SalesOrdersLazyList> self(this);
    const Orders keep = orders_;
    auto* tile = new SalesOrderTile(order, selected_ && *selected_ == order.salesOrderID, [self, keep, row] {
        if (self && self->onTap_) self->onTap_((*keep)[static_cast<std::size_t>(row)]);
    }, widget());
    // renderList() reads this property off the focused widget to learn which order to give the
    // focus back to.
    tile->setProperty("salesOrderID", order.salesOrderID);
    return tile;
}

// `upTo` is the total wanted, not a number to add, and is capped at the orders there are: with 45
// orders and 40 tiles, 60 becomes 45 and five are made. Tiles are made from the top without gaps,
// so tiles_[i] belongs to (*orders_)[i]; the other methods index both with the same row.
void SalesOrdersLazyList::makeRows(int upTo) {
    upTo = std::min<int>(upTo, static_cast<int>(orders_->size()));
    while (static_cast<int>(tiles_.size()) < upTo) {
        const int row = static_cast<int>(tiles_.size());
        SalesOrderTile* tile = makeTile(row);
        rows_->insertWidget(row, tile);
        if (!tiles_.empty()) QWidget::setTabOrder(tiles_.back(), tile);
        tiles_.push_back(tile);
    }
}

void SalesOrdersLazyList::fill() {
    if (static_cast<int>(tiles_.size()) >= static_cast<int>(orders_->size())) return;
    // Rows are made until they reach one view's height below what is shown;
    // their height is what the layout asks for, laid out yet or not.
    const int wanted = verticalScrollBar()->value() + 2 * viewport()->height();
    // With a view 600 high scrolled to 1000, `wanted` is 2200: rows asking for 1700 get another
    // batch, rows asking for 2300 do not.
    if (rows_->sizeHint().height() >= wanted) return;
    // One batch a call is enough, since the longer content changes the scroll range and that calls
    // fill() again.
    makeRows(static_cast<int>(tiles_.size()) + kRowBatch);
}

void SalesOrdersLazyList::resizeEvent(QResizeEvent* event) {
    // The base class goes first, as it updates the scroll bar fill() reads. A taller view then
    // wants more rows even if nobody scrolls.
    QScrollArea::resizeEvent(event);
    fill();
}

// Null for a row that is not made yet, as well as for one outside the list.
SalesOrderTile* SalesOrdersLazyList::tileAt(int row) const {
    return row >= 0 && row < static_cast<int>(tiles_.size()) ? tiles_[static_cast<std::size_t>(row)] : nullptr;
}

// Searches all loaded orders, not just the rows made, and returns null if the id is not among
// them. Should an id occur twice, the first row wins.
SalesOrderTile* SalesOrdersLazyList::revealRow(const QString& salesOrderID) {
    for (int row = 0; row < static_cast<int>(orders_->size()); ++row) {
        if ((*orders_)[static_cast<std::size_t>(row)].salesOrderID != salesOrderID) continue;
        // Rows above must exist too, as tiles_ has no gaps: an order at index 57 brings the list
        // to at least 58 tiles.
        makeRows(row + 1);
        SalesOrderTile* tile = tiles_[static_cast<std::size_t>(row)];
        ensureWidgetVisible(tile);
        // Only down to the row: the rows start at the pane's left edge.
        horizontalScrollBar()->setValue(0);
        return tile;
    }
    return nullptr;
}

void SalesOrdersLazyList::setSelected(const std::optional<QString>& salesOrderID) {
    if (salesOrderID == selected_) return;
    const std::optional<QString> before = selected_;
    // Set before the loop because makeTile() compares each order with selected_. Rows not made yet
    // need no work here for the same reason: they get the right look when they are made.
    selected_ = salesOrderID;
    for (int row = 0; row < static_cast<int>(tiles_.size()); ++row) {
        const QString id = (*orders_)[static_cast<std::size_t>(row)].salesOrderID;
        // Passes over rows that are neither the old nor the new selection. The others get a new
        // tile, since a tile is told whether it is selected in its constructor.
        if ((!before || *before != id) && (!selected_ || *selected_ != id)) continue;
        SalesOrderTile* old = tiles_[static_cast<std::size_t>(row)];
        const bool hadFocus = old->hasFocus();
        SalesOrderTile* fresh = makeTile(row);
        delete rows_->replaceWidget(old, fresh);  // the old row's layout item is ours
        // A new widget joins the end of the tab chain, so it is linked again between its
        // neighbours; otherwise Tab would reach this row after all the others.
        if (row > 0) QWidget::setTabOrder(tiles_[static_cast<std::size_t>(row - 1)], fresh);
        if (row + 1 < static_cast<int>(tiles_.size())) QWidget::setTabOrder(fresh, tiles_[static_cast<std::size_t>(row + 1)]);
        tiles_[static_cast<std::size_t>(row)] = fresh;
        // A child added to a parent already on screen starts hidden, and it has to be visible to
        // take the focus at once.
        fresh->show();
        if (hadFocus) fresh->setFocus();
        // Not deleted on the spot, because this may be running inside the old tile's own tap
        // action: the tap calls open(), which calls setSelected().
        old->deleteLater();
    }
}

// ---- the page ----

QCoro::Task<QVariant> SalesOrdersPage::navigate(QWidget* context) {
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("/sales-orders");
    co_return co_await zt_core::AppNavigator::push(context, new SalesOrdersPage(true, std::nullopt), options);
}

SalesOrdersPage* SalesOrdersPage::withBlocProvider(const QString& initialSalesOrderId) {
    // An empty id becomes no choice at all; renderDetail() would build a detail view for any id
    // that is set, even an empty one.
    return new SalesOrdersPage(false, initialSalesOrderId.isEmpty() ? std::nullopt : std::optional(initialSalesOrderId));
}

SalesOrdersPage::SalesOrdersPage(bool showAppBar, std::optional<QString> initialSalesOrderId, QWidget* parent,
                                 const QDateTime& now)
    : QWidget(parent), selectedId_(std::move(initialSalesOrderId)) {
    setObjectName(QStringLiteral("salesOrdersPage"));
    setAutoFillBackground(true);
    cubit_ = new SalesOrdersListCubit(zt_core::CoreDependencyInjection::inject<GetSalesOrdersUseCase>(),
                                      SalesOrdersRange::monthToDate(now), this);
    QWidget* appBar = nullptr;
    if (showAppBar) {
        appBar = new zt_widgets::ActionAppBar(zt_widgets::textsOf(this)->sales_order(), {}, true);
        appBar->setObjectName(QStringLiteral("salesOrdersAppBar"));
    }
    auto* detailPane = new QWidget;
    detailPane->setObjectName(QStringLiteral("salesOrdersDetailPane"));
    detailSlot_ = new QVBoxLayout(detailPane);
    detailSlot_->setContentsMargins(0, 0, 0, 0);
    // buildList() sets search_, dateCard_ and listSlot_ while the scaffold's arguments are
    // evaluated. The tab order and the first render() below need them, so neither can move above
    // this line.
    scaffold_ = new zt_widgets::CustomAdaptiveScaffold(appBar, buildList(), detailPane, 0.3, QColor(0xFFF1F5F9u), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scaffold_);
    setTabOrder(search_->lineEdit(), dateCard_);
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { render(); });
    // Draws the state the cubit starts with. The load follows once the connection above stands, so
    // that its changes are drawn as well.
    render();
    reload();
}

bool SalesOrdersPage::isWide() const { return scaffold_ && scaffold_->showsSecondary(); }

// detailView_ holds either a detail view or the label shown before a choice; the cast gives null
// for the label, which is how renderDetail() tells them apart.
SalesOrderDetailView* SalesOrdersPage::detailView() const { return qobject_cast<SalesOrderDetailView*>(detailView_.data()); }

SalesOrdersLazyList* SalesOrdersPage::list() const {
    return listView_ ? listView_->findChild<SalesOrdersLazyList*>() : nullptr;
}

QLabel* SalesOrdersPage::countLabel() const {
    return listView_ ? listView_->findChild<QLabel*>(QStringLiteral("salesOrdersCount")) : nullptr;
}

QWidget* SalesOrdersPage::buildList() {
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("salesOrdersListPane"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    zt_widgets::SearchFieldOptions options;
    options.hint = zt_widgets::textsOf(this)->search();
    options.showClear = true;
    zt_widgets::TypeAheadParam typeAhead;
    QPointer<SalesOrdersPage> self(this);
    // The search looks only at the loaded orders and sends nothing.
    typeAhead.suggestionsCallback = [self](QString query) -> QCoro::Task<QVariantList> {
        QVariantList values;
        if (!self) co_return values;
        const auto& orders = *self->cubit_->state().orders;
        // Suggestions carry the id only. The two callbacks below look the order up again, so a
        // reload between typing and choosing cannot leave them with an outdated order.
        for (int row : searchSalesOrders(orders, query)) values << QVariant(orders[static_cast<std::size_t>(row)].salesOrderID);
        co_return values;
    };
    typeAhead.itemBuilder = [self](const QVariant& value) -> QWidget* {
        if (self) {
            if (const auto* order = self->cubit_->find(value.toString())) return soSuggestionRow(*order);
        }
        // Reached when the order is no longer loaded or the page is gone; the bare id is shown
        // then.
        return zt_widgets::plainStyledLabel(value.toString(), QString(), nullptr);
    };
    typeAhead.onSelected = [self](const QVariant& value) {
        if (!self) return;
        self->search_->lineEdit()->clear();
        if (const auto* order = self->cubit_->find(value.toString())) {
            // Copied so that open() does not depend on the pointer from find() staying valid while
            // it runs.
            const zt_core::SalesOrderSummary chosen = *order;
            self->open(chosen);
        }
    };
    options.typeAhead = typeAhead;
    search_ = new zt_widgets::SearchField(options, pane);
    search_->setObjectName(QStringLiteral("salesOrdersSearch"));
    column->addWidget(search_);

    dateCard_ = new QPushButton(pane);
    dateCard_->setObjectName(QStringLiteral("salesOrdersDateRange"));
    // Lets Enter press the button while it has the focus; outside a dialog a push button answers
    // only Space by default.
    dateCard_->setAutoDefault(true);
    dateCard_->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 10px; border-radius: 8px;"
                                            " background: #F68E1E; color: white; font-weight: 600; }"
                                            "QPushButton:focus { border: 2px solid #161747; }"));
    zt_widgets::ensureWidgetAssets();
    dateCard_->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/calendar.svg")));
    connect(dateCard_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(pickRange(), kSoListTag); });
    column->addWidget(dateCard_);

    // This holder stays while the views inside it are swapped, which is why renderList() can find
    // the focus parked on it.
    auto* listHost = new QWidget(pane);
    listSlot_ = new QVBoxLayout(listHost);
    listSlot_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(listHost, 1);
    return pane;
}

// Runs on every state change, even one of the range alone, so the two calls after the text check
// for themselves whether there is work to do.
void SalesOrdersPage::render() {
    dateCard_->setText(cubit_->state().range.cardText());
    renderList();
    renderDetail();
}

void SalesOrdersPage::renderList() {
    const SalesOrdersState& state = cubit_->state();
    // Only a new status or a new answer remakes the rows.
    if (listView_ && shownStatus_ == state.status && shownOrders_ == state.orders) return;
    // The orders are compared by pointer, not by content: a reload that brings equal orders in a
    // new vector still remakes the rows.
    shownStatus_ = state.status;
    shownOrders_ = state.orders;
    // The keys on a row, or parked on the list's holder while a reload shows
    // its loading state, go back to that row once it is shown again.
    QWidget* focused = QApplication::focusWidget();
    const bool parked = listView_ && focused && focused == listView_->parentWidget();
    const bool hadFocus = parked || (listView_ && listView_->isAncestorOf(focused));
    // If the focus is on order A when a reload starts, A is noted here; on the next pass the focus
    // is parked and the note is kept. If the focus is elsewhere, say in the search field, the note
    // is cleared and no row will take the focus from it.
    if (!parked) focusedRowId_ = hadFocus ? focused->property("salesOrderID").toString() : QString();
    const QString focusedId = focusedRowId_;
    sales_elements::retireView(listView_);
    QWidget* view = nullptr;
    SalesOrdersLazyList* rows = nullptr;
    // The status is tested before the orders, so any orders still in the state are not drawn
    // during a load or after a failed one.
    if (state.status == SalesOrdersStatus::loading) {
        view = zt_widgets::CommonStates::loading();
    } else if (state.status == SalesOrdersStatus::error) {
        view = zt_widgets::CommonStates::error(state.message.value_or(QString()));
    } else if (state.orders->empty()) {
        view = zt_widgets::CommonStates::empty();
    } else {
        view = new QWidget;
        auto* column = new QVBoxLayout(view);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        // Counts the orders loaded, not the rows made so far.
        QLabel* count = plainTextLabel(
            zt_widgets::textsOf(this)->total_orders() + QStringLiteral(": ") + QString::number(state.orders->size()),
            kMuted, 500, 13, view);
        count->setObjectName(QStringLiteral("salesOrdersCount"));
        column->addWidget(count);
        QPointer<SalesOrdersPage> self(this);
        rows = new SalesOrdersLazyList(state.orders, selectedId_, [self](const zt_core::SalesOrderSummary& order) {
            if (self) self->open(order);
        }, view);
        column->addWidget(rows, 1);
    }
    // A state widget that already has a name keeps it.
    if (view->objectName().isEmpty()) view->setObjectName(QStringLiteral("salesOrdersListState"));
    listView_ = view;
    listSlot_->addWidget(view);
    if (rows) {
        // Tab runs from the range card down the rows made so far; rows made
        // later join the end of the chain.
        QWidget* previous = dateCard_;
        for (int row = 0; row < rows->rowsMade(); ++row) {
            setTabOrder(previous, rows->tileAt(row));
            previous = rows->tileAt(row);
        }
        // The order chosen before the list came (an embedded page's first one) is shown selected.
        if (selectedId_) rows->revealRow(*selectedId_);
        // Comes after the selected row was revealed, so if the two differ the focused row is the
        // one left in view. An order missing from the new answer gives null, and no row takes the
        // focus.
        if (hadFocus && !focusedId.isEmpty()) {
            if (SalesOrderTile* tile = rows->revealRow(focusedId)) tile->setFocus();
        }
    }
}

void SalesOrdersPage::renderDetail() {
    // An existing detail view is kept and handed the order, and the label is kept while nothing is
    // chosen. Only a switch between the two, or the first call, goes on to build a widget.
    if (selectedId_) {
        if (auto* view = detailView()) {
            view->setOrder(*selectedId_, selectedExternalId_);
            return;
        }
    } else if (detailView_ && !detailView()) {
        return;  // the empty text already stands there
    }
    sales_elements::retireView(detailView_);
    QWidget* view = nullptr;
    if (selectedId_) {
        QPointer<SalesOrdersPage> self(this);
        SalesOrderDetailView::Args args;
        args.salesOrderID = *selectedId_;
        // Unset for an order named at construction, as only open() fills it in, from the order's
        // summary.
        args.externalSalesOrderId = selectedExternalId_;
        args.onChanged = [self] {
            if (self) self->reload();
        };
        view = new SalesOrderDetailView(std::move(args), detailSlot_->parentWidget());
    } else {
        auto* none = new QLabel(zt_widgets::textsOf(this)->no_data_found(), detailSlot_->parentWidget());
        none->setObjectName(QStringLiteral("salesOrdersNoneSelected"));
        none->setAlignment(Qt::AlignCenter);
        view = none;
    }
    detailView_ = view;
    detailSlot_->addWidget(view);
}

// Returns without waiting for the load; the result reaches the page through stateChanged.
void SalesOrdersPage::reload() { zt_logging::runGuarded(cubit_->load(), kSoListTag); }

void SalesOrdersPage::open(const zt_core::SalesOrderSummary& order) {
    if (isWide()) {
        // The order already shown is read again: the back office may have
        // changed it meanwhile (a return approved there).
        if (selectedId_ == order.salesOrderID) {
            if (auto* view = detailView()) {
                view->readAgain();
                return;
            }
        }
        // Both ids are set before the calls below, since renderDetail() reads them. The list is
        // told directly because renderList() would return early: neither the status nor the orders
        // have changed.
        selectedId_ = order.salesOrderID;
        selectedExternalId_ = order.externalSalesOrderID;
        if (SalesOrdersLazyList* rows = list()) rows->setSelected(selectedId_);
        renderDetail();
        return;
    }
    // On a narrow window selectedId_ is left alone, so opening an order there does not move the
    // list's selection.
    QPointer<SalesOrdersPage> self(this);
    zt_logging::runGuarded(
        [](QWidget* context, QString id, std::optional<QString> external, QPointer<SalesOrdersPage> page) -> QCoro::Task<void> {
            // The lambda captures nothing and takes everything as parameters: those are kept in
            // the coroutine's frame, while captures would die with the temporary lambda at the end
            // of the statement.
            co_await SalesOrderDetailPage::navigate(context, std::move(id), std::move(external), [page] {
                if (page) page->reload();
            });
        }(this, order.salesOrderID, order.externalSalesOrderID, self),
        kSoListTag);
}

QCoro::Task<void> SalesOrdersPage::pickRange() {
    QPointer<SalesOrdersPage> self(this);
    const SalesOrdersRange current = cubit_->state().range;
    auto picking = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(
        this, zt_core::DateTimeRange{current.start, current.end});
    const std::optional<zt_core::DateTimeRange> picked = co_await std::move(picking);
    // The page may have been deleted while the dialog was open, and a dialog left without a choice
    // gives no range; in both cases the old range stays.
    if (!self || !picked) co_return;
    co_await self->cubit_->setRange(SalesOrdersRange{picked->start, picked->end});
}

}  // namespace rodi
