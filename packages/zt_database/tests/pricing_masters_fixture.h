#pragma once

#include <string>

#include "offline_work_fixture.h"
#include "zt_core/json/json.h"
#include "zt_database/daos/dao_use_case_module.h"

namespace zt_database::testing {

// The database of OfflineWorkTest with the accessors registered, so the
// accessors are looked up as the downloads look them up.
class PricingMastersTest : public OfflineWorkTest {
protected:
    void SetUp() override {
        OfflineWorkTest::SetUp();
        zt_testing::await(DaoUseCaseModule().provide());
    }

public:
    template <typename Dao>
    std::shared_ptr<Dao> dao() {
        return zt_core::CoreDependencyInjection::inject<Dao>();
    }
    // A downloaded record read from its JSON text, as the response parser reads it.
    template <typename Dto>
    static Dto record(const std::string& json) {
        return Dto::fromJson(zt_core::Json::parse(json));
    }
};

}  // namespace zt_database::testing
