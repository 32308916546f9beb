#include "platform/local_processes.h"

#include "platform/qt_text.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/types.h>

namespace torvik {

std::string LocalProcesses::computerName() const {
    return fromQString(QSysInfo::machineHostName());
}

std::int64_t LocalProcesses::ownId() const {
    return QCoreApplication::applicationPid();
}

bool LocalProcesses::runs(std::int64_t id) const {
    if (id <= 0 || id > std::numeric_limits<pid_t>::max()) return true;
    // A process of another user that cannot be signalled still runs.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

} // namespace torvik
