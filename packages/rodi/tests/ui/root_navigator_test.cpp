#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include "rodi/app/root_navigator.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_core/locale/locale_cubit.h"
#include "zt_core/locale/locale_util.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_l10n/app_localizations.h"
#include "zt_testing/test_support.h"

TEST(RootNavigator, TheFirstPageSaysWhatIsNotBuiltAndTheRootFollowsTheLanguage) {
    zt_testing::TempFolder folder;
    zt_core::SharedPrefImpl::initSync(folder.file("p.json"));
    zt_core::LocaleUtil::init(std::make_shared<zt_core::SharedPrefImpl>(),
                              zt_core::LocaleUtil::defaultSupportedLocales(), [] { return QStringLiteral("en"); });
    {
        zt_app_shell::AppScope scope({}, &rodi::buildRootNavigator);
        scope.resize(900, 600);
        scope.show();
        // For a look: the first page of the program.
        scope.grab().save(QCoreApplication::applicationDirPath() + "/root_navigator.png");
        auto* navigator = qobject_cast<zt_core::Navigator*>(scope.navigator());
        ASSERT_NE(navigator, nullptr);
        auto* note = navigator->findChild<QLabel*>("startPageNote");
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(zt_l10n::AppLocalizations::of(note)->localeName(), "en");

        scope.localeCubit().change("ar");
        EXPECT_EQ(scope.layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(note->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(zt_l10n::AppLocalizations::of(note)->localeName(), "ar");
        scope.localeCubit().change("hi");
        EXPECT_EQ(note->layoutDirection(), Qt::LeftToRight);
    }
    zt_core::SharedPrefImpl::close();
}
