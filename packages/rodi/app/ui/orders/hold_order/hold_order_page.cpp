#include "rodi/app/ui/orders/hold_order/hold_order_page.h"

#include <memory>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/config/page_openers.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/usecases/orders/hold_order_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {

const QString kHoldOrderPageTag = QStringLiteral("HoldOrderPage");

QCoro::Task<zt_core::Resource<std::vector<zt_core::HoldOrder>>> storedHoldOrders() {
    co_return co_await zt_core::CoreDependencyInjection::inject<GetHoldOrdersUseCase>()->call();
}

QLabel* holdOrderLabel(const QString& text, const char* name, bool bold, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

}  // namespace

QCoro::Task<void> viewHeldOrders(QWidget* context, QPointer<HoldOrderBloc> bloc,
                                 std::optional<QString> currentHoldOrderId, std::optional<QString> orderTypeFilter) {
    co_await HoldOrderPage::navigate(context, bloc, std::move(currentHoldOrderId), std::move(orderTypeFilter));
    if (bloc) bloc->add(GetHoldOrderCount{});
}

QString holdOrderItemCount(std::size_t lines) {
    if (lines == 0) return QStringLiteral("No items");
    if (lines == 1) return QStringLiteral("1 item");
    return QStringLiteral("%1 items").arg(lines);
}

HoldOrderPage::HoldOrderPage(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("heldOrdersPage"));
    setAutoFillBackground(true);
    if (!options_.source) options_.source = storedHoldOrders;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (options_.showAppBar) {
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("heldOrdersAppBar"));
        bar->setFixedHeight(56);
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(8, 0, 8, 0);
        auto* back = new QToolButton(bar);
        back->setObjectName(QStringLiteral("heldOrdersBack"));
        back->setAutoRaise(true);
        back->setText(QStringLiteral("\u2190"));
        back->setFixedSize(36, 36);
        connect(back, &QToolButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
        row->addWidget(back);
        QLabel* title = holdOrderLabel(QStringLiteral("Sales on Hold"), "heldOrdersTitle", true, bar);
        QFont font = title->font();
        font.setPointSize(14);
        title->setFont(font);
        row->addWidget(title, 1);
        column->addWidget(bar);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("heldOrdersList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(16, 8, 16, 16);
    list_->setSpacing(8);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    showMessage(QStringLiteral("Loading\u2026"));
    if (options_.bloc) {
        // A bill taken into the opener's cart closes the list.
        connect(options_.bloc, &zt_core::StateNotifier::stateChanged, this, [this] { onBlocState(); });
    }
}

QCoro::Task<void> HoldOrderPage::navigate(QWidget* context, HoldOrderBloc* bloc,
                                          std::optional<QString> currentHoldOrderId,
                                          std::optional<QString> orderTypeFilter, bool replace) {
    Options options;
    options.bloc = bloc;
    options.currentHoldOrderId = std::move(currentHoldOrderId);
    options.orderTypeFilter = std::move(orderTypeFilter);
    auto* page = new HoldOrderPage(std::move(options));
    zt_core::PushOptions push;
    push.replace = replace;
    co_await zt_core::AppNavigator::push(context, page, push);
}

std::vector<zt_core::HoldOrder> HoldOrderPage::byType(std::vector<zt_core::HoldOrder> orders,
                                                      const std::optional<QString>& filter) {
    if (!filter) return orders;
    std::vector<zt_core::HoldOrder> kept;
    for (zt_core::HoldOrder& order : orders) {
        if (order.orderType == *filter) kept.push_back(std::move(order));
    }
    return kept;
}

void HoldOrderPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    zt_logging::runGuarded(load(), kHoldOrderPageTag);
}

QCoro::Task<void> HoldOrderPage::load() {
    QPointer<HoldOrderPage> self(this);
    auto reading = options_.source();
    const zt_core::Resource<std::vector<zt_core::HoldOrder>> answer = co_await std::move(reading);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<std::vector<zt_core::HoldOrder>>>(&answer)) {
        showMessage(failed->message);
        co_return;
    }
    const auto* read = std::get_if<zt_core::Result<std::vector<zt_core::HoldOrder>>>(&answer);
    showOrders(byType(read ? read->data : std::vector<zt_core::HoldOrder>{}, options_.orderTypeFilter));
}

void HoldOrderPage::clearList() {
    shown_.clear();
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

void HoldOrderPage::showMessage(const QString& text) {
    clearList();
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("heldOrdersMessage"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    list_->addWidget(label, 1);
}

void HoldOrderPage::showOrders(const std::vector<zt_core::HoldOrder>& orders) {
    if (orders.empty()) {
        showMessage(QStringLiteral("No Hold Orders"));
        return;
    }
    clearList();
    shown_ = orders;
    for (const zt_core::HoldOrder& order : orders) list_->addWidget(tileOf(order));
    list_->addStretch(1);
}

QWidget* HoldOrderPage::tileOf(const zt_core::HoldOrder& order) {
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("holdOrderTile_%1").arg(order.orderID));
    tile->setProperty("holdOrderId", order.orderID);
    tile->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid #E6E6E6; border-radius: 8px; }")
                            .arg(tile->objectName()));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    auto* first = new QHBoxLayout;
    auto* ids = new QVBoxLayout;
    ids->addWidget(holdOrderLabel(order.orderID, "holdOrderId", true, tile));
    ids->addWidget(holdOrderLabel(holdOrderItemCount(order.productsList.size()), "holdOrderItemCount", false, tile));
    first->addLayout(ids, 1);
    auto* when = new QVBoxLayout;
    when->addWidget(holdOrderLabel(order.orderTime.toString(QStringLiteral("dd MMM yyyy")), "holdOrderDate", false, tile),
                    0, Qt::AlignRight);
    when->addWidget(holdOrderLabel(order.orderTime.toString(QStringLiteral("hh:mm a")), "holdOrderTime", false, tile), 0,
                    Qt::AlignRight);
    first->addLayout(when);
    column->addLayout(first);
    auto* second = new QHBoxLayout;
    const QString currency = zt_auth::SessionManager::instance().currencyCode();
    second->addWidget(holdOrderLabel(order.amountDetail.displayAmount(currency), "holdOrderTotal", true, tile), 1);
    const HoldOrderRestoreState meta = HoldOrderRestoreMapper::parse(order.restoreMeta);
    if (meta.customer && !meta.customer->firstName.trimmed().isEmpty()) {
        second->addWidget(holdOrderLabel(QStringLiteral("Customer: ") + meta.customer->firstName, "holdOrderCustomer",
                                         false, tile));
    }
    auto* badge = holdOrderLabel(QStringLiteral("|| On Hold"), "holdOrderBadge", false, tile);
    badge->setStyleSheet(QStringLiteral("background:#FEF4E8;color:#F68E1E;border-radius:8px;padding:2px 8px;"));
    second->addWidget(badge);
    auto* bill = new QPushButton(QStringLiteral("Create Bill"), tile);
    bill->setObjectName(QStringLiteral("holdOrderCreateBill"));
    const zt_core::HoldOrder kept = order;
    connect(bill, &QPushButton::clicked, this, [this, kept] { zt_logging::runGuarded(createBill(kept), kHoldOrderPageTag); });
    second->addWidget(bill);
    column->addLayout(second);
    return tile;
}

QCoro::Task<void> HoldOrderPage::createBill(zt_core::HoldOrder order) {
    QPointer<HoldOrderPage> self(this);
    const std::optional<QString>& current = options_.currentHoldOrderId;
    if (current && !current->isEmpty() && *current != order.orderID) {
        auto replace = std::make_shared<bool>(false);
        zt_widgets::ConfirmDialog::Labels labels;
        labels.cancel = QStringLiteral("Cancel");
        labels.confirm = QStringLiteral("Replace");
        auto asking = zt_widgets::ConfirmDialog::show(
            this, QStringLiteral("Replace Hold Order?"),
            QStringLiteral("Hold order %1 is already in cart. Do you want to replace it with %2?")
                .arg(*current, order.orderID),
            [replace] { *replace = true; }, labels);
        co_await std::move(asking);
        if (!self || !*replace) co_return;
    } else if (!current || !options_.bloc) {
        // No cart to bill into: a billing screen of its own for the order.
        auto param = std::make_shared<HoldOrderBillingParam>(order);
        zt_logging::runGuarded(openBillingPage(this, std::move(param), true), kHoldOrderPageTag);
        co_return;
    }
    if (self && options_.bloc) options_.bloc->add(BillHoldOrder{std::move(order)});
}

void HoldOrderPage::onBlocState() {
    if (closing_ || !options_.bloc) return;
    if (std::holds_alternative<CreateHoldOrderBill>(options_.bloc->state())) {
        closing_ = true;
        zt_core::AppNavigator::pop(this);
    }
}

}  // namespace rodi

#include "moc_hold_order_page.cpp"
