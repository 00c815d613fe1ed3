/*
 * Two push buttons that draw themselves through style sheets. The first lays an optional chip and
 * a caption label in a row, leaves the button's own text empty and keeps the full caption apart
 * from the shown one, which is cut again on each resize or caption change. Its colours are rebuilt
 * when it is enabled or disabled. The second uses the button's own text and icon, and restyles
 * only when its selection changes.
 */
#include "zt_core/widgets/primary_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "zt_core/theme/theme_provider.h"
#include "zt_core/widgets/inline_shortcut_chip.h"

namespace zt_core {

PrimaryButton::PrimaryButton(const QString& caption, bool enabled, const PrimaryButtonOptions& options, QWidget* parent)
    : QPushButton(parent),
      fill_(options.color.value_or(defaultThemeProvider().getDefaultTheme().colorScheme.primary)),
      radius_(options.radius),
      fullCaption_(caption) {
    setObjectName(QStringLiteral("primaryButton"));
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);
    row->addStretch();
    if (!options.shortcutLabel.isEmpty()) {
        chip_ = new InlineShortcutChip(options.shortcutLabel, this);
        row->addWidget(chip_);
    }
    captionLabel_ = new QLabel(caption, this);
    captionLabel_->setObjectName(QStringLiteral("primaryButtonCaption"));
    captionLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (options.captionStyle) captionLabel_->setFont(options.captionStyle->font(captionLabel_->font()));
    captionColor_ = options.captionStyle ? options.captionStyle->color : QColor(Qt::white);
    captionWeight_ = options.captionStyle ? options.captionStyle->weight : 600;
    row->addWidget(captionLabel_);
    row->addStretch();
    setFixedHeight(options.height);
    if (options.width) setFixedWidth(*options.width);
    setSizePolicy(options.width ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(caption);
    // A button that is already enabled gets no EnabledChange from this, so the explicit restyle()
    // below gives it its first style. It comes after this call because restyle() picks the fill
    // from isEnabled().
    setEnabled(enabled);
    restyle();
}

// The uncut caption: the label may show one ending in an ellipsis, and text() of the button is
// empty.
QString PrimaryButton::caption() const { return fullCaption_; }

void PrimaryButton::setCaption(const QString& caption) {
    fullCaption_ = caption;
    setAccessibleName(caption);
    // The room for text: 24 is the row's two margins of 12, and 10 is its spacing after the chip.
    // A button 200 wide with a chip of 40 leaves 200 - 24 - 50 = 126. resizeEvent does the same
    // sum, so a new margin or spacing must go into both.
    const int room = width() - 24 - (chip_ ? chip_->sizeHint().width() + 10 : 0);
    captionLabel_->setText(captionLabel_->fontMetrics().elidedText(fullCaption_, Qt::ElideRight, std::max(room, 0)));
}

// The base hint would measure the button's empty text, so the row is asked instead, with 80 as the
// least width.
QSize PrimaryButton::sizeHint() const { return layout() ? layout()->sizeHint().expandedTo(QSize(80, height())) : QPushButton::sizeHint(); }

void PrimaryButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // This also arrives when a parent is disabled or enabled, so the grey follows the effective
    // state.
    if (event->type() == QEvent::EnabledChange) restyle();
}

void PrimaryButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    // One line, cut with an ellipsis when the button is narrower than the caption.
    const int room = width() - 24 - (chip_ ? chip_->sizeHint().width() + 10 : 0);
    captionLabel_->setText(captionLabel_->fontMetrics().elidedText(fullCaption_, Qt::ElideRight, std::max(room, 0)));
}

void PrimaryButton::restyle() {
    const QColor fill = isEnabled() ? fill_ : QColor(0xFF9CA3AFu);
    // By class, not by name: a caller names its button for finding it.
    // The keyboard's focus is a dark ring, never the platform's focus frame,
    // which fills a box behind the caption that reads as selected text.
    setStyleSheet(QStringLiteral("zt_core--PrimaryButton { background: %1; border: none; border-radius: %2px; }"
                                 " zt_core--PrimaryButton:focus { outline: none; border: 2px solid #161747; }"
                                 " QLabel#primaryButtonCaption { color: %3; font-weight: %4; }")
                      .arg(fill.name())
                      .arg(radius_)
                      .arg(captionColor_.name(QColor::HexArgb))
                      .arg(captionWeight_));
}

SingleSelectedOutlinedButton::SingleSelectedOutlinedButton(const QString& caption, bool isSelected, const QIcon& icon,
                                                           QWidget* parent)
    : QPushButton(caption, parent), selected_(!isSelected), icon_(icon) {
    setObjectName(QStringLiteral("singleSelectedOutlinedButton"));
    // selected_ was initialised to the opposite value, so this call gets past the early return in
    // setSelected() and applies the first style and icon.
    setSelected(isSelected);
}

void SingleSelectedOutlinedButton::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    // The rule is left open here; the part shared by both states is appended below and closes the
    // brace.
    const QString css =
        selected ? QStringLiteral("QPushButton { background: #F68E1E; color: white; border: 1px solid #F68E1E;")
                 : QStringLiteral("QPushButton { background: transparent; color: #737491; border: 1px solid #737491;");
    setStyleSheet(css + QStringLiteral(" border-radius: 16px; font-size: 16px; font-weight: 700;"
                                       " padding: 16px 12px; }"));
    if (icon_.isNull()) return;
    // The icon takes the caption's colour: white on orange, grey when not chosen.
    QImage image = icon_.pixmap(QSize(20, 20)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // SourceIn keeps the alpha of the pixels and replaces their colour, so the icon's shape stays.
    // Each switch starts from icon_, not from a copy tinted earlier.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), selected ? QColor(Qt::white) : QColor(0xFF737491u));
    painter.end();
    setIcon(QIcon(QPixmap::fromImage(image)));
    setIconSize(QSize(20, 20));
}

}  // namespace zt_core

#include "moc_primary_button.cpp"
