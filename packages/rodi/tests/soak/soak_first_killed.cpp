// The store's two tills with kills: the first till's lives are processes of
// their own (as in the walk with kills), the second till a process beside
// them, acting between the first's steps as in the walk of two tills. Where
// a life of the first is killed under its post, the second refunds one of
// the first's sales meanwhile: the first is SIGKILLed once that refund's
// post is out, and started again on its files.

#include <cstdio>

#include "soak_terminals.h"

namespace rodi_soak {

namespace {

constexpr const char* kSecondRefundPost = "v1/merchant/*/order/cancel";

}  // namespace

Report SoakTwoTillsTest::walkTwoTillsLives(std::uint32_t seed, int steps,
                                           std::optional<std::chrono::steady_clock::time_point> until) {
    secondPlan_ = std::make_unique<SecondPlan>(seed);
    scripted_.reset();
    secondFiles_ = std::make_unique<zt_testing::TempFolder>();
    secondActs_ = 0;
    firstInLives_ = true;
    return walkLives(seed, steps, until);
}

void SoakTwoTillsTest::killingUnderPost(int step, const Taken& taken, const std::function<void()>& killNow) {
    if (!firstInLives_) {
        killNow();
        return;
    }
    // The second till's draw for this step is made (and set aside) as after
    // any other, so its later draws stay the seed's.
    if (secondPlan_) secondPlan_->next(step);
    // Its act here comes from the step alone: a sale refunded whole after an
    // odd step, one line of it after an even one, the newest first.
    SecondStep second;
    second.after = step;
    second.act = step % 2 ? SecondAct::refundWhole : SecondAct::refundOneLine;
    second.pick = static_cast<std::uint32_t>(step);
    const std::size_t refundsBefore = office->requests("PUT", QString::fromLatin1(kSecondRefundPost)).size();
    std::fprintf(stderr, "soak seed %u step %d: the first till is killed while the second refunds (%s %s)\n", seed_, step,
                 taken.kind == Taken::Kind::refund ? "its refund of" : "its sale", taken.key.c_str());
    actSecond(second, step, [&] {
        if (office->requests("PUT", QString::fromLatin1(kSecondRefundPost)).size() > refundsBefore) killNow();
    });
    // No sale of the first to refund (or the second never posted): the
    // first is killed all the same.
    killNow();
    if (!report_.outcomes.empty() && report_.steps.back().find(" second-till ") != std::string::npos) {
        report_.outcomes.back() += ", the first till killed meanwhile";
    }
}

}  // namespace rodi_soak
