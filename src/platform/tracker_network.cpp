/*
 * Sends the job tracker's requests through Qt's network classes, holding the caller in a wait that
 * the reply, a deadline or the user ends, and sorts the outcome into a TrackerReply. The login,
 * time-out and authorities are read separately, from a file and then the environment. Both parts
 * bring time-outs into the same range, from one second to what a timer holds.
 */
#include "platform/tracker_network.h"

#include "platform/dialog_runner.h"
#include "platform/outside_wait.h"
#include "platform/qt_text.h"

#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcessEnvironment>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTimer>

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace torvik {
namespace {

/// A timer counts milliseconds in an int, and the deadline runs a second past the transfer's own time-out.
constexpr std::int64_t longestTimeoutSeconds = std::numeric_limits<int>::max() / 1000 - 1;

// The floor of 1 matters because Qt takes a transfer time-out of 0 as none at all. At the ceiling
// of 2147482 seconds, one second more is 2147483000 ms, which still fits an int.
int heldTimeout(std::int64_t seconds) {
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 1, longestTimeoutSeconds));
}

// Multiplied in 64 bits and only then capped, so the product cannot overflow an int.
int milliseconds(std::int64_t seconds) {
    return static_cast<int>(std::min<std::int64_t>(seconds * 1000, std::numeric_limits<int>::max()));
}

/// A time-out in whole seconds, or nothing when the text gives none. One longer than a timer holds, even one of more
/// figures than 64 bits hold, is the longest that it holds.
std::optional<int> timeoutIn(const QString& text) {
    // " +45 " gives 45, while "", "0", "-5" and "1.5" give nothing, so the caller keeps the value
    // it had.
    QString figures = text.trimmed();
    if (figures.startsWith('+')) figures.remove(0, 1);
    if (figures.isEmpty() || !std::ranges::all_of(figures, [](QChar c) { return c >= '0' && c <= '9'; }) ||
        std::ranges::all_of(figures, [](QChar c) { return c == '0'; }))
        return std::nullopt;
    // Only digits are left here, so a failed conversion can only mean a number too large.
    bool read = false;
    const qlonglong seconds = figures.toLongLong(&read);
    return heldTimeout(read ? seconds : longestTimeoutSeconds);
}

/// Errors from the HTTP status itself: the reply came, and says no.
bool isStatusError(QNetworkReply::NetworkError error) {
    // Rests on the numeric order of Qt's enum: content errors, then protocol errors, which do not
    // count here, then server errors.
    return error == QNetworkReply::NoError ||
           (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError) ||
           error >= QNetworkReply::InternalServerError;
}

} // namespace

NetworkTrackerTransport::NetworkTrackerTransport(int timeoutSeconds, const QString& extraAuthoritiesFile)
    : network_(std::make_unique<QNetworkAccessManager>()), timeoutSeconds_(heldTimeout(timeoutSeconds)),
      authoritiesFile_(extraAuthoritiesFile) {}

// Defined here because the header only declares QNetworkAccessManager, and unique_ptr needs the
// whole type to delete it.
NetworkTrackerTransport::~NetworkTrackerTransport() = default;

// On a return that was not cancelled, either `failure` is empty and `status` is set, or `failure`
// says why and `status` is empty. A 404 that came whole is a status, not a failure.
TrackerReply NetworkTrackerTransport::send(const TrackerRequest& request) {
    QNetworkRequest outgoing(QUrl(toQString(request.url)));
    outgoing.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    if (!request.authorization.empty()) outgoing.setRawHeader("Authorization", request.authorization.c_str());
    outgoing.setTransferTimeout(milliseconds(timeoutSeconds_));
    if (!authoritiesFile_.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Added to a copy of the default configuration, so the system's authorities go on
        // counting.
        tls.addCaCertificates(authoritiesFile_);
        outgoing.setSslConfiguration(tls);
    }
    // The request's text is Windows-1252 and goes out as UTF-8: the byte 0xE9 is sent as 0xC3
    // 0xA9.
    const QByteArray body = toQString(request.body).toUtf8();
    std::unique_ptr<QNetworkReply> reply(
        network_->sendCustomRequest(outgoing, QByteArray::fromStdString(request.method), body));

    // The busy pointer shows for the first second; then the box of the wait, whose Cancel leaves it.
    const struct BusyWhileWaiting {
        BusyWhileWaiting() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
        // Qt stacks these cursors, so each one set must be restored once; the destructor does it
        // on the cancelled return too.
        ~BusyWhileWaiting() { QGuiApplication::restoreOverrideCursor(); }
        BusyWhileWaiting(const BusyWhileWaiting&) = delete;
        BusyWhileWaiting& operator=(const BusyWhileWaiting&) = delete;
    } busy;
    OutsideWait waiting("Job Tracker", "the job tracker to answer");
    QTimer deadline;
    deadline.setSingleShot(true);
    // With `deadline` as its context the connection ends when that timer is destroyed, which is
    // before `waiting`, so the lambda never reaches a wait that is gone.
    QObject::connect(reply.get(), &QNetworkReply::finished, &deadline, [&waiting] { waiting.end(); });
    // Aborting makes the reply emit `finished`, which ends the wait through the connection above.
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    // The transfer time-out starts anew whenever bytes arrive, so a slow trickle could go on
    // without end. This timer bounds the whole: 31 seconds for a time-out of 30.
    deadline.start(milliseconds(std::int64_t{timeoutSeconds_} + 1));
    // A reply that finished before the connection was made will not signal again.
    if (reply->isFinished()) waiting.end();
    const bool cancelled = !waiting.run();
    // A single-shot timer is inactive once it has fired, so this must be read before `stop()`,
    // which makes it inactive as well.
    const bool timedOut = !cancelled && !deadline.isActive();
    deadline.stop();
    if (cancelled) {
        reply->abort();
        TrackerReply result;
        result.cancelled = true;
        result.failure = "The wait was cancelled after " + OutsideWait::durationText(waiting.secondsWaited());
        return result;
    }

    TrackerReply result;
    // The raw bytes are kept for the length check below, since Content-Length does not count
    // decoded characters.
    const QByteArray bytes = reply->isOpen() ? reply->readAll() : QByteArray();
    result.body = fromQString(QString::fromUtf8(bytes));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    if (status.isValid()) result.status = status.toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // The user's own cancelling has returned already, so a cancelled operation here is a time-out.
    // It is tested first because a status may have come before the time ran out.
    if (timedOut || error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        result.failure = fmt::format("{}  The job tracker did not answer within {} seconds", static_cast<int>(error),
                                     timeoutSeconds_);
    } else if (!status.isValid() || !isStatusError(error)) {
        result.failure = fmt::format("{}  {}", static_cast<int>(error), fromQString(reply->errorString()));
    } else if (length.isValid() && length.toLongLong() != bytes.size()) {
        // With 500 bytes announced and 200 received, the failure names 200 of 500.
        result.failure =
            fmt::format("The job tracker's reply was cut off after {} of {} bytes", bytes.size(), length.toLongLong());
    }
    // A 200 that came with a cut-off body must not pass for an answer.
    if (!result.failure.empty()) result.status.reset();
    return result;
}

// The file is read first and the environment laid over it, so a variable wins over a line, and
// counts even when the file was refused.
TrackerConfiguration readTrackerConfiguration() {
    TrackerConfiguration configuration;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString path = environment.value("TORVIK_TRACKER_CONFIG");
    if (path.isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (!folder.isEmpty()) path = folder + "/torvik/tracker.conf";
    }
    const QFileInfo info(path);
    if (!path.isEmpty() && info.exists()) {
        const auto othersMayRead =
            QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        QFile file(path);
        // Mode 0600 passes and 0640 does not; execute bits are not looked at.
        if (info.permissions() & othersMayRead) {
            configuration.refusal = "The job tracker's login in " + path +
                                    " is not used: others may read it. Let only its owner read it (chmod 600).";
        } else if (!file.open(QIODevice::ReadOnly)) {
            configuration.refusal = "The job tracker's login in " + path + " cannot be read.";
        } else {
            for (const QByteArray& raw : file.readAll().split('\n')) {
                const QString line = QString::fromUtf8(raw).trimmed();
                // Split at the first "=", so "password=a=b" gives "a=b". Lines without one are
                // skipped, unknown keys are ignored, and of a repeated user, password or ca the
                // last counts.
                const qsizetype equals = line.indexOf('=');
                if (equals < 0) continue;
                const QString key = line.left(equals).trimmed().toLower();
                const QString value = line.mid(equals + 1).trimmed();
                if (key == "user") configuration.login.user = fromQString(value);
                if (key == "password") configuration.login.password = fromQString(value);
                if (key == "timeout")
                    configuration.timeoutSeconds = timeoutIn(value).value_or(configuration.timeoutSeconds);
                if (key == "ca") configuration.authoritiesFile = value;
            }
        }
    }
    // A variable that is set but empty still replaces the file's value, unlike the time-out, where
    // text that gives no time leaves it.
    if (environment.contains("TORVIK_TRACKER_USER"))
        configuration.login.user = fromQString(environment.value("TORVIK_TRACKER_USER"));
    if (environment.contains("TORVIK_TRACKER_PASSWORD"))
        configuration.login.password = fromQString(environment.value("TORVIK_TRACKER_PASSWORD"));
    configuration.timeoutSeconds =
        timeoutIn(environment.value("TORVIK_TRACKER_TIMEOUT")).value_or(configuration.timeoutSeconds);
    if (environment.contains("TORVIK_TRACKER_CA"))
        configuration.authoritiesFile = environment.value("TORVIK_TRACKER_CA");
    return configuration;
}

// Two hours ahead of UTC gives -120, five hours behind gives 300; summer time counts while it is
// in force.
int localTimeZoneBiasMinutes() {
    return -QDateTime::currentDateTime().offsetFromUtc() / 60;
}

} // namespace torvik
