#pragma once

// The soak in the demo chain's restaurant: the cashier's terminal (1201)
// signed in to the fine-dining store through the real pages, its day, shift
// and counter opened, then walked over the tables' work from the floor: a
// table opened and its first dishes sent to the kitchen printer, more dishes
// sent, the bill printed, the bill settled in cash with the drawn fault on
// its post. The books of the tables (soak_tables_books.h) are read beside
// the payments' own: the back office's fine-dining channel and the kitchen's
// loopback printer are the other records.

#include "soak_tables_books.h"
#include "soak_walk.h"

namespace rodi {
class TablesPage;
namespace cart {
class DedoDodiCartPage;
}
}  // namespace rodi

namespace rodi_soak {

class SoakTablesTest : public SoakWalkTest {
protected:
    backoffice_sim::BackOfficeOptions backOfficeOptions() const override;
    void SetUp() override;
    void TearDown() override;

    // The walk over the tables' steps (as `walk`), its books and the tables'.
    Report walkTables(std::uint32_t seed, int steps, std::optional<std::chrono::steady_clock::time_point> until = {});
    const TableBooks& tableBooks() const { return tableBooks_; }

    void begin() override;
    // Back at the floor: a dialog or success page closed, pages left.
    bool backToBilling() override;
    std::string tableStep(const Step& step) override;
    void recordTaken(const Taken& taken) override;

    // The tables the walk seats guests at: the ground floor's main hall.
    static std::vector<std::int64_t> tablePool() { return {1, 2, 3, 4}; }
    rodi::TablesPage* floorInFront();
    // The table's card tapped on the floor: its billing page once its grid is read.
    rodi::BillingPage* openTable(std::int64_t table);
    // The fine-dining cart over that billing page's state holders.
    rodi::cart::DedoDodiCartPage* openTableCart(rodi::BillingPage* billing);
    // The cart bar's button of that caption; tapped twice in one turn when asked.
    bool pressCartBar(const QString& caption, bool twice = false);
    QString tableStatusHere(std::int64_t table) const;
    // The running orders this till stores of the table (a card opens them).
    int runningOrdersHere(std::int64_t table) const;
    // The kitchen printer's tickets so far (a till in a process of its own asks the walk's).
    virtual int kitchenTickets() const;
    // The page in front, by its class, for a skipped step's line.
    std::string inFront();

    std::string sendToKitchen(const Step& step, bool newSitting);
    std::string printBill(const Step& step);
    std::string settleBill(const Step& step);
    // The last send's tickets counted, once the kitchen's connections closed.
    virtual void countLastSend();
    void readTableBooks();

    // A table with guests: the step that seated them, what went to its
    // kitchen, whether its bill is printed.
    struct Sitting {
        int opened = 0;
        TableLines lines;
        bool billed = false;
    };
    std::map<std::int64_t, Sitting> sittings_;
    TableBooks tableBooks_;
    std::int64_t settling_ = 0;
    TableLines settlingLines_;
    int ticketsBeforeSend_ = 0;
    QString kitchenHost_;
    quint16 kitchenPort_ = 0;
    std::unique_ptr<backoffice_sim::LoopbackPrinter> kitchen_;
};

}  // namespace rodi_soak
