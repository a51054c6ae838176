/*
 * Keeps NextPos equal to the front of the remaining path, while points are left.
 */
#include "Game/Behaviour/Move/MoveAction.h"

#include "Game/Unit/FighterUnit.h"

namespace Game {

void MoveAction::OnStart() {
    Game::FighterBehaviourData* data = BehaviourData();
    if (!data) return;
    if (!m_pathStarted) {
        m_pathStarted = true;
        if (!data->MovePosList.empty()) data->MovePosList.erase(data->MovePosList.begin());
        // A path of its spawn point alone ends where the monster stands.
        if (data->MovePosList.empty() && data->Fighter) data->NextPos = data->Fighter->Pos();
    }
    SetNextPos();
}

void MoveAction::SetNextPos() {
    Game::FighterBehaviourData* data = BehaviourData();
    if (data && !data->MovePosList.empty()) data->NextPos = data->MovePosList.front();
}

void MoveAction::ResetDestination() {
    Game::FighterBehaviourData* data = BehaviourData();
    FighterUnit* fighter = Fighter();
    if (!data || !fighter) return;
    // Moves by the remaining difference, so no overshoot carries over. This must precede
    // SetNextPos, which overwrites NextPos: with A, B left it lands on A, drops it and aims at B.
    // After the last point NextPos stays put.
    fighter->Move(data->NextPos - fighter->Pos());
    if (!data->MovePosList.empty()) data->MovePosList.erase(data->MovePosList.begin());
    SetNextPos();
}

}  // namespace Game
