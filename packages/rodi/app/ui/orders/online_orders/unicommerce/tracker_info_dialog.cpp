/*
 * Shows one order's tracking record in a dialog and lets the user open or generate its documents.
 * Control runs in a loop: the constructor asks the cubit for the record, each state change calls
 * render(), and render() swaps the single widget in the body for one that fits the new state.
 * Clicks on links and on Retry go back to the cubit or out to a viewer, so their outcome mostly
 * returns as another state. Closing through closeWithResult() hands the package code flag to the
 * coroutine waiting in show().
 */
#include "rodi/app/ui/orders/online_orders/unicommerce/tracker_info_dialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/common/enter_push_button.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/shipping_label/shipping_label_pdf_page.h"
#include "rodi/domain/orders/unicommerce/unicommerce_tracker_cubit.h"
#include "rodi/domain/usecases/unicommerce/unicommerce_use_cases.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/services/platform_files.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kTrackerTag = QStringLiteral("TrackerInfoDialog");
const QString kTrackerLinkRefused = QStringLiteral("This link can't be opened.");

// A link of the record, reached by Tab and taken by Enter.
EnterPushButton* trackerLink(const QString& text, QWidget* parent) {
    auto* link = new EnterPushButton(text, parent);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFocusPolicy(Qt::StrongFocus);
    link->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-decoration: underline; border: none;"
                                       " background: transparent; text-align: left; padding: 0; font-weight: 600; }"
                                       " QPushButton:focus { background: #E8F1FB; }")
                            .arg(zt_widgets::themePrimary().name()));
    return link;
}

QLabel* trackerText(const QString& text, const char* style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The style has no selector, so callers pass bare declarations such as "color: ...;" and not a
    // full rule.
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}

}  // namespace

// The order is taken by value because the coroutine outlives the caller's expression while it
// waits for the dialog to close.
QCoro::Task<bool> TrackerInfoDialog::show(QWidget* context, OnlineOrderUiModel order) {
    if (!context) co_return false;
    // Created without a parent, so the parentWidget() found after openDialog() is the panel the
    // navigator has put around the dialog.
    auto* dialog = new TrackerInfoDialog(std::move(order), context);
    zt_core::Route* route = zt_core::AppNavigator::openDialog(context, dialog, true, maxWidth);
    if (QWidget* panel = dialog->parentWidget()) {
        // The box's own corners are rounded: the panel behind it stays unpainted.
        panel->setAutoFillBackground(false);
        panel->setStyleSheet(QStringLiteral("QFrame#overlayPanel { background: white; border-radius: 16px; }"));
    }
    // Waits until the route ends. closeWithResult() supplies a bool; a dismissal without a value
    // leaves the QVariant invalid, which counts as false. The dialog may be gone by now, so
    // nothing after this line may touch it.
    const QVariant result = co_await zt_core::Navigator::result(route);
    co_return result.isValid() && result.toBool();
}

TrackerInfoDialog::TrackerInfoDialog(OnlineOrderUiModel order, QWidget* context, QWidget* parent)
    : QWidget(parent), order_(std::move(order)), context_(context) {
    setObjectName(QStringLiteral("trackerInfoDialog"));
    // Without this attribute a plain QWidget subclass does not paint the background its style
    // sheet sets.
    setAttribute(Qt::WA_StyledBackground);
    // The rule names this object, so the white rounded box does not cascade to the labels and
    // buttons inside.
    setStyleSheet(QStringLiteral("#trackerInfoDialog { background: white; border-radius: 16px; }"));
    setMaximumSize(maxWidth, maxHeight);
    // Looked up through the context: show() passes no parent, so this widget does not belong to
    // the page's tree yet.
    const auto texts = zt_widgets::textsOf(context);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    auto* title = trackerText(texts->track_online_order(), "color: #161747; font-size: 17px; font-weight: 700;", this);
    title->setObjectName(QStringLiteral("trackerTitle"));
    header->addWidget(title, 1);
    auto* cross = zt_widgets::crossButton([this] { closeWithResult(); }, this);
    cross->setObjectName(QStringLiteral("trackerClose"));
    cross->setToolTip(QStringLiteral("Close"));
    header->addWidget(cross);
    column->addLayout(header);
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background: #E3E8EF;"));
    column->addWidget(divider);
    // Holds one content widget at a time, the one shown_ points to; render() replaces it.
    body_ = new QVBoxLayout();
    column->addLayout(body_, 1);

    cubit_ = new UnicommerceTrackerCubit({}, this);
    // Connected before the fetch starts, so no state change is missed. The direct render() call
    // fills the body for the state the cubit begins in, and only then is the record requested.
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &TrackerInfoDialog::render);
    render();
    cubit_->fetchTracker(order_.proformaInvoiceId);
}

void TrackerInfoDialog::render() {
    // Once closing has begun, a late answer must not rebuild the body or queue another opening.
    if (closing_) return;
    // Each branch returns QWidget*, spelled out on the lambda because std::visit needs one common
    // return type. States without a branch of their own end in the spinner.
    QWidget* next = std::visit(
        [this](const auto& s) -> QWidget* {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, UnicommerceTrackerLoaded>) {
                return buildEntries(s.data);
            } else if constexpr (std::is_same_v<S, UnicommerceTrackerError>) {
                return buildError(s.message);
            } else if constexpr (std::is_same_v<S, UnicommerceTrackerPdfGenerated>) {
                // An answer without a link opens nothing: it says so, with Retry.
                if (s.url.trimmed().isEmpty()) return buildError(QString::fromLatin1(kTrackerNoInvoiceLink));
                return buildPdfOpener(s.url);
            } else if constexpr (std::is_same_v<S, UnicommerceTrackerShippingLabelGenerated>) {
                // Closed once this frame is drawn.
                QTimer::singleShot(0, this, [this] { afterShippingLabel(); });
                // The spinner fills the body until the queued afterShippingLabel() closes the
                // dialog.
                return buildSpinner();
            } else {
                return buildSpinner();
            }
        },
        cubit_->state());
    // The old widget leaves the layout at once but is deleted from the event loop: a click on its
    // own Retry button or link may be what led here, and deleting it directly would destroy the
    // sender while its signal is still running.
    if (shown_) {
        body_->removeWidget(shown_);
        shown_->deleteLater();
    }
    shown_ = next;
    body_->addWidget(next, 1);
    // A child created after its parent became visible stays hidden until it is shown explicitly.
    next->show();
    // The box follows its content's height, within its bounds.
    if (zt_core::Navigator* navigator = zt_core::Navigator::of(this)) navigator->refit(this);
}

QWidget* TrackerInfoDialog::buildSpinner() {
    QWidget* spinner = zt_widgets::CommonStates::loading(this);
    spinner->setObjectName(QStringLiteral("trackerLoading"));
    spinner->setMinimumHeight(160);
    return spinner;
}

// Builds a centred message with a Retry button; both a failed request and a generated PDF without
// a link end here.
QWidget* TrackerInfoDialog::buildError(const QString& message) {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("trackerError"));
    auto* column = new QVBoxLayout(box);
    column->addStretch();
    auto* text = trackerText(message, "color: #D32F2F; font-size: 14px;", box);
    text->setObjectName(QStringLiteral("trackerErrorText"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* retry = new EnterPushButton(zt_widgets::textsOf(this)->retry(), box);
    retry->setObjectName(QStringLiteral("trackerRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    // Always the record again, also after a failed generation.
    connect(retry, &QPushButton::clicked, this, [this] { cubit_->fetchTracker(order_.proformaInvoiceId); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
    box->setMinimumHeight(160);
    // Focus has to wait until render() has put the box in the layout and shown it. With the button
    // as the timer's context, the call is dropped if the button is deleted first.
    QTimer::singleShot(0, retry, [retry] { retry->setFocus(); });
    return box;
}

// Building this widget has a side effect: it queues one opening of the link. Calling it twice for
// the same state would open the link twice.
QWidget* TrackerInfoDialog::buildPdfOpener(const QString& url) {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("trackerPdfOpener"));
    auto* column = new QVBoxLayout(box);
    auto* text = trackerText(zt_widgets::textsOf(this)->opening_pdf(), "color: #161747; font-size: 15px;", box);
    text->setObjectName(QStringLiteral("trackerOpeningPdf"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    box->setMinimumHeight(160);
    QPointer<TrackerInfoDialog> self(this);
    // The link is captured by value, since the parameter refers to the cubit's state, which may
    // have changed by the time the timer fires. The dialog stays open with its message.
    QTimer::singleShot(0, this, [self, url] {
        if (self) self->openUrl(url);
    });
    return box;
}

QWidget* TrackerInfoDialog::buildEntries(const zt_core::Json& record) {
    const auto texts = zt_widgets::textsOf(this);
    // Null, an array, a plain value and an empty object are treated alike: one centred line
    // instead of a list.
    if (!record.is_object() || record.empty()) {
        auto* none = trackerText(texts->no_tracking_info(), "color: #8A94A6; font-size: 14px;", this);
        none->setObjectName(QStringLiteral("trackerNoInfo"));
        none->setAlignment(Qt::AlignCenter);
        none->setMinimumHeight(160);
        return none;
    }
    // Remembered here because closeWithResult() reports it later, when the record is no longer at
    // hand.
    hasPackageCode_ = UnicommerceTrackerRecord::hasPackageCode(record);
    // Read once, so the rows of one list are judged by the same setting.
    const bool easyEcom = UnicommerceConfig::isEasyEcomEnabled();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("trackerEntries"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    auto* rows = new QWidget(scroll);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(10);
    for (auto it = record.begin(); it != record.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (UnicommerceTrackerRecord::isHidden(key)) continue;
        column->addWidget(buildRow(key, UnicommerceTrackerRecord::text(record, key),
                                   UnicommerceTrackerRecord::isPdfKey(key, easyEcom), rows));
    }
    // Takes the spare height, which keeps a few short rows together at the top.
    column->addStretch();
    scroll->setWidget(rows);
    // Title, divider and margins take about this much of the height.
    constexpr int kTrackerChrome = 90;
    // Measured at the box's inner width: wrapped keys make the plain hint too tall.
    constexpr int kTrackerInnerWidth = maxWidth - 40;
    // Key and value labels wrap, so the height depends on the width: 480 - 40 = 440, the 40 being
    // the left and right margins of 20. Content of 300 gives a minimum height of 300; content of
    // 900 is capped at 600 - 90 = 510 and scrolls.
    const int wanted = column->hasHeightForWidth() ? column->totalHeightForWidth(kTrackerInnerWidth)
                                                   : rows->sizeHint().height();
    scroll->setMinimumHeight(std::min(wanted, maxHeight - kTrackerChrome));
    return scroll;
}

// Lays out key and value at a stretch of 2 to 3. A document key gets a link, "Generate PDF" while
// its value is empty and "View PDF" once it has one; another key shows its text, or a dash when
// empty.
QWidget* TrackerInfoDialog::buildRow(const QString& key, const QString& value, bool pdfKey, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("trackerRow_") + key);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* name = trackerText(key + QStringLiteral(" : "), "color: #5B6475; font-size: 13px;", row);
    name->setObjectName(QStringLiteral("trackerKey"));
    line->addWidget(name, 2);
    if (pdfKey) {
        const auto texts = zt_widgets::textsOf(this);
        auto* link = trackerLink(value.isEmpty() ? texts->generate_pdf() : texts->view_pdf(), row);
        link->setObjectName(QStringLiteral("trackerLink_") + key);
        // Key and value are copied into the handler, because the click comes long after the
        // references passed in have ended.
        connect(link, &QPushButton::clicked, this, [this, key, value] { tapLink(key, value); });
        // The holder's stretch keeps the link as wide as its text; placed directly in the row, the
        // button would take clicks across the whole value column.
        auto* holder = new QWidget(row);
        auto* holderLine = new QHBoxLayout(holder);
        holderLine->setContentsMargins(0, 0, 0, 0);
        holderLine->addWidget(link);
        holderLine->addStretch();
        line->addWidget(holder, 3);
    } else {
        auto* shown = trackerText(value.isEmpty() ? QStringLiteral("—") : value,
                                  "color: #161747; font-size: 13px; font-weight: 600;", row);
        shown->setObjectName(QStringLiteral("trackerValue"));
        line->addWidget(shown, 3);
    }
    return row;
}

// Emptiness is tested first, so a shipping label key without a value asks for the label to be
// generated instead of opening the viewer on nothing.
void TrackerInfoDialog::tapLink(const QString& key, const QString& value) {
    if (value.isEmpty()) {
        triggerGeneration(key);
    } else if (key == QLatin1String("shippingLabelPdfLocation")) {
        openShippingLabel(value);
    } else {
        openUrl(value);
    }
}

// A refusal comes back at once and is shown over the dialog, which stays open. An accepted request
// says nothing here; its progress and outcome arrive as states in render().
void TrackerInfoDialog::triggerGeneration(const QString& key) {
    const auto texts = zt_widgets::textsOf(this);
    // Without a default branch, compilers can warn when a new refusal value is added and not
    // handled.
    switch (cubit_->triggerGeneration(key, order_.proformaInvoiceId, UnicommerceConfig::isEasyEcomEnabled())) {
        case UnicommerceTrackerRefusal::none:
        case UnicommerceTrackerRefusal::notLoaded: break;
        case UnicommerceTrackerRefusal::noPackageCode:
            zt_core::showSnackBar(this, texts->shipping_package_code_not_generated());
            break;
        case UnicommerceTrackerRefusal::noInvoiceCode:
            zt_core::showSnackBar(this, texts->invoice_code_not_generated());
            break;
        case UnicommerceTrackerRefusal::invoiceLabelNotAvailable:
            zt_core::showSnackBar(this, texts->invoice_label_not_available());
            break;
    }
}

void TrackerInfoDialog::openUrl(const QString& link) {
    // Links come from the server and the marketplace: only a web address the
    // system may open leaves the program, never a file, a script or a share.
    const std::optional<QUrl> url = UnicommerceTrackerRecord::openableLink(link);
    // The empty optional is tested first, so the link is dereferenced only when it holds a value.
    // A rejected link and a failed opening give the same message.
    if (!url || !zt_core::PlatformFiles::instance().openUrl(*url)) {
        zt_core::showSnackBar(this, kTrackerLinkRefused);
    }
}

void TrackerInfoDialog::openShippingLabel(const QString& link) {
    // Copied to a local because closing may destroy the dialog and its members with it. The
    // QPointer also turns null if the page itself goes away, and then the viewer is not opened.
    QPointer<QWidget> context = context_;
    closeWithResult();
    if (!context) return;
    zt_logging::runGuarded(ShippingLabelPdfPage::navigate(context, link), kTrackerTag);
}

// Runs from the timer set in render(). The success message goes to the page behind, since one
// attached to the closing dialog would vanish with it.
void TrackerInfoDialog::afterShippingLabel() {
    QPointer<QWidget> context = context_;
    closeWithResult();
    if (context) {
        zt_core::SnackBarOptions options;
        options.alertType = zt_core::AlertType::success;
        zt_core::showSnackBar(context, zt_widgets::textsOf(context)->shipping_label_generated(), options);
    }
}

void TrackerInfoDialog::closeWithResult() {
    // The cross, a label link and the queued afterShippingLabel() can each ask to close. Without
    // this guard, a cross click just before the timer fires would pop twice, and the second pop
    // could take the page behind.
    if (closing_) return;
    // Set before the pop, so a render() triggered while closing returns early.
    closing_ = true;
    zt_core::AppNavigator::pop(this, QVariant(hasPackageCode_));
}

}  // namespace rodi
