#include "zt_core/models/sale/batch_variant.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(BatchVariant, ZT_BATCH_VARIANT_FIELDS)
ZT_DEFINE_TO_JSON(BatchVariant, ZT_BATCH_VARIANT_FIELDS)

std::optional<BatchVariant> BatchVariant::fromStoredText(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    const Json json = parseJsonText(text->toStdString());
    if (!json.is_object()) return std::nullopt;
    return fromJson(json);
}

BatchVariant BatchVariant::stockIn(qint64 id, const QString& name) {
    BatchVariant variant;
    variant.id = id;
    variant.name = name;
    return variant;
}

namespace {

// What getByKey gives for a member of each type: the amounts as text, the
// optional texts as held, and nothing for the id, product and name.
std::optional<QString> batchVariantKeyValue(double value) { return doubleToQString(value); }
std::optional<QString> batchVariantKeyValue(const std::optional<QString>& value) { return value; }
std::optional<QString> batchVariantKeyValue(qint64) { return std::nullopt; }
std::optional<QString> batchVariantKeyValue(const QString&) { return std::nullopt; }

}  // namespace

#define ZT_BATCH_VARIANT_KEY_LOOKUP(Kind, member, jsonKey) \
    if (key == QLatin1String(jsonKey)) return batchVariantKeyValue(member);

std::optional<QString> BatchVariant::getByKey(const QString& key) const {
    ZT_BATCH_VARIANT_FIELDS(ZT_BATCH_VARIANT_KEY_LOOKUP)
    return std::nullopt;
}

#undef ZT_BATCH_VARIANT_KEY_LOOKUP

}  // namespace zt_core
