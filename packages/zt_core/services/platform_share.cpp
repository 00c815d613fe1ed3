/*
 * Keeps the installed share object and falls back to one that refuses, so instance() gives callers
 * a usable reference either way.
 */
#include "zt_core/services/platform_share.h"

#include <stdexcept>

namespace zt_core {

namespace {

class NoShare : public PlatformShare {
public:
    QCoro::Task<bool> shareText(QObject*, QString, QString) override {
        throw std::runtime_error("Sharing is not available");
        // Never reached, but co_return makes this a coroutine: the exception is stored in the task
        // and surfaces when it is awaited, not at the call.
        co_return false;
    }
};

std::shared_ptr<PlatformShare>& installedShare() {
    static std::shared_ptr<PlatformShare> share;
    return share;
}

}  // namespace

QCoro::Task<bool> PlatformShare::shareFile(QObject*, QString, QString, QString) {
    throw std::runtime_error("Sharing files is not available");
    co_return false;
}

PlatformShare& PlatformShare::instance() {
    static NoShare none;
    const auto& installed = installedShare();
    return installed ? *installed : static_cast<PlatformShare&>(none);
}

bool PlatformShare::isInstalled() { return static_cast<bool>(installedShare()); }

void PlatformShare::install(std::shared_ptr<PlatformShare> share) { installedShare() = std::move(share); }

}  // namespace zt_core
