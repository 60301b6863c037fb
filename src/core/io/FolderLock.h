#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>

namespace wallcalc
{

// Who holds a folder lock, as its file says.
struct LockHolder final {
    qint64 pid = 0;
    QString host;        // the computer's name; empty when the file could not be read
    QString program;     // the holder's executable file name
    QDateTime refreshed; // the file's modification time: when its holder last renewed it
    bool readable() const { return pid > 0 && !host.isEmpty(); }
};

// A claim on a folder that holds across the computers sharing it (a network share): one lock
// file, made exclusively, that names the process, computer and program holding it:
//     <pid>\n<host name>\n<program>\n
// The holder renews the file's modification time while it runs (refresh()). A claim whose
// holder cannot renew it any more is taken over:
// - on this computer at once, when the process it names is gone;
// - from another computer, or when the file cannot be read, once it has gone unrenewed for
//   longer than kStaleAfter. The computers' clocks must agree to well within that time.
// A stale claim is removed only by the start that holds the take-over file beside it
// (<lock>.takeover, also made exclusively) and has judged the claim stale again, so two starts
// at once never both take the folder.
class FolderLock final
{
public:
    using Clock = std::function<QDateTime()>;

    // Renewed every kRefreshEvery by the holder, stale after kStaleAfter without renewal: three
    // renewals in a row may go missing (a busy network, a slow file server) before anyone can
    // take over.
    static constexpr std::chrono::seconds kRefreshEvery{30};
    static constexpr std::chrono::seconds kStaleAfter{120};

    // How a claim made on this computer by a running process is judged.
    enum class LiveHolderHere {
        Holds,    // it holds however old its file is
        MustRenew // it holds only while it renews: it did not answer, so its process number may
                  // now be another program's (the holder died, the computer started again)
    };

    enum class Attempt {
        Taken,     // this lock holds the folder now
        Held,      // someone holds it: holder() says who
        Impossible // no lock file can be made there (no folder, a read-only one, a folder in the way)
    };

    // `host` is this computer's name, `clock` the time now (both for tests).
    explicit FolderLock(QString path, QString host = DefaultHost(), Clock clock = &QDateTime::currentDateTimeUtc);
    // Releases the claim.
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Makes the lock file, or takes over a stale claim. Does not wait.
    Attempt tryLock(LiveHolderHere liveHolderHere = LiveHolderHere::Holds);

    // The holder the last tryLock found; empty fields where it found none or could not read it.
    const LockHolder &holder() const { return m_holder; }

    bool isLocked() const { return m_locked; }

    // The holder's renewal: the file's time set to now. A file removed by hand is made again.
    // False when the claim is lost: the file names another holder now (this computer was
    // unreachable for longer than kStaleAfter and another took the folder over), which is never
    // overwritten.
    bool refresh();

    // Removes the lock file if it is still this lock's.
    void unlock();

    QString path() const { return m_path; }
    QString host() const { return m_host; }

    // QSysInfo::machineHostName()
    static QString DefaultHost();

private:
    enum class Made { Made, Exists, Impossible };
    Made make();
    bool isStale(const LockHolder &holder, LiveHolderHere liveHolderHere) const;
    void takeOver(LiveHolderHere liveHolderHere);

    QString m_path;
    QString m_host;
    Clock m_clock;
    QByteArray m_content; // what this lock wrote; the claim is ours while the file says it
    LockHolder m_holder;
    bool m_locked = false;
};

// Whether a process of this number runs on this computer (FolderLock_linux.cpp,
// FolderLock_windows.cpp).
bool ProcessRuns(qint64 pid);

} // namespace wallcalc
