#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace torvik {
namespace {

/// Several users and machines may share one home folder; each has a lock of their own in it.
QString lockPath(const QString& home) {
    const QString user = QSysInfo::machineHostName() + ':' + QDir::homePath();
    const QByteArray key = QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return home + "/.running-" + QString::fromLatin1(key);
}

/// Who holds the lock, in the form that earlier versions wrote and read.
QByteArray holder() {
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
           QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

} // namespace

/// The system lets go of the lock when its process ends however it ends, so a lock left behind is never in the way.
/// It is not data and is not synced: after a power cut there is simply no lock.
SingleInstance::SingleInstance(const QString& home) {
    QDir().mkpath(home);
    const QByteArray path = QFile::encodeName(lockPath(home));
    const int file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return; // no lock can be had here, and none can be held by another
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        anotherIsRunning_ = errno == EWOULDBLOCK;
        ::close(file);
        return;
    }
    lock_ = file;
    // Who holds it is only for a person looking, or an earlier version; the lock holds without it.
    const QByteArray text = holder();
    [[maybe_unused]] const bool told =
        ::ftruncate(lock_, 0) == 0 && ::write(lock_, text.constData(), text.size()) == text.size();
}

SingleInstance::~SingleInstance() {
    if (lock_ >= 0) ::close(lock_);
}

} // namespace torvik
