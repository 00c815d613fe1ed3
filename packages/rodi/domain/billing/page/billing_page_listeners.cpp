#include "rodi/domain/billing/page/billing_page_listeners.h"

#include "rodi/domain/billing/page/billing_catalogue_selection.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_prefill.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/hold_order_bloc.h"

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
    // 3, 4: the cashier's category and chip taps.
    on(&page.categorySelection, [&page] { page.selection().onCategorySelectionChanged(); });
    on(&page.subCategorySelection, [&page] { page.selection().onSubCategorySelectionChanged(); });
    // 5: the prefill's retry; the recalculation joins with the cart reactions.
    on(&page.holders().cart(), [&page] {
        if (!page.holders().cart().itemState()) return;
        page.prefill().tryApplyInitialDiscounts();
        page.prefill().tryApplyInitialCharges();
    });
    // 14: the held-order count of the header and the count strip.
    on(&page.holders().holdOrders(), [&page] {
        const HoldOrderState& state = page.holders().holdOrders().state();
        if (const auto* counted = std::get_if<HoldOrdersCountState>(&state)) {
            page.setHoldOrderCount(counted->count);
        } else if (std::holds_alternative<NoHoldOrders>(state)) {
            page.setHoldOrderCount(0);
        }
    });
    // 15, 16: the discount and charge catalogues reach the prefill through
    // BillingPrefill::loadCatalogues until their list holders join the page.
}

}  // namespace rodi
