/*
 * Draws the catalogue's tiles and the small pictures and price parts they share. A tile is built
 * once from plain values and reports a tap, by mouse or key, through the action it was given; its
 * setters change only what can vary later, the selection or the cart quantity. A product tile
 * keeps its initials and its quantity overlay in the same upper area and shows one or the other.
 * Pictures come from the packaged resources, and a text from outside becomes a resource path only
 * after it has been reduced to a plain file name.
 */
#include "rodi/app/ui/billing/widgets/billing_tiles.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "rodi/app/ui/common/rodi_assets.h"
#include "zt_core/utils/text_extensions.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/status_chip.h"

namespace rodi {

namespace {

const QColor kPrimary(0xFF2A6AB4u);

// The initials of a product without a picture: the first letter of its
// first two words.
QString initialsOf(const QString& name) {
    // Words are split at spaces and empty parts dropped, so doubled spaces do not count as words:
    // "masala  dosa large" gives "MD", "tea" gives "T" and an empty name gives an empty text.
    QString out;
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        out += word.left(1).toUpper();
        if (out.size() == 2) break;
    }
    return out;
}

}  // namespace

// The picture is drawn at twice the size to stay sharp on dense screens: a size of 40 by 40 gets
// an 80 by 80 pixmap with a pixel ratio of 2. The painter then works in logical units, which is
// why the target rectangle uses the plain size. The ratio must be set before the painter starts.
QLabel* svgPicture(const QString& path, QSize size, QWidget* parent) {
    auto* picture = new QLabel(parent);
    picture->setFixedSize(size);
    QPixmap pixmap(size * 2);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap holds undefined pixels, and the drawing covers only part of them; the rest has
    // to be cleared for the background to show through.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Painting has to be finished before the label takes its copy of the pixmap.
    painter.end();
    picture->setPixmap(pixmap);
    return picture;
}

QWidget* addPriceWithRule(QHBoxLayout* row, const zt_core::Product& product, QWidget* parent) {
    zt_widgets::PriceTextOptions options;
    options.fontSize = 14;
    auto* price = new zt_widgets::PriceTextWrapper(product.price, options, parent);
    // Starts from the label's present font, so that only the weight changes.
    QFont bold = price->priceText()->font();
    bold.setBold(true);
    price->priceText()->setFont(bold);
    row->addWidget(price);
    // Without a rule there is no icon and the row holds the price alone. The icon is not returned;
    // `parent` owns it.
    if (QLabel* rule = pricingRuleIcon(product, parent)) row->addWidget(rule);
    return price;
}

QLabel* pricingRuleIcon(const zt_core::Product& product, QWidget* parent) {
    if (!product.appliedRule) return nullptr;
    // The comparison is exact and minds the case: "MARK_UP" gets the red arrow, but "mark_up"
    // would fall to the last branch like any other kind. The reference points into the product and
    // is used only during this call.
    const QString& kind = product.appliedRule->rule;
    auto* rule = new QLabel(parent);
    rule->setObjectName(QStringLiteral("pricingRuleIcon"));
    rule->setToolTip(product.appliedRule->description);
    if (kind == QLatin1String("MARK_UP")) {
        rule->setText(QStringLiteral("\u2191"));
        rule->setStyleSheet(QStringLiteral("color:red;"));
    } else if (kind == QLatin1String("MARK_DOWN")) {
        rule->setText(QStringLiteral("\u2193"));
        rule->setStyleSheet(QStringLiteral("color:green;"));
    } else {
        rule->setText(QStringLiteral("\u21c5"));
        rule->setStyleSheet(QStringLiteral("color:orange;"));
    }
    return rule;
}

namespace {

QWidget* categoryImage(const QString& imageText, QWidget* parent) {
    if (const std::optional<QString> packaged = packagedCategoryImage(imageText)) {
        return svgPicture(*packaged, QSize(40, 40), parent);
    }
    // A network address is shown by the catalogue's image cache once the
    // picture downloads exist; until then the packaged category icon stands in.
    ensureRodiAssets();
    QLabel* picture = svgPicture(QStringLiteral(":/assets/svg/category_default.svg"), QSize(40, 40), parent);
    picture->setObjectName(QStringLiteral("categoryDefaultIcon"));
    return picture;
}

}  // namespace

// The text is cut at the first ".svg", so whatever follows is dropped: "img/tea_cup.svg?v=2"
// becomes "img/tea_cup", then "tea_cup", and the result is ":/assets/svg/tea_cup.svg". The search
// minds the case, so a name ending in ".SVG" gives none.
std::optional<QString> packagedCategoryImage(const QString& imageText) {
    const qsizetype at = imageText.indexOf(QStringLiteral(".svg"));
    if (imageText.isEmpty() || at < 0) return std::nullopt;
    QString name = imageText.left(at);
    // Only the last path part, of letters, digits, '_' and '-': a text from
    // the back office never walks the resource tree.
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    // Backslashes separate folders in some texts too: "icons\tea" is reduced to "tea". When there
    // is no separator lastIndexOf gives -1, and mid(0) keeps the whole name.
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    // Static, so the pattern is built on the first call only. It asks for at least one character,
    // which turns down the empty name left by a text such as ".svg".
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!safe.match(name).hasMatch()) return std::nullopt;
    const QString path = QStringLiteral(":/assets/svg/") + name + QStringLiteral(".svg");
    // Comes before the existence check, because QFile sees a packaged file only once its resources
    // are registered.
    ensureRodiAssets();
    // A well-formed name may still match no packaged file; the caller then falls back to the
    // default icon.
    if (!QFile::exists(path)) return std::nullopt;
    return path;
}

// ---- CategoryTile ----

CategoryTile::CategoryTile(qint64 categoryId, const QString& name, const QString& imageText, bool selected,
                           std::function<void()> onTap, QColor selectedColor, QColor barColor, QWidget* parent)
    : QFrame(parent),
      categoryId_(categoryId),
      selected_(selected),
      onTap_(std::move(onTap)),
      selectedColor_(selectedColor),
      barColor_(barColor) {
    setObjectName(QStringLiteral("categoryTile_%1").arg(categoryId));
    setCursor(Qt::PointingHandCursor);
    // All tiles of the column are equally high. Of the 118 pixels the margins take 20, the picture
    // 40 and the spacing 6, which leaves 52 for the wrapped name.
    setFixedHeight(118);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 10, 4, 10);
    column->setSpacing(6);
    column->addWidget(categoryImage(imageText, this), 0, Qt::AlignHCenter);
    // The label holds the name after toNormalCase, and nameText() returns that text, not the one
    // passed in.
    name_ = new QLabel(zt_core::toNormalCase(name), this);
    name_->setAlignment(Qt::AlignCenter);
    name_->setWordWrap(true);
    QFont font = name_->font();
    font.setPointSizeF(9);
    font.setWeight(QFont::DemiBold);
    name_->setFont(font);
    column->addWidget(name_, 1);
    // Runs the same action as a mouse tap. It is copied first because the action may rebuild the
    // column and destroy this tile, along with onTap_, while it is still running.
    zt_widgets::KeyActivation::enable(this, [this] { const auto tap = onTap_; if (tap) tap(); }, {.frameRadius = 4});
}

// The selection lives only in the painting, so a repaint is enough; an unchanged value causes
// none. The tap does not select the tile by itself: whoever handles the action has to call this.
void CategoryTile::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    update();
}

QString CategoryTile::nameText() const { return name_->text(); }

void CategoryTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

// A widget paints before its children, so the picture and the name stay visible above the fill.
// The bar is drawn after the fill or it would be covered; at a height of 118 it takes the rows 114
// to 117.
void CategoryTile::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!selected_) return;
    QPainter painter(this);
    painter.fillRect(rect(), selectedColor_);
    painter.fillRect(QRect(0, height() - 4, width(), 4), barColor_);
}

// ---- CategoryFilterChip ----

CategoryFilterChip::CategoryFilterChip(const QString& label, bool selected, std::function<void()> onTap,
                                       std::optional<QColor> chipColor, QWidget* parent)
    : QFrame(parent), selected_(selected), onTap_(std::move(onTap)), chipColor_(chipColor.value_or(QColor(0xFFF68E1Eu))) {
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 4, 14, 4);
    label_ = new QLabel(zt_core::toNormalCase(label), this);
    QFont font = label_->font();
    font.setPointSizeF(9);
    label_->setFont(font);
    row->addWidget(label_);
    // Applies the look for the initial selection; the constructor has only stored the flag until
    // here.
    restyle();
    zt_widgets::KeyActivation::enable(this, [this] { const auto tap = onTap_; if (tap) tap(); }, {.frameRadius = 12});
}

void CategoryFilterChip::setSelected(bool selected) {
    selected_ = selected;
    restyle();
}

QString CategoryFilterChip::labelText() const { return label_->text(); }

// Replaces the whole style sheet, so nothing of the previous state lingers. The QLabel rule
// reaches the chip's text because a widget's sheet also covers its children. chipColor_ matters
// only while the chip is selected.
void CategoryFilterChip::restyle() {
    if (selected_) {
        setStyleSheet(QStringLiteral("CategoryFilterChip{background:%1;border:none;border-radius:12px;}"
                                     "QLabel{color:white;background:transparent;}")
                          .arg(chipColor_.name()));
    } else {
        setStyleSheet(QStringLiteral("CategoryFilterChip{background:white;border:1px solid #E0E0E0;border-radius:12px;}"
                                     "QLabel{color:#757575;background:transparent;}"));
    }
}

void CategoryFilterChip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

// ---- QuantityOverlay ----

QuantityOverlay::QuantityOverlay(const QString& quantityLabel, const QString& imageText, QWidget* parent)
    : QFrame(parent) {
    Q_UNUSED(imageText);  // a network picture joins with the catalogue's image cache
    setObjectName(QStringLiteral("quantityOverlay"));
    // Goes through setLabel so that the text widget is made in one place. An empty label equals
    // the initial label_, so the call returns at once and no text widget exists yet.
    setLabel(quantityLabel);
}

void QuantityOverlay::setLabel(const QString& quantityLabel) {
    if (quantityLabel == label_) return;
    label_ = quantityLabel;
    // Needed in both directions, since paintEvent fills the background only while there is a
    // label.
    update();
    if (label_.isEmpty()) {
        if (text_) text_->hide();
        return;
    }
    // Once made, the text widget is kept and reused, even after an empty label has hidden it,
    // hence the show().
    if (text_) {
        text_->setHighlightedText(label_);
        text_->show();
        return;
    }
    // Reached at most once, on the first label that is not empty, because text_ stays set
    // afterwards. A widget can have only one layout, so this must not run again.
    auto* layout = new QVBoxLayout(this);
    text_ = new zt_widgets::HighlightText(label_, this);
    text_->setAlignment(Qt::AlignCenter);
    text_->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    QFont font = text_->font();
    font.setPixelSize(30);
    font.setBold(true);
    text_->setFont(font);
    layout->addWidget(text_);
}

void QuantityOverlay::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // Without a label not even the tinted background is drawn, and what lies behind remains
    // visible.
    if (label_.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    QColor fill = kPrimary;
    // The fill is 45 percent opaque, so the overlay tints what is behind it and does not hide it.
    fill.setAlphaF(0.45);
    painter.fillPath(path, fill);
}

// ---- ProductTile ----

bool ProductTile::isDynamicBundle(const zt_core::Product& product) {
    // Both conditions are needed: a bundle with a fixed price shows that price like any product. A
    // missing product type counts as an empty text and so is no bundle.
    return product.productType.value_or(QString()) == QLatin1String("BUNDLE") && product.isDynamicPricing;
}

ProductTile::ProductTile(const zt_core::Product& product, std::optional<QString> quantityLabel,
                         std::function<void()> onTap, QWidget* parent)
    : QFrame(parent),
      productId_(product.id),
      quantityLabel_(std::move(quantityLabel)),
      onTap_(std::move(onTap)),
      imageText_(product.image.value_or(QString())) {
    setObjectName(QStringLiteral("productTile_%1").arg(product.id));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("ProductTile{background:white;border:1px solid #E6E6E6;border-radius:10px;}"));
    zt_widgets::KeyActivation::enable(this, [this] { const auto tap = onTap_; if (tap) tap(); }, {.frameRadius = 10});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    // The upper area holds the picture and the overlay; one of them shows.
    if (quantityLabel_) {
        overlay_ = new QuantityOverlay(*quantityLabel_, imageText_, this);
        column->addWidget(overlay_, 1);
    }
    initials_ = new QLabel(initialsOf(product.name), this);
    initials_->setObjectName(QStringLiteral("productTileInitials"));
    initials_->setAlignment(Qt::AlignCenter);
    initials_->setStyleSheet(QStringLiteral("background:#EEF3FA;color:#2A6AB4;border-radius:16px;"));
    QFont font = initials_->font();
    font.setPixelSize(22);
    font.setBold(true);
    initials_->setFont(font);
    // Inserted at the front although the overlay may already be in the column. The order is thus
    // initials, overlay, name, and setQuantityLabel relies on the initials being at index 0.
    column->insertWidget(0, initials_, 1);
    // Hidden widgets take no room in a layout, so whichever of the two is shown gets the whole
    // upper area.
    initials_->setVisible(!quantityLabel_);
    auto* name = new QLabel(zt_core::toNormalCase(product.name), this);
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    // Two lines' room whatever the name's length, top-aligned: a box that
    // shrank to one line would hand its second line to the upper area and
    // lift its initials above where the neighbouring tiles have them.
    name->setFixedHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    name->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    name->setObjectName(QStringLiteral("productTileName"));
    column->addWidget(name);
    if (isDynamicBundle(product)) {
        priceLine_ = new QLabel(QStringLiteral("Bundle Price"), this);
        priceLine_->setStyleSheet(QStringLiteral("color:#2A6AB4;"));
        column->addWidget(priceLine_);
        // A dynamic bundle ends here: price_ stays null and no pricing rule mark is added. One of
        // priceLine_ and price_ is set, never both.
        return;
    }
    auto* lower = new QHBoxLayout;
    price_ = addPriceWithRule(lower, product, this);
    lower->addStretch(1);
    column->addLayout(lower);
}

// Having no label differs from having an empty one. Only a missing label brings the initials back;
// an empty one keeps the overlay in their place.
void ProductTile::setQuantityLabel(std::optional<QString> quantityLabel) {
    if (quantityLabel == quantityLabel_) return;
    quantityLabel_ = std::move(quantityLabel);
    if (quantityLabel_) {
        if (overlay_) {
            overlay_->setLabel(*quantityLabel_);
        } else {
            overlay_ = new QuantityOverlay(*quantityLabel_, imageText_, this);
            // The cast holds because the constructor installed a QVBoxLayout. Index 1 is right
            // behind the initials, the same place the overlay has when it is made in the
            // constructor.
            static_cast<QBoxLayout*>(layout())->insertWidget(1, overlay_, 1);
        }
        // Shown explicitly, as it may have been hidden by an earlier call without a label.
        overlay_->show();
        initials_->hide();
        return;
    }
    // The overlay is hidden but not deleted, and the next label reuses it.
    if (overlay_) overlay_->hide();
    initials_->show();
}

// Reads the text back from whichever label the constructor made, so the price comes out as it is
// displayed and not as a raw number.
QString ProductTile::priceLine() const {
    if (priceLine_) return priceLine_->text();
    if (const auto* wrapper = qobject_cast<zt_widgets::PriceTextWrapper*>(price_)) return wrapper->priceText()->text();
    return {};
}

void ProductTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

}  // namespace rodi

#include "moc_billing_tiles.cpp"
