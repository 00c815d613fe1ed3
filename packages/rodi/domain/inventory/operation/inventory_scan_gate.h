#pragma once

#include <deque>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

namespace rodi::inventory_operation {

// Where a complete scanned code goes on the product-picking page. A locked
// catalogue refuses it like a tap. While the quantity or batch page of a
// product is open, a code waits until that page closes, so it never lands
// on the line being edited; codes come back in scan order.
class InventoryScanGate {
public:
    explicit InventoryScanGate(bool locked = false) : locked_(locked) {}

    struct Refused {
        QString message;
    };
    struct Held {};
    struct LookUp {
        QString code;
    };
    struct Ignored {};  // blank
    using Decision = std::variant<Refused, Held, LookUp, Ignored>;

    // The code is trimmed; it goes only to the catalogue's bound queries.
    Decision onScan(const QString& code);
    void addPageOpened() { ++openPages_; }
    // The codes held while the last open add page was up.
    std::vector<QString> addPageClosed();
    bool addPageOpen() const { return openPages_ > 0; }

private:
    bool locked_ = false;
    int openPages_ = 0;
    std::deque<QString> held_;
};

}  // namespace rodi::inventory_operation
