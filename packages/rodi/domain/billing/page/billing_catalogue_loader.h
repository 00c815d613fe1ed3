#pragma once

#include <optional>

#include <QString>

#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/store/pricing_session_context.h"
#include "zt_database/entities/tax_price_rows.h"

namespace rodi {

class BillingPageState;
class BillingParam;

// Loading the page's catalogue: categories, chips, the first product page
// of a filter priced for the selected channel, later pages at the grid's
// end, the channels of the parameter's order type, and the reload after a
// sync.
class BillingCatalogueLoader {
public:
    explicit BillingCatalogueLoader(BillingPageState& page) : page_(page) {}

    void loadCategories();
    // -1: no category applies (the chip row empties).
    void loadSubCategories(qint64 categoryId);
    // Page 1 of 50 of the filter, with the stored sort and zero-stock choice.
    void loadProducts(std::optional<qint64> brandId = std::nullopt, std::optional<qint64> categoryId = std::nullopt,
                      std::optional<qint64> subCategoryId = std::nullopt);
    // Page 1 again for what is selected now (brand, sub-category or
    // category): the sort page stored a new order or stock filter.
    void reloadProductsForSelection();
    // "DINE_IN" for a table, "TAKE_AWAY" for the take-away family, else all.
    void fetchChannels();
    // The grid asks for its next page only at its exact end.
    void onGridScrolled(int offset, int maximum);
    // A sync completed: the search lists are dropped and the catalogue and
    // the prefill catalogues reloaded; selections and cart stay.
    void reloadAfterSync();

    // The pricing of the selected channel and customer, logged; none for
    // channel -1.
    std::optional<zt_core::PricingSessionContext> getPricingContext() const;
    static std::optional<zt_core::PricingSessionContext> pricingContextOf(
        const std::optional<zt_database::Channel>& channel, const std::optional<zt_core::SelectedCustomer>& customer);
    static std::optional<QString> channelOrderTypeFor(const BillingParam* param);

private:
    BillingPageState& page_;
};

}  // namespace rodi
