#pragma once

#include "core/calc/Condensation.h"
#include "core/calc/InsulationFront.h"
#include "core/calc/InsulationSearch.h"

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace wallcalc
{

// What one insulation search is asked, on copies of the wall and the catalogues.
struct InsulationSearchJob final {
    QStringList lines;
    Catalogues catalogues;
    double target = 0;
    int variedLine = -1;
    std::optional<HeatingPrices> prices;
    bool overYears = false; // ranked by the cost with the years' heating (prices given)
    std::optional<MoistureRule> moisture;
};

struct InsulationSearchOutcome final {
    QStringList lines; // the wall searched
    double target = 0;
    int heatingYears = 0; // the years of the prices searched with; 0 without prices
    std::optional<InsulationSearch> search;
    // Every variant tried and the front, weighed as the search ranks; with `search` always.
    std::shared_ptr<const InsulationFront> front;
    QString error; // the wall failed: worded as the error box words it
};

// Runs the insulation search on a worker thread for the newest of many requests. Requests made in
// one burst of events make one search, once the events then queued have been handled; a request
// while a search runs is served when that one ends; only the newest request's outcome is handed on,
// so a result is only ever shown for the wall it was found for.
class InsulationSearchRunner final : public QObject
{
    Q_OBJECT
public:
    // What to do with the newest request when a search could start.
    enum class Step {
        Search,   // search `job`
        Answered, // nothing to search: the request is answered as it is (the caller showed why)
        Wait,     // not now (a hidden window): the request stays open until the next request()
    };
    using Prepare = std::function<Step(InsulationSearchJob &job)>;

    explicit InsulationSearchRunner(Prepare prepare, QObject *parent = nullptr);
    // Waits for a search still running: it reads only its own copies, but is not left behind.
    ~InsulationSearchRunner() override;

    // A new request: whatever was shown belongs to an older one.
    void request();
    // Whether the newest request is still to be answered.
    bool pending() const { return m_answered != m_request; }

signals:
    // The newest request's outcome.
    void finished(const wallcalc::InsulationSearchOutcome &outcome);

private:
    void start();
    void searchFinished();

    struct Result final {
        quint64 request = 0;
        InsulationSearchOutcome outcome;
    };

    Prepare m_prepare;
    quint64 m_request = 0;  // counts the requests
    quint64 m_answered = 0; // the request last answered
    QTimer m_coalesce;
    QFutureWatcher<Result> m_watcher;
};

} // namespace wallcalc
