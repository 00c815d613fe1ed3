#pragma once

// The rules of the add-batch page without its widgets: how an attribute's
// type is read, how its options text is parsed, how an input is checked and
// how the saved map is written. The page holds the inputs; these decide.

#include <map>
#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include "zt_core/models/catalogue/custom_attribute_response.h"

namespace rodi::add_flow {

enum class AttributeKind { choice, dateTime, time, date, text };

struct AttributeKindInfo {
    AttributeKind kind = AttributeKind::text;
    bool numeric = false;  // a text of digits
    bool decimal = false;  // a numeric text that allows one point
};

// By the first test on the upper-cased, trimmed type: "LIST", "DATETIME",
// "TIME", "DATE", else text. "DATE_TIME" is a time (it holds "TIME" but not
// "DATETIME"); "EXPIRY_DATE" a date.
AttributeKindInfo classifyAttribute(const QString& type);

// The ids text split at commas, not trimmed: "12, 13" gives "12" and " 13";
// an absent list arrives as "null" and is passed on as that one id.
QStringList splitAttributeIds(const QString& idsText);

// A JSON list or object (values) when the trimmed text is braced and reads,
// else comma parts, each cut after its first ":" ("t:12:30" gives "12:30").
// Empty entries are dropped.
QStringList parseAttributeOptions(const QString& options);

// The input rule of a decimal field: empty, or digits with at most one point.
bool acceptsDecimalText(const QString& text);

// What the cashier has entered for one attribute.
struct AttributeInput {
    QString text;                   // a text input, as typed
    std::optional<QString> option;  // a choice
    std::optional<QDate> date;
    std::optional<QTime> time;
};

// The error text of an attribute, or none. Texts are checked as typed (not
// trimmed); a minimum length applies to an empty optional text as well.
std::optional<QString> checkAttribute(const zt_core::CustomAttributeDto& definition, const AttributeInput& input);

// The value written for an attribute: "yyyy-MM-dd HH:mm", "H:m" (9:05 is
// "9:5"), "yyyy-MM-dd", the option or the text; "null" when nothing chosen.
QString attributeResultValue(const zt_core::CustomAttributeDto& definition, const AttributeInput& input);

// The label of an input: the name, else "Attribute <id>"; a numeric text
// adds its hint in brackets, a mandatory one a "*".
QString attributeLabel(const zt_core::CustomAttributeDto& definition);

// One entry per definition keyed by its linkedTo; a later definition with the
// same key overwrites an earlier one.
std::map<QString, QString> buildAddBatchResult(const std::vector<zt_core::CustomAttributeDto>& definitions,
                                               const std::map<qint64, AttributeInput>& inputs);

}  // namespace rodi::add_flow
