#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/FSMState.h"

// Table-driven state machine stepped once a frame by enemies. The numbers mean
// nothing here: -1 is "no transition" and 0 is where a lost machine restarts.
class CFSM {
public:
    explicit CFSM(int32_t startState);
    ~CFSM() = default;
    CFSM(const CFSM&) = delete;
    CFSM& operator=(const CFSM&) = delete;

    // First record with this id, or null; the machine keeps ownership.
    CFSMState* GetState(int32_t stateID) const;
    // Adds (state, input) -> nextState, creating the state's record when needed.
    void SetState(int32_t state, int32_t input, int32_t nextState);
    // Takes ownership of the record. A null record, or one already held, is ignored.
    void AddState(CFSMState* record);
    // Removes and deletes every record with this id.
    void DeleteState(int32_t stateID);
    // One step; returns the new current state.
    int32_t GetStateOutput(int32_t input);
    void SetCurrentState(int32_t stateID) { m_nCurrentState = stateID; }

private:
    std::vector<std::unique_ptr<CFSMState>> m_vecStates;
    int32_t m_nCurrentState;
};
