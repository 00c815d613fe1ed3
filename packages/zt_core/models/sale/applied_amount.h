#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// Where an applied amount came from, kept typed while the cart is priced: one
// source serves every line it applies to, and its JSON object is made only
// when something reads it, which is when an order, a held order or a receipt
// is written.
class AppliedAmountSource {
public:
    virtual ~AppliedAmountSource() = default;
    // The record for an amount of `value` from this source.
    virtual Json toJson(double value) const = 0;
};

// The record an applied amount came from: nothing, a JSON object as it was
// read, or a typed source with the amount it was made for. Reads like an
// optional JSON value; each read builds the object of a typed source anew.
class AppliedMeta {
public:
    AppliedMeta() = default;
    AppliedMeta(std::nullopt_t) {}
    AppliedMeta(Json json);
    AppliedMeta(std::optional<Json> json);
    AppliedMeta(std::shared_ptr<const AppliedAmountSource> source, double value);

    bool has_value() const { return source_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    std::optional<Json> json() const;
    Json operator*() const;

    // Keeps the built object alive for a member access: meta->at("key").
    class Access {
    public:
        explicit Access(Json json) : json_(std::move(json)) {}
        const Json* operator->() const { return &json_; }

    private:
        Json json_;
    };
    Access operator->() const { return Access(**this); }

    bool operator==(const AppliedMeta& other) const;
    friend bool operator==(const AppliedMeta& meta, const Json& json) { return meta && *meta == json; }

private:
    std::shared_ptr<const AppliedAmountSource> source_;
    double value_ = 0;
};

// A named amount (a discount, a charge, a tax breakup entry); `meta` carries
// the record it came from.
struct AppliedAmount {
    QString name;
    double value = 0;
    AppliedMeta meta;

    static AppliedAmount fromJson(const Json& map);
    Json toJson() const;

    // This entry's name; values added; this entry's meta, else the other's.
    AppliedAmount operator+(const AppliedAmount& other) const;
    // "name : 12.50"
    QString toString() const;

    bool operator==(const AppliedAmount&) const = default;
};

struct AppliedAmountList {
    static double sum(const std::vector<AppliedAmount>& list);
    // The records the amounts came from, as they go on an order: one entry
    // per amount, null where an amount has none.
    static Json metaList(const std::vector<AppliedAmount>& list);
};

}  // namespace zt_core
