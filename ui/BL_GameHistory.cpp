/*
 * Keeps undo and redo as two deques of grid states, newest at the back, and mirrors them to a
 * file. Recording a state or walking a step restarts a single-shot timer, whose timeout saves both
 * deques together with the state on screen. Keep sets the path, without which nothing is written,
 * and puts the last session's states beneath the present ones, renumbering loads so that the two
 * sessions stay apart.
 */
#include "BL_GameHistory.h"

#include <QTimer>

#include <cstdio>
#include <iterator>
#include <map>

namespace brenlow {

TGameHistory::TGameHistory(std::function<TGridState()> Shown, std::function<void(TMessage)> Failed, QObject* Parent)
    : QObject(Parent), FShown(std::move(Shown)), FFailed(std::move(Failed))
{
    FKeepTimer = new QTimer(this);
    FKeepTimer->setSingleShot(true);
    // Each further change restarts the wait, so a quick run of steps ends in one write, 250 ms
    // after the last.
    FKeepTimer->setInterval(250);
    connect(FKeepTimer, &QTimer::timeout, this, &TGameHistory::Save);
}

void TGameHistory::DropOldest(std::deque<TGridState>& Steps)
{
    while (static_cast<int>(Steps.size()) > Limit) {
        Steps.pop_front();
        FDropped = true;
    }
}

void TGameHistory::Record(TGridState&& Before)
{
    FUndo.push_back(std::move(Before));
    DropOldest(FUndo);
    FRedo.clear();
    Changed();
}

bool TGameHistory::TakeStep(std::deque<TGridState>& From, std::deque<TGridState>& To, TGridState& State)
{
    if (From.empty())
        return false;
    // One state goes in as one comes out, so both deques together never grow here and Limit needs
    // no check.
    To.push_back(FShown());
    State = std::move(From.back());
    From.pop_back();
    Changed();
    return true;
}

std::vector<THistoryState> TGameHistory::StatesOfLoad(int Load, const THistoryState& Now, bool& Complete) const
{
    auto first = FUndo.end();
    while (first != FUndo.begin() && std::prev(first)->Load == Load)
        --first;
    std::vector<THistoryState> states;
    for (auto it = first; it != FUndo.end(); ++it)
        states.push_back({it->Cells, it->Candidates});
    states.push_back(Now);
    // An older state of another load proves this load's start is still held; otherwise that holds
    // only if nothing was ever dropped.
    Complete = first != FUndo.begin() || !FDropped;
    return states;
}

void TGameHistory::Changed()
{
    if (!FPath.isEmpty())
        FKeepTimer->start();
}

int TGameHistory::Keep(const QString& Path)
{
    FPath = Path;
    std::optional<TKeptHistory> kept = ReadHistoryFile(Path);
    if (!kept)
        return 0;
    // The kept loads, in their order, come before every load of this session.
    std::map<int, int> loads;
    // Numbers loads from 1 by first appearance: 4, 4, 7 become 1, 1, 2. The shift is then 2, and
    // this session's load 1 becomes 3.
    const auto renumber = [&loads](TGridState& State) {
        State.Load = loads.try_emplace(State.Load, static_cast<int>(loads.size()) + 1).first->second;
    };
    std::deque<TGridState> undo;
    for (TGridState& state : kept->Undo) {
        renumber(state);
        undo.push_back(std::move(state));
    }
    renumber(kept->Shown);
    const int shift = static_cast<int>(loads.size());
    // The grid as the last session left it is one undo step below the
    // present one, unless they are the same.
    if (!(kept->Shown == FShown()))
        undo.push_back(std::move(kept->Shown));
    FDropped = FDropped || kept->Dropped;
    for (TGridState& state : FUndo) {
        state.Load += shift;
        undo.push_back(std::move(state));
    }
    DropOldest(undo);
    FUndo = std::move(undo);
    FRedo.clear();
    return shift;
}

void TGameHistory::Save()
{
    // A direct call also cancels the pending write, which would only repeat this one.
    FKeepTimer->stop();
    if (FPath.isEmpty())
        return;
    const TKeptHistory history{{FUndo.begin(), FUndo.end()}, FShown(), {FRedo.begin(), FRedo.end()}, FDropped};
    QString why;
    const TKeepFault fault = WriteHistoryFile(FPath, history, why);
    if (fault != TKeepFault::None && !FKeepFailed) { // said once, until a write succeeds again
        std::fprintf(stderr, "brenlow: cannot keep the history: %s\n", why.toLocal8Bit().constData());
        FFailed(fault == TKeepFault::DiskFull       ? TMessage::CannotKeepGameDiskFull
                : fault == TKeepFault::NoPermission ? TMessage::CannotKeepGameNoPermission
                                                    : TMessage::CannotKeepGame);
    }
    FKeepFailed = fault != TKeepFault::None;
}

} // namespace brenlow
