/*
 * Builds the rows of an order's detail view: product lines, bundles that open and close, merged
 * payments and payment chips. The constructors read the order data once and turn it into labels
 * and prices; afterwards only a bundle's open state changes. Line totals, bundle amounts, quantity
 * texts, merged payments and reference lines come from OrderDetailFigures, so the widgets mainly
 * lay them out. A bundle reuses the single-line widget for its contents, with a flag that leaves
 * out the parts meant for a line standing alone. Qt parents own the widgets.
 */
#include "rodi/app/ui/orders/detail/order_detail_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/utils/display_payment_utils.h"
#include "zt_core/config/app_config.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/unit_utils.h"
#include "rodi/app/ui/orders/order_labels.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// Without a colour, amountColor stays empty and the choice is left to PriceTextWrapper. The name
// is read as Latin-1, so keep it to such characters.
zt_widgets::PriceTextWrapper* itemPrice(double amount, const char* name, double size, QWidget* parent,
                                        std::optional<QColor> colour = std::nullopt) {
    zt_widgets::PriceTextOptions options;
    options.fontSize = size;
    options.amountColor = colour;
    auto* price = new zt_widgets::PriceTextWrapper(amount, options, parent);
    price->setObjectName(QString::fromLatin1(name));
    return price;
}

QWidget* dottedDivider(QWidget* parent) { return new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(0xD0D5DD), parent); }

}  // namespace

OrderDetailSingleItem::OrderDetailSingleItem(const zt_core::OrderDetailItem& line, bool insideBundle, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("orderDetailSingleItem"));
    auto* column = new QVBoxLayout(this);
    // Lines in a bundle are indented by 12 to set them off from the bundle's own row, and they
    // drop the top margin.
    column->setContentsMargins(insideBundle ? 12 : 0, insideBundle ? 0 : 8, 0, 0);
    column->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    // Stretch 1 gives the name the spare width, which pushes the total to the right edge.
    nameRow->addWidget(orderLabel(line.productName, "orderDetailItemName",
                                 insideBundle ? QString() : QStringLiteral("font-weight: 600;"), this), 1);
    // The line's total at the right, beside the quantity at its unit price
    // below: a weighed line's price a kilogram is not what the line costs.
    if (!insideBundle) nameRow->addWidget(itemPrice(OrderDetailFigures::lineTotal(line), "orderDetailItemTotal", 16, this));
    column->addLayout(nameRow);
    // A price of 0 or less counts as none, and the whole row is left out.
    if (line.mrp > 0) {
        auto* mrpRow = new QHBoxLayout;
        mrpRow->addWidget(orderLabel(isRodiApp() ? QStringLiteral("MRP") : QStringLiteral("RRP"), "orderDetailItemMrpLabel",
                                    QStringLiteral("color: #667085;"), this));
        mrpRow->addWidget(itemPrice(line.mrp, "orderDetailItemMrp", 12, this));
        mrpRow->addStretch();
        column->addLayout(mrpRow);
    }
    // The list may be absent, so it is tested before it is dereferenced; an empty one adds no
    // rows.
    if (line.modifierArrayList) {
        for (const zt_core::ModifierOrderItemDto& modifier : *line.modifierArrayList) {
            auto* row = new QHBoxLayout;
            row->addWidget(orderLabel(QStringLiteral("+ ") + modifier.modifierName + QStringLiteral(" | "),
                                     "orderDetailModifier", QStringLiteral("color: #667085;"), this));
            row->addWidget(itemPrice(modifier.modifierPrice, "orderDetailModifierPrice", 12, this));
            row->addStretch();
            column->addLayout(row);
        }
    }
    auto* quantityRow = new QHBoxLayout;
    // With a quantity text of "1.5" and the unit "kg" the label reads "1.5 kg × "; with an empty
    // unit it reads "1.5 × ", without a double space.
    const QString unit = zt_core::UnitUtils::getUnitShortNameForPrint(line.displayUnitName);
    quantityRow->addWidget(orderLabel(OrderDetailFigures::quantityText(line.quantityOrdered) +
                                         (unit.isEmpty() ? QString() : QStringLiteral(" ") + unit) + QStringLiteral(" × "),
                                     "orderDetailItemQuantity", QStringLiteral("color: #344054;"), this));
    quantityRow->addWidget(itemPrice(line.productActualPrice, "orderDetailItemPrice", 12, this));
    quantityRow->addStretch();
    column->addLayout(quantityRow);
    // Inside a bundle the divider is left out, because the bundle draws one below all its lines.
    if (!insideBundle) column->addWidget(dottedDivider(this));
}

OrderDetailBundleItem::OrderDetailBundleItem(const zt_core::GroupedOrderDetailItem& group, int position, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("orderDetailBundleItem"));
    setProperty("position", position);
    // Computed once for both rows: total goes beside the name, and oneBundle goes after the
    // quantity as the price of a single bundle.
    const OrderDetailFigures::BundleAmounts amounts = OrderDetailFigures::bundleAmounts(group);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    // "Bundle" stands in only when there is no name at all; an empty name that is present is shown
    // as it is.
    nameRow->addWidget(orderLabel(group.bundleName.value_or(QStringLiteral("Bundle")), "orderDetailBundleName",
                                 QStringLiteral("font-weight: 600;"), this), 1);
    nameRow->addWidget(itemPrice(amounts.total, "orderDetailBundleTotal", 16, this));
    column->addLayout(nameRow);
    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(orderLabel(OrderDetailFigures::quantityText(OrderDetailFigures::bundleQuantity(group)) +
                                         QStringLiteral(" × "),
                                     "orderDetailBundleQuantity", QStringLiteral("color: #344054;"), this));
    quantityRow->addWidget(itemPrice(amounts.oneBundle, "orderDetailBundleOne", 12, this));
    quantityRow->addStretch();
    arrow_ = new QToolButton(this);
    arrow_->setObjectName(QStringLiteral("orderDetailBundleArrow"));
    arrow_->setArrowType(Qt::DownArrow);
    quantityRow->addWidget(arrow_);
    column->addLayout(quantityRow);
    lines_ = new QWidget(this);
    auto* linesColumn = new QVBoxLayout(lines_);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    // The lines have lines_ as their parent, so hiding that one widget hides them all.
    for (const zt_core::OrderDetailItem& line : group.items) linesColumn->addWidget(new OrderDetailSingleItem(line, true, lines_));
    // Must agree with the starting values of expanded_ and the down arrow, or the first click
    // would seem to do nothing. Without this call the lines would appear together with the bundle.
    lines_->setVisible(false);
    column->addWidget(lines_);
    column->addWidget(dottedDivider(this));
    connect(arrow_, &QToolButton::clicked, this, [this] { toggle(); });
}

void OrderDetailBundleItem::toggle() {
    // The flag is flipped first, as the arrow and the visibility are both taken from it. The lines
    // stay built while hidden, so opening again creates nothing.
    expanded_ = !expanded_;
    arrow_->setArrowType(expanded_ ? Qt::UpArrow : Qt::DownArrow);
    lines_->setVisible(expanded_);
}

PaymentMethodWidget::PaymentMethodWidget(const std::vector<zt_core::OrderPaymentDetail>& payments, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("paymentMethodWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const std::vector<OrderDetailFigures::MergedPayment> merged = OrderDetailFigures::mergePayments(payments);
    // The index is needed as well as the entry, because referencePayment takes the position in the
    // merged list. Going through the list in another order must keep each entry with its own
    // index.
    for (std::size_t i = 0; i < merged.size(); ++i) {
        const OrderDetailFigures::MergedPayment& entry = merged[i];
        auto* block = new QWidget(this);
        block->setObjectName(QStringLiteral("paymentBlock"));
        // Stored on the block so that a refund can be told apart without reading its text or
        // colour.
        block->setProperty("refunded", entry.refunded);
        auto* blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 6, 0, 6);
        const QString colour = entry.refunded ? QStringLiteral("#D92D20") : QStringLiteral("#1D1D1F");
        auto* head = new QHBoxLayout;
        head->addWidget(orderLabel(DisplayPaymentUtils::displayName(this, entry.paymentType) +
                                      (entry.refunded ? QStringLiteral(" Refunded") : QString()),
                                  "paymentBlockName", QStringLiteral("font-weight: 600; color: %1;").arg(colour), block),
                        1);
        // The optional is spelled out because a QColor and nullopt have no common type in a
        // conditional. A payment that is not refunded passes no colour to the price.
        head->addWidget(itemPrice(entry.amount, "paymentBlockAmount", 14, block,
                                  entry.refunded ? std::optional<QColor>(QColor(0xD92D20)) : std::nullopt));
        blockColumn->addLayout(head);
        // A null pointer means the entry has no reference to show, and the block then has only its
        // name and amount. The search runs over the original payments, not the merged ones.
        if (const zt_core::OrderPaymentDetail* reference = OrderDetailFigures::referencePayment(payments, entry, i)) {
            OrderDetailFigures::ReferenceFlavour flavour;
            // The registration test has to come first: && stops there when no AppConfig is
            // registered, so doDoreroRir is not called without one.
            flavour.tavoro = zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>() && zt_core::doDoreroRir();
            // Compares two display texts, not type codes, so both sides have to come from the same
            // language; here both are looked up for this widget.
            flavour.bankTransferName = DisplayPaymentUtils::displayName(this, reference->paymentType) ==
                                       zt_widgets::textsOf(this)->bank_transfer();
            for (const QString& line : OrderDetailFigures::referenceLines(*reference, flavour)) {
                blockColumn->addWidget(orderLabel(line, "paymentReference", QStringLiteral("color: #667085;"), block));
            }
        }
        blockColumn->addWidget(dottedDivider(block));
        column->addWidget(block);
    }
}

PaymentTypeChip::PaymentTypeChip(const zt_core::OrderPaymentDetail& payment, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("paymentTypeChip"));
    // The selector matches the object name set above, so the two must change together. Naming the
    // chip keeps the background and the rounding off the label inside it.
    setStyleSheet(QStringLiteral("#paymentTypeChip { background: #EEF5FC; border-radius: 12px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 2);
    // An empty card type is turned into no value, so displayNameWithType is told that there is
    // none instead of being given an empty text.
    const std::optional<QString> type = payment.cardType.isEmpty() ? std::nullopt : std::optional<QString>(payment.cardType);
    row->addWidget(orderLabel(DisplayPaymentUtils::displayNameWithType(this, payment.paymentType, type), "paymentTypeChipLabel",
                             QStringLiteral("color: #2A6AB4;"), this));
}

}  // namespace rodi

#include "moc_order_detail_items.cpp"
