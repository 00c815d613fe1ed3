#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

namespace backoffice_sim {

enum class FaultKind {
    delay,          // answer as usual, "value" ms later
    status,         // answer "value" without running the route
    commitTimeout,  // run the route (the write is kept), answer after the client's receive limit
    drop,           // close the connection without an answer or a write
    commitDrop,     // run the route (the write is kept), then close without an answer
    unauthorizedOnce,  // answer 401 to the next matching request only
    stall,          // neither run the route nor answer: the connection stays open, closed after "value" ms if given
};

// One injected fault, for requests whose method and path match. The text form
// is "METHOD PATTERN=KIND[:VALUE]", as given to --fault:
//   "POST v1/merchant/*/order=commit-timeout", "GET v1/merchant/*/employees=delay:500",
//   "* v1/**=status:503", "GET v1/merchant/11/productCount=drop", "GET **=401-once",
//   "POST v1/merchant/*/order=commit-drop" (booked, its answer lost on the way),
//   "POST v1/merchant/*/postAdvancePayment=stall" (the network gone under a post).
// The method "*" stands for any method.
struct Fault {
    QByteArray method;
    QString pattern;
    FaultKind kind = FaultKind::delay;
    int value = 0;
    bool spent = false;  // a "401 once" that has fired
    // The JSON body of a status answer (tests set it to play a service's own
    // refusal); empty gives the standard error body.
    QByteArray body;
    // A status answer sent this many ms late: a service that refuses slowly.
    int answerAfterMs = 0;
    // Only requests whose body holds this text (one document among its
    // posts: a booking's answer lost for that refund id alone); empty: any.
    QByteArray bodyHas;
    // How many matching requests the fault takes, then it is spent; 0: every
    // one until cleared (a back office down for one or two calls).
    int times = 0;

    static std::optional<Fault> parse(const QString& text);
    // A status answer with the given JSON body, in force until cleared; sent
    // `afterMs` late when given.
    static Fault answer(QByteArray method, QString pattern, int status, QByteArray body, int afterMs = 0);
    // The same fault for the next `count` matching requests only.
    Fault forNext(int count) const {
        Fault limited = *this;
        limited.times = count;
        return limited;
    }
    bool matches(const QByteArray& requestMethod, const QString& path, const QByteArray& body = {}) const;
};

// The faults in force, first match wins.
class FaultTable {
public:
    void add(Fault fault) { faults_.push_back(std::move(fault)); }
    void clear() { faults_.clear(); }
    // The fault for this request, or none. A "401 once" is spent by the call
    // that returns it.
    std::optional<Fault> take(const QByteArray& method, const QString& path, const QByteArray& body = {});

private:
    std::vector<Fault> faults_;
};

}  // namespace backoffice_sim
