/*
 * Builds the page as stacked panes and switches between them whenever the cubit's state changes.
 * navigate() creates the page, starts the fetch and pushes it; the constructor only lays out
 * widgets and subscribes, so a page made directly needs its own call to fetch(). The answer comes
 * back through stateChanged to onState(), which picks a pane and has showLines() rebuild the lines
 * from nothing. The order id drives the fetch and its retry, while the PI number is only
 * displayed.
 */
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_return_order_details_page.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// The colour is pasted into a style sheet, so it has to be a style sheet colour such as "#101828".
// The text never enters the style sheet, so quotes or braces in it cannot break the rule.
QLabel* returnDetailText(const QString& text, int px, int weight, const char* colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Marketplace texts are shown as they came, never read as markup.
    label->setTextFormat(Qt::PlainText);
    // Long reasons or item names grow downwards instead of forcing the page wider.
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { font-size: %1px; font-weight: %2; color: %3; }")
                             .arg(px)
                             .arg(weight)
                             .arg(QLatin1String(colour)));
    return label;
}

QWidget* returnDetailDivider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: #EAECF0;"));
    return line;
}

// The tile belongs to the parent passed in. A line with every field empty still gives a tile of 20
// pixels, its top and bottom margins.
QWidget* returnDetailTile(const zt_core::UnicommerceReturnDetailItem& line, const zt_l10n::AppLocalizations& texts,
                          QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("returnDetailTile"));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(16, 10, 16, 10);
    column->setSpacing(4);
    if (!line.sku.isEmpty()) column->addWidget(returnDetailText(texts.sku_colon(line.sku), 14, 600, "#101828", tile));
    if (!line.lineItem.isEmpty()) column->addWidget(returnDetailText(line.lineItem, 14, 400, "#344054", tile));
    if (!line.returnStatus.isEmpty()) {
        column->addWidget(new zt_widgets::StatusChip(line.returnStatus, 12, QStringLiteral("assets/svg/currency_rupee.svg"), tile),
                          0, Qt::AlignLeft);
    }
    // Pairs each label with its value so that one loop can skip the empty ones. A line with a type
    // and a created time but no reason adds two labels here, in this order.
    const std::pair<QString, QString> rows[] = {
        {texts.type(), line.returnType}, {texts.reason(), line.cancellationReason}, {texts.created(), line.createdAtLocal}};
    for (const auto& [label, value] : rows) {
        if (value.isEmpty()) continue;
        column->addWidget(returnDetailText(label + QStringLiteral(": ") + value, 13, 400, "#475467", tile));
    }
    return tile;
}

}  // namespace

// Nothing is awaited in the body, so it runs to its end during the call. The fetch starts before
// the push, so the state can change while the page is not yet visible; onState() allows for that
// before it moves the focus.
QCoro::Task<void> UnicommerceReturnOrderDetailsPage::navigate(QWidget* context, QString orderId, QString piNumber) {
    auto* page = new UnicommerceReturnOrderDetailsPage(std::move(orderId), std::move(piNumber));
    page->fetch();
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("/unicommerce/returns/detail");
    zt_core::AppNavigator::openPush(context, page, options);
    co_return;
}

UnicommerceReturnOrderDetailsPage::UnicommerceReturnOrderDetailsPage(QString orderId, QString piNumber,
                                                                     std::shared_ptr<UnicommerceUseCase> useCase,
                                                                     QWidget* parent)
    : QWidget(parent),
      orderId_(std::move(orderId)),
      piNumber_(std::move(piNumber)),
      cubit_(new UnicommerceReturnCubit(std::move(useCase), this)) {
    setObjectName(QStringLiteral("unicommerceReturnOrderDetailsPage"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#unicommerceReturnOrderDetailsPage { background: white; }"));
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(texts->return_order_details(), {}, true, this));

    // Pane 0 is loading, 1 the header with the lines, 2 the retry button. onState() uses these
    // bare numbers, so a pane added in between means changing them there too.
    body_ = new QStackedWidget(this);
    body_->addWidget(zt_widgets::CommonStates::loading(body_));

    auto* content = new QWidget(body_);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    auto* header = new QWidget(content);
    header->setObjectName(QStringLiteral("returnDetailHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("QWidget#returnDetailHeader { background: #EFF8FF; }"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 12, 16, 12);
    headerColumn->setSpacing(2);
    returnId_ = returnDetailText(QString(), 15, 600, "#101828", header);
    returnId_->setObjectName(QStringLiteral("returnDetailReturnId"));
    // Uses the member, because the piNumber argument has already been moved from. The return id
    // above starts empty, since it is known only once lines have arrived.
    piLine_ = returnDetailText(texts->pi_number_colon(piNumber_), 13, 400, "#667085", header);
    piLine_->setObjectName(QStringLiteral("returnDetailPiNumber"));
    headerColumn->addWidget(returnId_);
    headerColumn->addWidget(piLine_);
    contentColumn->addWidget(header);
    contentColumn->addWidget(returnDetailDivider(content));

    // Page 0 holds the scrolled lines and page 1 the "no data" text. The header sits outside this
    // stack, so the PI number stays in view when a return has no lines.
    linesArea_ = new QStackedWidget(content);
    auto* scroll = new QScrollArea(linesArea_);
    scroll->setFrameShape(QFrame::NoFrame);
    // Keeps lines_ as wide as the viewport, which lets the wrapping labels wrap.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: white; border: none; }"
                                         " QWidget#returnDetailLines { background: white; }"));
    lines_ = new QWidget(scroll);
    lines_->setObjectName(QStringLiteral("returnDetailLines"));
    lines_->setAttribute(Qt::WA_StyledBackground);
    linesColumn_ = new QVBoxLayout(lines_);
    linesColumn_->setContentsMargins(0, 0, 0, 0);
    linesColumn_->setSpacing(0);
    scroll->setWidget(lines_);
    linesArea_->addWidget(scroll);
    auto* empty = returnDetailText(texts->no_data_found(), 15, 500, "#98A2B3", linesArea_);
    empty->setObjectName(QStringLiteral("returnDetailNoData"));
    empty->setAlignment(Qt::AlignCenter);
    linesArea_->addWidget(empty);
    contentColumn->addWidget(linesArea_, 1);
    body_->addWidget(content);

    auto* retryPane = new QWidget(body_);
    auto* retryColumn = new QVBoxLayout(retryPane);
    retry_ = new QPushButton(texts->retry(), retryPane);
    retry_->setObjectName(QStringLiteral("returnDetailRetry"));
    retry_->setCursor(Qt::PointingHandCursor);
    connect(retry_, &QPushButton::clicked, this, [this] { fetch(); });
    retryColumn->addStretch();
    retryColumn->addWidget(retry_, 0, Qt::AlignCenter);
    retryColumn->addStretch();
    body_->addWidget(retryPane);
    column->addWidget(body_, 1);

    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { onState(); });
    // The signal tells only of later changes, so the present state is drawn here. This has to stay
    // last, as onState() touches body_, retry_ and the lines widgets made above.
    onState();
}

void UnicommerceReturnOrderDetailsPage::fetch() { cubit_->fetchReturnDetail(orderId_); }

// Whatever is not initial, loading or loaded details ends in the retry pane, but only an error
// state brings a message with it.
void UnicommerceReturnOrderDetailsPage::onState() {
    const UnicommerceReturnState& state = cubit_->state();
    if (std::holds_alternative<UnicommerceReturnInitial>(state) || std::holds_alternative<UnicommerceReturnLoading>(state)) {
        body_->setCurrentIndex(0);
    } else if (const auto* loaded = std::get_if<UnicommerceReturnDetailLoaded>(&state)) {
        showLines(loaded->items);
        body_->setCurrentIndex(1);
    } else {
        if (const auto* failed = std::get_if<UnicommerceReturnError>(&state)) zt_core::showSnackBar(this, failed->message);
        body_->setCurrentIndex(2);
        // With the focus on the button, Space retries without the mouse. A page that is not
        // visible leaves the focus alone.
        if (isVisible()) retry_->setFocus(Qt::OtherFocusReason);
    }
}

void UnicommerceReturnOrderDetailsPage::showLines(const std::vector<zt_core::UnicommerceReturnDetailItem>& lines) {
    const auto texts = zt_widgets::textsOf(this);
    // The id is read from the first line only; with no lines, or an empty id there, the label is
    // hidden rather than shown as a bare prefix.
    const QString returnId = lines.empty() ? QString() : lines.front().returnID;
    returnId_->setText(texts->return_id_colon(returnId));
    returnId_->setVisible(!returnId.isEmpty());
    // takeAt() hands over the layout item but leaves its widget a child of lines_, so both are
    // deleted. The stretch added at the end has no widget, and deleting null does nothing.
    while (QLayoutItem* item = linesColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Dividers go between tiles, not after the last one: three lines give three tiles and two
    // dividers.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) linesColumn_->addWidget(returnDetailDivider(lines_));
        linesColumn_->addWidget(returnDetailTile(lines[i], *texts, lines_));
    }
    // Takes up the spare height so that a few tiles stay at the top instead of spreading out.
    linesColumn_->addStretch();
    linesArea_->setCurrentIndex(lines.empty() ? 1 : 0);
}

}  // namespace rodi
