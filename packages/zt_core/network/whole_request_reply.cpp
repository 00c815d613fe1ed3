/*
 * Sends one HTTP/1.1 request over a socket of its own and turns the bytes that come back into a
 * network reply. start() builds the request and connects, onSocketReady() writes it, and from then
 * on incoming bytes gather in in_ while parse() moves stage_ from the status line through the
 * headers to the body. Body bytes pass to content_, where readData() hands them to the reader. An
 * exchange ends in complete() or fail(): both return at once on a finished reply, set stage_ to
 * done and cut the socket off before they signal. Slots run between steps may abort the reply, so
 * the handlers test isFinished() before they go on.
 */
#include "zt_core/network/whole_request_reply.h"

#include <algorithm>
#include <cstring>

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace zt_core {

namespace {

// No answer's status line, header line or chunk line is anywhere near this;
// a peer that sends one longer is not speaking HTTP.
constexpr qsizetype kLongestLine = 64 * 1024;

// A lone CR or a lone LF counts as well as the pair, since either could end a header line early
// and let the rest of the text pass for a line of its own.
bool hasLineBreak(const QByteArray& text) { return text.contains('\r') || text.contains('\n'); }

QNetworkReply::NetworkError replyErrorOf(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError: return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError: return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError: return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError: return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::ProxyConnectionRefusedError: return QNetworkReply::ProxyConnectionRefusedError;
    case QAbstractSocket::ProxyConnectionClosedError: return QNetworkReply::ProxyConnectionClosedError;
    case QAbstractSocket::ProxyNotFoundError: return QNetworkReply::ProxyNotFoundError;
    case QAbstractSocket::ProxyConnectionTimeoutError: return QNetworkReply::ProxyTimeoutError;
    case QAbstractSocket::ProxyAuthenticationRequiredError: return QNetworkReply::ProxyAuthenticationRequiredError;
    case QAbstractSocket::NetworkError: return QNetworkReply::TemporaryNetworkFailureError;
    default: return QNetworkReply::UnknownNetworkError;
    }
}

}  // namespace

// The device is opened before start() so that the reply can be read from the first readyRead. The
// body is taken by value and moved in, which spares a copy of a large one when the caller moves it
// too.
WholeRequestReply::WholeRequestReply(const QNetworkRequest& request, const QByteArray& verb, QByteArray body,
                                     QNetworkCookieJar* cookies, QObject* parent)
    : QNetworkReply(parent), cookies_(cookies), verb_(verb), body_(std::move(body)) {
    setRequest(request);
    setOperation(QNetworkAccessManager::CustomOperation);
    setAttribute(QNetworkRequest::CustomVerbAttribute, verb);
    open(QIODevice::ReadOnly);
    start(request.url());
}

// Runs once, from the constructor. The two failures found here are put off by a zero timer,
// because the caller has no reply to connect its slots to until the constructor returns; with this
// as the timer's context, nothing fires if the reply is deleted first.
void WholeRequestReply::start(const QUrl& url) {
    setUrl(url);
    const QString scheme = url.scheme().toLower();
    const bool tls = scheme == QLatin1String("https");
    if (!tls && scheme != QLatin1String("http")) {
        QTimer::singleShot(0, this, [this, scheme] {
            fail(ProtocolUnknownError, QStringLiteral("Protocol \"%1\" is unknown").arg(scheme));
        });
        return;
    }
    // The order matters: requestBytes() reads body_, and bodyBytes_ must take its size before
    // body_ is emptied, as onBytesWritten() needs that size later.
    out_ = requestBytes(url);
    bodyBytes_ = body_.size();
    body_ = QByteArray();  // held once, inside the request's bytes
    // A built request holds at least its request line, so empty bytes can only mean that
    // requestBytes() refused the input.
    if (out_.isEmpty()) {
        QTimer::singleShot(0, this, [this] {
            fail(ProtocolInvalidOperationError, QStringLiteral("A header of the request holds a line break"));
        });
        return;
    }

    QAbstractSocket* socket = nullptr;
    if (tls) {
        auto* ssl = new QSslSocket(this);
        ssl->setSslConfiguration(request().sslConfiguration());  // as Qt's client takes it: checks on
        // The answer is read only once the handshake (certificate and name checked) is done.
        connect(ssl, &QSslSocket::encrypted, this, &WholeRequestReply::onSocketReady);
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
    }
    socket_ = socket;
    // The TCP connection is up at this point in both cases. Plain http can write now; TLS waits
    // for encrypted, which comes after connected, so the option is set before the request is
    // written either way.
    connect(socket, &QAbstractSocket::connected, this, [this, tls] {
        // Every write leaves at once: the one write of the request, not
        // held for the acknowledgement of a segment before it.
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (!tls) onSocketReady();
    });
    connect(socket, &QAbstractSocket::bytesWritten, this, &WholeRequestReply::onBytesWritten);
    connect(socket, &QAbstractSocket::readyRead, this, &WholeRequestReply::onReadyRead);
    connect(socket, &QAbstractSocket::disconnected, this, &WholeRequestReply::onDisconnected);
    connect(socket, &QAbstractSocket::errorOccurred, this, &WholeRequestReply::onSocketError);
    const QString host = url.host();
    if (tls) {
        // The number given to port() is the fallback for a URL that names none: 443 here, 80 for
        // plain http.
        static_cast<QSslSocket*>(socket)->connectToHostEncrypted(host, quint16(url.port(443)));
    } else {
        socket->connectToHost(host, quint16(url.port(80)));
    }
}

// The socket is a child and is destroyed by the QObject base, after this class's members are gone.
// Closing it then can emit disconnected, which must no longer reach a slot of this object.
WholeRequestReply::~WholeRequestReply() {
    if (socket_) socket_->disconnect(this);
}

QByteArray WholeRequestReply::requestBytes(const QUrl& url) const {
    const QByteArray& verb = verb_;
    const QByteArray& body = body_;
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 address holds colons itself, so brackets keep it apart from the port added below.
    if (host.contains(':')) host = '[' + host + ']';
    const bool tls = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // A port is named only when it differs from the scheme's own: 443 is left out for https but
    // written for http.
    if (url.port() != -1 && url.port() != (tls ? 443 : 80)) host += ':' + QByteArray::number(url.port());
    if (hasLineBreak(verb) || verb.contains(' ') || hasLineBreak(target)) return {};

    QByteArray out;
    out.reserve(512 + body.size());
    out += verb + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    bool agent = false;
    bool cookie = false;
    for (const QByteArray& name : request().rawHeaderList()) {
        const QByteArray lower = name.toLower();
        // What this connection says of itself is written below.
        if (lower == "host" || lower == "content-length" || lower == "connection" || lower == "transfer-encoding") {
            continue;
        }
        const QByteArray value = request().rawHeader(name);
        if (hasLineBreak(name) || hasLineBreak(value)) return {};
        if (lower == "user-agent") agent = true;
        if (lower == "cookie") cookie = true;
        out += name + ": " + value + "\r\n";
    }
    // The cookies the back office set on earlier calls go with this one, as
    // Qt's client sends them with every other call.
    if (!cookie && cookies_ && request().attribute(QNetworkRequest::CookieLoadControlAttribute,
                                                   QNetworkRequest::Automatic) == QNetworkRequest::Automatic) {
        // Reached only when the request has no Cookie header of its own, so a header set by the
        // caller wins over the jar. Cookies a=1 and b=2 go out as one line, "Cookie: a=1; b=2".
        QByteArray line;
        for (const QNetworkCookie& c : cookies_->cookiesForUrl(url)) {
            if (!line.isEmpty()) line += "; ";
            line += c.toRawForm(QNetworkCookie::NameAndValueOnly);
        }
        if (hasLineBreak(line)) return {};
        if (!line.isEmpty()) out += "Cookie: " + line + "\r\n";
    }
    if (!agent) out += "User-Agent: Mozilla/5.0\r\n";  // what Qt's own client sends
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    out += body;
    return out;
}

// Until this moves stage_ on from connecting, parse() leaves whatever is in in_ untouched. out_ is
// kept after the write because onBytesWritten() measures progress against its size.
void WholeRequestReply::onSocketReady() {
    if (isFinished() || !socket_) return;
    stage_ = Stage::statusLine;
    socket_->write(out_);  // one write: headers and body together
}

void WholeRequestReply::onBytesWritten(qint64 bytes) {
    if (isFinished() || out_.isEmpty()) return;
    written_ += bytes;
    // Progress is told in body bytes, so the headers are taken off first. With 300 bytes of
    // headers and a body of 20000, 16384 bytes written report 16084; while the headers are still
    // leaving, the clamp holds the figure at 0.
    const qint64 headerBytes = out_.size() - bodyBytes_;
    emit uploadProgress(std::clamp<qint64>(written_ - headerBytes, 0, bodyBytes_), bodyBytes_);
    if (written_ >= out_.size()) {
        // Frees the request's memory and also marks it as sent: the empty out_ stops later calls
        // at the top, so requestSent is emitted once.
        out_.clear();
        emit requestSent();
    }
}

void WholeRequestReply::onReadyRead() {
    if (isFinished() || !socket_) return;
    in_ += socket_->readAll();
    parse();
}

// Bytes may still wait in the socket when it closes, so they are read and parsed before the close
// is judged. With a length of 100 and 60 bytes received, remaining_ is 40 and the reply fails;
// with no length, remaining_ is -1 and the close itself is the end.
void WholeRequestReply::onDisconnected() {
    if (isFinished()) return;
    if (socket_) in_ += socket_->readAll();
    if (!parse()) return;
    // Closed: an answer read up to the close is whole; any other is cut short.
    if (stage_ == Stage::body && remaining_ < 0) {
        complete();
    } else {
        fail(RemoteHostClosedError, QStringLiteral("Connection closed before the whole answer came"));
    }
}

void WholeRequestReply::onSocketError() {
    if (isFinished() || !socket_) return;
    // The request asks for "Connection: close", so the peer closing is the ordinary end of an
    // answer and not yet an error. onDisconnected() decides; when the disconnected signal follows,
    // the reply is already finished and that call returns.
    if (socket_->error() == QAbstractSocket::RemoteHostClosedError) {
        onDisconnected();
        return;
    }
    fail(replyErrorOf(socket_->error()), socket_->errorString());
}

// Works through in_ until it needs more bytes or the reply finishes, so an answer may arrive split
// at any byte. The chunked body "5\r\nhello\r\n0\r\n\r\n" goes chunkSize (5), chunkData (hello),
// chunkEnd (the empty rest of the line), chunkSize (0), trailers, and the last empty line
// completes it.
bool WholeRequestReply::parse() {
    while (!isFinished()) {
        if (stage_ == Stage::body || stage_ == Stage::chunkData) {
            if (in_.isEmpty()) return true;
            // Takes no more than the body or chunk still lacks, as the bytes after a chunk belong
            // to the next line. Without a length everything present is body.
            const qint64 take = remaining_ < 0 ? in_.size() : std::min<qint64>(remaining_, in_.size());
            takeBody(take);
            // Only an exact 0 means the body or chunk is full; -1 reads on until the close.
            if (remaining_ > 0 || remaining_ < 0) continue;
            if (stage_ == Stage::body) {
                complete();
                return false;
            }
            stage_ = Stage::chunkEnd;
            continue;
        }
        if (stage_ == Stage::connecting || stage_ == Stage::done) return true;
        const qsizetype end = in_.indexOf('\n');
        // An unfinished line stays in in_ for the next call. The limit keeps a peer that never
        // sends a line break from growing the buffer without end.
        if (end < 0) {
            if (in_.size() > kLongestLine) {
                fail(ProtocolFailure, QStringLiteral("The answer's line is too long"));
                return false;
            }
            return true;
        }
        QByteArray line = in_.left(end);
        in_.remove(0, end + 1);
        // The CR is optional here, so lines ended by a bare LF are read too.
        if (line.endsWith('\r')) line.chop(1);
        switch (stage_) {
        case Stage::statusLine: {
            // "HTTP/1.1 200 OK"
            const QList<QByteArray> parts = line.split(' ');
            bool ok = false;
            const int code = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
            if (!line.startsWith("HTTP/1.") || !ok || code < 100 || code > 999) {
                fail(ProtocolFailure, QStringLiteral("The answer is not HTTP"));
                return false;
            }
            status_ = code;
            // Drops the headers of an interim answer such as 100, which must not mix with those of
            // the final one.
            headers_.clear();
            // The reason is all that follows the second space, spaces included: in "HTTP/1.1 404
            // Not Found" that space is at 12 and the text from 13 is "Not Found". A line without a
            // second space gives an empty reason.
            const qsizetype reason = line.indexOf(' ', line.indexOf(' ') + 1);
            setAttribute(QNetworkRequest::HttpReasonPhraseAttribute,
                         reason < 0 ? QString() : QString::fromLatin1(line.mid(reason + 1)));
            stage_ = Stage::headers;
            break;
        }
        case Stage::headers:
            if (line.isEmpty()) {
                // This may finish the reply, by a bad length or an answer without a body; the
                // loop's condition then ends the parsing.
                headersDone();
            } else if (!parseHeaderLine(line)) {
                return false;
            }
            break;
        case Stage::chunkSize: {
            const qsizetype extension = line.indexOf(';');
            bool ok = false;
            // The size is hexadecimal and anything after a semicolon is ignored: "1a;x=y" gives
            // 26. A number too large for 64 bits fails the conversion and so the reply.
            const qint64 size = (extension < 0 ? line : line.left(extension)).trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                fail(ProtocolFailure, QStringLiteral("The answer's chunk size does not read"));
                return false;
            }
            if (size == 0) {
                stage_ = Stage::trailers;
            } else {
                remaining_ = size;
                stage_ = Stage::chunkData;
            }
            break;
        }
        case Stage::chunkEnd:
            if (!line.isEmpty()) {
                fail(ProtocolFailure, QStringLiteral("The answer's chunk is longer than it said"));
                return false;
            }
            stage_ = Stage::chunkSize;
            break;
        case Stage::trailers:
            // Trailer lines are read and dropped; the empty line after them ends the answer.
            if (line.isEmpty()) {
                complete();
                return false;
            }
            break;
        default: return true;
        }
    }
    return false;
}

bool WholeRequestReply::parseHeaderLine(const QByteArray& line) {
    const qsizetype colon = line.indexOf(':');
    // Refuses a line without a colon and one with an empty name. Only the first colon splits, so a
    // value may hold colons of its own.
    if (colon <= 0) {
        fail(ProtocolFailure, QStringLiteral("A header of the answer does not read"));
        return false;
    }
    headers_.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    return true;
}

// Publishes the answer's metadata and chooses how the body's end is found: by chunks, by a length,
// or by the close. Cookies go to the jar before metaDataChanged, so a slot that starts another
// request on that signal already finds them there.
void WholeRequestReply::headersDone() {
    if (status_ < 200) {  // "100 Continue" and the like: the answer follows
        stage_ = Stage::statusLine;
        return;
    }
    // A header sent twice reads as one, its values joined as Qt's client joins them.
    std::vector<std::pair<QByteArray, QByteArray>> joined;
    for (const auto& header : headers_) {
        const QByteArray& name = header.first;
        auto same = std::find_if(joined.begin(), joined.end(),
                                 [&name](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (same == joined.end()) {
            joined.push_back(header);
        } else {
            // Cookies are joined by a line break because their dates may contain a comma, and
            // parseCookies() splits on line breaks. A length of 5 sent twice becomes "5, 5", which
            // does not read as a number below and fails the reply.
            same->second += (name.compare("set-cookie", Qt::CaseInsensitive) == 0 ? "\n" : ", ") + header.second;
        }
    }
    for (const auto& [name, value] : joined) {
        // Kept for the calls that follow, as Qt's client keeps them.
        if (name.compare("set-cookie", Qt::CaseInsensitive) == 0 && cookies_ &&
            request().attribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Automatic) ==
                QNetworkRequest::Automatic) {
            cookies_->setCookiesFromUrl(QNetworkCookie::parseCookies(value), url());
        }
    }
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status_);
    chunked_ = false;
    announced_ = -1;
    for (const auto& [name, value] : joined) {
        setRawHeader(name, value);
        const QByteArray lower = name.toLower();
        if (lower == "transfer-encoding" && value.toLower().contains("chunked")) chunked_ = true;
        if (lower == "content-length") {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            if (!ok || length < 0) {
                fail(ProtocolFailure, QStringLiteral("The answer's length does not read"));
                return;
            }
            announced_ = length;
        }
        if (lower == "content-type") setHeader(QNetworkRequest::ContentTypeHeader, QString::fromLatin1(value));
    }
    emit metaDataChanged();
    // A slot of metaDataChanged may have aborted the reply; going on would overwrite the done
    // stage.
    if (isFinished()) return;
    const bool noBody = status_ == 204 || status_ == 304;
    if (chunked_ && !noBody) {
        // Chunks overrule a Content-Length, so progress reports an unknown total of -1.
        announced_ = -1;
        stage_ = Stage::chunkSize;
        return;
    }
    remaining_ = noBody ? 0 : announced_;
    stage_ = Stage::body;
    // An empty body must complete here: parse() waits for bytes before it looks at remaining_, and
    // none will come.
    if (remaining_ == 0) complete();
}

// Moves the first bytes of in_ to content_; the caller keeps the count within what in_ holds and
// what remaining_ allows. The counters are brought up to date before readyRead, whose slots may
// read or abort.
void WholeRequestReply::takeBody(qint64 bytes) {
    content_.append(in_.constData(), bytes);
    in_.remove(0, bytes);
    received_ += bytes;
    if (remaining_ > 0) remaining_ -= bytes;
    emit readyRead();
    if (!isFinished()) emit downloadProgress(received_, announced_);
}

void WholeRequestReply::complete() {
    if (isFinished()) return;
    stage_ = Stage::done;
    if (socket_) {
        // Disconnected first, since abort() on the socket can emit disconnected and would lead
        // back into onDisconnected().
        socket_->disconnect(this);
        socket_->abort();
    }
    if (status_ >= 400) {
        // As Qt's client does: an answer that refuses is an error of the
        // content (below 500) or of the server, its body still readable.
        const NetworkError code = status_ >= 500 ? UnknownServerError : UnknownContentError;
        setError(code, attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        emit errorOccurred(code);
    }
    setFinished(true);
    // The total is now known even for an answer without a length, so the last progress reads as
    // complete.
    emit downloadProgress(received_, received_);
    emit readChannelFinished();
    emit finished();
}

// The first outcome stands: a call on a finished reply does nothing, which also makes a late
// abort() harmless. Body bytes already in content_ are kept and can still be read.
void WholeRequestReply::fail(NetworkError code, const QString& text) {
    if (isFinished()) return;
    stage_ = Stage::done;
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
    }
    // No answer came whole: none is told, even when its status line did come.
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, QVariant());
    setError(code, text);
    emit errorOccurred(code);
    setFinished(true);
    emit finished();
}

void WholeRequestReply::abort() {
    fail(OperationCanceledError, QStringLiteral("Operation canceled"));
}

qint64 WholeRequestReply::bytesAvailable() const {
    // QIODevice may already have pulled bytes from readData() into its own buffer, so what is
    // unread is the sum of both.
    return (content_.size() - readAt_) + QNetworkReply::bytesAvailable();
}

qint64 WholeRequestReply::readData(char* data, qint64 maxSize) {
    const qint64 left = content_.size() - readAt_;
    // -1 tells the reader that the end is reached, 0 that more may come; the difference rests on
    // isFinished().
    if (left <= 0) return isFinished() ? -1 : 0;
    const qint64 n = std::min(left, maxSize);
    std::memcpy(data, content_.constData() + readAt_, std::size_t(n));
    readAt_ += n;
    // Reading moves an offset instead of shifting the array each time; the memory is let go once
    // all of it has been read.
    if (readAt_ == content_.size()) {
        content_.clear();
        readAt_ = 0;
    }
    return n;
}

}  // namespace zt_core
