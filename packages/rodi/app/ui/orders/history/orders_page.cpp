#include "rodi/app/ui/orders/history/orders_page.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "rodi/app/ui/orders/history/order_history_tile.h"
#include "rodi/app/ui/orders/history/orders_filter_page.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/orders/order_detail_cubit.h"
#include "rodi/domain/orders/order_filter_cubit.h"
#include "rodi/domain/orders/order_summary_cubit.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kOrdersTag = QStringLiteral("OrdersPage");
// The history search rests a little longer than other type-aheads: each
// pause asks the back office.
constexpr int kHistorySearchPauseMs = 400;

void clearOrdersSlot(QVBoxLayout* slot, QPointer<QWidget>& shown) {
    if (shown) shown->deleteLater();
    shown = nullptr;
    (void)slot;
}

QVariantMap searchItemMap(const zt_core::OrderSearchItem& item) {
    return {{QStringLiteral("orderID"), item.orderId},
            {QStringLiteral("storeID"), item.storeId},
            {QStringLiteral("orderCreationTimeLocal"), item.orderCreationTimeLocal},
            {QStringLiteral("grossBill"), item.grossBill}};
}

zt_core::OrderSearchItem searchItemOf(const QVariant& value) {
    const QVariantMap map = value.toMap();
    zt_core::OrderSearchItem item;
    item.orderId = map.value(QStringLiteral("orderID")).toString();
    item.storeId = map.value(QStringLiteral("storeID")).toLongLong();
    item.orderCreationTimeLocal = map.value(QStringLiteral("orderCreationTimeLocal")).toString();
    item.grossBill = map.value(QStringLiteral("grossBill")).toDouble();
    return item;
}

QCoro::Task<void> openDetailPage(QWidget* context, QString orderId, QString storeId) {
    co_await OrderDetailPage::navigate(context, std::move(orderId), std::move(storeId));
}

}  // namespace

QCoro::Task<QVariant> OrdersPage::navigate(QWidget* context) {
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("/orders");
    co_return co_await zt_core::AppNavigator::push(context, withBlocProvider(std::nullopt, true), options);
}

OrdersPage* OrdersPage::withBlocProvider(std::optional<QString> initialOrderId, bool showAppBar) {
    return new OrdersPage(showAppBar, std::move(initialOrderId));
}

OrdersPage::OrdersPage(bool showAppBar, std::optional<QString> initialOrderId, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ordersPage"));
    setAutoFillBackground(true);
    summary_ = new OrderSummaryCubit(OrderSummaryServices::fromLocator(), this);
    holders_ = OrderScreenHolders::create(this);
    filters_ = new OrderFilterCubit(OrderFilterState::initial(), {}, this);
    const QDateTime now = zt_core::DateTimeUtils::now();
    dateRange_ = new zt_core::SingleSelectionCubit<zt_core::DateTimeRange>(zt_core::DateTimeRange{now, now}, this);

    const auto texts = zt_widgets::textsOf(this);
    QWidget* appBar = showAppBar ? new zt_widgets::ActionAppBar(texts->orders(), {}, true) : nullptr;
    auto* detailPane = new QWidget;
    detailPane->setObjectName(QStringLiteral("ordersDetailPane"));
    detailSlot_ = new QVBoxLayout(detailPane);
    detailSlot_->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new zt_widgets::CustomAdaptiveScaffold(appBar, buildList(), detailPane, 0.3, Qt::white, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scaffold_);

    connect(summary_, &zt_core::StateNotifier::stateChanged, this, [this] { renderList(); });
    connect(holders_.detail, &zt_core::StateNotifier::stateChanged, this, [this] { renderDetail(); });
    connect(dateRange_, &zt_core::StateNotifier::stateChanged, this, [this] { renderDateRange(); });
    connect(filters_, &zt_core::StateNotifier::stateChanged, this, [this] {
        // A rebuilt search bar starts empty (the search mode may have changed).
        if (search_ && !search_->lineEdit()->text().isEmpty()) search_->lineEdit()->clear();
        search_->lineEdit()->setPlaceholderText(filters_->searchMode() == OrderFilterCubit::kOrderId
                                                    ? zt_widgets::textsOf(this)->typeYourOrderId()
                                                    : zt_widgets::textsOf(this)->customerPhone());
    });

    fetchOrderSummaryData();
    zt_logging::runGuarded(filters_->fetchUsers(), kOrdersTag);
    orderSelection_ = new zt_core::SingleSelectionCubit<QString>(initialOrderId.value_or(QString()), this);
    connect(orderSelection_, &zt_core::StateNotifier::stateChanged, this, [this] { onSelectionChanged(); });
    lastSelected_ = initialOrderId;
    if (initialOrderId && !initialOrderId->isEmpty()) {
        zt_core::OrderDetailRequest request;
        request.orderID = *initialOrderId;
        request.storeID = QString::number(zt_auth::SessionManager::instance().storeID().value_or(-1));
        zt_logging::runGuarded(holders_.detail->fetchOrderDetail(std::move(request)), kOrdersTag);
    }
    renderList();
    renderDetail();
    renderDateRange();
}

bool OrdersPage::isWide() const { return scaffold_ && scaffold_->showsSecondary(); }

QWidget* OrdersPage::buildList() {
    const auto texts = zt_widgets::textsOf(this);
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("ordersListPane"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    zt_widgets::SearchFieldOptions options;
    options.showFilter = true;
    options.hint = texts->typeYourOrderId();
    options.maxLength = 30;
    options.onFilter = [this] { zt_logging::runGuarded(openFilters(), kOrdersTag); };
    zt_widgets::TypeAheadParam typeAhead;
    QPointer<OrdersPage> self(this);
    typeAhead.suggestionsCallback = [self](QString query) -> QCoro::Task<QVariantList> {
        if (!self || query.trimmed().isEmpty()) co_return QVariantList{};
        auto asking = self->summary_->searchOrders(query.trimmed(), self->filters_->searchMode());
        const std::vector<zt_core::OrderSearchItem> found = co_await std::move(asking);
        QVariantList values;
        for (const auto& item : found) values << searchItemMap(item);
        co_return values;
    };
    typeAhead.itemBuilder = [](const QVariant& value) -> QWidget* { return new SearchOrderTile(searchItemOf(value)); };
    typeAhead.onSelected = [self](const QVariant& value) {
        if (!self) return;
        const zt_core::OrderSearchItem item = searchItemOf(value);
        self->search_->lineEdit()->clear();
        zt_logging::runGuarded(openDetailPage(self, item.orderId, QString::number(item.storeId)), kOrdersTag);
    };
    typeAhead.minQueryLength = 1;
    typeAhead.pauseMs = kHistorySearchPauseMs;
    options.typeAhead = typeAhead;
    search_ = new zt_widgets::SearchField(options, pane);
    search_->setObjectName(QStringLiteral("ordersSearch"));
    column->addWidget(search_);

    dateCard_ = new QPushButton(pane);
    dateCard_->setObjectName(QStringLiteral("ordersDateRange"));
    dateCard_->setStyleSheet(QStringLiteral("text-align: left; padding: 10px; border: 1px solid #E4E7EC;"
                                            " border-radius: 8px; background: white; color: #1D1D1F;"));
    zt_widgets::ensureWidgetAssets();
    dateCard_->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/calendar.svg")));
    connect(dateCard_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(handleCalendarAccess(), kOrdersTag); });
    column->addWidget(dateCard_);

    auto* listHost = new QWidget(pane);
    listSlot_ = new QVBoxLayout(listHost);
    listSlot_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(listHost, 1);
    return pane;
}

zt_core::OrderSummaryRequest OrdersPage::currentRequest() const {
    const QDateTime now = zt_core::DateTimeUtils::now();
    const zt_core::DateTimeRange range = dateRange_->state().selected.value_or(zt_core::DateTimeRange{now, now});
    zt_core::OrderSummaryRequest request;
    request.fromDate = range.start.date().toString(QStringLiteral("yyyy-MM-dd"));
    request.toDate = range.end.date().toString(QStringLiteral("yyyy-MM-dd"));
    request.deviceID = zt_auth::SessionManager::instance().deviceId().value_or(QString());
    request.user = filters_->selectedUser();
    request.paymentStatus = filters_->selectedPaymentStatus();
    request.orderType = filters_->selectedOrderType();
    request.orderStatus = filters_->selectedOrderStatus();
    request.paymentType = filters_->selectedPaymentType();
    return request;
}

void OrdersPage::fetchOrderSummaryData(bool showLoading) {
    zt_logging::runGuarded(summary_->fetchOrderSummary(currentRequest(), showLoading), kOrdersTag);
}

QCoro::Task<void> OrdersPage::handleCalendarAccess() {
    QPointer<OrdersPage> self(this);
    const QString key = QStringLiteral("SHOW_ONLY_POSDATE_ORDERS");
    // Nobody signed in holds no right: the filter is restricted, as every guard treats it.
    bool restricted = true;
    if (const std::optional<qint64> userId = sessionUserIdNumber()) {
        auto verify = zt_core::CoreDependencyInjection::inject<zt_auth::VerifyEmployeePermissionUseCase>();
        auto asking = verify->call(userId, key);
        const zt_core::Resource<bool> answer = co_await std::move(asking);
        if (!self) co_return;
        if (const auto* failed = std::get_if<zt_core::Error<bool>>(&answer)) {
            zt_core::showSnackBar(self, failed->message);
            co_return;
        }
        restricted = std::get<zt_core::Result<bool>>(answer).data;
    }
    if (restricted) {
        auto authorising = PermissionAuthDialog::show(
            self, QStringLiteral("Please authenticate with an authorized employee to access calendar filters."), key,
            QStringLiteral("Additional Authentication"), false);
        const std::optional<zt_core::UserInfo> who = co_await std::move(authorising);
        if (!self || !who) co_return;
    }
    auto picking = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(self, self->dateRange_->state().selected);
    const std::optional<zt_core::DateTimeRange> picked = co_await std::move(picking);
    if (!self || !picked) co_return;
    self->dateRange_->select(*picked);
    self->fetchOrderSummaryData();
}

QCoro::Task<void> OrdersPage::openFilters() {
    QPointer<OrdersPage> self(this);
    auto opening = OrdersFilterPage::navigate(this, filters_);
    const std::optional<QVariantMap> applied = co_await std::move(opening);
    if (self && applied) self->fetchOrderSummaryData();
}

void OrdersPage::openOrder(const zt_core::OrderSummaryItem& item) {
    if (isWide()) {
        orderSelection_->select(item.orderID);
        return;
    }
    zt_logging::runGuarded(openDetailPage(this, item.orderID, QString::number(item.storeID)), kOrdersTag);
}

void OrdersPage::onSelectionChanged() {
    const std::optional<QString> selected = orderSelection_->state().selected;
    if (selected == lastSelected_) return;
    lastSelected_ = selected;
    // The tiles are restyled where they are: the list keeps its scrolled place.
    if (tileScroll_) {
        for (auto* tile : tileScroll_->widget()->findChildren<OrderHistoryTile*>(Qt::FindDirectChildrenOnly)) {
            tile->setSelected(selected && !selected->isEmpty() && tile->property("orderID").toString() == *selected);
        }
    }
    if (!selected || selected->isEmpty()) return;
    zt_core::OrderDetailRequest request;
    request.orderID = *selected;
    request.storeID = QString::number(zt_auth::SessionManager::instance().storeID().value_or(-1));
    zt_logging::runGuarded(holders_.detail->fetchOrderDetail(std::move(request)), kOrdersTag);
}

void OrdersPage::renderDateRange() {
    const QDateTime now = zt_core::DateTimeUtils::now();
    const zt_core::DateTimeRange range = dateRange_->state().selected.value_or(zt_core::DateTimeRange{now, now});
    dateCard_->setText(zt_core::DateTimeUtils::formatDateToDDMMYYYY(range.start) +
                       QStringLiteral(" to ") + zt_core::DateTimeUtils::formatDateToDDMMYYYY(range.end));
}

void OrdersPage::renderList() {
    clearOrdersSlot(listSlot_, listView_);
    tileScroll_ = nullptr;
    const auto texts = zt_widgets::textsOf(this);
    const OrderSummaryState& state = summary_->state();
    QWidget* view = nullptr;
    if (std::holds_alternative<OrderSummaryInitial>(state)) {
        auto* wait = new QLabel(texts->please_wait());
        wait->setAlignment(Qt::AlignCenter);
        view = wait;
    } else if (std::holds_alternative<OrderSummaryLoading>(state)) {
        view = zt_widgets::CommonStates::loading();
    } else if (std::holds_alternative<OrderSummaryEmpty>(state)) {
        view = zt_widgets::CommonStates::empty();
    } else if (const auto* error = std::get_if<OrderSummaryError>(&state)) {
        view = zt_widgets::CommonStates::error(texts->error_message(error->message));
    } else {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("ordersList"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* host = new QWidget(scroll);
        tiles_ = new QVBoxLayout(host);
        tiles_->setContentsMargins(0, 0, 0, 0);
        tiles_->setSpacing(8);
        tiles_->addStretch();
        scroll->setWidget(host);
        listed_ = std::get<OrderSummaryResult>(state).summary.items;
        tilesMade_ = 0;
        tileScroll_ = scroll;
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fillTiles(); });
        scroll->viewport()->installEventFilter(this);
        view = scroll;
    }
    view->setObjectName(view->objectName().isEmpty() ? QStringLiteral("ordersListState") : view->objectName());
    listView_ = view;
    listSlot_->addWidget(view);
    fillTiles();
}

void OrdersPage::fillTiles() {
    if (!tileScroll_ || tilesMade_ >= listed_.size()) return;
    QWidget* host = tileScroll_->widget();
    // The new list is not laid out yet: its slot's height is the view's.
    const int viewHeight = std::max(tileScroll_->viewport()->height(), listSlot_->parentWidget()->height());
    const int wanted = tileScroll_->verticalScrollBar()->value() + viewHeight;
    const QString selected = orderSelection_ ? orderSelection_->state().selected.value_or(QString()) : QString();
    QPointer<OrdersPage> self(this);
    while (tilesMade_ < listed_.size() && tiles_->sizeHint().height() <= wanted) {
        const zt_core::OrderSummaryItem& item = listed_[tilesMade_++];
        auto* tile = new OrderHistoryTile(item, [self, item] {
            if (self) self->openOrder(item);
        }, !selected.isEmpty() && item.orderID == selected, host);
        tile->ensurePolished();  // the sheets give the tile its height
        tiles_->insertWidget(tiles_->count() - 1, tile);
    }
    // The list grows now, not at the next layout pass: a scroll that follows
    // at once must find the new tiles in their places.
    tiles_->activate();
    const QSize view = tileScroll_->viewport()->size();
    const QSize grown(view.width(), std::max(view.height(), host->minimumSizeHint().height()));
    if (host->size() != grown) host->resize(grown);
}

bool OrdersPage::eventFilter(QObject* watched, QEvent* event) {
    if (tileScroll_ && watched == tileScroll_->viewport() && event->type() == QEvent::Resize) fillTiles();
    return QWidget::eventFilter(watched, event);
}

void OrdersPage::renderDetail() {
    clearOrdersSlot(detailSlot_, detailView_);
    QWidget* view = orderDetailStateView(holders_, true, detailSlot_->parentWidget());
    if (!view) {
        auto* none = new QLabel(zt_widgets::textsOf(this)->no_order_selected(), detailSlot_->parentWidget());
        none->setObjectName(QStringLiteral("noOrderSelected"));
        none->setAlignment(Qt::AlignCenter);
        view = none;
    }
    detailView_ = view;
    detailSlot_->addWidget(view);
}

}  // namespace rodi

#include "moc_orders_page.cpp"
