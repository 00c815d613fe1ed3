#pragma once

#include "zt_core/models/catalogue/page_request.h"

namespace zt_core {

// The paging of the product, product-image and batch-variant downloads; the
// API sends its two params as the "limit" and "offset" request headers.
struct ProductRequest : PageRequest {};

}  // namespace zt_core
