/*
 * Turns the groups of a message into hint pills, quantity texts and tile keys, finds the pick that
 * is new since the last message, and paces the automatic scroll. The two pictures compare a
 * message with the one they hold and then replace it, so one update call both answers and
 * remembers. The cycle arms a timer that asks the view for a glide, then waits for glideEnded
 * before it arms the glide the other way. A change cancels that timer and arms a second one to
 * resume, and stopping is final because nothing here clears the flag.
 */
#include "rodi/app/secondary/customer_display/cfd_choice_rules.h"

#include <algorithm>
#include <cmath>

#include "rodi/app/secondary/customer_display/cfd_screen_rules.h"
#include "zt_core/utils/timer.h"

namespace rodi {

namespace {

const QColor kCfdHintIndigoInk("#4338CA");
const QColor kCfdHintIndigoFill("#EEF2FF");
const QColor kCfdHintGreenInk("#166534");
const QColor kCfdHintGreenFill("#DCFCE7");

CfdHintPill cfdIndigoPill(const QString& text) { return {text, kCfdHintIndigoInk, kCfdHintIndigoFill}; }

QString cfdOr(const QString& name, const char* fallback) {
    return name.isEmpty() ? QString::fromUtf8(fallback) : name;
}

}  // namespace

// Told by the two colours alone; the text plays no part.
bool cfdIsIndigoPill(const CfdHintPill& pill) { return pill.ink == kCfdHintIndigoInk && pill.fill == kCfdHintIndigoFill; }
bool cfdIsGreenPill(const CfdHintPill& pill) { return pill.ink == kCfdHintGreenInk && pill.fill == kCfdHintGreenFill; }

// The order of the tests decides the wording: equal bounds first, then a maximum of 1, then a
// range, then a maximum alone. Bounds 0 and 1 give "Choose 1", 1 and 3 give "Choose 1–3", 0 and 3
// give "Up to 3". A minimum with a maximum of 0 falls through to the bare count.
std::optional<CfdHintPill> cfdSelectionHint(int minSelectable, int maxSelectable, int selected) {
    const QString picked = QStringLiteral(" \u00B7 %1 sel.").arg(selected);
    if (minSelectable == 0 && maxSelectable == 0) return std::nullopt;
    if (minSelectable == maxSelectable && minSelectable > 0)
        return cfdIndigoPill(QStringLiteral("Choose %1").arg(minSelectable) + picked);
    if (maxSelectable == 1) return cfdIndigoPill(QStringLiteral("Choose 1") + picked);
    if (maxSelectable >= 2 && minSelectable >= 1)
        return cfdIndigoPill(QStringLiteral("Choose %1\u2013%2").arg(minSelectable).arg(maxSelectable) + picked);
    if (maxSelectable >= 2) return cfdIndigoPill(QStringLiteral("Up to %1").arg(maxSelectable) + picked);
    return cfdIndigoPill(QStringLiteral("%1 sel.").arg(selected));
}

std::optional<CfdHintPill> cfdGroupHint(double requiredQty, double selectedQty) {
    if (requiredQty <= 0 && selectedQty <= 0) return std::nullopt;
    const QString picked = cfdTrimZero(selectedQty) + QStringLiteral(" sel.");
    if (requiredQty <= 0) return cfdIndigoPill(picked);
    const QString text = QStringLiteral("Pick ") + cfdTrimZero(requiredQty) + QStringLiteral(" \u00B7 ") + picked;
    // Going over the quantity keeps the pill green: 3 selected of 2 required passes too.
    if (selectedQty >= requiredQty) return CfdHintPill{text, kCfdHintGreenInk, kCfdHintGreenFill};
    return cfdIndigoPill(text);
}

QString cfdFormatQty(double qty) {
    // Written as a negation so that NaN, which fails every comparison, also gives an empty text.
    if (!(qty > 0)) return {};
    // The upper bound keeps the cast within qint64; whole numbers from 1e15 up, and infinity, go
    // to the decimal form below.
    if (qty == std::floor(qty) && qty < 1e15) return QString::number(static_cast<qint64>(qty));
    return QString::number(qty, 'f', 1);
}

QString cfdProductNameOf(const QString& name) { return cfdOr(name, "Item"); }
QString cfdBundleNameOf(const QString& name) { return cfdOr(name, "Bundle"); }
QString cfdOptionGroupNameOf(const QString& name) { return cfdOr(name, "Options"); }
QString cfdBundleGroupNameOf(const QString& name) { return cfdOr(name, "Group"); }
QString cfdChoiceNameOf(const QString& name) { return cfdOr(name, "\u2014"); }

// Callers pass the names as they came in the message, not the fallback texts, so the key of a pick
// matches the key of its tile.
QString cfdChoiceKey(const QString& group, const QString& name) { return group + QStringLiteral("::") + name; }

// ---- what changed ----

std::optional<QString> CfdModifierPicture::update(const CustomerModifierSnapshot& snapshot) {
    std::set<QString> now;
    std::optional<QString> first;
    for (const CustomerModifierGroup& group : snapshot.groups) {
        for (const CustomerModifierOption& option : group.options) {
            if (!option.selected) continue;
            const QString key = cfdChoiceKey(group.name, option.name);
            // Compared with the previous ticks, which stay untouched until the loops end. With
            // "A::x" held and a message ticking x and y, the answer is "A::y".
            if (!first && !selected_.count(key)) first = key;
            now.insert(key);
        }
    }
    selected_ = std::move(now);
    return first;
}

std::optional<QString> CfdBundlePicture::update(const CustomerBundleSnapshot& snapshot) {
    std::map<QString, double> now;
    // The map sorts by key, so the list order is kept apart, with a shared key entered once at its
    // first place.
    std::vector<QString> order;
    for (const CustomerBundleGroup& group : snapshot.groups) {
        for (const CustomerBundleItem& item : group.items) {
            const QString key = cfdChoiceKey(group.name, item.name);
            const auto [at, added] = now.emplace(key, 0.0);
            if (added) order.push_back(key);
            // Items with one key add up: quantities 1 and 2 are held as 3, and a later 2 and 2
            // counts as a rise to 4.
            at->second += item.qty;
        }
    }
    std::optional<QString> first;
    for (const QString& key : order) {
        const auto before = qty_.find(key);
        if (now[key] > (before == qty_.end() ? 0.0 : before->second)) {
            first = key;
            break;
        }
    }
    qty_ = std::move(now);
    return first;
}

// ---- the auto cycle ----

CfdAutoCycle::CfdAutoCycle(CfdCycleTimings timings, std::shared_ptr<zt_core::TimerFactory> timers, View view)
    : timings_(timings), timers_(std::move(timers)), view_(std::move(view)) {}

// Defined here because the header only forward-declares Timer, and unique_ptr needs the complete
// type to delete it.
CfdAutoCycle::~CfdAutoCycle() = default;

// A view without a `shown` callback counts as shown.
bool CfdAutoCycle::live() const { return !stopped_ && (!view_.shown || view_.shown()); }

void CfdAutoCycle::start() {
    if (!live() || paused_) return;
    const std::optional<int> range = view_.maxOffset ? view_.maxOffset() : std::nullopt;
    if (!range || *range <= 0) return;
    scheduleHalfCycle(CfdGlide::Toward::end, timings_.firstDelay);
}

void CfdAutoCycle::scheduleHalfCycle(CfdGlide::Toward toward, std::chrono::milliseconds delay) {
    // Both directions share this timer, and stopping it before each start leaves at most one half
    // cycle pending.
    if (!halfCycle_) halfCycle_ = timers_->create();
    halfCycle_->stop();
    halfCycle_->start(delay, [this, toward] {
        // Checked again on firing, since the screen may have gone or a change may have come during
        // the delay.
        if (!live() || paused_) return;
        if (!view_.maxOffset || !view_.maxOffset()) return;  // not laid out
        if (view_.glide)
            view_.glide({toward, toward == CfdGlide::Toward::end ? timings_.down : timings_.up});
    });
}

void CfdAutoCycle::glideEnded(CfdGlide::Toward toward) {
    if (!live() || paused_) return;
    scheduleHalfCycle(toward == CfdGlide::Toward::end ? CfdGlide::Toward::top : CfdGlide::Toward::end, timings_.between);
}

void CfdAutoCycle::pauseForChange() {
    if (stopped_) return;
    paused_ = true;
    if (halfCycle_) halfCycle_->stop();
    if (!resume_) resume_ = timers_->create();
    // Each change restarts the wait. With the add-on timings, changes at 0 and 3000 ms resume at
    // 8000 ms, and the first glide follows at 9000 ms.
    resume_->stop();
    resume_->start(timings_.pause, [this] {
        if (!live()) return;
        paused_ = false;
        start();
    });
}

void CfdAutoCycle::stop() {
    // Set before the timers go, so start, glideEnded and pauseForChange all return early from here
    // on and cannot create them again.
    stopped_ = true;
    halfCycle_.reset();
    resume_.reset();
}

int cfdRevealOffset(int tileTop, int viewHeight, int maxOffset) {
    const int wanted = tileTop - static_cast<int>(std::lround(viewHeight * 0.4));
    // For a view of 500 and a greatest offset of 600, a tile at 900 wants 700 and gets 600, while
    // one at 100 wants -100 and gets 0. The inner max keeps the upper bound from falling below the
    // lower, which std::clamp does not allow.
    return std::clamp(wanted, 0, std::max(0, maxOffset));
}

}  // namespace rodi
