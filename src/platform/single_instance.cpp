#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSysInfo>

namespace torvik {
namespace {

/// Several users and machines may share one home folder; each has a lock of their own in it.
QString lockPath(const QString& home) {
    const QString user = QSysInfo::machineHostName() + ':' + QDir::homePath();
    const QByteArray key = QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return home + "/.running-" + QString::fromLatin1(key);
}

} // namespace

SingleInstance::SingleInstance(const QString& home) : lock_(lockPath(home)) {
    QDir().mkpath(home);
    lock_.setStaleLockTime(0); // stale when its process is gone, never by age
    anotherIsRunning_ = !lock_.tryLock() && lock_.error() == QLockFile::LockFailedError;
}

} // namespace torvik
