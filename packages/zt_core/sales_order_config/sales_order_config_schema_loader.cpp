/*
 * Turns the schema asset into a shared, read-only schema object. The first load() runs read() and
 * stores either the schema or the exception it threw; later calls answer from that stored outcome
 * without touching the reader.
 */
#include "zt_core/sales_order_config/sales_order_config_schema_loader.h"

#include <string>
#include <utility>

#include "zt_core/config/app_config_loader.h"
#include "zt_core/config/config_error.h"
#include "zt_core/json/json_parse.h"

namespace zt_core {

// An empty function tests false and is replaced by the built-in reader, so reader_ can be called
// without a check.
SalesOrderConfigSchemaLoader::SalesOrderConfigSchemaLoader(AssetReader reader)
    : reader_(reader ? std::move(reader) : AssetReader(&AppConfigLoader::readBuiltInAsset)) {}

std::shared_ptr<const SalesOrderConfigSchema> SalesOrderConfigSchemaLoader::read() const {
    const QString path = QString::fromLatin1(kSchemaAsset);
    const std::optional<QByteArray> bytes = reader_(path);
    if (!bytes) throw ConfigError("Configuration asset " + path.toStdString() + " is missing");
    const Json json = parseJsonText(std::string_view(bytes->constData(), static_cast<size_t>(bytes->size())));
    if (json.is_discarded() || !json.is_object()) {
        throw ConfigError("Configuration asset " + path.toStdString() + " is not a JSON object");
    }
    return std::make_shared<const SalesOrderConfigSchema>(SalesOrderConfigSchema::fromJson(json));
}

QCoro::Task<std::shared_ptr<const SalesOrderConfigSchema>> SalesOrderConfigSchemaLoader::load() {
    if (!cached_) {
        try {
            cached_ = read();
        } catch (...) {
            // Storing the exception also sets cached_, which is what stops a second read.
            cached_ = std::current_exception();
        }
    }
    // Thrown inside the coroutine, the failure reaches the caller when it awaits the task.
    if (const auto* failure = std::get_if<std::exception_ptr>(&*cached_)) std::rethrow_exception(*failure);
    // A copy: QCoro moves from a returned lvalue that is not a local.
    co_return std::shared_ptr<const SalesOrderConfigSchema>(
        std::get<std::shared_ptr<const SalesOrderConfigSchema>>(*cached_));
}

}  // namespace zt_core
