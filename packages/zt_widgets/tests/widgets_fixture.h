/*
 * Lets widget tests control time and gives each one a shown window to work in. Code under test
 * asks uiTimers for a delayed callback, ManualUiTimers queues it, and a test's advance call runs
 * it on the test's own stack. The fixture installs that clock before it builds the navigator, then
 * takes things down in the reverse sense: widgets first, then the clock, preferences and
 * registrations.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_testing/test_support.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets::testing {

// Time that moves only when the test says so: callbacks run in order of their
// due time, and only while their owner lives.
class ManualUiTimers : public UiTimers {
public:
    // A callback whose owner has gone by its due time is dropped without running, yet it counts in
    // pendingCount until then.
    void singleShot(QObject* owner, int milliseconds, std::function<void()> action) override {
        pending_.push_back({now_ + milliseconds, QPointer<QObject>(owner), std::move(action)});
    }
    void advance(qint64 ms) {
        // Callbacks may queue more work, and it runs in this same call if due by until: with
        // advance(500), a callback due at 300 that asks for 100 more runs again at 400. One that
        // keeps asking for 0 ms never lets the loop end.
        const qint64 until = now_ + ms;
        for (;;) {
            auto next = pending_.end();
            for (auto it = pending_.begin(); it != pending_.end(); ++it) {
                // The strict comparison keeps the earliest queued entry among equal due times.
                if (it->due <= until && (next == pending_.end() || it->due < next->due)) next = it;
            }
            if (next == pending_.end()) break;
            // Moved out and erased before it runs, because the action may push to pending_ and
            // invalidate the iterator.
            Pending due = std::move(*next);
            pending_.erase(next);
            // The clock stands at the due time during the action, so delays asked for there count
            // from it and not from until.
            now_ = due.due;
            if (due.owner) due.action();
        }
        now_ = until;
    }
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        qint64 due;
        QPointer<QObject> owner;
        std::function<void()> action;
    };
    qint64 now_ = 0;
    std::vector<Pending> pending_;
};

// A window holding a Navigator over a fresh preference file, with the manual
// timers registered.
class WidgetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        zt_core::SharedPrefImpl::initSync(folder.file("prefs.json"));
        zt_core::CoreDependencyInjection::registerLazySingleton<zt_core::AppPreference>(
            [] { return std::make_shared<zt_core::SharedPrefImpl>(); });
        timers = std::make_shared<ManualUiTimers>();
        setUiTimersForTesting(timers);
        navigator = new zt_core::Navigator;
        navigator->resize(1280, 800);
        navigator->show();
        QApplication::setActiveWindow(navigator);
    }
    void TearDown() override {
        // Widgets go while the timers and preferences they may use still stand.
        delete navigator;
        QApplication::processEvents();
        setUiTimersForTesting(nullptr);
        zt_core::SharedPrefImpl::close();
        zt_testing::await(zt_core::CoreDependencyInjection::reset());
    }
    QWidget* rootPage() {
        // Pushed on the first call only; later calls return the same page.
        if (!root_) {
            root_ = new QWidget;
            root_->setObjectName("rootPage");
            navigator->pushPage(root_);
        }
        return root_;
    }
    template <typename T = QWidget>
    T* find(const QString& name) {
        // Searches the whole tree under the navigator, and gives null when nothing matches both
        // type and name.
        return navigator->findChild<T*>(name);
    }
    static QString screenshotPath(const QString& name) {
        const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(dir);
        return dir + "/" + name;
    }

    zt_testing::TempFolder folder;
    std::shared_ptr<ManualUiTimers> timers;
    zt_core::Navigator* navigator = nullptr;

private:
    QWidget* root_ = nullptr;
};

// The colour drawn 6 from the widget's left edge at the height y, clear of
// a centred label and of the rounded corners.
inline QColor widgetsPixel(QWidget* w, int y = 4) {
    const QImage image = w->grab().toImage();
    return image.pixelColor(6, y);
}

}  // namespace zt_widgets::testing
