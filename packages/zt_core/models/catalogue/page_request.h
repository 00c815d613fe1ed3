#pragma once

#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One page of a paged list or download, pages counted from 1. The next page is
// a new request with page + 1.
struct PageRequest {
    qint64 page = 1;
    qint64 limit = 0;

    qint64 offset() const { return limit * (page - 1); }
    // {"limit": limit, "offset": offset}, in this order.
    Json toParams() const;
};

}  // namespace zt_core
