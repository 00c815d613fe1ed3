/*
 * Owns the process-wide container and runs module registration in a fixed order, where an
 * exception from one module leaves the coroutine and ends the walk.
 */
#include "zt_core/service_locator/core_dependency_injection.h"

namespace zt_core {

// Built on the first call, so code running during static initialisation can already use it.
ServiceLocator& CoreDependencyInjection::locator() {
    static ServiceLocator instance;
    return instance;
}

namespace {

// Taking the shared_ptr by value keeps the list alive in the coroutine frame while a module is
// suspended.
QCoro::Task<void> provideEach(std::shared_ptr<ModuleList> modules) {
    const unsigned version = modules->version();
    for (std::size_t i = 0; i < modules->size(); ++i) {
        co_await modules->at(i)->provide();
        // Comparing versions also catches an append followed by a removal, which leaves the size
        // unchanged.
        if (modules->version() != version) {
            throw ConcurrentModificationError("Concurrent modification during iteration of the module list");
        }
    }
}

}  // namespace

QCoro::Task<void> CoreDependencyInjection::provideModules(std::shared_ptr<DIModule> appModule,
                                                          std::shared_ptr<DIModule> sessionModule,
                                                          std::shared_ptr<DIModule> networkModule,
                                                          std::shared_ptr<DIModule> webSocketModule,
                                                          std::shared_ptr<ModuleList> dataModules,
                                                          std::shared_ptr<ModuleList> featureModules) {
    // The four single modules must not be null; only the two lists may be.
    co_await appModule->provide();
    co_await sessionModule->provide();
    co_await networkModule->provide();
    co_await webSocketModule->provide();
    if (dataModules) co_await provideEach(dataModules);
    if (featureModules) co_await provideEach(featureModules);
}

QCoro::Task<void> CoreDependencyInjection::reset() {
    locator().reset();
    co_return;
}

}  // namespace zt_core
