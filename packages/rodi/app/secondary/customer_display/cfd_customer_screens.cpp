/*
 * Builds the customer form and loyalty screens and keeps them in step with the display state they
 * are given. Each constructor lays out the whole widget tree once, showState then changes texts,
 * visibility and fades, and refit changes sizes. The two screens share one card frame, made by
 * cfdCustomerCard, and add their own widgets to its scrolled column. Fields and consent row
 * remember what they last showed, so a repeated state does not restyle them, and they animate only
 * while visible. dispose brings running movement to an end before a screen goes.
 */
#include "rodi/app/secondary/customer_display/cfd_customer_screens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace rodi {

namespace {

const QColor kCfdFormDark("#1D2939");
const QColor kCfdFormGrey("#98A2B3");
// Border of the unticked consent row; kCfdFormMist is its unticked fill and kCfdFormWash its
// ticked one, and paintEvent mixes between the two ends by the tint.
const QColor kCfdFormLine("#D0D5DD");
const QColor kCfdFormWash("#EEF2FF");
const QColor kCfdFormMist("#F9FAFB");
constexpr int kCfdDotFadeMs = 220;
constexpr int kCfdConsentMs = 220;
constexpr int kCfdTickFadeMs = 160;

// The filled field's dot, drawn at the opacity its fade has reached.
class CfdFieldDot : public QWidget {
public:
    using QWidget::QWidget;
    // Called for each step of the fade; update() only schedules a repaint, so several steps before
    // the next paint cost one drawing.
    void setOpacity(double opacity) {
        opacity_ = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(opacity_);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kCfdIndigo));
        // The ellipse fills the widget, so it is round only because the field gives the dot a
        // square fixed size.
        p.drawEllipse(rect());
    }

private:
    double opacity_ = 0;
};

// The form's and the loyalty card's frame; the card's own insets are the
// scroller's content's, which follow the size class.
CfdCardLayout cfdPaddedCard(const char* name) { return {name, QMargins(), 0, QMargins(24, 0, 24, 24)}; }

// The sizes of the screen's size class, when it is not the one the screen
// was last fitted for.
std::optional<CfdCustomerSizes> cfdSizesToFit(const QWidget* screen, std::optional<CfdSizeClass>& fittedFor) {
    // The shorter side decides, so turning the window keeps its size class: 1280 by 800 and 800 by
    // 1280 are both judged by 800.
    const CfdSizeClass size = cfdSizeClassOf(qMin(screen->width(), screen->height()));
    // An empty fittedFor equals no size class, so the first call for a screen gives sizes whatever
    // the window measures.
    if (size == fittedFor) return std::nullopt;
    // Recorded before the sizes are applied: a caller that gets sizes has to use all of them,
    // since the next call for the same class returns nothing.
    fittedFor = size;
    return cfdCustomerSizesOf(size);
}

}  // namespace

// ---- the card's frame ----

CfdCustomerCard cfdCustomerCard(QFrame* card, QVBoxLayout* inside, const char* scrollName, const QString& icon,
                                const QString& title, const QString& line) {
    // The struct holds plain pointers and owns nothing; the widgets belong to their Qt parents, so
    // a copy stays usable as long as the card lives.
    CfdCustomerCard parts;
    // What does not fit a small window scrolls instead of being pressed
    // below its texts' height.
    parts.scroll = cfdScroller(card, scrollName);
    cfdUseSlimScrollBar(parts.scroll->verticalScrollBar(), "transparent", "#D0D5DD");
    // Created without a parent because setWidget below hands it to the scroller. The layout is set
    // on it first, as QScrollArea expects of a widget it takes over.
    auto* content = new QWidget;
    parts.column = new QVBoxLayout(content);
    parts.scroll->setWidget(content);
    inside->addWidget(parts.scroll, 1);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(14);
    parts.iconName = icon;
    // Stays empty here: the pixmap is drawn by fit(), which knows the size, and iconName is kept
    // for that.
    parts.icon = new QLabel(content);
    heading->addWidget(parts.icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    parts.title = CfdText::label(title, CfdText::base(kCfdFormDark, 24, QFont::Bold), content);
    parts.line = CfdText::label(line, CfdText::base(QColor("#667085"), 16), content);
    titles->addWidget(parts.title);
    titles->addWidget(parts.line);
    heading->addLayout(titles, 1);
    parts.column->addLayout(heading);
    return parts;
}

// Can be const because it changes the widgets pointed to and not the struct itself. It relies on
// cfdCustomerCard having filled in every pointer.
void CfdCustomerCard::fit(const CfdCustomerSizes& sizes) const {
    column->setContentsMargins(sizes.cardPadH, sizes.cardPadV, sizes.cardPadH, sizes.cardPadV);
    column->setSpacing(sizes.cardGap);
    icon->setPixmap(cfdWidgetIcon(iconName, QColor(kCfdIndigo), sizes.headingIcon));
    icon->setFixedSize(sizes.headingIcon, sizes.headingIcon);
    // Only the font is taken from these styles. The colour passed along has no effect, so the line
    // under the title keeps the grey it was built with.
    title->setFont(CfdText::base(kCfdFormDark, sizes.headingTitle, QFont::Bold).font);
    line->setFont(CfdText::base(kCfdFormDark, sizes.headingLine).font);
}

QWidget* CfdCustomerCard::content() const { return scroll->widget(); }

// ---- the form's fields ----

CfdFieldMirror::CfdFieldMirror(const QString& caption, const QString& icon, QWidget* parent)
    : QWidget(parent), iconName_(icon) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    caption_ = CfdText::label(caption, CfdText::spaced(QColor("#667085"), 13), this);
    column->addWidget(caption_);
    box_ = new QFrame(this);
    // The name is what the style sheet in setValue selects by; it keeps the border on this frame
    // and off the labels inside it.
    box_->setObjectName(QStringLiteral("cfdFieldBox"));
    row_ = new QHBoxLayout(box_);
    QHBoxLayout* row = row_;
    // These insets, like the icon's size and the fonts, are starting values that fit() replaces.
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    icon_ = new QLabel(box_);
    icon_->setFixedSize(24, 24);
    row->addWidget(icon_);
    value_ = new CfdElidedLabel(CfdText::base(kCfdFormDark, 20, QFont::Bold), box_);
    value_->setObjectName(QStringLiteral("cfdFieldValue"));
    row->addWidget(value_, 1);
    auto* dot = new CfdFieldDot(box_);
    dot->setObjectName(QStringLiteral("cfdFieldDot"));
    dot->setFixedSize(10, 10);
    dot_ = dot;
    // The opacity is kept in the field as well as in the dot, so dotOpacity() can report it
    // without knowing the dot's type.
    dotFade_ = new CfdFade(this, kCfdDotFadeMs, [this, dot](double opacity) {
        dotOpacity_ = opacity;
        dot->setOpacity(opacity);
    });
    row->addWidget(dot_);
    column->addWidget(box_);
    // filled_ is already false here, so it is first_ that lets this call through to set the
    // border, colours and icon of the empty look.
    setValue(QString());
}

// The text is written on every call, the look only when the field turns from empty to filled or
// back. Going from "" to "A" restyles the box and shows the dot; going from "A" to "An" changes
// just the text.
void CfdFieldMirror::setValue(const QString& value) {
    const bool filled = !value.isEmpty();
    const bool changed = filled != filled_ || first_;
    first_ = false;
    filled_ = filled;
    value_->setFullText(filled ? value : QStringLiteral("Awaiting input\u2026"));
    // Leaving here also keeps a running fade undisturbed while further letters arrive.
    if (!changed) return;
    value_->setFont(CfdText::base(kCfdFormDark, valueSize_, filled ? QFont::Bold : QFont::Normal).font);
    const QColor accent = filled ? QColor(kCfdIndigo) : kCfdFormGrey;
    box_->setStyleSheet(QStringLiteral("#cfdFieldBox { background: white; border: 2px solid %1; border-radius: 12px; }")
                            .arg(filled ? QLatin1String(kCfdIndigo) : QLatin1String("#D0D5DD")));
    // After the box's new style: on a shown screen that style polishes the
    // value again and would put back the colour it had before.
    QPalette palette = value_->palette();
    palette.setColor(QPalette::WindowText, filled ? kCfdFormDark : kCfdFormGrey);
    value_->setPalette(palette);
    icon_->setPixmap(cfdWidgetIcon(iconName_, accent, iconSize_));
    // Emptying the field hides the dot at once, with no fade out; only filling is animated.
    dot_->setVisible(filled);
    // The dot fades in as the cashier's first letter reaches a shown screen;
    // a screen coming up shows it at once.
    dotFade_->moveTo(0.0, filled ? 1.0 : 0.0, filled && isVisible());
}

void CfdFieldMirror::fit(const CfdCustomerSizes& sizes) {
    caption_->setFont(CfdText::spaced(QColor("#667085"), sizes.caption).font);
    row_->setContentsMargins(16, sizes.fieldPadV, 16, sizes.fieldPadV);
    // Both sizes are remembered because setValue builds the font and the icon again on a later
    // change and has to use the fitted sizes, not the defaults of 20 and 24.
    valueSize_ = sizes.value;
    iconSize_ = sizes.fieldIcon;
    value_->setFont(CfdText::base(kCfdFormDark, valueSize_, filled_ ? QFont::Bold : QFont::Normal).font);
    icon_->setFixedSize(iconSize_, iconSize_);
    icon_->setPixmap(cfdWidgetIcon(iconName_, filled_ ? QColor(kCfdIndigo) : kCfdFormGrey, iconSize_));
}

// Asks isHidden and not isVisible: the answer then depends on the dot's own flag and holds even
// while the screen around it is not shown.
bool CfdFieldMirror::dotShown() const { return !dot_->isHidden(); }

void CfdFieldMirror::settle() { dotFade_->finish(); }

// An empty field answers with the "Awaiting input…" text, so use filled() to tell whether there is
// a value.
QString CfdFieldMirror::shown() const { return value_->fullText(); }

CfdConsentRow::CfdConsentRow(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("cfdConsentRow"));
    row_ = new QHBoxLayout(this);
    QHBoxLayout* row = row_;
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);
    // The tick box is painted by the row, in the colours of the moment.
    box_ = new QWidget(this);
    // This widget only reserves the place in the layout; paintEvent reads its geometry to know
    // where to draw the box and the tick.
    box_->setObjectName(QStringLiteral("cfdConsentBox"));
    box_->setFixedSize(28, 28);
    row->addWidget(box_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = CfdText::label(QStringLiteral("Marketing Consent"), CfdText::base(kCfdFormDark, 18, QFont::Bold), this);
    texts->addWidget(title_);
    text_ = CfdText::label(QString(), CfdText::base(QColor("#475467"), 15), this);
    text_->setObjectName(QStringLiteral("cfdConsentText"));
    text_->setWordWrap(true);
    texts->addWidget(text_);
    row->addLayout(texts, 1);
    tintMove_ = new CfdFade(this, kCfdConsentMs, [this](double tint) {
        tint_ = tint;
        update();
    });
    // Set for the tint alone; the tick's fade keeps the curve CfdFade gives it.
    tintMove_->setEasingCurve(QEasingCurve::InOutQuad);
    tickFade_ = new CfdFade(this, kCfdTickFadeMs, [this](double tick) {
        tick_ = tick;
        update();
    });
    setConsent(false, QString());
}

void CfdConsentRow::setConsent(bool checked, const QString& storeName) {
    const bool changed = checked != checked_;
    checked_ = checked;
    // Written before the early return, because the store's name can change while the tick stays
    // the same.
    text_->setText(cfdConsentText(checked, storeName));
    // With an unchanged tick there is nothing to do only once the tint rests at its end. If it is
    // still moving, the call goes on, so a row hidden halfway is brought straight to its final
    // colours.
    if (!changed && tintMove_->state() == QAbstractAnimation::Stopped && tint_ == (checked ? 1.0 : 0.0)) return;
    const bool animate = isVisible();
    // Both moves start from the value now on screen, so unticking midway does not jump: at a tint
    // of 0.6 the row goes from 0.6 back to 0.
    tintMove_->moveTo(tint_, checked ? 1.0 : 0.0, animate);
    tickFade_->moveTo(tick_, checked ? 1.0 : 0.0, animate);
}

void CfdConsentRow::fit(const CfdCustomerSizes& sizes) {
    row_->setContentsMargins(16, sizes.consentPadV, 16, sizes.consentPadV);
    title_->setFont(CfdText::base(kCfdFormDark, sizes.consentTitle, QFont::Bold).font);
    text_->setFont(CfdText::base(kCfdFormDark, sizes.consentText).font);
}

void CfdConsentRow::settle() {
    tintMove_->finish();
    tickFade_->finish();
}

QString CfdConsentRow::text() const { return text_->text(); }

// Draws from the back forwards: the row's frame, the box, then the tick. Child labels are painted
// by Qt afterwards and so lie on top of the frame.
void CfdConsentRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor indigo(kCfdIndigo);
    p.setPen(QPen(cfdMix(kCfdFormLine, indigo, tint_), 2));
    p.setBrush(cfdMix(kCfdFormMist, kCfdFormWash, tint_));
    // A pen 2 wide reaches 1 to each side of its path, so the rectangle is drawn in by 1 to keep
    // the whole border inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
    // box_ is a direct child of the row, so its geometry is already in the row's coordinates. Its
    // 28 by 28 becomes a path of 26 by 26.
    const QRectF box = QRectF(box_->geometry()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(cfdMix(kCfdFormGrey, indigo, tint_), 2));
    p.setBrush(cfdMix(Qt::white, indigo, tint_));
    p.drawRoundedRect(box, 6, 6);
    if (tick_ <= 0) return;
    // Set only after frame and box are drawn, so that the tick alone fades while they change by
    // colour.
    p.setOpacity(tick_);
    const QPixmap tick = cfdWidgetIcon(QStringLiteral("check"), Qt::white, 20);
    // The icon is asked for at 20, so stepping back 10 from the box's centre both ways centres it.
    p.drawPixmap(QPointF(box.center().x() - 10, box.center().y() - 10), tick);
}

CfdCustomerFormScreen::CfdCustomerFormScreen(QWidget* parent) : CfdSizedScreen(CfdScreen::customerForm, parent) {
    const CfdHeaderedScreen frame = cfdHeaderedScreen(this, cfdPaddedCard("cfdFormCard"));
    header_ = frame.header;
    card_ = cfdCustomerCard(frame.card, frame.inside, "cfdFormScroll", QStringLiteral("customers"),
                            QStringLiteral("Confirm Your Details"), QStringLiteral("The staff is entering your information."));
    QWidget* card = card_.content();
    QVBoxLayout* inside = card_.column;
    name_ = new CfdFieldMirror(QStringLiteral("NAME"), QStringLiteral("person_rounded"), card);
    name_->setObjectName(QStringLiteral("cfdFormName"));
    phone_ = new CfdFieldMirror(QStringLiteral("PHONE"), QStringLiteral("smartphone"), card);
    phone_->setObjectName(QStringLiteral("cfdFormPhone"));
    inside->addWidget(name_);
    inside->addWidget(phone_);
    // Takes the spare height, which keeps the consent row at the bottom of the card when the
    // window is tall.
    inside->addStretch(1);
    consent_ = new CfdConsentRow(card);
    inside->addWidget(consent_);
}

void CfdCustomerFormScreen::showState(const CustomerDisplayState& state) {
    header_->setContent(state.brand, std::nullopt, QStringLiteral("TOTAL"), cfdShownCartTotal(state));
    // A state without a form is shown as a default draft, so values of an earlier form do not stay
    // on the screen.
    const CustomerFormDraft form = state.customerForm.value_or(CustomerFormDraft{});
    name_->setValue(form.name);
    // The field judges empty or filled by the formatted text it gets, not by form.phone itself.
    phone_->setValue(cfdFormatPhone(form.phone, form.phoneCode));
    consent_->setConsent(form.consentChecked, state.brand.storeName);
}

// The argument is not needed: sizes depend on the window alone, and the fields apply the fitted
// sizes themselves when their values change.
void CfdCustomerFormScreen::refit(bool) {
    const auto fitted = cfdSizesToFit(this, fittedFor_);
    if (!fitted) return;
    const CfdCustomerSizes& sizes = *fitted;
    card_.fit(sizes);
    name_->fit(sizes);
    phone_->fit(sizes);
    consent_->fit(sizes);
}

void CfdCustomerFormScreen::dispose() {
    // The screen fades out as it stands: its own changes end where they were going.
    name_->settle();
    phone_->settle();
    consent_->settle();
}

// ---- loyalty ----

CfdLoyaltyScreen::CfdLoyaltyScreen(QWidget* parent) : CfdSizedScreen(CfdScreen::loyalty, parent) {
    const CfdHeaderedScreen frame = cfdHeaderedScreen(this, cfdPaddedCard("cfdLoyaltyCard"));
    header_ = frame.header;
    card_ = cfdCustomerCard(frame.card, frame.inside, "cfdLoyaltyScroll", QStringLiteral("gift_card"),
                            QStringLiteral("Loyalty Points"), QStringLiteral("Your reward balance"));
    QWidget* card = card_.content();
    QVBoxLayout* inside = card_.column;

    // The loading block, the error and the balance are stacked in one column, and showState leaves
    // just one of them visible.
    loadingBlock_ = new QWidget(card);
    loadingBlock_->setObjectName(QStringLiteral("cfdLoyaltyLoading"));
    loadingBlock_->setFixedHeight(280);
    auto* loading = new QVBoxLayout(loadingBlock_);
    loading->addStretch(1);
    spinner_ = new CfdSpinnerRing(56, QColor(kCfdIndigo), loadingBlock_);
    loading->addWidget(spinner_, 0, Qt::AlignHCenter);
    loading->addSpacing(16);
    wait_ = CfdText::label(QStringLiteral("Loading your loyalty balance\u2026"), CfdText::base(QColor("#475467"), 18),
                           loadingBlock_);
    wait_->setAlignment(Qt::AlignCenter);
    loading->addWidget(wait_);
    loading->addStretch(1);
    inside->addWidget(loadingBlock_);

    // A balance that could not be had: the reason in place of the figures.
    error_ = CfdText::label(QString(), CfdText::base(QColor("#B42318"), 18, QFont::DemiBold), card);
    error_->setObjectName(QStringLiteral("cfdLoyaltyError"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    inside->addWidget(error_);

    balance_ = new QWidget(card);
    balanceColumn_ = new QVBoxLayout(balance_);
    QVBoxLayout* balance = balanceColumn_;
    balance->setContentsMargins(0, 0, 0, 0);
    balance->setSpacing(16);
    auto* available = new QFrame(balance_);
    available->setObjectName(QStringLiteral("cfdLoyaltyAvailable"));
    available->setStyleSheet(QStringLiteral("#cfdLoyaltyAvailable { background: %1; border-radius: 16px; }")
                                 .arg(QLatin1String(kCfdBrandBlue)));
    availableColumn_ = new QVBoxLayout(available);
    QVBoxLayout* availableColumn = availableColumn_;
    availableColumn->setContentsMargins(24, 18, 24, 18);
    pointsLabel_ = CfdText::label(QStringLiteral("AVAILABLE POINTS"), CfdText::spaced(QColor(255, 255, 255, 200), 14), available);
    availableColumn->addWidget(pointsLabel_);
    points_ = CfdText::label(QString(), CfdText::base(Qt::white, 64, QFont::Bold), available);
    points_->setObjectName(QStringLiteral("cfdLoyaltyPoints"));
    availableColumn->addWidget(points_);
    balance->addWidget(available);
    // Scheme and rate share a wrapper, so that with neither text the wrapper is hidden and leaves
    // no gap of its own in the column.
    schemeBlock_ = new QWidget(balance_);
    auto* scheme = new QVBoxLayout(schemeBlock_);
    scheme->setContentsMargins(4, 0, 4, 0);
    scheme->setSpacing(2);
    scheme_ = CfdText::label(QString(), CfdText::base(QColor("#667085"), 15), schemeBlock_);
    rate_ = CfdText::label(QString(), CfdText::base(kCfdFormDark, 18, QFont::Bold), schemeBlock_);
    scheme->addWidget(scheme_);
    scheme->addWidget(rate_);
    balance->addWidget(schemeBlock_);
    // Pushes the redeeming block to the bottom of the balance, away from the points.
    balance->addStretch(1);
    redeemBlock_ = new QFrame(balance_);
    redeemBlock_->setObjectName(QStringLiteral("cfdLoyaltyRedeeming"));
    redeemBlock_->setStyleSheet(QStringLiteral("#cfdLoyaltyRedeeming { background: #EEF2FF; border-radius: 14px; }"));
    redeemRow_ = new QHBoxLayout(redeemBlock_);
    QHBoxLayout* redeemRow = redeemRow_;
    redeemRow->setContentsMargins(18, 14, 18, 14);
    redeemRow->setSpacing(14);
    redeemIcon_ = cfdIconLabel(QStringLiteral("loyalty_icon"), QColor(kCfdIndigo), 32, redeemBlock_);
    redeemRow->addWidget(redeemIcon_);
    auto* redeemTexts = new QVBoxLayout;
    redeemLabel_ = CfdText::label(QStringLiteral("REDEEMING"), CfdText::spaced(QColor(kCfdIndigo), 13), redeemBlock_);
    redeemTexts->addWidget(redeemLabel_);
    redeem_ = CfdText::label(QString(), CfdText::base(kCfdFormDark, 22, QFont::Bold), redeemBlock_);
    redeem_->setObjectName(QStringLiteral("cfdLoyaltyRedeemText"));
    redeemTexts->addWidget(redeem_);
    redeemRow->addLayout(redeemTexts, 1);
    balance->addWidget(redeemBlock_);
    inside->addWidget(balance_, 1);
    // Takes the spare height while balance_, the one widget here with a stretch factor, is hidden.
    inside->addStretch(0);
}

void CfdLoyaltyScreen::showState(const CustomerDisplayState& state) {
    header_->setContent(state.brand, state.customer, QStringLiteral("TOTAL"), cfdShownCartTotal(state));
    const CustomerLoyaltySnapshot loyalty = cfdLoyaltyOf(state.loyaltySnapshot);
    // Loading wins over an error: with loading true and an error text present, the spinner shows
    // and the error stays hidden. The balance appears only when nothing is loading and the error
    // is empty.
    const bool failed = !loyalty.loading && !loyalty.error.isEmpty();
    loadingBlock_->setVisible(loyalty.loading);
    error_->setText(loyalty.error);
    error_->setVisible(failed);
    balance_->setVisible(!loyalty.loading && !failed);
    // The figures are written even while the balance is hidden, which is why the accessors below
    // check visibility before they return a text.
    points_->setText(cfdFormatPoints(loyalty.availablePoints));
    scheme_->setText(loyalty.schemeName);
    scheme_->setVisible(!loyalty.schemeName.isEmpty());
    rate_->setText(loyalty.redeemRateLabel);
    rate_->setVisible(!loyalty.redeemRateLabel.isEmpty());
    schemeBlock_->setVisible(!loyalty.schemeName.isEmpty() || !loyalty.redeemRateLabel.isEmpty());
    redeem_->setText(cfdRedeemingText(loyalty.pointsToRedeem, loyalty.redeemValue, loyalty.currencyCode));
    // With 0 points to redeem the block disappears, whatever text was just written to it.
    redeemBlock_->setVisible(loyalty.pointsToRedeem > 0);
}

void CfdLoyaltyScreen::refit(bool) {
    const auto fitted = cfdSizesToFit(this, fittedFor_);
    if (!fitted) return;
    const CfdCustomerSizes& sizes = *fitted;
    card_.fit(sizes);
    // The block's height is fixed, so the stretches above and below the spinner and its text
    // centre them within it.
    loadingBlock_->setFixedHeight(sizes.loadingBlock);
    spinner_->setFixedSize(sizes.spinner, sizes.spinner);
    wait_->setFont(CfdText::base(kCfdFormDark, sizes.loadingText).font);
    error_->setFont(CfdText::base(kCfdFormDark, sizes.loadingText, QFont::DemiBold).font);
    balanceColumn_->setSpacing(sizes.cardGap);
    availableColumn_->setContentsMargins(24, sizes.pointsPadV, 24, sizes.pointsPadV);
    redeemRow_->setContentsMargins(18, sizes.redeemPadV, 18, sizes.redeemPadV);
    // As in the card's fit(), only the font is used: the label keeps its translucent white
    // although plain white is passed here.
    pointsLabel_->setFont(CfdText::spaced(Qt::white, sizes.pointsLabel).font);
    points_->setFont(CfdText::base(Qt::white, sizes.points, QFont::Bold).font);
    scheme_->setFont(CfdText::base(kCfdFormDark, sizes.scheme).font);
    rate_->setFont(CfdText::base(kCfdFormDark, sizes.rate, QFont::Bold).font);
    redeemLabel_->setFont(CfdText::spaced(QColor(kCfdIndigo), sizes.redeemLabel).font);
    redeem_->setFont(CfdText::base(kCfdFormDark, sizes.redeem, QFont::Bold).font);
    // The icon is drawn anew at the new size instead of stretching the old pixmap, and the label's
    // fixed size has to follow it.
    redeemIcon_->setPixmap(cfdWidgetIcon(QStringLiteral("loyalty_icon"), QColor(kCfdIndigo), sizes.redeemIcon));
    redeemIcon_->setFixedSize(sizes.redeemIcon, sizes.redeemIcon);
}

void CfdLoyaltyScreen::dispose() { spinner_->stop(); }

// isHidden looks at the widget's own flag, so these accessors also answer for a screen that is not
// on display.
QString CfdLoyaltyScreen::points() const { return balance_->isHidden() ? QString() : points_->text(); }
QString CfdLoyaltyScreen::error() const { return error_->isHidden() ? QString() : error_->text(); }
QString CfdLoyaltyScreen::scheme() const {
    // The check is on the shared block, not on the scheme's label. If only a rate is given, the
    // block is visible and the label's own empty text is returned.
    return balance_->isHidden() || schemeBlock_->isHidden() ? QString() : scheme_->text();
}
QString CfdLoyaltyScreen::rate() const {
    return balance_->isHidden() || schemeBlock_->isHidden() ? QString() : rate_->text();
}
QString CfdLoyaltyScreen::redeeming() const {
    // Both checks are needed: hiding balance_ does not set the hidden flag of the block inside it.
    return balance_->isHidden() || redeemBlock_->isHidden() ? QString() : redeem_->text();
}

}  // namespace rodi
