#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/di_module.h"
#include "zt_database/database/db_helper.h"

namespace zt_database {

// Every accessor factory binds the database current at lookup time.
template <typename Dao>
std::shared_ptr<Dao> makeDao() {
    return std::make_shared<Dao>(DbHelper::instance().db());
}

struct DaoRegistration {
    enum class Kind { always, whenAbsent };
    const char* className;
    Kind kind;
    // Registers the factory (honouring `kind`); null while the accessor class
    // has not been written yet.
    std::function<void()> registerFactory;
};

template <typename Dao>
std::function<void()> daoFactory(DaoRegistration::Kind kind) {
    return [kind] {
        if (kind == DaoRegistration::Kind::whenAbsent) {
            zt_core::CoreDependencyInjection::registerFactoryIfAbsent<Dao>(&makeDao<Dao>);
        } else {
            zt_core::CoreDependencyInjection::registerFactory<Dao>(&makeDao<Dao>);
        }
    };
}

// The one list of the 64 table accessors, in registration order.
const std::vector<DaoRegistration>& daoRegistrations();

// The database package's module: registers one factory per accessor.
class DaoUseCaseModule : public zt_core::DIModule {
public:
    QCoro::Task<void> provide() override;
};

}  // namespace zt_database
