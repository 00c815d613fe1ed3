#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"
#include "zt_core/models/catalogue/brand.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/sale/charge_data.h"

namespace zt_auth {
class LogoutCubit;
}

namespace rodi {

namespace cart {
class CartBloc;
class CalculateCartCubit;
struct CalculateCartSources;
class SelectedCustomerCubit;
class SelectedTablePaxInfoCubit;
}  // namespace cart
class CreateOrderCubit;
class CreateKotCubit;
class TableOrderCubit;
class OccupyTableCubit;
class HoldOrderBloc;
class GetCustomerCubit;
class ProductInteractionCubit;

// Where the page's catalogue holders read; empty functions read the
// registered use cases. Tests give their own to answer late or fail.
struct BillingCatalogueSources {
    BillingCategoryCubit::Source categories;
    BillingSubCategoryCubit::Source subCategories;
    BillingProductCubit::Source products;
    BillingChannelCubit::Source channels;
    BarcodeProductCubit::Source barcode;
    std::function<QCoro::Task<int>()> holdOrderCount;
    // The search's own lists: every sub-category row and every brand row.
    std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>>()> allSubCategories;
    std::function<QCoro::Task<std::vector<zt_core::Brand>>()> brands;
    // A coupon code's release on the server: true when it was released.
    using CouponRelease = std::function<QCoro::Task<bool>(QString code)>;
    CouponRelease releaseCoupon;
    // What the priced view reads (the tax list); none: the registered use cases.
    std::function<cart::CalculateCartSources()> pricing;
    // The discount and charge catalogues the prefilled cart resolves its
    // ids against; none on a failed read.
    std::function<QCoro::Task<std::optional<std::vector<zt_core::DiscountPtr>>>()> discounts;
    std::function<QCoro::Task<std::optional<std::vector<zt_core::ChargeData>>>()> charges;
};

// The state holders of one billing page, in the page's order. Each is made
// at its first use and destroyed with the page, so a page that never prices
// never builds the priced view. The kitchen-ticket, discount-list and
// charge-list holders join with their screens.
class BillingStateHolders {
public:
    // `billingMode` is the add decision's: only a sale checks stock.
    BillingStateHolders(BillingCatalogueSources sources, std::optional<zt_core::SelectedCustomer> initialCustomer,
                        BillingMode billingMode = BillingMode::sale);
    ~BillingStateHolders();
    BillingStateHolders(const BillingStateHolders&) = delete;
    BillingStateHolders& operator=(const BillingStateHolders&) = delete;

    BillingCategoryCubit& categories();                 // 1
    BillingSubCategoryCubit& subCategories();           // 2
    BillingProductCubit& products();                    // 3
    BillingChannelCubit& channels();                    // 4
    cart::CartBloc& cart();                             // 5
    cart::CalculateCartCubit& calculateCart();          // 6
    CreateOrderCubit& createOrder();                    // 7
    TableOrderCubit& tableOrder();                      // 8
    CreateKotCubit& createKot();                        // 9
    OccupyTableCubit& occupyTable();                    // 10
    ProductInteractionCubit& productInteraction();      // 11
    SearchProductCubit& searchProduct();                // 12
    BarcodeProductCubit& barcodeProduct();              // 13
    HoldOrderBloc& holdOrders();                        // 14
    zt_auth::LogoutCubit& logout();                     // 15
    GetCustomerCubit& getCustomer();                    // 16
    cart::SelectedCustomerCubit& selectedCustomer();    // 17
    cart::SelectedTablePaxInfoCubit& selectedTablePax();  // 20

    // Whether a holder was made yet (its first use came).
    bool hasCart() const { return cart_ != nullptr; }
    bool hasCalculateCart() const { return calculateCart_ != nullptr; }
    const BillingCatalogueSources& sources() const { return sources_; }

private:
    BillingCatalogueSources sources_;
    std::optional<zt_core::SelectedCustomer> initialCustomer_;
    BillingMode billingMode_;
    std::unique_ptr<BillingCategoryCubit> categories_;
    std::unique_ptr<BillingSubCategoryCubit> subCategories_;
    std::unique_ptr<BillingProductCubit> products_;
    std::unique_ptr<BillingChannelCubit> channels_;
    std::unique_ptr<cart::CartBloc> cart_;
    std::unique_ptr<cart::CalculateCartCubit> calculateCart_;
    std::unique_ptr<CreateOrderCubit> createOrder_;
    std::unique_ptr<TableOrderCubit> tableOrder_;
    std::unique_ptr<CreateKotCubit> createKot_;
    std::unique_ptr<OccupyTableCubit> occupyTable_;
    std::unique_ptr<ProductInteractionCubit> productInteraction_;
    std::unique_ptr<SearchProductCubit> searchProduct_;
    std::unique_ptr<BarcodeProductCubit> barcodeProduct_;
    std::unique_ptr<HoldOrderBloc> holdOrders_;
    std::unique_ptr<zt_auth::LogoutCubit> logout_;
    std::unique_ptr<GetCustomerCubit> getCustomer_;
    std::unique_ptr<cart::SelectedCustomerCubit> selectedCustomer_;
    std::unique_ptr<cart::SelectedTablePaxInfoCubit> selectedTablePax_;
};

}  // namespace rodi
