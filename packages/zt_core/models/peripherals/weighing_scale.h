#pragma once

#include <array>
#include <optional>

#include <QMap>
#include <QString>

#include "zt_core/models/discount/discount_enums.h"

namespace zt_core {

// How a scale is connected. Stored by its value name.
enum class ScaleTransportType { bluetooth, usb };

template <>
struct EnumNames<ScaleTransportType> {
    static constexpr const char* type = "ScaleTransportType";
    static constexpr std::array values{"bluetooth", "usb"};
};

// A stored name: "usb" is usb, anything else bluetooth.
ScaleTransportType scaleTransportTypeFromName(const QString& name);

// A weighing scale the till knows: found by discovery or saved by the user.
struct WeighingScale {
    QString id;
    QString displayName;
    QString systemName;
    QString address;
    ScaleTransportType transportType = ScaleTransportType::bluetooth;
    bool isDefault = false;
    std::optional<QString> vendorId;
    std::optional<QString> productId;
    bool isBonded = false;
    QMap<QString, QString> metadata;

    // The trimmed display name, or the system name when that is blank.
    QString effectiveName() const;
    // A copy with the display name replaced and, when given, the default mark.
    WeighingScale copyWith(const QString& displayName, std::optional<bool> isDefault = std::nullopt) const;
};

}  // namespace zt_core
