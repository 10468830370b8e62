#pragma once

#include <cstdint>
#include <vector>

// One state of a CFSM and its (input, next state) pairs, scanned in the order added.
class CFSMState {
public:
    explicit CFSMState(int32_t stateID);
    ~CFSMState();
    CFSMState(const CFSMState&) = delete;
    CFSMState& operator=(const CFSMState&) = delete;

    int32_t GetStateID() const { return m_nStateID; }
    // No check for an input already present: the earlier pair keeps winning.
    void AddState(int32_t input, int32_t nextState);
    // Removes the first pair leading to nextState.
    void DeleteState(int32_t nextState);
    // Next state of the first pair with this input, or -1.
    int32_t GetOutput(int32_t input) const;

private:
    std::vector<int32_t> m_vecInputs;
    std::vector<int32_t> m_vecNextStates;  // same length as m_vecInputs
    const int32_t m_nStateID;
};
