/*
 * Turns the state of a restaurant cart into calls on the createKot holder: a kitchen ticket from
 * the unsent lines, a bill from the lines stored on the order, or the re-opening of a table's
 * bill. Printing settles discounts, charges and amounts from the holders first, and the concrete
 * type of the billing parameter, table or takeaway, then picks the call. A ticket has to come
 * before the bill, because printBill stops while unsent lines remain. An action whose
 * preconditions fail simply ends; only the takeaway customer check tells the cashier why.
 */
#include "rodi/app/ui/cart/dedo_dodi_cart_print_actions.h"

#include <QPointer>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/cart/fine_dine_cart_rules.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi::cart {

namespace {

// Copies the lines by value, so the ticket's list stands apart from the cart's own line objects.
// Null entries are dropped: a, null, b gives a, b, and a cart of nothing but nulls comes out
// empty, which ends printKot.
std::vector<zt_core::CartItem> printActionLines(const std::vector<CartItemPtr>& lines) {
    std::vector<zt_core::CartItem> out;
    out.reserve(lines.size());
    for (const CartItemPtr& line : lines) {
        if (line) out.push_back(*line);
    }
    return out;
}

// The pax chosen on this terminal, else the table order's.
std::optional<zt_core::TablePaxInfo> printActionPax(const DedoDodiCartHolders& h) {
    if (h.selectedTablePax && h.selectedTablePax->state()) return h.selectedTablePax->state();
    if (h.tableOrder) return h.tableOrder->current().tablePaxInfo;
    return std::nullopt;
}

}  // namespace

QCoro::Task<void> DedoDodiCartPrintActions::printKot(QWidget* context, const DedoDodiCartHolders& holders,
                                                     const BillingParam& param, bool shouldPrint, KotArgs args) {
    // The copy lives in the coroutine's frame; the caller's reference could be gone by the time a
    // co_await resumes.
    const DedoDodiCartHolders h = holders;
    if (!h.cart || !h.calculateCart || !h.createKot) co_return;
    // Everything needed from this borrowed state is taken before the first co_await, as the cart
    // may change while the ticket prints.
    const CartItemState* cart = h.cart->itemState();
    if (!cart) co_return;
    std::vector<zt_core::CartItem> lines = printActionLines(cart->cartItems());
    if (lines.empty()) co_return;  // a ticket is made of lines not sent yet

    // The first customer found wins: the caller's, then the one selected on this terminal, then
    // the table order's. The takeaway check below judges the result, so a customer from any of the
    // three can satisfy it.
    std::optional<zt_core::SelectedCustomer> customer = args.selectedCustomer;
    if (!customer && h.selectedCustomer) customer = h.selectedCustomer->state();
    if (!customer && h.tableOrder) customer = h.tableOrder->current().selectedCustomer;
    const QString discountDetails = HoldOrderRestoreMapper::serializeDiscountDetails(
        cart->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{}));
    const QString chargesDetails = HoldOrderRestoreMapper::serializeChargesDetails(h.calculateCart->effectiveAppliedCharges(
        cart->chargeAppliedManually, std::nullopt, cart->appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{})));
    // The totals are read as they stand and not worked out here, so the price holder must already
    // have caught up with the cart.
    const zt_core::AmountDetail amounts = h.calculateCart->state().amountDetail;

    // A table ticket goes out without the customer check, which only takeaway parameters go
    // through. A parameter of neither type prints nothing.
    if (const auto* table = dynamic_cast<const DedoDodiBillingParam*>(&param)) {
        co_await h.createKot->printKot(amounts, std::move(lines), args.channelId, chargesDetails, discountDetails,
                                       shouldPrint, customer, table->tableId, table->tableName, printActionPax(h));
        co_return;
    }
    const auto* takeaway = dynamic_cast<const TakeawayBillingParam*>(&param);
    if (!takeaway) co_return;
    const auto texts = zt_widgets::textsOf(context);
    switch (takeawayCustomerCheck(*takeaway, customer)) {
        case TakeawayCustomerCheck::passes: break;
        case TakeawayCustomerCheck::customerRequired:
            zt_core::showSnackBar(context, texts->please_select_customer_for_home_delivery());
            co_return;
        case TakeawayCustomerCheck::addressRequired:
            zt_core::showSnackBar(context, texts->customer_address_required());
            co_return;
    }
    // A second ticket on this screen continues the order the first one made.
    std::optional<QString> orderId = takeaway->orderId;
    std::optional<QString> orderRefId = args.orderRefId;
    // Both ids are replaced together, so they stay a pair from one order. With A1 in the parameter
    // and R1 in the arguments, an earlier ticket of B2 and R2 makes this one go to B2 and R2.
    if (const auto* earlier = std::get_if<TakeawayPrinted>(&h.createKot->state())) {
        orderId = earlier->command.order.orderID;
        orderRefId = earlier->command.order.orderRefID;
    }
    co_await h.createKot->printTakeaway(amounts, std::move(lines), args.channelId, chargesDetails, discountDetails,
                                        orderId, orderRefId, takeawayOrderType(*takeaway), shouldPrint, customer);
}

QCoro::Task<void> DedoDodiCartPrintActions::printBill(QWidget*, const DedoDodiCartHolders& holders,
                                                      const BillingParam& param, bool shouldPrint) {
    const DedoDodiCartHolders h = holders;
    if (!h.cart || !h.calculateCart || !h.createKot || !h.tableOrder) co_return;
    const CartItemState* cart = h.cart->itemState();
    // A missing item state does not stop the bill; it is then made from the stored order alone.
    if (cart && !cart->cartItems().empty()) co_return;  // a bill only once every line was sent
    // Held by value, so the items passed on below stay the same even if the table order changes
    // during printing.
    const TableOrderState order = h.tableOrder->current();
    if (order.items.empty()) co_return;

    // A cart cleared of its sent lines bills with what the stored order
    // carries; an order stored without charges gets the automatic ones.
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::ApplyCharge> charges;
    // The test is on the sent lines the cart holds. With none, stored discounts are used even when
    // empty, while empty stored charges are worked out anew; with at least one, both come from the
    // cart and the stored ones are ignored.
    if (!cart || cart->existingKotItems.empty()) {
        discounts = order.discounts;
        charges = !order.charges.empty() ? order.charges : h.calculateCart->effectiveAppliedCharges(false, std::nullopt, {});
    } else {
        discounts = cart->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{});
        charges = h.calculateCart->effectiveAppliedCharges(
            cart->chargeAppliedManually, std::nullopt, cart->appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{}));
    }
    const QString discountDetails = HoldOrderRestoreMapper::serializeDiscountDetails(discounts);
    const QString chargesDetails = HoldOrderRestoreMapper::serializeChargesDetails(charges);
    const zt_core::AmountDetail amounts = h.calculateCart->state().amountDetail;
    if (const auto* table = dynamic_cast<const DedoDodiBillingParam*>(&param)) {
        // A table's bill is found by its table id and carries no order id; the takeaway call below
        // does the reverse.
        co_await h.createKot->printBill(order.items, chargesDetails, discountDetails, shouldPrint, amounts.total(),
                                        amounts, std::nullopt, table->tableId, printActionPax(h));
    } else if (const auto* takeaway = dynamic_cast<const TakeawayBillingParam*>(&param)) {
        // Chosen before the co_await: g++ 12 destroys a conditional's temporary inside it twice.
        const auto orderId = takeaway->orderId ? takeaway->orderId : order.orderId;
        auto printing = h.createKot->printBill(order.items, chargesDetails, discountDetails, shouldPrint,
                                               amounts.total(), amounts, orderId, std::nullopt, printActionPax(h));
        co_await std::move(printing);
    }
}

QCoro::Task<void> DedoDodiCartPrintActions::reOpenBill(QWidget*, const DedoDodiCartHolders& holders,
                                                       const BillingParam& param) {
    const DedoDodiCartHolders h = holders;
    // Without items on the order there is no bill to re-open. A takeaway parameter passes this
    // check but then matches no branch, so nothing happens for it.
    if (!h.tableOrder || !h.createKot || !h.tableOrder->current().hasItems()) co_return;
    if (const auto* table = dynamic_cast<const DedoDodiBillingParam*>(&param)) co_await h.createKot->reOpenBill(table->tableId);
}

}  // namespace rodi::cart
