// The home screen's tiles, today's figures and guide tiles, headless, over
// the real use cases against the simulator with a real SQLite file.

#include "rodi/domain/home/home_cubits.h"
#include "rodi/domain/home/home_header.h"
#include "zt_core/models/day/store_shift_request.h"
#include "use_cases_fixture.h"
#include "zt_core/utils/date_time_utils.h"

using zt_testing::await;

// Checks what the home screen shows before any widget is involved: the tile lists, the figures,
// the account header and the day and shift chips. Most of it calls plain functions with tables of
// inputs and expected texts. The two cubits are watched through stateChanged instead, with each
// state noted as a word, so the tests can compare the whole sequence and not just the last state.
// The sales test goes through the real use case, with one cubit carried through three calls under
// worsening conditions.
class HomeDataTest : public UseCaseTest {
protected:
    static QStringList titles(const std::vector<rodi::HomeMenuItemsModel>& items) {
        QStringList out;
        for (const auto& item : items) out << item.title;
        return out;
    }
    static zt_core::SalesSummaryRequest today() {
        zt_core::SalesSummaryRequest request;
        // Both ends are the same day, so the summary covers today alone.
        request.fromDate = request.toDate = zt_core::DateTimeUtils::getCurrentDateOnly();
        request.storeID = 11;
        request.userID = QStringLiteral("Anna");
        return request;
    }
};

TEST_F(HomeDataTest, TheTilesFollowTheTerminalAndTheConfiguration) {
    EXPECT_EQ(titles(rodi::HomeDataCubit::homeIconValues(QStringLiteral("DEV_SLAVE_TERMINAL"), false)),
              (QStringList{"Billing", "Business Setup"}));
    // QStringList equality compares position by position, so the order of the tiles is pinned
    // along with their names.
    const QStringList full{"Quick Bill", "Billing", "Transactions", "Inventory", "Catalog",
                           "Customers",  "Report",  "Business Setup", "Setting", "Help & Support"};
    EXPECT_EQ(titles(rodi::HomeDataCubit::homeIconValues(QStringLiteral("DEV_MASTER"), false)), full);
    // mid(1) drops the first entry, "Quick Bill", and leaves the other nine in order. The device
    // type is empty here, which still gives the long list.
    EXPECT_EQ(titles(rodi::HomeDataCubit::homeIconValues(QString(), true)), full.mid(1)) << "no quick bill";

    // The loading state comes first, the list on the next turn.
    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_SLAVE_TERMINAL"));
    rodi::HomeDataCubit cubit;
    QStringList seen;
    QObject::connect(&cubit, &rodi::HomeDataCubit::stateChanged, [&] {
        seen << (std::holds_alternative<rodi::HomeDataLoading>(cubit.state()) ? "loading" : "result");
    });
    // Loading is emitted inside this call and the result from the event loop. The check straight
    // after it therefore has to come before spinUntil, which lets the result through.
    cubit.getHomeData();
    EXPECT_EQ(seen, QStringList{"loading"});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<rodi::HomeDataResult>(cubit.state()); }));
    EXPECT_EQ(seen, (QStringList{"loading", "result"}));
    // The cubit was given no device type, so the short list shows that it took the one set on the
    // session above.
    EXPECT_EQ(titles(std::get<rodi::HomeDataResult>(cubit.state()).items), (QStringList{"Billing", "Business Setup"}));

    EXPECT_EQ(rodi::supportTilesFor(true).size(), 3u);
    const auto tavoro = rodi::supportTilesFor(false);
    // Fatal, as the two lines below index into the list.
    ASSERT_EQ(tavoro.size(), 2u);
    EXPECT_EQ(tavoro[0].title, "User Guide");
    EXPECT_EQ(tavoro[1].title, "Video Guide");
}

TEST_F(HomeDataTest, FiguresShowAsWholeNumbersOrTwoDecimals) {
    // A whole number loses its decimals and any other gets exactly two, rounded: 99.456 becomes
    // 99.46 and 12.5 becomes 12.50. Text that is no number, the empty one included, comes back as
    // it was.
    const struct {
        const char* in;
        const char* shown;
    } cases[] = {{"12.0", "12"}, {"12.5", "12.50"}, {"abc", "abc"}, {"0.0", "0"}, {"99.456", "99.46"}, {"-3.0", "-3"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(rodi::formatHomeFigure(QString::fromLatin1(c.in)), c.shown) << c.in;
}

// Money and counts follow the same rule: a whole sales figure reads "581"
// beside "230.50", with neither a currency sign nor grouping.
TEST_F(HomeDataTest, MoneyAndCountsReadWholeOrWithTwoDecimalsAlike) {
    // 0.001 shows as "0.00" and not "0", because whether a figure is whole is decided before it is
    // rounded. The spaces around " 7.5 " are dropped.
    const struct {
        const char* in;
        const char* shown;
    } cases[] = {{"581.0", "581"},     {"581", "581"},   {"230.5", "230.50"}, {"-12.0", "-12"},
                 {"12345.0", "12345"}, {" 7.5 ", "7.50"}, {"0.001", "0.00"}};
    for (const auto& c : cases) EXPECT_EQ(rodi::formatHomeFigure(QString::fromLatin1(c.in)), c.shown) << c.in;
}

TEST_F(HomeDataTest, TheServerFiguresReplaceTheLocalOnesAndAFailureKeepsThem) {
    rodi::SalesOverviewAndReportsCubit cubit(use<rodi::SalesSummaryOverviewAndReportUseCase>());
    std::vector<std::string> seen;
    QObject::connect(&cubit, &rodi::SalesOverviewAndReportsCubit::stateChanged, [&] {
        // Turns the variant's current state into a word. A type that none of the branches matches
        // ends up as "initial".
        seen.push_back(std::visit(
            [](const auto& s) -> std::string {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, rodi::SalesOverviewAndReportsLoading>) return "loading";
                if constexpr (std::is_same_v<S, rodi::SalesOverviewAndReportsResult>) return "figures";
                if constexpr (std::is_same_v<S, rodi::SalesOverviewAndReportsEmpty>) return "empty";
                if constexpr (std::is_same_v<S, rodi::SalesSummaryOverviewAndReportsError>) return "error";
                return "initial";
            },
            cubit.state()));
    });
    // From "getDSR": the local figures first, the server's after them.
    await(cubit.fetchSalesSummary(QStringLiteral("3"), today()));
    // The word "figures" comes twice because the local result is emitted before the server's
    // answer replaces it. A single one would mean that one of the two sources was skipped.
    EXPECT_EQ(seen, (std::vector<std::string>{"loading", "figures", "figures"}));
    EXPECT_EQ(office->requests("POST", "v1/merchant/3/getDSR").size(), 1u);
    const auto* shown = std::get_if<rodi::SalesOverviewAndReportsResult>(&cubit.state());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->figures.size(), 4u);
    EXPECT_EQ(shown->figures[1].title, "Sales");

    // The server fails: the local figures stay, no error is shown.
    office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/getDSR", 500, R"({"message": "down"})"));
    // The same cubit is used again, so the log is emptied to hold this call's states alone. The
    // failed request must add nothing after the local figures.
    seen.clear();
    await(cubit.fetchSalesSummary(QStringLiteral("3"), today()));
    EXPECT_EQ(seen, (std::vector<std::string>{"loading", "figures"}));

    // Without local figures its failure takes their place.
    sql("DROP TABLE order_entity");
    // The stored summary has to go as well as the order table, or local figures could still be
    // found. The 500 answer set above has no limit on its uses, so the server fails here too.
    zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->removeKey(QStringLiteral("cached_sales_summary"));
    seen.clear();
    await(cubit.fetchSalesSummary(QStringLiteral("3"), today()));
    // Two states mean loading and then the error, with no figures between them. The size check
    // also guards back().
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back(), "error");
    EXPECT_FALSE(std::get<rodi::SalesSummaryOverviewAndReportsError>(cubit.state()).message.isEmpty());
}

TEST_F(HomeDataTest, TheHeaderNamesTheAccountAndItsInitials) {
    // Words are split at spaces, dots and underscores, and the first two give a letter each: "
    // john.doe_shop " yields J and D, and "shop" is left out. Text with no word in it gives "?".
    const struct {
        const char* text;
        const char* initials;
    } letters[] = {{" john.doe_shop ", "JD"}, {" . .. ", "?"}, {"", "?"}, {"demo retail store", "DR"}, {"anna", "A"}};
    for (const auto& c : letters) EXPECT_EQ(rodi::homeInitials(QString::fromUtf8(c.text)), c.initials) << c.text;

    // With no store name and a blank surname, the user name becomes the title. There is no
    // subtitle then, as it would repeat the title.
    const auto bare = rodi::accountHeaderOf(std::nullopt, QStringLiteral("anna"), std::nullopt, QStringLiteral(" "));
    EXPECT_EQ(bare.title, "anna");
    EXPECT_FALSE(bare.subtitle.has_value());
    // An empty store name counts as none. The given names are trimmed and joined into the title,
    // which moves the user name down to the subtitle.
    const auto named = rodi::accountHeaderOf(QString(), QStringLiteral("anna"), QStringLiteral(" Anna "), QStringLiteral("Roy"));
    EXPECT_EQ(named.title, "Anna Roy");
    EXPECT_EQ(named.subtitle, "@anna");
    // A store name comes first as title, and "-" fills the subtitle when no user name is known.
    const auto store = rodi::accountHeaderOf(QStringLiteral("Demo Retail"), std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(store.title, "Demo Retail");
    EXPECT_EQ(store.subtitle, "-");

    EXPECT_EQ(rodi::languageDisplayName("en"), "English");
    EXPECT_EQ(rodi::languageDisplayName("hi"), QString::fromUtf8("हिन्दी"));
    // Codes other than "en" and "hi" are shown in capitals. "in" is the former code for
    // Indonesian, now "id", hence "ID" and not "IN".
    EXPECT_EQ(rodi::languageDisplayName("in"), "ID");
    EXPECT_EQ(rodi::languageDisplayName("fr"), "FR");
}

TEST_F(HomeDataTest, TheChipsNameTheOpenDayAndTheShiftUser) {
    zt_core::StoreShiftRequest shift;
    shift.userName = QStringLiteral("Meera");
    shift.posDate = QStringLiteral("2026-03-05");
    // Differs from the open shift in isActive alone. The cases below keep pointers to both, so the
    // two must outlive the loop.
    zt_core::StoreShiftRequest closed = shift;
    closed.isActive = 0;
    const QString today = QStringLiteral("2026-03-07");
    struct Case {
        const char* name;
        rodi::DayAndShiftInputs in;
        std::optional<rodi::DayAndShiftChips> shown;
    };
    // An open shift's own date and user win over the signed-in Anna. A closed one with a blank
    // batch id gives no chips, even with a session date of 2026-03-04. A batch id without a shift
    // row falls back to today's date and Anna. A date that cannot be read is shown as it stands.
    const Case cases[] = {
        {"nothing known", {false, nullptr, std::nullopt, "", "", QStringLiteral("Anna"), today}, std::nullopt},
        {"open day", {false, nullptr, QStringLiteral("2026-03-05"), "", "", QStringLiteral("Anna"), today},
         rodi::DayAndShiftChips{"05 March, 2026", "Anna"}},
        {"session date only", {false, nullptr, std::nullopt, "2026-03-04", "", std::nullopt, today},
         rodi::DayAndShiftChips{"04 March, 2026", "-"}},
        {"shift open", {true, &shift, std::nullopt, "", "", QStringLiteral("Anna"), today},
         rodi::DayAndShiftChips{"05 March, 2026", "Meera"}},
        {"shift closed, no batch", {true, &closed, std::nullopt, "2026-03-04", " ", QStringLiteral("Anna"), today},
         std::nullopt},
        {"batch id without the shift row", {true, nullptr, std::nullopt, "", "B1", QStringLiteral("Anna"), today},
         rodi::DayAndShiftChips{"07 March, 2026", "Anna"}},
        {"unreadable date", {false, nullptr, QStringLiteral("soon"), "", "", QStringLiteral("Anna"), today},
         rodi::DayAndShiftChips{"soon", "Anna"}},
    };
    for (const Case& c : cases) {
        const auto chips = rodi::dayAndShiftChipsOf(c.in);
        // Presence is compared first and fatally, so past the next line both sides hold a value
        // and can be dereferenced.
        ASSERT_EQ(chips.has_value(), c.shown.has_value()) << c.name;
        if (!chips) continue;
        EXPECT_EQ(chips->posDate, c.shown->posDate) << c.name;
        EXPECT_EQ(chips->shiftUser, c.shown->shiftUser) << c.name;
    }
}
