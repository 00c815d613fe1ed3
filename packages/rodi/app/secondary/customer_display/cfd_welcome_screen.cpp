/*
 * Draws the idle screen of the customer display: a logo plate, a greeting and fixed lines of text
 * on a blue ground. setState() passes the logo path to the plate and the store name to
 * greetingOf(), and both the plate and the greeting skip work when nothing changed. Sizes are
 * computed rather than left to the layout: the screen's refit() derives font sizes, the top gap
 * and the plate's width from the window, and the plate's own refit() derives its height from what
 * it shows.
 */
#include "rodi/app/secondary/customer_display/cfd_welcome_screen.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace rodi {

namespace {

QFrame* cfdStrip(QWidget* parent, int height, const char* name) {
    auto* strip = new QFrame(parent);
    strip->setObjectName(QString::fromLatin1(name));
    strip->setFixedHeight(height);
    strip->setStyleSheet(QStringLiteral("background: rgba(255,255,255,46); border: none;"));
    return strip;
}

}  // namespace

// ---- the plate ----

CfdBrandLogoPlate::CfdBrandLogoPlate(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cfdBrandLogoPlate"));
    setLogo(std::nullopt);
}

// Resolves the path to a file and reloads only if its key differs from the last one. A lookup that
// throws counts as no logo. key_ starts as a value other than the empty key, so the constructor's
// call without a logo gets past the comparison and gives the plate its first size.
void CfdBrandLogoPlate::setLogo(const std::optional<QString>& logoPath) {
    std::optional<CfdLogoSource> file;
    try {
        file = cfdMerchantLogoFile(logoPath);
    } catch (...) {
        file.reset();
    }
    const QString key = file ? file->key : QString();
    if (key == key_) return;
    key_ = key;
    picture_ = file ? cfdLogoImage(*file) : QImage();
    shows_ = picture_.isNull() ? Shows::wordmark : Shows::merchant;
    refit();
}

void CfdBrandLogoPlate::setPlateWidth(int width) {
    if (width == plateWidth_) return;
    plateWidth_ = width;
    refit();
}

void CfdBrandLogoPlate::refit() {
    // With w = 280 the margins are 17 and 14 and the height limit is 154, which leaves a box of
    // 246 by 126. A 500 by 100 logo fits as 246 by 49.2, so the content is 50 high and the plate
    // 78.
    const int w = plateWidth_;
    const int innerW = w - 2 * qRound(w * 0.06);
    const int padV = qRound(w * 0.05);
    const int maxH = qRound(w * 0.55);
    // The wordmark is asked for again at each new width, since it is requested for a given size; a
    // plate showing text gets another try here too.
    if (shows_ != Shows::merchant) {
        const auto& wordmark = cfdAssets().wordmark;
        const QImage asset = wordmark ? wordmark(QSize(innerW, maxH - 2 * padV)) : QImage();
        if (!asset.isNull()) {
            picture_ = asset;
            shows_ = Shows::wordmark;
        } else {
            picture_ = {};
            shows_ = Shows::text;
        }
    }
    int contentH = 0;
    if (shows_ == Shows::text) {
        contentH = qRound(w * 0.13 * 1.4);
    } else {
        const QSizeF fitted = QSizeF(picture_.size()).scaled(QSizeF(innerW, maxH - 2 * padV), Qt::KeepAspectRatio);
        contentH = qCeil(fitted.height());
    }
    setFixedSize(w, qMin(maxH, contentH + 2 * padV));
    update();
}

void CfdBrandLogoPlate::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double radius = width() * 0.05;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect(), radius, radius);
    // The same fractions as in refit(), so the picture fills the box the height was computed for.
    const QRectF inner = QRectF(rect()).adjusted(width() * 0.06, width() * 0.05, -width() * 0.06, -width() * 0.05);
    if (shows_ == Shows::text || picture_.isNull()) {
        p.setFont(CfdText::base(QColor(kCfdBrandBlue), width() * 0.13, QFont::Bold).font);
        p.setPen(QColor(kCfdBrandBlue));
        p.drawText(inner, Qt::AlignCenter, QStringLiteral("Sellory"));
        return;
    }
    const QSizeF fitted = QSizeF(picture_.size()).scaled(inner.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(inner.center().x() - fitted.width() / 2, inner.center().y() - fitted.height() / 2,
                       fitted.width(), fitted.height()),
                picture_);
}

// ---- the screen ----

QString CfdWelcomeScreen::greetingOf(const QString& storeName) {
    const QString name = storeName.trimmed();
    return name.isEmpty() ? QStringLiteral("Welcome") : QStringLiteral("Welcome to ") + name;
}

CfdWelcomeScreen::CfdWelcomeScreen(QWidget* parent) : CfdScreenView(CfdScreen::welcome, parent) {
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#cfdScreen_welcome { background: %1; }").arg(QLatin1String(kCfdBrandBlue)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(cfdStrip(this, 6, "cfdWelcomeTopStrip"));
    topGap_ = new QWidget(this);
    column->addWidget(topGap_);
    plate_ = new CfdBrandLogoPlate(this);
    column->addWidget(plate_, 0, Qt::AlignHCenter);
    // This stretch and the equal one under the proceed line share the spare height, which centres
    // the greeting block between the plate and the product name.
    column->addStretch(1);

    greeting_ = CfdText::label(QString(), CfdText::base(Qt::white, 56, QFont::Bold), this);
    greeting_->setObjectName(QStringLiteral("cfdWelcomeGreeting"));
    greeting_->setAlignment(Qt::AlignCenter);
    greeting_->setWordWrap(true);
    greeting_->setContentsMargins(48, 0, 48, 0);
    column->addWidget(greeting_);
    column->addSpacing(18);
    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("cfdWelcomeDivider"));
    divider->setFixedSize(96, 3);
    divider->setStyleSheet(QStringLiteral("background: rgba(255,255,255,120); border: none; border-radius: 1px;"));
    column->addWidget(divider, 0, Qt::AlignHCenter);
    column->addSpacing(18);
    proceed_ = CfdText::label(QStringLiteral("Please proceed to the counter"),
                              CfdText::base(QColor(255, 255, 255, 215), 28), this);
    proceed_->setObjectName(QStringLiteral("cfdWelcomeProceed"));
    proceed_->setAlignment(Qt::AlignCenter);
    column->addWidget(proceed_);
    column->addStretch(1);

    CfdTextStyle foot = CfdText::base(QColor(255, 255, 255, 165), 15, QFont::DemiBold);
    foot.font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    product_ = CfdText::label(QStringLiteral("Sellory"), foot, this);
    product_->setObjectName(QStringLiteral("cfdWelcomeProduct"));
    product_->setAlignment(Qt::AlignCenter);
    column->addWidget(product_);
    column->addSpacing(14);
    column->addWidget(cfdStrip(this, 6, "cfdWelcomeBottomStrip"));
    refit();
}

void CfdWelcomeScreen::setState(const CustomerDisplayStatePtr& state) {
    if (!state) return;
    plate_->setLogo(state->brand.logoPath);
    const QString text = greetingOf(state->brand.storeName);
    // greetingText_ starts empty and greetingOf() never returns an empty text, so the first state
    // sets the label. A new text needs refit(), because the font is fitted to the text.
    if (text != greetingText_) {
        greetingText_ = text;
        greeting_->setText(text);
        refit();
    }
}

QString CfdWelcomeScreen::greeting() const { return greetingText_; }

void CfdWelcomeScreen::resizeEvent(QResizeEvent* event) {
    CfdScreenView::resizeEvent(event);
    refit();
}

// Each size follows the window between a floor and a ceiling. At 1024 by 600 the gap is 72, the
// plate 563 wide and the base font sizes 51 and 25; at 1920 by 1080 the plate would be 1056 wide
// and stops at 720.
void CfdWelcomeScreen::refit() {
    const int w = width();
    const int h = height();
    topGap_->setFixedHeight(qBound(48, qRound(h * 0.12), 160));
    plate_->setPlateWidth(qBound(280, qRound(w * 0.55), 720));
    // 96 is the greeting's left and right margins of 48 together.
    const int textWidth = qMax(100, w - 96);
    QFont big = CfdText::base(Qt::white, qBound(28, qRound(h * 0.085), 72), QFont::Bold).font;
    greeting_->setFont(cfdFitFont(big, greetingText_, textWidth, 2));
    QFont line = CfdText::base(Qt::white, qBound(16, qRound(h * 0.042), 34)).font;
    proceed_->setFont(cfdFitFont(line, proceed_->text(), textWidth, 1));
}

}  // namespace rodi
