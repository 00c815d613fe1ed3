#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/models/catalogue/hsn_code_tax_slab_mapping_dto.h"
#include "zt_core/models/sale/tax_data.h"

namespace zt_core {

// Chooses a line's taxes from the HSN slab its price falls in, when the store
// asks for HSN-based taxes. An inter-state sale takes the integrated taxes at
// the slab rate; an intra-state sale takes the first two other taxes at half
// the rate each (central and state). Whatever does not resolve keeps the
// line's own taxes.
struct TaxResolutionService {
    static std::vector<TaxData> resolveTaxes(bool calculateIGST, const std::optional<QString>& hsnCode, bool mandateHsn,
                                             const std::vector<TaxData>& defaultTaxes,
                                             const std::vector<TaxData>& allTaxes,
                                             const std::vector<HsnCodeTaxSlabMappingDTO>& slabs, double price);
};

}  // namespace zt_core
