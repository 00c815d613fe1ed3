#include "zt_core/models/sale/applied_amount.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

// A record read as JSON: it is what it was, whatever the amount.
class StoredMeta final : public AppliedAmountSource {
public:
    explicit StoredMeta(Json json) : json_(std::move(json)) {}
    Json toJson(double) const override { return json_; }

private:
    Json json_;
};

}  // namespace

AppliedMeta::AppliedMeta(Json json) : source_(std::make_shared<StoredMeta>(std::move(json))) {}

AppliedMeta::AppliedMeta(std::optional<Json> json) {
    if (json) source_ = std::make_shared<StoredMeta>(std::move(*json));
}

AppliedMeta::AppliedMeta(std::shared_ptr<const AppliedAmountSource> source, double value)
    : source_(std::move(source)), value_(value) {}

std::optional<Json> AppliedMeta::json() const {
    if (!source_) return std::nullopt;
    return source_->toJson(value_);
}

Json AppliedMeta::operator*() const { return source_ ? source_->toJson(value_) : Json(nullptr); }

bool AppliedMeta::operator==(const AppliedMeta& other) const {
    if (!source_ || !other.source_) return !source_ && !other.source_;
    if (source_ == other.source_ && value_ == other.value_) return true;
    return **this == *other;
}

AppliedAmount AppliedAmount::fromJson(const Json& map) {
    AppliedAmount a;
    a.name = MapParse::parseString(map, "name");
    a.value = MapParse::optionalNumberAsDouble(map, "value").value_or(0.0);
    a.meta = MapParse::optionalObject(map, "meta");
    return a;
}

Json AppliedAmount::toJson() const {
    Json j = Json::object();
    j["name"] = name;
    j["value"] = value;
    j["meta"] = *meta;
    return j;
}

AppliedAmount AppliedAmount::operator+(const AppliedAmount& other) const {
    return AppliedAmount{name, value + other.value, meta ? meta : other.meta};
}

QString AppliedAmount::toString() const {
    return name + QStringLiteral(" : ") + QString::fromStdString(toStringAsFixed(value, 2));
}

double AppliedAmountList::sum(const std::vector<AppliedAmount>& list) {
    double total = 0;
    for (const AppliedAmount& a : list) total += a.value;
    return total;
}

Json AppliedAmountList::metaList(const std::vector<AppliedAmount>& list) {
    Json out = Json::array();
    for (const AppliedAmount& a : list) out.push_back(*a.meta);
    return out;
}

}  // namespace zt_core
