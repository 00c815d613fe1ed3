/*
 * Builds the row of table operation buttons and the sheet that picks a table status, both fed by
 * the small lookup functions here for labels, icons, colours and order. The bar turns a tap into a
 * call of the function it was given and keeps no choice. The sheet holds its choice in chosen_:
 * taps change it and render() repaints the tiles, while apply() and dismiss() close the sheet. The
 * answer travels as an index into tableStatusOrder(), which show() turns back into a status, so
 * both ends must read the same list.
 */
#include "rodi/app/ui/zeza_rovu/widgets/table_filters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/widgets/svg_icon.h"

namespace rodi {

namespace {

using zt_core::TableStatus;

// The style sheets below write these two colours out as text, #1E5BB6 and #161747, so a change
// here needs the same change there.
const QColor kBarBlue(0x1E, 0x5B, 0xB6);
const QColor kSheetNavy(0x16, 0x17, 0x47);

// Draws the SVG once, tinted, into a pixmap of size × size. QIcon does not enlarge a pixmap, so
// size should match the button's icon size, as 20 does in the operations bar.
QIcon packagedIcon(const QString& name, int size, const QColor& tint) {
    const QString path =
        zt_core::SvgIcon::resourcePath(QStringLiteral("assets/svg/") + name, QStringLiteral("zt_widgets"));
    return QIcon(QPixmap::fromImage(zt_core::SvgIcon::render(path, QSize(size, size), tint)));
}

// The status's dot: a filled circle in its colour.
QIcon statusDot(const QColor& colour) {
    // The circle is 18 wide on a canvas of 20, which leaves 1 pixel on each side so that its
    // smoothed edge is not cut off. The sheet shows it at half size, 10 × 10.
    QPixmap dot(20, 20);
    // A new QPixmap has undefined content, so the corners around the circle must be cleared first.
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(1, 1, 18, 18));
    return QIcon(dot);
}

QString tileStyle(const QColor& colour, bool chosen) {
    const QString border = chosen ? colour.name() : QStringLiteral("#E3E6EE");
    QColor tint = colour;
    // Alpha 0.12 gives a chosen tile a faint fill, 0.0 gives the others none. The colour has to be
    // written with HexArgb below, as the plain name() drops the alpha and would fill the tile
    // solidly.
    tint.setAlphaF(chosen ? 0.12 : 0.0);
    return QStringLiteral(
               "QPushButton { text-align: left; padding: 10px 14px; border-radius: 10px; border: 1px solid %1;"
               " background: %2; color: %3; font-size: 14px; }")
        .arg(border, tint.name(QColor::HexArgb), chosen ? colour.name() : kSheetNavy.name());
}

}  // namespace

// The order here is the order of the buttons in the bar. The device type is compared exactly, so
// an unknown type or another spelling gets all four operations.
std::vector<TableOperations> offeredTableOperations(const QString& deviceType) {
    std::vector<TableOperations> out{TableOperations::merge, TableOperations::split, TableOperations::transfer};
    if (deviceType != QLatin1String("DEV_SLAVE_TERMINAL")) out.push_back(TableOperations::empty);
    return out;
}

QString tableOperationLabel(TableOperations operation, bool mobile) {
    switch (operation) {
        case TableOperations::merge:
            return mobile ? QStringLiteral("Merge") : QStringLiteral("Merge Tables");
        case TableOperations::split:
            return mobile ? QStringLiteral("Split") : QStringLiteral("Split Tables");
        case TableOperations::transfer:
            return mobile ? QStringLiteral("Transfer") : QStringLiteral("Transfer Tables");
        case TableOperations::empty:
            return mobile ? QStringLiteral("Empty") : QStringLiteral("Empty Table");
    }
    // Reached only by a value outside the four cases. The switch has no default, so a compiler
    // that checks switches can point out an operation added later.
    return {};
}

QString tableOperationIcon(TableOperations operation) {
    switch (operation) {
        case TableOperations::merge:
            return QStringLiteral("call_merge.svg");
        case TableOperations::split:
            return QStringLiteral("call_split.svg");
        case TableOperations::transfer:
            return QStringLiteral("sync_alt.svg");
        case TableOperations::empty:
            return QStringLiteral("share_windows.svg");
    }
    return {};
}

// Built on the first call and then shared by reference. Reordering it moves the sheet's tiles and
// the index the sheet answers with together.
const std::vector<TableStatus>& tableStatusOrder() {
    static const std::vector<TableStatus> order{TableStatus::empty, TableStatus::occupied, TableStatus::orderRunning,
                                                TableStatus::billPrinted};
    return order;
}

QColor tableStatusColor(TableStatus status) {
    switch (status) {
        case TableStatus::empty:
            return QColor(0x60, 0x7D, 0x8B);
        case TableStatus::occupied:
            return QColor(0x4F, 0xB3, 0xF6);
        case TableStatus::orderRunning:
            return QColor(0xF6, 0x8E, 0x1E);
        case TableStatus::billPrinted:
            return QColor(0x2E, 0xA0, 0x4F);
    }
    return {};
}

// The set of buttons is fixed here from the session's device type; a later change of that type
// does not alter a bar already built.
TableOperationsBar::TableOperationsBar(bool mobile, OnOperation onOperation, QWidget* parent) : QWidget(parent) {
    // The style sheet below selects by this name, so it must be set first; the selector also keeps
    // the border off the child widgets.
    setObjectName(mobile ? QStringLiteral("mobileBottomOperationsBar") : QStringLiteral("bottomOperationsBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#%1 { background: white; border-top: 1px solid #E3E6EE; }").arg(objectName()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(0);
    const auto offered = offeredTableOperations(zt_auth::SessionManager::instance().deviceType().value_or(QString()));
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const TableOperations operation = offered[i];
        // Dividers stand between buttons, not before the first: four operations on a wide bar give
        // three dividers.
        if (!mobile && i > 0) {
            auto* divider = new QLabel(this);
            divider->setFixedWidth(1);
            divider->setStyleSheet(QStringLiteral("border-left: 1px dotted #A0A3BD;"));
            row->addWidget(divider);
        }
        auto* button = new QPushButton(tableOperationLabel(operation, mobile), this);
        button->setObjectName(QStringLiteral("tableOperation_") + zt_core::enumValueName(operation));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setIcon(packagedIcon(tableOperationIcon(operation), 20, kBarBlue));
        button->setIconSize(QSize(20, 20));
        button->setStyleSheet(mobile
                                  ? QStringLiteral("QPushButton { color: #1E5BB6; font-size: 11px; padding: 4px; }")
                                  : QStringLiteral("QPushButton { color: #1E5BB6; font-size: 14px; padding: 10px; }"));
        if (mobile) button->setMinimumHeight(48);
        // Both values are captured by copy, since the parameter and the loop variable are gone by
        // the time of a tap. With an empty onOperation a tap does nothing.
        connect(button, &QPushButton::clicked, this, [onOperation, operation] {
            if (onOperation) onOperation(operation);
        });
        row->addWidget(button, 1);
        buttons_.emplace_back(operation, button);
    }
}

// Gives null for an operation that is not offered, such as empty on a DEV_SLAVE_TERMINAL.
QPushButton* TableOperationsBar::button(TableOperations operation) const {
    for (const auto& [op, button] : buttons_) {
        if (op == operation) return button;
    }
    return nullptr;
}

QCoro::Task<std::optional<TableStatus>> TableStatusFilterBottomSheet::show(QWidget* context,
                                                                           std::optional<TableStatus> current) {
    auto* sheet = new TableStatusFilterBottomSheet(current);
    QWidget* window = context ? context->window() : nullptr;
    // Without a context the width is taken as 1280. In a mobile window the sheet gets the full
    // width, otherwise 480.
    const int windowWidth = window ? window->width() : 1280;
    const int width = zt_core::ContextExt::isMobileWidth(windowWidth) ? windowWidth : 480;
    // The coroutine waits here until the sheet is popped. Afterwards it uses just the answer, not
    // the context or the sheet, which may be gone by then.
    const QVariant answer = co_await zt_core::AppNavigator::showDialog(context, sheet, true, width);
    if (!answer.isValid() || answer.isNull()) co_return std::nullopt;
    const int index = answer.toInt();
    // Keeps the lookup below inside the list: with four statuses, 0 to 3 pass.
    if (index < 0 || index >= static_cast<int>(tableStatusOrder().size())) co_return std::nullopt;
    co_return tableStatusOrder()[index];
}

// The present filter becomes the starting choice, so the sheet opens with that tile marked, or
// with no mark when there is no filter.
TableStatusFilterBottomSheet::TableStatusFilterBottomSheet(std::optional<TableStatus> current, QWidget* parent)
    : QWidget(parent), chosen_(current) {
    setObjectName(QStringLiteral("tableStatusFilterSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#tableStatusFilterSheet { background: white; border-radius: 16px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(10);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("tableStatusFilterClose"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] { dismiss(); });
    column->addWidget(close, 0, Qt::AlignRight);
    auto* title = new QLabel(QStringLiteral("Apply Filter"), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600; color: #161747;"));
    column->addWidget(title);
    auto* hint = new QLabel(QStringLiteral("Select the table status you want to filter by."), this);
    hint->setTextFormat(Qt::PlainText);
    hint->setStyleSheet(QStringLiteral("font-size: 13px; color: #737491;"));
    column->addWidget(hint);
    for (TableStatus status : tableStatusOrder()) {
        auto* tile = new QPushButton(zt_core::tableStatusLabel(status), this);
        tile->setIcon(statusDot(tableStatusColor(status)));
        tile->setIconSize(QSize(10, 10));
        tile->setObjectName(QStringLiteral("tableStatusTile_") + zt_core::enumValueName(status));
        tile->setCursor(Qt::PointingHandCursor);
        connect(tile, &QPushButton::clicked, this, [this, status] { tapStatus(status); });
        column->addWidget(tile);
        tiles_.emplace_back(status, tile);
    }
    auto* buttons = new QHBoxLayout;
    auto* clear = new QPushButton(QStringLiteral("Clear All"), this);
    clear->setObjectName(QStringLiteral("tableStatusClearAll"));
    clear->setStyleSheet(
        QStringLiteral("QPushButton { color: #D92D20; background: #FEECEB; border: none; border-radius: 8px;"
                       " padding: 10px; font-size: 14px; }"));
    connect(clear, &QPushButton::clicked, this, [this] { clearAll(); });
    auto* apply = new QPushButton(QStringLiteral("Apply Filter"), this);
    apply->setObjectName(QStringLiteral("tableStatusApply"));
    apply->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: #161747; border: none; border-radius: 8px;"
                       " padding: 10px; font-size: 14px; }"));
    // The this-> is needed, because the local button named apply hides the method.
    connect(apply, &QPushButton::clicked, this, [this] { this->apply(); });
    buttons->addWidget(clear, 1);
    buttons->addWidget(apply, 1);
    column->addLayout(buttons);
    // Has to come after the loop, because render() reaches the tiles through tiles_.
    render();
}

// An empty optional never equals a status, so a first tap chooses. With occupied chosen, a tap on
// occupied leaves nothing chosen and a tap on billPrinted replaces it.
void TableStatusFilterBottomSheet::tapStatus(TableStatus status) {
    if (chosen_ == status) {
        chosen_.reset();
    } else {
        chosen_ = status;
    }
    render();
}

// Leaves the sheet open; the caller of show() learns of the cleared choice once the sheet is
// closed.
void TableStatusFilterBottomSheet::clearAll() {
    chosen_.reset();
    render();
}

// Closes the sheet with the choice's place in the list: occupied is the second entry, so 1 is sent
// and show() reads entry 1 back. A status missing from the list would send 4, which show()
// rejects.
void TableStatusFilterBottomSheet::apply() {
    if (!chosen_) {
        zt_core::AppNavigator::pop(this, QVariant());
        return;
    }
    const auto& order = tableStatusOrder();
    const auto at = std::find(order.begin(), order.end(), *chosen_);
    zt_core::AppNavigator::pop(this, QVariant(static_cast<int>(at - order.begin())));
}

// Sends the same empty answer as apply() with nothing chosen, whatever chosen_ holds, so show()
// returns none in both cases.
void TableStatusFilterBottomSheet::dismiss() {
    zt_core::AppNavigator::pop(this, QVariant());
}

// Restyles the whole list on each change, so the tile chosen before loses its mark as the new one
// gains it.
void TableStatusFilterBottomSheet::render() {
    for (const auto& [status, tile] : tiles_)
        tile->setStyleSheet(tileStyle(tableStatusColor(status), chosen_ == status));
}

}  // namespace rodi

#include "moc_table_filters.cpp"
