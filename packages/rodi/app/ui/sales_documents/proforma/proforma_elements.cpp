#include "rodi/app/ui/sales_documents/proforma/proforma_elements.h"

#include <cmath>

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"
#include "rodi/domain/sales_documents/proforma_invoices.h"
#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "rodi/domain/sales_documents/sales_order/sales_status_rules.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

using sales_elements::kInk;
using sales_elements::kMuted;
using sales_elements::plainTextLabel;

namespace {

QString proformaAmountText(double value) { return QString::fromStdString(zt_core::toStringAsFixed(value, 2)); }

QString proformaLinesText(int count) {
    return count == 1 ? QStringLiteral("1 Item") : QStringLiteral("%1 Items").arg(count);
}

QHBoxLayout* proformaRowOf(QVBoxLayout* column) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    column->addLayout(row);
    return row;
}

// Pending invoices in the pending colour, every other status as done.
SalesStatusChip* proformaStatusChipOf(const QString& status, QWidget* parent) {
    // The back office's "PIST_" prefix says nothing to a cashier.
    QString shown = status.trimmed().isEmpty() ? QStringLiteral("PENDING") : status.trimmed();
    if (shown.startsWith(QStringLiteral("PIST_"))) shown = shown.mid(5);
    const bool pending = shown.toUpper().contains(QStringLiteral("PENDING"));
    auto* chip = new SalesStatusChip(shown, pending ? sales_colours::kPartial : sales_colours::kDone,
                                     kSalesChipFontSize, parent);
    chip->setObjectName(QStringLiteral("proformaStatusChip"));
    return chip;
}

QWidget* proformaCard(QVBoxLayout*& column, QWidget* parent, const QString& name) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }")
                            .arg(name));
    column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    return card;
}

}  // namespace

ProformaInvoiceSummaryTile::ProformaInvoiceSummaryTile(const zt_core::PISummary& summary, int lineCount,
                                                       const QString& customerSummary, std::function<void()> onTap,
                                                       bool selected, QWidget* parent)
    : SalesEntryCard(QStringLiteral("proformaInvoiceTile"), selected, std::move(onTap), parent),
      id_(summary.proformaInvoiceID) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);

    QHBoxLayout* first = proformaRowOf(column);
    QLabel* id = plainTextLabel(summary.proformaInvoiceID, kInk, 700, 14, this);
    id->setObjectName(QStringLiteral("proformaTileId"));
    first->addWidget(id, 1);
    QLabel* amount = plainTextLabel(proformaAmountText(summary.grossBill - summary.rounding), kInk, 600, 14, this);
    amount->setObjectName(QStringLiteral("proformaTileAmount"));
    first->addWidget(amount);

    QLabel* lines = plainTextLabel(proformaLinesText(lineCount), kMuted, 400, 12, this);
    lines->setObjectName(QStringLiteral("proformaTileLines"));
    column->addWidget(lines);
    if (!customerSummary.trimmed().isEmpty()) {
        // One line: a long list of customers is cut, never wrapped.
        customer_ = plainTextLabel(QString(), kMuted, 400, 12, this);
        customer_->setObjectName(QStringLiteral("proformaTileCustomer"));
        customer_->setToolTip(customerSummary);
        customer_->setMinimumWidth(1);
        customer_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        const QString elided = customer_->fontMetrics().elidedText(customerSummary, Qt::ElideRight, 360);
        customer_->setText(elided);
        column->addWidget(customer_);
    }

    QHBoxLayout* third = proformaRowOf(column);
    QLabel* time = plainTextLabel(SalesDetailFormat::dateTime(summary.PICreationTimeLocal), kMuted, 400, 12, this);
    time->setObjectName(QStringLiteral("proformaTileTime"));
    third->addWidget(time, 1);
    third->addWidget(proformaStatusChipOf(summary.status, this));
}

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
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    QLabel* header = plainTextLabel(QStringLiteral("Proforma Invoice Details"), kInk, 700, 17, content);
    header->setObjectName(QStringLiteral("proformaDetailHeader"));
    column->addWidget(header);

    // The summary card.
    QVBoxLayout* summary = nullptr;
    column->addWidget(proformaCard(summary, content, QStringLiteral("proformaSummaryCard")));
    QHBoxLayout* top = proformaRowOf(summary);
    QLabel* id = plainTextLabel(QStringLiteral("Invoice #") + s.proformaInvoiceID, kInk, 700, 15, content);
    id->setObjectName(QStringLiteral("proformaDetailId"));
    top->addWidget(id, 1);
    top->addWidget(proformaStatusChipOf(s.status, content));
    QHBoxLayout* second = proformaRowOf(summary);
    QLabel* count = plainTextLabel(proformaLinesText(static_cast<int>(proforma_.items.size())), kMuted, 400, 12, content);
    count->setObjectName(QStringLiteral("proformaDetailLines"));
    second->addWidget(count, 1);
    QLabel* gross = plainTextLabel(proformaAmountText(s.grossBill), kInk, 700, 16, content);
    gross->setObjectName(QStringLiteral("proformaDetailAmount"));
    second->addWidget(gross);
    if (!s.posDate.trimmed().isEmpty()) {
        QLabel* date = plainTextLabel(QStringLiteral("Date: ") + s.posDate, kMuted, 400, 12, content);
        date->setObjectName(QStringLiteral("proformaDetailDate"));
        summary->addWidget(date);
    }
    if (proforma_.customer) {
        const QString name = proforma_.customer->info.fullName().trimmed();
        const QString phone = proforma_.customer->info.phone.trimmed();
        if (!name.isEmpty() || !phone.isEmpty()) {
            QLabel* customer = plainTextLabel(name, kInk, 600, 13, content);
            customer->setObjectName(QStringLiteral("proformaDetailCustomer"));
            summary->addWidget(customer);
            if (!phone.isEmpty()) {
                QLabel* phoneLine = plainTextLabel(phone, kMuted, 400, 12, content);
                phoneLine->setObjectName(QStringLiteral("proformaDetailPhone"));
                summary->addWidget(phoneLine);
            }
        }
    }

    // The lines.
    QVBoxLayout* lines = nullptr;
    column->addWidget(proformaCard(lines, content, QStringLiteral("proformaLinesCard")));
    lines->addWidget(plainTextLabel(QStringLiteral("Items"), kInk, 700, 14, content));
    for (const zt_core::PIDetail& line : proforma_.items) {
        QHBoxLayout* row = proformaRowOf(lines);
        auto* left = new QVBoxLayout();
        left->setSpacing(2);
        QLabel* name = plainTextLabel(line.productName, kInk, 600, 13, content);
        name->setObjectName(QStringLiteral("proformaLineName"));
        name->setWordWrap(true);
        left->addWidget(name);
        const double quantity = line.quantityAccepted > 0 ? line.quantityAccepted : line.quantityOrdered;
        left->addWidget(plainTextLabel(zt_core::NumberFormatter::qty(quantity) +
                                           QStringLiteral(" × ") + proformaAmountText(line.productActualPrice),
                                       kMuted, 400, 12, content));
        row->addLayout(left, 1);
        QLabel* value = plainTextLabel(proformaAmountText(line.productValue), kInk, 600, 13, content);
        value->setObjectName(QStringLiteral("proformaLineValue"));
        row->addWidget(value, 0, Qt::AlignTop);
    }

    // The price breakup.
    QVBoxLayout* breakup = nullptr;
    column->addWidget(proformaCard(breakup, content, QStringLiteral("proformaBreakupCard")));
    const zt_core::AmountDetail& a = proforma_.amountDetail;
    const auto addRow = [&](const QString& label, double value, bool strong) {
        QHBoxLayout* row = proformaRowOf(breakup);
        row->addWidget(plainTextLabel(label, strong ? kInk : kMuted, strong ? 700 : 400, strong ? 14 : 13, content), 1);
        QLabel* figure = plainTextLabel(proformaAmountText(value), kInk, strong ? 700 : 500, strong ? 14 : 13, content);
        if (strong) figure->setObjectName(QStringLiteral("proformaBreakupTotal"));
        row->addWidget(figure);
    };
    addRow(QStringLiteral("Subtotal"), a.subtotal(), false);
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
    actions_->setObjectName(QStringLiteral("proformaActions"));
    auto* actionRow = new QHBoxLayout(actions_);
    actionRow->setContentsMargins(16, 10, 16, 12);
    actionRow->addStretch(1);
    delete_ = new QPushButton(QStringLiteral("Delete"), actions_);
    delete_->setObjectName(QStringLiteral("proformaDelete"));
    delete_->setMinimumSize(120, 44);
    delete_->setCursor(Qt::PointingHandCursor);
    delete_->setStyleSheet(QStringLiteral(
        "QPushButton#proformaDelete { color: #DC2626; background: white; border: 1px solid #DC2626; border-radius: 10px;"
        " font-weight: 600; padding: 0 18px; }"
        "QPushButton#proformaDelete:focus { border: 2px solid #2A6AB4; }"));
    connect(delete_, &QPushButton::clicked, this, &ProformaDetailBody::askDelete);
    actionRow->addWidget(delete_);
    outer->addWidget(actions_);

    if (deletes_) connect(deletes_, &zt_core::StateNotifier::stateChanged, this, &ProformaDetailBody::followDeleteState);
    followDeleteState();
}

bool ProformaDetailBody::actionsEnabled() const { return delete_->isEnabled(); }

void ProformaDetailBody::askDelete() {
    if (!actionsEnabled()) return;
    QPointer<ProformaDetailBody> self(this);
    zt_widgets::ConfirmDialog::open(this, QStringLiteral("Delete"),
                                    QStringLiteral("Are you sure you want to delete Proforma Invoice?"), [self] {
                                        if (self && self->actionsEnabled() && self->onDelete_) {
                                            self->onDelete_(self->proforma_.summary.proformaInvoiceID);
                                        }
                                    });
}

void ProformaDetailBody::followDeleteState() {
    bool busy = false;
    if (deletes_) {
        const DeleteProformaInvoiceState& state = deletes_->state();
        if (std::holds_alternative<DeleteProformaInvoicesLoading>(state)) busy = true;
        if (const auto* deleted = std::get_if<ProformaInvoiceDeleted>(&state)) {
            busy = deleted->proformaInvoiceId == proforma_.summary.proformaInvoiceID;
        }
    }
    delete_->setEnabled(!busy);
    if (busy) {
        auto* dim = new QGraphicsOpacityEffect(actions_);
        dim->setOpacity(0.6);
        actions_->setGraphicsEffect(dim);
    } else {
        actions_->setGraphicsEffect(nullptr);
    }
}

}  // namespace rodi

#include "moc_proforma_elements.cpp"
