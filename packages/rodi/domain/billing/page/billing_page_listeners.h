#pragma once

#include <vector>

#include <QMetaObject>

namespace rodi {

class BillingPageState;

// The page's reactions to its state holders: one ordered table of numbered
// slots, connected in slot order, so that reactions to one holder's state
// run in that order. A slot whose concern is not built yet stays empty.
class BillingPageListeners {
public:
    enum Slot {
        tableOrderGone = 1,
        channelLoaded = 2,
        categorySelection = 3,
        subCategorySelection = 4,
        cartChange = 5,
        customerChange = 6,
        occupyTable = 7,
        createOrder = 8,
        createKot = 9,
        getCustomer = 10,
        productInteraction = 11,
        barcodeProduct = 12,
        logout = 13,
        holdOrders = 14,
        discounts = 15,
        charges = 16,
        voidKot = 17,
        tableOrderMirror = 18,
        tableOrderChannel = 19,
    };

    explicit BillingPageListeners(BillingPageState& page) : page_(page) {}
    ~BillingPageListeners();

    // Connects every filled slot, in slot order.
    void install();

private:
    BillingPageState& page_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace rodi
