/*
 * Builds a balance card that expands on a tap, a one-line bank and account strip, and a dashed
 * divider. The card follows its cubit: a state change runs onState, which rewrites both amounts
 * and starts the load the first time it meets the initial state. The constructor calls onState
 * itself once the labels exist, so creating the card is enough to start loading. The card and the
 * strip take their fill from the drawer configuration and match the text colour to it; currency
 * and account number come from the shared session manager.
 */
#include "rodi/app/ui/tavoro/account_balance_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "rodi/app/ui/payment/rail_page_support.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_formatter.h"

namespace rodi {

namespace {

// Checks the registration before injecting, so the widgets can also be built where no AppConfig
// has been registered; they then use the default drawer colours.
zt_core::NavigationDrawerConfig drawerConfig() {
    if (zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>())
        return zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>()->appInfo.navigationDrawer;
    return zt_core::NavigationDrawerConfig::defaultConfig();
}

// White on the drawer's own colours, unless the flavour ships a light one
// (the default white and cream): then the drawer's text colour, so the
// strips stay readable.
QString readableTextOn(const QColor& fill) {
    // Black has lightness 0 and #2A6AB4 about 0.44, so both get white text; white has lightness 1
    // and gets the drawer's text colour. A fully transparent fill also takes that second path,
    // because its own lightness says nothing about what shows through it.
    if (fill.alpha() > 0 && fill.lightnessF() < 0.6) return QStringLiteral("white");
    return QColor::fromRgba(drawerConfig().textColorValue()).name();
}

// The currency code is read from the session at each call, so an amount is formatted with the
// currency current when it is drawn.
QString balancePrice(double value) {
    return zt_core::NumberFormatter::price(value, zt_auth::SessionManager::instance().currencyCode());
}

}  // namespace

// Passing a null cubit makes the constructor create one of its own.
AccountBalanceInfoWidget* AccountBalanceInfoWidget::withBlocProvider(QWidget* parent) {
    auto* card = new AccountBalanceInfoWidget(nullptr, parent);
    return card;
}

// A cubit created here is a child of the card and is deleted with it. One passed in is not
// reparented and is held as a plain pointer, so it has to outlive the card's use of it.
AccountBalanceInfoWidget::AccountBalanceInfoWidget(tavoro::AccountBalanceCubit* cubit, QWidget* parent)
    : QWidget(parent), cubit_(cubit ? cubit : new tavoro::AccountBalanceCubit(this)) {
    setObjectName(QStringLiteral("accountBalanceCard"));
    // A QWidget subclass paints no style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    const QColor fill = QColor::fromRgba(drawerConfig().selectedBackgroundColorValue());
    // The id selector keeps the background and border on the card itself, while the QLabel rule
    // colours the labels inside it. HexArgb keeps the alpha of the configured colour.
    setStyleSheet(QStringLiteral("#accountBalanceCard { background: %1; border-radius: 10px; border-left: 5px solid "
                                 "#33A7F3; } QLabel { color: %2; }")
                      .arg(fill.name(QColor::HexArgb), readableTextOn(fill)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 12, 10);
    // The header row toggles the card.
    auto* header = new rail_pages::TapFrame([this] { setExpanded(!expanded_); }, this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(QStringLiteral("Available Balance"), header));
    available_ = new QLabel(header);
    available_->setObjectName(QStringLiteral("availableBalance"));
    available_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    texts->addWidget(available_);
    headerRow->addLayout(texts, 1);
    arrow_ = new QLabel(QStringLiteral("▾"), header);
    arrow_->setObjectName(QStringLiteral("balanceArrow"));
    headerRow->addWidget(arrow_);
    column->addWidget(header);
    onHoldRow_ = new QWidget(this);
    auto* holdColumn = new QVBoxLayout(onHoldRow_);
    holdColumn->setContentsMargins(0, 6, 0, 0);
    holdColumn->addWidget(new QLabel(QStringLiteral("On Hold Balance"), onHoldRow_));
    onHold_ = new QLabel(onHoldRow_);
    onHold_->setObjectName(QStringLiteral("onHoldBalance"));
    onHold_->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    holdColumn->addWidget(onHold_);
    // Matches the initial expanded_ value of false and the downward arrow set above; setExpanded
    // keeps the three in step afterwards.
    onHoldRow_->setVisible(false);
    column->addWidget(onHoldRow_);
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &AccountBalanceInfoWidget::onState);
    // Needs both amount labels to exist. It shows what the cubit already holds, or zeros, and
    // starts the load when the cubit is still in its initial state.
    onState();
}

QString AccountBalanceInfoWidget::availableText() const { return available_->text(); }
QString AccountBalanceInfoWidget::onHoldText() const { return onHold_->text(); }

void AccountBalanceInfoWidget::setExpanded(bool expanded) {
    expanded_ = expanded;
    onHoldRow_->setVisible(expanded);
    arrow_->setText(expanded ? QStringLiteral("▴") : QStringLiteral("▾"));
}

// Any state other than AccountBalanceInfo leaves both amounts at 0, so figures from an earlier
// state are not kept on screen.
void AccountBalanceInfoWidget::onState() {
    const auto& state = cubit_->state();
    double available = 0, onHold = 0;
    if (const auto* info = std::get_if<tavoro::AccountBalanceInfo>(&state)) {
        available = info->availableBalance;
        onHold = info->onHoldBalance;
    }
    available_->setText(balancePrice(available));
    onHold_->setText(balancePrice(onHold));
    if (std::holds_alternative<tavoro::AccountBalanceInitial>(state) && !started_) {
        // Set before the call, so a state change raised during the load finds it true and cannot
        // start a second one.
        started_ = true;
        cubit_->loadAccountBalance();
    }
}

AccountInformationWidget::AccountInformationWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("accountInformationStrip"));
    setAttribute(Qt::WA_StyledBackground);
    const QColor fill = QColor::fromRgba(drawerConfig().secondaryBackgroundColorValue());
    setStyleSheet(QStringLiteral("#accountInformationStrip { background: %1; border-radius: 8px; }")
                      .arg(fill.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    const QString number = zt_auth::SessionManager::instance().tavoroAccountNumber().value_or(QString());
    // A missing account number and an empty one both show as a dash.
    const QString shown = number.isEmpty() ? QStringLiteral("-") : number;
    line_ = new QLabel(this);
    line_->setObjectName(QStringLiteral("accountInformationText"));
    line_->setTextFormat(Qt::RichText);
    line_->setStyleSheet(QStringLiteral("color: %1; font-weight: 300;").arg(readableTextOn(fill)));
    // The label is rich text, so the number is escaped to keep characters such as < or & from
    // being read as markup.
    line_->setText(QStringLiteral("Bank - <b>Duro</b> &nbsp; | &nbsp; Account No. - <b>%1</b>").arg(shown.toHtmlEscaped()));
    row->addWidget(line_);
    row->addStretch(1);
}

// Built from the session again rather than from the label, whose text carries HTML tags and
// entities.
QString AccountInformationWidget::plainText() const {
    const QString number = zt_auth::SessionManager::instance().tavoroAccountNumber().value_or(QString());
    return QStringLiteral("Bank - Duro | Account No. - ") + (number.isEmpty() ? QStringLiteral("-") : number);
}

DashedVerticalDivider::DashedVerticalDivider(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashedVerticalDivider"));
    setFixedWidth(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void DashedVerticalDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    // The end of a span is exclusive: a span from 4 to 8 fills the four pixel rows 4 to 7. This
    // QColor constructor ignores alpha, so the grey is opaque although the literal has no alpha
    // byte.
    for (const auto& [from, to] : tavoro::dashSpans(height())) painter.fillRect(QRect(0, from, 1, to - from), QColor(0x9E9E9E));
}

}  // namespace rodi

#include "moc_account_balance_widgets.cpp"
