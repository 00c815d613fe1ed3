#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include "zt_core/models/sales_order/sales_order_config_schema.h"

namespace zt_core {

// Reads the configuration schema asset once. The outcome, a failure
// included, is kept for the loader's life: every later load yields it again
// and nothing is retried.
class SalesOrderConfigSchemaLoader {
public:
    // The bytes of an asset by its path, none when missing.
    using AssetReader = std::function<std::optional<QByteArray>(const QString& path)>;

    static constexpr const char* kSchemaAsset = "packages/zt_core/assets/configs/sales_order/config_schema.json";

    // Reads from the assets built into the program unless given another reader.
    explicit SalesOrderConfigSchemaLoader(AssetReader reader = {});

    // Fails with ConfigError when the asset is missing, not JSON or not an
    // object, and with JsonReadError when a member has the wrong kind.
    QCoro::Task<std::shared_ptr<const SalesOrderConfigSchema>> load();

private:
    std::shared_ptr<const SalesOrderConfigSchema> read() const;

    AssetReader reader_;
    std::optional<std::variant<std::shared_ptr<const SalesOrderConfigSchema>, std::exception_ptr>> cached_;
};

}  // namespace zt_core
