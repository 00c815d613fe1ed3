/*
 * Builds and draws the parts that the customer display's screens have in common. cfdHeaderedScreen
 * sets up the backdrop, the header and an optional card, and CfdHeader::setContent then fills the
 * header and hands the logo path to CfdBrandLogo. The logo turns that path into a CfdLogoSource,
 * takes the picture from the decoded files or the web fetcher, and otherwise falls back to
 * cfdAssets() and then to a letter; the fetcher's finished signal makes it choose again. The
 * decoded pictures and the asset loader are statics without a lock, shared by all callers on one
 * thread.
 */
#include "rodi/app/secondary/customer_display/cfd_common.h"

#include <algorithm>
#include <map>

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "rodi/app/secondary/customer_display/cfd_web_logo.h"
#include "rodi/app/ui/common/rodi_assets.h"
#include "zt_core/theme/app_fonts.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

// The object name is written into the selector, so it must be set before this call. Selecting by
// name keeps the gradient off the child widgets.
void cfdUseBlueBackdrop(QWidget* screen) {
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    screen->setAttribute(Qt::WA_StyledBackground);
    screen->setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %2, stop:1 %3); }")
                              .arg(screen->objectName(), QLatin1String(kCfdBrandBlue), QLatin1String(kCfdBrandBlueDeep)));
}

// ---- text ----

CfdTextStyle CfdText::base(const QColor& color, double size, QFont::Weight weight) {
    // The fonts must be registered before their family names are asked for.
    zt_core::AppFonts::ensureLoaded();
    QFont font;
    font.setFamilies(zt_core::AppFonts::families());
    // Qt refuses a pixel size of zero or less, so tiny sizes end at 1. The line height keeps the
    // unrounded size: 14 gives 16.8.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(weight);
    return {color, font, size * 1.2};
}

// The colour goes through the palette, not a style sheet, so it does not pass through style sheet
// parsing or inheritance.
void CfdText::apply(QLabel* label, const CfdTextStyle& style) {
    label->setTextFormat(Qt::PlainText);
    label->setFont(style.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
}

CfdTextStyle CfdText::spaced(const QColor& color, double size) {
    CfdTextStyle style = base(color, size, QFont::Bold);
    style.font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    return style;
}

QLabel* CfdText::label(const QString& text, const CfdTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(parent);
    apply(label, style);
    label->setText(text);
    return label;
}

// The font and pen are set before save(), so they stay on the painter after the call; only the
// clip is restored. The box is intersected with the caller's clip and so cannot widen it.
void cfdDrawWrapped(QPainter& p, const CfdTextStyle& style, const QRect& box, const QString& text) {
    p.setFont(style.font);
    p.setPen(style.color);
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    p.restore();
}

// Shrinks by a tenth at a time in whole pixels: 20 goes 18, 16, 14, 12, 10, 9, 8. At 8 the loop
// ends without measuring again, so a very long text can still overflow. A font sized in points
// reports a pixel size of -1 and comes back unchanged.
QFont cfdFitFont(QFont font, const QString& text, int width, int maxLines) {
    if (width <= 0 || text.isEmpty()) return font;
    while (font.pixelSize() > 8) {
        const QFontMetrics metrics(font);
        const QRect needed = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
        // The width is checked too because a single word longer than the line cannot wrap and
        // makes the needed rectangle wider than asked.
        if (needed.width() <= width && needed.height() <= maxLines * metrics.lineSpacing()) break;
        font.setPixelSize(qMax(8, font.pixelSize() * 9 / 10));
    }
    return font;
}

CfdElidedLabel::CfdElidedLabel(const CfdTextStyle& style, QWidget* parent) : QLabel(parent) {
    CfdText::apply(this, style);
    // The layout ignores the text's own width. Otherwise a long name would claim room from its
    // neighbours instead of being cut.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void CfdElidedLabel::setFullText(const QString& text) {
    if (text == full_ && !this->text().isNull()) return;
    full_ = text;
    refit();
}

// A minimum width of zero lets the label shrink as far as the layout needs; the height still holds
// one line.
QSize CfdElidedLabel::minimumSizeHint() const { return {0, fontMetrics().height()}; }

void CfdElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

// Always cuts from full_, never from the text on show, so a label that grows gets its letters
// back. Setting the text only when it differs avoids a new layout pass on every resize.
void CfdElidedLabel::refit() {
    const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, qMax(0, width()));
    if (shown != text()) setText(shown);
}

// ---- the product's pictures ----

namespace {

// Returns a null image for an empty size or a drawing that does not load; callers take null as the
// sign to use their next fallback. Both registrations must come before the validity check, which
// reads from the resources.
QImage cfdRenderSvg(const QString& resource, QSize size, std::optional<QColor> tint) {
    zt_core::AppFonts::ensureLoaded();  // also registers the core resources
    ensureRodiAssets();
    if (size.isEmpty() || !QSvgRenderer(resource).isValid()) return {};
    return zt_core::SvgIcon::render(resource, size, tint);
}

// Scales the natural size to the largest that fits the box with its proportions kept: 220 by 56 in
// a 68 by 68 box gives 68 by 17.
QSize cfdFitted(QSize natural, QSize box) {
    if (natural.isEmpty()) return box;
    return natural.scaled(box, Qt::KeepAspectRatio);
}

}  // namespace

// The product logo is tinted blue because it is painted on the white circle of CfdBrandLogo, where
// a white drawing would vanish. The wordmark gets no tint and keeps its own colours.
CfdAssetLoader cfdShippedAssets() {
    return {[](QSize box) {
                const QString resource = QStringLiteral(":/assets/svg/zt_logo_white.svg");
                return cfdRenderSvg(resource, cfdFitted(QSize(220, 56), box), QColor(kCfdBrandBlue));
            },
            [](QSize box) {
                const QString resource =
                    zt_core::SvgIcon::resourcePath(QStringLiteral("assets/svg/ic_text_logo.svg"), QStringLiteral("zt_core"));
                return cfdRenderSvg(resource, cfdFitted(QSize(120, 40), box), std::nullopt);
            }};
}

// Hands out the one loader by reference, so it can be replaced. A logo already showing its
// fallback keeps the old picture until it next runs useFallback.
CfdAssetLoader& cfdAssets() {
    static CfdAssetLoader assets = cfdShippedAssets();
    return assets;
}

// ---- logo sources ----

CfdLogoSource cfdLogoSourceOf(const std::optional<QString>& logoPath) {
    if (!logoPath || logoPath->isEmpty()) return {};
    // Only the part before the first "?" is kept, for web addresses as well: "logo.png?v=3"
    // becomes "logo.png". Two web addresses that differ only in their query therefore share one
    // key.
    const QString path = logoPath->section(QLatin1Char('?'), 0, 0);
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://")))
        return {CfdLogoSource::Kind::web, path, path};
    if (path.isEmpty()) return {};
    const QFileInfo file(path);
    // A missing file, a folder and an empty file all count as no logo.
    if (!file.isFile() || file.size() < 1) return {};
    const QDateTime modified = file.lastModified();
    // An unreadable modification time becomes 0, so such a file keeps one key even when its
    // content changes.
    const qint64 ms = modified.isValid() ? modified.toMSecsSinceEpoch() : 0;
    return {CfdLogoSource::Kind::file, path, path + QLatin1Char('@') + QString::number(ms)};
}

std::optional<CfdLogoSource> cfdMerchantLogoFile(const std::optional<QString>& logoPath) {
    const CfdLogoSource source = cfdLogoSourceOf(logoPath);
    if (source.kind != CfdLogoSource::Kind::file) return std::nullopt;
    return source;
}

QImage cfdLogoImage(const CfdLogoSource& source) {
    // Web pictures are kept by the fetcher, not in the map below; this gives what it holds now and
    // starts no download.
    if (source.kind == CfdLogoSource::Kind::web) return CfdWebLogoFetcher::instance().image(source.path);
    if (source.kind != CfdLogoSource::Kind::file) return {};
    // A few stores' logos at most: decoded once per key, read as a picture only.
    static std::map<QString, QImage> decoded;
    if (const auto found = decoded.find(source.key); found != decoded.end()) return found->second;
    QImageReader reader(source.path);
    // The limit is in megabytes and static in Qt, so it applies to every QImageReader of the
    // process. A picture needing more reads as null.
    reader.setAllocationLimit(256);
    QImage image = reader.read();
    // Keys of replaced files would pile up otherwise. The map reaches 17 entries, and the next new
    // key empties it before being added. A failed read is stored as a null image too, so the same
    // key is not read again until then.
    if (decoded.size() > 16) decoded.clear();
    decoded.emplace(source.key, image);
    return image;
}

// ---- the round logo ----

CfdBrandLogo::CfdBrandLogo(int size, QWidget* parent) : QWidget(parent), size_(size) {
    // The widget is larger than the logo by the shadow's margin on each side: a size of 84 has a
    // margin of 7 and takes 98 by 98 pixels.
    setObjectName(QStringLiteral("cfdBrandLogo"));
    // The shadow is drawn here: a graphics effect inside the screens' fade
    // effect would paint with two painters at once.
    setFixedSize(size + 2 * shadowMargin(), size + 2 * shadowMargin());
    // The signal arrives for every address fetched, so one that is no longer this logo's is
    // ignored. Resetting the shown key is needed because choose() would otherwise see the same key
    // and return before looking at the new picture.
    connect(&CfdWebLogoFetcher::instance(), &CfdWebLogoFetcher::finished, this, [this](const QString& url) {
        if (source_.kind == CfdLogoSource::Kind::web && source_.path == url) {
            shownKey_ = QStringLiteral("\x01");
            choose();
        }
    });
    // Gives the widget something to paint before the first setBrand.
    useFallback();
}

void CfdBrandLogo::setBrand(const std::optional<QString>& logoPath, const QString& storeName) {
    const bool nameChanged = storeName != storeName_;
    logoPath_ = logoPath;
    storeName_ = storeName;
    // The fallback letter comes from the name, so a new name must get past the same-key return in
    // choose(). The value put here matches no key: a web key starts with "http" and a file key
    // ends in "@" and a number.
    if (nameChanged) shownKey_ = QStringLiteral("\x01");
    choose();
}

void CfdBrandLogo::choose() {
    // An exception while looking up the path counts as having no logo, so it does not reach the
    // caller.
    try {
        source_ = cfdLogoSourceOf(logoPath_);
    } catch (...) {
        source_ = {};
    }
    // An empty key is never treated as unchanged, so the fallback is worked out afresh each time.
    // A file that could not be decoded keeps its key and is not tried again until the file or the
    // store name changes.
    if (source_.key == shownKey_ && !source_.key.isEmpty()) return;  // the same picture: kept
    shownKey_ = source_.key;
    if (source_.kind == CfdLogoSource::Kind::web) {
        CfdWebLogoFetcher& web = CfdWebLogoFetcher::instance();
        const QImage image = web.image(source_.path);
        if (!image.isNull()) {
            picture_ = image;
            shows_ = Shows::merchant;
            update();
            return;
        }
        // An address that has already failed is not fetched again here; it drops to the fallback
        // at the end.
        if (!web.failed(source_.path)) {
            web.fetch(source_.path);
            // The fallback picture stands in during the download. It sets shows_ itself, so the
            // loading mark must come after it, and only if the fetch has not failed already.
            useFallback();
            if (!web.failed(source_.path)) shows_ = Shows::loading;
            return;
        }
    } else if (source_.kind == CfdLogoSource::Kind::file) {
        const QImage image = cfdLogoImage(source_);
        if (!image.isNull()) {
            picture_ = image;
            shows_ = Shows::merchant;
            update();
            return;
        }
    }
    useFallback();
}

void CfdBrandLogo::useFallback() {
    // The picture's side is the size less a tenth on each side, in whole pixels: 84 gives 68.
    const int inner = size_ - 2 * (size_ / 10);
    const auto& loader = cfdAssets().productLogo;
    QImage asset = loader ? loader(QSize(inner, inner)) : QImage();
    const QString trimmed = storeName_.trimmed();
    // The letter is set even when the product logo loads, so letter() follows the current name.
    letter_ = trimmed.isEmpty() ? QStringLiteral("B") : trimmed.left(1).toUpper();
    if (!asset.isNull()) {
        picture_ = asset;
        shows_ = Shows::productLogo;
    } else {
        picture_ = {};
        shows_ = Shows::letter;
    }
    update();
}

void CfdBrandLogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double m = shadowMargin();
    // The half-pixel inset keeps the smoothed edge of the circle inside its own square.
    const QRectF circle(m + 0.5, m + 0.5, size_ - 1.0, size_ - 1.0);
    p.setPen(Qt::NoPen);
    // The rings are nearly transparent and overlap, so the shadow is darkest next to the circle,
    // where all of them lie, and fades outwards. Each is moved down by a third of the margin.
    for (int ring = int(m); ring > 0; --ring) {
        p.setBrush(QColor(0, 0, 0, 7));
        p.drawEllipse(circle.adjusted(-ring, -ring + m / 3, ring, ring + m / 3));
    }
    p.setBrush(Qt::white);
    p.drawEllipse(circle);
    const double margin = size_ / 10.0;
    const QRectF inner = circle.adjusted(margin, margin, -margin, -margin);
    // The null check also covers the loading state when no product logo could be drawn.
    if (shows_ == Shows::letter || picture_.isNull()) {
        QFont font = CfdText::base(QColor(kCfdBrandBlue), inner.height() * 0.62, QFont::Bold).font;
        const QFontMetricsF metrics(font);
        const double wide = metrics.horizontalAdvance(letter_);
        // Upper-casing can give more than one letter ("ß" becomes "SS"), so a text too wide for
        // the circle is scaled down in proportion.
        if (wide > inner.width()) font.setPixelSize(qMax(1, int(font.pixelSize() * inner.width() / wide)));
        p.setFont(font);
        p.setPen(QColor(kCfdBrandBlue));
        p.drawText(inner, Qt::AlignCenter, letter_);
        return;
    }
    QPainterPath clip;
    clip.addEllipse(inner);
    p.setClipPath(clip);
    // The whole picture is fitted to the square around the inner circle: one twice as wide as high
    // fills the width and half the height. The clip cuts corners that reach outside the circle.
    const QSizeF fitted = QSizeF(picture_.size()).scaled(inner.size(), Qt::KeepAspectRatio);
    const QRectF target(inner.center().x() - fitted.width() / 2, inner.center().y() - fitted.height() / 2,
                        fitted.width(), fitted.height());
    p.drawImage(target, picture_);
}

// ---- the header ----

CfdHeader::CfdHeader(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("cfdHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(28, 20, 28, 20);
    row->setSpacing(20);
    logo_ = new CfdBrandLogo(84, this);
    row->addWidget(logo_, 0, Qt::AlignVCenter);

    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    store_ = new CfdElidedLabel(CfdText::base(Qt::white, 30, QFont::Bold), this);
    store_->setObjectName(QStringLiteral("cfdHeaderStore"));
    customer_ = new CfdElidedLabel(CfdText::base(QColor(255, 255, 255, 190), 18), this);
    customer_->setObjectName(QStringLiteral("cfdHeaderCustomer"));
    // The stretches above and below keep the names centred, so the store name sits in the middle
    // alone when the customer line is hidden.
    names->addStretch(1);
    names->addWidget(store_);
    names->addWidget(customer_);
    names->addStretch(1);
    // The names take all the spare width, while the total box keeps the width of its text.
    row->addLayout(names, 1);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("cfdHeaderTotalBox"));
    // The rule names the box, so the labels inside do not get its background and rounded corners.
    box->setStyleSheet(QStringLiteral("#cfdHeaderTotalBox { background: rgba(255,255,255,38); border-radius: 16px; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 12, 24, 12);
    column->setSpacing(2);
    CfdTextStyle small = CfdText::base(QColor(255, 255, 255, 190), 14, QFont::DemiBold);
    small.font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    // Drawn in capitals whatever the text ("Refund" reads REFUND).
    small.font.setCapitalization(QFont::AllUppercase);
    label_ = CfdText::label(QString(), small, box);
    label_->setObjectName(QStringLiteral("cfdHeaderLabel"));
    label_->setAlignment(Qt::AlignRight);
    amount_ = CfdText::label(QString(), CfdText::base(Qt::white, 34, QFont::Bold), box);
    amount_->setObjectName(QStringLiteral("cfdHeaderAmount"));
    amount_->setAlignment(Qt::AlignRight);
    column->addWidget(label_);
    column->addWidget(amount_);
    row->addWidget(box, 0, Qt::AlignVCenter);
}

void CfdHeader::setContent(const CustomerDisplayBrand& brand, const std::optional<CustomerDisplayCustomer>& customer,
                           const QString& label, std::optional<double> amount) {
    logo_->setBrand(brand.logoPath, brand.storeName);
    store_->setFullText(brand.storeName);
    const QString line = cfdCustomerLabel(customer);
    customer_->setFullText(line);
    // Hiding the label, not just emptying it, frees its height and the spacing in the column.
    customer_->setVisible(!line.isEmpty());
    if (label_->text() != label) label_->setText(label);
    // No amount gives an empty text, while an amount of zero is still written as money. Unchanged
    // texts are not set again, which spares a layout pass.
    const QString money = amount ? formatMoney(brand.currencySymbol, *amount) : QString();
    if (amount_->text() != money) amount_->setText(money);
}

// ---- the screens' frame ----

QPixmap cfdWidgetIcon(const QString& name, const QColor& colour, int size) {
    zt_widgets::ensureWidgetAssets();
    return QPixmap::fromImage(zt_core::SvgIcon::render(
        zt_core::SvgIcon::resourcePath(QStringLiteral("assets/svg/") + name + QStringLiteral(".svg"),
                                       QStringLiteral("zt_widgets")),
        QSize(size, size), colour));
}

QLabel* cfdIconLabel(const QString& name, const QColor& colour, int size, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setPixmap(cfdWidgetIcon(name, colour, size));
    icon->setFixedSize(size, size);
    return icon;
}

// Both colours are pasted into the style sheet, so they must be written as it expects them, such
// as "#EAECF0" or "transparent". Zero-height line buttons remove the arrows.
void cfdUseSlimScrollBar(QScrollBar* bar, const char* track, const char* handle) {
    bar->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: 6px; background: %1; margin: 4px 2px 4px 0; border-radius: 2px; }"
                       "QScrollBar::handle:vertical { background: %2; border-radius: 2px; min-height: 32px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
            .arg(QLatin1String(track), QLatin1String(handle)));
}

QScrollArea* cfdScroller(QWidget* parent, const char* name) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QString::fromLatin1(name));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The child selectors reach the viewport's content widget but not the widgets inside it, which
    // keep their own backgrounds.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    return scroll;
}

QFrame* cfdDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #EAECF0; border: none;"));
    return line;
}

// The screen needs its object name already and must not have a layout yet, since the column is
// installed as its layout. The widgets are children of the screen and are deleted with it.
CfdHeaderedScreen cfdHeaderedScreen(QWidget* screen, const std::optional<CfdCardLayout>& card) {
    cfdUseBlueBackdrop(screen);
    CfdHeaderedScreen parts;
    parts.column = new QVBoxLayout(screen);
    parts.column->setContentsMargins(0, 0, 0, 0);
    parts.column->setSpacing(0);
    parts.header = new CfdHeader(screen);
    parts.column->addWidget(parts.header);
    // Without a card, card and inside stay null, and the caller fills the column below the header
    // itself.
    if (!card) return parts;
    parts.card = new QFrame(screen);
    parts.card->setObjectName(QString::fromLatin1(card->name));
    parts.card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 20px; }").arg(QLatin1String(card->name)));
    parts.inside = new QVBoxLayout(parts.card);
    parts.inside->setContentsMargins(card->inside);
    parts.inside->setSpacing(card->spacing);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(card->around);
    row->addWidget(parts.card);
    parts.column->addLayout(row, 1);
    return parts;
}

void CfdSizedScreen::setState(const CustomerDisplayStatePtr& state) {
    // A null state is ignored, so the last picture stays.
    if (!state) return;
    // Stored before the two hooks run, so state() already gives the new state inside them.
    state_ = state;
    showState(*state);
    refit(true);
}

void CfdSizedScreen::resizeEvent(QResizeEvent* event) {
    CfdScreenView::resizeEvent(event);
    // A resize before the first state has nothing to lay out; the first setState does it.
    if (state_) refit(false);
}

// ---- payment icons ----

QString CfdPaymentIcons::iconName(PaymentMethodKey key) {
    switch (key) {
    case PaymentMethodKey::cash: return QStringLiteral("cash_icon");
    case PaymentMethodKey::card: return QStringLiteral("card_icon");
    case PaymentMethodKey::upi: return QStringLiteral("wallet_icon");
    case PaymentMethodKey::qr: return QStringLiteral("qr_code");
    case PaymentMethodKey::wallet: return QStringLiteral("wallet_filled");
    case PaymentMethodKey::voucher: return QStringLiteral("ticket");
    case PaymentMethodKey::noCharge: return QStringLiteral("money_off");
    case PaymentMethodKey::cheque: return QStringLiteral("cheque_icon");
    case PaymentMethodKey::creditNote: return QStringLiteral("credit_note_icon");
    case PaymentMethodKey::giftCard: return QStringLiteral("gift_card");
    case PaymentMethodKey::emi: return QStringLiteral("event_repeat");
    case PaymentMethodKey::aliPay:
    case PaymentMethodKey::npci:
    case PaymentMethodKey::weChat:
    case PaymentMethodKey::aaniPay: return QStringLiteral("bank");
    // The kind "other", like a value without a case, gets the general card drawing after the
    // switch.
    case PaymentMethodKey::other: break;
    }
    return QStringLiteral("payment_card");
}

QImage CfdPaymentIcons::icon(PaymentMethodKey key, const QColor& colour, int size) {
    zt_widgets::ensureWidgetAssets();
    const QString resource = zt_core::SvgIcon::resourcePath(
        QStringLiteral("assets/svg/") + iconName(key) + QStringLiteral(".svg"), QStringLiteral("zt_widgets"));
    return zt_core::SvgIcon::render(resource, QSize(size, size), colour);
}

// Opacity is mixed along with the three colours. With t at 0.25, black to white gives a quarter of
// full brightness; a t outside the range gives one of the two ends.
QColor cfdMix(const QColor& from, const QColor& to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

CfdFade::CfdFade(QObject* owner, int ms, std::function<void(double)> step)
    : QVariantAnimation(owner), step_(std::move(step)) {
    setDuration(ms);
}

// The move starts at `from`, wherever an earlier move had got to, so a caller that wants no jump
// passes the current value. Without animation, or with equal ends, the step is called once before
// this returns.
void CfdFade::moveTo(double from, double to, bool animate) {
    stop();
    setStartValue(from);
    setEndValue(to);
    if (animate && from != to) {
        start();
        return;
    }
    step_(to);
}

// Does nothing when no move is running, so the final step is not repeated. Stopping alone would
// leave the driven value partway.
void CfdFade::finish() {
    if (state() == QAbstractAnimation::Stopped) return;
    const double end = endValue().toDouble();
    stop();
    step_(end);
}

// Qt calls this for each frame of the animation; the value can be invalid while the ends are not
// yet set.
void CfdFade::updateCurrentValue(const QVariant& value) {
    if (step_ && value.isValid()) step_(value.toDouble());
}

CfdSpinnerRing::CfdSpinnerRing(int size, const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setObjectName(QStringLiteral("cfdSpinnerRing"));
    setFixedSize(size, size);
    turn_ = new QVariantAnimation(this);
    turn_->setStartValue(0.0);
    turn_->setEndValue(360.0);
    turn_->setDuration(1000);
    // A loop count of -1 repeats until stopped.
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        angle_ = value.toDouble();
        update();
    });
}

void CfdSpinnerRing::stop() {
    // Set so that a later show event does not start the ring again.
    stopped_ = true;
    turn_->stop();
}

void CfdSpinnerRing::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After being hidden the ring starts again from twelve o'clock, because a stopped animation
    // begins at its start value.
    if (!stopped_ && turn_->state() != QAbstractAnimation::Running) turn_->start();
}

void CfdSpinnerRing::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    turn_->stop();
}

void CfdSpinnerRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is a tenth of the width, at least 3 pixels. It is drawn centred on its path, so
    // the ring is inset by half of it to stay inside the widget: at 60 wide, a stroke of 6 and an
    // inset of 3.
    const double pen = qMax(3.0, width() / 10.0);
    const QRectF ring = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    QColor track = colour_;
    track.setAlphaF(0.15);
    p.setPen(QPen(track, pen));
    p.drawEllipse(ring);
    // The arc covers 100 degrees clockwise, hence the negative span. An angle_ of 0 starts it at
    // 90 in Qt's terms, twelve o'clock; 90 starts it at 0, three o'clock.
    p.setPen(QPen(colour_, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt's angles run anticlockwise from three o'clock, in sixteenths.
    p.drawArc(ring, qRound((90.0 - angle_) * 16), -100 * 16);
}

}  // namespace rodi
