/*
 * Checks how the outcome of a coroutine reaches its caller. blockResource and streamResource turn
 * values and exceptions into Result and Error entries, while syncInterface and
 * syncInterfacePaginate pass data through fetch, transform and save callbacks and let most
 * failures out as exceptions. Small coroutines here play the source, zt_testing::await runs each
 * call to its end, and the callbacks record what they were given so that order and counts can be
 * compared.
 */
#include <memory>

#include <gtest/gtest.h>

#include "network_test_support.h"
#include "zt_core/network/resource.h"
#include "zt_core/network/sync_interface.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using namespace zt_core::testing;

namespace {

struct Customer {
    QString name;
};

// The co_return after the throw is never reached, but it makes this a coroutine. Without it the
// exception would leave at the call itself, before blockResource had a task to await.
QCoro::Task<int> failWithErrorResponse(int code) {
    throw ErrorResponse(QStringLiteral("Shift not open"), code);
    co_return 0;
}
// Taking an exception_ptr keeps the exact type of the exception, which decides how blockResource
// logs it.
QCoro::Task<int> failWith(std::exception_ptr e) {
    std::rethrow_exception(e);
    co_return 0;
}
QCoro::Task<int> value(int v) { co_return v; }

// std::get throws when the resource holds a Result, so a wrong outcome fails the test. The
// reference is valid only as long as r.
template <typename T>
const Error<T>& errorOf(const Resource<T>& r) {
    return std::get<Error<T>>(r);
}

}  // namespace

TEST(BlockResource, AnErrorResponseKeepsItsCodeAndIsLoggedWithContext) {
    LogCapture capture;
    auto r = zt_testing::await(blockResource<int>(failWithErrorResponse(412)));
    ASSERT_FALSE(isResult(r));
    EXPECT_EQ(errorOf(r).message, "Shift not open");
    EXPECT_EQ(errorOf(r).code, 412);
    const auto logged = capture.logs().withTag("blockResource");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, zt_logging::LogLevel::error);
    EXPECT_EQ(logged[0].message, "blockResource captured an ErrorResponse");
    EXPECT_EQ(logged[0].context["error_code"], 412);
    EXPECT_EQ(logged[0].context["error_message"], "Shift not open");
    // With one template argument the source and the result are the same type, hence int in both
    // entries.
    EXPECT_EQ(logged[0].context["source_type"], "int");
    EXPECT_EQ(logged[0].context["result_type"], "int");
}

TEST(BlockResource, FailuresOtherThanErrorResponsesGiveMinusOne) {
    LogCapture capture;
    auto plain = zt_testing::await(
        blockResource<int>(failWith(std::make_exception_ptr(std::runtime_error("Exception: Printer offline")))));
    // The leading "Exception: " of the thrown text is dropped from the message.
    EXPECT_EQ(errorOf(plain).message, "Printer offline");
    EXPECT_EQ(errorOf(plain).code, -1);
    const auto logged = capture.logs().withTag("blockResource");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].message, "blockResource captured an Exception");
    EXPECT_EQ(logged[0].context["exception_type"], "runtime_error");

    // A programming error is reported, not logged as a captured exception.
    auto bug = zt_testing::await(
        blockResource<int>(failWith(std::make_exception_ptr(std::logic_error("index past the end")))));
    EXPECT_EQ(errorOf(bug).message, "index past the end");
    EXPECT_EQ(errorOf(bug).code, -1);
    // The capture spans both calls, so this is still the entry of the runtime_error; the
    // logic_error added none under this tag.
    EXPECT_EQ(capture.logs().withTag("blockResource").size(), 1u);
    EXPECT_EQ(capture.logs().withTag("Resource Extension").size(), 1u);
}

TEST(BlockResource, TheConversionMayGiveNothing) {
    auto mapped = zt_testing::await(
        blockResource<double, int>(value(4), [](const int& v) { return std::optional<double>(v * 1.5); }));
    EXPECT_DOUBLE_EQ(std::get<Result<double>>(mapped).data, 6.0);
    auto unconverted =
        zt_testing::await(blockResource<double, int>(value(4), [](const int&) { return std::optional<double>(); }));
    // An empty optional does not end in an error here: an int converts to double, so the source
    // value 4 itself becomes 4.0.
    EXPECT_DOUBLE_EQ(std::get<Result<double>>(unconverted).data, 4.0);
    // Nothing and no way to make a Customer of an int: an error, not a crash.
    auto impossible = zt_testing::await(blockResource<Customer, int>(
        value(4), [](const int&) { return std::optional<Customer>(); }));
    EXPECT_EQ(errorOf(impossible).code, -1);
}

namespace {
QCoro::Task<std::unique_ptr<int>> heldValue(int v) { co_return std::make_unique<int>(v); }
}  // namespace

// Mostly a compile-time check: a copy of the unique_ptr anywhere on the way into the Result would
// not build.
TEST(BlockResource, AValueThatCannotBeCopiedMovesIntoTheResult) {
    auto held = zt_testing::await(blockResource<std::unique_ptr<int>>(heldValue(7)));
    ASSERT_TRUE(isResult(held));
    EXPECT_EQ(*std::get<Result<std::unique_ptr<int>>>(held).data, 7);
}

namespace {
// The failure comes only when a third value is asked for, after both values have been delivered.
QCoro::AsyncGenerator<int> twoThenFail(std::exception_ptr failure) {
    co_yield 1;
    co_yield 2;
    std::rethrow_exception(failure);
}
// Never finishes by itself, so whoever reads it has to stop.
QCoro::AsyncGenerator<int> endless() {
    for (int i = 0;; ++i) co_yield i;
}

// Gathers at most atMost events. The stream is taken by value, so the coroutine owns it and it is
// destroyed once collecting is over.
template <typename T>
QCoro::Task<std::vector<Resource<T>>> collect(QCoro::AsyncGenerator<Resource<T>> stream, size_t atMost) {
    std::vector<Resource<T>> out;
    auto it = co_await stream.begin();
    while (it != stream.end() && out.size() < atMost) {
        out.push_back(*it);
        // Leave before the increment: advancing would resume the source for an event nobody wants.
        if (out.size() == atMost) break;
        co_await ++it;
    }
    co_return out;
}
}  // namespace

TEST(StreamResource, AFailingStreamGivesItsResultsThenOneErrorAndEnds) {
    auto events = zt_testing::await(collect(
        streamResource<int, int>(twoThenFail(std::make_exception_ptr(ErrorResponse("socket closed", 1006)))), 10));
    // Three events against a limit of 10 show that the stream ended by itself after the error.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(std::get<Result<int>>(events[0]).data, 1);
    EXPECT_EQ(std::get<Result<int>>(events[1]).data, 2);
    EXPECT_EQ(errorOf(events[2]).message, "socket closed");
    EXPECT_EQ(errorOf(events[2]).code, 1006);

    auto other = zt_testing::await(collect(
        streamResource<int, int>(twoThenFail(std::make_exception_ptr(std::runtime_error("reset")))), 10));
    ASSERT_EQ(other.size(), 3u);
    EXPECT_EQ(errorOf(other[2]).message, "reset");
    EXPECT_EQ(errorOf(other[2]).code, -1);
}

TEST(StreamResource, MapsEventsAndStopsWhenTheListenerStops) {
    auto events = zt_testing::await(collect(
        streamResource<QString, int>(endless(), [](const int& v) { return std::optional<QString>(QString::number(v)); }),
        3));
    ASSERT_EQ(events.size(), 3u);
    // The source counts from 0, so the third event is 2, mapped to text.
    EXPECT_EQ(std::get<Result<QString>>(events[2]).data, "2");
}

namespace {

struct SyncLog {
    std::vector<QString> steps;
};

QCoro::Task<std::vector<int>> fetchOk() { co_return std::vector<int>{1, 2}; }
QCoro::Task<std::vector<int>> fetchFailing(int code) {
    throw ErrorResponse(QStringLiteral("No data"), code);
    co_return {};
}

}  // namespace

TEST(SyncInterface, ClearsThenSavesTheTransformedData) {
    SyncLog log;
    // The callbacks are, in order, fetch, transform, save, clear and a wrapper around the writing.
    // The transform turns {1, 2} into its size, which is why the save step reads "save 2".
    zt_testing::await(syncInterface<std::vector<int>, int>(
        fetchOk, [](const std::vector<int>& v) { return static_cast<int>(v.size()); },
        [&log](int n) -> QCoro::Task<void> {
            log.steps.push_back(QStringLiteral("save %1").arg(n));
            co_return;
        },
        [&log](int) -> QCoro::Task<void> {
            log.steps.push_back(QStringLiteral("clear"));
            co_return;
        },
        [&log](std::function<QCoro::Task<void>()> work) -> QCoro::Task<void> {
            log.steps.push_back(QStringLiteral("begin"));
            // Clearing and saving happen inside work, so it must be awaited before "commit" is
            // noted; otherwise the recorded order would prove nothing about the wrapper.
            co_await work();
            log.steps.push_back(QStringLiteral("commit"));
        }));
    EXPECT_EQ(log.steps, (std::vector<QString>{"begin", "clear", "save 2", "commit"}));
}

TEST(SyncInterface, AnEmptyAnswerEndsQuietlyAndOtherErrorsFail) {
    // An ErrorResponse with code 200 or 201 counts as an answer without data: the sync ends
    // normally and save is not called.
    for (int code : {200, 201}) {
        SyncLog log;
        EXPECT_NO_THROW(zt_testing::await(syncInterface<std::vector<int>, int>(
            [code] { return fetchFailing(code); }, [](const std::vector<int>&) { return 0; },
            [&log](int) -> QCoro::Task<void> {
                log.steps.push_back(QStringLiteral("save"));
                co_return;
            })));
        EXPECT_TRUE(log.steps.empty());
    }
    try {
        zt_testing::await(syncInterface<std::vector<int>, int>(
            [] { return fetchFailing(401); }, [](const std::vector<int>&) { return 0; },
            [](int) -> QCoro::Task<void> { co_return; }));
        // Reached only if nothing was thrown. An exception of another type passes the catch below
        // and fails the test too.
        FAIL() << "expected the 401 to fail the sync";
    } catch (const ErrorResponse& e) {
        EXPECT_EQ(e.errorCode, 401);
    }
}

namespace {

// A server of `total` rows, paged as asked; it can fail at one page.
struct PagedSource {
    int total;
    // Pages are numbered from 1, so the default 0 matches none and no page fails.
    int failAt = 0;
    std::vector<PageRequest> asked;
    std::vector<int> saved;
    std::vector<std::pair<int, int>> progress;

    QCoro::Task<PageInfo<std::vector<int>>> fetch(PageRequest request) {
        // Noted before the possible throw, so a failed page still counts as asked.
        asked.push_back(request);
        if (request.page == failAt) throw std::runtime_error("page lost");
        PageInfo<std::vector<int>> page;
        page.total = total;
        // Rows are numbered from 0 and the last page is cut at total: with 12001 rows, page 3
        // starts at 10000 and holds 2001.
        const int first = static_cast<int>(request.offset());
        for (int i = first; i < std::min(total, first + static_cast<int>(request.limit)); ++i) page.items.push_back(i);
        co_return page;
    }
    // The callbacks hold this, so the source must outlive the returned task; the tests keep it in
    // a local variable while they await.
    QCoro::Task<void> run() {
        return syncInterfacePaginate<std::vector<int>, int>(
            [this](PageRequest r) { return fetch(r); },
            [](const std::vector<int>& items) { return static_cast<int>(items.size()); },
            [this](int n) -> QCoro::Task<void> {
                saved.push_back(n);
                co_return;
            },
            [this](int page, int count) { progress.emplace_back(page, count); });
    }
};

}  // namespace

TEST(SyncInterfacePaginate, PagesOf5000WithProgress) {
    PagedSource big{12001};
    zt_testing::await(big.run());
    // Each pair is a page and the page count: 12001 rows at 5000 a page round up to 3.
    EXPECT_EQ(big.progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    ASSERT_EQ(big.asked.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(big.asked[i].page, static_cast<int>(i) + 1);
        EXPECT_EQ(big.asked[i].limit, 5000);
    }
    EXPECT_EQ(big.saved, (std::vector<int>{5000, 5000, 2001}));

    PagedSource empty{0};
    zt_testing::await(empty.run());
    // With no rows one page is still asked for, reported as 1 of 1, and its empty result is saved.
    EXPECT_EQ(empty.progress, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(empty.saved, (std::vector<int>{0}));
}

TEST(SyncInterfacePaginate, AFailedPageFailsTheSyncAndKeepsWhatWasSaved) {
    PagedSource broken{12001, 2};
    EXPECT_THROW(zt_testing::await(broken.run()), std::runtime_error);
    // Page 1 was saved before page 2 failed and stays saved; page 3 is never asked for.
    EXPECT_EQ(broken.saved, (std::vector<int>{5000}));
    EXPECT_EQ(broken.asked.size(), 2u);
}
