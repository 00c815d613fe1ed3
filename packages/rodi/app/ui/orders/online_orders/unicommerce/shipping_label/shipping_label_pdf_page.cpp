/*
 * Connects one cubit to a page of widgets and keeps its own code to drawing. Clicks go straight to
 * cubit slots, and two signals come back: `stateChanged` drives `render`, which sets the controls,
 * the busy layer and the snack bar, while `bytesChanged` drives `showBytes`, which picks what the
 * body shows. The cubit and the PDF document must exist before `build` wires them to widgets, and
 * `load` runs last, once both signals are connected. Teardown has an order of its own, because the
 * view reads from the document.
 */
#include "rodi/app/ui/orders/online_orders/unicommerce/shipping_label/shipping_label_pdf_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/ui/common/pdf_bytes.h"
#include "rodi/domain/orders/unicommerce/shipping_label_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kShippingLabelRoute = QStringLiteral("/shipping-label");

// An app-bar action: the icon on the light card the bar's options share.
QPushButton* labelAction(const QString& icon, const QString& package, const QString& tip, const QString& name,
                         QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(40, 40);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 8px; }"
                                         " QPushButton:pressed, QPushButton:focus { background: #D3EEFF; }"
                                         " QPushButton:disabled { background: transparent; }"));
    auto* box = new QHBoxLayout(button);
    box->setContentsMargins(9, 9, 9, 9);
    zt_core::SvgIconOptions options;
    // With the 9 px margins this fills the button exactly: 9 + 22 + 9 = 40. Change one of the
    // three and the icon is squeezed or off its size.
    options.package = package;
    options.width = options.height = 22;
    options.tint = zt_widgets::themePrimary();
    auto* glyph = new zt_core::SvgIcon(icon, options, button);
    // The icon covers the middle of the button, so without this it would be the widget under the
    // pointer there instead of the button.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->addWidget(glyph);
    return button;
}

struct LabelNoticeText {
    QString message;
    zt_core::AlertType type;
};

// Turns an outcome into the snack bar's text and colour. The switch has no default, so a compiler
// that checks enum switches can point out a newly added outcome; until it gets a case, it would
// read as "unavailable", like `noPdf`.
LabelNoticeText labelNoticeText(const zt_l10n::AppLocalizations& texts, ShippingLabelOutcome outcome) {
    switch (outcome) {
        case ShippingLabelOutcome::printed: return {texts.label_printed(), zt_core::AlertType::success};
        case ShippingLabelOutcome::downloaded: return {texts.label_downloaded(), zt_core::AlertType::success};
        case ShippingLabelOutcome::downloadFailed: return {texts.label_download_failed(), zt_core::AlertType::error};
        case ShippingLabelOutcome::shareFailed: return {texts.label_share_failed(), zt_core::AlertType::error};
        case ShippingLabelOutcome::noPdf: break;
    }
    return {texts.label_pdf_unavailable(), zt_core::AlertType::error};
}

}  // namespace

// The page is created without a parent and handed to the navigator. The coroutine stays suspended
// until the push completes, then passes its result on to the caller.
QCoro::Task<QVariant> ShippingLabelPdfPage::navigate(QWidget* context, QString link) {
    zt_core::PushOptions options;
    options.routeName = kShippingLabelRoute;
    auto opening = zt_core::AppNavigator::push(context, new ShippingLabelPdfPage(std::move(link)), options);
    co_return co_await std::move(opening);
}

ShippingLabelPdfPage::ShippingLabelPdfPage(QString link, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shippingLabelPage"));
    // Created before `build`, which connects the buttons and the size box to the cubit and gives
    // the document to the view. Both are children of the page.
    cubit_ = new ShippingLabelCubit(std::move(link), this);
    document_ = new QPdfDocument(this);
    build();
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &ShippingLabelPdfPage::render);
    connect(cubit_, &ShippingLabelCubit::bytesChanged, this, &ShippingLabelPdfPage::showBytes);
    // Brings the controls in line with the cubit's initial state, for which no signal has reached
    // the page.
    render();
    // One download serves the view, the print, the save and the share.
    cubit_->load();
}

// The view's renderer reads the document on its own thread: the view goes
// first, then the document with the buffer it reads from.
ShippingLabelPdfPage::~ShippingLabelPdfPage() {
    // Deleting a child takes it off its parent's list, so the base destructor does not delete
    // these two again. The cubit is left to that destructor and so outlives both.
    delete view_;
    document_->close();
    delete document_;
}

void ShippingLabelPdfPage::build() {
    const auto texts = zt_widgets::textsOf(this);
    // A QWidget subclass paints no style sheet background without this attribute. The selector
    // matches the object name set in the constructor, so the colour stays off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#shippingLabelPage { background: #F4F6FA; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("shippingLabelAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#shippingLabelAppBar { background: white; }"));
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 12, 0);
    zt_widgets::ZtIconButton::Look backLook;
    backLook.size = 40;
    backLook.iconName = QStringLiteral("back_arrow");
    auto* back = new zt_widgets::ZtIconButton(backLook, [this] { zt_core::AppNavigator::pop(this); }, bar);
    back->setObjectName(QStringLiteral("shippingLabelBack"));
    back->setToolTip(QStringLiteral("Back"));
    row->addWidget(back);
    auto* title = new QLabel(texts->shipping_label(), bar);
    title->setStyleSheet(QStringLiteral("color: #161747; font-size: 16px; font-weight: 600;"));
    title->setObjectName(QStringLiteral("shippingLabelTitle"));
    row->addWidget(title);
    row->addStretch();
    auto* actions = new QWidget(bar);
    actions->setObjectName(QStringLiteral("shippingLabelActions"));
    actions->setAttribute(Qt::WA_StyledBackground);
    actions->setStyleSheet(QStringLiteral("#shippingLabelActions { background: #F0F9FF; border-radius: 8px; }"));
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(8, 0, 8, 0);
    actionRow->setSpacing(4);
    share_ = labelAction(QStringLiteral("share_windows"), QStringLiteral("zt_widgets"), QStringLiteral("Share"),
                         QStringLiteral("shippingLabelShare"), actions);
    download_ = labelAction(QStringLiteral("download"), QString(), texts->download(),
                            QStringLiteral("shippingLabelDownload"), actions);
    print_ = labelAction(QStringLiteral("print"), QStringLiteral("zt_widgets"), texts->print(),
                         QStringLiteral("shippingLabelPrint"), actions);
    for (QPushButton* action : {share_, download_, print_}) actionRow->addWidget(action);
    // The buttons call the cubit without passing through the page; the page learns of the result
    // only from the state change that follows.
    connect(share_, &QPushButton::clicked, cubit_, &ShippingLabelCubit::share);
    connect(download_, &QPushButton::clicked, cubit_, &ShippingLabelCubit::download);
    connect(print_, &QPushButton::clicked, cubit_, &ShippingLabelCubit::printLabel);
    row->addWidget(actions);
    outer->addWidget(bar);

    auto* sizeBar = new QWidget(this);
    sizeBar->setObjectName(QStringLiteral("shippingLabelSizeBar"));
    sizeBar->setAttribute(Qt::WA_StyledBackground);
    sizeBar->setStyleSheet(QStringLiteral("#shippingLabelSizeBar { background: white; border-top: 1px solid #E3E8EF;"
                                          " border-bottom: 1px solid #E3E8EF; }"));
    auto* sizeRow = new QHBoxLayout(sizeBar);
    sizeRow->setContentsMargins(16, 8, 16, 8);
    auto* sizeText = new QLabel(texts->label_size() + QStringLiteral(": "), sizeBar);
    sizeText->setStyleSheet(QStringLiteral("color: #161747; font-size: 14px; font-weight: 500;"));
    sizeRow->addWidget(sizeText);
    size_ = new QComboBox(sizeBar);
    size_->setObjectName(QStringLiteral("shippingLabelSize"));
    size_->setAccessibleName(texts->label_size());
    // Entries follow the order of `kLabelSizes`, so the index handed to `selectSize` is a position
    // in that array.
    for (const LabelSize& s : kLabelSizes) size_->addItem(texts->label_size_inches(s.width, s.height));
    sizeText->setBuddy(size_);
    // `activated` fires only when the user picks an entry. With `currentIndexChanged`, the
    // `setCurrentIndex` in `render` would come back to the cubit as a new choice.
    connect(size_, &QComboBox::activated, cubit_, &ShippingLabelCubit::selectSize);
    sizeRow->addWidget(size_);
    sizeRow->addStretch();
    outer->addWidget(sizeBar);

    auto* area = new QWidget(this);
    auto* stacked = new QGridLayout(area);
    stacked->setContentsMargins(0, 0, 0, 0);
    body_ = new QStackedWidget(area);
    body_->setObjectName(QStringLiteral("shippingLabelBody"));
    loading_ = zt_widgets::CommonStates::loading(body_);
    // The first widget added becomes the current one, so the spinner shows until `showBytes`
    // switches the body.
    body_->addWidget(loading_);
    unavailable_ = new QLabel(texts->label_pdf_unavailable(), body_);
    unavailable_->setObjectName(QStringLiteral("shippingLabelUnavailable"));
    unavailable_->setAlignment(Qt::AlignCenter);
    unavailable_->setWordWrap(true);
    unavailable_->setStyleSheet(QStringLiteral("color: #5B6475; font-size: 15px; font-weight: 500;"));
    body_->addWidget(unavailable_);
    view_ = new QPdfView(body_);
    view_->setObjectName(QStringLiteral("shippingLabelView"));
    // The view only refers to the document and does not own it, hence the order in the destructor.
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitInView);
    view_->setStyleSheet(QStringLiteral("QPdfView { background: #2B2B2B; border: none; }"));
    body_->addWidget(view_);
    stacked->addWidget(body_, 0, 0);
    busyLayer_ = new QWidget(area);
    busyLayer_->setObjectName(QStringLiteral("shippingLabelBusy"));
    busyLayer_->setAttribute(Qt::WA_StyledBackground);
    busyLayer_->setStyleSheet(QStringLiteral("#shippingLabelBusy { background: rgba(0, 0, 0, 51); }"));
    auto* busyColumn = new QVBoxLayout(busyLayer_);
    busyColumn->addWidget(zt_widgets::CommonStates::loading(busyLayer_));
    // Same grid cell as the body, so the layer lies over it. Its alpha of 51 out of 255 dims the
    // label by 20 % and leaves it readable, and it takes the mouse from the view while visible.
    // The app bar lies outside it, so the back button still works.
    stacked->addWidget(busyLayer_, 0, 0);
    outer->addWidget(area, 1);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape counts only while the focus is on the page or inside it; the focus policy below lets
    // the page itself hold the focus.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { zt_core::AppNavigator::pop(this); });
    setFocusPolicy(Qt::StrongFocus);
}

bool ShippingLabelPdfPage::showsUnavailable() const { return body_->currentWidget() == unavailable_; }

// Chooses between the label and the "unavailable" text. The body never returns to the spinner from
// here.
void ShippingLabelPdfPage::showBytes() {
    const auto& bytes = cubit_->bytes();
    if (!bytes) {
        // Shown only while nothing was drawn yet; a later failed action keeps the label.
        if (body_->currentWidget() != view_) body_->setCurrentWidget(unavailable_);
        return;
    }
    loadPdfBytes(document_, *bytes);
    // The status is read right after loading: an error shows the text, any other status the view.
    // The cast gives both branches a common type, as QLabel and QPdfView pointers do not convert
    // to each other.
    body_->setCurrentWidget(document_->status() == QPdfDocument::Status::Error ? static_cast<QWidget*>(unavailable_)
                                                                                : view_);
}

// Runs in full on every state change and derives each control from the state alone, so no step
// depends on the previous state. The snack bar is the exception to repeat with care: calling this
// again while a notice is the current state shows the message again.
void ShippingLabelPdfPage::render() {
    const ShippingLabelState& state = cubit_->state();
    const bool busy = std::holds_alternative<ShippingLabelBusy>(state);
    for (QPushButton* action : {share_, download_, print_}) action->setEnabled(!busy);
    size_->setEnabled(!busy);
    if (size_->currentIndex() != sizeIndexOf(state)) size_->setCurrentIndex(sizeIndexOf(state));
    busyLayer_->setVisible(busy);
    // Keeps the layer above the body, which shares its cell.
    if (busy) busyLayer_->raise();
    if (const auto* notice = std::get_if<ShippingLabelNotice>(&state)) {
        const LabelNoticeText shown = labelNoticeText(*zt_widgets::textsOf(this), notice->outcome);
        zt_core::SnackBarOptions options;
        options.alertType = shown.type;
        zt_core::showSnackBar(this, shown.message, options);
    }
}

}  // namespace rodi
