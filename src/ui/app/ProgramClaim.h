#pragma once

#include "core/io/DataFolder.h"

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace wallcalc
{

// One program per data folder on a computer. The first start claims the folder with a lock
// file and listens for later starts; a later start asks the running program to bring its
// start window to the front and goes no further.
//
// The lock file is named for the computer, so a folder shared by several computers blocks
// none of the others. Only a dead owner leaves a stale lock, and that lock is taken over at
// once; a claim that cannot be made at all never stops a start.
class ProgramClaim final : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Claimed,    // this program holds the folder and hears later starts
        HandedOver, // a running program holds it and was asked to come to the front
        Unclaimed,  // no folder, no lock file possible, or the owner never answered: start anyway
    };
    Q_ENUM(Outcome)

    explicit ProgramClaim(DataFolderPlace dataFolder, QObject *parent = nullptr);
    ~ProgramClaim() override;

    // Makes the data folder when it is missing, then claims it or hands over. Waits at most
    // a few seconds, for an owner that holds the lock but does not listen yet.
    Outcome claim();

    // <data folder>/.wallcalc-<host name>.lock
    QString lockPath() const;

signals:
    // A later start asked for the start window.
    void frontRequested();

private:
    void listen();
    void serve(QLocalSocket *socket);
    bool askForFront() const;
    QString serverName() const;

    DataFolderPlace m_dataFolder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace wallcalc
