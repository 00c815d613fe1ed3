/*
 * Groups the stored configuration rows by service and event, then answers questions from that
 * grouping. Both forOperation() and availableScopes() go through rows(), which asks the provider
 * when nothing is cached and otherwise shares one read-only cache until invalidate() drops it.
 * forOperation() filters by scope, sorts by priority, folds the rows together with mergeInto() and
 * adds the schema. Each question holds its own pointer to the cache, so dropping it does not
 * disturb one under way.
 */
#include "zt_core/sales_order_config/sales_order_config_helper.h"

#include <algorithm>
#include <utility>

#include <QSet>

#include "zt_core/json/json_parse.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace {

// A linear search that appends an empty entry for a new name, so entries keep the order of first
// occurrence. The reference lasts until the same list grows.
template <typename X>
X& soConfigEntryFor(SoConfigEntries<X>& entries, const QString& name) {
    for (auto& [entryName, entry] : entries) {
        if (entryName == name) return entry;
    }
    entries.emplace_back(name, X{});
    return entries.back().second;
}

}  // namespace

SalesOrderConfigHelper::SalesOrderConfigHelper(std::shared_ptr<SalesOrderConfigProvider> provider,
                                               std::shared_ptr<SalesOrderConfigSchemaLoader> schemaLoader)
    : provider_(std::move(provider)), schemaLoader_(std::move(schemaLoader)) {}

void SalesOrderConfigHelper::invalidate() { rowCache_.reset(); }

QCoro::Task<std::shared_ptr<const SalesOrderConfigSchema>> SalesOrderConfigHelper::schema() {
    auto load = schemaLoader_->load();
    co_return co_await std::move(load);
}

QCoro::Task<std::shared_ptr<const SalesOrderConfigHelper::RowCache>> SalesOrderConfigHelper::rows() {
    // An empty cache is still a set pointer: when there are no active rows, the provider is not
    // asked again before invalidate().
    if (rowCache_) co_return std::shared_ptr<const RowCache>(rowCache_);
    auto fetch = provider_->getSalesOrderConfigs();
    std::vector<SalesOrderConfigDTO> stored = co_await std::move(fetch);
    auto cache = std::make_shared<RowCache>();
    for (SalesOrderConfigDTO& row : stored) {
        if (!row.isActive) continue;
        // The merge copies a row's settings recursively: settings that did
        // not come through the depth-limited reader are checked here.
        if (nestsDeeperThan(row.configJson, kMaxJsonDepth)) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The settings of sales-order configuration %1 nest deeper than %2 levels: skipped")
                    .arg(row.configID)
                    .arg(kMaxJsonDepth),
                QStringLiteral("SalesOrderConfigHelper"));
            continue;
        }
        EventRows& events = soConfigEntryFor(*cache, row.serviceCode);
        // A new event can move the entries inside events but not events itself, so the reference
        // taken above holds.
        soConfigEntryFor(events, row.eventCode).push_back(std::move(row));
    }
    // Set once the grouping is complete: when the provider throws, nothing is cached and the next
    // question tries again.
    rowCache_ = cache;
    co_return std::shared_ptr<const RowCache>(std::move(cache));
}

void SalesOrderConfigHelper::mergeInto(Json& result, const Json& config) {
    if (!config.is_object()) return;
    for (auto it = config.begin(); it != config.end(); ++it) {
        if (!it.value().is_object()) {
            result[it.key()] = it.value();
            continue;
        }
        // A code not seen before yields null here, which the check below turns into an empty
        // object.
        Json& fields = result[it.key()];
        // A later object at a code an earlier row set to something else
        // replaces that value: the higher priority decides.
        if (!fields.is_object()) fields = Json::object();
        // The merge goes one level down: {"A":{"x":1,"y":{"p":1}}} followed by {"A":{"y":{"q":2}}}
        // gives x 1 and y {"q":2}, without p.
        for (auto field = it.value().begin(); field != it.value().end(); ++field) fields[field.key()] = field.value();
    }
}

QCoro::Task<ResolvedOperationConfig> SalesOrderConfigHelper::forOperation(QString serviceCode,
                                                                          SalesOrderConfigEventCode event,
                                                                          SalesOrderConfigScope scope) {
    const QString eventCode = enumKey(event);
    auto load = rows();
    const std::shared_ptr<const RowCache> cache = co_await std::move(load);

    std::vector<const SalesOrderConfigDTO*> kept;
    if (const EventRows* events = soConfigEntry(*cache, serviceCode)) {
        if (const auto* list = soConfigEntry(*events, eventCode)) {
            for (const SalesOrderConfigDTO& row : *list) {
                if (scope.matches(row)) kept.push_back(&row);
            }
        }
    }
    // The last row merged wins, so ascending order lets the highest priority decide: with x set to
    // 1 at priority 10 and to 2 at priority 5, x ends as 1.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const SalesOrderConfigDTO* a, const SalesOrderConfigDTO* b) { return a->priority < b->priority; });
    Json merged = Json::object();
    for (const SalesOrderConfigDTO* row : kept) mergeInto(merged, row->configJson);

    auto loadSchema = schemaLoader_->load();
    std::shared_ptr<const SalesOrderConfigSchema> schema = co_await std::move(loadSchema);
    const SoConfigServiceSchema* service = schema->service(serviceCode);
    const SoConfigEventSchema* eventSchema = service ? service->event(eventCode) : nullptr;
    // eventSchema is looked up before the pointer is moved; the move leaves the schema object
    // where it is. It is null when the schema lacks the service or the event.
    co_return ResolvedOperationConfig(std::move(merged), std::move(schema), eventSchema);
}

QCoro::Task<std::vector<SalesOrderConfigScope>> SalesOrderConfigHelper::availableScopes(QString serviceCode) {
    auto load = rows();
    const std::shared_ptr<const RowCache> cache = co_await std::move(load);
    std::vector<SalesOrderConfigScope> scopes{SalesOrderConfigScope()};
    QSet<QString> seen{scopes.front().signature()};
    if (const EventRows* events = soConfigEntry(*cache, serviceCode)) {
        for (const auto& [eventCode, list] : *events) {
            for (const SalesOrderConfigDTO& row : list) {
                SalesOrderConfigScope scope = SalesOrderConfigScope::ofRow(row);
                // Compares the six values as written, so a row stored with "ALL" and -1 throughout
                // adds nothing to the chain-wide scope put in first.
                if (seen.contains(scope.signature())) continue;
                seen.insert(scope.signature());
                scopes.push_back(std::move(scope));
            }
        }
    }
    co_return scopes;
}

}  // namespace zt_core
