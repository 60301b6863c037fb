#include "ui/app/ProgramClaim.h"

#include "core/io/DataFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace wallcalc
{

namespace
{

const QByteArray kFrontRequest("front\n");

constexpr int kRetryPauseMs = 50;

} // namespace

ProgramClaim::ProgramClaim(DataFolderPlace dataFolder, QObject *parent)
    : ProgramClaim(std::move(dataFolder), Timing(), parent)
{
}

ProgramClaim::ProgramClaim(DataFolderPlace dataFolder, Timing timing, QObject *parent)
    : QObject(parent)
    , m_dataFolder(std::move(dataFolder))
    , m_timing(timing)
{
    m_refresh.setInterval(m_timing.refresh);
    connect(&m_refresh, &QTimer::timeout, this, &ProgramClaim::renew);
}

ProgramClaim::~ProgramClaim()
{
    // The server goes first: a start that finds the lock free finds no one listening either.
    delete m_server;
    m_lock.reset();
}

QString ProgramClaim::lockPath() const
{
    return m_dataFolder.folder + QStringLiteral("/.wallcalc.lock");
}

ProgramClaim::Outcome ProgramClaim::claim()
{
    // Without a folder the windows report the error as they always have.
    if (!CreateDataFolder(m_dataFolder))
        return Outcome::Unclaimed;
    m_lock = std::make_unique<FolderLock>(lockPath());
    auto liveHolderHere = FolderLock::LiveHolderHere::Holds;
    QDeadlineTimer deadline(m_timing.answerWait);
    for (;;) {
        const FolderLock::Attempt attempt = m_lock->tryLock(liveHolderHere);
        if (attempt == FolderLock::Attempt::Taken) {
            listen();
            m_refresh.start();
            return Outcome::Claimed;
        }
        if (attempt == FolderLock::Attempt::Impossible)
            break; // no lock file can be made here (read-only folder, ...)
        const LockHolder &holder = m_lock->holder();
        // Unreadable: a claim being written this moment, or a damaged one that goes stale.
        if (holder.readable()) {
            if (holder.host != m_lock->host()) {
                m_holderHost = holder.host;
                m_lock.reset();
                return Outcome::HeldElsewhere;
            }
            if (askForFront()) {
                m_lock.reset();
                return Outcome::HandedOver;
            }
        }
        if (deadline.hasExpired()) {
            if (liveHolderHere == FolderLock::LiveHolderHere::MustRenew)
                break;
            // A holder here that never answers is this program only while it renews its claim;
            // else its process number is another program's now (it died, the computer restarted).
            liveHolderHere = FolderLock::LiveHolderHere::MustRenew;
            deadline.setRemainingTime(m_timing.answerWait);
            continue;
        }
        QThread::msleep(kRetryPauseMs);
    }
    m_lock.reset();
    return Outcome::Unclaimed;
}

QString ProgramClaim::heldElsewhereText() const
{
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(FolderLock::kStaleAfter).count();
    return tr("Папка данных \"%1\" занята программой на компьютере \"%2\". Закройте программу там и запустите "
              "эту снова. Если тот компьютер выключился, не закрыв программу, папка освободится через %n минут.",
              nullptr, static_cast<int>(minutes))
        .arg(QDir::toNativeSeparators(m_dataFolder.folder), m_holderHost);
}

void ProgramClaim::renew()
{
    if (m_lock->refresh())
        return;
    // Never taken back: the other computer's program may be editing already. This one's saves
    // still keep a catalogue changed meanwhile beside the file they write.
    m_refresh.stop();
    qWarning("wallcalc: the data folder was taken over by the program on %s while this computer did not renew "
             "its claim",
             qUtf8Printable(m_lock->holder().host));
}

void ProgramClaim::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A program that died left its socket behind; the lock says no one else listens there.
    QLocalServer::removeServer(serverName());
    if (!m_server->listen(serverName())) {
        // The claim stands; later starts only wait and then start beside this one.
        qWarning("wallcalc: later starts cannot reach this program: %s", qUtf8Printable(m_server->errorString()));
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

void ProgramClaim::serve(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const auto read = [this, socket] {
        while (socket->canReadLine()) {
            if (socket->readLine() == kFrontRequest)
                emit frontRequested();
        }
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    read(); // what arrived with the connection
}

bool ProgramClaim::askForFront() const
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    const int waitMs = static_cast<int>(m_timing.answerWait.count());
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(kFrontRequest);
    if (!socket.waitForBytesWritten(waitMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

QString ProgramClaim::serverName() const
{
    // One name per folder however it is spelt; short enough for a socket path.
    const QString folder = QFileInfo(m_dataFolder.folder).canonicalFilePath();
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("wallcalc-") + QString::fromLatin1(digest.left(32));
}

} // namespace wallcalc
