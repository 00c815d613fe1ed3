#pragma once

#include <optional>

#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One page of a paged list or download, pages counted from 1. The next page is
// a new request with page + 1.
struct PageRequest {
    qint64 page = 1;
    qint64 limit = 0;
    // The key of the last row read, for a list read in the order of a unique
    // key: the page starts after it, where `offset()` makes the reader step
    // over every row before the page. Readers that do not page by a key, and
    // the network's page parameters, go by `page` alone.
    std::optional<qint64> lastKey;

    qint64 offset() const { return limit * (page - 1); }
    // {"limit": limit, "offset": offset}, in this order.
    Json toParams() const;
};

}  // namespace zt_core
