/*
 * Looks up the next state for an input in two parallel vectors, where one index in both makes a
 * pair.
 */
#include "core/FSMState.h"

CFSMState::CFSMState(int32_t stateID) : m_nStateID(stateID) {}

CFSMState::~CFSMState() {
    m_vecInputs.clear();
    m_vecNextStates.clear();
}

void CFSMState::AddState(int32_t input, int32_t nextState) {
    m_vecInputs.push_back(input);
    m_vecNextStates.push_back(nextState);
}

void CFSMState::DeleteState(int32_t nextState) {
    for (std::size_t i = 0; i < m_vecNextStates.size(); ++i) {
        if (m_vecNextStates[i] == nextState) {
            // Both vectors lose the same index, or every later input would be matched with the
            // wrong next state.
            m_vecInputs.erase(m_vecInputs.begin() + static_cast<std::ptrdiff_t>(i));
            m_vecNextStates.erase(m_vecNextStates.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

int32_t CFSMState::GetOutput(int32_t input) const {
    for (std::size_t i = 0; i < m_vecInputs.size(); ++i) {
        // With pairs (5, 1) and (5, 2), input 5 gives 1.
        if (m_vecInputs[i] == input) return m_vecNextStates[i];
    }
    return -1;
}
