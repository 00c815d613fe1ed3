/*
 * Lays out a customer's account figures as a column of rows with the title on the left and the
 * value on the right. The detail widget takes points, spending and discounts from the customer's
 * account record, counts the orders from its order list, and gives each number to a tile. The tile
 * turns the number into text once, at construction. Neither widget listens for changes, so a newer
 * customer record needs new widgets.
 */
#include "rodi/app/ui/customer/detail/customer_account_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "rodi/app/ui/common/cart_option_widgets.h"
#include "rodi/app/ui/nector/nector_balances_section.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

// The session's currency code is read here once; a tile already built keeps its text if the
// session changes later.
CustomerAccountTile::CustomerAccountTile(const QString& title, double value, bool isAmount, QWidget* parent)
    : QWidget(parent),
      valueText_(isAmount ? zt_core::NumberFormatter::price(value, zt_auth::SessionManager::instance().currencyCode())
                          : zt_core::NumberFormatter::compactNumber(value)) {
    setObjectName(QStringLiteral("customerAccountTile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    auto* caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("customerAccountTileTitle"));
    caption->setStyleSheet(QStringLiteral("color: #475467;"));
    row->addWidget(caption, 1);
    auto* shown = new QLabel(valueText_, this);
    shown->setObjectName(QStringLiteral("customerAccountTileValue"));
    shown->setStyleSheet(QStringLiteral("color: #101828; font-weight: 700;"));
    row->addWidget(shown);
}

CustomerAccountDetailWidget::CustomerAccountDetailWidget(const zt_core::CustomerDetail& customer, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("customerAccountDetail"));
    const auto texts = zt_widgets::textsOf(this);
    const zt_core::CustomerAccountDetail& account = customer.accountDetail;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* figures = cart_options::section(QStringLiteral("customerAccountFigures"), this);
    auto* figureColumn = cart_options::sectionLayout(figures);
    // This label is also the key the loop below tests, so it has to differ from the other five
    // titles: a row with the same text would lose its currency.
    const QString totalOrders = texts->total_orders();
    const std::pair<QString, double> rows[] = {
        {texts->available_loyalty_points(), account.availablePoints},
        {totalOrders, static_cast<double>(customer.orders.size())},
        {texts->total_spent(), account.purchase},
        {texts->average_spent(), account.revenuePerOrder},
        {texts->total_discount(), account.discount},
        {texts->total_discount_per_order(), account.discountPerOrder},
    };
    for (const auto& [label, value] : rows) {
        // The order count is a number, every other figure an amount.
        figureColumn->addWidget(new CustomerAccountTile(label, value, label != totalOrders, figures));
    }
    // A null section means there is no Nector part to show, and the figures then end with the
    // discount per order.
    if (auto* nector = NectorBalancesSection::whereEnabled(customer.info.phone, false, figures)) {
        figureColumn->addWidget(nector);
    }
    column->addWidget(figures);
    // The stretch takes up the spare height, so the figures stay together at the top.
    column->addStretch(1);
}

}  // namespace rodi

#include "moc_customer_account_tile.cpp"
