/*
 * Lists the manifest rows of a date range, lets the user choose some and dispatches them. The page
 * owns the dates and the filter choice, while the cubit holds the loaded rows and the selection.
 * Each cubit state change runs render(), which refreshes the row model, picks one of four stacked
 * panes and shows the save bar when something is chosen. The delegate paints cards straight from
 * the model, and the filter sheet reports back through a callback. Coroutines and callbacks that
 * may outlive the page check a QPointer before touching it.
 */
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_manifest_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_card_paint.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/flow_layout.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kManifestTag = QStringLiteral("UnicommerceManifestPage");
constexpr int kManifestCardPadding = 12;
constexpr int kManifestCheckSize = 18;
// The shared status chip stands beside the title: the title line is its height.
constexpr int kManifestTitleHeight = 34;

// The form sent with a fetch; the time of day is dropped, so the range works in whole days.
QString manifestDay(const QDateTime& at) { return at.date().toString(QStringLiteral("yyyy-MM-dd")); }

// Month names stay English whatever the system locale is, for example "05 Mar 2024".
QString manifestShownDay(const QDateTime& at) {
    return QLocale(QLocale::English).toString(at.date(), QStringLiteral("dd MMM yyyy"));
}

QString manifestStatusText(UnicommerceManifestStatus status, const zt_l10n::AppLocalizations& texts) {
    switch (status) {
        case UnicommerceManifestStatus::invoice: return texts.invoice();
        case UnicommerceManifestStatus::dispatched: return texts.dispatched();
        case UnicommerceManifestStatus::all: return texts.all();
    }
    // Reached only by a value outside the enumerators; it also gives the function a return on each
    // path.
    return texts.all();
}

// A button shows "&" as a mnemonic; a marketplace's channel name is plain text.
QString manifestButtonText(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

QLabel* manifestLabel(const QString& text, int px, int weight, const char* colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps a message or name that contains markup from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("QLabel { font-size: %1px; font-weight: %2; color: %3; }")
                             .arg(px)
                             .arg(weight)
                             .arg(QLatin1String(colour)));
    return label;
}

// The card's lines that have a value, as label and value.
std::vector<std::pair<QString, QString>> manifestCardLines(const zt_core::UnicommerceManifestItem& row,
                                                           const UnicommerceManifestCardDelegate::Labels& labels) {
    // sizeHint() counts these lines and paint() draws them. Both must use this one function, or
    // the card's height would no longer fit its content.
    std::vector<std::pair<QString, QString>> lines;
    if (!row.orderID.isEmpty()) lines.emplace_back(labels.orderId, row.orderID);
    if (!row.channel.isEmpty()) lines.emplace_back(labels.channel, row.channel);
    if (!row.shippingProviderCode.isEmpty()) lines.emplace_back(labels.courier, row.shippingProviderCode);
    if (!row.shippingPackageCode.isEmpty()) lines.emplace_back(labels.packageCode, row.shippingPackageCode);
    return lines;
}

}  // namespace

// ---- the rows ----

UnicommerceManifestRowsModel::UnicommerceManifestRowsModel(const UnicommerceManifestCubit* cubit, QObject* parent)
    : QAbstractListModel(parent), cubit_(cubit) {}

// Takes the rows from the cubit's state; a state other than loaded counts as an empty list. It
// runs on each render(), so it tells a mere change of selection apart from new rows.
void UnicommerceManifestRowsModel::refresh() {
    const auto* loaded = std::get_if<UnicommerceManifestLoaded>(&cubit_->state());
    // A named empty vector lets the choice below bind a reference instead of copying the loaded
    // rows; it has to live as long as that reference.
    const std::vector<zt_core::UnicommerceManifestItem> none;
    const auto& next = loaded ? loaded->items : none;
    // A choice re-emits the same rows: only the cards' check marks change, and
    // the current card and the scroll position stay.
    const bool same = next.size() == rows_.size() &&
                      std::equal(next.begin(), next.end(), rows_.begin(), [](const auto& a, const auto& b) {
                          // The sizes are compared before this runs, so std::equal never reads
                          // past the end of rows_.
                          return a.PINumber == b.PINumber && a.shippingPackageCode == b.shippingPackageCode &&
                                 a.status == b.status;
                      });
    if (same) {
        // Repaints from the first row to the last. The check is needed because an empty list would
        // ask for index(-1), which is invalid.
        if (!rows_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    // A reset makes the view drop its current index; render() then makes the first card current
    // again.
    beginResetModel();
    rows_ = next;
    endResetModel();
}

// Gives null outside the list, including the -1 that an invalid index reports as its row. The
// pointer leads into rows_ and is good only until the next reset.
const zt_core::UnicommerceManifestItem* UnicommerceManifestRowsModel::rowAt(int row) const {
    return row >= 0 && row < rowCount() ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

bool UnicommerceManifestRowsModel::isSelected(int row) const {
    const auto* item = rowAt(row);
    // The selection lives in the cubit, not in the model, so a card's check mark cannot drift from
    // what will be dispatched.
    return item && cubit_->isSelected(*item);
}

int UnicommerceManifestRowsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant UnicommerceManifestRowsModel::data(const QModelIndex& index, int role) const {
    const auto* item = rowAt(index.row());
    if (!item) return {};
    // Gives assistive tools and keyboard search the invoice number; the delegate reads the whole
    // row through rowAt() instead.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return item->PINumber;
    if (role == Qt::CheckStateRole) return isSelected(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

// ---- the card ----

QSize UnicommerceManifestCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // With another model the cast gives null, and the card is measured without lines.
    const auto* model = qobject_cast<const UnicommerceManifestRowsModel*>(index.model());
    const auto* row = model ? model->rowAt(index.row()) : nullptr;
    const int lines = row ? static_cast<int>(manifestCardLines(*row, labels_).size()) : 0;
    const int lineHeight = QFontMetrics(option.font).height() + 4;
    // The 8 is the gap of 4 above and below that paint() leaves around the card. With a font
    // height of 16 a line takes 20, so three lines give 8 + 24 + 34 + 60 = 126.
    return QSize(200, 8 + 2 * kManifestCardPadding + kManifestTitleHeight + lines * lineHeight);
}

void UnicommerceManifestCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    const auto* model = qobject_cast<const UnicommerceManifestRowsModel*>(index.model());
    const auto* row = model ? model->rowAt(index.row()) : nullptr;
    if (!row) return;
    const bool selected = model->isSelected(index.row());
    // The view paints its cards with one shared painter, so font, pen and render hint must be
    // restored at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The margins separate neighbouring cards by 8 and leave room for the focus ring drawn outside
    // the card.
    const QRectF card = QRectF(option.rect).adjusted(10, 4, -10, -4);
    const bool current = option.state.testFlag(QStyle::State_HasFocus);
    paintUnicommerceCard(painter, card, selected, current);

    const QRectF inner = card.adjusted(kManifestCardPadding, kManifestCardPadding, -kManifestCardPadding,
                                       -kManifestCardPadding);
    QStyleOptionButton box;
    // Centres the check mark in the title line: (34 - 18) / 2 = 8 below the inner top.
    box.rect = QRect(static_cast<int>(inner.left()), static_cast<int>(inner.top()) + (kManifestTitleHeight - kManifestCheckSize) / 2, kManifestCheckSize,
                     kManifestCheckSize);
    box.state = QStyle::State_Enabled | (selected ? QStyle::State_On : QStyle::State_Off);
    const QWidget* view = option.widget;
    // The view's own style draws the box, so it looks like real check boxes there; the
    // application's style is the fallback when the option names no widget.
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, view);

    const double textLeft = inner.left() + kManifestCheckSize + 12;
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    // A row without a status gets a null pixmap, so no empty chip is drawn and no room is kept for
    // it.
    const QPixmap& chip = row->status.isEmpty() ? QPixmap() : unicommerceStatusChipPixmap(row->status);
    // A pixmap counts device pixels, so it is divided by its ratio: 160 pixels at a ratio of 2 are
    // 80 wide, and with the gap of 10 the chip needs 90.
    const double chipRoom = chip.isNull() ? 0 : chip.width() / chip.devicePixelRatio() + 10;
    // The title is as wide as its text, so the chip follows directly after it, but it never pushes
    // the chip out. With 300 available and 90 for the chip, a 120 wide title stays at 120 and a
    // 260 wide one is cut to 210 with an ellipsis.
    const double titleWidth = std::min<double>(boldMetrics.horizontalAdvance(row->PINumber), inner.right() - textLeft - chipRoom);
    painter->setFont(bold);
    painter->setPen(QColor(0x10, 0x18, 0x28));
    // On a very narrow card the remaining width can be negative; it is clamped to zero.
    const QRectF titleRect(textLeft, inner.top(), std::max(0.0, titleWidth), kManifestTitleHeight);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      boldMetrics.elidedText(row->PINumber, Qt::ElideRight, static_cast<int>(titleRect.width())));
    if (!chip.isNull()) {
        const double chipHeight = chip.height() / chip.devicePixelRatio();
        painter->drawPixmap(QPointF(titleRect.right() + 10, inner.top() + (kManifestTitleHeight - chipHeight) / 2), chip);
    }

    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    // Must stay the same sum as in sizeHint(), or the last line would leave the card or a gap
    // would open below it.
    const int lineHeight = metrics.height() + 4;
    double y = inner.top() + kManifestTitleHeight;
    for (const auto& [label, value] : manifestCardLines(*row, labels_)) {
        const QString head = label + QStringLiteral(": ");
        const double headWidth = metrics.horizontalAdvance(head);
        painter->setPen(QColor(0x66, 0x70, 0x85));
        painter->drawText(QRectF(textLeft, y, headWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, head);
        painter->setPen(QColor(0x10, 0x18, 0x28));
        // The value gets what the label leaves of the line and is elided to that width, so a long
        // code does not run over the border.
        const QRectF valueRect(textLeft + headWidth, y, std::max(0.0, inner.right() - textLeft - headWidth), lineHeight);
        painter->drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(value, Qt::ElideRight, static_cast<int>(valueRect.width())));
        y += lineHeight;
    }
    painter->restore();
}

// ---- the filter sheet ----

UnicommerceManifestFilterSheet::UnicommerceManifestFilterSheet(UnicommerceManifestStatus status, QString channel,
                                                               QString courier, QStringList channels,
                                                               QStringList couriers, OnApply onApply, QWidget* parent)
    : QWidget(parent),
      status_(status),
      channel_(std::move(channel)),
      courier_(std::move(courier)),
      onApply_(std::move(onApply)) {
    // The sheet edits its own copies of status, channel and courier. Nothing reaches the page
    // until Apply, so dismissing the sheet discards the changes.
    setObjectName(QStringLiteral("manifestFilterSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#manifestFilterSheet { background: white; }"));
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    column->addWidget(manifestLabel(texts->filter(), 18, 600, "#101828", this));

    column->addWidget(manifestLabel(texts->status(), 14, 600, "#344054", this));
    auto* statusRow = new QWidget(this);
    auto* statusFlow = new zt_widgets::FlowLayout(statusRow, 8);
    const std::pair<UnicommerceManifestStatus, const char*> options[] = {
        {UnicommerceManifestStatus::invoice, "invoice"},
        {UnicommerceManifestStatus::dispatched, "dispatched"},
        {UnicommerceManifestStatus::all, "all"}};
    for (const auto& [option, name] : options) {
        // Chips start unselected, and the restyleChips() at the end of the constructor marks the
        // current choice. The handler ignores the bool it is given, so tapping the chosen chip
        // again keeps it chosen.
        auto* chip = new zt_widgets::ZtChoiceChip(manifestStatusText(option, *texts), false, [this, option = option](bool) {
            status_ = option;
            restyleChips();
        }, statusRow);
        chip->setObjectName(QStringLiteral("manifestStatusChip_") + QLatin1String(name));
        statusFlow->addWidget(chip);
        // Each chip is stored with a test that compares its option with the current choice;
        // restyleChips() needs no other knowledge of the three groups.
        chips_.emplace_back(chip, [this, option = option] { return status_ == option; });
    }
    column->addWidget(statusRow);

    column->addWidget(manifestLabel(texts->channel(), 14, 600, "#344054", this));
    // The chips keep the address of the member they write to. That holds because they are children
    // of this sheet and go with it.
    column->addWidget(chipRow(QStringLiteral("manifestChannelChip"), channels, &channel_));
    column->addWidget(manifestLabel(texts->courier(), 14, 600, "#344054", this));
    column->addWidget(chipRow(QStringLiteral("manifestCourierChip"), couriers, &courier_));

    auto* apply = new zt_core::PrimaryButton(texts->apply(), true, {}, this);
    apply->setObjectName(QStringLiteral("manifestFilterApply"));
    connect(apply, &QPushButton::clicked, this, [this] {
        // The choices and the callback are copied first: the pop may delete the sheet, and with it
        // the members and this handler's own captures. Popping before the callback lets the page
        // take the focus with the sheet already on its way out.
        const auto status = status_;
        const QString channel = channel_;
        const QString courier = courier_;
        OnApply done = onApply_;
        zt_core::AppNavigator::pop(this);
        if (done) done(status, channel, courier);
    });
    column->addSpacing(6);
    column->addWidget(apply);
    restyleChips();
}

// Makes one chip per option, writing the picked text through the pointer. An option equal to the
// current text starts out marked; if none matches, no chip in the row is.
QWidget* UnicommerceManifestFilterSheet::chipRow(const QString& name, const QStringList& options, QString* choice) {
    auto* row = new QWidget(this);
    auto* flow = new zt_widgets::FlowLayout(row, 8);
    for (int i = 0; i < options.size(); ++i) {
        const QString option = options[i];
        auto* chip = new zt_widgets::ZtChoiceChip(manifestButtonText(option), false, [this, choice, option](bool) {
            *choice = option;
            restyleChips();
        }, row);
        chip->setObjectName(name + QLatin1Char('_') + QString::number(i));
        // Assistive tools get the plain option, without the doubled "&" that the button's caption
        // needs.
        chip->setAccessibleName(option);
        flow->addWidget(chip);
        chips_.emplace_back(chip, [choice, option] { return *choice == option; });
    }
    return row;
}

// The chip rows wrap, so the height depends on a width the plain hint does not know. It is
// measured at the window's width once the sheet sits inside a window; before that, when the sheet
// is its own window, the plain hint stands.
QSize UnicommerceManifestFilterSheet::sizeHint() const {
    QSize hint = QWidget::sizeHint();
    const QWidget* top = window();
    const int width = top && top != this ? top->width() : 0;
    if (width > 0 && layout() && layout()->hasHeightForWidth()) hint.setHeight(layout()->totalHeightForWidth(width));
    return hint;
}

void UnicommerceManifestFilterSheet::restyleChips() {
    // Restyles the whole set rather than one chip, since a new choice also has to clear the old
    // one.
    for (auto& [chip, chosen] : chips_) chip->setSelectedLook(chosen());
}

// ---- the page ----

QCoro::Task<void> UnicommerceManifestPage::navigate(QWidget* context) {
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("/unicommerce/manifest");
    zt_core::AppNavigator::openPush(context, route(), options);
    // The task ends as soon as the page is pushed; it does not wait for the page to close.
    co_return;
}

// The first fetch is started here and not in the constructor, so a page built directly loads
// nothing until refresh() is called.
UnicommerceManifestPage* UnicommerceManifestPage::route() {
    auto* page = new UnicommerceManifestPage();
    page->refresh();
    return page;
}

QString UnicommerceManifestPage::today() { return manifestDay(QDateTime::currentDateTime()); }

UnicommerceManifestPage::UnicommerceManifestPage(std::shared_ptr<UnicommerceUseCase> useCase, QWidget* parent)
    : QWidget(parent),
      cubit_(new UnicommerceManifestCubit(std::move(useCase), this)),
      fromDate_(QDateTime::currentDateTime()),
      toDate_(fromDate_) {
    // Both ends of the range start at the same moment, so the first fetch covers the current day
    // alone.
    setObjectName(QStringLiteral("unicommerceManifestPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#unicommerceManifestPage { background: #F9FAFB; }"));
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The handlers below hold this guarded pointer and do nothing if the page has been deleted.
    QPointer<UnicommerceManifestPage> self(this);
    column->addWidget(new zt_widgets::ActionAppBar(
        texts->unicommerce_manifest(),
        {{QStringLiteral("calendar"),
          [self] {
              if (self) zt_logging::runGuarded(self->pickDateRange(), kManifestTag);
          }},
         {QStringLiteral("filter"),
          [self] {
              if (self) self->openFilter();
          }}},
        true, this));

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("manifestDateHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("QWidget#manifestDateHeader { background: #EFF8FF; }"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 10, 16, 10);
    headerColumn->setSpacing(2);
    range_ = manifestLabel(QString(), 15, 600, "#101828", header);
    range_->setObjectName(QStringLiteral("manifestDateRange"));
    filterLine_ = manifestLabel(QString(), 13, 400, "#475467", header);
    filterLine_->setObjectName(QStringLiteral("manifestSelectedFilter"));
    headerColumn->addWidget(range_);
    headerColumn->addWidget(filterLine_);
    column->addWidget(header);

    // render() picks the panes by number, so the order of the addWidget() calls counts: 0 loading,
    // 1 error, 2 no data, 3 the list. A new pane belongs at the end.
    body_ = new QStackedWidget(this);
    body_->addWidget(zt_widgets::CommonStates::loading(body_));

    auto* errorPane = new QWidget(body_);
    auto* errorColumn = new QVBoxLayout(errorPane);
    errorColumn->addStretch();
    error_ = manifestLabel(QString(), 14, 500, "#D92D20", errorPane);
    error_->setObjectName(QStringLiteral("manifestError"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    errorColumn->addWidget(error_);
    auto* retry = new QPushButton(texts->retry(), errorPane);
    retry->setObjectName(QStringLiteral("manifestRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, [this] { refresh(); });
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch();
    body_->addWidget(errorPane);

    empty_ = manifestLabel(texts->no_data_found(), 15, 500, "#98A2B3", body_);
    empty_->setObjectName(QStringLiteral("manifestNoData"));
    empty_->setAlignment(Qt::AlignCenter);
    body_->addWidget(empty_);

    listArea_ = new QWidget(body_);
    auto* listColumn = new QVBoxLayout(listArea_);
    listColumn->setContentsMargins(0, 4, 0, 0);
    listColumn->setSpacing(0);
    selectAll_ = new QPushButton(QStringLiteral("Select All"), listArea_);
    selectAll_->setObjectName(QStringLiteral("manifestSelectAll"));
    selectAll_->setFlat(true);
    selectAll_->setCursor(Qt::PointingHandCursor);
    selectAll_->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; padding: 6px 16px; border: none; }"
                                             " QPushButton:focus { text-decoration: underline; }")
                                  .arg(zt_widgets::cssColor(zt_widgets::themePrimary())));
    connect(selectAll_, &QPushButton::clicked, this, [this] { selectAllShown(); });
    listColumn->addWidget(selectAll_, 0, Qt::AlignRight);
    list_ = unicommerceCardList(QStringLiteral("manifestList"), listArea_);
    model_ = new UnicommerceManifestRowsModel(cubit_, list_);
    list_->setModel(model_);
    // The labels are matched by position: order, channel, courier, package code.
    list_->setItemDelegate(new UnicommerceManifestCardDelegate(
        {texts->order_id(), texts->channel(), texts->courier(), texts->pkg_code()}, list_));
    // Lets eventFilter() see Space and Enter before the list view handles them itself.
    list_->installEventFilter(this);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { toggleRow(index.row()); });
    listColumn->addWidget(list_, 1);
    body_->addWidget(listArea_);
    column->addWidget(body_, 1);

    bottomBar_ = new QWidget(this);
    bottomBar_->setObjectName(QStringLiteral("manifestBottomBar"));
    bottomBar_->setAttribute(Qt::WA_StyledBackground);
    bottomBar_->setStyleSheet(QStringLiteral("QWidget#manifestBottomBar { background: white; border-top: 1px solid #EAECF0; }"));
    auto* bottomRow = new QHBoxLayout(bottomBar_);
    bottomRow->setContentsMargins(16, 10, 16, 10);
    // The zero in the caption is a placeholder; render() sets the real count before it shows the
    // bar.
    save_ = new zt_core::PrimaryButton(texts->save_manifest(0), true, {}, bottomBar_);
    save_->setObjectName(QStringLiteral("manifestSave"));
    connect(save_, &QPushButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->saveManifest(), kManifestTag);
    });
    bottomRow->addWidget(save_);
    column->addWidget(bottomBar_);

    // Later states arrive through this connection. The two calls after it fill the header and
    // choose the pane and the bar for the state the cubit starts in.
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { render(); });
    renderHeader();
    render();
}

void UnicommerceManifestPage::refresh() {
    // Fetches the current range again; the status, channel and courier are not passed along.
    zt_logging::runGuarded(cubit_->fetchManifest(manifestDay(fromDate_), manifestDay(toDate_)), kManifestTag);
}

void UnicommerceManifestPage::renderHeader() {
    const auto texts = zt_widgets::textsOf(this);
    range_->setText(texts->date_range(manifestShownDay(fromDate_), manifestShownDay(toDate_)));
    filterLine_->setText(texts->selected_filter(manifestStatusText(status_, *texts)));
}

// Brings the page in line with the cubit's state and can be called repeatedly. The four panes
// exclude each other: error, not loaded yet, loaded but empty, loaded with rows.
void UnicommerceManifestPage::render() {
    const UnicommerceManifestState& state = cubit_->state();
    const auto* loaded = std::get_if<UnicommerceManifestLoaded>(&state);
    // Comes first, because the code below sets the current index and needs the new rows in the
    // model.
    model_->refresh();
    if (const auto* failed = std::get_if<UnicommerceManifestError>(&state)) {
        error_->setText(failed->message);
        body_->setCurrentIndex(1);
    } else if (!loaded) {
        body_->setCurrentIndex(0);
    } else if (loaded->items.empty()) {
        body_->setCurrentIndex(2);
    } else {
        // Offered only under the invoice status; under the other two, cards are still toggled one
        // by one.
        selectAll_->setVisible(status_ == UnicommerceManifestStatus::invoice);
        // Read before the pane is switched, since changing the visible pane can move the focus.
        const bool hadFocus = body_->currentWidget() == listArea_ && list_->hasFocus();
        body_->setCurrentIndex(3);
        // After a reset there is no current card, and Space would have nothing to act on. A valid
        // current card is left where it is.
        if (!list_->currentIndex().isValid()) list_->setCurrentIndex(model_->index(0));
        // The cards take the keys when they first come, and keep them; an open
        // sheet or dialog keeps its own.
        const QWidget* focused = QApplication::focusWidget();
        // The list takes the focus if it had it already, or if it lies nowhere useful: on no
        // widget, on the page itself or on a hidden widget such as a button of the pane just left.
        if (isVisible() && (hadFocus || !focused || focused == this || !focused->isVisible())) {
            list_->setFocus(Qt::OtherFocusReason);
        }
    }
    // The bar is shown only for a loaded state with at least one chosen row, so it disappears
    // while a new fetch runs.
    const bool chosen = loaded && !loaded->selected.empty();
    if (chosen) save_->setCaption(zt_widgets::textsOf(this)->save_manifest(static_cast<qint64>(loaded->selected.size())));
    bottomBar_->setVisible(chosen);
}

// Opens the sheet with the page's current choices; the callback brings the new ones back. Without
// a navigator there is nowhere to show it.
void UnicommerceManifestPage::openFilter() {
    zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    if (!navigator) return;
    const auto* loaded = std::get_if<UnicommerceManifestLoaded>(&cubit_->state());
    const std::vector<zt_core::UnicommerceManifestItem> none;
    // Channels and couriers on offer come from the rows now loaded. Before a load or after an
    // error the list is empty.
    const auto& rows = loaded ? loaded->items : none;
    QPointer<UnicommerceManifestPage> self(this);
    auto* sheet = new UnicommerceManifestFilterSheet(
        status_, channel_, courier_, unicommerceManifestChannels(rows), unicommerceManifestCouriers(rows),
        [self](UnicommerceManifestStatus status, QString channel, QString courier) {
            // The page may have gone while the sheet was open.
            if (!self) return;
            self->status_ = status;
            self->channel_ = channel;
            self->courier_ = courier;
            self->renderHeader();
            // The page's own fields are set before this call, because the cubit's state change can
            // run render() at once, and that reads status_ to decide on Select All.
            self->cubit_->applyFilter(channel, courier, status);
            self->list_->setFocus(Qt::OtherFocusReason);
        });
    zt_core::Navigator::OverlayOptions options;
    options.kind = zt_core::RouteKind::bottomSheet;
    options.barrierDismissible = true;
    options.routeName = QStringLiteral("manifestFilter");
    // Must come before the measuring below: only inside the navigator does the sheet have a window
    // whose width its sizeHint() can use.
    navigator->pushOverlay(sheet, options);
    // The panel would take the chip rows' unwrapped measure: the sheet keeps
    // the height its rows need at this width.
    sheet->setMaximumHeight(sheet->sizeHint().height());
    navigator->refit(sheet);
    // Puts the keyboard in the sheet; otherwise keys would keep going to the list behind it.
    if (auto* first = sheet->findChild<QPushButton*>(QStringLiteral("manifestStatusChip_invoice"))) {
        first->setFocus(Qt::OtherFocusReason);
    }
}

QCoro::Task<void> UnicommerceManifestPage::pickDateRange() {
    QPointer<UnicommerceManifestPage> self(this);
    auto picking = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(this, zt_core::DateTimeRange{fromDate_, toDate_});
    const std::optional<zt_core::DateTimeRange> range = co_await std::move(picking);
    // The page may have been deleted while the dialog was open, and a cancelled dialog gives no
    // range. In both cases the old dates and rows stay.
    if (!self || !range) co_return;
    self->fromDate_ = range->start;
    self->toDate_ = range->end;
    self->renderHeader();
    self->refresh();
}

void UnicommerceManifestPage::toggleRow(int row) {
    const auto* item = model_->rowAt(row);
    if (!item) return;
    // Copied because toggling changes the cubit's state, which refreshes the model while the call
    // is still running; a pointer into its rows might not survive that.
    const zt_core::UnicommerceManifestItem chosen = *item;
    // A returned text is the reason the row was not toggled and is shown to the user; no text
    // means the toggle took effect.
    if (const std::optional<QString> refusal = cubit_->toggleSelection(chosen)) zt_core::showSnackBar(this, *refusal);
}

void UnicommerceManifestPage::selectAllShown() {
    const auto* loaded = std::get_if<UnicommerceManifestLoaded>(&cubit_->state());
    if (!loaded) return;
    // A copy again, since selecting replaces the very state these rows are read from.
    const std::vector<zt_core::UnicommerceManifestItem> shown = loaded->items;
    cubit_->selectAll(shown);
}

QCoro::Task<void> UnicommerceManifestPage::saveManifest() {
    // The progress overlay holds a second tap off; Enter on the list is held here.
    if (saving_) co_return;
    // Set before the first suspension, so a second call finds it and leaves at once.
    saving_ = true;
    QPointer<UnicommerceManifestPage> self(this);
    // Held in a local, so the success text is still at hand after the wait.
    const auto texts = zt_widgets::textsOf(this);
    zt_core::ProgressHelper::showProgress(this, texts->dispatching());
    auto dispatching = cubit_->dispatchManifest();
    const std::optional<QString> refusal = co_await std::move(dispatching);
    // If the page was deleted during the wait, its members are gone and there is no flag to clear
    // or message to show.
    if (!self) co_return;
    // Cleared before the outcome is examined, so a refused dispatch can be tried again.
    self->saving_ = false;
    zt_core::ProgressHelper::hideProgress(self);
    // On a refusal the rows are not fetched again, so the user can correct the choice and retry.
    if (refusal) {
        zt_core::showSnackBar(self, *refusal);
        co_return;
    }
    zt_core::SnackBarOptions options;
    options.alertType = zt_core::AlertType::success;
    zt_core::showSnackBar(self, texts->orders_dispatched_successfully(), options);
    // Loads the range again, so the list reflects the rows just dispatched.
    self->refresh();
}

// Gives the list its keyboard use: Space toggles the current card, Return or the keypad's Enter
// saves. Returning true keeps the view from also acting on the key; other events pass through.
bool UnicommerceManifestPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            // Without a current card the row is -1, which rowAt() answers with null, so
            // toggleRow() does nothing.
            toggleRow(list_->currentIndex().row());
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // This path does not depend on the save bar being visible, so with nothing chosen it
            // is dispatchManifest() that decides the answer.
            zt_logging::runGuarded(saveManifest(), kManifestTag);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace rodi
