#include "rodi/app/ui/orders/detail/refund_item_selection_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "rodi/domain/orders/order_detail_cubit.h"
#include "rodi/domain/orders/order_detail_figures.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

QCoro::Task<QVariant> RefundItemSelectionPage::navigate(QWidget* context, zt_core::OrderDetail detail,
                                                        std::map<qint64, double> preselectByProductId,
                                                        bool unicommerceReverse) {
    auto* page = new RefundItemSelectionPage(std::move(detail), std::move(preselectByProductId), unicommerceReverse);
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("refundItemSelection");
    co_return co_await zt_core::AppNavigator::push(context, page, options);
}

RefundItemSelectionPage::RefundItemSelectionPage(zt_core::OrderDetail detail, std::map<qint64, double> preselect,
                                                 bool unicommerceReverse, QWidget* parent)
    : QWidget(parent), detail_(std::move(detail)), preselect_(std::move(preselect)) {
    setObjectName(QStringLiteral("refundItemSelectionPage"));
    setProperty("orderID", detail_.summary.orderID);
    setProperty("unicommerceReverse", unicommerceReverse);
    setAutoFillBackground(true);
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new zt_widgets::ActionAppBar(texts->refund() + QStringLiteral(" ") + detail_.summary.orderID, {},
                                                   true, this));
    for (const auto& group : OrderDetailCubit::activeOrderItems(detail_.items)) {
        for (const auto& line : group.items) {
            const auto chosen = preselect_.find(line.productID);
            auto* row = new QLabel(QStringLiteral("%1  %2 / %3")
                                       .arg(line.productName,
                                            OrderDetailFigures::quantityText(chosen == preselect_.end() ? 0 : chosen->second),
                                            OrderDetailFigures::quantityText(line.quantityOrdered)),
                                   this);
            row->setObjectName(QStringLiteral("refundLine"));
            column->addWidget(row);
        }
    }
    column->addStretch();
}

RefundDetailsSection::RefundDetailsSection(const zt_core::OrderDetail&,
                                           const std::vector<zt_core::GroupedOrderDetailItem>& refunded,
                                           bool onlyRefunded, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("refundDetailsSection"));
    setProperty("onlyRefunded", onlyRefunded);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    auto* title = new QLabel(QStringLiteral("Refunded Items"), this);
    title->setStyleSheet(QStringLiteral("font-weight: 700; color: #D92D20;"));
    column->addWidget(title);
    for (const auto& group : refunded) {
        for (const auto& line : group.items) {
            const double quantity = line.voidQuantity > 0 ? line.voidQuantity : line.quantityOrdered;
            auto* row = new QLabel(QStringLiteral("%1  x %2").arg(line.productName, OrderDetailFigures::quantityText(quantity)), this);
            row->setObjectName(QStringLiteral("refundedLine"));
            column->addWidget(row);
        }
    }
}

}  // namespace rodi

#include "moc_refund_item_selection_page.cpp"
