/*
 * Owns the cubits of one billing page and builds each of them at its first request. The accessors
 * share one helper that fills an empty slot and then keeps returning the same object, so callers
 * of one accessor work on the same state. The constructor only stores the sources, the first
 * customer and the billing mode, which later feed some of the cubits. The destructor closes what
 * was built in a fixed order.
 */
#include "rodi/domain/billing/page/billing_state_holders.h"

#include "rodi/domain/billing/cubits/product_interaction_cubit.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/occupy_table_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_auth/staff/logout_cubit.h"

namespace rodi {

namespace {

// The maker runs only while the slot is empty and must not return null, since the result is
// dereferenced at once. If it throws, the slot stays empty and the next request tries again. The
// reference stays valid until the slot is reset in the destructor.
template <typename T, typename Make>
T& madeOnce(std::unique_ptr<T>& slot, Make make) {
    if (!slot) slot = make();
    return *slot;
}

}  // namespace

BillingStateHolders::BillingStateHolders(BillingCatalogueSources sources,
                                         std::optional<zt_core::SelectedCustomer> initialCustomer,
                                         BillingMode billingMode)
    : sources_(std::move(sources)), initialCustomer_(std::move(initialCustomer)), billingMode_(billingMode) {}

// In the reverse order of the page's list, as the providers close them.
BillingStateHolders::~BillingStateHolders() {
    // The explicit resets fix the order whatever the order of the member declarations. A cubit
    // that was never asked for has an empty slot, and its reset does nothing. A new holder needs
    // its own line here to take part in this order.
    selectedTablePax_.reset();
    selectedCustomer_.reset();
    getCustomer_.reset();
    logout_.reset();
    holdOrders_.reset();
    barcodeProduct_.reset();
    searchProduct_.reset();
    productInteraction_.reset();
    occupyTable_.reset();
    createKot_.reset();
    tableOrder_.reset();
    createOrder_.reset();
    calculateCart_.reset();
    cart_.reset();
    channels_.reset();
    products_.reset();
    subCategories_.reset();
    categories_.reset();
}

// The search field reads its categories through the same source entry, but keeps its own list on
// the page.
BillingCategoryCubit& BillingStateHolders::categories() {
    return madeOnce(categories_, [&] { return std::make_unique<BillingCategoryCubit>(sources_.categories); });
}
BillingSubCategoryCubit& BillingStateHolders::subCategories() {
    return madeOnce(subCategories_, [&] { return std::make_unique<BillingSubCategoryCubit>(sources_.subCategories); });
}
BillingProductCubit& BillingStateHolders::products() {
    return madeOnce(products_, [&] { return std::make_unique<BillingProductCubit>(sources_.products); });
}
BillingChannelCubit& BillingStateHolders::channels() {
    return madeOnce(channels_, [&] { return std::make_unique<BillingChannelCubit>(sources_.channels); });
}
cart::CartBloc& BillingStateHolders::cart() {
    return madeOnce(cart_, [] { return std::make_unique<cart::CartBloc>(); });
}
cart::CalculateCartCubit& BillingStateHolders::calculateCart() {
    return madeOnce(calculateCart_, [&] {
        // The pricing function is called once, when the cubit is built, so a later change of what
        // it returns does not reach this page. Without one the cubit gets default sources.
        return std::make_unique<cart::CalculateCartCubit>(sources_.pricing ? sources_.pricing()
                                                                           : cart::CalculateCartSources{});
    });
}
CreateOrderCubit& BillingStateHolders::createOrder() {
    // The services are looked up at the first request and not when the page opens. An exception
    // from the lookup passes through to the caller, and the sale ports catch it when they hold an
    // order.
    return madeOnce(createOrder_, [] { return std::make_unique<CreateOrderCubit>(CreateOrderServices::fromLocator()); });
}
TableOrderCubit& BillingStateHolders::tableOrder() {
    return madeOnce(tableOrder_, [] { return std::make_unique<TableOrderCubit>(); });
}
CreateKotCubit& BillingStateHolders::createKot() {
    return madeOnce(createKot_, [] { return std::make_unique<CreateKotCubit>(); });
}
OccupyTableCubit& BillingStateHolders::occupyTable() {
    return madeOnce(occupyTable_, [] { return std::make_unique<OccupyTableCubit>(); });
}
ProductInteractionCubit& BillingStateHolders::productInteraction() {
    // The mode is handed over at the first request and was fixed when the holders were
    // constructed.
    return madeOnce(productInteraction_, [&] { return std::make_unique<ProductInteractionCubit>(billingMode_); });
}
SearchProductCubit& BillingStateHolders::searchProduct() {
    return madeOnce(searchProduct_, [] { return std::make_unique<SearchProductCubit>(); });
}
BarcodeProductCubit& BillingStateHolders::barcodeProduct() {
    return madeOnce(barcodeProduct_, [&] { return std::make_unique<BarcodeProductCubit>(sources_.barcode); });
}
HoldOrderBloc& BillingStateHolders::holdOrders() {
    return madeOnce(holdOrders_, [&] {
        HoldOrderBloc::Sources s;
        // Only the count reader is set from the page's sources; the other fields of the struct
        // keep their defaults.
        s.count = sources_.holdOrderCount;
        return std::make_unique<HoldOrderBloc>(std::move(s));
    });
}
zt_auth::LogoutCubit& BillingStateHolders::logout() {
    return madeOnce(logout_, [] { return std::make_unique<zt_auth::LogoutCubit>(); });
}
GetCustomerCubit& BillingStateHolders::getCustomer() {
    return madeOnce(getCustomer_, [] { return std::make_unique<GetCustomerCubit>(); });
}
cart::SelectedCustomerCubit& BillingStateHolders::selectedCustomer() {
    // The initial customer is only the starting value: once the cubit exists, the stored one is
    // not read again here.
    return madeOnce(selectedCustomer_, [&] { return std::make_unique<cart::SelectedCustomerCubit>(initialCustomer_); });
}
cart::SelectedTablePaxInfoCubit& BillingStateHolders::selectedTablePax() {
    return madeOnce(selectedTablePax_, [] { return std::make_unique<cart::SelectedTablePaxInfoCubit>(); });
}

}  // namespace rodi
