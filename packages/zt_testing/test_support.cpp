#include "zt_testing/test_support.h"

#include <stdexcept>

namespace zt_testing {

TempFolder::TempFolder() {
    if (!dir_.isValid()) {
        throw std::runtime_error("could not create a temporary folder for the test");
    }
}

}  // namespace zt_testing
