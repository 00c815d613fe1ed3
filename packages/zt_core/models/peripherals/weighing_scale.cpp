/*
 * Helpers for scale records: reading a stored transport name, choosing the name to show and making
 * edited copies.
 */
#include "zt_core/models/peripherals/weighing_scale.h"

namespace zt_core {

ScaleTransportType scaleTransportTypeFromName(const QString& name) {
    return enumFromValueName<ScaleTransportType>(name) == ScaleTransportType::usb ? ScaleTransportType::usb
                                                                                   : ScaleTransportType::bluetooth;
}

QString WeighingScale::effectiveName() const {
    const QString trimmed = displayName.trimmed();
    // The fallback is returned untrimmed: "  " gives systemName exactly as held.
    return trimmed.isEmpty() ? systemName : trimmed;
}

WeighingScale WeighingScale::copyWith(const QString& newDisplayName, std::optional<bool> newIsDefault) const {
    WeighingScale copy = *this;
    copy.displayName = newDisplayName;
    // An unset argument keeps the copied mark, while a given false clears it.
    if (newIsDefault) copy.isDefault = *newIsDefault;
    return copy;
}

}  // namespace zt_core
