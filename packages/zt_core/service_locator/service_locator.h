/*
 * Keeps one entry for each type, keyed by type_index, with its maker and instance erased to
 * shared_ptr<void>. The public templates store through put and read through get, and both use the
 * same T for key and cast, which is what makes the cast back valid.
 */
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "zt_core/json/type_name.h"

namespace zt_core {

// A lookup of a type that nobody registered: a programming error.
class DependencyNotRegistered : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A type-indexed container with the three kinds of registration the system
// uses. Lookups and registrations happen on the UI thread only.
class ServiceLocator {
public:
    enum class Kind { factory, lazySingleton, singleton };

    template <typename T>
    void registerFactory(std::function<std::shared_ptr<T>()> make) {
        // The cast to void shares the original control block, so the object is still destroyed as
        // its real type.
        put<T>(Kind::factory, [make = std::move(make)] { return std::static_pointer_cast<void>(make()); }, nullptr);
    }

    template <typename T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> make) {
        put<T>(Kind::lazySingleton, [make = std::move(make)] { return std::static_pointer_cast<void>(make()); },
               nullptr);
    }

    template <typename T>
    void registerSingleton(std::shared_ptr<T> instance) {
        put<T>(Kind::singleton, {}, std::static_pointer_cast<void>(std::move(instance)));
    }

    template <typename T>
    bool isRegistered() const {
        // Also true for a lazy singleton that has not been made yet.
        return entries_.count(std::type_index(typeid(T))) > 0;
    }

    template <typename T>
    std::shared_ptr<T> get() {
        const auto it = entries_.find(std::type_index(typeid(T)));
        if (it == entries_.end()) {
            throw DependencyNotRegistered("No service of type " + TypeName<T>::get() + " is registered");
        }
        // References into an unordered_map survive a rehash, so a maker may register other types
        // while this entry is in use.
        Entry& e = it->second;
        switch (e.kind) {
            case Kind::factory: return std::static_pointer_cast<T>(e.make());
            case Kind::lazySingleton:
                // The instance is stored only once make returns, so a maker that throws is run
                // again at the next lookup.
                if (!e.instance) e.instance = e.make();
                return std::static_pointer_cast<T>(e.instance);
            case Kind::singleton: return std::static_pointer_cast<T>(e.instance);
        }
        return nullptr;
    }

    // Gives up only the container's share: an instance held elsewhere lives on.
    void reset() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    // A factory uses only make, a singleton only instance, a lazy singleton both.
    struct Entry {
        Kind kind;
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> instance;
    };

    template <typename T>
    void put(Kind kind, std::function<std::shared_ptr<void>()> make, std::shared_ptr<void> instance) {
        // A second registration of a type replaces the first, along with any lazy instance already
        // made.
        entries_.insert_or_assign(std::type_index(typeid(T)), Entry{kind, std::move(make), std::move(instance)});
    }

    std::unordered_map<std::type_index, Entry> entries_;
};

}  // namespace zt_core
