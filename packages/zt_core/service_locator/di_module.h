#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <qcoro/qcorotask.h>

namespace zt_core {

// A dependency module: registers its services and completes when they are
// registered. It may look up what modules provided before it registered.
class DIModule {
public:
    virtual ~DIModule() = default;
    virtual QCoro::Task<void> provide() = 0;
};

class ConcurrentModificationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A list of modules that notices being changed while it is walked, so that a
// module adding or removing a module during registration is caught.
class ModuleList {
public:
    ModuleList() = default;
    ModuleList(std::initializer_list<std::shared_ptr<DIModule>> modules) : modules_(modules) {}

    void append(std::shared_ptr<DIModule> module) {
        modules_.push_back(std::move(module));
        ++version_;
    }
    void removeAt(std::size_t index) {
        modules_.erase(modules_.begin() + static_cast<std::ptrdiff_t>(index));
        ++version_;
    }
    void clear() {
        modules_.clear();
        ++version_;
    }
    std::size_t size() const { return modules_.size(); }
    const std::shared_ptr<DIModule>& at(std::size_t i) const { return modules_.at(i); }
    unsigned version() const { return version_; }

private:
    std::vector<std::shared_ptr<DIModule>> modules_;
    unsigned version_ = 0;
};

}  // namespace zt_core
