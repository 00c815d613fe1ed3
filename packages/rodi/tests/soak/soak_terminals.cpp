#include "soak_terminals.h"

#include <csignal>
#include <cstdio>
#include <iostream>

#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/orders/history/order_history_tile.h"
#include "rodi/app/utils/helpers/sales_guards.h"
#include "soak_child_till.h"
#include "zt_core/json/json_parse.h"

namespace rodi_soak {

using namespace rodi;

namespace {

constexpr const char* kSecondPrefix = "till2> ";
// The second till's files, and the simulator it signs in to.
constexpr const char* kSecondFilesVariable = "ZT_SOAK_SECOND_FILES";
constexpr const char* kSecondOfficeVariable = "ZT_SOAK_SECOND_OFFICE";
constexpr const char* kSecondSocketVariable = "ZT_SOAK_SECOND_OFFICE_WS";
constexpr int kSecondStartMs = 240000;
constexpr int kSecondActMs = 120000;

void secondTell(const zt_core::Json& message) { childTell(kSecondPrefix, message); }
zt_core::Json secondAsk(const zt_core::Json& question) { return childAsk(kSecondPrefix, question); }

// A refund the second till paid out, as it crosses to the walk's books.
zt_core::Json refundJson(const Taken& t) {
    zt_core::Json tenders = zt_core::Json::object();
    for (const auto& [tender, amount] : t.tenders) tenders[tender] = amount;
    zt_core::Json lines = zt_core::Json::object();
    for (const auto& [product, thousandths] : t.lines) lines[std::to_string(product)] = thousandths;
    return {{"step", t.step}, {"key", t.key}, {"refundId", t.refundId}, {"tenders", tenders}, {"lines", lines}};
}

Taken refundOf(const zt_core::Json& j) {
    Taken t;
    t.kind = Taken::Kind::refund;
    t.step = j.value("step", 0);
    t.key = j.value("key", std::string());
    t.refundId = j.value("refundId", std::string());
    const zt_core::Json tenders = j.value("tenders", zt_core::Json::object());
    for (const auto& [tender, amount] : tenders.items()) t.tenders[tender] = amount.get<std::int64_t>();
    const zt_core::Json lines = j.value("lines", zt_core::Json::object());
    for (const auto& [product, thousandths] : lines.items()) t.lines[std::stoll(product)] = thousandths.get<std::int64_t>();
    return t;
}

}  // namespace

const char* toString(SecondAct act) {
    switch (act) {
    case SecondAct::none: return "none";
    case SecondAct::refundWhole: return "refund-whole";
    case SecondAct::refundOneLine: return "refund-one-line";
    case SecondAct::refundRefunded: return "refund-refunded";
    case SecondAct::refundAtOnce: return "refund-at-once";
    }
    return "?";
}

std::string SecondStep::line() const {
    return "step " + std::to_string(after) + " second-till " + toString(act) + " pick=" + std::to_string(pick) +
           " fault=" + toString(fault) + (killAtRest ? " kill=at-rest" : "") +
           (killUnderPost == Kill::postUnseen       ? " kill=post-unseen"
            : killUnderPost == Kill::postUnanswered ? " kill=post-unanswered"
                                                    : "");
}

SecondStep SecondPlan::next(int after) {
    SecondStep step;
    step.after = after;
    // Every draw is made whatever the act, so the next step's draws do not
    // hang on this one's. Most steps the second till stands by; a refund in
    // five, a second refund of a refunded sale in fifty (its detail is
    // waited out before it is skipped, so it stays rare); a fault on a
    // refund's post in four; a kill at rest in fifteen acts, and in two of
    // fifteen refunds a kill under the refund's post in the fault's place.
    const std::uint32_t act = random_() % 100u;
    const std::uint32_t faulted = random_() % 100u;
    const std::uint32_t fault = random_() % 6u;
    step.pick = random_();
    const std::uint32_t kill = random_() % 15u;
    step.act = act < 12 ? SecondAct::refundWhole : act < 20 ? SecondAct::refundOneLine
             : act < 22 ? SecondAct::refundRefunded : SecondAct::none;
    if (step.act != SecondAct::none && faulted < 25) step.fault = static_cast<PostFault>(1 + fault);
    step.killAtRest = step.act != SecondAct::none && kill == 0;
    if ((step.act == SecondAct::refundWhole || step.act == SecondAct::refundOneLine) && (kill == 1 || kill == 2)) {
        step.killUnderPost = kill == 1 ? Kill::postUnseen : Kill::postUnanswered;
        step.fault = PostFault::none;
    }
    return step;
}

// ---- the second till's process ----

// This binary run again with a filter naming SoakSecondTill: the second
// machine's start on its files, signed in through the pages at its first
// start; then one command a line from the walk's process, each answered when
// done. Skipped unless a walk with two tills started it.
class SoakSecondTill : public SoakWalkTest {
protected:
    void SetUp() override {
        files_ = qEnvironmentVariable(kSecondFilesVariable);
        if (files_.isEmpty()) GTEST_SKIP() << "the second till that a walk with two tills starts";
        running_ = true;
        const bool signedInBefore = QFile::exists(files_ + QStringLiteral("/preferences.json"));
        startOnHandedOverFiles(files_, qEnvironmentVariable(kSecondOfficeVariable),
                               qEnvironmentVariableIntValue(kSecondSocketVariable), asSecondMachine);
        firstStart_ = !signedInBefore;
        // The client is made again with the token the sign-in brings: the
        // limit on receives goes on once it is there, as on the first till.
        if (!firstStart_) limitReceives();
    }
    void TearDown() override {
        if (running_) RetailRoadTest::TearDown();
    }

    bool signIn() {
        return signInAnotherMachine(0, "counterTile_112", [this] { return billingInFront(); });  // Demo Retail
    }
    // Started again on its files: the splash's session check, the home, billing.
    bool startAgain() {
        showProgramRoot(1280, 800);
        clock.advance(1000);
        return roadWaitRoute(QStringLiteral("/dashboard"), 60000) && backToBilling();
    }

    bool searchesForOrders() const override { return true; }
    std::vector<std::string> refundCandidates() override { return {order_}; }
    // The order it is told to refund, as it is told.
    std::vector<std::string> partlyRefunded() override { return {}; }
    void armFault(const Step& step, const char* route) override {
        secondAsk({{"do", "arm"}, {"fault", static_cast<int>(step.fault)}, {"route", route}});
    }
    void clearFaults() override { secondAsk({{"do", "clear"}}); }
    // The store's card terminal is the walk's simulator's, in the first till's process.
    void scriptTerminal(const Step& step) override {
        secondAsk({{"do", "script"}, {"at", static_cast<int>(step.pick % 2u)}});
    }
    void recordTaken(const Taken& taken) override { secondTell({{"do", "taken"}, {"taken", refundJson(taken)}}); }
    void posting(const Step&, const Taken& taken) override {
        if (!killUnderPost_) return;
        // Paid out: the post goes while this till waits for its end.
        secondTell({{"do", "posting"}, {"taken", refundJson(taken)}});
        zt_testing::spinFor(600000);
        ADD_FAILURE() << "never killed";
    }
    bool killUnderPost_ = false;

    QString files_;
    bool running_ = false;
    bool firstStart_ = false;
    std::string order_;
};

TEST_F(SoakSecondTill, RefundsTheFirstTillsSales) {
    const bool started = firstStart_ ? signIn() : startAgain();
    secondTell(readyMessage(started, started ? std::string() : roadTrace()));
    ASSERT_TRUE(started) << roadTrace();
    std::string line;
    while (std::getline(std::cin, line)) {
        const zt_core::Json command = zt_core::parseJsonText(line);
        const std::string what = command.value("do", std::string());
        if (what == "refund") {
            order_ = command.value("order", std::string());
            // What the first till took for the sale: its card part goes back on the terminal.
            Taken sold;
            sold.kind = Taken::Kind::sale;
            sold.key = order_;
            const zt_core::Json tenders = command.value("tenders", zt_core::Json::object());
            for (const auto& [tender, amount] : tenders.items()) {
                sold.tenders[tender] = amount.get<std::int64_t>();
            }
            report_.books.taken.push_back(sold);
            Step step;
            step.index = command.value("step", 0);
            step.action = Action::refundSale;
            step.lines = command.value("lines", 1);
            step.fault = static_cast<PostFault>(command.value("fault", 0));
            killUnderPost_ = command.value("killUnderPost", false);
            const std::string outcome = runStep(step);
            secondTell({{"do", "done"}, {"outcome", outcome}});
        } else if (what == "end") {
            flushAndReadTill();
            secondTell(keptBooksMessage("done", report_.books));
            return;
        }
        if (HasFatalFailure()) return;
    }
}

// ---- the walk's side ----

void SoakTwoTillsTest::TearDown() {
    stopChildTill(second_.get());
    second_.reset();
    SoakWalkTest::TearDown();
}

Report SoakTwoTillsTest::walkTwoTills(std::uint32_t seed, int steps,
                                      std::optional<std::chrono::steady_clock::time_point> until) {
    secondPlan_ = std::make_unique<SecondPlan>(seed);
    scripted_.reset();
    secondFiles_ = std::make_unique<zt_testing::TempFolder>();
    secondActs_ = 0;
    return walk(seed, steps, until);
}

bool SoakTwoTillsTest::startSecond() {
    if (second_ && second_->state() == QProcess::Running) return true;
    second_ = std::make_unique<QProcess>();
    if (!startChildTill(*second_, {kSecondFilesVariable, kSecondOfficeVariable, kSecondSocketVariable}, *secondFiles_,
                        office->baseUrl().toString(), office->wsPort(), QStringLiteral("SoakSecondTill.*"))) {
        ADD_FAILURE() << "seed " << seed_ << ": the second till did not start";
        return false;
    }
    const zt_core::Json ready = commandSecond({}, kSecondStartMs);
    if (!ready.value("ok", false)) {
        std::string asked;
        for (const auto& r : office->requests()) {
            asked += r.method.toStdString() + " " + r.path.toStdString() + " " +
                     r.header("Authorization").toStdString() + " -> " + std::to_string(r.status) + "\n";
        }
        ADD_FAILURE() << "seed " << seed_ << ": the second till did not reach billing: " << ready.dump() << "\n"
                      << secondSaid_ << asked;
        return false;
    }
    std::fprintf(stderr, "soak seed %u second till ready as device %s (pid %lld)\n", seed_,
                 ready.value("device", std::string()).c_str(), static_cast<long long>(second_->processId()));
    return true;
}

zt_core::Json SoakTwoTillsTest::commandSecond(const zt_core::Json& command, int limitMs,
                                              const std::function<void()>& meanwhile) {
    secondDone_.reset();
    if (!command.is_null()) second_->write(QByteArray::fromStdString(command.dump() + "\n"));
    const auto readLines = [&] {
        readChildLines(*second_, kSecondPrefix, secondSaid_, [this](const zt_core::Json& m) { handleSecond(m); });
    };
    zt_testing::spinUntil([&] {
        readLines();
        if (meanwhile) meanwhile();
        return secondDone_.has_value() || posting_.has_value() || second_->state() == QProcess::NotRunning;
    }, limitMs);
    readLines();
    if (posting_) {
        // Paid out and posting: the kill lands once the post reached the back office.
        const QString& route = killRoute_;
        const QByteArray method = route.section(QLatin1Char(' '), 0, 0).toLatin1();
        const QString pattern = route.section(QLatin1Char(' '), 1);
        zt_testing::spinUntil([&] { return office->requests(method, pattern).size() > postsBefore_; }, 30000);
        Taken paidBack = refundOf((*posting_)["taken"]);
        if (const auto posts = office->requests(method, pattern); posts.size() > postsBefore_) {
            paidBack.refundId = zt_core::parseJsonText(posts.back().body.toStdString()).value("refundOrderID", std::string());
        }
        report_.books.taken.push_back(paidBack);
        posting_.reset();
        killSecond();
        return {{"outcome", "paid back, then killed under its post"}};
    }
    if (!secondDone_ && second_->state() != QProcess::NotRunning) {
        // Out of step: what it asks next would take the next command for its
        // answer. It goes, and starts again on its files when next needed.
        std::fprintf(stderr, "soak seed %u the second till gave no answer in %d ms: stopped\n", seed_, limitMs);
        stopChildTill(second_.get());
    }
    return secondDone_.value_or(zt_core::Json::object());
}

void SoakTwoTillsTest::handleSecond(const zt_core::Json& m) {
    const std::string what = m.value("do", std::string());
    const auto answer = [&](const zt_core::Json& reply) {
        second_->write(QByteArray::fromStdString(reply.dump() + "\n"));
    };
    if (what == "arm") {
        const QString route = QString::fromStdString(m.value("route", std::string()));
        if (killing_ == Kill::postUnseen || killing_ == Kill::postUnanswered) {
            // The kill takes the place of the fault: the post held unseen,
            // or booked and left unanswered.
            killRoute_ = route;
            postsBefore_ = office->requests(route.section(QLatin1Char(' '), 0, 0).toLatin1(), route.section(QLatin1Char(' '), 1)).size();
            auto fault = backoffice_sim::Fault::parse(
                route + (killing_ == Kill::postUnseen ? QStringLiteral("=stall") : QStringLiteral("=commit-timeout:120000")));
            if (fault) office->addFault(fault->forNext(1));
        } else {
            armFaultHere(static_cast<PostFault>(m.value("fault", 0)), m.value("route", std::string()).c_str());
        }
        answer("ok");
    } else if (what == "posting") {
        posting_ = m;
    } else if (what == "script") {
        office->state().terminalScripts.push_back({QStringLiteral("approved"), m.value("at", 0)});
        answer("ok");
    } else if (what == "clear") {
        office->clearFaults();
        answer("ok");
    } else if (what == "taken") {
        report_.books.taken.push_back(refundOf(m["taken"]));
    } else if (what == "done" || what == "ready") {
        secondDone_ = m;
    }
}

std::vector<std::string> SoakTwoTillsTest::secondCandidates(SecondAct act) const {
    std::vector<std::string> found;
    const auto cashAlone = [](const Taken& t) { return t.tenders.size() == 1 && t.tenders.count("PAYMENT_CASH"); };
    // A card part goes back whole, on the store's terminal: a sale that took
    // a card is refunded whole alone.
    const auto cashOrCard = [](const Taken& t) {
        for (const auto& [tender, amount] : t.tenders) {
            if (tender != "PAYMENT_CASH" && tender != "PAYMENT_CARD") return false;
        }
        return !t.tenders.empty();
    };
    if (act != SecondAct::refundRefunded) {
        for (const std::string& key : const_cast<SoakTwoTillsTest*>(this)->refundCandidates()) {
            for (const Taken& t : report_.books.taken) {
                if (t.kind != Taken::Kind::sale || t.key != key) continue;
                if (act == SecondAct::refundWhole ? cashOrCard(t) : cashAlone(t)) found.push_back(key);
            }
        }
        return found;
    }
    // A sale refunded whole and booked so: the second till is asked for it
    // again (a card sale too: its card must not go back on the terminal twice).
    for (const Taken& sale : report_.books.taken) {
        if (sale.kind != Taken::Kind::sale || sale.withdrawn || !cashOrCard(sale)) continue;
        int refunds = 0;
        bool whole = false;
        for (const Taken& r : report_.books.taken) {
            if (r.kind != Taken::Kind::refund || r.key != sale.key) continue;
            ++refunds;
            whole = r.lines == sale.lines;
        }
        const auto booked = office->state().refunds.find(QString::fromStdString(sale.key));
        if (refunds == 1 && whole && booked != office->state().refunds.end() && booked->second.size() == 1) {
            found.push_back(sale.key);
        }
    }
    return found;
}

Report SoakTwoTillsTest::walkTwoTillsSteps(std::uint32_t seed, const std::vector<Step>& steps,
                                           const std::vector<SecondStep>& seconds) {
    scripted_ = seconds;
    secondFiles_ = std::make_unique<zt_testing::TempFolder>();
    secondActs_ = 0;
    return walkSteps(seed, steps);
}

void SoakTwoTillsTest::afterStep(const Step& step) {
    SecondStep second;
    if (scripted_) {
        for (const SecondStep& s : *scripted_) {
            if (s.after == step.index) second = s;
        }
    } else {
        second = secondPlan_->next(step.index);
    }
    // A till that refunds at once with the first stands signed in before the
    // first's refund begins, as a shop's second till does.
    if (scripted_ && second.act == SecondAct::none) {
        for (const SecondStep& s : *scripted_) {
            if (s.act == SecondAct::refundAtOnce && s.after > step.index) startSecond();
        }
    }
    if (second.act == SecondAct::none || second.act == SecondAct::refundAtOnce) return;
    actSecond(second, step.index);
}

void SoakTwoTillsTest::actSecond(const SecondStep& second, int stepIndex, const std::function<void()>& meanwhile) {
    if (!startSecond()) return;
    report_.steps.push_back(second.line());
    std::fprintf(stderr, "soak seed %u %s\n", seed_, second.line().c_str());
    if (second.fault != PostFault::none) ++report_.faults;
    const auto started = std::chrono::steady_clock::now();
    std::string outcome;
    const std::vector<std::string> candidates = secondCandidates(second.act);
    if (candidates.empty()) {
        outcome = "skipped: no sale of the first till to act on";
    } else {
        const std::size_t newest = std::min<std::size_t>(candidates.size(), 10);
        const std::string order = candidates[candidates.size() - newest + second.pick % newest];
        // The other till finds a sale once the back office has it: the
        // first's post may still be on its way (a loaded machine).
        zt_testing::spinUntil([&] { return office->state().orders.count(QString::fromStdString(order)) != 0; }, 30000);
        killing_ = second.killUnderPost;
        zt_core::Json tenders = zt_core::Json::object();
        for (const Taken& t : report_.books.taken) {
            if (t.kind != Taken::Kind::sale || t.key != order) continue;
            for (const auto& [tender, amount] : t.tenders) tenders[tender] = amount;
        }
        const zt_core::Json done = commandSecond({{"do", "refund"}, {"order", order}, {"step", stepIndex}, {"tenders", tenders},
                                                  {"lines", second.act == SecondAct::refundOneLine ? 1 : 3},
                                                  {"fault", static_cast<int>(second.fault)},
                                                  {"killUnderPost", second.killUnderPost != Kill::none}}, kSecondActMs,
                                                 meanwhile);
        killing_ = Kill::none;
        outcome = done.contains("outcome") ? "second till: " + done.value("outcome", std::string())
                                           : "the second till did not answer";
        if (!done.contains("outcome")) {
            ADD_FAILURE() << "seed " << seed_ << " " << second.line() << ": the second till did not answer\n"
                          << secondSaid_;
        }
    }
    ++secondActs_;
    if (outcome.rfind("skipped", 0) == 0 || outcome.find(": skipped") != std::string::npos) ++report_.skipped;
    if (second.killAtRest && second_ && second_->state() == QProcess::Running) {
        killSecond();
        outcome += ", then killed at rest";
    }
    report_.outcomes.push_back(outcome);
    std::fprintf(stderr, "soak   -> %s (%lld ms)\n", outcome.c_str(),
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - started).count()));
}

void SoakTwoTillsTest::choosingRefund(const Step& step, const QString& orderId) {
    if (!scripted_) return;
    for (const SecondStep& second : *scripted_) {
        if (second.after != step.index || second.act != SecondAct::refundAtOnce) continue;
        if (!startSecond()) return;
        // Logged before the first till's step it runs inside.
        report_.steps.insert(report_.steps.empty() ? report_.steps.end() : report_.steps.end() - 1, second.line());
        const zt_core::Json done = commandSecond({{"do", "refund"}, {"order", orderId.toStdString()}, {"step", step.index},
                                                  {"lines", 3}, {"fault", static_cast<int>(second.fault)}}, kSecondActMs);
        const std::string outcome = "second till: " + done.value("outcome", std::string("no answer"));
        std::fprintf(stderr, "soak seed %u %s\n  -> %s\n", seed_, second.line().c_str(), outcome.c_str());
        report_.outcomes.push_back(outcome);
    }
}

void SoakTwoTillsTest::killSecond() {
    ::kill(static_cast<pid_t>(second_->processId()), SIGKILL);
    if (!second_->waitForFinished(zt_testing::kPatientGuardMs) || second_->exitStatus() != QProcess::CrashExit) {
        ADD_FAILURE() << "seed " << seed_ << ": the second till outlived its kill";
    }
    ++report_.kills;
    second_.reset();
    office->clearFaults();
}

void SoakTwoTillsTest::beforeBooks() {
    // A second till that never acted has nothing to hand over.
    if (!second_ && secondActs_ == 0) return;
    // Its outbox flushed as its next start does it, with the network back.
    if (!startSecond()) return;
    const zt_core::Json done = commandSecond({{"do", "end"}}, kSecondActMs);
    if (!done.contains("tasks")) {
        ADD_FAILURE() << "seed " << seed_ << ": the second till handed no books over\n" << secondSaid_;
        return;
    }
    takeKeptBooks(done, report_.books);
    second_->waitForFinished(zt_testing::kPatientGuardMs);
}

bool SoakWalkTest::signInAnotherMachine(int storeTile, const char* counterTile, const std::function<bool()>& atWork) {
    showProgramRoot(1280, 800);
    clock.advance(1000);
    if (!roadWaitRoute(QStringLiteral("/login"), 30000)) return false;
    auto* flow = qobject_cast<zt_app_shell::ShellAuthFlowPage*>(topPage());
    if (!flow) return false;
    QCoreApplication::processEvents();
    if (!flow->loginPage()) flow->getStartedButton()->click();
    auto* login = roadWaitFor<LoginPage>();
    if (!login) return false;
    login->userField()->lineEdit()->setText("Admin");
    login->passwordField()->lineEdit()->setText("1234");
    for (auto* button : login->findChildren<zt_core::PrimaryButton*>()) {
        if (button->property("ztAction").toString() == QLatin1String("loginButton")) button->click();
    }
    auto* stores = roadWaitFor<StoreListPage>(30000);
    if (!stores || !zt_testing::spinUntil([&] { return stores->tiles().size() == 2; }, 5000)) return false;
    QTest::mouseClick(stores->tiles()[storeTile], Qt::LeftButton);
    QCoreApplication::processEvents();
    stores->continueButton()->click();
    if (!roadWaitRoute(QStringLiteral("/dashboard"), 120000)) return false;
    limitReceives();
    // The home may still ask for the shift on this till.
    for (int asked = 0; asked < 4 && !roadShownNamed<QWidget>(QStringLiteral("homeTileBilling")); ++asked) {
        zt_testing::spinWithin([&] {
            return roadShown<ShiftOpenCloseDialog>() || roadShown<DayOpenCloseDialog>() ||
                   roadShown<CashDeclarationDialog>();
        }, 5000);
        if (auto* shift = roadShown<ShiftOpenCloseDialog>()) {
            std::fprintf(stderr, "soak   second till: the home asks for the shift\n");
            roadType(shift, "shiftDialogPassword", "1234");
            roadPress(shift, "shiftDialogDone");
        } else if (auto* cash = roadShown<CashDeclarationDialog>()) {
            roadType(cash, "cashDeclarationAmount", "3500");
            roadPress(cash, "cashDeclarationDone");
            if (QWidget* confirm = roadWaitNamed("cashConfirmDialog")) roadPress(confirm, "cashConfirmDone");
        } else if (roadShown<DayOpenCloseDialog>()) {
            std::fprintf(stderr, "soak   second till: the home asks for the day\n");
            return false;
        }
    }
    QWidget* tile = roadWaitNamed("homeTileBilling", 30000);
    if (!tile) return false;
    QTest::mouseClick(tile, Qt::LeftButton);
    // The store's free counter: the first till stands at its front desk.
    if (auto* counters = roadWaitFor<zt_core::CounterSelectionWidget>(30000)) {
        if (auto* free = counters->findChild<QPushButton*>(QString::fromLatin1(counterTile))) {
            QTest::mouseClick(free, Qt::LeftButton);
        }
        press("counterContinue");
        // The counter's data syncs behind its progress, then that same
        // tap opens billing: waited for here. A second tap on the tile
        // meanwhile would open billing at once (the counter is stored
        // already), and the first tap's billing would then land, once
        // its sync ends, over whatever page this till had moved on to
        // (the order history being searched, a refund's payment).
        if (!zt_testing::spinUntil([&] { return atWork() && !roadShown<CounterSyncProgressDialog>(); },
                                   kSecondStartMs / 2)) {
            std::fprintf(stderr, "soak   second till: the counter's sync never opened its work\n");
            return false;
        }
    }
    return backToBilling();
}

bool SoakWalkTest::openOrderBySearch(const QString& orderId) {
    // The number typed key by key, the suggestion of that order taken by Down and Enter.
    auto* search = roadShownNamed<zt_widgets::SearchField>(QStringLiteral("ordersSearch"));
    if (!search && !zt_testing::spinUntil([&] {
            return (search = roadShownNamed<zt_widgets::SearchField>(QStringLiteral("ordersSearch"))) != nullptr;
        }, 15000)) {
        return false;
    }
    const auto suggested = [&] {
        QListWidget* box = search->suggestionBox();
        if (!box || !box->isVisible()) return -1;
        for (int row = 0; row < box->count(); ++row) {
            QWidget* tile = box->itemWidget(box->item(row));
            if (tile && tile->property("orderID").toString() == orderId) return row;
        }
        return -1;
    };
    const auto listShown = [&] { return search->suggestionBox() && search->suggestionBox()->isVisible(); };
    // The number typed by hand, a key a fifth of a second (billing's scan
    // collector under the history takes a faster burst for a scanner's);
    // typed again, as a cashier does, when no list comes of it. The
    // suggestions of the whole number come a pause after its last key: once
    // a list shows, a short window for the order, then it is not there (ten
    // suggestions at most, newest first: an older sale whose number begins a
    // newer one's is crowded out).
    for (int typed = 0; typed < 3 && suggested() < 0; ++typed) {
        search->lineEdit()->setFocus();
        search->lineEdit()->selectAll();
        QTest::keyClick(search->lineEdit(), Qt::Key_Backspace);
        for (QChar c : orderId) {
            QTest::keyClick(search->lineEdit(), c.toLatin1());
            scanNow += 200;
        }
        if (search->lineEdit()->text() != orderId) {
            std::fprintf(stderr, "soak   the search holds \"%s\"\n", qPrintable(search->lineEdit()->text()));
            continue;
        }
        if (!zt_testing::spinWithin([&] { return suggested() >= 0 || listShown(); }, 5000)) {
            std::fprintf(stderr, "soak   no suggestions came for %s; typed again\n", qPrintable(orderId));
            continue;
        }
        if (suggested() < 0) zt_testing::spinWithin([&] { return suggested() >= 0; }, 3000);
        if (suggested() < 0) break;
    }
    if (suggested() < 0) {
        std::fprintf(stderr, "soak   %s is not among the search's suggestions\n", qPrintable(orderId));
        return false;
    }
    const int row = suggested();
    QTest::keyClick(search->lineEdit(), Qt::Key_Down);
    QListWidget* box = search->suggestionBox();
    for (int down = 0; down < row; ++down) QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Return);
    return true;
}

}  // namespace rodi_soak
