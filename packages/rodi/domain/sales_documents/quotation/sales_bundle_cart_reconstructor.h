#pragma once

// A sales document lists each product of a bundle as a line of its own; the
// billing cart holds a bundle as one line with its groups of children. This
// turns a document's lines back into cart lines the billing screen can edit:
// plain lines as they are, each bundle instance as one bundle line priced
// afresh by the cart calculation over its children (the document's own
// totals are not used for it).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/bundle_info.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/selected_bundle_group.h"
#include "zt_core/models/sales_order/sales_order_item.h"

namespace rodi {

class GetBundle;

class SalesBundleCartReconstructor {
public:
    // One bundle's price: the order amount and the children's own amounts by
    // line key. It throws when the children cannot be priced.
    struct Priced {
        zt_core::AmountDetail amount;
        std::map<qint64, zt_core::AmountDetail> perLine;
        std::vector<zt_core::CartItem> children;  // as priced, amounts written in
    };
    using Pricer = std::function<QCoro::Task<Priced>(std::vector<zt_core::CartItem> children)>;

    // Without a pricer, each bundle is priced by a short-lived cart
    // calculation of its own (the billing screen's cart is not touched).
    explicit SalesBundleCartReconstructor(std::shared_ptr<GetBundle> bundles, Pricer pricer = {});

    // The cart lines in the order each group first appears. One bundle at a
    // time; a bundle that cannot be priced comes back as its plain lines at
    // their full ordered quantities. Any other failure ends the call with it.
    QCoro::Task<std::vector<zt_core::CartItem>> reconstruct(std::vector<zt_core::SalesOrderItem> lines);

    // The bundle's groups: one per group id, in the order the ids first
    // appear among the children, each with the children that carry it.
    static std::vector<zt_core::SelectedBundleGroup> toSelectedGroups(const std::vector<zt_core::CartItem>& children);
    // The info of a bundle the local catalogue does not know, from the
    // document's own fields.
    static zt_core::BundleInfo infoFromFields(const zt_core::SalesOrderItemGroup& group);

    static QCoro::Task<Priced> priceByCartCalculation(std::vector<zt_core::CartItem> children);

private:
    QCoro::Task<std::optional<zt_core::CartItem>> reconstructBundle(zt_core::SalesOrderItemGroup group);

    std::shared_ptr<GetBundle> bundles_;
    Pricer pricer_;
};

}  // namespace rodi
