#pragma once

#include <QString>

namespace zt_core {

// How a store sells: fine-dining tables, quick service, or neither.
enum class IndustrySubType { dedododi, qsr, undefined };

// The back office's text of a sub-type ("ZEZA_ROVU", "QSR"); empty for undefined.
QString industrySubTypeCode(IndustrySubType subType);
// The value whose text equals `code` exactly; undefined for any other text.
IndustrySubType industrySubTypeFromType(const QString& code);
// "IndustrySubType.qsr".
QString toString(IndustrySubType subType);

}  // namespace zt_core
