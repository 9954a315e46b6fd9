// The steps of a game that Undo walks back and Redo forward again, and the
// file that keeps them for the next start.
#pragma once

#include "BL_KeptHistory.h"
#include "BL_Messages.h"
#include "BL_Mistake.h"
#include "BL_SecondPress.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QTimer;

namespace brenlow {

class TGameHistory final : public QObject {
public:
    // Shown gives the state on screen now; Failed is told, at most once per
    // run of failed writes, that the history is not kept.
    TGameHistory(std::function<TGridState()> Shown, std::function<void(TMessage)> Failed, QObject* Parent);

    // The steps kept back at most; older ones are dropped.
    static constexpr int Limit = 1000;

    [[nodiscard]] int UndoSteps() const { return static_cast<int>(FUndo.size()); }
    [[nodiscard]] int RedoSteps() const { return static_cast<int>(FRedo.size()); }

    // Before, the state an action changed, becomes the newest undo step;
    // what could be redone is gone.
    void Record(TGridState&& Before);
    // One step back (Undo) or forward (Redo): State is the one to show, and
    // the one shown now is kept for the other way; false when there is none.
    bool Undo(TGridState& State) { return TakeStep(FUndo, FRedo, State); }
    bool Redo(TGridState& State) { return TakeStep(FRedo, FUndo, State); }

    // The states of load Load, oldest first, then Now; Complete tells
    // whether the oldest is the one the load left (the history may have
    // dropped it).
    [[nodiscard]] std::vector<THistoryState> StatesOfLoad(int Load, const THistoryState& Now, bool& Complete) const;

    // Keeps the history in the file at Path from now on: what the file kept
    // of the last session goes under the present steps. Returns how many
    // loads the file held: the loads of this session come after them.
    int Keep(const QString& Path);
    // Writes the file now (nothing without Keep).
    void Save();
    // Whether the last write failed.
    [[nodiscard]] bool Failing() const { return FKeepFailed; }

private:
    bool TakeStep(std::deque<TGridState>& From, std::deque<TGridState>& To, TGridState& State);
    // A change: the file is written soon after it.
    void Changed();
    void DropOldest(std::deque<TGridState>& Steps);

    std::function<TGridState()> FShown;
    std::function<void(TMessage)> FFailed;
    std::deque<TGridState> FUndo, FRedo;
    bool FDropped = false;        // the oldest steps went to Limit
    QString FPath;                // where the history is kept; empty: nowhere
    QTimer* FKeepTimer = nullptr; // a write soon after a change
    bool FKeepFailed = false;     // the last write failed and said so
};

} // namespace brenlow
