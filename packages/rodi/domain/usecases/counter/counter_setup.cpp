/*
 * Provides the pieces for changing the counter: finding the eligible ones, emptying the tables
 * that depend on the counter, choosing the download steps that fill them again, and working out
 * progress and the daily sync date. The clearing must finish before the chosen steps write, or it
 * would delete fresh rows. The table list and the step list are kept by hand, so a table added to
 * the first stays empty after a change unless some kept step refills it.
 */
#include "rodi/domain/usecases/counter/counter_setup.h"

#include <algorithm>

#include <SQLiteCpp/Database.h>

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/counter_dao.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/db_helper.h"

namespace rodi {

// deleteRows walks this list front to back, so its order is the delete order. Map and detail
// tables stand ahead of what they refer to, for example product_entity before sub_category_entity
// and category_entity; with enforced foreign keys, the reverse could make a delete fail.
const QStringList& counterDependentTables() {
    static const QStringList names{
        QStringLiteral("modifier_group_map_entity"),   QStringLiteral("modifier_product_map_entity"),
        QStringLiteral("modifier_entity"),             QStringLiteral("modifier_group_entity"),
        QStringLiteral("bundle_product_map_entity"),   QStringLiteral("bundle_groups_entity"),
        QStringLiteral("bundles_entity"),              QStringLiteral("discount_product_map_entity"),
        QStringLiteral("discount_slot_entity"),        QStringLiteral("discount_entity"),
        QStringLiteral("product_image_entity"),        QStringLiteral("batch_product_variant_entity"),
        QStringLiteral("product_entity"),              QStringLiteral("sub_category_entity"),
        QStringLiteral("category_entity"),             QStringLiteral("brand_entity"),
        QStringLiteral("tax_entity"),                  QStringLiteral("charge_entity"),
        QStringLiteral("custom_attribute_entity"),     QStringLiteral("measurement_unit_entity"),
        QStringLiteral("payment_config_entity"),       QStringLiteral("mapped_payment_terminal_entity"),
        QStringLiteral("warehouses_entity"),           QStringLiteral("vendor_entity"),
        QStringLiteral("customer_address_entity"),     QStringLiteral("customer_entity"),
        QStringLiteral("floor_entity"),                QStringLiteral("room_entity"),
        QStringLiteral("table_entity"),
    };
    return names;
}

namespace {

QCoro::Task<void> deleteRows(std::shared_ptr<zt_database::AppDatabase> database) {
    auto step = database->run([](SQLite::Database& db) {
        // Fixed names of our own schema, never outside input.
        for (const QString& name : counterDependentTables()) {
            // SQLite cannot bind a table name as a parameter, so the name is joined into the
            // statement in double quotes. A DELETE without WHERE empties the table but keeps its
            // schema. A failing statement throws, which leaves the remaining tables untouched.
            db.exec(("DELETE FROM \"" + name + "\"").toStdString());
        }
        return 0;
    });
    // The 0 from the lambda carries no meaning and is dropped here; the await matters because it
    // brings a failure up to the transaction.
    co_await std::move(step);
}

}  // namespace

QCoro::Task<void> clearCounterDependentTables(std::shared_ptr<zt_database::AppDatabase> database) {
    // The lambda holds its own shared pointer, so the database stays alive while the work is
    // suspended. The deletes must run inside this call, or a failure halfway would leave some
    // tables emptied.
    auto work = database->transaction<void>([database]() { return deleteRows(database); });
    co_await std::move(work);
}

QCoro::Task<std::vector<zt_core::CounterData>> eligibleCounters() {
    // Throws the "not initialized" state error before anything is read.
    zt_database::DbHelper::instance().db();
    // Fetched only after the check above has passed, and kept in the coroutine's frame until the
    // query has answered.
    const auto counters = zt_core::CoreDependencyInjection::inject<zt_database::CounterDao>();
    co_return co_await counters->getEligibleModels(zt_auth::SessionManager::instance().storeID(),
                                                   sessionUserIdNumber());
}

// Only membership counts here, the order has no effect. The names must match typeName() exactly: a
// renamed step would silently drop out of the resync.
const QStringList& counterResyncStepNames() {
    static const QStringList names{
        QStringLiteral("SyncCategory"),         QStringLiteral("SyncBrand"),
        QStringLiteral("SyncProduct"),          QStringLiteral("SyncBatchVariant"),
        QStringLiteral("SyncCustomer"),         QStringLiteral("SyncBundle"),
        QStringLiteral("SyncTaxesAndCharges"),  QStringLiteral("SyncMeasurementUnit"),
        QStringLiteral("SyncDiscount"),         QStringLiteral("SyncWarehouse"),
        QStringLiteral("SyncVendors"),          QStringLiteral("SyncPaymentConfig"),
        QStringLiteral("SyncCustomAttributes"), QStringLiteral("SyncMappedPaymentTerminals"),
        QStringLiteral("SyncModifiers"),        QStringLiteral("SyncModifierGroups"),
        QStringLiteral("SyncModifierGroupMap"), QStringLiteral("SyncModifierProductMap"),
        QStringLiteral("SyncTableData"),        QStringLiteral("SyncProductImage"),
    };
    return names;
}

// Filters and removes repeats while keeping the incoming order. With SyncBrand, an unlisted step,
// SyncCategory and SyncBrand again, the result is SyncBrand, SyncCategory, then the image step if
// one is given.
zt_sync::SyncSteps counterResyncSteps(const zt_sync::SyncSteps& postSettings,
                                      std::shared_ptr<zt_sync::SyncUseCase> productImages) {
    zt_sync::SyncSteps kept;
    QStringList seen;
    for (const auto& step : postSettings) {
        // The list may name a step twice (the common and the flavour list).
        if (!counterResyncStepNames().contains(step->typeName()) || seen.contains(step->typeName())) continue;
        seen << step->typeName();
        kept.push_back(step);
    }
    // An image step already kept from the list stays in its place and the extra one is not added,
    // so the images download once.
    if (productImages && !seen.contains(productImages->typeName())) kept.push_back(std::move(productImages));
    return kept;
}

// A present page share wins even when it is 0, so the figure can fall back as a new step starts.
// The cast cuts decimals off: 72.6 shows 72 and 99.9 shows 99, while 130 is clamped to 100.
int counterSyncPercent(double progress, std::optional<double> subProgress) {
    const double value = subProgress ? *subProgress : progress;
    return static_cast<int>(std::clamp(value, 0.0, 100.0));
}

// The zero padding gives each date one spelling, which mandatorySyncDue relies on when it compares
// text: year 987, month 3, day 7 gives 0987-03-07.
QString mandatorySyncDate(const QDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// Compares for difference, not for age: an empty, differently formatted or later stored date also
// counts as due. The stored value must therefore be written with mandatorySyncDate.
bool mandatorySyncDue(bool enabled, const QString& lastSyncDate, const QDate& today) {
    return enabled && lastSyncDate != mandatorySyncDate(today);
}

}  // namespace rodi
