#include <QAbstractButton>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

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

}  // namespace

TEST(NetworkGuardDialog, APlainMessageBoxOpensOverTheScreenWithoutBlocking) {
    installNetworkGuardDialog();
    NetworkGuard guard(std::make_shared<OfflineSource>());
    QWidget screen;
    EXPECT_FALSE(zt_testing::await(guard.ensureOnline(&screen)));
    auto* box = screen.findChild<QMessageBox*>("internetNotAvailableDialog");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Please connect to the internet and try again.");
    EXPECT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons().front()->text(), "Ok");
    NetworkGuard::setAlertHook(nullptr);
}
