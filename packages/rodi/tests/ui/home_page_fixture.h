/*
 * Shows the home page in an app scope for the tests built on it. SetUp installs manual timers and
 * loads the staff; a test then sets its flags and holder fields, and showHome closes the earlier
 * root, builds the holders and pushes a new page. The lookups and screenshots use the scope of the
 * latest show, so showHome has to come first. TearDown closes the root before it clears the timers
 * and the clock.
 */
#pragma once

// The dashboard offscreen over the app-wide day and shift holders, against
// the simulator on loopback with the database in a real SQLite file.

#include <QPushButton>

#include "rodi/app/ui/home/home_page.h"
#include "rodi/domain/batch_sift_cash_declaration/day_shift_cubits.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "use_cases_fixture.h"
#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_testing/manual_timers.h"

class HomePageTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        rodi::dayShiftTimers() = timers;
        downloadStaff();
    }
    void TearDown() override {
        closeRoot();
        rodi::dayShiftTimers().reset();
        zt_core::DateTimeUtils::setClock({});
        UseCaseTest::TearDown();
    }
    static void setFlag(const char* key, qint64 value) {
        zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putInt(QString::fromLatin1(key), value);
    }
    rodi::HomePage* showHome(int width = 1280, int height = 800) {
        // Makes repeated calls possible within one test, one root at a time. Page and widget
        // pointers from an earlier call are no longer valid afterwards.
        closeRoot();
        std::vector<std::shared_ptr<zt_app_shell::AppBlocFactory>> holders = {
            zt_app_shell::ztBlocFactory<zt_auth::OpenShiftCubit>([] { return new zt_auth::OpenShiftCubit(); }),
            zt_app_shell::ztBlocFactory<rodi::DayInfoCubit>([] { return new rodi::DayInfoCubit(); }),
            zt_app_shell::ztBlocFactory<rodi::OpenDayCubit>([] { return new rodi::OpenDayCubit(); })};
        // The app-wide fine-dining socket holder, over the locator's listener.
        if (withDiningSocket) {
            holders.push_back(zt_app_shell::ztBlocFactory<rodi::DedoDodiSocketOperationsBloc>(
                [] { return new rodi::DedoDodiSocketOperationsBloc(zt_core::CoreDependencyInjection::inject<rodi::DedoDodiSocketListener>()); }));
        }
        holders.insert(holders.end(), extraHolders.begin(), extraHolders.end());
        showScope(
            holders,
            [](zt_app_shell::AppScope&) {
                auto* navigator = new zt_core::Navigator();
                navigator->pushPage(new rodi::HomePage());
                return navigator;
            },
            width, height);
        return scope->findChild<rodi::HomePage*>();
    }
    // Several widgets may share a name, so the first visible one is returned, and null if there is
    // none. A widget inside a hidden parent does not count as visible.
    QWidget* visibleNamed(const QString& name) const {
        for (QWidget* w : scope->findChildren<QWidget*>(name)) {
            if (w->isVisible()) return w;
        }
        return nullptr;
    }
    bool waitVisible(const QString& name) {
        return zt_testing::spinUntil([&] { return visibleNamed(name) != nullptr; });
    }
    void shoot(const QString& name) {
        QCoreApplication::processEvents();
        // A failed save ends only this helper and marks the test as failed; the caller carries on.
        ASSERT_TRUE(scope->grab().save(screenshotPath(name))) << name.toStdString();
    }

    std::shared_ptr<zt_testing::ManualTimers> timers = std::make_shared<zt_testing::ManualTimers>();
    // Read by showHome, so it must be set before that call.
    bool withDiningSocket = false;
    // More app-wide holders a test wants above the home.
    std::vector<std::shared_ptr<zt_app_shell::AppBlocFactory>> extraHolders;
};
