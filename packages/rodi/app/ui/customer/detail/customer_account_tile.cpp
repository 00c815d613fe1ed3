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

    auto* balanceCard = cart_options::section(QStringLiteral("customerBalanceCard"), this);
    auto* balanceColumn = cart_options::sectionLayout(balanceCard);
    balanceColumn->addWidget(new CustomerAccountTile(texts->available_balance(), account.balance, true, balanceCard));
    column->addWidget(balanceCard);

    auto* figures = cart_options::section(QStringLiteral("customerAccountFigures"), this);
    auto* figureColumn = cart_options::sectionLayout(figures);
    figureColumn->addWidget(new CustomerAccountTile(QStringLiteral("Loyalty Points"), account.availablePoints, false, figures));
    figureColumn->addWidget(new CustomerAccountTile(QStringLiteral("Purchase"), account.purchase, true, figures));
    figureColumn->addWidget(new CustomerAccountTile(QStringLiteral("Revenue Per Order"), account.revenuePerOrder, true, figures));
    figureColumn->addWidget(new CustomerAccountTile(QStringLiteral("Discount"), account.discount, true, figures));
    if (auto* nector = NectorBalancesSection::whereEnabled(customer.info.phone, false, figures)) {
        figureColumn->addWidget(nector);
    }
    column->addWidget(figures);
    column->addStretch(1);
}

}  // namespace rodi

#include "moc_customer_account_tile.cpp"
