#include "core/FSM.h"

#include <algorithm>

CFSM::CFSM(int32_t startState) : m_nCurrentState(startState) {}

CFSM::~CFSM() {
    for (CFSMState* record : m_vecStates) delete record;
    m_vecStates.clear();
}

CFSMState* CFSM::GetState(int32_t stateID) const {
    for (CFSMState* record : m_vecStates) {
        if (record->GetStateID() == stateID) return record;
    }
    return nullptr;
}

void CFSM::SetState(int32_t state, int32_t input, int32_t nextState) {
    CFSMState* record = GetState(state);
    if (record == nullptr) {
        record = new CFSMState(state);
        m_vecStates.push_back(record);
    }
    record->AddState(input, nextState);
}

void CFSM::AddState(CFSMState* record) {
    // A null entry would crash every lookup, a second copy would be deleted twice.
    if (record == nullptr) return;
    if (std::find(m_vecStates.begin(), m_vecStates.end(), record) != m_vecStates.end()) return;
    m_vecStates.push_back(record);
}

void CFSM::DeleteState(int32_t stateID) {
    auto keep = std::stable_partition(m_vecStates.begin(), m_vecStates.end(),
                                      [stateID](const CFSMState* r) { return r->GetStateID() != stateID; });
    for (auto it = keep; it != m_vecStates.end(); ++it) delete *it;
    m_vecStates.erase(keep, m_vecStates.end());
}

int32_t CFSM::GetStateOutput(int32_t input) {
    const CFSMState* record = GetState(m_nCurrentState);
    m_nCurrentState = record ? record->GetOutput(input) : 0;
    return m_nCurrentState;
}
