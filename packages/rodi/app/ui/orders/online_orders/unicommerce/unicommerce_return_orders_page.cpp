/*
 * Lists marketplace returns for a date range and a return type, narrowed by a search text.
 * reload() asks the cubit, whose state changes reach onState(); it keeps the loaded items, and
 * applyRows() passes the model a pointer to them with the indices to show. Typing goes straight to
 * applyRows() without a fetch, while a new type or date range fetches again. The delegate paints
 * the rows, and eventFilter() turns clicks and keys into opening a return or its order. Painting
 * and click testing share orderLinkRect(), so the link reacts where it is drawn.
 */
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_return_orders_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_card_paint.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_return_order_details_page.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kReturnsTag = QStringLiteral("UnicommerceReturnOrdersPage");
constexpr int kReturnCardPadding = 12;
// The shared status chip stands beside the title: the title line is its height.
constexpr int kReturnTitleHeight = 34;

// Drops the time of day, so a range is asked for in whole days: 10:15 and 23:50 on one date give
// the same text.
QString returnsDay(const QDateTime& at) { return at.date().toString(QStringLiteral("yyyy-MM-dd")); }

// The row's lines under the title, as drawn.
struct ReturnRowLines {
    bool order = false;
    bool created = false;
    // The middle 1 is the type line, which is drawn even when the type is empty. A row with an
    // order id but no created time counts 2. paint() tests the same two fields, and the two must
    // agree or the text outgrows its card.
    int count() const { return (order ? 1 : 0) + 1 + (created ? 1 : 0); }
};

ReturnRowLines returnRowLines(const zt_core::UnicommerceReturnItem& row) {
    return {!row.orderID.isEmpty(), !row.createdAtLocal.isEmpty()};
}

// Used for the row height, the painting and the link rect alike, so a change here moves all three
// together.
int returnLineHeight(const QFont& font) { return QFontMetrics(font).height() + 4; }

}  // namespace

// ---- the rows ----

void UnicommerceReturnRowsModel::setRows(const std::vector<zt_core::UnicommerceReturnItem>* rows, std::vector<int> shown) {
    // The items are borrowed, not copied: rows must stay alive while the model uses it, and the
    // indices in shown must fit it. When the items behind the pointer are replaced, this has to be
    // called again before the view reads a row.
    beginResetModel();
    rows_ = rows;
    shown_ = std::move(shown);
    endResetModel();
}

// Goes from the view's row through shown_ to the item: with shown_ holding 2 and 5, row 1 is item
// 5. Returns null before any rows are set and for a row out of range, including the -1 of an
// invalid index, so callers can pass currentIndex().row() unchecked.
const zt_core::UnicommerceReturnItem* UnicommerceReturnRowsModel::rowAt(int row) const {
    if (!rows_ || row < 0 || row >= rowCount()) return nullptr;
    return &(*rows_)[static_cast<std::size_t>(shown_[static_cast<std::size_t>(row)])];
}

int UnicommerceReturnRowsModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a row has no children of its own.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant UnicommerceReturnRowsModel::data(const QModelIndex& index, int role) const {
    const auto* item = rowAt(index.row());
    if (!item) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return item->proformaInvoiceID;
    return {};
}

// ---- the row ----

QSize UnicommerceReturnRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The cast gives null for any other model, a proxy included. The height then falls back to one
    // line and paint() draws nothing.
    const auto* model = qobject_cast<const UnicommerceReturnRowsModel*>(index.model());
    const auto* row = model ? model->rowAt(index.row()) : nullptr;
    const int lines = row ? returnRowLines(*row).count() : 1;
    // The 8 is the 4 pixel gap above and below the card. With a font 16 high, a line takes 20, so
    // a row with all three lines is 8 + 24 + 34 + 60 = 126 high.
    return QSize(200, 8 + 2 * kReturnCardPadding + kReturnTitleHeight + lines * returnLineHeight(option.font));
}

// Repeats the insets paint() uses, 22 pixels at the sides and 16 at the top. In a row 400 wide
// starting at 0, with a prefix of 50 and an id of 100, the link starts at 72 and is 104 wide. The
// font and the prefix must be those used for painting. Without an order id the rect is empty and
// contains no point.
QRectF UnicommerceReturnRowDelegate::orderLinkRect(const QRect& rect, const QFont& font,
                                                   const zt_core::UnicommerceReturnItem& row, const QString& orderPrefix) {
    if (row.orderID.isEmpty()) return {};
    const QRectF inner = QRectF(rect).adjusted(10 + kReturnCardPadding, 4 + kReturnCardPadding,
                                               -10 - kReturnCardPadding, -4 - kReturnCardPadding);
    const QFontMetricsF metrics(font);
    const double left = inner.left() + metrics.horizontalAdvance(orderPrefix);
    // A rect of the text's exact width would elide it on rounding.
    const double width = std::min<double>(metrics.horizontalAdvance(row.orderID) + 4, inner.right() - 24 - left);
    return QRectF(left, inner.top() + kReturnTitleHeight, std::max(0.0, width), returnLineHeight(font));
}

// Draws the title with its chip, then the lines from top to bottom, moving y on after each. The
// order line has to come first, because orderLinkRect() places the link directly under the title
// without knowing y.
void UnicommerceReturnRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    const auto* model = qobject_cast<const UnicommerceReturnRowsModel*>(index.model());
    const auto* row = model ? model->rowAt(index.row()) : nullptr;
    if (!row) return;
    const auto texts = zt_widgets::textsOf(option.widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(option.rect).adjusted(10, 4, -10, -4);
    paintUnicommerceCard(painter, card, false, option.state.testFlag(QStyle::State_HasFocus));
    const QRectF inner = card.adjusted(kReturnCardPadding, kReturnCardPadding, -kReturnCardPadding, -kReturnCardPadding);
    // Keeps 24 pixels free on the right for the chevron.
    const double textRight = inner.right() - 24;

    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    // A row without a status gets a null pixmap, which takes no room and is not drawn. The
    // reference keeps the temporary pixmap alive until the end of the method.
    const QPixmap& chip = row->returnStatus.isEmpty() ? QPixmap() : unicommerceStatusChipPixmap(row->returnStatus);
    // The pixmap's width is in device pixels: a chip 160 wide at a ratio of 2 takes 80, plus the
    // gap of 10.
    const double chipRoom = chip.isNull() ? 0 : chip.width() / chip.devicePixelRatio() + 10;
    // The title is as wide as its text, so the chip follows right behind it, and is cut only when
    // the chip would no longer fit. With 332 pixels of room and 90 for the chip, a title of 120
    // stays whole and one of 300 is elided to 242.
    const double titleWidth =
        std::max(0.0, std::min<double>(boldMetrics.horizontalAdvance(row->proformaInvoiceID), textRight - inner.left() - chipRoom));
    painter->setFont(bold);
    painter->setPen(QColor(0x10, 0x18, 0x28));
    const QRectF titleRect(inner.left(), inner.top(), titleWidth, kReturnTitleHeight);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      boldMetrics.elidedText(row->proformaInvoiceID, Qt::ElideRight, static_cast<int>(titleWidth)));
    if (!chip.isNull()) {
        const double chipHeight = chip.height() / chip.devicePixelRatio();
        painter->drawPixmap(QPointF(titleRect.right() + 10, inner.top() + (kReturnTitleHeight - chipHeight) / 2), chip);
    }

    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    const int lineHeight = returnLineHeight(option.font);
    double y = inner.top() + kReturnTitleHeight;
    // Draws one line in a single colour, elided before the chevron, and moves y down through the
    // captured reference. The order line is drawn by hand because its prefix and link differ in
    // colour and font.
    auto plain = [&](const QString& text, const QColor& colour) {
        painter->setPen(colour);
        painter->drawText(QRectF(inner.left(), y, textRight - inner.left(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(text, Qt::ElideRight, static_cast<int>(textRight - inner.left())));
        y += lineHeight;
    };
    if (!row->orderID.isEmpty()) {
        // Filling the translation with an empty id leaves just its prefix. The page keeps the same
        // text in orderPrefix_ for its click test.
        const QString prefix = texts->order_colon(QString());
        painter->setPen(QColor(0x66, 0x70, 0x85));
        painter->drawText(QRectF(inner.left(), y, metrics.horizontalAdvance(prefix) + 4, lineHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, prefix);
        const QRectF link = orderLinkRect(option.rect, option.font, *row, prefix);
        QFont underlined = option.font;
        underlined.setUnderline(true);
        painter->setFont(underlined);
        painter->setPen(zt_widgets::themePrimary());
        painter->drawText(link, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(row->orderID, Qt::ElideRight, static_cast<int>(link.width())));
        // Back to the plain font, or the lines below would be underlined as well.
        painter->setFont(option.font);
        y += lineHeight;
    }
    plain(texts->type() + QStringLiteral(": ") + row->returnType, QColor(0x34, 0x40, 0x54));
    if (!row->createdAtLocal.isEmpty()) plain(row->createdAtLocal, QColor(0x66, 0x70, 0x85));

    // The chevron: the row opens the return's details.
    painter->setPen(QPen(QColor(0x98, 0xA2, 0xB3), 2));
    const QPointF mid(inner.right() - 8, card.center().y());
    painter->drawLine(mid + QPointF(-4, -6), mid);
    painter->drawLine(mid, mid + QPointF(-4, 6));
    painter->restore();
}

// ---- the page ----

QCoro::Task<void> UnicommerceReturnOrdersPage::navigate(QWidget* context) {
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("/unicommerce/returns");
    zt_core::AppNavigator::openPush(context, route(), options);
    co_return;
}

// The constructor fetches nothing; the first request, for today and all types, goes out here.
UnicommerceReturnOrdersPage* UnicommerceReturnOrdersPage::route() {
    auto* page = new UnicommerceReturnOrdersPage();
    page->reload();
    return page;
}

// Both ends of the range start at the same moment. toDate_ is copied from fromDate_, so fromDate_
// has to be declared before it in the class.
UnicommerceReturnOrdersPage::UnicommerceReturnOrdersPage(std::shared_ptr<UnicommerceUseCase> useCase, QWidget* parent)
    : QWidget(parent),
      cubit_(new UnicommerceReturnCubit(std::move(useCase), this)),
      fromDate_(QDateTime::currentDateTime()),
      toDate_(fromDate_) {
    setObjectName(QStringLiteral("unicommerceReturnOrdersPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#unicommerceReturnOrdersPage { background: #F9FAFB; }"));
    const auto texts = zt_widgets::textsOf(this);
    orderPrefix_ = texts->order_colon(QString());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The callbacks below hold this guarded pointer, which turns null when the page is destroyed,
    // so a late call does nothing.
    QPointer<UnicommerceReturnOrdersPage> self(this);
    column->addWidget(new zt_widgets::ActionAppBar(texts->return_order_summary(),
                                                   {{QStringLiteral("calendar"),
                                                     [self] {
                                                         if (self) zt_logging::runGuarded(self->pickDateRange(), kReturnsTag);
                                                     }}},
                                                   true, this));

    zt_widgets::SearchFieldOptions searchOptions;
    searchOptions.hint = texts->search_pi_order_number();
    searchOptions.showClear = true;
    // The text is stored even while a fetch is running; applyRows() then waits, and the rows that
    // arrive are narrowed by it.
    searchOptions.onChanged = [self](const QString& text) {
        if (!self) return;
        self->query_ = text;
        self->applyRows();
    };
    search_ = new zt_widgets::SearchField(searchOptions, this);
    search_->setObjectName(QStringLiteral("returnSearch"));
    // The keys go to the inner line edit, not to the search field around it, so the filter is set
    // there.
    search_->lineEdit()->installEventFilter(this);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 0, 16, 0);
    searchRow->addWidget(search_);
    column->addLayout(searchRow);

    auto* chipScroll = new QScrollArea(this);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroll->viewport()->setAutoFillBackground(false);
    chipScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"
                                             " QWidget#returnFilterChips { background: transparent; }"));
    auto* chipRowWidget = new QWidget(chipScroll);
    chipRowWidget->setAutoFillBackground(false);
    chipRowWidget->setObjectName(QStringLiteral("returnFilterChips"));
    auto* chipRow = new QHBoxLayout(chipRowWidget);
    chipRow->setContentsMargins(16, 0, 16, 0);
    chipRow->setSpacing(8);
    // The first text is the fixed key used for filtering, fetching and comparing; only the second
    // is translated. A translated key would no longer match filter_.
    const std::pair<QString, QString> chips[] = {{QStringLiteral("All"), texts->all()},
                                                 {QStringLiteral("RTO"), texts->rto()},
                                                 {QStringLiteral("Customer Return"), texts->customer_return()}};
    for (const auto& [key, label] : chips) {
        // The key is copied into the callback, since the binding refers to the local array, which
        // is gone once the constructor ends.
        auto* chip = new zt_widgets::ZtChoiceChip(label, key == filter_, [self, key = key](bool) {
            if (self) self->chooseFilter(key);
        }, chipRowWidget);
        // Spaces are removed, so "Customer Return" gives returnFilterChip_CustomerReturn.
        chip->setObjectName(QStringLiteral("returnFilterChip_") + QString(key).remove(QLatin1Char(' ')));
        chipRow->addWidget(chip);
        chips_.emplace_back(key, chip);
    }
    chipRow->addStretch();
    chipScroll->setWidget(chipRowWidget);
    // Holds the strip to the height of its chips, leaving the rest of the page to the list.
    chipScroll->setFixedHeight(chipRowWidget->sizeHint().height() + 4);
    column->addWidget(chipScroll);

    // Pane 0 is loading, 1 the list and 2 the "no data" text; onState() and applyRows() rely on
    // this order.
    body_ = new QStackedWidget(this);
    body_->addWidget(zt_widgets::CommonStates::loading(body_));
    list_ = unicommerceCardList(QStringLiteral("returnList"), body_);
    model_ = new UnicommerceReturnRowsModel(list_);
    list_->setModel(model_);
    list_->setItemDelegate(new UnicommerceReturnRowDelegate(list_));
    // Two filters are needed: key presses arrive at the list itself, mouse releases at its
    // viewport.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    body_->addWidget(list_);
    auto* empty = new QLabel(texts->no_data_found(), body_);
    empty->setObjectName(QStringLiteral("returnNoData"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(QStringLiteral("QLabel { color: #98A2B3; font-size: 15px; font-weight: 500; }"));
    body_->addWidget(empty);
    column->addWidget(body_, 1);

    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { onState(); });
    onState();
}

void UnicommerceReturnOrdersPage::reload() {
    // The type goes between the start and the end date. The answer arrives later through
    // onState().
    cubit_->fetchReturnList(returnsDay(fromDate_), unicommerceReturnTypeOf(filter_), returnsDay(toDate_));
}

// Restyles every chip so that just the one with this key looks chosen, then fetches. Pressing the
// chip already chosen fetches again too.
void UnicommerceReturnOrdersPage::chooseFilter(const QString& key) {
    filter_ = key;
    for (auto& [chipKey, chip] : chips_) chip->setSelectedLook(chipKey == filter_);
    reload();
}

QCoro::Task<void> UnicommerceReturnOrdersPage::pickDateRange() {
    QPointer<UnicommerceReturnOrdersPage> self(this);
    auto picking = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(this, zt_core::DateTimeRange{fromDate_, toDate_});
    const std::optional<zt_core::DateTimeRange> range = co_await std::move(picking);
    // The page may be closed while the picker is open, so self is checked before any member is
    // touched. A cancelled picker leaves the dates as they were and fetches nothing.
    if (!self || !range) co_return;
    self->fromDate_ = range->start;
    self->toDate_ = range->end;
    self->reload();
}

// Only a loaded list replaces items_. After an error the message is shown and the rows held before
// come back, under the present filter and search.
void UnicommerceReturnOrdersPage::onState() {
    const UnicommerceReturnState& state = cubit_->state();
    if (const auto* loaded = std::get_if<UnicommerceReturnListLoaded>(&state)) {
        items_ = loaded->items;
    } else if (const auto* failed = std::get_if<UnicommerceReturnError>(&state)) {
        zt_core::showSnackBar(this, failed->message);
    }
    if (std::holds_alternative<UnicommerceReturnLoading>(state)) {
        body_->setCurrentIndex(0);
        return;
    }
    applyRows();
}

void UnicommerceReturnOrdersPage::applyRows() {
    // Typing during a fetch must not replace the loading pane with old rows or "no data";
    // onState() calls again when the fetch ends.
    if (std::holds_alternative<UnicommerceReturnLoading>(cubit_->state())) return;
    model_->setRows(&items_, unicommerceShownReturns(items_, filter_, query_));
    body_->setCurrentIndex(model_->rowCount() > 0 ? 1 : 2);
    // Resetting the model clears the current row. Choosing the first one lets Enter open a return
    // at once, also after each change of the search text.
    if (model_->rowCount() > 0) list_->setCurrentIndex(model_->index(0));
}

void UnicommerceReturnOrdersPage::openReturn(int row) {
    const auto* item = model_->rowAt(row);
    if (!item) return;
    // The details page takes both strings by value, so it does not depend on the item, which the
    // next loaded list replaces.
    zt_logging::runGuarded(UnicommerceReturnOrderDetailsPage::navigate(this, item->orderID, item->proformaInvoiceID),
                           kReturnsTag);
}

void UnicommerceReturnOrdersPage::openOrder(int row) {
    const auto* item = model_->rowAt(row);
    // Ctrl+Enter can land on a row that has no order id, and then nothing opens.
    if (!item || item->orderID.isEmpty()) return;
    zt_logging::runGuarded(OrderDetailPage::navigate(this, item->orderID), kReturnsTag);
}

bool UnicommerceReturnOrdersPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const QModelIndex index = list_->indexAt(at);
        // Other buttons, and clicks below the last row, pass on to the list.
        if (mouse->button() == Qt::LeftButton && index.isValid()) {
            const auto* item = model_->rowAt(index.row());
            // The mouse position and visualRect() are both in viewport coordinates, so they can be
            // compared directly. The link lies inside the row and is therefore tested first; the
            // rest of the row opens the return.
            const QRectF link =
                item ? UnicommerceReturnRowDelegate::orderLinkRect(list_->visualRect(index), list_->font(), *item, orderPrefix_)
                     : QRectF();
            if (link.contains(at)) {
                openOrder(index.row());
            } else {
                openReturn(index.row());
            }
            return true;
        }
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Ctrl+Enter is the keyboard's way to the order link, plain Enter to the row. With no
            // current row the index is -1, which both methods ignore, and the key is still
            // consumed.
            if (key->modifiers().testFlag(Qt::ControlModifier)) {
                openOrder(list_->currentIndex().row());
            } else {
                openReturn(list_->currentIndex().row());
            }
            return true;
        }
    }
    // Down from the search goes into the rows.
    if (watched == search_->lineEdit() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && model_->rowCount() > 0) {
        // With no rows the key stays with the search field, so the focus does not move to a hidden
        // list.
        list_->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace rodi
