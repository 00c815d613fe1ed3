/*
 * Checks when sales orders and quotations may be generated, by running the gate on an in-memory
 * list of rows and a small schema. The gate asks the configuration helper, which combines the
 * provider's stored rows with the defaults from the schema. The rows are replaced halfway, and the
 * helper is invalidated before the new ones are expected to count.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/common/sales_generation_gate.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// Hands out a copy of the rows as they are at the time of the call, so the test can change them
// later through the pointer it keeps.
class GateRows : public zt_core::SalesOrderConfigProvider {
public:
    std::vector<zt_core::SalesOrderConfigDTO> rows;
    QCoro::Task<std::vector<zt_core::SalesOrderConfigDTO>> getSalesOrderConfigs() override {
        co_return std::vector<zt_core::SalesOrderConfigDTO>(rows);
    }
};

// All scope types are "ALL", so the row also applies to the store 11 scope that the test asks
// with.
zt_core::SalesOrderConfigDTO row(const char* service, const char* configJson) {
    zt_core::SalesOrderConfigDTO r = zt_core::SalesOrderConfigDTO::fromJson(
        zt_core::Json{{"serviceCode", service}, {"eventCode", "GENERATION"}, {"sourceType", "ALL"},
                      {"locationType", "ALL"}, {"classificationType", "ALL"}, {"priority", 0}, {"isActive", true}});
    r.configJson = zt_core::Json::parse(configJson);
    return r;
}

// The defaults differ on purpose between the services: orders are allowed and quotations are not,
// while neither is blocked.
const char* const kSchema = R"({
  "SALES_ORDER":{"GENERATION":{"actions":{
    "PERMISSION":{"fields":{"allowed":{"type":"boolean","default":true}}},
    "VALIDATION_POLICY":{"fields":{"blockSalesOrderCreation":{"type":"boolean","default":false}}}}}},
  "SALES_QUOTATION":{"GENERATION":{"actions":{
    "PERMISSION":{"fields":{"allowed":{"type":"boolean","default":false}}},
    "VALIDATION_POLICY":{"fields":{"blockQuotationCreation":{"type":"boolean","default":false}}}}}}})";

}  // namespace

TEST(SalesGenerationGate, AValidationBlockWinsOverThePermissionAndTheScopeFollowsTheStore) {
    // Nothing is offered before the configuration was read.
    EXPECT_FALSE(SalesGenerationGate::salesOrdersAllowed());
    EXPECT_FALSE(SalesGenerationGate::salesQuotationsAllowed());

    // The signature is three pairs of type and id, with the location in the middle. Store 0 gives
    // the same scope as no store.
    EXPECT_EQ(SalesGenerationGate::scopeFor(std::nullopt).signature(), "ALL|-1|ALL|-1|ALL|-1");
    EXPECT_EQ(SalesGenerationGate::scopeFor(0).signature(), "ALL|-1|ALL|-1|ALL|-1");
    EXPECT_EQ(SalesGenerationGate::scopeFor(11).signature(), "ALL|-1|STORE|11|ALL|-1");

    auto rows = std::make_shared<GateRows>();
    zt_core::SalesOrderConfigHelper config(rows, std::make_shared<zt_core::SalesOrderConfigSchemaLoader>(
                                                     [](const QString&) { return std::optional<QByteArray>(kSchema); }));
    const auto allowed = [&](const char* service, const char* key) {
        return zt_testing::await(SalesGenerationGate::isAllowed(config, SalesGenerationGate::scopeFor(11),
                                                                QString::fromLatin1(service), QString::fromLatin1(key)));
    };
    // The schema's defaults when nothing is stored.
    EXPECT_TRUE(allowed("SALES_ORDER", "blockSalesOrderCreation"));
    EXPECT_FALSE(allowed("SALES_QUOTATION", "blockQuotationCreation"));

    // The order row both allows and blocks, and the block wins. The quotation row stores no block,
    // so the schema's false applies and the permission decides.
    rows->rows = {row("SALES_ORDER", R"({"PERMISSION":{"allowed":true},
                                         "VALIDATION_POLICY":{"blockSalesOrderCreation":true}})"),
                  row("SALES_QUOTATION", R"({"PERMISSION":{"allowed":true}})")};
    // Makes the helper read the provider again instead of relying on what it loaded for the first
    // two answers.
    config.invalidate();
    EXPECT_FALSE(allowed("SALES_ORDER", "blockSalesOrderCreation"));
    EXPECT_TRUE(allowed("SALES_QUOTATION", "blockQuotationCreation"));
}
