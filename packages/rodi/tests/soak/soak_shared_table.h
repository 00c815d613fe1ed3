#pragma once

// Two tills on one table: the restaurant's walk (terminal 1201, as
// soak_tables.h) in this process, and the store's second till (1202) a
// process of its own, signed in on a machine of its own (its database file,
// preferences, session and counter) against the same simulator. Between two
// steps of the first, the seed draws what the second does to a table the
// first seated, through its own real pages: more dishes sent by "Save &
// Print KOT", the bill printed, the bill settled in cash under the drawn
// fault, or a settlement tried of a table the first settled already. The
// tables' books then hold both tills' sends and settlements, and the books
// of the shared table (soak_shared_table_books.h) what each till saw of the
// other's settlements.

#include <optional>

#include <QProcess>

#include "soak_shared_table_books.h"
#include "soak_tables.h"

namespace rodi_soak {

// What the second till does to the first's tables after a step of the first.
enum class TableAct { none, addDishes, printBill, settle, settleSettled };
const char* toString(TableAct act);

struct TableStep {
    int after = 0;  // the first till's step it follows
    TableAct act = TableAct::none;
    PostFault fault = PostFault::none;  // on a settlement's post
    std::uint32_t pick = 0;             // which table, which dishes
    int lines = 1;                      // dishes sent, 1 to 3
    std::string line() const;
};

// The second till's draws: a generator of its own seeded from the walk's
// seed, the same draws after every step whatever either till answered, so
// the first till's steps are those of its walk alone and a seed replays.
class SecondTablePlan {
public:
    explicit SecondTablePlan(std::uint32_t seed) : random_(seed ^ 0x74626c32u) {}
    TableStep next(int after);

private:
    std::mt19937 random_;
};

class SoakTablesTwoTillsTest : public SoakTablesTest {
protected:
    void TearDown() override;
    // The tables' walk (as `walkTables`), the second till acting between its steps.
    Report walkSharedTables(std::uint32_t seed, int steps, std::optional<std::chrono::steady_clock::time_point> until = {});
    // The same over steps given by hand, the second till's too.
    Report walkSharedTablesSteps(std::uint32_t seed, const std::vector<Step>& steps, const std::vector<TableStep>& seconds);
    const SharedTableBooks& sharedBooks() const { return shared_; }

    std::string tableStep(const Step& step) override;
    // A ticket is a connection to the kitchen's printer that prints one: a
    // till's check of the printer (its reset and status bytes) is none.
    int kitchenTickets() const override;
    // The last send's tickets, once their connections closed; a send that
    // printed more than one shows what each of them was.
    void countLastSend() override;
    // The kitchen printer's ticket at `index` sent to it once more.
    void plantCopyOfTicket(int index);
    void afterStep(const Step& step) override;
    void beforeBooks() override;

    bool startSecond();
    bool secondRunning() const;
    // What the second till lists of a table the first settled, into the books.
    void lookOnSecond(std::int64_t table);
    // One command to the second till and its answer, the event loop turned
    // meanwhile so the simulator and the kitchen's printer here serve it.
    zt_core::Json commandSecond(const zt_core::Json& command, int limitMs);
    void handleSecond(const zt_core::Json& message);
    void actSecond(const TableStep& second);
    // The first till's tables the act may take: the tables with guests, or
    // those the first settled and no one has seated since.
    std::vector<std::int64_t> secondCandidates(TableAct act) const;
    void appendSharedViolations(Report& report);

    std::unique_ptr<zt_testing::TempFolder> secondFiles_;
    std::unique_ptr<QProcess> second_;
    std::string secondSaid_;
    std::optional<zt_core::Json> secondDone_;
    std::unique_ptr<SecondTablePlan> secondPlan_;
    std::optional<std::vector<TableStep>> scripted_;
    int secondActs_ = 0;
    // The act running on the second till, for the money it says it took.
    std::optional<TableStep> acting_;
    std::int64_t actingTable_ = 0;
    // Tables the first till settled, not seated since: the order it was settled as.
    struct FirstSettled {
        int step = 0;
        std::string orderId;
        bool looked = false;  // what the second till lists of it is in the books
    };
    std::map<std::int64_t, FirstSettled> settledByFirst_;
    int lastStep_ = 0;  // the first till's last step, for what is found at the end
    // Test switches for a planted fault: the second till, after its next
    // act, prints no kitchen ticket; the first till's send at this step goes to
    // the kitchen's printer a second time, as a till printing one send twice.
    bool secondPrintsNoKitchenTickets_ = false;
    int plantOwnCopyAtStep_ = 0;
    // The second till SIGKILLed once it acted after this step of the first's;
    // it starts again on its files when next needed.
    int killSecondAfterStep_ = 0;
    SharedTableBooks shared_;
};

}  // namespace rodi_soak
