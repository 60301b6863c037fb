#include "ui/app/ProgramClaim.h"

#include "core/io/DataFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

namespace wallcalc
{

namespace
{

const QByteArray kFrontRequest("front\n");

// How long a later start waits for an owner that holds the lock but does not listen yet
// (it is starting, or ending), and for one that does not take the connection.
constexpr int kAnswerWaitMs = 5000;
constexpr int kRetryPauseMs = 50;

} // namespace

ProgramClaim::ProgramClaim(DataFolderPlace dataFolder, QObject *parent)
    : QObject(parent)
    , m_dataFolder(std::move(dataFolder))
{
}

ProgramClaim::~ProgramClaim()
{
    // The server goes first: a start that finds the lock free finds no one listening either.
    delete m_server;
}

QString ProgramClaim::lockPath() const
{
    QString host = QSysInfo::machineHostName();
    host.replace(QLatin1Char('/'), QLatin1Char('_'));
    return m_dataFolder.folder + QStringLiteral("/.wallcalc-") + host + QStringLiteral(".lock");
}

ProgramClaim::Outcome ProgramClaim::claim()
{
    // Without a folder the windows report the error as they always have.
    if (!CreateDataFolder(m_dataFolder))
        return Outcome::Unclaimed;
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Stale only when its owner is dead: by age alone (30 s by default) a long run would lose
    // its claim wherever the file system does not also lock the file.
    m_lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(kAnswerWaitMs);
    for (;;) {
        if (m_lock->tryLock(0)) {
            listen();
            return Outcome::Claimed;
        }
        if (m_lock->error() != QLockFile::LockFailedError)
            break; // no lock file can be made here (read-only folder, ...)
        if (askForFront())
            return Outcome::HandedOver;
        if (deadline.hasExpired())
            break;
        QThread::msleep(kRetryPauseMs);
    }
    m_lock.reset();
    return Outcome::Unclaimed;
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
    if (!socket.waitForConnected(kAnswerWaitMs))
        return false;
    socket.write(kFrontRequest);
    if (!socket.waitForBytesWritten(kAnswerWaitMs))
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
