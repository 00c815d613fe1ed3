#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include "zt_core/models/sales_order/sales_order_config_dto.h"
#include "zt_core/models/sales_order/sales_order_config_schema.h"
#include "zt_core/sales_order_config/resolved_operation_config.h"
#include "zt_core/sales_order_config/sales_order_config_scope.h"
#include "zt_core/sales_order_config/sales_order_config_schema_loader.h"

namespace zt_core {

// The source of the stored configuration rows (the local table returns only
// active ones), with "configJson" decoded into an object.
class SalesOrderConfigProvider {
public:
    virtual ~SalesOrderConfigProvider() = default;
    virtual QCoro::Task<std::vector<SalesOrderConfigDTO>> getSalesOrderConfigs() = 0;
};

// Answers "for this service, event and scope, what is field F of action A?"
// from the stored configuration rows: the active rows of the service and
// event whose scope covers the caller's are merged in ascending priority (a
// later row's field wins; equal priorities keep storage order), and the
// schema supplies the defaults. One per process (a lazy singleton of the
// service locator).
//
// The rows are read once and kept until `invalidate` (the configuration
// download calls it after storing new rows). A question that finds no rows
// cached loads them; two such questions at once each load, and the later
// load stays. Runs on the UI thread; holds no lock.
class SalesOrderConfigHelper {
public:
    SalesOrderConfigHelper(std::shared_ptr<SalesOrderConfigProvider> provider,
                           std::shared_ptr<SalesOrderConfigSchemaLoader> schemaLoader);

    // Always an answer: nothing matching gives an empty merge. Fails when the
    // provider or the schema fails (the schema's failure lasts for the process).
    QCoro::Task<ResolvedOperationConfig> forOperation(QString serviceCode, SalesOrderConfigEventCode event,
                                                      SalesOrderConfigScope scope);
    // The chain-wide scope first, then each distinct scope of the service's
    // active rows (events in order of first occurrence, rows in order).
    // Needs no schema.
    QCoro::Task<std::vector<SalesOrderConfigScope>> availableScopes(QString serviceCode);
    QCoro::Task<std::shared_ptr<const SalesOrderConfigSchema>> schema();
    void invalidate();

    // Merges one configuration object into the result: an object at an action
    // code is merged field by field, any other value replaces what was there.
    static void mergeInto(Json& result, const Json& config);

private:
    // Active rows by service code, then by event code, in the provider's order.
    using EventRows = SoConfigEntries<std::vector<SalesOrderConfigDTO>>;
    using RowCache = SoConfigEntries<EventRows>;

    QCoro::Task<std::shared_ptr<const RowCache>> rows();

    std::shared_ptr<SalesOrderConfigProvider> provider_;
    std::shared_ptr<SalesOrderConfigSchemaLoader> schemaLoader_;
    std::shared_ptr<const RowCache> rowCache_;
};

}  // namespace zt_core
