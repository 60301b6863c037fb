#pragma once

#include "core/io/DataFolder.h"
#include "core/io/FolderLock.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace wallcalc
{

// One program per data folder, also when computers share the folder. The first start claims
// the folder with its lock file (FolderLock), renews the claim while it runs and listens for
// later starts on its computer; a later start there asks the running program to bring its start
// window to the front and goes no further, and a start on another computer learns which
// computer holds the folder.
//
// A claim its holder left behind is taken over: on the same computer at once when the holder's
// process is gone, from another computer once it has gone unrenewed for FolderLock::kStaleAfter.
// A claim that cannot be made at all never stops a start.
class ProgramClaim final : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Claimed,       // this program holds the folder, renews its claim and hears later starts
        HandedOver,    // a program on this computer holds it and was asked to come to the front
        HeldElsewhere, // a program on another computer holds it (holderHost()): two editors of one
                       // catalogue would overwrite each other's saves, so this start must end
        Unclaimed,     // no folder, no lock file possible, or the holder here never answered: start anyway
    };
    Q_ENUM(Outcome)

    // How often the claim is renewed, and how long a later start waits for a holder on its own
    // computer that does not answer yet (starting, or ending). Tests shorten them.
    struct Timing final {
        std::chrono::milliseconds refresh = FolderLock::kRefreshEvery;
        std::chrono::milliseconds answerWait{5000};
    };

    explicit ProgramClaim(DataFolderPlace dataFolder, QObject *parent = nullptr);
    ProgramClaim(DataFolderPlace dataFolder, Timing timing, QObject *parent = nullptr);
    ~ProgramClaim() override;

    // Makes the data folder when it is missing, then claims it, hands over or finds it held
    // elsewhere. Waits at most twice the answer wait, for a holder on this computer that holds the
    // lock but does not listen yet.
    Outcome claim();

    // <data folder>/.wallcalc.lock
    QString lockPath() const;

    // After HeldElsewhere: the name of the computer whose program holds the folder.
    QString holderHost() const { return m_holderHost; }

    // After HeldElsewhere: what the user is told, naming the folder and that computer.
    QString heldElsewhereText() const;

signals:
    // A later start asked for the start window.
    void frontRequested();

private:
    void listen();
    void renew();
    void serve(QLocalSocket *socket);
    bool askForFront() const;
    QString serverName() const;

    DataFolderPlace m_dataFolder;
    Timing m_timing;
    std::unique_ptr<FolderLock> m_lock;
    QTimer m_refresh;
    QString m_holderHost;
    QLocalServer *m_server = nullptr;
};

} // namespace wallcalc
