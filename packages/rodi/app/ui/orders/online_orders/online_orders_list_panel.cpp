/*
 * Shows the fetched online orders as a summary card above a filterable, painted list, and turns
 * clicks, typing and scrolling into new requests or a narrower view. Shared state lives in the
 * cubits given to the panel: an action changes a cubit, then calls requestList, and the
 * stateChanged handlers redraw from the new state. Fetched rows pass through applyRowFilters,
 * which works out the positions to show and gives them to both the summary card and the model. The
 * model keeps a pointer to the rows inside the list cubit's state, so it has to be given rows
 * again whenever that state changes. Source, status and date window are part of the request, while
 * search text and platform only filter rows already fetched.
 */
#include "rodi/app/ui/orders/online_orders/online_orders_list_panel.h"

#include <algorithm>
#include <map>

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "rodi/domain/orders/online_order_detail_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/flow_layout.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kOnlinePanelTag = QStringLiteral("OnlineOrdersPage");
// The same blue as the #1570EF spelled out in the style sheets below, so a change here has to be
// made there as well.
const QColor kOnlinePrimary(0x15, 0x70, 0xEF);

// Read from the session at each call, so the card and the painted rows take the same code, and an
// empty one falls back to INR.
QString onlinePanelCurrency() {
    const QString code = zt_auth::SessionManager::instance().currencyCode();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

// Plain text format keeps markup characters in a text from being rendered as rich text. The label
// starts without a parent and gets one from the layout it is added to.
QLabel* onlinePanelLabel(const QString& text, const char* name, const QString& style) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    return label;
}

QString segmentStyle(bool selected) {
    return selected ? QStringLiteral("QPushButton { background: #1570EF; color: white; border: none; border-radius: 8px;"
                                     " padding: 8px; font-weight: 600; }")
                    : QStringLiteral("QPushButton { background: #F2F4F7; color: #344054; border: none; border-radius: 8px;"
                                     " padding: 8px; } QPushButton:focus { border: 2px solid #1570EF; }");
}

// The platform logos drawn once each into an image (the renderer itself is
// not kept, so nothing outlives the program's objects).
const QImage& onlinePlatformLogo(const QString& path) {
    // Logos are kept by path for the life of the program. A std::map does not move its entries
    // when others are added, so the reference returned here stays valid. There is no lock: the
    // caller is the delegate's paint.
    static std::map<QString, QImage> logos;
    auto it = logos.find(path);
    if (it != logos.end()) return it->second;
    zt_widgets::ensureWidgetAssets();
    // If the SVG does not load, this null image is stored all the same, so a bad path is not tried
    // again at each repaint. The caller has to test isNull before drawing.
    QImage image;
    QSvgRenderer renderer(QStringLiteral(":/packages/zt_widgets/") + path);
    if (renderer.isValid()) {
        // Twice the 22 by 22 at which paint draws it, which leaves enough pixels for a screen
        // scaled by two.
        image = QImage(QSize(44, 44), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // The painter ends with this block, before the image it draws on is moved into the map.
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, 44, 44));
    }
    return logos.emplace(path, std::move(image)).first->second;
}

}  // namespace

// ---- OnlineOrdersSummaryHero ----

OnlineOrdersSummaryHero::OnlineOrdersSummaryHero(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("onlineOrdersSummaryHero"));
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    count_ = onlinePanelLabel(QStringLiteral("0"), "onlineOrdersSummaryCount",
                              QStringLiteral("color: white; font-size: 28px; font-weight: 700;"));
    left->addWidget(count_);
    left->addWidget(onlinePanelLabel(texts->onlineOrders().toUpper(), "onlineOrdersSummaryCountLabel",
                                     QStringLiteral("color: #D1E9FF; font-size: 11px; font-weight: 600;")));
    row->addLayout(left);
    row->addStretch();
    auto* right = new QVBoxLayout;
    amount_ = onlinePanelLabel(QString(), "onlineOrdersSummaryAmount",
                               QStringLiteral("color: white; font-size: 18px; font-weight: 700;"));
    amount_->setAlignment(Qt::AlignRight);
    right->addWidget(amount_);
    QLabel* amountLabel = onlinePanelLabel(texts->totalOnlineGrossAmount().toUpper(), "onlineOrdersSummaryAmountLabel",
                                           QStringLiteral("color: #D1E9FF; font-size: 11px; font-weight: 600;"));
    amountLabel->setAlignment(Qt::AlignRight);
    right->addWidget(amountLabel);
    row->addLayout(right);
    column->addLayout(row);
    chips_ = new QWidget(this);
    chips_->setObjectName(QStringLiteral("onlineOrdersSummaryChips"));
    chipFlow_ = new zt_widgets::FlowLayout(chips_, 6);
    column->addWidget(chips_);
    // Gives the amount its first text, formatted in the session's currency; until here that label
    // is blank.
    setRows({}, {});
}

// Takes all fetched rows plus the positions that passed the filters, and sums up only the latter.
// Count and amount are rewritten on each call, but the chips are rebuilt only if a status or its
// count changed, which spares widget churn while the user types in the search.
void OnlineOrdersSummaryHero::setRows(const OnlineOrderRows& rows, const std::vector<int>& shown) {
    OnlineOrdersSummary next = summarizeOnlineOrders(rows, shown);
    count_->setText(QString::number(next.orders));
    amount_->setText(zt_core::NumberFormatter::price(next.grossTotal, onlinePanelCurrency()));
    // Compared by position, so the same statuses in another order also count as a change. Going
    // from counts 3 and 2 to 3 and 1 rebuilds the chips; a change in the total alone does not.
    bool sameChips = next.statuses.size() == summary_.statuses.size();
    for (size_t i = 0; sameChips && i < next.statuses.size(); ++i) {
        sameChips = next.statuses[i].status == summary_.statuses[i].status &&
                    next.statuses[i].count == summary_.statuses[i].count;
    }
    // Moved only after the comparison above, which needs the old and the new summary side by side.
    // From here on summary_ is read, not next.
    summary_ = std::move(next);
    // The layout holds one item per status, so its count shows whether the chips on screen really
    // match the summary.
    if (sameChips && chipFlow_->count() == static_cast<int>(summary_.statuses.size())) return;
    // takeAt hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so both are deleted here.
    while (QLayoutItem* item = chipFlow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const OnlineOrderStatusCount& status : summary_.statuses) {
        auto* chip = new QFrame(chips_);
        chip->setObjectName(QStringLiteral("onlineOrdersSummaryChip"));
        chip->setProperty("status", status.status);
        chip->setStyleSheet(QStringLiteral("QFrame#onlineOrdersSummaryChip { background: rgba(255,255,255,0.16);"
                                           " border-radius: 12px; }"));
        auto* h = new QHBoxLayout(chip);
        h->setContentsMargins(8, 3, 8, 3);
        h->setSpacing(6);
        auto* dot = new QLabel(chip);
        dot->setObjectName(QStringLiteral("onlineOrdersSummaryChipDot"));
        dot->setFixedSize(8, 8);
        const QColor colour = QColor::fromRgba(onlineStatusColour(status.status));
        // The property carries the colour with its alpha as #AARRGGBB, while the style sheet below
        // gets the plain #RRGGBB form.
        dot->setProperty("colour", colour.name(QColor::HexArgb));
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(colour.name()));
        h->addWidget(dot);
        QLabel* text = onlinePanelLabel(onlineStatusTitleCase(status.status) + QStringLiteral("  ") +
                                            QString::number(status.count),
                                        "onlineOrdersSummaryChipText", QStringLiteral("color: white; font-size: 12px;"));
        h->addWidget(text);
        chipFlow_->addWidget(chip);
    }
    // Hidden when there are no statuses, so that the card does not keep an empty line for them.
    chips_->setVisible(!summary_.statuses.empty());
}

void OnlineOrdersSummaryHero::paintEvent(QPaintEvent*) {
    // The card paints its own background. Outside the rounded corners nothing is filled, so the
    // parent shows through there.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, kOnlinePrimary);
    gradient.setColorAt(1, kOnlinePrimary.darker(150));
    QPainterPath path;
    path.addRoundedRect(rect(), 14, 14);
    painter.fillPath(path, gradient);
}

// ---- OnlineOrderRowsModel ----

void OnlineOrderRowsModel::setRows(const OnlineOrderRows* rows, std::vector<int> shown) {
    // The rows are not copied: rows_ points at the caller's list, which has to stay in place until
    // the next setRows. shown_ holds positions in it, so for orders A, B and C a shown of {2, 0}
    // lists C and then A. The selected id is kept across the reset.
    beginResetModel();
    rows_ = rows;
    shown_ = std::move(shown);
    endResetModel();
}

// An id that is not among the shown rows is still remembered, and its row appears selected once a
// later setRows brings it in. An empty id clears the selection.
void OnlineOrderRowsModel::setSelectedId(const QString& id) {
    if (id == selectedId_) return;
    const int before = rowOfId(selectedId_);
    selectedId_ = id;
    const int after = rowOfId(selectedId_);
    // A move from row 2 to row 5 reports those two rows. A side that is -1, because its id is
    // empty or filtered out, is skipped.
    for (int row : {before, after}) {
        if (row >= 0) emit dataChanged(index(row), index(row), {SelectedRole});
    }
}

// Looks up in two steps: the view's row gives a position in shown_, and that gives the order in
// rows_. The row is range checked, but the positions are not, so setRows must be given valid ones.
// The pointer lasts only as long as the list behind rows_.
const OnlineOrderRow* OnlineOrderRowsModel::rowAt(int row) const {
    if (!rows_ || row < 0 || row >= static_cast<int>(shown_.size())) return nullptr;
    return &(*rows_)[static_cast<size_t>(shown_[static_cast<size_t>(row)])];
}

// Returns the row in the view, not the position in the fetched list, and the first match if an id
// occurs twice. -1 also means "fetched but filtered out", which keepSelection relies on.
int OnlineOrderRowsModel::rowOfId(const QString& id) const {
    if (id.isEmpty() || !rows_) return -1;
    for (int i = 0; i < static_cast<int>(shown_.size()); ++i) {
        if ((*rows_)[static_cast<size_t>(shown_[static_cast<size_t>(i)])].id == id) return i;
    }
    return -1;
}

int OnlineOrderRowsModel::rowCount(const QModelIndex& parent) const {
    // In a flat list only the invisible root has rows; a valid parent is itself a row and has no
    // children.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant OnlineOrderRowsModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1, for which rowAt returns null, so no separate check is needed.
    const OnlineOrderRow* row = rowAt(index.row());
    if (!row) return {};
    // The id serves the view's keyboard search and assistive tools. The painted text does not come
    // from here, since the delegate reads the whole order through rowAt.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return row->id;
    if (role == SelectedRole) return !selectedId_.isEmpty() && row->id == selectedId_;
    return {};
}

// ---- OnlineOrderRowDelegate ----

QString OnlineOrderRowDelegate::rowTimeText(const QString& time) {
    const QString trimmed = time.trimmed();
    QDateTime moment = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Second try for texts in ISO form, such as those with a "T" between date and time. The moment
    // is not converted to local time, so a text with an offset shows the hour written in it.
    if (!moment.isValid()) moment = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!moment.isValid()) return time;
    // With AP in the format hh counts to twelve, so 14:07 shows as 02:07 PM.
    return moment.toString(QStringLiteral("dd MMMM yy")) + QStringLiteral("  ") + moment.toString(QStringLiteral("hh:mm AP"));
}

// Shared by sizeHint and paint, so the height reserved for a row and the places drawn in it come
// from the same sums. It depends on font and width alone, not on the order.
OnlineOrderRowDelegate::RowLayout OnlineOrderRowDelegate::rowLayout(const QFont& font, int width) {
    RowLayout layout;
    layout.bold = font;
    layout.bold.setBold(true);
    // A tenth smaller, whether the font is sized in points or, as a
    // terminal's style may set it, in pixels.
    layout.small = font;
    // A font reports -1 for the unit it was not sized in, so at most one of these branches fits.
    if (font.pointSizeF() > 0) {
        layout.small.setPointSizeF(font.pointSizeF() * 0.9);
    } else if (font.pixelSize() > 0) {
        // Kept at 1 or more because Qt refuses a pixel size of zero. An 11 px font gives 9.9,
        // rounded to 10.
        layout.small.setPixelSize(std::max(1, qRound(font.pixelSize() * 0.9)));
    }
    const int boldHeight = QFontMetrics(layout.bold).height();
    const int smallHeight = QFontMetrics(layout.small).height();
    constexpr int kCardMargin = 3;  // above and below the card
    constexpr int kInset = 8;       // inside the card, above and below
    constexpr int kChipGap = 4;     // between the time and the chip
    // Title, 2 px, time, gap, then a chip that is 4 px taller than its text. Heights of 24 and 22
    // give 24 + 2 + 22 + 4 + 22 + 4 = 78, and with margins and insets the row is 100 px tall.
    // Heights of 16 and 14 give 54 + 22 = 76, which the minimum below raises to 78.
    const int inner = boldHeight + 2 + smallHeight + kChipGap + smallHeight + 4;
    // The default font's row stays 78 px tall, as the list has always shown it.
    layout.height = std::max(78, inner + 2 * (kCardMargin + kInset));
    // The margin around the card leaves room for its border, which is drawn centred on the edge
    // and is 2 px wide when the row has focus.
    layout.card = QRectF(2, kCardMargin, width - 4, layout.height - 2 * kCardMargin);
    layout.content = layout.card.adjusted(12, kInset, -12, -kInset);
    const QRectF& content = layout.content;
    layout.title = QRectF(content.left(), content.top(), content.width(), boldHeight);
    layout.time = QRectF(content.left(), layout.title.bottom() + 2, content.width(), smallHeight);
    // Placed from the bottom up, so spare height from the 78 px minimum falls between time and
    // chip: with text heights of 16 and 14 that gap is 6 px instead of 4. The width stays 0 until
    // paint has measured the label.
    layout.chip = QRectF(content.left(), content.bottom() - smallHeight - 4, 0, smallHeight + 4);
    return layout;
}

// The list is set to uniform item sizes, so the view may use one row's hint for all of them. That
// holds because the height follows from the font and not from the order; a height that varied by
// order would need that setting removed.
QSize OnlineOrderRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), rowLayout(option.font, option.rect.width()).height};
}

void OnlineOrderRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // The order is read straight from the model, so the view has to use OnlineOrderRowsModel
    // itself. With a proxy model in between the cast would give null and the row would stay blank.
    const auto* model = qobject_cast<const OnlineOrderRowsModel*>(index.model());
    const OnlineOrderRow* row = model ? model->rowAt(index.row()) : nullptr;
    if (!row) return;
    const bool selected = index.data(OnlineOrderRowsModel::SelectedRole).toBool();
    // Comes after the early return above, so each save is matched by the restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const RowLayout layout = rowLayout(option.font, option.rect.width());
    const QPointF origin = option.rect.topLeft();
    // rowLayout measures from the row's own corner, so each rectangle is moved to where the view
    // placed the row.
    const QRectF card = layout.card.translated(origin);
    QPainterPath path;
    path.addRoundedRect(card, 10, 10);
    painter->fillPath(path, selected ? QColor(0xE8, 0xF1, 0xFD) : QColor(Qt::white));
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    painter->setPen(QPen(focused ? kOnlinePrimary : QColor(0xEA, 0xEC, 0xF0), focused ? 2 : 1));
    painter->drawPath(path);

    const QRectF inner = layout.content.translated(origin);
    painter->setFont(layout.bold);
    painter->setPen(QColor(0x10, 0x18, 0x28));
    const QString amount = zt_core::NumberFormatter::price(row->amount, onlinePanelCurrency());
    const QFontMetrics boldMetrics(layout.bold);
    const double amountWidth = boldMetrics.horizontalAdvance(amount);
    const QRectF titleLine = layout.title.translated(origin);
    // The amount is measured first and shown in full; the id gets what is left, less a 12 px gap.
    // In a 300 px line with a 60 px amount the id is cut with an ellipsis at 228 px.
    const QRectF titleRect = titleLine.adjusted(0, 0, -(amountWidth + 12), 0);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      boldMetrics.elidedText(row->id, Qt::ElideRight, static_cast<int>(titleRect.width())));
    painter->drawText(QRectF(titleLine.right() - amountWidth, titleLine.top(), amountWidth, titleLine.height()),
                      Qt::AlignRight | Qt::AlignVCenter, amount);

    painter->setFont(layout.small);
    painter->setPen(QColor(0x66, 0x70, 0x85));
    const QFontMetrics smallMetrics(layout.small);
    const QRectF timeRect = layout.time.translated(origin);
    painter->drawText(timeRect, Qt::AlignLeft | Qt::AlignVCenter,
                      smallMetrics.elidedText(rowTimeText(row->createdAt), Qt::ElideRight, static_cast<int>(timeRect.width())));

    // A blank status draws no chip, but its space stays, since the height must be the same for
    // each row.
    if (!row->status.trimmed().isEmpty()) {
        const zt_widgets::StatusChipStyle style = zt_widgets::statusChipStyle(row->status.toLower(), QString());
        // A status for which the chip style has no label shows its own text in normal case
        // instead.
        const QString label = style.label.isEmpty() ? zt_widgets::statusNormalCase(row->status.toLower()) : style.label;
        QRectF chip = layout.chip.translated(origin);
        // Leaves 8 px on each side of the label, measured in the small font that the painter still
        // has set.
        chip.setWidth(smallMetrics.horizontalAdvance(label) + 16);
        QPainterPath chipPath;
        chipPath.addRoundedRect(chip, chip.height() / 2, chip.height() / 2);
        painter->fillPath(chipPath, style.background);
        painter->setPen(style.text);
        painter->drawText(chip, Qt::AlignCenter, label);
    }
    // An empty path means there is no logo for the platform, and a null image means it could not
    // be loaded; in both cases the corner is left bare.
    const QString logo = zt_widgets::ListItemWidget::platformLogo(row->platform);
    if (!logo.isEmpty()) {
        if (const QImage& image = onlinePlatformLogo(logo); !image.isNull()) {
            painter->drawImage(QRectF(inner.right() - 22, inner.bottom() - 22, 22, 22), image);
        }
    }
    painter->restore();
}

// ---- OnlineOrdersLeftPanel ----

OnlineOrdersLeftPanel::OnlineOrdersLeftPanel(FetchOnlineOrdersCubit* list, OnlineOrderFilterCubit* filter,
                                             FetchOnlineOrdersDetailsCubit* details,
                                             zt_core::SingleSelectionCubit<QString>* selection,
                                             zt_core::SingleSelectionCubit<OnlineOrderType>* source,
                                             zt_core::SingleSelectionCubit<zt_core::DateTimeRange>* range,
                                             QWidget* parent)
    : QWidget(parent),
      list_(list),
      filter_(filter),
      details_(details),
      selection_(selection),
      source_(source),
      range_(range) {
    // The cubits are held as plain pointers and not deleted here, so they have to outlive the
    // panel. They are used without null checks.
    setObjectName(QStringLiteral("onlineOrdersListPanel"));
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    hero_ = new OnlineOrdersSummaryHero(this);
    column->addWidget(hero_);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(6);
    aggregatorTab_ = new QPushButton(texts->urban_piper_tab(), this);
    aggregatorTab_->setObjectName(QStringLiteral("onlineOrdersAggregatorTab"));
    webStoreTab_ = new QPushButton(texts->e_store_tab(), this);
    webStoreTab_->setObjectName(QStringLiteral("onlineOrdersWebStoreTab"));
    for (QPushButton* tab : {aggregatorTab_, webStoreTab_}) tabs->addWidget(tab, 1);
    // The setting is read once, while the panel is built. With this tab hidden, the web-store tab
    // takes the full width of the row.
    aggregatorTab_->setVisible(zt_core::SettingHelper::isUrbanpiperIntegrationEnabled());
    connect(aggregatorTab_, &QPushButton::clicked, this, [this] { changeSource(OnlineOrderType::urbanPiper); });
    connect(webStoreTab_, &QPushButton::clicked, this, [this] { changeSource(OnlineOrderType::zt); });
    column->addLayout(tabs);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(6);
    zt_widgets::SearchFieldOptions options;
    options.hint = texts->search();
    options.showClear = false;
    // Typing filters the rows already fetched and sends no request. The callback reaches the card,
    // the model and the stack, which are created further down, so it must not run before this
    // constructor is done.
    options.onChanged = [this](const QString& text) {
        searchText_ = text;
        applyRowFilters();
    };
    search_ = new zt_widgets::SearchField(options, this);
    search_->setObjectName(QStringLiteral("onlineOrdersSearch"));
    tools->addWidget(search_, 1);
    platformButton_ = new QToolButton(this);
    platformButton_->setObjectName(QStringLiteral("onlineOrdersPlatform"));
    platformButton_->setToolTip(texts->filter());
    platformButton_->setPopupMode(QToolButton::InstantPopup);
    platformButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    zt_widgets::ensureWidgetAssets();
    platformButton_->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/filter.svg")));
    auto* menu = new QMenu(platformButton_);
    menu->setObjectName(QStringLiteral("onlineOrdersPlatformMenu"));
    platformButton_->setMenu(menu);
    // The menu is filled anew each time it opens, so its entries and check mark match the platform
    // chosen at that moment. The first entry has no value and stands for all platforms.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        std::vector<std::pair<QString, std::optional<QString>>> entries{{zt_widgets::textsOf(this)->all(), std::nullopt}};
        for (const QString& name : onlineOrderPlatforms()) entries.emplace_back(name, name);
        for (const auto& [label, value] : entries) {
            QAction* action = menu->addAction(label);
            action->setObjectName(QStringLiteral("onlineOrdersPlatform_") + label);
            action->setCheckable(true);
            action->setChecked(value == platform_);
            QFont font = action->font();
            font.setBold(value == platform_);
            action->setFont(font);
            // Held by value because entries is gone by the time the action is triggered.
            const std::optional<QString> chosen = value;
            connect(action, &QAction::triggered, this, [this, chosen] { choosePlatform(chosen); });
        }
    });
    tools->addWidget(platformButton_);
    dateButton_ = new QToolButton(this);
    dateButton_->setObjectName(QStringLiteral("onlineOrdersDate"));
    dateButton_->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/calendar.svg")));
    // pickWindow is a coroutine that goes on after this slot returns, so it is handed to
    // runGuarded rather than waited for.
    connect(dateButton_, &QToolButton::clicked, this, [this] { zt_logging::runGuarded(pickWindow(), kOnlinePanelTag); });
    tools->addWidget(dateButton_);
    column->addLayout(tools);

    auto* pillScroll = new QScrollArea(this);
    pillScroll->setObjectName(QStringLiteral("onlineOrdersStatusBar"));
    pillScroll->setFrameShape(QFrame::NoFrame);
    pillScroll->setWidgetResizable(true);
    pillScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pillScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pillBar_ = pillScroll;
    pills_ = new QWidget(pillScroll);
    // A layout built with a widget installs itself on it. renderFilters casts pills_->layout()
    // back to QHBoxLayout, so the type must stay the same in both places.
    new QHBoxLayout(pills_);
    pills_->layout()->setContentsMargins(0, 0, 0, 0);
    pills_->layout()->setSpacing(6);
    pillScroll->setWidget(pills_);
    column->addWidget(pillScroll);

    auto* listHost = new QWidget(this);
    auto* stack = new QVBoxLayout(listHost);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    refreshing_ = new QProgressBar(listHost);
    refreshing_->setObjectName(QStringLiteral("onlineOrdersRefreshing"));
    // A range of 0 to 0 makes Qt show a moving busy bar instead of a percentage.
    refreshing_->setRange(0, 0);
    refreshing_->setTextVisible(false);
    refreshing_->setFixedHeight(3);
    refreshing_->hide();
    stack->addWidget(refreshing_);
    area_ = new QStackedWidget(listHost);
    message_ = new QLabel(area_);
    message_->setObjectName(QStringLiteral("onlineOrdersMessage"));
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setMinimumHeight(320);
    // The filter is put on the message, the loading page and the list's viewport, so scrolling up
    // can refresh whichever page is showing.
    message_->installEventFilter(this);
    area_->addWidget(message_);
    QWidget* loading = zt_widgets::CommonStates::loading(area_);
    loading->setObjectName(QStringLiteral("onlineOrdersLoading"));
    loading->installEventFilter(this);
    // Has to be the second page added: renderList shows it by index 1.
    area_->addWidget(loading);
    listView_ = new QListView(area_);
    listView_->setObjectName(QStringLiteral("onlineOrdersList"));
    listView_->setFrameShape(QFrame::NoFrame);
    listView_->setUniformItemSizes(true);
    listView_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view's own selection is off because the highlight comes from the selection cubit through
    // SelectedRole. Two sources could disagree.
    listView_->setSelectionMode(QAbstractItemView::NoSelection);
    listView_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // setModel and setItemDelegate do not take ownership, so model and delegate get the view as
    // their parent and are deleted with it.
    model_ = new OnlineOrderRowsModel(listView_);
    listView_->setModel(model_);
    listView_->setItemDelegate(new OnlineOrderRowDelegate(listView_));
    listView_->viewport()->installEventFilter(this);
    const auto tap = [this](const QModelIndex& index) {
        if (const OnlineOrderRow* row = model_->rowAt(index.row())) tapRow(*row);
    };
    connect(listView_, &QListView::clicked, this, tap);
    // activated brings in the keyboard, where Enter on the current row acts as a tap.
    connect(listView_, &QListView::activated, this, tap);
    area_->addWidget(listView_);
    stack->addWidget(area_, 1);
    column->addWidget(listHost, 1);

    connect(list_, &zt_core::StateNotifier::stateChanged, this, [this] { renderList(); });
    connect(filter_, &zt_core::StateNotifier::stateChanged, this, [this] { renderFilters(); });
    connect(source_, &zt_core::StateNotifier::stateChanged, this, [this] { renderSource(); });
    // The window the panel starts with counts as chosen today. The handler below stamps the day
    // again at each change of range, including the change requestList makes itself.
    windowChosenOn_ = zt_core::DateTimeUtils::now().date();
    connect(range_, &zt_core::StateNotifier::stateChanged, this, [this] {
        windowChosenOn_ = zt_core::DateTimeUtils::now().date();
        renderWindow();
    });
    // Selection goes one way, from cubit to model, so a tap highlights its row only after the
    // cubit has taken it.
    connect(selection_, &zt_core::StateNotifier::stateChanged, this,
            [this] { model_->setSelectedId(selection_->state().selected.value_or(QString())); });
    // The signals report later changes only, so the present state is drawn once by hand, after the
    // widgets exist. isLarge has not been assigned yet, so keepSelection picks no row during this
    // pass.
    renderSource();
    renderFilters();
    renderWindow();
    renderList();
}

OnlineOrderType OnlineOrdersLeftPanel::currentSource() const {
    // With no source selected the panel behaves as if the web store were chosen.
    return source_->state().selected.value_or(OnlineOrderType::zt);
}

void OnlineOrdersLeftPanel::start() {
    // Has to come before requestList, which builds the request from the filter state.
    if (!zt_core::SettingHelper::isUrbanpiperIntegrationEnabled()) filter_->updateStatusFilters(false);
    requestList();
}

void OnlineOrdersLeftPanel::requestList() {
    const QDateTime now = zt_core::DateTimeUtils::now();
    // With no range chosen the request covers today. The carry-over below then never applies,
    // since such a window already ends on the current day.
    zt_core::DateTimeRange window = range_->state().selected.value_or(zt_core::DateTimeRange{now, now});
    // A page left open past midnight: the window that ended "today" ends
    // today again (its start kept, so nothing listed before drops out).
    if (window.end.date() == windowChosenOn_ && now.date() != windowChosenOn_) {
        window.end = now;
        // The range cubit's handler sets windowChosenOn_ to the new day and refreshes the tooltip,
        // so the next midnight is handled the same way.
        range_->select(window);
    }
    // Reads source and filter as they stand now, so callers have to update those cubits first.
    const OnlineOrdersRequestArgs args = onlineOrdersRequestArgs(window.start, window.end, currentSource(), filter_->state());
    zt_logging::runGuarded(list_->fetchOnlineOrders(args.fromDate, args.piType, args.status, args.toDate),
                           kOnlinePanelTag);
}

void OnlineOrdersLeftPanel::changeSource(OnlineOrderType source) {
    if (source == currentSource()) return;
    // The selected order and its details belong to the source being left, so both are dropped
    // before the new list is requested.
    selection_->remove();
    details_->clearOrderDetails();
    filter_->updateStatusFilters(source == OnlineOrderType::urbanPiper);
    // Cleared before the source changes, because that change redraws the platform button through
    // renderSource, and the old platform must not filter the new source's rows.
    platform_.reset();
    source_->select(source);
    renderPlatform();
    requestList();
}

void OnlineOrdersLeftPanel::changeStatus(const QString& status) {
    // Statuses are compared and stored in lower case. Clicking the pill that is already selected
    // sends no request.
    if (status.toLower() == filter_->state().selectedStatus) return;
    selection_->remove();
    filter_->selectStatus(status.toLower());
    requestList();
}

// The platform is not part of the request, so choosing one only filters the fetched rows again. An
// empty value lifts the filter.
void OnlineOrdersLeftPanel::choosePlatform(std::optional<QString> platform) {
    platform_ = std::move(platform);
    renderPlatform();
    applyRowFilters();
}

void OnlineOrdersLeftPanel::tapRow(const OnlineOrderRow& row) {
    // An isLarge that was not assigned counts as a window that is not large; without openOrderPage
    // a tap then does nothing.
    if (isLarge && isLarge()) {
        selection_->select(row.id);
        return;
    }
    if (openOrderPage) openOrderPage(row);
}

QCoro::Task<void> OnlineOrdersLeftPanel::pickWindow() {
    // The panel may be destroyed while the dialog is open, so the code after co_await goes through
    // this guarded pointer and not through this.
    QPointer<OnlineOrdersLeftPanel> self(this);
    auto picking = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(this, range_->state().selected);
    const std::optional<zt_core::DateTimeRange> picked = co_await std::move(picking);
    // Without a picked range the window stays as it was and no request is sent.
    if (!self || !picked) co_return;
    self->range_->select(*picked);
    self->requestList();
}

bool OnlineOrdersLeftPanel::eventFilter(QObject* watched, QEvent* event) {
    // Pulling to refresh: a scroll up past the top of the list (or of a message).
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // The message and loading pages do not scroll, so they count as being at the top.
        const bool atTop = watched != listView_->viewport() || listView_->verticalScrollBar()->value() <= 0;
        // One scroll gesture sends many wheel events. While the list is loading or refreshing the
        // further ones start no new request.
        const bool busy = std::holds_alternative<FetchOnlineOrdersLoading>(list_->state()) ||
                          std::holds_alternative<FetchOnlineOrdersRefreshing>(list_->state());
        if (wheel->angleDelta().y() > 0 && atTop && !busy) requestList();
    }
    // The wheel event is passed on even when it started a refresh, so normal scrolling still
    // works.
    return QWidget::eventFilter(watched, event);
}

void OnlineOrdersLeftPanel::renderSource() {
    const OnlineOrderType source = currentSource();
    aggregatorTab_->setStyleSheet(segmentStyle(source == OnlineOrderType::urbanPiper));
    webStoreTab_->setStyleSheet(segmentStyle(source == OnlineOrderType::zt));
    aggregatorTab_->setProperty("selected", source == OnlineOrderType::urbanPiper);
    webStoreTab_->setProperty("selected", source == OnlineOrderType::zt);
    renderPlatform();
}

void OnlineOrdersLeftPanel::renderPlatform() {
    // Only the aggregator's orders are narrowed by platform, so the button is hidden for the web
    // store.
    platformButton_->setVisible(currentSource() == OnlineOrderType::urbanPiper);
    platformButton_->setText((platform_ ? *platform_ : zt_widgets::textsOf(this)->all()) + QStringLiteral(" ▾"));
    platformButton_->setStyleSheet(platform_ ? QStringLiteral("QToolButton { background: #1570EF; color: white;"
                                                              " border-radius: 8px; padding: 6px 10px; }")
                                             : QStringLiteral("QToolButton { background: #F2F4F7; color: #344054;"
                                                              " border-radius: 8px; padding: 6px 10px; }"));
}

void OnlineOrdersLeftPanel::renderWindow() {
    const QDateTime now = zt_core::DateTimeUtils::now();
    // Uses the same fallback as requestList, so the tooltip names the days that a request would
    // cover.
    const zt_core::DateTimeRange window = range_->state().selected.value_or(zt_core::DateTimeRange{now, now});
    dateButton_->setToolTip(zt_core::DateTimeUtils::formatDateToDDMMYYYY(window.start) + QStringLiteral(" - ") +
                            zt_core::DateTimeUtils::formatDateToDDMMYYYY(window.end));
}

void OnlineOrdersLeftPanel::renderFilters() {
    auto* row = static_cast<QHBoxLayout*>(pills_->layout());
    // The pills are replaced as a whole. The stretch at the end is also an item but has no widget,
    // and deleting its null pointer does nothing.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const OnlineOrderFilterState& state = filter_->state();
    for (const QString& status : state.statusFilters) {
        auto* pill = new QPushButton(onlineStatusPillLabel(status), pills_);
        // Works on a copy, since replace edits in place and the status itself is needed below. A
        // status "a b" gives the name onlineOrdersStatus_a_b.
        pill->setObjectName(QStringLiteral("onlineOrdersStatus_") + QString(status).replace(QLatin1Char(' '), QLatin1Char('_')));
        const bool selected = status == state.selectedStatus;
        pill->setProperty("selected", selected);
        pill->setStyleSheet(selected ? QStringLiteral("QPushButton { background: #1570EF; color: white; border: none;"
                                                      " border-radius: 15px; padding: 6px 14px; font-weight: 600; }")
                                     : QStringLiteral("QPushButton { background: #EFF8FF; color: #175CD3; border: none;"
                                                      " border-radius: 15px; padding: 6px 14px; }"
                                                      " QPushButton:focus { border: 2px solid #1570EF; }"));
        connect(pill, &QPushButton::clicked, this, [this, status] { changeStatus(status); });
        row->addWidget(pill);
    }
    // Takes up the spare width, so a few pills stay at the left instead of spreading out.
    row->addStretch();
    // The pills are wider than the panel, and the scroll bar that then shows
    // takes its height from the row: the row is kept as high as its pills
    // (at least 46) with room for the bar below, else they are cut off.
    pillBar_->setFixedHeight(std::max(46, pills_->sizeHint().height()) +
                             pillBar_->horizontalScrollBar()->sizeHint().height());
}

void OnlineOrdersLeftPanel::renderList() {
    const FetchOnlineOrdersState& state = list_->state();
    refreshing_->setVisible(std::holds_alternative<FetchOnlineOrdersRefreshing>(state));
    // The card is shown only while the state has rows to sum up, which includes a refresh that
    // keeps the old ones on screen.
    const bool shownRows = shownOnlineOrderRows(state) != nullptr;
    hero_->setVisible(shownRows);
    if (std::holds_alternative<FetchOnlineOrdersInitial>(state)) {
        // The model still points at rows of an earlier state, so it is emptied in each branch that
        // has no rows to show.
        model_->setRows(nullptr, {});
        message_->clear();
        // The same label shows errors and the empty-list text, each in its own style, so what they
        // left behind is cleared.
        message_->setStyleSheet(QString());
        area_->setCurrentWidget(message_);
    } else if (std::holds_alternative<FetchOnlineOrdersLoading>(state)) {
        model_->setRows(nullptr, {});
        area_->setCurrentIndex(1);
    } else if (const auto* error = std::get_if<FetchOnlineOrdersError>(&state)) {
        model_->setRows(nullptr, {});
        message_->setText(error->message);
        message_->setStyleSheet(QStringLiteral("color: #D92D20;"));
        area_->setCurrentWidget(message_);
    } else {
        // Reached with rows to show, after a success or during a refresh. It gives the model the
        // pointer to this state's rows.
        applyRowFilters();
    }
}

void OnlineOrdersLeftPanel::applyRowFilters() {
    const OnlineOrderRows* rows = shownOnlineOrderRows(list_->state());
    // With no rows there is nothing to filter, and the page renderList chose stays. A search text
    // or platform set meanwhile is applied when the next list arrives.
    if (!rows) return;
    std::vector<int> shown = filterOnlineOrderRows(*rows, currentSource(), platform_, searchText_);
    hero_->setRows(*rows, shown);
    // Noted here, as is the card's update above, because shown is moved into the model on the next
    // line and cannot be read after that.
    const bool empty = shown.empty();
    model_->setRows(rows, std::move(shown));
    // Follows setRows so that the id is looked up among the new rows.
    model_->setSelectedId(selection_->state().selected.value_or(QString()));
    if (empty) {
        message_->setText(zt_widgets::textsOf(this)->no_data_available());
        message_->setStyleSheet(QStringLiteral("color: #1570EF; font-weight: 700;"));
        area_->setCurrentWidget(message_);
    } else {
        area_->setCurrentWidget(listView_);
    }
    keepSelection();
}

void OnlineOrdersLeftPanel::keepSelection() {
    // On a large window one of the shown orders is to be selected: if a search or platform hides
    // the selected one, the first row left takes its place. An empty list leaves the selection as
    // it is.
    if (!isLarge || !isLarge() || model_->rowCount() == 0) return;
    // The rows kept on screen while a new list loads belong to the old
    // request (another source or status): the first row is picked from the
    // new list only.
    if (!std::holds_alternative<FetchOnlineOrdersSuccess>(list_->state())) return;
    const std::optional<QString> selected = selection_->state().selected;
    if (selected && model_->rowOfId(*selected) >= 0) return;
    // Several filter passes can run before the timer fires, for example while typing; the flag
    // makes them share one pick.
    if (selectQueued_) return;
    selectQueued_ = true;
    // Once the frame is out, and only if the panel is still shown.
    QPointer<OnlineOrdersLeftPanel> self(this);
    // The conditions are tested again inside because list, filters and selection can change before
    // the timer fires. An order the user has tapped meanwhile is kept if it is still shown.
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        // Cleared before the early returns below; otherwise one that gave up would block later
        // picks for good.
        self->selectQueued_ = false;
        if (!self->isVisible() || self->model_->rowCount() == 0) return;
        if (!std::holds_alternative<FetchOnlineOrdersSuccess>(self->list_->state())) return;
        const std::optional<QString> now = self->selection_->state().selected;
        if (now && self->model_->rowOfId(*now) >= 0) return;
        if (const OnlineOrderRow* first = self->model_->rowAt(0)) self->selection_->select(first->id);
    });
}

}  // namespace rodi

#include "moc_online_orders_list_panel.cpp"
