#pragma once

// A till the soak runs as a process of its own (a life between kills, the
// store's second till): it speaks to the walk in lines on its standard
// output under a prefix, one JSON message a line, and reads the walk's
// commands and answers on its standard input; its last message hands over
// the books it kept once its outbox was flushed. Both ends of that are here.

#include <functional>
#include <string>

#include "soak_books.h"
#include "zt_core/json/json.h"

class QProcess;
class QString;
namespace zt_app_shell {
struct ShellEnvironment;
}
namespace zt_testing {
class TempFolder;
}

namespace rodi_soak {

// The names of the variables under which a till the walk starts finds its
// files, the simulator, and the simulator's socket port.
struct ChildTillPlaces {
    const char* files;
    const char* office;
    const char* socket;
};

// This test program started again as a till of its own on `files` (its
// temporary folders among them: a killed till cannot remove those it made),
// its runs filtered to `filter`, against the simulator at `officeUrl` and
// `wsPort`; false when it did not start.
bool startChildTill(QProcess& till, const ChildTillPlaces& places, const zt_testing::TempFolder& files,
                    const QString& officeUrl, int wsPort, const QString& filter);
// A till still running killed, and waited for.
void stopChildTill(QProcess* till);
// The store's second till's own machine: another serial number (the back
// office gives it the store's second terminal) and computer name.
void asSecondMachine(zt_app_shell::ShellEnvironment& env);
// A till's first message: whether it reached its work, as which device, and
// if not, what the road showed.
zt_core::Json readyMessage(bool started, const std::string& why);

// One message to the walk, flushed at once so the walk sees it as it is said.
void childTell(const char* prefix, const zt_core::Json& message);
// A question to the walk and its one-line answer: null when the walk has gone.
zt_core::Json childAsk(const char* prefix, const zt_core::Json& question);

// The message that hands the walk a till's kept tasks and held orders:
// "do" `what`, then "tasks" and "stillHeld".
zt_core::Json keptBooksMessage(const char* what, const Books& books);
// Those books added to the walk's.
void takeKeptBooks(const zt_core::Json& message, Books& into);

// Every whole line the till has written so far: a message (under the
// prefix) to `handle`, anything else kept in `said` (its last 20,000
// characters) for a failure's text.
void readChildLines(QProcess& till, const char* prefix, std::string& said,
                    const std::function<void(const zt_core::Json&)>& handle);

}  // namespace rodi_soak
