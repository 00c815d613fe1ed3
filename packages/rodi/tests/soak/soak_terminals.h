#pragma once

// The soak with two terminals: the walk's till (1101) in this process, and
// the store's second till (1102) a process of its own, signed in through the
// real sign-in on a machine of its own (its own database file, preferences
// and session), against the same simulator. Between two steps of the first
// till the seed draws what the second does to the first's orders: it refunds
// a sale the first made, whole or one line, or tries to refund again a sale
// the first refunded whole; now and then it is SIGKILLed at rest and started
// again on its files. Its refunds and kept tasks join the walk's books, which
// then also say that no order or refund was booked twice across the tills.

#include <optional>

#include <QProcess>

#include "soak_walk.h"

namespace rodi_soak {

// What the second till does after a step of the first.
// refundAtOnce is given by hand only: the second till refunds whole the sale
// the first has chosen lines of, just before the first taps Refund.
enum class SecondAct { none, refundWhole, refundOneLine, refundRefunded, refundAtOnce };
const char* toString(SecondAct act);

struct SecondStep {
    int after = 0;  // the first till's step it follows
    SecondAct act = SecondAct::none;
    PostFault fault = PostFault::none;  // on the second till's refund post
    std::uint32_t pick = 0;             // which of the first's sales
    bool killAtRest = false;            // the second till SIGKILLed once it acted
    // Given by hand: the second till SIGKILLed under its refund's post (its
    // post held unseen, or booked and its answer lost), in place of a fault.
    Kill killUnderPost = Kill::none;
    std::string line() const;
};

// The second till's draws: a generator of its own seeded from the walk's
// seed, one draw after every step whatever the tills answered, so a seed
// walks the first till's steps as it does alone and the second's replay too.
class SecondPlan {
public:
    explicit SecondPlan(std::uint32_t seed) : random_(seed ^ 0x74776f74u) {}
    SecondStep next(int after);

private:
    std::mt19937 random_;
};

class SoakTwoTillsTest : public SoakWalkTest {
protected:
    void TearDown() override;
    // The first till's walk (as `walk`), the second till acting between its steps.
    Report walkTwoTills(std::uint32_t seed, int steps, std::optional<std::chrono::steady_clock::time_point> until = {});

    // The same over steps given by hand, the second till's too.
    Report walkTwoTillsSteps(std::uint32_t seed, const std::vector<Step>& steps, const std::vector<SecondStep>& seconds);

    void afterStep(const Step& step) override;
    // soak_first_killed.cpp: the first till's lives (processes of their
    // own, as `walkLives`) with the second till beside them; where a life is
    // killed under its post, the second refunds one of the first's sales and
    // the first is SIGKILLed once that refund's post is out.
    Report walkTwoTillsLives(std::uint32_t seed, int steps, std::optional<std::chrono::steady_clock::time_point> until = {});
    void killingUnderPost(int step, const Taken& taken, const std::function<void()>& killNow) override;
    void choosingRefund(const Step& step, const QString& orderId) override;
    void beforeBooks() override;

    // The second till started on its files (signed in there at its first
    // start); false, with the reason added as a failure, when it never
    // reached billing.
    bool startSecond();
    // One command to the second till and its last message, the event loop
    // turned meanwhile so the simulator here serves both tills.
    // `meanwhile` is called at each turn while the second works.
    zt_core::Json commandSecond(const zt_core::Json& command, int limitMs, const std::function<void()>& meanwhile = {});
    // What the second till does after (or, killing the first, inside) a step of the first.
    void actSecond(const SecondStep& second, int stepIndex, const std::function<void()>& meanwhile = {});
    void handleSecond(const zt_core::Json& message);
    void killSecond();
    // The first till's booked sales the second may act on: cash alone (the
    // card terminal's script is the first till's), by the act's rule.
    std::vector<std::string> secondCandidates(SecondAct act) const;

    std::unique_ptr<zt_testing::TempFolder> secondFiles_;
    std::unique_ptr<QProcess> second_;
    std::string secondSaid_;
    std::optional<zt_core::Json> secondDone_;
    std::unique_ptr<SecondPlan> secondPlan_;
    std::optional<std::vector<SecondStep>> scripted_;
    // The act running, for a kill under its post; the refund it paid out.
    Kill killing_ = Kill::none;
    std::optional<zt_core::Json> posting_;
    std::size_t postsBefore_ = 0;
    QString killRoute_;
    int secondActs_ = 0;
    bool firstInLives_ = false;  // the first till's lives are processes of their own
};

}  // namespace rodi_soak
