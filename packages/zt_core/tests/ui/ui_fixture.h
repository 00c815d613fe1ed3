/*
 * Gives every test a shown 800 by 600 Navigator and a preference store on a temporary file. SetUp
 * opens the store before registering the singleton that hands it out, and TearDown runs the other
 * way: window, store, registrations.
 */
#pragma once

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_testing/test_support.h"

namespace zt_core::ui_testing {

// A window holding a Navigator over a fresh preference file.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SharedPrefImpl::initSync(folder.file("prefs.json"));
        CoreDependencyInjection::registerLazySingleton<AppPreference>([] { return std::make_shared<SharedPrefImpl>(); });
        navigator = new Navigator;
        navigator->resize(800, 600);
        navigator->show();
        QApplication::setActiveWindow(navigator);
    }
    void TearDown() override {
        // Deleting null does nothing, so a test may delete the navigator itself as long as it sets
        // the pointer to nullptr.
        delete navigator;
        QApplication::processEvents();
        SharedPrefImpl::close();
        zt_testing::await(CoreDependencyInjection::reset());
    }
    std::shared_ptr<AppPreference> prefs() { return CoreDependencyInjection::inject<AppPreference>(); }
    template <typename T = QWidget>
    T* find(const QString& name) {
        return navigator->findChild<T*>(name);
    }
    // A root page to navigate from.
    QWidget* rootPage() {
        // The page is pushed on the first call only, so calling this in a loop does not stack
        // further pages.
        if (!root_) {
            root_ = new QWidget;
            root_->setObjectName("rootPage");
            navigator->pushPage(root_);
        }
        return root_;
    }

    zt_testing::TempFolder folder;
    Navigator* navigator = nullptr;

private:
    QWidget* root_ = nullptr;
};

}  // namespace zt_core::ui_testing
