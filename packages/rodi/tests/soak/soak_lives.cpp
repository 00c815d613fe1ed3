// The soak with kills: the terminal is signed in here, through the real
// sign-in, day, shift and counter; then its files (preferences, secrets, the
// database file) are what each life of the till starts from, a process of its
// own: this binary run again with a filter naming SoakTillLife and the seed
// and the first step of the life. A life walks the seed's plan from there,
// drawn afresh from the seed, so the walk replays whatever process runs it;
// it ends where the plan draws a kill (SIGKILLed by this process, which
// started it) or at the walk's end, where it flushes its outbox and hands its
// kept tasks over. The simulator, its faults and the books stay here, across
// the lives; a life asks for them over its standard input and output, one
// line of JSON each way ("soak> {...}").

#include <csignal>
#include <cstdio>
#include <iostream>

#include <QDirIterator>

#include "../ui/killed_till_run.h"
#include "rodi/domain/orders/refund/order_refund_cubit.h"
#include "soak_child_till.h"
#include "soak_walk.h"
#include "zt_core/json/json_parse.h"

namespace rodi_soak {

using namespace rodi;
using rodi_testing::KilledTillRun;

namespace {

constexpr const char* kPrefix = "soak> ";
// Where the simulator listens, the seed, the life's first step, and the
// walk's end: its last step, or the wall-clock time (ms since the epoch)
// after which no step begins.
constexpr const char* kOfficeVariable = "ZT_SOAK_LIFE_OFFICE";
constexpr const char* kOfficeSocketVariable = "ZT_SOAK_LIFE_OFFICE_WS";
constexpr const char* kSeedVariable = "ZT_SOAK_LIFE_SEED";
constexpr const char* kFromVariable = "ZT_SOAK_LIFE_FROM";
constexpr const char* kToVariable = "ZT_SOAK_LIFE_TO";
constexpr const char* kUntilVariable = "ZT_SOAK_LIFE_UNTIL_MS";
// Set: the plan draws the customers' accounts too.
constexpr const char* kAccountsVariable = "ZT_SOAK_LIFE_ACCOUNTS";
// Set: the plan draws sales paid by a gift voucher or a credit note too.
constexpr const char* kRedemptionsVariable = "ZT_SOAK_LIFE_REDEMPTIONS";
// Set: the lives write no outbox task for a refund they pay out (the
// planted fault a walk with kills must report as the walk in one process does).
constexpr const char* kUnkeptRefundsVariable = "ZT_SOAK_LIFE_UNKEPT_REFUNDS";

zt_core::Json takenJson(const Taken& t) {
    zt_core::Json tenders = zt_core::Json::object();
    for (const auto& [tender, amount] : t.tenders) tenders[tender] = amount;
    zt_core::Json lines = zt_core::Json::object();
    for (const auto& [product, thousandths] : t.lines) lines[std::to_string(product)] = thousandths;
    return {{"step", t.step}, {"refund", t.kind == Taken::Kind::refund}, {"key", t.key}, {"refundId", t.refundId}, {"heldId", t.heldId},
            {"tenders", tenders}, {"withdrawn", t.withdrawn}, {"cardGivenBack", t.cardGivenBack}, {"lines", lines}};
}

Taken takenOf(const zt_core::Json& j) {
    Taken t;
    t.step = j.value("step", 0);
    t.kind = j.value("refund", false) ? Taken::Kind::refund : Taken::Kind::sale;
    t.key = j.value("key", std::string());
    t.refundId = j.value("refundId", std::string());
    t.heldId = j.value("heldId", std::string());
    if (j.contains("tenders") && j["tenders"].is_object()) {
        for (const auto& [tender, amount] : j["tenders"].items()) t.tenders[tender] = amount.get<std::int64_t>();
    }
    t.withdrawn = j.value("withdrawn", false);
    t.cardGivenBack = j.value("cardGivenBack", false);
    if (j.contains("lines") && j["lines"].is_object()) {
        for (const auto& [product, thousandths] : j["lines"].items()) {
            t.lines[std::stoll(product)] = thousandths.get<std::int64_t>();
        }
    }
    return t;
}

zt_core::Json accountJson(const AccountTaken& t) {
    zt_core::Json tenders = zt_core::Json::object();
    for (const auto& [tender, amount] : t.tenders) tenders[tender] = amount;
    return {{"step", t.step}, {"topUp", t.kind == AccountTaken::Kind::topUp}, {"customerId", t.customerId},
            {"orderIds", t.orderIds}, {"tenders", tenders}, {"withdrawn", t.withdrawn}};
}

AccountTaken accountOf(const zt_core::Json& j) {
    AccountTaken t;
    t.step = j.value("step", 0);
    t.kind = j.value("topUp", false) ? AccountTaken::Kind::topUp : AccountTaken::Kind::settlement;
    t.customerId = j.value("customerId", std::int64_t(0));
    if (j.contains("orderIds") && j["orderIds"].is_array()) {
        for (const auto& id : j["orderIds"]) t.orderIds.push_back(id.get<std::string>());
    }
    if (j.contains("tenders") && j["tenders"].is_object()) {
        for (const auto& [tender, amount] : j["tenders"].items()) t.tenders[tender] = amount.get<std::int64_t>();
    }
    t.withdrawn = j.value("withdrawn", false);
    return t;
}

// The life's side of the line: a message, and for a question its answer.
void tell(const zt_core::Json& message) { childTell(kPrefix, message); }
zt_core::Json ask(const zt_core::Json& question) { return childAsk(kPrefix, question); }

}  // namespace

// ---- a life of the till ----

// The till process: the files the walk handed over, the simulator of the
// walk's process, and the program's start on them (its session, its open day
// and shift, the counter it kept, the outbox handlers its start registers).
// Skipped unless a walk with kills started it.
class SoakTillLife : public SoakWalkTest {
protected:
    void SetUp() override {
        const QString files = KilledTillRun::childFolder();
        if (files.isEmpty() || !qEnvironmentVariableIsSet(kSeedVariable)) {
            GTEST_SKIP() << "a life of the till that a walk with kills starts";
        }
        life_ = true;
        accounts_ = qEnvironmentVariableIsSet(kAccountsVariable);
        redemptions_ = qEnvironmentVariableIsSet(kRedemptionsVariable);
        if (qEnvironmentVariableIsSet(kUnkeptRefundsVariable)) rodi::OrderRefundCubit::skipOutboxWriteForTesting() = true;
        startOnHandedOverFiles(files, qEnvironmentVariable(kOfficeVariable), qEnvironmentVariableIntValue(kOfficeSocketVariable));
        limitReceives();
    }
    void TearDown() override {
        if (life_) RetailRoadTest::TearDown();
    }

    // The program started on the files: the splash's session check, the
    // home, and its "Billing" (the counter is the one the till kept).
    bool startTill() {
        showProgramRoot(1280, 800);
        clock.advance(1000);
        if (!roadWaitRoute(QStringLiteral("/dashboard"), 60000)) return false;
        QWidget* tile = roadWaitNamed("homeTileBilling", 30000);
        if (!tile) return false;
        QTest::mouseClick(tile, Qt::LeftButton);
        return zt_testing::spinUntil([&] { return billingInFront(); }, 60000) &&
               (billing_ = qobject_cast<BillingPage*>(topPage())) != nullptr;
    }

    void armFault(const Step& step, const char* route) override {
        ask({{"do", "arm"}, {"step", step.index}, {"fault", static_cast<int>(step.fault)},
             {"kill", static_cast<int>(step.kill)}, {"route", route}});
    }
    void clearFaults() override { ask({{"do", "clear"}}); }
    std::vector<std::string> refundCandidates() override {
        return candidatesAsked(false);
    }
    std::vector<std::string> partlyRefunded() override { return candidatesAsked(true); }
    std::vector<std::string> candidatesAsked(bool again) {
        const zt_core::Json answer = ask({{"do", "candidates"}, {"again", again}});
        std::vector<std::string> keys;
        if (answer.is_array()) {
            for (const auto& key : answer) keys.push_back(key.get<std::string>());
        }
        return keys;
    }
    void recordTaken(const Taken& taken) override {
        report_.books.taken.push_back(taken);
        tell({{"do", "taken"}, {"taken", takenJson(taken)}});
    }
    void posting(const Step& step, const Taken& taken) override {
        if (step.kill != Kill::postUnseen && step.kill != Kill::postUnanswered) return;
        killedUnderPost(step, {{"taken", takenJson(taken)}});
    }
    void postingAccount(const Step& step, const AccountTaken& taken) override {
        if (step.kill != Kill::postUnseen && step.kill != Kill::postUnanswered) return;
        killedUnderPost(step, {{"account", accountJson(taken)}});
    }
    void killedUnderPost(const Step& step, zt_core::Json message) {
        message["do"] = "kill";
        message["line"] = step.line();
        message["kill"] = static_cast<int>(step.kill);
        message["fault"] = step.fault != PostFault::none;
        tell(message);
        // The post goes out while this life waits for its end.
        zt_testing::spinFor(600000);
        ADD_FAILURE() << "never killed";
    }
    // The accounts' steps ask the walk's process for the back office's side.
    std::vector<CreditDue> creditDue() override {
        std::vector<CreditDue> due;
        const zt_core::Json answer = ask({{"do", "credit"}});
        for (const auto& d : answer.is_array() ? answer : zt_core::Json::array()) {
            due.push_back({d.value("orderId", std::string()), d.value("customerId", std::int64_t(0))});
        }
        return due;
    }
    void recordAccount(const AccountTaken& taken) override {
        report_.books.accountsTaken.push_back(taken);
        tell({{"do", "account"}, {"account", accountJson(taken)}});
    }
    // A voucher's code and the notes redeemed so far are the walk's, across lives.
    QString voucherCode(const Step& step) override {
        const zt_core::Json answer = ask({{"do", "voucher"}, {"step", step.index}, {"pick", step.pick}});
        return QString::fromStdString(answer.is_string() ? answer.get<std::string>() : std::string());
    }
    std::set<QString> notesRedeemed() override {
        std::set<QString> notes;
        const zt_core::Json answer = ask({{"do", "notes"}});
        for (const auto& id : answer.is_array() ? answer : zt_core::Json::array()) notes.insert(QString::fromStdString(id.get<std::string>()));
        return notes;
    }
    void redeemNote(const QString& noteId) override { tell({{"do", "note"}, {"id", noteId.toStdString()}}); }
    std::map<std::string, std::int64_t> soldTenders(const std::string& orderId) override {
        std::map<std::string, std::int64_t> tenders;
        const zt_core::Json answer = ask({{"do", "sold"}, {"key", orderId}});
        if (!answer.is_object()) return tenders;
        for (const auto& [tender, amount] : answer.items()) tenders[tender] = amount.get<std::int64_t>();
        return tenders;
    }
    std::pair<QString, zt_core::Json> arriveOnlineOrder() override {
        const zt_core::Json answer = ask({{"do", "online"}});
        if (!answer.is_object() || !answer.value("ok", false)) return {};
        return {QString::fromStdString(answer.value("id", std::string())), answer.value("arrived", zt_core::Json::object())};
    }

    bool life_ = false;
};

TEST_F(SoakTillLife, WalksItsStepsUntilKilled) {
    seed_ = qEnvironmentVariable(kSeedVariable).toUInt();
    const int from = qEnvironmentVariableIntValue(kFromVariable);
    const int to = qEnvironmentVariableIntValue(kToVariable);
    const qint64 until = qEnvironmentVariable(kUntilVariable).toLongLong();
    ASSERT_TRUE(startTill()) << "seed " << seed_ << " life from step " << from << ": no billing\n" << roadTrace();
    Plan plan(seed_, /*kills=*/true, accounts_, /*tables=*/false, redemptions_);
    for (int i = 1; i < from; ++i) plan.next();
    for (int index = from; (to == 0 || index <= to) && (until == 0 || QDateTime::currentMSecsSinceEpoch() < until);
         ++index) {
        const Step step = plan.next();
        std::fprintf(stderr, "soak seed %u %s\n", seed_, step.line().c_str());
        const std::string outcome = runStep(step);
        std::fprintf(stderr, "soak   -> %s\n", outcome.c_str());
        tell({{"do", "step"}, {"line", step.line()}, {"outcome", outcome},
              {"skipped", outcome.rfind("skipped", 0) == 0}, {"fault", step.fault != PostFault::none}});
        if (HasFatalFailure()) return;
        if (step.kill != Kill::none) {
            // At rest, or a kill under a post the step never made: this life
            // stops here, turning no event more, until the signal.
            tell({{"do", "kill"}, {"line", step.line()}, {"kill", static_cast<int>(Kill::atRest)}});
            std::string never;
            std::getline(std::cin, never);
            FAIL() << "never killed";
        }
    }
    flushAndReadTill();
    tell(keptBooksMessage("books", report_.books));
}

// ---- the walk across lives ----

namespace {

// The terminal's files as the closed program left them, for a life to start from.
bool handOver(const QString& from, const QString& to) {
    const QDir root(from);
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // SQLite builds its shared-memory index afresh for a new process.
        if (path.endsWith(QStringLiteral("-shm"))) continue;
        const QString target = to + QLatin1Char('/') + root.relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(path, target)) return false;
    }
    return true;
}

}  // namespace

Report SoakWalkTest::walkLives(std::uint32_t seed, int steps, std::optional<std::chrono::steady_clock::time_point> until) {
    seed_ = seed;
    report_ = {};
    begin();
    if (HasFatalFailure()) return report_;
    closeRoot();
    QCoreApplication::processEvents();
    zt_testing::TempFolder files;
    if (!handOver(folder.path(), files.path())) {
        ADD_FAILURE() << "the terminal's files were not handed over";
        return report_;
    }
    const QString temporary = files.file(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    const qint64 untilMs =
        until ? QDateTime::currentMSecsSinceEpoch() +
                    std::chrono::duration_cast<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now()).count()
              : 0;
    // The post a drawn kill waits for: its route, and how many such posts
    // the simulator had recorded before it was armed.
    QByteArray killMethod;
    QString killPattern;
    std::size_t postsBefore = 0;
    int from = 1;
    bool ended = false;
    for (int life = 1; !ended; ++life) {
        QProcess till;
        QProcessEnvironment env = zt_testing::childTestEnvironment();
        env.insert(QString::fromLatin1(KilledTillRun::kFolderVariable), files.path());
        // A killed life cannot remove the temporary folders it made: they go
        // with the files.
        env.insert(QStringLiteral("TMPDIR"), temporary);
        env.insert(QString::fromLatin1(kOfficeVariable), office->baseUrl().toString());
        env.insert(QString::fromLatin1(kOfficeSocketVariable), QString::number(office->wsPort()));
        env.insert(QString::fromLatin1(kSeedVariable), QString::number(seed));
        env.insert(QString::fromLatin1(kFromVariable), QString::number(from));
        env.insert(QString::fromLatin1(kToVariable), QString::number(until ? 0 : steps));
        env.insert(QString::fromLatin1(kUntilVariable), QString::number(untilMs));
        if (accounts_) env.insert(QString::fromLatin1(kAccountsVariable), QStringLiteral("1"));
        if (redemptions_) env.insert(QString::fromLatin1(kRedemptionsVariable), QStringLiteral("1"));
        if (rodi::OrderRefundCubit::skipOutboxWriteForTesting()) {
            env.insert(QString::fromLatin1(kUnkeptRefundsVariable), QStringLiteral("1"));
        }
        // This life's own connection to the realtime channel is the one an online order waits for.
        handshakesBefore_ = office->socketHandshakes().size();
        till.setProcessEnvironment(env);
        till.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        till.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SoakTillLife.*")});
        if (!till.waitForStarted(zt_testing::kPatientGuardMs)) {
            ADD_FAILURE() << "seed " << seed << ": life " << life << " did not start";
            return report_;
        }
        std::fprintf(stderr, "soak seed %u life %d from step %d (pid %lld)\n", seed, life, from,
                     static_cast<long long>(till.processId()));
        std::string said;  // what the life printed beside its messages, for a failure's text
        std::optional<zt_core::Json> kill;
        const auto answer = [&](const zt_core::Json& reply) { till.write(QByteArray::fromStdString(reply.dump() + "\n")); };
        const auto handle = [&](const zt_core::Json& m) {
            const std::string what = m.value("do", std::string());
            if (what == "arm") {
                const auto kind = static_cast<Kill>(m.value("kill", 0));
                const QString route = QString::fromStdString(m.value("route", std::string()));
                killMethod = route.section(QLatin1Char(' '), 0, 0).toLatin1();
                killPattern = route.section(QLatin1Char(' '), 1);
                postsBefore = office->requests(killMethod, killPattern).size();
                // A kill under the post takes the place of the drawn fault:
                // the post stays unseen, or is booked and left unanswered.
                if (kind == Kill::postUnseen || kind == Kill::postUnanswered) {
                    auto fault = backoffice_sim::Fault::parse(
                        route + (kind == Kill::postUnseen ? QStringLiteral("=stall") : QStringLiteral("=commit-timeout:120000")));
                    if (fault) office->addFault(fault->forNext(1));
                } else {
                    armFaultHere(static_cast<PostFault>(m.value("fault", 0)), m.value("route", std::string()).c_str());
                }
                answer("ok");
            } else if (what == "clear") {
                office->clearFaults();
                answer("ok");
            } else if (what == "candidates") {
                answer(m.value("again", false) ? partlyRefunded() : refundCandidates());
            } else if (what == "credit") {
                zt_core::Json due = zt_core::Json::array();
                for (const CreditDue& d : creditDue()) due.push_back({{"orderId", d.orderId}, {"customerId", d.customerId}});
                answer(due);
            } else if (what == "account") {
                recordAccount(accountOf(m["account"]));
            } else if (what == "online") {
                const auto [id, arrived] = arriveOnlineOrder();
                answer({{"ok", !id.isEmpty()}, {"id", id.toStdString()}, {"arrived", arrived}});
            } else if (answerRedemption(m, answer)) {
            } else if (what == "taken") {
                report_.books.taken.push_back(takenOf(m["taken"]));
            } else if (what == "step") {
                const std::string line = m.value("line", std::string());
                report_.steps.push_back(line);
                report_.outcomes.push_back(m.value("outcome", std::string()));
                if (m.value("skipped", false)) ++report_.skipped;
                if (m.value("fault", false)) ++report_.faults;
                // Another till acts here, as after a step of a walk in one process.
                Step walked;
                walked.index = std::stoi(line.substr(std::string("step ").size()));
                afterStep(walked);
            } else if (what == "kill") {
                kill = m;
            } else if (what == "books") {
                takeKeptBooks(m, report_.books);
            }
        };
        const auto readLines = [&] { readChildLines(till, kPrefix, said, handle); };
        zt_testing::spinUntil([&] {
            readLines();
            return kill.has_value() || till.state() == QProcess::NotRunning;
        }, until ? static_cast<int>(untilMs - QDateTime::currentMSecsSinceEpoch()) + 600000 : 30 * 60000);
        if (!kill) {
            till.waitForFinished(zt_testing::kPatientGuardMs);
            readLines();
            if (till.exitStatus() != QProcess::NormalExit || till.exitCode() != 0) {
                ADD_FAILURE() << "seed " << seed << ": life " << life << " from step " << from << " ended "
                              << (till.exitStatus() == QProcess::NormalExit ? "with " + std::to_string(till.exitCode())
                                                                            : std::string("by a crash"))
                              << "\n" << said;
                return report_;
            }
            ended = true;
            continue;
        }
        // A kill under the post lands once the post reached the back office.
        const auto kind = static_cast<Kill>(kill->value("kill", 0));
        Taken taken;
        // A settlement or a top-up killed under its post: its payment, for the accounts' books.
        const bool account = kill->contains("account");
        if (kind != Kill::atRest) {
            if (!account) taken = takenOf((*kill)["taken"]);
            zt_testing::spinUntil([&] { return office->requests(killMethod, killPattern).size() > postsBefore; }, 30000);
            const auto posts = office->requests(killMethod, killPattern);
            if (posts.size() > postsBefore) {
                const zt_core::Json posted = zt_core::parseJsonText(posts.back().body.toStdString());
                if (taken.key.empty() && !account) taken.key = posted.value("orderID", std::string());
                // A refund's own id, as the post the kill cut off named it.
                if (taken.kind == Taken::Kind::refund) taken.refundId = posted.value("refundOrderID", std::string());
            }
        }
        const std::string line = kill->value("line", std::string());
        const int killed = std::stoi(line.substr(std::string("step ").size()));
        if (kind != Kill::atRest && account) {
            const AccountTaken paid = accountOf((*kill)["account"]);
            recordAccount(paid);
            report_.steps.push_back(line);
            report_.outcomes.push_back(std::string("killed with its post ") + toString(kind) + " (" +
                                       (paid.kind == AccountTaken::Kind::topUp
                                            ? "top-up of customer " + std::to_string(paid.customerId)
                                            : "settlement of " + (paid.orderIds.empty() ? std::string("?") : paid.orderIds.front())) +
                                       ")");
            if (kill->value("fault", false)) ++report_.faults;
        } else if (kind != Kill::atRest) {
            // The killed step's payment, as far as the till had taken it.
            report_.books.taken.push_back(taken);
            if (taken.kind == Taken::Kind::sale) killedUnderPost_.insert(taken.key);
            report_.steps.push_back(line);
            report_.outcomes.push_back(std::string("killed with its post ") + toString(kind) + " (" +
                                       (taken.kind == Taken::Kind::refund ? "refund of " : "sale ") +
                                       (taken.key.empty() ? "with no id sent" : taken.key) + ")");
            if (kill->value("fault", false)) ++report_.faults;
        }
        // The life's id is read while it runs: once it has ended, none is
        // there to kill (and a zero would name this process's group).
        const auto pid = static_cast<pid_t>(till.processId());
        bool signalled = false;
        const auto killNow = [&] {
            if (signalled || pid <= 0) return;
            signalled = true;
            ::kill(pid, SIGKILL);
        };
        if (kind != Kill::atRest && !account) killingUnderPost(killed, taken, killNow);
        killNow();
        // A kill made while another till worked may have been seen ended already.
        const bool ended = till.state() == QProcess::NotRunning || till.waitForFinished(zt_testing::kPatientGuardMs);
        if (!ended || till.exitStatus() != QProcess::CrashExit) {
            ADD_FAILURE() << "seed " << seed << ": life " << life << " outlived its kill\n" << said;
            return report_;
        }
        ++report_.kills;
        office->clearFaults();
        if (kind == Kill::atRest) report_.outcomes.back() += ", then killed at rest";
        from = killed + 1;
    }
    // Another till's outbox flushed and its books handed over.
    beforeBooks();
    Books& books = report_.books;
    books.seed = seed;
    for (const auto& [id, order] : office->state().orders) books.bookedOrders[id.toStdString()] = order.body;
    for (const auto& [id, refunds] : office->state().refunds) {
        for (const auto& r : refunds) books.bookedRefunds[id.toStdString()].push_back(r.body);
    }
    books.terminalCharges = terminalCharges();
    readOfficeLedgers();
    report_.violations = books.violations();
    return report_;
}

}  // namespace rodi_soak
