#pragma once

namespace zt_database {

// How a code finds its rows. A scanned code names one barcode: a code that
// matches none exactly (a burst read short, a mistyped label) must not be
// taken for every product whose barcode contains it. Codes typed to search
// may fall back to the containing rows.
enum class BarcodeMatch { exactThenContaining, exactOnly };

}  // namespace zt_database
