#pragma once

// What the add-on and bundle screens of the customer display decide without
// widgets: the hint pills of the groups, the texts of the tiles, which pick
// of a new message is brought into view, and the slow scroll down and up of
// a list longer than its window (the auto cycle), on timers a test steps.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QColor>
#include <QString>

#include "rodi/domain/customer_display/customer_display_state.h"

namespace zt_core {
class Timer;
class TimerFactory;
}  // namespace zt_core

namespace rodi {

// A group's pill: its text in its ink on its fill.
struct CfdHintPill {
    QString text;
    QColor ink;
    QColor fill;
    bool operator==(const CfdHintPill&) const = default;
};
bool cfdIsIndigoPill(const CfdHintPill& pill);
bool cfdIsGreenPill(const CfdHintPill& pill);

// An add-on group's pill: "Choose 1 · 0 sel.", "Up to 3 · 2 sel.",
// "Choose 2–4 · 3 sel.", "0 sel."; none when the group sets no bounds.
// Always indigo: it does not turn when the choice is complete.
std::optional<CfdHintPill> cfdSelectionHint(int minSelectable, int maxSelectable, int selected);
// A bundle group's pill: "Pick 2 · 1 sel." or "3 sel."; green once a group
// that needs a quantity has it, indigo otherwise; none when both are 0.
std::optional<CfdHintPill> cfdGroupHint(double requiredQty, double selectedQty);
// The quantity box of a bundle item: "2", "0.5"; empty for none.
QString cfdFormatQty(double qty);

// The texts the screens show for empty names.
QString cfdProductNameOf(const QString& name);  // "Item"
QString cfdBundleNameOf(const QString& name);   // "Bundle"
QString cfdOptionGroupNameOf(const QString& name);  // "Options"
QString cfdBundleGroupNameOf(const QString& name);  // "Group"
QString cfdChoiceNameOf(const QString& name);   // "—"

// A tile's identity: "<group>::<name>". Two tiles of one group with the same
// name share it; the first of them in list order stands for both.
QString cfdChoiceKey(const QString& group, const QString& name);

// The options ticked in the last message of a shown add-on screen. `update`
// keeps the new message's ticks and answers the first option, in list order,
// ticked now but not before; none when only options were unticked.
class CfdModifierPicture {
public:
    std::optional<QString> update(const CustomerModifierSnapshot& snapshot);
    const std::set<QString>& selected() const { return selected_; }

private:
    std::set<QString> selected_;
};

// The quantities of the last message of a shown bundle screen. `update`
// answers the first item, in list order, whose quantity rose (from 0 when it
// was not there); none when quantities only fell. Items sharing an identity
// count together, so a change of either is seen and an unchanged pair is not.
class CfdBundlePicture {
public:
    std::optional<QString> update(const CustomerBundleSnapshot& snapshot);
    const std::map<QString, double>& quantities() const { return qty_; }

private:
    std::map<QString, double> qty_;
};

// The pace of a screen's auto cycle.
struct CfdCycleTimings {
    std::chrono::milliseconds firstDelay;  // after the first frame and after each resume
    std::chrono::milliseconds between;     // between two half cycles
    std::chrono::milliseconds down;        // the glide to the end
    std::chrono::milliseconds up;          // the glide back to the top
    std::chrono::milliseconds pause;       // after a change, before resuming
};
inline constexpr CfdCycleTimings kCfdModifierCycle{std::chrono::milliseconds(1000), std::chrono::milliseconds(1500),
                                                   std::chrono::milliseconds(4000), std::chrono::milliseconds(3000),
                                                   std::chrono::milliseconds(5000)};
inline constexpr CfdCycleTimings kCfdBundleCycle{std::chrono::milliseconds(2500), std::chrono::milliseconds(3000),
                                                 std::chrono::milliseconds(9000), std::chrono::milliseconds(7000),
                                                 std::chrono::milliseconds(5000)};

// A glide the cycle asks for: to the end (the list's bottom at that moment)
// or to the top, over a time, easing in and out, from where the list stands.
struct CfdGlide {
    enum class Toward { end, top };
    Toward toward = Toward::end;
    std::chrono::milliseconds over{0};
    bool operator==(const CfdGlide&) const = default;
};

// The auto cycle: after the first delay the list glides to its end, waits,
// glides to the top, waits, and so on, while it is longer than its view. A
// change pauses it (a glide under way is left to the screen to stop) and it
// starts again, from the first delay, the pause after the last change. Once
// stopped, nothing it had armed does anything.
class CfdAutoCycle {
public:
    struct View {
        // The screen is still the one shown.
        std::function<bool()> shown;
        // The list's greatest scroll offset; none while it is not laid out.
        std::function<std::optional<int>()> maxOffset;
        // Starts a glide; the screen calls `glideEnded` when it reaches its end.
        std::function<void(const CfdGlide&)> glide;
    };
    CfdAutoCycle(CfdCycleTimings timings, std::shared_ptr<zt_core::TimerFactory> timers, View view);
    ~CfdAutoCycle();

    // After the first frame: schedules the first glide toward the end when the
    // list overflows; a list that fits is left alone until the next resume.
    void start();
    void glideEnded(CfdGlide::Toward toward);
    // A change: paused, both timers cancelled, resumed after the pause.
    void pauseForChange();
    // The screen is going: every timer is cancelled for good.
    void stop();
    bool paused() const { return paused_; }
    bool stopped() const { return stopped_; }
    const CfdCycleTimings& timings() const { return timings_; }

private:
    void scheduleHalfCycle(CfdGlide::Toward toward, std::chrono::milliseconds delay);
    bool live() const;
    CfdCycleTimings timings_;
    std::shared_ptr<zt_core::TimerFactory> timers_;
    View view_;
    std::unique_ptr<zt_core::Timer> halfCycle_;
    std::unique_ptr<zt_core::Timer> resume_;
    bool paused_ = false;
    bool stopped_ = false;
};

// Where a tile is brought to: its top at 40 % of the view's height, within
// the list's scroll range.
int cfdRevealOffset(int tileTop, int viewHeight, int maxOffset);
inline constexpr int kCfdRevealMs = 260;

}  // namespace rodi
