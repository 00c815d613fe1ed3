/*
 * Converts the customer, discounts, charges, manual flags and loyalty values of a sale to JSON and
 * rebuilds them from it. Writing goes through one builder per charge and one per discount, shared
 * by the meta object and the detail texts, and reading mirrors this with chargeOf and discountOf.
 * Those two may throw; the list readers catch per entry, log it and go on, so one bad entry costs
 * only itself. Saved orders take the same list readers after their text has been decoded, and only
 * their customer needs extra unwrapping. No state is kept between calls.
 */
#include "rodi/domain/orders/hold_order_restore_mapper.h"

#include <cmath>
#include <stdexcept>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/promotion_engine/discount_json.h"
#include "zt_core/utils/enum_names.h"
#include "zt_database/entities/order_rows.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kRestoreMapperTag = QStringLiteral("HoldOrderRestoreMapper");

void logSkippedRestoreEntry(const QString& orderId, const char* key, const std::exception& e) {
    // The three texts are filled in by one arg call, so a "%2" inside the error message is not
    // taken for a placeholder.
    zt_logging::LogEngine::instance().warning(
        QStringLiteral("Skipped a stored \"%1\" entry of order %2 that cannot be read: %3")
            .arg(QString::fromLatin1(key), orderId.isEmpty() ? QStringLiteral("(none)") : orderId, QString::fromUtf8(e.what())),
        kRestoreMapperTag);
}

// An absent number is 0, but a value of another type throws: the list reader then drops the whole
// charge instead of restoring it with an amount of 0.
double restoreNumberOf(const zt_core::Json& object, const char* key) {
    const zt_core::Json* v = zt_core::MapParse::lookup(object, key);
    if (!v) return 0;
    if (!v->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    return v->get<double>();
}

// The result may be null when the key is absent, so callers test it before the loop; a value that
// is present but no array throws.
const zt_core::Json* restoreListOf(const zt_core::Json& object, const char* key) {
    const zt_core::Json* v = zt_core::MapParse::lookup(object, key);
    if (v && !v->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not a list");
    return v;
}

// A whole number as its digits, a fraction truncated toward zero ("12.7" is 12).
qint64 truncatedOf(const zt_core::Json& number) {
    // Integers skip the double, which cannot hold every whole number above 2^53; a fraction such
    // as -12.7 becomes -12.
    if (number.is_number_integer()) return number.get<qint64>();
    return static_cast<qint64>(std::trunc(number.get<double>()));
}

// The charge master with its "baseIds", as charges were written before the
// object form.
zt_core::ApplyCharge landedChargeOf(const zt_core::Json& object) {
    zt_core::ApplyCharge charge = zt_core::ApplyCharge::fromChargeData(zt_core::ChargeData::fromJson(object));
    if (const zt_core::Json* ids = zt_core::MapParse::lookup(object, "baseIds"); ids && ids->is_array()) {
        // The ids are added to those the charge already has from its master; elements that are not
        // strings are passed over.
        for (const zt_core::Json& id : *ids) {
            if (id.is_string()) charge.baseIds << QString::fromStdString(id.get<std::string>());
        }
    }
    return charge;
}

// Keeps the order of the entries. A value that is no array gives an empty list and an element that
// is no object is passed over, both without a log line; only an entry that throws is logged.
std::vector<zt_core::ApplyCharge> restoreChargesOf(const zt_core::Json& list, const QString& orderId, const char* key) {
    std::vector<zt_core::ApplyCharge> out;
    if (!list.is_array()) return out;
    for (const zt_core::Json& entry : list) {
        if (!entry.is_object()) continue;
        try {
            out.push_back(HoldOrderRestoreMapper::chargeOf(entry));
        } catch (const std::exception& e) {
            logSkippedRestoreEntry(orderId, key, e);
        }
    }
    return out;
}

std::vector<zt_core::DiscountPtr> restoreDiscountsOf(const zt_core::Json& list, const QString& orderId,
                                                     const char* key) {
    std::vector<zt_core::DiscountPtr> out;
    if (!list.is_array()) return out;
    for (const zt_core::Json& entry : list) {
        if (!entry.is_object()) continue;
        try {
            // discountOf can return null without throwing; such an entry is left out silently, so
            // the result holds no null pointers.
            if (zt_core::DiscountPtr d = HoldOrderRestoreMapper::discountOf(entry)) out.push_back(std::move(d));
        } catch (const std::exception& e) {
            logSkippedRestoreEntry(orderId, key, e);
        }
    }
    return out;
}

// The decoded detail text; malformed JSON is logged and reads as nothing.
zt_core::Json restoreDetailsJsonOf(const std::optional<QString>& text, const QString& orderId, const char* key) {
    // Absent or blank text is normal and not logged. The null value returned here is neither array
    // nor object, so the callers read it as no entries or no customer.
    if (!text || text->trimmed().isEmpty()) return zt_core::Json();
    try {
        return zt_core::parseJsonTextOrThrow(text->toStdString(), QString::fromUtf8(key), kRestoreMapperTag);
    } catch (const std::exception& e) {
        logSkippedRestoreEntry(orderId, key, e);
        return zt_core::Json();
    }
}

}  // namespace

// Every key is always written: a missing customer, loyalty id or points value becomes JSON null
// instead of being left out. The lists are arrays even when empty.
zt_core::Json HoldOrderRestoreMapper::buildMeta(bool chargeAppliedManually,
                                                const std::vector<zt_core::ApplyCharge>& charges,
                                                const std::optional<zt_core::SelectedCustomer>& customer,
                                                bool discountAppliedManually,
                                                const std::vector<zt_core::DiscountPtr>& discounts,
                                                std::optional<qint64> loyaltyId, std::optional<double> loyaltyPoints) {
    return zt_core::Json{{"version", 1},
                         {"customer", customer ? customer->toJson() : zt_core::Json()},
                         {"discounts", discountsJson(discounts)},
                         {"charges", chargesJson(charges)},
                         {"discountAppliedManually", discountAppliedManually},
                         {"chargeAppliedManually", chargeAppliedManually},
                         {"loyaltyId", loyaltyId ? zt_core::Json(*loyaltyId) : zt_core::Json()},
                         {"loyaltyPoints", loyaltyPoints ? zt_core::Json(*loyaltyPoints) : zt_core::Json()}};
}

// Each part is read on its own, so a broken customer does not stop the discounts, and a broken
// list does not stop the flags. Without a meta object the defaults come back: no customer, empty
// lists, false flags and no loyalty.
HoldOrderRestoreState HoldOrderRestoreMapper::parse(const std::optional<zt_core::Json>& meta, const QString& orderId) {
    HoldOrderRestoreState restored;
    if (!meta || !meta->is_object()) return restored;
    const zt_core::Json& m = *meta;
    if (const zt_core::Json* customer = zt_core::MapParse::lookup(m, "customer"); customer && customer->is_object()) {
        try {
            restored.customer = zt_core::SelectedCustomer::fromJson(*customer);
        } catch (const std::exception& e) {
            logSkippedRestoreEntry(orderId, "customer", e);
        }
    }
    // Both lists pass the same array check, and the first letter of the key then picks the reader.
    // A further key added here needs its own branch, since anything not starting with "d" is read
    // as charges.
    for (const char* key : {"discounts", "charges"}) {
        const zt_core::Json* list = zt_core::MapParse::lookup(m, key);
        if (!list) continue;
        if (!list->is_array()) {
            logSkippedRestoreEntry(orderId, key, std::runtime_error("not a list"));
            continue;
        }
        if (key[0] == 'd') {
            restored.discounts = restoreDiscountsOf(*list, orderId, key);
        } else {
            restored.charges = restoreChargesOf(*list, orderId, key);
        }
    }
    const auto flag = [&m](const char* key) {
        const zt_core::Json* v = zt_core::MapParse::lookup(m, key);
        // The type is tested before get, which would throw on another type; 1 or "true" as text
        // therefore counts as false.
        return v && v->is_boolean() && v->get<bool>();
    };
    restored.discountAppliedManually = flag("discountAppliedManually");
    restored.chargeAppliedManually = flag("chargeAppliedManually");
    if (const zt_core::Json* id = zt_core::MapParse::lookup(m, "loyaltyId")) {
        // A text such as "12" is not converted: it is logged and the id stays unset.
        if (id->is_number()) {
            restored.loyaltyId = truncatedOf(*id);
        } else {
            logSkippedRestoreEntry(orderId, "loyaltyId", std::runtime_error("not a number"));
        }
    }
    if (const zt_core::Json* points = zt_core::MapParse::lookup(m, "loyaltyPoints")) {
        if (points->is_number()) {
            // Unlike the id, the points keep their fraction: 12.7 stays 12.7.
            restored.loyaltyPoints = points->get<double>();
        } else {
            logSkippedRestoreEntry(orderId, "loyaltyPoints", std::runtime_error("not a number"));
        }
    }
    return restored;
}

// "adjustmentType" and "charge" are always among the keys, which is how chargeOf recognises this
// form when it reads the charge back.
zt_core::Json HoldOrderRestoreMapper::chargeJson(const zt_core::ApplyCharge& charge) {
    zt_core::Json productIds = zt_core::Json::array();
    for (const QString& id : charge.baseIds) {
        bool whole = false;
        // "42" is written as the number 42, while "A-7", or digits too large for 64 bits, fail the
        // conversion and stay text. chargeOf accepts both kinds and turns them into text again.
        const qint64 number = id.toLongLong(&whole);
        // Product ids are whole numbers; any other id is kept as its text so
        // that holding a sale never drops what a charge is based on.
        if (whole) {
            productIds.push_back(number);
        } else {
            productIds.push_back(id);
        }
    }
    zt_core::Json taxIds = zt_core::Json::array();
    for (const QString& id : charge.taxIds) taxIds.push_back(id);
    return zt_core::Json{{"id", charge.id},
                         {"name", charge.name},
                         {"charge", charge.value},
                         {"adjustmentType", zt_core::enumValueName(charge.type)},
                         {"adjustmentScope", zt_core::enumValueName(charge.scope)},
                         {"productIds", std::move(productIds)},
                         {"taxIds", std::move(taxIds)},
                         {"maximumOrderValue", charge.maximumOrderValue},
                         {"chargeData", charge.chargeData ? charge.chargeData->toJson() : zt_core::Json()}};
}

zt_core::Json HoldOrderRestoreMapper::chargesJson(const std::vector<zt_core::ApplyCharge>& charges) {
    // Starting from an explicit array makes an empty list serialize as "[]"; a default Json would
    // give "null".
    zt_core::Json list = zt_core::Json::array();
    for (const zt_core::ApplyCharge& charge : charges) list.push_back(chargeJson(charge));
    return list;
}

zt_core::Json HoldOrderRestoreMapper::discountsJson(const std::vector<zt_core::DiscountPtr>& discounts) {
    zt_core::Json list = zt_core::Json::array();
    for (const zt_core::DiscountPtr& discount : discounts) {
        // Null pointers are left out because toJson needs an object to refer to, so the array can
        // be shorter than the vector.
        if (discount) list.push_back(zt_core::DiscountJson::toJson(*discount));
    }
    return list;
}

zt_core::ApplyCharge HoldOrderRestoreMapper::chargeOf(const zt_core::Json& object) {
    // The object form has "adjustmentType" or "charge"; the older form is a
    // charge master ("additionalChargeID") with "baseIds". Anything else reads
    // as the object form with its defaults.
    const bool objectForm = object.contains("adjustmentType") || object.contains("charge");
    // The object form wins when keys of both are present: {"charge": 10, "baseIds": ["5"]} is read
    // below, and its "baseIds" are not used.
    if (!objectForm && (object.contains("additionalChargeID") || object.contains("baseIds"))) return landedChargeOf(object);
    zt_core::ApplyCharge charge;
    charge.id = zt_core::MapParse::parseString(object, "id");
    charge.name = zt_core::MapParse::parseString(object, "name");
    charge.value = restoreNumberOf(object, "charge");
    // Names are compared exactly: "PERCENTAGE" is no name, so it is absolute.
    charge.type = zt_core::enumFromValueName<zt_core::AdjustmentType>(zt_core::MapParse::parseString(object, "adjustmentType"))
                      .value_or(zt_core::AdjustmentType::absolute);
    charge.scope =
        zt_core::enumFromValueName<zt_core::AdjustmentScope>(zt_core::MapParse::parseString(object, "adjustmentScope"))
            .value_or(zt_core::AdjustmentScope::product);
    if (const zt_core::Json* ids = restoreListOf(object, "productIds")) {
        for (const zt_core::Json& id : *ids) {
            if (id.is_number()) {
                // Number 42 becomes "42" and 12.7 becomes "12", because the charge holds its ids
                // as text.
                charge.baseIds << QString::number(truncatedOf(id));
            } else if (id.is_string()) {
                charge.baseIds << QString::fromStdString(id.get<std::string>());
            } else {
                // One element of another type, such as true or null, rejects the whole charge
                // instead of restoring it with part of what it is based on.
                throw std::runtime_error("an element of \"productIds\" is not a number");
            }
        }
    }
    if (const zt_core::Json* ids = restoreListOf(object, "taxIds")) {
        for (const zt_core::Json& id : *ids) {
            // parseString reads a key of an object, so each bare element is wrapped under a
            // temporary key to get the same text conversion as the other fields.
            const zt_core::Json wrapped{{"v", id}};
            charge.taxIds << zt_core::MapParse::parseString(wrapped, "v");
        }
    }
    charge.maximumOrderValue = restoreNumberOf(object, "maximumOrderValue");
    // A "chargeData" that is no object leaves the field unset, but an exception while reading an
    // object leaves this method and rejects the charge.
    if (const zt_core::Json* master = zt_core::MapParse::lookup(object, "chargeData"); master && master->is_object()) {
        charge.chargeData = zt_core::ChargeData::fromJson(*master);
    }
    return charge;
}

zt_core::DiscountPtr HoldOrderRestoreMapper::discountOf(const zt_core::Json& object) {
    zt_core::DiscountPtr read = zt_core::DiscountJson::fromJson(object);
    if (!read) return read;
    // DiscountPtr points to a const discount, so the cast is needed for the two adjustments below.
    auto discount = std::const_pointer_cast<zt_core::BaseDiscount>(read);
    // A priority of 3.9 is 3: truncated, not refused as a text would be.
    if (const zt_core::Json* priority = zt_core::MapParse::lookup(object, "priority");
        priority && priority->is_number()) {
        // Replaces the priority fromJson set; without a numeric "priority" that earlier value
        // stands.
        discount->priority = static_cast<int>(truncatedOf(*priority));
    }
    // Only an order discount carries the points a redemption used.
    if (!dynamic_cast<const zt_core::OrderDiscount*>(discount.get())) discount->loyaltyPointsUsed.reset();
    return discount;
}

// The counterpart of parseChargesDetails: both use the per-charge form that buildMeta stores under
// "charges", here as compact text.
QString HoldOrderRestoreMapper::serializeChargesDetails(const std::vector<zt_core::ApplyCharge>& charges) {
    return QString::fromStdString(chargesJson(charges).dump());
}

QString HoldOrderRestoreMapper::serializeDiscountDetails(const std::vector<zt_core::DiscountPtr>& discounts) {
    return QString::fromStdString(discountsJson(discounts).dump());
}

std::vector<zt_core::ApplyCharge> HoldOrderRestoreMapper::parseChargesDetails(const std::optional<QString>& text,
                                                                             const QString& orderId) {
    // Decoding and element reading log under the same key, so the log line names the stored field
    // whether the whole text or one entry was unreadable.
    return restoreChargesOf(restoreDetailsJsonOf(text, orderId, "chargesDetails"), orderId, "chargesDetails");
}

std::vector<zt_core::DiscountPtr> HoldOrderRestoreMapper::parseDiscountDetails(const std::optional<QString>& text,
                                                                              const QString& orderId) {
    return restoreDiscountsOf(restoreDetailsJsonOf(text, orderId, "discountDetails"), orderId, "discountDetails");
}

// Customer, discounts and charges come from three separate texts, so a failure in one leaves the
// other two intact. Flags and loyalty keep the defaults of the state.
HoldOrderRestoreState OrderRestoreMapper::parse(const zt_database::Orders& order) {
    HoldOrderRestoreState restored;
    const zt_core::Json customers = restoreDetailsJsonOf(order.customerDetails, order.orderID, "customerDetails");
    zt_core::Json customer;
    // Only the first list element is considered; if it is no object, no customer is restored even
    // when later ones are.
    if (customers.is_array() && !customers.empty() && customers.front().is_object()) {
        customer = customers.front();
        // The back office's list wraps each customer in a "customer" object.
        if (customer.contains("customer") && customer["customer"].is_object()) customer = customer["customer"];
    } else if (customers.is_object()) {
        customer = customers;
    }
    if (customer.is_object()) {
        try {
            restored.customer = zt_core::SelectedCustomer::fromJson(customer);
        } catch (const std::exception& e) {
            logSkippedRestoreEntry(order.orderID, "customerDetails", e);
        }
        // Either mark is enough to keep the customer: id 0 with a phone stays, as does id 5
        // without one, while id 0 with an empty phone is dropped.
        if (restored.customer && restored.customer->id <= 0 && restored.customer->phone.isEmpty()) restored.customer.reset();
    }
    restored.discounts = HoldOrderRestoreMapper::parseDiscountDetails(order.discountDetails, order.orderID);
    restored.charges = HoldOrderRestoreMapper::parseChargesDetails(order.chargesDetails, order.orderID);
    return restored;
}

}  // namespace rodi
