#pragma once

// Terminal 1201 of the restaurant store (12) in the test's own process, its
// fine-dining socket on the simulator; the other terminals are processes of
// their own (dining_terminal_process.h).

#include "socket_engine_fixture.h"
#include "use_cases_fixture.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_database/daos/table_dao.h"

class TwoTerminalsTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        signInRestaurantTerminal();
        // This terminal's fine-dining socket on the simulator, for the
        // app-wide socket holder's listener and service.
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::DedoDodiSocketAdapter>(
            rodi_testing::instantDiningAdapter(*office));
    }
    static QString statusHere(qint64 table) {
        const auto row = zt_testing::await(use<zt_database::TableDao>()->getByTableId(table));
        return row ? row->currentTableStatus : QString();
    }
    static zt_core::CartItem dish(qint64 id, double qty) {
        zt_core::CartItem line;
        line.productId = id;
        line.name = QStringLiteral("Dish %1").arg(id);
        line.qty = qty;
        line.price = 100;
        line.mrp = 100;
        return line;
    }
};
