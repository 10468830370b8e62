/*
 * Pins down the transition rules of the state machine. A state record keeps pairs of input and
 * output in order, and the machine moves to the output that its current state's record gives. Two
 * fallbacks drive many of the cases: an input without a pair gives -1, and a current state without
 * a record steps to 0 whatever the input. The machine owns the records handed to it, even one that
 * its lookup does not find.
 */
#include <gtest/gtest.h>

#include "core/FSM.h"
#include "core/FSMState.h"

namespace {

TEST(FSMStateTest, FirstPairForAnInputWinsAndMissingInputGivesMinusOne) {
    CFSMState empty(4);
    EXPECT_EQ(empty.GetStateID(), 4);
    EXPECT_EQ(empty.GetOutput(0), -1);

    CFSMState state(1);
    state.AddState(2, 10);
    state.AddState(2, 20);
    state.AddState(3, 30);
    EXPECT_EQ(state.GetOutput(2), 10);
    EXPECT_EQ(state.GetOutput(3), 30);
    EXPECT_EQ(state.GetOutput(9), -1);
}

TEST(FSMStateTest, DeleteStateRemovesOnlyTheFirstPairLeadingThere) {
    CFSMState state(1);
    // AddState takes the input first and the output second, while DeleteState matches on the
    // output: 5 fits inputs 1 and 2, and only the earlier pair goes.
    state.AddState(1, 5);
    state.AddState(2, 5);
    state.AddState(3, 6);

    state.DeleteState(99);  // no pair leads to 99
    EXPECT_EQ(state.GetOutput(1), 5);

    state.DeleteState(5);
    EXPECT_EQ(state.GetOutput(1), -1);
    EXPECT_EQ(state.GetOutput(2), 5);  // the later pair moved up, intact
    EXPECT_EQ(state.GetOutput(3), 6);
}

TEST(FSMTest, StartStateWithoutRecordStepsToZero) {
    CFSM fsm(3);
    fsm.SetState(0, 5, 7);
    EXPECT_EQ(fsm.GetStateOutput(5), 0);  // state 3 has no record; the input is not looked at
    EXPECT_EQ(fsm.GetStateOutput(5), 7);  // now running from state 0's record
}

TEST(FSMTest, MissingTransitionGoesToMinusOneThenToZero) {
    CFSM fsm(3);
    fsm.SetState(0, 1, 3);
    fsm.SetState(3, 4, 4);
    fsm.SetState(4, 4, 4);

    const struct {
        int input;
        // From 3, input 4 leads to 4, where 9 has no pair, so the machine moves to -1. No record
        // has that id, so the next input, 4, only brings it to 0, whose record then takes 1 to 3,
        // and 4 leads to 4 again.
        int expected;
    } steps[] = {{4, 4}, {9, -1}, {4, 0}, {1, 3}, {4, 4}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.input);
        EXPECT_EQ(fsm.GetStateOutput(step.input), step.expected);
    }
}

TEST(FSMTest, FirstTransitionAddedForAPairWins) {
    CFSM fsm(1);
    fsm.SetState(1, 2, 10);
    fsm.SetState(1, 2, 20);
    EXPECT_EQ(fsm.GetStateOutput(2), 10);
}

TEST(FSMTest, SetStateAppendsToTheExistingRecord) {
    CFSM fsm(1);
    fsm.SetState(1, 2, 10);
    // A record added in between, so that the next SetState must find state 1 by its id and not
    // just extend the newest record.
    fsm.SetState(2, 0, 1);
    fsm.SetState(1, 3, 30);

    CFSMState* record = fsm.GetState(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetOutput(2), 10);
    EXPECT_EQ(record->GetOutput(3), 30);  // a second record would have taken this pair

    fsm.DeleteState(1);
    EXPECT_EQ(fsm.GetState(1), nullptr);
    EXPECT_NE(fsm.GetState(2), nullptr);
    EXPECT_EQ(fsm.GetState(99), nullptr);
}

TEST(FSMTest, ForcedStateWithoutRecordStepsToZero) {
    CFSM fsm(1);
    fsm.SetState(1, 0, 2);
    fsm.SetState(0, 0, 1);
    // The id is accepted without a record for it; the next step falls to 0, and only the one after
    // that uses state 0's pair.
    fsm.SetCurrentState(42);
    EXPECT_EQ(fsm.GetStateOutput(0), 0);
    EXPECT_EQ(fsm.GetStateOutput(0), 1);
    fsm.SetCurrentState(1);
    EXPECT_EQ(fsm.GetStateOutput(0), 2);
}

TEST(FSMTest, AddedRecordWithTakenIdIsIgnoredButOwned) {
    CFSM fsm(2);
    fsm.SetState(2, 1, 5);
    // Allocated with new because the machine takes ownership. Its pair 1 to 9 must stay unused,
    // since the earlier record with id 2 answers first with 5.
    auto* shadow = new CFSMState(2);
    shadow->AddState(1, 9);
    fsm.AddState(shadow);  // leak-checked: the machine must delete it

    EXPECT_NE(fsm.GetState(2), shadow);
    EXPECT_EQ(fsm.GetStateOutput(1), 5);

    auto* own = new CFSMState(7);
    own->AddState(0, 8);
    fsm.AddState(own);
    EXPECT_EQ(fsm.GetState(7), own);
}

TEST(FSMTest, DeleteStateRemovesEveryRecordWithThatId) {
    CFSM fsm(1);
    fsm.SetState(1, 0, 2);
    fsm.SetState(2, 0, 1);
    auto* second = new CFSMState(1);
    second->AddState(0, 3);
    // State 1 now has two records; if only the first were deleted, the second would come into view
    // and the step below would give 3.
    fsm.AddState(second);

    fsm.DeleteState(1);
    EXPECT_EQ(fsm.GetState(1), nullptr);
    EXPECT_EQ(fsm.GetStateOutput(0), 0);  // state 1 lost both records
    // The step above left the machine in 0, so state 2 is set by hand to show that its record
    // survived.
    fsm.SetCurrentState(2);
    EXPECT_EQ(fsm.GetStateOutput(0), 1);
}

// Appending null or the same record twice would crash a lookup or delete twice.
TEST(FSMTest, AddStateIgnoresNullAndRecordsAlreadyHeld) {
    CFSM fsm(5);
    fsm.AddState(nullptr);
    auto* record = new CFSMState(5);
    record->AddState(1, 6);
    fsm.AddState(record);
    fsm.AddState(record);
    EXPECT_EQ(fsm.GetStateOutput(1), 6);
    fsm.DeleteState(5);
    EXPECT_EQ(fsm.GetState(5), nullptr);
}

}  // namespace
