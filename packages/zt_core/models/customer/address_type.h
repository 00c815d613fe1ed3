#pragma once

#include <QString>

namespace zt_core {

enum class AddressType { shipping, billing };

// The back office's key ("SHIPPING", "BILLING").
QString addressTypeKey(AddressType type);
// "BILLING" (exactly) is a billing address; any other text a shipping one.
AddressType addressTypeFromKey(const QString& key);
// "AddressType.shipping".
QString toString(AddressType type);

}  // namespace zt_core
