#pragma once

#include <memory>
#include <vector>

#include "zt_app_shell/src/api_tester/api_tester_seed.h"

namespace zt_core {
class AppPreference;
}

namespace zt_app_shell {

// Where the API tester keeps its requests, newest first. `save` replaces
// the whole list.
class ApiTesterHistoryStore {
public:
    virtual ~ApiTesterHistoryStore() = default;
    virtual std::vector<ApiTesterHistoryEntry> load() const = 0;
    virtual void save(const std::vector<ApiTesterHistoryEntry>& entries) = 0;
};

// The till's history: a JSON list in the text preference
// "api_tester_history", kept across restarts. A text that is absent, empty
// or not such a list reads as no history (and stays until the next save).
class PrefApiTesterHistoryStore : public ApiTesterHistoryStore {
public:
    explicit PrefApiTesterHistoryStore(std::shared_ptr<zt_core::AppPreference> preferences);
    std::vector<ApiTesterHistoryEntry> load() const override;
    void save(const std::vector<ApiTesterHistoryEntry>& entries) override;

private:
    std::shared_ptr<zt_core::AppPreference> preferences_;
};

// The detached window's history: a copy of the seed's, gone with the window.
class InMemoryApiTesterHistoryStore : public ApiTesterHistoryStore {
public:
    explicit InMemoryApiTesterHistoryStore(std::vector<ApiTesterHistoryEntry> entries = {})
        : entries_(std::move(entries)) {}
    std::vector<ApiTesterHistoryEntry> load() const override { return entries_; }
    void save(const std::vector<ApiTesterHistoryEntry>& entries) override { entries_ = entries; }

private:
    std::vector<ApiTesterHistoryEntry> entries_;
};

}  // namespace zt_app_shell
