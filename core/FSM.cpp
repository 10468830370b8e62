/*
 * Steps a table of states: the current state's record turns an input into the next state, which
 * becomes the current one. SetState and AddState fill the table, whose records the machine owns.
 */
#include "core/FSM.h"

#include <algorithm>

CFSM::CFSM(int32_t startState) : m_nCurrentState(startState) {}

CFSMState* CFSM::GetState(int32_t stateID) const {
    for (const auto& record : m_vecStates) {
        if (record->GetStateID() == stateID) return record.get();
    }
    return nullptr;
}

void CFSM::SetState(int32_t state, int32_t input, int32_t nextState) {
    CFSMState* record = GetState(state);
    if (record == nullptr) {
        m_vecStates.push_back(std::make_unique<CFSMState>(state));
        record = m_vecStates.back().get();
    }
    record->AddState(input, nextState);
}

void CFSM::AddState(CFSMState* record) {
    // A null entry would crash every lookup, a second copy would be deleted twice.
    if (record == nullptr) return;
    const auto held = [record](const std::unique_ptr<CFSMState>& r) { return r.get() == record; };
    if (std::any_of(m_vecStates.begin(), m_vecStates.end(), held)) return;
    m_vecStates.emplace_back(record);
}

void CFSM::DeleteState(int32_t stateID) {
    m_vecStates.erase(
        std::remove_if(m_vecStates.begin(), m_vecStates.end(),
                       [stateID](const std::unique_ptr<CFSMState>& r) { return r->GetStateID() == stateID; }),
        m_vecStates.end());
}

int32_t CFSM::GetStateOutput(int32_t input) {
    const CFSMState* record = GetState(m_nCurrentState);
    // If state 1 has the pair (5, 2), input 5 moves to 2. An unlisted input stores -1; with no
    // record for -1, the following step gives 0, whatever its input.
    m_nCurrentState = record ? record->GetOutput(input) : 0;
    return m_nCurrentState;
}
