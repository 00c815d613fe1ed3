/*
 * Builds the widgets that show proforma invoices: a list tile, a tile for one invoice line, and a
 * detail body with delete, print and billing actions. The helpers in the unnamed namespace supply
 * rows, cards, prices and status chips, so the tiles and the body share one look. The body works
 * on its own copy of the invoice. A confirmed delete leaves through a callback, and the state of
 * the shared delete cubit comes back to dim or free the action bar. Printing and billing run as
 * coroutines, each with a flag against a second start, and check a QPointer before touching the
 * body again.
 */
#include "rodi/app/ui/sales_documents/proforma/proforma_elements.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/config/page_openers.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/sales_documents/proforma/invoice_summary_card.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/sales_documents/proforma/proforma_detail_rules.h"
#include "rodi/domain/sales_documents/proforma_invoices.h"
#include "rodi/domain/sales_documents/sales_order/sales_status_rules.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/dialog_keys.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

using sales_elements::kInk;
using sales_elements::kMuted;
using sales_elements::plainTextLabel;

namespace {

// Tag given to runGuarded for the print and billing tasks, which rethrow their failures to it.
const QString kProformaDetailTag = QStringLiteral("ProformaDetail");
const QColor kProformaDiscountGreen{0xFF16A34Au};
const QColor kProformaSelectedBorder{0xFF03A9F4u};

// The label's font is copied after the options have been applied and only its weight is changed,
// so the rest of the font stays as the wrapper set it up.
zt_widgets::PriceTextWrapper* proformaBoldPrice(double value, const QColor& colour, double size, const QString& prefix,
                                        const QString& name, QWidget* parent) {
    zt_widgets::PriceTextOptions look;
    look.amountColor = colour;
    look.fontSize = size;
    look.pricePrefix = prefix;
    auto* price = new zt_widgets::PriceTextWrapper(value, look, parent);
    price->setObjectName(name);
    QFont bold = price->priceText()->font();
    bold.setBold(true);
    price->priceText()->setFont(bold);
    return price;
}

// A dotted rule between two lines of an invoice.
QFrame* proformaDottedRule(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setObjectName(QStringLiteral("proformaLineRule"));
    // The frame shows nothing but its top border, so one pixel of height is enough, and fixing it
    // keeps the layout from stretching the rule.
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("QFrame#proformaLineRule { border-top: 1px dotted #C4C7D0; }"));
    return rule;
}


// Used for the price breakup, where figures line up with two decimals: 12.5 reads 12.50. The tiles
// show their prices through PriceTextWrapper instead.
QString proformaAmountText(double value) { return QString::fromStdString(zt_core::toStringAsFixed(value, 2)); }

// The row joins the column before it is filled, so the column owns it and widgets added later are
// reparented to the widget that carries the column. Call it with a column that is already
// installed on a widget.
QHBoxLayout* proformaRowOf(QVBoxLayout* column) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    column->addLayout(row);
    return row;
}

// Pending invoices in the pending colour, every other status as done.
SalesStatusChip* proformaStatusChipOf(const QString& status, QWidget* parent) {
    // A status that is empty or holds just spaces counts as PENDING. Other statuses go through
    // statusText first, and the colour below is chosen from that shown text, not from the raw
    // status.
    const QString shown =
        status.trimmed().isEmpty() ? QStringLiteral("PENDING") : ProformaDetailRules::statusText(status);
    // The test is for a part of the text, whatever its case, so a shown "Pending approval" would
    // take the pending colour as well.
    const bool pending = shown.toUpper().contains(QStringLiteral("PENDING"));
    auto* chip = new SalesStatusChip(shown, pending ? sales_colours::kPartial : sales_colours::kDone,
                                     kSalesChipFontSize, parent);
    chip->setObjectName(QStringLiteral("proformaStatusChip"));
    return chip;
}

// Returns the panel and hands its layout back through `column`, whose earlier value is
// overwritten. The parent owns the panel and the panel owns the layout, so callers just add to
// `column` and delete neither.
QWidget* proformaCard(QVBoxLayout*& column, QWidget* parent, const QString& name) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one frame. QLabel is itself a QFrame, so a bare "QFrame" rule would
    // draw the same border and corners around the labels inside the card.
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }")
                            .arg(name));
    column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    return card;
}

}  // namespace

// The tile is filled once from its arguments and has no setters, so a change of invoice or of
// selection calls for a new tile. The summary is read here and only its number is kept, for
// finding the tile again after a redraw.
ProformaInvoiceSummaryTile::ProformaInvoiceSummaryTile(const zt_core::PISummary& summary, int lineCount,
                                                       const QString& customerSummary, std::function<void()> onTap,
                                                       bool selected, QWidget* parent)
    : SalesTapCard(QStringLiteral("proformaInvoiceTile"), std::move(onTap), parent),
      id_(summary.proformaInvoiceID),
      selected_(selected) {
    // The :focus rule is the more specific of the two, so a focused tile shows the theme colour
    // even when it is also the selected one. Without it, keyboard users could not tell the focus
    // from the selection.
    setStyleSheet(QStringLiteral("QFrame#proformaInvoiceTile { background: white; border: %1; border-radius: 12px; }"
                                 "QFrame#proformaInvoiceTile:focus { border: 2px solid %2; }")
                      .arg(selected ? QStringLiteral("2px solid ") + zt_widgets::cssColor(kProformaSelectedBorder)
                                    : QStringLiteral("1px solid #E5E7EB"),
                           zt_widgets::cssColor(zt_widgets::themePrimary())));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);

    QHBoxLayout* top = proformaRowOf(column);
    auto* left = new QVBoxLayout();
    left->setSpacing(4);
    QLabel* id = plainTextLabel(summary.proformaInvoiceID, kInk, 700, 14, this);
    id->setObjectName(QStringLiteral("proformaTileId"));
    left->addWidget(id);
    QLabel* lines = plainTextLabel(ProformaDetailRules::itemCountText(lineCount), kMuted, 400, 12, this);
    lines->setObjectName(QStringLiteral("proformaTileLines"));
    left->addWidget(lines);
    // With no customers to show the label is not made at all, and customer() returns null; callers
    // must allow for that.
    if (!customerSummary.trimmed().isEmpty()) {
        // One line: a long list of customers is cut, never wrapped.
        customer_ = plainTextLabel(QString(), kMuted, 400, 12, this);
        customer_->setObjectName(QStringLiteral("proformaTileCustomer"));
        customer_->setToolTip(customerSummary);
        customer_->setMinimumWidth(1);
        // Ignored drops the text's own width from the layout's reckoning, so a long customer list
        // cannot push the tile wider or squeeze out the date column.
        customer_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The text is cut here once, at 360 pixels, and not again on resize; the tooltip set above
        // still holds the full list.
        customer_->setText(customer_->fontMetrics().elidedText(customerSummary, Qt::ElideRight, 360));
        left->addWidget(customer_);
    }
    top->addLayout(left, 1);
    auto* right = new QVBoxLayout();
    right->setSpacing(4);
    // Both labels below are added whatever creationTime returns, so an invoice without a time
    // keeps the same layout, with blank labels in it.
    const ProformaDetailRules::CreationTime created = ProformaDetailRules::creationTime(summary.PICreationTimeLocal);
    QLabel* date = plainTextLabel(created.date, kMuted, 400, 12, this);
    date->setObjectName(QStringLiteral("proformaTileDate"));
    date->setAlignment(Qt::AlignRight);
    right->addWidget(date);
    QLabel* time = plainTextLabel(created.time, kMuted, 400, 12, this);
    time->setObjectName(QStringLiteral("proformaTileTime"));
    time->setAlignment(Qt::AlignRight);
    right->addWidget(time);
    right->addStretch(1);
    top->addLayout(right);

    QHBoxLayout* bottom = proformaRowOf(column);
    // The amount before rounding: a gross bill of 105.00 with a rounding of 0.40 shows 104.60
    // here.
    amount_ = proformaBoldPrice(summary.grossBill - summary.rounding, kInk, 14, QString(), QStringLiteral("proformaTileAmount"), this);
    bottom->addWidget(amount_);
    bottom->addStretch(1);
    bottom->addWidget(proformaStatusChipOf(summary.status, this));
}

// `price` and `discount` are shown as they come, with no arithmetic here: the caller passes
// figures for the whole line, not for one unit.
ProductItemTile::ProductItemTile(const QString& name, double quantity, double price, double discount, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("productItemTile"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(4);
    QHBoxLayout* first = proformaRowOf(column);
    name_ = plainTextLabel(QString(), kInk, 700, 13, this);
    name_->setObjectName(QStringLiteral("productItemName"));
    // The tooltip is also where the full name is stored: resizeEvent cuts the shown text from it.
    // Changing the tooltip therefore changes the name on the next resize.
    name_->setToolTip(name);
    name_->setMinimumWidth(1);
    // The label's width must not depend on its text, because the text is cut to that width.
    // Otherwise a name once shortened would ask for less room and might not grow back when the
    // panel widens.
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name_->setText(name);
    first->addWidget(name_, 1);
    first->addWidget(proformaBoldPrice(price, kInk, 13, QString(), QStringLiteral("productItemPrice"), this));
    QHBoxLayout* second = proformaRowOf(column);
    quantity_ = plainTextLabel(ProformaDetailRules::quantityText(quantity), kMuted, 400, 12, this);
    quantity_->setObjectName(QStringLiteral("productItemQuantity"));
    second->addWidget(quantity_, 1);
    // A discount of zero or below adds no label, and discount() then returns null.
    if (discount > 0) {
        discount_ = new zt_widgets::PriceTextWrapper(discount, zt_widgets::PriceTextOptions{false, kProformaDiscountGreen, 12,
                                                                                            QStringLiteral("Discount ")},
                                                     this);
        discount_->setObjectName(QStringLiteral("productItemDiscount"));
        second->addWidget(discount_);
    }
}

void ProductItemTile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // One line cut with an ellipsis at whatever width the panel gives.
    const QString full = name_->toolTip();
    // Cutting starts from the full name each time, never from the text already cut, so a wider
    // tile gets its letters back. The lower bound of 1 covers a label that has no width yet.
    name_->setText(name_->fontMetrics().elidedText(full, Qt::ElideRight, std::max(1, name_->width())));
}

// One opener shared by every body in the process, made on first use. It is returned by reference
// so that assigning to it replaces it, and runBilling looks it up at each press, so bodies that
// already exist follow the change.
ProformaDetailBody::BillingOpener& ProformaDetailBody::billingOpener() {
    static BillingOpener opener = [](QWidget* context, std::shared_ptr<const BillingParam> param) {
        return openBillingPage(context, std::move(param));
    };
    return opener;
}

// `deletes` may be null, in which case the bar is never dimmed by a delete. It is held through a
// QPointer and not owned. The invoice is moved into proforma_, so the code below must read the
// member and not the emptied argument.
ProformaDetailBody::ProformaDetailBody(ProformaData proforma, std::function<void(const QString&)> onDelete,
                                       DeleteProformaInvoiceCubit* deletes, QWidget* parent)
    : QWidget(parent), proforma_(std::move(proforma)), onDelete_(std::move(onDelete)), deletes_(deletes) {
    setObjectName(QStringLiteral("proformaDetailBody"));
    const zt_core::PISummary& s = proforma_.summary;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("proformaDetailContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* header = new zt_widgets::BottomSheetHeader(QStringLiteral("Proforma Invoice Details"), QString(), {}, false,
                                                     content);
    header->setObjectName(QStringLiteral("proformaDetailHeader"));
    column->addWidget(header);

    InvoiceSummaryCard::Data card;
    card.invoiceId = s.proformaInvoiceID;
    card.itemCount = static_cast<int>(proforma_.items.size());
    card.amount = s.grossBill;
    card.status = ProformaDetailRules::statusText(s.status);
    card.invoiceDate = s.posDate;
    card.customerName = ProformaDetailRules::customerName(proforma_);
    card.customerPhone = ProformaDetailRules::customerPhone(proforma_);
    card.showAmount = false;
    // The card asks for its customer part through this callback. It captures nothing, so it does
    // not matter how long the card keeps it, and it turns off the customer card's own actions,
    // since the invoice is only displayed here.
    card.customerBlock = [](const QString& name, const QString& phone, QWidget* parent) -> QWidget* {
        cart::CustomerDetailCard::Options options;
        options.customerName = name;
        options.customerPhone = phone;
        options.showActions = false;
        return new cart::CustomerDetailCard(options, parent);
    };
    card_ = new InvoiceSummaryCard(std::move(card), content);
    column->addWidget(card_);

    // The lines and the price breakup on one white panel.
    QVBoxLayout* lines = nullptr;
    // Sets `lines` as well, so nothing may be added to it before this call. Widgets made below
    // with `content` as parent move to the card once its layout takes them in.
    column->addWidget(proformaCard(lines, content, QStringLiteral("proformaLinesCard")));
    for (std::size_t i = 0; i < proforma_.items.size(); ++i) {
        const zt_core::PIDetail& line = proforma_.items[i];
        // A rule goes between two lines and one more follows the last, ahead of the breakup: three
        // lines give two rules plus one, and an invoice without lines gives none.
        if (i > 0) lines->addWidget(proformaDottedRule(content));
        const zt_core::AmountDetail amounts = line.amountDetail();
        lines->addWidget(new ProductItemTile(ProformaDetailRules::lineName(line), line.quantityOrdered, amounts.total(),
                                             amounts.totalDiscount(), content));
    }
    if (!proforma_.items.empty()) lines->addWidget(proformaDottedRule(content));
    auto* breakupBox = new QWidget(content);
    breakupBox->setObjectName(QStringLiteral("proformaBreakupCard"));
    auto* breakup = new QVBoxLayout(breakupBox);
    breakup->setContentsMargins(0, 4, 0, 0);
    breakup->setSpacing(6);
    lines->addWidget(breakupBox);
    const zt_core::AmountDetail& a = proforma_.amountDetail;
    // Captures by reference, which is fine because it is called just within this constructor. The
    // strong form is for the Total and is the one that names its figure, so a second strong row
    // would repeat that object name.
    const auto addRow = [&](const QString& label, double value, bool strong) {
        QHBoxLayout* row = proformaRowOf(breakup);
        row->addWidget(plainTextLabel(label, strong ? kInk : kMuted, strong ? 700 : 400, strong ? 14 : 13, content), 1);
        QLabel* figure = plainTextLabel(proformaAmountText(value), kInk, strong ? 700 : 500, strong ? 14 : 13, content);
        if (strong) figure->setObjectName(QStringLiteral("proformaBreakupTotal"));
        row->addWidget(figure);
    };
    addRow(QStringLiteral("Subtotal"), a.subtotal(), false);
    // Rows that carry nothing are left out: discount and charges when they are zero, and rounding
    // when it is under half a hundredth, where two decimals would show 0.00. A rounding of 0.004
    // is hidden, while 0.01 and -0.30 are shown. The discount is negated to read as a deduction,
    // so 12 shows as -12.00.
    if (a.totalDiscount() != 0) addRow(QStringLiteral("Discount"), -a.totalDiscount(), false);
    if (a.totalCharge() != 0) addRow(QStringLiteral("Charges"), a.totalCharge(), false);
    addRow(QStringLiteral("Tax"), a.totalTax(), false);
    // The breakup rebuilt from the lines rounds every line and the whole to
    // whole numbers, while the office keeps the invoice at its "grossBill"
    // with its own "rounding", which the summary card shows: the Total and
    // the rounding are the office's, so one invoice never shows two totals.
    if (std::abs(s.rounding) >= 0.005) addRow(QStringLiteral("Rounding"), s.rounding, false);
    addRow(QStringLiteral("Total"), s.grossBill, true);
    column->addStretch(1);

    // The actions.
    actions_ = new QWidget(this);
    // The bar is a child of the body and not of the scrolled content, so the actions stay in view
    // however many lines the invoice has.
    actions_->setObjectName(QStringLiteral("proformaActions"));
    actions_->setAttribute(Qt::WA_StyledBackground);
    actions_->setStyleSheet(QStringLiteral("QWidget#proformaActions { background: white; }"));
    auto* actionRow = new QHBoxLayout(actions_);
    actionRow->setContentsMargins(16, 10, 16, 12);
    actionRow->setSpacing(10);
    // The button callbacks capture plain `this`, since the buttons are children of the body and go
    // with it. The dialog and the tasks can outlast the body and use a QPointer instead.
    delete_ = zt_widgets::deleteCartButton([this] { askDelete(); }, actions_);
    delete_->setObjectName(QStringLiteral("proformaDelete"));
    delete_->setAccessibleName(QStringLiteral("Delete"));
    actionRow->addWidget(delete_);
    zt_widgets::ZtIconButton::Look printLook;
    printLook.fill = QColor(0xFFF0F9FFu);
    printLook.iconName = QStringLiteral("print");
    printLook.iconColor = zt_widgets::themePrimary();
    print_ = new zt_widgets::ZtIconButton(printLook, [this] {
        zt_logging::runGuarded(print(), kProformaDetailTag);
    }, actions_);
    print_->setObjectName(QStringLiteral("proformaPrint"));
    print_->setAccessibleName(QStringLiteral("Print"));
    actionRow->addWidget(print_);
    process_ = zt_widgets::makeZtButton(QStringLiteral("Process Order"), zt_widgets::ButtonStyleZt::outline,
                                        [this] { openBilling(false); }, {}, actions_);
    process_->setObjectName(QStringLiteral("proformaProcess"));
    actionRow->addWidget(process_, 1);
    settle_ = zt_widgets::makeZtButton(QStringLiteral("Settle Order"), zt_widgets::ButtonStyleZt::filled,
                                       [this] { openBilling(true); }, {}, actions_);
    settle_->setObjectName(QStringLiteral("proformaSettle"));
    actionRow->addWidget(settle_, 1);
    // StrongFocus lets both Tab and a click bring the focus to a button, which the key handling
    // below depends on.
    for (QPushButton* b : {delete_, print_, process_, settle_}) b->setFocusPolicy(Qt::StrongFocus);
    // Enter presses the focused action, as Space does.
    zt_widgets::DialogKeys::install(actions_, {});
    outer->addWidget(actions_);

    if (deletes_) connect(deletes_, &zt_core::StateNotifier::stateChanged, this, &ProformaDetailBody::followDeleteState);
    // Called once by hand because the cubit may already be deleting: a body built in the middle of
    // a delete must start out dimmed, without waiting for the next change.
    followDeleteState();
}

// The bar's enabled state is the one record of whether actions may run. It also reads false when a
// parent of the body is disabled.
bool ProformaDetailBody::actionsEnabled() const { return actions_->isEnabled(); }

// The QPointer turns null by itself when the print job destroys its holder.
GetPrinterCubit* ProformaDetailBody::printerHolder() const { return printers_.data(); }

void ProformaDetailBody::askDelete() {
    if (!actionsEnabled()) return;
    QPointer<ProformaDetailBody> self(this);
    zt_widgets::ConfirmDialog::open(this, QStringLiteral("Delete"),
                                    QStringLiteral("Are you sure you want to delete Proforma Invoice?"), [self] {
                                        // Checked again because time passes while the dialog is
                                        // open: the body may have been replaced, or another delete
                                        // may have started. Either way the confirmation is
                                        // dropped.
                                        if (self && self->actionsEnabled() && self->onDelete_) {
                                            self->onDelete_(self->proforma_.summary.proformaInvoiceID);
                                        }
                                    }, {QString(), QStringLiteral("Confirm")});
}

void ProformaDetailBody::followDeleteState() {
    bool busy = false;
    if (deletes_) {
        const DeleteProformaInvoiceState& state = deletes_->state();
        // Loading blocks the bar whichever invoice is being deleted, but a finished delete blocks
        // it only for its own. While B is deleted, the body of A is dimmed and then freed; the
        // body of B stays dimmed. In other states, an error among them, the bar is enabled.
        if (std::holds_alternative<DeleteProformaInvoicesLoading>(state)) busy = true;
        if (const auto* deleted = std::get_if<ProformaInvoiceDeleted>(&state)) {
            busy = deleted->proformaInvoiceId == proforma_.summary.proformaInvoiceID;
        }
    }
    // Disabled, the bar's buttons take neither taps nor keys nor the focus.
    actions_->setEnabled(!busy);
    if (busy) {
        // The widget owns its effect and deletes the former one when a new one is set, so repeated
        // busy states do not pile up effects. Setting null below removes it.
        auto* dim = new QGraphicsOpacityEffect(actions_);
        dim->setOpacity(0.6);
        actions_->setGraphicsEffect(dim);
    } else {
        actions_->setGraphicsEffect(nullptr);
    }
}

void ProformaDetailBody::openBilling(bool settle) {
    // A double click or a second Enter before the billing screen is in
    // front would open a second one over it.
    if (billingOpen_ || !actionsEnabled()) return;
    billingOpen_ = true;
    // The flag is set before the task starts, since the task may run for a while before it first
    // waits.
    zt_logging::runGuarded(runBilling(settle), kProformaDetailTag);
}

QCoro::Task<void> ProformaDetailBody::runBilling(bool settle) {
    // The body may be destroyed while the billing screen is open, so after the wait it is reached
    // through `self` and not `this`.
    QPointer<ProformaDetailBody> self(this);
    std::shared_ptr<const BillingParam> param = ProformaDetailRules::billingParam(proforma_, settle);
    std::exception_ptr failure;
    try {
        auto opening = billingOpener()(this, std::move(param));
        co_await std::move(opening);
    } catch (...) {
        // The failure is kept rather than thrown on at once, so that the flag below is cleared on
        // both paths; otherwise one failed opening would leave both billing buttons dead.
        failure = std::current_exception();
    }
    // Back from the billing screen the next press opens it again.
    if (self) self->billingOpen_ = false;
    // Hands the failure to runGuarded in openBilling.
    if (failure) std::rethrow_exception(failure);
}

QCoro::Task<void> ProformaDetailBody::print() {
    if (printing_ || !actionsEnabled()) co_return;
    // Set before the first wait, so a second press during the job returns at the check above.
    printing_ = true;
    QPointer<ProformaDetailBody> self(this);
    // A copy that lives in the coroutine, because the body and its proforma_ may be gone before
    // the job ends.
    const ProformaData proforma = proforma_;
    // A printer holder of this job's own, released when the job ends
    // whatever its outcome.
    auto printers = std::make_unique<GetPrinterCubit>(zt_core::CoreDependencyInjection::inject<PrinterUseCase>(),
                                                      zt_core::CoreDependencyInjection::inject<ReceiptSettingUseCase>());
    // Lets printerHolder() show the running job's holder without owning it; the unique_ptr in the
    // coroutine is the owner.
    printers_ = printers.get();
    GenericPrintResponse response;
    std::exception_ptr failure;
    std::optional<zt_core::ProformaPrintData> document;
    try {
        document = co_await OrderPrintDataHelper().getProformaPrintDataFromDetail(proforma);
    } catch (...) {
        // Without the session's store and chain nothing can be printed: the
        // cashier is told so, never left with a button that did nothing.
        failure = std::current_exception();
        // `document` stays empty on this path, so the printing step below is skipped and the
        // session error is what gets reported.
        response.errorType = tillprint::ErrorType::sessionError;
    }
    if (document) {
        try {
            // The helper works on the holder by reference. It ends with this block, before the
            // holder is destroyed.
            PrintHelper helper(*printers);
            response = co_await helper.printProforma(*document);
        } catch (...) {
            failure = std::current_exception();
            // The response starts afresh, so nothing from an earlier step is shown as the answer
            // of a print that threw.
            response = GenericPrintResponse{};
        }
    }
    printers.reset();
    if (self) {
        // Cleared before the message and the signal, so whoever handles printFinished finds
        // isPrinting() false and may print again.
        self->printing_ = false;
        PrinterErrorHelper::showPrinterErrorMessage(self, response);
        emit self->printFinished();
    }
    // Comes last, so a failed job has already reset the flag, told the user and sent printFinished
    // before the error reaches runGuarded.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace rodi

#include "moc_proforma_elements.cpp"
