#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "zt_core/navigation/navigator.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/widgets/network_guard_dialog.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {

class OfflineSource : public ConnectivitySource {
public:
    ConnectivityKinds current() const override { return {ConnectivityKind::none}; }
    QCoro::Task<ConnectivityKinds> check() override { co_return ConnectivityKinds{ConnectivityKind::none}; }
};

struct GuardDialogOn {
    GuardDialogOn() { installNetworkGuardDialog(); }
    ~GuardDialogOn() { NetworkGuard::setAlertHook(nullptr); }
};

}  // namespace

// Over a screen of a navigator the refusal is the shared confirm dialog with
// its one "Ok", laid over the screen and closed by it; the guard answers at
// once, without waiting for the tap.
TEST(NetworkGuardDialog, OverAScreenTheSharedDialogOpensWithItsOneButton) {
    const GuardDialogOn on;
    NetworkGuard guard(std::make_shared<OfflineSource>());
    Navigator navigator;
    navigator.resize(800, 600);
    auto* screen = new QLabel(QStringLiteral("billing"));
    navigator.pushPage(screen);
    navigator.show();
    QApplication::processEvents();
    EXPECT_FALSE(zt_testing::await(guard.ensureBilling(screen)));
    QWidget* dialog = navigator.findChild<QWidget*>(QStringLiteral("internetNotAvailableDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->isVisible(); }));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("alertTitle"))->text(), "Internet Not Available");
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("alertMessage"))->text(),
              "Online billing is enabled, make sure you have internet");
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("alertNegativeButton")), nullptr);
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("alertPositiveButton"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_NE(ok->styleSheet(), QString()) << "the house's filled button, not a bare one";
    const QPointer<QWidget> shown(dialog);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown || !shown->isVisible(); }));
    EXPECT_EQ(navigator.topRoute()->content(), screen);
}

// Without a navigator to lay it over, a warning box of its own, not blocking.
TEST(NetworkGuardDialog, WithoutANavigatorAPlainMessageBoxOpensWithoutBlocking) {
    const GuardDialogOn on;
    NetworkGuard guard(std::make_shared<OfflineSource>());
    QWidget screen;
    EXPECT_FALSE(zt_testing::await(guard.ensureOnline(&screen)));
    auto* box = screen.findChild<QMessageBox*>("internetNotAvailableDialog");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Please connect to the internet and try again.");
    EXPECT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons().front()->text(), "Ok");
}
