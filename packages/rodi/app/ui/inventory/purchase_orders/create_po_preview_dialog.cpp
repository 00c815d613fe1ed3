/*
 * Builds the preview once, in the constructor, from the cart lines and the order mode it was
 * given: a title, a scrolling middle with the details card and the items card, and a row of two
 * buttons. Nothing here refreshes the cards afterwards, so they show the order as it stood on
 * opening. The confirm button and Enter both end in confirmNow(), while Cancel only pops the
 * dialog. show() opens the box through AppNavigator and waits until it has closed.
 */
#include "rodi/app/ui/inventory/purchase_orders/create_po_preview_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/domain/inventory/purchase_orders/create_purchase_order_form_rules.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/plain_text_label.h"
#include "zt_widgets/textfields/multi_email_field.h"

namespace rodi {

namespace {

const QString kCaption = QStringLiteral("color: #1F2937; font-size: 16px; font-weight: 700;");
const QString kLabel = QStringLiteral("color: #6B7280; font-size: 14px;");
const QString kValue = QStringLiteral("color: #111827; font-size: 14px; font-weight: 600;");

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E5E7EB;"));
    return line;
}

// The style rule names the box by its object name, for instance QFrame#createPoItems. Labels and
// dividers are QFrames too, so a plain QFrame rule would give each of them the border and the
// round corners. The name set on the box and the one in the rule must stay the same.
QFrame* card(QWidget* parent, const QString& name) {
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    box->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }")
                           .arg(name));
    return box;
}

// One label and its value; the label sits in a column 160 wide.
QWidget* detailRow(const QString& label, const std::optional<QString>& value, const QString& name, QWidget* parent) {
    // The row's object name is also the stem for its parts: createPoRowVendor gives
    // createPoRowVendorLabel and createPoRowVendorValue. A missing value is passed on to
    // previewValue(), which decides the text, so the row appears even when the field was left out.
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(8);
    QLabel* caption = zt_widgets::plainStyledLabel(label, kLabel, row, name + QStringLiteral("Label"));
    caption->setFixedWidth(160);
    line->addWidget(caption, 0, Qt::AlignTop);
    // The back office's and the user's texts, shown as they are.
    QLabel* shown = zt_widgets::plainStyledLabel(previewValue(value), kValue, row, name + QStringLiteral("Value"));
    shown->setWordWrap(true);
    line->addWidget(shown, 1);
    return row;
}

// The recipients as the request carries them ("a@b.in,c@d.in") are read by
// a person with a space after each comma, where a narrow row may also wrap.
std::optional<QString> shownRecipients(const std::optional<QString>& joined) {
    // No recipients stay "no value" rather than an empty text, so the row treats them like any
    // other missing field.
    if (!joined) return std::nullopt;
    return zt_widgets::MultiEmailTextField::parseEmails(*joined).join(QStringLiteral(", "));
}

}  // namespace

// The arguments are moved into the members before the body runs, and the card builders read only
// the members; the parameters are already emptied here.
CreatePoPreviewDialog::CreatePoPreviewDialog(std::vector<zt_core::CartItem> cartItems, CreatePurchaseOrderMode mode,
                                             std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent), cartItems_(std::move(cartItems)), mode_(std::move(mode)), onConfirm_(std::move(onConfirm)) {
    setObjectName(QStringLiteral("createPoPreviewDialog"));
    // A QWidget subclass paints its style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#createPoPreviewDialog { background: #F9FAFB; border-radius: 16px; }"));
    setFixedSize(kWidth, kHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    column->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("Purchase Order Preview"),
                                                   QStringLiteral("color: #111827; font-size: 20px; font-weight: 800;"),
                                                   this, QStringLiteral("createPoPreviewTitle")));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("createPoPreviewScroll"));
    // The content follows the viewport's width, so long names and notes wrap instead of running
    // out to the side, where no scroll bar would reach them.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cards lie on the dialog's own background, not the viewport's grey.
    scroll->setStyleSheet(QStringLiteral("QScrollArea#createPoPreviewScroll { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* middle = new QWidget(scroll);
    // This rule has no selector and so reaches the widgets inside as well. The cards stay white
    // and the dividers grey because a widget's own style sheet outranks one inherited from its
    // parent.
    middle->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* cards = new QVBoxLayout(middle);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(14);
    // Both cards are created with the dialog as parent; adding them to this layout hands them over
    // to the scrolled widget.
    cards->addWidget(_buildBasicDetailsCard());
    cards->addWidget(_buildItemsCard());
    // Takes up the spare height, so a short order keeps its cards at the top instead of stretching
    // them.
    cards->addStretch(1);
    scroll->setWidget(middle);
    column->addWidget(scroll, 1);
    column->addWidget(_buildActionButtons());
}

QWidget* CreatePoPreviewDialog::_buildBasicDetailsCard() {
    QFrame* box = card(this, QStringLiteral("createPoBasicDetails"));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(16, 14, 16, 14);
    rows->setSpacing(2);
    rows->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("Basic Details"), kCaption, box,
                                                 QStringLiteral("createPoBasicDetailsCaption")));
    rows->addSpacing(6);
    rows->addWidget(divider(box));
    rows->addSpacing(6);
    // Only an existing order has an id to show; a new one starts with its destination.
    if (mode_.isUpdate) {
        rows->addWidget(detailRow(QStringLiteral("Purchase Order Id"), mode_.purchaseOrderId,
                                  QStringLiteral("createPoRowId"), box));
    }
    const std::optional<QString> vendor = mode_.vendor ? std::optional<QString>(mode_.vendor->vendorName) : std::nullopt;
    // The order of this table is the order on screen. Each entry holds a label, an optional value
    // and the object name of its row, so a new header field needs just one more entry.
    const struct {
        const char* label;
        std::optional<QString> value;
        const char* name;
    } shown[] = {
        {"Destination", mode_.destination.name, "createPoRowDestination"},
        {"Vendor", vendor, "createPoRowVendor"},
        {"Invoice Date", previewDate(mode_.invoiceDate), "createPoRowInvoiceDate"},
        {"Delivery Date", previewDate(mode_.expectedDeliveryDate), "createPoRowDeliveryDate"},
        {"Shipment Mode", mode_.shipmentMode, "createPoRowShipmentMode"},
        {"Invoice Number", mode_.invoiceNumber, "createPoRowInvoiceNumber"},
        {"Emails", shownRecipients(mode_.emails), "createPoRowEmails"},
        {"Notes", mode_.notes, "createPoRowNotes"},
        {"Terms & Conditions", mode_.termsAndConditions, "createPoRowTerms"},
    };
    for (const auto& row : shown) {
        rows->addWidget(detailRow(QString::fromUtf8(row.label), row.value, QString::fromLatin1(row.name), box));
    }
    return box;
}

QWidget* CreatePoPreviewDialog::_buildItemsCard() {
    QFrame* box = card(this, QStringLiteral("createPoItems"));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(16, 14, 16, 14);
    rows->setSpacing(0);
    auto* heading = new QHBoxLayout;
    heading->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("Item(s)"), kCaption, box,
                                                    QStringLiteral("createPoItemsCaption")),
                       1);
    heading->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("Qty"), kCaption, box,
                                                    QStringLiteral("createPoItemsQty")));
    rows->addLayout(heading);
    rows->addSpacing(6);
    rows->addWidget(divider(box));
    int index = 0;
    for (const zt_core::CartItem& line : cartItems_) {
        // The heading has its own divider, so the first line gets none: three lines have two
        // dividers between them. An empty cart leaves the heading alone.
        if (index > 0) rows->addWidget(divider(box));
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 6, 0, 6);
        // Names count from zero by position in the cart, so the first line's labels are
        // createPoItem0Name and createPoItem0Qty.
        const QString name = QStringLiteral("createPoItem%1").arg(index);
        QLabel* title = zt_widgets::plainStyledLabel(line.name, kValue, box, name + QStringLiteral("Name"));
        title->setWordWrap(true);
        row->addWidget(title, 1);
        row->addWidget(zt_widgets::plainStyledLabel(previewQuantity(line.qty), kValue, box, name + QStringLiteral("Qty")));
        rows->addLayout(row);
        ++index;
    }
    return box;
}

QWidget* CreatePoPreviewDialog::_buildActionButtons() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Popping without touching onConfirm_ is what makes this a cancel; the callback is dropped
    // together with the dialog.
    auto* cancel = new zt_widgets::PrimaryOutlineButton(QStringLiteral("Cancel"),
                                                        [this] { zt_core::AppNavigator::pop(this); }, {}, box);
    cancel->setObjectName(QStringLiteral("createPoCancel"));
    cancel_ = cancel;
    // The mode changes only the caption. Whether the order is created or updated is up to the
    // callback.
    auto* confirm = new zt_widgets::PrimaryFilledButton(
        mode_.isUpdate ? QStringLiteral("Update Purchase Order") : QStringLiteral("Create Purchase Order"),
        [this] { confirmNow(); }, {}, box);
    confirm->setObjectName(QStringLiteral("createPoConfirm"));
    confirm_ = confirm;
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    return box;
}

void CreatePoPreviewDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The focus is set at every show, after the base class has handled the event.
    if (confirm_) confirm_->setFocus(Qt::OtherFocusReason);
}

void CreatePoPreviewDialog::keyPressEvent(QKeyEvent* event) {
    // Return is the main key and Enter the one on the number pad. They arrive here when the
    // focused child leaves them unhandled. Only focus on Cancel cancels; with the focus anywhere
    // else, or nowhere, the order is confirmed.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (cancel_ && cancel_->hasFocus()) {
            zt_core::AppNavigator::pop(this);
        } else {
            confirmNow();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

// Taking the callback out of the member leaves it empty, so a second press finds nothing to call.
// The local copy also keeps the callback alive should the pop destroy the dialog, which is why no
// member is used after the pop.
void CreatePoPreviewDialog::confirmNow() {
    // Closes first: the callback opens the progress of the order it sends.
    auto action = std::exchange(onConfirm_, nullptr);
    zt_core::AppNavigator::pop(this);
    if (action) action();
}

QCoro::Task<void> CreatePoPreviewDialog::show(QWidget* context, std::vector<zt_core::CartItem> cartItems,
                                              CreatePurchaseOrderMode mode, std::function<void()> onConfirm) {
    // The task ends alike after confirming and cancelling and carries no result; only the callback
    // tells the caller that the order was confirmed.
    auto* view = new CreatePoPreviewDialog(std::move(cartItems), std::move(mode), std::move(onConfirm));
    auto closed = zt_core::AppNavigator::showDialog(context, view, true, kWidth);
    co_await std::move(closed);
}

}  // namespace rodi
