#pragma once

#include <memory>

#include "zt_core/network/response_parser.h"

namespace zt_network {

// The one response parser of every REST client: the closed list of result
// types with the reader of each. A record is read by its fromJson from the
// whole answer object; the list types read their array from
// "custom_key_list" or "data"; Nothing is made of any body. A type that is not
// listed gives no result, which the call wrapper reports as error 444. A
// listed answer whose record is not in the tree yet joins here when it is.
struct DTOParser {
    static std::shared_ptr<const zt_core::ParserTable> table();
};

}  // namespace zt_network
