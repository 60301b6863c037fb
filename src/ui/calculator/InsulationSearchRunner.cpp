#include "ui/calculator/InsulationSearchRunner.h"

#include "core/model/Errors.h"

#include <QtConcurrent/QtConcurrentRun>

namespace wallcalc
{

InsulationSearchRunner::InsulationSearchRunner(Prepare prepare, QObject *parent)
    : QObject(parent)
    , m_prepare(std::move(prepare))
{
    m_coalesce.setSingleShot(true);
    m_coalesce.setInterval(0);
    connect(&m_coalesce, &QTimer::timeout, this, [this] { start(); });
    connect(&m_watcher, &QFutureWatcher<Result>::finished, this, [this] { searchFinished(); });
}

InsulationSearchRunner::~InsulationSearchRunner()
{
    m_watcher.waitForFinished();
}

void InsulationSearchRunner::request()
{
    ++m_request;
    m_coalesce.start();
}

void InsulationSearchRunner::start()
{
    // A search still running is followed by the next one when it ends.
    if (m_watcher.isRunning())
        return;
    InsulationSearchJob job;
    switch (m_prepare(job)) {
    case Step::Wait:
        return;
    case Step::Answered:
        m_answered = m_request;
        return;
    case Step::Search:
        break;
    }
    m_watcher.setFuture(QtConcurrent::run([request = m_request, job = std::move(job)] {
        Result result;
        result.request = request;
        InsulationSearchOutcome &outcome = result.outcome;
        outcome.lines = job.lines;
        outcome.target = job.target;
        outcome.heatingYears = job.prices ? job.prices->years : 0;
        try {
            // Ranked by the cost with the years' heating, or the cheapest to build with those
            // figures beside it.
            InsulationSearch search =
                SearchInsulation(job.lines, job.catalogues, job.target, job.variedLine,
                                 job.overYears ? &*job.prices : nullptr, job.moisture ? &*job.moisture : nullptr);
            // The chart's variants, weighed alike: a catalogue of thousands costs a few tens of ms.
            auto front = std::make_shared<InsulationFront>(
                FindInsulationFront(job.lines, job.catalogues, job.target, job.variedLine,
                                    job.overYears ? &*job.prices : nullptr, job.moisture ? &*job.moisture : nullptr));
            if (job.prices && !job.overYears) {
                AddHeating(search, *job.prices);
                AddHeating(*front, *job.prices);
            }
            outcome.search = std::move(search);
            outcome.front = std::move(front);
        } catch (...) {
            outcome.error = MessageText(CurrentErrorMessage());
        }
        return result;
    }));
}

void InsulationSearchRunner::searchFinished()
{
    const Result result = m_watcher.result();
    if (result.request != m_request) {
        // Out of date: the newest request is searched now unless its turn is still to come.
        if (!m_coalesce.isActive())
            start();
        return;
    }
    m_answered = result.request;
    emit finished(result.outcome);
}

} // namespace wallcalc
