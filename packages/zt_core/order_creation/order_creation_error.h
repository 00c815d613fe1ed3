#pragma once

#include <stdexcept>

namespace zt_core {

// An order that cannot be built whole: a line without its amount, a bundle
// whose child amounts do not match, a product missing from the catalogue.
// Nothing is posted then; the message says which line is at fault.
class OrderCreationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zt_core
