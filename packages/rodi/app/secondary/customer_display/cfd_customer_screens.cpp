#include "rodi/app/secondary/customer_display/cfd_customer_screens.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace rodi {

namespace {

const QColor kCfdFormDark("#1D2939");
const QColor kCfdFormGrey("#98A2B3");

// The heading of a card: the icon beside the title and the line under it.
void cfdCardHeading(QFrame* card, QVBoxLayout* inside, const QString& icon, const QString& title, const QString& line) {
    auto* heading = new QHBoxLayout;
    heading->setSpacing(14);
    heading->addWidget(cfdIconLabel(icon, QColor(kCfdIndigo), 40, card), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(CfdText::label(title, CfdText::base(kCfdFormDark, 24, QFont::Bold), card));
    titles->addWidget(CfdText::label(line, CfdText::base(QColor("#667085"), 16), card));
    heading->addLayout(titles, 1);
    inside->addLayout(heading);
}

// The form's and the loyalty card's insets.
CfdCardLayout cfdPaddedCard(const char* name) { return {name, QMargins(28, 24, 28, 24), 18, QMargins(24, 0, 24, 24)}; }

}  // namespace

// ---- the form's fields ----

CfdFieldMirror::CfdFieldMirror(const QString& caption, const QString& icon, QWidget* parent)
    : QWidget(parent), iconName_(icon) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(CfdText::label(caption, CfdText::spaced(QColor("#667085"), 13), this));
    box_ = new QFrame(this);
    box_->setObjectName(QStringLiteral("cfdFieldBox"));
    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    icon_ = new QLabel(box_);
    icon_->setFixedSize(24, 24);
    row->addWidget(icon_);
    value_ = new CfdElidedLabel(CfdText::base(kCfdFormDark, 20, QFont::Bold), box_);
    value_->setObjectName(QStringLiteral("cfdFieldValue"));
    row->addWidget(value_, 1);
    dot_ = new QWidget(box_);
    dot_->setFixedSize(10, 10);
    dot_->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(QLatin1String(kCfdIndigo)));
    row->addWidget(dot_);
    column->addWidget(box_);
    setValue(QString());
}

void CfdFieldMirror::setValue(const QString& value) {
    const bool filled = !value.isEmpty();
    const bool changed = filled != filled_ || first_;
    first_ = false;
    filled_ = filled;
    value_->setFullText(filled ? value : QStringLiteral("Awaiting input\u2026"));
    if (!changed) return;
    value_->setFont(CfdText::base(kCfdFormDark, 20, filled ? QFont::Bold : QFont::Normal).font);
    const QColor accent = filled ? QColor(kCfdIndigo) : kCfdFormGrey;
    box_->setStyleSheet(QStringLiteral("#cfdFieldBox { background: white; border: 2px solid %1; border-radius: 12px; }")
                            .arg(filled ? QLatin1String(kCfdIndigo) : QLatin1String("#D0D5DD")));
    // After the box's new style: on a shown screen that style polishes the
    // value again and would put back the colour it had before.
    QPalette palette = value_->palette();
    palette.setColor(QPalette::WindowText, filled ? kCfdFormDark : kCfdFormGrey);
    value_->setPalette(palette);
    icon_->setPixmap(cfdWidgetIcon(iconName_, accent, 24));
    dot_->setVisible(filled);
    if (filled) {
        auto* fade = new QGraphicsOpacityEffect(dot_);
        dot_->setGraphicsEffect(fade);
        auto* in = new QPropertyAnimation(fade, "opacity", dot_);
        in->setDuration(220);
        in->setStartValue(0.0);
        in->setEndValue(1.0);
        QPointer<QWidget> dot = dot_;
        connect(in, &QAbstractAnimation::finished, dot_, [dot] {
            if (dot) dot->setGraphicsEffect(nullptr);
        });
        in->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

QString CfdFieldMirror::shown() const { return value_->fullText(); }

CfdConsentRow::CfdConsentRow(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("cfdConsentRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);
    box_ = new QLabel(this);
    box_->setObjectName(QStringLiteral("cfdConsentBox"));
    box_->setFixedSize(28, 28);
    box_->setAlignment(Qt::AlignCenter);
    row->addWidget(box_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(CfdText::label(QStringLiteral("Marketing Consent"), CfdText::base(kCfdFormDark, 18, QFont::Bold), this));
    text_ = CfdText::label(QString(), CfdText::base(QColor("#475467"), 15), this);
    text_->setObjectName(QStringLiteral("cfdConsentText"));
    text_->setWordWrap(true);
    texts->addWidget(text_);
    row->addLayout(texts, 1);
    setConsent(false, QString());
}

void CfdConsentRow::setConsent(bool checked, const QString& storeName) {
    checked_ = checked;
    text_->setText(cfdConsentText(checked, storeName));
    setStyleSheet(checked ? QStringLiteral("#cfdConsentRow { background: #EEF2FF; border: 2px solid %1; border-radius: 14px; }")
                                .arg(QLatin1String(kCfdIndigo))
                          : QStringLiteral("#cfdConsentRow { background: #F9FAFB; border: 2px solid #D0D5DD; border-radius: 14px; }"));
    box_->setStyleSheet(checked ? QStringLiteral("background: %1; border-radius: 6px;").arg(QLatin1String(kCfdIndigo))
                                : QStringLiteral("background: white; border: 2px solid #98A2B3; border-radius: 6px;"));
    box_->setPixmap(checked ? cfdWidgetIcon(QStringLiteral("check"), Qt::white, 20) : QPixmap());
}

QString CfdConsentRow::text() const { return text_->text(); }

CfdCustomerFormScreen::CfdCustomerFormScreen(QWidget* parent) : CfdScreenView(CfdScreen::customerForm, parent) {
    const CfdHeaderedScreen frame = cfdHeaderedScreen(this, cfdPaddedCard("cfdFormCard"));
    header_ = frame.header;
    QFrame* card = frame.card;
    QVBoxLayout* inside = frame.inside;
    cfdCardHeading(card, inside, QStringLiteral("customers"), QStringLiteral("Confirm Your Details"),
                   QStringLiteral("The staff is entering your information."));
    name_ = new CfdFieldMirror(QStringLiteral("NAME"), QStringLiteral("person_rounded"), card);
    name_->setObjectName(QStringLiteral("cfdFormName"));
    phone_ = new CfdFieldMirror(QStringLiteral("PHONE"), QStringLiteral("smartphone"), card);
    phone_->setObjectName(QStringLiteral("cfdFormPhone"));
    inside->addWidget(name_);
    inside->addWidget(phone_);
    inside->addStretch(1);
    consent_ = new CfdConsentRow(card);
    inside->addWidget(consent_);
}

void CfdCustomerFormScreen::setState(const CustomerDisplayStatePtr& state) {
    if (!state) return;
    header_->setContent(state->brand, std::nullopt, QStringLiteral("TOTAL"), state->cartTotal);
    const CustomerFormDraft form = state->customerForm.value_or(CustomerFormDraft{});
    name_->setValue(form.name);
    phone_->setValue(cfdFormatPhone(form.phone, form.phoneCode));
    consent_->setConsent(form.consentChecked, state->brand.storeName);
}

// ---- loyalty ----

CfdLoyaltyScreen::CfdLoyaltyScreen(QWidget* parent) : CfdScreenView(CfdScreen::loyalty, parent) {
    const CfdHeaderedScreen frame = cfdHeaderedScreen(this, cfdPaddedCard("cfdLoyaltyCard"));
    header_ = frame.header;
    QFrame* card = frame.card;
    QVBoxLayout* inside = frame.inside;
    cfdCardHeading(card, inside, QStringLiteral("gift_card"), QStringLiteral("Loyalty Points"),
                   QStringLiteral("Your reward balance"));

    loadingBlock_ = new QWidget(card);
    loadingBlock_->setObjectName(QStringLiteral("cfdLoyaltyLoading"));
    loadingBlock_->setFixedHeight(280);
    auto* loading = new QVBoxLayout(loadingBlock_);
    loading->addStretch(1);
    auto* ring = new QProgressBar(loadingBlock_);
    ring->setRange(0, 0);  // busy
    ring->setTextVisible(false);
    ring->setFixedSize(220, 6);
    loading->addWidget(ring, 0, Qt::AlignHCenter);
    loading->addSpacing(16);
    auto* wait = CfdText::label(QStringLiteral("Loading your loyalty balance\u2026"), CfdText::base(QColor("#475467"), 18),
                                loadingBlock_);
    wait->setAlignment(Qt::AlignCenter);
    loading->addWidget(wait);
    loading->addStretch(1);
    inside->addWidget(loadingBlock_);

    balance_ = new QWidget(card);
    auto* balance = new QVBoxLayout(balance_);
    balance->setContentsMargins(0, 0, 0, 0);
    balance->setSpacing(16);
    auto* available = new QFrame(balance_);
    available->setObjectName(QStringLiteral("cfdLoyaltyAvailable"));
    available->setStyleSheet(QStringLiteral("#cfdLoyaltyAvailable { background: %1; border-radius: 16px; }")
                                 .arg(QLatin1String(kCfdBrandBlue)));
    auto* availableColumn = new QVBoxLayout(available);
    availableColumn->setContentsMargins(24, 18, 24, 18);
    availableColumn->addWidget(CfdText::label(QStringLiteral("AVAILABLE POINTS"), CfdText::spaced(QColor(255, 255, 255, 200), 14),
                                              available));
    points_ = CfdText::label(QString(), CfdText::base(Qt::white, 64, QFont::Bold), available);
    points_->setObjectName(QStringLiteral("cfdLoyaltyPoints"));
    availableColumn->addWidget(points_);
    balance->addWidget(available);
    schemeBlock_ = new QWidget(balance_);
    auto* scheme = new QVBoxLayout(schemeBlock_);
    scheme->setContentsMargins(4, 0, 4, 0);
    scheme->setSpacing(2);
    scheme_ = CfdText::label(QString(), CfdText::base(QColor("#667085"), 15), schemeBlock_);
    rate_ = CfdText::label(QString(), CfdText::base(kCfdFormDark, 18, QFont::Bold), schemeBlock_);
    scheme->addWidget(scheme_);
    scheme->addWidget(rate_);
    balance->addWidget(schemeBlock_);
    balance->addStretch(1);
    redeemBlock_ = new QFrame(balance_);
    redeemBlock_->setObjectName(QStringLiteral("cfdLoyaltyRedeeming"));
    redeemBlock_->setStyleSheet(QStringLiteral("#cfdLoyaltyRedeeming { background: #EEF2FF; border-radius: 14px; }"));
    auto* redeemRow = new QHBoxLayout(redeemBlock_);
    redeemRow->setContentsMargins(18, 14, 18, 14);
    redeemRow->setSpacing(14);
    redeemRow->addWidget(cfdIconLabel(QStringLiteral("loyalty_icon"), QColor(kCfdIndigo), 32, redeemBlock_));
    auto* redeemTexts = new QVBoxLayout;
    redeemTexts->addWidget(CfdText::label(QStringLiteral("REDEEMING"), CfdText::spaced(QColor(kCfdIndigo), 13), redeemBlock_));
    redeem_ = CfdText::label(QString(), CfdText::base(kCfdFormDark, 22, QFont::Bold), redeemBlock_);
    redeem_->setObjectName(QStringLiteral("cfdLoyaltyRedeemText"));
    redeemTexts->addWidget(redeem_);
    redeemRow->addLayout(redeemTexts, 1);
    balance->addWidget(redeemBlock_);
    inside->addWidget(balance_, 1);
    inside->addStretch(0);
}

void CfdLoyaltyScreen::setState(const CustomerDisplayStatePtr& state) {
    if (!state) return;
    header_->setContent(state->brand, state->customer, QStringLiteral("TOTAL"), state->cartTotal);
    const CustomerLoyaltySnapshot loyalty = cfdLoyaltyOf(state->loyaltySnapshot);
    loadingBlock_->setVisible(loyalty.loading);
    balance_->setVisible(!loyalty.loading);
    points_->setText(cfdFormatPoints(loyalty.availablePoints));
    scheme_->setText(loyalty.schemeName);
    scheme_->setVisible(!loyalty.schemeName.isEmpty());
    rate_->setText(loyalty.redeemRateLabel);
    rate_->setVisible(!loyalty.redeemRateLabel.isEmpty());
    schemeBlock_->setVisible(!loyalty.schemeName.isEmpty() || !loyalty.redeemRateLabel.isEmpty());
    redeem_->setText(cfdRedeemingText(loyalty.pointsToRedeem, loyalty.redeemValue, loyalty.currencyCode));
    redeemBlock_->setVisible(loyalty.pointsToRedeem > 0);
}

QString CfdLoyaltyScreen::points() const { return loading() ? QString() : points_->text(); }
QString CfdLoyaltyScreen::scheme() const { return loading() || schemeBlock_->isHidden() ? QString() : scheme_->text(); }
QString CfdLoyaltyScreen::rate() const { return loading() || schemeBlock_->isHidden() ? QString() : rate_->text(); }
QString CfdLoyaltyScreen::redeeming() const {
    return loading() || redeemBlock_->isHidden() ? QString() : redeem_->text();
}

}  // namespace rodi
