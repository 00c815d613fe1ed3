// The update check and install against the simulator on loopback, and the
// help and support page with its update sheet, driven offscreen by clicks and
// keys. The system's opener is the one fake: it records what it is handed
// and keeps the downloads in a folder of the test's own.

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/help/app_update_sheet.h"
#include "rodi/app/ui/common/dashed_divider.h"
#include "rodi/app/ui/help/help_support_page.h"
#include "rodi/app/ui/help/user_guide_page_windows.h"
#include "rodi/app/ui/help/video_guide_page.h"
#include "rodi/domain/help/video_guide_loader.h"
#include "rodi/domain/app_update/app_update_cubit.h"
#include "recording_opener.h"
#include "sign_in_road_fixture.h"
#include "zt_core/config/app_config.h"
#include "zt_core/services/platform_files.h"
#include "zt_logging/engine/guarded_zone.h"

using namespace rodi;

namespace {

// Every state a holder emits, by name, with the download's fractions.
struct HelpSupportStates {
    // The connection's context is the cubit and the lambda keeps this recorder by pointer, so a
    // recorder has to stay in scope for as long as its cubit can still change state.
    explicit HelpSupportStates(AppUpdateCubit& cubit) {
        QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, &cubit, [this, &cubit] {
            const AppUpdateState& s = cubit.state();
            // Indexed by the position of the state in the AppUpdateState variant, so this list has
            // to follow the order of its alternatives. Position 6 is "installed" and 7 is "error",
            // the same numbers that waitFor() is given further down.
            static const char* const names[] = {"initial", "checking", "available", "noUpdate",
                                                "downloading", "downloaded", "installed", "error"};
            seen << QString::fromLatin1(names[s.index()]);
            if (const auto* d = std::get_if<AppUpdateDownloading>(&s)) fractions.push_back(d->progress);
        });
    }
    // Names are kept in order and repeated, so a download that reports progress five times leaves
    // "downloading" here five times.
    QStringList seen;
    std::vector<double> fractions;
};

}  // namespace

// Joins the page, the update cubit and the simulated back office for one test. SetUp signs in,
// puts the recording opener in place and lets the cubit use plain http on loopback. These are
// process-wide settings, so TearDown has to put them back or they reach the next test.
class HelpSupportTest : public SignInRoadTest {
protected:
    void SetUp() override {
        // The base comes first: the sign-in and the injected config below rely on what it sets up.
        SignInRoadTest::SetUp();
        signIn(true);
        config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
        // A copy by value, taken before a test edits the shared config through the pointer.
        // TearDown writes it back into the same object, so other holders of that object see the
        // old values again.
        saved = *config;
        opener = std::make_shared<RecordingOpener>(downloads.path());
        zt_core::PlatformFiles::install(opener);
        // The simulator serves its packages over plain http, which the cubit refuses without this
        // option. The "http outside tests" case below turns it off for one cubit to show the
        // refusal.
        AppUpdateCubit::defaults().allowLoopbackHttp = true;
        savedVersion = QCoreApplication::applicationVersion();
        // With an empty version the check sends 1.1.0 and the page shows V1.1.0, which several
        // expectations rely on. A test that needs another version sets it before it opens the
        // page.
        QCoreApplication::setApplicationVersion(QString());
    }
    void TearDown() override {
        // The page goes first, while the opener and the options it worked with are still in place.
        closeRoot();
        QCoreApplication::setApplicationVersion(savedVersion);
        AppUpdateCubit::defaults() = {};
        zt_core::PlatformFiles::install(nullptr);
        *config = saved;
        // The base goes last, mirroring SetUp, since the lines above still use the config it
        // provided.
        SignInRoadTest::TearDown();
    }

    // Changes what the simulator answers to the next check; a state the cubit already holds stays
    // as it is. The defaults overwrite the notes and the forced flag of an earlier offer, while
    // the fault and the package are left alone.
    void offer(const QString& notes = {}, bool forced = false) {
        auto& update = office->state().buildUpdate;
        update.offered = true;
        update.releaseNotes = notes;
        update.forceUpdate = forced;
    }
    // Looks the package up by the file name the simulator currently offers. at() throws when there
    // is no entry of that name, so a missing package cannot pass for an empty one.
    QByteArray package() const { return office->state().downloads.at(office->state().buildUpdate.fileName).body; }
    // Parses the recorded POST bodies afresh on every call, oldest first, so back() is the latest
    // request. The count covers what came in since the requests were last cleared.
    std::vector<zt_core::Json> bodies(const char* path) const {
        std::vector<zt_core::Json> out;
        for (const auto& r : office->requests("POST", QString::fromLatin1(path))) {
            out.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return out;
    }
    // The wildcard counts a fetch of whatever name the reply gave. Zero means the cubit turned the
    // update down before asking for the package.
    std::size_t packageFetches() const { return office->requests("GET", QStringLiteral("files/*")).size(); }

    // Starts the navigation without awaiting it and then waits for the page to show. Returns null
    // when it does not show in time, so callers assert on the result before using it.
    HelpSupportPage* openPage(int width = 1280, int height = 800) {
        QWidget* host = saleHostPage(width, height);
        zt_logging::runGuarded(HelpSupportPage::navigate(host), QStringLiteral("HelpSupportTest"));
        auto* page = shown<HelpSupportPage>("helpSupportPage");
        // Offscreen, no window system hands out activation. Without an active window
        // QApplication::focusWidget() would stay null and the keyboard steps could not find the
        // focused control.
        if (page) QApplication::setActiveWindow(page->window());
        return page;
    }
    // Waits up to ms for a visible sheet and returns null after that. A short wait doubles as a
    // test for absence: callers spin on !sheet(300) until the sheet has closed.
    AppUpdateSheet* sheet(int ms = 5000) { return shown<AppUpdateSheet>("appUpdateSheet", ms); }
    // The index is the position in the state variant, as in the names of HelpSupportStates. It
    // turns true only while the cubit is in that state, so it suits states that last, such as
    // installed (6) or error (7), rather than passing ones.
    bool waitFor(AppUpdateCubit* cubit, std::size_t index, int ms = 10000) {
        return zt_testing::spinUntil([&] { return cubit->state().index() == index; }, ms);
    }
    // A failed ASSERT here returns from tap() alone and the calling test goes on, with the failure
    // recorded. The events are processed once after the click; what takes longer has to be waited
    // for by the caller.
    void tap(QWidget* in, const char* name) {
        QWidget* w = child<QWidget>(in, QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        QTest::mouseClick(w, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Passes over hidden tiles, so the result is one a user could click at the current width.
    // Returns null when no visible tile has the title.
    HelpSupportTile* tile(HelpSupportPage* page, const QString& title) {
        for (auto* t : page->findChildren<HelpSupportTile*>()) {
            if (t->isVisible() && t->title() == title) return t;
        }
        return nullptr;
    }

    // Built anew with the fixture for every test and removed with it, so files saved by one test
    // are not found by another. The opener and the guide pages are both pointed at it.
    QTemporaryDir downloads;
    std::shared_ptr<zt_core::AppConfig> config;
    // Also serves as the expected value for the addresses a test leaves unchanged.
    zt_core::AppConfig saved;
    std::shared_ptr<RecordingOpener> opener;
    QString savedVersion;
};

// ---- the holder against the simulator ----

TEST_F(HelpSupportTest, TheCheckAsksForThisBuildAndReadsTheAnswer) {
    AppUpdateCubit cubit;
    HelpSupportStates states(cubit);
    // An empty version stands for "not known"; the request below shows 1.1.0 sent in its place.
    zt_testing::await(cubit.checkForUpdate(QString(), QStringLiteral("rodi")));
    EXPECT_EQ(states.seen, (QStringList{"checking", "noUpdate"}));  // no "updateAvailable": no update
    ASSERT_EQ(bodies("v1/merchant/checkBuildUpdate").size(), 1u);
    // The whole text is compared, so an added field, a missing one or another order of fields
    // fails as well as a wrong value.
    EXPECT_EQ(bodies("v1/merchant/checkBuildUpdate")[0].dump(),
              R"({"flavor":"rodi","platform":")" + zt_core::CheckBuildUpdateRequest::buildPlatform().toStdString() +
                  R"(","currentVersion":"1.1.0"})");

    offer(QStringLiteral("Faster sync\n\nNew receipts"), true);
    zt_testing::await(cubit.checkForUpdate(QStringLiteral("3.0.0"), QStringLiteral("rodi")));
    ASSERT_TRUE(std::holds_alternative<AppUpdateAvailable>(cubit.state()));
    // Refers into the cubit's own state, so it has to be read before the next check replaces that
    // state.
    const auto& reply = std::get<AppUpdateAvailable>(cubit.state()).response;
    EXPECT_EQ(reply.latestVersion, "3.1.0");
    EXPECT_EQ(reply.downloadId, "42");  // a number in the reply, its text here
    EXPECT_TRUE(reply.forceUpdate);
    // Another flavour, or the version already running, is offered nothing.
    zt_testing::await(cubit.checkForUpdate(QStringLiteral("3.0.0"), QStringLiteral("network")));
    EXPECT_TRUE(std::holds_alternative<AppUpdateNoUpdateAvailable>(cubit.state()));
    zt_testing::await(cubit.checkForUpdate(QStringLiteral("3.1.0"), QStringLiteral("rodi")));
    EXPECT_TRUE(std::holds_alternative<AppUpdateNoUpdateAvailable>(cubit.state()));

    // A refusal with a JSON body: the error has to carry the server's own message, not just the
    // status. The fault is cleared afterwards so that it cannot answer a later check.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/checkBuildUpdate"), 403,
                                                   R"({"status":false,"message":"Unauthorized"})"));
    zt_testing::await(cubit.checkForUpdate(QStringLiteral("3.0.0"), QStringLiteral("rodi")));
    ASSERT_TRUE(std::holds_alternative<AppUpdateError>(cubit.state()));
    EXPECT_EQ(std::get<AppUpdateError>(cubit.state()).message, "Unauthorized");
    office->clearFaults();
    // Brings the cubit back from an error to its starting state. The sheet tests expect the same
    // state once a sheet has been closed.
    cubit.reset();
    EXPECT_TRUE(std::holds_alternative<AppUpdateInitial>(cubit.state()));
}

TEST_F(HelpSupportTest, TheVerifiedInstallerIsHandedToTheSystemsOpener) {
    offer();
    AppUpdateCubit cubit;
    zt_testing::await(cubit.checkForUpdate(QStringLiteral("3.0.0"), QStringLiteral("rodi")));
    // Attached after the check, so the first name recorded belongs to the download and not to
    // "checking".
    HelpSupportStates states(cubit);
    zt_testing::await(cubit.downloadAndInstallUpdate(QStringLiteral("42")));
    // On failure the message lists the states passed through, which shows how far the download
    // got.
    ASSERT_TRUE(std::holds_alternative<AppUpdateInstalled>(cubit.state())) << states.seen.join(',').toStdString();
    EXPECT_FALSE(std::get<AppUpdateInstalled>(cubit.state()).storePage);
    EXPECT_EQ(states.seen.front(), "downloading");
    // The number of "downloading" entries depends on timing, so the test pins the first state and
    // the last two and leaves the middle open.
    EXPECT_EQ(states.seen.mid(states.seen.size() - 2), (QStringList{"downloaded", "installed"}));
    EXPECT_DOUBLE_EQ(states.fractions.front(), 0.0);
    EXPECT_DOUBLE_EQ(states.fractions.back(), 1.0);  // the last report always arrives
    EXPECT_EQ(bodies("v1/merchant/downloadBuildUpdate")[0].dump(), R"({"downloadId":"42"})");
    ASSERT_EQ(opener->files.size(), 1);
    // The package inside the downloads folder, under the reply's name, whole.
    EXPECT_EQ(QFileInfo(opener->files[0]).absolutePath(), QDir(downloads.path()).absolutePath());
    EXPECT_EQ(QFileInfo(opener->files[0]).fileName(), "Sellory-3.1.0.exe");
    // Compared with the bytes the simulator holds, so a file cut short or altered on the way fails
    // even when its name is right.
    EXPECT_EQ(opener->fileBytes[0], package());

    // An opener that refuses the file: its reason is the error.
    opener->accept = false;
    // The same cubit downloads again from its installed state, without a new check. The package is
    // sound, so the opener's refusal is what turns the outcome into an error.
    zt_testing::await(cubit.downloadAndInstallUpdate(QStringLiteral("42")));
    ASSERT_TRUE(std::holds_alternative<AppUpdateError>(cubit.state()));
    EXPECT_EQ(std::get<AppUpdateError>(cubit.state()).message, "No program opens this file");
}

// What the back office may send instead of a sound package, and what comes of it.
TEST_F(HelpSupportTest, ATamperedOrUnverifiableOrStoreDownloadIsNeverRun) {
    using Fault = backoffice_sim::SimState::BuildUpdate::Fault;
    // The fetch count tells when a download is refused. A wrong digest can be noticed only after
    // the bytes have arrived, hence 1. A missing digest, a plain http address and a store page are
    // settled from the reply alone, hence 0.
    const struct {
        const char* why;
        Fault fault;
        bool httpAllowed;
        bool openerAccepts;
        std::size_t fetches;  // of the package
        const char* outcome;  // an error's message, or "store"
    } cases[] = {
        {"another file's digest", Fault::wrongDigest, true, true, 1, "The downloaded update could not be verified."},
        {"no digest", Fault::missingDigest, true, true, 0, "The downloaded update could not be verified."},
        {"http outside tests", Fault::none, false, true, 0, "The update can only be downloaded over a secure connection."},
        {"a store page", Fault::storeAddress, true, true, 0, "store"},
        {"a store page the system cannot open", Fault::storeAddress, true, false, 0, "Could not launch App Store link."},
    };
    offer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        office->state().buildUpdate.fault = c.fault;
        // The office and the opener are shared by the cases, so their records are emptied first;
        // otherwise the counts below would include the case before.
        office->clearRequests();
        opener->opened.clear();
        opener->files.clear();
        opener->accept = c.openerAccepts;
        // Passed to this one cubit instead of changed in defaults(), so a case that forbids http
        // leaves the fixture's setting as it was.
        AppUpdateCubit::Options options;
        options.allowLoopbackHttp = c.httpAllowed;
        AppUpdateCubit cubit(nullptr, options);
        // No check comes first: the download id alone is enough to start a download.
        zt_testing::await(cubit.downloadAndInstallUpdate(QStringLiteral("42")));
        EXPECT_TRUE(opener->files.isEmpty());  // nothing is ever run
        EXPECT_EQ(packageFetches(), c.fetches);
        EXPECT_TRUE(QDir(downloads.path()).entryList(QDir::Files).isEmpty());  // a bad file is deleted
        // Wrapped in a QByteArray so that the text is compared; == between two const char pointers
        // would compare addresses.
        if (QByteArray(c.outcome) == "store") {
            ASSERT_TRUE(std::holds_alternative<AppUpdateInstalled>(cubit.state()));
            // The flag tells an opened store page from a started installer, as both end in the
            // installed state.
            EXPECT_TRUE(std::get<AppUpdateInstalled>(cubit.state()).storePage);
            EXPECT_EQ(opener->opened, QStringList{"https://apps.apple.com/app/sellory-pos/id1000000000"});
        } else {
            ASSERT_TRUE(std::holds_alternative<AppUpdateError>(cubit.state()));
            EXPECT_EQ(std::get<AppUpdateError>(cubit.state()).message, c.outcome);
        }
    }
    // A package the server no longer has: the download's own failure text.
    office->state().buildUpdate.fault = Fault::none;
    // The fault text reads as method, path pattern and effect. The reply with the address still
    // succeeds, and the fetch of the package itself gets the 404.
    office->addFault(QStringLiteral("GET files/*=status:404"));
    AppUpdateCubit cubit;
    zt_testing::await(cubit.downloadAndInstallUpdate(QStringLiteral("42")));
    ASSERT_TRUE(std::holds_alternative<AppUpdateError>(cubit.state()));
    EXPECT_EQ(std::get<AppUpdateError>(cubit.state()).message, "Failed to download file (HTTP 404)");
    office->clearFaults();
}

// A 50 MB installer streams to disk with a bounded number of states.
TEST_F(HelpSupportTest, ALargeDownloadSendsAtMostTenProgressStatesASecond) {
    offer();
    // 50 * 1024 * 1024 is 52,428,800 bytes.
    QByteArray big(50 * 1024 * 1024, '\0');
    // Writes one byte at the start of each 4096-byte block: block 1 gets 1, block 2 gets 2, and
    // block 256 wraps round to 0. Neighbouring blocks therefore differ and the content is not one
    // run of zeros.
    for (qsizetype i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>(i / 4096);
    office->state().buildUpdate.package = big;
    AppUpdateCubit cubit;
    HelpSupportStates states(cubit);
    QElapsedTimer took;
    // Started before the download, so the measured time covers all of it. Time spent outside the
    // download can only raise the limit worked out below.
    took.start();
    zt_logging::runGuarded(cubit.downloadAndInstallUpdate(QStringLiteral("42")), QStringLiteral("HelpSupportTest"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // An error ends the wait too, so a failed download is reported at once with its states
        // instead of running into the timeout.
        return std::holds_alternative<AppUpdateInstalled>(cubit.state()) || std::holds_alternative<AppUpdateError>(cubit.state());
    }));
    ASSERT_TRUE(std::holds_alternative<AppUpdateInstalled>(cubit.state())) << states.seen.join(',').toStdString();
    // The opening 0, the first report, one per full 100 ms after it, and the last.
    const auto gaps = static_cast<std::size_t>(took.elapsed() / 100);
    EXPECT_LE(states.fractions.size(), gaps + 3) << took.elapsed() << " ms";
    // At the least there are the opening 0 and the closing 1, however fast the download runs.
    EXPECT_GE(states.fractions.size(), 2u);
    EXPECT_DOUBLE_EQ(states.fractions.back(), 1.0);
    // value(0) yields an empty array when nothing was handed over, so the sizes differ and the
    // test fails without reading past the end.
    EXPECT_EQ(opener->fileBytes.value(0).size(), big.size());
}

// ---- the page ----

TEST_F(HelpSupportTest, ThePageAtThreeSizes) {
    const QStringList five{"User Guide", "Call Us", "Email", "Video Guide", "Support"};
    const struct {
        int width;
        bool mobile;
        const char* shot;
    } sizes[] = {{1280, false, "help_support_1280.png"}, {800, false, "help_support_800.png"}, {500, true, "help_support_500.png"}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.width);
        HelpSupportPage* page = openPage(size.width);
        ASSERT_TRUE(page);
        QStringList titles;
        // Hidden tiles are left out, and the list is compared in order, so a tile in the wrong
        // place fails as well as a missing one.
        for (auto* t : page->findChildren<HelpSupportTile*>()) {
            if (t->isVisible()) titles << t->title();
        }
        // The update check is offered in one form per layout: as a sixth tile at 500, and as the
        // pill at 800 and 1280. This line and the next check that the two never show together.
        EXPECT_EQ(titles, size.mobile ? five + QStringList{"Check for Updates"} : five);
        EXPECT_EQ(child<QWidget>(page, QStringLiteral("helpCheckUpdatesPill")) != nullptr, !size.mobile);
        EXPECT_EQ(visibleLabelTexts(page, "helpVersionText"), QStringList{"Version: V1.1.0"});  // no version known
        EXPECT_EQ(visibleLabelTexts(page, "appBarTitle"), QStringList{"Help & Support"});
        for (const char* name : {"helpSocialFacebook", "helpSocialTwitter", "helpSocialYoutube", "helpSocialInstagram",
                                 "helpLegalTerms", "helpLegalPrivacy", "helpDashedDivider"}) {
            EXPECT_NE(child<QWidget>(page, QString::fromLatin1(name)), nullptr) << name;
        }
        shoot(size.shot, 150);
    }
}

TEST_F(HelpSupportTest, TheVersionOnceReadAndTheDividersDashes) {
    // Set before the page opens, since the page takes the version from the application. TearDown
    // puts the old one back.
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.2"));
    HelpSupportPage* page = openPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleLabelTexts(page, "helpVersionText") == QStringList{"Version: V3.0.2"}; }));
    const struct {
        int width;
        // One dash for each full 10 pixels, the rest dropped: 509 gives 50, 510 gives 51 and 9
        // gives none.
        int dashes;
    } cases[] = {{500, 50}, {505, 50}, {509, 50}, {510, 51}, {9, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(DashedDivider::dashCount(c.width), c.dashes) << c.width;
    auto* divider = child<DashedDivider>(page, QStringLiteral("helpDashedDivider"));
    ASSERT_NE(divider, nullptr);
    // Ties the table above to the divider as it is laid out on the page, whatever width it got
    // there.
    EXPECT_EQ(DashedDivider::dashCount(divider->width()), divider->width() / 10);
}

TEST_F(HelpSupportTest, TheTilesLinksAndRowsOpenTheirAddresses) {
    // Unset values have to fall back to the built-in ones, while the email and the terms address
    // set here have to win over them. Both kinds are then checked side by side.
    config->supportPhone.reset();
    config->supportEmail = QStringLiteral("help@shop.example");
    config->facebookUrl.reset();
    config->tncUrl = QStringLiteral("https://shop.example/terms");
    HelpSupportPage* page = openPage();
    ASSERT_TRUE(page);

    QTest::mouseClick(tile(page, "Call Us"), Qt::LeftButton);
    ASSERT_EQ(opener->contacts.size(), 1);
    EXPECT_EQ(opener->contacts[0].toString(), "tel:+918000000000");  // the built-in number
    QTest::mouseClick(tile(page, "Email"), Qt::LeftButton);
    ASSERT_EQ(opener->contacts.size(), 2);
    EXPECT_EQ(opener->contacts[1].scheme(), "mailto");
    EXPECT_EQ(opener->contacts[1].path(), "help@shop.example");
    // Only the presence of a subject is checked, so its wording may change freely.
    EXPECT_FALSE(QUrlQuery(opener->contacts[1]).queryItemValue("subject").isEmpty());
    tap(page, "helpSocialFacebook");
    tap(page, "helpSocialInstagram");
    tap(page, "helpLegalTerms");
    tap(page, "helpLegalPrivacy");
    // The list follows the order of the four taps. Facebook was unset and falls back; Instagram
    // and the privacy page were left alone, so their configured value is expected if there is one.
    EXPECT_EQ(opener->opened, (QStringList{"https://www.facebook.com/", saved.instagramUrl.value_or("https://www.instagram.com/"),
                                         "https://shop.example/terms",
                                         saved.privacyPolicyUrl.value_or("https://sellory.example/privacy")}));

    // A configured number is dialled; one the system cannot open says so.
    config->supportPhone = QStringLiteral("+44 20 7946 0000");
    // The page stays open across the change of number, so the click shows that the tile reads the
    // config when it is pressed, not when the page is built.
    opener->accept = false;
    QTest::mouseClick(tile(page, "Call Us"), Qt::LeftButton);
    // The spaces are dropped and the leading plus is kept, in the dialled address and in the
    // message alike.
    EXPECT_EQ(opener->contacts.back().toString(), "tel:+442079460000");
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Couldn't open tel:+442079460000"); }));
    // Nothing that is not https reaches the opener.
    config->privacyPolicyUrl = QStringLiteral("http://sellory.example/privacy");
    // The opener accepts again, so a refusal here can come only from the page's own check of the
    // scheme.
    opener->accept = true;
    // Earlier taps have filled the list already, so the test compares its size before and after
    // rather than expecting it empty.
    const auto before = opener->opened.size();
    page = openPage();
    ASSERT_TRUE(page);
    tap(page, "helpLegalPrivacy");
    EXPECT_EQ(opener->opened.size(), before);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Couldn't open http://sellory.example/privacy"); }));

    // The pages of the other tiles, by title; the guides read from the
    // simulator, so nothing leaves the machine.
    const QString base = office->baseUrl().toString();
    config->userManualPdf = base + QStringLiteral("files/user-manual.pdf");
    config->youtubeApiBaseUrl = base;
    config->youtubeChannelId.reset();
    config->youtubePlaylistIds = {QStringLiteral("PLsellory-guides-1")};
    config->youtubeApiKey = office->state().videoApiKey;
    // The guide pages take these defaults when they open, so they are set before the loop. They
    // are static and would outlive the test, hence the resets at its end.
    UserGuidePageWindows::defaults() = {true, downloads.path(), 10000};
    ThumbnailLoader::defaults() = {downloads.path(), true};
    const struct {
        const char* title;
        // The object name of the page that opens or, for a NotBuiltPage, its title.
        const char* page;
    } pages[] = {{"User Guide", "userGuidePage"}, {"Video Guide", "videoGuidePage"}, {"Support", "Support"}};
    for (const auto& c : pages) {
        SCOPED_TRACE(c.title);
        page = openPage();
        ASSERT_TRUE(page);
        QTest::mouseClick(tile(page, c.title), Qt::LeftButton);
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            // The cast gives null for a real page and also while no page is on top, so topPage()
            // is tested before its name is read.
            auto* notBuilt = qobject_cast<NotBuiltPage*>(topPage());
            return topPage() && (notBuilt ? notBuilt->title() : topPage()->objectName()) == QString::fromLatin1(c.page);
        }));
        // What the guide pages fetch ends before the page goes.
        if (auto* videos = qobject_cast<VideoGuidePage*>(topPage())) {
            EXPECT_TRUE(zt_testing::spinUntil([&] { return !videos->loading(); }, 10000));
        }
        if (auto* guide = qobject_cast<UserGuidePageWindows*>(topPage())) {
            // Either ending will do: the wait is there so that no fetch is still running, not to
            // judge the guide itself.
            EXPECT_TRUE(zt_testing::spinUntil([&] { return guide->failed() || guide->state().ready; }, 10000));
        }
    }
    UserGuidePageWindows::defaults() = {};
    ThumbnailLoader::defaults() = {};
}

TEST_F(HelpSupportTest, ACheckByKeyboardSaysTheVersionIsCurrentOrWhyItFailed) {
    HelpSupportPage* page = openPage();
    ASSERT_TRUE(page);
    // Tab reaches the pill; Enter runs the check.
    QWidget* pill = child<QWidget>(page, QStringLiteral("helpCheckUpdatesPill"));
    ASSERT_NE(pill, nullptr);
    bool reached = false;
    // Bounded, so a pill that Tab cannot reach fails the assertion below instead of looping for
    // ever.
    for (int i = 0; i < 30 && !reached; ++i) {
        // While nothing has the focus yet, the key goes to the page itself, which starts the tab
        // chain.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page, Qt::Key_Tab);
        reached = QApplication::focusWidget() == pill;
    }
    ASSERT_TRUE(reached);
    // The delay holds the answer back for 600 ms, long enough to find the checking dialog, read
    // its text and take the picture. Without it the dialog could be gone before it is looked at.
    office->addFault(QStringLiteral("POST v1/merchant/checkBuildUpdate=delay:600"));
    QTest::keyClick(pill, Qt::Key_Return);
    ASSERT_TRUE(shown<QWidget>("updateCheckingDialog"));
    EXPECT_EQ(visibleLabelTexts(scope, "updateCheckingText"), QStringList{"Checking for updates..."});
    shoot("help_support_checking_1280.png");
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("You are using the latest version."); }));
    EXPECT_EQ(visibleOverlay("updateCheckingDialog"), nullptr);
    // back() picks the request this key press caused.
    EXPECT_EQ(bodies("v1/merchant/checkBuildUpdate").back()["currentVersion"], "1.1.0");
    office->clearFaults();

    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/checkBuildUpdate"), 403,
                                                   R"({"status":false,"message":"Unauthorized"})"));
    // Called directly, since the way through the keyboard is covered above and only the outcome
    // differs here.
    page->checkAppUpdate();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Update check failed: Unauthorized"); }));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("updateCheckingDialog") == nullptr; }));
    office->clearFaults();

    // Two checks at once: the second's dialog replaces the first, and both close.
    office->addFault(QStringLiteral("POST v1/merchant/checkBuildUpdate=delay:300"));
    page->checkAppUpdate();
    page->checkAppUpdate();
    QCoreApplication::processEvents();
    int dialogs = 0;
    // Adds 1 for each visible dialog. A replaced dialog may still exist as a hidden child for a
    // while, so counting the children alone would be too strict.
    for (auto* d : scope->findChildren<QWidget*>(QStringLiteral("updateCheckingDialog"))) dialogs += d->isVisible();
    // None at all is accepted too, as a dialog may not be on screen yet after a single round of
    // events.
    EXPECT_LE(dialogs, 1);
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        for (auto* d : scope->findChildren<QWidget*>(QStringLiteral("updateCheckingDialog"))) {
            if (d->isVisible()) return false;
        }
        return true;
    }));
    office->clearFaults();
}

// ---- the sheet ----

// Every state of the sheet, at a width: the offer with its notes, the
// download, the start of the installer, a failed verification with its
// retry, a current version and the forced offer; each looked at.
class HelpSupportSheetTest : public HelpSupportTest, public ::testing::WithParamInterface<int> {};

// The sections share one page, one cubit and one simulator and run in order. Each ends by closing
// the sheet and expecting the initial state, which is where the next check begins. A section moved
// elsewhere would meet the wrong offer, fault or file count.
TEST_P(HelpSupportSheetTest, EveryStateOfTheSheet) {
    const int width = GetParam();
    const QString w = QString::number(width);
    // The width is part of the file name, so the three runs of this test do not overwrite each
    // other's pictures.
    auto shot = [&](const char* state) { shoot(("update_sheet_" + QString::fromLatin1(state) + "_" + w + ".png").toLatin1().constData(), 150); };
    offer(QStringLiteral("Faster sync\nNew receipt layout\nScale support\nFewer taps at payment\nQuieter logs"));
    // 24 MiB take a while to verify. The grab of the saved state further down needs a few turns of
    // the event loop before that check ends.
    office->state().buildUpdate.package = QByteArray(24 * 1024 * 1024, 'p');
    HelpSupportPage* page = openPage(width);
    ASSERT_TRUE(page);
    AppUpdateCubit* cubit = page->cubit();
    // Watches the page's own cubit, so the names pile up over all the sections of the test.
    HelpSupportStates states(*cubit);
    page->checkAppUpdate();
    AppUpdateSheet* s = sheet();
    ASSERT_TRUE(s);
    EXPECT_EQ(visibleOverlay("updateCheckingDialog"), nullptr);
    EXPECT_EQ(visibleLabelTexts(s, "updateSheetHeading"), QStringList{"Update Available"});
    EXPECT_EQ(visibleLabelTexts(s, "updateVersion"), QStringList{"Version: v3.1.0"});
    EXPECT_TRUE(visibleLabelTexts(s, "updateReleaseDate").value(0).startsWith("Release Date: "));
    // Folded, the card shows the first two of the five notes; the link then unfolds all five.
    EXPECT_EQ(visibleLabelTexts(s, "updateNote"), (QStringList{"• Faster sync", "• New receipt layout"}));
    ASSERT_NE(child(s, QStringLiteral("updateNotesLink")), nullptr);
    EXPECT_EQ(child(s, QStringLiteral("updateNotesLink"))->text(), "View More");
    EXPECT_NE(child(s, QStringLiteral("updateLater")), nullptr);
    EXPECT_NE(child(s, QStringLiteral("updateSheetClose")), nullptr);
    shot("available");
    tap(s, "updateNotesLink");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleLabelTexts(s, "updateNote").size() == 5; }));
    EXPECT_EQ(child(s, QStringLiteral("updateNotesLink"))->text(), "View Less");
    shot("available_expanded");

    // "Later" closes and resets; a second check opens the sheet again.
    tap(s, "updateLater");
    // Each try waits up to 300 ms for a sheet, so the condition holds once none has shown for that
    // long.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheet(300); }, 5000));
    EXPECT_TRUE(std::holds_alternative<AppUpdateInitial>(cubit->state()));
    page->checkAppUpdate();
    // The first sheet has closed, so the pointer has to be fetched again before it is used.
    s = sheet();
    ASSERT_TRUE(s);

    // The download: the sheet stays through Escape, and the card keeps the version.
    office->addFault(QStringLiteral("GET files/*=delay:1500"));
    // Drops the earlier requests, so the count of download requests below belongs to this download
    // alone.
    office->clearRequests();
    QPushButton* updateNow = child(s, QStringLiteral("updateNow"));
    ASSERT_NE(updateNow, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), updateNow);  // Enter takes the main action
    QTest::keyClick(updateNow, Qt::Key_Return);
    QTest::keyClick(updateNow, Qt::Key_Return);  // pressed twice before the sheet redraws
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !visibleLabelTexts(s, "updatePercent").isEmpty(); }));
    EXPECT_EQ(visibleLabelTexts(s, "updatePercent"), QStringList{"0%"});
    EXPECT_EQ(visibleLabelTexts(s, "updateVersion"), QStringList{"Version: v3.1.0"});
    // While the download runs the close control is absent, and Escape below is ignored as well.
    EXPECT_EQ(child(s, QStringLiteral("updateSheetClose")), nullptr);
    EXPECT_EQ(visibleLabelTexts(s, "updateStatusText"), QStringList{"Downloading..."});
    shot("downloading");
    QTest::keyClick(s, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheet(300));
    // The moment the file is saved, before its check ends.
    bool grabbedDownloaded = false;
    // The sheet is captured by value because s is pointed at other sheets later on. It is also the
    // context of the connection and of both timers, so none of them fires once this sheet is
    // destroyed.
    QObject::connect(cubit, &zt_core::StateNotifier::stateChanged, s, [&, s] {
        if (!std::holds_alternative<AppUpdateDownloaded>(cubit->state())) return;
        // The sheet rebuilds on the next turn, and its new labels show on the one after.
        QTimer::singleShot(0, s, [&, s] {
            QTimer::singleShot(0, s, [&, s] {
                if (visibleLabelTexts(s, "updateStatusTitle") == QStringList{"Download Complete"}) {
                    grabbedDownloaded = visibleLabelTexts(s, "updateStatusText") == QStringList{"Launching installer..."};
                    scope->grab().save(screenshotPath("update_sheet_downloaded_" + w + ".png"));
                }
            });
        });
    });
    // 6 is the installed state. The wait is longer than usual, as it spans the delay, the transfer
    // and the verification.
    ASSERT_TRUE(waitFor(cubit, 6, 30000)) << states.seen.join(',').toStdString();
    office->clearFaults();
    EXPECT_TRUE(states.seen.contains("downloaded"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Download completed. Launching installation..."); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleLabelTexts(s, "updateStatusText") == QStringList{"The installer has been started."}; }));
    EXPECT_EQ(opener->files.size(), 1);
    // Two presses of Enter led to one request: the second found the download already under way.
    EXPECT_EQ(bodies("v1/merchant/downloadBuildUpdate").size(), 1u);
    shot("installed");
    // Records the failure without stopping the test, so the sections below still run.
    if (!grabbedDownloaded) ADD_FAILURE() << "the saved state was not drawn before the check ended";
    tap(s, "updateOk");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheet(300); }, 5000));
    EXPECT_TRUE(std::holds_alternative<AppUpdateInitial>(cubit->state()));

    // A tampered package: the error with Close and Retry; Retry checks again
    // and the same sheet shows the answer.
    office->state().buildUpdate.fault = backoffice_sim::SimState::BuildUpdate::Fault::wrongDigest;
    page->checkAppUpdate();
    s = sheet();
    ASSERT_TRUE(s);
    tap(s, "updateNow");
    // 7 is the error state.
    ASSERT_TRUE(waitFor(cubit, 7, 30000));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !visibleLabelTexts(s, "updateErrorMessage").isEmpty(); }));
    // The title is the same for a failed check and a failed download; the message below it tells
    // them apart.
    EXPECT_EQ(visibleLabelTexts(s, "updateStatusTitle"), QStringList{"We couldn't check for updates."});
    EXPECT_EQ(visibleLabelTexts(s, "updateErrorMessage"), QStringList{"The downloaded update could not be verified."});
    EXPECT_EQ(opener->files.size(), 1);  // still only the sound one
    EXPECT_NE(child(s, QStringLiteral("updateClose")), nullptr);
    shot("error");
    // Changed before Retry is pressed, because Retry asks the server again: with the offer
    // withdrawn, the answer is that the app is current. The delay that follows keeps the checking
    // state on screen long enough to be read.
    office->state().buildUpdate.offered = false;
    office->addFault(QStringLiteral("POST v1/merchant/checkBuildUpdate=delay:800"));
    tap(s, "updateRetry");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleLabelTexts(s, "updateStatusText") == QStringList{"Checking for updates..."}; }));
    shot("checking");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleLabelTexts(s, "updateStatusTitle") == QStringList{"App is Up to Date"}; }));
    office->clearFaults();
    int open = 0;
    for (auto* one : scope->findChildren<AppUpdateSheet*>()) open += one->isVisible();
    // One visible sheet shows that Retry reused the open one instead of laying a second over it.
    EXPECT_EQ(open, 1);
    shot("no_update");
    // Escape works again here, unlike during the download, and it resets the cubit as the buttons
    // do.
    QTest::keyClick(s, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheet(300); }, 5000));
    EXPECT_TRUE(std::holds_alternative<AppUpdateInitial>(cubit->state()));

    // Forced: no "Later", the red warning, the close control stays.
    office->state().buildUpdate = {};
    // Comes after the assignment above, which also drops the wrong digest and the large package;
    // the other way round the notes and the forced flag would be lost.
    offer(QStringLiteral("Security fix"), true);
    page->checkAppUpdate();
    s = sheet();
    ASSERT_TRUE(s);
    EXPECT_EQ(child(s, QStringLiteral("updateLater")), nullptr);
    EXPECT_NE(child(s, QStringLiteral("updateNow")), nullptr);
    EXPECT_EQ(visibleLabelTexts(s, "updateForcedText"), QStringList{"An update is required before you can keep using the app."});
    // A single note fits the folded card, so there is nothing to unfold and no link.
    EXPECT_EQ(child(s, QStringLiteral("updateNotesLink")), nullptr);
    shot("forced");
    tap(s, "updateSheetClose");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheet(300); }, 5000));
    // Closing a forced offer resets the cubit just as "Later" does for an ordinary one.
    EXPECT_TRUE(std::holds_alternative<AppUpdateInitial>(cubit->state()));
}

// The widths of the page test: 1280 and 800 give the wide layout with the pill, 500 the mobile one
// with the sixth tile.
INSTANTIATE_TEST_SUITE_P(Widths, HelpSupportSheetTest, ::testing::Values(1280, 800, 500));
