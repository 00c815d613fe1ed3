/*
 * Shows a customer's wallet and coin balances, drawn anew from the state of a search cubit
 * whenever that state changes. The section starts its search on construction and shows a loading
 * bar, a message or the two figures, as compact halves or as full tiles. The slot wraps it for
 * places where the customer can change: it replaces the whole section for a new phone, so a late
 * answer for the old phone cannot appear under the new one.
 */
#include "rodi/app/ui/nector/nector_balances_section.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "rodi/app/ui/common/cart_option_widgets.h"
#include "rodi/app/ui/customer/detail/customer_account_tile.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// The name serves as a prefix: "nectorChipWallet" also names its labels "nectorChipWalletCaption"
// and "nectorChipWalletValue", which keeps the two halves of a card apart in a lookup.
QWidget* chipHalf(const QString& icon, const QString& caption, const QString& value, const QString& name,
                  QWidget* parent) {
    auto* half = new QWidget(parent);
    half->setObjectName(name);
    auto* row = new QHBoxLayout(half);
    row->setContentsMargins(8, 6, 8, 6);
    auto* badge = new QWidget(half);
    badge->setFixedSize(30, 30);
    badge->setObjectName(QStringLiteral("nectorChipBadge"));
    badge->setAttribute(Qt::WA_StyledBackground);
    // A radius of 15 on a badge of 30 by 30 gives a circle, and the id selector keeps the style
    // off the icon inside.
    badge->setStyleSheet(QStringLiteral("#nectorChipBadge { background: #E0F2FE; border-radius: 15px; }"));
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(6, 6, 6, 6);
    badgeRow->addWidget(zt_widgets::widgetIcon(icon, 18, 18, QColor(0xFF0284C7u), badge));
    row->addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* top = new QLabel(half);
    top->setObjectName(name + QStringLiteral("Caption"));
    top->setStyleSheet(QStringLiteral("color: #667085; font-size: 11px;"));
    // The caption is cut with an ellipsis at 120 pixels so that a long one cannot widen the card;
    // the tooltip keeps the full text.
    top->setText(top->fontMetrics().elidedText(caption, Qt::ElideRight, 120));
    top->setToolTip(caption);
    texts->addWidget(top);
    auto* bottom = new QLabel(value, half);
    bottom->setObjectName(name + QStringLiteral("Value"));
    bottom->setStyleSheet(QStringLiteral("color: #101828; font-size: 13px; font-weight: 700;"));
    texts->addWidget(bottom);
    row->addLayout(texts, 1);
    return half;
}

}  // namespace

NectorBalancesSection::NectorBalancesSection(QString mobile, bool compact, QWidget* parent)
    : QWidget(parent), mobile_(std::move(mobile)), compact_(compact), search_(new NectorSearchCustomerCubit(this)) {
    setObjectName(QStringLiteral("nectorBalances"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    QPointer<NectorBalancesSection> self(this);
    // Connected before the search starts, so no state change is missed; the direct render() below
    // fills the column until the first one comes.
    connect(search_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->render(); });
    render();
    // Nothing else in this class starts a search, so an error stays on show until a new section is
    // made or someone searches through cubit().
    zt_logging::runGuarded(search_->searchCustomer(mobile_), QStringLiteral("NectorBalancesSection"));
}

NectorBalancesSection* NectorBalancesSection::whereEnabled(const std::optional<QString>& mobile, bool compact,
                                                           QWidget* parent) {
    // The checks sit here and not in the constructor, so a section built directly searches
    // whatever phone it is given. Callers of this factory must expect null.
    if (!zt_core::SettingHelper::isNectorEnabled() || !mobile || mobile->isEmpty()) return nullptr;
    return new NectorBalancesSection(*mobile, compact, parent);
}

// Clears the column first, so each branch can add its widgets without regard to what was shown
// before. A state that is neither an error nor loaded counts as loading, which covers the time
// before the search reports anything.
void NectorBalancesSection::render() {
    cart_options::clearLayout(column_);
    const auto texts = zt_widgets::textsOf(this);
    const auto line = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("nectorBalancesMessage"));
        label->setWordWrap(true);
        if (compact_) label->setStyleSheet(QStringLiteral("font-size: 11px; font-style: italic; color: #667085;"));
        column_->addWidget(label);
    };
    const auto& state = search_->state();
    if (const auto* failed = std::get_if<NectorSearchCustomerError>(&state)) {
        line(failed->message);
        return;
    }
    const auto* loaded = std::get_if<NectorSearchCustomerLoaded>(&state);
    if (!loaded) {
        auto* busy = new QProgressBar(this);
        busy->setObjectName(QStringLiteral("nectorBalancesLoading"));
        // An equal minimum and maximum put the bar into its busy mode, as the search has no
        // measurable progress.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedSize(48, 4);
        column_->addWidget(busy);
        return;
    }
    // A search can succeed without finding the customer; that gets a message, not two balances of
    // zero.
    if (!loaded->balances.isFound) {
        line(texts->nector_customer_not_registered());
        return;
    }
    const zt_core::NectorBalances& balances = loaded->balances;
    if (compact_) {
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("nectorChipCard"));
        card->setStyleSheet(QStringLiteral("#nectorChipCard { background: white; border: 1px solid #D0D5DD;"
                                           " border-radius: 10px; }"));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(4, 2, 4, 2);
        // The halves use different units: the wallet is money in the session's currency, the
        // loyalty figure a number of coins. The equal stretch of 1 gives both the same share of
        // the width.
        row->addWidget(chipHalf(QStringLiteral("wallet_icon"), QStringLiteral("Nector Wallet"),
                                zt_core::NumberFormatter::price(balances.walletBalance,
                                                                zt_auth::SessionManager::instance().currencyCode()),
                                QStringLiteral("nectorChipWallet"), card),
                       1);
        auto* divider = new QFrame(card);
        divider->setFrameShape(QFrame::VLine);
        divider->setStyleSheet(QStringLiteral("color: #EAECF0;"));
        row->addWidget(divider);
        row->addWidget(chipHalf(QStringLiteral("loyalty_icon"), QStringLiteral("Nector Loyalty"),
                                NectorRules::coins(balances.coinBalance) + QStringLiteral(" coins"),
                                QStringLiteral("nectorChipLoyalty"), card),
                       1);
        column_->addWidget(card);
        return;
    }
    column_->addWidget(new CustomerAccountTile(QStringLiteral("Nector Wallet"), balances.walletBalance, true, this));
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #EAECF0;"));
    column_->addWidget(divider);
    column_->addWidget(new CustomerAccountTile(QStringLiteral("Nector Loyalty"), balances.coinBalance, false, this));
}

NectorBalancesSlot::NectorBalancesSlot(bool compact, QWidget* parent) : QWidget(parent), compact_(compact) {
    setObjectName(QStringLiteral("nectorBalancesSlot"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
}

void NectorBalancesSlot::setCustomerPhone(const std::optional<QString>& mobile) {
    // An empty phone counts as none, so going from no value to an empty text changes nothing.
    const std::optional<QString> wanted = mobile && !mobile->isEmpty() ? mobile : std::nullopt;
    // The same phone keeps its section and the result already loaded. When that phone has no
    // section, because Nector was off at the time, the call goes on and tries again, so a setting
    // switched on since then takes effect.
    if (wanted == mobile_ && (section_ || !wanted)) return;
    mobile_ = wanted;
    if (section_) {
        // deleteLater() removes the old section only once control is back in the event loop, so it
        // is hidden at once. The pointer is cleared by hand because a QPointer turns null only on
        // the actual deletion.
        section_->hide();
        section_->deleteLater();
        section_ = nullptr;
    }
    // May be null, and the slot then stays empty; mobile_ keeps the phone all the same, which the
    // test at the top relies on.
    section_ = NectorBalancesSection::whereEnabled(mobile_, compact_, this);
    if (section_) layout()->addWidget(section_);
}

}  // namespace rodi

#include "moc_nector_balances_section.cpp"
