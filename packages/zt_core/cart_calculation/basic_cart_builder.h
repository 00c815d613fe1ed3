#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/cart_calculation/base_calculation.h"
#include "zt_core/cart_calculation/basic_cart.h"
#include "zt_core/cart_calculation/cart_calculated_amount.h"
#include "zt_core/models/catalogue/hsn_code_tax_slab_mapping_dto.h"
#include "zt_core/models/sale/cart_item.h"

namespace zt_core {

// Turns the cart's lines into the lines the cart calculation prices. This is
// the one place that decides a line's priced quantity (in base units), its
// unit price (with modifiers), its taxes (own, replaced, or by HSN slab), its
// key and, for a bundle, its children.
class BasicCartBuilder {
public:
    struct Options {
        bool calculateIGST = false;
        // Replaces every line's own tax ids (a bundle child keeps its own).
        std::optional<QStringList> taxIds;
        // Replaces every line's own price-includes-taxes flag (a bundle
        // child keeps its own).
        std::optional<bool> priceIncludesTaxes;
        // The sales channel applies taxes: when off no line keeps its own
        // taxes (an HSN slab still gives a line taxes) and the children of a
        // bundle priced from its children carry none.
        bool channelTaxes = true;
        // The sales channel applies charges: when off no line carries
        // product charges.
        bool channelCharges = true;
        // "mandateHSNTaxes": a line's taxes come from the HSN slab its price
        // falls in, out of these slab rows.
        bool mandateHsn = false;
        std::vector<HsnCodeTaxSlabMappingDTO> slabs;
        // By line item key: the unit price after discount that a line's HSN
        // slab is chosen by (slabPriceOverrides). It never changes what the
        // line is charged.
        QHash<qint64, double> slabPrices;
    };

    // The tax map must outlive the builder.
    BasicCartBuilder(const TaxMap& taxMap, Options options);

    // One input line per cart line, in cart order.
    std::vector<BasicCart> build(const std::vector<CartItem>& lines) const;
    BasicCart build(const CartItem& line) const;

    // The key of a child of a bundle priced from its children: the parent's
    // line key, the child's line key and the child's variant or product id
    // combined, so one product in two bundle lines gives two keys.
    static qint64 bundleChildKey(qint64 parentKey, const CartItem& child);

    // A bundle line's children's amounts for one bundle, in child order: the
    // amount the bundle was put together with (its entry under the child's
    // line item key), else the child's own. Empty for a line without bundle.
    static std::vector<AmountDetail> bundleChildIntrinsicAmounts(const CartItem& line);

    // After a first pricing with HSN taxes mandated: for each discounted line
    // with a positive quantity, the unit price after discount (base price
    // less the discount per base unit), by line item key. A second pricing
    // with these as `slabPrices` taxes each line by the slab it is sold in.
    static QHash<qint64, double> slabPriceOverrides(const std::vector<CartItem>& lines, const LineAmounts& amounts);

private:
    // The ids of the taxes the line is taxed with, as text.
    QStringList taxIdsFor(const CartItem& line, const QStringList& ownIds, double slabPrice) const;
    BasicCart plainLine(const CartItem& line, qint64 key) const;
    BasicCart bundleChild(const CartItem& child, qint64 parentKey) const;

    const TaxMap& taxMap_;
    Options options_;
    // Every tax of the map in id order, for the slab's pick: the first taxes
    // of the slab rate win, whatever order the map keeps.
    std::vector<TaxData> allTaxes_;
};

}  // namespace zt_core
