/*
 * Runs a Python service as a child process and talks to it over HTTPS. Construction and restart
 * both go through start, which waits for the service to print its port; url and the calls built on
 * it need that port. The temporary folder lasts as long as the object, so a restarted service is
 * given the same one.
 */
#pragma once

#include "platform/qt_text.h"
#include "platform/tracker_network.h"
#include "support/source_folder.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace torvik {

/// The test service of tests/support on a port of its own, with a certificate authority of its own.
class TrackerTestService {
public:
    explicit TrackerTestService(const QString& name = "tracker", const QString& token = {}) {
        // The service's name must stay fifth in this list, as name() reads it back by index 4.
        arguments_ = QStringList{toQString(sourceFolder() + "/tests/support/tracker_service.py"),
                                 "--folder",
                                 folder_.path(),
                                 "--name",
                                 name,
                                 "--user",
                                 "ann:s3cret",
                                 "--lifetime",
                                 "120"};
        if (!token.isEmpty()) arguments_ << "--token" << token;
        start(arguments_);
    }
    ~TrackerTestService() { stop(); }

    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        // The end of its input tells the service to finish; if it still runs after five seconds,
        // it is killed.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    /// As when its computer goes down: open connections break off.
    void kill() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    /// On the same port, with the same certificate and a memory as empty as a new one's.
    void restart() {
        stop();
        // The old port is read here before start sets it to 0. Adding to a copy keeps a second
        // restart from passing the option twice.
        start(QStringList(arguments_) << "--port" << QString::number(port_));
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
    QString authority() const { return folder_.path() + "/" + name() + "-ca.pem"; }
    QString name() const { return arguments_.at(4); }

    /// The service's own paths, which need no token.
    std::string control(const std::string& json) { return call("POST", "_control", json); }
    std::string log() { return call("GET", "_log"); }
    std::string stored() { return call("GET", "_stored"); }

private:
    std::string call(const std::string& method, const std::string& path, const std::string& body = {}) {
        NetworkTrackerTransport transport(10, authority());
        return transport.send({method, url() + path, "", body}).body;
    }

    void start(const QStringList& arguments) {
        // Zero stands for no port yet, and is how the check at the end tells a failed start.
        port_ = 0;
        // The service's errors go to the test's own error output, which leaves the channel read
        // below to its standard output.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start("/usr/bin/python3", arguments);
        while (process_.waitForReadyRead(30000) || process_.state() == QProcess::Running) {
            // Other lines are passed over until the port comes: "PORT 8443" gives 8443.
            const QString line = QString::fromUtf8(process_.readLine()).trimmed();
            if (line.startsWith("PORT ")) {
                port_ = line.mid(5).toInt();
                break;
            }
            if (!process_.canReadLine() && !process_.waitForReadyRead(30000)) break;
        }
        if (port_ == 0) ADD_FAILURE() << "the test service did not start";
    }

    QTemporaryDir folder_;
    QStringList arguments_;
    QProcess process_;
    int port_ = 0;
};

} // namespace torvik
