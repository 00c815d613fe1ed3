#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "zt_core/service_locator/di_module.h"
#include "zt_core/service_locator/service_locator.h"

namespace zt_core {

// The only door to the process-wide service container.
class CoreDependencyInjection {
public:
    // The registered instance of T: a new one for a factory, the one instance
    // for a (lazy) singleton. Throws DependencyNotRegistered otherwise.
    template <typename T>
    static std::shared_ptr<T> inject() {
        return locator().get<T>();
    }

    template <typename T>
    static void registerFactory(std::function<std::shared_ptr<T>()> make) {
        locator().registerFactory<T>(std::move(make));
    }
    template <typename T>
    static void registerLazySingleton(std::function<std::shared_ptr<T>()> make) {
        locator().registerLazySingleton<T>(std::move(make));
    }
    template <typename T>
    static void registerSingleton(std::shared_ptr<T> instance) {
        locator().registerSingleton<T>(std::move(instance));
    }
    template <typename T>
    static bool isRegistered() {
        return locator().isRegistered<T>();
    }
    // The "only when absent" registrations: a type another module registered
    // first keeps that registration.
    template <typename T>
    static void registerFactoryIfAbsent(std::function<std::shared_ptr<T>()> make) {
        if (!isRegistered<T>()) registerFactory<T>(std::move(make));
    }
    template <typename T>
    static void registerLazySingletonIfAbsent(std::function<std::shared_ptr<T>()> make) {
        if (!isRegistered<T>()) registerLazySingleton<T>(std::move(make));
    }

    // Awaits each module's provide strictly one after the other: app, session,
    // network, websocket, the data modules, then the feature modules. The
    // first failure ends the walk with that failure; later modules are not
    // provided. A list changed while it is walked fails the same way.
    static QCoro::Task<void> provideModules(std::shared_ptr<DIModule> appModule,
                                            std::shared_ptr<DIModule> sessionModule,
                                            std::shared_ptr<DIModule> networkModule,
                                            std::shared_ptr<DIModule> webSocketModule,
                                            std::shared_ptr<ModuleList> dataModules,
                                            std::shared_ptr<ModuleList> featureModules);

    // Drops every registration.
    static QCoro::Task<void> reset();

    // The container itself, for the modules that are handed it when built.
    static ServiceLocator& locator();
};

}  // namespace zt_core
