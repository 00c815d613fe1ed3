/*
 * Turns a page request into the two paging parameters of a download.
 */
#include "zt_core/models/catalogue/page_request.h"

namespace zt_core {

// Page 3 with limit 50 gives limit 50 and offset 100; lastKey is not sent.
Json PageRequest::toParams() const {
    Json params = Json::object();
    params["limit"] = limit;
    params["offset"] = offset();
    return params;
}

}  // namespace zt_core
