#pragma once

#include <exception>
#include <string>

#include <QString>

namespace zt_core {

// The error of a call: a readable message and a code (an HTTP status, 444 for
// an answer of the wrong shape, 555 for an unexpected failure, -1 without a
// status). It is also what getData throws.
class ErrorResponse : public std::exception {
public:
    ErrorResponse(QString message, int errorCode)
        : message(std::move(message)), errorCode(errorCode), what_(this->message.toStdString()) {}

    QString message;
    int errorCode;
    // The request went out and no answer says what the service did with it
    // (the answer late, cut off or reset, a gateway's 502 or 504): it may
    // have been acted on, so sending it again may do it twice.
    bool answerLost = false;

    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string what_;
};

}  // namespace zt_core
