// A terminal that is signed in and holds the first sync of 100,000 products,
// started cold: a new process of the program's own start (runRODI) over a
// copy of that terminal's folders, the back office the simulator program on
// loopback. Each start is a process of its own (this program started again
// with "--signed-in-child"), so the libraries' loading is in every figure.
//
// The terminal is made once per run by the program itself: a start on empty
// folders, the merchant's sign-in on its pages, the first store, the first
// sync of the simulator's 100,000 products, the home page. Then
// - BM_SignedInStartToStaffLogin: the staff signed out (as "Log out" leaves
//   the terminal), so the splash goes to the staff login. Counters (ms, medians
//   of the starts): login_since_process_ms, from the process's start to the
//   staff login's first paint (goal at most 1000), login_less_wait_ms, the
//   same without the splash's one-second wait (the splash stays at least that
//   long by design), splash_since_process_ms, wait_ms, and cpu_ms, the
//   processor time of the whole process up to the login's paint;
// - BM_HomeToBillingFirstPaint: the staff member still signed in, so the start
//   goes to the home page; once it has settled, its "Billing" tile is pressed.
//   Counters: billing_first_paint_ms, from the press to the billing page's
//   first paint (goal at most 300), first_tile_paint_ms, to the first product
//   tile painted, and cpu_ms, the processor time between the press and the
//   first paint. On the same page then a cart of 100 lines is scanned in
//   (untimed) and 30 more codes scanned as a wedge scanner sends them, each
//   line taken off again before the next: scan_p50_ms, scan_p90_ms and
//   scan_max_ms, from the scan's first key to the cart panel's first paint
//   showing the repriced cart of 101 lines (goal at most 16), and
//   scan_cpu_p50_ms, the processor time of a scan, and scan_after_enter_p50_ms,
//   the part after the code's last key (medians over the starts).
// - BM_SignedInScanToPaintedLine: the same start, the "Billing" tile pressed,
//   the focus left where the new page puts it; then 200 scans into carts of
//   1, 50 and 100 lines, each code's 13 keys and Enter sent to the focused
//   widget: scan_<lines>_p50_ms, _p99_ms, _max_ms from Enter to the first
//   paint inside the cart panel once the cart and its priced view hold the
//   new line (goal at most 16 with 100 lines), _cpu_p50_ms, _out_of_view
//   (scans whose line lay outside the list's viewport at that paint),
//   _changed_after_first_frame (of the first five, those whose line moved or
//   whose panel texts changed in the second after that paint),
//   scans_with_side_effects (a scan that opened a route, popup or dialog) and
//   focus_moved; rss_mb and hwm_mb after the scans. Every benchmark also
//   reports the first sync's memory: first_sync_rss_at_login_mb,
//   first_sync_rss_after_sync_mb and first_sync_hwm_after_sync_mb, read from
//   /proc/self/status of the program that synced, and the allocator's
//   first_sync_heap_in_use_mb and first_sync_heap_free_mb (mallinfo2), the
//   pool's threads and the allocator's arenas (first_sync_pool_threads,
//   first_sync_arenas), first_sync_rss_after_trim_mb, after malloc_trim, and
//   first_sync_graphics_stack_mb, the resident part of the GL libraries and
//   driver (run it under Xvfb with QT_QPA_PLATFORM=xcb to see a real X
//   server's figure beside the offscreen one);
// - BM_SignedInCartMemory: the same start, Home -> "Billing", carts of 30 and
//   500 lines scanned in: rss_30_mb, rss_500_mb (goal at most 200) and the
//   heap and widgets beside them. Run it on 4 cores (taskset -c 0-3): the
//   pool takes a thread per core, and with them the allocator an arena each.
//   TMPDIR=/dev/shm QT_QPA_PLATFORM=offscreen taskset -c 5 build/release-bench/bench/rodi_startup_bench --benchmark_filter=SignedIn
// The child processes inherit the core; so does the simulator program, which
// is idle while a start is measured.

#include "bench_smoke.h"
#include "signed_in_start.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "../network/cold_catalogue_fetch.h"
#include "program_start.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/billing_scaffold_page.h"
#include "rodi/app/ui/cart/cart_page.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_state_holders.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_widgets/textfields/search_field.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/home/home_page.h"
#include "rodi/app/ui/sign_in/login_page.h"
#include "rodi/app/ui/sign_in/sign_in_form.h"
#include "rodi/app/ui/sign_in/store_list_page.h"
#include "rodi/app/ui/splash/entry_point.h"
#include "rodi/app/ui/staff_login/user_login_page.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_app_shell/src/shell_auth_flow_page.h"
#include "zt_app_shell/src/shell_environment.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/memory_policy.h"
#include "zt_database/database/db_helper.h"
#include "zt_widgets/common/shared_graphics_context.h"

#ifdef BACKOFFICE_SIM_PROGRAM
#include "../network/simulator_program.h"
#endif

namespace rodi_bench {
namespace {

const int kProducts = zt_bench::benchSize(100000, 1000);
const char* const kResultTag = "SIGNED_IN_RESULT ";

// ---- the child: one start of the program over the given folders ----

struct ChildArguments {
    QString mode, folder, backOffice;
};

std::optional<ChildArguments> childArguments(int argc, char** argv) {
    ChildArguments a;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const auto valueOf = [&](const char* name) -> std::optional<QString> {
            const QString prefix = QString::fromLatin1(name) + u'=';
            if (!argument.startsWith(prefix)) return std::nullopt;
            return argument.mid(prefix.size());
        };
        if (auto v = valueOf("--signed-in-child")) a.mode = *v;
        if (auto v = valueOf("--folder")) a.folder = *v;
        if (auto v = valueOf("--back-office")) a.backOffice = *v;
    }
    if (a.mode.isEmpty()) return std::nullopt;
    return a;
}

// Runs the event loop until `done` holds or the time is up.
bool spinUntil(const std::function<bool()>& done, int limitMs) {
    if (done()) return true;
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer given;
    given.start();
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            met = true;
            loop.quit();
        } else if (given.elapsed() > limitMs) {
            loop.quit();
        }
    });
    poll.start(1);
    loop.exec();
    return met;
}

void settleFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename T>
T* shown() {
    T* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* self = qobject_cast<T*>(top); self && self->isVisible()) found = self;
        for (T* child : top->findChildren<T*>()) {
            if (child->isVisible()) found = child;
        }
    }
    return found;
}

template <typename T>
T* waitShown(int limitMs) {
    T* found = nullptr;
    spinUntil([&] { return (found = shown<T>()) != nullptr; }, limitMs);
    return found;
}

QString route() { return rodi::rodiRouter() ? rodi::rodiRouter()->location() : QStringLiteral("?"); }

void tap(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

int report(const QJsonObject& result) {
    std::printf("%s%s\n", kResultTag, QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    // The window and the program's singletons stay as a running program has
    // them; tearing them down is not what is measured.
    std::_Exit(0);
}

int fail(const QString& why) {
    return report(QJsonObject{{QStringLiteral("error"), why + QStringLiteral(" (route ") + route() + u')'}});
}

qint64 countRows(const char* query) {
    auto counting = zt_database::DbHelper::instance().db()->run(
        [query](SQLite::Database& db) { return static_cast<qint64>(db.execAndGet(query).getInt64()); });
    return QCoro::waitFor(counting);
}

// A figure of this process's /proc/self/status ("VmRSS:", "VmHWM:"), in MB.
double processStatusMb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith(field)) continue;
        const QList<QByteArray> parts = line.mid(int(std::strlen(field))).simplified().split(' ');
        return parts.isEmpty() ? -1 : parts.front().toDouble() / 1024.0;
    }
    return -1;
}

// The resident size of the graphics stack's libraries in this process, in MB
// (the Rss of their mappings in /proc/self/smaps): the GL dispatch libraries
// that Qt's GUI module links (well under 1 MB), and, once anything makes an
// OpenGL context, Qt's xcb GL integration with the driver it loads (on Xvfb
// Mesa's software renderer and the LLVM it links: tens of MB). What a run
// under a real X server holds beyond the offscreen one, told apart.
double graphicsStackMb() {
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression graphics(
        QStringLiteral(R"(/(lib(GL|EGL|OpenGL|GLX|GLdispatch|glapi|gbm|drm|LLVM|gallium|vulkan)[^/]*|[^/]*_dri\.so|libqxcb-[^/]*-integration[^/]*)$)"));
    double kb = 0;
    bool counting = false;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        if (line.startsWith("Rss:")) {
            if (counting) kb += line.mid(4).simplified().split(' ').front().toDouble();
            continue;
        }
        // A mapping's header: "start-end perms offset dev inode [path]"; its
        // figures' lines start with a capitalised name and a colon.
        const int space = line.indexOf(' ');
        if (space > 0 && line.left(space).contains('-')) {
            const int slash = line.indexOf('/');
            counting = slash >= 0 && graphics.match(QString::fromUtf8(line.mid(slash))).hasMatch();
        }
    }
    return kb / 1024.0;
}

// The allocator's own count over all its arenas, in MB: the blocks in use, or
// those freed and kept (what the resident figure holds beyond the live data).
double heapFigureMb(bool inUse) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 info = mallinfo2();
    return double(inUse ? info.uordblks + info.hblkhd : info.fordblks) / (1024.0 * 1024.0);
#else
    (void)inUse;
    return -1;
#endif
}

// What the allocator holds beyond the live data, told apart: the arenas it
// made (one per thread that allocated at the same time as another, up to its
// cap), the pool's threads, and the resident size once the heaps are trimmed
// (malloc_trim returns the main heap's top and whole free pages inside every
// heap, but not the free top of another arena's heap).
QJsonObject allocatorFigures() {
    QJsonObject figures{{QStringLiteral("pool_threads"), QThreadPool::globalInstance()->maxThreadCount()}};
#if defined(__GLIBC__)
    char* text = nullptr;
    std::size_t size = 0;
    if (FILE* out = open_memstream(&text, &size)) {
        malloc_info(0, out);
        std::fclose(out);
        int arenas = 0;
        for (const char* at = text; (at = std::strstr(at, "<heap nr=")); ++at) ++arenas;
        figures[QStringLiteral("arenas")] = arenas;
        std::free(text);
    }
    malloc_trim(0);
    figures[QStringLiteral("rss_after_trim_mb")] = processStatusMb("VmRSS:");
#endif
    return figures;
}

// Every paint as it reaches a widget, with the time since main.
class PaintLog : public QObject {
public:
    std::function<void(QObject*, double)> onPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && onPaint) onPaint(watched, msSinceMain());
        return false;
    }
};

// The program's start as its main makes it, over the run's folders.
void startProgram(const ChildArguments& a) {
    const QString documents = a.folder + QStringLiteral("/documents");
    zt_app_shell::ShellEnvironment env;
    env.sessionFolder = a.folder + QStringLiteral("/session");
    env.databaseEnvironment = [documents] { return std::make_shared<BenchDatabaseEnvironment>(documents); };
    env.logFiles.documentsFolder = [documents] { return documents; };
    env.backOfficeUrl = a.backOffice;
    zt_app_shell::AppManager::instance().setEnvironment(env);
    rodi::RodiStartOptions options;
    options.showWindow = [](zt_app_shell::ZtModuleWindow& window) {
        window.resize(1280, 800);
        window.show();
    };
    options.onStartFailure = [](const QString& message) { fail(QStringLiteral("start failed: ") + message); };
    static QCoro::Task<void> running = rodi::runRODI(std::move(options));
}

// Presses the shown, enabled button of that action inside `in`; false when none is.
bool pressAction(QWidget* in, const char* action) {
    for (auto* button : in->findChildren<QPushButton*>()) {
        if (button->property("ztAction").toString() == QLatin1String(action) && button->isVisible() &&
            button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

// Signs the merchant in on the pages, takes the first store and waits for
// the first sync to end on the home page.
int prepareTerminal(bool staffSignedOut) {
    auto* flow = waitShown<zt_app_shell::ShellAuthFlowPage>(30000);
    if (!flow) return fail(QStringLiteral("no sign-in page"));
    QApplication::processEvents();
    if (!flow->loginPage() && !spinUntil([&] { return pressAction(flow, "getStartedButton"); }, 10000)) {
        return fail(QStringLiteral("no Get Started"));
    }
    auto* login = waitShown<rodi::LoginPage>(10000);
    if (!login) return fail(QStringLiteral("no merchant login"));
    const double rssAtLogin = processStatusMb("VmRSS:");
    login->userField()->lineEdit()->setText(QStringLiteral("Admin"));
    login->passwordField()->lineEdit()->setText(QStringLiteral("1234"));
    if (!spinUntil([&] { return pressAction(login, "loginButton"); }, 10000)) return fail(QStringLiteral("no Log In"));
    rodi::StoreListPage* stores = nullptr;
    if (!spinUntil([&] { return (stores = shown<rodi::StoreListPage>()) && !stores->tiles().empty(); }, 30000)) {
        return fail(QStringLiteral("no store list"));
    }
    tap(stores->tiles().front());  // the demo retail store
    QApplication::processEvents();
    // Timed from the press itself: what the click runs before it returns is the sync's too.
    QElapsedTimer sync;
    if (!spinUntil(
            [&] {
                sync.start();
                return pressAction(stores, "storeContinueButton");
            },
            10000)) {
        return fail(QStringLiteral("the store's Continue stayed off"));
    }
    if (!spinUntil([] { return route() == QLatin1String("/dashboard"); }, 900000)) {
        return fail(QStringLiteral("the first sync did not reach the home page"));
    }
    const double syncS = double(sync.elapsed()) / 1e3;
    settleFor(2000);
    auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // The till's counter, chosen once on a store that manages counters.
    if (prefs->getInt(QStringLiteral("enableCounterManagement"), 0).value_or(0) > 0 &&
        prefs->getString(QStringLiteral("counterID")).value_or(QString()).isEmpty()) {
        prefs->putString(QStringLiteral("counterID"), QStringLiteral("1"));
    }
    if (staffSignedOut) {
        // What the staff sign-out writes: nobody flagged signed in.
        auto signingOut = zt_database::DbHelper::instance().db()->run(
            [](SQLite::Database& db) { return db.exec("UPDATE employee_entity SET login_status = 0"); });
        QCoro::waitFor(signingOut);
    }
    QJsonObject result{{QStringLiteral("products"), countRows("SELECT COUNT(*) FROM product_entity")},
                       {QStringLiteral("employees"), countRows("SELECT COUNT(*) FROM employee_entity")},
                       {QStringLiteral("sync_s"), syncS},
                       {QStringLiteral("rss_at_login_mb"), rssAtLogin},
                       {QStringLiteral("rss_after_sync_mb"), processStatusMb("VmRSS:")},
                       {QStringLiteral("hwm_after_sync_mb"), processStatusMb("VmHWM:")},
                       {QStringLiteral("heap_in_use_mb"), heapFigureMb(true)},
                       {QStringLiteral("heap_free_mb"), heapFigureMb(false)},
                       {QStringLiteral("graphics_stack_mb"), graphicsStackMb()}};
    const QJsonObject allocator = allocatorFigures();  // after the figures above: it trims
    for (auto it = allocator.begin(); it != allocator.end(); ++it) result[it.key()] = it.value();
    return report(result);
}

std::optional<double> waitEndMs;
double waitMs = 0;

// The splash's one-second wait as the program has it, its length noted.
QCoro::Task<void> notedOneSecond() {
    QElapsedTimer waited;
    waited.start();
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(1000);
    co_await timer;
    waitMs = double(waited.nsecsElapsed()) / 1e6;
    waitEndMs = msSinceMain();
}

// The start to the staff login's first paint.
int measureStaffLogin(PaintLog& paints) {
    std::optional<double> splash, splashProcess, login, loginProcess, loginCpu;
    paints.onPaint = [&](QObject* watched, double at) {
        if (!splash && paintsInside<rodi::EntryPoint>(watched)) {
            splash = at;
            splashProcess = millisecondsSinceProcessStart();
        }
        if (!login && paintsInside<rodi::UserLoginPage>(watched)) {
            login = at;
            loginProcess = millisecondsSinceProcessStart();
            loginCpu = processCpuMs();
        }
    };
    if (!spinUntil([&] { return login.has_value(); }, 30000)) return fail(QStringLiteral("no staff login in 30 s"));
    paints.onPaint = nullptr;
    // The process clock counts from the kernel's start of the process, in
    // 10 ms steps; the difference to main's clock is the libraries' loading.
    const double beforeMain = *loginProcess - *login;
    return report(QJsonObject{{QStringLiteral("login_since_process_ms"), *loginProcess},
                              {QStringLiteral("login_since_main_ms"), *login},
                              {QStringLiteral("splash_since_process_ms"), splash ? *splashProcess : -1},
                              {QStringLiteral("before_main_ms"), beforeMain},
                              {QStringLiteral("wait_ms"), waitMs},
                              {QStringLiteral("login_less_wait_ms"), *loginProcess - waitMs},
                              {QStringLiteral("login_after_wait_ms"), waitEndMs ? *login - *waitEndMs : -1},
                              {QStringLiteral("cpu_ms"), *loginCpu}});
}

// The codes of products a scan adds as a line of their own: a code of one
// product, by the piece, without a batch to pick (the simulator's demo
// catalogue: every seventh row has a batch, row 13 is weighed).
QStringList plainCodes(int count) {
    auto reading = zt_database::DbHelper::instance().db()->run([](SQLite::Database& db) {
        SQLite::Statement query(db,
                                "SELECT barcode FROM product_entity WHERE barcode LIKE '890%'"
                                " GROUP BY barcode HAVING COUNT(*) = 1 ORDER BY barcode LIMIT 2000");
        QStringList codes;
        while (query.executeStep()) codes << QString::fromStdString(query.getColumn(0).getString());
        return codes;
    });
    QStringList codes;
    for (const QString& code : QCoro::waitFor(reading)) {
        const qint64 row = code.mid(3).toLongLong() - 1;
        if (row < 0 || row % 7 == 0 || row == 13) continue;
        codes << code;
        if (codes.size() == count) break;
    }
    return codes;
}

void sendKey(QWidget* to, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

// A cart of 100 lines made by scanning, then scans of further codes, each to
// the cart panel's first paint that shows the repriced cart of 101 lines (the
// line taken off again, untimed, before the next). A wedge scanner's keys
// come 10 ms apart and end with Enter: the page's scan clock is told so.
bool scanOnTheBillingPage(PaintLog& paints, QJsonObject& result) {
    constexpr int kLines = 100;
    constexpr int kTimedScans = 30;
    auto* page = shown<rodi::BillingPage>();
    if (!page) {
        result[QStringLiteral("scan_error")] = QStringLiteral("no billing page");
        return false;
    }
    rodi::BillingStateHolders& holders = page->pageState().holders();
    QLineEdit* search = page->scaffold()->searchField()->lineEdit();
    static qint64 scanNow = 1000000;
    rodi::BillingPage::scanClock() = [] { return scanNow; };
    // Spare codes for those a scan does not add (out of stock).
    const QStringList codes = plainCodes(kLines + kTimedScans + 60);
    if (codes.size() < kLines + kTimedScans) {
        result[QStringLiteral("scan_error")] = QStringLiteral("only %1 plain codes").arg(codes.size());
        return false;
    }
    const auto lines = [&] { return int(holders.cart().getCartItems().size()); };
    const auto priced = [&] { return holders.hasCalculateCart() ? int(holders.calculateCart().state().lineAmountDetails.size()) : 0; };
    double enterAt = 0;
    const auto wedge = [&](const QString& code) {
        search->setFocus();
        for (QChar c : code) {
            sendKey(search, Qt::Key(Qt::Key_0 + (c.unicode() - u'0')), QString(c));
            scanNow += 10;
        }
        enterAt = msSinceMain();
        sendKey(search, Qt::Key_Return, QStringLiteral("\r"));
        scanNow += 500;
    };
    int next = 0, skipped = 0;
    while (lines() < kLines) {
        if (next >= codes.size() || skipped > 30) {
            result[QStringLiteral("scan_error")] =
                QStringLiteral("%1 scans made no line (%2 lines, %3 priced)").arg(skipped).arg(lines()).arg(priced());
            return false;
        }
        const int before = lines();
        wedge(codes[next++]);
        if (!spinUntil([&] { return lines() == before + 1 && priced() == before + 1; }, 3000)) ++skipped;
    }
    settleFor(500);
    std::vector<double> took, cpu, afterEnter;
    for (int i = 0; i < kTimedScans; ++i) {
        std::optional<double> shownAt, shownCpu;
        paints.onPaint = [&](QObject* watched, double at) {
            if (shownAt || !page->cartPanel() || lines() != kLines + 1 || priced() != kLines + 1) return;
            for (QObject* o = watched; o; o = o->parent()) {
                if (o == page->cartPanel()) {
                    shownAt = at;
                    shownCpu = processCpuMs();
                    return;
                }
            }
        };
        if (next >= codes.size()) {
            result[QStringLiteral("scan_error")] = QStringLiteral("no codes left for timed scan %1").arg(i);
            return false;
        }
        const double cpuBefore = processCpuMs();
        const double before = msSinceMain();
        wedge(codes[next++]);
        const bool seen = spinUntil([&] { return shownAt.has_value(); }, 3000);
        paints.onPaint = nullptr;
        if (!seen) {
            if (lines() == kLines && ++skipped <= 30) {  // a code the stock refused: the next one
                --i;
                continue;
            }
            result[QStringLiteral("scan_error")] = QStringLiteral("timed scan %1 not shown (%2 lines, %3 priced)").arg(i).arg(lines()).arg(priced());
            return false;
        }
        // The wedge's own keys are in the time: the first key to the paint.
        took.push_back(*shownAt - before);
        afterEnter.push_back(*shownAt - enterAt);
        cpu.push_back(*shownCpu - cpuBefore);
        holders.cart().add(rodi::cart::RemoveItemEvent(kLines));
        if (!spinUntil([&] { return lines() == kLines && priced() == kLines; }, 5000)) {
            result[QStringLiteral("scan_error")] = QStringLiteral("the line did not go");
            return false;
        }
        settleFor(50);
    }
    std::sort(took.begin(), took.end());
    std::sort(cpu.begin(), cpu.end());
    std::sort(afterEnter.begin(), afterEnter.end());
    result[QStringLiteral("scan_after_enter_p50_ms")] = afterEnter[afterEnter.size() / 2];
    result[QStringLiteral("scan_p50_ms")] = took[took.size() / 2];
    result[QStringLiteral("scan_p90_ms")] = took[took.size() * 9 / 10];
    result[QStringLiteral("scan_max_ms")] = took.back();
    result[QStringLiteral("scan_cpu_p50_ms")] = cpu[cpu.size() / 2];
    return true;
}

// The home page settled, then its billing tile pressed, to the billing page's
// first paint and its first product tile's.
int measureHomeToBilling(PaintLog& paints) {
    QAbstractButton* tile = nullptr;
    const auto findTile = [&] {
        auto* home = shown<rodi::HomePage>();
        if (!home) return false;
        for (auto* button : home->findChildren<QAbstractButton*>(QStringLiteral("homeTileBilling"))) {
            if (button->isVisible()) tile = button;
        }
        return tile != nullptr;
    };
    if (!spinUntil(findTile, 30000)) return fail(QStringLiteral("no billing tile on the home page"));
    const double homeShown = msSinceMain();
    // What the home page loads after its first frame (figures, chips, tiles).
    settleFor(1500);
    tile = nullptr;
    if (!findTile()) return fail(QStringLiteral("the billing tile went away"));
    std::optional<double> first, firstTile, firstCpu;
    double pressedAt = 0, pressedCpu = 0;
    paints.onPaint = [&](QObject* watched, double at) {
        if (!first && paintsInside<rodi::BillingPage>(watched)) {
            first = at;
            firstCpu = processCpuMs();
        }
        if (!firstTile && paintsInside<rodi::ProductTile>(watched)) firstTile = at;
    };
    pressedCpu = processCpuMs();
    pressedAt = msSinceMain();
    tile->click();
    if (!spinUntil([&] { return first && firstTile; }, 30000)) {
        return fail(first ? QStringLiteral("no product tile painted in 30 s") : QStringLiteral("no billing page in 30 s"));
    }
    paints.onPaint = nullptr;
    QJsonObject result{{QStringLiteral("billing_first_paint_ms"), *first - pressedAt},
                       {QStringLiteral("first_tile_paint_ms"), *firstTile - pressedAt},
                       {QStringLiteral("cpu_ms"), *firstCpu - pressedCpu},
                       {QStringLiteral("home_since_main_ms"), homeShown}};
    if (!scanOnTheBillingPage(paints, result)) return fail(result.value(QStringLiteral("scan_error")).toString());
    return report(result);
}

// What a wedge scanner's keys reach: the focused widget, else the window.
QWidget* wedgeTarget(QWidget* page) {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : page->window();
}

double scanPercentile(std::vector<double> values, double q) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(q * double(values.size())))];
}

// On a freshly opened billing page, focus left where the page put it, scans
// into carts of 1, 50 and 100 lines: each scan's 13 keys and Enter go to the
// focused widget (as the window system hands a wedge scanner's keys on), the
// page's scan clock 10 ms a key; timed from Enter to the first paint inside
// the cart panel once the cart holds the new line and the priced view has
// it (the new total is set with the priced view). Whether the new line lay
// inside the list's viewport at that paint is counted, and whether the route
// or the focus changed (a scan adds its line and does nothing else).
int measureBillingScans(PaintLog& paints) {
    QAbstractButton* tile = nullptr;
    if (!spinUntil([&] {
            auto* home = shown<rodi::HomePage>();
            if (!home) return false;
            for (auto* button : home->findChildren<QAbstractButton*>(QStringLiteral("homeTileBilling"))) {
                if (button->isVisible()) tile = button;
            }
            return tile != nullptr;
        }, 30000)) {
        return fail(QStringLiteral("no billing tile on the home page"));
    }
    settleFor(1500);
    tile->click();
    rodi::BillingPage* page = nullptr;
    if (!spinUntil([&] { return (page = shown<rodi::BillingPage>()) != nullptr; }, 30000)) {
        return fail(QStringLiteral("no billing page"));
    }
    settleFor(1500);
    rodi::BillingStateHolders& holders = page->pageState().holders();
    static qint64 scanNow = 1000000;
    rodi::BillingPage::scanClock() = [] { return scanNow; };
    const int timed = zt_bench::benchSize(200, 3);
    const std::vector<int> sizes{1, 50, 100};
    const QStringList codes = plainCodes(100 + 3 * timed + 100);
    const auto lines = [&] { return int(holders.cart().getCartItems().size()); };
    const auto priced = [&] {
        return holders.hasCalculateCart() ? int(holders.calculateCart().state().lineAmountDetails.size()) : 0;
    };
    // The cart panel's texts as shown: the lines', the count's, the totals'.
    const auto panelTexts = [&] {
        QStringList texts;
        if (!page->cartPanel()) return QString();
        for (auto* label : page->cartPanel()->findChildren<QLabel*>()) {
            if (label->isVisible()) texts << label->text();
        }
        return texts.join(QLatin1Char('|'));
    };
    const QString billingRoute = route();
    QWidget* focusAtStart = QApplication::focusWidget();
    double enterAt = 0;
    int next = 0, skipped = 0, sideEffects = 0;
    const auto wedge = [&] {
        const QString code = codes[next++];
        for (QChar c : code) {
            sendKey(wedgeTarget(page), Qt::Key(Qt::Key_0 + (c.unicode() - u'0')), QString(c));
            scanNow += 10;
        }
        enterAt = msSinceMain();
        sendKey(wedgeTarget(page), Qt::Key_Return, QStringLiteral("\r"));
        scanNow += 500;
    };
    QJsonObject result;
    for (const int size : sizes) {
        while (lines() < size) {
            if (next >= codes.size() || skipped > 60) return fail(QStringLiteral("the cart did not fill"));
            const int before = lines();
            wedge();
            if (!spinUntil([&] { return lines() == before + 1 && priced() == before + 1; }, 3000)) ++skipped;
        }
        settleFor(300);
        std::vector<double> afterEnter, cpu;
        int outOfView = 0, changedAfter = 0;
        for (int i = 0; i < timed; ++i) {
            if (next >= codes.size()) return fail(QStringLiteral("no codes left"));
            std::optional<double> shownAt, shownCpu;
            bool lineInView = false;
            QRect lineAt;
            QString textsAt;
            paints.onPaint = [&](QObject* watched, double at) {
                if (shownAt || !page->cartPanel() || lines() != size + 1 || priced() != size + 1) return;
                for (QObject* o = watched; o; o = o->parent()) {
                    if (o != page->cartPanel()) continue;
                    shownAt = at;
                    shownCpu = processCpuMs();
                    const auto items = holders.cart().getCartItems();
                    auto* list = page->cartPanel()->findChild<QScrollArea*>(QStringLiteral("cartLineList"));
                    auto* flash = list && !items.empty()
                                      ? list->findChild<QWidget*>(
                                            QStringLiteral("cart-flash-%1").arg(zt_core::lineItemKey(*items.back())))
                                      : nullptr;
                    if (flash) {
                        const QRect box(flash->mapTo(list->viewport(), QPoint(0, 0)), flash->size());
                        lineInView = list->viewport()->rect().contains(box);
                        lineAt = QRect(flash->mapTo(page->cartPanel(), QPoint(0, 0)), flash->size());
                    }
                    textsAt = panelTexts();
                    return;
                }
            };
            const double cpuBefore = processCpuMs();
            wedge();
            const bool seen = spinUntil([&] { return shownAt.has_value(); }, 3000);
            paints.onPaint = nullptr;
            if (!seen) {
                if (lines() == size && ++skipped <= 60) {  // a code the stock refused: the next one
                    --i;
                    continue;
                }
                return fail(QStringLiteral("scan not shown (%1 lines, %2 priced)").arg(lines()).arg(priced()));
            }
            afterEnter.push_back(*shownAt - enterAt);
            cpu.push_back(*shownCpu - cpuBefore);
            if (!lineInView) ++outOfView;
            // The first scans of each cart are watched on for a second: what
            // changes after the first frame (the new line's flash) must leave
            // the line where it is and every figure as it was.
            if (i < 5) {
                settleFor(1000);
                const auto items = holders.cart().getCartItems();
                auto* flash = !page->cartPanel() ? nullptr : page->cartPanel()->findChild<QWidget*>(
                    QStringLiteral("cart-flash-%1").arg(zt_core::lineItemKey(*items.back())));
                const QRect lineNow = flash ? QRect(flash->mapTo(page->cartPanel(), QPoint(0, 0)), flash->size()) : QRect();
                if (lineNow != lineAt || panelTexts() != textsAt) ++changedAfter;
            }
            if (route() != billingRoute || QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
                ++sideEffects;
            }
            holders.cart().add(rodi::cart::RemoveItemEvent(size));
            if (!spinUntil([&] { return lines() == size && priced() == size; }, 5000)) {
                return fail(QStringLiteral("the scanned line did not go"));
            }
            settleFor(20);
        }
        const QString prefix = QStringLiteral("scan_%1_").arg(size);
        result[prefix + QStringLiteral("p50_ms")] = scanPercentile(afterEnter, 0.5);
        result[prefix + QStringLiteral("p99_ms")] = scanPercentile(afterEnter, 0.99);
        result[prefix + QStringLiteral("max_ms")] = scanPercentile(afterEnter, 1.0);
        result[prefix + QStringLiteral("cpu_p50_ms")] = scanPercentile(cpu, 0.5);
        result[prefix + QStringLiteral("out_of_view")] = outOfView;
        result[prefix + QStringLiteral("changed_after_first_frame")] = changedAfter;
    }
    result[QStringLiteral("scans_with_side_effects")] = sideEffects;
    result[QStringLiteral("focus_moved")] = QApplication::focusWidget() != focusAtStart ? 1 : 0;
    result[QStringLiteral("rss_mb")] = processStatusMb("VmRSS:");
    result[QStringLiteral("hwm_mb")] = processStatusMb("VmHWM:");
    return report(result);
}

// The billing page opened from home, then carts of 30 and of 500 lines
// scanned in (each scan to its priced line), the resident size read at each
// once the page has settled: rss_<lines>_mb, heap_in_use_<lines>_mb (the
// allocator's live blocks) and cart_widgets_<lines> (the widgets under the
// cart panel), hwm_mb at the end.
int measureCartMemory() {
    QAbstractButton* tile = nullptr;
    if (!spinUntil([&] {
            auto* home = shown<rodi::HomePage>();
            if (!home) return false;
            for (auto* button : home->findChildren<QAbstractButton*>(QStringLiteral("homeTileBilling"))) {
                if (button->isVisible()) tile = button;
            }
            return tile != nullptr;
        }, 30000)) {
        return fail(QStringLiteral("no billing tile on the home page"));
    }
    settleFor(1500);
    tile->click();
    rodi::BillingPage* page = nullptr;
    if (!spinUntil([&] { return (page = shown<rodi::BillingPage>()) != nullptr; }, 30000)) {
        return fail(QStringLiteral("no billing page"));
    }
    settleFor(1500);
    rodi::BillingStateHolders& holders = page->pageState().holders();
    static qint64 scanNow = 1000000;
    rodi::BillingPage::scanClock() = [] { return scanNow; };
    const std::vector<int> sizes{zt_bench::benchSize(30, 3), zt_bench::benchSize(500, 10)};
    const QStringList codes = plainCodes(sizes.back() + 200);
    const auto lines = [&] { return int(holders.cart().getCartItems().size()); };
    const auto priced = [&] {
        return holders.hasCalculateCart() ? int(holders.calculateCart().state().lineAmountDetails.size()) : 0;
    };
    QJsonObject result{{QStringLiteral("rss_empty_cart_mb"), processStatusMb("VmRSS:")}};
    int next = 0, skipped = 0;
    for (const int size : sizes) {
        while (lines() < size) {
            if (next >= codes.size() || skipped > 100) return fail(QStringLiteral("the cart did not fill"));
            const int before = lines();
            const QString code = codes[next++];
            for (QChar c : code) {
                sendKey(wedgeTarget(page), Qt::Key(Qt::Key_0 + (c.unicode() - u'0')), QString(c));
                scanNow += 10;
            }
            sendKey(wedgeTarget(page), Qt::Key_Return, QStringLiteral("\r"));
            scanNow += 500;
            if (!spinUntil([&] { return lines() == before + 1 && priced() == before + 1; }, 3000)) ++skipped;
        }
        settleFor(1500);  // the last line's flash over, the page as a cashier leaves it
        const QString suffix = QStringLiteral("_%1").arg(size);
        result[QStringLiteral("rss") + suffix + QStringLiteral("_mb")] = processStatusMb("VmRSS:");
        result[QStringLiteral("heap_in_use") + suffix + QStringLiteral("_mb")] = heapFigureMb(true);
        result[QStringLiteral("cart_widgets") + suffix] =
            page->cartPanel() ? int(page->cartPanel()->findChildren<QWidget*>().size()) : -1;
    }
    result[QStringLiteral("hwm_mb")] = processStatusMb("VmHWM:");
    return report(result);
}

}  // namespace

int runSignedInTerminalChild(int argc, char** argv) {
    const std::optional<ChildArguments> a = childArguments(argc, argv);
    if (!a) return -1;
    zt_core::applyMemoryPolicy();
    // As main does: a browser page or camera preview makes the graphics
    // context when it opens, so the start under a real X server loads no
    // GL driver (first_sync_graphics_stack_mb).
    zt_widgets::deferSharedGraphicsContext();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sellory POS"));
    PaintLog paints;
    app.installEventFilter(&paints);
    if (a->mode == QLatin1String("staff-login")) zt_app_shell::AppScope::setSessionWait(&notedOneSecond);
    startProgram(*a);
    if (a->mode == QLatin1String("prepare-staff")) return prepareTerminal(true);
    if (a->mode == QLatin1String("prepare-home")) return prepareTerminal(false);
    if (a->mode == QLatin1String("staff-login")) return measureStaffLogin(paints);
    if (a->mode == QLatin1String("home-to-billing")) return measureHomeToBilling(paints);
    if (a->mode == QLatin1String("billing-scans")) return measureBillingScans(paints);
    if (a->mode == QLatin1String("cart-memory")) return measureCartMemory();
    return fail(QStringLiteral("no such mode: ") + a->mode);
}

#ifdef BACKOFFICE_SIM_PROGRAM
namespace {

// ---- the benchmarks: the children started and their figures read ----

std::optional<QJsonObject> runChild(const QString& mode, const QString& folder, const QString& backOffice,
                                    QString* error, int limitMs) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // Kept beside the child's folder, so that a child that fails or hangs says where it was.
    const QString errors = folder + QStringLiteral("/child-") + mode + QStringLiteral(".stderr");
    child.setStandardErrorFile(errors);
    const auto lastLines = [&errors] {
        QFile file(errors);
        if (!file.open(QIODevice::ReadOnly)) return QString();
        const QList<QByteArray> lines = file.readAll().split('\n');
        QStringList tail;
        for (qsizetype i = std::max<qsizetype>(0, lines.size() - 12); i < lines.size(); ++i) {
            tail << QString::fromUtf8(lines[i]);
        }
        return tail.join(QStringLiteral(" / "));
    };
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--signed-in-child=") + mode, QStringLiteral("--folder=") + folder,
                 QStringLiteral("--back-office=") + backOffice});
    if (!child.waitForStarted(10000) || !child.waitForFinished(limitMs)) {
        child.kill();
        child.waitForFinished(5000);
        *error = mode + QStringLiteral(": the child did not finish within %1 s; its last lines: ").arg(limitMs / 1000) + lastLines();
        return std::nullopt;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith(kResultTag)) continue;
        const QJsonObject result = QJsonDocument::fromJson(line.mid(int(std::strlen(kResultTag)))).object();
        if (result.contains(QStringLiteral("error"))) {
            *error = mode + QStringLiteral(": ") + result.value(QStringLiteral("error")).toString();
            return std::nullopt;
        }
        return result;
    }
    *error = mode + QStringLiteral(": no result line");
    return std::nullopt;
}

bool copyFolder(const QString& from, const QString& to) {
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + source.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) return false;
    }
    return true;
}

double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The terminal made by the program's own sign-in and first sync, against a
// simulator program of the benchmark's own; then each iteration one start
// over a fresh copy of it, the iteration's time being `timed` of that start.
void measureStarts(benchmark::State& state, bool staffSignedOut, const QString& mode, const QString& timed) {
    const auto skip = [&state](const QString& why) {
        state.SkipWithError(why.toStdString().c_str());
        for (auto _ : state) {
        }
    };
    SimulatorProgram simulator(kProducts);
    if (!simulator.error.isEmpty()) return skip(simulator.error);
    QTemporaryDir terminal;
    QString error;
    const auto made = runChild(staffSignedOut ? QStringLiteral("prepare-staff") : QStringLiteral("prepare-home"),
                               terminal.path(), simulator.base, &error, 900000);
    if (!made) return skip(error);
    // The simulator's sized products share one product row: 100,000 rows of its
    // download are about 77,800 products.
    if (made->value(QStringLiteral("products")).toInteger() < kProducts * 3 / 4) {
        return skip(QStringLiteral("the first sync stored %1 products").arg(made->value(QStringLiteral("products")).toInteger()));
    }
    std::map<QString, std::vector<double>> samples;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir copy;
        if (!copyFolder(terminal.path(), copy.path())) {
            state.SkipWithError("the prepared terminal could not be copied");
            break;
        }
        const auto result = runChild(mode, copy.path(), simulator.base, &error, 120000);
        state.ResumeTiming();
        if (!result) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        for (auto it = result->begin(); it != result->end(); ++it) samples[it.key()].push_back(it.value().toDouble());
        state.SetIterationTime(result->value(timed).toDouble() / 1e3);
    }
    for (const auto& [name, values] : samples) {
        state.counters[name.toStdString()] = median(values);
        if (name == timed) {
            state.counters[name.toStdString() + "_min"] = *std::min_element(values.begin(), values.end());
            state.counters[name.toStdString() + "_max"] = *std::max_element(values.begin(), values.end());
        }
    }
    state.counters["products"] = double(made->value(QStringLiteral("products")).toInteger());
    state.counters["first_sync_s"] = made->value(QStringLiteral("sync_s")).toDouble();
    for (const char* figure : {"rss_at_login_mb", "rss_after_sync_mb", "hwm_after_sync_mb", "heap_in_use_mb", "heap_free_mb",
                               "pool_threads", "arenas", "rss_after_trim_mb", "graphics_stack_mb"}) {
        state.counters[std::string("first_sync_") + figure] = made->value(QString::fromLatin1(figure)).toDouble();
    }
}

void BM_SignedInStartToStaffLogin(benchmark::State& state) {
    measureStarts(state, true, QStringLiteral("staff-login"), QStringLiteral("login_since_process_ms"));
}
BENCHMARK(BM_SignedInStartToStaffLogin)->Iterations(zt_bench::benchIterations(5))->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SignedInHomeToBillingFirstPaint(benchmark::State& state) {
    measureStarts(state, false, QStringLiteral("home-to-billing"), QStringLiteral("billing_first_paint_ms"));
}
BENCHMARK(BM_SignedInHomeToBillingFirstPaint)->Iterations(zt_bench::benchIterations(5))->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SignedInScanToPaintedLine(benchmark::State& state) {
    measureStarts(state, false, QStringLiteral("billing-scans"), QStringLiteral("scan_100_p99_ms"));
}
BENCHMARK(BM_SignedInScanToPaintedLine)->Iterations(zt_bench::benchIterations(2))->UseManualTime()->Unit(benchmark::kMillisecond);

// The till's memory on the cores it is given (run it on at least 4, so the
// pool has its 4 threads as on a real till): the first sync's figures as in
// every benchmark here, then one start with carts of 30 and 500 lines.
void BM_SignedInCartMemory(benchmark::State& state) {
    measureStarts(state, false, QStringLiteral("cart-memory"), QStringLiteral("rss_500_mb"));
}
BENCHMARK(BM_SignedInCartMemory)->Iterations(zt_bench::benchIterations(1))->UseManualTime()->Unit(benchmark::kMillisecond);

// The first sync as the cashier starts it: the program's own start on new
// folders, the merchant's sign-in, the first store and its Continue pressed
// on the pages, timed from that press to the home page (every step of the
// first sync, the pages on the screen), against the simulator's own cold
// fetch of the catalogue (its count, product and batch-variant pages by
// plain GETs, bodies dropped). Each side has a fresh simulator program of
// its own, so both are answered cold. Counters (medians of the iterations,
// the ratio's range beside it): clicks_sync_s, cold_fetch_s,
// clicks_sync_ratio (goal at most 1.5), and the simulator's own answer time
// of the sync's requests added up (sim_answers_s over sim_answers), which
// tells the wire and the simulator's work from the program's.
void BM_FirstSyncByTheClicks(benchmark::State& state) {
    std::vector<double> syncs, colds, ratios, simulatorBusy, answers;
    for (auto _ : state) {
        double cold = -1;
        {
            SimulatorProgram simulator(kProducts);
            if (!simulator.error.isEmpty()) {
                state.SkipWithError(simulator.error.toStdString().c_str());
                break;
            }
            cold = zt_bench::coldCatalogueFetchSeconds(simulator.base, kProducts,
                                                       zt_data_source::ProductRepository::kDownloadPageSize);
        }
        if (cold <= 0) {
            state.SkipWithError("the simulator's cold fetch gave nothing");
            break;
        }
        SimulatorProgram simulator(kProducts);
        if (!simulator.error.isEmpty()) {
            state.SkipWithError(simulator.error.toStdString().c_str());
            break;
        }
        simulator.answerMs(QString());  // its start's lines, if any
        QTemporaryDir terminal;
        QString error;
        const auto made = runChild(QStringLiteral("prepare-home"), terminal.path(), simulator.base, &error, 900000);
        if (!made) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        if (made->value(QStringLiteral("products")).toInteger() < kProducts * 3 / 4) {
            state.SkipWithError("the first sync stored too few products");
            break;
        }
        const double sync = made->value(QStringLiteral("sync_s")).toDouble();
        double busyMs = 0;
        const std::vector<double> answered = simulator.answerMs(QString());
        for (double ms : answered) busyMs += ms;
        syncs.push_back(sync);
        colds.push_back(cold);
        ratios.push_back(sync / cold);
        simulatorBusy.push_back(busyMs / 1e3);
        answers.push_back(double(answered.size()));
        state.SetIterationTime(sync);
    }
    if (ratios.empty()) return;
    state.counters["clicks_sync_s"] = median(syncs);
    state.counters["cold_fetch_s"] = median(colds);
    state.counters["clicks_sync_ratio"] = median(ratios);
    state.counters["clicks_sync_ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["clicks_sync_ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["sim_answers_s"] = median(simulatorBusy);
    state.counters["sim_answers"] = median(answers);
}
BENCHMARK(BM_FirstSyncByTheClicks)->Iterations(zt_bench::benchIterations(3))->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
#endif

}  // namespace rodi_bench
