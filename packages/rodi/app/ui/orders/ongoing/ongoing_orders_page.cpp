/*
 * Shows the running orders as a grid under filter chips, with the chosen order's detail beside it
 * or, where there is no room, in a side page of its own. One cubit holds the list, the filters and
 * the selection: chips, cards and keys only call it, and its state change then redraws the page
 * and every detail body. The constructor builds the widgets, withBlocProvider starts the watching,
 * and the first show completes the shared holders before the detail body copies them. The side
 * page runs as a coroutine that clears the selection once it closes.
 */
#include "rodi/app/ui/orders/ongoing/ongoing_orders_page.h"

#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "rodi/app/ui/orders/ongoing/ongoing_card_grid.h"
#include "rodi/app/ui/orders/ongoing/ongoing_order_card.h"
#include "rodi/app/ui/orders/ongoing/ongoing_order_detail_pane.h"
#include "rodi/domain/orders/ongoing/ongoing_orders_cubit.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kOngoingPageTag = QStringLiteral("OngoingOrdersPage");

QString chipStyle(bool selected) {
    return selected ? QStringLiteral("QPushButton{background:#2A6AB4;color:white;border:1px solid #2A6AB4;"
                                     "border-radius:16px;padding:6px 14px;font-weight:bold;}")
                    : QStringLiteral("QPushButton{background:white;color:#344054;border:1px solid #D0D5DD;"
                                     "border-radius:16px;padding:6px 14px;}"
                                     "QPushButton:focus{border-color:#2A6AB4;}");
}

QIcon ongoingStatusDot(const QColor& colour) {
    QPixmap dot(10, 10);
    // A new pixmap starts with undefined content; without this fill the corners outside the circle
    // could show anything.
    dot.fill(Qt::transparent);
    QPainter paint(&dot);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setPen(Qt::NoPen);
    paint.setBrush(colour);
    paint.drawEllipse(0, 0, 10, 10);
    return QIcon(dot);
}

// A style sheet set again polishes the chip again, even when it is the same
// text: each change of the list would restyle every chip.
void ongoingRestyleChip(QPushButton* chip, bool selected) {
    QString style = chipStyle(selected);
    if (chip->styleSheet() != style) chip->setStyleSheet(style);
}

QPushButton* chipButton(const QString& label, const QString& name, QWidget* parent) {
    auto* chip = new QPushButton(label, parent);
    chip->setObjectName(name);
    chip->setCursor(Qt::PointingHandCursor);
    // Tab reaches a chip but a click does not focus it, so tapping a filter leaves the keyboard
    // focus where it was.
    chip->setFocusPolicy(Qt::TabFocus);
    return chip;
}

}  // namespace

// ---- the detail body ----

OngoingOrdersDetailBody::OngoingOrdersDetailBody(const OngoingPaneHolders& holders, bool showPlaceholder,
                                                 QWidget* parent)
    : QWidget(parent), holders_(std::make_unique<OngoingPaneHolders>(holders)), showPlaceholder_(showPlaceholder) {
    // The holders were copied on construction, so a socket or printer filled in later by the page
    // would not reach this body.
    setObjectName(QStringLiteral("ongoingOrdersDetailBody"));
    slot_ = new QVBoxLayout(this);
    slot_->setContentsMargins(0, 0, 0, 0);
    if (holders_->orders) connect(holders_->orders, &zt_core::StateNotifier::stateChanged, this, [this] { render(); });
    // The cubit may already hold orders and a selection, as it does when the side page opens, so
    // the first drawing cannot wait for a change.
    render();
}

// Defined here, where OngoingPaneHolders is a complete type, which the unique_ptr needs to delete
// it.
OngoingOrdersDetailBody::~OngoingOrdersDetailBody() = default;

// Asks whether the pane was hidden on purpose, not whether it is on screen: a pane hidden by
// loading counts as none, while one in a window not yet shown still counts.
OngoingOrderDetailPane* OngoingOrdersDetailBody::pane() const {
    return pane_ && !pane_->isHidden() ? pane_.data() : nullptr;
}

void OngoingOrdersDetailBody::render() {
    // The message is replaced on each state change. It is hidden first because deleteLater only
    // takes effect back in the event loop, and until then it would stand beside its successor.
    if (message_) {
        message_->hide();
        message_->deleteLater();
    }
    message_ = nullptr;
    if (!holders_->orders) return;
    const OngoingOrdersState& state = holders_->orders->state();
    const auto* loaded = std::get_if<OngoingOrdersLoaded>(&state);
    if (loaded && loaded->selectedOrder) {
        // The same order read again keeps its pane, so a running action and the open tab survive a
        // refresh. Only another order id gets a new pane.
        if (pane_ && pane_->order().order.orderID == loaded->selectedOrder->order.orderID) {
            pane_->setOrder(*loaded->selectedOrder);
            // Needed when a loading state came in between and hid the pane.
            pane_->show();
            return;
        }
        // The old pane goes out of sight at once: until its deferred deletion it
        // would show, and take taps, beside the new one.
        if (pane_) {
            pane_->hide();
            pane_->deleteLater();
        }
        pane_ = new OngoingOrderDetailPane(*loaded->selectedOrder, *holders_, this);
        slot_->addWidget(pane_, 1);
        return;
    }
    // Loading keeps the pane (an action of it may still be running) out of sight.
    const bool loading = std::holds_alternative<OngoingOrdersLoading>(state);
    if (pane_ && loading) {
        pane_->hide();
    } else if (pane_) {
        pane_->hide();
        pane_->deleteLater();
        // Forgotten at once, so that choosing the same order again before the deferred deletion
        // builds a new pane and does not revive the dying one.
        pane_ = nullptr;
    }
    QWidget* shown = nullptr;
    if (loading) {
        shown = zt_widgets::CommonStates::loading(this);
    } else if (const auto* failed = std::get_if<OngoingOrdersError>(&state)) {
        // An error replaces the pane, while loading merely hides it.
        shown = zt_widgets::CommonStates::error(failed->message, this);
    } else if (loaded && showPlaceholder_) {
        auto* label = new QLabel(zt_widgets::textsOf(this)->select_order_to_view_detail(), this);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color:#667085;"));
        shown = label;
    }
    // Nothing to say, for example in the side page when its order has left the selection: the body
    // stays blank until the page closes.
    if (!shown) return;
    shown->setObjectName(QStringLiteral("ongoingDetailMessage"));
    message_ = shown;
    slot_->addWidget(shown, 1);
}

// ---- the page ----

QCoro::Task<void> OngoingOrdersPage::navigate(QWidget* context, DedoDodiSocketOperationsBloc* socket) {
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("/ongoing-orders");
    co_await zt_core::AppNavigator::push(context, withBlocProvider(socket), options);
}

OngoingOrdersPage* OngoingOrdersPage::withBlocProvider(DedoDodiSocketOperationsBloc* socket,
                                                       std::optional<OngoingOrdersServices> services) {
    auto* page = new OngoingOrdersPage(socket, services ? std::move(*services) : OngoingOrdersServices::fromLocator());
    // Started only after the constructor has connected and drawn everything, so the first orders
    // to arrive find their chips and grid in place.
    page->cubit_->watchOrders();
    return page;
}

OngoingOrdersPage::OngoingOrdersPage(DedoDodiSocketOperationsBloc* socket, OngoingOrdersServices services,
                                     QWidget* parent)
    : QWidget(parent), holders_(std::make_unique<OngoingPaneHolders>()) {
    setObjectName(QStringLiteral("ongoingOrdersPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#ongoingOrdersPage{background:white;}"));
    setFocusPolicy(Qt::StrongFocus);
    cubit_ = new OngoingOrdersCubit(std::move(services), this);
    holders_->orders = cubit_;
    // May be null here; the first show then looks for a socket in the surroundings of the page.
    holders_->socket = socket;
    holders_->page = this;
    // Must be known before buildChips, which picks its set of chips by it. It is read once, so the
    // chips keep this choice for the life of the page.
    quickService_ = zt_auth::SessionManager::instance().industry().industrySubType == zt_core::IndustrySubType::qsr;
    const auto texts = zt_widgets::textsOf(this);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("ongoingOrdersList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    buildChips(column);
    // The message area and the grid have the same stretch in the column, and showGridMessage shows
    // just one of them, so each takes the whole space in turn.
    auto* messages = new QWidget(list);
    messageSlot_ = new QVBoxLayout(messages);
    messageSlot_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(messages, 1);
    grid_ = new OngoingCardGrid(
        [this](const zt_core::OngoingOrderDTO& order, bool selected, QWidget* parent) {
            // The tap handler outlives this call, so it keeps a copy of the id and a guarded
            // pointer to the page, not the order reference.
            QPointer<OngoingOrdersPage> self(this);
            const QString id = order.order.orderID;
            return new OngoingOrderCard(order, selected, zt_core::ContextExt::isMobile(this), [self, id] {
                if (self) self->openOrder(id);
            }, parent);
        },
        list);
    column->addWidget(grid_, 1);

    // The detail beside the grid; its holders are completed once the page is shown.
    auto* detail = new QWidget;
    // Stays empty until showEvent puts the detail body into it.
    detail->setObjectName(QStringLiteral("ongoingOrdersDetailPane"));
    detailSlot_ = new QVBoxLayout(detail);
    detailSlot_->setContentsMargins(0, 0, 0, 0);

    auto* appBar = new zt_widgets::ActionAppBar(texts->ongoing_orders(), {}, true);
    appBar->setObjectName(QStringLiteral("ongoingOrdersAppBar"));
    scaffold_ = new zt_widgets::CustomAdaptiveScaffold(appBar, list, detail, 0.66, Qt::white, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold_);

    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { render(); });

    // The shortcuts also work while a child such as a chip or a card has the focus, but not while
    // another page has it.
    const auto key = [this](QKeySequence sequence, std::function<void()> run) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(run));
    };
    key(QKeySequence(Qt::Key_Left), [this] { moveSelection(-1); });
    key(QKeySequence(Qt::Key_Right), [this] { moveSelection(1); });
    // A step of one row, with the column count read at the key press so that it follows a resize:
    // with 4 columns, Up goes from index 6 to 2.
    key(QKeySequence(Qt::Key_Up), [this] { moveSelection(-columns()); });
    key(QKeySequence(Qt::Key_Down), [this] { moveSelection(columns()); });
    key(QKeySequence(Qt::Key_Return), [this] { openSelected(); });
    key(QKeySequence(Qt::Key_Enter), [this] { openSelected(); });
    key(QKeySequence(Qt::Key_Escape), [this] { zt_core::AppNavigator::pop(this); });
    // Draws the state the cubit starts with, since no change has been announced yet.
    render();
}

OngoingOrdersPage::~OngoingOrdersPage() {
    // Closed in the page's own destructor, before the base class deletes the child widgets that
    // show its state.
    if (cubit_) cubit_->close();
}

void OngoingOrdersPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page is shown again after each hide; without this flag every return would add another
    // detail body.
    if (started_) return;
    started_ = true;
    // withBlocProvider builds the page without a parent, so a scope above it can only be found
    // once the page sits in the widget tree.
    zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this);
    // A socket given by the caller wins, then the one in the scope, then the registered one. If
    // none is found it stays null.
    if (!holders_->socket) {
        DedoDodiSocketOperationsBloc* socket = scope ? scope->holder<DedoDodiSocketOperationsBloc>() : nullptr;
        if (!socket && zt_core::CoreDependencyInjection::isRegistered<DedoDodiSocketOperationsBloc>()) {
            socket = zt_core::CoreDependencyInjection::inject<DedoDodiSocketOperationsBloc>().get();
        }
        holders_->socket = socket;
    }
    if (scope) holders_->printers = scope->holder<GetPrinterCubit>();
    // Comes after the socket and the printers are set, because the body takes a copy of the
    // holders.
    detailSlot_->addWidget(new OngoingOrdersDetailBody(*holders_, true));
    setFocus();
}

// The scaffold alone decides when there is room for the detail, so the page keeps no width limit
// of its own.
bool OngoingOrdersPage::isLarge() const { return scaffold_ && scaffold_->showsSecondary(); }

// Serves both the layout of the grid and the row step of the Up and Down keys, so the two cannot
// drift apart.
int OngoingOrdersPage::columns() const {
    if (zt_core::ContextExt::isMobile(this)) return 2;
    return isLarge() ? 4 : 3;
}

// The ids as the grid holds them, after the filters and in its order, not everything the cubit has
// loaded.
QStringList OngoingOrdersPage::orderIds() const {
    QStringList ids;
    for (const zt_core::OngoingOrderDTO& order : grid_->orders()) ids << order.order.orderID;
    return ids;
}

std::vector<OngoingOrderCard*> OngoingOrdersPage::cards() const { return grid_->cards(); }

OngoingOrderCard* OngoingOrdersPage::card(const QString& orderId) const { return grid_->card(orderId); }

OngoingOrderDetailPane* OngoingOrdersPage::detailPane() const {
    // Where the detail is not shown beside the grid there is no pane to report, even if the body
    // has built one out of sight.
    if (!isLarge()) return nullptr;
    auto* body = findChild<OngoingOrdersDetailBody*>();
    return body ? body->pane() : nullptr;
}

void OngoingOrdersPage::buildChips(QVBoxLayout* column) {
    // Quick service gets no row of order types; typeChips_ then stays empty and the loop over it
    // in render() does nothing.
    if (!quickService_) {
        typeRow_ = new QWidget;
        auto* row = new QHBoxLayout(typeRow_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        const std::pair<const char*, const char*> filters[] = {
            {"ALL", "All Orders"}, {"DINE_IN", "Dine In"}, {"TAKEAWAY", "Takeaway"}, {"DELIVERY", "Delivery"}};
        for (const auto& [key, label] : filters) {
            // This key is what the cubit stores as the selected filter, and render() compares
            // against it to light the chip, so both uses need the same text.
            const QString k = QString::fromLatin1(key);
            QPushButton* chip = chipButton(QString::fromLatin1(label), QStringLiteral("ongoingTypeChip_") + k, typeRow_);
            connect(chip, &QPushButton::clicked, this, [this, k] { cubit_->selectFilter(k); });
            row->addWidget(chip);
            typeChips_.emplace_back(k, chip);
        }
        row->addStretch(1);
        column->addWidget(typeRow_);
    }
    auto* statusRow = new QWidget;
    auto* row = new QHBoxLayout(statusRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Each chip carries a table status, a slot text or neither. Neither means "All"; tapStatusChip
    // and render() both rely on that rule, and no chip may set both.
    if (quickService_) {
        statusChips_ = {{QStringLiteral("All"), std::nullopt, std::nullopt},
                        {QStringLiteral("Preparing"), std::nullopt, QStringLiteral("PREPARING")},
                        {QStringLiteral("Prepared"), std::nullopt, QStringLiteral("PREPARED")},
                        {QStringLiteral("Charged"), std::nullopt, QStringLiteral("PAID")},
                        {QStringLiteral("Not Charged"), std::nullopt, QStringLiteral("UNPAID")}};
    } else {
        statusChips_ = {{QStringLiteral("All"), std::nullopt, std::nullopt},
                        {QStringLiteral("Order Running"), zt_core::TableStatus::orderRunning, std::nullopt},
                        {QStringLiteral("Bill Printed"), zt_core::TableStatus::billPrinted, std::nullopt},
                        {QStringLiteral("Charged"), std::nullopt, QStringLiteral("PAID")},
                        {QStringLiteral("Not Charged"), std::nullopt, QStringLiteral("UNPAID")}};
    }
    for (std::size_t i = 0; i < statusChips_.size(); ++i) {
        StatusChip& chip = statusChips_[i];
        QString name = chip.label;
        // "Bill Printed" gives the object name ongoingStatusChip_BillPrinted.
        name.remove(QLatin1Char(' '));
        chip.button = chipButton(chip.label, QStringLiteral("ongoingStatusChip_") + name, statusRow);
        if (chip.tableStatus) {
            // Anything other than a running order gets the second colour, which is enough while
            // Bill Printed is the only other chip with a table status.
            chip.button->setIcon(ongoingStatusDot(*chip.tableStatus == zt_core::TableStatus::orderRunning ? QColor(0xF6, 0x8E, 0x1E)
                                                                                                  : QColor(0x01, 0xB1, 0x9D)));
        }
        // Keeps the index, not the loop's reference, and looks the chip up on each tap. The list
        // must therefore not be shortened or reordered once the buttons exist.
        connect(chip.button, &QPushButton::clicked, this, [this, i] { tapStatusChip(statusChips_[i]); });
        row->addWidget(chip.button);
    }
    row->addStretch(1);
    column->addWidget(statusRow);
}

void OngoingOrdersPage::tapStatusChip(const StatusChip& chip) {
    // "All" clears both filters. The other branches set one and leave the other alone here, so
    // Order Running and Not Charged can be asked for together.
    if (!chip.tableStatus && !chip.slot) {
        cubit_->selectTableStatusFilter(std::nullopt);
        cubit_->selectPaymentStatusFilter(std::nullopt);
    } else if (chip.slot) {
        // For quick service the slot also carries PREPARING and PREPARED, so preparation and
        // payment share one filter and choosing Prepared replaces Charged.
        cubit_->selectPaymentStatusFilter(chip.slot);
    } else {
        cubit_->selectTableStatusFilter(chip.tableStatus);
    }
}

// Shows the message in place of the grid, or the grid again when given null. The layout makes the
// message a child of the message area, so the caller hands it over and need not delete it.
void OngoingOrdersPage::showGridMessage(QWidget* message) {
    if (message_) {
        message_->hide();
        message_->deleteLater();
    }
    message_ = message;
    if (message) {
        message->setObjectName(QStringLiteral("ongoingOrdersMessage"));
        messageSlot_->addWidget(message, 1);
    }
    // The area itself is hidden, not just its content, because its stretch would otherwise take
    // half the height from the grid.
    messageSlot_->parentWidget()->setVisible(message != nullptr);
    grid_->setVisible(message == nullptr);
}

void OngoingOrdersPage::render() {
    const OngoingOrdersState& state = cubit_->state();
    const auto* loaded = std::get_if<OngoingOrdersLoaded>(&state);
    // While loading or after an error there is no filter to compare with, so every chip goes back
    // to its plain look.
    for (auto& [key, chip] : typeChips_) ongoingRestyleChip(chip, loaded && loaded->selectedFilter == key);
    for (StatusChip& chip : statusChips_) {
        bool on = false;
        if (loaded) {
            if (!chip.tableStatus && !chip.slot) {
                // Lit only with both filters unset; a single active filter is enough to turn "All"
                // off.
                on = !loaded->selectedTableStatus && !loaded->selectedPaymentStatus;
            } else if (chip.slot) {
                on = loaded->selectedPaymentStatus == chip.slot;
            } else {
                on = loaded->selectedTableStatus == chip.tableStatus;
            }
        }
        ongoingRestyleChip(chip.button, on);
        // Gives the chip's state as a plain value, so that it need not be read out of the style
        // sheet.
        chip.button->setProperty("highlighted", on);
    }
    // The grid is only hidden here, not cleared, so it keeps its orders while a reload runs.
    if (std::holds_alternative<OngoingOrdersLoading>(state)) {
        showGridMessage(zt_widgets::CommonStates::loading());
        return;
    }
    if (const auto* failed = std::get_if<OngoingOrdersError>(&state)) {
        showGridMessage(zt_widgets::CommonStates::error(failed->message));
        return;
    }
    // Whatever state is left is neither loading, failed nor loaded, and reads as no orders.
    if (!loaded) {
        auto* none = new QLabel(zt_widgets::textsOf(this)->no_order_found());
        none->setAlignment(Qt::AlignCenter);
        showGridMessage(none);
        return;
    }
    renderGrid();
}

// Kept apart from render() so that a resize can lay out the cards again without touching the chips
// or the messages for other states.
void OngoingOrdersPage::renderGrid() {
    const auto* loaded = std::get_if<OngoingOrdersLoaded>(&cubit_->state());
    if (!loaded) return;
    ++renders_;
    std::vector<zt_core::OngoingOrderDTO> orders = loaded->filteredOrders();
    if (orders.empty()) {
        // Empties the grid's own list too, so the arrow keys find nothing to move through behind
        // the message.
        grid_->clear();
        showGridMessage(zt_widgets::CommonStates::empty(zt_widgets::textsOf(this)->no_order_found()));
        return;
    }
    showGridMessage(nullptr);
    const QString selectedId = loaded->selectedOrder ? loaded->selectedOrder->order.orderID : QString();
    grid_->showOrders(std::move(orders), selectedId, columns(), zt_core::ContextExt::isMobile(this));
}

void OngoingOrdersPage::keyPressEvent(QKeyEvent* event) {
    // The keys reach here when the focus is on no control of the page.
    switch (event->key()) {
    // The same keys and steps as the shortcuts set up in the constructor; a change to one belongs
    // in the other.
    case Qt::Key_Left: moveSelection(-1); return;
    case Qt::Key_Right: moveSelection(1); return;
    case Qt::Key_Up: moveSelection(-columns()); return;
    case Qt::Key_Down: moveSelection(columns()); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: openSelected(); return;
    case Qt::Key_Escape: zt_core::AppNavigator::pop(this); return;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

void OngoingOrdersPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool large = isLarge();
    // A resize comes for every pixel of a drag, so the grid is laid out again only when the detail
    // appears or goes or the column count changes.
    if (large != wasLarge_ || columns() != grid_->columns()) {
        wasLarge_ = large;
        if (std::holds_alternative<OngoingOrdersLoaded>(cubit_->state())) renderGrid();
    }
}

void OngoingOrdersPage::openOrder(const QString& orderId) {
    // Selected first, because a detail body reads the order from the cubit: the one beside the
    // grid follows by itself, and a new side page finds it when it is built.
    cubit_->selectOrder(orderId);
    if (isLarge()) return;
    // An open side page follows the selection through its own body, so a second one is not put on
    // top.
    if (sidePage_) return;
    zt_logging::runGuarded(openSidePage(), kOngoingPageTag);
}

QCoro::Task<void> OngoingOrdersPage::openSidePage() {
    // The page may be deleted while the coroutine waits for the side page, so only this guarded
    // pointer is used after the wait.
    QPointer<OngoingOrdersPage> self(this);
    const auto texts = zt_widgets::textsOf(this);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ongoingOrderDetailPage"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("QWidget#ongoingOrderDetailPage{background:white;}"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(texts->order_details(), {}, true, page));
    // Without the placeholder: this page exists for one order and closes when that order is gone.
    column->addWidget(new OngoingOrdersDetailBody(*holders_, false, page), 1);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QPointer<QWidget> guard(page);
    connect(escape, &QShortcut::activated, page, [guard] {
        if (guard) zt_core::AppNavigator::pop(guard);
    });
    // Closed by itself, once, when the order leaves the selection.
    auto closedOnce = std::make_shared<bool>(false);
    // Tied to the side page, so the connection ends when that page is deleted.
    connect(cubit_, &zt_core::StateNotifier::stateChanged, page, [this, guard, closedOnce] {
        if (!guard || *closedOnce) return;
        const auto* loaded = std::get_if<OngoingOrdersLoaded>(&cubit_->state());
        // Only a loaded list without a selection closes the page. Loading and errors leave it
        // open, since the order may still be there afterwards.
        if (!loaded || loaded->selectedOrder) return;
        zt_core::Navigator* navigator = zt_core::Navigator::of(guard);
        // While another route lies on top of the side page it is left alone. The flag stays unset,
        // so a later state change can still close it.
        if (navigator && navigator->topRoute() != navigator->routeOf(guard)) return;
        *closedOnce = true;
        // The flag is set before the pop because clearing the selection afterwards changes the
        // state again, which could ask for a second pop while this page still exists.
        zt_core::AppNavigator::pop(guard);
    });
    // Set before the push, so that a second tap during the opening finds it and openOrder stops
    // there.
    sidePage_ = page;
    auto opening = zt_core::AppNavigator::adaptivePush(this, page);
    co_await std::move(opening);
    if (!self) co_return;
    self->sidePage_ = nullptr;
    // Leaves no card marked for a detail that is no longer shown.
    self->cubit_->clearSelection();
    // Brings the focus back to the grid's page so that its keys work again.
    self->setFocus();
}

// Moves the selection without opening anything: a side page needs Return or a tap. The steps run
// over the filtered orders in the grid, not over all loaded ones.
void OngoingOrdersPage::moveSelection(int step) {
    const std::vector<zt_core::OngoingOrderDTO>& orders = grid_->orders();
    if (orders.empty()) return;
    const auto* loaded = std::get_if<OngoingOrdersLoaded>(&cubit_->state());
    if (!loaded) return;
    // Stays -1 when nothing is selected or the filter hides the selected order; any arrow key then
    // starts at the first card.
    int index = -1;
    if (loaded->selectedOrder) {
        for (int i = 0; i < static_cast<int>(orders.size()); ++i) {
            if (orders[static_cast<std::size_t>(i)].order.orderID == loaded->selectedOrder->order.orderID) index = i;
        }
    }
    const int last = static_cast<int>(orders.size()) - 1;
    // Stops at the ends instead of wrapping: with 10 orders in 4 columns, Down from index 8 would
    // be 12 and becomes 9, and Up from index 1 becomes 0.
    const int next = index < 0 ? 0 : std::clamp(index + step, 0, last);
    // The card is made, if it was not, as its cell scrolls into view.
    const QString id = orders[static_cast<std::size_t>(next)].order.orderID;
    grid_->scrollToOrder(next);
    // Comes last, with a copied id: the change of selection runs renderGrid, which gives the grid
    // a new list, so neither the orders reference nor the loaded pointer may be used after it.
    cubit_->selectOrder(id);
}

// With the detail beside the grid this just selects the same order again; otherwise it opens the
// side page for the order the arrow keys reached.
void OngoingOrdersPage::openSelected() {
    const auto* loaded = std::get_if<OngoingOrdersLoaded>(&cubit_->state());
    if (!loaded || !loaded->selectedOrder) return;
    openOrder(loaded->selectedOrder->order.orderID);
}

}  // namespace rodi

#include "moc_ongoing_orders_page.cpp"
