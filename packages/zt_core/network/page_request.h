#pragma once

namespace zt_core {

// One page of a paged list or download: `page` counted from 1, `limit` rows.
// Kept to what the paged download needs.
struct PageRequest {
    int page = 1;
    int limit = 0;
};

}  // namespace zt_core
