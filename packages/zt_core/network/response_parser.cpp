#include "zt_core/network/response_parser.h"

#include "zt_core/network/caught_failure.h"

namespace zt_core::detail {

void reportUnparsedType(const std::string& typeName) {
    reportCaughtFailure(QStringLiteral("Data returned null ") + QString::fromStdString(typeName),
                        QStringLiteral("DTOParser"));
}

}  // namespace zt_core::detail
