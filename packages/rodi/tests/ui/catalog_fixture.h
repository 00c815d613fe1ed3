#pragma once

#include <QCoreApplication>

#include "rodi/app/config/rodi_router.h"
#include "tools/backoffice_sim/core/demo_data.h"
#include "use_cases_fixture.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"

namespace rodi::catalog_test {

// 156 rows of the demo download: every third family of three sizes shares
// one product id, so the file holds 120 products.
constexpr int kDemoRows = 156;
constexpr int kStoredProducts = 120;

// The store's catalogue downloaded by the first-sync steps from the simulator
// into the test's SQLite file.
class CatalogTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        office->state().data = backoffice_sim::DemoData(1, kDemoRows);
        office->state().productImagesServedHere = servesImages();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncProduct>();
    }
    virtual bool servesImages() const { return false; }

    // The root at that size on the dashboard, then `location`.
    void open(const QString& location, int width, int height = 800) {
        showSignInRoot(width, height);
        rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        rodiRouter()->go(location);
        QCoreApplication::processEvents();
    }
    template <typename W>
    W* visible() const {
        for (W* w : scope->findChildren<W*>())
            if (w->isVisible()) return w;
        return nullptr;
    }
};

}  // namespace rodi::catalog_test
