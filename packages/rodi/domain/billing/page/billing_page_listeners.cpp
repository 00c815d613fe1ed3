#include "rodi/domain/billing/page/billing_page_listeners.h"

#include "rodi/domain/billing/cubits/product_interaction_cubit.h"
#include "rodi/domain/billing/page/billing_barcode_scanning.h"
#include "rodi/domain/billing/page/billing_cart_options.h"
#include "rodi/domain/billing/page/billing_cart_reactions.h"
#include "rodi/domain/billing/page/billing_channel_selection.h"
#include "rodi/domain/billing/page/billing_catalogue_selection.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_prefill.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/occupy_table_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_auth/staff/logout_cubit.h"

namespace rodi {

BillingPageListeners::~BillingPageListeners() {
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
}

void BillingPageListeners::install() {
    BillingPageState& page = page_;
    const auto on = [this](QObject* holder, auto reaction) {
        connections_.push_back(QObject::connect(static_cast<zt_core::StateNotifier*>(holder),
                                                &zt_core::StateNotifier::stateChanged, &page_, reaction));
    };
    // The restaurant slots exist only where tickets are made: a restaurant
    // order's page, and any page of a quick-service store.
    const bool restaurant = (page.param() && page.param()->isRestaurantOrder()) || page.isQsr();
    // 1: the running order of a table vanished.
    if (restaurant) on(&page.holders().tableOrder(), [&page] { page.restaurant().onTableOrderGone(); });
    // 2: a prefilled cart's channel once, then the grid priced for the channel.
    on(&page.holders().channels(), [&page] { page.channelSelection().onChannelLoaded(); });
    // 3, 4: the cashier's category and chip taps.
    on(&page.categorySelection, [&page] { page.selection().onCategorySelectionChanged(); });
    on(&page.subCategorySelection, [&page] { page.selection().onSubCategorySelectionChanged(); });
    // 5: the prefill's retry, the priced view, coupons and the count line.
    on(&page.holders().cart(), [&page] { page.cartReactions().onCartChanged(); });
    // 6: the customer's price list chooses the channel.
    on(&page.holders().selectedCustomer(), [&page] { page.cartReactions().onCustomerChanged(); });
    // 7: an occupied table is told to the other terminals.
    if (page.paramAs<DedoDodiBillingParam>()) {
        on(&page.holders().occupyTable(), [&page] { page.restaurant().onOccupyTableState(); });
    }
    // 9: kitchen tickets, bills and re-opens.
    if (restaurant) on(&page.holders().createKot(), [&page] { page.restaurant().onCreateKotState(); });
    // 11: every add decision goes to the screen's add handler.
    on(&page.holders().productInteraction(), [&page] { page.host().onProductInteraction(); });
    // 12: every barcode answer, with the payload of its own scan.
    on(&page.holders().barcodeProduct(), [&page] { page.barcode().handleBarcodeResultState(); });
    // 13: a logout's outcome.
    on(&page.holders().logout(), [&page] { page.cartOptions().onLogoutState(); });
    // 14: the held-order count of the header and the count strip.
    on(&page.holders().holdOrders(), [&page] {
        const HoldOrderState& state = page.holders().holdOrders().state();
        if (const std::optional<int> count = holdOrderCounterOf(state)) {
            page.setHoldOrderCount(*count);
        } else if (std::holds_alternative<CreateHoldOrderBill>(state)) {
            page.cartReactions().onHoldOrderBill();
        }
    });
    // 17: the void's progress, failure and success.
    if (restaurant) on(&page.holders().tableOrder(), [&page] { page.restaurant().onVoidKotState(); });
    // 18: the table order mirrored into the cart.
    if (restaurant) on(&page.holders().tableOrder(), [&page] { page.restaurant().mirrorTableOrder(); });
    // 19: a running order's channel comes back; the cart is checked against the channel.
    on(&page.holders().channels(), [&page] { page.channelSelection().onChannelOfRunningOrder(); });
    // 15, 16: the discount and charge catalogues reach the prefill through
    // BillingPrefill::loadCatalogues until their list holders join the page.
}

}  // namespace rodi
