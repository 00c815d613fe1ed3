/*
 * Narrows from HSN code to slab to matching taxes, and returns defaultTaxes as soon as a step
 * finds nothing.
 */
#include "zt_core/cart_calculation/tax_resolution_service.h"

#include "zt_core/utils/number_text.h"

namespace zt_core {

std::vector<TaxData> TaxResolutionService::resolveTaxes(bool calculateIGST, const std::optional<QString>& hsnCode,
                                                         bool mandateHsn, const std::vector<TaxData>& defaultTaxes,
                                                         const std::vector<TaxData>& allTaxes,
                                                         const std::vector<HsnCodeTaxSlabMappingDTO>& slabs,
                                                         double price) {
    if (!mandateHsn || !hsnCode) return defaultTaxes;
    const QString code = hsnCode->trimmed();
    if (code.isEmpty()) return defaultTaxes;
    const auto parsed = parseIntegerText(code.toStdString());
    if (!parsed) return defaultTaxes;

    const HsnCodeTaxSlabMappingDTO* slab = nullptr;
    for (const auto& s : slabs) {
        // Both ends belong to the slab, so the order of slabs decides a shared boundary: with 0 to
        // 1000 listed before 1000 to 5000, a price of 1000 takes the first.
        if (s.hsnCode == *parsed && double(s.fromAmount) <= price && price <= double(s.toAmount)) {
            slab = &s;
            break;
        }
    }
    if (!slab) return defaultTaxes;

    const double rate = double(slab->taxRate);
    std::vector<TaxData> picked;
    for (const TaxData& t : allTaxes) {
        if (calculateIGST) {
            if (t.isIst && t.value == rate) picked.push_back(t);
        } else if (!t.isIst && t.value * 2 == rate) {
            picked.push_back(t);
            // A slab rate of 18 picks taxes of 9. Stopping at two keeps a third tax of 9 in
            // allTaxes from raising the sum to 27.
            if (picked.size() == 2) break;
        }
    }
    return picked.empty() ? defaultTaxes : picked;
}

}  // namespace zt_core
