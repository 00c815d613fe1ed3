#pragma once

// The books of one table worked from two tills: after a settlement on one,
// what the other till's own table list says of that table once the back
// office's frames reached it; and a settlement the other till tried of a
// table the first had settled, which must take no money.

#include <cstdint>
#include <string>
#include <vector>

class QByteArray;
class QString;

namespace rodi_soak {

struct SharedTableBooks {
    std::uint32_t seed = 0;
    // A table settled (or its bill printed) on one till, as the other one lists it.
    struct SeenByOther {
        int step = 0;
        std::int64_t table = 0;
        std::string settledOn;
        std::string seenOn;
        std::string status;  // the other till's stored status of the table
        std::string wanted;  // what it should list: empty for free
        // The other till's running orders stored of the table: a card
        // opens them whatever its status, so a free table holds none.
        int ordersLeft = 0;
    };
    // A settlement tried on the other till of a table settled already: the
    // sale it took, if any (empty: refused, or nothing to charge).
    struct SettledAgain {
        int step = 0;
        std::int64_t table = 0;
        std::string settledOrder;  // the first settlement's order
        std::string chargedOrder;
        std::int64_t charged = 0;  // minor units
    };
    // A till's fine-dining frames still queued once the walk ended: the
    // store never heard that work of the till's.
    struct FramesLeft {
        int step = 0;  // the walk's last
        std::string device;
        int queued = 0;
    };
    std::vector<SeenByOther> seen;
    std::vector<SettledAgain> again;
    std::vector<FramesLeft> unsent;

    std::vector<std::string> violations() const;
};

// A till's stored status of a table that reads as free.
bool tableReadsFree(const std::string& status);

// Whether a kitchen ticket's bytes name the table in their header (the
// name alone on its line, centred): the copy of the till that sent it does,
// the copy a till prints of a ticket it heard does not.
bool ticketNamesTable(const QByteArray& ticket, const QString& tableName);

}  // namespace rodi_soak
