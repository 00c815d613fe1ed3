#include "rodi/app/ui/orders/history/orders_filter_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/domain/orders/order_filter_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

void clearFilterLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

}  // namespace

QCoro::Task<std::optional<QVariantMap>> OrdersFilterPage::navigate(QWidget* context, OrderFilterCubit* filters) {
    auto* page = new OrdersFilterPage(filters);
    zt_core::AdaptivePushOptions options;
    const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(context, page, options);
    if (answer.typeId() != QMetaType::QVariantMap) co_return std::nullopt;
    co_return answer.toMap();
}

OrdersFilterPage::OrdersFilterPage(OrderFilterCubit* filters, QWidget* parent) : QWidget(parent), filters_(filters) {
    setObjectName(QStringLiteral("ordersFilterPage"));
    setAutoFillBackground(true);
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(texts->filter(), {}, false, this));

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    auto* left = new QWidget(this);
    left->setFixedWidth(180);
    categories_ = new QVBoxLayout(left);
    categories_->setContentsMargins(12, 8, 12, 8);
    body->addWidget(left);
    auto* right = new QScrollArea(this);
    right->setWidgetResizable(true);
    right->setStyleSheet(QStringLiteral("QScrollArea { background: #EEF5FC; border: none; }"));
    auto* valuesHost = new QWidget(right);
    valuesHost->setStyleSheet(QStringLiteral("background: #EEF5FC;"));
    values_ = new QVBoxLayout(valuesHost);
    values_->setContentsMargins(12, 8, 12, 8);
    right->setWidget(valuesHost);
    body->addWidget(right, 1);
    column->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 8, 12, 12);
    auto* clear = new QPushButton(texts->clearAll(), this);
    clear->setObjectName(QStringLiteral("ordersFilterClearAll"));
    clear->setStyleSheet(QStringLiteral("color: #D92D20; background: #FEE4E2; border-radius: 8px; padding: 10px;"));
    auto* apply = new QPushButton(texts->apply(), this);
    apply->setObjectName(QStringLiteral("ordersFilterApply"));
    apply->setStyleSheet(QStringLiteral("color: white; background: #2A6AB4; border-radius: 8px; padding: 10px;"));
    buttons->addWidget(clear, 1);
    buttons->addWidget(apply, 1);
    column->addLayout(buttons);
    connect(clear, &QPushButton::clicked, this, [this] {
        filters_->clearAll();
        zt_core::AppNavigator::pop(this, selectedMap());
    });
    connect(apply, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this, selectedMap()); });
    connect(filters_, &zt_core::StateNotifier::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

QVariantMap OrdersFilterPage::selectedMap() const {
    QVariantMap map;
    for (const auto& [category, value] : filters_->state().selectedValues) map.insert(category, value);
    return map;
}

QString OrdersFilterPage::valueLabel(const QString& value) const {
    const auto texts = zt_widgets::textsOf(this);
    const std::pair<const char*, QString (zt_l10n::AppLocalizations::*)() const> labels[] = {
        {"Cash", &zt_l10n::AppLocalizations::cash},           {"Card", &zt_l10n::AppLocalizations::card},
        {"Voucher", &zt_l10n::AppLocalizations::voucher},     {"Cheque", &zt_l10n::AppLocalizations::cheque},
        {"No charge", &zt_l10n::AppLocalizations::noCharge},  {"Wallet", &zt_l10n::AppLocalizations::wallet},
        {"Credit Sales", &zt_l10n::AppLocalizations::creditSales},
        {"Loyalty", &zt_l10n::AppLocalizations::loyalty},     {"Credit Note", &zt_l10n::AppLocalizations::creditNote},
        {"eStore", &zt_l10n::AppLocalizations::estore},       {"Dynamic QR", &zt_l10n::AppLocalizations::dynamicQr},
    };
    for (const auto& [label, text] : labels) {
        if (value == QLatin1String(label)) return ((*texts).*text)();
    }
    return value;
}

void OrdersFilterPage::rebuild() {
    clearFilterLayout(categories_);
    clearFilterLayout(values_);
    const OrderFilterState& state = filters_->state();
    for (const QString& category : filters_->categories()) {
        auto* row = new QPushButton(category, categories_->parentWidget());
        row->setObjectName(QStringLiteral("ordersFilterCategory"));
        row->setProperty("category", category);
        row->setFlat(true);
        const bool selected = category == state.selectedCategory;
        row->setStyleSheet(QStringLiteral("text-align: left; padding: 10px 0; border: none; color: %1; font-weight: %2;")
                               .arg(selected ? QStringLiteral("#1D1D1F") : QStringLiteral("#667085"),
                                    selected ? QStringLiteral("700") : QStringLiteral("400")));
        connect(row, &QPushButton::clicked, this, [this, category] { filters_->selectCategory(category); });
        categories_->addWidget(row);
        categories_->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(0xD0D5DD), categories_->parentWidget()));
    }
    categories_->addStretch();
    const auto chosen = state.selectedValues.find(state.selectedCategory);
    for (const QString& value : filters_->valuesOf(state.selectedCategory)) {
        const bool selected = chosen != state.selectedValues.end() && chosen->second == value;
        auto* row = new QPushButton((selected ? QStringLiteral("✓ ") : QString()) + valueLabel(value),
                                    values_->parentWidget());
        row->setObjectName(QStringLiteral("ordersFilterValue"));
        row->setProperty("value", value);
        row->setFlat(true);
        row->setStyleSheet(QStringLiteral("text-align: left; padding: 10px 0; border: none; color: %1; font-weight: %2;")
                               .arg(selected ? QStringLiteral("#2A6AB4") : QStringLiteral("#1D1D1F"),
                                    selected ? QStringLiteral("700") : QStringLiteral("400")));
        const QString category = state.selectedCategory;
        connect(row, &QPushButton::clicked, this, [this, category, value] { filters_->selectValue(category, value); });
        values_->addWidget(row);
    }
    values_->addStretch();
}

}  // namespace rodi

#include "moc_orders_filter_page.cpp"
