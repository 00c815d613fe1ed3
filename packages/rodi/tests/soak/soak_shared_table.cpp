#include "soak_shared_table.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "../ui/socket_engine_fixture.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include <QFile>
#include <QTcpSocket>

#include "soak_child_till.h"
#include "zt_database/daos/table_dao.h"
#include "zt_core/json/json_parse.h"

namespace rodi_soak {

using namespace rodi;

namespace {

constexpr const char* kDinerPrefix = "dine2> ";
// The second till's files, and the simulator it signs in to.
constexpr const char* kDinerFilesVariable = "ZT_SOAK_DINER_FILES";
constexpr const char* kDinerOfficeVariable = "ZT_SOAK_DINER_OFFICE";
constexpr const char* kDinerSocketVariable = "ZT_SOAK_DINER_OFFICE_WS";
constexpr const char* kFirstDevice = "1201";
constexpr const char* kSecondDevice = "1202";
constexpr int kDinerStartMs = 240000;
constexpr int kDinerActMs = 120000;
// How long a till is given to hear, through the back office's frames, that
// the other freed a table.
constexpr int kHeardFreeMs = 20000;
constexpr const char* kBillPrinted = "BILL_PRINTED";

// The frames this till queued for the back office's fine-dining channel
// and the other till that it has not yet seen relayed back: a table freed or
// billed is known to the store only once its frame has gone.
int diningFramesQueued() {
    auto counting = zt_database::DbHelper::instance().db()->run([](SQLite::Database& db) {
        SQLite::Statement q(db, "SELECT COUNT(*) FROM zeza_rovu_socket_sync_queue_entity");
        return q.executeStep() ? q.getColumn(0).getInt() : 0;
    });
    return zt_testing::await(std::move(counting));
}

// Every frame this till queued sent and relayed, before it stops or the
// other till acts after it: its pages' going closes the socket, and a frame
// still queued then reaches the store only at the till's next start.
// The frames still queued after the wait: none but when the channel lost them.
int sendDiningFrames(const char* till) {
    if (zt_testing::spinUntil([] { return diningFramesQueued() == 0; }, kHeardFreeMs)) return 0;
    const int left = diningFramesQueued();
    std::fprintf(stderr, "soak   till %s: %d fine-dining frame(s) still queued after %d ms\n", till, left, kHeardFreeMs);
    return left;
}

void dinerTell(const zt_core::Json& message) { childTell(kDinerPrefix, message); }

// The second till's next command, its event loop turned meanwhile: a read
// that blocked the loop between two commands froze the till, so what it
// sends after answering (its bill's frame) waited for the next command, its
// socket missing the back office's pings until it dropped. One line is in
// flight at a time, so nothing waits in the stream's buffer unseen.
bool nextCommandLine(std::string& text) {
    const auto ready = [] {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        return ::poll(&in, 1, 0) > 0;
    };
    while (!ready()) zt_testing::spinUntil(ready, 1000);
    return static_cast<bool>(std::getline(std::cin, text));
}

zt_core::Json dinerAsk(const zt_core::Json& question) { return childAsk(kDinerPrefix, question); }

zt_core::Json linesJson(const TableLines& lines) {
    zt_core::Json out = zt_core::Json::object();
    for (const auto& [product, thousandths] : lines) out[std::to_string(product)] = thousandths;
    return out;
}

TableLines linesOf(const zt_core::Json& j) {
    TableLines lines;
    if (!j.is_object()) return lines;
    for (const auto& [product, thousandths] : j.items()) lines[std::stoll(product)] = thousandths.get<std::int64_t>();
    return lines;
}

// A sale the second till took, as it crosses to the walk's books.
zt_core::Json saleJson(const Taken& t) {
    zt_core::Json tenders = zt_core::Json::object();
    for (const auto& [tender, amount] : t.tenders) tenders[tender] = amount;
    return {{"step", t.step}, {"key", t.key}, {"tenders", tenders}, {"lines", linesJson(t.lines)},
            {"withdrawn", t.withdrawn}};
}

Taken saleOf(const zt_core::Json& j) {
    Taken t;
    t.kind = Taken::Kind::sale;
    t.step = j.value("step", 0);
    t.key = j.value("key", std::string());
    const zt_core::Json tenders = j.value("tenders", zt_core::Json::object());
    for (const auto& [tender, amount] : tenders.items()) t.tenders[tender] = amount.get<std::int64_t>();
    t.lines = linesOf(j.value("lines", zt_core::Json::object()));
    t.withdrawn = j.value("withdrawn", false);
    return t;
}

}  // namespace

const char* toString(TableAct act) {
    switch (act) {
    case TableAct::none: return "none";
    case TableAct::addDishes: return "add-dishes";
    case TableAct::printBill: return "print-bill";
    case TableAct::settle: return "settle";
    case TableAct::settleSettled: return "settle-settled";
    }
    return "?";
}

std::string TableStep::line() const {
    return "step " + std::to_string(after) + " second-till " + toString(act) + " pick=" + std::to_string(pick) +
           " lines=" + std::to_string(lines) + " fault=" + toString(fault);
}

TableStep SecondTablePlan::next(int after) {
    TableStep step;
    step.after = after;
    // Every draw is made whatever the act. Most steps the second till
    // stands by; it sends dishes to one of the first's tables in seven,
    // prints a bill or settles one in ten each, and in twenty-five tries to
    // settle a table the first settled; a settlement's post fails in four.
    const std::uint32_t act = random_() % 100u;
    const std::uint32_t faulted = random_() % 100u;
    const std::uint32_t fault = random_() % 6u;
    step.pick = random_();
    step.lines = 1 + static_cast<int>(random_() % 3u);
    step.act = act < 15   ? TableAct::addDishes
               : act < 25 ? TableAct::printBill
               : act < 35 ? TableAct::settle
               : act < 39 ? TableAct::settleSettled
                          : TableAct::none;
    if (step.act == TableAct::settle && faulted < 25) step.fault = static_cast<PostFault>(1 + fault);
    return step;
}

// ---- the second till's process ----

// This binary run again with a filter naming SoakSecondDiningTill: the
// restaurant's second machine signed in through the pages on its files,
// then one command a line from the walk's process, each on a table that the
// walk names, answered when done. Skipped unless a walk with two tills on
// its tables started it.
class SoakSecondDiningTill : public SoakTablesTest {
protected:
    void SetUp() override {
        files_ = qEnvironmentVariable(kDinerFilesVariable);
        if (files_.isEmpty()) GTEST_SKIP() << "the second restaurant till that a walk of two tills' tables starts";
        running_ = true;
        tables_ = true;
        // A till stopped (out of step, or killed) starts again signed in on its files.
        firstStart_ = !QFile::exists(files_ + QStringLiteral("/preferences.json"));
        const int wsPort = qEnvironmentVariableIntValue(kDinerSocketVariable);
        startOnHandedOverFiles(files_, qEnvironmentVariable(kDinerOfficeVariable), wsPort, asSecondMachine);
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::DedoDodiSocketAdapter>(
            rodi_testing::fineDiningAdapterAt(wsPort, std::make_shared<rodi_testing::InstantDelay>()));
    }
    void TearDown() override {
        if (!running_) return;
        if (zt_core::CoreDependencyInjection::isRegistered<DedoDodiSocketListener>() && scope) {
            if (auto* socket = scope->holder<DedoDodiSocketOperationsBloc>()) socket->close();
        }
        RetailRoadTest::TearDown();
    }

    // The kitchen's printer is the walk's: its count is asked there.
    int kitchenTickets() const override { return dinerAsk({{"do", "tickets"}}).value("tickets", 0); }
    void countLastSend() override {}
    void armFault(const Step& step, const char* route) override {
        dinerAsk({{"do", "arm"}, {"fault", static_cast<int>(step.fault)}, {"route", route}});
    }
    void clearFaults() override { dinerAsk({{"do", "clear"}}); }
    void recordTaken(const Taken& taken) override {
        SoakTablesTest::recordTaken(taken);
        dinerTell({{"do", "taken"}, {"taken", saleJson(report_.books.taken.back())}});
    }

    // The one table the command names, as the walk knows it.
    void onlyTable(std::int64_t table, const TableLines& sent, bool billed) {
        sittings_.clear();
        sittings_[table] = {0, sent, billed};
    }
    std::string act(const zt_core::Json& command, Action action) {
        Step step;
        step.index = command.value("step", 0);
        step.action = action;
        step.pick = command.value("pick", 0u);
        step.lines = command.value("lines", 1);
        step.fault = static_cast<PostFault>(command.value("fault", 0));
        step.tender = Tender::cash;
        return runStep(step);
    }

    // Started again on its files: the splash's session check, the home, the floor.
    bool startAgain() {
        showProgramRoot(1280, 800);
        clock.advance(1000);
        return roadWaitRoute(QStringLiteral("/dashboard"), 60000) && backToBilling();
    }

    bool firstStart_ = false;
    QString files_;
    bool running_ = false;
};

TEST_F(SoakSecondDiningTill, WorksTheFirstTillsTables) {
    const bool started = firstStart_ ? signInAnotherMachine(1, "counterTile_122", [this] { return floorInFront() != nullptr; })
                                     : startAgain();
    dinerTell(readyMessage(started, started ? std::string() : roadTrace()));
    ASSERT_TRUE(started) << roadTrace();
    std::string text;
    while (nextCommandLine(text)) {
        const zt_core::Json command = zt_core::parseJsonText(text);
        const std::string what = command.value("do", std::string());
        const std::int64_t table = command.value("table", std::int64_t(0));
        const TableLines sent = linesOf(command.value("sent", zt_core::Json::object()));
        if (what == "add") {
            onlyTable(table, sent, false);
            const std::string outcome = act(command, Action::addToTable);
            TableLines added;
            for (const auto& [product, quantity] : sittings_[table].lines) {
                const auto before = sent.find(product);
                const std::int64_t more = quantity - (before == sent.end() ? 0 : before->second);
                if (more != 0) added[product] = more;
            }
            dinerTell({{"do", "done"}, {"outcome", outcome}, {"added", linesJson(added)}});
        } else if (what == "bill") {
            onlyTable(table, sent, false);
            const std::string outcome = act(command, Action::billTable);
            dinerTell({{"do", "done"}, {"outcome", outcome}, {"billed", sittings_[table].billed}});
        } else if (what == "settle") {
            // A table settled on the other till that this one lists free, with
            // no running order of it stored here, has nothing to open and
            // charge (waiting for a bill to show would wait out the whole
            // limit). An order still stored opens from its card whatever
            // the status: that one is tried through the pages.
            if (command.value("settled", false) && tableReadsFree(tableStatusHere(table).toStdString()) &&
                runningOrdersHere(table) == 0) {
                dinerTell({{"do", "done"},
                           {"outcome", "skipped: table " + std::to_string(table) + " is free here: nothing to charge"}});
                continue;
            }
            onlyTable(table, sent, true);
            const std::string outcome = act(command, Action::settleTable);
            dinerTell({{"do", "done"}, {"outcome", outcome}});
        } else if (what == "seen") {
            // This till's own list of the table, as the back office's frames left it.
            zt_testing::spinUntil(
                [&] { return tableReadsFree(tableStatusHere(table).toStdString()) && runningOrdersHere(table) == 0; },
                kHeardFreeMs);
            dinerTell({{"do", "done"}, {"status", tableStatusHere(table).toStdString()}, {"orders", runningOrdersHere(table)}});
        } else if (what == "kitchen-off") {
            // A test switch: this till then prints none of the tickets it hears.
            zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putInt(QStringLiteral("enableKotPrint"), 0);
            dinerTell({{"do", "done"}});
        } else if (what == "end") {
            const int framesLeft = sendDiningFrames(kSecondDevice);
            flushAndReadTill();
            zt_core::Json done = keptBooksMessage("done", report_.books);
            done["framesQueued"] = framesLeft;
            dinerTell(done);
            return;
        }
        if (HasFatalFailure()) return;
    }
}

// ---- the walk's side ----

void SoakTablesTwoTillsTest::TearDown() {
    stopChildTill(second_.get());
    second_.reset();
    SoakTablesTest::TearDown();
}

Report SoakTablesTwoTillsTest::walkSharedTables(std::uint32_t seed, int steps,
                                                std::optional<std::chrono::steady_clock::time_point> until) {
    secondPlan_ = std::make_unique<SecondTablePlan>(seed);
    scripted_.reset();
    secondFiles_ = std::make_unique<zt_testing::TempFolder>();
    shared_ = {};
    lastStep_ = 0;
    Report report = walkTables(seed, steps, until);
    appendSharedViolations(report);
    return report;
}

Report SoakTablesTwoTillsTest::walkSharedTablesSteps(std::uint32_t seed, const std::vector<Step>& steps,
                                                     const std::vector<TableStep>& seconds) {
    scripted_ = seconds;
    secondFiles_ = std::make_unique<zt_testing::TempFolder>();
    shared_ = {};
    lastStep_ = 0;
    tableBooks_ = {};
    sittings_.clear();
    Report report = walkSteps(seed, steps);
    if (HasFatalFailure()) return report;
    readTableBooks();
    for (std::string& v : tableBooks_.violations()) report.violations.push_back(std::move(v));
    appendSharedViolations(report);
    return report;
}

void SoakTablesTwoTillsTest::appendSharedViolations(Report& report) {
    shared_.seed = seed_;
    for (std::string& v : shared_.violations()) report.violations.push_back(std::move(v));
}

std::string SoakTablesTwoTillsTest::tableStep(const Step& step) {
    const std::size_t settledBefore = tableBooks_.settled.size();
    const std::size_t sendsBefore = tableBooks_.sends.size();
    const std::string outcome = SoakTablesTest::tableStep(step);
    // The second till, once it runs, hears this till's ticket and prints it too.
    if (tableBooks_.sends.size() > sendsBefore) tableBooks_.sends.back().tills = secondRunning() ? 2 : 1;
    // Each send's tickets are counted at once: the other till's work after
    // it (its start, its bills) is no part of that send.
    if (step.action == Action::openTable || step.action == Action::addToTable) countLastSend();
    if (step.action == Action::openTable) {
        for (const auto& [table, sitting] : sittings_) settledByFirst_.erase(table);
    }
    if (step.action == Action::settleTable && tableBooks_.settled.size() > settledBefore &&
        !tableBooks_.settled.back().withdrawn) {
        const TableBooks::Settled& s = tableBooks_.settled.back();
        settledByFirst_[s.table] = {step.index, s.orderId};
        // The other till, once it works here, lists the table free.
        if (secondRunning()) lookOnSecond(s.table);
    }
    return outcome;
}

bool SoakTablesTwoTillsTest::secondRunning() const { return second_ && second_->state() == QProcess::Running; }

void SoakTablesTwoTillsTest::lookOnSecond(std::int64_t table) {
    FirstSettled& settled = settledByFirst_.at(table);
    settled.looked = true;
    const zt_core::Json seen = commandSecond({{"do", "seen"}, {"table", table}}, kDinerActMs);
    shared_.seen.push_back(
        {settled.step, table, kFirstDevice, kSecondDevice, seen.value("status", std::string()), {}, seen.value("orders", 0)});
}

int SoakTablesTwoTillsTest::kitchenTickets() const {
    int tickets = 0;
    for (const auto& connection : kitchen_->connections()) {
        if (connection.bytes.contains("KOT")) ++tickets;
    }
    return tickets;
}

void SoakTablesTwoTillsTest::countLastSend() {
    if (tableBooks_.sends.empty() || tableBooks_.sends.back().printed >= 0) return;
    const int before = ticketsBeforeSend_;
    const int tills = tableBooks_.sends.back().tills;
    if (plantOwnCopyAtStep_ != 0 && plantOwnCopyAtStep_ == tableBooks_.sends.back().step && kitchenTickets() > before) {
        plantOwnCopyAtStep_ = 0;
        plantCopyOfTicket(before);
    }
    // The copy of a till that heard the ticket comes after the sender's:
    // counted once each till's came and every ticket's connection closed (a
    // till's check of the printer may hold its own open: the second till's
    // does), so a late copy is not taken for the next send's.
    zt_testing::spinUntil([&] {
        if (kitchenTickets() - before < tills) return false;
        for (const auto& connection : kitchen_->connections()) {
            if (connection.open && connection.bytes.contains("KOT")) return false;
        }
        return true;
    }, 15000);
    TableBooks::KotSend& send = tableBooks_.sends.back();
    send.printed = kitchenTickets() - before;
    // The sender's copy names the table; a copy without the name is one a
    // till printed of a ticket it heard: a double on either till shows so.
    const auto row = zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::TableDao>()->getByTableId(send.table));
    const QString name = row ? row->name : QString();
    send.heard = 0;
    int counted = 0;
    for (const auto& connection : kitchen_->connections()) {
        if (!connection.bytes.contains("KOT") || counted++ < before) continue;
        if (!ticketNamesTable(connection.bytes, name)) ++send.heard;
    }
    if (send.printed <= tills && send.printed - send.heard <= 1 && send.heard <= tills - 1) return;
    int ticket = 0;
    for (const auto& connection : kitchen_->connections()) {
        if (!connection.bytes.contains("KOT") || ticket++ < before) continue;
        QByteArray text;
        for (char c : connection.bytes) text += (c >= 32 && c < 127) || c == '\n' ? c : '.';
        std::fprintf(stderr, "soak   step %d table %lld: kitchen ticket %d of one send:\n%s\n", tableBooks_.sends.back().step,
                     static_cast<long long>(tableBooks_.sends.back().table), ticket, text.constData());
    }
}

void SoakTablesTwoTillsTest::plantCopyOfTicket(int index) {
    QByteArray copy;
    int ticket = 0;
    for (const auto& connection : kitchen_->connections()) {
        if (connection.bytes.contains("KOT") && ticket++ == index) copy = connection.bytes;
    }
    const int ticketsBefore = kitchenTickets();
    QTcpSocket printer;
    printer.connectToHost(kitchenHost_, kitchenPort_);
    if (!printer.waitForConnected(zt_testing::kPatientGuardMs)) return;
    printer.write(copy);
    printer.waitForBytesWritten(zt_testing::kPatientGuardMs);
    printer.disconnectFromHost();
    zt_testing::spinUntil([&] { return kitchenTickets() > ticketsBefore; }, 15000);
}

void SoakTablesTwoTillsTest::afterStep(const Step& step) {
    // What the first till told the store of its step has gone before the
    // second works on the store's tables (and before the walk's end).
    lastStep_ = step.index;
    sendDiningFrames(kFirstDevice);
    TableStep second;
    if (scripted_) {
        for (const TableStep& s : *scripted_) {
            if (s.after == step.index) second = s;
        }
    } else {
        second = secondPlan_->next(step.index);
    }
    if (second.act != TableAct::none) actSecond(second);
}

std::vector<std::int64_t> SoakTablesTwoTillsTest::secondCandidates(TableAct act) const {
    std::vector<std::int64_t> found;
    if (act == TableAct::settleSettled) {
        for (const auto& [table, settled] : settledByFirst_) {
            if (!sittings_.count(table)) found.push_back(table);
        }
        return found;
    }
    for (const auto& [table, sitting] : sittings_) {
        // Dishes and a bill on a table taking orders; a settlement once its bill is printed.
        if (sitting.billed == (act == TableAct::settle)) found.push_back(table);
    }
    return found;
}

void SoakTablesTwoTillsTest::actSecond(const TableStep& second) {
    report_.steps.push_back(second.line());
    std::fprintf(stderr, "soak seed %u %s\n", seed_, second.line().c_str());
    if (second.fault != PostFault::none) ++report_.faults;
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::int64_t> candidates = secondCandidates(second.act);
    std::string outcome;
    if (candidates.empty()) {
        outcome = "skipped: no table of the first till to act on";
    } else if (!startSecond()) {
        outcome = "skipped: the second till did not start";
    } else {
        const std::int64_t table = candidates[second.pick % candidates.size()];
        // A settlement of the first till's made before this till ran is looked
        // for here now, as this till lists the table once it has started.
        if (second.act == TableAct::settleSettled && !settledByFirst_.at(table).looked) lookOnSecond(table);
        const auto sitting = sittings_.find(table);
        const TableLines sent = sitting == sittings_.end() ? TableLines{} : sitting->second.lines;
        zt_core::Json command{{"table", table}, {"step", second.after}, {"pick", second.pick}, {"lines", second.lines},
                              {"fault", static_cast<int>(second.fault)}, {"sent", linesJson(sent)}};
        switch (second.act) {
        case TableAct::addDishes: command["do"] = "add"; break;
        case TableAct::printBill: command["do"] = "bill"; break;
        default:
            command["do"] = "settle";
            command["settled"] = second.act == TableAct::settleSettled;
            break;
        }
        if (second.act == TableAct::addDishes) {
            countLastSend();
            ticketsBeforeSend_ = kitchenTickets();
        }
        const std::size_t settledBefore = tableBooks_.settled.size();
        if (second.act == TableAct::settleSettled) {
            shared_.again.push_back({second.after, table, settledByFirst_.at(table).orderId, {}, 0});
        }
        acting_ = second;
        actingTable_ = table;
        const zt_core::Json done = commandSecond(command, kDinerActMs);
        acting_.reset();
        actingTable_ = 0;
        outcome = done.contains("outcome") ? "second till: " + done.value("outcome", std::string())
                                           : "the second till did not answer";
        if (!done.contains("outcome")) {
            ADD_FAILURE() << "seed " << seed_ << " " << second.line() << ": the second till did not answer\n" << secondSaid_;
        }
        const std::string said = done.value("outcome", std::string());
        if (second.act == TableAct::addDishes && said.rfind("more for table", 0) == 0) {
            const TableLines added = linesOf(done.value("added", zt_core::Json::object()));
            for (const auto& [product, quantity] : added) sittings_[table].lines[product] += quantity;
            // The first till hears it and prints it on the same kitchen printer;
            // new dishes from the second till owe the kitchen a ticket as the first's do.
            TableBooks::KotSend send{second.after, table, -1, 2};
            send.dishes = !added.empty();
            tableBooks_.sends.push_back(send);
            countLastSend();
        } else if (second.act == TableAct::printBill && done.value("billed", false)) {
            sittings_[table].billed = true;
            // The first till, which may settle it next, lists the bill printed.
            zt_testing::spinUntil([&] { return tableStatusHere(table) == QLatin1String(kBillPrinted); }, kHeardFreeMs);
            shared_.seen.push_back({second.after, table, kSecondDevice, kFirstDevice, tableStatusHere(table).toStdString(),
                                    kBillPrinted});
        } else if (second.act == TableAct::settle && tableBooks_.settled.size() > settledBefore &&
                   !tableBooks_.settled.back().withdrawn) {
            sittings_.erase(table);
            // The first till, where the walk goes on, lists the table free.
            zt_testing::spinUntil(
                [&] { return tableReadsFree(tableStatusHere(table).toStdString()) && runningOrdersHere(table) == 0; },
                kHeardFreeMs);
            shared_.seen.push_back({second.after, table, kSecondDevice, kFirstDevice, tableStatusHere(table).toStdString(),
                                    {}, runningOrdersHere(table)});
        }
        if (secondPrintsNoKitchenTickets_) {
            secondPrintsNoKitchenTickets_ = false;
            commandSecond({{"do", "kitchen-off"}}, kDinerActMs);
        }
        if (killSecondAfterStep_ == second.after) stopChildTill(second_.get());
        ++secondActs_;
    }
    if (outcome.rfind("skipped", 0) == 0 || outcome.find(": skipped") != std::string::npos) ++report_.skipped;
    report_.outcomes.push_back(outcome);
    std::fprintf(stderr, "soak   -> %s (%lld ms)\n", outcome.c_str(),
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - started).count()));
}

bool SoakTablesTwoTillsTest::startSecond() {
    if (secondRunning()) return true;
    second_ = std::make_unique<QProcess>();
    if (!startChildTill(*second_, {kDinerFilesVariable, kDinerOfficeVariable, kDinerSocketVariable}, *secondFiles_,
                        office->baseUrl().toString(), office->wsPort(), QStringLiteral("SoakSecondDiningTill.*"))) {
        ADD_FAILURE() << "seed " << seed_ << ": the second restaurant till did not start";
        return false;
    }
    const zt_core::Json ready = commandSecond({}, kDinerStartMs);
    if (!ready.value("ok", false) || ready.value("device", std::string()) != kSecondDevice) {
        ADD_FAILURE() << "seed " << seed_ << ": the second restaurant till did not reach its floor as " << kSecondDevice
                      << ": " << ready.dump() << "\n" << secondSaid_;
        stopChildTill(second_.get());
        return false;
    }
    std::fprintf(stderr, "soak seed %u second restaurant till ready as device %s (pid %lld)\n", seed_,
                 ready.value("device", std::string()).c_str(), static_cast<long long>(second_->processId()));
    return true;
}

zt_core::Json SoakTablesTwoTillsTest::commandSecond(const zt_core::Json& command, int limitMs) {
    secondDone_.reset();
    if (!command.is_null()) second_->write(QByteArray::fromStdString(command.dump() + "\n"));
    const auto readLines = [&] {
        readChildLines(*second_, kDinerPrefix, secondSaid_, [this](const zt_core::Json& m) { handleSecond(m); });
    };
    zt_testing::spinUntil([&] {
        readLines();
        return secondDone_.has_value() || second_->state() == QProcess::NotRunning;
    }, limitMs);
    readLines();
    if (!secondDone_ && second_->state() != QProcess::NotRunning) {
        // Out of step: it goes, and starts again on its files when next needed.
        std::fprintf(stderr, "soak seed %u the second restaurant till gave no answer in %d ms: stopped\n", seed_, limitMs);
        stopChildTill(second_.get());
    }
    return secondDone_.value_or(zt_core::Json::object());
}

void SoakTablesTwoTillsTest::handleSecond(const zt_core::Json& m) {
    const std::string what = m.value("do", std::string());
    const auto answer = [&](const zt_core::Json& reply) { second_->write(QByteArray::fromStdString(reply.dump() + "\n")); };
    if (what == "arm") {
        armFaultHere(static_cast<PostFault>(m.value("fault", 0)), m.value("route", std::string()).c_str());
        answer("ok");
    } else if (what == "clear") {
        office->clearFaults();
        answer("ok");
    } else if (what == "tickets") {
        answer({{"tickets", kitchenTickets()}});
    } else if (what == "taken") {
        const Taken sale = saleOf(m["taken"]);
        // Money taken is in the payments' books, whatever the table's state.
        report_.books.taken.push_back(sale);
        if (acting_ && acting_->act == TableAct::settleSettled && !shared_.again.empty()) {
            if (!sale.withdrawn) {
                shared_.again.back().chargedOrder = sale.key;
                shared_.again.back().charged = sale.total();
            }
        } else if (actingTable_ != 0) {
            const auto sitting = sittings_.find(actingTable_);
            tableBooks_.settled.push_back({sale.step, actingTable_, sale.key,
                                           sitting == sittings_.end() ? TableLines{} : sitting->second.lines, sale.tenders,
                                           sale.withdrawn});
        }
    } else if (what == "done" || what == "ready") {
        secondDone_ = m;
    }
}

void SoakTablesTwoTillsTest::beforeBooks() {
    // A frame still queued once the walk ended never reached the store.
    shared_.unsent.push_back({lastStep_, kFirstDevice, sendDiningFrames(kFirstDevice)});
    // A second till that never acted has nothing to hand over.
    if (!second_ && secondActs_ == 0) return;
    if (!secondFiles_ || !startSecond()) return;
    const zt_core::Json done = commandSecond({{"do", "end"}}, kDinerActMs);
    if (!done.contains("tasks")) {
        ADD_FAILURE() << "seed " << seed_ << ": the second restaurant till handed no books over\n" << secondSaid_;
        return;
    }
    takeKeptBooks(done, report_.books);
    shared_.unsent.push_back({lastStep_, kSecondDevice, done.value("framesQueued", 0)});
    second_->waitForFinished(zt_testing::kPatientGuardMs);
}

}  // namespace rodi_soak
