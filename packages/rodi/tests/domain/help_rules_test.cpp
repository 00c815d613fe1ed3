// The help pages' rules without a widget: the user guide's page-channel
// messages and the search command's escaping, and the video guides' items,
// playlist choice, loading result and watch address.

#include <gtest/gtest.h>

#include "rodi/domain/help/user_guide_channel.h"
#include "rodi/domain/help/video_guide.h"
#include "zt_core/json/json.h"
#include "zt_logging/console/developer_console.h"
#include "zt_testing/log_capture.h"

using rodi::UserGuideState;
using rodi::VideoGuideCollector;
using rodi::VideoItem;
using zt_core::Json;

namespace {

// Installs itself as the console sink for its own lifetime and gathers what is logged meanwhile.
// The sink holds this object's address, so the object must stay where it was built and not be
// copied or moved. Only lines logged after construction are seen.
struct ConsoleLines {
    ConsoleLines() {
        zt_logging::setDebugConsoleSink([this](const QString& line) { lines << line; });
    }
    // An empty sink is set, not the one that stood before, so two of these should not overlap: the
    // end of the inner one would also cut off the outer one. Without this reset the sink would
    // write into a list that no longer exists.
    ~ConsoleLines() { zt_logging::setDebugConsoleSink({}); }
    QStringList lines;
};

// Brings the state to a page through the same messages the page sends, not by setting fields.
// READY goes first because it is what turns `ready` on; the page report then moves the counter, so
// readyAt(3, 12) sends "READY/12" and "3/12" and shows "3 / 12".
UserGuideState readyAt(int page, int total) {
    UserGuideState state;
    state.handlePageChannelMessage(QStringLiteral("READY/%1").arg(total));
    state.handlePageChannelMessage(QStringLiteral("%1/%2").arg(page).arg(total));
    return state;
}

}  // namespace

TEST(UserGuideChannelTest, MessagesMoveTheCounterAsTheChannelSays) {
    // `redraw` is the value the handler is expected to return, and `counter` and `ready` describe
    // the state it leaves behind. `before` is the starting point, where {} is a state that has had
    // no message yet.
    struct Case {
        const char* name;
        UserGuideState before;
        QString message;
        QString counter;
        bool ready;
        bool redraw;
    };
    // In FOUND/5/12 the page comes before the total. NOTFOUND carries a total only, so 4 of 9
    // becomes "4 / 12": the page stays and the total follows the message. Text that is no number
    // falls back to page 1 and total 0, yet READY/x still turns `ready` on, because the prefix
    // alone decides that.
    const Case cases[] = {
        {"ready enables search", {}, "READY/12", "1 / 12", true, true},
        {"a page report", readyAt(1, 12), "3/12", "3 / 12", true, true},
        {"non-numbers take the defaults", {}, "abc/def", "1 / 0", false, false},
        {"no slash and no prefix changes nothing", readyAt(4, 12), "hello", "4 / 12", true, false},
        {"found moves to the match", readyAt(2, 12), "FOUND/5/12", "5 / 12", true, true},
        {"not found keeps the page", readyAt(4, 9), "NOTFOUND/12", "4 / 12", true, true},
        {"a lenient ready count", {}, "READY/x", "1 / 0", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler changes the state it is called on and the table is const, so every row works
        // on a copy. The call sits in the first expectation, and the two after it look at its
        // effect.
        UserGuideState state = c.before;
        EXPECT_EQ(state.handlePageChannelMessage(c.message), c.redraw);
        EXPECT_EQ(state.counterText(), c.counter);
        EXPECT_EQ(state.ready, c.ready);
    }
}

TEST(UserGuideChannelTest, SearchProgressIsKeptAndClearedByTheOutcome) {
    UserGuideState state = readyAt(1, 12);
    // Progress is stored as current and total, here 4 and 12, but the handler returns false: the
    // page counter has not changed.
    EXPECT_FALSE(state.handlePageChannelMessage(QStringLiteral("SEARCH_PROGRESS/4/12")));
    // Stops here if nothing was stored, since the next line dereferences the optional.
    ASSERT_TRUE(state.searchProgress);
    EXPECT_EQ(*state.searchProgress, (rodi::SearchProgress{4, 12}));
    state.handlePageChannelMessage(QStringLiteral("NOTFOUND/12"));
    EXPECT_FALSE(state.searchProgress);
    // Progress is set again so that FOUND has something to clear; after NOTFOUND the field is
    // already empty and the last check would prove nothing.
    state.handlePageChannelMessage(QStringLiteral("SEARCH_PROGRESS/1/12"));
    state.handlePageChannelMessage(QStringLiteral("FOUND/7/12"));
    EXPECT_FALSE(state.searchProgress);
    EXPECT_EQ(state.currentPage, 7);
}

TEST(UserGuideChannelTest, UnreadableMessagesGoToTheConsoleAndChangeNothing) {
    // The prefixes are known ones, but the first two messages lack their last number and the third
    // has letters for numbers. Unlike READY/x, which falls back to a default, these are rejected
    // as a whole.
    for (const char* message : {"FOUND/5", "SEARCH_PROGRESS/3", "SEARCH_PROGRESS/a/b"}) {
        SCOPED_TRACE(message);
        // The sink is in place before readyAt runs, so the count of one line below also shows that
        // the two setup messages logged nothing.
        ConsoleLines console;
        UserGuideState state = readyAt(2, 12);
        // The whole state is kept for comparison, so a message that is half applied before it is
        // rejected would show up in whichever field it touched.
        const UserGuideState before = state;
        EXPECT_FALSE(state.handlePageChannelMessage(QString::fromLatin1(message)));
        EXPECT_EQ(state, before);
        // Guards the calls to front() below, which need a line to be there. The reason between the
        // prefix and the message is left unchecked.
        ASSERT_EQ(console.lines.size(), 1);
        EXPECT_TRUE(console.lines.front().startsWith(QStringLiteral("PageChannel handler error: ")));
        EXPECT_TRUE(console.lines.front().endsWith(QStringLiteral(" -- message: ") + QString::fromLatin1(message)));
    }
}

TEST(UserGuideChannelTest, TheSearchCommandEscapesBackslashesThenQuotes) {
    EXPECT_EQ(rodi::escapeForJs(QStringLiteral("it's a\\b")), QStringLiteral("it\\'s a\\\\b"));
    // Shows why the order matters. The input is a backslash and a quote; doubling the backslash
    // first and then escaping the quote gives three backslashes and a quote. The other way round,
    // the backslash added for the quote would be doubled too, leaving four backslashes and a bare
    // quote that ends the script's string early.
    EXPECT_EQ(rodi::escapeForJs(QStringLiteral("\\'")), QStringLiteral("\\\\\\'"));
    EXPECT_EQ(rodi::searchCommand(QStringLiteral("don't \\ refund")),
              QStringLiteral("search('don\\'t \\\\ refund');"));
    // An empty query yields no command at all, not a search for nothing.
    EXPECT_FALSE(rodi::searchCommand(QString()));
    // Blanks are a query: not trimmed.
    EXPECT_EQ(rodi::searchCommand(QStringLiteral("   ")), QStringLiteral("search('   ');"));
    // Unescaping must undo escaping exactly. The third query puts backslashes and quotes side by
    // side, where taking the wrong two characters as a pair would change the text.
    for (const QString& query : {QStringLiteral("it's"), QStringLiteral("a\\b"), QStringLiteral("\\'\\\\''"),
                                 QStringLiteral("plain")}) {
        EXPECT_EQ(rodi::unescapeFromJs(rodi::escapeForJs(query)), query);
    }
}

// ---- video guides ----

TEST(VideoItemTest, ReadsTheDataApisItemWithItsFallbacks) {
    // The item holds two ids and three thumbnail sizes so that the checks show which one is
    // preferred: the video id inside the snippet's resourceId wins over the outer "UExp", and the
    // high thumbnail wins over medium and default.
    const Json full = Json::parse(R"({"id":"UExp","snippet":{"title":"First bill","publishedAt":"2026-03-02T10:00:00Z",
        "thumbnails":{"default":{"url":"https://i/d.jpg"},"medium":{"url":"https://i/m.jpg"},"high":{"url":"https://i/h.jpg"}},
        "resourceId":{"kind":"youtube#video","videoId":"bill101"}}})");
    const VideoItem item = VideoItem::fromJson(full);
    EXPECT_EQ(item.videoId, QStringLiteral("bill101"));
    EXPECT_EQ(item.title, QStringLiteral("First bill"));
    EXPECT_EQ(item.thumbnailUrl, QStringLiteral("https://i/h.jpg"));
    EXPECT_EQ(item.publishedAt, QDateTime::fromString(QStringLiteral("2026-03-02T10:00:00Z"), Qt::ISODate));

    // With neither high nor medium present, the default thumbnail is taken.
    const VideoItem onlyDefault = VideoItem::fromJson(
        Json::parse(R"({"snippet":{"thumbnails":{"default":{"url":"https://i/d.jpg"}},"resourceId":{"videoId":"x1"}}})"));
    EXPECT_EQ(onlyDefault.thumbnailUrl, QStringLiteral("https://i/d.jpg"));

    // Read before parsing, because an item without a date gets the current time; the result can
    // then be compared with a lower bound instead of an exact moment.
    const QDateTime before = QDateTime::currentDateTime();
    const VideoItem noSnippet = VideoItem::fromJson(Json::parse(R"({"id":"plainId"})"));
    EXPECT_EQ(noSnippet.videoId, QStringLiteral("plainId"));
    EXPECT_TRUE(noSnippet.title.isEmpty());
    EXPECT_TRUE(noSnippet.thumbnailUrl.isEmpty());
    EXPECT_GE(noSnippet.publishedAt, before);
    // Without a snippet the outer id is used, either as plain text or as an object with its own
    // videoId. An object lacking that key gives an empty id, not an exception.
    EXPECT_EQ(VideoItem::fromJson(Json::parse(R"({"id":{"kind":"youtube#video","videoId":"objId"}})")).videoId,
              QStringLiteral("objId"));
    EXPECT_TRUE(VideoItem::fromJson(Json::parse(R"({"id":{"kind":"youtube#video"}})")).videoId.isEmpty());
    // Missing parts are filled in, but a part of the wrong type throws: an item that is text, or a
    // snippet that is text. Callers that read a list have to deal with that for each element.
    EXPECT_THROW(VideoItem::fromJson(Json::parse(R"("text")")), std::exception);
    EXPECT_THROW(VideoItem::fromJson(Json::parse(R"({"snippet":"x"})")), std::exception);
}

TEST(VideoGuideCollectorTest, ListsNewestFirstAndSkipsWhatHasNoId) {
    // Five elements go in and three come out. The one with an empty resourceId has no id to play,
    // and the bare string is no item; neither stops the elements after it from being read. The old
    // item precedes the new one here, so the order below comes from sorting.
    const QByteArray body = R"({"items":[
        {"snippet":{"title":"old","publishedAt":"2025-01-01T00:00:00Z","resourceId":{"videoId":"old1"}}},
        {"snippet":{"title":"none","publishedAt":"2026-06-01T00:00:00Z","resourceId":{}}},
        {"snippet":{"title":"new","publishedAt":"2026-01-01T00:00:00Z","resourceId":{"videoId":"new1"}}},
        "not an object",
        {"id":"bare1"}]})";
    const auto videos = VideoGuideCollector::videosOf(body, "application/json; charset=UTF-8");
    ASSERT_EQ(videos.size(), 3u);
    EXPECT_EQ(videos[0].videoId, QStringLiteral("bare1"));  // no date: now, the newest
    EXPECT_EQ(videos[1].videoId, QStringLiteral("new1"));
    EXPECT_EQ(videos[2].videoId, QStringLiteral("old1"));

    // The content type's character set decodes the body.
    const QByteArray latin1 = "{\"items\":[{\"snippet\":{\"title\":\"Caf\xe9\",\"resourceId\":{\"videoId\":\"c1\"}}}]}";
    // The byte E9 alone is é in ISO-8859-1 and is not valid UTF-8, so this title comes out right
    // only if the header's character set is used for decoding.
    EXPECT_EQ(VideoGuideCollector::videosOf(latin1, "application/json; charset=ISO-8859-1").front().title,
              QStringLiteral("Café"));

    // A reply of 60 items is cut to 50, the same number the request address asks for as
    // maxResults. The empty content type shows that a body without a stated character set is still
    // read.
    Json many = Json::array();
    for (int i = 0; i < 60; ++i) many.push_back({{"id", "v" + std::to_string(i)}});
    EXPECT_EQ(VideoGuideCollector::videosOf(QByteArray::fromStdString(Json{{"items", many}}.dump()), {}).size(), 50u);
}

TEST(VideoGuideCollectorTest, OnlyTheFirstFailureIsShownAndOnlyWhenNothingLoaded) {
    const QByteArray one = R"({"items":[{"id":"a1"}]})";
    // Each row scripts the replies through `feed`, since the outcome depends on the order in which
    // they arrive. An `error` of nullopt means that nothing is to be shown.
    struct Case {
        const char* name;
        std::function<void(VideoGuideCollector&)> feed;
        int total;
        std::optional<QString> error;
    };
    // With both playlists at 403 the text names P1, the first to fail; a network failure followed
    // by a 404 keeps "network error". One loaded video is enough to drop the message. A 200 whose
    // body has no items or is no JSON counts as an empty playlist, so total is 0 and there is
    // still no error.
    const Case cases[] = {
        {"one failing, one with videos",
         [&](VideoGuideCollector& c) { c.addReply("P1", 500, {}, {}); c.addReply("P2", 200, one, {}); }, 1, std::nullopt},
        {"both 403", [](VideoGuideCollector& c) { c.addReply("P1", 403, {}, {}); c.addReply("P2", 403, {}, {}); }, 0,
         QStringLiteral("Playlist P1 failed: 403")},
        {"network first, then 404",
         [](VideoGuideCollector& c) { c.addFailure("P1"); c.addReply("P2", 404, {}, {}); }, 0,
         QStringLiteral("network error")},
        {"200 without items", [](VideoGuideCollector& c) { c.addReply("P1", 200, "{}", {}); }, 0, std::nullopt},
        {"200 that is no JSON", [](VideoGuideCollector& c) { c.addReply("P1", 200, "<html>", {}); }, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replies and the first failure add up inside the collector, so each row needs a new one.
        VideoGuideCollector collector;
        c.feed(collector);
        const auto result = collector.finish();
        EXPECT_EQ(result.total, c.total);
        EXPECT_EQ(result.error, c.error);
    }
}

// A playlist reply nested far deeper than any the service sends, with a key
// after the deep value, is refused as a reply that is not JSON is: that
// playlist lists nothing, the others still list, and the log says why.
TEST(VideoGuideCollectorTest, AReplyNestedTooDeepIsRefusedAsMalformed) {
    // Has to exist before the first call, as the lines counted at the end include those of the two
    // direct calls.
    zt_testing::LogCapture capture;
    // As many closing as opening brackets keep the text well formed, so depth is the only ground
    // for refusal: 20000 levels against the 256 named in the log.
    const std::string levels(20000, '[');
    const std::string closes(20000, ']');
    // Here the deep value sits inside an item; in the second body it stands before "items", so a
    // plain item that follows it is not listed either.
    const QByteArray deepItem = QByteArray::fromStdString(R"({"items":[{"id":"d1","snippet":{"title":)" + levels +
                                                          closes + R"(},"etag":"x"}],"kind":"playlist"})");
    const QByteArray deepAfter =
        QByteArray::fromStdString(R"({"extra":)" + levels + closes + R"(,"items":[{"id":"d2"}]})");
    EXPECT_TRUE(VideoGuideCollector::videosOf(deepItem, "application/json; charset=UTF-8").empty());
    EXPECT_TRUE(VideoGuideCollector::videosOf(deepAfter, {}).empty());

    VideoGuideCollector collector;
    collector.addReply("P1", 200, deepItem, {});
    collector.addReply("P2", 200, R"({"items":[{"id":"a1"}]})", {});
    const auto result = collector.finish();
    EXPECT_EQ(result.total, 1);
    // The refused playlist still has its entry in the result, with an empty list; at() would throw
    // if the key were absent.
    EXPECT_TRUE(result.videos.at(QStringLiteral("P1")).empty());
    EXPECT_EQ(result.error, std::nullopt);
    const auto lines = capture.logs().withTag(QStringLiteral("VideoGuide"));
    // Three refusals are logged, two by the direct calls and one by addReply for P1. P2 adds no
    // line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].message, "A playlist reply nests deeper than 256 levels: refused as malformed");
}

TEST(VideoGuideRulesTest, PlaylistsAddressesAndWatchPages) {
    // A given channel playlist replaces the built-in list entirely, and its title does not depend
    // on its id.
    const auto channel = rodi::choosePlaylists(QStringLiteral("chan1"), {QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(channel.ids, QStringList{QStringLiteral("chan1")});
    EXPECT_EQ(channel.titleOf(QStringLiteral("chan1")), QStringLiteral("Tavoro Videos"));
    // Without a channel playlist the built-in ids are kept in order, each with its own title; an
    // id with no known title shows as itself.
    const auto builtIn = rodi::choosePlaylists(std::nullopt, {QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(builtIn.ids, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(builtIn.titleOf(QStringLiteral("A")), QStringLiteral("Sellory Videos"));
    EXPECT_EQ(builtIn.titleOf(QStringLiteral("B")), QStringLiteral("More Sellory Guides"));
    EXPECT_EQ(builtIn.titleOf(QStringLiteral("C")), QStringLiteral("C"));

    // The playlist id and the key contain characters that have a meaning in a query. Left as they
    // are, & would start another parameter and + may be read as a space, so they have to appear as
    // %26 and %2B.
    const QUrl request = rodi::playlistItemsUrl(QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("PL&x"),
                                                QStringLiteral("AIzaKEY+1"));
    EXPECT_EQ(request.toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:8080/youtube/v3/playlistItems?part=snippet&maxResults=50&playlistId=PL%26x"
                             "&key=AIzaKEY%2B1"));
    // Two checks are needed: the first shows that the key's text is gone, the second that the
    // parameter is still there with a mark in its place.
    EXPECT_FALSE(rodi::maskedAddress(request).contains(QStringLiteral("AIzaKEY")));
    EXPECT_TRUE(rodi::maskedAddress(request).contains(QStringLiteral("key=***")));

    EXPECT_EQ(rodi::watchAddress(QStringLiteral("www.youtube.com"), QStringLiteral("dQw4w9W-_Q"))->toString(),
              QStringLiteral("https://www.youtube.com/watch?v=dQw4w9W-_Q"));
    // The id goes into a query, so anything that could alter the address is refused and no address
    // is built: an empty id, a space, an & that would add a parameter, dots with a slash, and an
    // id of 65 characters. Hyphen and underscore are allowed, as the accepted id above shows.
    for (const QString& bad : {QString(), QStringLiteral("a b"), QStringLiteral("x&list=1"), QStringLiteral("../x"),
                               QString(65, QLatin1Char('a'))}) {
        EXPECT_FALSE(rodi::watchAddress(QStringLiteral("www.youtube.com"), bad)) << bad.toStdString();
    }
}
