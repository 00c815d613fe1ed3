#pragma once

// The sort page's state: how product lists are ordered and whether products
// without stock are hidden. Both are read from the preferences when the page
// opens and written back only on Apply, so closing the page any other way
// keeps what was stored.

#include <memory>

#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/catalogue/billing_product_filter.h"

namespace zt_core {
class AppPreference;
}

namespace rodi {

class ProductSortChoice {
public:
    // `prefs` none: the registered preferences (nothing read or stored when
    // none is registered).
    explicit ProductSortChoice(std::shared_ptr<zt_core::AppPreference> prefs = nullptr);

    // The stored option first; an unknown stored value is creationDate.
    zt_core::SingleSelectionCubit<zt_core::BillingProductFilter>& selection() { return selection_; }
    bool hideZeroStock() const { return hideZeroStock_; }
    void setHideZeroStock(bool on) { hideZeroStock_ = on; }
    // The stock section is offered only while the store setting
    // "showZeroQuantityProducts" is on.
    static bool showsStockSection();

    // No option selected and hiding off; nothing stored.
    void clear();
    // The selected option (creationDate when none) and the flag are stored
    // (the flag even while its section is not shown); the option is returned.
    zt_core::BillingProductFilter apply();

private:
    std::shared_ptr<zt_core::AppPreference> prefs_;
    zt_core::SingleSelectionCubit<zt_core::BillingProductFilter> selection_;
    bool hideZeroStock_ = false;
};

}  // namespace rodi
