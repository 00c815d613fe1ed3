/*
 * Paints the table card and the order mode chip by hand, without child widgets. Their setters
 * store a value and ask for a repaint only if it changed, and paintEvent() derives colours, icons
 * and text afresh from the stored data. Neither widget changes its own selection on a tap: the
 * card emits tapped with its table, the chip runs its callback, and the owner answers through
 * setSelected().
 */
#include "rodi/app/ui/zeza_rovu/widgets/table_card.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "zt_core/config/app_config.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/svg_icon.h"

namespace rodi {

namespace {

using zt_core::TableStatus;

const QColor kNavy(0x16, 0x17, 0x47);
const QColor kChipGrey(0x73, 0x74, 0x91);
const QColor kMarkPill(0xFC, 0xE1, 0xB1);
const QColor kSelectedFill(0xF2, 0xF9, 0xFA);
const QColor kSelectedBorder(0xA7, 0xDD, 0xFF);
const QColor kComingSoon(0x01, 0xB1, 0x9D);

QColor halfOpaque(QColor colour) {
    colour.setAlphaF(0.5);
    return colour;
}

// name is a bare file name under assets/svg/ in the zt_widgets package. The card passes no tint,
// while the chip passes its text colour so that icon and label match.
QImage packagedIcon(const QString& name, int size, std::optional<QColor> tint = std::nullopt) {
    const QString path =
        zt_core::SvgIcon::resourcePath(QStringLiteral("assets/svg/") + name, QStringLiteral("zt_widgets"));
    return zt_core::SvgIcon::render(path, QSize(size, size), tint);
}

QString elided(const QFontMetrics& metrics, const QString& text, int width) {
    return metrics.elidedText(text, Qt::ElideRight, width);
}

}  // namespace

// Selection outranks status, and its card and footer colours are equal, so the footer band blends
// into a selected card. The status rows use the footer colour at half opacity as border and leave
// the width at its default. A value outside the four cases gets a default-made set.
TableCardColors TableCardColors::of(TableStatus status, bool selected) {
    if (selected) return {kSelectedFill, kSelectedFill, kSelectedBorder, 1.4};
    switch (status) {
        case TableStatus::empty:
            return {QColor(0xEA, 0xF0, 0xF8), QColor(0xD4, 0xE1, 0xF0), halfOpaque(QColor(0xD4, 0xE1, 0xF0))};
        case TableStatus::occupied:
            return {QColor(0xEA, 0xF7, 0xFF), QColor(0xD3, 0xEE, 0xFF), halfOpaque(QColor(0xD3, 0xEE, 0xFF))};
        case TableStatus::orderRunning:
            return {QColor(0xFE, 0xF4, 0xE8), QColor(0xFD, 0xE8, 0xD2), halfOpaque(QColor(0xFD, 0xE8, 0xD2))};
        case TableStatus::billPrinted:
            return {QColor(0xE6, 0xF7, 0xF5), QColor(0xCC, 0xEF, 0xEB), halfOpaque(QColor(0xCC, 0xEF, 0xEB))};
    }
    return {};
}

TableCard::TableCard(TablesData table, bool isSelected, QWidget* parent)
    : QWidget(parent), table_(std::move(table)), selected_(isSelected) {
    setObjectName(QStringLiteral("tableCard_%1").arg(table_.tableId));
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(80, 80);
}

// If operator== finds the tables equal, the new one is dropped, so tapped goes on sending the
// stored one.
void TableCard::setTable(TablesData table) {
    if (table == table_) return;
    table_ = std::move(table);
    update();
}

void TableCard::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    update();
}

QString TableCard::statusIcon(TableStatus status) {
    switch (status) {
        case TableStatus::empty:
            return QStringLiteral("ic_fd_chair.svg");
        case TableStatus::occupied:
            return QStringLiteral("ic_fd_customer.svg");
        case TableStatus::orderRunning:
            return QStringLiteral("ic_fd_clock.svg");
        case TableStatus::billPrinted:
            return QStringLiteral("ic_fd_receipt.svg");
    }
    return {};
}

// Merged wins when a table is both merged and split. An empty result means no mark, and
// paintEvent() then reserves no width for one.
QString TableCard::mergeSplitLabel(const TablesData& table) {
    if (table.isMergedTable()) return QStringLiteral("Merged");
    if (table.isSplitTable) return QStringLiteral("Split");
    return {};
}

// Has to test in the same order as mergeSplitLabel(), or the picture and the word could disagree.
QString TableCard::mergeSplitIcon(const TablesData& table) {
    if (table.isMergedTable()) return QStringLiteral("merge_status_for_table_card.svg");
    if (table.isSplitTable) return QStringLiteral("call_split_table_card.svg");
    return {};
}

QString TableCard::headerText() const {
    return table_.displayInfo();
}

bool TableCard::mobile() const {
    return zt_core::ContextExt::isMobile(this);
}

QSize TableCard::sizeHint() const {
    return mobile() ? QSize(104, 104) : QSize(150, 140);
}

void TableCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool small = mobile();
    const TableCardColors colours = TableCardColors::of(table_.status, selected_);
    // The inset is half of the 1.4 border used when selected. A pen straddles its path, so this
    // keeps the outer half inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
    const qreal radius = small ? 10 : 18;
    QPainterPath outline;
    outline.addRoundedRect(frame, radius, radius);
    painter.fillPath(outline, colours.card);
    // The clip gives the footer band, filled as a plain rectangle, the card's rounded lower
    // corners.
    painter.setClipPath(outline);

    const int pad = small ? 6 : 10;
    const int iconSize = small ? 14 : 20;
    const int footerHeight = small ? 22 : 32;
    QFont font = painter.font();
    font.setPixelSize(small ? 10 : 13);
    painter.setFont(font);
    painter.setPen(kNavy);

    // Header: status picture, the small text, then the merge or split mark.
    int x = pad;
    painter.drawImage(QPoint(x, pad), packagedIcon(statusIcon(table_.status), iconSize));
    x += iconSize + 4;
    const QString label = mergeSplitLabel(table_);
    int markWidth = 0;
    QFont markFont = font;
    markFont.setPixelSize(small ? 8 : 14);
    // Icon, gap of 4, text, and 12 for the pill's padding. On a small card a 30-pixel label takes
    // 14 + 4 + 30 + 12 = 60.
    if (!label.isEmpty()) markWidth = iconSize + 4 + QFontMetrics(markFont).horizontalAdvance(label) + 12;
    // The header text gets what is left: at width 104 without a mark, 104 - 24 - 6 = 74. The floor
    // of 0 covers cards too narrow for the mark.
    const int infoWidth = std::max(0, width() - x - pad - markWidth);
    painter.drawText(QRect(x, pad, infoWidth, iconSize), Qt::AlignVCenter | Qt::AlignLeft,
                     elided(painter.fontMetrics(), headerText(), infoWidth));
    if (!label.isEmpty()) {
        int mx = width() - pad - markWidth;
        painter.drawImage(QPoint(mx, pad), packagedIcon(mergeSplitIcon(table_), iconSize));
        mx += iconSize + 4;
        const QRect pill(mx, pad, markWidth - iconSize - 4, iconSize);
        QPainterPath pillPath;
        pillPath.addRoundedRect(pill, iconSize / 2.0, iconSize / 2.0);
        painter.fillPath(pillPath, kMarkPill);
        painter.setFont(markFont);
        painter.drawText(pill, Qt::AlignCenter, label);
    }

    // Middle: the name (a merge parent's merged names), bold, two lines at most.
    QFont nameFont = font;
    nameFont.setPixelSize(small ? 13 : 18);
    nameFont.setBold(true);
    painter.setFont(nameFont);
    // On a 104 by 104 small card this area starts at y = 20 and is 56 high, ending one pad above
    // the footer at 82.
    const QRect nameArea(pad, pad + iconSize, width() - 2 * pad, height() - footerHeight - 2 * pad - iconSize);
    const QFontMetrics nameMetrics(nameFont);
    QString name = table_.mergedTableName();
    // The limit is measured on the unwrapped name: an area 92 wide allows 184 pixels. Eliding to
    // one average character less leaves some slack for the line break.
    if (nameMetrics.horizontalAdvance(name) > nameArea.width() * 2) {
        name = nameMetrics.elidedText(name, Qt::ElideRight, nameArea.width() * 2 - nameMetrics.averageCharWidth());
    }
    painter.drawText(nameArea, Qt::AlignCenter | Qt::TextWordWrap, name);

    // Footer band: the status's label.
    const QRectF footer(0, height() - footerHeight, width(), footerHeight);
    painter.fillRect(footer, colours.footer);
    painter.setFont(font);
    painter.drawText(footer, Qt::AlignCenter, zt_core::tableStatusLabel(table_.status));

    // The border is drawn last and unclipped; the clip runs along the middle of the stroke and
    // would cut off its outer half.
    painter.setClipping(false);
    painter.setPen(QPen(colours.border, colours.borderWidth));
    painter.drawPath(outline);
}

void TableCard::mouseReleaseEvent(QMouseEvent* event) {
    // Checking the position on release lets the user cancel a tap by dragging off the card.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped(table_);
    QWidget::mouseReleaseEvent(event);
}

OrderModeChip::OrderModeChip(RestaurantMode mode, bool isSelected, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), mode_(mode), selected_(isSelected), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("orderModeChip_") + zt_core::enumValueName(mode));
    setCursor(Qt::PointingHandCursor);
    // A fixed policy makes layouts use sizeHint() as it is, so the chip is neither stretched nor
    // squeezed.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void OrderModeChip::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    update();
}

// Uses the default drawer colours until an AppConfig is registered. The lookup is repeated on each
// call, and the value is read as ARGB.
QColor OrderModeChip::selectedColor() {
    zt_core::NavigationDrawerConfig drawer = zt_core::NavigationDrawerConfig::defaultConfig();
    if (zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) {
        drawer = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>()->appInfo.navigationDrawer;
    }
    return QColor::fromRgba(drawer.dedoDodiOrangeColorValue());
}

// The order matters: doDoreroRir() is called only for onlineOrders and once an AppConfig is
// registered.
bool OrderModeChip::comingSoon() const {
    return mode_ == RestaurantMode::onlineOrders &&
           zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>() && zt_core::doDoreroRir();
}

// Left pad 12, icon 18, gap 6, text, right pad 14: a 50-pixel label gives 100. paintEvent()
// repeats these offsets and the 12-pixel font, so change them together. The second line raises the
// height to 44.
QSize OrderModeChip::sizeHint() const {
    QFont font = this->font();
    font.setPixelSize(12);
    const int text = QFontMetrics(font).horizontalAdvance(restaurantModeLabel(mode_));
    return QSize(12 + 18 + 6 + text + 14, comingSoon() ? 44 : 34);
}

void OrderModeChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = selected_ ? QColor(Qt::white) : kChipGrey;
    if (selected_) {
        QPainterPath pill;
        pill.addRoundedRect(QRectF(rect()), 24, 24);
        painter.fillPath(pill, selectedColor());
    }
    painter.drawImage(QPoint(12, (height() - 18) / 2), packagedIcon(restaurantModeIcon(mode_), 18, ink));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(ink);
    const QRect textArea(12 + 18 + 6, 0, width() - 36, height());
    if (!comingSoon()) {
        painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, restaurantModeLabel(mode_));
        return;
    }
    // The two lines meet at mid-height: at 44 the label sits at the bottom of 4 to 22 and the
    // notice at the top of 22 to 40.
    painter.drawText(textArea.adjusted(0, 4, 0, -height() / 2), Qt::AlignBottom | Qt::AlignLeft,
                     restaurantModeLabel(mode_));
    QFont soon = font;
    soon.setPixelSize(10);
    painter.setFont(soon);
    painter.setPen(kComingSoon);
    painter.drawText(textArea.adjusted(0, height() / 2, 0, -4), Qt::AlignTop | Qt::AlignLeft,
                     QStringLiteral("Coming Soon"));
}

void OrderModeChip::mouseReleaseEvent(QMouseEvent* event) {
    // onTap_ is tested because calling an empty std::function throws. The callback runs for a chip
    // marked Coming Soon as well.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace rodi

#include "moc_table_card.cpp"
