/*
 * Builds the two pages that show online orders: a list with a detail pane beside it, and a page
 * for a single order. Each page makes its own cubits, a status routine that acts on the shown
 * order and the reactions to a saved sale, with the page as their parent. A selection or an id
 * starts a fetch on the details cubit, and its state changes come back to the page's render
 * method, which swaps loading view, error and order view in one layout slot. Buttons in the order
 * view go through callbacks to the status routine, which asks for reloads through the Host
 * functions it was given.
 */
#include "rodi/app/ui/orders/online_orders/online_orders_page.h"

#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include "rodi/app/ui/orders/online_orders/online_order_bill_run.h"
#include "rodi/app/ui/orders/online_orders/online_order_detail_widget.h"
#include "rodi/app/ui/orders/online_orders/online_order_sale_reactions.h"
#include "rodi/app/ui/orders/online_orders/online_order_status_routine.h"
#include "rodi/app/ui/orders/online_orders/online_orders_list_panel.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/orders/online_order_detail_cubit.h"
#include "rodi/domain/orders/online_orders_cubit.h"
#include "rodi/domain/remarks/global_remarks_cubit.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// Both pages pass this tag to runGuarded, so work started by the single order page carries it as
// well.
const QString kOnlinePageTag = QStringLiteral("OnlineOrdersPage");
// The default window: the seven days up to the opening moment.
constexpr qint64 kOnlineDefaultWindowSeconds = 604800;

// A new cubit on each call, owned by the parent: the two pages never share a detail state, so a
// fetch on one does not redraw the other.
FetchOnlineOrdersDetailsCubit* onlineDetailsFromLocator(QObject* parent) {
    return new FetchOnlineOrdersDetailsCubit(zt_core::CoreDependencyInjection::inject<FetchOnlineOrderDetailUseCase>(),
                                             parent);
}

// The context limits Escape to the time when the focus is on the page or on one of its children.
// The page is parent of the shortcut and context of the connection, so both end with it.
void closeOnEscape(QWidget* page) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, page, [page] { zt_core::AppNavigator::pop(page); });
}

// The view's callbacks run the page's status routine on the order it shows.
OnlineOrderDetailCallbacks onlineDetailCallbacks(OnlineOrderStatusRoutine* routine,
                                                 std::function<OnlineOrderDetailWidget*()> view) {
    // The view comes as a function and not as a pointer, because these callbacks are built before
    // the view they belong to and the page may replace that view later. Every call asks again, and
    // does nothing when the routine or the view is gone.
    OnlineOrderDetailCallbacks callbacks;
    QPointer<OnlineOrderStatusRoutine> guard(routine);
    callbacks.onAccept = [guard, view] {
        if (guard && view()) guard->accept(view()->order());
    };
    // reject hands back a task, so it runs under the guard; accept and actByName are called
    // directly.
    callbacks.onReject = [guard, view] {
        if (guard && view()) zt_logging::runGuarded(guard->reject(view()->order()), kOnlinePageTag);
    };
    callbacks.onAction = [guard, view](const QString& name) {
        if (guard && view()) guard->actByName(view()->order(), name);
    };
    // The view arrives as an argument here, so buttons can be built even while the view is still
    // being constructed and the page's view_ is not yet set. Without a routine there are no
    // buttons, hence the null.
    callbacks.buildActions = [guard](OnlineOrderDetailWidget& shown, bool fullWidth) -> QWidget* {
        return guard ? guard->buildButtons(shown, fullWidth) : nullptr;
    };
    return callbacks;
}

}  // namespace

// ---- OnlineOrdersPage ----

QCoro::Task<QVariant> OnlineOrdersPage::navigate(QWidget* context) {
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("/online-orders");
    co_return co_await zt_core::AppNavigator::push(context, withBlocProvider(), options);
}

OnlineOrdersPage* OnlineOrdersPage::withBlocProvider() { return new OnlineOrdersPage(); }

// The order matters: the cubits come first because the routine's Host and the panel take them, the
// scaffold needs the panel and the pane, and the signals are connected once the slot they draw
// into exists.
OnlineOrdersPage::OnlineOrdersPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("onlineOrdersPage"));
    setAttribute(Qt::WA_StyledBackground);
    list_ = FetchOnlineOrdersCubit::fromLocator(this);
    details_ = onlineDetailsFromLocator(this);
    filter_ = new OnlineOrderFilterCubit(this);
    remarks_ = new GlobalRemarksCubit(this);
    selection_ = new zt_core::SingleSelectionCubit<QString>(std::nullopt, this);
    // The starting source follows the setting: urbanPiper when that integration is enabled, zt
    // otherwise. Later readers take the cubit's current choice and fall back to zt when nothing is
    // selected.
    source_ = new zt_core::SingleSelectionCubit<OnlineOrderType>(
        zt_core::SettingHelper::isUrbanpiperIntegrationEnabled() ? OnlineOrderType::urbanPiper : OnlineOrderType::zt,
        this);
    // One reading of the clock gives both ends, so the window is exactly as long as the constant.
    // The page does not move it on afterwards as time passes.
    const QDateTime now = zt_core::DateTimeUtils::now();
    range_ = new zt_core::SingleSelectionCubit<zt_core::DateTimeRange>(
        zt_core::DateTimeRange{now.addSecs(-kOnlineDefaultWindowSeconds), now}, this);
    createOrder_ = new CreateOrderCubit(CreateOrderServices::fromLocator(), this);
    customer_ = new GetCustomerCubit(GetCustomerCubit::Source{}, this);
    calculateCart_ = new cart::CalculateCartCubit({}, this);
    // Made without a parent, so the page is set as its owner in a second step; otherwise nothing
    // here would delete it.
    selectedCustomer_ = new cart::SelectedCustomerCubit();
    selectedCustomer_->setParent(this);
    sale_ = new OnlineOrderSaleReactions(this, createOrder_, customer_, false);
    {
        // The routine keeps these functions and may call them late, for instance after an awaited
        // request. The QPointer turns such a call into a no-op, or into the zt fallback, once the
        // page is gone.
        QPointer<OnlineOrdersPage> self(this);
        OnlineOrderStatusRoutine::Host host;
        host.page = this;
        host.source = [self] { return self ? self->source_->state().selected.value_or(OnlineOrderType::zt) : OnlineOrderType::zt; };
        // Reloads the order the routine names, not the current selection, which may have moved on
        // meanwhile.
        host.reloadDetail = [self](const QString& id) {
            if (self) zt_logging::runGuarded(self->details_->fetchOnlineOrderDetails(id), kOnlinePageTag);
        };
        // panel_ is still null at this point and is read only when the function runs, so the
        // routine must not ask for the list before the constructor has made the panel.
        host.refreshList = [self] {
            if (self) self->panel_->requestList();
        };
        host.calculateCart = calculateCart_;
        host.selectedCustomer = selectedCustomer_;
        host.createOrder = createOrder_;
        host.remarks = remarks_;
        status_ = new OnlineOrderStatusRoutine(std::move(host), this);
        // The routine may have no bill run; only when it has one is it told that a failed save has
        // been settled.
        if (OnlineOrderBillRun* bill = status_->billRun()) {
            connect(sale_, &OnlineOrderSaleReactions::failureSettled, bill, &OnlineOrderBillRun::failureSettled);
        }
    }

    const auto texts = zt_widgets::textsOf(this);
    auto* appBar = new zt_widgets::ActionAppBar(texts->new_online_orders(), {}, true);
    // The panel gets the same cubit objects as the page. A choice made in the panel therefore
    // reaches the page through selection_, without a direct call.
    panel_ = new OnlineOrdersLeftPanel(list_, filter_, details_, selection_, source_, range_);
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("onlineOrdersDetailPane"));
    pane->setAttribute(Qt::WA_StyledBackground);
    // The selector names the pane, so the white background does not spread to the widgets inside
    // it.
    pane->setStyleSheet(QStringLiteral("QWidget#onlineOrdersDetailPane { background: white; }"));
    detailSlot_ = new QVBoxLayout(pane);
    detailSlot_->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new zt_widgets::CustomAdaptiveScaffold(appBar, panel_, pane, 0.33, Qt::white, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scaffold_);

    QPointer<OnlineOrdersPage> self(this);
    // Asked on each call and not stored as a flag, because resizing the window can change the
    // answer.
    panel_->isLarge = [self] { return self && self->isLarge(); };
    panel_->openOrderPage = [self](const OnlineOrderRow& row) {
        if (!self) return;
        const OnlineOrderType source = self->source_->state().selected.value_or(OnlineOrderType::zt);
        zt_logging::runGuarded(OnlineOrderDetailPage::navigate(self.data(), row.id, source), kOnlinePageTag);
    };
    // These two connections form the chain: a selection starts the fetch, and the fetch's states
    // redraw the pane.
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, &OnlineOrdersPage::onSelection);
    connect(details_, &zt_core::StateNotifier::stateChanged, this, &OnlineOrdersPage::renderDetail);
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { panel_->requestList(); });
    closeOnEscape(this);
    // The signal reports only changes, so the state the cubit starts in has to be drawn by hand.
    renderDetail();
}

// Qt sends a show event each time the page becomes visible again. The flag lets the panel start on
// the first one only; without it, coming back to the page would start the panel again.
void OnlineOrdersPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    panel_->start();
}

bool OnlineOrdersPage::isLarge() const { return scaffold_ && scaffold_->showsSecondary(); }

// A view kept hidden during loading counts as no view. isHidden is used instead of isVisible, so a
// view on a page that is itself not yet on screen still counts.
OnlineOrderDetailWidget* OnlineOrdersPage::detailView() const {
    return view_ && !view_->isHidden() ? view_.data() : nullptr;
}

// A cleared or empty selection asks for nothing and leaves the pane as it is; only a real id
// starts a fetch.
void OnlineOrdersPage::onSelection() {
    const std::optional<QString> selected = selection_->state().selected;
    if (!selected || selected->isEmpty()) return;
    zt_logging::runGuarded(details_->fetchOnlineOrderDetails(*selected), kOnlinePageTag);
}

// Runs on every state change of the details cubit. The former loading or error widget goes first,
// by deleteLater, since this may run inside an event of a widget in the pane; its pointer is
// cleared at once so that it is not handled twice.
void OnlineOrdersPage::renderDetail() {
    const FetchOnlineOrdersDetailsState& state = details_->state();
    QWidget* pane = detailSlot_->parentWidget();
    if (stateShown_) stateShown_->deleteLater();
    stateShown_ = nullptr;
    if (const auto* loaded = std::get_if<FetchOnlineOrdersDetailsSuccess>(&state)) {
        // The same view takes the new detail: the amounts and the tracker
        // flag stay while the order is the same.
        if (view_) {
            // Ids are not compared here: when order B follows order A, the same widget receives B.
            // It must also be shown again, because the loading state before it has hidden it.
            view_->setOrder(loaded->order, loaded->order.proformaInvoiceId);
            view_->show();
            return;
        }
        QPointer<OnlineOrdersPage> self(this);
        view_ = new OnlineOrderDetailWidget(loaded->order, loaded->order.proformaInvoiceId,
                                            source_->state().selected.value_or(OnlineOrderType::zt),
                                            onlineDetailCallbacks(status_, [self] { return self ? self->view_.data() : nullptr; }),
                                            pane);
        detailSlot_->addWidget(view_);
        return;
    }
    // Loading hides the shown order (kept for its flags); a failure or a
    // clear drops it.
    if (view_ && std::holds_alternative<FetchOnlineOrdersDetailsLoading>(state)) {
        view_->hide();
    } else if (view_) {
        // deleteLater leaves the widget alive until the event loop runs, so the QPointer would
        // stay set; clearing it makes the next success build a new view.
        view_->deleteLater();
        view_ = nullptr;
    }
    QWidget* shown = nullptr;
    if (std::holds_alternative<FetchOnlineOrdersDetailsLoading>(state)) {
        shown = zt_widgets::CommonStates::loading(pane);
        shown->setObjectName(QStringLiteral("onlineOrderDetailLoading"));
    } else if (const auto* failed = std::get_if<FetchOnlineOrdersDetailsError>(&state)) {
        auto* label = new QLabel(failed->message, pane);
        // Plain text, so that angle brackets in a message are shown and not read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("onlineOrderDetailError"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #D92D20;"));
        shown = label;
    }
    // In the initial state nothing is made and the pane stays blank, unlike the single order page,
    // which shows a waiting label.
    if (!shown) return;
    stateShown_ = shown;
    detailSlot_->addWidget(shown);
}

// ---- OnlineOrderDetailPage ----

QCoro::Task<QVariant> OnlineOrderDetailPage::navigate(QWidget* context, QString proformaInvoiceId,
                                                      OnlineOrderType source) {
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("/online-orders/detail");
    // Mind the argument order: navigate takes the id first, withBlocProvider the source first.
    co_return co_await zt_core::AppNavigator::push(context, withBlocProvider(source, std::move(proformaInvoiceId)),
                                                   options);
}

OnlineOrderDetailPage* OnlineOrderDetailPage::withBlocProvider(OnlineOrderType source, QString proformaInvoiceId) {
    return new OnlineOrderDetailPage(source, std::move(proformaInvoiceId));
}

// Source and id are set in the initializer list because the constructor's own fetch already needs
// the id. Cubits, routine, layout and connection follow in that order, and the fetch comes last.
OnlineOrderDetailPage::OnlineOrderDetailPage(OnlineOrderType source, QString proformaInvoiceId, QWidget* parent)
    : QWidget(parent), source_(source), proformaInvoiceId_(std::move(proformaInvoiceId)) {
    setObjectName(QStringLiteral("onlineOrderDetailPage"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#onlineOrderDetailPage { background: white; }"));
    details_ = onlineDetailsFromLocator(this);
    createOrder_ = new CreateOrderCubit(CreateOrderServices::fromLocator(), this);
    customer_ = new GetCustomerCubit(GetCustomerCubit::Source{}, this);
    calculateCart_ = new cart::CalculateCartCubit({}, this);
    selectedCustomer_ = new cart::SelectedCustomerCubit();
    selectedCustomer_->setParent(this);
    remarks_ = new GlobalRemarksCubit(this);
    sale_ = new OnlineOrderSaleReactions(this, createOrder_, customer_, true);
    {
        QPointer<OnlineOrderDetailPage> self(this);
        OnlineOrderStatusRoutine::Host host;
        host.page = this;
        host.source = [self] { return self ? self->source_ : OnlineOrderType::zt; };
        // The id passed in is ignored: this page shows one order and reloads the one it holds now.
        // Host.refreshList stays unset, as there is no list here.
        host.reloadDetail = [self](const QString&) {
            if (self) self->fetchOrderDetailData();
        };
        host.calculateCart = calculateCart_;
        host.selectedCustomer = selectedCustomer_;
        host.createOrder = createOrder_;
        host.remarks = remarks_;
        status_ = new OnlineOrderStatusRoutine(std::move(host), this);
        if (OnlineOrderBillRun* bill = status_->billRun()) {
            connect(sale_, &OnlineOrderSaleReactions::failureSettled, bill, &OnlineOrderBillRun::failureSettled);
        }
    }

    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(texts->order_details(), {}, true, this));
    auto* body = new QWidget(this);
    bodySlot_ = new QVBoxLayout(body);
    bodySlot_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(body, 1);
    // Connected before the first fetch so that no state change is missed, and after bodySlot_ is
    // made, which renderBody uses.
    connect(details_, &zt_core::StateNotifier::stateChanged, this, &OnlineOrderDetailPage::renderBody);
    closeOnEscape(this);
    // Loading starts before the first frame: the page opens on the loading view.
    fetchOrderDetailData();
    // Draws the state reached so far, even if the fetch has not yet reported a change.
    renderBody();
}

// The source is stored before the ids are compared, so a new source with the same id still reaches
// the routine, which reads source_ at each call.
void OnlineOrderDetailPage::setArguments(OnlineOrderType source, QString proformaInvoiceId) {
    source_ = source;
    if (proformaInvoiceId == proformaInvoiceId_) return;
    proformaInvoiceId_ = std::move(proformaInvoiceId);
    fetchOrderDetailData();
}

OnlineOrderDetailWidget* OnlineOrderDetailPage::detailView() const {
    return view_ && !view_->isHidden() ? view_.data() : nullptr;
}

// Shared by the constructor, setArguments and the routine's reload; it reads the id at the moment
// of the call.
void OnlineOrderDetailPage::fetchOrderDetailData() {
    zt_logging::runGuarded(details_->fetchOnlineOrderDetails(proformaInvoiceId_), kOnlinePageTag);
}

// Works like the list page's renderDetail, but keeps a view only for the same order. Reloading A
// hides its view and then fills and shows it again; after a change to B the hidden A view is
// dropped and a new one is built.
void OnlineOrderDetailPage::renderBody() {
    const FetchOnlineOrdersDetailsState& state = details_->state();
    QWidget* host = bodySlot_->parentWidget();
    if (bodyShown_) bodyShown_->deleteLater();
    bodyShown_ = nullptr;
    if (const auto* loaded = std::get_if<FetchOnlineOrdersDetailsSuccess>(&state)) {
        if (view_ && view_->order().proformaInvoiceId == loaded->order.proformaInvoiceId) {
            view_->setOrder(loaded->order, proformaInvoiceId_);
            view_->show();
            return;
        }
        // Out of sight at once, as the ongoing orders' pane: not beside the new view.
        if (view_) {
            view_->hide();
            view_->deleteLater();
        }
        QPointer<OnlineOrderDetailPage> self(this);
        view_ = new OnlineOrderDetailWidget(loaded->order, proformaInvoiceId_, source_,
                                            onlineDetailCallbacks(status_, [self] { return self ? self->view_.data() : nullptr; }),
                                            host);
        bodySlot_->addWidget(view_);
        return;
    }
    if (view_ && std::holds_alternative<FetchOnlineOrdersDetailsLoading>(state)) {
        view_->hide();
    } else if (view_) {
        // Reached on an error or in the initial state: the old order is not kept behind the
        // message.
        view_->deleteLater();
        view_ = nullptr;
    }
    const auto texts = zt_widgets::textsOf(this);
    QWidget* shown = nullptr;
    if (std::holds_alternative<FetchOnlineOrdersDetailsInitial>(state)) {
        auto* wait = new QLabel(texts->please_wait(), host);
        wait->setAlignment(Qt::AlignCenter);
        shown = wait;
        shown->setObjectName(QStringLiteral("onlineOrderDetailWaiting"));
    } else if (std::holds_alternative<FetchOnlineOrdersDetailsLoading>(state)) {
        shown = zt_widgets::CommonStates::loading(host);
        shown->setObjectName(QStringLiteral("onlineOrderDetailLoading"));
    } else if (const auto* failed = std::get_if<FetchOnlineOrdersDetailsError>(&state)) {
        shown = zt_widgets::CommonStates::error(texts->error_message(failed->message), host);
        shown->setObjectName(QStringLiteral("onlineOrderDetailError"));
    }
    // A state that matches none of the branches leaves the body empty.
    if (!shown) return;
    bodyShown_ = shown;
    bodySlot_->addWidget(shown);
}

}  // namespace rodi

#include "moc_online_orders_page.cpp"
