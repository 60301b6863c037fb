#include "core/io/FolderLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>
#include <QThread>

#include <optional>

namespace wallcalc
{

namespace
{

constexpr qint64 kStaleAfterMs = std::chrono::milliseconds(FolderLock::kStaleAfter).count();
// Far more than a lock file holds: a file this long is someone else's.
constexpr qint64 kMostRead = 4096;

// The lock file's holder, or nothing when there is no file (released, or being taken over).
std::optional<LockHolder> ReadHolder(const QString &path)
{
    QFile file(path);
    LockHolder holder;
    if (!file.open(QIODevice::ReadOnly)) {
        QFileInfo info(path);
        if (!info.exists())
            return std::nullopt;
        holder.refreshed = info.lastModified(); // there, but unreadable: judged by its age
        return holder;
    }
    // Read from the open file: on a network share opening it fetches its time anew.
    holder.refreshed = file.fileTime(QFileDevice::FileModificationTime);
    // Only a whole file counts: one still being written is judged by its age.
    const QList<QByteArray> lines = file.read(kMostRead).split('\n');
    if (lines.size() != 4 || !lines[3].isEmpty())
        return holder;
    bool isNumber = false;
    const qint64 pid = lines[0].toLongLong(&isNumber);
    if (!isNumber || pid <= 0 || lines[1].isEmpty())
        return holder;
    holder.pid = pid;
    holder.host = QString::fromUtf8(lines[1]);
    holder.program = QString::fromUtf8(lines[2]);
    return holder;
}

QByteArray ReadContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kMostRead) : QByteArray();
}

// Removes the file, or finds it gone. Windows refuses to remove a file while another start has it
// open to read it, which takes a moment: it is tried again for up to half a second.
void RemoveFile(const QString &path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (QFile::remove(path) || !QFileInfo::exists(path))
            return;
        QThread::msleep(5);
    }
}

QString ProgramName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace

FolderLock::FolderLock(QString path, QString host, Clock clock)
    : m_path(std::move(path))
    , m_host(std::move(host))
    , m_clock(std::move(clock))
{
}

FolderLock::~FolderLock()
{
    unlock();
}

QString FolderLock::DefaultHost()
{
    return QSysInfo::machineHostName();
}

FolderLock::Made FolderLock::make()
{
    const QByteArray content = QByteArray::number(QCoreApplication::applicationPid()) + '\n' + m_host.toUtf8() + '\n' +
                               ProgramName().toUtf8() + '\n';
    // Twice: a file that was there when making it failed may be gone when looked at.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QFile file(m_path);
        // Made exclusively (O_EXCL, CREATE_NEW): of two starts at once only one makes it.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const bool written = file.write(content) == content.size() && file.flush() &&
                                 file.setFileTime(m_clock(), QFileDevice::FileModificationTime);
            file.close();
            if (!written || file.error() != QFileDevice::NoError) {
                file.remove();
                return Made::Impossible;
            }
            m_content = content;
            m_locked = true;
            return Made::Made;
        }
        const QFileInfo info(m_path);
        if (info.isFile())
            return Made::Exists;
        if (info.exists())
            return Made::Impossible; // a folder or something else in the way
    }
    return Made::Impossible;
}

bool FolderLock::isStale(const LockHolder &holder, LiveHolderHere liveHolderHere) const
{
    if (holder.readable() && holder.host == m_host) {
        if (!ProcessRuns(holder.pid))
            return true;
        if (liveHolderHere == LiveHolderHere::Holds)
            return false;
    }
    // A time ahead of this computer's clock is not old: its holder may be alive.
    return holder.refreshed.isValid() && holder.refreshed.msecsTo(m_clock()) > kStaleAfterMs;
}

void FolderLock::takeOver(LiveHolderHere liveHolderHere)
{
    const QString takeoverPath = m_path + QStringLiteral(".takeover");
    QFile takeover(takeoverPath);
    if (!takeover.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // Another start is taking over. One that died there left its file, which goes once it
        // is as old as a stale claim.
        const QFileInfo info(takeoverPath);
        if (info.isFile() && info.lastModified().msecsTo(m_clock()) > kStaleAfterMs)
            QFile::remove(takeoverPath);
        return;
    }
    takeover.setFileTime(m_clock(), QFileDevice::FileModificationTime);
    takeover.close();
    const auto done = qScopeGuard([&takeoverPath] { RemoveFile(takeoverPath); });
    // Judged again now that no one else removes it: a claim made since the first look stays.
    const std::optional<LockHolder> holder = ReadHolder(m_path);
    if (holder && isStale(*holder, liveHolderHere))
        RemoveFile(m_path);
}

FolderLock::Attempt FolderLock::tryLock(LiveHolderHere liveHolderHere)
{
    if (m_locked)
        return Attempt::Taken;
    m_holder = LockHolder();
    // A claim released or taken over between the steps is looked at again, a few times at most.
    for (int round = 0; round < 3; ++round) {
        switch (make()) {
        case Made::Made:
            return Attempt::Taken;
        case Made::Impossible:
            return Attempt::Impossible;
        case Made::Exists:
            break;
        }
        const std::optional<LockHolder> holder = ReadHolder(m_path);
        if (!holder)
            continue;
        m_holder = *holder;
        if (!isStale(m_holder, liveHolderHere))
            return Attempt::Held;
        takeOver(liveHolderHere);
    }
    return Attempt::Held;
}

bool FolderLock::refresh()
{
    if (!m_locked)
        return false;
    // The file names another holder now: the claim is lost, and the other's claim stands.
    const auto lose = [this] {
        m_locked = false;
        if (const std::optional<LockHolder> holder = ReadHolder(m_path))
            m_holder = *holder;
        return false;
    };
    {
        QFile file(m_path);
        if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
            if (file.read(kMostRead) != m_content) {
                file.close();
                return lose();
            }
            // A failure here is tried again at the next renewal.
            file.setFileTime(m_clock(), QFileDevice::FileModificationTime);
            return true;
        }
    }
    // Gone (removed by hand): made again, unless another start was quicker. A folder out of
    // reach for now keeps the claim as it stands.
    const Made made = make();
    m_locked = true;
    if (made == Made::Exists && ReadContent(m_path) != m_content)
        return lose();
    return true;
}

void FolderLock::unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    if (ReadContent(m_path) == m_content)
        RemoveFile(m_path);
}

} // namespace wallcalc
