#include "rodi/domain/billing/add_flow/add_batch_rules.h"

#include <QRegularExpression>

#include "zt_core/json/json.h"
#include "zt_core/json/json_parse.h"

namespace rodi::add_flow {

AttributeKindInfo classifyAttribute(const QString& type) {
    const QString t = type.trimmed().toUpper();
    if (t.contains(QStringLiteral("LIST"))) return {AttributeKind::choice};
    if (t.contains(QStringLiteral("DATETIME"))) return {AttributeKind::dateTime};
    if (t.contains(QStringLiteral("TIME"))) return {AttributeKind::time};
    if (t.contains(QStringLiteral("DATE"))) return {AttributeKind::date};
    AttributeKindInfo info;
    for (const char* word : {"NUM", "INT", "NUMBER", "DEC", "FLOAT", "DOUBLE"}) {
        if (t.contains(QLatin1String(word))) info.numeric = true;
    }
    for (const char* word : {"DEC", "DOUBLE", "FLOAT"}) {
        if (t.contains(QLatin1String(word))) info.decimal = true;
    }
    return info;
}

QStringList splitAttributeIds(const QString& idsText) { return idsText.split(QLatin1Char(',')); }

namespace {

QString jsonElementText(const zt_core::Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

std::optional<QStringList> jsonOptions(const QString& text) {
    const bool list = text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'));
    const bool object = text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}'));
    if (!list && !object) return std::nullopt;
    const zt_core::Json parsed = zt_core::parseJsonTextOrLog(
        text.toStdString(), QStringLiteral("An attribute's options"), QStringLiteral("AddBatchRules"));
    if (parsed.is_discarded() || !(parsed.is_array() || parsed.is_object())) return std::nullopt;
    QStringList options;
    for (const auto& element : parsed) {
        const QString option = jsonElementText(element).trimmed();
        if (!option.isEmpty()) options << option;
    }
    return options;
}

}  // namespace

QStringList parseAttributeOptions(const QString& options) {
    const QString text = options.trimmed();
    if (text.isEmpty()) return {};
    if (auto fromJson = jsonOptions(text)) return *fromJson;
    QStringList result;
    for (const QString& raw : text.split(QLatin1Char(','))) {
        QString part = raw.trimmed();
        if (part.isEmpty()) continue;
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        if (colon >= 0) part = part.mid(colon + 1).trimmed();
        if (!part.isEmpty()) result << part;
    }
    return result;
}

bool acceptsDecimalText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\d*\\.?\\d*$"));
    return text.isEmpty() || pattern.match(text).hasMatch();
}

namespace {
const QString kRequired = QStringLiteral("This field is required");

bool blank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// The reader gives -1 for a missing length: no rule, like an unset one.
std::optional<qint64> lengthRule(const std::optional<qint64>& value) {
    if (!value || *value < 0) return std::nullopt;
    return value;
}
}  // namespace

std::optional<QString> checkAttribute(const zt_core::CustomAttributeDto& definition, const AttributeInput& input) {
    const bool mandatory = definition.isMandatory;
    switch (classifyAttribute(definition.type).kind) {
    case AttributeKind::choice:
        if (mandatory && blank(input.option)) return kRequired;
        return std::nullopt;
    case AttributeKind::dateTime:
        if (mandatory && (!input.date || !input.time)) return kRequired;
        return std::nullopt;
    case AttributeKind::time:
        if (mandatory && !input.time) return kRequired;
        return std::nullopt;
    case AttributeKind::date:
        if (mandatory && !input.date) return kRequired;
        return std::nullopt;
    case AttributeKind::text:
        break;
    }
    if (mandatory && input.text.isEmpty()) return kRequired;
    if (const auto min = lengthRule(definition.minLength); min && input.text.size() < *min) {
        return QStringLiteral("Minimum %1 characters required").arg(*min);
    }
    if (const auto max = lengthRule(definition.maxLength); max && input.text.size() > *max) {
        return QStringLiteral("Maximum %1 characters allowed").arg(*max);
    }
    return std::nullopt;
}

QString attributeResultValue(const zt_core::CustomAttributeDto& definition, const AttributeInput& input) {
    const QString none = QStringLiteral("null");
    switch (classifyAttribute(definition.type).kind) {
    case AttributeKind::choice:
        return input.option.value_or(none);
    case AttributeKind::dateTime:
        if (!input.date || !input.time) return none;
        return QDateTime(*input.date, QTime(input.time->hour(), input.time->minute()))
            .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case AttributeKind::time:
        if (!input.time) return none;
        return QStringLiteral("%1:%2").arg(input.time->hour()).arg(input.time->minute());
    case AttributeKind::date:
        if (!input.date) return none;
        return input.date->toString(QStringLiteral("yyyy-MM-dd"));
    case AttributeKind::text:
        break;
    }
    return input.text;
}

QString attributeLabel(const zt_core::CustomAttributeDto& definition) {
    QString label = definition.name.isEmpty() ? QStringLiteral("Attribute %1").arg(definition.attributeID)
                                              : definition.name;
    const AttributeKindInfo info = classifyAttribute(definition.type);
    if (info.kind == AttributeKind::text && info.numeric) {
        label += QStringLiteral(" (%1)").arg(info.decimal ? QStringLiteral("decimal number only")
                                                          : QStringLiteral("numbers only"));
    }
    if (definition.isMandatory) label += QStringLiteral(" *");
    return label;
}

std::map<QString, QString> buildAddBatchResult(const std::vector<zt_core::CustomAttributeDto>& definitions,
                                               const std::map<qint64, AttributeInput>& inputs) {
    std::map<QString, QString> result;
    for (const auto& definition : definitions) {
        const auto it = inputs.find(definition.attributeID);
        result[definition.linkedTo] = attributeResultValue(definition, it == inputs.end() ? AttributeInput{} : it->second);
    }
    return result;
}

}  // namespace rodi::add_flow
