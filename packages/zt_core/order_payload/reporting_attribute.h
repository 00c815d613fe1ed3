#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_REPORTING_ATTRIBUTE_FIELDS(F) \
    F(Int, attributeID, "attributeID")   \
    F(Text, name, "name")                \
    F(Text, linkedTo, "linkedTo")        \
    F(OptionalText, attibuteValue, "attibuteValue")

// A custom attribute value reported with an order line.
struct ReportingAttribute {
    qint64 attributeID = -1;
    QString name;
    QString linkedTo;  // the key of the batch value it reads
    std::optional<QString> attibuteValue;  // lower case

    Json toJson() const;
    // "(attributeID: 4, name: Size, linkedTo: attribute1, attibuteValue: xl)"
    QString toString() const;
    bool operator==(const ReportingAttribute&) const = default;
};

}  // namespace zt_core
