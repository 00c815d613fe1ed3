// The cashier's scan as the till gets it: a wedge scanner's keys typed
// through the X server's XTest extension into a real X server (Xvfb, one
// screen of 1366 x 768), so every key goes through the window system's queue
// and carries the server's own timestamp, into the program's own start
// (runRODI, what pos_app's main runs) in a process of its own on that
// display, against the simulator program's catalogue (100,000 products) on
// loopback. The program runs in this benchmark's child rather than as the
// pos_app binary so that the paint that first shows the scanned line can be
// seen where it happens (an event filter on the application); the keys,
// their timestamps, the window and the program's start are the real ones.
//
// The terminal is signed in and synced by the start-up benchmark's child
// ("prepare-home", rodi_startup_bench); then one child over a copy of it
// presses the home page's "Billing" tile, puts the focus in the search field
// and types, from a thread of its own with its own X connection, each code's
// digits and Enter (a key down, 2 ms, key up, 6 ms to the next key):
// - first_scan_ms: the first scan on the freshly opened page, from Enter to
//   the end of the window's first repaint that paints the cart panel with
//   the line (its flush to the X server included; goal at most 16);
//   first_scan_parts: where it went, from the Enter key's send: the key
//   handled, the cart's first state handled (the cart panel made with it),
//   its priced view, the start and the end of the repaint that showed it;
// - scan_<lines>_p50_ms, _p99_ms, _max_ms: scans into a cart of 30, 100 and
//   500 lines, each line taken off again before the next, from Enter to the
//   end of that repaint once the cart and its priced view hold the new line
//   (goals: p99 at most 16 at 30 and 100 lines, 25 at 500); _first_paint_:
//   the same scans to that repaint's first paint in the cart panel;
// - stalled_<lines>_...: the same while the GUI thread is held 30 ms between
//   two keys of every burst (a busy frame, made here and only here);
// - _not_whole: scans whose code did not reach the cart whole (a part of it
//   in the search field, a shorter code looked up, no line), of them
//   _kept_in_field those left whole in the search field as typing, and
//   _not_whole_at_scanner_pace those whose keys the server stamped no more
//   than the scanner gap apart; _slow_on_the_wire: bursts stamped slower than
//   a scanner types (the machine held the typing thread up); _side_effects:
//   a scan that opened a chooser, a dialog, the navigation drawer or another
//   route; _changed_after_first_frame: of the first ten of each set, those
//   whose cart panel texts changed in the 300 ms after that first paint.
//   TMPDIR=/dev/shm build/release/bench/rodi_xtest_scan_bench
// The smoke run types a few scans over a small catalogue; where no Xvfb can
// be started the program says so and exits 77, which CTest counts as skipped.

#include "bench_smoke.h"
#include "program_start.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Xlib's macros clash with Qt's names.
#undef Bool
#undef Status
#undef None
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef Expose
#undef Unsorted

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "../network/simulator_program.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/billing_scaffold_page.h"
#include "rodi/app/ui/cart/cart_page.h"
#include "rodi/app/ui/home/home_page.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_state_holders.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_app_shell/src/shell_environment.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/utils/memory_policy.h"
#include "zt_database/database/db_helper.h"
#include "zt_widgets/textfields/search_field.h"

namespace {

using rodi_bench::msSinceMain;

const char* const kResultTag = "XTEST_SCAN_RESULT ";
constexpr int kSkipped = 77;
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;
// The widest gap between two keys that the scanner controller still takes
// for a scanner (its maxScanGapMs).
constexpr qint64 kScannerGapMs = 45;

// ---- the child: the program on the X display, typed into ----

// With ZT_PERF_CONTROL="<control fifo>,<ack fifo>" set, a `perf record -D -1
// --control=fifo:<control fifo>,<ack fifo>` over the benchmark samples only
// while one of these is alive (the first scan on the fresh page): a run's
// other work would drown the one scan's 20 ms.
class PerfWindow {
public:
    PerfWindow() { say("enable\n"); }
    ~PerfWindow() { say("disable\n"); }
    PerfWindow(const PerfWindow&) = delete;
    PerfWindow& operator=(const PerfWindow&) = delete;

private:
    static void say(const char* command) {
        const char* fifos = std::getenv("ZT_PERF_CONTROL");
        if (!fifos || !std::strchr(fifos, ',')) return;
        const std::string control(fifos, std::strchr(fifos, ','));
        const std::string ack(std::strchr(fifos, ',') + 1);
        if (std::FILE* out = std::fopen(control.c_str(), "w")) {
            std::fputs(command, out);
            std::fclose(out);
        }
        // perf answers once the counters are switched.
        if (std::FILE* in = std::fopen(ack.c_str(), "r")) {
            char answer[8];
            std::fgets(answer, sizeof answer, in);
            std::fclose(in);
        }
    }
};

// Runs the event loop until `done` holds or the time is up, looking once a
// millisecond: a check between every two events would hold the keys back.
void spinUntil(const std::function<bool()>& done, int limitMs) {
    if (done()) return;
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer given;
    given.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || given.elapsed() > limitMs) loop.quit();
    });
    poll.start(1);
    loop.exec();
}

void settleFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename T>
T* shown() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (T* child : top->findChildren<T*>()) {
            if (child->isVisible()) return child;
        }
    }
    return nullptr;
}

[[noreturn]] void report(const QJsonObject& result) {
    std::printf("%s%s\n", kResultTag, QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    // The window and the program's singletons stay as a running program has them.
    std::_Exit(0);
}

[[noreturn]] void fail(const QString& why) {
    const QString route = rodi::rodiRouter() ? rodi::rodiRouter()->location() : QStringLiteral("?");
    report(QJsonObject{{QStringLiteral("error"), why + QStringLiteral(" (route ") + route + u')'}});
}

// Every paint as it reaches a widget, with the time since main; the end of
// every repaint of a window (all its dirty widgets painted and the picture
// handed to the X server), with the time since main; and the window
// system's stamp of every key press it delivered, so a burst that really
// came slowly (the typing thread or the X server held up by the machine) is
// told from one that the program split.
class PaintLog : public QObject {
public:
    std::function<void(QObject*, double)> onPaint;
    std::function<void(double)> onWindowRepainted;
    // The start of a window's repaint, and each key press as it is handled.
    std::function<void(double)> onWindowRepaintStart;
    std::function<void(double)> onKeyHandled;
    std::vector<qint64> keyStamps;

    // The widest gap between two keys of the burst as the server stamped them.
    qint64 widestKeyGap() const {
        qint64 widest = 0;
        for (std::size_t i = 1; i < keyStamps.size(); ++i) widest = std::max(widest, keyStamps[i] - keyStamps[i - 1]);
        return widest;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && !repainting_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            // The window's own handling paints every dirty widget and flushes
            // the picture; it is run here so that its end is seen.
            repainting_ = true;
            if (onWindowRepaintStart) onWindowRepaintStart(msSinceMain());
            const bool handled = watched->event(event);
            repainting_ = false;
            if (onWindowRepainted) onWindowRepainted(msSinceMain());
            return handled;
        }
        if (event->type() == QEvent::Paint && onPaint) onPaint(watched, msSinceMain());
        if (event->type() == QEvent::KeyPress && event->spontaneous()) {
            // A key that goes on to a parent comes by again with the same stamp.
            const auto stamp = qint64(static_cast<QInputEvent*>(event)->timestamp());
            if (keyStamps.empty() || keyStamps.back() != stamp) {
                keyStamps.push_back(stamp);
                if (onKeyHandled) onKeyHandled(msSinceMain());
            }
        }
        return false;
    }

private:
    bool repainting_ = false;
};

// A wedge scanner on its own X connection and thread: the keys of each code
// queued to it go to the server with a scanner's gaps, whatever the GUI
// thread is doing meanwhile. With `stallAfterKey` set, right after that key
// the GUI thread is handed 30 ms of work (a busy frame between two keys).
class XTestScanner {
public:
    struct Scan {
        QString code;
        int stallAfterKey = -1;
    };

    explicit XTestScanner(Display* display) : display_(display), thread_([this] { run(); }) {}
    ~XTestScanner() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
        XCloseDisplay(display_);
    }

    void type(Scan scan) {
        typedAll_ = false;
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(scan));
        }
        wake_.notify_all();
    }
    bool typedAll() const { return typedAll_; }
    double enterSentAt() const { return enterSentAt_; }

private:
    void key(KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        XTestFakeKeyEvent(display_, code, 1, CurrentTime);
        XFlush(display_);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        XTestFakeKeyEvent(display_, code, 0, CurrentTime);
        XFlush(display_);
    }

    void run() {
        for (;;) {
            Scan scan;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                scan = std::move(queue_.front());
                queue_.pop_front();
            }
            for (int i = 0; i < scan.code.size(); ++i) {
                key(XK_0 + (scan.code[i].unicode() - u'0'));
                if (i == scan.stallAfterKey) {
                    QMetaObject::invokeMethod(qApp, [] {
                        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
                        while (std::chrono::steady_clock::now() < until) {
                        }
                    }, Qt::QueuedConnection);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(6));
            }
            const KeyCode enter = XKeysymToKeycode(display_, XK_Return);
            XTestFakeKeyEvent(display_, enter, 1, CurrentTime);
            XFlush(display_);
            enterSentAt_ = msSinceMain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            XTestFakeKeyEvent(display_, enter, 0, CurrentTime);
            XFlush(display_);
            typedAll_ = true;
        }
    }

    Display* display_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Scan> queue_;
    bool stopping_ = false;
    std::atomic<bool> typedAll_{true};
    std::atomic<double> enterSentAt_{0};
    std::thread thread_;
};

// Codes of products a scan adds as a line of its own: one product by the
// piece, no batch to pick (the simulator's demo catalogue: every seventh row
// has a batch, row 13 is weighed), each with its product's id.
std::vector<std::pair<QString, qint64>> plainCodes(int count) {
    auto reading = zt_database::DbHelper::instance().db()->run([](SQLite::Database& db) {
        SQLite::Statement query(db,
                                "SELECT barcode, MIN(product_i_d) FROM product_entity WHERE barcode LIKE '890%'"
                                " GROUP BY barcode HAVING COUNT(*) = 1 ORDER BY barcode LIMIT 4000");
        std::vector<std::pair<QString, qint64>> codes;
        while (query.executeStep()) {
            codes.emplace_back(QString::fromStdString(query.getColumn(0).getString()),
                               QString::fromStdString(query.getColumn(1).getString()).toLongLong());
        }
        return codes;
    });
    std::vector<std::pair<QString, qint64>> codes;
    for (auto& [code, product] : QCoro::waitFor(reading)) {
        const qint64 row = code.mid(3).toLongLong() - 1;
        if (row < 0 || row % 7 == 0 || row == 13) continue;
        codes.emplace_back(code, product);
        if (codes.size() == std::size_t(count)) break;
    }
    return codes;
}

double percentile(std::vector<double> values, double q) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(q * double(values.size())))];
}

// One set of scans: into a cart of `lines`, `scans` of them timed.
struct ScanSet {
    const char* name;
    int lines;
    int scans;
    bool stalled;
};

class ScanRun {
public:
    ScanRun(rodi::BillingPage* page, PaintLog& paints, XTestScanner& scanner)
        : page_(page), paints_(paints), scanner_(scanner), holders_(page->pageState().holders()),
          search_(page->scaffold()->searchField()->lineEdit()), route_(rodi::rodiRouter()->location()) {
        codes_ = plainCodes(4000);
        zt_core::DevLog::setSink([this](const QString&, const QString& message) {
            static const QString tag = QStringLiteral("Barcode scanned: ");
            if (message.startsWith(tag)) logged_ << message.mid(tag.size());
        });
    }

    int lines() const { return int(holders_.cart().getCartItems().size()); }
    int priced() const {
        return holders_.hasCalculateCart() ? int(holders_.calculateCart().state().lineAmountDetails.size()) : 0;
    }

    // One code typed and followed to its first painted frame and its end.
    struct Outcome {
        std::optional<double> ms;
        std::optional<double> firstPaintMs;  // to that repaint's first paint in the panel
        bool whole = true;
        bool sideEffect = false;
        bool changedAfter = false;
        bool refused = false;  // taken whole, but the stock let no line in
        QString seen;  // what a scan not taken whole left: the codes looked up, the field's text
        bool slowOnTheWire = false;  // two of its keys more than the scanner gap apart as stamped
        bool keptInField = false;    // not looked up, the whole code left in the field as typing
    };

    Outcome scan(int stallAfterKey, bool watchAfter) {
        Outcome out;
        if (next_ >= codes_.size()) fail(QStringLiteral("no codes left"));
        const QString code = codes_[next_].first;
        const qint64 product = codes_[next_].second;
        ++next_;
        const int before = lines();
        logged_.clear();
        paints_.keyStamps.clear();
        // The end of the first repaint of the window that paints the cart
        // panel once the cart and its priced view hold the new line: the
        // frame that shows it.
        std::optional<double> paintedAt;
        std::optional<double> panelPaintedAt;
        QString textsAt;
        paints_.onPaint = [&](QObject* watched, double at) {
            if (paintedAt || panelPaintedAt) return;
            for (QObject* o = watched; o; o = o->parent()) {
                if (o != page_->cartPanel()) continue;
                if (lines() != before + 1 || priced() != before + 1) return;
                panelPaintedAt = at;
                textsAt = panelTexts();
                return;
            }
        };
        paints_.onWindowRepainted = [&](double at) {
            if (panelPaintedAt && !paintedAt) paintedAt = at;
        };
        scanner_.type({code, stallAfterKey});
        spinUntil([&] { return scanner_.typedAll() && (paintedAt || !logged_.isEmpty()); }, 5000);
        // A code the stock refuses shows a message and adds nothing: its
        // answer is waited for before the scan is judged.
        spinUntil([&] { return paintedAt.has_value() || coveredOrMoved(false); }, 1500);
        paints_.onPaint = nullptr;
        paints_.onWindowRepainted = nullptr;
        out.sideEffect = coveredOrMoved();
        const auto items = holders_.cart().getCartItems();
        const bool added = lines() == before + 1 && items.back()->productId == product;
        out.whole = logged_ == QStringList{code} && search_->text().isEmpty() &&
                    (added || lines() == before);
        out.refused = out.whole && !added;
        out.slowOnTheWire = paints_.widestKeyGap() > kScannerGapMs;
        out.keptInField = logged_.isEmpty() && search_->text() == code && lines() == before;
        if (!out.whole) {
            out.seen = QStringLiteral("looked up [%1], field \"%2\", %3 lines of %4")
                           .arg(logged_.join(u','), search_->text()).arg(lines()).arg(before + 1) +
                       QStringLiteral(", widest key gap %1 ms").arg(paints_.widestKeyGap());
        }
        if (paintedAt && added) {
            out.ms = *paintedAt - scanner_.enterSentAt();
            out.firstPaintMs = *panelPaintedAt - scanner_.enterSentAt();
        }
        if (watchAfter && paintedAt) {
            settleFor(300);
            out.changedAfter = panelTexts() != textsAt;
        }
        if (out.sideEffect) dismissCover();
        if (!search_->text().isEmpty()) search_->clear();
        return out;
    }

    // Scans (untimed) until the cart holds `count` lines.
    void fillTo(int count) {
        int misses = 0;
        while (lines() > count) {
            holders_.cart().add(rodi::cart::RemoveItemEvent(lines() - 1));
            spinUntil([&] { return priced() == lines(); }, 5000);
        }
        while (lines() < count) {
            const int before = lines();
            scan(-1, false);
            spinUntil([&] { return priced() == lines(); }, 3000);
            if (lines() != before + 1 && ++misses > 200) fail(QStringLiteral("the cart did not fill"));
        }
    }

    void takeLastOff(int back) {
        if (lines() == back) return;
        holders_.cart().add(rodi::cart::RemoveItemEvent(back));
        spinUntil([&] { return lines() == back && priced() == back; }, 5000);
        if (lines() != back) fail(QStringLiteral("the scanned line did not go"));
    }

    void measure(const ScanSet& set, int scans, QJsonObject& result) {
        fillTo(set.lines);
        settleFor(300);
        std::vector<double> ms, firstPaintMs;
        int notWhole = 0, sideEffects = 0, changedAfter = 0, refused = 0, slowOnTheWire = 0, splitAlthoughQuick = 0,
            keptInField = 0;
        for (int i = 0; i < scans;) {
            const Outcome out = scan(set.stalled ? 1 + i % 11 : -1, i < 10);
            if (out.refused && refused++ < 200) {
                continue;  // the next code: this one's stock is out
            }
            ++i;
            if (out.ms) ms.push_back(*out.ms);
            if (out.firstPaintMs) firstPaintMs.push_back(*out.firstPaintMs);
            if (!out.whole && ++notWhole == 1) result[QString::fromLatin1(set.name) + QStringLiteral("_first_not_whole")] = out.seen;
            if (out.sideEffect) ++sideEffects;
            if (out.slowOnTheWire) ++slowOnTheWire;
            if (out.keptInField) ++keptInField;
            if (!out.whole && !out.slowOnTheWire) ++splitAlthoughQuick;
            if (out.changedAfter) ++changedAfter;
            takeLastOff(set.lines);
            settleFor(20);
        }
        const QString prefix = QString::fromLatin1(set.name) + u'_';
        result[prefix + QStringLiteral("scans")] = scans;
        result[prefix + QStringLiteral("p50_ms")] = percentile(ms, 0.5);
        result[prefix + QStringLiteral("p99_ms")] = percentile(ms, 0.99);
        result[prefix + QStringLiteral("max_ms")] = percentile(ms, 1.0);
        // The same scans to the repaint's first paint in the cart panel: what
        // the repaint itself and its flush cost is the difference.
        result[prefix + QStringLiteral("first_paint_p50_ms")] = percentile(firstPaintMs, 0.5);
        result[prefix + QStringLiteral("first_paint_p99_ms")] = percentile(firstPaintMs, 0.99);
        result[prefix + QStringLiteral("not_whole")] = notWhole;
        result[prefix + QStringLiteral("side_effects")] = sideEffects;
        // Bursts that came slower than a scanner types (the machine held the
        // typing up), and scans not taken whole that came at a scanner's pace.
        result[prefix + QStringLiteral("slow_on_the_wire")] = slowOnTheWire;
        result[prefix + QStringLiteral("not_whole_at_scanner_pace")] = splitAlthoughQuick;
        // Of those not taken whole, the ones kept whole in the search field as
        // typing (nothing looked up, nothing lost): a split one is the rest.
        result[prefix + QStringLiteral("kept_in_field")] = keptInField;
        result[prefix + QStringLiteral("changed_after_first_frame")] = changedAfter;
    }

private:
    // The cart panel's texts as shown: the lines', the count's, the totals'.
    QString panelTexts() const {
        QStringList texts;
        if (!page_->cartPanel()) return {};
        for (auto* label : page_->cartPanel()->findChildren<QLabel*>()) {
            if (label->isVisible()) texts << label->text();
        }
        return texts.join(u'|');
    }

    // A scan adds its line and does nothing else: no chooser, dialog or
    // drawer over the page, no other route. The drawer is looked for only
    // once the scan is over (`withDrawer`): it walks every widget.
    bool coveredOrMoved(bool withDrawer = true) const {
        if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return true;
        if (rodi::rodiRouter()->location() != route_) return true;
        if (!withDrawer) return false;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (QWidget* w : top->findChildren<QWidget*>()) {
                if (w->isVisible() && std::strstr(w->metaObject()->className(), "NavigationDrawer")) return true;
            }
        }
        return false;
    }

    // Closes what a scan opened over the page, so the next scan meets the
    // page as before; a scan that left the page ends the run.
    void dismissCover() {
        for (int i = 0; i < 3 && coveredOrMoved(); ++i) {
            if (rodi::rodiRouter()->location() != route_) fail(QStringLiteral("a scan left the billing page"));
            if (QWidget* front = QApplication::activePopupWidget()) front->close();
            if (QWidget* front = QApplication::activeModalWidget()) front->close();
            for (QWidget* top : QApplication::topLevelWidgets()) {
                for (QWidget* w : top->findChildren<QWidget*>()) {
                    if (w->isVisible() && std::strstr(w->metaObject()->className(), "NavigationDrawer")) w->close();
                }
            }
            settleFor(200);
        }
        search_->setFocus(Qt::OtherFocusReason);
    }

    rodi::BillingPage* page_;
    PaintLog& paints_;
    XTestScanner& scanner_;
    rodi::BillingStateHolders& holders_;
    QLineEdit* search_;
    QString route_;
    std::vector<std::pair<QString, qint64>> codes_;
    std::size_t next_ = 0;
    QStringList logged_;
};

// The program's start as its main makes it, its window filling the screen.
void startProgram(const QString& folder, const QString& backOffice) {
    const QString documents = folder + QStringLiteral("/documents");
    zt_app_shell::ShellEnvironment env;
    env.sessionFolder = folder + QStringLiteral("/session");
    env.databaseEnvironment = [documents] { return std::make_shared<rodi_bench::BenchDatabaseEnvironment>(documents); };
    env.logFiles.documentsFolder = [documents] { return documents; };
    env.backOfficeUrl = backOffice;
    zt_app_shell::AppManager::instance().setEnvironment(env);
    rodi::RodiStartOptions options;
    options.showWindow = [](zt_app_shell::ZtModuleWindow& window) {
        window.setGeometry(0, 0, kScreenWidth, kScreenHeight);
        window.show();
    };
    options.onStartFailure = [](const QString& message) { fail(QStringLiteral("start failed: ") + message); };
    static QCoro::Task<void> running = rodi::runRODI(std::move(options));
}

int runChild(const QString& folder, const QString& backOffice) {
    zt_core::applyMemoryPolicy();
    int argc = 1;
    char name[] = "rodi_xtest_scan_child";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sellory POS"));
    PaintLog paints;
    app.installEventFilter(&paints);
    startProgram(folder, backOffice);
    QAbstractButton* tile = nullptr;
    spinUntil([&] {
        auto* home = shown<rodi::HomePage>();
        for (auto* button : home ? home->findChildren<QAbstractButton*>(QStringLiteral("homeTileBilling"))
                                 : QList<QAbstractButton*>()) {
            if (button->isVisible()) tile = button;
        }
        return tile != nullptr;
    }, 60000);
    if (!tile) fail(QStringLiteral("no billing tile on the home page"));
    settleFor(1500);
    tile->click();
    rodi::BillingPage* page = nullptr;
    spinUntil([&] { return (page = shown<rodi::BillingPage>()) != nullptr; }, 30000);
    if (!page) fail(QStringLiteral("no billing page"));
    QWidget* window = page->window();
    spinUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 10000);
    settleFor(1500);

    Display* display = XOpenDisplay(nullptr);
    if (!display) fail(QStringLiteral("the typing thread could not open the display"));
    // The keys go where the X server's input focus is: the window, with the
    // pointer resting on its title row, as a cashier's mouse might.
    XTestFakeMotionEvent(display, -1, kScreenWidth / 2, 8, CurrentTime);
    XSetInputFocus(display, Window(window->winId()), RevertToParent, CurrentTime);
    XSync(display, 0);
    window->activateWindow();
    QLineEdit* search = page->scaffold()->searchField()->lineEdit();
    search->setFocus(Qt::OtherFocusReason);
    spinUntil([&] { return QApplication::focusWidget() == search && window->isActiveWindow(); }, 5000);
    if (QApplication::focusWidget() != search) fail(QStringLiteral("the search field took no focus"));

    XTestScanner scanner(display);
    ScanRun run(page, paints, scanner);
    QJsonObject result;
    // Where the first scan's time goes, each mark the time since main: the
    // Enter key handled, the cart's first state handled (the cart panel made
    // with it), its priced view handled, the first repaint's start after it.
    struct FirstScanMarks {
        double enter = 0, cartState = 0, priced = 0, repaintStart = 0;
    } marks;
    paints.onKeyHandled = [&](double at) { marks.enter = at; };
    rodi::BillingStateHolders& holders = page->pageState().holders();
    QMetaObject::Connection pricedSeen;
    const QMetaObject::Connection cartSeen =
        QObject::connect(&holders.cart(), &zt_core::StateNotifier::stateChanged, page, [&] {
            if (marks.cartState != 0) return;
            marks.cartState = msSinceMain();
            // A priced view already current came within the state's own handling.
            if (holders.hasCalculateCart() && holders.calculateCart().state().lineAmountDetails.size() ==
                                                   holders.cart().getCartItems().size()) {
                marks.priced = marks.cartState;
            } else if (holders.hasCalculateCart()) {
                pricedSeen = QObject::connect(&holders.calculateCart(), &zt_core::StateNotifier::stateChanged, page, [&] {
                    if (marks.priced == 0) marks.priced = msSinceMain();
                });
            }
        });
    std::vector<double> repaintStarts;
    paints.onWindowRepaintStart = [&](double at) { repaintStarts.push_back(at); };
    const ScanRun::Outcome first = [&] {
        const PerfWindow profiled;
        return run.scan(-1, false);
    }();
    QObject::disconnect(cartSeen);
    QObject::disconnect(pricedSeen);
    paints.onKeyHandled = nullptr;
    paints.onWindowRepaintStart = nullptr;
    if (first.ms) {
        const double sent = scanner.enterSentAt();
        // The start of the repaint that ended with the line on screen.
        for (double at : repaintStarts) {
            if (at <= sent + *first.ms) marks.repaintStart = at;
        }
        result[QStringLiteral("first_scan_parts")] =
            QStringLiteral("Enter handled at %1, cart state handled +%2, priced view +%3, repaint start +%4, end +%5 ms")
                .arg(marks.enter - sent, 0, 'f', 1)
                .arg(marks.cartState - marks.enter, 0, 'f', 1)
                .arg(marks.priced - marks.cartState, 0, 'f', 1)
                .arg(marks.repaintStart - marks.priced, 0, 'f', 1)
                .arg(sent + *first.ms - marks.repaintStart, 0, 'f', 1);
    }
    result[QStringLiteral("first_scan_ms")] = first.ms.value_or(-1);
    result[QStringLiteral("first_scan_first_paint_ms")] = first.firstPaintMs.value_or(-1);
    result[QStringLiteral("first_scan_whole")] = first.whole && first.ms.has_value();
    if (!first.whole) result[QStringLiteral("first_scan_seen")] = first.seen;
    if (QApplication::focusWidget() != search) {
        result[QStringLiteral("focus_after_first_scan")] =
            QApplication::focusWidget() ? QString::fromLatin1(QApplication::focusWidget()->metaObject()->className()) + u' ' +
                                              QApplication::focusWidget()->objectName()
                                        : QStringLiteral("none");
    }
    const bool smoke = zt_bench::smokeRun();
    const std::vector<ScanSet> sets{{"scan_30", 30, 150, false},
                                    {"scan_100", 100, 150, false},
                                    {"scan_500", 500, 50, false},
                                    {"stalled_30", 30, 500, true}};
    for (const ScanSet& set : sets) {
        if (smoke && set.lines > 30) continue;
        run.measure(smoke ? ScanSet{set.name, 3, 3, set.stalled} : set, smoke ? 3 : set.scans, result);
    }
    result[QStringLiteral("focus_kept")] = QApplication::focusWidget() == search;
    result[QStringLiteral("rss_mb")] = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) return -1.0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) return line.mid(6).simplified().split(' ').front().toDouble() / 1024.0;
        }
        return -1.0;
    }();
    report(result);
}

// ---- the benchmark: the X server, the simulator, the children ----

// An X server of the benchmark's own on a free display, or why there is none.
struct XServer {
    QProcess process;
    QString display;
    QString error;

    XServer() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            error = QStringLiteral("no Xvfb on this machine");
            return;
        }
        // -displayfd 1: the server picks a free display and prints its number.
        process.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!process.waitForStarted(10000)) {
            error = QStringLiteral("Xvfb did not start");
            return;
        }
        while (display.isEmpty() && process.waitForReadyRead(10000)) {
            const QByteArray line = process.readAllStandardOutput().trimmed();
            if (!line.isEmpty()) display = u':' + QString::fromLatin1(line);
        }
        if (display.isEmpty()) error = QStringLiteral("Xvfb named no display");
    }
    ~XServer() {
        process.kill();
        process.waitForFinished(5000);
    }
};

std::optional<QJsonObject> runProcess(const QString& program, const QStringList& arguments,
                                      const QProcessEnvironment& environment, const char* tag, const QString& errors,
                                      QString* error) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setStandardErrorFile(errors);
    child.start(program, arguments);
    if (!child.waitForStarted(10000) || !child.waitForFinished(1800000)) {
        child.kill();
        child.waitForFinished(5000);
        *error = QFileInfo(program).fileName() + QStringLiteral(" did not finish; see ") + errors;
        return std::nullopt;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith(tag)) continue;
        const QJsonObject result = QJsonDocument::fromJson(line.mid(int(std::strlen(tag)))).object();
        if (result.contains(QStringLiteral("error"))) {
            *error = result.value(QStringLiteral("error")).toString();
            return std::nullopt;
        }
        return result;
    }
    *error = QFileInfo(program).fileName() + QStringLiteral(" printed no result; see ") + errors;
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

XServer* server = nullptr;

void BM_XTestScanToPaintedLine(benchmark::State& state) {
    const auto skip = [&state](const QString& why) {
        state.SkipWithError(why.toStdString().c_str());
        for (auto _ : state) {
        }
    };
    SimulatorProgram simulator(zt_bench::benchSize(100000, 1000));
    if (!simulator.error.isEmpty()) return skip(simulator.error);
    QTemporaryDir terminal;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QString error;
    const auto made = runProcess(QStringLiteral(SIGNED_IN_PREPARER),
                                 {QStringLiteral("--signed-in-child=prepare-home"), QStringLiteral("--folder=") + terminal.path(),
                                  QStringLiteral("--back-office=") + simulator.base},
                                 environment, "SIGNED_IN_RESULT ", terminal.path() + QStringLiteral("-prepare.stderr"), &error);
    if (!made) return skip(QStringLiteral("the terminal was not made: ") + error);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), server->display);
    std::optional<QJsonObject> result;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir copy;
        if (!copyFolder(terminal.path(), copy.path())) {
            state.SkipWithError("the prepared terminal could not be copied");
            break;
        }
        result = runProcess(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--xtest-child"), copy.path(), simulator.base}, environment, kResultTag,
                            terminal.path() + QStringLiteral("-scans.stderr"), &error);
        state.ResumeTiming();
        if (!result) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        state.SetIterationTime(result->value(QStringLiteral("scan_100_p99_ms")).toDouble(1) / 1e3);
    }
    if (!result) return;
    // What a scan not taken whole left, or where the focus went, as the label.
    QStringList notes;
    for (auto it = result->begin(); it != result->end(); ++it) {
        if (it.value().isString()) {
            notes << it.key() + u'=' + it.value().toString();
        } else {
            state.counters[it.key().toStdString()] = it.value().isBool() ? double(it.value().toBool()) : it.value().toDouble();
        }
    }
    if (!notes.isEmpty()) state.SetLabel(notes.join(QStringLiteral("; ")).toStdString());
    state.counters["products"] = double(made->value(QStringLiteral("products")).toInteger());
}
BENCHMARK(BM_XTestScanToPaintedLine)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    rodi_bench::sinceMain().start();
    if (argc == 4 && std::strcmp(argv[1], "--xtest-child") == 0) {
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    XServer x;
    if (!x.error.isEmpty()) {
        std::printf("rodi_xtest_scan_bench: skipped: %s\n", qPrintable(x.error));
        return kSkipped;
    }
    server = &x;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
