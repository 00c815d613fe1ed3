#pragma once

#include <optional>

#include <QString>

namespace rodi {

// How far a running search of the manual has got (pages searched, page
// count); kept, never shown.
struct SearchProgress {
    int done = 0;
    int count = 0;
    bool operator==(const SearchProgress&) const = default;
};

// What the user guide screen shows of the document: the page counter and
// whether search is open yet. The viewer reports in short text messages
// ("READY/12", "3/12", "FOUND/5/12", "NOTFOUND/12", "SEARCH_PROGRESS/4/12");
// this is where they land.
struct UserGuideState {
    int currentPage = 1;
    int totalPages = 0;
    bool ready = false;
    std::optional<SearchProgress> searchProgress;

    bool operator==(const UserGuideState&) const = default;

    // Applies one message; a message it cannot read ("FOUND/5") is written to
    // the debug console and changes nothing. True when the counter or the
    // search button has to be redrawn.
    bool handlePageChannelMessage(const QString& message);

    // "<page> / <total>".
    QString counterText() const;
};

// A text made safe inside a single-quoted script string: each backslash
// doubled first, then each single quote preceded by a backslash.
QString escapeForJs(const QString& text);
// The reverse, as the viewer reads the string back.
QString unescapeFromJs(const QString& text);

// The command that searches `query`; none for an empty query (a query of
// blanks is searched as typed).
std::optional<QString> searchCommand(const QString& query);

inline const QString kNextPageCommand = QStringLiteral("nextPage();");
inline const QString kPrevPageCommand = QStringLiteral("prevPage();");

}  // namespace rodi
