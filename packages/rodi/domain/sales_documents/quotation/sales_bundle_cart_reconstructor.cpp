/*
 * Rebuilds cart lines from a document's lines, one group at a time and in order. A group without a
 * bundle id becomes a plain line; a bundle is looked up in the catalogue, its children are scaled
 * to one instance and tagged with their group, and the pricer works out their amounts. The tags
 * travel with the children through pricing, and toSelectedGroups reads them back to form the
 * groups. When pricing throws, the bundle falls back to plain lines, so the products stay in the
 * cart.
 */
#include "rodi/domain/sales_documents/quotation/sales_bundle_cart_reconstructor.h"

#include <algorithm>
#include <stdexcept>

#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/models/catalogue/bundle_config.h"
#include "zt_core/models/sale/cart_bundle_meta.h"
#include "zt_core/models/sale/selected_bundle.h"

namespace rodi {

namespace {

// Stands in wherever a name is lacking: for a bundle, for a catalogue group, and for children that
// fit no single group.
const QString kSqBundleGroupName = QStringLiteral("Bundle");

// The one catalogue group holding the product; none when no group or more
// than one does.
const zt_core::BundleGroup* sqCatalogueGroupOf(const zt_core::Bundle& bundle, qint64 productId) {
    const zt_core::BundleGroup* found = nullptr;
    for (const zt_core::BundleGroup& group : bundle.groups) {
        const bool holds = std::any_of(group.products.begin(), group.products.end(), [productId](const auto& member) {
            return member.product.id == productId;
        });
        if (!holds) continue;
        // A product held by two groups can't be assigned to either from the document alone, so the
        // search stops there. The result points into the given bundle and is valid only as long as
        // that bundle is.
        if (found) return nullptr;
        found = &group;
    }
    return found;
}

}  // namespace

SalesBundleCartReconstructor::SalesBundleCartReconstructor(std::shared_ptr<GetBundle> bundles, Pricer pricer)
    : bundles_(std::move(bundles)), pricer_(pricer ? std::move(pricer) : Pricer(&priceByCartCalculation)) {}

// The calculation works on shared items, so the amounts it writes are read back from the same
// pointers afterwards. The children must therefore be copied out after the wait, not before.
QCoro::Task<SalesBundleCartReconstructor::Priced> SalesBundleCartReconstructor::priceByCartCalculation(
        std::vector<zt_core::CartItem> children) {
    std::vector<cart::CartItemPtr> lines;
    lines.reserve(children.size());
    for (auto& child : children) lines.push_back(std::make_shared<zt_core::CartItem>(std::move(child)));
    auto calculation = std::make_unique<cart::CalculateCartCubit>();
    co_await calculation->calculateCart(lines);
    // A reference into the calculation's state, so the calculation has to live until everything is
    // copied into out.
    const cart::CalculateCartState& priced = calculation->state();
    // Turned into an exception because reconstructBundle treats a throw as the sign to fall back
    // to plain lines.
    if (priced.pricingError) throw std::runtime_error(priced.pricingError->toStdString());
    Priced out;
    out.amount = priced.amountDetail;
    for (auto it = priced.lineAmountDetails.cbegin(); it != priced.lineAmountDetails.cend(); ++it) {
        out.perLine.emplace(it.key(), it.value());
    }
    for (const auto& line : lines) out.children.push_back(*line);
    co_return out;
}

QCoro::Task<std::vector<zt_core::CartItem>> SalesBundleCartReconstructor::reconstruct(
        std::vector<zt_core::SalesOrderItem> lines) {
    std::vector<zt_core::CartItem> out;
    for (const zt_core::SalesOrderItemGroup& group : zt_core::SalesOrderItemGroup::group(lines)) {
        if (group.bundleID <= 0) {
            out.push_back(group.single().toCartItem());
            continue;
        }
        std::optional<zt_core::CartItem> bundle = co_await reconstructBundle(group);
        if (bundle) {
            out.push_back(std::move(*bundle));
            continue;
        }
        // Without an argument toCartItem keeps the ordered quantity. Two bundles with 6 of a
        // product in all come back as one line of 6, not of 3.
        for (const zt_core::SalesOrderItem& line : group.lines) out.push_back(line.toCartItem());
    }
    co_return out;
}

// The group is taken by value so that the coroutine's own copy, and the references into it, last
// across both waits. It has to hold at least one line, since front() is read at once.
QCoro::Task<std::optional<zt_core::CartItem>> SalesBundleCartReconstructor::reconstructBundle(
        zt_core::SalesOrderItemGroup group) {
    const zt_core::SalesOrderItem& first = group.lines.front();
    const qint64 bundleProductId = first.bundleProductID;
    std::optional<zt_core::Bundle> catalogue;
    // Without a product id or a catalogue reader the lookup is skipped, and the info comes from
    // the document's fields.
    if (bundleProductId > 0 && bundles_) {
        auto found = co_await bundles_->call(bundleProductId);
        // A failed read is handled as a bundle the catalogue does not know.
        if (auto* ok = std::get_if<zt_core::Result<zt_core::Bundle>>(&found)) catalogue = std::move(ok->data);
    }
    const zt_core::BundleInfo info = catalogue ? catalogue->bundle : infoFromFields(group);
    // An unknown bundle keeps its own product id when it has one and takes the bundle id
    // otherwise: product id 0 with bundle id 7 gives 7.
    const qint64 productId = catalogue ? bundleProductId : (bundleProductId >= 1 ? bundleProductId : group.bundleID);
    // Only a bundle quantity above 0 divides: the document's quantities are
    // of all instances together, the children's of one.
    const double q = group.bundleQuantity > 0 ? group.bundleQuantity : 1.0;

    std::vector<zt_core::CartItem> children;
    children.reserve(group.lines.size());
    for (const zt_core::SalesOrderItem& line : group.lines) {
        const zt_core::BundleGroup* owner = catalogue ? sqCatalogueGroupOf(*catalogue, line.productID) : nullptr;
        // With 2 bundles and 6 ordered, the child gets 3; the bundle line's quantity of 2 below
        // makes up the 6 again.
        zt_core::CartItem child = line.toCartItem(line.quantityOrdered / q);
        zt_core::CartBundleMeta meta;
        // -1 marks a child without a single known group. All such children share the id, so they
        // end up together in one group.
        meta.groupId = owner ? owner->groupId : -1;
        meta.groupName = owner && !owner->groupName.isEmpty() ? owner->groupName : kSqBundleGroupName;
        meta.bundleId = info.bundleId;
        meta.bundleName = info.bundleName;
        child.bundleMeta = meta;
        children.push_back(std::move(child));
    }

    Priced priced;
    try {
        // The pricer gets a copy, and from here on only priced.children is used. A custom pricer
        // therefore has to return the children, with their bundleMeta, or the bundle ends up
        // without its groups.
        priced = co_await pricer_(children);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }

    zt_core::SelectedBundle selected;
    selected.info = info;
    selected.groups = toSelectedGroups(priced.children);
    selected.amountDetail = priced.amount;
    selected.eachCartAmount = priced.perLine;
    if (group.bundleSubID > 0) selected.bundleSubId = static_cast<double>(group.bundleSubID);

    // The bundle line carries the tax ids of all its children, each once, in the order first seen.
    QStringList taxIds;
    for (const zt_core::CartItem& child : priced.children) {
        for (const QString& id : child.taxIds) {
            if (!taxIds.contains(id)) taxIds << id;
        }
    }

    zt_core::CartItem line;
    line.productId = productId;
    line.name = info.bundleName;
    // The total is that of one instance, because the children were scaled to one. If they come to
    // 150 and q is 2, the line is 150 with quantity 2; undivided quantities would count the
    // bundles twice.
    line.price = priced.amount.total();
    line.actualPrice = priced.amount.total();
    line.qty = q;
    line.priceIncludesTaxes = true;
    line.taxIds = taxIds;
    line.soldInValue = QStringLiteral("Piece");
    line.bundle = std::move(selected);
    co_return line;
}

std::vector<zt_core::SelectedBundleGroup> SalesBundleCartReconstructor::toSelectedGroups(
        const std::vector<zt_core::CartItem>& children) {
    std::vector<zt_core::SelectedBundleGroup> groups;
    for (const zt_core::CartItem& child : children) {
        const qint64 id = child.bundleMeta ? child.bundleMeta->groupId : -1;
        auto it = std::find_if(groups.begin(), groups.end(), [id](const auto& g) { return g.groupId == id; });
        // The first child with an id creates the group and gives it its name. Children with ids 4,
        // -1, 4 form group 4 with two children, then group -1 with one.
        if (it == groups.end()) {
            zt_core::SelectedBundleGroup group;
            group.groupId = id;
            group.groupName = child.bundleMeta && !child.bundleMeta->groupName.isEmpty() ? child.bundleMeta->groupName
                                                                                          : kSqBundleGroupName;
            groups.push_back(std::move(group));
            // push_back may move the vector's storage, so the iterator has to be taken again
            // before it is used.
            it = std::prev(groups.end());
        }
        it->cartItem.push_back(child);
    }
    return groups;
}

zt_core::BundleInfo SalesBundleCartReconstructor::infoFromFields(const zt_core::SalesOrderItemGroup& group) {
    zt_core::BundleInfo info;
    info.bundleId = group.bundleID;
    info.bundleName = group.bundleName && !group.bundleName->isEmpty() ? *group.bundleName : kSqBundleGroupName;
    info.bundlePrice = group.bundlePrice;
    // A price of 0 or less means the document fixed none, so the bundle counts as dynamically
    // priced with both limits at 0. A price of 200 gives a fixed bundle with both limits at 200.
    info.isDynamicPrice = group.bundlePrice <= 0;
    info.bundleQty = group.bundleQuantity > 0 ? group.bundleQuantity : 1.0;
    info.minimumPrice = info.isDynamicPrice ? 0 : group.bundlePrice;
    info.maximumPrice = info.minimumPrice;
    info.isDynamicTax = false;
    info.setAsDefault = false;
    info.displayBundleItemsOnInvoice = !group.lines.empty() && group.lines.front().displayBundleItemsOnInvoice;
    return info;
}

}  // namespace rodi
